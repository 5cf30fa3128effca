/*
 * Checks how contour lines are made from a TIN: first the list of levels, then the lines traced
 * through the triangles, and last the smoothing of a finished line. The tracing tests build a grid
 * surface from a height function, set the contour set's start, step and minor count, and then ask
 * Geom() for the lines. The parameters have to be set before Geom() is read, since the result is
 * worked out from them. The largest test compares the traced lines with lengths and crossings
 * computed directly from each triangle.
 */
#include "surface/uContour.h"

#include "model/uTemplateSymbology.h"
#include "surface/TinDoc.h"
#include "surface/TinGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>

namespace {

constexpr int32_t IndexLayer = GridIndexLayer;
constexpr int32_t MinorLayerNo = GridMinorLayer;

// A round hill with its top of 110 at (50, 50). On a 100 by 100 square the border is at most 110 -
// 2500 / 100 = 85 high, so contours above 85 must close inside it.
double Hill(double x, double y) {
    return 110 - ((x - 50) * (x - 50) + (y - 50) * (y - 50)) / 100;
}

// The height of the TIN's surface at p, NaN outside it.
double SurfaceAt(const TMapDoc& doc, const TTinEnt& tin, TPt p) {
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        TMapPoint *a, *b, *c;
        // A triangle with a corner lacking height has no surface, so a point inside it counts as
        // outside the TIN.
        if (!TinTrianglePointsWithZ(doc, tin, i, a, b, c)) continue;
        // d is twice the signed area of the triangle. l1, l2 and l3 are the weights of a, b and c
        // at p; the sign of d cancels in the divisions, so either corner order works.
        const double d = (b->Y - c->Y) * (a->X - c->X) + (c->X - b->X) * (a->Y - c->Y);
        const double l1 = ((b->Y - c->Y) * (p.X - c->X) + (c->X - b->X) * (p.Y - c->Y)) / d;
        const double l2 = ((c->Y - a->Y) * (p.X - c->X) + (a->X - c->X) * (p.Y - c->Y)) / d;
        const double l3 = 1 - l1 - l2;
        // The small tolerance keeps points on a shared edge from falling between two triangles
        // through rounding. The first triangle that matches gives the height.
        if (l1 >= -1e-12 && l2 >= -1e-12 && l3 >= -1e-12) return l1 * a->Z + l2 * b->Z + l3 * c->Z;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

TEST(ContourLevels, IndexAndBaseLevelsFromTheStart) {
    std::vector<double> levels;
    std::vector<bool> major;
    // Four base levels between index levels make the step 1 / (4 + 1) = 0.2. Nothing is given
    // below the start, although 99.4 is within the heights, and 101.2 is already above the highest
    // one.
    ASSERT_TRUE(ContourLevels(99.3, 101.1, 100.0, 1.0, 4, levels, major));
    EXPECT_EQ(levels, (std::vector<double>{100.0, 100.2, 100.4, 100.6, 100.8, 101.0}));
    EXPECT_EQ(major, (std::vector<bool>{true, false, false, false, false, true}));
    // The lowest height is not a level, the highest is; far from the start levels stay on the grid.
    ASSERT_TRUE(ContourLevels(100.0, 100.4, 0.0, 1.0, 4, levels, major));
    // 100.2 is 501 steps from the start and is compared exactly, so a rounding error must not
    // build up along the way.
    EXPECT_EQ(levels, (std::vector<double>{100.2, 100.4}));
}

TEST(ContourLevels, InvalidParametersGiveNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    // Apart from bad or reversed numbers, two cases ask for very many levels: 10000 / 0.2 = 50000
    // and 1 / 1e-7 = ten million.
    struct TCase {
        double zMin, zMax, start, interval;
        int32_t minorCount;
    } cases[] = {{0, 10, 0, 0, 4},    {0, 10, 0, 1, -1}, {0, 10, nan, 1, 4}, {0, 10, inf, 1, 4},
                 {0, 10000, 0, 1, 4}, {0, 10, 0, -1, 4}, {10, 0, 0, 1, 4},   {nan, 10, 0, 1, 4},
                 {0, 10, 0, inf, 4},  {0, 1, 0, 1e-7, 0}};
    for (const TCase& c : cases) {
        std::vector<double> levels;
        std::vector<bool> major;
        EXPECT_FALSE(ContourLevels(c.zMin, c.zMax, c.start, c.interval, c.minorCount, levels, major))
            << c.zMin << " " << c.zMax << " " << c.start << " " << c.interval << " " << c.minorCount;
    }
    // The same rule seen through a contour set: a zero step gives an empty result, not an error.
    TGridTin g(2, 10, Hill);
    g.Set->MajorStep = 0;
    EXPECT_TRUE(g.Geom().Lines.empty());
}

TEST(ContourTrace, SurfacesWithoutLines) {
    {
        // The only height equals the start level, and the lowest height is not a level. HasHeights
        // stays true, which tells this from a surface without heights.
        TGridTin flat(3, 10, [](double, double) { return 100.0; });
        flat.Set->Start = 100;
        EXPECT_TRUE(flat.Geom().Lines.empty());
        EXPECT_TRUE(flat.Geom().HasHeights);
    }
    {
        // Heights are kept on alternate points, like the squares of one colour on a chessboard.
        // Neighbours along a grid side always differ, and each triangle has such a side, so none
        // has three heights.
        TGridTin bare(3, 10, Hill);
        // Every triangle of a 3 x 3 grid meets one of the points without height.
        for (int32_t i = 0; i < 16; ++i) bare.Point(i)->HasZ = (i % 4 + i / 4) % 2 == 0;
        EXPECT_TRUE(bare.Geom().Lines.empty());
    }
    {
        // A level at the lowest height, and one at an isolated peak vertex.
        TGridTin peak(2, 10, [](double x, double y) { return x == 10 && y == 10 ? 105.0 : 100.0; });
        peak.Set->Start = 100;
        peak.Set->MajorStep = 5;
        peak.Set->MinorCount = 0;
        // 100 is the lowest height and does not count, which leaves 105. That level touches the
        // surface in the peak vertex alone, and a single point makes no line.
        EXPECT_EQ(peak.Geom().LevelCount, 1);
        EXPECT_TRUE(peak.Geom().Lines.empty());
    }
}

TEST(ContourTrace, HillTopClosesAndASlopeEndsOnTheBorder) {
    TGridTin hill(10, 10, Hill);
    hill.Set->Start = 90;
    hill.Set->MajorStep = 5;
    hill.Set->MinorCount = 0;
    const TContourGeom& g = hill.Geom();
    // 110 is a level as well, but it meets only the top vertex and so adds no line.
    ASSERT_EQ(g.Lines.size(), 4u); // 90, 95, 100, 105
    for (const TContourLine& l : g.Lines) {
        EXPECT_TRUE(l.Closed);
        EXPECT_TRUE(l.Major);
        // A closed line does not repeat its first point at the end; the Closed flag alone says
        // that the last point joins the first.
        EXPECT_FALSE(l.Pts.front() == l.Pts.back());
        for (size_t i = 1; i < l.Pts.size(); ++i) EXPECT_FALSE(l.Pts[i] == l.Pts[i - 1]);
    }
    // Heights run from 0 to 40 + 40 * 0.25 = 50, so each of the four levels crosses the square
    // once, from border to border.
    TGridTin ramp(4, 10, [](double x, double y) { return x + y * 0.25; });
    ramp.Set->Start = 15;
    ramp.Set->MajorStep = 10;
    ramp.Set->MinorCount = 0;
    ASSERT_EQ(ramp.Geom().Lines.size(), 4u); // 15, 25, 35, 45
    for (const TContourLine& l : ramp.Geom().Lines) {
        EXPECT_FALSE(l.Closed);
        for (TPt end : {l.Pts.front(), l.Pts.back()})
            EXPECT_TRUE(end.X == 0 || end.X == 40 || end.Y == 0 || end.Y == 40) << end.X << " " << end.Y;
        // Higher ground (east) on the left: the line runs north to south.
        EXPECT_GT(l.Pts.front().Y, l.Pts.back().Y);
    }
}

TEST(ContourTrace, VertexOnALevelIsSharedOnce) {
    // The middle column lies exactly on level 10: the line runs through its vertices.
    TGridTin g(4, 5, [](double x, double) { return x; });
    g.Set->Start = 10;
    g.Set->MajorStep = 100;
    ASSERT_EQ(g.Geom().Lines.size(), 1u);
    const TContourLine& l = g.Geom().Lines[0];
    EXPECT_FALSE(l.Closed);
    // Several triangles meet at each vertex of the column, yet each of its five vertices may
    // appear only once. The points run from y = 20 down to 0, with the higher ground on the left.
    ASSERT_EQ(l.Pts.size(), 5u);
    for (size_t i = 0; i < l.Pts.size(); ++i) {
        EXPECT_EQ(l.Pts[i].X, 10.0);
        EXPECT_EQ(l.Pts[i].Y, 20 - 5.0 * double(i));
    }
}

TEST(ContourTrace, JitteredParaboloidAgainstBruteForce) {
    TGridTin g(
        14, 7, [](double x, double y) { return 200 - ((x - 50) * (x - 50) + (y - 40) * (y - 40)) / 50; },
        1.1);
    g.Set->Start = 150;
    g.Set->MajorStep = 2.5;
    g.Set->MinorCount = 1;
    const TContourGeom& geom = g.Geom();
    ASSERT_GT(geom.Lines.size(), 10u);
    // Triangles as coordinates with heights, and the length of each level's pieces.
    struct TV {
        TPt P;
        double Z;
    };
    std::vector<std::array<TV, 3>> tris;
    for (int32_t i = 0; i < g.Tin->TriangleCount(); ++i) {
        TMapPoint *a, *b, *c;
        ASSERT_TRUE(TinTrianglePointsWithZ(g.T.Doc, *g.Tin, i, a, b, c));
        tris.push_back({TV{{a->X, a->Y}, a->Z}, TV{{b->X, b->Y}, b->Z}, TV{{c->X, c->Y}, c->Z}});
    }
    std::map<double, double> expected, traced;
    for (const TContourLine& l : geom.Lines) {
        // Several lines can share a level, but the direct sum covers the whole surface, so it is
        // taken once per level.
        if (expected.count(l.Level)) continue;
        double sum = 0;
        for (const auto& t : tris) {
            TPtArray cut;
            for (int k = 0; k < 3; ++k) {
                const TV u = t[size_t(k)], v = t[size_t((k + 1) % 3)];
                // A corner exactly on the level counts as above it. A triangle is thus cut on two
                // sides or none, and v.Z - u.Z cannot be zero in the division.
                if ((u.Z < l.Level) != (v.Z < l.Level))
                    cut.push_back(u.P + (v.P - u.P) * ((l.Level - u.Z) / (v.Z - u.Z)));
            }
            if (cut.size() == 2) sum += PtDist(cut[0], cut[1]);
        }
        expected[l.Level] = sum;
    }
    for (const TContourLine& l : geom.Lines) {
        traced[l.Level] += PolylineLength(l.Pts, l.Closed);
        for (TPt p : l.Pts) {
            bool onEdge = false;
            for (const auto& t : tris)
                for (int k = 0; k < 3 && !onEdge; ++k) {
                    const TV u = t[size_t(k)], v = t[size_t((k + 1) % 3)];
                    if ((u.Z < l.Level) == (v.Z < l.Level)) continue;
                    const TPt q = u.P + (v.P - u.P) * ((l.Level - u.Z) / (v.Z - u.Z));
                    // Each traced point has to coincide with a crossing found directly on some
                    // triangle side.
                    onEdge = PtDist(p, q) <= 1e-9;
                }
            EXPECT_TRUE(onEdge) << l.Level << " " << p.X << " " << p.Y;
        }
        const size_t n = l.Pts.size();
        // A closed line of n points has n segments, the last one back to the first point; an open
        // line has n - 1.
        for (size_t i = 0; i + (l.Closed ? 0 : 1) < n; ++i) {
            const TPt a = l.Pts[i], b = l.Pts[(i + 1) % n];
            const TPt mid = (a + b) * 0.5, d = (b - a) * (1.0 / PtDist(a, b));
            // Steps 0.05 to each side of the segment's middle. {-d.Y, d.X} is d turned a quarter
            // to the left: for a line running south, d = (0, -1), it points east.
            const TPt left = mid + TPt{-d.Y, d.X} * 0.05, right = mid + TPt{d.Y, -d.X} * 0.05;
            const double zl = SurfaceAt(g.T.Doc, *g.Tin, left), zr = SurfaceAt(g.T.Doc, *g.Tin, right);
            // Beside the border one of the two points can lie off the surface, where there is no
            // height to compare.
            if (std::isnan(zl) || std::isnan(zr)) continue;
            EXPECT_GT(zl, l.Level);
            EXPECT_LT(zr, l.Level);
        }
    }
    // Equal sums show that no piece of a level is left out or traced twice.
    for (const auto& [level, len] : expected) EXPECT_NEAR(traced[level], len, 1e-6) << level;
}

TEST(ContourSmooth, PiecesPerSegmentAndThroughEveryPoint) {
    TPtArray out;
    SmoothContourLine(out, {{0, 0}, {10, 0}}, false, 0.2);
    // A line of two points has nothing to curve and comes back unchanged.
    EXPECT_EQ(out, (TPtArray{{0, 0}, {10, 0}}));
    const TPtArray line = {{0, 0}, {10, 0}, {10, 0.1}};
    SmoothContourLine(out, line, false, 0.2);
    // 10 / 0.2 would make 50 pieces, but a segment gets 16; the segment of 0.1 is shorter than the
    // spacing and stays one piece.
    ASSERT_EQ(out.size(), 16u + 1u + 1u); // 16 pieces, 1 piece, the end point
    EXPECT_EQ(out[0], line[0]);
    EXPECT_EQ(out[16], line[1]);
    EXPECT_EQ(out[17], line[2]);
    SmoothContourLine(out, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true, 1.0);
    // Four sides of length 4 at spacing 1 give 4 pieces each. The start is not repeated at the
    // end, so corner i sits at index 4 * i.
    EXPECT_EQ(out.size(), 16u);
    EXPECT_EQ(out[12], (TPt{0, 4}));
    const TPt mid = CatmullRomPoint({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true, 0, 0.5);
    // By symmetry the middle of the side stays at X = 2, while the neighbours (0, 4) and (4, 4)
    // push the curve out below Y = 0.
    EXPECT_NEAR(mid.X, 2, 1e-9);
    EXPECT_LT(mid.Y, 0); // the curve bulges out of the square
}
