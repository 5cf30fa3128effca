// Buffer zones around lines, points and polygons, and the closed-ring parallel.
#include "construct/uStrip.h"
#include "model/uText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

TBufItem Line(TPtArray pts, double width) {
    return {buLine, {std::move(pts)}, width};
}
TBufItem PointItem(TPt p, double width) {
    return {buPoint, {{p}}, width};
}
TPtArray Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
TBBox Box(const TPtArray& r) {
    return BoxOfPoints(r);
}

TEST(StripTest, StraightLineZonesByEndKind) {
    struct Case {
        const char* name;
        bool beyond, round;
        double area, minX, maxX;
    } const cases[] = {
        {"flat", false, false, 20, 0, 10},
        {"beyond", true, false, 24, -1, 11},
        {"round", false, true, 20 + std::numbers::pi, -1, 11},
    };
    for (const Case& c : cases) {
        TStripParams p;
        p.Beyond = c.beyond;
        const TStripPolyArray zones =
            BuildStripPolygons({Line({{0, 0}, {10, 0}}, 1)}, p, 0, c.round, false, false);
        ASSERT_EQ(zones.size(), 1u) << c.name;
        const TPtArray& ring = zones[0].Rings.at(0);
        EXPECT_EQ(zones[0].SourceIndex, 0) << c.name;
        EXPECT_TRUE(IsClockwise(ring)) << c.name;
        // Arcs lie inside the true circle by at most the arc tolerance.
        const double tol = c.round ? 0.005 * PolylineLength(ring, true) : 1e-9;
        EXPECT_NEAR(std::fabs(PolygonArea(ring)), c.area, tol) << c.name;
        const TBBox b = Box(ring);
        const double arc = c.round ? 0.005 : 1e-4;
        EXPECT_NEAR(b.MinX, c.minX, arc) << c.name;
        EXPECT_NEAR(b.MaxX, c.maxX, arc) << c.name;
        EXPECT_NEAR(b.MinY, -1, 1e-4) << c.name;
        EXPECT_NEAR(b.MaxY, 1, 1e-4) << c.name;
        for (TPt v : ring) {
            if (c.round) {
                EXPECT_NEAR(DistPtSegment(v, {0, 0}, {10, 0}), 0.9975, 0.0026) << c.name;
            }
        }
    }
}

TEST(StripTest, SharpBreaksAreCutSquareOnTheOuterSideBelowTheCutAngle) {
    // A left turn whose break angle is 30°: the outer side is the right one.
    const double turn = 150 * std::numbers::pi / 180;
    const TPt v{0, 0};
    const TPtArray line = {{-10, 0}, v, {10 * std::cos(turn), 10 * std::sin(turn)}};
    const TPt d0{1, 0}, d1{std::cos(turn), std::sin(turn)};
    TPt w = d0 - d1;
    w = w * (1 / PtLen(w));

    const TPtArray cut = OffsetLineSide(line, -1, 45);
    ASSERT_EQ(cut.size(), 4u);
    for (size_t i : {1, 2}) EXPECT_NEAR(Dot(cut[i] - v, w), 1, 1e-9) << i;
    // The offset lines meet 1 / sin 15° out; the cut lies 1 m out, across both.
    const double half = 15 * std::numbers::pi / 180;
    EXPECT_NEAR(PtDist(cut[1], cut[2]), 2 * (1 / std::sin(half) - 1) * std::tan(half), 1e-9);

    const TPtArray sharp = OffsetLineSide(line, -1, 20);
    ASSERT_EQ(sharp.size(), 3u);
    EXPECT_NEAR(PtDist(sharp[1], v), 1 / std::sin(15 * std::numbers::pi / 180), 1e-9);
    // The inner side always meets at the intersection, whatever the cut angle.
    const TPtArray inner = OffsetLineSide(line, 1, 45);
    ASSERT_EQ(inner.size(), 3u);
    EXPECT_NEAR(PtDist(inner[1], v), 1 / std::sin(15 * std::numbers::pi / 180), 1e-9);

    // In the zone, the cut corner takes the place of the far mitre point.
    TStripParams p;
    p.CutAngle = 45;
    const TStripPolyArray zones = BuildStripPolygons({Line(line, 1)}, p, 0, false, false, false);
    ASSERT_EQ(zones.size(), 1u);
    double farthest = 0;
    for (TPt q : zones[0].Rings[0]) farthest = std::max(farthest, PtDist(q, v));
    EXPECT_LT(farthest, 10.1);
}

TEST(StripTest, ALineTurningStraightBackEndsSquareAtTheTurnWhateverTheRounding) {
    // Out along one straight line and back past the start: the zone is the strip of the return leg
    // with a square end one width beyond the turning point. Typed and computed coordinates differ
    // in their last bits, so the turn comes out a hair left or exact; mirrored, a hair right.
    const TPtArray typed = {{0, 0}, {-49.788, 348.516}, {-101.516, 710.612}, {12.22, -85.54}};
    const TPtArray computed = {{0, 0},
                               {-49788 * 0.001, 348516 * 0.001},
                               {-101516 * 0.001, 710612 * 0.001},
                               {12220 * 0.001, -85540 * 0.001}};
    TStripParams p;
    p.CutAngle = 58.5;
    for (const auto& [width, area] : {std::pair{10.0, 16284.70}, {119.738, 221269.35}})
        for (const TPtArray* line : {&typed, &computed})
            for (const TPt shift : {TPt{0, 0}, TPt{650000, 250000}})
                for (const double mirror : {1.0, -1.0}) {
                    TPtArray at;
                    for (TPt q : *line) at.push_back(TPt{q.X * mirror, q.Y} + shift);
                    const std::string name = FormatFixedInv(width, 6) +
                                             (line == &typed ? " typed " : " computed ") +
                                             FormatFixedInv(shift.X, 6) + " " + FormatFixedInv(mirror, 6);
                    const TStripPolyArray zones =
                        BuildStripPolygons({Line(at, width)}, p, 1, false, false, false);
                    ASSERT_EQ(zones.size(), 1u) << name;
                    ASSERT_EQ(zones[0].Rings.size(), 1u) << name;
                    EXPECT_NEAR(std::fabs(PolygonArea(zones[0].Rings[0])), area, 0.05) << name;
                }
}

TEST(StripTest, PolygonZonesOutwardAndInward) {
    const TBufItem rect{buPolygon, {Rect(0, 0, 10, 4)}, 1};
    TStripPolyArray out = BuildStripPolygons({rect}, {}, 0, false, false, false);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(std::fabs(PolygonArea(out[0].Rings[0])), 12 * 6, 1e-6); // mitre joins keep the corners
    TStripPolyArray in = BuildStripPolygons({rect}, {}, 0, false, true, false);
    ASSERT_EQ(in.size(), 1u);
    EXPECT_NEAR(std::fabs(PolygonArea(in[0].Rings[0])), 8 * 2, 1e-6);
    TBufItem wide = rect;
    wide.Width = 2.5;
    EXPECT_TRUE(BuildStripPolygons({wide}, {}, 0, false, true, false).empty());
    // Items without a width or without coordinates are left out.
    TBufItem none = rect;
    none.Width = 0;
    EXPECT_TRUE(BuildStripPolygons({none, {buLine, {}, 1}}, {}, 0, false, false, true).empty());
}

TEST(StripTest, MergingUnitesOverlapsAndKeepsHolesAndIslands) {
    const TBufItemArray circles = {PointItem({0, 0}, 1), PointItem({1.5, 0}, 1)};
    const TStripPolyArray merged = BuildStripPolygons(circles, {}, 0, false, false, true);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0].SourceIndex, -1);
    const TStripPolyArray apart = BuildStripPolygons(circles, {}, 0, false, false, false);
    ASSERT_EQ(apart.size(), 2u);
    EXPECT_EQ(apart[0].SourceIndex, 0);
    EXPECT_EQ(apart[1].SourceIndex, 1);
    EXPECT_EQ(BuildStripPolygons({circles[0]}, {}, 0, false, false, true).at(0).SourceIndex, 0);

    // Four sides of a square enclose a hole; a point in its middle is an island of its own.
    const TBufItemArray frame = {Line({{0, 0}, {10, 0}}, 1), Line({{10, 0}, {10, 10}}, 1),
                                 Line({{10, 10}, {0, 10}}, 1), Line({{0, 10}, {0, 0}}, 1),
                                 PointItem({5, 5}, 1)};
    TStripParams p;
    p.Beyond = true;
    const TStripPolyArray zones = BuildStripPolygons(frame, p, 0, false, false, true);
    ASSERT_EQ(zones.size(), 2u);
    ASSERT_EQ(zones[0].Rings.size(), 2u);
    EXPECT_TRUE(IsClockwise(zones[0].Rings[0]));
    EXPECT_FALSE(IsClockwise(zones[0].Rings[1]));
    EXPECT_NEAR(std::fabs(PolygonArea(zones[0].Rings[0])), 144, 1e-6);
    EXPECT_NEAR(std::fabs(PolygonArea(zones[0].Rings[1])), 64, 1e-6);
    ASSERT_EQ(zones[1].Rings.size(), 1u);
    EXPECT_NEAR(std::fabs(PolygonArea(zones[1].Rings[0])), std::numbers::pi, 0.005 * 2 * std::numbers::pi);
}

TEST(StripTest, ZoneVerticesNearInputVerticesTakeTheirExactCoordinates) {
    // Grid coordinates of hundreds of kilometres. The crossing of the two squares at (650005;
    // 200000) is no input vertex; a vertex of an inner triangle 0.0002 m from it pulls it over,
    // one 0.0003 m away does not. An input vertex off the 0.1 mm grid comes back exactly.
    const TPt a{650000.12342, 199999.99998};
    for (const auto& [shift, expected] : {std::pair{0.0002, 650005.0002}, {0.0003, 650005.0}}) {
        const TPtArray first = {a, {650010, 200000}, {650010, 200010}, {650000, 200010}};
        const TPtArray second = Rect(650005, 199995, 650015, 200005);
        const TPtArray inner = {{650005 + shift, 200000}, {650006, 200001}, {650005.5, 200002}};
        TStripPolyArray out;
        UnionToStripPolys({first, second, inner}, 3, out, true);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].SourceIndex, 3);
        const TPtArray& ring = out[0].Rings[0];
        EXPECT_NE(std::find(ring.begin(), ring.end(), a), ring.end());
        bool crossing = false;
        for (TPt p : ring)
            if (p.Y == 200000 && std::fabs(p.X - 650005) < 0.001) crossing = p.X == expected;
        EXPECT_TRUE(crossing) << shift;
    }
}

TEST(StripTest, OffsetPolygonRingKeepsOnlyLoopsAtTheDistance) {
    const TPtArray square = Rect(0, 0, 4, 4); // counter-clockwise: plus is inward
    const TStripLines in = OffsetPolygonRing(square, 1);
    ASSERT_EQ(in.size(), 1u);
    EXPECT_NEAR(std::fabs(PolygonArea(in[0])), 4, 1e-9);
    const TStripLines out = OffsetPolygonRing(square, -1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(std::fabs(PolygonArea(out[0])), 36, 1e-9);
    EXPECT_TRUE(OffsetPolygonRing(square, 3).empty());
    TPtArray clockwise(square.rbegin(), square.rend());
    EXPECT_TRUE(OffsetPolygonRing(clockwise, -3).empty());
    EXPECT_EQ(OffsetPolygonRing(clockwise, 1).size(), 1u);
    // A closing repeat and a ring of two points.
    TPtArray closed = square;
    closed.push_back(square[0]);
    EXPECT_NEAR(std::fabs(PolygonArea(OffsetPolygonRing(closed, 1).at(0))), 4, 1e-9);
    EXPECT_TRUE(OffsetPolygonRing({{0, 0}, {1, 0}}, 0.1).empty());
}

} // namespace

TEST(StripTest, OffsetPolygonRingFollowsTheSourceVerticesFromItsFirstOn) {
    // The new polygon's vertex k is the parallel of source vertex k, whatever the direction or start.
    const TPtArray square = Rect(0, 0, 4, 4);
    const TPtArray clockwise(square.rbegin(), square.rend());
    TPtArray turnedRing = square;
    std::rotate(turnedRing.begin(), turnedRing.begin() + 2, turnedRing.end());
    const TPtArray& turned = turnedRing;
    for (const TPtArray* ring : {&square, &clockwise, &turned})
        for (double d : {1.0, -1.0}) {
            const TStripLines out = OffsetPolygonRing(*ring, d);
            ASSERT_EQ(out.size(), 1u);
            ASSERT_EQ(out[0].size(), ring->size()) << d;
            // Inward parallels of this square sit 1 m in from each corner, outward ones 1 m out.
            const double inward = PolygonArea(*ring) > 0 ? d : -d;
            for (size_t k = 0; k < ring->size(); ++k) {
                const TPt s = (*ring)[k], p = out[0][k];
                EXPECT_NEAR(p.X, s.X + (s.X < 2 ? inward : -inward), 1e-9) << k << " " << d;
                EXPECT_NEAR(p.Y, s.Y + (s.Y < 2 ? inward : -inward), 1e-9) << k << " " << d;
            }
        }
}
