/*
 * Checks the geometry helpers for parcel pieces on small shapes whose areas can be worked out by
 * hand. Rings are built as literals or by Square, and Piece turns them into a TDivPiece whose Area
 * matches its rings before a helper sees it. Coordinates are in metres, so Tol is 1 cm, and many
 * cases sit a few millimetres on either side of it. Helpers that edit in place are checked for the
 * resulting rings and area as well as for the flag they report.
 */
#include "eing/dat/uDatPieces.h"

#include <gtest/gtest.h>

namespace {

constexpr double Tol = 0.01;

TDivPiece Piece(TPtArray outer, TRingArray holes = {}) {
    TDivPiece p;
    p.Outer = std::move(outer);
    p.Holes = std::move(holes);
    // Area comes last because PieceArea reads the rings just moved in.
    p.Area = PieceArea(p);
    return p;
}

// Clockwise, as pieces keep their outer rings.
TPtArray Square(double x, double y, double side) {
    return {{x, y}, {x, y + side}, {x + side, y + side}, {x + side, y}};
}

TEST(DatPieces, CleaningRemovesRepeatsAndSpikes) {
    const struct {
        const char* Name;
        TPtArray Ring;
        size_t Left;
        bool Valid;
    } cases[] = {
        {"repeat within 1 cm", {{0, 0}, {0, 10}, {0.005, 10.005}, {10, 10}, {10, 0}}, 4, true},
        // A-B-C-B-D: the spike to C folds back and goes with one B.
        {"spike", {{0, 0}, {0, 10}, {5, 15}, {0, 10}, {10, 10}, {10, 0}}, 4, true},
        {"two left", {{0, 0}, {10, 0}, {10.005, 0}}, 2, false},
    };
    for (const auto& c : cases) {
        TPtArray ring = c.Ring;
        bool changed = false;
        EXPECT_EQ(CleanRing(ring, Tol, changed), c.Valid) << c.Name;
        EXPECT_TRUE(changed) << c.Name;
        EXPECT_EQ(ring.size(), c.Left) << c.Name;
    }
    TPtArray clean = Square(0, 0, 10);
    // Starts as true, so the check below proves that CleanRing clears the flag itself when nothing
    // changes.
    bool changed = true;
    EXPECT_TRUE(CleanRing(clean, Tol, changed));
    EXPECT_FALSE(changed);
}

TEST(DatPieces, InvalidHoleIsDroppedAndThePieceStays) {
    // In the first hole (4, 2) and (4.004, 2) merge, which leaves two points and no ring. The
    // second is a triangle of 2 m², hence 100 - 2 = 98.
    TDivPiece p = Piece(Square(0, 0, 10), {{{2, 2}, {4, 2}, {4.004, 2}}, {{5, 5}, {7, 5}, {7, 7}}});
    bool changed = false;
    ASSERT_TRUE(CleanPiece(p, Tol, changed));
    EXPECT_TRUE(changed);
    ASSERT_EQ(p.Holes.size(), 1u);
    EXPECT_EQ(p.Holes[0][0].X, 5);
    EXPECT_NEAR(p.Area, 98, 1e-9);
}

TEST(DatPieces, ShapeComparisons) {
    const TDivPiece square = Piece(Square(0, 0, 10));
    const TDivPiece shifted = Piece(Square(0.006, 0.006, 10));
    // Two corners move by 6 mm, within Tol, but the area grows by 10 * 0.006 = 0.06 m². Near
    // corners alone do not make two shapes the same.
    TDivPiece sideMoved = Piece({{0, 0}, {0, 10}, {10.006, 10}, {10.006, 0}});
    const TDivPiece extra = Piece({{0, 0}, {0, 5}, {0, 10}, {10, 10}, {10, 0}});
    EXPECT_TRUE(SamePieceShape(square, shifted, Tol));
    EXPECT_NEAR(sideMoved.Area - square.Area, 0.06, 1e-9);
    EXPECT_FALSE(SamePieceShape(square, sideMoved, Tol));
    EXPECT_FALSE(SamePieceLoose(square, sideMoved, Tol));
    EXPECT_FALSE(SamePieceShape(square, extra, Tol));
    // The order of arguments matters: the second piece must hold the corners of the first and may
    // add points along its sides.
    EXPECT_TRUE(PieceRefines(square, extra, Tol));
    EXPECT_FALSE(PieceRefines(extra, square, Tol));
    EXPECT_TRUE(SamePieceLoose(extra, square, Tol));
    EXPECT_TRUE(SameOuterRing(square, shifted, Tol));
    EXPECT_FALSE(SameOuterRing(square, extra, Tol));
    EXPECT_EQ(CountSharedVertices(extra, square, Tol), 4);
}

TEST(DatPieces, InsertingPointsOntoEdges) {
    TPtArray ring = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    InsertVerticesOnRing(ring, {{0, 0.005}, {0, 4}, {0, 4.005}, {0, 6}, {0.02, 8}, {5, 10.004}}, Tol);
    // 0.005 is at the end of the edge, 4.005 within 1 cm of 4, (0.02, 8) too far from the edge.
    const TPtArray want = {{0, 0}, {0, 4}, {0, 6}, {0, 10}, {5, 10.004}, {10, 10}, {10, 0}};
    EXPECT_EQ(ring, want);

    TDivPiece p = Piece(Square(0, 0, 10));
    EXPECT_FALSE(InsertPointOnPiece(p, {0.004, 0.004}, Tol, Tol)); // a vertex is near
    EXPECT_FALSE(InsertPointOnPiece(p, {5, 10.02}, Tol, Tol));     // beyond reach
    EXPECT_TRUE(InsertPointOnPiece(p, {5, 10.004}, Tol, Tol));
    EXPECT_EQ(p.Outer[2], (TPt{5, 10.004}));
    // The new point adds a triangle of 10 * 0.004 / 2 = 0.02 m², so the insertion has to refresh
    // Area too.
    EXPECT_NEAR(p.Area, 100.02, 1e-9);
}

TEST(DatPieces, InnerPointOfAPieceWhoseLabelPointFallsInAHole) {
    // The label point stays inside the outer ring (for a C shape too), so a hole around it is the
    // case the triangles near the edges serve.
    const TDivPiece ring = Piece(Square(0, 0, 10), {{{2, 2}, {8, 2}, {8, 8}, {2, 8}}});
    ASSERT_FALSE(PointInDivPiece(PolygonLabelPoint(ring.Outer), ring));
    EXPECT_TRUE(PointInDivPiece(InnerPointOfPiece(ring), ring));
    const TDivPiece c = Piece({{0, 0}, {0, 10}, {10, 10}, {10, 8}, {2, 8}, {2, 2}, {10, 2}, {10, 0}});
    EXPECT_TRUE(PointInDivPiece(InnerPointOfPiece(c), c));
}

TEST(DatPieces, DatParcelAtAndDifference) {
    TDatChangePlan plan;
    plan.Parcels.resize(2);
    plan.Parcels[0].Piece = Piece(Square(0, 0, 10));
    plan.Parcels[1].Piece = Piece(Square(10, 0, 10));
    EXPECT_EQ(DatParcelAt(plan, {15, 5}), 1);
    EXPECT_EQ(DatParcelAt(plan, {5, -0.0005}), 0);
    EXPECT_EQ(DatParcelAt(plan, {5, -0.002}), -1);
    // The difference is one-sided: the strip from x = 0 to 1 counts, the one from 10 to 11 does
    // not. A symmetric difference would give 20.
    EXPECT_NEAR(PiecesDifferenceArea({plan.Parcels[0].Piece}, {Piece(Square(1, 0, 10))}), 10, 1e-6);
    EXPECT_EQ(PiecesDifferenceArea({}, {plan.Parcels[0].Piece}), 0);
}

} // namespace
