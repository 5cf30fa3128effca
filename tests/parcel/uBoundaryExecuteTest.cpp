/*
 * Moves the boundary between two touching parcels with a cutting line and checks what the document
 * holds afterwards. A fixture draws the map, builds the plan and fills in its legal areas.
 * Execution then takes that plan on the same document, so the map must not be edited in between.
 * The checks cover areas, renumbered buildings and units, cutting lines, leftover points, rebuilt
 * covering polygons, and a plan that was never made.
 */
#include "parcel/uBoundaryExecute.h"

#include "parcel/MergeDoc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TExecDoc : TMergeDoc {
    TPolyEnt* PA = Parcel(0, 0, 10, 10, "1", {{"MUVEL_AG", "X"}});
    TPolyEnt* PB = Parcel(10, 0, 20, 10, "2", {{"MUVEL_AG", "X"}});

    TPolyEnt* Line(std::initializer_list<TPt> pts) { return B.Poly(okPolyline, {pts}, 2); }
    TPolyEnt* Building(double x0, double x1, const char* hrsz, const char* ref, const char* seq) {
        return Rect(x0, 4, x1, 6, 24, {{"HRSZ", hrsz}, {"FR_REF", ref}, {"SORSZ", seq}});
    }
    // The legal areas are computed into the plan here, before execution, which is where the new
    // JOGI_TERULET of a parcel comes from (120 for PB in the first test).
    TAdjPlan Plan(TMapObjArray selection, const TIdArray& covers = {}) {
        TAdjPlan plan = PlanBoundaryAdjust(Doc, selection, covers, 0.001);
        ComputeAdjustLegalAreas(Doc, plan, 0, {});
        return plan;
    }
};

int32_t PointsOf(const TMapDoc& doc, const TMapObject* o) {
    return int32_t(doc.ObjectPointIds(o).size());
}

} // namespace

TEST(BoundaryAdjustExecute, MovedBuildingsContinueTheNumbering) {
    TExecDoc d;
    // The line at x = 8 hands the strip 8 to 10 over to parcel 2. This building, 8.5 to 9.5, lies
    // wholly in it and so changes parcel.
    TPolyEnt* moved = d.Building(8.5, 9.5, "1", "P1", "1");
    // The HRSZ here is not the number of the old parcel, so it must survive the move, while FR_REF
    // and SORSZ still follow the new parcel.
    TPolyEnt* typedOther = d.Building(8.2, 8.4, "egy", "P1", "2");
    d.Building(12, 13, "2", "P2", "1");
    d.Building(14, 15, "2", "P2", "2");
    const TAdjPlan plan = d.Plan({d.PA, d.PB, d.Line({{8, 0}, {8, 10}})});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    const TAdjCounts counts = ExecuteBoundaryAdjust(d.Doc, plan, 0.001, false, true);
    EXPECT_EQ(counts.ModifiedPolygons, 2);
    EXPECT_EQ(counts.MovedObjects, 2);
    EXPECT_EQ(d.Field(moved, "HRSZ"), "2");
    EXPECT_EQ(d.Field(moved, "FR_REF"), "P2");
    // Two incoming buildings of one parcel keep their old order after the highest number there.
    EXPECT_EQ(d.Field(moved, "SORSZ"), "3");
    EXPECT_EQ(d.Field(typedOther, "SORSZ"), "4");
    EXPECT_EQ(d.Field(typedOther, "HRSZ"), "egy");
    EXPECT_EQ(d.Field(typedOther, "FR_REF"), "P2");
    // Parcel 1 keeps 8 x 10 = 80 and parcel 2 grows to 12 x 10 = 120.
    EXPECT_NEAR(d.Doc.ObjectArea(d.PA), 80, 1e-6);
    EXPECT_NEAR(d.Doc.ObjectArea(d.PB), 120, 1e-6);
    EXPECT_EQ(d.Field(d.PB, "JOGI_TERULET"), "120");
    EXPECT_EQ(d.Field(d.PA, "GEOBJ_ID"), "P1");
    EXPECT_TRUE(d.PA->Selected && d.PB->Selected);
}

TEST(BoundaryAdjustExecute, LetteredUnitContinuesTheLettersOfItsNewParcel) {
    TExecDoc d;
    d.PA->SetAttrValue("HRSZ", "12");
    d.PB->SetAttrValue("HRSZ", "15");
    TPolyEnt* unit = d.Rect(8.5, 4, 9.5, 6, 25, {{"HRSZ", "12"}, {"ALATORES", "A"}, {"GEOBJ_ID", "U1"}});
    d.Rect(12, 4, 13, 6, 25, {{"HRSZ", "15"}, {"ALATORES", "A"}});
    // The letter may also stand inside HRSZ. With A in ALATORES above and B here, the next letter
    // free under 15 is C.
    d.Rect(14, 4, 15, 6, 25, {{"HRSZ", "15/B"}});
    const TAdjPlan plan = d.Plan({d.PA, d.PB, d.Line({{8, 0}, {8, 10}})});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    const TFieldChangeArray changes = RenumberMovedObjects(d.Doc, plan);
    EXPECT_FALSE(changes.empty());
    ExecuteBoundaryAdjust(d.Doc, plan, 0.001, false, true);
    EXPECT_EQ(d.Field(unit, "HRSZ"), "15");
    EXPECT_EQ(d.Field(unit, "ALATORES"), "C");
    EXPECT_EQ(d.Field(unit, "FELIRAT"), "C");
    EXPECT_EQ(d.Field(unit, "GEOBJ_ID"), "");
}

TEST(BoundaryAdjustExecute, CutLinesStayWithTheNewVerticesOrGo) {
    for (const bool deleteCutters : {false, true}) {
        SCOPED_TRACE(deleteCutters ? "delete" : "keep");
        TExecDoc d;
        // The line also cuts the parcel above, where it crosses the old corner line at a new vertex.
        TPolyEnt* c = d.Parcel(0, 10, 10, 20, "3");
        TPolyEnt* line = d.Line({{8, 0}, {8, 20}});
        const int32_t lineId = line->Id;
        // Taken before planning, so the loop at the end looks at each id given out from here on.
        const int32_t maxOldId = d.Doc.NextId - 1;
        const TAdjPlan plan = d.Plan({d.PA, d.PB, c, line});
        ASSERT_TRUE(plan.Ok) << plan.Error;
        const TAdjCounts counts = ExecuteBoundaryAdjust(d.Doc, plan, 0.001, deleteCutters, true);
        EXPECT_EQ(counts.ModifiedPolygons, 3);
        EXPECT_GE(counts.NewPoints, 1);
        if (deleteCutters) {
            EXPECT_EQ(d.Doc.FindById(lineId), nullptr);
            EXPECT_EQ(counts.DeletedLines, 1);
        } else {
            ASSERT_NE(d.Doc.FindById(lineId), nullptr);
            // The two ends plus the new vertex at (8, 10).
            EXPECT_EQ(PointsOf(d.Doc, line), 3);
            EXPECT_EQ(counts.DeletedLines, 0);
        }
        EXPECT_GT(counts.DeletedPoints, 0); // the corners of the vanished boundary
        // An object created and then dropped would leave a gap in the ids, so this finds needless
        // new points too.
        for (int32_t id = maxOldId + 1; id < d.Doc.NextId; ++id)
            EXPECT_NE(d.Doc.FindById(id), nullptr) << "new object " << id;
    }
}

TEST(BoundaryAdjustExecute, CoveringPolygonsAreRebuiltAsNew) {
    TExecDoc d;
    TPolyEnt* subA = d.Rect(0, 0, 10, 10, 21, {{"MUVEL_AG", "X"}, {"GEOBJ_ID", "SA"}, {"HRSZ", "1"}});
    d.Rect(10, 0, 20, 10, 21, {{"MUVEL_AG", "Z"}, {"GEOBJ_ID", "SB"}, {"HRSZ", "2"}});
    // Execution deletes the old covering polygon, so only its id may be used afterwards.
    const int32_t subAId = subA->Id;
    const TAdjPlan plan = d.Plan({d.PA, d.PB, d.Line({{8, 0}, {8, 10}})}, {21});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    const TAdjCounts counts = ExecuteBoundaryAdjust(d.Doc, plan, 0.001, false, true);
    // Parcel 1 keeps 0 to 8 of the first polygon; parcel 2 gets its 8 to 10 and the whole second
    // one.
    EXPECT_EQ(counts.NewCovers, 3);
    EXPECT_EQ(d.Doc.FindById(subAId), nullptr);
    const auto subs = d.OnLayer(21);
    ASSERT_EQ(subs.size(), 3u);
    int lettered = 0;
    for (const TPolyEnt* s : subs) {
        EXPECT_EQ(d.Field(s, "GEOBJ_ID"), "");
        // The parcels carry GEOBJ_ID P1 and P2, so the reference must match the number of the
        // parcel now holding the subparcel.
        EXPECT_EQ(d.Field(s, "FR_REF"), "P" + d.Field(s, "HRSZ"));
        lettered += !d.Field(s, "ALATORES").empty();
    }
    EXPECT_EQ(lettered, 2); // parcel 2 now holds two subparcels, parcel 1 one
}

TEST(BoundaryAdjustExecute, InvalidPlanChangesNothing) {
    TExecDoc d;
    // A default plan is not Ok, and execution must stop there even with deletion of the cutters
    // switched on.
    TAdjPlan plan;
    const uint64_t before = d.Doc.ContentHash();
    const TAdjCounts counts = ExecuteBoundaryAdjust(d.Doc, plan, 0.001, true, true);
    EXPECT_EQ(counts.ModifiedPolygons, 0);
    EXPECT_EQ(d.Doc.ContentHash(), before);
    EXPECT_TRUE(RenumberMovedObjects(d.Doc, plan).empty());
}
