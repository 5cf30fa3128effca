#include "annotate/uSketchIndex.h"

#include "annotate/SketchDoc.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(CellGrid, ReportsEachIdOncePerQuery) {
    TCellGrid g(10);
    g.Query(-1e6, -1e6, 1e6, 1e6);
    EXPECT_EQ(g.Count(), 0);
    g.AddBox(7, 0, 0, 35, 25); // 4 x 3 cells
    g.AddPoint(3, {5, 5});
    g.AddPoint(9, {500, 500});
    g.Query(0, 0, 40, 30);
    g.SortResults();
    EXPECT_EQ(g.Results(), (std::vector<int32_t>{3, 7}));
    g.Query(15, 15, 16, 16); // again, in one cell of the box only
    EXPECT_EQ(g.Results(), (std::vector<int32_t>{7}));
    g.QueryAround({500, 500}, 1);
    EXPECT_EQ(g.Results(), (std::vector<int32_t>{9}));
    g.Query(100, 100, 120, 120); // no entered cell
    EXPECT_EQ(g.Count(), 0);
    // A box over far more cells than entries takes the scan of all entries: each id still once.
    g.Query(-1e7, -1e7, 1e7, 1e7);
    g.SortResults();
    EXPECT_EQ(g.Results(), (std::vector<int32_t>{3, 7, 9}));
}

TEST(CellGrid, SegmentsGoIntoTheCellsTheyPass) {
    TCellGrid g(10);
    g.AddSegment(1, {5, 2}, {5, 38});    // vertical: rows 0 to 3 of column 0
    g.AddSegment(2, {0, 0}, {100, 100}); // diagonal: only cells near the diagonal
    g.QueryAround({5, 31}, 0.5);
    EXPECT_EQ(g.Results(), (std::vector<int32_t>{1}));
    g.Query(52, 52, 53, 53);
    EXPECT_EQ(g.Results(), (std::vector<int32_t>{2}));
    g.Query(82, 12, 83, 13); // below the diagonal, far from it
    EXPECT_EQ(g.Count(), 0);
}

TEST(CellGrid, LargeIdsAndEovCoordinatesAtSmallCells) {
    // Ids up to 2^31 - 1 and EOV coordinates with millimetre cells: no huge array, no overflow.
    TCellGrid g(0.001);
    g.AddPoint(2147483647, {650000.0005, 240000.0005});
    g.AddPoint(1, {-650000, -240000});
    g.QueryAround({650000.0005, 240000.0005}, 0.0001);
    EXPECT_EQ(g.Results(), (std::vector<int32_t>{2147483647}));
    g.QueryAround({-650000, -240000}, 0.0001);
    EXPECT_EQ(g.Results(), (std::vector<int32_t>{1}));
    g.AddBox(5, NAN, 0, 1e300, 1); // degenerate: kept, never spread over cells
    g.QueryAround({3, 3}, 0.0001);
    EXPECT_EQ(g.Results(), (std::vector<int32_t>{5}));
}

TEST(LineDirIndex, DirectionsLeaveThePoint) {
    const TPtArray segs{{10, 10}, {20, 10}, {10, 0},  {10, 10}, {10, 10},
                        {0, 20},  {50, 50}, {60, 60}, {30, 30}, {30.0005, 30}};
    TLineDirIndex idx(segs, 0.01);
    TPtLabelDirs d;
    idx.DirectionsAt({10, 10.001}, d);
    ASSERT_EQ(d.size(), 3u);
    EXPECT_NEAR(d[0], 0, 1e-9);
    EXPECT_NEAR(d[1], -90, 1e-9); // measured from its second end, the one at the point
    EXPECT_NEAR(d[2], 135, 1e-9);
    idx.DirectionsAt({30, 30}, d); // both ends within the tolerance: once, from the first end
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(d[0], 0, 1e-9);
    idx.DirectionsAt({70, 70}, d);
    EXPECT_TRUE(d.empty());
    TLineDirIndex west({{0, 0}, {-5, 0}}, 0.1);
    west.DirectionsAt({0, 0}, d);
    EXPECT_DOUBLE_EQ(d.at(0), 180);
}

TEST(SketchFrames, TextFrameAndSegments) {
    TSketchDoc s;
    s.Style("st", 2.5);
    s.Layer(5, lgText, "st");
    s.Layer(2, lgLine);
    TLayerDef* hidden = s.Layer(3, lgLine);
    hidden->visible = false;
    // Three lines, the longest of 10 characters (one of two bytes), anchored left: x -0.5 .. 18.
    TTextEnt* t = s.Text(100, 200, "12\nábcdefghij\n3", 5);
    const double expectY[3] = {-8.75 - -8, -8.75 - (2.5 - 8) / 2, -8.75 - 2.5}; // g by va 0, 1, 2
    for (int va = 0; va < 3; ++va) {
        t->VAlign = va;
        TPtArray f;
        SketchTextCorners(f, s.Doc, *t, 1);
        ASSERT_EQ(f.size(), 4u);
        EXPECT_NEAR(f[0].X, 99.5, 1e-9);
        EXPECT_NEAR(f[1].X, 118, 1e-9);
        EXPECT_NEAR(f[0].Y - 200, expectY[va], 1e-9) << va;
        EXPECT_NEAR(f[2].Y - f[0].Y, 11.75, 1e-9);
    }
    t->Angle = 90;
    TPtArray turned;
    SketchTextCorners(turned, s.Doc, *t, 1);
    EXPECT_NEAR(turned[1].Y - turned[0].Y, 18.5, 1e-9);

    TMapPoint* a = s.Point(0, 0);
    TMapPoint* b = s.Point(10, 0);
    TMapPoint* c = s.Point(10, 10);
    s.Line({a, b, c}, 2);
    s.Line({a, b, c}, 2, true);
    s.Line({a, c}, 3); // hidden layer
    s.Line({a, a}, 2); // zero length
    TPtArray segs;
    CollectLineSegments(segs, s.Doc);
    EXPECT_EQ(segs.size(), 2u * 5); // polyline 2, polygon 3 with its closing segment
    EXPECT_EQ(segs[8], (TPt{10, 10}));
    EXPECT_EQ(segs[9], (TPt{0, 0}));
}

TEST(SketchFrames, QuadTestsTouchDifferentlyFromTheEngine) {
    const TPtArray a{{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    const TPtArray touching{{2, 0}, {4, 0}, {4, 1}, {2, 1}};
    EXPECT_FALSE(SketchQuadsOverlap(a, touching));
    EXPECT_FALSE(SketchQuadsOverlap(a, {{0, 0}, {1, 1}})); // not a frame
    EXPECT_TRUE(SketchPointInQuad(a, {2, 0.5}));           // on an edge counts as inside
    EXPECT_FALSE(SketchPointInQuad(a, {2.1, 0.5}));
    EXPECT_TRUE(SketchSegmentHitsQuad({2, 0.5}, {5, 0.5}, a));
    EXPECT_FALSE(SketchSegmentHitsQuad({3, 0.5}, {5, 0.5}, a));
    TPtArray big;
    InflateQuad(big, a, 0.5);
    EXPECT_EQ(big, (TPtArray{{-0.5, -0.5}, {2.5, -0.5}, {2.5, 1.5}, {-0.5, 1.5}}));
    InflateQuad(big, a, -1);
    EXPECT_EQ(big, a);
    double x0, y0, x1, y1;
    EXPECT_TRUE(QuadBounds(big, x0, y0, x1, y1));
    EXPECT_EQ(x1, 2);
    EXPECT_FALSE(QuadBounds({{0, 0}}, x0, y0, x1, y1));
}
