#include "edit/ModifyFixture.h"

#include <numbers>

namespace {

using Extend = ModifyFixture;

TEST_F(Extend, PolylineReachesTheNearestBoundaryAhead) {
    // The last two points coincide; a crossing behind the end, one within 1 mm, one beyond the
    // boundary's own end, then the nearest real one at x = 20 and a farther one at 30.
    TPolyEnt* l = AddPoly(Doc, okPolyline, {{0, 0}, {10, 0}, {10, 0}});
    const TMapObjList edges{AddLine(Doc, {5, -5}, {5, 5}), AddLine(Doc, {10.0005, -5}, {10.0005, 5}),
                            AddLine(Doc, {15, 1}, {15, 5}), AddLine(Doc, {30, -5}, {30, 5}),
                            AddLine(Doc, {20, -5}, {20, 5})};
    TPtArray preview;
    ExtendPreview(preview, Doc, l, edges, {9, 0});
    ExpectCoords(preview, {{10, 0}, {20, 0}});
    const int32_t oldEnd = l->Rings[0].back();
    std::string msg;
    ASSERT_TRUE(ExtendObject(Doc, l, edges, {9, 0}, msg)) << msg;
    // The plain end used by the line alone moved; the boundary shares it.
    EXPECT_EQ(l->Rings[0].size(), 3u);
    EXPECT_EQ(l->Rings[0].back(), oldEnd);
    ExpectPt(At(oldEnd), {20, 0});
    EXPECT_TRUE(static_cast<TPolyEnt*>(edges[4])->HasPoint(oldEnd));
}

TEST_F(Extend, WhichPointTheNewEndIs) {
    AddLayer(Doc, 0);
    AddLayer(Doc, 3).locked = true;
    struct TCase {
        const char* Name;
        bool Numbered, Shared, PointNear, LockedBoundary;
        bool Moved;
    };
    const TCase cases[] = {
        {"plain end", false, false, false, false, true},
        {"numbered end", true, false, false, false, false},
        {"shared end", false, true, false, false, false},
        {"point within 1 mm of the target", false, false, true, false, false},
        {"locked boundary", false, false, false, true, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        TPolyEnt* l = AddLine(Doc, {0, 0}, {10, 0});
        const int32_t end = l->Rings[0][1];
        if (c.Numbered) Doc.FindPointById(end)->No = "12";
        if (c.Shared) AddPoly(Doc, okPolyline, {{10, 5}})->Rings[0].push_back(end);
        const TMapPoint* near = c.PointNear ? AddPoint(Doc, {20, 0.0004}) : nullptr;
        TPolyEnt* boundary = AddLine(Doc, {20, -5}, {20, 5}, c.LockedBoundary ? 3 : 0);
        std::string msg;
        ASSERT_TRUE(ExtendObject(Doc, l, {boundary}, {9, 0}, msg)) << msg;
        const int32_t now = l->Rings[0].back();
        EXPECT_EQ(l->Rings[0].size(), c.Moved ? 2u : 3u);
        EXPECT_EQ(now == end, c.Moved);
        ExpectPt(At(end), c.Moved ? TPt{20, 0} : TPt{10, 0});
        if (near) {
            EXPECT_EQ(now, near->Id);
        }
        ExpectPt(At(now), {20, near ? 0.0004 : 0});
        EXPECT_EQ(boundary->HasPoint(now), !c.LockedBoundary);
    }
}

TEST_F(Extend, Refusals) {
    std::string msg;
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10);
    EXPECT_FALSE(ExtendObject(Doc, sq, {}, {5, 0}, msg));
    EXPECT_EQ(msg, "Csak vonallánc hosszabbítható meg.");
    TPolyEnt* l = AddLine(Doc, {0, 50}, {10, 50});
    EXPECT_FALSE(ExtendObject(Doc, l, {sq}, {9, 50}, msg));
    EXPECT_EQ(msg, "A vonallánc meghosszabbítása nem éri el a határoló objektumokat.");
    EXPECT_FALSE(ExtendObject(Doc, AddCircle({0, 0}, 3), {sq}, {3, 0}, msg));
    EXPECT_EQ(msg, "Kör nem hosszabbítható meg.");
    EXPECT_FALSE(ExtendObject(Doc, AddArc({100, 0}, {90, 10}, 0.4), {sq}, {95, 5}, msg));
    EXPECT_EQ(msg, "Az ív meghosszabbítása nem éri el a határoló objektumokat.");
}

TEST_F(Extend, ArcGrowsAlongItsCircle) {
    // A quarter from (10, 0) to (0, 10), counter-clockwise round the origin; the line x = -6 crosses
    // the circle at (-6, 8) beyond the end and at (-6, -8) beyond the start going backwards.
    const double q = std::tan(std::numbers::pi / 8);
    TArcEnt* a = AddArc({10, 0}, {0, 10}, q);
    TPolyEnt* wall = AddLine(Doc, {-6, -20}, {-6, 20});
    std::string msg;
    ASSERT_TRUE(ExtendObject(Doc, a, {wall}, {1, 9.9}, msg)) << msg;
    TArcGeom g = Geom(a);
    ExpectPt(g.Centre, {0, 0});
    EXPECT_NEAR(g.Radius, 10, 1e-9);
    ExpectPt(ArcPointAt(g, 0), {10, 0});
    ExpectPt(ArcPointAt(g, 1), {-6, 8});
    EXPECT_TRUE(wall->HasPoint(a->Pts[1]));

    // Clicked near its start it goes backwards, and never round onto itself.
    Reset();
    a = AddArc({10, 0}, {0, 10}, q);
    wall = AddLine(Doc, {-6, -20}, {-6, 20});
    TPtArray preview;
    ExtendPreview(preview, Doc, a, {wall}, {9.9, 1});
    ASSERT_GE(preview.size(), 2u);
    ExpectPt(preview.front(), {-6, -8});
    ExpectPt(preview.back(), {10, 0});
    ASSERT_TRUE(ExtendObject(Doc, a, {wall}, {9.9, 1}, msg)) << msg;
    g = Geom(a);
    ExpectPt(ArcPointAt(g, 0), {-6, -8});
    ExpectPt(ArcPointAt(g, 1), {0, 10});
    // A boundary only where the arc itself already runs is no target.
    Reset();
    a = AddArc({10, 0}, {0, 10}, q);
    EXPECT_FALSE(ExtendObject(Doc, a, {AddLine(Doc, {0, 0}, {20, 20})}, {1, 9.9}, msg));
}

TEST_F(Extend, ToTheEndOfAShortBoundaryWhereverTheMapLies) {
    // A line of 2.5 cm whose extension meets the end of a 2 cm boundary 1 cm beyond the line's end,
    // the same four times as large, and an arc meeting the end of a short boundary; a boundary that
    // stops 1e-6 m short of the extension is no target anywhere.
    struct TCase {
        const char* Name;
        double Scale;
        bool Arc;
        double Short; // metres the boundary stops before its crossing
        bool Done;
    };
    const TCase cases[] = {
        {"2 cm boundary", 1, false, 0, true},
        {"10 cm line", 4, false, 0, true},
        {"arc, 2 cm boundary", 1, true, 0, true},
        {"boundary 1e-6 m short", 1, false, 1e-6, false},
    };
    for (const TCase& c : cases)
        for (TPt at : MapPlacements) {
            SCOPED_TRACE(testing::Message() << c.Name << " at " << at.X << ", " << at.Y);
            Reset();
            auto p = [&](double x, double y) { return TPt{at.X + c.Scale * x, at.Y + c.Scale * y}; };
            TMapObject* obj = nullptr;
            TPt from, to; // the boundary, which ends on the extension
            if (c.Arc) {
                // Round (0, 0) with radius 2.5 cm, from (0.025, 0) to (0.015, 0.02); the boundary
                // comes from outside and ends on the circle at (-0.02, 0.015).
                obj = AddArc(p(0.025, 0), p(0.015, 0.02), std::tan(std::atan2(0.02, 0.015) / 4));
                from = {-0.036, 0.027};
                to = {-0.02, 0.015};
            } else {
                obj = AddLine(Doc, p(0, 0), p(0.015, 0.02));
                from = {0, 0.032};
                to = {0.021, 0.028};
            }
            to = to + (from - to) * (c.Short / PtDist(from, to));
            TPolyEnt* boundary = AddLine(Doc, p(from.X, from.Y), p(to.X, to.Y));
            const TPt click = c.Arc ? p(0.02, 0.015) : p(0.012, 0.016);
            std::string msg;
            EXPECT_EQ(ExtendObject(Doc, obj, {boundary}, click, msg), c.Done) << msg;
            if (!c.Done) {
                EXPECT_EQ(msg, c.Arc ? "Az ív meghosszabbítása nem éri el a határoló objektumokat."
                                     : "A vonallánc meghosszabbítása nem éri el a határoló objektumokat.");
                continue;
            }
            // The new end is the boundary's end point.
            const int32_t end = boundary->Rings[0].back();
            if (auto* line = dynamic_cast<TPolyEnt*>(obj)) {
                EXPECT_EQ(line->Rings[0].size(), 3u);
                EXPECT_EQ(line->Rings[0].back(), end);
            } else {
                EXPECT_EQ(static_cast<TArcEnt*>(obj)->Pts[1], end);
                ExpectPt(ArcPointAt(Geom(static_cast<TArcEnt*>(obj)), 1), At(end), 1e-9);
            }
        }
}

} // namespace
