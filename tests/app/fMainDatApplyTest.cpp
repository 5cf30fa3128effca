// The take-over command with the real take-over: an E-ING working map and a DAT map opened in the
// main window, the plan built as the dialog builds it on OK.
#include "app/MainEditFixture.h"

#include "eing/dat/uDatPlan.h"
#include "support/DatPlanMaps.h"
#include "support/TestTempDir.h"

namespace {

// Runs the take-over command through the main window with only the dialog and the checks replaced,
// so the change made to the working map is the real one.
class MainDatApplyTest : public MainEditTest {
protected:
    // A copy of the fixture map in a document of the main window.
    TMapDoc* OpenCopy(const TMapDoc& source, const std::string& name) {
        // The clones go straight into Objects, so NextId is carried over and the id index rebuilt
        // by hand; the ids in the copy then match those of the fixture map.
        auto doc = std::make_unique<TMapDoc>();
        doc->NewFromTemplate(source.Template.get());
        for (const auto& o : source.Objects) doc->Objects.push_back(o->Clone());
        doc->NextId = source.NextId;
        doc->RebuildIdIndex();
        doc->Name = name;
        TMapDoc* d = doc.get();
        Form->RegisterOpenedMap(std::move(doc));
        return d;
    }
    std::string Saved(TMapDoc& doc) {
        // Each call overwrites the same file, so two results differ only if the map's content
        // does.
        const std::filesystem::path file = Dir.Path / "work.velm";
        doc.SaveMapXml(file.string());
        return ReadAll(file);
    }
    TempDir Dir;
};

TEST_F(MainDatApplyTest, TheTakeOverIsOneUndoStepAndReportsWhatItDid) {
    TDatPlanMaps maps;
    maps.WorkParcel("12", TDatPlanMaps::Rect(0, 0, 10, 10), "100");
    maps.WorkParcel("13", TDatPlanMaps::Rect(10, 0, 20, 10), "100");
    maps.DatParcel("12", TDatPlanMaps::Rect(0, 0, 10, 10));
    maps.DatParcel("13/1", TDatPlanMaps::Rect(10, 0, 15, 10));
    maps.DatParcel("13/2", TDatPlanMaps::Rect(15, 0, 20, 10));
    TMapDoc* work = OpenCopy(maps.Work, "eing");
    work->RecordBaseline();
    TMapDoc* dat = OpenCopy(maps.Dat, "valtozas");
    // The DAT copy was registered last, so the working map is made active explicitly before the
    // command starts.
    Form->SetActiveMap(work);
    const std::string before = Saved(*work);

    Form->Providers.DatChangeDialog = [](TMapDoc* m, const std::vector<TMapDoc*>& dats, int32_t,
                                         TDatChangePlan& plan, TMapDoc*& chosen) {
        chosen = dats.front();
        plan = BuildDatChangePlan(m, chosen, {});
        return plan.Ok;
    };
    // One fixed error keeps the expected "1 hiba, 0 figyelmeztetés" independent of what the maps
    // contain.
    Form->Providers.EingChecks = [](TMapDoc&, TCheckIssueList& issues) {
        issues.push_back(std::make_unique<TCheckIssue>());
        issues.back()->IsError = true;
    };
    std::string title, text;
    QueueModalAnswer([&](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr);
        if (box) {
            title = box->windowTitle().toStdString();
            text = box->text().toStdString();
        }
        return int(mrOK);
    });
    Form->MiDatChange(Form.get());
    EXPECT_EQ(title, "Változások átvétele DAT-ból");
    // Parcel 12 is the same in both maps and is not counted. 13 goes, 13/1 and 13/2 come, and the
    // dividing line at x = 15 adds the points (15, 0) and (15, 10).
    EXPECT_EQ(
        text,
        "Földrészlet: 2 új, 0 módosult, 1 megszűnt.\r\nPont: 2 új, 0 törölt.\r\n\r\nEllenőrzés: 1 hiba, 0 "
        "figyelmeztetés.\r\nA részletek az Ellenőrzés ablakban (F9) láthatók.");
    EXPECT_EQ(Status(), "Változások átvétele DAT-ból: kész. Ellenőrzés: 1 hiba, 0 figyelmeztetés.");
    TMapObjArray parcels;
    work->PolygonsOfTable(parcels, "FOLDRESZLETEK");
    // Two parcels before, one removed and two added: 3.
    EXPECT_EQ(parcels.size(), 3u);
    EXPECT_EQ(dat->Objects.size(), maps.Dat.Objects.size());
    ASSERT_EQ(work->UndoStack.size(), 1u);
    EXPECT_EQ(work->UndoCaption(), "Változások átvétele DAT-ból");

    Trigger("acUndo");
    // Comparing the saved text covers the whole stored map, not just the parcels that were
    // touched.
    EXPECT_EQ(Saved(*work), before);
}

} // namespace
