// Squaring of rings, polylines and selections of map objects.
#include "construct/uPolyOrtho.h"

#include "model/uMapDoc.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

const double Deg = std::acos(-1.0) / 180;

TPt Polar(TPt from, double len, double deg) {
    return from + DirectionOfAngle(deg * Deg) * len;
}

// A parallelogram with the angles 88°, 92°, 88°, 92° and its longest side along the x axis.
TPtArray Skewed(TPt origin = {0, 0}) {
    const TPt a = origin, b = origin + TPt{20, 0};
    // Both legs leave the base at 88° with the same length, so the top stays parallel to the base.
    // The interior angle is 88° at a and 92° at b, which puts each corner 2° off square.
    return {a, b, Polar(b, 10, 88), Polar(a, 10, 88)};
}

double CornerError(TPt prev, TPt at, TPt next) {
    const TPt u = at - prev, v = next - at;
    // The turn between the two side directions is normalised and made absolute, so left and right
    // turns count alike. The result is in radians: a turn of 88° gives 2°, or about 0.035.
    return std::fabs(std::fabs(NormalizeAnglePi(std::atan2(v.Y, v.X) - std::atan2(u.Y, u.X))) - 90 * Deg);
}

void ExpectRightRing(const TPtArray& r) {
    const size_t n = r.size();
    for (size_t i = 0; i < n; ++i)
        EXPECT_LT(CornerError(r[(i + n - 1) % n], r[i], r[(i + 1) % n]), 1e-9) << i;
}

TEST(SquareRingTest, SquaresNearRightCornersFromTheLongestSide) {
    const TPtArray pts = Skewed({1000, 2000});
    TPtArray out;
    int32_t corners = 0;
    std::string msg;
    ASSERT_TRUE(SquareRing(pts, 5, out, corners, msg));
    EXPECT_EQ(corners, 4);
    EXPECT_TRUE(msg.empty());
    ExpectRightRing(out);
    EXPECT_NEAR(out[1].Y - out[0].Y, 0, 1e-12);
    EXPECT_NEAR(out[0].Y, 2000, 1e-9);

    // With a tolerance of 1° the 2° errors are too large to touch. That still counts as success,
    // with no corner squared and the points handed back equal to the input.
    ASSERT_TRUE(SquareRing(pts, 1, out, corners, msg));
    EXPECT_EQ(corners, 0);
    EXPECT_EQ(out, pts);
}

TEST(SquareRingTest, RejectsDegenerateRings) {
    struct Case {
        TPtArray Pts;
        const char* Msg;
    } cases[] = {
        {{{0, 0}, {10, 0}}, "kevesebb mint 3 töréspont"},
        {{{0, 0}, {10, 0}, {10, 0}, {0, 10}}, "nulla hosszúságú oldal"},
        {{{0, 0}, {10, 0}, {20, 0.01}, {10, 0.02}}, "nincs legalább 3 különálló oldal"},
    };
    for (const Case& c : cases) {
        TPtArray out;
        int32_t corners = 0;
        std::string msg;
        EXPECT_FALSE(SquareRing(c.Pts, 5, out, corners, msg));
        EXPECT_EQ(msg, c.Msg);
        // In each of these failures out holds the input ring, not an empty or half-squared one.
        EXPECT_EQ(out, c.Pts);
    }
}

TEST(SquareRingTest, SlightBendInALongSideStaysOneRun) {
    // The bottom chord runs from (0,0) to (20,0.3); its middle vertex sits off that chord.
    for (double off : {0.05, 0.15}) {
        // At x = 10 the chord is at y = 0.15, so off is the height above it. With 0.05 the two
        // parts run at about 1.15° and 0.57°, a bend of 0.57°; with 0.15 they run at about 1.72°
        // and 0°, a bend of 1.72°. The first stays one run, the second splits in two.
        const TPtArray pts{{0, 0}, {10, 0.15 + off}, {20, 0.3}, {20.2, 10}, {0, 10}};
        TPtArray out;
        int32_t corners = 0;
        std::string msg;
        ASSERT_TRUE(SquareRing(pts, 5, out, corners, msg)) << msg;
        // Two runs each turn about their own middle, so the bottom ends no longer line up.
        if (off < 0.1) {
            EXPECT_LT(std::fabs(Cross(out[2] - out[0], out[1] - out[0])) / PtDist(out[0], out[2]), 1e-9);
            ExpectRightRing({out[0], out[2], out[3], out[4]});
        } else {
            EXPECT_GT(std::fabs(out[2].Y - out[0].Y), 0.1);
        }
    }
}

TEST(SquareRingTest, FixedPointsAnchorTheirSides) {
    const TPtArray pts = Skewed();
    TPtArray out;
    int32_t corners = 0;
    std::string msg;
    // One flag per vertex: here vertex 2 alone is held, and it must come back exactly equal while
    // the ring still becomes square around it.
    ASSERT_TRUE(SquareRing(pts, 5, out, corners, msg, {false, false, true, false}));
    EXPECT_EQ(out[2], pts[2]);
    ExpectRightRing(out);

    // Side 2 runs between two fixed points: it keeps its direction and its ends.
    ASSERT_TRUE(SquareRing(pts, 5, out, corners, msg, {false, false, true, true}));
    EXPECT_EQ(out[2], pts[2]);
    EXPECT_EQ(out[3], pts[3]);
    EXPECT_LT(CornerError(out[0], out[1], out[2]), 1e-9);
    EXPECT_LT(CornerError(out[2], out[3], out[0]), 1e-9);
}

TEST(SquarePolylineTest, ThreeVerticesSquareOneCorner) {
    const TPtArray pts{{0, 0}, {20, 0}, Polar({20, 0}, 10, 88)};
    TPtArray out;
    int32_t corners = 0;
    std::string msg;
    ASSERT_TRUE(SquarePolyline(pts, 5, out, corners, msg));
    EXPECT_EQ(corners, 1);
    EXPECT_EQ(out[0], pts[0]);
    EXPECT_LT(CornerError(out[0], out[1], out[2]), 1e-9);
    // The short side turns about its midpoint.
    const TPt mid = (pts[1] + pts[2]) * 0.5;
    // The midpoint lies at x = 20 + 5 · cos 88°, about 20.174. Once upright, the short side has
    // both ends there, so the long side grows by 0.174 m to meet it.
    EXPECT_NEAR(out[1].X, mid.X, 1e-9);
    EXPECT_NEAR(out[2].X, mid.X, 1e-9);

    EXPECT_FALSE(SquarePolyline({{0, 0}, {10, 0}, {20, 0.01}}, 5, out, corners, msg));
    EXPECT_EQ(msg, "nincs legalább 2 különálló oldal");
}

class PlanOrthoTest : public ::testing::Test {
protected:
    // Map must be declared ahead of B, because members are built in this order and B is given the
    // map.
    TMapDoc Map;
    TDocBuilder B{Map};

    TPolyEnt* Poly(const TPtArray& pts) {
        TPolyEnt* p = B.Poly(okPolygon, {{}});
        for (TPt c : pts) p->Rings[0].push_back(B.Point(c.X, c.Y)->Id);
        return p;
    }
    // Takes ids of points already in the map, which lets several objects share a point, while Poly
    // makes a new point for each vertex. The map takes ownership of the object, and the returned
    // pointer just refers to it.
    TPolyEnt* PolyOfIds(TObjKind kind, const TIdArray& ids) {
        auto e = std::make_unique<TPolyEnt>(kind);
        e->Rings.push_back(ids);
        return static_cast<TPolyEnt*>(Map.AddObject(std::move(e)));
    }
    TPt PosOf(int32_t id) const {
        const TMapPoint* p = Map.FindPointById(id);
        return {p->X, p->Y};
    }
};

TEST_F(PlanOrthoTest, PlansAndAppliesASelection) {
    TPolyEnt* a = Poly(Skewed());
    TPolyEnt* line = PolyOfIds(okPolyline, {});
    for (TPt c : TPtArray{{100, 0}, {120, 0}, Polar({120, 0}, 10, 88)})
        line->Rings[0].push_back(B.Point(c.X, c.Y)->Id);
    TPolyEnt* tooShort = B.Poly(okPolyline, {{{0, 0}, {5, 5}}});
    // Clearing the flag after the setup lets the checks below show that planning leaves the map
    // alone and applying does not.
    Map.SetModified(false);
    TOrthoPlan plan;
    PlanOrtho(plan, Map, {a, tooShort, line}, 5, 0, {});
    // The two-point line gets no entry, so index 1 belongs to line, the third object selected.
    ASSERT_EQ(plan.Polys.size(), 2u);
    EXPECT_EQ(plan.Polys[0].Corners, 4);
    EXPECT_EQ(plan.Polys[1].Corners, 1);
    EXPECT_EQ(plan.Corners, 5);
    EXPECT_EQ(plan.SharedMoved, 0);
    EXPECT_FALSE(Map.Modified);

    EXPECT_EQ(ApplyOrthoMoves(Map, plan.Moves), static_cast<int32_t>(plan.Moves.size()));
    EXPECT_TRUE(Map.Modified);
    TPtArray ring;
    for (int32_t id : a->Rings[0]) ring.push_back(PosOf(id));
    ExpectRightRing(ring);

    PlanOrtho(plan, Map, {a}, 1, 0, {});
    EXPECT_TRUE(plan.Moves.empty());
    EXPECT_EQ(plan.Polys[0].Msg, "nincs változás");
}

TEST_F(PlanOrthoTest, SharedEdgeMovesOnceFromItsFirstPosition) {
    TPolyEnt* a = Poly(Skewed());
    const TIdArray& ra = a->Rings[0];
    // b shares a's top side, reversed, and adds two corners above it.
    const TPt top3 = PosOf(ra[3]), top2 = PosOf(ra[2]);
    TPolyEnt* b = PolyOfIds(okPolygon, {ra[3], ra[2], B.Point(top2.X + 0.4, top2.Y + 8)->Id,
                                        B.Point(top3.X + 0.5, top3.Y + 8)->Id});
    TOrthoPlan plan;
    PlanOrtho(plan, Map, {a, b}, 5, 0, {});
    std::set<int32_t> seen;
    for (const TOrthoMove& m : plan.Moves) {
        EXPECT_TRUE(seen.insert(m.Id).second) << m.Id;
        // Planning does not move the map points, so the old position still matches the map, even
        // for a point that both polygons use.
        EXPECT_EQ(m.OldPos, PosOf(m.Id));
    }
    double maxShift = 0;
    for (const TOrthoMove& m : plan.Moves) maxShift = std::max(maxShift, PtDist(m.OldPos, m.NewPos));
    EXPECT_DOUBLE_EQ(plan.MaxShift, maxShift);
    EXPECT_FALSE(plan.Moves.empty());
    EXPECT_EQ(plan.SharedMoved, 0);
}

TEST_F(PlanOrthoTest, RemarksForSkippedAndBrokenObjects) {
    // Fixing the first corner makes the left side turn about it: the top-left corner moves 0.8 m.
    TPolyEnt* a = Poly({{0, 0}, {20, 0}, {20, 10}, {0.8, 10}});
    TPolyEnt* broken = Poly(Skewed({50, 0}));
    broken->Rings[0].push_back(987654);
    TOrthoPlan plan;
    // The left side leans by atan(0.8 / 10), about 4.6°, so it is inside the 5° tolerance. The
    // shift of 0.8 m then exceeds the limit of 0.5 m and the whole polygon is left out. A limit of
    // 0, as in the other tests, lets the moves through.
    PlanOrtho(plan, Map, {a, broken}, 5, 0.5, {a->Rings[0][0]});
    ASSERT_EQ(plan.Polys.size(), 2u);
    EXPECT_TRUE(plan.Polys[0].Skipped);
    EXPECT_EQ(plan.Polys[0].Msg, "kimarad: az elmozdulás 0.800 m (> 0.500 m)");
    EXPECT_EQ(plan.Polys[0].Moved, 0);
    EXPECT_EQ(plan.Polys[1].Msg, "hiányzó töréspont");
    EXPECT_TRUE(plan.Moves.empty());
}

TEST_F(PlanOrthoTest, SharedMovedCountsEachPointOnce) {
    TPolyEnt* a = Poly(Skewed());
    const TIdArray& ra = a->Rings[0];
    // Corner 2 has two unselected users, corner 0 one; every corner of a moves.
    PolyOfIds(okPolyline, {ra[2], B.Point(40, 40)->Id});
    PolyOfIds(okPolyline, {ra[2], B.Point(50, 40)->Id});
    PolyOfIds(okPolyline, {ra[0], B.Point(-10, -10)->Id});
    TOrthoPlan plan;
    PlanOrtho(plan, Map, {a}, 5, 0, {});
    ASSERT_EQ(plan.Moves.size(), 4u);
    // Three outside uses fall on two points, so the count is 2. Corners 1 and 3 move too but have
    // no other user.
    EXPECT_EQ(plan.SharedMoved, 2);
}

} // namespace
