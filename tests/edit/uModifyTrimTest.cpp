/*
 * Trims lines, polygons, circles and arcs at cutting edges, with a click choosing the part to
 * remove. The cuts on the object are found first, then the part around the click is dropped and
 * the trimmed object keeps its id and data on one remaining piece, while a second piece becomes a
 * new object. Cutting lines that may be changed receive the cut as a vertex, so that object and
 * edge share one point id. TrimPreview has to be called before TrimObject, which changes the
 * geometry both work from. Refused trims are recognised by their message.
 */
#include "edit/ModifyFixture.h"

#include "parcel/uAreaDivide.h"

#include <numbers>
#include <random>

namespace {

using Trim = ModifyFixture;

TEST_F(Trim, PolylineCutOnceLosesThePartBeforeTheCut) {
    TPolyEnt* l = AddLine(Doc, {0, 0}, {20, 0});
    TPolyEnt* cutter = AddLine(Doc, {5, -5}, {5, 5});
    std::string msg;
    ASSERT_TRUE(TrimObject(Doc, l, {cutter}, {2, 0}, msg)) << msg;
    ExpectCoords(Coords(l), {{5, 0}, {20, 0}});
    ExpectCoords(Coords(cutter), {{5, -5}, {5, 0}, {5, 5}});
    // Equal ids, not just equal coordinates: the cut is one point used by both lines.
    EXPECT_EQ(l->Rings[0].front(), cutter->Rings[0][1]);
}

TEST_F(Trim, MiddleBetweenTwoEdgesIsRemoved) {
    TPolyEnt* l = AddLine(Doc, {0, 0}, {20, 0});
    l->SetAttrValue("GEOBJ_ID", "9");
    const TMapObjList edges{AddLine(Doc, {5, -5}, {5, 5}), AddLine(Doc, {15, -5}, {15, 5})};
    TPtArray preview;
    TrimPreview(preview, Doc, l, edges, {10, 0});
    // The preview holds the part that will disappear, here the 10 m between the two cuts.
    ExpectCoords(preview, {{5, 0}, {15, 0}});
    std::string msg;
    ASSERT_TRUE(TrimObject(Doc, l, edges, {10, 0}, msg)) << msg;
    const auto lines = OfKind(okPolyline);
    // The trimmed line, the two edges and the new piece beyond the second cut.
    ASSERT_EQ(lines.size(), 4u);
    ExpectCoords(Coords(l), {{0, 0}, {5, 0}});
    auto* outer = static_cast<TPolyEnt*>(lines.back());
    ExpectCoords(Coords(outer), {{15, 0}, {20, 0}});
    // The identifier stays with the original object; a copy on the new piece would give two
    // objects the same one.
    EXPECT_EQ(outer->GetAttrValue("GEOBJ_ID"), "");
    EXPECT_EQ(l->GetAttrValue("GEOBJ_ID"), "9");
}

TEST_F(Trim, CutsOfAPolyline) {
    // Own ends are not cuts; an interior vertex is one and is reused; two edges within 1 mm are one cut.
    TPolyEnt* l = AddPoly(Doc, okPolyline, {{0, 0}, {10, 0}, {20, 0}});
    const TMapObjList edges{AddLine(Doc, {0, -5}, {0, 5}), AddLine(Doc, {20, -5}, {20, 5}),
                            AddLine(Doc, {10, -5}, {10, 5}), AddLine(Doc, {15, -5}, {15, 5}),
                            AddLine(Doc, {15.0005, -5}, {15.0005, 5})};
    TCutList cuts;
    CollectPolylineCuts(cuts, Doc, l, edges);
    ASSERT_EQ(cuts.size(), 2u);
    // Pos is the segment index plus the fraction along it: the vertex at (10, 0) is 1, and x = 15
    // is halfway along segment 1, so 1.5.
    EXPECT_NEAR(cuts[0].Pos, 1, 1e-12);
    EXPECT_NEAR(cuts[1].Pos, 1.5, 1e-12);
    // Of two edges that fall together as one cut, the earlier in the list is kept as its cutter.
    EXPECT_EQ(cuts[1].Cutter, edges[3]);
    const int32_t corner = l->Rings[0][1];
    const int32_t points = PointCount();
    std::string msg;
    // The click at x = 12 has position 1.2, between the cuts 1 and 1.5, so the stretch from 10 to
    // 15 goes.
    ASSERT_TRUE(TrimObject(Doc, l, edges, {12, 0}, msg)) << msg;
    ExpectCoords(Coords(l), {{0, 0}, {10, 0}});
    EXPECT_EQ(l->Rings[0].back(), corner);
    EXPECT_EQ(PointCount(), points + 1); // only the cut at 15 is new
}

TEST_F(Trim, LockedEdgesAndArcsCutWithoutReceivingTheVertex) {
    AddLayer(Doc, 0);
    AddLayer(Doc, 3).locked = true;
    TPolyEnt* l = AddLine(Doc, {0, 0}, {20, 0});
    TPolyEnt* locked = AddLine(Doc, {5, -5}, {5, 5}, 3);
    // Meets the line at x = 15; its other crossing of the axis, x = 25, is past the line's end.
    TArcEnt* circle = AddCircle({20, 0}, 5);
    std::string msg;
    ASSERT_TRUE(TrimObject(Doc, l, {locked, circle}, {10, 0}, msg)) << msg;
    EXPECT_EQ(locked->Rings[0].size(), 2u);
    EXPECT_EQ(circle->Kind, okCircle);
    // The circle still has its single defining point, so the cut at x = 15 was not added to it.
    EXPECT_EQ(circle->Pts.size(), 1u);
    ExpectCoords(Coords(l), {{0, 0}, {5, 0}});
    ExpectCoords(Coords(static_cast<TPolyEnt*>(OfKind(okPolyline).back())), {{15, 0}, {20, 0}});
    // An arc never cuts a polygon.
    TPolyEnt* sq = AddSquare(Doc, {100, 0}, 10);
    // The circle does cross the bottom side, at x = 102 and 108, and the trim is refused all the
    // same.
    EXPECT_FALSE(TrimObject(Doc, sq, {AddCircle({105, 0}, 3)}, {105, 5}, msg));
    EXPECT_EQ(msg, "A vágóélek nem vágják ketté a poligont.");
}

TEST_F(Trim, PolygonKeepsTheOtherPieceWithItsIdAndData) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10);
    sq->SetAttrValue("GEOBJ_ID", "31");
    TPolyEnt* cut = AddLine(Doc, {4, -1}, {4, 11});
    TPtArray preview;
    TrimPreview(preview, Doc, sq, {cut}, {2, 5});
    EXPECT_EQ(preview.size(), 5u);
    // The clicked strip is 4 by 10. The absolute value is taken because the sign of the area
    // depends on the direction of the ring.
    EXPECT_NEAR(std::fabs(PolygonArea(preview)), 40, 1e-6);
    std::string msg;
    ASSERT_TRUE(TrimObject(Doc, sq, {cut}, {2, 5}, msg)) << msg;
    EXPECT_EQ(OfKind(okPolygon).size(), 1u);
    EXPECT_EQ(sq->GetAttrValue("GEOBJ_ID"), "31");
    EXPECT_NEAR(std::fabs(PolygonArea(Coords(sq))), 60, 1e-6);
    // The new corners are shared with the cutting line; the two left corners are gone.
    EXPECT_EQ(cut->Rings[0].size(), 4u);
    for (int32_t id : sq->Rings[0]) EXPECT_GE(At(id).X, 4 - 1e-9);
    // Two ends of the cutting line, two cuts and the two right corners of the square.
    EXPECT_EQ(PointCount(), 6);
}

TEST_F(Trim, ThreeStripsClickedInTheMiddle) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 9);
    sq->SetAttrValue("GEOBJ_ID", "1");
    const TMapObjList edges{AddLine(Doc, {3, -1}, {3, 10}), AddLine(Doc, {6, -1}, {6, 10})};
    std::string msg;
    ASSERT_TRUE(TrimObject(Doc, sq, edges, {4.5, 4.5}, msg)) << msg;
    const auto polygons = OfKind(okPolygon);
    // Each strip is 3 by 9 = 27. With the middle one gone the outer two no longer touch, so the
    // polygon becomes two objects and the original keeps its data.
    ASSERT_EQ(polygons.size(), 2u);
    EXPECT_EQ(polygons[0], sq);
    EXPECT_EQ(polygons[1]->GetAttrValue("GEOBJ_ID"), "");
    for (TMapObject* p : polygons)
        EXPECT_NEAR(std::fabs(PolygonArea(Coords(static_cast<TPolyEnt*>(p)))), 27, 1e-6);
}

TEST_F(Trim, Circles) {
    TArcEnt* c = AddCircle({0, 0}, 10);
    TPolyEnt* chord = AddLine(Doc, {6, -20}, {6, 20});
    std::string msg;
    ASSERT_TRUE(TrimObject(Doc, c, {chord}, {10, 0}, msg)) << msg;
    // Trimming turns the circle into an arc within the same object, so c stays valid.
    EXPECT_EQ(c->Kind, okArc);
    const TArcGeom g = Geom(c);
    ExpectPt(ArcPointAt(g, 0.5), {-10, 0});
    // The chord at x = 6 meets the circle at y = 8 and -8, since 36 + 64 = 100. The arc runs
    // counter-clockwise from the upper cut through (-10, 0) to the lower one, away from the click.
    ExpectPt(ArcPointAt(g, 0), {6, 8});
    ExpectPt(ArcPointAt(g, 1), {6, -8});
    EXPECT_EQ(chord->Rings[0].size(), 4u); // the chord shares both new ends

    // Empties the document, so the objects made before it must not be used again and c is assigned
    // anew.
    Reset();
    c = AddCircle({0, 0}, 10);
    // This edge starts at the centre and leaves the circle once, at (10, 0); one cut does not
    // divide a circle into two parts.
    EXPECT_FALSE(TrimObject(Doc, c, {AddLine(Doc, {0, 0}, {20, 0})}, {0, 10}, msg));
    EXPECT_EQ(msg, "A kört legalább két helyen kell metszeniük a vágóéleknek.");
}

TEST_F(Trim, ArcsAndClicksBeyondTheirEnds) {
    // A quarter from (10, 0) to (0, 10) counter-clockwise; a line crossing it at 45 degrees.
    TArcEnt* a = AddArc({10, 0}, {0, 10}, std::tan(std::numbers::pi / 8));
    const TArcGeom g = Geom(a);
    // Beyond the end: the nearer end decides.
    EXPECT_DOUBLE_EQ(ArcParamClamped(g, {-5, 8}), 1);
    EXPECT_DOUBLE_EQ(ArcParamClamped(g, {8, -5}), 0);
    TPolyEnt* cut = AddLine(Doc, {0, 0}, {20, 20});
    std::string msg;
    ASSERT_TRUE(TrimObject(Doc, a, {cut}, {-5, 8}, msg)) << msg;
    const TArcGeom after = Geom(a);
    // The click counts as parameter 1, so the half after the 45 degree crossing is removed and
    // half the sweep remains.
    EXPECT_NEAR(after.Sweep, std::numbers::pi / 4, 1e-9);
    ExpectPt(ArcPointAt(after, 1), {10 / std::sqrt(2), 10 / std::sqrt(2)});
    EXPECT_EQ(cut->Rings[0].size(), 3u);

    Reset();
    a = AddArc({10, 0}, {0, 10}, std::tan(std::numbers::pi / 8));
    // Extended backwards this edge would reach the arc at (10, 0), but edges cut only where they
    // actually run.
    EXPECT_FALSE(TrimObject(Doc, a, {AddLine(Doc, {20, 0}, {30, 0})}, {0, 10}, msg));
    EXPECT_EQ(msg, "Az ívet nem metszik a vágóélek.");
    EXPECT_FALSE(TrimObject(Doc, AddLine(Doc, {0, 50}, {10, 50}), {}, {5, 50}, msg));
    EXPECT_EQ(msg, "A vonallánc nem metszi a vágóéleket.");
}

TEST_F(Trim, AtAShortEdgeStartingOnTheObjectWhereverTheMapLies) {
    // A 1.2 cm line whose middle is the start of a 1.2 cm cutting edge, the same eight times as
    // large, and a quarter circle of radius 2.5 cm on which a 1.5 cm cutting edge starts; the click
    // removes the part before the cut of the line, after the cut of the arc. An edge that starts
    // 1e-6 m off the line cuts it nowhere.
    struct TCase {
        const char* Name;
        double Scale;
        bool Arc;
        double Off; // metres the edge starts off the line
    };
    const TCase cases[] = {
        {"1.2 cm line", 1, false, 0},
        {"10 cm line", 8, false, 0},
        {"arc", 1, true, 0},
        {"edge 1e-6 m off the line", 1, false, 1e-6},
    };
    for (const TCase& c : cases)
        for (TPt at : MapPlacements) {
            SCOPED_TRACE(testing::Message() << c.Name << " at " << at.X << ", " << at.Y);
            Reset();
            // Maps the small local drawing to the placement, so that the same shape is tried at
            // each coordinate of MapPlacements.
            auto p = [&](double x, double y) { return TPt{at.X + c.Scale * x, at.Y + c.Scale * y}; };
            std::string msg;
            if (c.Arc) {
                // Lengths of 15, 20, 25 and 7, 24, 25 put both the cut (0.015, 0.02) and the click
                // (0.007, 0.024) on the circle of radius 0.025.
                TArcEnt* a = AddArc(p(0.025, 0), p(0, 0.025), std::tan(std::numbers::pi / 8));
                TPolyEnt* edge = AddLine(Doc, p(0.015, 0.02), p(0.006, 0.008)); // inwards
                const bool done = TrimObject(Doc, a, {edge}, p(0.007, 0.024), msg);
                EXPECT_TRUE(done) << msg;
                if (!done) continue;
                // The arc's end point becomes the very point the edge starts with; no second point
                // is made beside it.
                EXPECT_EQ(a->Pts[1], edge->Rings[0].front());
                ExpectPt(ArcPointAt(Geom(a), 1), p(0.015, 0.02));
                continue;
            }
            TPolyEnt* l = AddLine(Doc, p(0, 0), p(0.012, -0.002));
            // Off along the edge, away from the line.
            const TPt start = TPt{0.006, -0.001} + TPt{0.007, 0.01} * (c.Off / std::hypot(0.007, 0.01));
            TPolyEnt* edge = AddLine(Doc, p(start.X, start.Y), p(0.013, 0.009));
            // Clicks a quarter of the way along, before the cut in the middle.
            const bool done = TrimObject(Doc, l, {edge}, p(0.003, -0.0005), msg);
            EXPECT_EQ(done, c.Off == 0) << msg;
            if (c.Off > 0) {
                EXPECT_EQ(msg, "A vonallánc nem metszi a vágóéleket.");
                continue;
            }
            if (!done) continue;
            EXPECT_EQ(l->Rings[0].front(), edge->Rings[0].front());
            ExpectCoords(Coords(l), {p(0.006, -0.001), p(0.012, -0.002)});
        }
}

// Random lines cut by random edges: the kept pieces and the removed part make up the line; every
// new vertex lies on the trimmed line and on its cutting edge, which shares it.
TEST_F(Trim, RandomCasesKeepLengthAndShareVertices) {
    // A fixed seed makes the run repeatable.
    std::mt19937 rng(4130);
    std::uniform_real_distribution<double> coord(-50, 50);
    int32_t trimmed = 0;
    for (int32_t round = 0; round < 60; ++round) {
        Reset();
        TPolyEnt* l = AddPoly(Doc, okPolyline,
                              {{coord(rng), coord(rng)}, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}});
        TMapObjList edges;
        for (int32_t i = 0; i < 3; ++i)
            edges.push_back(AddLine(Doc, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}));
        const TPtArray c = Coords(l);
        // On the first segment, 37 % of the way along.
        const TPt click = c[0] + (c[1] - c[0]) * 0.37;
        const double whole = Length(l);
        TPtArray removed;
        TrimPreview(removed, Doc, l, edges, click);
        // Taken just before the trim, so that ids from here on belong to objects the trim created.
        const int32_t limit = Doc.NextId;
        std::string msg;
        // A round in which no edge crosses the line has nothing to compare.
        if (!TrimObject(Doc, l, edges, click, msg)) continue;
        ++trimmed;
        double kept = 0;
        std::vector<TPolyEnt*> pieces;
        for (TMapObject* o : OfKind(okPolyline))
            if (std::find(edges.begin(), edges.end(), o) == edges.end()) {
                pieces.push_back(static_cast<TPolyEnt*>(o));
                kept += Length(static_cast<TPolyEnt*>(o));
            }
        // Relative tolerance, because the random lines differ in length.
        EXPECT_NEAR(kept + PolylineLength(removed, false), whole, whole * 1e-9);
        for (const auto& o : Doc.Objects) {
            if (o->GetKind() != okPoint || o->Id < limit) continue;
            const TPt p = At(o->Id);
            bool onPiece = false, onEdge = false;
            for (TPolyEnt* kept : pieces) onPiece |= kept->HasPoint(o->Id);
            for (TMapObject* e : edges) {
                auto* edge = static_cast<TPolyEnt*>(e);
                if (!edge->HasPoint(o->Id)) continue;
                onEdge = true;
                EXPECT_LT(DistPtPolyline(p, Coords(edge), false), 1e-6);
            }
            // A new point that no piece uses would be a leftover of the trim.
            EXPECT_TRUE(onPiece);
            EXPECT_TRUE(onEdge);
        }
    }
    // Without this the test could pass with each round skipped above.
    EXPECT_GT(trimmed, 10);
}

} // namespace
