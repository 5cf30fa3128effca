/*
 * Exercises rotated label boxes and the grid index that finds collisions among them. The small
 * cases pin the corner order, the grid dimensions, the box numbering around Clear and the outcome
 * when a gap equals the margin. The last test drives thousands of random boxes through Collides
 * and then Add, and compares both the accepted and the refused ones with BruteForceCollide. That
 * check builds on LabelBoxCorners, so the corner test has to hold for its verdicts to mean
 * anything.
 */
#include "render/uLabelLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// Separating-axis test of two rotated boxes written from their corners alone: the edge normals come
// from corner differences, not from the stored angles.
bool BruteForceCollide(const TLabelBox& a, const TLabelBox& b, double margin) {
    const TPtArray ca = LabelBoxCorners(a), cb = LabelBoxCorners(b);
    for (const TPtArray* poly : {&ca, &cb})
        for (int i = 0; i < 2; ++i) {
            // Opposite sides of a rectangle are parallel, so its first two edges already give both
            // of its axes.
            const TPt e = (*poly)[i + 1] - (*poly)[i];
            const double len = std::hypot(e.X, e.Y);
            if (len == 0) continue;
            // The normal has unit length, so the projected gap below is in map units and can be
            // compared with the margin directly.
            const TPt n{-e.Y / len, e.X / len};
            double minA = 1e300, maxA = -1e300, minB = 1e300, maxB = -1e300;
            for (int k = 0; k < 4; ++k) {
                minA = std::min(minA, Dot(ca[k], n));
                maxA = std::max(maxA, Dot(ca[k], n));
                minB = std::min(minB, Dot(cb[k], n));
                maxB = std::max(maxB, Dot(cb[k], n));
            }
            // A gap of exactly the margin counts as free, the same convention the pair cases below
            // expect from LabelBoxesCollide.
            if (minB - maxA >= margin || minA - maxB >= margin) return false;
        }
    return true;
}

} // namespace

TEST(LabelBox, CornersRunCounterClockwiseFromLowerLeft) {
    // The lower left corner is meant in the box's own frame. Its offset (-2, -1) turned by 90
    // degrees becomes (1, -2), which puts the first corner at (11, 18).
    const TPtArray c = LabelBoxCorners(MakeLabelBox({10, 20}, 4, 2, 90));
    const TPtArray expected = {{11, 18}, {11, 22}, {9, 22}, {9, 18}};
    ASSERT_EQ(c.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(c[i].X, expected[i].X, 1e-12) << i;
        EXPECT_NEAR(c[i].Y, expected[i].Y, 1e-12) << i;
    }
}

TEST(LabelBoxIndex, GridSizeIsCappedAndDegenerateAreasGetOneCell) {
    struct Case {
        TPt lo, hi;
        double cell;
        double expectCell;
        int32_t cols, rows;
    } cases[] = {
        {{0, 0}, {2000, 1000}, 1, std::sqrt(2000000.0 / 65536), 363, 182},
        {{0, 0}, {2000, 1000}, 0, std::sqrt(2000000.0 / 65536), 363, 182},
        {{0, 0}, {320, 64}, 32, 32, 11, 3},
        {{5, 5}, {0, 0}, 32, 32, 1, 1}, // inverted: 1 by 1
        {{5, 5}, {5, 5}, 0.5, 1, 2, 2}, // cell taken as 1 over a 1 by 1 area
    };
    // The expected counts are the extent divided by the cell, rounded down, plus one: 320 / 32
    // gives 11 columns and 64 / 32 gives 3 rows. For 2000 by 1000 the requested cell of 1 would
    // need two million cells, so it grows to about 5.52, and 2000 / 5.52 gives 363 columns.
    for (const Case& c : cases) {
        TLabelBoxIndex idx(c.lo, c.hi, c.cell);
        EXPECT_NEAR(idx.Cell, c.expectCell, 1e-9);
        EXPECT_EQ(idx.Cols, c.cols);
        EXPECT_EQ(idx.Rows, c.rows);
        EXPECT_EQ(idx.Cells.size(), static_cast<size_t>(c.cols) * c.rows);
        EXPECT_EQ(idx.OriginX, c.lo.X);
    }
    // A long thin strip must not allocate one cell per unit of its length.
    auto strip = CreateLabelBoxIndex({0, 0}, {1e9, 1}, 1);
    // Sizing the cell by area alone would make it about 123.5 units here and still leave over
    // eight million columns, so the length of a side has to be bounded as well.
    EXPECT_LE(strip->Cells.size(), 2u * 65537u);
}

TEST(LabelBoxIndex, EmptyQueryLeavesStampAndClearForgetsBoxes) {
    TLabelBoxIndex idx({0, 0}, {100, 100}, 32);
    EXPECT_FALSE(idx.Collides(MakeLabelBox({50, 50}, 10, 10, 0), 5));
    // With no box stored the query has nothing to mark as visited, so the stamp stays at its
    // initial value.
    EXPECT_EQ(idx.QueryStamp, 0);
    EXPECT_EQ(idx.Add(MakeLabelBox({50, 50}, 10, 10, 0)), 0);
    EXPECT_EQ(idx.Add(MakeLabelBox({10, 10}, 4, 4, 30)), 1);
    EXPECT_EQ(idx.GetBox(1).Angle, 30);
    EXPECT_TRUE(idx.Collides(MakeLabelBox({52, 52}, 2, 2, 0), 0));
    idx.Clear();
    EXPECT_EQ(idx.BoxCount, 0);
    EXPECT_FALSE(idx.Collides(MakeLabelBox({52, 52}, 2, 2, 0), 0));
    // Numbering restarts at 0 after Clear, so an index returned by Add earlier no longer
    // identifies its box.
    EXPECT_EQ(idx.Add(MakeLabelBox({90, 90}, 2, 2, 0)), 0);
}

TEST(LabelBoxIndex, PairsCollideOnlyWithoutASeparatingGap) {
    const TLabelBox unit = MakeLabelBox({0, 0}, 10, 10, 0);
    struct Case {
        const char* what;
        TLabelBox other;
        double margin;
        bool collide;
    } cases[] = {
        {"touching edges at margin 0", MakeLabelBox({10, 0}, 10, 10, 0), 0, false},
        {"touching edges at a positive margin", MakeLabelBox({10, 0}, 10, 10, 0), 0.01, true},
        {"gap equal to the margin", MakeLabelBox({12, 0}, 10, 10, 0), 2, false},
        {"overlap", MakeLabelBox({9, 3}, 10, 10, 0), 0, true},
        // Circumscribed circles overlap, outlines do not: a diamond off the square's corner.
        {"45 degrees beside a corner", MakeLabelBox({9, 9}, 10, 10, 45), 0, false},
        {"45 degrees into a side", MakeLabelBox({11, 0}, 10, 10, 45), 0, true},
    };
    // The diamond at (9, 9) is 12.73 from the square's centre along the diagonal, where the half
    // extents are 7.07 and 5, leaving a gap of 0.66. At (11, 0) its tip reaches back to 3.93,
    // inside the side at 5.
    for (const Case& c : cases) {
        EXPECT_EQ(LabelBoxesCollide(unit, c.other, c.margin), c.collide) << c.what;
        // Cells of 4 are smaller than the boxes, so a box spans several of them and the index must
        // still give the same answer as the direct pair test.
        TLabelBoxIndex idx({-50, -50}, {50, 50}, 4);
        idx.Add(unit);
        EXPECT_EQ(idx.Collides(c.other, c.margin), c.collide) << c.what;
    }
}

TEST(LabelBoxIndex, BoxesOutsideTheAreaAreStillFound) {
    TLabelBoxIndex idx({0, 0}, {100, 100}, 10);
    idx.Add(MakeLabelBox({-500, 300}, 20, 10, 15));
    // A box far off the grid must not get lost, yet being outside must not be enough to collide
    // either: the second query, about 79 units clear of the stored box, stays free.
    EXPECT_TRUE(idx.Collides(MakeLabelBox({-505, 302}, 20, 10, 0), 0));
    EXPECT_FALSE(idx.Collides(MakeLabelBox({-400, 302}, 20, 10, 0), 0));
}

// Greedy placement as the painter does it: whatever the grid accepts must be pairwise free by an
// independent test, and whatever it refuses must really meet an accepted box.
TEST(LabelBoxIndex, GreedyPlacementAgreesWithBruteForce) {
    for (double margin : {0.0, 3.0}) {
        // The fixed seed repeats a run on one toolchain only, because the standard leaves the
        // distributions' algorithm and the evaluation order of function arguments open. The totals
        // checked below are therefore loose lower bounds.
        std::mt19937 rng(20240611);
        // Centres reach 100 units beyond the grid on every side, so boxes across and outside its
        // border are covered too.
        std::uniform_real_distribution<double> x(-100, 1100), y(-100, 900), w(2, 90), h(2, 30),
            ang(-180, 180);
        TLabelBoxIndex idx({0, 0}, {1000, 800}, 32);
        TLabelBoxArray accepted;
        int32_t refused = 0;
        for (int i = 0; i < 4000; ++i) {
            const TLabelBox b = MakeLabelBox({x(rng), y(rng)}, w(rng), h(rng), ang(rng));
            if (idx.Collides(b, margin)) {
                ++refused;
                bool meets = false;
                for (const TLabelBox& a : accepted) meets = meets || BruteForceCollide(b, a, margin);
                EXPECT_TRUE(meets) << "refused box " << i << " at margin " << margin;
            } else {
                idx.Add(b);
                accepted.push_back(b);
            }
        }
        // Without enough refusals and acceptances the comparisons could pass while testing next to
        // nothing.
        EXPECT_GT(refused, 1000);
        EXPECT_GT(accepted.size(), 100u);
        // Catches collisions the grid missed, which the check on refused boxes cannot see. The
        // assertion ends the test at the first bad pair instead of reporting thousands.
        for (size_t i = 0; i < accepted.size(); ++i)
            for (size_t j = i + 1; j < accepted.size(); ++j)
                ASSERT_FALSE(BruteForceCollide(accepted[i], accepted[j], margin))
                    << "boxes " << i << " and " << j << " at margin " << margin;
    }
}
