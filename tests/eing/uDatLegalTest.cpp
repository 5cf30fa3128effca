/*
 * Checks how legal areas, in whole square metres, are shared out among new parcels, their
 * subparcels and quality classes. A test builds a plan of side-by-side strips, may add subparcels
 * or buildings, then normally calls PrepareDatLegalAreas before ComputeDatLegalAreas. The first
 * call already sets fixed areas and parent links; the second writes the legal areas and the
 * balance warnings. Both work in place on the plan, so the expectations read everything back from
 * it.
 */
#include "eing/dat/uDatLegal.h"

#include "eing/dat/uDatPieces.h"
#include "model/uMapDoc.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t SubLayer = 21, QualityLayer = 23, BuildingLayer = 8;

// A rectangle of the given area, one metre high, starting at x.
TDivPiece Strip(double x, double area) {
    TDivPiece p;
    p.Outer = {{x, 0}, {x, 1}, {x + area, 1}, {x + area, 0}};
    // Measured from the outline, so the stored area and the geometry cannot disagree; with height
    // 1 the width equals the area.
    p.Area = PieceArea(p);
    return p;
}

// New parcels of the given areas replacing one old parcel of the given legal area.
TDatChangePlan NewParcels(int64_t before, std::initializer_list<double> areas, const char* fekves = "") {
    TDatChangePlan plan;
    plan.Ok = true;
    plan.SubparcelLayer = SubLayer;
    plan.QualityLayer = QualityLayer;
    plan.BuildingLayer = BuildingLayer;
    plan.Olds.emplace_back();
    plan.Olds.back().Id = 1;
    plan.Olds.back().Legal = before;
    plan.Olds.back().Ceases = true;
    // Moves right by each area, so the strips touch without overlapping.
    double x = 0;
    for (double a : areas) {
        TDatParcel& p = plan.Parcels.emplace_back();
        // The size already counts the parcel just added, giving ids 10, 20 and so on, with Hrsz
        // 5/1, 5/2.
        p.DatId = static_cast<int32_t>(plan.Parcels.size()) * 10;
        p.Hrsz = "5/" + std::to_string(plan.Parcels.size());
        p.Fekves = fekves;
        p.Piece = Strip(x, a);
        x += a;
    }
    return plan;
}

// The returned reference points into plan.Subs, so use it before the next AddSub, which may
// reallocate the vector.
TDatSub& AddSub(TDatChangePlan& plan, int32_t layer, int32_t parcel, int32_t datId, TDivPiece piece) {
    TDatSub& s = plan.Subs.emplace_back();
    s.Layer = layer;
    s.ParcelIndex = parcel;
    s.DatId = datId;
    s.LegalKey = datId;
    s.Piece = std::move(piece);
    return s;
}

std::vector<int64_t> LegalOf(const TDatChangePlan& plan) {
    std::vector<int64_t> v;
    for (const TDatParcel& p : plan.Parcels) v.push_back(p.Legal);
    return v;
}

// The measured areas sum to 1000.1 but the old legal area is 1000. Scaling gives 400.36 and
// 599.64, which round to 400 and 600 and keep the total.
TEST(DatLegal, DistributionKeepsTheTotal) {
    TMapDoc work;
    TDatChangePlan plan = NewParcels(1000, {400.4, 599.7});
    PrepareDatLegalAreas(work, plan);
    ComputeDatLegalAreas(plan, nullptr);
    EXPECT_EQ(plan.Method, 1);
    EXPECT_EQ(LegalOf(plan), (std::vector<int64_t>{400, 600}));
    EXPECT_EQ(plan.LegalAfter, 1000);
    EXPECT_EQ(plan.LegalWarnings, "");
    // These are positions in plan.Parcels, not the DatIds 10 and 20.
    EXPECT_EQ(plan.ComputedParcels, (TIdArray{0, 1}));

    // An unchanged parcel among the affected keeps its legal area and takes it from the others.
    TDatChangePlan same = NewParcels(1000, {300.2, 700});
    same.Olds.emplace_back().Id = 7;
    // Zero leaves the total to share at 1000. Parcel 0 holds its old 350, so the other gets 650
    // although it measures 700.
    same.Olds.back().Legal = 0;
    same.Parcels[0].Op = dpSame;
    same.Parcels[0].OldId = 7;
    same.Parcels[0].OldLegal = 350;
    ComputeDatLegalAreas(same, nullptr);
    EXPECT_EQ(LegalOf(same), (std::vector<int64_t>{350, 650}));
}

// Parcels other than the bearer take their rounded area, 300 each, and the bearer at index 2 takes
// the rest: 1000 - 600 = 400. From 500 the rest would be -100, so it is stored as 0, the failure
// flag is set and the total after becomes 600, which adds the second warning.
TEST(DatLegal, SubtractionAndItsFailure) {
    const struct {
        int64_t Before;
        std::vector<int64_t> Legal;
        bool Failed;
    } cases[] = {{1000, {300, 300, 400}, false}, {500, {300, 300, 0}, true}};
    for (const auto& c : cases) {
        TMapDoc work;
        TDatChangePlan plan = NewParcels(c.Before, {300.2, 300.4, 399.6});
        plan.Options.Subtract = true;
        PrepareDatLegalAreas(work, plan);
        ComputeDatLegalAreas(plan, nullptr);
        EXPECT_EQ(LegalOf(plan), c.Legal) << c.Before;
        EXPECT_EQ(plan.BearerIndex, 2);
        EXPECT_EQ(plan.SubtractFailed, c.Failed);
        if (c.Failed) {
            EXPECT_EQ(plan.LegalWarnings, "Kivonásnál a 5/3 hrsz-ú földrészlet jogi területe -100 m² lenne: "
                                          "válasszon másik földrészletet, "
                                          "vagy másik módszert.\r\nRáosztásnál a változás előtti és utáni "
                                          "jogi terület azonos: előtte 500 "
                                          "m², utána 600 m² (eltérés: +100 m²).");
        }
    }
}

TEST(DatLegal, MethodFromThePosition) {
    const struct {
        const char* First;
        const char* Second;
        int32_t Auto;
        bool Mixed;
    } cases[] = {{"3720", "3720", 0, false}, {"3720", "3719", 1, true}, {"3721", "", 1, false}};
    for (const auto& c : cases) {
        TMapDoc work;
        TDatChangePlan plan = NewParcels(1000, {400.4, 599.7});
        plan.Parcels[0].Fekves = c.First;
        plan.Parcels[1].Fekves = c.Second;
        // The gap tells the methods apart: sharing out 990 would give 396 and 594, while plain
        // rounding gives 400 and 600.
        plan.Olds[0].Legal = 990; // the rounded areas make 1000
        PrepareDatLegalAreas(work, plan);
        ComputeDatLegalAreas(plan, nullptr);
        EXPECT_EQ(plan.AutoMethod, c.Auto) << c.First << c.Second;
        EXPECT_EQ(plan.MixedFekves, c.Mixed);
        // The mixed position is reported in Warnings, separately from the balance messages in
        // LegalWarnings.
        EXPECT_EQ(plan.Warnings.empty(), !c.Mixed);
        if (c.Auto == 0) {
            // The municipal collector: rounded areas, no balance warning though the totals differ.
            EXPECT_EQ(LegalOf(plan), (std::vector<int64_t>{400, 600}));
            EXPECT_EQ(plan.LegalWarnings, "");
        }
    }
}

TEST(DatLegal, BuildingOutlinesFixSubparcels) {
    TMapDoc work;
    TDatChangePlan plan = NewParcels(1000, {1000.2});
    // The parcel's piece is 1000.2 × 1; subparcel a is exactly a new building's outline.
    TDivPiece building = Strip(0, 150.4);
    AddSub(plan, SubLayer, 0, 101, building);
    AddSub(plan, SubLayer, 0, 102, Strip(150.4, 849.8));
    TDatBuilding& b = plan.Buildings.emplace_back();
    b.Layer = BuildingLayer;
    b.Piece = building;
    b.Area = building.Area;
    PrepareDatLegalAreas(work, plan);
    // Fixed by the preparation step already, from 150.4 rounded. The second subparcel then
    // receives what is left of the parcel's 1000, which is 850.
    EXPECT_EQ(plan.Subs[0].FixedLegal, 150);
    ComputeDatLegalAreas(plan, nullptr);
    EXPECT_EQ(plan.Subs[0].Legal, 150);
    EXPECT_EQ(plan.Subs[1].Legal, 850);
    EXPECT_EQ(plan.LegalWarnings, "");
}

// A manual value is kept as entered and the other class absorbs the difference: 100 leaves 900,
// whatever the measured 400 and 600. With 1200 nothing is left, so the other class stops at 0 and
// the excess of 200 is reported, while the subparcel stays at 1000.
TEST(DatLegal, ManualQualityClassValues) {
    const struct {
        int64_t Manual;
        int64_t Other;
        const char* Warning;
    } cases[] = {
        {100, 900, ""},
        {1200, 0,
         "A 5/1 hrsz-ú földrészlet „a” alrészletének minőségi osztályainak jogi területének összege 1200 m², "
         "a "
         "befoglalóé 1000 m² (eltérés: +200 m²)."},
    };
    for (const auto& c : cases) {
        TMapDoc work;
        TDatChangePlan plan = NewParcels(1000, {1000});
        AddSub(plan, SubLayer, 0, 101, Strip(0, 1000)).Letter = "a";
        AddSub(plan, QualityLayer, 0, 102, Strip(0, 400));
        AddSub(plan, QualityLayer, 0, 103, Strip(400, 600));
        PrepareDatLegalAreas(work, plan);
        // ParentSub is an index into plan.Subs, so 0 means the subparcel with DatId 101.
        EXPECT_EQ(plan.Subs[1].ParentSub, 0);
        const TDatManualLegal manual = {{102, c.Manual}};
        ComputeDatLegalAreas(plan, &manual);
        EXPECT_EQ(plan.Subs[0].Legal, 1000);
        EXPECT_EQ(plan.Subs[1].Legal, c.Manual);
        EXPECT_TRUE(plan.Subs[1].LegalManual);
        EXPECT_EQ(plan.Subs[2].Legal, c.Other);
        EXPECT_EQ(plan.LegalWarnings, c.Warning);
    }
}

// With Ok false the computation leaves the plan untouched: the preset 5 survives and LegalBefore
// stays 0 despite an old legal area of 1000.
TEST(DatLegal, NothingWhenThePlanStopped) {
    TDatChangePlan plan = NewParcels(1000, {1000});
    plan.Ok = false;
    plan.Parcels[0].Legal = 5;
    ComputeDatLegalAreas(plan, nullptr);
    EXPECT_EQ(plan.LegalBefore, 0);
    EXPECT_EQ(plan.Parcels[0].Legal, 5);
}

} // namespace
