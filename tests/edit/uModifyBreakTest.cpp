/*
 * Checks how BreakPolyline and BreakArc cut an object at one place, or at two with the stretch
 * between them dropped. Both return the number of pieces left, or 0 with a message when they
 * refuse. A place on a polyline is a segment index and a fraction within it; on an arc or circle
 * it is one number, where 1 is the whole curve. An open object keeps its first remaining piece
 * under its own Id and a second piece becomes a new object, while a polygon is replaced by a
 * polyline. Points left without a user are removed from the document.
 */
#include "edit/ModifyFixture.h"

#include <numbers>
#include <random>

namespace {

using Break = ModifyFixture;

TEST_F(Break, PolylineAtOnePlaceSharesTheNewVertex) {
    TPolyEnt* l = AddPoly(Doc, okPolyline, {{0, 0}, {10, 0}, {20, 0}});
    l->SetAttrValue("GEOBJ_ID", "77");
    const int32_t id = l->Id;
    std::string msg;
    // {0, 0.5} is halfway along the segment from (0, 0) to (10, 0), so the cut falls at (5, 0).
    // With false the second place, here empty, plays no part.
    ASSERT_EQ(BreakPolyline(Doc, l, {0, 0.5}, false, {}, 0, msg), 2) << msg;
    const auto lines = OfKind(okPolyline);
    ASSERT_EQ(lines.size(), 2u);
    auto* first = static_cast<TPolyEnt*>(lines[0]);
    auto* second = static_cast<TPolyEnt*>(lines[1]);
    EXPECT_EQ(first->Id, id);
    EXPECT_EQ(first->GetAttrValue("GEOBJ_ID"), "77");
    EXPECT_NE(second->Id, id);
    // The identifier stays with the first piece only, so that the two objects do not carry the
    // same one.
    EXPECT_EQ(second->GetAttrValue("GEOBJ_ID"), "");
    ExpectCoords(Coords(first), {{0, 0}, {5, 0}});
    ExpectCoords(Coords(second), {{5, 0}, {10, 0}, {20, 0}});
    // Compares point ids, not coordinates: the pieces stay joined at one common point.
    EXPECT_EQ(first->Rings[0].back(), second->Rings[0].front());
}

TEST_F(Break, PolylineOnAnInteriorVertexMakesNoPoint) {
    TPolyEnt* l = AddPoly(Doc, okPolyline, {{0, 0}, {10, 0}, {20, 0}});
    const int32_t corner = l->Rings[0][1];
    std::string msg;
    // Fraction 0 of segment 1 is its start, the vertex (10, 0), so the existing point serves both
    // pieces and the count stays 3.
    ASSERT_EQ(BreakPolyline(Doc, l, {1, 0}, false, {}, 0, msg), 2);
    EXPECT_EQ(PointCount(), 3);
    const auto lines = OfKind(okPolyline);
    EXPECT_EQ(static_cast<TPolyEnt*>(lines[0])->Rings[0].back(), corner);
    EXPECT_EQ(static_cast<TPolyEnt*>(lines[1])->Rings[0].front(), corner);
}

TEST_F(Break, TwoPlacesInEitherOrder) {
    struct TCase {
        TPolyLoc A, B;
        std::vector<std::vector<TPt>> Remaining;
    };
    // {2, 0.5} is (25, 0) and {1, 0.5} is (15, 0). The last vertex is written {3, 0}, an index one
    // past the last segment.
    const TCase cases[] = {
        {{0, 0.5}, {2, 0.5}, {{{0, 0}, {5, 0}}, {{25, 0}, {30, 0}}}},
        {{2, 0.5}, {0, 0.5}, {{{0, 0}, {5, 0}}, {{25, 0}, {30, 0}}}},
        {{0, 0}, {1, 0.5}, {{{15, 0}, {20, 0}, {30, 0}}}}, // from the start: the rest stays in the object
        {{1, 0.5}, {3, 0}, {{{0, 0}, {10, 0}, {15, 0}}}},  // up to the end
    };
    for (const TCase& c : cases) {
        Reset();
        TPolyEnt* l = AddPoly(Doc, okPolyline, {{0, 0}, {10, 0}, {20, 0}, {30, 0}});
        const int32_t id = l->Id;
        std::string msg;
        ASSERT_EQ(BreakPolyline(Doc, l, c.A, true, c.B, 0, msg), static_cast<int32_t>(c.Remaining.size()))
            << msg;
        const auto lines = OfKind(okPolyline);
        ASSERT_EQ(lines.size(), c.Remaining.size());
        EXPECT_EQ(lines[0]->Id, id);
        for (size_t i = 0; i < lines.size(); ++i) {
            const TPtArray got = Coords(static_cast<TPolyEnt*>(lines[i]));
            ASSERT_EQ(got.size(), c.Remaining[i].size());
            for (size_t k = 0; k < got.size(); ++k) ExpectPt(got[k], c.Remaining[i][k]);
        }
        // The end points that dropped out are gone; none other.
        for (const auto& o : Doc.Objects)
            if (o->GetKind() == okPoint) {
                EXPECT_TRUE(Doc.IsPointUsed(o->Id));
            }
    }
}

TEST_F(Break, PolygonBecomesOnePolylineOnTheGivenLayer) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10);
    const int32_t id = sq->Id;
    std::string msg;
    // The ring runs (0, 0), (10, 0), (10, 10), (0, 10), so the places are (5, 0) and (5, 10), and
    // the stretch through the two right-hand corners drops out. What is left is an object of
    // another kind, so the polygon's Id disappears with it.
    ASSERT_EQ(BreakPolyline(Doc, sq, {0, 0.5}, true, {2, 0.5}, 7, msg), 1) << msg;
    EXPECT_EQ(Doc.FindById(id), nullptr);
    EXPECT_TRUE(OfKind(okPolygon).empty());
    const auto lines = OfKind(okPolyline);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->Layer, 7);
    // From the second place round the ring to the first.
    ExpectCoords(Coords(static_cast<TPolyEnt*>(lines[0])), {{5, 10}, {0, 10}, {0, 0}, {5, 0}});
    EXPECT_EQ(PointCount(), 4); // the two corners in the dropped stretch are gone
}

TEST_F(Break, CircleAtAQuarterAndThreeQuartersKeepsTheHalfThroughZero) {
    TArcEnt* c = AddCircle({100, 50}, 10);
    const int32_t centre = c->Pts[0];
    std::string msg;
    // Position 0 is (110, 50), 0.25 is (100, 60) and 0.75 is (100, 40). The half through (90, 50)
    // drops out, and the arc that is left starts at 0.75 and runs through 0 to 0.25.
    ASSERT_EQ(BreakArc(Doc, c, 0.25, true, 0.75, msg), 1) << msg;
    EXPECT_EQ(c->Kind, okArc);
    // The entity is converted in place. An arc gets its circle from its end points and curvature,
    // so the stored radius and the centre point are given up, and Geom still yields 10.
    EXPECT_EQ(c->Radius, 0);
    EXPECT_EQ(Doc.FindById(centre), nullptr);
    const TArcGeom g = Geom(c);
    EXPECT_NEAR(g.Radius, 10, 1e-9);
    ExpectPt(g.Centre, {100, 50});
    ExpectPt(ArcPointAt(g, 0), {100, 40});
    ExpectPt(ArcPointAt(g, 0.5), {110, 50});
    ExpectPt(ArcPointAt(g, 1), {100, 60});
}

TEST_F(Break, ArcSplitOnceGivesTwoArcsOnTheSameCircle) {
    // A quarter of the circle of radius 10 round the origin, counter-clockwise from (10, 0).
    TArcEnt* a = AddArc({10, 0}, {0, 10}, std::tan(std::numbers::pi / 8));
    a->SetAttrValue("GEOBJ_ID", "5");
    const TArcGeom before = Geom(a);
    std::string msg;
    ASSERT_EQ(BreakArc(Doc, a, 0.25, false, 0, msg), 2) << msg;
    const auto arcs = OfKind(okArc);
    ASSERT_EQ(arcs.size(), 2u);
    const TArcGeom g1 = Geom(static_cast<TArcEnt*>(arcs[0])), g2 = Geom(static_cast<TArcEnt*>(arcs[1]));
    EXPECT_NEAR(g1.Sweep, before.Sweep * 0.25, 1e-9);
    EXPECT_NEAR(g2.Sweep, before.Sweep * 0.75, 1e-9);
    for (const TArcGeom& g : {g1, g2}) {
        ExpectPt(g.Centre, {0, 0});
        EXPECT_NEAR(g.Radius, 10, 1e-9);
    }
    EXPECT_EQ(static_cast<TArcEnt*>(arcs[0])->Pts[1], static_cast<TArcEnt*>(arcs[1])->Pts[0]);
    EXPECT_EQ(arcs[0]->GetAttrValue("GEOBJ_ID"), "5");
    EXPECT_EQ(arcs[1]->GetAttrValue("GEOBJ_ID"), "");
    // The second place within 1 mm of the end: only the first piece remains.
    Reset();
    a = AddArc({10, 0}, {0, 10}, std::tan(std::numbers::pi / 8));
    // Half a millimetre as a share of the arc's length: 0.0005 / 15.7, about 0.00003.
    const double mm = 0.0005 / (10 * std::numbers::pi / 2);
    ASSERT_EQ(BreakArc(Doc, a, 0.5, true, 1 - mm, msg), 1) << msg;
    EXPECT_EQ(OfKind(okArc).size(), 1u);
    EXPECT_NEAR(Geom(a).Sweep, std::numbers::pi / 4, 1e-9);
}

TEST_F(Break, Refusals) {
    const double q = std::tan(std::numbers::pi / 8);
    // A and B hold segment plus fraction for polylines and polygons, and the position along the
    // curve for the others. So 0.3 and 1.3 on a circle are the same place, a full turn apart.
    struct TCase {
        std::string Kind;
        double A, B;
        bool Two;
        std::string Msg;
    };
    const TCase cases[] = {
        {"holes", 0.5, 2.5, true,
         "Belső gyűrűs poligon nem szakítható meg (előbb távolítsa el a belső gyűrűt)."},
        {"polygon", 0.5, 0, false, "Poligon megszakításához két különböző hely kell."},
        {"polygon", 1.5, 1.5, true, "Poligon megszakításához két különböző hely kell."},
        {"line", 0, 0, false, "A vonallánc végpontjában nincs mit megszakítani."},
        {"line", 2, 0, false, "A vonallánc végpontjában nincs mit megszakítani."},
        {"line", 2, 0, true,
         "A két hely a vonallánc két vége: az egész vonallánc kimaradna (ehhez a Törlés való)."},
        {"circle", 0.3, 0, false, "Kör megszakításához két különböző hely kell."},
        {"circle", 0.3, 1.3, true, "Kör megszakításához két különböző hely kell."},
        {"arc", 1, 0, false, "Az ív végpontjában nincs mit megszakítani."},
        {"arc", 0, 1, true, "A két hely az ív két vége: az egész ív kimaradna (ehhez a Törlés való)."},
        {"broken", 0.5, 0, false, "Az ív / kör adatai hibásak."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind + " " + c.Msg);
        Reset();
        std::string msg;
        // Starts at -1 so that the 0 expected below has to come from the call.
        int32_t n = -1;
        if (c.Kind == "line" || c.Kind == "polygon" || c.Kind == "holes") {
            TPolyEnt* p = c.Kind == "line" ? AddPoly(Doc, okPolyline, {{0, 0}, {10, 0}, {20, 0}})
                                           : AddSquare(Doc, {0, 0}, 10);
            if (c.Kind == "holes") p->Rings.push_back(AddSquare(Doc, {2, 2}, 1)->Rings[0]);
            // 2.5 becomes segment 2, fraction 0.5; 2 becomes {2, 0}, the end of the three-point
            // line.
            auto at = [](double x) { return TPolyLoc{static_cast<int32_t>(x), x - std::floor(x)}; };
            n = BreakPolyline(Doc, p, at(c.A), c.Two, at(c.B), 0, msg);
        } else {
            TArcEnt* a = c.Kind == "circle" ? AddCircle({0, 0}, 10) : AddArc({10, 0}, {0, 10}, q);
            // With both ends at one point the arc defines no circle.
            if (c.Kind == "broken") a->Pts[1] = a->Pts[0];
            n = BreakArc(Doc, a, c.A, c.Two, c.B, msg);
        }
        EXPECT_EQ(n, 0);
        EXPECT_EQ(msg, c.Msg);
    }
}

TEST_F(Break, ShortSegmentsWhereverTheMapLies) {
    // A polyline of two 1.2 cm segments, split at one place inside a segment, at its corner, and
    // broken between two places; each place is found on the line as the tool finds it.
    struct TCase {
        const char* Name;
        TPt A;
        bool Two;
        TPt B;
        int32_t Lines;
        int32_t NewPoints; // more points than before
    };
    // For two places the count goes from 3 to 3 - 1 + 2 = 4: the corner leaves and each place
    // makes a point of its own.
    const TCase cases[] = {
        {"split inside a segment", {0.006, -0.001}, false, {}, 2, 1},
        {"split at the corner", {0.012, -0.002}, false, {}, 2, 0},
        {"two places", {0.003, -0.0005}, true, {0.018, -0.001}, 2, 1}, // the corner drops out
    };
    for (const TCase& c : cases)
        for (TPt at : MapPlacements) {
            SCOPED_TRACE(testing::Message() << c.Name << " at " << at.X << ", " << at.Y);
            Reset();
            auto p = [&](TPt q) { return at + q; };
            TPolyEnt* l = AddPoly(Doc, okPolyline, {p({0, 0}), p({0.012, -0.002}), p({0.024, 0})});
            const int32_t points = PointCount();
            TPolyLoc a, b;
            ASSERT_TRUE(LocateOnPolyline(Doc, l, p(c.A), 0.0005, 0.0005, a));
            if (c.Two) {
                ASSERT_TRUE(LocateOnPolyline(Doc, l, p(c.B), 0.0005, 0.0005, b));
            }
            std::string msg;
            ASSERT_EQ(BreakPolyline(Doc, l, a, c.Two, b, 0, msg), c.Lines) << msg;
            EXPECT_EQ(PointCount(), points + c.NewPoints);
            const auto lines = OfKind(okPolyline);
            auto* first = static_cast<TPolyEnt*>(lines[0]);
            auto* second = static_cast<TPolyEnt*>(lines[1]);
            ExpectPt(Coords(first).back(), p(c.A));
            ExpectPt(Coords(second).front(), p(c.Two ? c.B : c.A));
            EXPECT_EQ(first->Rings[0].back() == second->Rings[0].front(), !c.Two);
        }
}

// Whatever the places, the pieces that remain and the stretch that drops out make up the line.
TEST_F(Break, PiecesAndDroppedPartAddUpToTheLine) {
    std::mt19937 rng(47);
    std::uniform_real_distribution<double> coord(-50, 50);
    for (int32_t round = 0; round < 40; ++round) {
        Reset();
        const bool polygon = round % 2 == 1;
        auto e = std::make_unique<TPolyEnt>(polygon ? okPolygon : okPolyline);
        TIdArray ids;
        const int32_t n = 3 + round % 5;
        for (int32_t i = 0; i < n; ++i) ids.push_back(AddPoint(Doc, {coord(rng), coord(rng)})->Id);
        e->Rings.push_back(ids);
        auto* p = static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
        const int32_t segs = polygon ? n : n - 1;
        std::uniform_int_distribution<int32_t> seg(0, segs - 1);
        // The fractions keep clear of the vertices, so neither place can fall on an end of the
        // line, where no piece would remain on that side.
        std::uniform_real_distribution<double> frac(0.01, 0.99);
        const TPolyLoc a{seg(rng), frac(rng)}, b{seg(rng), frac(rng)};
        // Two equal places leave nothing to drop, and a polygon refuses them.
        if (std::fabs(PolylinePosition(a) - PolylinePosition(b)) < 1e-6) continue;
        // The length and the dropped stretch are taken before the break, because it shortens the
        // polyline or removes the polygon that p points to.
        const double whole = Length(p);
        TPtArray dropped;
        PolylinePartBetween(dropped, Doc, p, a, b);
        std::string msg;
        ASSERT_GE(BreakPolyline(Doc, p, a, true, b, 0, msg), 1) << msg;
        double kept = 0;
        // Reset emptied the document, so the polylines found here are this round's pieces; the
        // rest of a polygon is a polyline too.
        for (TMapObject* o : OfKind(okPolyline)) kept += Length(static_cast<TPolyEnt*>(o));
        EXPECT_NEAR(kept + PolylineLength(dropped, false), whole, whole * 1e-9);
    }
}

} // namespace
