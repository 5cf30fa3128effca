/*
 * Builds small TINs from polygons in a test document and checks the triangle list, the counters
 * and the Hungarian message that come back. The fixture tests put points and break lines into the
 * shared document T, run the builder, then read the shared result R before the next run overwrites
 * it. Several coordinates lie a fraction of a millimetre from a limit, so a changed tolerance or
 * rounding shows up as a changed count. The last two tests do without the fixture: one compares
 * runs with near and far ids, the other questions TTinArea directly.
 */
#include "surface/uTin.h"

#include "surface/TinDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// A 100 m square with heights at its corners.
struct TBuildFixture : ::testing::Test {
    TTinDoc T;
    TIdArray Corners;
    TPolyEnt* Square = nullptr;
    TTinBuildResult R;

    void SetUp() override {
        Corners = {T.P(0, 0, 1), T.P(100, 0, 2), T.P(100, 100, 3), T.P(0, 100, 4)};
        Square = T.Area({Corners});
    }
    // A null poly means the fixture's square, so a null polygon can't be tested through this
    // helper; BadPolygonsAreRefused calls the builder itself for that reason.
    bool Build(TTinMode mode, const TPolyEnt* poly = nullptr) {
        return BuildTinFromPolygon(T.Doc, poly ? poly : Square, TinOptions(mode), R);
    }
    // Collapses the corner list to distinct ids. A point that was collected but ended up in no
    // triangle is absent here even though R.PointCount includes it.
    std::set<int32_t> Ids() const { return {R.Triangles.begin(), R.Triangles.end()}; }
};

} // namespace

TEST_F(TBuildFixture, BadPolygonsAreRefused) {
    const int32_t a = T.P(10, 10, 0), b = T.P(20, 10, 0);
    TPolyEnt* line = T.Poly(okPolyline, {Corners}, TinAreaLayer);
    TPolyEnt* two = T.Area({{a, b}});
    // Three ids, but 99999 is not in the document, so two vertices remain and the polygon fails
    // like the one with two.
    TPolyEnt* missing = T.Area({{a, b, 99999}});
    TPolyEnt* none = T.Poly(okPolygon, {}, TinAreaLayer);
    const std::pair<const TMapObject*, const char*> cases[] = {
        {nullptr, "a TIN-hez poligon kell"},
        {line, "a TIN-hez poligon kell"},
        {none, "a TIN-hez poligon kell"},
        {two, "a poligonnak legalább három töréspontja kell legyen"},
        {missing, "a poligonnak legalább három töréspontja kell legyen"},
    };
    for (const auto& [poly, msg] : cases) {
        EXPECT_FALSE(BuildTinFromPolygon(T.Doc, poly, TinOptions(tmPoints), R));
        EXPECT_EQ(R.Message, msg);
        EXPECT_TRUE(R.Triangles.empty());
    }
}

TEST_F(TBuildFixture, CoincidentPointsMerge) {
    const int32_t first = T.P(50, 50, 5);
    const int32_t near = T.P(50.0004, 50, 6);         // 0.4 mm away, same millimetre cell
    const int32_t left = T.P(20.0005 - 4e-10, 20, 5); // two cells, 8e-10 apart
    const int32_t right = T.P(20.0005 + 4e-10, 20, 5);
    const int32_t apart = T.P(70.0004, 70, 5); // neighbouring cells, 1 mm apart: both stay
    const int32_t apart2 = T.P(70.0014, 70, 5);
    ASSERT_TRUE(Build(tmPoints)) << R.Message;
    // The duplicates are near and right. Rounding to millimetres puts near (50.0004) in the cell
    // of first, while left and right round to 20.000 and 20.001 and merge by distance alone. A
    // lookup confined to one cell would miss that second pair.
    EXPECT_EQ(R.Duplicates, 2);
    // Four corners plus first, left, apart and apart2.
    EXPECT_EQ(R.PointCount, 4 + 4);
    const std::set<int32_t> ids = Ids();
    // Of two merged points the one added earlier keeps its id in the triangles.
    EXPECT_TRUE(ids.count(first) && !ids.count(near));
    EXPECT_TRUE(ids.count(left) && !ids.count(right));
    EXPECT_TRUE(ids.count(apart) && ids.count(apart2));
}

TEST_F(TBuildFixture, PointsNearTheBoundaryAndInHoles) {
    const int32_t h1 = T.P(40, 40, 0), h2 = T.P(60, 40, 0), h3 = T.P(60, 60, 0), h4 = T.P(40, 60, 0);
    TPolyEnt* holed = T.Area({Corners, {h1, h2, h3, h4}});
    const int32_t on = T.P(50, 0, 1), justOut = T.P(30, -0.001, 1), out = T.P(70, -0.002, 1);
    const int32_t inHole = T.P(50, 50, 1), nearHole = T.P(40.0005, 50, 1);
    ASSERT_TRUE(Build(tmPoints, holed)) << R.Message;
    // Points just outside the rings are collected, but the triangles at them lie outside the area.
    const std::set<int32_t> ids = Ids();
    EXPECT_TRUE(ids.count(on));
    for (int32_t id : {justOut, nearHole, out, inHole}) EXPECT_FALSE(ids.count(id)) << id;
    // Eight ring vertices plus on, justOut and nearHole, which lie on a ring or at most 1 mm from
    // it. The point 2 mm out and the one in the middle of the hole are not collected.
    EXPECT_EQ(R.PointCount, 8 + 3);
    EXPECT_EQ(R.Duplicates, 0);
    EXPECT_EQ(R.BarePointsSkipped, 0);
}

TEST_F(TBuildFixture, EveryPointNeedsAHeight) {
    const int32_t low = T.NoZ(50, -10);
    TPolyEnt* poly = T.Area({{Corners[0], low, Corners[1], Corners[2], Corners[3]}});
    const int32_t inner = T.NoZ(50, 50);
    T.Bare(60, 60); // a technical vertex is skipped, not reported
    // Boundary mode looks at the ring's vertices alone and finds low; points mode also reads the
    // points inside, so it finds inner as well and counts the technical vertex.
    for (TTinMode mode : {tmBoundary, tmPoints}) {
        EXPECT_FALSE(Build(mode, poly));
        EXPECT_EQ(R.Message, mode == tmBoundary ? "1 pontnak nincs magassága" : "2 pontnak nincs magassága");
        EXPECT_EQ(R.PointsWithoutZ, (mode == tmBoundary ? TIdArray{low} : TIdArray{low, inner}));
        EXPECT_EQ(R.BarePointsSkipped, mode == tmBoundary ? 0 : 1);
    }
}

TEST_F(TBuildFixture, BreakLinesOutsideBareOrAtAConcaveCorner) {
    // An L-shaped area: the break line between the two arms has its midpoint outside.
    const TIdArray l = {T.P(0, 0, 0),   T.P(100, 0, 0),  T.P(100, 50, 0),
                        T.P(50, 50, 0), T.P(50, 100, 0), T.P(0, 100, 0)};
    TPolyEnt* area = T.Area({l});
    // Both ends are inside the arms, but the midpoint (67.5, 67.5) falls in the notch, where x and
    // y both exceed 50. Testing the vertices alone would accept this line.
    T.Break({T.P(90, 45, 1), T.P(45, 90, 1)}); // midpoint outside
    const int32_t outer = T.P(200, 200, 1);
    T.Break({T.P(10, 10, 1), outer});                          // a vertex outside
    T.Break({T.P(10, 20, 1), T.Bare(20, 20), T.P(30, 20, 1)}); // a technical vertex
    const TPolyEnt* used = T.Break({T.P(10, 40, 1), T.P(40, 40, 1), T.P(40, 30, 1)});
    ASSERT_TRUE(Build(tmBreaklines, area)) << R.Message;
    // The four lines split into one used, two outside and one bare; a line is counted under a
    // single heading.
    EXPECT_EQ(R.BreaklinesUsed, 1);
    EXPECT_EQ(R.BreaklinesOutside, 2);
    EXPECT_EQ(R.BreaklinesBare, 1);
    EXPECT_FALSE(Ids().count(outer));
    // The used line's segments are triangle edges.
    const TIdArray& v = used->Rings[0];
    for (size_t k = 0; k + 1 < v.size(); ++k) {
        bool found = false;
        for (size_t t = 0; t < R.Triangles.size(); t += 3)
            for (int e = 0; e < 3; ++e) {
                // Two triangles sharing an edge run along it in opposite directions, so the
                // segment is looked for both ways round.
                const int32_t a = R.Triangles[t + e], b = R.Triangles[t + (e + 1) % 3];
                found = found || (a == v[k] && b == v[k + 1]) || (a == v[k + 1] && b == v[k]);
            }
        EXPECT_TRUE(found) << k;
    }
}

TEST_F(TBuildFixture, CrossingAndClosedBreakLines) {
    const TPolyEnt* a = T.Break({T.P(10, 10, 1), T.P(40, 40, 1)});
    const TPolyEnt* b = T.Break({T.P(10, 40, 1), T.P(40, 10, 1)});
    const int32_t c0 = T.P(60, 60, 1);
    T.Break({c0, T.P(80, 60, 1), T.P(80, 80, 1), T.P(60, 80, 1), c0}); // closed, touches itself only
    T.Break({T.P(20, 60, 1), T.P(40, 60, 1)});
    T.Break({T.P(40, 60, 1), T.P(40, 70, 1)}); // meets the previous at an end
    EXPECT_FALSE(Build(tmBreaklines));
    EXPECT_EQ(R.Message, "2 törésvonal metszi egymást vagy a határt");
    // Compared as sets, because neither the order of the ids nor a repeated id matters here.
    EXPECT_EQ(std::set<int32_t>(R.CrossingBreaklines.begin(), R.CrossingBreaklines.end()),
              (std::set<int32_t>{a->Id, b->Id}));
    // The count covers the crossing lines too: a, b, the closed one and the two that meet at (40,
    // 60). It is filled in even though the build fails.
    EXPECT_EQ(R.BreaklinesUsed, 5);
    // Removing one line of the crossing pair is enough; a is then used with the other three.
    T.Doc.RemoveObjectsByIds({b->Id});
    ASSERT_TRUE(Build(tmBreaklines)) << R.Message;
    EXPECT_EQ(R.BreaklinesUsed, 4);
    EXPECT_EQ(R.Duplicates, 1); // the second line's start coincides with the first line's end
}

TEST_F(TBuildFixture, BoundaryModeIgnoresLayersAndARepeatedClosingVertex) {
    T.P(50, 50, 9);
    T.Break({T.P(10, 10, 1), T.P(40, 40, 1)});
    ASSERT_TRUE(Build(tmBoundary));
    EXPECT_EQ(Ids(), std::set<int32_t>(Corners.begin(), Corners.end()));
    // Two triangles of three ids. The inner point and the break line would have added more.
    EXPECT_EQ(R.Triangles.size(), 6u);
    EXPECT_EQ(R.BreaklinesUsed, 0);
    const TIdArray plain = R.Triangles;
    TIdArray closedRing = Corners;
    // The ring now has five ids with the first repeated at the end, and must give the very same
    // list, not just an equivalent one.
    closedRing.push_back(Corners[0]);
    ASSERT_TRUE(Build(tmBoundary, T.Area({closedRing})));
    EXPECT_EQ(R.Triangles, plain);
}

TEST_F(TBuildFixture, FarCoordinatesNeverShareALocationKey) {
    // 2^32 mm apart: a key of two 32-bit halves would merge these corners.
    const double s = 4294967.296;
    EXPECT_NE(LocationKey({0, 0}), LocationKey({s, 0}));
    // At 1e12 m neighbouring doubles are about 0.12 mm apart, so millimetre cells can still be
    // told apart there.
    EXPECT_NE(LocationKey({1e12, -1e12}), LocationKey({1e12 + s, -1e12}));
    // Both coordinates round to zero, the negative one included; truncating downwards would put
    // -0.0004 in cell -1.
    EXPECT_EQ(LocationKey({0.0004, -0.0004}), LocationKey({0, 0}));
    TPolyEnt* big = T.Area({{T.P(0, 0, 0), T.P(s, 0, 0), T.P(s, s, 0), T.P(0, s, 0)}});
    ASSERT_TRUE(Build(tmBoundary, big)) << R.Message;
    EXPECT_EQ(R.PointCount, 4);
    EXPECT_EQ(R.Duplicates, 0);
}

TEST_F(TBuildFixture, CollinearBoundaryMakesNoTriangle) {
    // Three distinct vertices pass the vertex count check, so the refusal comes later, when no
    // triangle results.
    TPolyEnt* flat = T.Area({{T.P(0, 0, 0), T.P(10, 0, 0), T.P(20, 0, 0)}});
    EXPECT_FALSE(Build(tmBoundary, flat));
    EXPECT_EQ(R.Message, "nem jött létre háromszög");
}

TEST(TinBuildIds, FarIdsBuildTheSameTinAsNearOnes) {
    // Ids far above the object count are looked up apart from the others: the same points with
    // such ids give the same triangles, duplicates and counts.
    const TPt at[] = {{0, 0},
                      {100, 0},
                      {100, 100},
                      {0, 100},
                      {50, 50},
                      {50.0004, 50},
                      {20.0005 - 4e-10, 20},
                      {20.0005 + 4e-10, 20},
                      {70, 30},
                      {30, 70}};
    TTinBuildResult results[2];
    for (int far = 0; far < 2; ++far) {
        TTinDoc T;
        // The largest id, 2,000,000,010, still fits in int32_t.
        const int32_t base = far ? 2'000'000'000 : 0;
        TIdArray ids;
        for (const TPt p : at) {
            auto pt = std::make_unique<TMapPoint>();
            pt->Id = base + static_cast<int32_t>(ids.size()) + 1;
            pt->X = p.X;
            pt->Y = p.Y;
            pt->Z = 1;
            pt->HasZ = true;
            pt->No = "P";
            pt->Layer = TinPointLayer;
            ids.push_back(T.Doc.AddObject(std::move(pt))->Id);
        }
        // The line from (70, 30) to (30, 70) runs exactly through the point at (50, 50), so the
        // runs also have to agree on a vertex lying on a break line.
        T.Break({ids[8], ids[9]});
        TPolyEnt* area = T.Area({{ids[0], ids[1], ids[2], ids[3]}});
        ASSERT_TRUE(BuildTinFromPolygon(T.Doc, area, TinOptions(tmBreaklines), results[far]))
            << results[far].Message;
        // Taking the base off turns both lists into the numbers 1 to 10, so they can be compared
        // directly.
        for (int32_t& v : results[far].Triangles) v -= base;
    }
    EXPECT_EQ(results[0].Triangles, results[1].Triangles);
    EXPECT_EQ(results[1].Duplicates, 2);
    // Ten points less the two merged ones, at (50.0004, 50) and just right of 20.0005.
    EXPECT_EQ(results[1].PointCount, 8);
    EXPECT_EQ(results[1].BreaklinesUsed, 1);
}

TEST(TinArea, InsideWithinAMillimetreOfTheRings) {
    // An L-shaped ring with a square hole: the notch lies inside the ring's box but outside it.
    const TPtArray outer = {{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}};
    const TPtRings holes = {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
    const std::pair<TPt, bool> cases[] = {
        {{30, 30}, true},      {{0, 50}, true},     {{-0.001, 50}, true},  {{-0.002, 50}, false},
        {{-5000, 50}, false},  {{75, 75}, false},   {{50.0005, 75}, true}, {{15, 15}, false},
        {{10.0005, 15}, true}, {{9.999, 15}, true}, {{100, 100.5}, false}, {{1e9, 1e9}, false},
    };
    // The millimetre counts in favour of the area at the outer ring and at the hole alike: -0.001
    // is still inside and -0.002 is not, while 10.0005 is inside although it lies 0.5 mm into the
    // hole.
    const TTinArea area(outer, holes);
    for (const auto& [p, inside] : cases) EXPECT_EQ(area.Inside(p), inside) << p.X << " " << p.Y;
}
