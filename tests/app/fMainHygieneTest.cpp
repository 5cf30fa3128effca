// The map hygiene commands through the main window: vertex adoption (tool 63), the cleanup, and
// the GML import report after an import and from the E-ING menu.
#include "app/MainFormFixture.h"
#include "app/MainMapPickFixture.h"
#include "eing/fCleanup.h"
#include "eing/fGmlReport.h"
#include "eing/fVertexAdopt.h"
#include "eing/uGmlReport.h"
#include "model/uTemplateStore.h"
#include "ui/uEditGrid.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class MainHygieneTest : public MainMapPickTest {};

// Works on a polygon of layer 10 whose vertexLayer is 11, so the four corners must end up on layer
// 11. The single Undo at the end has to empty the undo stack, which proves that moving four points
// is recorded as one step and not as four.
TEST_F(MainHygieneTest, ToolAdoptsTheClickedPolygonsVerticesInOneUndoStep) {
    // Vertex adoption is an E-ING command: it shows, and can run, on an E-ING map.
    Map->Template->exportFormat = "eing28";
    Form->UpdateCaption();
    auto vertex = std::make_unique<TLayerDef>();
    vertex->no = 11;
    vertex->name = "Töréspont";
    vertex->geometry = lgPoint;
    vertex->export_ = "eing";
    Map->Template->Layers.push_back(std::move(vertex));
    Map->Template->LayerByNo(10)->vertexLayer = 11;
    TPolyEnt* poly = AddPoly(okPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 10);
    View({5, 5});
    // The answer is queued before the key press, because the dialog is modal and the call that
    // opens it returns only after it closes. An empty queue afterwards shows that the dialog did
    // appear.
    AnswerWith<TVertexAdoptForm>([](TVertexAdoptForm& f) {
        EXPECT_EQ(f.Items().size(), 4u);
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrOK);
    });
    Trigger("acToolVertexAdopt");
    // The click lands on the middle of the bottom edge, which selects the polygon, and Enter (13)
    // then opens the window.
    ClickAt({5, 0});
    Key(13);
    EXPECT_EQ(PendingModalAnswers(), 0);
    for (int32_t id : poly->Rings[0]) EXPECT_EQ(Map->FindPointById(id)->Layer, 11);
    EXPECT_EQ(Map->UndoCaption(), "Részletponttá alakítás");
    EXPECT_EQ(Status(),
              "Részletponttá alakítás: 4 pont. Újabb objektumok: kattintással, ablak: Enter / jobb gomb.");
    // The id is taken before Undo, so the check afterwards looks the point up again and relies on
    // no object pointer from before the step.
    const int32_t corner = poly->Rings[0][0];
    Map->Undo();
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(Map->FindPointById(corner)->Layer, 8);
}

TEST_F(MainHygieneTest, CleanupRemovesADuplicateAndReportsTheCounts) {
    TPolyEnt* first = AddLine({0, 0}, {10, 0});
    auto copy = std::make_unique<TPolyEnt>(okPolyline);
    copy->Layer = 9;
    // Rings hold point ids, so the copy runs through the same two points as the first line.
    // Removing it leaves both points in use, hence the 0 orphans in the status text.
    copy->Rings = first->Rings;
    TMapObject* second = Map->AddObject(std::move(copy));
    QueueModalAnswer(mrOK);
    Trigger("acCleanup");
    EXPECT_EQ(Map->IndexOf(second), -1);
    EXPECT_GE(Map->IndexOf(first), 0);
    EXPECT_EQ(Map->UndoCaption(), "Tisztítás");
    EXPECT_EQ(Status(),
              "Tisztítás: 1 dupla objektum, 0 objektum nulla hosszú szakaszai, 0 elfajult objektum, 0 "
              "üres felirat, 0 árva technikai pont.");
}

TEST_F(MainHygieneTest, ReportCommandCoversTheWholeMap) {
    Map->Template->exportFormat = "eing28"; // the E-ING menu serves E-ING maps
    Form->SetActiveMap(Map);
    AddPoint(1, 1);
    // Two points on one spot give two objects but one duplicate: only the surplus one counts.
    AddPoint(1, 1);
    AnswerWith<TGmlReportForm>([](TGmlReportForm& f) {
        EXPECT_EQ(f.Report().ObjectCount, 2);
        EXPECT_EQ(f.Report().DuplicateCount, 1);
        EXPECT_EQ(f.Pages->currentWidget(), f.tsIssues);
        EXPECT_TRUE(f.btnSelect->isEnabled());
        return int(mrCancel);
    });
    Trigger("acGmlReport");
    EXPECT_EQ(PendingModalAnswers(), 0);
}

class MainGmlReportImportTest : public MainFilesTest {};

TEST_F(MainGmlReportImportTest, ImportedDuplicatesAreDeletedFromMapAndBaseline) {
    const fs::path resources = fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
    // The template has to be in the factory folder before the command runs, as the E-ING import
    // stops with an error without one.
    fs::create_directories(FactoryTemplateFolder());
    fs::copy_file(resources / "sablonok" / "eing_28.velms",
                  fs::path(FactoryTemplateFolder()) / "eing_28.velms", fs::copy_options::overwrite_existing);
    const char* sample = "terkepi_kivagat_attekinto_Tatabanya_bt_14332.gml";
    const fs::path gml = Folder.Dir.Path / sample;
    fs::copy_file(resources / "tests" / "adatok" / sample, gml, fs::copy_options::overwrite_existing);

    AnswerFile(gml.string());
    QueueModalAnswer([](QDialog& d) {
        auto* f = dynamic_cast<TGmlReportForm*>(&d);
        EXPECT_NE(f, nullptr);
        // A plain return stands here because ASSERT macros need a function returning void, and
        // this lambda returns int.
        if (!f) return int(mrCancel);
        EXPECT_EQ(f->Report().DuplicateCount, 5);
        EXPECT_EQ(f->Report().OrphanCount, 0);
        f->btnAllRowsClick();
        // The confirmation opens inside the click on the next line, so its answer must already be
        // queued.
        QueueButtonAnswer("&Igen");
        f->btnDelete->click();
        EXPECT_EQ(f->DeletedCount(), 5);
        f->btnClose->click();
        return int(mrCancel);
    });
    Trigger("acEingImport");
    EXPECT_EQ(PendingModalAnswers(), 0);
    ASSERT_EQ(Form->FMaps.size(), 1u);
    TMapDoc& m = *Form->FMaps[0];
    EXPECT_EQ(BuildGmlReport(m, 0).DuplicateCount, 0);
    ASSERT_TRUE(m.Baseline);
    EXPECT_EQ(m.Baseline->Objects.size(), m.Objects.size());
    EXPECT_EQ(m.UndoCaption(), "GML import: duplikátumok, árva pontok törlése");
    // Undo must bring the five objects back into both the map and the baseline. Nothing is left to
    // undo after that, so the import itself pushed no step.
    const size_t after = m.Objects.size();
    m.Undo();
    EXPECT_EQ(m.Objects.size(), after + 5);
    EXPECT_EQ(m.Baseline->Objects.size(), after + 5);
    EXPECT_FALSE(m.CanUndo());
}

} // namespace
