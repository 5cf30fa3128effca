/*
 * Checks where labels for polygons end up, both the single place from PlaceAreaLabel and the
 * ranked list from BestAreaLabelBoxes. Outlines with notches, holes and slanted sides go in, and
 * the returned boxes are judged by BoxLiesInside, which looks at corners and edges and ignores the
 * status the placement reports. Later tests add placed labels, obstacles, drawn lines and
 * containers one after another. Output boxes and arrays are reused between calls, so each
 * expectation has to follow the call it belongs to.
 */
#include "render/uLabelLayout.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr double LabelW = 40, LabelH = 12;

// Two segments cross when the ends of each lie on different sides of the other. A cross product of
// 0 is grouped with the negative side, so an end that just touches the other segment counts as a
// crossing from one side only. Collinear segments give four zeros and do not cross.
bool SegmentsCross(TPt a, TPt b, TPt c, TPt d) {
    const double d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const double d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

// Inside without touching, judged from the outline alone: every corner inside, no ring edge crossing
// a box side, no ring vertex within the box.
bool BoxLiesInside(const TLabelBox& box, const TRings& rings) {
    const TPtArray c = LabelBoxCorners(box);
    for (TPt p : c)
        if (!PointInRings(p, rings)) return false;
    // Rings do not repeat their first point, so the modulo below supplies the closing edge.
    for (const TPtArray& r : rings)
        for (size_t i = 0; i < r.size(); ++i) {
            for (int k = 0; k < 4; ++k)
                if (SegmentsCross(r[i], r[(i + 1) % r.size()], c[k], c[(k + 1) % 4])) return false;
            // A hole lying wholly within the box crosses none of its sides and can leave all four
            // corners in the polygon, so only this check catches it.
            if (PointInPolygon(r[i], c)) return false;
        }
    return true;
}

// Turns first and shifts afterwards: a ring centred on the origin then ends up centred on the
// shift. In the other order the centre itself would swing around the origin.
TPtArray Turned(const TPtArray& ring, double angle, TPt shift) {
    TPtArray out;
    for (TPt p : ring) out.push_back(RotateDeg(p, angle) + shift);
    return out;
}

// One outline to label. The first ring is the outer one and a second ring is a hole; the preferred
// point may lie outside the polygon or in the hole.
struct PolygonCase {
    const char* what;
    TRings rings;
    TPt preferred;
    // False when the label fits only if turned. The strip is 30 wide at 30 degrees, and a level 40
    // x 12 box needs 40 x sin 30 + 12 x cos 30 = 30.39 across it.
    bool levelFits = true;
};

// A later test takes the strip as Polygons[5], so new cases belong at the end.
const PolygonCase Polygons[] = {
    {"rectangle", {{{0, 0}, {200, 0}, {200, 100}, {0, 100}}}, {100, 50}},
    {"hexagon", {{{30, 0}, {90, 0}, {120, 50}, {90, 100}, {30, 100}, {0, 50}}}, {60, 50}},
    // The centroid of the U lies in its notch, outside the polygon.
    {"U shape",
     {{{0, 0}, {150, 0}, {150, 120}, {110, 120}, {110, 40}, {40, 40}, {40, 120}, {0, 120}}},
     {75, 51}},
    {"L shape", {{{0, 0}, {160, 0}, {160, 40}, {40, 40}, {40, 160}, {0, 160}}}, {50, 50}},
    {"square with a hole around the preferred point",
     {{{0, 0}, {120, 0}, {120, 120}, {0, 120}}, {{40, 40}, {80, 40}, {80, 80}, {40, 80}}},
     {60, 60}},
    {"thin strip at 30 degrees",
     {Turned({{-100, -15}, {100, -15}, {100, 15}, {-100, 15}}, 30, {300, 200})},
     {300, 200},
     false},
};

const TRings Rectangle = {{{0, 0}, {200, 0}, {200, 100}, {0, 100}}};

} // namespace

TEST(LabelPlacement, EveryPolygonGetsItsLabelInside) {
    for (const PolygonCase& c : Polygons)
        for (bool autoRotate : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (autoRotate ? ", turning" : ", level"));
            TLabelBox box;
            const int32_t result =
                PlaceAreaLabel(c.rings, LabelW, LabelH, c.preferred, nullptr, {}, autoRotate, box);
            TLabelBoxArray boxes;
            BestAreaLabelBoxes(boxes, c.rings, LabelW, LabelH, c.preferred, nullptr, autoRotate, nullptr, {},
                               {}, 40);
            // The single placement may still report a fallback here, and a fallback need not lie
            // inside, so its box is not examined.
            if (!autoRotate && !c.levelFits) {
                EXPECT_NE(result, alPlacedScored);
                EXPECT_TRUE(boxes.empty());
                continue;
            }
            EXPECT_EQ(result, alPlacedScored);
            EXPECT_TRUE(BoxLiesInside(box, c.rings));
            // The label keeps its size; it is not shrunk to make it fit.
            EXPECT_EQ(box.W, LabelW);
            EXPECT_EQ(box.H, LabelH);
            // Stops the test here, because boxes[0] is read below and a loop over an empty list
            // would pass without checking anything.
            ASSERT_FALSE(boxes.empty());
            EXPECT_LE(boxes.size(), 40u);
            for (const TLabelBox& b : boxes) EXPECT_TRUE(BoxLiesInside(b, c.rings));
            // Asking for one box must give the head of the longer list: the limit cuts off the
            // tail and does not change the ranking.
            TLabelBoxArray best;
            BestAreaLabelBoxes(best, c.rings, LabelW, LabelH, c.preferred, nullptr, autoRotate, nullptr, {},
                               {}, 1);
            ASSERT_EQ(best.size(), 1u);
            EXPECT_EQ(best[0].X, boxes[0].X);
            EXPECT_EQ(best[0].Y, boxes[0].Y);
            EXPECT_EQ(best[0].Angle, boxes[0].Angle);
        }
}

TEST(LabelPlacement, TooLargeALabelFindsNoFittingPlace) {
    // Turning does not help in this square: at 45 degrees the label spans (40 + 12) / sqrt(2) =
    // 36.8 both ways, still more than 30.
    const TRings small = {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}};
    TLabelBox box;
    // Only the spiral's unchecked place at the preferred point remains.
    EXPECT_EQ(PlaceAreaLabel(small, LabelW, LabelH, {15, 15}, nullptr, {}, true, box), alPlacedFallback);
    // Starts with a leftover entry, so the empty result also shows that the call clears its
    // output.
    TLabelBoxArray boxes{MakeLabelBox({1, 1}, 1, 1, 0)};
    BestAreaLabelBoxes(boxes, small, LabelW, LabelH, {15, 15}, nullptr, true, nullptr, {}, {}, 40);
    EXPECT_TRUE(boxes.empty());

    // With the area taken by another label nothing is free: the box waits at the preferred point.
    TLabelBoxIndex idx({0, 0}, {100, 100}, 32);
    // Centred on (15, 15), this box reaches from -85 to 115 both ways and buries the square with a
    // wide margin.
    idx.Add(MakeLabelBox({15, 15}, 200, 200, 0));
    EXPECT_EQ(PlaceAreaLabel(small, LabelW, LabelH, {15, 15}, &idx, {}, true, box), alNoPlace);
    EXPECT_EQ(box.X, 15);
    EXPECT_EQ(box.Y, 15);
    EXPECT_EQ(box.Angle, 0);
    EXPECT_EQ(box.W, LabelW);

    // Without any ring there is not even a fallback, unlike the first call, which had an outline.
    EXPECT_EQ(PlaceAreaLabel({}, LabelW, LabelH, {15, 15}, nullptr, {}, true, box), alNoPlace);
    BestAreaLabelBoxes(boxes, {}, LabelW, LabelH, {15, 15}, nullptr, true, nullptr, {}, {}, 40);
    EXPECT_TRUE(boxes.empty());
}

TEST(LabelPlacement, ReadingDirectionsFollowElongatedOutlines) {
    const TRings square = {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}};
    const TRings strip = Polygons[5].rings;
    TDoubleArray angles;
    // A square has no long direction, so only the level angle is offered although turning is
    // allowed.
    AreaLabelAngles(angles, square, true);
    EXPECT_EQ(angles, TDoubleArray{0});
    AreaLabelAngles(angles, strip, false);
    EXPECT_EQ(angles, TDoubleArray{0});
    AreaLabelAngles(angles, strip, true);
    ASSERT_EQ(angles.size(), 2u);
    EXPECT_NEAR(angles[1], 30, 1e-9);

    double primary, primaryWeight, secondary, secondaryWeight;
    // The weights are summed edge lengths: two long sides give 2 x 200 = 400 and two short ones 2
    // x 30 = 60.
    DominantDirections(strip[0], primary, primaryWeight, secondary, secondaryWeight);
    EXPECT_NEAR(primary, 30, 1e-9);
    EXPECT_NEAR(primaryWeight, 400, 1e-9);
    EXPECT_NEAR(secondary, -60, 1e-9);
    EXPECT_NEAR(secondaryWeight, 60, 1e-9);
    // Extent along the direction divided by the extent across it. The two-point outline below has
    // no width, and gets MaxDouble in place of a division by zero.
    EXPECT_NEAR(ElongationAlong(strip[0], 30), 200.0 / 30, 1e-9);
    EXPECT_EQ(ElongationAlong({{0, 0}, {10, 0}}, 0), MaxDouble);

    // The strip is too narrow for a level label; turned, it is placed along the strip.
    TLabelBox box;
    EXPECT_EQ(PlaceAreaLabel(strip, LabelW, LabelH, {300, 200}, nullptr, {}, true, box), alPlacedScored);
    EXPECT_NEAR(box.Angle, 30, 1e-9);
}

TEST(LabelPlacement, GivenCandidatesRankWithTheirBonusAndTiesKeepListOrder) {
    // Both candidates lie 40 from the preferred point and 60 from the nearest short side, with the
    // same bonus, so only the list order can separate them.
    const TLabelCand left{MakeLabelBox({60, 50}, LabelW, LabelH, 0), 100};
    const TLabelCand right{MakeLabelBox({140, 50}, LabelW, LabelH, 0), 100};
    TLabelBox box;
    EXPECT_EQ(PlaceAreaLabel(Rectangle, LabelW, LabelH, {100, 50}, nullptr, {left, right}, false, box),
              alPlacedScored);
    EXPECT_EQ(box.X, 60);
    EXPECT_EQ(PlaceAreaLabel(Rectangle, LabelW, LabelH, {100, 50}, nullptr, {right, left}, false, box),
              alPlacedScored);
    EXPECT_EQ(box.X, 140);

    // Outside the polygon a given candidate is only a fallback, taken when it is free.
    const TRings narrow = {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}};
    // Spans x from 80 to 120, clear of the square that ends at 30. The square is too narrow for a
    // level label, so no scored place competes with it.
    const TLabelCand outside{MakeLabelBox({100, 15}, LabelW, LabelH, 0), 0};
    EXPECT_EQ(PlaceAreaLabel(narrow, LabelW, LabelH, {15, 15}, nullptr, {outside}, false, box),
              alPlacedFallback);
    EXPECT_EQ(box.X, 100);
}

TEST(LabelPlacement, KeepsClearOfPlacedLabelsObstaclesAndDrawnLines) {
    const TPt preferred{100, 50};
    TLabelBox box;

    TLabelBoxIndex idx({0, 0}, {200, 100}, 32);
    const TLabelBox taken = MakeLabelBox(preferred, LabelW, LabelH, 0);
    idx.Add(taken);
    EXPECT_EQ(PlaceAreaLabel(Rectangle, LabelW, LabelH, preferred, &idx, {}, false, box), alPlacedScored);
    // The gap to a placed label is a share of the label height: 0.25 x 12 = 3.
    EXPECT_FALSE(LabelBoxesCollide(box, taken, 0.25 * LabelH));
    EXPECT_TRUE(BoxLiesInside(box, Rectangle));

    // Covers the preferred point but leaves bands 20 high above and below and 60 wide at the
    // sides, enough for a level label.
    const TRingsArray building = {{{{60, 20}, {140, 20}, {140, 80}, {60, 80}}}};
    EXPECT_EQ(
        PlaceAreaLabel(Rectangle, LabelW, LabelH, preferred, nullptr, {}, false, box, nullptr, building),
        alPlacedScored);
    EXPECT_GT(BoxPolygonDistance(box, building[0], MaxDouble), 0.1 * LabelH);
    EXPECT_TRUE(BoxLiesInside(box, Rectangle));

    TSegIndex lines(16);
    // The two lines meet at the preferred point, which pushes the label into one of four 100 x 50
    // quarters.
    lines.AddSegment({0, 50}, {200, 50});
    lines.AddSegment({100, 0}, {100, 100});
    EXPECT_EQ(PlaceAreaLabel(Rectangle, LabelW, LabelH, preferred, nullptr, {}, false, box, &lines),
              alPlacedScored);
    EXPECT_EQ(CountSegmentsNearBox(&lines, box, 0.15 * LabelH), 0);

    TLabelBoxArray boxes;
    // Label, lines and building now apply together, and every box in the list has to respect all
    // three, not just the first.
    BestAreaLabelBoxes(boxes, Rectangle, LabelW, LabelH, preferred, &idx, false, &lines, {}, building, 40);
    ASSERT_FALSE(boxes.empty());
    for (const TLabelBox& b : boxes) {
        EXPECT_FALSE(idx.Collides(b, 0.25 * LabelH));
        EXPECT_GE(SegmentClearance(&lines, b, LabelH), 0.2 * LabelH);
        EXPECT_FALSE(BoxNearPolygon(b, building[0], 0.1 * LabelH));
    }
}

TEST(LabelPlacement, BestBoxesStayInsideTheContainers) {
    // The preferred point used below, (150, 50), lies outside this container, so it can only pull
    // the boxes towards the right edge at x = 100.
    const TRingsArray leftHalf = {{{{0, 0}, {100, 0}, {100, 100}, {0, 100}}}};
    TLabelBoxArray boxes;
    BestAreaLabelBoxes(boxes, Rectangle, LabelW, LabelH, {150, 50}, nullptr, true, nullptr, leftHalf, {}, 40);
    ASSERT_FALSE(boxes.empty());
    for (const TLabelBox& b : boxes) EXPECT_TRUE(BoxLiesInside(b, leftHalf[0]));
    // Nearer the preferred point ranks higher among equally free places.
    EXPECT_GT(boxes.front().X, boxes.back().X);
}
