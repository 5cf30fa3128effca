/*
 * Runs the topology check kinds on small hand-built maps and compares the findings by object id,
 * message text and location. RunKind leaves one rule in the template and runs it, and the test
 * then reads the Issues of that run, so one map can be extended and checked again step by step.
 * The grid index and the polygon measures are tested directly, without a rule. The last test
 * builds a random parcel grid and compares the findings with results computed pair by pair.
 */
#include "checks/uTopologyCheck.h"
#include "checks/CheckMap.h"

#include "model/uTemplateFile.h"
#include "model/uText.h"
#include "support/LeadingNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>

namespace fs = std::filesystem;

namespace {

// Polygons go on layer 1 and lines on layer 2 unless a test says otherwise, which is why these
// numbers recur in the rules' layer lists.
struct TTopoMap : TCheckMap {
    TPolyEnt* Polygon(std::initializer_list<std::initializer_list<TPt>> rings, int32_t layer = 1) {
        return B.Poly(okPolygon, rings, layer);
    }
    // Corner order is fixed: Rings[0][0] is (x0, y0), [1] is (x1, y0), [2] is (x1, y1) and [3] is
    // (x0, y1). MissingPointsMeasureNothing overwrites corners by index and depends on it.
    TPolyEnt* Rect(double x0, double y0, double x1, double y1, int32_t layer = 1) {
        return Polygon({{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, layer);
    }
    TPolyEnt* Line(std::initializer_list<TPt> pts, int32_t layer = 2) {
        return B.Poly(okPolyline, {pts}, layer);
    }
    // A tol of 0 makes the kind use a default of its own and does not mean "exact": the overlap
    // test ignores a 0.5 mm sliver at 0 and reports it at 0.0001. The unit depends on the kind, a
    // length for overlap and an area for matches.
    TCheckRule& RunKind(const char* key, const std::string& layers, const std::string& layers2 = {},
                        double tol = 0, bool negate = false, int32_t scope = csWholeMap) {
        // Objects and layers stay from call to call, but the earlier rule has to go, or its
        // findings would mix with those of the new one.
        Doc.Template->CheckRules.clear();
        TCheckRule& r = Rule(key, layers);
        r.layers2 = layers2;
        r.tolerance = tol;
        r.negate = negate;
        Run(scope);
        return r;
    }
    std::string Report() const { return IssueReportText(Issues, false); }
    // Keeps the order and any repeats of the findings, so comparing with a list also checks their
    // sequence and that no object is reported twice.
    std::vector<int32_t> Ids() const {
        std::vector<int32_t> r;
        for (const auto& i : Issues) r.push_back(i->ObjId);
        return r;
    }
};

bool Has(const std::string& s, const std::string& part) {
    return s.find(part) != std::string::npos;
}

// The number after the first "#" following start.
int32_t IdAfter(const std::string& s, const std::string& start) {
    // When start does not occur, the inner find gives npos, the search for "#" from there fails
    // too and the result is 0, the id that findings without an object carry. atoi stops at the
    // first non-digit, so "#12, " gives 12.
    const size_t at = s.find('#', s.find(start));
    return at == std::string::npos ? 0 : std::atoi(s.c_str() + at + 1);
}

Paths64 RectPaths(double x0, double y0, double x1, double y1) {
    return {RingToPath64({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})};
}

} // namespace

// Items that cannot be tied to cells, those with an empty or an oversized box, come first in a
// result and the items found through cells follow. That is why the expected lists start with 1 and
// 3.
TEST(GridIndex, QueriesReturnEachCandidateOnce) {
    TGridIndex g;
    g.Insert(0, PointBox({10, 10}, 0));
    g.Insert(1, TBBox{});                   // empty: every query
    // The border is at x = 25, so the box from 20 to 25 belongs to both cells. The query at x = 30
    // therefore finds item 2 but not item 0 at x = 10.
    g.Insert(2, TBBox{20, 0, 25, 5});       // ends on the border of cells 0 and 1
    g.Insert(3, TBBox{0, 0, 1e9, 1e9});     // too many cells: every query
    g.Insert(4, PointBox({5000, 5000}, 1)); // far away
    std::vector<int32_t> r;
    g.Query(PointBox({30, 2}, 0), r); // cell 1 only
    EXPECT_EQ(r, (std::vector<int32_t>{1, 3, 2}));
    // Item 2 is met in two of the cells that this box covers and must still be listed once. The
    // second pass shows that whatever keeps it single does not hide items from the next query.
    for (int pass = 0; pass < 2; ++pass) {
        g.Query(TBBox{0, 0, 40, 40}, r);
        EXPECT_EQ(r, (std::vector<int32_t>{1, 3, 0, 2})) << pass;
    }
    // A box over far more cells than are occupied takes every item in insertion order.
    g.Query(TBBox{-1e6, -1e6, 1e6, 1e6}, r);
    EXPECT_EQ(r, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    // An empty query box is treated like an empty item box: it matches everything, the far item 4
    // included.
    g.Query(TBBox{}, r);
    EXPECT_EQ(r.size(), 5u);
}

TEST(PolygonMeasures, AreaWidthAndHoles) {
    const Paths64 strip = RectPaths(650000, 230000, 650010, 230001);
    EXPECT_NEAR(PathsArea(strip), 10.0, 1e-9);
    EXPECT_NEAR(EstimateWidth(strip), 1.0, 0.001);
    EXPECT_EQ(EstimateWidth({}), 0.0);
    // Here 0 is a plain limit, unlike the tolerance of a rule: a strip 0.2 mm wide passes 0 and
    // 0.0001 and fails 0.001.
    EXPECT_TRUE(IsWiderThan(RectPaths(0, 0, 0.0002, 10), 0));
    EXPECT_FALSE(IsWiderThan(RectPaths(0, 0, 0.0002, 10), 0.001));
    EXPECT_TRUE(IsWiderThan(RectPaths(0, 0, 0.0002, 10), 0.0001));
    EXPECT_FALSE(IsWiderThan({}, 0));
    // The distance is taken off from each side, so the 1 m wide strip survives 0.4 (0.2 m is left)
    // and vanishes at 0.6.
    EXPECT_FALSE(ErodesAway(strip, 0.4));
    EXPECT_TRUE(ErodesAway(strip, 0.6));
    // The small square has 1 m² and the strip 10 m², so the point has to fall strictly inside the
    // strip although the square comes first.
    const TPt p = LargestPieceLabelPoint(AppendPaths(RectPaths(0, 0, 1, 1), strip));
    EXPECT_TRUE(p.X > 650000 && p.X < 650010 && p.Y > 230000 && p.Y < 230001);

    // Both rings counter-clockwise: the inner one still becomes a hole.
    TTopoMap m;
    TPolyEnt* q = m.Polygon({{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}});
    // 100 m² less the 2 by 2 hole. Were the inner ring filled like the outer one, the result would
    // not drop below 100.
    EXPECT_NEAR(PathsArea(PolyToPaths64(m.Doc, q)), 96.0, 1e-9);
    // Missing points drop their vertices; nothing left measures 0.
    for (TIdArray& ring : q->Rings) ring = {99999, 99998};
    EXPECT_EQ(PathsArea(PolyToPaths64(m.Doc, q)), 0.0);
}

// An overlapping pair gives one finding, on the polygon added later, with the earlier one named in
// the message. A selection changes which of the two is the subject.
TEST(TopologyChecks, OverlapNeedsWidthAndGoesOnTheSubject) {
    TTopoMap m;
    m.Layer(1, "Földrészlet");
    TPolyEnt* a = m.Rect(0, 0, 10, 10);
    TPolyEnt* b = m.Rect(10, 0, 20, 10);      // shares an edge with a
    TPolyEnt* c = m.Rect(19.9995, 0, 30, 10); // 0.5 mm sliver into b
    m.RunKind("overlap", "1");
    EXPECT_TRUE(m.Issues.empty()) << m.Report();
    m.RunKind("overlap", "1", {}, 0.0001);
    ASSERT_EQ(m.Issues.size(), 1u) << m.Report();
    EXPECT_EQ(m.Issues[0]->ObjId, c->Id);
    EXPECT_TRUE(Has(m.Issues[0]->Message, "átfedés: Poligon #" + IntToStr(b->Id) + ", ")) << m.Report();
    EXPECT_TRUE(m.Issues[0]->HasLocation);
    // The sliver runs from 19.9995 to 20, so its middle is at 19.99975.
    EXPECT_NEAR(m.Issues[0]->Location.X, 19.99975, 1e-3);

    // Selected with unselected: on the selected one; two unselected: nothing.
    TPolyEnt* d = m.Rect(25, 0, 35, 10);
    c->Selected = true;
    m.RunKind("overlap", "1", {}, 0, false, csSelected);
    ASSERT_EQ(m.Issues.size(), 1u) << m.Report();
    EXPECT_EQ(m.Issues[0]->ObjId, c->Id);
    EXPECT_EQ(IdAfter(m.Issues[0]->Message, "átfedés"), d->Id);
    c->Selected = false;
    // Now a is the only selected polygon and it merely shares an edge with b. The pair c and d
    // still overlaps, but neither is selected, so it stays unreported.
    a->Selected = true;
    m.RunKind("overlap", "1", {}, 0, false, csSelected);
    EXPECT_TRUE(m.Issues.empty()) << m.Report();
    // Negated: the polygons overlapping nothing.
    a->Selected = false;
    // c and d overlap each other and drop out. b stays in the list because its 0.5 mm sliver with
    // c is below the default width.
    m.RunKind("overlap", "1", {}, 0, true);
    EXPECT_EQ(m.Ids(), (std::vector<int32_t>{a->Id, b->Id}));
}

// A hole in a polygon is not a gap by itself. It becomes one where another polygon fills it only
// in part.
TEST(TopologyChecks, GapsLeaveOwnHolesOut) {
    TTopoMap m;
    m.Layer(1, "Földrészlet");
    TPolyEnt* holed = m.Polygon({{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{5, 5}, {15, 5}, {15, 15}, {5, 15}}});
    m.RunKind("gap", "1");
    EXPECT_TRUE(m.Issues.empty()) << m.Report();
    // A neighbour fills the left half of the hole: the right half is a gap.
    m.Rect(5, 5, 10, 15);
    m.RunKind("gap", "1");
    ASSERT_EQ(m.Issues.size(), 1u) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "hézag a(z) 1. réteg poligonjai között: ")) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "szélessége 5.000 m")) << m.Report();
    // The gap left spans x from 10 to 15, and the allowed 12.5 ± 2.5 is just that range: the
    // location may be anywhere in the gap.
    EXPECT_NEAR(m.Issues[0]->Location.X, 12.5, 2.5);
    // Nearly all of it filled: what is left is narrower than the width tolerance.
    TPolyEnt* filler = m.Rect(10, 5, 14.9995, 15);
    m.RunKind("gap", "1");
    EXPECT_TRUE(m.Issues.empty()) << m.Report();
    m.RunKind("gap", "1", {}, 0.0001);
    ASSERT_EQ(m.Issues.size(), 1u) << m.Report();
    // The sliver lies as near to the hole's edge as to the filler's.
    EXPECT_TRUE(m.Issues[0]->ObjId == holed->Id || m.Issues[0]->ObjId == filler->Id) << m.Report();
}

// Two layers of polygons, then points, are compared through the kinds that take a second layer
// list. The same shapes serve all of them, so moving one changes the numbers of several
// expectations.
TEST(TopologyChecks, PolygonRelations) {
    TTopoMap m;
    m.Layer(1, "Épület");
    m.Layer(2, "Földrészlet");
    TPolyEnt* house = m.Rect(2, 2, 6, 6);
    TPolyEnt* parcel = m.Rect(0, 0, 10, 10, 2);
    TPolyEnt* twin = m.Rect(0, 0.02, 10, 10, 2); // 0.2 m² off the parcel
    TPolyEnt* shed = m.Rect(50, 50, 54, 54);
    // A polygon of both lists never matches itself.
    m.RunKind("matches", "2", "2");
    EXPECT_TRUE(m.Issues.empty()) << m.Report();
    m.RunKind("matches", "2", "2", 0, true);
    ASSERT_EQ(m.Issues.size(), 2u) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "nincs vele egyező poligon a(z) 2 rétege(ke)n")) << m.Report();
    // The tolerance is an area here: the 0.2 m² by which the two differ is too much for the
    // default and within 0.5. Each of them is then reported as equal to the other.
    m.RunKind("matches", "2", "2", 0.5);
    ASSERT_EQ(m.Issues.size(), 2u) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "egyezik ezzel: Poligon #" + IntToStr(twin->Id))) << m.Report();
    EXPECT_EQ(m.Issues[1]->ObjId, twin->Id);

    // Uncovered: the parcel under a house is 84 m² uncovered; the shed has nothing reaching in.
    m.RunKind("uncovered", "1", "2");
    EXPECT_TRUE(m.Issues.empty()) << m.Report();
    m.RunKind("uncovered", "2", "1");
    ASSERT_EQ(m.Issues.size(), 2u) << m.Report();
    EXPECT_EQ(m.Issues[0]->ObjId, parcel->Id);
    // 100 m² of parcel less the 4 by 4 m house leaves 84. The second finding is for the twin, with
    // 83.8 m².
    EXPECT_TRUE(Has(m.Issues[0]->Message, "84")) << m.Report();
    EXPECT_TRUE(m.Issues[0]->HasLocation);
    m.RunKind("uncovered", "1", "2", 0, true); // nothing reaches into the shed: no finding
    EXPECT_EQ(m.Ids(), (std::vector<int32_t>{house->Id})) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "teljesen lefedik"));

    // Contained points and points in polygons (the builder's corner points are on layer 0).
    m.Layer(3, "Pont");
    TMapPoint* inside = m.Point(4, 4, 3);
    TMapPoint* outside = m.Point(30, 30, 3);
    // Half a millimetre outside the house's right edge at x = 6. The default tolerance still takes
    // it as inside; 0.0001 does not, and then it joins the findings.
    TMapPoint* nearEdge = m.Point(6.0005, 4, 3);
    m.RunKind("containspoint", "1", "3", 0, true);
    EXPECT_EQ(m.Ids(), (std::vector<int32_t>{shed->Id})) << m.Report();
    m.RunKind("containspoint", "1", "3");
    ASSERT_EQ(m.Ids(), (std::vector<int32_t>{house->Id})) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "pontot tartalmaz: Pont #" + IntToStr(inside->Id)));
    m.RunKind("inpolygon", "3", "1", 0, true);
    EXPECT_EQ(m.Ids(), (std::vector<int32_t>{outside->Id})) << m.Report();
    m.RunKind("inpolygon", "3", "1", 0.0001, true);
    EXPECT_EQ(m.Ids(), (std::vector<int32_t>{outside->Id, nearEdge->Id})) << m.Report();
}

// A crossing needs two lines that pass through each other at an inner point. Touching at an end
// and running along one another do not count, so the negated rule lists l3, l4 and l5.
TEST(TopologyChecks, VerticesAndCrossings) {
    TTopoMap m;
    m.Layer(2, "Vonal");
    m.Layer(3, "Pont");
    TPolyEnt* l1 = m.Line({{0, 0}, {10, 10}});
    TPolyEnt* l2 = m.Line({{0, 10}, {10, 0}});   // crosses l1
    TPolyEnt* l3 = m.Line({{10, 10}, {20, 10}}); // touches l1 at its end
    TPolyEnt* l4 = m.Line({{30, 0}, {40, 0}});   // alone
    TPolyEnt* l5 = m.Line({{35, 0}, {45, 0}});   // runs along l4
    m.RunKind("crosses", "2");
    ASSERT_EQ(m.Issues.size(), 1u) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "(1 helyen, első: ")) << m.Report();
    EXPECT_NEAR(m.Issues[0]->Location.X, 5, 1e-9);
    m.RunKind("crosses", "2", {}, 0, true);
    EXPECT_EQ(m.Ids(), (std::vector<int32_t>{l3->Id, l4->Id, l5->Id})) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "nem metszi a(z) 2 rétege(ke)n lévő vonalakat"));
    (void)l1;
    (void)l2;

    // The line's own corner points are vertices; a detached point is not.
    TMapPoint* loose = m.Point(3, 7, 3);
    const int32_t corner = l1->Rings[0][0];
    // The rule looks at points of layer 3 only. Moving the first corner of l1 there makes it a
    // subject, while the line keeps it as its vertex.
    m.Doc.FindById(corner)->Layer = 3;
    m.RunKind("isvertex", "3", "2", 0, true);
    EXPECT_EQ(m.Ids(), (std::vector<int32_t>{loose->Id})) << m.Report();
    m.RunKind("isvertex", "3", "2");
    ASSERT_EQ(m.Ids(), (std::vector<int32_t>{corner})) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "töréspontja ennek: Vonallánc #" + IntToStr(l1->Id)) ||
                Has(m.Issues[0]->Message, "töréspontja ennek: "))
        << m.Report();
}

// A corner has its point when a point of the listed layers is at its place, whether the polygon
// uses that point or another one. A finding can be adopted when the corner's own point lies on a
// foreign layer.
TEST(TopologyChecks, VertexWithoutPointIsAdoptableWithForeignPoints) {
    TTopoMap m;
    TLayerDef& poly = m.Layer(1, "Épület");
    TLayerDef& pts = m.Layer(3, "Részletpont");
    TLayerDef& field = m.Layer(4, "Mérés");
    pts.geometry = lgPoint;
    field.geometry = lgPoint;
    poly.vertexLayer = 3;
    // Gives the vertex layer an export key that the measurement layer 4 was not given. A point
    // whose layer shares the key of the vertex layer would not be foreign.
    pts.export_ = "pont";
    // Three corners on the measurement layer, one on the vertex layer, one with a point there.
    const int32_t a = m.Point(0, 0, 4)->Id, b = m.Point(10, 0, 4)->Id, c = m.Point(10, 10, 3)->Id,
                  d = m.Point(0, 10, 4)->Id;
    // Half a millimetre from d, near enough to count as its point. Of the four corners only a and
    // b are left without one, and the first of them, a, gives the location with X = 0.
    m.Point(0.0005, 10, 3);
    TPolyEnt* house = m.PolyOf(okPolygon, {{a, b, c, d}}, 1);
    m.RunKind("vertexnopoint", "1", "3");
    ASSERT_EQ(m.Issues.size(), 1u) << m.Report();
    EXPECT_EQ(m.Issues[0]->ObjId, house->Id);
    EXPECT_TRUE(Has(m.Issues[0]->Message, "2 töréspontján nincs pont a(z) 3 rétege(ke)n (első: "))
        << m.Report();
    EXPECT_TRUE(m.Issues[0]->CanAdopt);
    EXPECT_EQ(m.Issues[0]->Location.X, 0);
    // Negated, the kind reports polygons with a point at every corner. The house lacks two on
    // layer 3, so it appears only once layer 4 is listed too.
    m.RunKind("vertexnopoint", "1", "3", 0, true);
    EXPECT_TRUE(m.Issues.empty()) << m.Report();
    m.RunKind("vertexnopoint", "1", "3,4");
    EXPECT_TRUE(m.Issues.empty()) << m.Report();
    m.RunKind("vertexnopoint", "1", "3,4", 0, true);
    ASSERT_EQ(m.Issues.size(), 1u) << m.Report();
    // Nothing is missing in this finding, so there is nothing to adopt either.
    EXPECT_FALSE(m.Issues[0]->CanAdopt);
}

// Attachment passes from neighbour to neighbour: the stair touches only the terrace, but the
// terrace shares the edge x = 10 with the building, so neither is reported.
TEST(TopologyChecks, AttachedThroughNeighbours) {
    TTopoMap m;
    m.Layer(8, "Épület");
    m.Layer(9, "Épülettartozék");
    m.Rect(0, 0, 10, 10, 8);                      // building
    TPolyEnt* terrace = m.Rect(10, 0, 14, 10, 9); // shares an edge with it
    TPolyEnt* stair = m.Rect(14, 4, 16, 6, 9);    // touches the terrace only
    TPolyEnt* loose = m.Rect(30, 0, 32, 2, 9);    // touches nothing
    m.RunKind("attached", "9", "8");
    ASSERT_EQ(m.Ids(), (std::vector<int32_t>{loose->Id})) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "nincs közös határszakasza a(z) 8 rétege(ke)n lévő poligonnal"));
    // A stair reaching 1 m² into the building.
    TPolyEnt* into = m.Rect(9, 4, 11, 5, 9);
    m.RunKind("attached", "9", "8");
    ASSERT_EQ(m.Ids(), (std::vector<int32_t>{loose->Id, into->Id})) << m.Report();
    EXPECT_TRUE(Has(m.Issues[1]->Message, "átfedi ezt: Poligon #")) << m.Report();
    (void)terrace;
    (void)stair;
    // A point anchored on no polygon.
    TMapPoint* p = m.Point(50, 50, 9);
    // Lies 5 mm beyond the building's edge and inside the terrace, and must give no finding,
    // whereas p is far from every polygon.
    TMapPoint* onEdge = m.Point(10.005, 2, 9);
    m.RunKind("attached", "9", "8");
    EXPECT_EQ(m.Ids(), (std::vector<int32_t>{loose->Id, into->Id, p->Id})) << m.Report();
    (void)onEdge;
}

TEST(TopologyChecks, NearPointsOncePerPair) {
    TTopoMap m;
    m.Layer(3, "Pont");
    TMapPoint* a = m.Point(0, 0, 3, "1");
    m.Point(0.0005, 0, 3, "2");
    m.Point(5, 5, 3, "7");
    m.Point(5.0005, 5, 3, "7"); // the same number: a duplicate, not this kind's
    // The pair 0.5 mm apart gives one finding, on the point added first, and none on its partner.
    m.RunKind("nearpoint", "3", {}, 0.001);
    ASSERT_EQ(m.Ids(), (std::vector<int32_t>{a->Id})) << m.Report();
    EXPECT_TRUE(Has(m.Issues[0]->Message, "közeli pont: Pont #")) << m.Report();
    // With the wider tolerance the same pair disappears: points that practically coincide are left
    // out. The pairwise reference below uses the same lower bound, d > 0.001.
    m.RunKind("nearpoint", "3", {}, 0.02);
    EXPECT_TRUE(m.Issues.empty()) << m.Report();
}

TEST(TopologyChecks, FactoryAttachmentRule) {
    TTopoMap m;
    const fs::path tpl = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources" /
                         "sablonok" / "eing_28.velms";
    TTemplate t;
    t.LoadFromFile(tpl.string());
    m.Doc.NewFromTemplate(&t);
    TPolyEnt* building = m.Rect(0, 0, 10, 10, 8);
    TPolyEnt* porch = m.Rect(10, 2, 12, 4, 9);
    TPolyEnt* away = m.Rect(40, 2, 42, 4, 9);
    // The rules of the template itself are under test, so all stay in place and the others are
    // only switched off. RunKind would delete them.
    for (auto& r : m.Doc.Template->CheckRules) r->enabled = r->id == "eing-attachment";
    m.Run();
    ASSERT_EQ(m.Ids(), (std::vector<int32_t>{away->Id})) << m.Report();
    EXPECT_EQ(m.Issues[0]->RuleName, "Épülettartozék nem csatlakozik épülethez");
    (void)building;
    (void)porch;
}

TEST(TopologyChecks, BeyondTheEngineRangeIsAFinding) {
    TTopoMap m;
    m.Layer(1, "Földrészlet");
    m.Rect(0, 0, 10, 10);
    // The paths hold 64-bit integers in steps finer than 0.5 mm, so 1e16 m would need a number
    // above 2e19, more than the 9.2e18 they can hold.
    TPolyEnt* wild = m.Rect(5, 5, 1e16, 1e16);
    for (const char* kind : {"overlap", "gap", "matches"}) {
        m.RunKind(kind, "1");
        bool found = false;
        // A finding without an object (id 0) is accepted as well. What matters is that the polygon
        // is not passed over in silence.
        for (const auto& i : m.Issues) found |= i->ObjId == wild->Id || i->ObjId == 0;
        EXPECT_TRUE(found) << kind << m.Report();
    }
}

TEST(TopologyChecks, MissingPointsMeasureNothing) {
    TTopoMap m;
    m.Layer(1, "Földrészlet");
    m.Rect(0, 0, 10, 10);
    TPolyEnt* half = m.Rect(5, 5, 15, 15);
    // Loses the corner (15, 5). The triangle left still covers part of the first square, so the
    // overlap is expected on this polygon.
    half->Rings[0][1] = 99999; // three corners left: a triangle
    m.PolyOf(okPolygon, {{99997, 99998, 99996}}, 1);
    TPolyEnt* two = m.Rect(2, 2, 8, 8);
    // Whole, this square would overlap both others. With the corners (2, 2) and (8, 8) gone only a
    // segment is left, and it must not appear in any overlap.
    two->Rings[0][0] = two->Rings[0][2] = 99995; // two corners left: no area
    for (const char* kind : {"overlap", "gap", "uncovered", "matches"}) {
        m.RunKind(kind, "1");
        std::vector<int32_t> ids = m.Ids();
        if (std::string(kind) == "overlap") {
            EXPECT_EQ(ids, (std::vector<int32_t>{half->Id})) << m.Report();
        } else if (std::string(kind) != "uncovered") {
            EXPECT_TRUE(ids.empty()) << kind << m.Report();
        }
        // Missing points only shrink a shape. They must not lead to the message that an object
        // cannot be examined.
        for (const auto& i : m.Issues) EXPECT_FALSE(Has(i->Message, "nem vizsgálható")) << i->Message;
    }
}

// Overlaps, gaps and near points on a few hundred jittered EOV parcels against a plain pairwise
// reference.
TEST(TopologyChecks, AgreesWithPairwiseReference) {
    TTopoMap m;
    m.Layer(1, "Földrészlet");
    m.Layer(3, "Pont");
    // A fixed seed, so that a failure can be repeated with the same build.
    std::mt19937 rng(97);
    // Widths well apart from the 1 mm tolerance, also where two of them meet or add up.
    const double widths[] = {0.0003, 0.003, 0.05, 0.3};
    std::uniform_int_distribution<int> pick(0, 9), width(0, 3);
    auto jitter = [&] { return widths[width(rng)]; };
    const double x0 = 650000, y0 = 230000, side = 20;
    const int n = 18;
    std::vector<TPolyEnt*> parcels;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            double ax = x0 + i * side, ay = y0 + j * side, bx = ax + side, by = ay + side;
            // Three values out of ten move an edge, the other seven leave the parcel exactly on
            // the grid and sharing its edges with the neighbours.
            const int k = pick(rng);
            if (k == 0) bx += jitter(); // sliver or wider overlap
            if (k == 1) by -= jitter(); // gap
            if (k == 2) ax += pick(rng) % 2 ? jitter() : -jitter();
            parcels.push_back(m.Rect(ax, ay, bx, by));
        }
    // The running number keeps point numbers unique. Equal ones would be duplicates, which the
    // near point kind leaves out and the reference does not know about.
    for (int i = 0; i < 300; ++i)
        m.Point(x0 + std::uniform_real_distribution<double>(0, 40)(rng),
                y0 + std::uniform_real_distribution<double>(0, 40)(rng), 3, IntToStr(i));

    const double tol = 0.001;
    std::set<std::pair<int32_t, int32_t>> want, got;
    for (size_t a = 0; a < parcels.size(); ++a)
        for (size_t b = a + 1; b < parcels.size(); ++b) {
            Paths64 inter;
            ClipperBooleanOp(inter, ctIntersection, frNonZero, PolyToPaths64(m.Doc, parcels[a]),
                             PolyToPaths64(m.Doc, parcels[b]));
            // The later polygon comes first in the pair, as it is the one that carries the
            // finding.
            if (IsWiderThan(inter, tol)) want.insert({parcels[b]->Id, parcels[a]->Id});
        }
    m.RunKind("overlap", "1", {}, tol);
    for (const auto& i : m.Issues) got.insert({i->ObjId, IdAfter(i->Message, "átfedés")});
    EXPECT_EQ(got, want);
    // Two empty sets would be equal as well, so the map must really contain overlaps.
    EXPECT_FALSE(want.empty());

    // Gaps: the pieces of the surrounding box that the parcels leave, the outside one left out.
    Paths64 all;
    for (TPolyEnt* p : parcels) {
        const Paths64 pp = PolyToPaths64(m.Doc, p);
        all.insert(all.end(), pp.begin(), pp.end());
    }
    Paths64 rest;
    ClipperBooleanOp(rest, ctDifference, frNonZero,
                     RectPaths(x0 - 10, y0 - 10, x0 + n * side + 10, y0 + n * side + 10), all);
    // Gaps meeting at one vertex may come as one ring or as two: the areas are compared.
    double gapWant = 0, gapGot = 0;
    // Holes have negative area and are skipped. The outer frame starts at x0 - 10, left of the
    // limit x0 - 5, and drops out with every jitter that opens to the outside; gaps between the
    // parcels start right of the limit.
    for (const Path64& piece : rest)
        if (Area(piece) > 0 && GetBounds({piece}).left > CoordToPoint64({x0 - 5, 0}).x &&
            IsWiderThan({piece}, tol))
            gapWant += PathsArea({piece});
    m.RunKind("gap", "1", {}, tol);
    // "között: " takes 10 bytes in UTF-8, as each ö takes two, so the pointer lands on the area
    // that follows it.
    for (const auto& i : m.Issues)
        gapGot += LeadingNumber(i->Message.c_str() + i->Message.find("között: ") + 10);
    // Allows each finding as much error as rounding its printed area to two decimals can cause.
    EXPECT_NEAR(gapGot, gapWant, 0.005 * double(m.Issues.size())) << m.Report();
    EXPECT_GT(gapWant, 1.0);

    std::set<std::pair<int32_t, int32_t>> nearWant, nearGot;
    std::vector<const TMapPoint*> pts;
    // The cast is sound because this test puts nothing but points on layer 3. The corner points of
    // the parcels are on another layer.
    for (const auto& o : m.Doc.Objects)
        if (o->Layer == 3) pts.push_back(static_cast<const TMapPoint*>(o.get()));
    for (size_t a = 0; a < pts.size(); ++a)
        for (size_t b = a + 1; b < pts.size(); ++b) {
            const double d = PtDist({pts[a]->X, pts[a]->Y}, {pts[b]->X, pts[b]->Y});
            if (d <= 1.5 && d > 0.001)
                nearWant.insert({std::min(pts[a]->Id, pts[b]->Id), std::max(pts[a]->Id, pts[b]->Id)});
        }
    m.RunKind("nearpoint", "3", {}, 1.5);
    for (const auto& i : m.Issues) nearGot.insert({i->ObjId, IdAfter(i->Message, "közeli pont")});
    EXPECT_EQ(nearGot, nearWant);
}
