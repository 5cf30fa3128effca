/*
 * Cuts small squares and holed polygons along lines with SplitPolygonByLines and compares the
 * pieces, inner segments, used line indices and the OnlyEnters flag with values worked out by
 * hand. Split() gathers the outputs in a TSplit; ExpectAreas() then checks the areas regardless of
 * order and ExpectWellFormed() the form of each piece. A Result of 1 means that the polygon stayed
 * whole and the output lists are empty; above that, Result is the number of pieces. One test
 * leaves polygons aside and checks the node grid, which merges near points, against a plain scan.
 */
#include "parcel/uPolySplit.h"

#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

struct TSplit {
    int32_t Result = 0;
    TDivPieceArray Pieces;
    TDivSegArray Segs;
    bool OnlyEnters = false;
    TIdArray Used;
};

TSplit Split(const TMapDoc& doc, const TPolyEnt* polygon, const TRingArray& lines, double tol) {
    TSplit s;
    s.Result = SplitPolygonByLines(doc, polygon, lines, tol, s.Pieces, s.Segs, s.OnlyEnters, s.Used);
    return s;
}

std::vector<double> Areas(const TDivPieceArray& pieces) {
    std::vector<double> a;
    for (const TDivPiece& p : pieces) a.push_back(p.Area);
    std::sort(a.begin(), a.end());
    return a;
}

// Sorts both sides, so it says nothing about the order of the pieces; tests that care look at
// s.Pieces themselves. The ASSERT leaves just this helper, and the calling test runs on after a
// wrong count.
void ExpectAreas(const TDivPieceArray& pieces, std::vector<double> expected) {
    std::sort(expected.begin(), expected.end());
    const std::vector<double> got = Areas(pieces);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6) << i;
}

// Expected of any split: Part is the index in the list, outer rings have a negative signed area
// and holes a positive one, and Area is the outer ring less the holes the piece lists. An empty
// list passes, so the caller must check Result itself.
void ExpectWellFormed(const TSplit& s, const TPolyEnt* polygon) {
    for (size_t i = 0; i < s.Pieces.size(); ++i) {
        const TDivPiece& p = s.Pieces[i];
        EXPECT_EQ(p.Part, int32_t(i));
        EXPECT_EQ(p.SourceId, polygon->Id);
        EXPECT_EQ(p.Layer, polygon->Layer);
        EXPECT_LT(PolygonArea(p.Outer), 0);
        for (const TPtArray& h : p.Holes) EXPECT_GT(PolygonArea(h), 0);
        double area = std::fabs(PolygonArea(p.Outer));
        for (const TPtArray& h : p.Holes) area -= std::fabs(PolygonArea(h));
        EXPECT_NEAR(p.Area, area, 1e-9);
    }
}

} // namespace

// One square of 10 m (holes where a case needs them) and the lines of each case.
TEST(PolySplit, TableOfCases) {
    // Areas and Segs are compared only where Result is not 1. The corner sliver lies below x + y =
    // 0.02, so it has 0.02 × 0.02 / 2 = 0.0002 m² and makes no piece; in the last case one half
    // lacks that area, while the sliver's edge still counts as the second segment. Where the line
    // ends 0.5 mm short with tol 1 mm, the boundary bends to x = 9.9995 and each half loses 5 ×
    // 0.0005 / 2 = 0.00125 m².
    const struct {
        const char* Name;
        TRingArray Lines;
        double Tol;
        int32_t Result;
        bool OnlyEnters;
        std::vector<double> Areas;
        size_t Segs;
    } cases[] = {
        {"straight west-east", {{{-1, 5}, {11, 5}}}, 0.001, 2, false, {50, 50}, 1},
        {"straight north-south", {{{5, 11}, {5, -1}}}, 0.001, 2, false, {50, 50}, 1},
        // The line's end is the first node there: the boundary bends to it.
        {"short by 0.5 mm, tol 1 mm",
         {{{-1, 5}, {9.9995, 5}}},
         0.001,
         2,
         false,
         {50 - 0.00125, 50 - 0.00125},
         1},
        {"short by 0.5 mm, tol 0.1 mm", {{{-1, 5}, {9.9995, 5}}}, 0.0001, 1, true, {}, 0},
        {"dead end", {{{-1, 5}, {5, 5}}}, 0.001, 1, true, {}, 0},
        {"wholly outside", {{{20, 0}, {30, 10}}}, 0.001, 1, false, {}, 0},
        {"along the boundary only", {{{-1, 0}, {11, 0}}}, 0.001, 1, false, {}, 0},
        {"two crossing lines",
         {{{-1, 5}, {11, 5}}, {{5, -1}, {5, 11}}},
         0.001,
         4,
         false,
         {25, 25, 25, 25},
         4},
        {"a closed ring inside", {{{3, 3}, {7, 3}, {7, 7}, {3, 7}, {3, 3}}}, 0.001, 2, false, {16, 84}, 4},
        {"a corner sliver of 0.0002 m²", {{{-0.01, 0.03}, {0.03, -0.01}}}, 0.001, 1, true, {}, 0},
        {"one line makes two pieces and a sliver",
         {{{-1, 5}, {11, 5}}, {{-0.01, 0.03}, {0.03, -0.01}}},
         0.001,
         2,
         false,
         {50, 50 - 0.0002},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TMapDoc doc;
        TDocBuilder b{doc};
        TPolyEnt* square = b.Square(0, 0, 10, 20);
        const TSplit s = Split(doc, square, c.Lines, c.Tol);
        EXPECT_EQ(s.Result, c.Result);
        EXPECT_EQ(s.OnlyEnters, c.OnlyEnters);
        if (c.Result == 1) {
            EXPECT_TRUE(s.Pieces.empty());
            EXPECT_TRUE(s.Segs.empty());
            EXPECT_TRUE(s.Used.empty());
            continue;
        }
        ExpectWellFormed(s, square);
        ExpectAreas(s.Pieces, c.Areas);
        EXPECT_EQ(s.Segs.size(), c.Segs);
    }
}

TEST(PolySplit, NorthernPieceFirstThenWestern) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* square = b.Square(0, 0, 10);
    TSplit s = Split(doc, square, {{{-1, 5}, {11, 5}}}, 0.001);
    ASSERT_EQ(s.Result, 2);
    EXPECT_GT(PolygonLabelPoint(s.Pieces[0].Outer).Y, 5);
    ASSERT_EQ(s.Segs.size(), 1u);
    // The line is 12 m long, but the segment is cut back to the 10 m inside the square.
    EXPECT_NEAR(std::fabs(s.Segs[0].A.X - s.Segs[0].B.X), 10, 1e-9);
    EXPECT_EQ(s.Used, (TIdArray{0}));

    s = Split(doc, square, {{{5, 11}, {5, -1}}}, 0.001);
    ASSERT_EQ(s.Result, 2);
    EXPECT_LT(PolygonLabelPoint(s.Pieces[0].Outer).X, 5);

    // Four quarters: north-west, north-east, south-west, south-east.
    s = Split(doc, square, {{{20, 20}, {30, 30}}, {{5, -1}, {5, 11}}, {{-1, 5}, {11, 5}}}, 0.001);
    ASSERT_EQ(s.Result, 4);
    const TPt expected[] = {{2.5, 7.5}, {7.5, 7.5}, {2.5, 2.5}, {7.5, 2.5}};
    for (size_t i = 0; i < 4; ++i) {
        const TPt p = PolygonLabelPoint(s.Pieces[i].Outer);
        EXPECT_NEAR(p.X, expected[i].X, 1e-9);
        EXPECT_NEAR(p.Y, expected[i].Y, 1e-9);
    }
    EXPECT_EQ(s.Used, (TIdArray{1, 2})); // indices into the lines, the outside one not used
}

TEST(PolySplit, LineVertexNearAPolygonVertexMergesIntoIt) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* square = b.Square(0, 0, 10);
    // Both ends lie 0.0005 m from a corner (0.0003 in X, 0.0004 in Y), within tol, so the cut runs
    // exactly from corner to corner.
    const TSplit s = Split(doc, square, {{{0.0003, -0.0004}, {10.0003, 10.0004}}}, 0.001);
    ASSERT_EQ(s.Result, 2);
    ExpectAreas(s.Pieces, {50, 50});
    const TPt corners[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (const TDivPiece& p : s.Pieces)
        for (TPt v : p.Outer)
            EXPECT_TRUE(std::any_of(std::begin(corners), std::end(corners),
                                    [&](TPt c) { return PtDist(c, v) < 1e-9; }))
                << v.X << " " << v.Y;
}

TEST(PolySplit, LineRunningAlongTheBoundaryGivesOnlyItsInnerStretch) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* square = b.Square(0, 0, 10);
    // Goes along the south edge to x = 4, up through the square and out at the top; only the
    // stretch from (4, 0) to (4, 10) has the polygon on both sides.
    const TSplit s = Split(doc, square, {{{-1, 0}, {4, 0}, {4, 10}, {4, 11}}}, 0.001);
    ASSERT_EQ(s.Result, 2);
    ExpectAreas(s.Pieces, {40, 60});
    ASSERT_EQ(s.Segs.size(), 1u);
    EXPECT_NEAR(s.Segs[0].A.X, 4, 1e-9);
    EXPECT_NEAR(s.Segs[0].B.X, 4, 1e-9);
}

TEST(PolySplit, HolesAreFollowedOrKept) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* holed = b.Poly(okPolygon, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}},
                                         {{4, 4}, {6, 4}, {6, 6}, {4, 6}},
                                         {{8, 8}, {8.02, 8}, {8.02, 8.02}, {8, 8.02}}}); // 0.0004 m²: dust
    // Through the hole: the pieces' outer rings run around its halves.
    TSplit s = Split(doc, holed, {{{-1, 5}, {11, 5}}}, 0.001);
    ASSERT_EQ(s.Result, 2);
    ExpectWellFormed(s, holed);
    for (const TDivPiece& p : s.Pieces) EXPECT_TRUE(p.Holes.empty());
    // The dust hole is no hole of the piece, and its area is not taken off.
    EXPECT_NEAR(s.Pieces[0].Area, 48, 1e-9);
    // Each half is 10 × 5 less half of the 2 × 2 hole, 50 − 2 = 48; taking off the dust hole would
    // leave 47.9996 in the north.
    EXPECT_NEAR(s.Pieces[1].Area, 48, 1e-9);
    EXPECT_EQ(s.Segs.size(), 2u); // the stretch inside the hole is not interior

    // Past it: the northern piece keeps the hole.
    s = Split(doc, holed, {{{-1, 2}, {11, 2}}}, 0.001);
    ASSERT_EQ(s.Result, 2);
    ExpectWellFormed(s, holed);
    ASSERT_EQ(s.Pieces[0].Holes.size(), 1u);
    EXPECT_NEAR(s.Pieces[0].Area, 80 - 4, 1e-9);
    EXPECT_TRUE(s.Pieces[1].Holes.empty());
}

TEST(PolySplit, PolygonCutterCutsAlongItsClosingEdge) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* square = b.Square(0, 0, 10);
    // Its closing edge (5, 15) -> (5, 5) is the one that crosses the square.
    TPolyEnt* cutter = b.Poly(okPolygon, {{{5, 5}, {15, 5}, {15, 15}, {5, 15}}});
    TPolyEnt* line = b.Poly(okPolyline, {{{20, 0}, {21, 0}}});
    TPolyEnt* dot = b.Poly(okPolyline, {{{30, 0}}});
    auto text = std::make_unique<TTextEnt>();
    TMapObject* label = doc.AddObject(std::move(text));

    TRingArray lines;
    TIdArray ids;
    CollectCutLines(lines, doc, {cutter, label, dot, line}, ids);
    ASSERT_EQ(lines.size(), 2u);
    // The ids run parallel to the lines and skipped objects leave no gap, so a Used index leads
    // through ids to the object that cut.
    EXPECT_EQ(ids, (TIdArray{cutter->Id, line->Id}));
    // Four corners and the first one again. Without the repeat just the edge along y = 5 would
    // reach into the square, a dead end that splits nothing.
    EXPECT_EQ(lines[0].size(), 5u);
    EXPECT_EQ(lines[0].back(), lines[0].front());
    EXPECT_EQ(lines[1].size(), 2u);

    const TSplit s = Split(doc, square, lines, 0.001);
    ASSERT_EQ(s.Result, 2);
    ExpectAreas(s.Pieces, {25, 75});
    EXPECT_EQ(s.Used, (TIdArray{0}));
}

TEST(PolySplit, UnusableInputSplitsNothing) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* square = b.Square(0, 0, 10);
    TPolyEnt* thin = b.Poly(okPolygon, {{{0, 0}, {10, 0}}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TPolyEnt* broken = b.Poly(okPolygon, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}});
    doc.FindPointById(broken->Rings[0][2])->X = nan;

    EXPECT_EQ(Split(doc, square, {}, 0.001).Result, 1);
    EXPECT_EQ(Split(doc, thin, {{{-1, 5}, {11, 5}}}, 0.001).Result, 1);
    EXPECT_EQ(Split(doc, broken, {{{-1, 5}, {11, 5}}}, 0.001).Result, 1);
    EXPECT_EQ(Split(doc, nullptr, {{{-1, 5}, {11, 5}}}, 0.001).Result, 1);
    // A line with a vertex that is no number loses the segments at it, and only those.
    TSplit s = Split(doc, square, {{{-1, 5}, {nan, 5}}, {{5, -1}, {5, 11}}}, 0.001);
    EXPECT_EQ(s.Result, 2);
    EXPECT_EQ(s.Used, (TIdArray{1}));

    // A coordinate beyond the clipping range: the bridge's error, and every output empty.
    TPolyEnt* huge = b.Square(1e15, 0, 10);
    // Filled on purpose: the checks after the throw then prove that old content is cleared, not
    // that the lists were empty to begin with. s.Pieces still holds the two pieces of the split
    // before.
    s.Segs = {{{0, 0}, {1, 1}}};
    s.Used = {7};
    EXPECT_THROW(SplitPolygonByLines(doc, huge, {{{1e15 - 1, 5}, {1e15 + 11, 5}}}, 0.001, s.Pieces, s.Segs,
                                     s.OnlyEnters, s.Used),
                 EClipError);
    EXPECT_TRUE(s.Pieces.empty());
    EXPECT_TRUE(s.Segs.empty());
    EXPECT_TRUE(s.Used.empty());
}

// The cell grid finds the node the scan finds: the first one, in creation order, closer than tol.
TEST(PolySplit, NodeGridAgreesWithTheScan) {
    std::mt19937 rng(7);
    for (double tol : {0.001, 0.01, 0.5}) {
        // All fresh points fall into a square of 40 tolerances a side, and the jitter reaches 1.2
        // tolerances, so neighbours land on both sides of the limit.
        std::uniform_real_distribution<double> pos(0, 40 * tol);
        std::uniform_real_distribution<double> jitter(-1.2 * tol, 1.2 * tol);
        TCutNodes grid(tol);
        std::vector<TPt> scan;
        for (int i = 0; i < 4000; ++i) {
            // Half the points near an earlier one, so that several nodes compete.
            TPt p{650000 + pos(rng), 250000 + pos(rng)};
            if (i % 2 && !scan.empty()) {
                const TPt q = scan[size_t(rng() % scan.size())];
                p = {q.X + jitter(rng), q.Y + jitter(rng)};
            }
            // A point without a node in reach becomes a new one with the next free index; a merged
            // point is not stored. NodeOf must do the same, since one differing insertion shifts
            // the later indices.
            int32_t expected = FirstNodeWithin(scan, p, tol);
            if (expected < 0) {
                expected = int32_t(scan.size());
                scan.push_back(p);
            }
            ASSERT_EQ(grid.NodeOf(p), expected) << tol << " " << i;
        }
        // Exact equality: a node keeps the coordinates of its first point and is not averaged with
        // those merged into it.
        EXPECT_EQ(grid.Points(), scan);
    }
}

// The southern face's label point (10, 7.5) lies in the untouched hole: the face is still a piece.
TEST(PolySplit, FaceWhoseLabelPointFallsIntoAnUntouchedHoleIsKept) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* holed =
        b.Poly(okPolygon, {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {{8, 5}, {12, 5}, {12, 9}, {8, 9}}});
    const TSplit s = Split(doc, holed, {{{-1, 15}, {21, 15}}}, 0.001);
    ASSERT_EQ(s.Result, 2);
    ExpectWellFormed(s, holed);
    EXPECT_NEAR(s.Pieces[0].Area, 100, 1e-9);
    // 20 × 15 = 300 m² below the line, less the 4 × 4 hole; the 100 m² above it is 20 × 5.
    EXPECT_NEAR(s.Pieces[1].Area, 300 - 16, 1e-9);
    EXPECT_EQ(s.Pieces[1].Holes.size(), 1u);
}
