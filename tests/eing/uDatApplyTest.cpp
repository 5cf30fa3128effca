/*
 * Checks how a plan of changes, built by comparing a DAT map with the work map, is carried out on
 * the work map. The usual order is Ground, the test's own work objects, Baseline, the DAT objects,
 * Build and Apply; after that the tests look at fields, points, counters and the summary text.
 * Some tests fill a plan by hand, starting from BarePlan, to reach cases the builder would not
 * give them. Apply makes no undo step of its own, which the last test relies on. The two
 * DatApplyTexts tests need no map and check only the wording and counting of the summaries.
 */
#include "eing/dat/uDatApply.h"

#include "eing/dat/uDatPieces.h"
#include "eing/dat/uDatPlan.h"
#include "model/uChangeState.h"
#include "model/uErrors.h"
#include "support/DatPlanMaps.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using R = TDatPlanMaps;

// Parcels 12 and 13 side by side, neighbour 14 east of them and 20 south of all three, as the
// plan's tests have them; parcel legal areas 100 m².
struct TApplyMaps : TDatPlanMaps {
    // Layer numbers that exist in Work only after TerrainAndFenceLayers has run.
    static constexpr int32_t WTerrainPoints = 60, WFenceLines = 61;
    // Null until Ground has run. A parcel that ceases is deleted by Apply, after which its pointer
    // must not be used.
    TPolyEnt *W12 = nullptr, *W13 = nullptr;
    TempDir Dir;

    // shift: 12 and 13 share a vertex at (10 + shift, 5) on their common side.
    void Ground(double shift = 0) {
        if (shift == 0) {
            W12 = WorkParcel("12", Rect(0, 0, 10, 10), "100");
            W13 = WorkParcel("13", Rect(10, 0, 20, 10), "100");
        } else {
            // The same point goes into both rings, so the parcels share the bent side without a
            // gap or an overlap.
            const TPt mid{10 + shift, 5};
            W12 = WorkParcel("12", {{0, 0}, {10, 0}, mid, {10, 10}, {0, 10}}, "100");
            W13 = WorkParcel("13", {{10, 0}, {20, 0}, {20, 10}, {10, 10}, mid}, "100");
        }
        WorkParcel("14", Rect(20, 0, 30, 10), "100");
        // The northern side of 20 also has vertices at x = 10 and x = 20, where the parcels above
        // it meet. The legal area is 30 * 10 = 300.
        WorkParcel("20", {{0, -10}, {30, -10}, {30, 0}, {20, 0}, {10, 0}, {0, 0}}, "300");
    }
    void TerrainAndFenceLayers() {
        TTemplate& w = *Work.Template;
        Table(w, "TEREPTARGYAK_EGYEDI_EPITMENYEK_PONTSZERU", {"OBJ_FELS"});
        Table(w, "KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU", {"OBJ_FELS"});
        Layer(w, WTerrainPoints, "TEREPTARGYAK_EGYEDI_EPITMENYEK_PONTSZERU", lgPoint);
        Layer(w, WFenceLines, "KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU", lgLine, WPoints);
    }
    TDatChangePlan Build(const TDatChangeOptions& options = {}) {
        TDatChangePlan plan = BuildDatChangePlan(&Work, &Dat, options);
        // A refused plan marks the test as failed with the builder's message, but the plan is
        // still returned.
        EXPECT_TRUE(plan.Ok) << plan.Error;
        return plan;
    }
    TDatApplyCounts Apply(const TDatChangePlan& plan) {
        TDatApplyCounts counts;
        counts.Renumbered = 99; // any value left from before must go
        ApplyDatChange(counts, Work, Dat, plan);
        return counts;
    }
    // The saved text serves as a snapshot: comparing two of them reveals any difference that the
    // map file records, without listing fields.
    std::string Saved() {
        const std::filesystem::path file = Dir.Path / "work.velm";
        Work.SaveMapXml(file.string());
        return ReadAll(file);
    }
    TMapObjArray Parcels() const {
        TMapObjArray parcels;
        Work.PolygonsOfTable(parcels, "FOLDRESZLETEK");
        return parcels;
    }
    TMapObject* ParcelNumbered(const std::string& hrsz) const {
        for (TMapObject* p : Parcels())
            if (Work.GetFieldValue(p, "HRSZ") == hrsz) return p;
        // Null when no parcel has the number. Field accepts that and returns "(nincs)", so a
        // missing parcel shows up as a failed comparison and not as a crash.
        return nullptr;
    }
    std::string Field(const TMapObject* obj, const char* name) const {
        return obj ? Work.GetFieldValue(obj, name) : "(nincs)";
    }
    // A plan that passed the builder's checks but holds only what the test puts in it.
    TDatChangePlan BarePlan() const {
        // The fence and terrain layers are not set here; a test that needs them fills them in
        // itself.
        TDatChangePlan plan;
        plan.Ok = true;
        plan.ParcelLayer = WParcels;
        plan.SubparcelLayer = WSubs;
        plan.QualityLayer = WQuality;
        plan.BuildingLayer = WBuildings;
        plan.AddressLayer = WAddress;
        plan.ParcelVertexLayer = WPoints;
        plan.TextLayer = WTexts;
        plan.EoiLayer = WEoi;
        return plan;
    }
};

// Inheriting the maps lets tests call the helpers directly. Tests that loop over cases create a
// fresh TApplyMaps for each case instead.
class DatApply : public ::testing::Test, public TApplyMaps {};

bool Has(const std::string& text, const std::string& wanted) {
    return text.find(wanted) != std::string::npos;
}

TEST_F(DatApply, PlansThatChangeNothingLeaveTheMapAsItWas) {
    Ground();
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10));
    DatParcel("13/1", Rect(10, 0, 15, 10));
    DatParcel("13/2", Rect(15, 0, 20, 10));
    // Parcel 13 is split in the DAT, so this plan does hold changes and only the cleared Ok flag
    // keeps them from being made.
    TDatChangePlan refused = Build();
    refused.Ok = false;

    TDatChangePlan unchanged = BarePlan();
    unchanged.Parcels.resize(1);
    unchanged.Parcels[0].OldId = W12->Id;
    // dpSame carries an outline like the other operations, but it must not lead to a rewrite of
    // the parcel.
    unchanged.Parcels[0].Op = dpSame;
    unchanged.Parcels[0].Piece.Outer = Rect(0, 0, 10, 10);

    // Entries whose objects vanished or are of another class than their step takes.
    TDatChangePlan stale = BarePlan();
    // Lies well past the next id to be given out, so no object of the map has it.
    const int32_t gone = Work.NextId + 50;
    // An existing id of the wrong class: a vertex point where a parcel or a building is expected.
    const int32_t point = W12->Rings[0][0];
    stale.Parcels.resize(3);
    stale.Parcels[0].Op = dpNew;
    stale.Parcels[0].SourceId = gone;
    // The parcels of Ground end at x = 30, so a parcel made here by mistake would be a new object
    // in the saved map.
    stale.Parcels[0].Piece.Outer = Rect(40, 0, 50, 10);
    stale.Parcels[1].Op = dpModify;
    stale.Parcels[1].OldId = point;
    stale.Parcels[1].Piece.Outer = Rect(40, 0, 50, 10);
    stale.Parcels[2].Op = dpRenew;
    stale.Parcels[2].SourceId = point;
    stale.Parcels[2].Piece.Outer = Rect(40, 0, 50, 10);
    stale.Olds.push_back({gone, "99", "G99", 0, 0, true});
    stale.SubsToDelete = {gone};
    stale.Buildings.resize(3);
    stale.Buildings[0].Op = dbDelete;
    stale.Buildings[0].MapId = gone;
    stale.Buildings[0].Layer = WBuildings;
    stale.Buildings[1].Op = dbModify;
    stale.Buildings[1].MapId = point; // a point is no shape to reshape
    stale.Buildings[1].Layer = WBuildings;
    stale.Buildings[1].Piece.Outer = Rect(1, 1, 2, 2);
    stale.Buildings[2].Op = dbNew;
    stale.Buildings[2].Layer = WBuildings; // no geometry
    stale.Addresses.resize(2);
    stale.Addresses[0].Op = dbModify;
    stale.Addresses[0].MapId = W12->Id; // a parcel is no address coordinate
    stale.Addresses[1].Op = dbDelete;
    stale.Addresses[1].MapId = gone;
    const TTextEnt* datText = AddText(Dat, DTexts, {5, 5}, "7", {});
    // The id is valid and leads to a real text, so the empty string alone has to stop this entry.
    stale.Texts.push_back({datText->Id, "", "TX35", "5", 0});              // empty text
    stale.Texts.push_back({Dat.Objects.front()->Id, "7", "TX35", "5", 0}); // not a text
    stale.Refs.push_back({gone, 0, 0});
    stale.FrszRefIds = {gone};
    stale.FrszRefParcels = {0};

    const std::string before = Saved();
    // The plans run one after the other on the same map. The single snapshot serves all three,
    // because each has to leave the map as it found it.
    for (const TDatChangePlan* plan : {&refused, &unchanged, &stale}) {
        const TDatApplyCounts counts = Apply(*plan);
        // The point line is printed even when both of its numbers are zero, so this is the
        // shortest possible result.
        EXPECT_EQ(DatApplySummaryText(counts), "Pont: 0 új, 0 törölt.");
        // Apply set this counter to 99 beforehand, so 0 proves that the counts are reset even for
        // a plan that does nothing.
        EXPECT_EQ(counts.Renumbered, 0);
        EXPECT_EQ(Saved(), before);
    }
}

TEST_F(DatApply, ARenewedParcelWithItsOldNumberRunsTheRulesOnHrsz) {
    TTableDef* parcels = Work.Template->TableByName("FOLDRESZLETEK");
    ASSERT_TRUE(parcels);
    auto name = std::make_unique<TFieldDef>();
    name->name = "NEV";
    parcels->Fields.push_back(std::move(name));
    AutoRule(*parcels, "NEV", "{field:HRSZ} hrsz");
    // The rule runs on a change of the field it reads. The renewed parcel gets the number it had
    // before, so comparing old and new HRSZ would find no difference, yet the rule still has to
    // run.
    parcels->Autos.back()->when = awChange;
    Ground();
    // A stale value that would survive in the renewed parcel if the rule were not run.
    W13->SetAttrValue("NEV", "régi");
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10));
    // The DAT keeps the number 13 for the western half only, so the old parcel ceases and a new
    // one takes over its number.
    DatParcel("13", Rect(10, 0, 15, 10));
    DatParcel("13/1", Rect(15, 0, 20, 10));
    const TDatChangePlan plan = Build();
    // The indexes below rely on the plan listing the parcels in the order they were drawn in the
    // DAT.
    ASSERT_EQ(plan.Parcels.size(), 3u);
    ASSERT_EQ(plan.Parcels[1].Op, dpRenew);
    ASSERT_EQ(plan.Parcels[1].SourceId, W13->Id);
    // The renewed parcel counts as new and its source as ceasing. The two new points are the ends
    // of the dividing line, (15, 0) and (15, 10).
    EXPECT_EQ(DatPlanSummaryText(plan), "földrészlet: 2 új, 0 módosul, 1 megszűnik; új pont: 2");

    // Read before Apply, which deletes the object W13 points to.
    const int32_t oldId = W13->Id;
    const TDatApplyCounts counts = Apply(plan);
    EXPECT_FALSE(Work.FindById(oldId));
    const TMapObject* renewed = ParcelNumbered("13");
    ASSERT_TRUE(renewed);
    EXPECT_EQ(Field(renewed, "NEV"), "13 hrsz");
    // A renewed parcel is a new object, so it must not carry the old identifier on.
    EXPECT_EQ(Field(renewed, "GEOBJ_ID"), "");
    // Each half is 5 * 10 = 50, in place of the 100 copied from the source.
    EXPECT_EQ(Field(renewed, "JOGI_TERULET"), "50");
    EXPECT_EQ(Field(ParcelNumbered("13/1"), "NEV"), "13/1 hrsz");
    EXPECT_EQ(Field(ParcelNumbered("13/1"), "JOGI_TERULET"), "50");
    EXPECT_TRUE(renewed->Selected);
    EXPECT_EQ(DatApplySummaryText(counts),
              "Földrészlet: 2 új, 0 módosult, 1 megszűnt.\r\nPont: 2 új, 0 törölt.");
    EXPECT_EQ(GetChangeType(Work), "telekfelosztas");
}

// The common side moves from x = 10 to x = 11, so parcel 12 grows from 100 to 110. Under the EÖI
// type its legal area stays 100, or becomes the typed 105, although the template has a rule that
// would fill in the measured area. Under the boundary type the same rule gives 110.
TEST_F(DatApply, TheEoiChangeTypeKeepsTheLegalAreaOfAReshapedParcel) {
    const struct {
        const char* Type;
        int64_t Typed; // -1: none
        const char* Legal;
    } cases[] = {
        {"epitmeny-eoi", -1, "100"},
        {"epitmeny-eoi", 105, "105"},
        {"telekhatar-rendezes", -1, "110"},
    };
    for (const auto& c : cases) {
        // Apply changes the work map, so each case starts from maps of its own.
        TApplyMaps t;
        TTableDef* parcels = t.Work.Template->TableByName("FOLDRESZLETEK");
        R::AutoRule(*parcels, "JOGI_TERULET", "{area}");
        parcels->Autos.back()->when = awChange;
        t.Ground();
        t.Baseline();
        t.DatParcel("12", R::Rect(0, 0, 11, 10));
        t.DatParcel("13", R::Rect(11, 0, 20, 10));
        TDatChangeOptions options;
        options.ChangeType = c.Type;
        TDatChangePlan plan = t.Build(options);
        ASSERT_EQ(plan.Parcels[0].Op, dpModify);
        if (c.Typed >= 0) {
            plan.Parcels[0].Legal = c.Typed;
            // Marks the number as typed by the user, which gives it priority over the kept value.
            plan.Parcels[0].LegalManual = true;
        }
        const TDatApplyCounts counts = t.Apply(plan);
        EXPECT_EQ(counts.ParcelsModified, 2) << c.Type;
        // W12 is still valid, because a modified parcel is reshaped in place and not replaced.
        EXPECT_EQ(t.Field(t.W12, "JOGI_TERULET"), c.Legal) << c.Type << " " << c.Typed;
        // The geometry follows the DAT in all cases; the change type decides only about the legal
        // area.
        EXPECT_EQ(t.Work.ObjectArea(t.W12), 110) << c.Type;
    }
}

TEST_F(DatApply, ADeletedTerrainPointThatIsAFenceVertexLeavesAnAuxiliaryVertex) {
    TerrainAndFenceLayers();
    Ground();
    TMapPoint* pole = AddPoint(Work, {5, 5}, WTerrainPoints, "T1");
    auto fence = std::make_unique<TPolyEnt>(okPolyline);
    fence->Layer = WFenceLines;
    // The fence uses the pole's own point as its middle vertex, so deleting the pole would leave
    // the ring with an id that leads nowhere.
    fence->Rings.push_back({Vertex(Work, {2, 5}), pole->Id, Vertex(Work, {8, 5})});
    // The map takes ownership, so the object is reached through the returned pointer from here on.
    auto* fenceLine = static_cast<TPolyEnt*>(Work.AddObject(std::move(fence)));
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10));
    DatParcel("13", Rect(10, 0, 20, 10));
    TDatChangePlan plan = Build();
    int32_t deletedPoles = 0;
    for (TDatBuilding& b : plan.Buildings) {
        // The DAT has neither the fence nor the pole, so the plan would delete both. Keep spares
        // the fence while its vertex still goes.
        if (b.Layer == WFenceLines) b.Keep = true; // the user keeps the fence
        if (b.Layer == WTerrainPoints && b.Op == dbDelete) ++deletedPoles;
    }
    // Makes sure that the plan really deletes the pole, without which the rest would prove
    // nothing.
    ASSERT_EQ(deletedPoles, 1);
    EXPECT_EQ(DatPlanSummaryText(plan), "tereptárgy: 0 új, 1 megszűnik");

    // The pole is freed by Apply, so its id has to be saved first.
    const int32_t poleId = pole->Id;
    const TDatApplyCounts counts = Apply(plan);
    EXPECT_FALSE(Work.FindById(poleId));
    EXPECT_EQ(counts.AuxVertices, 1);
    EXPECT_EQ(counts.TerrainCeased, 1);
    ASSERT_EQ(fenceLine->Rings[0].size(), 3u);
    // The ring keeps its three vertices, and the middle one now leads to a new point at the same
    // place on the vertex layer.
    const TMapPoint* aux = Work.FindPointById(fenceLine->Rings[0][1]);
    ASSERT_TRUE(aux);
    EXPECT_NE(aux->Id, poleId);
    EXPECT_EQ(aux->Layer, WPoints);
    EXPECT_EQ(aux->X, 5);
    EXPECT_EQ(aux->Y, 5);
    // The replacement vertex has a line of its own and is not counted among the new points, which
    // stay at 0.
    EXPECT_EQ(DatApplySummaryText(counts),
              "Tereptárgy: 0 új, 1 megszűnt.\r\nTöréspontként is használt megszűnő pontszerű objektum helyén "
              "segéd töréspont: 1.\r\nPont: 0 új, 0 törölt.");
}

// The bend of the common side at (11, 5) disappears when the DAT draws it straight. What happens
// to its point depends on three things: whether it has a number, whether the DAT has a point
// there, and the DeletePoints option.
TEST_F(DatApply, UnusedPointsOfTheOldBoundaries) {
    const struct {
        const char* Name;
        const char* No;
        bool DatPoint;
        bool DeletePoints;
        bool Kept;
    } cases[] = {
        {"plain vertex point", "", false, false, false},
        {"numbered, nothing there in the DAT", "77", false, true, false},
        {"numbered, the DAT has a point there", "77", true, true, true},
        {"numbered, points not to be deleted", "77", false, false, true},
    };
    for (const auto& c : cases) {
        TApplyMaps t;
        t.Ground(1);
        // Finds the shared vertex by its coordinates: Ground(1) puts it at 10 + 1 = 11.
        TMapPoint* mid = t.Work.FindPointById(t.Vertex(t.Work, {11, 5}));
        mid->No = c.No;
        t.Baseline();
        t.DatParcel("12", R::Rect(0, 0, 10, 10));
        t.DatParcel("13", R::Rect(10, 0, 20, 10));
        // 0.005 away from the vertex, which still counts as the same place.
        if (c.DatPoint) R::AddPoint(t.Dat, {11.005, 5}, R::DPoints);
        TDatChangeOptions options;
        options.DeletePoints = c.DeletePoints;
        // The point may be deleted by Apply, so the id is taken while the pointer is valid.
        const int32_t midId = mid->Id;
        const TDatApplyCounts counts = t.Apply(t.Build(options));
        EXPECT_EQ(counts.ParcelsModified, 2) << c.Name;
        EXPECT_EQ(t.Work.FindById(midId) != nullptr, c.Kept) << c.Name;
        // An unnumbered vertex point disappears without being counted; PointsDeleted grows only
        // when a numbered point goes.
        EXPECT_EQ(counts.PointsDeleted, !c.Kept && *c.No ? 1 : 0) << c.Name;
    }
}

TEST_F(DatApply, APointOnAParcelBoundaryIsNeverDeleted) {
    Ground();
    // A building on the southern boundary of 13 that the DAT no longer has.
    Poly(Work, WBuildings, {Rect(12, 0, 14, 2)}, {{"SORSZAM", "1"}});
    // Two corners of the same building: (12, 0) lies on the southern side of parcel 13, (12, 2)
    // within it.
    const int32_t onBoundary = Vertex(Work, {12, 0}), inside = Vertex(Work, {12, 2});
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10));
    DatParcel("13/1", Rect(10, 0, 15, 10));
    DatParcel("13/2", Rect(15, 0, 20, 10));
    const TDatApplyCounts counts = Apply(Build());
    EXPECT_EQ(counts.BuildingsCeased, 1);
    EXPECT_EQ(counts.ParcelsNew, 2);
    // Nothing uses the boundary point any more, and it is kept all the same. Its inner neighbour,
    // equally unused, is removed.
    EXPECT_FALSE(Work.IsPointUsed(onBoundary));
    EXPECT_TRUE(Work.FindById(onBoundary));
    EXPECT_FALSE(Work.FindById(inside));
}

TEST_F(DatApply, ABuildingInsideANewEoiOfItsOutlineTakesTheEoiLegalArea) {
    Ground();
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10));
    DatParcel("13", Rect(10, 0, 20, 10));
    Poly(Dat, DBuildings, {Rect(2, 2, 4, 4)}, {{"EP_SORSZ", "1"}});
    Poly(Dat, DBuildings, {Rect(6, 6, 8, 8)}, {{"EP_SORSZ", "2"}});
    // The stated area 7 differs on purpose from the drawn 2 * 2 = 4, so the source of each legal
    // area can be told apart.
    Poly(Dat, DEoi, {Rect(2, 2, 4, 4)}, {{"HELYR_SZAM", "12"}, {"ALATOR_EOI", "A"}, {"TERULET", "7"}});
    const TDatChangePlan plan = Build();
    // Two buildings with four corners each give the 8 points. The EÖI has the outline of the first
    // building and adds none.
    EXPECT_EQ(DatPlanSummaryText(plan),
              "épület: 2 új, 0 módosul, 0 megszűnik; EÖI: 1 új, 0 módosul, 0 megszűnik; új pont: 8");
    const TDatApplyCounts counts = Apply(plan);
    EXPECT_EQ(counts.BuildingsNew, 2);
    EXPECT_EQ(counts.EoiNew, 1);
    EXPECT_EQ(counts.EoiBuildingLegal, 1);
    TMapObjArray buildings, eois;
    Work.PolygonsOfTable(buildings, "EPULETEK");
    Work.PolygonsOfTable(eois, "EGYEB_ONALLO_INGATLANOK_FELULETSZERU");
    ASSERT_EQ(buildings.size(), 2u);
    ASSERT_EQ(eois.size(), 1u);
    EXPECT_EQ(Field(eois[0], "JOGI_TERULET"), "7");
    EXPECT_EQ(Field(eois[0], "ALATORES"), "A");
    EXPECT_EQ(Field(eois[0], "FELIRAT"), "A");
    // The building that coincides with the EÖI takes over its 7 in place of its own 4.
    EXPECT_EQ(Field(buildings[0], "JOGI_TERULET"), "7");
    EXPECT_EQ(Field(buildings[1], "JOGI_TERULET"), "4"); // its own area
    EXPECT_EQ(
        DatApplySummaryText(counts),
        "Épület: 2 új, 0 módosult, 0 megszűnt.\r\nEÖI: 1 új, 0 módosult, 0 megszűnt.\r\nEÖI-n belüli épület "
        "jogi területe kitöltve: 1.\r\nPont: 8 új, 0 törölt.");
    EXPECT_EQ(GetChangeType(Work), "epitmeny-eoi");
}

TEST_F(DatApply, SubparcelsQualityClassesAndTextsAreMade) {
    Ground();
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10), "2");
    Poly(Dat, DQuality, {Rect(0, 0, 10, 10)},
         {{"HELYR_SZAM", "12"}, {"MUVEL_AG", "2"}, {"MINOSEG_OSZT", "3"}});
    AddText(Dat, DTexts, {5, 25}, "12", {{"JELLEG_KOD", "35"}});
    const TDatChangePlan plan = Build();
    // The subparcel and the quality class share one list, hence two entries for one parcel.
    ASSERT_EQ(plan.Subs.size(), 2u);
    ASSERT_EQ(plan.Texts.size(), 1u);
    const TDatApplyCounts counts = Apply(plan);
    EXPECT_EQ(DatApplySummaryText(counts),
              "Alrészlet, minőségi osztály: 2 új, 0 megszűnt.\r\nFelirat (házszám, minőségi osztály): 1 "
              "új.\r\nPont: 0 új, 0 törölt.");
    TMapObjArray subs, classes;
    Work.PolygonsOfLayer(subs, WSubs);
    Work.PolygonsOfLayer(classes, WQuality);
    ASSERT_EQ(subs.size(), 1u);
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(Field(subs[0], "HRSZ"), "12");
    EXPECT_EQ(Field(subs[0], "MUVEL_AG"), "4560");
    EXPECT_EQ(Field(subs[0], "JOGI_TERULET"), "100");
    EXPECT_EQ(Field(classes[0], "MIN_OSZT"), "1000001503");
    EXPECT_EQ(Field(classes[0], "JOGI_TERULET"), "100");
    // Both share the parcel's vertex points.
    EXPECT_EQ(subs[0]->GetKind(), okPolygon);
    // The subparcel reuses the parcel's points instead of laying new ones over them, which is why
    // the summary reports 0 new points.
    for (int32_t id : static_cast<const TPolyEnt*>(subs[0])->Rings[0]) EXPECT_TRUE(W12->HasPoint(id));
    // The label is the last object that Apply adds here, so it is found at the end of the list.
    const TTextEnt* text = dynamic_cast<const TTextEnt*>(Work.Objects.back().get());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Layer, WTexts);
    EXPECT_EQ(text->Text, "12");
    EXPECT_EQ(text->Y, 25);
    EXPECT_EQ(Field(text, "OBJ_FELS"), "TX35");
}

TEST_F(DatApply, ObjectsOfCeasingParcelsFollowTheNewOneAndAreRenumbered) {
    Ground();
    const TPolyEnt* first = Poly(Work, WBuildings, {Rect(2, 2, 4, 4)}, {{"HRSZ", "12"}, {"SORSZAM", "1"}});
    // Both buildings have the number 1, which is allowed while they stand on different parcels.
    const TPolyEnt* second = Poly(Work, WBuildings, {Rect(12, 2, 14, 4)}, {{"HRSZ", "13"}, {"SORSZAM", "1"}});
    Baseline();
    // Parcel 30 covers both 12 and 13, so the two buildings now compete for the same number.
    DatParcel("30", Rect(0, 0, 20, 10));
    Poly(Dat, DBuildings, {Rect(2, 2, 4, 4)}, {{"EP_SORSZ", "1"}});
    Poly(Dat, DBuildings, {Rect(12, 2, 14, 4)}, {{"EP_SORSZ", "2"}});
    const TDatApplyCounts counts = Apply(Build());
    EXPECT_EQ(counts.ParcelsNew, 1);
    EXPECT_EQ(counts.ParcelsCeased, 2);
    // Both buildings get a new HRSZ, but only the second gets a new number, and only that counts
    // as renumbering.
    EXPECT_EQ(counts.Renumbered, 1);
    EXPECT_EQ(Field(first, "HRSZ"), "30");
    EXPECT_EQ(Field(first, "SORSZAM"), "1");
    EXPECT_EQ(Field(second, "HRSZ"), "30");
    EXPECT_EQ(Field(second, "SORSZAM"), "2");
    EXPECT_TRUE(Has(DatApplySummaryText(counts), "\r\nÁtszámozott objektum: 1."));
}

// Parcel 12 grows over 13 and already has a unit A. The units A and B arriving from 13 therefore
// become B and C, in the same order.
TEST_F(DatApply, LetteredUnitsOfACeasingParcelAreRenewedUnderTheNextLetters) {
    Ground();
    Poly(Work, WEoi, {Rect(2, 2, 4, 4)},
         {{"HRSZ", "12"}, {"ALATORES", "A"}, {"FELIRAT", "A"}, {"GEOBJ_ID", "E1"}});
    const TPolyEnt* a = Poly(Work, WEoi, {Rect(12, 2, 14, 4)},
                             {{"HRSZ", "13"}, {"ALATORES", "A"}, {"FELIRAT", "A"}, {"GEOBJ_ID", "E2"}});
    const TPolyEnt* b = Poly(Work, WEoi, {Rect(16, 2, 18, 4)},
                             {{"HRSZ", "13"}, {"ALATORES", "B"}, {"FELIRAT", "B"}, {"GEOBJ_ID", "E3"}});
    Baseline();
    DatParcel("12", Rect(0, 0, 20, 10));
    const TDatApplyCounts counts = Apply(Build());
    EXPECT_EQ(counts.ParcelsModified, 1);
    EXPECT_EQ(counts.ParcelsCeased, 1);
    EXPECT_EQ(counts.Renumbered, 2);
    for (const auto& [unit, letter] : {std::pair{a, "B"}, {b, "C"}}) {
        EXPECT_EQ(Field(unit, "HRSZ"), "12");
        EXPECT_EQ(Field(unit, "ALATORES"), letter);
        EXPECT_EQ(Field(unit, "FELIRAT"), letter);
        // The identifier is emptied although the object in the map is still the same one.
        EXPECT_EQ(Field(unit, "GEOBJ_ID"), ""); // a new unit of the change
    }
}

TEST_F(DatApply, LinesArePutThroughThePointsOfTheMapAndPointObjectsMade) {
    TerrainAndFenceLayers();
    Ground();
    Baseline();
    TDatChangePlan plan = BarePlan();
    plan.FenceLineLayer = WFenceLines;
    plan.TerrainPointLayer = WTerrainPoints;
    // Adds a hand-made record for a new object. Whatever is not a line is a point, so the flags
    // cannot contradict each other.
    const auto record = [&](TPtArray outer, int32_t layer, bool line) {
        TDatBuilding b;
        b.Op = dbNew;
        b.Layer = layer;
        b.IsLine = line;
        b.IsPoint = !line;
        b.ObjFels = "KE1";
        b.Piece.Outer = std::move(outer);
        plan.Buildings.push_back(std::move(b));
    };
    record({{0, 0}, {0.003, 0}}, WFenceLines, true); // collapses onto one point of the map
    // The last two vertices are 0.004 apart and fall on one point, so three coordinates give a
    // line of two vertices.
    record({{2, 5}, {8, 5}, {8.004, 5}}, WFenceLines, true);
    record({{3, 3}}, WTerrainPoints, false);
    const TDatApplyCounts counts = Apply(plan);
    EXPECT_EQ(counts.FencesNew, 1);
    EXPECT_EQ(counts.TerrainNew, 1);
    // The two ends of the remaining fence. The terrain object at (3, 3) is a point itself but is
    // counted as terrain only.
    EXPECT_EQ(counts.PointsNew, 2);
    TMapObjArray lines;
    Work.ObjectsOfTable(lines, "KERITESEK_TAMFALAK_FOLDMUVEK_VONALSZERU");
    ASSERT_EQ(lines.size(), 1u);
    const auto* line = static_cast<const TPolyEnt*>(lines[0]);
    ASSERT_EQ(line->Rings[0].size(), 2u);
    EXPECT_EQ(Work.FindPointById(line->Rings[0][1])->X, 8);
    EXPECT_EQ(Work.FindPointById(line->Rings[0][1])->Layer, WPoints);
    EXPECT_EQ(Field(line, "OBJ_FELS"), "KE1");
    TMapObjArray poles;
    Work.ObjectsOfTable(poles, "TEREPTARGYAK_EGYEDI_EPITMENYEK_PONTSZERU");
    ASSERT_EQ(poles.size(), 1u);
    EXPECT_EQ(static_cast<const TMapPoint*>(poles[0])->X, 3);
    EXPECT_EQ(Field(poles[0], "OBJ_FELS"), "KE1");
}

// The stored type is compared without its surrounding blanks. " epitmeny-eoi " already matches the
// plan and keeps its blanks, while the other type is overwritten.
TEST_F(DatApply, TheChangeTypeIsWrittenOnlyWhenItDiffers) {
    for (const char* stored : {" epitmeny-eoi ", "muvelesi-ag"}) {
        TApplyMaps t;
        t.Ground();
        t.Baseline();
        t.Work.SetMapData("changeType", stored);
        t.DatParcel("12", R::Rect(0, 0, 10, 10));
        // A new building without a change of parcels is what makes the plan choose "epitmeny-eoi".
        t.Poly(t.Dat, R::DBuildings, {R::Rect(2, 2, 4, 4)}, {{"EP_SORSZ", "1"}});
        const TDatChangePlan plan = t.Build();
        ASSERT_EQ(plan.ChangeType, "epitmeny-eoi");
        t.Apply(plan);
        // The leading blank tells the two cases apart.
        EXPECT_EQ(t.Work.Meta.Value("changeType"), stored[0] == ' ' ? stored : "epitmeny-eoi");
        EXPECT_TRUE(t.Work.Modified);
    }
}

TEST(DatApplyTexts, ThePreviewCountsRecordsByLayerAndOperation) {
    TDatChangePlan plan;
    plan.BuildingLayer = 8;
    plan.EoiLayer = 19;
    plan.FenceAreaLayer = 30;
    plan.FenceLineLayer = 31;
    plan.TerrainPointLayer = 40;
    plan.AccessoryAreaLayer = 50;
    // An empty plan gives an empty text, unlike the result summary, which still prints its point
    // line.
    EXPECT_EQ(DatPlanSummaryText(plan), "");
    // One new and one renewed parcel add up to "2 új", the modified one is counted separately, and
    // the unchanged one does not appear.
    plan.Parcels.resize(4);
    plan.Parcels[0].Op = dpNew;
    plan.Parcels[1].Op = dpRenew;
    plan.Parcels[2].Op = dpModify;
    plan.Parcels[3].Op = dpSame;
    // Of the two old parcels only the one marked as ceasing is counted.
    plan.Olds.resize(2);
    plan.Olds[0].Ceases = true;
    plan.Subs.resize(3);
    plan.SubsToDelete = {1};
    // Four records go to buildings as 1 new, 2 modified and 1 deleted; the fifth is a deletion
    // marked Keep and is left out. The modified fence is counted as new, since that line has no
    // modified column. The deletion on layer -1 shows up among the accessories.
    const struct {
        int32_t Layer;
        TDatObjOp Op;
        bool Keep;
    } records[] = {
        {8, dbNew, false},   {8, dbModify, false},  {8, dbModify, false},  {8, dbDelete, false},
        {8, dbDelete, true}, {19, dbModify, false}, {31, dbModify, false}, {30, dbDelete, false},
        {40, dbNew, false},  {50, dbNew, false},    {-1, dbDelete, false},
    };
    for (const auto& r : records) {
        TDatBuilding b;
        b.Layer = r.Layer;
        b.Op = r.Op;
        b.Keep = r.Keep;
        plan.Buildings.push_back(b);
    }
    plan.Addresses.resize(3);
    plan.Addresses[0].Op = dbModify;
    plan.Addresses[1].Op = dbModify;
    plan.Addresses[2].Op = dbDelete;
    plan.Texts.resize(2);
    plan.NewPoints.resize(5);
    EXPECT_EQ(DatPlanSummaryText(plan),
              "földrészlet: 2 új, 1 módosul, 1 megszűnik; alrészlet, minőségi osztály: 3 új, 1 megszűnik; "
              "épület: 1 "
              "új, 2 módosul, 1 megszűnik; épülettartozék: 1 új, 1 megszűnik; kerítés, támfal: 1 új, 1 "
              "megszűnik; tereptárgy: 1 új, 0 megszűnik; EÖI: 0 új, 1 módosul, 0 megszűnik; címkoordináta: 0 "
              "új, 2 áthelyezve, 1 megszűnik; felirat (házszám, minőségi osztály): 2 új; új pont: 5");
}

TEST(DatApplyTexts, TheResultTextHasEveryLineWithNumbers) {
    TDatApplyCounts c;
    // The counters are listed in the order the text prints them. Each gets its position as its
    // value, so a swapped or skipped number is visible at once: BuildingsNew is sixth and has to
    // read 6.
    int32_t* fields[] = {&c.ParcelsNew,     &c.ParcelsModified,   &c.ParcelsCeased,     &c.SubsNew,
                         &c.SubsCeased,     &c.BuildingsNew,      &c.BuildingsModified, &c.BuildingsCeased,
                         &c.AccessoriesNew, &c.AccessoriesCeased, &c.FencesNew,         &c.FencesCeased,
                         &c.TerrainNew,     &c.TerrainCeased,     &c.AuxVertices,       &c.EoiNew,
                         &c.EoiModified,    &c.EoiCeased,         &c.EoiBuildingLegal,  &c.AddressesNew,
                         &c.AddressesMoved, &c.AddressesCeased,   &c.TextsNew,          &c.PointsNew,
                         &c.PointsDeleted,  &c.Renumbered};
    // A counter added to the struct stops the compilation here until it is listed above and the
    // number is raised.
    static_assert(sizeof(TDatApplyCounts) == 26 * sizeof(int32_t));
    for (int32_t i = 0; i < 26; ++i) *fields[i] = i + 1;
    EXPECT_EQ(DatApplySummaryText(c),
              "Földrészlet: 1 új, 2 módosult, 3 megszűnt.\r\n"
              "Alrészlet, minőségi osztály: 4 új, 5 megszűnt.\r\n"
              "Épület: 6 új, 7 módosult, 8 megszűnt.\r\n"
              "Épülettartozék: 9 új, 10 megszűnt.\r\n"
              "Kerítés, támfal: 11 új, 12 megszűnt.\r\n"
              "Tereptárgy: 13 új, 14 megszűnt.\r\n"
              "Töréspontként is használt megszűnő pontszerű objektum helyén segéd töréspont: 15.\r\n"
              "EÖI: 16 új, 17 módosult, 18 megszűnt.\r\n"
              "EÖI-n belüli épület jogi területe kitöltve: 19.\r\n"
              "Címkoordináta: 20 új, 21 áthelyezve, 22 megszűnt.\r\n"
              "Felirat (házszám, minőségi osztály): 23 új.\r\n"
              "Pont: 24 új, 25 törölt.\r\n"
              "Átszámozott objektum: 26.");
    // Back to zero in all counters. Lines whose numbers are all zero are left out, but the point
    // line stays, and a line with a single non-zero number is printed whole.
    c = {};
    c.SubsCeased = 1;
    c.Renumbered = 2;
    EXPECT_EQ(DatApplySummaryText(c), "Alrészlet, minőségi osztály: 0 új, 1 megszűnt.\r\nPont: 0 új, 0 "
                                      "törölt.\r\nÁtszámozott objektum: 2.");
}

TEST_F(DatApply, OneUndoStepTakesTheWholeTakeOverBackAndAFailureMidwayRevertsIt) {
    Ground();
    // The address of parcel 13 stands at (13, 5) here and at (12, 5) in the DAT, so the plan moves
    // it.
    AddPoint(Work, {13, 5}, WAddress, "1")->SetAttrValue("HRSZ", "13");
    Baseline();
    DatParcel("12", Rect(0, 0, 10, 10));
    DatParcel("13/1", Rect(10, 0, 15, 10));
    DatParcel("13/2", Rect(15, 0, 20, 10));
    Poly(Dat, DBuildings, {Rect(12, 2, 14, 4)}, {{"EP_SORSZ", "1"}});
    AddPoint(Dat, {12, 5}, DAddress, "1");
    const TDatChangePlan plan = Build();
    const std::string before = Saved();

    // The caller opens the undo step before Apply, so one Undo takes back parcels, buildings and
    // addresses together.
    Work.PushUndo("Változások átvétele DAT-ból", false);
    const TDatApplyCounts counts = Apply(plan);
    EXPECT_EQ(counts.ParcelsNew, 2);
    EXPECT_EQ(counts.BuildingsNew, 1);
    EXPECT_EQ(counts.AddressesMoved, 1);
    EXPECT_NE(Saved(), before);
    EXPECT_EQ(Work.UndoCaption(), "Változások átvétele DAT-ból");
    Work.Undo();
    EXPECT_EQ(Saved(), before);
    Work.RedoStack.clear();

    // The ids run out after the first new parcel: the caller's undo step puts everything back.
    const int32_t nextId = Work.NextId;
    Work.NextId = INT32_MAX - 3;
    // A second snapshot, because the changed NextId is part of the state that has to come back
    // after the failure.
    const std::string crafted = Saved();
    try {
        TUndoStepScope step(Work, "Változások átvétele DAT-ból");
        // The plan refers to objects by id and not by pointer, so it can be applied again to the
        // objects that Undo restored.
        Apply(plan);
        // Reached only if nothing was thrown. Without Keep, the scope puts the map back when it is
        // left.
        step.Keep();
        ADD_FAILURE() << "no error";
    } catch (const EVelmError& e) {
        EXPECT_STREQ(e.what(), "Nem adható új objektum: elfogytak az objektumazonosítók.");
    }
    EXPECT_EQ(Saved(), crafted);
    // The scope also removes the undo step it opened, so the user is not offered an Undo for a
    // change that did not happen.
    EXPECT_TRUE(Work.UndoStack.empty());
    // With the counter set back, the map has to equal the very first snapshot, which shows that
    // neither run left a trace.
    Work.NextId = nextId;
    EXPECT_EQ(Saved(), before);
}

} // namespace
