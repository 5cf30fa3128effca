/*
 * Pins down the numeric contract of the 2D geometry functions with small hand-checkable shapes:
 * boxes, polygons, distances, labels, polylines, arcs and hulls. Each test calls the functions
 * directly and compares results with values worked out by hand, alongside degenerate input such as
 * empty arrays, single points and zero-length segments. Results often come back through reference
 * parameters, so several tests reuse the same output variables from one call to the next. The two
 * square constants describe the same outline with opposite winding, which exposes functions whose
 * sign or side depends on direction.
 */
#include "model/uGeometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
constexpr double Pi = 3.14159265358979323846;
const TPtArray SquareCcw = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const TPtArray SquareCw = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

// Compares each axis separately, so tol bounds the X and Y errors rather than the distance. A
// failure is reported at these lines, not at the caller's.
void ExpectPt(TPt a, TPt b, double tol = 1e-9) {
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
}
} // namespace

TEST(Geometry, BoxesStartEmptyAndGrow) {
    TBBox b = BoxEmpty();
    EXPECT_TRUE(BoxIsEmpty(b));
    // A value-initialised box counts as empty too, not as a point at the origin.
    EXPECT_TRUE(BoxIsEmpty(TBBox{}));
    // Extending by an empty box must be a no-op, otherwise its bounds would leak into the result.
    BoxExtendBox(b, BoxEmpty());
    EXPECT_TRUE(BoxIsEmpty(b));
    BoxExtendPt(b, {3, 4});
    EXPECT_EQ(b.MinX, 3);
    EXPECT_EQ(b.MaxY, 4);
    EXPECT_TRUE(BoxIsEmpty(BoxOfPoints(TPtArray{})));
    TBBox touching{10, 0, 20, 10};
    // Boxes that share only an edge, here x = 10, do intersect; a gap of 0.001 is enough to
    // separate them.
    EXPECT_TRUE(BoxesIntersect(BoxOfPoints(SquareCcw), touching));
    EXPECT_FALSE(BoxesIntersect(BoxOfPoints(SquareCcw), TBBox{10.001, 0, 20, 10}));
    EXPECT_TRUE(BoxContainsBox(BoxOfPoints(SquareCcw), TBBox{0, 0, 10, 10}));
}

TEST(Geometry, PolygonAreaSignAndPrecisionAtEov) {
    EXPECT_DOUBLE_EQ(PolygonArea(SquareCcw), 100);
    EXPECT_DOUBLE_EQ(PolygonArea(SquareCw), -100);
    EXPECT_TRUE(IsClockwise(SquareCw));
    EXPECT_EQ(PolygonArea({{0, 0}, {5, 5}}), 0);
    // A 0.1 m by 0.1 m square at EOV coordinates: the local origin keeps the area exact to 1e-9.
    TPtArray eov;
    for (TPt p : TPtArray{{0, 0}, {0.1, 0}, {0.1, 0.1}, {0, 0.1}})
        eov.push_back({650000.123 + p.X, 250000.456 + p.Y});
    // Products of the raw coordinates are about 1.6e11, where neighbouring doubles lie about 3e-5
    // apart, so summing them directly could not reach this tolerance.
    EXPECT_NEAR(PolygonArea(eov), 0.01, 1e-9);
}

TEST(Geometry, PointInPolygonEvenOdd) {
    EXPECT_TRUE(PointInPolygon({5, 5}, SquareCcw));
    EXPECT_TRUE(PointInPolygon({5, 5}, SquareCw));
    EXPECT_FALSE(PointInPolygon({15, 5}, SquareCcw));
    EXPECT_FALSE(PointInPolygon({5, 5}, {{0, 0}, {10, 0}}));
}

TEST(Geometry, DistancesAndLengths) {
    double t;
    EXPECT_DOUBLE_EQ(DistPtSegment({5, 3}, {0, 0}, {10, 0}, t), 3);
    EXPECT_DOUBLE_EQ(t, 0.5);
    // The foot of the perpendicular would fall at x = -4, so t is clamped to 0 and the distance
    // runs to (0, 0): sqrt(16 + 9) = 5.
    EXPECT_DOUBLE_EQ(DistPtSegment({-4, 3}, {0, 0}, {10, 0}, t), 5);
    EXPECT_EQ(t, 0);
    // A zero-length segment is treated as a point, with no division by its length.
    EXPECT_DOUBLE_EQ(DistPtSegment({3, 4}, {0, 0}, {0, 0}, t), 5);
    EXPECT_EQ(DistPtPolyline({0, 0}, TPtArray{}, false), MaxDouble);
    EXPECT_DOUBLE_EQ(DistPtPolyline({0, 5}, SquareCcw, true), 0);
    EXPECT_DOUBLE_EQ(DistPtPolyline({0, 5}, SquareCcw, false), 5); // the closing edge is not part of it
    const TPtArray vee = {{0, 0}, {10, 0}, {10, 10}};
    // Open, the nearest point is the corner (0, 0). Closed, the edge from (10, 10) back to (0, 0)
    // is nearer, with its foot at (2, 2), which gives 3 * sqrt(2).
    EXPECT_DOUBLE_EQ(DistPtPolyline({-1, 5}, vee, false), std::sqrt(26.0));
    EXPECT_DOUBLE_EQ(DistPtPolyline({-1, 5}, vee, true), 3 * std::sqrt(2.0));
    EXPECT_DOUBLE_EQ(PolylineLength(SquareCcw, true), 40);
    EXPECT_DOUBLE_EQ(PolylineLength(SquareCcw, false), 30);
    // Two points have no separate closing edge, so the length is 5 and not 10 even when closed.
    EXPECT_DOUBLE_EQ(PolylineLength({{0, 0}, {3, 4}}, true), 5);
}

TEST(Geometry, SharedLengthAddsOverlaps) {
    const TPtArray a = {{0, 0}, {10, 0}};
    // The overlap is measured along the direction of a, from 2 to 5; the 0.001 sideways shift is
    // within the 0.01 tolerance and adds nothing to the length.
    EXPECT_DOUBLE_EQ(SharedLength(a, false, {{2, 0.001}, {5, 0}}, false, 0.01), 3);
    EXPECT_DOUBLE_EQ(SharedLength(a, false, {{-5, 0}, {15, 0}}, false, 0.01), 10);
    // A path that runs back over itself counts each pass: 3 + 3.
    EXPECT_DOUBLE_EQ(SharedLength(a, false, {{2, 0}, {5, 0}, {2, 0}}, false, 0.01), 6);
    EXPECT_EQ(SharedLength(a, false, {{2, 1}, {5, 1}}, false, 0.01), 0);
    EXPECT_EQ(SharedLength(a, false, {{2, 0}}, false, 0.01), 0);
}

TEST(Geometry, DistPtArc) {
    // Upper half circle of radius 1 counter-clockwise from east.
    EXPECT_NEAR(DistPtArc({0, 2}, {0, 0}, 1, 0, Pi), 1, 1e-12);
    // The nearest circle point, (0, -1), is outside the sweep, so an arc end such as (1, 0)
    // decides: sqrt(1 + 4). A negative sweep below covers the south and brings the distance back
    // to 1.
    EXPECT_NEAR(DistPtArc({0, -2}, {0, 0}, 1, 0, Pi), std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(DistPtArc({0, -2}, {0, 0}, 1, 0, -Pi), 1, 1e-12);
    EXPECT_NEAR(DistPtArc({0, 0}, {0, 0}, 1, 0, Pi), 1, 1e-12);
}

TEST(Geometry, LabelPoints) {
    ExpectPt(PolygonLabelPoint(SquareCcw), {5, 5});
    ExpectPt(PolygonLabelPoint({}), {0, 0});
    ExpectPt(PolygonLabelPoint({{1, 2}, {3, 4}}), {1, 2});
    // U shape: the centroid lies in the notch, so the widest span at mid-height wins.
    const TPtArray u = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 2}, {10, 2}, {10, 30}, {0, 30}};
    TPt lp = PolygonLabelPoint(u);
    EXPECT_TRUE(PointInPolygon(lp, u));
    // At y = 15 both arms of the U are 10 wide; the tie goes to the left one, whose middle is x =
    // 5.
    ExpectPt(lp, {5, 15});
    // Box label: a wide rectangle seen through a box over its right part.
    const TPtArray wide = {{0, 0}, {100, 0}, {100, 10}, {0, 10}};
    TPt inBox = LabelPointInBox(wide, TBBox{80, -10, 120, 20}, 0.05);
    EXPECT_GT(inBox.X, 80);
    EXPECT_TRUE(PointInPolygon(inBox, wide));
    // An empty box falls back to the label point of the whole polygon.
    ExpectPt(LabelPointInBox(wide, BoxEmpty(), 0.05), {50, 5});
}

TEST(Geometry, ClipPolygonToBox) {
    TPtArray c = ClipPolygonToBox(SquareCcw, TBBox{5, 5, 20, 20});
    // The overlap is the square from 5 to 10 on both axes. The absolute value leaves the winding
    // of the clipped result open.
    EXPECT_DOUBLE_EQ(std::fabs(PolygonArea(c)), 25);
    EXPECT_TRUE(ClipPolygonToBox(SquareCcw, TBBox{20, 20, 30, 30}).empty());
    EXPECT_TRUE(ClipPolygonToBox({}, TBBox{0, 0, 1, 1}).empty());
}

TEST(Geometry, TextAngles) {
    // Text that would read upside down in the given view is turned by 180 degrees, and its
    // horizontal alignment goes from 0 to 2. For instance 270 becomes 90 mirrored, while an angle
    // a hair over 90 is left as it is.
    struct Case {
        double angle, view, expected;
        bool mirrored;
    } cases[] = {{90, 0, 90, false}, {270, 0, 90, true},  {90.0000000005, 0, 90.0000000005, false},
                 {180, 0, 0, true},  {0, 180, 180, true}, {-30, 0, 330, false}};
    for (const Case& c : cases) {
        double a = c.angle;
        int32_t h = 0, v = 1;
        // The angle is both returned and written back into a, so both are checked.
        EXPECT_NEAR(ReadableTextAngle(a, h, v, c.view), c.expected, 1e-9) << c.angle;
        EXPECT_NEAR(a, c.expected, 1e-9);
        EXPECT_EQ(h, c.mirrored ? 2 : 0) << c.angle;
        EXPECT_EQ(v, 1);
    }
    EXPECT_DOUBLE_EQ(NormalizeDeg360(-90), 270);
    EXPECT_DOUBLE_EQ(NormalizeDeg360(720), 0);
    EXPECT_DOUBLE_EQ(NormalizeRad2Pi(-Pi / 2), 1.5 * Pi);
    // Adding 2 * Pi to such a tiny negative number rounds to 2 * Pi itself, yet the result must
    // stay below that bound.
    EXPECT_LT(NormalizeRad2Pi(-1e-300), 2 * Pi);
}

TEST(Geometry, SegmentLabelPose) {
    TPt pos;
    double angle;
    // The segment points west at 180 degrees, but the readable flag turns the text to 0. The
    // midpoint (5, 0) is shifted by 1 to the upper side.
    SegmentLabelPose({10, 0}, {0, 0}, 1, true, pos, angle);
    EXPECT_NEAR(angle, 0, 1e-9);
    ExpectPt(pos, {5, 1});
    SegmentLabelPose({0, 10}, {0, 0}, 0, true, pos, angle);
    EXPECT_NEAR(angle, 90, 1e-9);
    SegmentLabelPose({10, 0}, {0, 0}, 0, false, pos, angle);
    EXPECT_NEAR(angle, 180, 1e-9);
}

TEST(Geometry, OrthogonalMeasures) {
    ExpectPt(OrthoToPoint({0, 0}, {10, 0}, 3, 2, 1), {3, 2});
    // The base line runs north and the scale is 2, so 3 along gives y = 6 and 2 to the left gives
    // x = -4. A positive ordinate lies left of the base line.
    ExpectPt(OrthoToPoint({0, 0}, {0, 10}, 3, 2, 2), {-4, 6});
    ExpectPt(OrthoToPoint({1, 1}, {1, 1}, 3, 2, 1), {1, 1});
    double ab, ord;
    EXPECT_TRUE(PointToOrtho({0, 0}, {0, 10}, {-2, 3}, ab, ord));
    EXPECT_DOUBLE_EQ(ab, 3);
    EXPECT_DOUBLE_EQ(ord, 2);
    // A base line of zero length has no direction: the call fails but still resets the abscissa to
    // 0.
    EXPECT_FALSE(PointToOrtho({0, 0}, {0, 0}, {-2, 3}, ab, ord));
    EXPECT_EQ(ab, 0);
}

TEST(Geometry, DividePolyline) {
    // A non-zero n asks for equal parts, otherwise the interval sets the spacing. Only interior
    // stations are returned: on length 10, interval 5 yields just 5, and the remaining 5 is
    // reported as the rest.
    struct Case {
        int32_t n;
        double interval;
        std::vector<double> stations;
        double rest;
    } cases[] = {
        {4, 0, {2.5, 5, 7.5}, 0}, {0, 3, {3, 6, 9}, 1}, {0, 5, {5}, 5}, {0, 20, {}, 10}, {1, 0, {}, 10}};
    for (const Case& c : cases) {
        // Starts at an impossible value so that a call that fails to set the rest is noticed.
        double rest = -1;
        TPathPosArray st = DividePolyline({{0, 0}, {4, 0}, {10, 0}}, c.n, c.interval, rest);
        ASSERT_EQ(st.size(), c.stations.size());
        for (size_t i = 0; i < st.size(); ++i) ExpectPt(st[i].Pt, {c.stations[i], 0});
        EXPECT_NEAR(rest, c.rest, 1e-9);
    }
    double rest;
    TPathPosArray st = DividePolyline({{0, 0}, {4, 0}, {10, 0}}, 0, 3, rest);
    EXPECT_EQ(st[0].Seg, 0);
    // The station at 6 lies past the vertex at 4, so it belongs to segment 1, 2 units along it.
    EXPECT_EQ(st[1].Seg, 1);
    EXPECT_NEAR(st[1].Along, 2, 1e-12);
    EXPECT_TRUE(DividePolyline({{1, 1}}, 3, 0, rest).empty());
    // Far out, adding the interval no longer moves a station: the stations are counted and bounded.
    EXPECT_EQ(DividePolyline({{0, 0}, {1e300, 0}}, 0, 1, rest).size(), 1000000u);
}

TEST(Geometry, LineAndCircleIntersections) {
    TPt p;
    double t, u;
    EXPECT_TRUE(LineIntersection({0, 0}, {10, 0}, {5, -5}, {5, 5}, p, t, u));
    ExpectPt(p, {5, 0});
    EXPECT_DOUBLE_EQ(t, 0.5);
    EXPECT_DOUBLE_EQ(u, 0.5);
    EXPECT_FALSE(LineIntersection({0, 0}, {10, 0}, {0, 1}, {10, 1}, p, t, u));
    // The parallel case overwrites p, which still held (5, 0) from the previous call.
    ExpectPt(p, {0, 0});

    TPt p1, p2;
    EXPECT_TRUE(CircleIntersection({0, 0}, {2, 0}, 1, 1, p1, p2));
    ExpectPt(p1, {1, 0});
    ExpectPt(p2, {1, 0});
    // A gap of 1e-7 between the circles still counts as touching, while 1e-5 does not.
    EXPECT_TRUE(CircleIntersection({0, 0}, {2 + 1e-7, 0}, 1, 1, p1, p2));
    ExpectPt(p1, {1, 0}, 1e-6);
    EXPECT_FALSE(CircleIntersection({0, 0}, {2.00001, 0}, 1, 1, p1, p2));
    EXPECT_TRUE(CircleIntersection({0, 0}, {6, 0}, 5, 5, p1, p2));
    // The chord crosses the centre line at x = 3, with half-length sqrt(25 - 9) = 4. The first
    // point is the one left of the direction between the centres.
    ExpectPt(p1, {3, 4});
    ExpectPt(p2, {3, -4});
    EXPECT_FALSE(CircleIntersection({0, 0}, {0, 0}, 5, 5, p1, p2));
}

TEST(Geometry, OffsetPolyline) {
    // A positive offset moves left of the travel direction. That is outward for the clockwise
    // square (12 by 12) and inward for the counter-clockwise one (8 by 8).
    TPtArray grown = OffsetPolyline(SquareCw, true, 1);
    EXPECT_NEAR(std::fabs(PolygonArea(grown)), 144, 1e-9);
    TPtArray shrunk = OffsetPolyline(SquareCcw, true, 1);
    EXPECT_NEAR(std::fabs(PolygonArea(shrunk)), 64, 1e-9);
    TPtArray open = OffsetPolyline({{0, 0}, {10, 0}, {10, 10}}, false, 1);
    ASSERT_EQ(open.size(), 3u);
    ExpectPt(open[0], {0, 1});
    ExpectPt(open[1], {9, 1});
    ExpectPt(open[2], {9, 10});
    EXPECT_TRUE(OffsetPolyline({{0, 0}}, false, 1).empty());
}

TEST(Geometry, ArcsFromBulgesAndPoints) {
    TPt c;
    double r, start, sweep;
    // The bulge is the tangent of a quarter of the sweep, so 1 means a half circle, and a positive
    // sign means counter-clockwise.
    EXPECT_TRUE(BulgeToArc({1, 0}, {-1, 0}, 1, c, r, start, sweep));
    ExpectPt(c, {0, 0});
    EXPECT_NEAR(r, 1, 1e-12);
    EXPECT_NEAR(start, 0, 1e-12);
    EXPECT_NEAR(sweep, Pi, 1e-12);
    EXPECT_FALSE(BulgeToArc({1, 0}, {1, 0}, 1, c, r, start, sweep));

    EXPECT_TRUE(CircleThrough3Points({1, 0}, {0, 1}, {-1, 0}, c, r));
    ExpectPt(c, {0, 0});
    EXPECT_NEAR(r, 1, 1e-12);
    EXPECT_FALSE(CircleThrough3Points({0, 0}, {1, 1}, {2, 2}, c, r));

    double bulge;
    EXPECT_TRUE(BulgeThrough3Points({1, 0}, {0, 1}, {-1, 0}, bulge));
    EXPECT_NEAR(bulge, 1, 1e-12);
    EXPECT_TRUE(BulgeThrough3Points({1, 0}, {0, -1}, {-1, 0}, bulge));
    EXPECT_NEAR(bulge, -1, 1e-12);

    // Westward chord: the arc through the south runs clockwise, the one through the north counter-clockwise.
    EXPECT_TRUE(BulgeForRadius({1, 0}, {-1, 0}, 1, {0, -5}, false, bulge));
    EXPECT_NEAR(bulge, -1, 1e-9);
    EXPECT_TRUE(BulgeForRadius({1, 0}, {-1, 0}, 1, {0, 5}, false, bulge));
    EXPECT_NEAR(bulge, 1, 1e-9);
    // Chord 2 and radius 2 give arcs of 60 or 300 degrees. The flag picks the long one, with a
    // bulge of tan(75 degrees), about 3.73.
    EXPECT_TRUE(BulgeForRadius({1, 0}, {-1, 0}, 2, {0, 5}, true, bulge));
    EXPECT_GT(bulge, 1);
    // A radius below half the chord cannot reach both ends.
    EXPECT_FALSE(BulgeForRadius({1, 0}, {-1, 0}, 0.5, {0, 5}, false, bulge));
}

TEST(Geometry, ArcToPolylineStepClamps) {
    // The step is kept between Pi / 1024 and Pi / 4. A tolerance of zero, or one not below the
    // radius, gives Pi / 8 instead, so a full circle has 16 steps and 17 points.
    struct Case {
        double r, sweep, tol;
        size_t points;
    } cases[] = {{1, 2 * Pi, 0, 17},      {1, 2 * Pi, 1, 17},       {1, 2 * Pi, 0.999999, 9},
                 {10, Pi / 2, 1e-9, 513}, {10, 2 * Pi, 1e-9, 2049}, {10, 0, 0.01, 2},
                 {1, 2 * Pi, 1.5, 17}};
    for (const Case& c : cases)
        EXPECT_EQ(ArcToPolyline({0, 0}, c.r, 0, c.sweep, c.tol).size(), c.points) << c.r << " " << c.tol;
    TPtArray full = ArcToPolyline({0, 0}, 1, 0, 2 * Pi, 0);
    ExpectPt(full.front(), full.back());
}

TEST(Geometry, ConvexHull) {
    TPtArray hull = ConvexHull({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 0}});
    ASSERT_EQ(hull.size(), 4u);
    // A positive area means the hull runs counter-clockwise. The inner point (5, 5) and the point
    // (5, 0) on an edge are both dropped.
    EXPECT_GT(PolygonArea(hull), 0);
    for (TPt p : hull) EXPECT_TRUE((p.X == 0 || p.X == 10) && (p.Y == 0 || p.Y == 10));
    EXPECT_TRUE(ConvexHull({{1, 1}}).empty());
    EXPECT_EQ(ConvexHull({{1, 1}, {2, 2}}).size(), 2u);
}

TEST(Geometry, PtRotateIsCounterClockwise) {
    ExpectPt(PtRotate({1, 0}, Pi / 2), {0, 1});
    ExpectPt(PtScale({1, -2}, 3), {3, -6});
}
