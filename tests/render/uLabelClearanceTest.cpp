/*
 * Checks the distance measures used to judge a label position: from a box to segments, to the
 * polygon that should contain it, to a polygon it should keep out of, and to the segments already
 * drawn. The polygon cases share one square with a hole, so that edges of the hole are measured
 * like outer ones. Several functions take a reach beyond which they need not give a true distance,
 * and the cases pin what comes back then.
 */
#include "render/uLabelLayout.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// A 100 by 100 square with a 20 by 20 hole in its middle.
const TRings SquareWithHole = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}},
                               {{40, 40}, {60, 40}, {60, 60}, {40, 60}}};

} // namespace

TEST(LabelClearance, NormalizeAxisAngleFoldsIntoHalfOpenRange) {
    const std::pair<double, double> cases[] = {{90, 90}, {-90, 90},  {270, 90},    {135, -45},
                                               {0, 0},   {-135, 45}, {720.5, 0.5}, {1.8e9 + 45, 45}};
    // The range is above -90 up to and including 90, so -90 folds to 90 and 135 to -45. The large
    // input is 45 degrees plus ten million half turns.
    for (auto [in, out] : cases) EXPECT_NEAR(NormalizeAxisAngle(in), out, 1e-6) << in;
    EXPECT_TRUE(std::isnan(NormalizeAxisAngle(INFINITY))); // no endless folding
}

TEST(LabelClearance, SegmentBoxDistance) {
    struct Case {
        const char* what;
        TPt p, q;
        double expect;
    } cases[] = {
        {"crosses without an end point inside", {-20, 1}, {20, -1}, 0},
        {"one end inside", {0, 0}, {30, 30}, 0},
        {"parallel above the top side", {-3, 7}, {3, 7}, 2},
        {"parallel beside the right side, longer than the box", {12, -40}, {12, 40}, 2},
        {"end point off a corner", {13, 9}, {20, 20}, 5},
        {"passes a corner diagonally", {16, 0}, {0, 16}, std::sqrt(0.5)},
        {"a point segment inside", {1, 1}, {1, 1}, 0},
    };
    // The last two arguments are half extents: the box is centred on the origin and covers -10..10
    // by -5..5. The end point (13, 9) is thus 3 and 4 off the corner, distance 5. The diagonal x +
    // y = 16 passes the corner (10, 5) at 1 / sqrt(2), nearest at neither of its ends.
    for (const Case& c : cases) EXPECT_NEAR(SegmentBoxDistance(c.p, c.q, 10, 5), c.expect, 1e-12) << c.what;
}

TEST(LabelClearance, BoxAgainstItsOwnPolygon) {
    struct Case {
        const char* what;
        TLabelBox box;
        double reach;
        bool inside;
        double clearance;
    } cases[] = {
        {"near the outer edge", MakeLabelBox({20, 10}, 10, 4, 0), 1e6, true, 8},
        {"near the hole", MakeLabelBox({30, 50}, 10, 4, 0), 5, true, 5},
        {"turned 90 degrees near the bottom", MakeLabelBox({20, 10}, 10, 4, 90), 1e6, true, 5},
        {"turned 45 degrees: a corner leads", MakeLabelBox({20, 10}, 2, 2, 45), 1e6, true,
         10 - std::sqrt(2.0)},
        {"deep inside, beyond the reach", MakeLabelBox({20, 20}, 4, 4, 0), 2, true, MaxDouble},
        {"crossing the outer edge", MakeLabelBox({2, 50}, 10, 4, 0), 1e6, false, 0},
        {"centre in the hole", MakeLabelBox({50, 50}, 4, 4, 0), 1e6, false, 0},
        {"centre outside", MakeLabelBox({150, 50}, 4, 4, 0), 1e6, false, 0},
    };
    // In the hole case the box ends at x = 35 and the hole starts at 40, so an edge exactly at the
    // reach of 5 is still measured. The deep box is really 18 away from the nearest edge, but with
    // a reach of 2 it reports MaxDouble.
    for (const Case& c : cases) {
        // Starts at a value that no case expects, which shows that the clearance is set to 0 also
        // when the box is rejected.
        double clearance = -1;
        EXPECT_EQ(BoxInPolygonClearance(SquareWithHole, c.box, clearance, c.reach), c.inside) << c.what;
        EXPECT_NEAR(clearance, c.clearance, 1e-9) << c.what;
    }
    // An unlimited reach looks at every edge, so a deep box gets its true clearance.
    double clearance = 0;
    EXPECT_TRUE(BoxInPolygonClearance(SquareWithHole, MakeLabelBox({20, 20}, 4, 4, 0), clearance, MaxDouble));
    // The box begins at 18 on both axes, so the outer edges are 18 away, while the hole's corner
    // at (40, 40) is about 25.5 away.
    EXPECT_NEAR(clearance, 18, 1e-9);
}

TEST(LabelClearance, BoxAgainstAPolygonToKeepOutOf) {
    struct Case {
        const char* what;
        TLabelBox box;
        double reach;
        double distance;
    } cases[] = {
        {"centre inside", MakeLabelBox({20, 20}, 4, 4, 0), 1e6, 0},
        {"in the hole, measured to the hole's edges", MakeLabelBox({50, 50}, 4, 4, 0), 1e6, 8},
        {"outside, near the right side", MakeLabelBox({110, 50}, 4, 4, 0), 1e6, 8},
        {"outside, overlapping the edge", MakeLabelBox({101, 50}, 4, 4, 0), 1e6, 0},
        {"outside, beyond the reach", MakeLabelBox({150, 50}, 4, 4, 0), 3, MaxDouble},
    };
    // Here 0 means contact or a centre inside the area. The hole does not belong to the area: a
    // box covering 48..52 in it is 8 from the edges at 40 and 60.
    for (const Case& c : cases)
        EXPECT_NEAR(BoxPolygonDistance(c.box, SquareWithHole, c.reach), c.distance, 1e-9) << c.what;
    EXPECT_TRUE(BoxNearPolygon(MakeLabelBox({110, 50}, 4, 4, 0), SquareWithHole, 8.5));
    // The comparison is strict: a box exactly 8 away is not near at a limit of 8.
    EXPECT_FALSE(BoxNearPolygon(MakeLabelBox({110, 50}, 4, 4, 0), SquareWithHole, 8));
    EXPECT_FALSE(BoxNearPolygon(MakeLabelBox({110, 50}, 4, 4, 0), {}, 100));
}

TEST(LabelClearance, PointInRingsNeedsOuterRingAndNoHole) {
    EXPECT_TRUE(PointInRings({20, 20}, SquareWithHole));
    EXPECT_FALSE(PointInRings({50, 50}, SquareWithHole));
    EXPECT_FALSE(PointInRings({120, 50}, SquareWithHole));
    // Without rings there is no outer ring to be inside of.
    EXPECT_FALSE(PointInRings({20, 20}, {}));
}

TEST(LabelClearance, DrawnSegmentsNearABox) {
    const TLabelBox box = MakeLabelBox({50, 50}, 20, 10, 0); // x 40..60, y 45..55
    EXPECT_EQ(CountSegmentsNearBox(nullptr, box, 10), 0);
    // With no index the clearance is the reach itself, meaning nothing was found within it, while
    // the count and the cost are 0.
    EXPECT_EQ(SegmentClearance(nullptr, box, 7), 7);
    EXPECT_EQ(SegmentCrowdingCost(nullptr, box, 3, 8, {50, 50}, 8, 300, 40, 15), 0);

    TSegIndex idx(16);
    idx.AddSegment({30, 50}, {70, 50}); // through the box
    EXPECT_EQ(SegmentClearance(&idx, box, 7), 0);
    idx.Clear();
    idx.AddSegment({40, 57}, {60, 57}); // 2 above
    idx.AddSegment({65, 0}, {65, 100}); // 5 to the right
    idx.AddSegment({0, 90}, {100, 90}); // 35 above
    struct Case {
        double dist;
        int32_t count;
    } counts[] = {{0, 0}, {2, 0}, {2.5, 1}, {5.5, 2}, {40, 3}};
    // The limit is exclusive, so the segment 2 above the box is not counted at 2 but is at 2.5.
    for (const Case& c : counts) EXPECT_EQ(CountSegmentsNearBox(&idx, box, c.dist), c.count) << c.dist;
    EXPECT_NEAR(SegmentClearance(&idx, box, 10), 2, 1e-12);
    // The result is capped at the reach: the nearest segment is 2 away, yet a reach of 1 returns
    // 1.
    EXPECT_NEAR(SegmentClearance(&idx, box, 1), 1, 1e-12);

    // Near (< 3) costs 40, farther within reach 8 costs 15, beyond reach nothing.
    EXPECT_EQ(SegmentCrowdingCost(&idx, box, 3, 8, {0, 0}, 8, 300, 40, 15), 55);
    // A segment that passes close to the anchor is exempt unless the box lies on it.
    EXPECT_EQ(SegmentCrowdingCost(&idx, box, 3, 8, {50, 58}, 8, 300, 40, 15), 15);
    // This segment starts at the anchor but runs through the box, so the exemption does not apply
    // and it costs 300. Together with the 15 for the segment at x = 65 that makes 315; the one at
    // y = 57, 1 from the anchor, remains exempt.
    idx.AddSegment({50, 58}, {50, 40});
    EXPECT_EQ(SegmentCrowdingCost(&idx, box, 3, 8, {50, 58}, 8, 300, 40, 15), 315);
}
