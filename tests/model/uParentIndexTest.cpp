/*
 * Builds small maps and asks the document which polygon holds or adjoins an object and where the
 * object's anchor lies. The parent question is put first as a plain scan and then between
 * BeginParentIndex and EndParentIndex, and both ways must name the same object. Other tests pin
 * what an open index remembers: it goes on giving old answers after additions and moves, until it
 * is reset or closed or an object is removed. Begin and End nest, so the calls have to be paired.
 */
#include "model/uParentIndex.h"

#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr int32_t Parcels = 1, Buildings = 2, Subparcels = 3;

// Each test gets a fresh document with three tables and one layer for each. An object placed on a
// layer counts as belonging to that layer's table, which is how the table queries find the squares
// below. Doc is declared before B because B is constructed from it.
struct TParentDoc : ::testing::Test {
    TMapDoc Doc;
    TDocBuilder B{Doc};

    void SetUp() override {
        B.Table("FOLDRESZLET");
        B.Table("EPULET");
        B.Table("ALRESZLET");
        B.Layer(Parcels, "FOLDRESZLET");
        B.Layer(Buildings, "EPULET");
        B.Layer(Subparcels, "ALRESZLET");
    }

    // Uses EXPECT, as gtest's ASSERT macros cannot stand in a function that returns a value. A
    // failed look-up is recorded and the test runs on with whatever p holds.
    TPt Anchor(const TMapObject* o) {
        TPt p{-1, -1};
        EXPECT_TRUE(Doc.ObjectAnchor(o, p));
        return p;
    }
};

} // namespace

TEST_F(TParentDoc, ParentIsTheSmallestContainingPolygon) {
    // The parent is decided by the anchor of the object. The house has its anchor at (25, 25),
    // inside both big (area 10000) and inner (10 to 40, area 900), so inner wins. The anchor of
    // inner is the same spot, but inner itself is passed over and big is left.
    TPolyEnt* big = B.Square(0, 0, 100, Parcels);
    TPolyEnt* inner = B.Square(10, 10, 30, Parcels);
    TPolyEnt* house = B.Square(20, 20, 10, Buildings);
    // Two parcels on the same ground have equal areas, so the order in which they were added has
    // to settle the answer.
    TPolyEnt* twinA = B.Square(200, 0, 10, Parcels);
    TPolyEnt* twinB = B.Square(200, 0, 10, Parcels);
    TPolyEnt* shed = B.Square(202, 2, 2, Buildings);
    TPolyEnt* wedge = B.Poly(okPolygon, {{{300, 0}, {310, 0}, {300, 10}}}, Parcels);
    TMapPoint* onEdge = B.Point(300, 5);     // on the ring and the box edge
    TMapPoint* boxCorner = B.Point(310, 10); // in the box, outside the ring
    TMapPoint* inHouse = B.Point(25, 25);

    struct {
        const char* what;
        const TMapObject* obj;
        const char* table;
        const TMapObject* parent;
    } cases[] = {
        {"nested parcels: the smaller", house, "FOLDRESZLET", inner},
        {"a parcel inside another gets the outer one", inner, "FOLDRESZLET", big},
        {"never its own parent", big, "FOLDRESZLET", nullptr},
        {"table ids ignore case", house, "foldreszlet", inner},
        {"equal areas: the earlier", shed, "FOLDRESZLET", twinA},
        {"box edge passes, the ring decides in", onEdge, "FOLDRESZLET", wedge},
        {"box corner passes, the ring decides out", boxCorner, "FOLDRESZLET", nullptr},
        {"other table", inHouse, "EPULET", house},
        {"unknown table", inHouse, "NINCS", nullptr},
    };
    (void)twinB;
    // The scan pass has to come first: once the index is open, the same call is answered through
    // it.
    for (bool indexed : {false, true}) {
        if (indexed) Doc.BeginParentIndex();
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (indexed ? " (index)" : " (scan)"));
            EXPECT_EQ(Doc.ParentPolygonOf(c.obj, c.table), c.parent);
            EXPECT_EQ(Doc.ParentPolygonOf(c.obj, c.table), c.parent); // the kept answer
        }
        if (indexed) Doc.EndParentIndex();
    }
    // The last End must free the index, or later edits would meet stale answers.
    EXPECT_EQ(Doc.ParentIndex, nullptr);
}

// Overlapping squares and triangles on whole-metre corners, so that anchors fall on edges, corners
// and cell borders of the index grid: the index must answer as the plain scan does.
TEST_F(TParentDoc, IndexAnswersAsTheScan) {
    // A fixed seed gives the same map on every run with a given library, so a failing probe can be
    // found again by its number.
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> pos(0, 60), size(1, 25);
    for (int i = 0; i < 150; ++i) {
        const double x = pos(rng), y = pos(rng), s = size(rng);
        // Two shapes in three are squares, the rest right triangles, whose slanted side cuts their
        // box in half. Points in the empty half pass the box test and must still be refused by the
        // ring.
        if (i % 3)
            B.Square(x, y, s, Parcels);
        else
            B.Poly(okPolygon, {{{x, y}, {x + s, y}, {x, y + s}}}, Parcels);
    }
    // Corners reach at most 60 + 25 = 85, so probes from -1 to 86 also cover ground just outside
    // the map.
    TMapObjArray probes;
    for (int y = -1; y <= 86; y += 3)
        for (int x = -1; x <= 86; x += 4) probes.push_back(B.Point(x, y));
    // The parcels are probed too, since each lies in the table it is asked about and has to be
    // left out of its own answer.
    TMapObjArray polygons;
    Doc.PolygonsOfTable(polygons, "FOLDRESZLET");
    probes.insert(probes.end(), polygons.begin(), polygons.end());

    std::vector<const TMapObject*> scanned;
    // Collected before the index opens; gathered later, these would be the index's own answers and
    // the comparison would prove nothing.
    for (const TMapObject* p : probes) scanned.push_back(Doc.ParentPolygonOf(p, "FOLDRESZLET"));
    Doc.BeginParentIndex();
    int found = 0;
    for (size_t i = 0; i < probes.size(); ++i) {
        EXPECT_EQ(Doc.ParentPolygonOf(probes[i], "FOLDRESZLET"), scanned[i]) << "probe " << i;
        found += scanned[i] != nullptr;
    }
    Doc.EndParentIndex();
    // Guards against an empty success: if both ways found nothing anywhere, every comparison above
    // would pass.
    EXPECT_GT(found, 100);
}

// Rings naming what is no point (a polygon, a missing id, an id far beyond the others, a point of
// an id given twice): the index reads every vertex as the document's look-up does.
TEST_F(TParentDoc, IndexReadsOddVerticesAsTheScan) {
    TPolyEnt* a = B.Square(0, 0, 10, Parcels);
    TPolyEnt* b = B.Square(20, 0, 10, Parcels);
    TPolyEnt* c = B.Square(40, 0, 10, Parcels);
    TPolyEnt* d = B.Square(60, 0, 10, Parcels);
    TMapPoint* far = B.Point(75, 15);
    // Ids are changed by hand from here on, behind the document's back, so RebuildIdIndex must run
    // before any look-up by id.
    far->Id = 1 << 30;
    TMapPoint* twin = B.Point(50, 15);
    TMapPoint* twinB = B.Point(55, 15);
    twinB->Id = twin->Id;
    Doc.RebuildIdIndex();
    // Position 2 puts the odd id between the second and third corners, inside the ring, where
    // skipping it or reading it as a wrong point changes the outline.
    a->Rings[0].insert(a->Rings[0].begin() + 2, b->Id);  // a polygon's id: no vertex
    b->Rings[0].insert(b->Rings[0].begin() + 2, 999999); // nothing
    // Two points share this id, at (50, 15) and (55, 15). Which one the ring takes shifts its
    // outline, so the index must settle on the same one as the scan.
    c->Rings[0].insert(c->Rings[0].begin() + 2, twin->Id);
    d->Rings[0].insert(d->Rings[0].begin() + 2, far->Id);
    TMapObjArray probes;
    // The half metre keeps the probes off the whole-metre sides of the squares, so the odd
    // vertices are what is tested here and not the edge rule.
    for (int y = -2; y <= 18; y += 2)
        for (int x = -2; x <= 78; x += 2) probes.push_back(B.Point(x + 0.5, y + 0.5));
    std::vector<const TMapObject*> scanned;
    int found = 0;
    for (const TMapObject* p : probes) {
        scanned.push_back(Doc.ParentPolygonOf(p, "FOLDRESZLET"));
        found += scanned.back() != nullptr;
    }
    // Opened only after the scan answers are in; the calls below go through the index.
    TParentIndexScope scope(Doc);
    for (size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(Doc.ParentPolygonOf(probes[i], "FOLDRESZLET"), scanned[i]) << "probe " << i;
    EXPECT_GT(found, 20);
}

TEST_F(TParentDoc, HolesPlayNoPart) {
    // The second ring is a courtyard from 40 to 60. The square inside it has its anchor at (50,
    // 50), on no solid ground of the yard, and still gets the yard as parent: containment looks at
    // the outer ring alone.
    TPolyEnt* yard =
        B.Poly(okPolygon,
               {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{40, 40}, {60, 40}, {60, 60}, {40, 60}}}, Parcels);
    TPolyEnt* inHole = B.Square(45, 45, 10, Buildings);
    EXPECT_NEAR(Anchor(inHole).X, 50, 1e-9);
    EXPECT_NEAR(Anchor(inHole).Y, 50, 1e-9);
    EXPECT_EQ(Doc.ParentPolygonOf(inHole, "FOLDRESZLET"), yard);
    Doc.BeginParentIndex();
    EXPECT_EQ(Doc.ParentPolygonOf(inHole, "FOLDRESZLET"), yard);
    Doc.EndParentIndex();

    // The centroid falls into the courtyard: the anchor moves into the solid part.
    const TPt a = Anchor(yard);
    // On the line y = 50 the solid spans are 0 to 40 and 60 to 100. They are equally wide and the
    // first is taken, so the middle is 20.
    EXPECT_NEAR(a.X, 20, 1e-9);
    EXPECT_NEAR(a.Y, 50, 1e-9);
    // Area, unlike containment, does take the hole off: 20 * 20 = 400.
    EXPECT_DOUBLE_EQ(Doc.ObjectArea(yard), 10000 - 400);
}

TEST(PolygonInnerPoint, WidestSpan) {
    const TPtRings frame = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                            {{10, 10}, {90, 10}, {90, 60}, {10, 60}}};
    TPt p;
    // Through s the widest span is the left wall; a line missing the polygon tries the box lines.
    ASSERT_TRUE(PolygonInnerPoint(frame, {50, 50}, p));
    // At y = 50 the walls run from 0 to 10 and from 90 to 100; the tie goes to the first, with its
    // middle at 5.
    EXPECT_EQ(p.X, 5);
    EXPECT_EQ(p.Y, 50);
    ASSERT_TRUE(PolygonInnerPoint(frame, {50, 500}, p));
    EXPECT_EQ(p.X, 50); // y = 75 crosses the solid top band, the widest of the seven lines
    EXPECT_EQ(p.Y, 75);
    // No ring at all, or a ring of two points, encloses nothing, and the caller is told so by
    // false.
    EXPECT_FALSE(PolygonInnerPoint({}, {0, 0}, p));
    EXPECT_FALSE(PolygonInnerPoint({{{0, 0}, {1, 0}}}, {0, 0}, p));
}

TEST_F(TParentDoc, AnchorOfEveryKind) {
    // The document takes ownership and hands back a plain pointer, which the table below keeps;
    // the unique_ptr variables are empty once their row has been built.
    auto add = [&](std::unique_ptr<TMapObject> o) { return Doc.AddObject(std::move(o)); };
    auto text = std::make_unique<TTextEnt>();
    text->X = 3;
    text->Y = 4;
    // A flag with its own position must not draw the anchor away from the insertion point.
    text->Flagged = true;
    text->FlagX = 99;
    auto sym = std::make_unique<TSymbolEnt>();
    sym->X = 5;
    sym->Y = 6;
    auto raster = std::make_unique<TRasterEnt>();
    // The expected centre is 100 + 10 / 2 = 105 and 200 - 20 / 2 = 190: half the height is
    // subtracted, not added.
    raster->W = 10;
    raster->H = 20;
    raster->C = 100;
    raster->F = 200;
    const TMapPoint* c = B.Point(7, 8);
    auto circle = std::make_unique<TArcEnt>(okCircle);
    circle->Pts = {c->Id};
    circle->Radius = 5;
    auto arc = std::make_unique<TArcEnt>(okArc);
    arc->Pts = {B.Point(0, 0)->Id, B.Point(2, 0)->Id};
    // The chord from (0, 0) to (2, 0) is the diameter, so the radius is 1 and the middle of the
    // arc lies at (1, -1).
    arc->Bulge = 1; // counter-clockwise half circle below the chord
    auto brokenArc = std::make_unique<TArcEnt>(okArc);
    // Id 999 names no point, so no arc can be computed and the anchor falls back to the end that
    // exists.
    brokenArc->Pts = {999, B.Point(11, 12)->Id};
    // Its centre point exists, yet without a radius the circle has no anchor; the arc's fallback
    // to a point does not apply.
    auto flatCircle = std::make_unique<TArcEnt>(okCircle);
    flatCircle->Pts = {c->Id};
    auto tin = std::make_unique<TTinEnt>();
    // The box runs from (0, 0) to (4, 2), which gives (2, 1). The centroid of the triangle would
    // be a different point.
    tin->Tris = {B.Point(0, 0)->Id, B.Point(4, 0)->Id, B.Point(0, 2)->Id};

    struct {
        const char* what;
        const TMapObject* obj;
        bool found;
        TPt at;
    } cases[] = {
        {"point", c, true, {7, 8}},
        {"text insertion point", add(std::move(text)), true, {3, 4}},
        {"symbol", add(std::move(sym)), true, {5, 6}},
        {"raster centre", add(std::move(raster)), true, {105, 190}},
        {"2-point polyline: midpoint", B.Poly(okPolyline, {{{0, 0}, {4, 2}}}), true, {2, 1}},
        {"5-point polyline: third vertex",
         B.Poly(okPolyline, {{{0, 0}, {1, 0}, {2, 5}, {3, 0}, {4, 0}}}),
         true,
         {2, 5}},
        {"1-point polyline", B.Poly(okPolyline, {{{9, 9}}}), true, {9, 9}},
        {"2-point polygon: midpoint", B.Poly(okPolygon, {{{0, 0}, {0, 6}}}), true, {0, 3}},
        {"polygon: centroid", B.Square(10, 10, 4), true, {12, 12}},
        {"polygon without points", B.Poly(okPolygon, {}), false, {}},
        {"circle centre", add(std::move(circle)), true, {7, 8}},
        {"arc middle", add(std::move(arc)), true, {1, -1}},
        {"arc without geometry: its first existing point", add(std::move(brokenArc)), true, {11, 12}},
        {"circle of radius 0", add(std::move(flatCircle)), false, {}},
        {"TIN: box centre", add(std::move(tin)), true, {2, 1}},
        {"TIN without triangles", add(std::make_unique<TTinEnt>()), false, {}},
        {"contour set", add(std::make_unique<TContourEnt>()), false, {}},
    };
    for (auto& k : cases) {
        SCOPED_TRACE(k.what);
        TPt p{-77, -77};
        ASSERT_EQ(Doc.ObjectAnchor(k.obj, p), k.found);
        // Without an anchor the position means nothing, so it is not compared.
        if (!k.found) continue;
        EXPECT_NEAR(p.X, k.at.X, 1e-9);
        EXPECT_NEAR(p.Y, k.at.Y, 1e-9);
    }
}

TEST_F(TParentDoc, AdjacentIsTheLongestSharedBoundary) {
    // B first in the list, so A has to win on length, not on order.
    TPolyEnt* b = B.Poly(okPolygon, {{{10, 0}, {30, 0}, {30, 10}, {10, 10}}}, Parcels);
    TPolyEnt* a = B.Square(0, 0, 10, Parcels);
    TPolyEnt* inside = B.Square(2, 2, 2, Parcels);
    TPolyEnt* along = B.Poly(okPolyline, {{{0, 10}, {10, 10}, {13, 10}}}, Buildings);
    TPolyEnt* cornerOnly = B.Poly(okPolyline, {{{10, 10}, {10, 30}}}, Buildings);
    TPolyEnt* onTopOfB = B.Poly(okPolyline, {{{25, 10}, {25, 30}}}, Buildings);
    // One vertex lies in A, at x = 8, and three in B, so B wins by count although no stretch runs
    // along a boundary.
    TPolyEnt* across = B.Poly(okPolyline, {{{8, 5}, {12, 6}, {14, 6}, {16, 5}}}, Buildings);
    TPolyEnt* far = B.Poly(okPolyline, {{{100, 100}, {110, 100}}}, Buildings);
    TMapPoint* inA = B.Point(5, 7);
    TMapPoint* farPoint = B.Point(500, 500);

    struct {
        const char* what;
        const TMapObject* obj;
        const TMapObject* adjacent;
    } cases[] = {
        {"10 m along A, 3 m along B", along, a},
        {"touching at a shared corner only: the smaller of the tie", cornerOnly, a},
        {"one point on B's edge", onTopOfB, b},
        {"most points inside", across, b},
        {"a point: the polygon holding it", inA, a},
        {"nothing near: the parent, here none", far, nullptr},
        {"a far point: none", farPoint, nullptr},
        {"a parcel inside another, itself skipped", inside, a},
    };
    // No index is open here, so each call has to build what it needs and clean up after itself,
    // leaving the depth at 0.
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Doc.AdjacentPolygonOf(c.obj, "FOLDRESZLET"), c.adjacent);
        EXPECT_EQ(Doc.ParentIndex, nullptr); // a call outside a batch drops its index
        EXPECT_EQ(Doc.ParentIndexDepth, 0);
    }
}

TEST_F(TParentDoc, IndexKeepsAnswersUntilReset) {
    TPolyEnt* parcel = B.Square(0, 0, 100, Parcels);
    TPolyEnt* house = B.Square(20, 20, 10, Buildings);
    TPolyEnt* shed = B.Square(60, 60, 5, Buildings);

    Doc.BeginParentIndex();
    Doc.BeginParentIndex(); // nesting
    EXPECT_EQ(Doc.ParentPolygonOf(house, "FOLDRESZLET"), parcel);
    // The plot is smaller than the parcel and holds the shed, so it is the true parent from now
    // on, but the open index has already gathered the table's polygons.
    TPolyEnt* plot = B.Square(50, 50, 30, Parcels);
    EXPECT_EQ(Doc.ParentPolygonOf(shed, "FOLDRESZLET"), parcel); // added after the candidates were built
    // Moves the house out of the parcel through its corner points. Nothing tells the index, so the
    // answer kept for the house stands.
    for (int32_t id : house->Rings[0]) Doc.FindPointById(id)->X += 500;
    EXPECT_EQ(Doc.ParentPolygonOf(house, "FOLDRESZLET"), parcel); // the kept answer
    TMapObjArray polys;
    Doc.PolygonsOfTable(polys, "FOLDRESZLET");
    EXPECT_EQ(polys, (TMapObjArray{parcel}));
    Doc.PolygonsOfLayer(polys, Parcels); // first asked now, so built now
    EXPECT_EQ(polys, (TMapObjArray{parcel, plot}));

    // Closes only the inner of the two levels, so the index must survive.
    Doc.EndParentIndex();
    ASSERT_NE(Doc.ParentIndex, nullptr);
    // Empties the index without closing it: the depth stays 1, and the next questions see the plot
    // and the moved house.
    Doc.ResetParentIndex();
    EXPECT_EQ(Doc.ParentIndexDepth, 1);
    EXPECT_EQ(Doc.ParentPolygonOf(shed, "FOLDRESZLET"), plot);
    EXPECT_EQ(Doc.ParentPolygonOf(house, "FOLDRESZLET"), nullptr);
    TMapPoint loose; // not in the document: no id to keep an answer under
    // Asked twice from two places, the loose point must get two answers; one kept for it would
    // give plot again at (10, 10).
    loose.X = loose.Y = 62;
    EXPECT_EQ(Doc.ParentPolygonOf(&loose, "FOLDRESZLET"), plot);
    loose.X = loose.Y = 10;
    EXPECT_EQ(Doc.ParentPolygonOf(&loose, "FOLDRESZLET"), parcel);
    Doc.EndParentIndex();
    EXPECT_EQ(Doc.ParentIndex, nullptr);
    EXPECT_EQ(Doc.ParentPolygonOf(shed, "FOLDRESZLET"), plot);
    Doc.PolygonsOfTable(polys, "foldreszlet");
    EXPECT_EQ(polys, (TMapObjArray{parcel, plot}));

    // Removing an object empties an open index.
    Doc.BeginParentIndex();
    EXPECT_EQ(Doc.ParentPolygonOf(shed, "FOLDRESZLET"), plot);
    // The kept answer for the shed points at the plot, which is about to be destroyed, so removal
    // has to clear it at once.
    Doc.RemoveObject(plot);
    EXPECT_EQ(Doc.ParentPolygonOf(shed, "FOLDRESZLET"), parcel);
    Doc.EndParentIndex();
}

TEST_F(TParentDoc, ObjectsOfTableFollowAdditions) {
    TPolyEnt* parcel = B.Square(0, 0, 10, Parcels);
    auto own = std::make_unique<TMapPoint>();
    // The case of a table name is ignored in the question but not in the object's own field, so
    // this point is missing from every list below.
    own->Table = "foldreszlet"; // exact ids for an object's own table: no table
    Doc.AddObject(std::move(own));
    auto named = std::make_unique<TMapPoint>();
    named->Table = "FOLDRESZLET";
    TMapObject* point = Doc.AddObject(std::move(named));

    TMapObjArray arr;
    for (bool indexed : {false, true}) {
        // The index stays open after the loop on purpose, so that the next addition happens under
        // it; the End at the bottom closes it.
        if (indexed) Doc.BeginParentIndex();
        Doc.ObjectsOfTable(arr, "Foldreszlet");
        EXPECT_EQ(arr, (TMapObjArray{parcel, point}));
    }
    TPolyEnt* later = B.Square(20, 0, 10, Parcels);
    // This list follows additions even while the index is open, unlike the polygon lists, which
    // stay as they were gathered.
    Doc.ObjectsOfTable(arr, "FOLDRESZLET");
    EXPECT_EQ(arr, (TMapObjArray{parcel, point, later}));
    Doc.EndParentIndex();
}

TEST_F(TParentDoc, ChildPolygonsArea) {
    TPolyEnt* parcel = B.Square(0, 0, 100, Parcels);
    TPolyEnt* empty = B.Square(200, 0, 10, Parcels);
    B.Square(10, 10, 10, Subparcels);
    B.Square(50, 50, 20, Subparcels);
    B.Square(210, 0, 10, Subparcels); // beside, not inside, the empty parcel
    TPolyEnt* loose = B.Square(500, 0, 3);

    struct {
        const TMapObject* polygon;
        int32_t layer;
        double area;
        bool children;
    } cases[] = {{parcel, Subparcels, 100 + 400, true},
                 {parcel, Buildings, 10000, false},
                 {parcel, -1, 10000, false},
                 {empty, Subparcels, 100, false},
                 {loose, Subparcels, 9, false}};
    for (auto& c : cases) {
        // Starts as the opposite of the expected flag, so a call that leaves it unwritten fails.
        bool had = !c.children;
        // With children the result is their summed area, 10 * 10 + 20 * 20 = 500. Without any it
        // is the polygon's own, such as 100 * 100 = 10000, and the flag tells the two apart.
        EXPECT_DOUBLE_EQ(Doc.ChildPolygonsArea(c.polygon, c.layer, had), c.area);
        EXPECT_EQ(had, c.children);
    }
    EXPECT_EQ(Doc.ParentIndex, nullptr);
}

TEST_F(TParentDoc, HugeCoordinatesAnswerAsThePlainScan) {
    const double big = 1e308;
    // The width of this parcel, 2e308, is beyond the range of a double and becomes infinite, as do
    // sizes derived from it. No particular parent is expected; the index has only to agree with
    // the scan.
    B.Poly(okPolygon, {{{-big, -big}, {big, -big}, {big, big}, {-big, big}}}, Parcels);
    B.Square(0, 0, 10, Parcels);
    B.Square(-big, 0, 1e300, Parcels);
    const TMapObject* points[] = {B.Point(5, 5), B.Point(1e307, 1e307), B.Point(-big + 1e299, 1e299)};
    for (const TMapObject* p : points) {
        const TMapObject* plain = Doc.ParentPolygonOf(p, "FOLDRESZLET");
        // Declared inside the loop, after the plain answer, so that each point is scanned before
        // an index is opened for it.
        TParentIndexScope scope(Doc);
        EXPECT_EQ(Doc.ParentPolygonOf(p, "FOLDRESZLET"), plain);
        (void)Doc.AdjacentPolygonOf(p, "FOLDRESZLET");
    }
}
