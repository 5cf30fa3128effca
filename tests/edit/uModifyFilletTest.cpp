/*
 * Checks how two straight segments are joined at the corner where their lines meet. Mode 0 rounds
 * it with the given radius, or makes a sharp corner when that is 0; mode 1 cuts it off at the
 * given distance along both sides. Each TFilletPick names a segment and a clicked point, which
 * tells the side of the corner to keep. ComputeFillet works out the geometry, FilletPreview
 * returns the new curve, and ApplyFillet changes the document, extending or trimming the lines and
 * adding an arc that shares its end points with them.
 */
#include "edit/ModifyFixture.h"

#include <numbers>
#include <random>

namespace {

class Fillet : public ModifyFixture {
protected:
    // Layer 0 has to be listed in the template: a rounding arc is refused on a layer that is not,
    // as the last refusal case shows.
    Fillet() { AddLayer(Doc, 0).name = "Vonalak"; }
    TFilletPick Pick(TPolyEnt* obj, int32_t seg, TPt pt, int32_t ring = 0) { return {obj, ring, seg, pt}; }
};

TEST_F(Fillet, RadiusZeroJoinsTwoLinesAtOneSharedCorner) {
    TPolyEnt* a = AddLine(Doc, {0, 0}, {8, 0});
    TPolyEnt* b = AddLine(Doc, {10, 2}, {10, 10});
    std::string msg;
    // The lines y = 0 and x = 10 meet at (10, 0), so the first grows from x = 8 to 10 and the
    // second starts at y = 0 instead of 2.
    ASSERT_TRUE(ApplyFillet(Doc, Pick(a, 0, {4, 0}), Pick(b, 0, {10, 6}), 0, 0, msg)) << msg;
    ExpectCoords(Coords(a), {{0, 0}, {10, 0}});
    ExpectCoords(Coords(b), {{10, 0}, {10, 10}});
    EXPECT_EQ(a->Rings[0].back(), b->Rings[0].front());
    EXPECT_EQ(PointCount(), 3); // the two old ends are gone
    EXPECT_TRUE(OfKind(okArc).empty());
}

TEST_F(Fillet, ChamferOfTwoLinesKeepsThemConnected) {
    TPolyEnt* a = AddLine(Doc, {0, 0}, {6, 0});
    TPolyEnt* b = AddLine(Doc, {10, 4}, {10, 10});
    std::string msg;
    // Measured from the corner (10, 0), distance 2 gives (8, 0) and (10, 2). The cut is straight,
    // so it becomes an extra segment of the first line and needs no object of its own.
    ASSERT_TRUE(ApplyFillet(Doc, Pick(a, 0, {3, 0}), Pick(b, 0, {10, 8}), 1, 2, msg)) << msg;
    ExpectCoords(Coords(a), {{0, 0}, {8, 0}, {10, 2}});
    ExpectCoords(Coords(b), {{10, 2}, {10, 10}});
    EXPECT_EQ(a->Rings[0].back(), b->Rings[0].front());
}

TEST_F(Fillet, OnePolylineIsSplitAroundTheNewArc) {
    TPolyEnt* l = AddPoly(Doc, okPolyline, {{0, 0}, {10, 0}, {10, 10}});
    l->SetAttrValue("GEOBJ_ID", "4");
    const int32_t corner = l->Rings[0][1];
    TPtArray preview;
    std::string msg;
    ASSERT_TRUE(FilletPreview(Doc, Pick(l, 0, {5, 0}), Pick(l, 1, {10, 5}), 0, 2, preview, msg));
    ExpectPt(preview.front(), {8, 0});
    ExpectPt(preview.back(), {10, 2});
    // Clicked in either order: the same arc from the first line's end to the second line's start.
    for (bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        Reset();
        l = AddPoly(Doc, okPolyline, {{0, 0}, {10, 0}, {10, 10}});
        l->SetAttrValue("GEOBJ_ID", "4");
        TFilletPick p1 = Pick(l, 0, {5, 0}), p2 = Pick(l, 1, {10, 5});
        if (swapped) std::swap(p1, p2);
        // The arc is an object of its own and cannot sit inside the polyline: l keeps the part
        // before the corner, and the part after it becomes a new polyline.
        ASSERT_TRUE(ApplyFillet(Doc, p1, p2, 0, 2, msg)) << msg;
        const auto lines = OfKind(okPolyline);
        ASSERT_EQ(lines.size(), 2u);
        ExpectCoords(Coords(l), {{0, 0}, {8, 0}});
        auto* second = static_cast<TPolyEnt*>(lines[1]);
        ExpectCoords(Coords(second), {{10, 2}, {10, 10}});
        EXPECT_EQ(second->GetAttrValue("GEOBJ_ID"), "");
        EXPECT_EQ(l->GetAttrValue("GEOBJ_ID"), "4");
        EXPECT_EQ(Doc.FindById(corner), nullptr);
        const auto arcs = OfKind(okArc);
        ASSERT_EQ(arcs.size(), 1u);
        auto* arc = static_cast<TArcEnt*>(arcs[0]);
        EXPECT_EQ(arc->Pts[0], l->Rings[0].back());
        EXPECT_EQ(arc->Pts[1], second->Rings[0].front());
        const TArcGeom g = Geom(arc);
        ExpectPt(g.Centre, {8, 2});
        EXPECT_NEAR(g.Radius, 2, 1e-9);
        // The arc's middle lies on the corner's side of the centre, at -45°; the long way round
        // the same circle would put it on the opposite side.
        ExpectPt(ArcPointAt(g, 0.5), {8 + std::sqrt(2.0), 2 - std::sqrt(2.0)});
    }
}

TEST_F(Fillet, PolygonCornerIsChamferedButNotFilleted) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10);
    std::string msg;
    EXPECT_FALSE(ApplyFillet(Doc, Pick(sq, 0, {5, 0}), Pick(sq, 1, {10, 5}), 0, 1, msg));
    EXPECT_EQ(msg, "Poligon sarka nem kerekíthető le (a poligon nem tartalmazhat ívet); 0 sugár vagy letörés "
                   "lehetséges.");
    ASSERT_TRUE(ApplyFillet(Doc, Pick(sq, 0, {5, 0}), Pick(sq, 1, {10, 5}), 1, 1, msg)) << msg;
    ExpectCoords(Coords(sq), {{0, 0}, {9, 0}, {10, 1}, {10, 10}, {0, 10}});
    // The corner at the ring's start: the closing segment comes before it.
    ASSERT_TRUE(ApplyFillet(Doc, Pick(sq, 4, {0, 5}), Pick(sq, 0, {5, 0}), 1, 1, msg)) << msg;
    ExpectCoords(Coords(sq), {{0, 1}, {1, 0}, {9, 0}, {10, 1}, {10, 10}, {0, 10}});
}

TEST_F(Fillet, KeptSideAndRoom) {
    TPolyEnt* a = AddLine(Doc, {0, 0}, {8, 0});
    TPolyEnt* b = AddLine(Doc, {10, 2}, {10, 10});
    TFilletGeom g;
    std::string msg;
    // A click on the corner's projection: the segment's middle decides, which keeps the start.
    ASSERT_TRUE(ComputeFillet(Doc, Pick(a, 0, {10, 3}), Pick(b, 0, {10, 6}), 1, 1, g, msg)) << msg;
    // (10, 3) projects onto the corner (10, 0) itself, while the middle (4, 0) lies on the start's
    // side; false means that the start is kept.
    EXPECT_FALSE(g.KeepEndA);
    EXPECT_TRUE(g.KeepEndB);
    // The kept part of a middle segment: more segments would have to go.
    TPolyEnt* three = AddPoly(Doc, okPolyline, {{0, 20}, {4, 20}, {8, 20}});
    TPolyEnt* up = AddLine(Doc, {10, 22}, {10, 30});
    // The lines meet at (10, 20). Keeping the clicked start of segment 0 would mean dropping
    // segment 1, from (4, 20) to (8, 20), as well.
    EXPECT_FALSE(ComputeFillet(Doc, Pick(three, 0, {2, 20}), Pick(up, 0, {10, 25}), 1, 1, g, msg));
    EXPECT_EQ(msg,
              "Csak a vonallánc végszakasza kerekíthető le / törhető le (a levágandó oldalon nem lehet több "
              "szakasz).");
    // Tangent lengths: up to 1 mm short of the neighbouring vertex.
    TPolyEnt* l = AddPoly(Doc, okPolyline, {{0, 50}, {10, 50}, {10, 53}});
    // The second side is 3 long: 2.998 leaves 2 mm of it, 2.9995 only 0.5 mm.
    EXPECT_TRUE(ComputeFillet(Doc, Pick(l, 0, {5, 50}), Pick(l, 1, {10, 52}), 0, 2.998, g, msg));
    EXPECT_FALSE(ComputeFillet(Doc, Pick(l, 0, {5, 50}), Pick(l, 1, {10, 52}), 0, 2.9995, g, msg));
    EXPECT_EQ(msg, "A sugár / távolság túl nagy: túlnyúlik a szomszédos töréspontokon.");
    EXPECT_FALSE(ComputeFillet(Doc, Pick(a, 0, {4, 0}), Pick(b, 0, {10, 6}), 1, 9.9995, g, msg));
    EXPECT_EQ(msg, "A sugár / távolság túl nagy: túlnyúlik az első vonal megmaradó töréspontján.");
    TPolyEnt* shortUp = AddLine(Doc, {10, 2}, {10, 5});
    // Here only the second line is too short: its far end is 5 from the corner, the first one's
    // 10.
    EXPECT_FALSE(ComputeFillet(Doc, Pick(a, 0, {4, 0}), Pick(shortUp, 0, {10, 4}), 1, 6, g, msg));
    EXPECT_EQ(msg, "A sugár / távolság túl nagy: túlnyúlik a második vonal megmaradó töréspontján.");
}

TEST_F(Fillet, Refusals) {
    TPolyEnt* a = AddLine(Doc, {0, 0}, {8, 0});
    TPolyEnt* b = AddLine(Doc, {10, 2}, {10, 10});
    TPolyEnt* parallel = AddLine(Doc, {0, 5}, {8, 5});
    // Short parallel sides at grid coordinates, parallel only within the coordinates' rounding.
    TPolyEnt* gridA = AddLine(Doc, {650021.530, 250022.862}, {650021.554, 250022.938});
    TPolyEnt* gridB = AddLine(Doc, {650022.097, 250023.997}, {650022.121, 250024.073});
    TPolyEnt* sq = AddSquare(Doc, {50, 0}, 10);
    sq->Rings.push_back(AddSquare(Doc, {52, 2}, 2)->Rings[0]);
    TPolyEnt* four = AddPoly(Doc, okPolyline, {{0, 20}, {10, 20}, {10, 30}, {20, 30}});
    // The second segment rises only 0.000005 over a length of 10, too little to count as a corner.
    TPolyEnt* straight = AddPoly(Doc, okPolyline, {{0, 40}, {10, 40}, {20, 40.000005}});
    TPolyEnt* cornered = AddPoly(Doc, okPolyline, {{0, 60}, {10, 60}, {10, 70}});
    // Layer 5 takes lines only, and its name appears in the message. Layer 9 is not added to the
    // template, so the message for it carries no name.
    AddLayer(Doc, 5).geometry = lgLine;
    Doc.Template->Layers.back()->name = "Utak";
    TPolyEnt* road = AddPoly(Doc, okPolyline, {{0, 80}, {10, 80}, {10, 90}}, 5);
    TPolyEnt* nowhere = AddPoly(Doc, okPolyline, {{0, 100}, {10, 100}, {10, 110}}, 9);
    struct TCase {
        TFilletPick A, B;
        int32_t Mode;
        double Value;
        std::string Msg;
    };
    const TCase cases[] = {
        {Pick(a, 0, {4, 0}), Pick(b, 0, {10, 6}), 0, -1, "A sugár / távolság nem lehet negatív."},
        {Pick(sq, 0, {55, 0}), Pick(sq, 0, {53, 2}, 1), 1, 1, "A két szakasz nem szomszédos."},
        {Pick(four, 0, {5, 20}), Pick(four, 2, {15, 30}), 1, 1,
         "Ugyanazon objektumnak csak két szomszédos szakasza között lehet."},
        {Pick(a, 0, {4, 0}), Pick(sq, 3, {50, 5}), 1, 1,
         "Két külön objektumnál csak vonal / vonallánc lehet (poligonnál a két szakasz egy poligoné "
         "legyen)."},
        {Pick(a, 0, {4, 0}), Pick(parallel, 0, {4, 5}), 1, 1, "A két szakasz párhuzamos."},
        {Pick(gridA, 0, {650021.542, 250022.9}), Pick(gridB, 0, {650022.109, 250024.035}), 1, 0.01,
         "A két szakasz párhuzamos."},
        {Pick(straight, 0, {5, 40}), Pick(straight, 1, {15, 40}), 1, 1, "A két szakasz egy egyenesbe esik."},
        {Pick(cornered, 0, {5, 60}), Pick(cornered, 1, {10, 65}), 1, 0,
         "Itt már sarok van (0 sugár / távolság: nincs mit módosítani)."},
        {Pick(road, 0, {5, 80}), Pick(road, 1, {10, 85}), 0, 1,
         "A(z) „Utak” réteg nem fogad ívet: a lekerekítés nem hajtható végre (0 sugár vagy letörés "
         "lehetséges)."},
        {Pick(nowhere, 0, {5, 100}), Pick(nowhere, 1, {10, 105}), 0, 1,
         "A réteg nem fogad ívet: a lekerekítés nem hajtható végre."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Msg);
        // The cases share one set of objects, which works only as long as a refusal changes
        // nothing; the hash checks that.
        const uint64_t before = Doc.ContentHash();
        std::string msg;
        EXPECT_FALSE(ApplyFillet(Doc, c.A, c.B, c.Mode, c.Value, msg));
        EXPECT_EQ(msg, c.Msg);
        EXPECT_EQ(Doc.ContentHash(), before);
    }
}

TEST_F(Fillet, ShortLinesWhereverTheMapLies) {
    // A 1.2 cm line and a 1.2 cm one at right angles to it, their lines meeting at (0.02, 0):
    // joined at the corner, and rounded with a radius of 4 mm.
    for (const double r : {0.0, 0.004})
        for (TPt at : MapPlacements) {
            SCOPED_TRACE(testing::Message() << "radius " << r << " at " << at.X << ", " << at.Y);
            Reset();
            auto p = [&](double x, double y) { return TPt{at.X + x, at.Y + y}; };
            TPolyEnt* a = AddLine(Doc, p(0, 0), p(0.012, 0));
            TPolyEnt* b = AddLine(Doc, p(0.02, 0.008), p(0.02, 0.02));
            std::string msg;
            ASSERT_TRUE(ApplyFillet(Doc, Pick(a, 0, p(0.006, 0)), Pick(b, 0, p(0.02, 0.014)), 0, r, msg))
                << msg;
            // At a right angle each line ends r from the corner (0.02, 0): for 0.004 that is x =
            // 0.016 and y = 0.004. With 0 both end in the corner itself.
            ExpectCoords(Coords(a), {p(0, 0), p(0.02 - r, 0)});
            ExpectCoords(Coords(b), {p(0.02, r), p(0.02, 0.02)});
            if (r == 0) {
                EXPECT_EQ(a->Rings[0].back(), b->Rings[0].front());
                continue;
            }
            const auto arcs = OfKind(okArc);
            ASSERT_EQ(arcs.size(), 1u);
            const TArcGeom g = Geom(static_cast<TArcEnt*>(arcs[0]));
            ExpectPt(g.Centre, p(0.016, 0.004));
            EXPECT_NEAR(g.Radius, r, 1e-9);
        }
}

// The arc leaves the first line and joins the second without a kink, wherever the corner lies.
TEST_F(Fillet, RandomFilletsMeetBothLinesTangentially) {
    std::mt19937 rng(4132);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int32_t round = 0; round < 50; ++round) {
        Reset();
        const TPt q{650000 + 1000 * unit(rng), 250000 + 1000 * unit(rng)};
        const double a1 = 2 * std::numbers::pi * unit(rng);
        // From 0.35 to 2.75 radians, about 20° to 158°: clear of 0 and 180°, where the two lines
        // would not meet in a corner.
        const double theta = 0.35 + 2.4 * unit(rng); // between the two kept directions
        const double a2 = a1 + (unit(rng) < 0.5 ? theta : -theta);
        const TPt d1{std::cos(a1), std::sin(a1)}, d2{std::cos(a2), std::sin(a2)};
        // The first line runs towards the corner and the second away from it, each with its near
        // end 1 unit off, so both follow the arc's own direction of travel.
        TPolyEnt* l1 = AddLine(Doc, q + d1 * 10, q + d1 * 1);
        TPolyEnt* l2 = AddLine(Doc, q + d2 * 1, q + d2 * 10);
        // The distance from the corner to the points of contact, 1.5 to 7.5: beyond the near ends
        // at 1, so both lines are trimmed, and short of the far ends at 10.
        const double f = 1.5 + 6 * unit(rng);
        // The radius and the tangent length f are the legs of a right triangle with half of theta
        // at the corner: 90° and f = 2 give r = 2.
        const double r = f * std::tan(theta / 2);
        std::string msg;
        ASSERT_TRUE(ApplyFillet(Doc, Pick(l1, 0, q + d1 * 5), Pick(l2, 0, q + d2 * 5), 0, r, msg)) << msg;
        auto* arc = static_cast<TArcEnt*>(OfKind(okArc).at(0));
        const TArcGeom g = Geom(arc);
        EXPECT_NEAR(g.Radius, r, 1e-9 * r);
        // The direction of travel at fraction s of the arc: the radius direction turned by 90°,
        // and reversed for a clockwise sweep.
        auto tangent = [&](double s) {
            const double ang = g.Start + s * g.Sweep;
            const double sign = g.Sweep > 0 ? 1 : -1;
            return TPt{-std::sin(ang) * sign, std::cos(ang) * sign};
        };
        // The arc tangent of cross and dot product stays accurate for tiny angles, where an arc
        // cosine would lose the digits that 1e-9 needs.
        auto angleBetween = [](TPt u, TPt v) {
            return std::fabs(std::atan2(u.X * v.Y - u.Y * v.X, Dot(u, v)));
        };
        const TPtArray c1 = Coords(l1), c2 = Coords(l2);
        EXPECT_EQ(arc->Pts[0], l1->Rings[0].back());
        EXPECT_EQ(arc->Pts[1], l2->Rings[0].front());
        EXPECT_LT(angleBetween(tangent(0), UnitVector(c1[1] - c1[0])), 1e-9);
        EXPECT_LT(angleBetween(tangent(1), UnitVector(c2[1] - c2[0])), 1e-9);
    }
}

} // namespace
