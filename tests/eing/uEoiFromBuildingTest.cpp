/*
 * Takes selected buildings through the making of lettered EÖI polygons on a small map with two
 * parcels. BuildEoiPlan sorts the buildings into rows by parcel and proposes letters that follow
 * those already used there. The rows can then be edited, through SetParcelStartLetter or directly,
 * and ValidateEoiPlan answers with an empty text or an objection. ExecuteEoiPlan makes the objects
 * row by row and does not take back finished rows when a later one fails, so the caller sets an
 * undo point first.
 */
#include "eing/uEoiFromBuilding.h"

#include "model/uChangeState.h"
#include "support/EoiBuildingMap.h"

#include <gtest/gtest.h>

namespace {

using M = TEoiBuildingMap;

// Parcel 1 at x 0..100, parcel 2 at x 100..200; buildings of 10 x 10 m.
class EoiFromBuilding : public ::testing::Test {
protected:
    M Maps;
    // Refers into Maps, which therefore has to be declared first.
    TMapDoc& Doc = Maps.Work;
    EoiFromBuilding() {
        Maps.WorkParcel("1", M::Rect(0, 0, 100, 100));
        Maps.WorkParcel("2", M::Rect(100, 0, 200, 100));
    }
    // The building always lies at y 10 to 20, so x alone picks the parcel: 10 falls in parcel 1
    // and 110 in parcel 2. Its area is 100 square metres, the value expected later for legal
    // areas.
    TPolyEnt* At(double x, const std::string& sorszam = "1", const std::string& legal = {}) {
        return Maps.Building(M::Rect(x, 10, x + 10, 20), sorszam, legal);
    }
    // Every object's id, layer, attributes and rings.
    static std::string Content(const TMapDoc& doc) {
        // Rings are written as point ids, so the text also tells whether polygons share their
        // points. The undo test compares two such texts.
        std::string s;
        for (const auto& o : doc.Objects) {
            s += std::to_string(o->Id) + ":" + std::to_string(o->Layer);
            for (const std::string& line : o->Attrs) s += "|" + line;
            if (auto* p = dynamic_cast<const TPolyEnt*>(o.get()))
                for (const TIdArray& ring : p->Rings)
                    for (int32_t id : ring) s += "," + std::to_string(id);
            s += "\n";
        }
        return s;
    }
    static std::vector<std::string> Letters(const TEbPlan& plan) {
        std::vector<std::string> out;
        // A skipped row shows as a dash, whatever letter it holds.
        for (const TEbRow& r : plan.Rows) out.push_back(r.Skip ? "-" : r.Letter);
        return out;
    }
};

TEST_F(EoiFromBuilding, LettersFollowExistingEoiAndTypedStart) {
    Maps.Eoi(M::Rect(50, 50, 60, 60), "A");
    Maps.Eoi(M::Rect(70, 50, 80, 60), "c");
    TEbPlan plan = BuildEoiPlan(Doc, {At(10), At(30, "2")});
    ASSERT_TRUE(plan.Ok) << plan.Error;
    // The start follows the highest letter in use and does not fill the gap at B; the small c
    // counts as C.
    EXPECT_EQ(plan.Parcels[0].StartLetter, "D");
    EXPECT_EQ(Letters(plan), (std::vector<std::string>{"D", "E"}));
    ASSERT_TRUE(SetParcelStartLetter(plan, 0, "b"));
    // B is free, but C is taken by the existing EÖI, so the second row moves on to D.
    EXPECT_EQ(Letters(plan), (std::vector<std::string>{"B", "D"}));
    // Q, W and accented letters are outside the alphabet; nothing changes.
    for (const char* bad : {"Q", "W", "É", "", " "}) {
        EXPECT_FALSE(SetParcelStartLetter(plan, 0, bad)) << bad;
        EXPECT_EQ(Letters(plan), (std::vector<std::string>{"B", "D"}));
    }
    ASSERT_TRUE(SetParcelStartLetter(plan, 0, "P"));
    // Q is not in the alphabet, so R follows P.
    EXPECT_EQ(Letters(plan), (std::vector<std::string>{"P", "R"}));
}

TEST_F(EoiFromBuilding, PointEoiOutsideTheParcelCountsByItsHrsz) {
    // Both parcels end at y = 100, so this point lies on neither of them and is tied to parcel 1
    // by its HRSZ alone.
    TMapPoint* p = M::AddPoint(Doc, {150, 150}, M::WPointEoi);
    p->SetAttrValue("HRSZ", "1/F");
    const TEbPlan plan = BuildEoiPlan(Doc, {At(10)});
    ASSERT_TRUE(plan.Ok);
    // 1/F is read as parcel 1 and letter F, which makes G the next letter.
    EXPECT_EQ(plan.Parcels[0].Letters, (std::vector<std::string>{"F"}));
    EXPECT_EQ(Letters(plan), (std::vector<std::string>{"G"}));
}

TEST_F(EoiFromBuilding, RowsGroupByParcelInSelectionOrderWithParcellessLast) {
    TPolyEnt* outside = Maps.Building(M::Rect(300, 10, 310, 20), "9");
    TPolyEnt* a = At(10, "1");
    TPolyEnt* b = At(110, "2");
    TPolyEnt* c = At(30, "3");
    const TEbPlan plan = BuildEoiPlan(Doc, {outside, a, b, c});
    ASSERT_TRUE(plan.Ok);
    std::vector<int32_t> ids;
    for (const TEbRow& r : plan.Rows) ids.push_back(r.BuildingId);
    // c was selected after b but joins a, because parcel 1 came up first. The building outside was
    // selected first and still goes last.
    EXPECT_EQ(ids, (std::vector<int32_t>{a->Id, c->Id, b->Id, outside->Id}));
    // Lettering starts again at A on parcel 2.
    EXPECT_EQ(Letters(plan), (std::vector<std::string>{"A", "B", "A", "-"}));
    EXPECT_EQ(plan.Rows[3].Note, "nem esik földrészletre");
    EXPECT_EQ(plan.Warning, "1 épület kimarad (lásd a Megjegyzés oszlopot).");
    // The skipped row is in neither count: three rows remain, on two parcels.
    EXPECT_EQ(CountEoiPlanRows(plan), 3);
    EXPECT_EQ(CountEoiPlanParcels(plan), 2);
}

TEST_F(EoiFromBuilding, SkipsAndErrors) {
    TPolyEnt* covered = At(10);
    // The EÖI leaves a strip 0.004 m wide uncovered, 0.04 of the building's 100 square metres, and
    // the building still counts as having one.
    Maps.Eoi(M::Rect(10.004, 10, 20, 20), "B");
    TPolyEnt* outside = Maps.Building(M::Rect(300, 10, 310, 20), "9");
    TEbPlan plan = BuildEoiPlan(Doc, {covered, outside});
    // A plan in which every row is skipped is not usable, and its error repeats the note of the
    // first row.
    EXPECT_FALSE(plan.Ok);
    EXPECT_EQ(plan.Rows[0].Note, "már van rajta EÖI (B)");
    EXPECT_EQ(plan.Error, "A kijelölt épületekből nem alakítható ki EÖI: már van rajta EÖI (B).");
    EXPECT_EQ(BuildEoiPlan(Doc, {}).Error, "Nincs kijelölt épület.");
    // The building is still covered, yet the answer is now about the template, so that is checked
    // before the buildings.
    Doc.Template->profile = "";
    EXPECT_EQ(BuildEoiPlan(Doc, {covered}).Error, "Az aktív térkép nem E-ING sablonú.");
}

TEST_F(EoiFromBuilding, BuildingReachingOntoAnotherParcelIsWarned) {
    // The building spans x 92 to 102, with 8 m on parcel 1 and 2 m on parcel 2. That gives a
    // warning but does not stop the plan.
    const TEbPlan plan = BuildEoiPlan(Doc, {Maps.Building(M::Rect(92, 10, 102, 20), "1")});
    ASSERT_TRUE(plan.Ok);
    EXPECT_NE(plan.Warning.find("1 épület több földrészletre nyúlik át"), std::string::npos) << plan.Warning;
}

TEST_F(EoiFromBuilding, ValidationMessages) {
    TEbPlan plan = BuildEoiPlan(Doc, {At(10, "1"), At(30, "2")});
    ASSERT_TRUE(plan.Ok);
    EXPECT_EQ(ValidateEoiPlan(plan), "");
    struct {
        const char* first;
        const char* second;
        const char* message;
    } cases[] = {
        {"A", "A", "1 hrsz, 2. épület: a(z) A betűjel kétszer szerepel."},
        {"A", "Q",
         "1 hrsz, 2. épület: a(z) „Q” betűjel nem érvényes (nagybetű, a Q, W, X, Y és az ékezetes betűk "
         "nélkül)."},
        {"", "B",
         "1 hrsz, 1. épület: a(z) „” betűjel nem érvényes (nagybetű, a Q, W, X, Y és az ékezetes betűk "
         "nélkül)."},
    };
    for (const auto& c : cases) {
        // Both letters are set in each turn, so nothing carries over from the case before.
        plan.Rows[0].Letter = c.first;
        plan.Rows[1].Letter = c.second;
        EXPECT_EQ(ValidateEoiPlan(plan), c.message);
    }
    // Letters holds what is already taken on the parcel, as opposed to a repeat within the plan.
    plan.Parcels[0].Letters = {"C"};
    plan.Rows[0].Letter = "C";
    plan.Rows[1].Letter = "D";
    EXPECT_EQ(ValidateEoiPlan(plan), "1 hrsz, 1. épület: a(z) C betűjel a földrészleten már foglalt.");
    // With both letters valid again, only the object type is left to object to; a single blank
    // counts as none chosen.
    plan.Rows[0].Letter = "A";
    plan.ObjFels = " ";
    EXPECT_EQ(ValidateEoiPlan(plan), "Válassza ki az EÖI objektumféleségét.");
}

TEST_F(EoiFromBuilding, ExecutionMakesLetteredEoiAndFillsOnlyEmptyOrZeroLegalAreas) {
    Maps.DefineEoiChangeType();
    TPolyEnt* empty = At(10, "1");
    TPolyEnt* zero = At(30, "2", "0");
    TPolyEnt* kept = At(50, "3", "77");
    const TEbPlan plan = BuildEoiPlan(Doc, {empty, zero, kept});
    TEbResult result;
    std::string error;
    ASSERT_TRUE(ExecuteEoiPlan(Doc, plan, result, error)) << error;
    EXPECT_EQ(result.Made, 3);
    // The missing value and the 0 are replaced by the measured 100, while the 77 stays.
    EXPECT_EQ(result.LegalAreasFilled, 2);
    EXPECT_TRUE(result.ChangeTypeSet);
    EXPECT_EQ(GetChangeType(Doc), "epitmeny-eoi");
    EXPECT_EQ(Doc.GetFieldValue(empty, "JOGI_TERULET"), "100");
    EXPECT_EQ(Doc.GetFieldValue(zero, "JOGI_TERULET"), "100");
    EXPECT_EQ(Doc.GetFieldValue(kept, "JOGI_TERULET"), "77");
    TMapObjArray eois;
    Doc.PolygonsOfTable(eois, "EGYEB_ONALLO_INGATLANOK_FELULETSZERU");
    ASSERT_EQ(eois.size(), 3u);
    EXPECT_EQ(static_cast<TPolyEnt*>(eois[0])->Rings, empty->Rings); // shares the building's points
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Doc.GetFieldValue(eois[i], "ALATORES"), std::string(1, char('A' + i)));
        EXPECT_EQ(Doc.GetFieldValue(eois[i], "FELIRAT"), std::string(1, char('A' + i)));
        // The test never sets an object type, so this is the one the plan comes with.
        EXPECT_EQ(Doc.GetFieldValue(eois[i], "OBJ_FELS"), "EC02");
        // The third EÖI gets the measured 100 as well, not the 77 of its building.
        EXPECT_EQ(Doc.GetFieldValue(eois[i], "JOGI_TERULET"), "100");
    }
}

TEST_F(EoiFromBuilding, ChangeTypeOnlyWhenDefinedAndNotSetYet) {
    for (int variant = 0; variant < 3; ++variant) {
        // Each variant needs its own map, because execution adds objects and may set the change
        // type. Variant 0 has no such type defined, 1 has it defined but not set, and 2 already
        // has another one set.
        M maps;
        maps.WorkParcel("1", M::Rect(0, 0, 100, 100));
        if (variant > 0) maps.DefineEoiChangeType();
        if (variant == 2) maps.Work.SetMapData("changeType", "muvelesi-ag");
        const TEbPlan plan = BuildEoiPlan(maps.Work, {maps.Building(M::Rect(10, 10, 20, 20), "1")});
        TEbResult result;
        std::string error;
        ASSERT_TRUE(ExecuteEoiPlan(maps.Work, plan, result, error));
        EXPECT_EQ(result.ChangeTypeSet, variant == 1) << variant;
        EXPECT_EQ(GetChangeType(maps.Work), variant == 0   ? ""
                                            : variant == 1 ? "epitmeny-eoi"
                                                           : "muvelesi-ag");
    }
}

TEST_F(EoiFromBuilding, VanishedBuildingStopsAndUndoRestoresTheMap) {
    TPolyEnt* first = At(10, "1");
    TPolyEnt* second = At(30, "2");
    const TEbPlan plan = BuildEoiPlan(Doc, {first, second});
    // The plan refers to buildings by id, so the loss shows up when execution reaches the second
    // row.
    Doc.RemoveObject(second);
    // Taken after the removal, since the undo point below also starts from that state.
    const std::string before = Content(Doc);
    Doc.PushUndo("EÖI kialakítása épületből", false);
    TEbResult result;
    std::string error;
    EXPECT_FALSE(ExecuteEoiPlan(Doc, plan, result, error));
    EXPECT_EQ(error, "A kijelölt épület már nincs a térképen.");
    EXPECT_NE(Content(Doc), before); // the first EÖI was made
    Doc.RevertToLastUndo();
    EXPECT_EQ(Content(Doc), before);
}

TEST_F(EoiFromBuilding, SelectedBuildingsKeepsClosedPolygonsOfTheBuildingTable) {
    TPolyEnt* b = At(10);
    // It is on the building layer but is not a closed polygon, so the selection drops it.
    TPolyEnt* line = Maps.Poly(Doc, M::WBuildings, {M::Rect(40, 10, 50, 20)}, {}, true);
    TMapObject* parcel = Doc.FindById(Maps.WorkParcel("3", M::Rect(0, 200, 10, 210))->Id);
    EXPECT_EQ(SelectedBuildings(Doc, {parcel, line, b}), (TMapObjArray{b}));
}

} // namespace
