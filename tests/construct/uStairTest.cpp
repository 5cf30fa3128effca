// Stair geometry: the walking line, the step lines with winders and landings, the edges cut by
// walls, the spiral stair, and every failure message.
#include "construct/uStair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr double Pi = std::numbers::pi;

// Width is left at its default, so the result takes it from the outline; turn 0 asks for winders
// and 1 for landings.
TStairInput Stair(const TPtArray& outline, TPt start, TPt end, int32_t steps, int32_t turn = 0) {
    TStairInput in;
    in.Outline = outline;
    in.StartPick = start;
    in.EndPick = end;
    in.Steps = steps;
    in.Turn = turn;
    return in;
}

// A flight 1 m wide and 4 m long, rising northwards.
const TPtArray Straight = {{0, 0}, {1, 0}, {1, 4}, {0, 4}};
// North 4 m along x 0 .. 1, then east along y 3 .. 4 to x = 4.
const TPtArray LShape = {{0, 0}, {1, 0}, {1, 3}, {4, 3}, {4, 4}, {0, 4}};

// The gaps between consecutive step stations that are wider than a tread and a half: the landings.
int Landings(const TStairResult& r) {
    int n = 0;
    // Steps in a flight are one tread apart, so a clearly larger gap is a landing. In the L with
    // 12 steps the tread is 0.5 m and the landing is 1 m, past the limit of 0.75 m. A landing
    // shorter than 1.5 treads would go uncounted.
    for (size_t i = 1; i < r.StepStations.size(); ++i)
        if (r.StepStations[i] - r.StepStations[i - 1] > 1.5 * r.Tread) ++n;
    return n;
}

bool Cross(const TPtArray& a, const TPtArray& b) {
    TPt x;
    double t = 0, u = 0;
    // The margin at both ends ignores lines that merely touch, such as winders meeting at the
    // inner corner.
    return LineIntersection(a[0], a[1], b[0], b[1], x, t, u) && t > 1e-6 && t < 1 - 1e-6 && u > 1e-6 &&
           u < 1 - 1e-6;
}

TEST(Stair, StraightFlightWithWinders) {
    const TStairResult r = BuildStair(Stair(Straight, {0.5, 0}, {0.5, 4}, 12));
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_DOUBLE_EQ(r.Width, 1);
    EXPECT_DOUBLE_EQ(r.StartEdgeLength, 1);
    EXPECT_NEAR(r.WalkLength, 4, 1e-9);
    EXPECT_NEAR(r.Tread, 4.0 / 12, 1e-9);
    ASSERT_EQ(r.WalkLine.size(), 2u);
    // The start and end edges are not drawn: 11 lines at equal stations, across the whole flight.
    ASSERT_EQ(r.StepLines.size(), 11u);
    int above = 0;
    for (size_t i = 0; i < r.StepLines.size(); ++i) {
        const double y = (i + 1) * 4.0 / 12;
        EXPECT_NEAR(r.StepStations[i], y, 1e-9) << i;
        // The order of a line's two ends is not fixed here, so the smaller x is held against the
        // left wall and the larger against the right.
        EXPECT_NEAR(std::min(r.StepLines[i][0].X, r.StepLines[i][1].X), 0, 1e-4) << i;
        EXPECT_NEAR(std::max(r.StepLines[i][0].X, r.StepLines[i][1].X), 1, 1e-4) << i;
        EXPECT_NEAR(r.StepLines[i][0].Y, y, 1e-9) << i;
        // Half the walking line is 2 m, and the line with i = 5 lies at 6 · 4 / 12 = 2 m; the
        // small margin keeps rounding from counting it as above. Those with i from 6 to 10 remain.
        if (r.StepStations[i] > r.WalkLength / 2 + 1e-9) ++above;
    }
    EXPECT_EQ(above, 5); // the one exactly at half stays below the cut
}

TEST(Stair, LandingsAtTheTurns) {
    struct {
        const char* name;
        TPtArray outline;
        TPt end;
        int landings;
    } cases[] = {
        {"L: one landing at the corner", LShape, {4, 3.5}, 1},
        // Turns 1.2 m apart along the walking line, closer than 1.5 W: one landing over both.
        {"Z, close turns",
         {{0, 0}, {1, 0}, {1, 3}, {2.2, 3}, {2.2, 7}, {1.2, 7}, {1.2, 4}, {0, 4}},
         {1.7, 7},
         1},
        // 2 m apart: a landing at each.
        {"Z, far turns", {{0, 0}, {1, 0}, {1, 3}, {3, 3}, {3, 7}, {2, 7}, {2, 4}, {0, 4}}, {2.5, 7}, 2},
    };
    for (const auto& c : cases) {
        const TStairResult r = BuildStair(Stair(c.outline, {0.5, 0}, c.end, 12, 1));
        ASSERT_TRUE(r.Ok) << c.name << ": " << r.Error;
        EXPECT_EQ(Landings(r), c.landings) << c.name;
        EXPECT_TRUE(std::is_sorted(r.StepStations.begin(), r.StepStations.end())) << c.name;
    }
    // The L: a landing from W/2 before the corner to W/2 after it, and the lines at both of its ends.
    const TStairResult r = BuildStair(Stair(LShape, {0.5, 0}, {4, 3.5}, 12, 1));
    ASSERT_EQ(r.WalkLine.size(), 3u);
    const double corner = PtDist(r.WalkLine[0], r.WalkLine[1]);
    // The corner is held to 1 cm only, so the checks below use the measured length rather than
    // 3.5.
    EXPECT_NEAR(corner, 3.5, 0.01);
    ASSERT_EQ(r.StepLines.size(), 12u); // 6 + 6, the landing's ends included, the end edge not
    EXPECT_NEAR(r.StepStations[5], corner - 0.5, 1e-6);
    EXPECT_NEAR(r.StepStations[6], corner + 0.5, 1e-6);
    // Landings take no treads: a walking line of 7 m less a landing of 1 m leaves 6 m, or 0.5 m
    // for each of the 12 steps.
    EXPECT_NEAR(r.Tread, (r.WalkLength - 1) / 12, 1e-9);
}

TEST(Stair, WindersFanRoundTheInnerCorner) {
    const TStairResult r = BuildStair(Stair(LShape, {0.5, 0}, {4, 3.5}, 24, 0));
    ASSERT_TRUE(r.Ok) << r.Error;
    ASSERT_EQ(r.StepLines.size(), 23u);
    int fanned = 0;
    for (size_t i = 0; i < r.StepLines.size(); ++i) {
        const TPtArray& l = r.StepLines[i];
        // A fanned line runs from the inner corner (1, 3) out to the outer walls.
        if (std::min(PtDist(l[0], {1, 3}), PtDist(l[1], {1, 3})) < 1e-3) ++fanned;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Cross(l, r.StepLines[j])) << i << " " << j;
    }
    EXPECT_GE(fanned, 2);
}

TEST(Stair, AnEdgeCutByAWallKeepsThePickedPart) {
    TStairInput in = Stair({{0, 0}, {3, 0}, {3, 4}, {0, 4}}, {0.5, 0}, {2.5, 4}, 10);
    // The wall starts below the edge at y = -0.5, so it cuts the 3 m edge at x = 1, but it ends at
    // y = 2, halfway up, leaving both parts a way to the end edge.
    in.Obstacles.push_back({{{1, -0.5}, {1, 2}}, false});
    // 5 mm clear of the wall on either side; the walking line starts in the middle of the part.
    struct {
        TPt pick;
        double length, middle;
    } cases[] = {{{0.5, 0}, 0.995, 0.4975}, {{2, 0}, 1.995, 2.0025}};
    // The left part runs from 0 to 0.995 with its middle at 0.4975, the right one from 1.005 to 3
    // with its middle at 2.0025.
    for (const auto& c : cases) {
        in.StartPick = c.pick;
        const TStairResult r = BuildStair(in);
        EXPECT_TRUE(r.Ok) << r.Error;
        EXPECT_NEAR(r.StartEdgeLength, c.length, 1e-9) << c.pick.X;
        EXPECT_NEAR(r.Width, c.length, 1e-9) << c.pick.X;
        ASSERT_FALSE(r.WalkLine.empty());
        EXPECT_NEAR(r.WalkLine.front().X, c.middle, 1e-9);
    }
}

TEST(Stair, Spiral) {
    TStairInput in;
    in.Spiral = true;
    in.Centre = {10, 20};
    in.Radius = 2;
    in.Steps = 16;
    struct {
        const char* name;
        // The picks count by their direction from the centre: they lie 2, 3 or 5 m out while the
        // radius is 2 m. Equal directions mean a full turn, not an empty one.
        TPt start, end;
        double inner;
        bool ccw;
        double sweep; // signed, radians
        double width;
    } cases[] = {
        {"same direction: a full turn", {13, 20}, {12, 20}, 0.5, true, 2 * Pi, 1.5},
        {"newel limited to 0.9 R", {13, 20}, {12, 20}, 1.95, true, 2 * Pi, 0.2},
        {"a quarter counter-clockwise", {13, 20}, {10, 25}, 0, true, Pi / 2, 2},
        {"three quarters clockwise", {13, 20}, {10, 25}, 0, false, -1.5 * Pi, 2},
    };
    for (const auto& c : cases) {
        in.StartPick = c.start;
        in.EndPick = c.end;
        in.InnerRadius = c.inner;
        in.CounterClockwise = c.ccw;
        const TStairResult r = BuildStair(in);
        ASSERT_TRUE(r.Ok) << c.name << ": " << r.Error;
        // The inner radius is worked back from the expected width, so the limit shows: 1.95
        // becomes 1.8, and the walking line lies at 1.9.
        const double inner = 2 - c.width, mid = (2 + inner) / 2;
        EXPECT_NEAR(r.Width, c.width, 1e-9) << c.name;
        EXPECT_NEAR(r.StartEdgeLength, c.width, 1e-9) << c.name;
        EXPECT_NEAR(r.WalkLength, std::fabs(c.sweep) * mid, 1e-9) << c.name;
        EXPECT_NEAR(r.Tread, r.WalkLength / 16, 1e-9) << c.name;
        // A spiral draws its first and last edges too, so 16 steps give 17 lines, where the
        // straight flight of 12 steps gives 11.
        ASSERT_EQ(r.StepLines.size(), 17u) << c.name;
        const double start = std::atan2(c.start.Y - 20, c.start.X - 10);
        for (size_t i = 0; i < r.StepLines.size(); ++i) {
            const double a = start + i * c.sweep / 16;
            // End 0 of a line lies on the inner circle and end 1 on the outer.
            EXPECT_NEAR(r.StepLines[i][0].X, 10 + inner * std::cos(a), 1e-9) << c.name << i;
            EXPECT_NEAR(r.StepLines[i][1].Y, 20 + 2 * std::sin(a), 1e-9) << c.name << i;
            EXPECT_NEAR(r.StepStations[i], i * r.WalkLength / 16, 1e-9) << c.name << i;
        }
        EXPECT_NEAR(PtDist(r.WalkLine.front(), in.Centre), mid, 1e-9) << c.name;
    }
}

TEST(Stair, EveryFailureHasItsMessage) {
    TStairInput spiral;
    spiral.Spiral = true;
    spiral.Steps = 5;
    spiral.Radius = 0.001;
    TStairInput post = Stair({{0, 0}, {2, 0}, {2, 4}, {0, 4}}, {1, 0}, {1, 4}, 10);
    post.Width = 1;
    post.Obstacles.push_back({{{-1, 2}, {1.5, 2}}, false}); // leaves a gap 0.5 wide: too narrow
    TStairInput wide = Stair(Straight, {0.5, 0}, {0.5, 4}, 12);
    wide.Width = 1.5;
    // Two cases are less plain. The landing-only square has a walking line of 1 m, all taken up by
    // the landing of W/2 before and after its corner. The L with one step has two flights to fill.
    struct {
        const char* name;
        TStairInput in;
        const char* error;
    } cases[] = {
        {"no steps", Stair(Straight, {0.5, 0}, {0.5, 4}, 0), "Legalább egy fok kell."},
        {"two points", Stair({{0, 0}, {1, 0}}, {0.5, 0}, {0.5, 4}, 12), "A körvonal nem zárt poligon."},
        {"edge of no length", Stair({{0, 0}, {0, 0}, {1, 0}, {1, 4}, {0, 4}}, {0, 0}, {0.5, 4}, 12),
         "A kezdő vagy a záró él nem található."},
        {"same edge", Stair(Straight, {0.4, 0}, {0.6, 0}, 12), "A kezdő és a záró él ugyanaz."},
        {"too wide", wide, "A lépcső helyenként keskenyebb a karszélességnél."},
        {"cut through", post, "Nem található út a kezdő éltől a záró élig (a karszélesség túl nagy?)."},
        {"landing only", Stair({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0.5, 0}, {1, 0.5}, 4, 1),
         "Nincs hely a fokoknak (csak pihenő)."},
        {"a flight without a step", Stair(LShape, {0.5, 0}, {4, 3.5}, 1, 1),
         "Legalább 2 fok kell (karonként egy)."},
        {"small circle", spiral, "A csigalépcső köre túl kicsi."},
    };
    for (const auto& c : cases) {
        const TStairResult r = BuildStair(c.in);
        EXPECT_FALSE(r.Ok) << c.name;
        EXPECT_EQ(r.Error, c.error) << c.name;
        // Besides the message, a failed build must leave no lines that a caller could draw.
        EXPECT_TRUE(r.StepLines.empty()) << c.name;
    }
}

TEST(Stair, AnObstacleOfOnePlaceIsLeftOut) {
    TStairInput in = Stair(Straight, {0.5, 0}, {0.5, 4}, 12);
    const TStairResult plain = BuildStair(in);
    // This obstacle sits on the walking line itself, at (0.5, 2), so if it counted, the route
    // would have to bend round it and the lines would differ.
    in.Obstacles.push_back({{{0.5, 2}, {0.5, 2}, {0.5, 2}}, true});
    in.Obstacles.push_back({{{0.7, 1}, {0.7, 1}}, true});
    const TStairResult r = BuildStair(in);
    ASSERT_TRUE(r.Ok) << r.Error;
    EXPECT_EQ(r.StepLines, plain.StepLines);
}

TEST(Stair, PointTexts) {
    // Four decimals at most, rounded, with trailing zeros dropped.
    EXPECT_EQ(FormatStairPoint({650123.45678, 240001.5}), "650123.4568 240001.5");
    // Spaces at the ends are ignored and a comma or a point serves for decimals, but exactly one
    // space must part the numbers; two are refused.
    struct {
        const char* text;
        bool ok;
        TPt p;
    } cases[] = {{" 650123.4568 240001,5 ", true, {650123.4568, 240001.5}},
                 {"1 2", true, {1, 2}},
                 {"1  2", false, {}},
                 {"1 2 3", false, {}},
                 {"1", false, {}},
                 {"a 2", false, {}},
                 {"", false, {}}};
    for (const auto& c : cases) {
        // Starting from -7 shows that a failed parse leaves the point as it was.
        TPt p{-7, -7};
        EXPECT_EQ(ParseStairPoint(c.text, p), c.ok) << c.text;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(p.X, c.p.X) << c.text;
            EXPECT_DOUBLE_EQ(p.Y, c.p.Y) << c.text;
        } else {
            EXPECT_DOUBLE_EQ(p.X, -7) << c.text;
        }
    }
}

} // namespace
