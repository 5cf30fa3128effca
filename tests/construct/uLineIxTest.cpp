// Intersections of a first line with picked lines: rows, merging, the second pass that extends open
// polylines, refreshing after undo and the planned vertex insertions.
#include "construct/uLineIx.h"

#include "model/uMapDoc.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

namespace {

class LineIxTest : public ::testing::Test {
protected:
    TMapDoc Map;
    TDocBuilder B{Map};
    TBaseline Side(TPolyEnt* poly, int32_t side) {
        TBaseline b;
        RingSegmentAt(Map, b, poly, 0, side, false);
        return b;
    }
    static TBaseline Between(TPt a, TPt b) {
        TBaseline l;
        l.A = a;
        l.B = b;
        return l;
    }
    TLineIxRows Rows(TBaseline base, TLineIxItems& items, bool whole, int32_t& miss) {
        return ComputeLineIntersections(Map, base, base.Obj ? base.Obj->Id : 0, items, whole, miss);
    }
    static TLineIxItems Items(std::initializer_list<TBaseline> lines) {
        TLineIxItems items;
        for (const TBaseline& l : lines) ToggleLineIxItem(items, l, false);
        return items;
    }
};

TEST_F(LineIxTest, SegmentModeIntersectsTheLinesAndMergesCommonPoints) {
    const TBaseline base = Between({0, 0}, {10, 0});
    int32_t miss = 0;
    // Parallel: no row, one miss.
    TLineIxItems parallel = Items({Between({0, 5}, {10, 5})});
    EXPECT_TRUE(Rows(base, parallel, false, miss).empty());
    EXPECT_EQ(miss, 1);
    // Far beyond both segments: still a row, on neither.
    TLineIxItems far = Items({Between({50, 10}, {50, 20})});
    TLineIxRows rows = Rows(base, far, false, miss);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].P.X, 50, 1e-9);
    EXPECT_FALSE(rows[0].OnBase);
    EXPECT_FALSE(rows[0].Hits.at(0).OnSeg);
    // Three lines through one point give one row with two hits; the rows come sorted along the base.
    TLineIxItems three =
        Items({Between({7, -5}, {7, 5}), Between({2, -2}, {6, 2}), Between({5, -5}, {9, 5})});
    rows = Rows(base, three, false, miss);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(rows[0].P.X, 4, 1e-9);
    EXPECT_NEAR(rows[1].P.X, 7, 1e-9);
    ASSERT_EQ(rows[1].Hits.size(), 2u);
    EXPECT_TRUE(rows[1].OnBase && rows[1].Hits[0].OnSeg && rows[1].Hits[1].OnSeg);
    // A crossing within 1e-4 of an end is found but lies on no segment.
    TLineIxItems atEnd = Items({Between({10.00005, -1}, {10.00005, 1})});
    rows = Rows(base, atEnd, false, miss);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].OnBase);
}

TEST_F(LineIxTest, WholeModeExtendsOnlyOpenPolylineEnds) {
    TPolyEnt* first = B.Poly(okPolyline, {{{0, 0}, {10, 0}, {20, 0}}});
    TPolyEnt* shortLine = B.Poly(okPolyline, {{{5, 10}, {5, 3}}}); // meets beyond its last vertex
    TPolyEnt* square = B.Square(30, 2, 4);                         // would meet only if extended
    TPolyEnt* crossing = B.Poly(okPolygon, {{{14, -2}, {16, -2}, {16, 2}, {14, 2}}}); // two sides cross
    TLineIxItems items;
    for (TPolyEnt* p : {shortLine, square, crossing}) ToggleLineIxItem(items, Side(p, 0), true);
    int32_t miss = 0;
    const TLineIxRows rows = Rows(Side(first, 0), items, true, miss);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR(rows[0].P.X, 5, 1e-9);
    EXPECT_FALSE(rows[0].Hits.at(0).OnSeg);
    EXPECT_NEAR(rows[1].P.X, 14, 1e-9);
    EXPECT_NEAR(rows[2].P.X, 16, 1e-9);
    EXPECT_EQ(miss, 1); // the square
    // A second side of a listed object takes the object out in whole mode.
    EXPECT_FALSE(ToggleLineIxItem(items, Side(crossing, 2), true));
    EXPECT_EQ(items.size(), 2u);
}

TEST_F(LineIxTest, ItemsWhoseObjectsAreGoneDropOut) {
    TPolyEnt* line = B.Poly(okPolyline, {{{5, -5}, {5, 5}}});
    TLineIxItems items = Items({Side(line, 0), Between({8, -5}, {8, 5})});
    TBaseline base = Between({0, 0}, {10, 0});
    Map.RemoveObject(line);
    int32_t miss = 0;
    const TLineIxRows rows = ComputeLineIntersections(Map, base, 0, items, false, miss);
    ASSERT_EQ(items.size(), 1u);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(rows[0].P.X, 8, 1e-9);
}

TEST_F(LineIxTest, PlannedPointsGoIntoTheNearestSideInOrder) {
    TPolyEnt* square = B.Square(0, 0, 10);
    const TIdArray ring = square->Rings[0];
    const int32_t far = B.Point(7, 0)->Id, near = B.Point(3, 0)->Id, up = B.Point(10, 4)->Id;
    const int32_t off = B.Point(5, 1)->Id;
    THitInsArray plan;
    PlanHitInsertion(plan, Map, square, far, {7, 0});
    PlanHitInsertion(plan, Map, square, near, {3, 0});
    PlanHitInsertion(plan, Map, square, up, {10, 4});
    PlanHitInsertion(plan, Map, square, up, {10, 4});       // planned once
    PlanHitInsertion(plan, Map, square, off, {5, 1});       // on no side
    PlanHitInsertion(plan, Map, square, ring[2], {10, 10}); // already a vertex
    ApplyHitInsertions(plan);
    EXPECT_EQ(square->Rings[0], (TIdArray{ring[0], near, far, ring[1], up, ring[2], ring[3]}));
}

TEST_F(LineIxTest, AShortLineStartingOnAShortFirstLineWhereverTheMapLies) {
    // A 1.2 cm first line whose middle is the start of a 1.2 cm picked line.
    for (const TPt at : {TPt{0, 0}, TPt{650000, 250000}, TPt{612345.67, 234567.89}}) {
        SCOPED_TRACE(testing::Message() << at.X << ", " << at.Y);
        const TPt mid = at + TPt{0.006, -0.001};
        TLineIxItems items = Items({Between(mid, at + TPt{0.013, 0.009})});
        int32_t miss = 0;
        const TLineIxRows rows = Rows(Between(at, at + TPt{0.012, -0.002}), items, false, miss);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NEAR(rows[0].P.X, mid.X, 1e-9);
        EXPECT_NEAR(rows[0].P.Y, mid.Y, 1e-9);
        EXPECT_TRUE(rows[0].OnBase);
        EXPECT_FALSE(rows[0].Hits.at(0).OnSeg); // at its end
        EXPECT_EQ(miss, 0);
    }
}

} // namespace
