/*
 * Exercises a grid index of line segments, from filling it to the candidate and nearness queries
 * on it. A segment's id is its place in the order of addition. Query overwrites the id list with
 * candidates that merely share cells with the box, while NearAny, NearSegment and SegmentAlong
 * measure real distances. Segments that do not suit the grid are kept as overflow and handed out
 * with each query of it.
 */
#include "model/uSegIndex.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

TEST(SegIndex, HorizontalSegmentReachesAcrossCellBorders) {
    TSegIndex idx(48);
    idx.AddSegment({0, 0}, {100, 0});
    std::set<std::pair<int64_t, int64_t>> cells;
    // The scan is wider than the expected block, so a stray cell next to it would show up too.
    for (int64_t c = -3; c <= 4; ++c)
        for (int64_t r = -3; r <= 3; ++r)
            if (idx.Cells.count(TSegIndex::CellKey(c, r))) cells.insert({c, r});
    std::set<std::pair<int64_t, int64_t>> expected;
    // With 48-wide cells x = 100 falls in column 2. The segment lies on the borders x = 0 and y =
    // 0, so column -1 and row -1 hold it as well: 4 columns by 2 rows, the 8 entries below.
    for (int64_t c = -1; c <= 2; ++c)
        for (int64_t r = -1; r <= 0; ++r) expected.insert({c, r});
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(idx.EntryCount, 8);
}

TEST(SegIndex, QueryReturnsEachCandidateOnce) {
    TSegIndex idx(10);
    TIntArray ids;
    idx.Query(ids, TBBox{0, 0, 10, 10});
    EXPECT_TRUE(ids.empty());
    idx.AddSegment({0, 0}, {1000, 1000}); // crosses many cells
    idx.AddSegment({500, 0}, {510, 0});
    idx.Query(ids, TBBox{0, 0, 200, 200});
    EXPECT_EQ(ids, TIntArray{0});
    idx.Query(ids, TBBox{495, -5, 515, 5});
    EXPECT_EQ(ids, TIntArray{1});
    idx.Query(ids, TBBox{400, 400, 600, 600});
    EXPECT_EQ(ids, TIntArray{0});
    // A box larger than the grid is worth walking gives every segment in order of addition.
    idx.Query(ids, TBBox{-1e6, -1e6, 1e6, 1e6});
    EXPECT_EQ(ids, (TIntArray{0, 1}));
}

TEST(SegIndex, OverflowSegmentsComeFirstEverywhere) {
    TSegIndex idx(1);
    idx.AddSegment({0, 0}, {1, 0});
    idx.AddSegment({1e12, 0}, {1e12 + 1, 0});
    idx.AddSegment({0, 0}, {200000, 0}); // longer than 100000 cells
    EXPECT_EQ(idx.OverflowCount, 2);
    TIntArray ids;
    idx.Query(ids, TBBox{0, 0, 2, 2});
    EXPECT_EQ(ids, (TIntArray{1, 2, 0}));
    // Nothing lies near this box, yet the overflow ids come back: a caller still has to measure.
    idx.Query(ids, TBBox{5000, 5000, 5001, 5001});
    EXPECT_EQ(ids, (TIntArray{1, 2}));
    EXPECT_TRUE(idx.NearAny({150000, 0.5}, 1));
    EXPECT_FALSE(idx.NearAny({1e13, 0}, 1)); // outside the grid and near no overflow segment
}

TEST(SegIndex, PolylinesAndNearness) {
    TSegIndex idx(5);
    // The repeated point (10, 0) would make a piece of no length; it is skipped, leaving two.
    idx.AddPolyline({{0, 0}, {10, 0}, {10, 0}, {10, 10}}, false);
    EXPECT_EQ(idx.Count, 2);
    idx.Clear();
    EXPECT_EQ(idx.Count, 0);
    idx.AddPolyline({{0, 0}, {10, 0}, {10, 10}}, true);
    EXPECT_EQ(idx.Count, 3);
    idx.AddSegmentNonZero({3, 3}, {3, 3});
    EXPECT_EQ(idx.Count, 3);
    idx.AddSegment({3, 3}, {3, 3});
    EXPECT_EQ(idx.Count, 4);
    // A distance equal to the tolerance still counts as near.
    EXPECT_TRUE(idx.NearSegment(0, {5, 0.5}, 0.5));
    EXPECT_FALSE(idx.NearSegment(0, {5, 0.6}, 0.5));
    EXPECT_TRUE(idx.NearAny({10.2, 5}, 0.25));
    EXPECT_FALSE(idx.NearAny({7, 2}, 0.25));
    EXPECT_TRUE(idx.SegmentAlong({2, 0.1}, {8, -0.1}, 0.2));
    // Both ends touch indexed segments but the middle runs through the open interior.
    EXPECT_FALSE(idx.SegmentAlong({0, 0}, {10, 10.0 - 20}, 0.2));
    // The ends lie on segments 0 and 1, but the middle (7.5, 2.5) is 2.5 away from both.
    EXPECT_FALSE(idx.SegmentAlong({5, 0}, {10, 5}, 0.2));
    TPt a, b;
    idx.Segment(1, a, b);
    EXPECT_EQ(a, (TPt{10, 0}));
    EXPECT_EQ(b, (TPt{10, 10}));
}

TEST(SegIndex, ParseIntList) {
    EXPECT_EQ(ParseIntList("1, 2;3, x, 4"), (TIntArray{1, 2, 3, 4}));
    EXPECT_TRUE(ParseIntList("").empty());
    // A space does not separate numbers, so "7 8" is dropped as one bad item; repeated numbers
    // stay.
    EXPECT_EQ(ParseIntList("7 8, 9, 9"), (TIntArray{9, 9}));
    EXPECT_EQ(ParseIntList(" -3 ,,"), (TIntArray{-3}));
}
