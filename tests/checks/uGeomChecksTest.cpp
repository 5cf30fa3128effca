/*
 * Tests the geometric checks on small figures whose faults are known, mostly around a 1 mm
 * tolerance. TGeomMap draws polygons and runs a single kind at a time; the tests then look at
 * which objects were reported, in what order and at what location. The helpers behind the checks,
 * such as DropCloseVertices and SegmentContact, are also called directly for limits that are hard
 * to see in a finding.
 */
#include "checks/uGeomChecks.h"
#include "checks/CheckMap.h"

#include "model/uText.h"
#include "platform/uAppSettings.h"

#include <gtest/gtest.h>

namespace {

// Messages show the first coordinate of a point as Y and the second as X, so the location (10, 0)
// is written with Y 10 and X 0.
std::string YX(double y, double x) {
    return "Y=" + FormatDecimal(y) + " X=" + FormatDecimal(x);
}

struct TGeomMap : TCheckMap {
    TPolyEnt* Polygon(std::initializer_list<std::initializer_list<TPt>> rings, int32_t layer = 1) {
        return B.Poly(okPolygon, rings, layer);
    }
    // Replaces the rules with a single one, so a test can run several kinds on the same map.
    // References to earlier rules are invalid after the clear. A tol of 0 leaves the choice to the
    // kind's default.
    void RunKind(const char* key, double tol = 0) {
        Doc.Template->CheckRules.clear();
        // Layer 0 holds the builder's vertex points.
        TCheckRule& r = Rule(key, "1-99");
        r.tolerance = tol;
        Run();
    }
};

TEST(GeometryChecks, TooFewDistinctVertices) {
    TGeomMap m;
    m.Layer(1, "Poligon");
    // Three of the four corners fall on one 1 mm grid point.
    TPolyEnt* p = m.Polygon({{{0, 0}, {0.0002, 0}, {0, 0.0003}, {10, 10}}});
    // The outer ring is fine. In the hole, the first two vertices are 0.1 mm apart and count as
    // one, which leaves two where three are needed, so rings are judged one by one.
    TPolyEnt* good = m.Polygon({{{0, 0}, {10, 0}, {10, 10}}, {{1, 1}, {1, 1.0001}, {2, 2}}});
    // The two ends are 0.4 mm apart and merge into one point, while a line needs two.
    const int32_t a = m.Point(5, 5, 2)->Id, b = m.Point(5, 5.0004, 2)->Id;
    TPolyEnt* line = m.PolyOf(okPolyline, {{a, b}}, 2);
    m.RunKind("minvertices");
    ASSERT_EQ(m.Issues.size(), 3u) << IssueReportText(m.Issues, false);
    EXPECT_EQ(m.Issues[0]->Message,
              "Poligon #" + IntToStr(p->Id) +
                  " [1 Poligon]: a poligon gyűrűjének legalább 3 különböző töréspont kell");
    EXPECT_EQ(m.Issues[1]->ObjId, good->Id);
    EXPECT_NE(m.Issues[1]->Message.find("a(z) 1. belső gyűrű gyűrűjének"), std::string::npos);
    EXPECT_EQ(m.Issues[2]->ObjId, line->Id);
    EXPECT_NE(m.Issues[2]->Message.find("a vonalláncnak legalább 2"), std::string::npos);
    // A coarser tolerance of the rule is used as the grid.
    m.Doc.Template->CheckRules.clear();
    // This grid is a hundred times finer than 1 mm. The closest vertices are 0.0001 apart, ten
    // steps of it, so they now count as different and nothing is reported.
    m.RunKind("minvertices", 0.00001);
    EXPECT_EQ(m.Issues.size(), 0u);
}

TEST(GeometryChecks, DropCloseVerticesKeepsOpenEndsApart) {
    const TPtArray ring = {{0, 0}, {10, 0}, {10, 10}, {0.0005, 0}};
    // In a closed ring the last vertex is also compared with the first: they are 0.5 mm apart, so
    // one goes and three are left. Taken as an open line, both ends stay.
    EXPECT_EQ(DropCloseVertices(ring, true, 0.001).size(), 3u);
    EXPECT_EQ(DropCloseVertices(ring, false, 0.001).size(), 4u);
    // Distances are measured from the last vertex kept, not from the previous one. The steps of
    // 0.4 mm would otherwise all be dropped; here the fourth vertex is 1.2 mm from the first and
    // stays.
    const TPtArray stutter = {{0, 0}, {0, 0.0004}, {0, 0.0008}, {0, 0.0012}, {5, 5}};
    EXPECT_EQ(DropCloseVertices(stutter, false, 0.001), (TPtArray{{0, 0}, {0, 0.0012}, {5, 5}}));
}

TEST(GeometryChecks, ZeroSegmentsAreOneFindingAtTheFirst) {
    TGeomMap m;
    // Two segments are too short, the repeated (10, 0) and the 0.5 mm one at (0, 10). They share
    // one finding, which gives their number and the place of the first.
    TPolyEnt* p = m.Polygon({{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 10.0005}}});
    m.RunKind("zerosegment");
    ASSERT_EQ(m.Issues.size(), 1u);
    EXPECT_EQ(m.Issues[0]->ObjId, p->Id);
    EXPECT_NE(m.Issues[0]->Message.find("2 db 0 hosszúságú szakasz (első: " + YX(10, 0) + ")"),
              std::string::npos);
    EXPECT_TRUE(m.Issues[0]->HasLocation);
    EXPECT_EQ(m.Issues[0]->Location, (TPt{10, 0}));
    // With a tolerance of half a metre a 0.4 m segment counts as well.
    m.Polygon({{{100, 0}, {110, 0}, {110, 0.4}, {100, 10}}});
    m.RunKind("zerosegment", 0.5);
    // There is one finding for each polygon, since the first one still has its short segments.
    ASSERT_EQ(m.Issues.size(), 2u);
}

TEST(GeometryChecks, SelfIntersectionsAtTheCrossingAndTheSpikeTip) {
    TGeomMap m;
    // Its two diagonals cross at (5, 5), the single place reported.
    TPolyEnt* bowTie = m.Polygon({{{0, 0}, {10, 10}, {10, 0}, {0, 10}}});
    // The spike points west, so that its tip comes first in the sweep.
    TPolyEnt* spike = m.Polygon({{{110, 0}, {120, 0}, {120, 10}, {110, 10}, {110, 5}, {100, 5}, {110, 5}}});
    m.Polygon({{{200, 0}, {220, 0}, {220, 20}, {200, 20}}, {{200, 10}, {210, 5}, {210, 15}}}); // hole touches
    // A hole corner at x = 295 lies outside the outer ring, whose edge is at 300, so the rings
    // cross. The hole before it only touches the edge at x = 200, which is allowed.
    TPolyEnt* crossing =
        m.Polygon({{{300, 0}, {320, 0}, {320, 20}, {300, 20}}, {{295, 10}, {310, 5}, {310, 15}}});
    m.RunKind("selfintersect");
    ASSERT_EQ(m.Issues.size(), 3u) << IssueReportText(m.Issues, false);
    EXPECT_EQ(m.Issues[0]->ObjId, bowTie->Id);
    EXPECT_NE(m.Issues[0]->Message.find("önmetsző poligon (1 helyen, első: " + YX(5, 5) + ")"),
              std::string::npos);
    EXPECT_EQ(m.Issues[0]->Location, (TPt{5, 5}));
    EXPECT_EQ(m.Issues[1]->ObjId, spike->Id);
    EXPECT_EQ(m.Issues[1]->Location, (TPt{100, 5}));
    EXPECT_EQ(m.Issues[2]->ObjId, crossing->Id);
    // The bow-tie's zero signed area is the self-intersection's, not a zero area.
    m.RunKind("zeroarea");
    EXPECT_EQ(m.Issues.size(), 0u) << IssueReportText(m.Issues, false);
}

TEST(GeometryChecks, FlatRingsHaveZeroArea) {
    TGeomMap m;
    // The middle vertex is 0.01 mm off the line, which makes an area of 0.00005 m², and the tiny
    // square covers 0.000025 m². Both count as zero, one for being flat and one for being small.
    TPolyEnt* flat = m.Polygon({{{0, 0}, {5, 0.00001}, {10, 0}}});
    TPolyEnt* tiny = m.Polygon({{{100, 100}, {100.005, 100}, {100.005, 100.005}, {100, 100.005}}});
    m.Polygon({{{200, 0}, {210, 0}, {210, 10}}});
    m.RunKind("zeroarea");
    ASSERT_EQ(m.Issues.size(), 2u) << IssueReportText(m.Issues, false);
    EXPECT_EQ(m.Issues[0]->ObjId, flat->Id);
    EXPECT_NE(m.Issues[0]->Message.find(": a poligon területe 0"), std::string::npos);
    EXPECT_EQ(m.Issues[1]->ObjId, tiny->Id);
    // The middle point may stray from the line by less than the tolerance: 0.1 mm is still flat at
    // 1 mm, 10 mm is not. Two points are flat in themselves.
    EXPECT_TRUE(IsFlatPointSet({{0, 0}, {5, 0.0001}, {10, 0}}, 0.001));
    EXPECT_FALSE(IsFlatPointSet({{0, 0}, {5, 0.01}, {10, 0}}, 0.001));
    EXPECT_TRUE(IsFlatPointSet({{0, 0}, {1, 1}}, 0.001));
}

// The later object of a pair is reported and the message names the earlier one. Direction,
// starting vertex, a full turn of a text and a 0.2 mm shift make no difference, but another layer
// or another text does.
TEST(GeometryChecks, DuplicatesOnOneLayerWhateverTheDirection) {
    TGeomMap m;
    auto line = [&](std::initializer_list<TPt> pts, int32_t layer) {
        return m.B.Poly(okPolyline, {pts}, layer);
    };
    TPolyEnt* first = line({{0, 0}, {5, 5}, {10, 0}}, 1);
    TPolyEnt* reversed = line({{10, 0}, {5, 5.0002}, {0, 0}}, 1);
    line({{10, 0}, {5, 5}, {0, 0}}, 2);
    auto text = [&](double angle, const std::string& s) {
        auto t = std::make_unique<TTextEnt>();
        t->X = 50;
        t->Y = 50;
        t->Angle = angle;
        t->Text = s;
        t->Layer = 3;
        return m.Doc.AddObject(std::move(t));
    };
    TMapObject* t0 = text(0, "12/3");
    TMapObject* t360 = text(360, "12/3");
    text(360, "12/4");
    // A ring met from another vertex and the other way round is the same polygon.
    TPolyEnt* sq = m.Polygon({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, 4);
    TPolyEnt* sq2 = m.Polygon({{{10, 10}, {10, 0}, {0, 0}, {0, 10}}}, 4);
    m.RunKind("duplicate");
    ASSERT_EQ(m.Issues.size(), 3u) << IssueReportText(m.Issues, false);
    EXPECT_EQ(m.Issues[0]->ObjId, reversed->Id);
    EXPECT_NE(
        m.Issues[0]->Message.find("duplikált objektum (azonos: Vonallánc #" + IntToStr(first->Id) + ")"),
        std::string::npos);
    EXPECT_EQ(m.Issues[1]->ObjId, t360->Id);
    EXPECT_NE(m.Issues[1]->Message.find("#" + IntToStr(t0->Id)), std::string::npos);
    EXPECT_EQ(m.Issues[2]->ObjId, sq2->Id);
    EXPECT_EQ(ObjectDuplicateKey(m.Doc, sq, 0.001), ObjectDuplicateKey(m.Doc, sq2, 0.001));
    // Without vertices there is nothing to compare, so the key is empty.
    EXPECT_EQ(ObjectDuplicateKey(m.Doc, m.B.Poly(okPolyline, {}, 1), 0.001), "");
    // Only selected objects are compared with each other in a selection run.
    m.Doc.ClearSelection();
    // Its twin, the first line, is not selected, so there is no pair left to find.
    reversed->SetSelected(true);
    // Cleared by hand because the rule is run directly here, and the three earlier findings would
    // spoil the check below.
    m.Issues.clear();
    RunCheckRule(m.Doc, *m.Doc.Template->CheckRules[0], m.Issues, true);
    EXPECT_TRUE(m.Issues.empty());
}

TEST(GeometryChecks, SegmentContactCases) {
    struct Case {
        TPt a, b, c, d;
        double tol;
        int32_t contact;
        TPt at;
    };
    // Touching in one point and sharing a stretch are told apart: segments meeting at (10, 0)
    // touch, while a common part from 9.95 to 10 is an overlap located at its middle, 9.975. A
    // segment shorter than the tolerance has no usable direction and gives scNone, even where it
    // shares an end.
    const Case cases[] = {
        {{0, 0}, {10, 0}, {10, 0}, {20, 0}, 0.001, scTouch, {10, 0}},        // collinear, one end shared
        {{0, 0}, {10, 0}, {9.95, 0}, {20, 0}, 0.001, scOverlap, {9.975, 0}}, // 5 cm in common
        {{0, 0}, {10, 0}, {12, 0}, {20, 0}, 0.001, scNone, {0, 0}},          // collinear with a gap
        {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 0.001, scCross, {5, 5}},
        {{0, 0}, {10, 0}, {5, 0}, {5, 5}, 0.001, scTouch, {5, 0}}, // an end on the other
        {{0, 0}, {10, 0}, {5, 1}, {5, 5}, 0.001, scNone, {0, 0}},
        {{0, 0}, {0, 0.0001}, {0, 0}, {5, 5}, 0.001, scNone, {0, 0}}, // too short to judge
    };
    for (const Case& c : cases) {
        TPt at{-1, -1};
        EXPECT_EQ(SegmentContact(c.a, c.b, c.c, c.d, c.tol, at), c.contact) << c.c.X << " " << c.c.Y;
        // The location has a meaning only when there is a contact, so for scNone it is not
        // compared.
        if (c.contact != scNone) {
            EXPECT_NEAR(at.X, c.at.X, 1e-9);
            EXPECT_NEAR(at.Y, c.at.Y, 1e-9);
        }
    }
    // The path goes to (10, 0) and returns along itself to (5, 0), which is a fold; a right-angled
    // turn is not.
    EXPECT_TRUE(SegmentsFoldBack({0, 0}, {10, 0}, {5, 0}, 0.001));
    EXPECT_FALSE(SegmentsFoldBack({0, 0}, {10, 0}, {10, 5}, 0.001));
}

TEST(GeometryChecks, SmartTextPlaceholdersWithoutValue) {
    TGeomMap m;
    auto t = std::make_unique<TTextEnt>();
    t->X = 5;
    t->Y = 5;
    // A placeholder in Tmpl that cannot be resolved is what gets reported, and the message quotes
    // it. The second text has its braces in Text and no Tmpl, and brings no finding.
    t->Tmpl = "{1.NINCS}";
    t->Layer = 3;
    TMapObject* text = m.Doc.AddObject(std::move(t));
    auto plain = std::make_unique<TTextEnt>();
    plain->Text = "{nem okos}";
    m.Doc.AddObject(std::move(plain));
    m.RunKind("smarttext");
    ASSERT_EQ(m.Issues.size(), 1u);
    EXPECT_EQ(m.Issues[0]->ObjId, text->Id);
    EXPECT_NE(m.Issues[0]->Message.find("okos felirat: 1 nem értékelhető helykitöltő ({1.NINCS}"),
              std::string::npos)
        << m.Issues[0]->Message;
}

} // namespace
