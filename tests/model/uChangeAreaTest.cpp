/*
 * Exercises the change area, the region covered by the parcels whose GEOBJ_ID is listed under
 * gmlGeobjIds in the document's Meta. The tests follow the data from parsing that list, through
 * the point-in-area check, to what is built on it: changes falling outside, ids of objects inside,
 * and the outline rings. Where a baseline matters, RecordBaseline is called before the edits that
 * are to be detected. The last test stands apart and covers stripping identifiers from objects
 * together with the references to them.
 */
#include "model/uChangeArea.h"

#include "support/DocBuilder.h"

#include "model/uTemplate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace {

// Layer 20: parcels with GEOBJ_ID; layers 5 and 6: lines matched by id.
struct TAreaDoc {
    TMapDoc Doc;
    TDocBuilder B{Doc};

    TAreaDoc() {
        TTableDef& parcel = B.Table("PARCEL");
        TDocBuilder::Field(parcel, "GEOBJ_ID");
        TDocBuilder::Field(parcel, "HRSZ");
        TDocBuilder::Field(B.Table("LINE"), "NAME");
        B.Layer(20, "PARCEL");
        B.Layer(5, "LINE");
        B.Layer(6, "LINE");
    }

    TPolyEnt* Parcel(double x0, double y0, double side, const std::string& gid) {
        TPolyEnt* p = B.Square(x0, y0, side, 20);
        p->SetAttrValue("GEOBJ_ID", gid);
        return p;
    }

    TPolyEnt* Line(TPt a, TPt b, int32_t layer = 5) { return B.Poly(okPolyline, {{a, b}}, layer); }

    TMapPoint* Vertex(const TPolyEnt* p, size_t i) { return Doc.FindPointById(p->Rings[0][i]); }
};

} // namespace

// Commas and runs of blanks both separate identifiers, while double quotes keep a blank inside
// one. The result is upper-cased and sorted, so b, "x y", a comes back as A, B, X Y. Separators
// alone give no entries.
TEST(ChangeArea, GeobjIdList) {
    EXPECT_EQ(ParseGeobjIdList(" 123, 456  789 "), (std::vector<std::string>{"123", "456", "789"}));
    EXPECT_EQ(ParseGeobjIdList("b,\"x y\",a"), (std::vector<std::string>{"A", "B", "X Y"}));
    EXPECT_TRUE(ParseGeobjIdList(" , ").empty());
}

TEST(ChangeArea, ContainsWithToleranceAndHoles) {
    TAreaDoc t;
    TPolyEnt* p =
        t.B.Poly(okPolygon, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{4, 4}, {6, 4}, {6, 6}, {4, 6}}}, 20);
    p->SetAttrValue("GEOBJ_ID", "abc");
    t.Parcel(20, 0, 10, "unlisted");
    t.B.Square(40, 0, 10, 5)->SetAttrValue("GEOBJ_ID", "ABC"); // listed, but off the area layers
    t.Doc.Meta.AddPair("gmlGeobjIds", "x, ABC");
    const TScopeArea area(&t.Doc, &t.Doc, "20", 0.005);
    ASSERT_EQ(area.Count(), 1); // identifiers match without regard to case
    // With a tolerance of 0.005 the outer edge at x = 10 accepts 10.004 but not 10.006. The hole's
    // edge at x = 4 gets the same margin: 4.003 lies 3 mm inside the hole and still counts, while
    // its centre (5, 5) does not. (25, 5) falls in the unlisted parcel and (45, 5) in the square
    // on layer 5.
    struct {
        TPt p;
        bool inside;
    } cases[] = {{{2, 2}, true},       {{10, 5}, true},  {{10.004, 5}, true},
                 {{10.006, 5}, false}, {{5, 5}, false},  {{4.003, 5}, true},
                 {{25, 5}, false},     {{45, 5}, false}, {{0, -0.004}, true}};
    for (const auto& c : cases) EXPECT_EQ(area.Contains(c.p), c.inside) << c.p.X << " " << c.p.Y;

    t.Doc.Meta.Clear();
    EXPECT_EQ(TScopeArea(&t.Doc, &t.Doc, "*", 0).Count(), 0);
}

TEST(ChangeArea, ChangesOutside) {
    TAreaDoc t;
    TMapDoc& doc = t.Doc;
    TPolyEnt* a = t.Parcel(0, 0, 10, "G1");
    TPolyEnt* c = t.Parcel(20, 0, 10, "G2");
    TPolyEnt* moved = t.Line({1, 1}, {3, 3});
    TPolyEnt* movedIn = t.Line({1, 8}, {15, 8});
    TPolyEnt* gone = t.Line({25, 25}, {26, 26});
    doc.Meta.AddPair("gmlGeobjIds", "g1");
    doc.RecordBaseline();

    int32_t areaCount = -1;
    {
        TChangeStates noBaseline(nullptr);
        EXPECT_TRUE(ChangesOutsideChangeArea(doc, &noBaseline, "*", "20", 0.005, areaCount).empty());
        EXPECT_EQ(areaCount, 0);
    }

    a->SetAttrValue("HRSZ", "1/1");                 // attributes only, anchor inside
    c->SetAttrValue("HRSZ", "2/1");                 // attributes only, anchor outside
    TPolyEnt* added = t.Line({2, 2}, {12, 5});      // new, partly outside
    t.Line({30, 30}, {31, 31}, 6);                  // outside, but not on the object layers
    doc.FindPointById(moved->Rings[0][1])->Y = 30;  // leaves the area
    doc.FindPointById(movedIn->Rings[0][0])->Y = 7; // the new line lies inside,
    doc.FindPointById(movedIn->Rings[0][1])->X = 9; // the one it replaced did not
    const int32_t goneId = gone->Id;
    doc.RemoveObject(gone);

    TChangeStates cs(&doc);
    const TOutsideChangeArray out = ChangesOutsideChangeArea(doc, &cs, "5, 20", "20", 0.005, areaCount);
    EXPECT_EQ(areaCount, 1);
    // Surviving objects come first, in document order, then the deleted one. A geometry change
    // reports a vertex lying outside, such as (3, 30), or the baseline's vertex (15, 8) when the
    // current line is inside. An attribute change reports the anchor, here the square's centre
    // (25, 5), and the deletion the middle of its line. The first parcel is absent because its
    // anchor (5, 5) is in the area.
    struct {
        int32_t id;
        bool deleted;
        TPt p;
    } expected[] = {{c->Id, false, {25, 5}},
                    {moved->Id, false, {3, 30}},
                    {movedIn->Id, false, {15, 8}},
                    {added->Id, false, {12, 5}},
                    {goneId, true, {25.5, 25.5}}};
    ASSERT_EQ(out.size(), std::size(expected));
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i].Obj->Id, expected[i].id) << i;
        EXPECT_EQ(out[i].IsDeleted, expected[i].deleted) << i;
        EXPECT_NEAR(out[i].P.X, expected[i].p.X, 1e-9) << i;
        EXPECT_NEAR(out[i].P.Y, expected[i].p.Y, 1e-9) << i;
    }
    EXPECT_EQ(out.back().Obj, cs.Deleted.back()); // a baseline object
}

TEST(ChangeArea, ObjectsInsideWithoutBaselineUseTheDocument) {
    TAreaDoc t;
    TPolyEnt* a = t.Parcel(0, 0, 10, "G1");
    TMapPoint* in = t.B.Point(5, 5);
    t.B.Point(50, 50);
    int32_t areaCount = 0;
    EXPECT_TRUE(ObjectIdsInChangeArea(t.Doc, 0, areaCount).empty());
    EXPECT_EQ(areaCount, 0);
    t.Doc.Meta.AddPair("gmlGeobjIds", "G1");
    TIndexArray expected(a->Rings[0].begin(), a->Rings[0].end()); // corners lie on the boundary
    expected.push_back(a->Id);
    expected.push_back(in->Id);
    EXPECT_EQ(ObjectIdsInChangeArea(t.Doc, 0, areaCount), expected);
    EXPECT_EQ(areaCount, 1);

    // With a baseline the area stays where the baseline parcel lay.
    t.Doc.RecordBaseline();
    t.Doc.RemoveObject(a);
    // Removing the polygon leaves its corner points in the document, so just its own id, second
    // from the end, drops out of the expected list.
    expected.erase(expected.end() - 2);
    EXPECT_EQ(ObjectIdsInChangeArea(t.Doc, 0, areaCount), expected);
    EXPECT_EQ(areaCount, 1);
}

// The union of the two large squares has eight vertices: four corners and, at each end of the
// shared side, two that are 3 mm apart. Tidying merges each such pair, which leaves six. The third
// square, with sides of 4 mm, vanishes, so one ring remains.
TEST(ChangeArea, RingsAreTheTidiedUnion) {
    TAreaDoc t;
    t.Parcel(0, 0, 10, "G1");
    t.Parcel(10, 0.003, 10, "G2"); // steps of 3 mm where the two meet
    t.Parcel(50, 50, 0.004, "G3"); // too small to keep
    t.Doc.Meta.AddPair("gmlGeobjIds", "G1 G2 G3");
    const TPtRings rings = ChangeAreaRings(t.Doc, nullptr);
    ASSERT_EQ(rings.size(), 1u);
    const TPtArray& r = rings[0];
    EXPECT_NEAR(std::fabs(PolygonArea(r)), 200, 0.05);
    for (size_t i = 0; i < r.size(); ++i) EXPECT_GT(PtDist(r[i], r[(i + 1) % r.size()]), 0.005) << i;
    EXPECT_EQ(r.size(), 6u);

    TAreaDoc empty;
    EXPECT_TRUE(ChangeAreaRings(empty.Doc, nullptr).empty());
}

// In the spike case (5, 15) goes, after which (5, 10) and (5.001, 10) are 1 mm apart and become
// one, so seven vertices end as five. The limit on area is the tolerance squared, 0.000025: the
// tiny square with 0.000036 survives, the sliver triangle with 0.00001 is emptied.
TEST(ChangeArea, TidyRing) {
    struct {
        const char* name;
        TPtArray ring;
        size_t size;
    } cases[] = {
        {"collinear vertex stays", {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}}, 5},
        {"near duplicate", {{0, 0}, {10, 0}, {10.004, 0}, {10, 10}, {0, 10}}, 4},
        {"spike", {{0, 0}, {10, 0}, {10, 10}, {5, 10}, {5, 15}, {5.001, 10}, {0, 10}}, 5},
        {"tiny", {{0, 0}, {0.006, 0}, {0.006, 0.006}, {0, 0.006}}, 4},
        {"area at most tol squared", {{0, 0}, {1, 0}, {1, 0.00002}}, 0},
        {"two points", {{0, 0}, {1, 0}}, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TidyRing(c.ring, 0.005).size(), c.size) << c.name;
}

TEST(ChangeArea, RenewObjectsAsNew) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TTableDef& parcel = b.Table("FOLDRESZLETEK");
    for (const char* f : {"GEOBJ_ID", "HRSZ"}) TDocBuilder::Field(parcel, f);
    TTableDef& sub = b.Table("ALRESZLETEK");
    for (const char* f : {"GEOBJ_ID", "FR_REF", "SZOMSZED"}) TDocBuilder::Field(sub, f);
    for (auto [field, value, when] : {std::tuple{"FR_REF", "{parent:FOLDRESZLETEK:GEOBJ_ID}", awRef},
                                      std::tuple{"SZOMSZED", "{adjacent:FOLDRESZLETEK:GEOBJ_ID}", awChange}})
        TDocBuilder::AutoRule(sub, field, value, when);
    b.Layer(20, "FOLDRESZLETEK");
    b.Layer(21, "ALRESZLETEK");
    b.Layer(5);
    const auto make = [&](int32_t layer, std::initializer_list<std::pair<const char*, const char*>> attrs) {
        TPolyEnt* p = b.Square(0, 0, 10, layer);
        for (const auto& [n, v] : attrs) p->SetAttrValue(n, v);
        return p;
    };
    TPolyEnt* p = make(20, {{"GEOBJ_ID", " G1 "}, {"HRSZ", "12"}});
    TPolyEnt* official = make(21, {{"GEOBJ_ID", "S1"}, {"FR_REF", "G1"}});
    TPolyEnt* drafted = make(21, {{"FR_REF", "G1"}});
    TPolyEnt* neighbour = make(21, {{"GEOBJ_ID", "S3"}, {"SZOMSZED", "G1"}});
    TPolyEnt* bare = make(5, {{"GEOBJ_ID", "X1"}});

    // None of the three qualifies: the first carries a GEOBJ_ID but sits on a layer without a
    // table, the second has no identifier to give up, and 9999 names no object.
    EXPECT_EQ(RenewObjectsAsNew(doc, {bare->Id, drafted->Id, 9999}), 0);
    EXPECT_EQ(doc.GetFieldValue(bare, "GEOBJ_ID"), "X1");

    // The stored " G1 " matches the reference G1 despite its blanks. The subparcel without an
    // identifier is not counted, yet it still loses its reference to the renewed parcel.
    EXPECT_EQ(RenewObjectsAsNew(doc, {p->Id}), 2); // the parcel takes its official subparcel with it
    const auto field = [&](const TPolyEnt* o, const char* name) { return doc.GetFieldValue(o, name); };
    EXPECT_EQ(field(p, "GEOBJ_ID"), "");
    EXPECT_EQ(field(p, "HRSZ"), "12");
    EXPECT_EQ(field(official, "GEOBJ_ID"), "");
    EXPECT_EQ(field(official, "FR_REF"), "");
    EXPECT_EQ(field(drafted, "FR_REF"), "");
    EXPECT_EQ(field(neighbour, "GEOBJ_ID"), "S3"); // not renewed, but its reference is gone
    EXPECT_EQ(field(neighbour, "SZOMSZED"), "");
}
