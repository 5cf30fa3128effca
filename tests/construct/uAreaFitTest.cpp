// Area fitting of single polygons and of blocks that share movable vertices.
#include "construct/uAreaFit.h"

#include "model/uMapDoc.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A NaN target sets no area for its polygon; in the block test the neighbour given it keeps its
// 100.
const double None = std::numeric_limits<double>::quiet_NaN();

// Map has to stay declared before B, because members are built in order and B works on Map from
// its construction.
class AreaFitTest : public ::testing::Test {
protected:
    TMapDoc Map;
    TDocBuilder B{Map};

    // Builds a polygon from point ids already in the map, so neighbours hold the very same
    // vertices rather than separate points at equal coordinates. The map owns the object; the
    // returned pointer is only borrowed.
    TPolyEnt* PolyOfIds(const TIdArray& ids) {
        auto e = std::make_unique<TPolyEnt>(okPolygon);
        e->Rings.push_back(ids);
        return static_cast<TPolyEnt*>(Map.AddObject(std::move(e)));
    }
    void Apply(const TAreaFitPlan& plan) { ApplyAreaFitMoves(Map, plan.Moves); }
};

// Each free side moves outwards by the shift. With all four free, (10 + 2s)² = 121 gives 0.5, and
// 81 gives -0.5. Fixing vertex 0 holds the two sides that meet there, so only two sides move and
// (10 + s)² = 121 gives 1.
TEST(FitRingAreaTest, ShiftsFreeSidesInParallel) {
    const TPtArray square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        TBoolArray Fixed;
        double Target, Shift;
    } cases[] = {
        {{}, 121, 0.5},
        {{true, false, false, false}, 121, 1},
        {{}, 81, -0.5},
    };
    for (const Case& c : cases) {
        TPtArray out;
        double shift = 0;
        std::string msg;
        ASSERT_TRUE(FitRingArea(square, c.Fixed, c.Target, out, shift, msg)) << msg;
        EXPECT_NEAR(shift, c.Shift, 1e-9);
        EXPECT_NEAR(std::fabs(PolygonArea(out)), c.Target, 1e-6);
        if (!c.Fixed.empty()) {
            EXPECT_EQ(out[0], square[0]);
        }
    }
    // Clockwise rings grow outwards too.
    const TPtArray cw{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    TPtArray out;
    double shift = 0;
    std::string msg;
    ASSERT_TRUE(FitRingArea(cw, {}, 121, out, shift, msg));
    EXPECT_NEAR(shift, 0.5, 1e-9);
}

// In all of these cases the output is the input ring, whether the call succeeds or not. A target
// within the tolerance, 100.00005 against 100, is a success with a remark, while the others fail.
TEST(FitRingAreaTest, Remarks) {
    const TPtArray square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case {
        TPtArray Pts;
        TBoolArray Fixed;
        double Target;
        bool Ok;
        const char* Msg;
    } cases[] = {
        {square,
         {true, true, true, true},
         121,
         false,
         "nincs mozdítható oldal (minden oldalnak van rögzített végpontja)"},
        {square, {}, 100.00005, true, "nincs változás"},
        {square, {}, 0, false, "a terület nem lehet 0 vagy negatív"},
        {{{0, 0}, {10, 0}}, {}, 5, false, "kevesebb mint 3 töréspont"},
        {{{0, 0}, {10, 0}, {20, 0}}, {}, 5, false, "nulla területű gyűrű"},
    };
    for (const Case& c : cases) {
        TPtArray out;
        double shift = 0;
        std::string msg;
        EXPECT_EQ(FitRingArea(c.Pts, c.Fixed, c.Target, out, shift, msg), c.Ok) << c.Msg;
        EXPECT_EQ(msg, c.Msg);
        EXPECT_EQ(out, c.Pts);
    }
}

TEST_F(AreaFitTest, SinglePolygonsWithHolesAndNonPolygons) {
    TPolyEnt* holed =
        B.Poly(okPolygon, {{{0, 0}, {20, 0}, {20, 10}, {0, 10}}, {{5, 2}, {7, 2}, {7, 4}, {5, 4}}});
    TPolyEnt* line = B.Poly(okPolyline, {{{50, 0}, {60, 0}, {60, 10}}});
    TPolyEnt* square = B.Square(100, 0, 10);
    // Building the objects may have set the flag, so it is cleared here to show that planning
    // leaves the map alone and only applying the moves marks it.
    Map.SetModified(false);
    TAreaFitPlan plan;
    // Targets belong to the objects by position. The polyline keeps its row in the result, but its
    // target of 5 has no effect.
    PlanAreaFit(plan, Map, {holed, line, square}, {150, 5, 100.00005}, {});
    ASSERT_EQ(plan.Polys.size(), 3u);
    EXPECT_NEAR(plan.Polys[0].NewArea, 150, 1e-6);
    EXPECT_TRUE(plan.Polys[0].Fitted);
    EXPECT_EQ(plan.Polys[1].CurArea, 0);
    EXPECT_TRUE(plan.Polys[1].Msg.empty());
    EXPECT_EQ(plan.Polys[2].Msg, "nincs változás");
    EXPECT_EQ(plan.Polys[2].Moved, 0);
    // The holed polygon has eight vertices, yet only four moves are planned.
    EXPECT_EQ(plan.Moves.size(), 4u);
    // The unchanged square counts with its present 100, not with its target: 250.00005 would miss
    // this tolerance. The current sum takes the hole off, 200 - 4 = 196.
    EXPECT_NEAR(plan.SumNew, 150 + 100, 1e-6);
    EXPECT_NEAR(plan.SumCur, 196 + 100, 1e-9);
    EXPECT_FALSE(Map.Modified);

    Apply(plan);
    EXPECT_NEAR(Map.ObjectArea(holed), 150, 1e-6);
    EXPECT_TRUE(Map.Modified);
}

// Moving the shared edge alone would take from b what a gains, so the two areas must be solved
// together: a grows to 110 while b stays at 100.
TEST_F(AreaFitTest, NeighboursSharingAFreeEdgeFitAsABlock) {
    TPolyEnt* a = B.Square(0, 0, 10);
    const TIdArray& ra = a->Rings[0];
    TPolyEnt* b = PolyOfIds({ra[1], B.Point(20, 0)->Id, B.Point(20, 10)->Id, ra[2]});
    TAreaFitPlan plan;
    PlanAreaFit(plan, Map, {a, b}, {110, None}, {});
    ASSERT_TRUE(plan.Polys[0].Fitted);
    EXPECT_EQ(plan.Polys[0].Msg, "tömb (együttes)");
    EXPECT_EQ(plan.Polys[1].Msg, "tömb: a területe marad");
    // A block has no single parallel shift to report, so the field is NaN; a number there means
    // the polygon was fitted by itself.
    EXPECT_TRUE(std::isnan(plan.Polys[0].Shift));
    Apply(plan);
    EXPECT_NEAR(Map.ObjectArea(a), 110, 1e-6);
    EXPECT_NEAR(Map.ObjectArea(b), 100, 1e-6);

    // With the shared edge fixed they fit separately.
    PlanAreaFit(plan, Map, {a, b}, {120, 90}, {ra[1], ra[2]});
    // Fixing both shared vertices leaves each polygon one side with two free ends, the one
    // opposite the shared edge, so neither fit disturbs the other.
    EXPECT_FALSE(std::isnan(plan.Polys[0].Shift));
    EXPECT_FALSE(std::isnan(plan.Polys[1].Shift));
}

TEST_F(AreaFitTest, ABlockThatCannotBeSolvedLeavesEveryMember) {
    // The shared boundary bends at its one free vertex, whose move only trades area between the two.
    TPolyEnt* a = B.Poly(okPolygon, {{{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}}});
    const TIdArray& ra = a->Rings[0];
    TPolyEnt* b = PolyOfIds({ra[1], B.Point(20, 0)->Id, B.Point(20, 10)->Id, ra[3], ra[2]});
    // Only ra[2] stays free. Wherever it goes the two areas add up to 200, while the targets add
    // up to 220.
    TIdArray fixed = {ra[0], ra[1], ra[3], ra[4], b->Rings[0][1], b->Rings[0][2]};
    TAreaFitPlan plan;
    PlanAreaFit(plan, Map, {a, b}, {110, 110}, fixed);
    for (const TAreaFitPolyResult& r : plan.Polys) {
        EXPECT_EQ(r.Msg, "tömb: nem oldható meg (a területek nem állíthatók egymástól függetlenül)");
        EXPECT_FALSE(r.Fitted);
    }
    EXPECT_TRUE(plan.Moves.empty());
}

// The triangle is not being fitted but holds a corner of the square, so that one move counts as
// shared. Growing from 100 to 121 moves each corner by 0.5 in both directions, hence the largest
// shift of √0.5. The polygon with the unknown id adds no moves and does not stop the other one.
TEST_F(AreaFitTest, MissingPointsAndSharedMoves) {
    TPolyEnt* a = B.Square(0, 0, 10);
    PolyOfIds({a->Rings[0][0], B.Point(-5, -5)->Id, B.Point(-5, 0)->Id});
    TPolyEnt* broken = B.Square(50, 0, 10);
    broken->Rings[0].push_back(987654);
    TAreaFitPlan plan;
    PlanAreaFit(plan, Map, {a, broken}, {121, 121}, {});
    EXPECT_EQ(plan.Polys[1].Msg, "hiányzó töréspont");
    EXPECT_EQ(plan.Moves.size(), 4u);
    EXPECT_EQ(plan.SharedMoved, 1);
    EXPECT_NEAR(plan.MaxShift, std::sqrt(0.5), 1e-9);
}

// The leading 0 forces a row swap before elimination. The equations are 2y = 4 and x + y = 3, and
// the solution 1, 2 replaces the right-hand side. In the second system one row is twice the other.
TEST(SolveLinearSystemTest, PivotsAndDetectsSingularity) {
    std::vector<double> a{0, 2, 1, 1}, b{4, 3};
    ASSERT_TRUE(SolveLinearSystem(a, b, 2));
    EXPECT_NEAR(b[0], 1, 1e-12);
    EXPECT_NEAR(b[1], 2, 1e-12);
    std::vector<double> s{1, 2, 2, 4}, r{1, 2};
    EXPECT_FALSE(SolveLinearSystem(s, r, 2));
}

} // namespace
