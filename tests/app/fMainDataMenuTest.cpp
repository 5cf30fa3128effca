/*
 * Drives the data, surface and measuring commands of the main window and checks what the user
 * gets: a message box, a status text, a window or a changed map. Commands are started either
 * through their action or by calling the handler directly, which also works where no map is
 * active. Modal answers have to be queued before the command that opens the box or dialog. The
 * measuring test writes the tool's state itself and calls MeasureChanged, so the windows are
 * checked without mouse clicks.
 */
#include "app/MainEditFixture.h"

#include "app/fTables.h"

#include "construct/fMeasureInfo.h"
#include "construct/fOrthoInfo.h"
#include "data/fSearch.h"
#include "data/fTableGrid.h"
#include "edit/fCoordList.h"
#include "ui/uWindowPos.h"

#include <QApplication>
#include <QLabel>

namespace {

using THandler = void (TMainForm::*)(QObject*);

// Calls the handlers through member pointers, since this checks their own guard against a missing
// map, not the enabled state of the actions.
TEST_F(MainEditTest, DataCommandsWithoutAMapOnlySaySo) {
    const THandler handlers[] = {
        &TMainForm::MiLayers,        &TMainForm::MiTables,     &TMainForm::MiMapData,
        &TMainForm::MiTableGrid,     &TMainForm::MiSearch,     &TMainForm::MiCoordList,
        &TMainForm::MiCondoLists,    &TMainForm::MiAreaReport, &TMainForm::MiAreaCalc,
        &TMainForm::MiControlSurvey, &TMainForm::MiStatistics, &TMainForm::MiForms,
        &TMainForm::MiCleanup,       &TMainForm::MiTinVolume,  &TMainForm::MiView3D,
        &TMainForm::MiSelectExpr,    &TMainForm::MiHiddenFlag, &TMainForm::MiSmartFix,
        &TMainForm::MiFormatText,    &TMainForm::MiAutoFields, &TMainForm::MiPointInput,
        &TMainForm::MiCut,
    };
    Form->SetActiveMap(nullptr);
    for (THandler h : handlers) {
        std::string box;
        AnswerBox(box);
        (Form.get()->*h)(nullptr);
        EXPECT_EQ(box, "Nincs aktív térkép. Hozzon létre vagy nyisson meg egyet.");
        // Drops an answer that was not used, so a handler that shows no box cannot leave it to the
        // next one.
        ClearModalAnswers();
    }
    // No handler may have left a window open behind its message.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
}

TEST_F(MainEditTest, ListWindowsOpenCentredOnTheMainWindow) {
    // A screen with the room for them there (a window is kept inside the work area); the program's
    // window watcher places them.
    SetScreenAreasOverride({{QRect(0, 0, 1920, 1200), QRect(0, 0, 1920, 1200)}});
    WindowPosEnabled = true;
    InstallWindowWatcher();
    Form->setGeometry(200, 150, 1000, 700);
    Form->show();
    const QPoint centre = Form->frameGeometry().center();
    for (const char* action : {"acTableGrid", "acSearch", "acCoordList"}) {
        Trigger(action);
        QWidget* w = std::string(action) == "acTableGrid" ? static_cast<QWidget*>(TableGridFormInstance())
                     : std::string(action) == "acSearch"  ? static_cast<QWidget*>(SearchFormInstance())
                                                          : static_cast<QWidget*>(CoordListFormInstance());
        ASSERT_NE(w, nullptr) << action;
        EXPECT_TRUE(w->isVisible()) << action;
        // Halving odd window sizes can shift a centre by a pixel in each direction, hence the
        // tolerance of 2.
        EXPECT_LE((w->frameGeometry().center() - centre).manhattanLength(), 2) << action;
        w->close();
    }
    // The watcher, the list of tracked forms and the screen override are global, so they are put
    // back for the tests that follow.
    RemoveWindowWatcher();
    TrackedForms.clear();
    SetScreenAreasOverride({});
}

TEST_F(MainEditTest, TablesDialogConfirmedMarksTheMapChanged) {
    // Starts from an unmodified map, so the flag found afterwards can only come from the confirmed
    // dialog.
    Map->SetModified(false);
    QueueModalAnswer([](QDialog& d) {
        auto* form = dynamic_cast<TTablesForm*>(&d);
        EXPECT_NE(form, nullptr);
        if (!form) return static_cast<int>(mrCancel);
        form->OkClick();
        return form->result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
    });
    Trigger("acTables");
    EXPECT_TRUE(Map->Modified);
    // Cancelled, it leaves the map alone.
    Map->SetModified(false);
    QueueModalAnswer(mrCancel);
    Trigger("acTables");
    EXPECT_FALSE(Map->Modified);
}

TEST_F(MainEditTest, CleanupThatFindsNothingLeavesNoTrace) {
    AddPoint(1, 1)->No = "1"; // numbered: no orphan
    // The number of undo steps must be the same afterwards: a cleanup with nothing to remove may
    // not push an empty step.
    const size_t steps = Map->UndoStack.size();
    QueueModalAnswer(mrOK); // the dialog's OK stays disabled: nothing to remove
    Form->MiCleanup(nullptr);
    EXPECT_EQ(Map->UndoStack.size(), steps);
    EXPECT_EQ(Status(), "");
}

TEST_F(MainEditTest, MeasureWindowsFollowTheTools) {
    TMapPoint* p = AddPoint(100, 200);
    p->No = "17";
    Form->SelectTool(33);
    TEditTools& t = *Form->FTools;
    Form->RefreshMeasureWindows();
    EXPECT_EQ(Form->FMeasureForm, nullptr); // no point yet
    // The three lists run in parallel: entry i of each belongs to the same measured point, so they
    // are filled together before MeasureChanged is called.
    t.MeasurePoints = {{100, 200}};
    t.MeasureOnPoint = {true};
    t.MeasurePointNames = {"17"};
    t.MeasureChanged();
    auto* measure = dynamic_cast<TMeasureInfoForm*>(Form->FMeasureForm.data());
    ASSERT_NE(measure, nullptr);
    EXPECT_TRUE(measure->isVisible());
    EXPECT_EQ(measure->Names, std::vector<std::string>{"17"});
    measure->close();
    // Closing the window also ends the measurement: the tool's points are cleared with it.
    EXPECT_TRUE(t.MeasurePoints.empty());

    Form->SelectTool(34);
    Form->RefreshMeasureWindows();
    EXPECT_EQ(Form->FOrthoInfoForm, nullptr); // no base line yet
    t.OrthoDimActive = true;
    // A is exactly where point 17 stands and gets its name; there is no point at B, so its name
    // stays empty and the label says "(képernyőpont)".
    t.OrthoDimBaseline.A = {100, 200};
    t.OrthoDimBaseline.B = {130.5, 240.25};
    t.MeasureChanged();
    auto* ortho = dynamic_cast<TOrthoInfoForm*>(Form->FOrthoInfoForm.data());
    ASSERT_NE(ortho, nullptr);
    EXPECT_TRUE(ortho->isVisible());
    EXPECT_EQ(ortho->NameA, "17");
    EXPECT_EQ(ortho->NameB, ""); // a free position
    // Only the beginning is compared; the length that follows, about 50.50 m here, is left out.
    EXPECT_EQ(ortho->lblBase->text().toStdString().rfind("Alapvonal: 17 → (képernyőpont),  hossz: ", 0), 0u);
}

TEST_F(MainEditTest, SurfaceCommandsWithoutATinSaySo) {
    std::string box;
    AnswerBox(box);
    Form->MiTinVolume(nullptr);
    // The two commands look for a TIN in different places: the volume in all the open maps, the 3D
    // view in the map alone, and the texts say so.
    EXPECT_EQ(Status(), "Térfogatszámítás: a megnyitott térképeken nincs TIN (Felület › TIN létrehozása).");
    EXPECT_EQ(box, "A megnyitott térképeken nincs TIN. Előbb hozzon létre egyet: Felület › TIN létrehozása.");
    // The first answer was used up by the volume command, so the second command needs one of its
    // own.
    AnswerBox(box);
    Form->MiView3D(nullptr);
    EXPECT_EQ(Status(), "3D nézet: a térképen nincs TIN (Felület › TIN létrehozása).");
    EXPECT_EQ(box, "A térképen nincs TIN. Előbb hozzon létre egyet: Felület › TIN létrehozása.");
}

} // namespace
