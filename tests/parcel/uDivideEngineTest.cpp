// The division engine on small parcels: where the lines go, which side part 1 takes, the sum
// tolerance, refusals (split parts, empty parts, bad inputs), holes and weighted divisions.
#include "parcel/uDivideEngine.h"

#include "parcel/DivPlanDoc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TBox {
    double X0, Y0, X1, Y1;
};

// Starts from the first vertex, so the ring must not be empty.
TBox BoxOf(const TPtArray& ring) {
    TBox b{ring[0].X, ring[0].Y, ring[0].X, ring[0].Y};
    for (TPt p : ring) {
        b.X0 = std::min(b.X0, p.X);
        b.Y0 = std::min(b.Y0, p.Y);
        b.X1 = std::max(b.X1, p.X);
        b.Y1 = std::max(b.Y1, p.Y);
    }
    return b;
}

// The framework builds a new fixture for each test, but within a test Plan is passed to several
// divisions in turn. A division must therefore replace what the last one left; otherwise the
// second case of a table would find four pieces instead of two.
struct DivideEngineTest : ::testing::Test {
    TDivPlanDoc D;
    TDivPlan Plan;
    // 40 × 25 m = 1000 m².
    TPolyEnt* Rect1000() { return D.Rect(0, 0, 40, 25, 20, {{"HRSZ", "123"}}); }
};

TEST_F(DivideEngineTest, RectangleLinesAndTheSideOfPartOne) {
    const struct {
        const char* Name;
        int32_t Mode;
        bool Reverse;
        TBox First, Second;
        TPt Normal;
    } cases[] = {
        {"parallel to AB, part 1 along AB", dmParallel, false, {0, 0, 40, 15}, {0, 15, 40, 25}, {0, 1}},
        {"reversed: part 1 at the far edge", dmParallel, true, {0, 10, 40, 25}, {0, 0, 40, 10}, {0, -1}},
        {"perpendicular: part 1 at A's end", dmPerpendicular, false, {0, 0, 24, 25}, {24, 0, 40, 25}, {1, 0}},
    };
    // The cases divide the same parcel with AB on its southern edge. Parallel to AB, 600 m² need
    // 600 / 40 = 15 m of depth; across it they need 600 / 25 = 24 m of width. Reversing flips the
    // normal and measures the 15 m from the northern edge, down to y = 10.
    TPolyEnt* parcel = Rect1000();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        DividePolygonByArea(Plan, D.Doc, parcel, {0, 0}, {40, 0}, c.Mode, c.Reverse, {600, 400}, nullptr);
        ASSERT_TRUE(Plan.Ok) << Plan.Error;
        ASSERT_EQ(Plan.Pieces.size(), 2u);
        EXPECT_NEAR(Plan.Normal.X, c.Normal.X, 1e-12);
        EXPECT_NEAR(Plan.Normal.Y, c.Normal.Y, 1e-12);
        // Two parts need one line; the outer edges of the parcel have no offset.
        ASSERT_EQ(Plan.Offsets.size(), 1u);
        EXPECT_NEAR(Plan.Pieces[0].Area, 600, 1e-6);
        EXPECT_NEAR(Plan.Pieces[1].Area, 400, 1e-6);
        EXPECT_NEAR(Plan.Values[0], 600, 1e-6);
        EXPECT_EQ(Plan.Pieces[0].Part, 0);
        EXPECT_EQ(Plan.Pieces[1].Part, 1);
        for (const auto& [piece, box] :
             {std::pair{&Plan.Pieces[0], c.First}, std::pair{&Plan.Pieces[1], c.Second}}) {
            // The bounds are enough to prove the shape, because the expected box has exactly the
            // area of the piece: 40 × 15 = 600.
            const TBox b = BoxOf(piece->Outer);
            EXPECT_NEAR(b.X0, box.X0, 1e-6);
            EXPECT_NEAR(b.Y0, box.Y0, 1e-6);
            EXPECT_NEAR(b.X1, box.X1, 1e-6);
            EXPECT_NEAR(b.Y1, box.Y1, 1e-6);
        }
        // The preview shows the one dividing line across the parcel.
        ASSERT_EQ(Plan.Segs.size(), 1u);
        EXPECT_NEAR(PtLen(Plan.Segs[0].B - Plan.Segs[0].A), c.Mode == dmPerpendicular ? 25 : 40, 1e-6);
    }
}

TEST_F(DivideEngineTest, InputsAreCheckedInOrder) {
    // Each case breaks one rule only. The parts 1100 and -100, for example, add up to the right
    // 1000, so the sum check cannot be what refuses them.
    TPolyEnt* parcel = Rect1000();
    const struct {
        TPt A, B;
        TAreaArray Parts;
        const char* Error;
    } cases[] = {
        {{5, 5}, {5, 5.0000001}, {600, 400}, "Nincs megadva az osztás iránya."},
        {{0, 0}, {40, 0}, {1000}, "Legalább két rész kell."},
        {{0, 0}, {40, 0}, {1100, -100}, "A(z) 2. rész területe nem pozitív."},
        {{0, 0},
         {40, 0},
         {600, 400.02},
         "A részek összege (1000.02 m²) eltér a teljes területtől (1000 m²)."},
        {{0, 0}, {40, 0}, {600, 399.98}, "A részek összege (999.98 m²) eltér a teljes területtől (1000 m²)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Error);
        DividePolygonByArea(Plan, D.Doc, parcel, c.A, c.B, dmParallel, false, c.Parts, nullptr);
        EXPECT_FALSE(Plan.Ok);
        EXPECT_EQ(Plan.Error, c.Error);
        // A refused division leaves no pieces behind, although the same Plan goes from case to
        // case.
        EXPECT_TRUE(Plan.Pieces.empty());
    }
    // Within the tolerance the last part takes the difference.
    DividePolygonByArea(Plan, D.Doc, parcel, {0, 0}, {40, 0}, dmParallel, false, {600, 400.005}, nullptr);
    // A difference of 0.005 m² is accepted, while the 0.02 of the cases above is refused. The
    // first part keeps its exact 600 and the last shrinks from 400.005 to 400.
    ASSERT_TRUE(Plan.Ok) << Plan.Error;
    EXPECT_NEAR(Plan.Pieces[0].Area, 600, 1e-6);
    EXPECT_NEAR(Plan.Pieces[1].Area, 400, 1e-6);
}

TEST_F(DivideEngineTest, APartMadeOfTwoPiecesIsRefused) {
    // A U open to the north: arms x 0..10 and 20..30 above y 10; 500 m².
    TPolyEnt* u = D.B.Poly(
        okPolygon, {{{0, 0}, {30, 0}, {30, 20}, {20, 20}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}}, 20);
    DividePolygonByArea(Plan, D.Doc, u, {0, 0}, {30, 0}, dmParallel, false, {350, 150}, nullptr);
    // The base takes 300 m² up to y = 10 and the other 50 spread over 20 m of arms, which puts the
    // line at y = 12.5. Above it remain two separate arm ends of 75 m² each.
    EXPECT_FALSE(Plan.Ok);
    EXPECT_EQ(Plan.Error,
              "A(z) 2. rész 2 különálló darabból állna – válasszon más irányt vagy fordítsa meg.");
    // The line is the same, but part 1 now starts in the north, so the message names part 1.
    DividePolygonByArea(Plan, D.Doc, u, {0, 0}, {30, 0}, dmParallel, true, {150, 350}, nullptr);
    EXPECT_EQ(Plan.Error,
              "A(z) 1. rész 2 különálló darabból állna – válasszon más irányt vagy fordítsa meg.");
    // Across the arms each part is one piece.
    DividePolygonByArea(Plan, D.Doc, u, {0, 0}, {0, 20}, dmParallel, false, {250, 250}, nullptr);
    ASSERT_TRUE(Plan.Ok) << Plan.Error;
    // The shape is symmetric about x = 15. The positive offset means that the normal points east,
    // from AB into the parcel.
    EXPECT_NEAR(Plan.Offsets[0], 15, 1e-6);
}

TEST_F(DivideEngineTest, HolesBelongToNoPart) {
    // 1000 m² with a 10 × 23 m hole (230 m²) in x 10..20.
    TPolyEnt* parcel = D.B.Poly(
        okPolygon, {{{0, 0}, {40, 0}, {40, 25}, {0, 25}}, {{10, 1}, {20, 1}, {20, 24}, {10, 24}}}, 20);
    // The parts add up to the net area, 1000 - 230 = 770, since the hole does not count.
    DividePolygonByArea(Plan, D.Doc, parcel, {0, 0}, {40, 0}, dmPerpendicular, false, {385, 385}, nullptr);
    ASSERT_TRUE(Plan.Ok) << Plan.Error;
    EXPECT_NEAR(AreaBelowLine(D.Doc, parcel, Plan.Normal, Plan.Offsets[0]), 385, 1e-6);
    EXPECT_NEAR(Plan.Offsets[0], 24.6, 1e-6); // 250 left of the hole, 20 beside it, 115 beyond
    // The hole ends at x = 20, before the line, so it stays whole as an inner ring of part 1. Area
    // is net of it: 24.6 × 25 - 230 = 385.
    EXPECT_EQ(Plan.Pieces[0].Holes.size(), 1u);
    EXPECT_NEAR(Plan.Pieces[0].Area, 385, 1e-6);
    EXPECT_NEAR(Plan.Pieces[1].Area, 385, 1e-6);
    // A strip within the hole's span holds only two slivers beside it, each under the least piece.
    DividePolygonByArea(Plan, D.Doc, parcel, {0, 0}, {40, 0}, dmPerpendicular, false, {255, 0.0005, 514.9995},
                        nullptr);
    // Beside the hole the parcel is only 2 m deep in all, so 0.0005 m² make a strip 0.25 mm wide,
    // with 0.00025 m² on either side of the hole. Both bits are dropped, which is why the message
    // speaks of an empty part and not of two pieces.
    EXPECT_FALSE(Plan.Ok);
    EXPECT_EQ(Plan.Error, "A(z) 2. rész üres.");
}

TEST_F(DivideEngineTest, WeightsPlaceTheLinesByValue) {
    TPolyEnt* parcel = Rect1000();
    // Quality classes: the western half worth nothing, the eastern 1 per m² (500 in all).
    TPolyEnt* west = D.Rect(0, 0, 20, 25, 23);
    TPolyEnt* east = D.Rect(20, 0, 40, 25, 23);
    // A pair joins a covering polygon with its value per m². The total is 500 × 0 + 500 × 1.
    const TDivWeightArray weights{{west, 0}, {east, 1}};
    EXPECT_NEAR(WeightedTotal(D.Doc, weights), 500, 1e-9);
    DividePolygon(Plan, D.Doc, parcel, {0, 0}, {40, 0}, dmPerpendicular, false, {250, 250}, weights, "AK",
                  nullptr);
    ASSERT_TRUE(Plan.Ok) << Plan.Error;
    // The western half adds nothing, so the line lies 250 / 25 = 10 m beyond x = 20.
    EXPECT_NEAR(Plan.Offsets[0], 30, 1e-6);
    ASSERT_EQ(Plan.Values.size(), 2u);
    EXPECT_NEAR(Plan.Values[0], 250, 1e-6);
    EXPECT_NEAR(Plan.Values[1], 250, 1e-6);
    // Values are in the weighted unit while Area stays in m², so equal values go with areas of 750
    // and 250.
    EXPECT_NEAR(Plan.Pieces[0].Area, 750, 1e-6);
    EXPECT_NEAR(Plan.Pieces[1].Area, 250, 1e-6);
    DividePolygon(Plan, D.Doc, parcel, {0, 0}, {40, 0}, dmPerpendicular, false, {250, 250.01}, weights, "AK",
                  nullptr);
    // An excess of 0.01 is already too much here, and the message uses the unit passed in the
    // call.
    EXPECT_EQ(Plan.Error, "A részek összege (500.01 AK) eltér a teljes értéktől (500 AK).");
    DividePolygon(Plan, D.Doc, parcel, {0, 0}, {40, 0}, dmPerpendicular, false, {0, 500}, weights, "AK",
                  nullptr);
    // The sum is right and the worthless western half could make up such a part, but a value of
    // zero is refused all the same.
    EXPECT_EQ(Plan.Error, "A(z) 1. rész értéke nem pozitív.");
}

TEST_F(DivideEngineTest, CoveringPolygonsAreCutAlong) {
    TPolyEnt* parcel = Rect1000();
    TPolyEnt* a = D.Rect(0, 0, 40, 10, 21, {{"HRSZ", "123"}, {"ALATORES", "a"}});
    TPolyEnt* b = D.Rect(0, 10, 40, 25, 21, {{"HRSZ", "123"}, {"ALATORES", "b"}});
    const TMapObjArray covering{a, b};
    // The line falls at x = 20 and cuts both subparcels, giving 2 × 200 m² from the first and 2 ×
    // 300 from the second. With nullptr in place of the list, as in the other tests, there is
    // nothing to cut.
    DividePolygonByArea(Plan, D.Doc, parcel, {0, 0}, {40, 0}, dmPerpendicular, false, {500, 500}, &covering);
    ASSERT_TRUE(Plan.Ok) << Plan.Error;
    ASSERT_EQ(Plan.Covers.size(), 4u);
    double area = 0;
    for (const TDivPiece& c : Plan.Covers) area += c.Area;
    EXPECT_NEAR(area, 1000, 1e-6);
    EXPECT_EQ(Plan.TableName, "FOLDRESZLETEK");
}

} // namespace
