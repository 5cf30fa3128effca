// The shared operations of the construction commands on a picked baseline.
#include "construct/uBaseline.h"

#include "model/uMapDoc.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

namespace {

class BaselineTest : public ::testing::Test {
protected:
    TMapDoc Map;
    TDocBuilder B{Map};
    TBaseline SideOf(TPolyEnt* poly, int32_t side, bool reversed) {
        TBaseline b;
        RingSegmentAt(Map, b, poly, 0, side, reversed);
        return b;
    }
};

TEST_F(BaselineTest, ChainsFollowTheRingFromThePickedEnd) {
    TPolyEnt* square = B.Poly(okPolygon, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    TPolyEnt* line = B.Poly(okPolyline, {{{0, 0}, {10, 0}, {20, 0}, {30, 0}}});
    struct Case {
        TPolyEnt* Obj;
        int32_t Side;
        bool Reversed, Whole;
        std::vector<int32_t> Indices;
    };
    const Case cases[] = {
        {square, 1, false, false, {1, 2}},
        {square, 1, true, false, {2, 1}},
        {square, 1, false, true, {1, 2, 3, 0, 1}},
        // Reversed and whole: from A (vertex 2) backwards around the ring back to A.
        {square, 1, true, true, {2, 1, 0, 3, 2}},
        {line, 1, false, true, {0, 1, 2, 3}},
        // A reversed polyline starts at its last vertex, whatever side was picked.
        {line, 0, true, true, {3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        const TBaseline b = SideOf(c.Obj, c.Side, c.Reversed);
        std::vector<int32_t> idx;
        TPtArray pts;
        BaselineChain(Map, b, c.Whole, idx, pts);
        EXPECT_EQ(idx, c.Indices) << c.Side << c.Reversed << c.Whole;
        ASSERT_EQ(pts.size(), idx.size());
        const TPtArray ring = Map.RingCoords(c.Obj, 0);
        EXPECT_EQ(pts.front().X, ring[static_cast<size_t>(idx.front())].X);
    }
    // Reversed side: A is the later vertex and its id.
    const TBaseline r = SideOf(square, 1, true);
    EXPECT_EQ(r.A.X, 10);
    EXPECT_EQ(r.A.Y, 10);
    EXPECT_EQ(r.PointIdA, square->Rings[0][2]);
    TBaseline two;
    two.A = {1, 2};
    two.B = {3, 4};
    std::vector<int32_t> idx;
    TPtArray pts;
    BaselineChain(Map, two, true, idx, pts);
    EXPECT_TRUE(idx.empty());
    EXPECT_EQ(pts.size(), 2u);
}

TEST_F(BaselineTest, InsertedPointsGoAfterTheirVertexInIncreasingDistance) {
    TPolyEnt line(okPolyline);
    line.Rings.push_back({10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    InsertRingPoints(line, 0, {{3, 5.0, 105}, {7, 1.0, 107}, {3, 2.0, 102}});
    EXPECT_EQ(line.Rings[0], (TIdArray{10, 11, 12, 13, 102, 105, 14, 15, 16, 17, 107, 18, 19}));
}

TEST_F(BaselineTest, ProjectionOntoAnEastwardBase) {
    TBaseline b;
    b.A = {0, 0};
    b.B = {100, 0};
    const TIdArray ids = {B.Point(30, 4)->Id, B.Point(30, -4)->Id, B.Point(120, 5)->Id,
                          B.Point(50, 0)->Id, B.Point(0, 7)->Id,   999};
    TProjResArray rows;
    ComputeProjection(Map, rows, b, ids, false);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_DOUBLE_EQ(rows[0].Abs, 30);
    EXPECT_DOUBLE_EQ(rows[0].Ord, 4);
    EXPECT_DOUBLE_EQ(rows[0].FootPt.X, 30);
    EXPECT_DOUBLE_EQ(rows[0].FootPt.Y, 0);
    EXPECT_TRUE(rows[0].OnSeg);
    EXPECT_FALSE(rows[0].Skip);
    EXPECT_DOUBLE_EQ(rows[1].Ord, -4);
    EXPECT_DOUBLE_EQ(rows[2].Abs, 120);
    EXPECT_FALSE(rows[2].OnSeg);
    EXPECT_FALSE(rows[2].Skip);
    EXPECT_TRUE(rows[3].Skip); // on the line
    EXPECT_TRUE(rows[4].Skip); // its foot falls on A
    EXPECT_TRUE(rows[5].Skip); // no such point
}

TEST_F(BaselineTest, WholeObjectProjectionTakesTheNearestSideHoldingTheFoot) {
    TPolyEnt* square = B.Poly(okPolygon, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    const TBaseline b = SideOf(square, 0, false);
    // Near the right side; and one beyond the corner whose feet fall outside every side.
    const TIdArray ids = {B.Point(9, 4)->Id, B.Point(-3, -3)->Id, B.Point(10, 0.00001)->Id};
    TProjResArray rows;
    ComputeProjection(Map, rows, b, ids, true);
    EXPECT_EQ(rows[0].SideIdx, 1);
    EXPECT_DOUBLE_EQ(rows[0].FootPt.X, 10);
    EXPECT_DOUBLE_EQ(rows[0].FootPt.Y, 4);
    EXPECT_DOUBLE_EQ(rows[0].SideDist, 4);
    EXPECT_DOUBLE_EQ(rows[0].Ord, 1); // left of the side's ring direction
    EXPECT_EQ(rows[1].SideIdx, 0);    // back on the picked side's line
    EXPECT_DOUBLE_EQ(rows[1].Abs, -3);
    EXPECT_TRUE(rows[2].Skip); // on a vertex
}

TEST_F(BaselineTest, DistanceLabelSegmentsOfWholeObjectsAndReversedSides) {
    TPolyEnt* line = B.Poly(okPolyline, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    TPolyEnt* square = B.Poly(okPolygon, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    TPolyEnt* dup = B.Poly(okPolygon, {{{0, 0}, {0, 0}, {10, 10}}});
    EXPECT_EQ(DistLabelSegments(Map, SideOf(line, 0, false), true).size(), 6u);
    EXPECT_EQ(DistLabelSegments(Map, SideOf(square, 0, false), true).size(), 8u);
    EXPECT_EQ(DistLabelSegments(Map, SideOf(dup, 2, false), true).size(), 4u);
    // A side picked in its far half keeps the object's direction.
    const TPtArray one = DistLabelSegments(Map, SideOf(square, 0, true), false);
    ASSERT_EQ(one.size(), 2u);
    EXPECT_EQ(one[0].X, 0);
    EXPECT_EQ(one[1].X, 10);
}

TEST(SameAngleTest, AnglesCompareModulo360) {
    EXPECT_TRUE(SameAngle(10, 370));
    EXPECT_TRUE(SameAngle(-90, 270.00001));
    EXPECT_FALSE(SameAngle(10, 10.001));
    EXPECT_FALSE(SameAngle(0, 180));
}

} // namespace
