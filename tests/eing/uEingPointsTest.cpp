/*
 * Builds small maps in memory and checks the first number chosen for detail points, the count of
 * imported objects and the renumbering of detail points. Parcels makes polygons with attributes
 * but no rings, for the tests that read attributes, while TPointMap holds points on layer 6.
 * MakePointNumbersUnique leaves the map as it is and returns a plan of point ids with old and new
 * numbers. ApplyPointNoChanges then writes such a plan into the map, so a test can look at the
 * plan before anything changes.
 */
#include "eing/uEingPoints.h"
#include "eing/uGmlReport.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

namespace {
// A map whose polygons carry the given GEOBJ_ID and FEKVES values, in that order.
std::unique_ptr<TMapDoc> Parcels(const std::string& geobjIds,
                                 const std::vector<std::pair<std::string, std::string>>& parcels) {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(nullptr);
    doc->Meta.SetValue("gmlGeobjIds", geobjIds);
    for (const auto& [id, fekves] : parcels) {
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Attrs.SetValue("GEOBJ_ID", id);
        // An empty FEKVES is left off altogether, so those cases stand for a missing attribute.
        if (!fekves.empty()) poly->Attrs.SetValue("FEKVES", fekves);
        doc->AddObject(std::move(poly));
    }
    // A polyline with a listed id never counts.
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    // Were polylines searched too, the case that lists L would find 3720 here and give 4000
    // instead of 0.
    line->Attrs.SetValue("GEOBJ_ID", "L");
    line->Attrs.SetValue("FEKVES", "3720");
    doc->AddObject(std::move(line));
    return doc;
}

TEST(DetailPointStartNo, TheFirstListedParcelWithALocationClassDecides) {
    struct Case {
        const char* ids;
        std::vector<std::pair<std::string, std::string>> parcels;
        int32_t scale;
    };
    // 3719 gives 1000, 3720 gives 4000, 3721 gives 2000, and 0 means that no start number was
    // found. In the second case B is listed first, so its 3720 decides although A comes first in
    // the map.
    const Case cases[] = {
        {"A", {{"A", "3719"}}, 1000},
        {" B , A ", {{"A", "3719"}, {"B", "3720"}}, 4000}, // the list's order, not the map's
        {"A,B", {{"A", ""}, {"B", "3721"}}, 2000},         // an empty FEKVES is passed over
        {"A", {{"A", ""}, {"A", " 3720 "}}, 4000},         // so is a first polygon without one
        {"A B", {{"A", "9999"}, {"B", "3719"}}, 0},        // another value ends the search
        {"a", {{"A", "3719"}}, 0},                         // compared exactly
        {"L", {{"A", "3719"}}, 0},
        {"", {{"A", "3719"}}, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(DetailPointStartNo(*Parcels(c.ids, c.parcels)), c.scale) << c.ids;
}

TEST(GmlReport, CountsTheImportedObjectsPerLayer) {
    auto doc = Parcels("", {{"A", ""}, {"B", ""}});
    // The map has three objects, the polyline being the last. With B on layer 5, the two objects
    // counted from index 1 on lie on different layers.
    doc->Objects[1]->Layer = 5;
    const TGmlReport r = BuildGmlReport(*doc, 1);
    EXPECT_EQ(r.ObjectCount, 2);
    EXPECT_FALSE(r.HasFindings());
    EXPECT_EQ(GmlReportSummary(r), "2 objektum 2 rétegen");
    // A negative start takes in the whole list, so the first polygon counts too.
    EXPECT_EQ(BuildGmlReport(*doc, -3).ObjectCount, 3);
}
// Detail points on layer 6 with a table that has GEOBJ_ID, and a change area of one square.
struct TPointMap {
    TMapDoc Doc;
    // The builder works on Doc, so Doc has to be declared before it: members are built in the
    // order of their declaration.
    TDocBuilder B{Doc};
    TPointMap() {
        Doc.NewFromTemplate(nullptr);
        TDocBuilder::Field(B.Table("RESZLETPONTOK"), "GEOBJ_ID");
        B.Layer(6, "RESZLETPONTOK");
    }
    TMapPoint* Detail(double x, double y, const std::string& no, const std::string& geobjId = {}) {
        TMapPoint* p = B.Point(x, y, 6);
        p->No = no;
        p->Table = "RESZLETPONTOK";
        // A GEOBJ_ID marks the point as old; a point without one is new and may be renumbered.
        if (!geobjId.empty()) p->SetAttrValue("GEOBJ_ID", geobjId);
        return p;
    }
    std::vector<std::string> NewNumbers(const TMapObjArray* area = nullptr) const {
        std::vector<std::string> n;
        for (const TPointNoChange& c : MakePointNumbersUnique(Doc, area)) n.push_back(c.NewNo);
        return n;
    }
};

TEST(EingPoints, ChangeAreaPolygonsReadCommasAndBlanks) {
    auto doc = Parcels("A, B  C", {{"X", ""}, {" b ", ""}, {"C", ""}, {"A", ""}});
    // The polygon's " b " matches the listed B, since blanks around the id and letter case do not
    // matter here, while DetailPointStartNo does not find A from a listed a.
    EXPECT_EQ(ChangeAreaPolygons(*doc).size(), 3u);
    EXPECT_EQ(ChangeAreaPolygons(*doc)[0], doc->Objects[1].get()) << "in object order";
    EXPECT_TRUE(ChangeAreaPolygons(*Parcels("", {{"A", ""}})).empty());
}

TEST(EingPoints, NewNumbersGoIntoTheFirstGapThatHoldsThemAll) {
    // The used numbers are 1, 2, 3 and 7. The gap 4-6 takes two or three new points, but four
    // would run into 7, so they all go after it instead of being split.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {2, {"4", "5"}},
        {3, {"4", "5", "6"}},
        {4, {"8", "9", "10", "11"}},
    };
    for (const auto& [n, expected] : cases) {
        TPointMap m;
        for (const char* no : {"1", "2", "3", "7"}) m.Detail(0, 0, no, "OLD");
        for (int i = 0; i < n; ++i) m.Detail(1, 1, "");
        EXPECT_EQ(m.NewNumbers(), expected) << n;
    }
    TPointMap empty;
    // abc and -4 occur once each, so they keep their text and take up no number; the point without
    // a number gets 1.
    empty.Detail(0, 0, "abc");
    empty.Detail(0, 0, "");
    empty.Detail(0, 0, "-4");
    EXPECT_EQ(empty.NewNumbers(), std::vector<std::string>{"1"});
}

TEST(EingPoints, WhoKeepsARepeatedNumber) {
    TPointMap m;
    m.Detail(0, 0, "5", "OLD1");
    m.Detail(0, 0, "5", "OLD2"); // old points may share
    m.Detail(0, 0, "6", "OLD");
    TMapPoint* newSix = m.Detail(0, 0, "6");
    TMapPoint* later = m.Detail(0, 0, "8");
    TMapPoint* earlier = m.Detail(0, 0, "8");
    // The smaller id keeps the number whatever the list order.
    std::swap(m.Doc.Objects[m.Doc.IndexOf(later)], m.Doc.Objects[m.Doc.IndexOf(earlier)]);
    const TPointNoChangeArray plan = MakePointNumbersUnique(m.Doc, nullptr);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].PointId, newSix->Id);
    EXPECT_EQ(plan[0].OldNo, "6");
    EXPECT_EQ(plan[1].PointId, std::max(later->Id, earlier->Id));
    // 5, 6 and 8 are in use, so both new numbers fit into the gap 1-4.
    EXPECT_EQ(plan[0].NewNo, "1");
}

TEST(EingPoints, TheAreaCountsItsBoundaryButNotItsHoles) {
    TPointMap m;
    TPolyEnt* area = m.B.Poly(
        okPolygon, {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{40, 40}, {60, 40}, {60, 60}, {40, 60}}});
    const TMapObjArray areas{area};
    m.Detail(0, 0, "9", "OLD");
    // This is 0.0009 beyond the edge at x = 100 and still counts as on it, while the point at
    // 100.002 below does not.
    TMapPoint* onEdge = m.Detail(100.0009, 50, "9");
    TMapPoint* inHole = m.Detail(50, 50, "9");
    TMapPoint* outside = m.Detail(150, 50, "9");
    TMapPoint* vertex = m.Doc.FindPointById(area->Rings[0][1]);
    EXPECT_TRUE(PointInOrOnArea(m.Doc, area, onEdge));
    EXPECT_TRUE(PointInOrOnArea(m.Doc, area, vertex));
    EXPECT_FALSE(PointInOrOnArea(m.Doc, area, inHole));
    EXPECT_FALSE(PointInOrOnArea(m.Doc, area, outside));
    EXPECT_TRUE(PointInOrOnArea(m.Doc, area, m.Detail(100.0011 - 0.0002, 60, "")));
    EXPECT_FALSE(PointInOrOnArea(m.Doc, area, m.Detail(100.002, 60, "")));
    const TPointNoChangeArray plan = MakePointNumbersUnique(m.Doc, &areas);
    std::vector<int32_t> ids;
    for (const auto& c : plan) ids.push_back(c.PointId);
    // In the area: the repeated new point on the edge, then the unnumbered one on it.
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], onEdge->Id);
    // The whole map renumbers the hole's and the outside point's repeats too.
    EXPECT_EQ(MakePointNumbersUnique(m.Doc, nullptr).size(), 5u);
}

TEST(EingPoints, RenumberingOrderAndApplying) {
    TPointMap m;
    TMapPoint* blank = m.Detail(0, 0, "");
    TMapPoint* text = m.Detail(0, 0, "x");
    m.Detail(0, 0, "x", "OLD");
    TMapPoint* big = m.Detail(0, 0, "20");
    m.Detail(0, 0, "20", "OLD");
    TMapPoint* small = m.Detail(0, 0, "3");
    m.Detail(0, 0, "3", "OLD");
    TPointNoChangeArray plan = MakePointNumbersUnique(m.Doc, nullptr);
    ASSERT_EQ(plan.size(), 4u);
    // Numbers come first and by value, so 3 goes before 20; other text follows, and points without
    // a number come last.
    const int32_t order[] = {small->Id, big->Id, text->Id, blank->Id};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(plan[i].PointId, order[i]) << i;
    // The gap 1-2 below the used 3 is too small for four: they follow it.
    EXPECT_EQ(plan.front().NewNo, "4");
    EXPECT_EQ(plan.back().NewNo, "7");

    m.Doc.SetModified(false);
    // A point that went away is skipped, not counted.
    m.Doc.RemoveObject(text);
    // The plan holds point ids, not pointers, so it can still be applied after one of its points
    // was removed.
    EXPECT_EQ(ApplyPointNoChanges(m.Doc, plan), 3);
    EXPECT_TRUE(m.Doc.Modified);
    EXPECT_EQ(small->No, "4");
    m.Doc.SetModified(false);
    // On a second run the points already have their new numbers, so nothing is counted and the map
    // is not marked as modified.
    EXPECT_EQ(ApplyPointNoChanges(m.Doc, plan), 0);
    EXPECT_FALSE(m.Doc.Modified);
}

TEST(EingPoints, OrphanDetailPointsIgnoreArcsAndOtherLayers) {
    TPointMap m;
    TMapPoint* used = m.Detail(0, 0, "1");
    TMapPoint* byArc = m.Detail(5, 0, "2");
    TMapPoint* lone = m.Detail(9, 9, "3");
    m.B.Point(1, 1, 7);
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Rings.push_back({used->Id, m.B.Point(3, 3, 7)->Id});
    m.Doc.AddObject(std::move(line));
    auto arc = std::make_unique<TArcEnt>(okCircle);
    arc->Pts = {byArc->Id};
    arc->Radius = 2;
    m.Doc.AddObject(std::move(arc));
    // The point under the arc is still an orphan, because arcs do not count as use. The line's
    // first point is left out, and so are the points on layer 7.
    EXPECT_EQ(OrphanDetailPoints(m.Doc), (TMapObjArray{byArc, lone}));
    EXPECT_TRUE(PointIdsUsedByLines(m.Doc).count(used->Id));
}

} // namespace
