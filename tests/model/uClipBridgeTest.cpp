#include "model/uClipBridge.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

namespace {
constexpr double Pi = 3.14159265358979323846;
constexpr double E0 = 650000, N0 = 250000;

TPtArray Rect(double x0, double y0, double x1, double y1, bool ccw = true) {
    TPtArray r = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return ccw ? r : ReversePoints(r);
}

Paths64 P(std::initializer_list<TPtArray> rings) {
    return RingsToPaths64(TPtRings(rings));
}

struct TShape {
    double Area = 0; // m², holes subtracted
    int Outers = 0;
    int Holes = 0;
};

TShape ShapeOf(const Paths64& paths) {
    TShape s;
    for (const Path64& p : paths) {
        const double a = Area(p);
        (a > 0 ? s.Outers : s.Holes)++;
        s.Area += a / (ClipScale * ClipScale);
    }
    return s;
}

void ExpectShape(const Paths64& paths, TShape want, const std::string& what) {
    const TShape got = ShapeOf(paths);
    EXPECT_NEAR(got.Area, want.Area, 1e-6) << what;
    EXPECT_EQ(got.Outers, want.Outers) << what;
    EXPECT_EQ(got.Holes, want.Holes) << what;
}
} // namespace

TEST(ClipBridge, ScaleRoundsHalvesToEven) {
    struct {
        double v;
        int64_t units;
    } cases[] = {{0.00004, 0},
                 {0.00005, 0},
                 {0.00015, 1},
                 {0.00025, 2},
                 {0.12355, 1236},
                 {-0.00025, -2},
                 {650000.12355, 6500001236},
                 {250000.00025, 2500000002}};
    for (auto c : cases) EXPECT_EQ(CoordToPoint64({c.v, 0}).x, c.units) << c.v;
}

TEST(ClipBridge, PathBackToCoordsDropsDuplicates) {
    const Path64 closedRepeat = {{0, 0}, {10000, 0}, {10000, 10000}, {10000, 10000}, {0, 0}};
    const TPtArray ring = Path64ToCoords(closedRepeat, true);
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring[1], (TPt{1, 0}));
    // An open path keeps both ends even when they coincide.
    EXPECT_EQ(Path64ToCoords(closedRepeat, false).size(), 4u);
    EXPECT_EQ(Path64ToCoords({{5, 5}}, true).size(), 1u);
    EXPECT_TRUE(Path64ToCoords({}, true).empty());
}

TEST(ClipBridge, BadCoordinatesAreRefused) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(CoordsToPath64({{0, 0}, {nan, 1}}), EClipError);
    EXPECT_THROW(CoordsToPath64({{1e300, 0}}), EClipError);
    const int64_t huge = std::numeric_limits<int64_t>::max() / 2 + 1;
    Paths64 out;
    EXPECT_THROW(ClipperBooleanOp(out, ctUnion, frNonZero, {{{0, 0}, {huge, 0}, {huge, huge}}}, {}),
                 EClipError);
}

TEST(ClipBridge, BooleansGiveExpectedAreasAndRings) {
    const TPtArray a = Rect(0, 0, 10, 10), b = Rect(5, 5, 15, 15), right = Rect(10, 0, 20, 10);
    const TPtArray hole = Rect(3, 3, 7, 7, false), sameWayHole = Rect(3, 3, 7, 7);
    const TPtArray bowTie = {{0, 0}, {10, 0}, {0, 10}, {10, 10}}; // two triangles of opposite winding
    struct {
        const char* what;
        TClipType ct;
        TFillRule fr;
        Paths64 subj, clip;
        TShape want;
    } cases[] = {
        {"union of overlapping squares", ctUnion, frNonZero, P({a}), P({b}), {175, 1, 0}},
        {"intersection of overlapping squares", ctIntersection, frNonZero, P({a}), P({b}), {25, 1, 0}},
        {"difference of overlapping squares", ctDifference, frNonZero, P({a}), P({b}), {75, 1, 0}},
        {"xor of nested squares", ctXor, frNonZero, P({a}), P({Rect(2, 2, 8, 8)}), {64, 1, 1}},
        {"union along a shared edge", ctUnion, frNonZero, P({a, right}), {}, {200, 1, 0}},
        {"intersection along a shared edge", ctIntersection, frNonZero, P({a}), P({right}), {0, 0, 0}},
        {"difference along a shared edge", ctDifference, frNonZero, P({a}), P({right}), {100, 1, 0}},
        {"strip across a hole", ctIntersection, frEvenOdd, P({a, hole}), P({Rect(-1, 4, 11, 6)}), {12, 2, 0}},
        {"difference leaving a hole", ctDifference, frNonZero, P({a}), P({Rect(3, 3, 7, 7)}), {84, 1, 1}},
        {"hole of either winding under even-odd", ctUnion, frEvenOdd, P({a, sameWayHole}), {}, {84, 1, 1}},
        {"same-way inner ring under non-zero", ctUnion, frNonZero, P({a, sameWayHole}), {}, {100, 1, 0}},
        {"reversed inner ring under non-zero", ctUnion, frNonZero, P({a, hole}), {}, {84, 1, 1}},
        {"reversed inner ring under positive", ctUnion, frPositive, P({a, hole}), {}, {84, 1, 1}},
        {"bow tie under positive", ctUnion, frPositive, P({bowTie}), {}, {25, 1, 0}},
        {"bow tie under negative", ctUnion, frNegative, P({bowTie}), {}, {25, 1, 0}},
    };
    for (auto& c : cases) {
        Paths64 out;
        ClipperBooleanOp(out, c.ct, c.fr, c.subj, c.clip);
        ExpectShape(out, c.want, c.what);
    }
}

TEST(ClipBridge, SelfOverlapDependsOnFillRule) {
    // Both triangles of a bow tie count under even-odd and non-zero, whatever their winding; the
    // engine may give them as one ring touching itself at the crossing.
    const TPtArray bowTie = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
    for (TFillRule fr : {frEvenOdd, frNonZero}) {
        Paths64 out;
        ClipperBooleanOp(out, ctUnion, fr, P({bowTie}), {});
        EXPECT_NEAR(ShapeOf(out).Area, 50, 1e-6);
        EXPECT_EQ(ShapeOf(out).Holes, 0);
    }

    // A ring that runs around twice over its middle: even-odd empties the doubly covered part.
    const TPtArray loop = {{0, 0}, {20, 0}, {20, 10}, {5, 10}, {5, 5}, {15, 5}, {15, 15}, {0, 15}};
    // Covered twice: the 10 m x 5 m block [5,15]x[5,10] where the loop runs back over itself.
    Paths64 evenOdd, nonZero;
    ClipperBooleanOp(evenOdd, ctUnion, frEvenOdd, P({loop}), {});
    ClipperBooleanOp(nonZero, ctUnion, frNonZero, P({loop}), {});
    const double outline = 20 * 15 - 5 * 5; // the region the loop covers at least once
    EXPECT_NEAR(ShapeOf(nonZero).Area, outline, 1e-6);
    EXPECT_NEAR(ShapeOf(evenOdd).Area, outline - 10 * 5, 1e-6);
}

TEST(ClipBridge, TreeNestsHolesAndIslands) {
    PolyTree64 tree;
    Paths64 open;
    ClipperTreeOp(ctUnion, frEvenOdd,
                  P({Rect(E0, N0, E0 + 30, N0 + 30), Rect(E0 + 10, N0 + 10, E0 + 20, N0 + 20),
                     Rect(E0 + 13, N0 + 13, E0 + 17, N0 + 17), Rect(E0 + 40, N0, E0 + 50, N0 + 10)}),
                  false, {}, tree, open);
    EXPECT_TRUE(open.empty());
    ASSERT_EQ(tree.Count(), 2u);
    const PolyPath64* outer = &tree.Child(0);
    if (outer->Count() == 0) outer = &tree.Child(1);
    EXPECT_FALSE(outer->IsHole());
    EXPECT_NEAR(outer->Area(), 900 * ClipScale * ClipScale, 1);
    ASSERT_EQ(outer->Count(), 1u);
    const PolyPath64& hole = outer->Child(0);
    EXPECT_TRUE(hole.IsHole());
    EXPECT_EQ(hole.Parent(), outer);
    EXPECT_NEAR(hole.Area(), -100 * ClipScale * ClipScale, 1);
    ASSERT_EQ(hole.Count(), 1u);
    EXPECT_FALSE(hole.Child(0).IsHole());
    EXPECT_GT(hole.Child(0).Area(), 0);
    // The tree comes back in map coordinates, not in the engine's shifted ones.
    const TPtArray ring = Path64ToCoords(hole.Child(0).Polygon(), true);
    EXPECT_EQ(BoxOfPoints(ring).MinX, E0 + 13);
    EXPECT_EQ(BoxOfPoints(ring).MaxY, N0 + 17);
}

TEST(ClipBridge, OpenPathsAreCutAndKeepTheirDirection) {
    const Paths64 square = P({Rect(E0, N0, E0 + 100, N0 + 100)});
    // In, out to the east and back in: two pieces inside, one outside.
    const TPtArray line = {{E0 - 50, N0 + 10}, {E0 + 150, N0 + 10}, {E0 + 150, N0 + 90}, {E0 + 50, N0 + 90}};
    for (bool reversed : {false, true}) {
        const TPtArray in = reversed ? ReversePoints(line) : line;
        PolyTree64 tree;
        Paths64 inside, outside;
        ClipperTreeOp(ctIntersection, frEvenOdd, {CoordsToPath64(in)}, true, square, tree, inside);
        EXPECT_EQ(tree.Count(), 0u);
        ASSERT_EQ(inside.size(), 2u);
        ClipperTreeOp(ctDifference, frEvenOdd, {CoordsToPath64(in)}, true, square, tree, outside);
        ASSERT_EQ(outside.size(), 2u);
        for (const Paths64* set : {&inside, &outside})
            for (const Path64& piece : *set) {
                // Every piece here is horizontal or vertical; each runs like the segment it lies on.
                const TPtArray p = Path64ToCoords(piece, false);
                ASSERT_GE(p.size(), 2u);
                const TPt d = p[1] - p[0];
                const bool onFirst = std::fabs(p[0].Y - (N0 + 10)) < 1e-9 && d.Y == 0;
                const bool onLast = std::fabs(p[0].Y - (N0 + 90)) < 1e-9 && d.Y == 0;
                const double sign = reversed ? -1 : 1;
                if (onFirst) {
                    EXPECT_GT(d.X * sign, 0);
                } else if (onLast) {
                    EXPECT_LT(d.X * sign, 0);
                } else {
                    EXPECT_GT(d.Y * sign, 0) << "the vertical leg";
                }
            }
    }
}

TEST(ClipBridge, LengthInsidePolygon) {
    const TPtRings square = {Rect(E0, N0, E0 + 100, N0 + 100)};
    const TPtArray outAndBack = {
        {E0 - 50, N0 + 10}, {E0 + 150, N0 + 10}, {E0 + 150, N0 + 90}, {E0 + 50, N0 + 90}};
    EXPECT_NEAR(LengthInsidePolygon(outAndBack, square), 100 + 50, 1e-9);
    EXPECT_EQ(LengthInsidePolygon({{E0 - 10, N0}, {E0 - 10, N0 + 50}}, square), 0);
    EXPECT_EQ(LengthInsidePolygon({{E0 + 10, N0 + 10}}, square), 0);
    EXPECT_EQ(LengthInsidePolygon(outAndBack, {}), 0);
    // A hole cuts the line too (even-odd).
    const TPtRings withHole = {Rect(E0, N0, E0 + 100, N0 + 100), Rect(E0 + 40, N0, E0 + 60, N0 + 100)};
    EXPECT_NEAR(LengthInsidePolygon({{E0 - 10, N0 + 50}, {E0 + 110, N0 + 50}}, withHole), 80, 1e-9);
}

TEST(ClipBridge, OverlapMeasures) {
    const TPtRings a = {Rect(E0, N0, E0 + 10, N0 + 10)};
    const TPtRings touching = {Rect(E0 + 10, N0, E0 + 20, N0 + 10)};
    const TPtRings strip = {Rect(E0 + 9.95, N0, E0 + 19.95, N0 + 10)};
    EXPECT_EQ(PolygonOverlapArea(a, touching), 0);
    EXPECT_FALSE(PolygonsOverlap(a, touching));
    EXPECT_FALSE(SubstantialOverlap(a, touching, 0));
    EXPECT_NEAR(PolygonOverlapArea(a, strip), 0.5, 1e-9);
    EXPECT_TRUE(PolygonsOverlap(a, strip));
    EXPECT_FALSE(SubstantialOverlap(a, strip, 0.05)); // 40 m x 0.05 m = 2 m² >= 0.5 m²
    EXPECT_TRUE(SubstantialOverlap(a, strip, 0.01));  // 0.4 m² < 0.5 m²
    EXPECT_EQ(PolygonOverlapArea(a, {}), 0);
    EXPECT_FALSE(PolygonsOverlap({}, a));
    // A hole of the second polygon takes its part out of the overlap.
    const TPtRings ringWithHole = {Rect(E0 + 5, N0, E0 + 15, N0 + 10), Rect(E0 + 6, N0 + 1, E0 + 9, N0 + 9)};
    EXPECT_NEAR(PolygonOverlapArea(a, ringWithHole), 50 - 24, 1e-9);
    EXPECT_NEAR(RingsPerimeter(ringWithHole), 40 + 22, 1e-9);
    // The share counts against the smaller ring set: 0.5 m² of a 100 m² square is 0.5 %.
    const TPtRings big = {Rect(E0 + 9.95, N0, E0 + 109.95, N0 + 100)};
    EXPECT_TRUE(RingSetsOverlap(a, big, 0.004));
    EXPECT_FALSE(RingSetsOverlap(a, big, 0.005));
    EXPECT_FALSE(RingSetsOverlap(a, touching, 0));
    EXPECT_FALSE(RingSetsOverlap(a, {}, 0));
    // The hole is no part of the second set's area (26 m² of 76 m²).
    EXPECT_TRUE(RingSetsOverlap(a, ringWithHole, 0.34));
    EXPECT_FALSE(RingSetsOverlap(a, ringWithHole, 0.35));
}

TEST(ClipBridge, UnionPolygonRings) {
    EXPECT_TRUE(UnionPolygonRings({}).empty());
    // The first parcel's hole is stored with the outer ring's winding; even-odd still makes it a hole.
    const TPtRings first = {Rect(E0, N0, E0 + 10, N0 + 10), Rect(E0 + 2, N0 + 2, E0 + 4, N0 + 4)};
    const TPtRings second = {Rect(E0 + 10, N0, E0 + 20, N0 + 10, false)};
    const TPtRings u = UnionPolygonRings({first, second});
    ASSERT_EQ(u.size(), 2u);
    double area = 0;
    int holes = 0;
    for (const TPtArray& r : u) {
        EXPECT_NE(r.front(), r.back());
        area += PolygonArea(r);
        holes += PolygonArea(r) < 0;
    }
    EXPECT_EQ(holes, 1);
    EXPECT_NEAR(area, 196, 1e-6);
}

namespace {
// One engine union of every cleaned polygon: the reference the grouped union must match.
TPtRings UnionAllAtOnce(const std::vector<TPtRings>& polygons) {
    Paths64 all;
    for (const TPtRings& rings : polygons) all = AppendPaths(all, UnionEvenOdd(RingsToPaths64(rings)));
    Paths64 out;
    if (!all.empty()) ClipperBooleanOp(out, ctUnion, frNonZero, all, {});
    return Paths64ToRings(out);
}

// Rings as a set: each starts at its least vertex, the rings sorted.
std::vector<TPtArray> Canonical(TPtRings rings) {
    auto less = [](TPt a, TPt b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); };
    for (TPtArray& r : rings) std::rotate(r.begin(), std::min_element(r.begin(), r.end(), less), r.end());
    std::sort(rings.begin(), rings.end(), [&](const TPtArray& a, const TPtArray& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), less);
    });
    return rings;
}
} // namespace

TEST(ClipBridge, GroupedUnionAnswersAsOneUnionOfAll) {
    // Jittered parcels sharing their corners, with gaps (missing parcels make holes), a parcel with a
    // hole, overlapping strays, far islands and empty input among them; in list order that is not
    // spatial order.
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> jitter(-2, 2);
    const int n = 24;
    std::vector<TPt> nodes((n + 1) * (n + 1));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            nodes[j * (n + 1) + i] = {E0 + i * 20 + std::round(jitter(rng) * 100) / 100,
                                      N0 + j * 20 + std::round(jitter(rng) * 100) / 100};
    auto node = [&](int i, int j) { return nodes[j * (n + 1) + i]; };
    std::vector<TPtRings> polygons;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            if ((i * 7 + j * 3) % 29 == 5) continue;
            TPtRings p = {{node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}};
            if ((i + j) % 37 == 0) {
                const TPt c = node(i, j);
                p.push_back(Rect(c.X + 6, c.Y + 6, c.X + 9, c.Y + 9));
            }
            polygons.push_back(std::move(p));
        }
    std::uniform_real_distribution<double> anywhere(-50, 530);
    for (int k = 0; k < 15; ++k) {
        const double x = E0 + anywhere(rng), y = N0 + anywhere(rng);
        polygons.push_back({Rect(x, y, x + 13.5, y + 7.25)});
    }
    polygons.push_back({Rect(E0 + 5000, N0, E0 + 5010, N0 + 10)});
    std::shuffle(polygons.begin(), polygons.end(), rng);

    const std::vector<std::vector<TPtRings>> cases = {
        polygons,
        {polygons.begin(), polygons.begin() + 1},
        {{Rect(E0, N0, E0 + 10, N0 + 10)}, {Rect(E0 + 100, N0, E0 + 110, N0 + 10)}}, // apart
    };
    for (const std::vector<TPtRings>& c : cases) {
        const TPtRings grouped = UnionPolygonRings(c), once = UnionAllAtOnce(c);
        EXPECT_EQ(Canonical(grouped), Canonical(once)) << c.size();
        double a = 0, b = 0;
        for (const TPtArray& r : grouped) a += PolygonArea(r);
        for (const TPtArray& r : once) b += PolygonArea(r);
        EXPECT_NEAR(a, b, 1e-6); // summed in another ring order
    }
    // A polygon without rings adds nothing instead of failing the whole union.
    std::vector<TPtRings> withEmpty = polygons;
    withEmpty.insert(withEmpty.begin() + 3, TPtRings{});
    EXPECT_EQ(Canonical(UnionPolygonRings(withEmpty)), Canonical(UnionAllAtOnce(polygons)));
}

TEST(ClipBridge, OffsetsWithEachJoinType) {
    const Paths64 square = P({Rect(E0, N0, E0 + 10, N0 + 10)});
    const double d = 1 * ClipScale, arcTol = 0.005 * ClipScale, m2 = ClipScale * ClipScale;
    const double squareCorner = 1 - (3 - 2 * std::sqrt(2.0)); // a unit corner cut square at distance 1
    EXPECT_NEAR(Area(InflatePaths(square, d, jtMiter, etPolygon, 2, arcTol)) / m2, 144, 1e-6);
    EXPECT_NEAR(Area(InflatePaths(square, d, jtSquare, etPolygon, 2, arcTol)) / m2, 140 + 4 * squareCorner,
                1e-3);
    const double round = Area(InflatePaths(square, d, jtRound, etPolygon, 2, arcTol)) / m2;
    EXPECT_NEAR(round, 140 + Pi, 0.03);
    EXPECT_LT(round, 140 + Pi);
    EXPECT_NEAR(Area(InflatePaths(square, -d, jtMiter, etPolygon)) / m2, 64, 1e-6);
    EXPECT_TRUE(InflatePaths(square, -6 * d, jtMiter, etPolygon).empty());

    // A clockwise ring still grows outwards and keeps its winding.
    const Paths64 cw = P({Rect(E0, N0, E0 + 10, N0 + 10, false)});
    EXPECT_NEAR(Area(InflatePaths(cw, d, jtMiter, etPolygon)) / m2, -144, 1e-6);

    // Open lines: a 10 m line widened by 1 m to each side.
    const Paths64 line = P({{{E0, N0}, {E0 + 10, N0}}});
    EXPECT_NEAR(Area(InflatePaths(line, d, jtMiter, etButt)) / m2, 20, 1e-6);
    EXPECT_NEAR(Area(InflatePaths(line, d, jtMiter, etSquare)) / m2, 24, 1e-6);
    EXPECT_NEAR(Area(InflatePaths(line, d, jtRound, etRound, 2, arcTol)) / m2, 20 + Pi, 0.03);
}

TEST(ClipBridge, DoublePathsGoThroughTheFixedScale) {
    const TPtRings a = {Rect(E0 + 0.00004, N0, E0 + 10, N0 + 10)};
    const TPtRings b = {Rect(E0 + 5, N0 + 5, E0 + 15, N0 + 15)};
    TPtRings diff;
    ClipperBooleanOp(diff, ctDifference, frNonZero, a, b);
    ASSERT_EQ(diff.size(), 1u);
    EXPECT_NEAR(PolygonArea(diff[0]), 75, 1e-6);
    EXPECT_EQ(BoxOfPoints(diff[0]).MinX, E0); // 0.00004 m is below the grid
    // The same shape near the origin gives the same vertices, moved: the result is exact at EOV.
    TPtRings local;
    ClipperBooleanOp(local, ctDifference, frNonZero, {Rect(0, 0, 10, 10)}, {Rect(5, 5, 15, 15)});
    ASSERT_EQ(local.size(), 1u);
    ASSERT_EQ(local[0].size(), diff[0].size());
    for (TPt p : local[0]) {
        bool found = false;
        for (TPt q : diff[0]) found = found || (q.X - E0 == p.X && q.Y - N0 == p.Y);
        EXPECT_TRUE(found) << p.X << " " << p.Y;
    }
    const TPtRings grown = InflatePaths(b, 0.5, jtMiter, etPolygon);
    ASSERT_EQ(grown.size(), 1u);
    EXPECT_NEAR(PolygonArea(grown[0]), 121, 1e-6);
}

TEST(ClipBridge, BoxesAndAppend) {
    const Paths64 a = P({Rect(0, 0, 1, 1)}), b = P({Rect(1, 1, 2, 2)}), c = P({Rect(1.0001, 0, 2, 1)});
    EXPECT_TRUE(BoxesOverlap64(GetBounds(a), GetBounds(b))); // touching boxes overlap
    EXPECT_FALSE(BoxesOverlap64(GetBounds(a), GetBounds(c)));
    EXPECT_FALSE(BoxesOverlap64(GetBounds({}), GetBounds(a)));
    const Paths64 ab = AppendPaths(a, b);
    ASSERT_EQ(ab.size(), 2u);
    EXPECT_EQ(ab[1], b[0]);
    EXPECT_EQ(GetBounds(ab).right, 20000);
    EXPECT_EQ(GetBounds(ab).top, 0);
}

TEST(ClipBridge, TreeOfAdjacentParcelsWithAGap) {
    // A 5 x 5 block of parcels sharing edges, the middle one missing: one outline with one hole.
    Paths64 parcels;
    for (int j = 0; j < 5; ++j)
        for (int i = 0; i < 5; ++i)
            if (i != 2 || j != 2)
                parcels.push_back(
                    CoordsToPath64(Rect(E0 + i * 10, N0 + j * 10, E0 + i * 10 + 10, N0 + j * 10 + 10)));
    PolyTree64 tree;
    Paths64 open;
    ClipperTreeOp(ctUnion, frNonZero, parcels, false, {}, tree, open);
    ASSERT_EQ(tree.Count(), 1u);
    EXPECT_NEAR(tree.Child(0).Area() / (ClipScale * ClipScale), 2500, 1e-6);
    ASSERT_EQ(tree.Child(0).Count(), 1u);
    EXPECT_NEAR(tree.Child(0).Child(0).Area() / (ClipScale * ClipScale), -100, 1e-6);
}
