/*
 * Plans a change of the boundary between neighbouring parcels and checks the plan. The selected
 * lines cut the parcels into pieces, a cut-off piece passes to the neighbour with which it shared
 * an old boundary, and what each parcel then holds must join into one polygon. Cover polygons on
 * the given layers are cut and handed over along with the ground beneath them. Legal areas come
 * from a second call, which needs a finished plan and writes into it. A refused plan has Ok false
 * and the reason in Error.
 */
#include "parcel/uBoundaryAdjust.h"

#include "parcel/MergeDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Layer of the cover polygons; the parcels lie on layer 20.
constexpr int32_t Sub = 21;

struct TAdjDoc : TMergeDoc {
    TPolyEnt* Line(std::initializer_list<TPt> pts) { return B.Poly(okPolyline, {pts}, 2); }
    TAdjPlan Plan(const TMapObjArray& selection, const TIdArray& covers = {}) {
        return PlanBoundaryAdjust(Doc, selection, covers, 0.001);
    }
};

// Direction does not matter, but both ends must match within 1e-6 m: an edge that was split at a
// middle point is not found.
bool HasSeg(const TDivSegArray& segs, TPt a, TPt b) {
    auto near = [](TPt u, TPt v) { return std::hypot(u.X - v.X, u.Y - v.Y) < 1e-6; };
    return std::any_of(segs.begin(), segs.end(), [&](const TDivSeg& s) {
        return (near(s.A, a) && near(s.B, b)) || (near(s.A, b) && near(s.B, a));
    });
}

// Picks a cover piece by the index of its parcel and its smallest X, since the order of the pieces
// is not fixed by the tests. Gives null when none fits. The pointer leads into the plan and is
// valid only while its CoverPieces stay unchanged.
const TDivPiece* CoverWest(const TAdjPlan& plan, int32_t part, double west) {
    for (const TDivPiece& c : plan.CoverPieces) {
        if (c.Part != part) continue;
        double x = 1e9;
        for (TPt p : c.Outer) x = std::min(x, p.X);
        if (std::fabs(x - west) < 1e-6) return &c;
    }
    return nullptr;
}

} // namespace

TEST(BoundaryAdjustPlan, StripCutOffGoesToTheNeighbour) {
    TAdjDoc d;
    TPolyEnt* a = d.Parcel(0, 0, 10, 10, "1", {{"JOGI_TERULET", "100"}});
    TPolyEnt* b = d.Parcel(10, 0, 20, 10, "2", {{"JOGI_TERULET", "101"}});
    TPolyEnt* line = d.Line({{8, 0}, {8, 10}});
    TAdjPlan plan = d.Plan({a, b, line});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_EQ(plan.Layer, 20);
    EXPECT_EQ(plan.ParcelTable, "FOLDRESZLETEK");
    EXPECT_EQ(plan.MovedAtoms, 1);
    EXPECT_TRUE(plan.Parcels[0].Changed && plan.Parcels[1].Changed);
    // Counts the pieces a parcel was cut into, not those it ends up with: parcel 1 was cut in two,
    // parcel 2 not at all.
    EXPECT_EQ(plan.Parcels[0].PieceCount, 2);
    EXPECT_EQ(plan.Parcels[1].PieceCount, 1);
    EXPECT_NEAR(plan.Parcels[0].Piece.Area, 80, 1e-6);
    EXPECT_NEAR(plan.Parcels[1].Piece.Area, 120, 1e-6);
    EXPECT_EQ(plan.UsedCutLines, TIdArray{line->Id});
    EXPECT_TRUE(HasSeg(plan.RemovedSegs, {10, 0}, {10, 10}));
    EXPECT_TRUE(HasSeg(plan.NewSegs, {8, 0}, {8, 10}));
    EXPECT_EQ(plan.NewSegs.size(), 1u);
    // The old corners on the vanished boundary are straight-through vertices of the new piece.
    EXPECT_EQ(plan.Parcels[1].Piece.Outer.size(), 4u);
    EXPECT_TRUE(plan.Warnings.empty()) << plan.Warnings;

    // Method 0 takes the new areas as they are; method 1 divides the old legal total in proportion
    // to them.
    ComputeAdjustLegalAreas(d.Doc, plan, 0, {});
    EXPECT_EQ(plan.Parcels[0].LegalArea, 80);
    EXPECT_EQ(plan.Parcels[1].LegalArea, 120);
    ComputeAdjustLegalAreas(d.Doc, plan, 1, {});
    EXPECT_EQ(plan.AreaMethod, 1);
    // 100 + 101 = 201 gives 80.4 and 120.6, which become 80 and 121, so the total is kept.
    EXPECT_EQ(plan.Parcels[0].LegalArea, 80); // 201 spread 2:3
    EXPECT_EQ(plan.Parcels[1].LegalArea, 121);
    // The listed values replace the stored 100 and 101, so 200 is shared out.
    ComputeAdjustLegalAreas(d.Doc, plan, 1, {150, 50});
    EXPECT_EQ(plan.Parcels[0].LegalArea + plan.Parcels[1].LegalArea, 200);
}

// The first parcel is always the square from (0, 0) to (10, 10); a case sets two opposite corners
// of the second. A line ending at (8, 5) separates nothing. The line from (8, 10) to (10, 8) does
// cut off a corner, but a common point, or a common edge of 10 - 9.995 = 0.005 m, is no boundary
// over which it could pass. The overlap is 0.125 m x 10 m = 1.25 m².
TEST(BoundaryAdjustPlan, Refusals) {
    struct TCase {
        const char* Name;
        TPt B0, B1; // second parcel
        std::vector<std::vector<TPt>> Lines;
        std::string Error;
    };
    const std::vector<TCase> cases = {
        {"line ends inside",
         {10, 0},
         {20, 10},
         {{{8, 0}, {8, 5}}},
         "A vonalak nem vágják ketté egyik poligont sem (a végpontjuk a határon legyen)."},
        {"corner touch only",
         {10, 10},
         {20, 20},
         {{{8, 10}, {10, 8}}},
         "A vonalak nem módosítják a poligonok közös határát."},
        {"shared less than 1 cm",
         {10, 9.995},
         {20, 20},
         {{{8, 10}, {10, 8}}},
         "A vonalak nem módosítják a poligonok közös határát."},
        {"overlap", {9.875, 0}, {20, 10}, {{{8, 0}, {8, 10}}}, "A poligonok átfednek (1.25 m²)."},
        {"no line", {10, 0}, {20, 10}, {}, "Nincs kijelölve az új határ (vonallánc)."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TAdjDoc d;
        TMapObjArray sel{d.Parcel(0, 0, 10, 10, "1"), d.Parcel(c.B0.X, c.B0.Y, c.B1.X, c.B1.Y, "2")};
        for (const auto& l : c.Lines) {
            // Line takes an initializer list, which cannot be made from a vector, so the polyline
            // is put together here on the same layer 2.
            auto e = std::make_unique<TPolyEnt>(okPolyline);
            e->Layer = 2;
            TIdArray ids;
            for (TPt p : l) ids.push_back(d.B.Point(p.X, p.Y)->Id);
            e->Rings.push_back(ids);
            sel.push_back(d.Doc.AddObject(std::move(e)));
        }
        const TAdjPlan plan = d.Plan(sel);
        EXPECT_FALSE(plan.Ok);
        EXPECT_EQ(plan.Error, c.Error);
    }
    TAdjDoc d;
    EXPECT_EQ(d.Plan({d.Parcel(0, 0, 10, 10, "1"), d.Line({{0, 0}, {1, 1}})}).Error,
              "Legalább két (egy rétegen lévő) poligon kell.");
}

TEST(BoundaryAdjustPlan, EnclosedPieceStaysWithWarning) {
    TAdjDoc d;
    TPolyEnt* a = d.Parcel(0, 0, 10, 10, "1");
    TPolyEnt* b = d.Parcel(10, 0, 20, 10, "2");
    TPolyEnt* strip = d.Line({{8, 0}, {8, 10}});
    // A closed line inside parcel 1 cuts out 4 m² that touch no other parcel. They stay, so parcel
    // 1 keeps 76 + 4 = 80 and loses just the strip.
    TPolyEnt* ring = d.Line({{2, 2}, {4, 2}, {4, 4}, {2, 4}, {2, 2}});
    const TAdjPlan plan = d.Plan({a, b, strip, ring});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    EXPECT_EQ(plan.MovedAtoms, 1);
    EXPECT_NEAR(plan.Parcels[0].Piece.Area, 80, 1e-6);
    EXPECT_NE(plan.Warnings.find("1 darabnak nincs régi közös határa más poligonnal"), std::string::npos)
        << plan.Warnings;
}

TEST(BoundaryAdjustPlan, ParcelLeftInTwoPartsIsRefused) {
    TAdjDoc d;
    // The middle strip of 2 goes to 3; the east strip borders nothing but 2 and stays there.
    TPolyEnt* two = d.Parcel(10, 0, 20, 10, "2");
    TPolyEnt* three = d.Parcel(0, 10, 16, 20, "3");
    // The cuts leave 10 to 14, 14 to 16 and 16 to 20. Once the middle strip has gone, the other
    // two no longer touch, and a parcel may not consist of separate parts.
    const TAdjPlan plan = d.Plan({two, three, d.Line({{14, 0}, {14, 10}}), d.Line({{16, 0}, {16, 10}})});
    EXPECT_FALSE(plan.Ok);
    EXPECT_EQ(plan.Error, "A(z) 2 poligon 2 különálló darabból állna.");
}

TEST(BoundaryAdjustPlan, MainLayerHasTheMostPolygons) {
    TAdjDoc d;
    TMapObjArray sel;
    for (int i = 0; i < 2; ++i) sel.push_back(d.Rect(i * 10, 0, i * 10 + 10, 10, 7));
    for (int i = 0; i < 3; ++i) sel.push_back(d.Rect(i * 10, 20, i * 10 + 10, 30, 5));
    TPolyEnt* line = d.Line({{0, 0}, {1, 1}});
    sel.push_back(line);
    TMapObjArray polygons, lines;
    // Layer 7 comes first in the selection, but layer 5 has three polygons against two. The
    // polygons of the other layer are not dropped: they join the lines and can serve as cuts. Both
    // lists keep the selection order.
    SplitAdjustSelection(sel, polygons, lines);
    EXPECT_EQ(polygons, (TMapObjArray{sel[2], sel[3], sel[4]}));
    EXPECT_EQ(lines, (TMapObjArray{sel[0], sel[1], line}));
}

// The line at x = 8 cuts the subparcel from 5 to 10, and its part from 8 to 10 moves to parcel 2.
// With the same data it joins the subparcel there, 20 + 100 = 120 m²; with other data it remains a
// piece of its own.
TEST(BoundaryAdjustPlan, CutOffSubparcelMeltsOrKeepsALetter) {
    for (const bool sameData : {true, false}) {
        SCOPED_TRACE(sameData ? "same data" : "other data");
        TAdjDoc d;
        TPolyEnt* a = d.Parcel(0, 0, 10, 10, "1");
        TPolyEnt* b = d.Parcel(10, 0, 20, 10, "2");
        d.Rect(0, 0, 5, 10, Sub, {{"MUVEL_AG", "X"}, {"ALATORES", "a"}});
        d.Rect(5, 0, 10, 10, Sub, {{"MUVEL_AG", "Y"}, {"ALATORES", "b"}});
        d.Rect(10, 0, 20, 10, Sub, {{"MUVEL_AG", sameData ? "Y" : "Z"}});
        EXPECT_EQ(DefaultAdjustCoverLayers(d.Doc, {a, b}), TIdArray{Sub});
        const TAdjPlan plan = d.Plan({a, b, d.Line({{8, 0}, {8, 10}})}, {Sub});
        ASSERT_TRUE(plan.Ok) << plan.Error;
        EXPECT_EQ(plan.CoverIds.size(), 3u);
        ASSERT_NE(CoverWest(plan, 0, 0), nullptr);
        EXPECT_EQ(CoverWest(plan, 0, 0)->Letter, "a");
        ASSERT_NE(CoverWest(plan, 0, 5), nullptr);
        EXPECT_EQ(CoverWest(plan, 0, 5)->Letter, "b");
        if (sameData) {
            ASSERT_EQ(plan.CoverPieces.size(), 3u);
            const TDivPiece* melted = CoverWest(plan, 1, 8);
            ASSERT_NE(melted, nullptr);
            EXPECT_NEAR(melted->Area, 120, 1e-6);
            // The melted piece is alone in its parcel and needs no letter. The flag marks the
            // empty text as decided, not as missing.
            EXPECT_TRUE(melted->HasLetter);
            EXPECT_EQ(melted->Letter, "");
        } else {
            ASSERT_EQ(plan.CoverPieces.size(), 4u);
            ASSERT_NE(CoverWest(plan, 1, 10), nullptr);
            // This subparcel had no letter, but its parcel now has two pieces. The strip keeps b,
            // so a is given here.
            EXPECT_EQ(CoverWest(plan, 1, 10)->Letter, "a");
            ASSERT_NE(CoverWest(plan, 1, 8), nullptr);
            EXPECT_EQ(CoverWest(plan, 1, 8)->Letter, "b");
        }
    }
}

TEST(BoundaryAdjustPlan, IntervalHelpers) {
    TIntervalArray iv{{0.5, 0.7}, {0.1, 0.3}, {0.3, 0.4}};
    // Sorts and joins; intervals that merely touch, here at 0.3, become one.
    MergeIntervals(iv);
    ASSERT_EQ(iv.size(), 2u);
    EXPECT_DOUBLE_EQ(iv[0].Lo, 0.1);
    EXPECT_DOUBLE_EQ(iv[0].Hi, 0.4);
    EXPECT_NEAR(IntervalsLength(iv), 0.5, 1e-12);
    // 0.35 to 0.4 and 0.5 to 0.6 give 0.05 + 0.1. The gap between the intervals does not count.
    EXPECT_NEAR(IntervalsOverlapLength(iv, {{0.35, 0.6}}), 0.15, 1e-12);
    TInterval r;
    // The range is given as fractions of the first segment. The second runs the other way, from 12
    // to 4, and lies up to 0.5 mm off, within the tolerance: 4 / 10 = 0.4, and the far end is
    // clipped to 1.
    EXPECT_TRUE(SegmentOverlapRange({0, 0}, {10, 0}, {12, 0.0005}, {4, 0}, 0.001, r));
    EXPECT_DOUBLE_EQ(r.Lo, 0.4);
    EXPECT_DOUBLE_EQ(r.Hi, 1.0);
    EXPECT_FALSE(SegmentOverlapRange({0, 0}, {10, 0}, {5, 0.01}, {8, 0}, 0.001, r));
    // The second segment starts where the first ends, so they share a point but no length.
    EXPECT_FALSE(SegmentOverlapRange({0, 0}, {10, 0}, {10, 0}, {10.0005, 0}, 0.001, r));
}
