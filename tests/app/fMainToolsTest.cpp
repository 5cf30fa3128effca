/*
 * Drives a real main window through tool selection, cursor settings, auto-save timing and the
 * recovery offered after a crash, then reads its fields and the copies on disk. The fixtures build
 * on one another: the base makes the window over a scratch auto-save root, the next plants the
 * session of a crashed run there, and the last adds a second window on the same root. Modal
 * dialogs are answered from a queue, so answers have to be queued before the call that opens the
 * dialog and in the order in which the dialogs appear. One answer can itself run code while its
 * dialog stands open, which is how the tests stage events that happen while the user is still
 * reading.
 */
#include "app/fMain.h"

#include "app/AppTestUtil.h"
#include "app/AutoSaveCopies.h"
#include "app/fRecover.h"
#include "model/uTemplate.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {
namespace fs = std::filesystem;

class MainToolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    // Leftover answers are cleared before the window is built. The auto-save root then moves into
    // the scratch folder, so the sessions a test creates and looks for are its own.
    void SetUp() override {
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
        Form->FAutoSaveRoot = (Settings.Dir.Path / "autosave").string() + "/";
    }
    // The count is checked before the queue is cleared: a leftover answer means that an expected
    // dialog never appeared. Pending async calls are removed while the window still exists,
    // because one that ran after the reset would reach a destroyed object.
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        RemoveAsyncCalls(Form.get());
        ClearModalAnswers();
        Form.reset();
    }
    // Registers the map with the window, which takes ownership. The pointer is read before the
    // move, since the unique_ptr is empty afterwards, and it is good only as long as the window
    // keeps the map.
    TMapDoc* Open(std::unique_ptr<TMapDoc> map) {
        TMapDoc* d = map.get();
        Form->RegisterOpenedMap(std::move(map));
        return d;
    }
    Qt::CursorShape MapCursor() const { return Form->FMapControl->cursor().shape(); }
    QAction* Act(const char* name) const { return Form->findChild<QAction*>(name); }
    // The copies in the window's own session folder.
    int OwnCopies() const { return OwnAutoSaveCopies(*Form); }
    // Answers the next message box with result and keeps its text.
    void AnswerBox(std::string& text, int result) {
        // The text is captured by reference, so the caller's string has to live until the box has
        // been answered. A dialog of another kind fails the expectation but still gets the result,
        // so the test goes on instead of hanging or crashing.
        QueueModalAnswer([&text, result](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) text = box->text().toStdString();
            return result;
        });
    }
    std::string AutoSaveRoot() const { return Form->FAutoSaveRoot; }

    // Declared before Form, so even without TearDown the window would be destroyed first and the
    // settings folder after it.
    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
};

TEST_F(MainToolsTest, EveryToolActionSelectsItsToolAloneWithItsCursor) {
    // The tool actions in the order of the tool indexes.
    const char* const names[EditToolCount] = {"acToolSelect",
                                              "acToolPan",
                                              "acToolPoint",
                                              "acToolLine",
                                              "acToolPolyline",
                                              "acToolPolygon",
                                              "acToolText",
                                              "acToolSymbol",
                                              "acToolMove",
                                              "acToolRotate",
                                              "acToolInsVertex",
                                              "acToolDelVertex",
                                              "acOrtho",
                                              "acDivide",
                                              "acProject",
                                              "acIntersectLines",
                                              "acArcIx",
                                              "acParallel",
                                              "acParallelize",
                                              "acPerpendicularize",
                                              "acDistLabel",
                                              "acToolTakeOver",
                                              "acToolToLayer",
                                              "acToolCopy",
                                              "acToolFlag",
                                              "acToolFlagSwap",
                                              "acToolUnflag",
                                              "acToolJoin",
                                              "acToolExplode",
                                              "acToolToPolygon",
                                              "acToolToPolyline",
                                              "acToolAreaDivide",
                                              "acToolAreaMerge",
                                              "acToolMeasure",
                                              "acToolOrthoInfo",
                                              "acPolyOrtho",
                                              "acToolAreaFit",
                                              "acToolAddHole",
                                              "acToolRemoveHole",
                                              "acPointLabel",
                                              "acSymbolize",
                                              "acToolCircle",
                                              "acToolCircle3P",
                                              "acToolArc",
                                              "acToolArc3P",
                                              "acStrip",
                                              "acCondoOpening",
                                              "acToolBoundaryAdjust",
                                              "acToolMirror",
                                              "acToolScale",
                                              "acToolBreak",
                                              "acToolTrim",
                                              "acToolExtend",
                                              "acToolFillet",
                                              "acToolChamfer",
                                              "acCondoStair",
                                              "acToolPolySplit",
                                              "acToolPolyMerge",
                                              "acToolUcs",
                                              "acToolOrthoShape",
                                              "acToolBatchEdit",
                                              "acToolRect",
                                              "acToolRect3P",
                                              "acToolVertexAdopt",
                                              "acToolTransform",
                                              "acToolTinCreate",
                                              "acToolTinToggle",
                                              "acToolTinFlip",
                                              "acToolTinClean",
                                              "acTinAllOn",
                                              "acTinRebuild",
                                              "acToolContourCreate",
                                              "acToolContourLabel",
                                              "acToolContourTick",
                                              "acAreaLabel",
                                              "acToolReverse",
                                              "acToolDetachVertex",
                                              "acToolSubparcelNew",
                                              "acToolEoiFromBuilding",
                                              "acToolWebMapShift",
                                              "acToolTinExport"};
    auto* map = Form->findChild<QWidget*>("FMapControl");
    ASSERT_NE(map, nullptr);
    // Starts from the window's own value, because the first two tools must leave it alone and
    // there is nothing else to compare with until tool 2 is chosen.
    int32_t last = Form->FLastTool;
    for (int32_t tool = 0; tool < EditToolCount; ++tool) {
        SCOPED_TRACE(names[tool]);
        QAction* a = Act(names[tool]);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->property("tag").toInt(), tool);
        EXPECT_EQ(a->property("groupIndex").toInt(), 1);
        // Calling the handler directly also works for an action that is disabled at the moment,
        // whereas QAction::trigger() does nothing on a disabled one.
        Form->ActToolExecute(a); // the handler the action's trigger runs
        EXPECT_EQ(Form->FTools->Tool, tool);
        EXPECT_EQ(Form->FToolGroup->checkedAction(), a);
        // Select (0) and pan (1) are not remembered as the last tool. After tool 1 the field still
        // holds its initial value; after tool 2 it holds 2, and from there it follows the loop.
        if (tool >= 2) last = tool;
        EXPECT_EQ(Form->FLastTool, last);
        EXPECT_EQ(map->cursor().shape(), tool == 1 ? Qt::PointingHandCursor : Qt::CrossCursor);
        // Only the orthogonal shape's own tool keeps its window.
        auto* shape = Form->findChild<QWidget*>("OrthoShapeForm");
        // Index 59 is acToolOrthoShape. The window need not exist before that step, so a null
        // pointer counts as hidden, and the step to 60 proves that it is hidden again.
        EXPECT_EQ(shape && shape->isVisible(), tool == 59);
    }
    // The action's own trigger takes the same road.
    Form->UpdateAllActions();
    // The loop ended on the last tool, so finding tool 1 and the hand cursor here can only come
    // from this trigger. The actions were refreshed just before, since a disabled one would ignore
    // it.
    Act("acToolPan")->trigger();
    EXPECT_EQ(Form->FTools->Tool, 1);
    EXPECT_EQ(map->cursor().shape(), Qt::PointingHandCursor);
}

// Follows the map cursor through changes of setting and tool. Qt reports BitmapCursor for a cursor
// made from a pixmap, so that shape stands for the crosshair and CrossCursor for the plain cross.
TEST_F(MainToolsTest, CrosshairFromTheSettingsFollowsTheTool) {
    AppSettings.Cursor.size = 20;
    Form->ApplyCursorSettings();
    EXPECT_EQ(Form->FCursorKind, crMapCrosshair);
    EXPECT_EQ(MapCursor(), Qt::BitmapCursor);
    // The arms are 20 pixels long on both sides of a centre pixel: 2 * 20 + 1 = 41.
    EXPECT_EQ(Form->FMapControl->cursor().pixmap().width(), 41);
    Form->SelectTool(1);
    EXPECT_EQ(MapCursor(), Qt::PointingHandCursor);
    AppSettings.Cursor.size = 0;
    Form->ApplyCursorSettings(); // the pan tool keeps its hand
    EXPECT_EQ(MapCursor(), Qt::PointingHandCursor);
    // Size 0 asks for no crosshair, which shows only once a tool other than pan is chosen:
    // applying the settings under the pan tool left the hand in place.
    Form->SelectTool(3);
    EXPECT_EQ(MapCursor(), Qt::CrossCursor);
    // The snap circle alone asks for the crosshair; its radius is the tolerance, at most 30.
    AppSettings.Cursor.snapCircle = true;
    // A tolerance of 99 is cut to 30 and one pixel is added outside the circle, so the pixmap is 2
    // * (30 + 1) + 1 = 63 wide. Without the limit it would be 201.
    AppSettings.Snap.tol = 99;
    Form->ApplyCursorSettings();
    EXPECT_EQ(MapCursor(), Qt::BitmapCursor);
    EXPECT_EQ(Form->FMapControl->cursor().pixmap().width(), 2 * (30 + 1) + 1);
}

// Checks that the window of tool 59 picks its polyline or polygon button from the geometry of the
// active layer, and that the button and the OrthoShapeIsArea flag in the tools stay in step.
TEST_F(MainToolsTest, OrthoShapeWindowTakesItsKindFromTheActiveLayer) {
    TMapDoc* lines = Open(MakeMap("Vonalak", lgLine));
    Form->SelectTool(59);
    ASSERT_NE(Form->FOrthoShapeForm, nullptr);
    EXPECT_TRUE(Form->FOrthoShapeForm->isVisible());
    EXPECT_TRUE(Form->FOrthoShapeForm->rbPolyline->isChecked());
    EXPECT_FALSE(Form->FTools->OrthoShapeIsArea);

    Open(MakeMap("Poligonok", lgPolygon));
    // Leaving the tool hides the window but keeps the object. Choosing tool 59 again then has to
    // read the layer anew, as the newly opened polygon map is now the active one.
    Form->SelectTool(0);
    EXPECT_FALSE(Form->FOrthoShapeForm->isVisible());
    EXPECT_EQ(Form->FTools->Tool, 0);
    Form->SelectTool(59);
    EXPECT_TRUE(Form->FOrthoShapeForm->isVisible());
    EXPECT_TRUE(Form->FOrthoShapeForm->rbPolygon->isChecked());
    EXPECT_TRUE(Form->FTools->OrthoShapeIsArea);
    // The user's choice in the window reaches the tools.
    Form->FOrthoShapeForm->rbPolyline->setChecked(true);
    // Checking the button from code emits the same toggled signal as a user's click, so the flag
    // has to change without the tool being chosen again.
    EXPECT_FALSE(Form->FTools->OrthoShapeIsArea);
    // Another layer geometry leaves the window's kind as it was.
    Form->SetActiveMap(lines);
    // Text is neither a line nor a polygon geometry, so it gives no hint for the kind. The
    // polyline choice made by hand above must survive the next selection of the tool.
    lines->Template->LayerByNo(7)->geometry = lgText;
    Form->SelectTool(59);
    EXPECT_TRUE(Form->FOrthoShapeForm->rbPolyline->isChecked());
    // Closing the window while its tool is on returns to the select tool.
    Form->FOrthoShapeForm->close();
    EXPECT_EQ(Form->FTools->Tool, 0);
}

// Walks one map through three states of its layer: lines only, any geometry, and locked. The layer
// is changed directly in the template, so the actions show the new state only after
// UpdateAllActions.
TEST_F(MainToolsTest, DrawingCommandsStillFollowTheActiveLayerAfterASwitch) {
    TMapDoc* map = Open(MakeMap("A", lgLine));
    Form->SelectTool(3);
    Form->UpdateAllActions();
    EXPECT_FALSE(Act("acToolCircle")->isEnabled());
    EXPECT_TRUE(Act("acToolLine")->isEnabled());
    map->Template->LayerByNo(7)->geometry = lgAny;
    // Tool 41 is the circle, which was disabled while the layer took lines only. It must now be
    // enabled and also be the checked action of its group.
    Form->SelectTool(41);
    Form->UpdateAllActions();
    EXPECT_TRUE(Act("acToolCircle")->isEnabled());
    EXPECT_TRUE(Act("acToolCircle")->isChecked());
    map->Template->LayerByNo(7)->locked = true;
    // Goes back to the select tool before the refresh, so that none of the drawing actions tested
    // below belongs to the active tool.
    Form->SelectTool(0);
    Form->UpdateAllActions();
    for (const char* name : {"acToolPoint", "acToolPolygon", "acToolText", "acToolCircle"})
        EXPECT_FALSE(Act(name)->isEnabled()) << name;
}

TEST_F(MainToolsTest, TimerIntervalAndEnablingFollowTheSettings) {
    const struct {
        // Minutes are held between 1 and 120: 0 gives 1 * 60000 ms, 5 gives 300000, and 500 gives
        // the same 7200000 as 120.
        int32_t minutes, interval;
    } cases[] = {{0, 60000}, {5, 300000}, {120, 7200000}, {500, 7200000}};
    for (const auto& c : cases) {
        AppSettings.AutoSave.minutes = c.minutes;
        Form->StartAutoSaveTimer();
        EXPECT_EQ(Form->FAutoSaveTimer->interval(), c.interval) << c.minutes;
    }
    EXPECT_FALSE(Form->FAutoSaveTimer->isActive()); // not before the recovery offer ran
    // No abandoned session exists in the fresh root, so the offer ends without a dialog and no
    // answer is queued. It still marks the recovery as offered, and that is what lets the timer
    // start.
    Form->AfterFirstShow();
    EXPECT_TRUE(Form->FRecoveryOffered);
    EXPECT_TRUE(Form->FAutoSaveTimer->isActive());
    // A self-test run must not auto-save behind the test's back, even though the setting is on and
    // the offer has been made.
    Form->FSelfTest = true;
    Form->StartAutoSaveTimer();
    EXPECT_FALSE(Form->FAutoSaveTimer->isActive());
    Form->FSelfTest = false;

    // Switching auto-saving off drops the copies there are.
    Open(MakeMap("A", lgAny))->SetModified(true);
    EXPECT_EQ(Form->AutoSaveAllMaps(), 1);
    EXPECT_EQ(OwnCopies(), 1);
    // The setting alone does nothing; StartAutoSaveTimer reads it, stops the timer and removes the
    // copy written two steps before.
    AppSettings.AutoSave.on = false;
    Form->StartAutoSaveTimer();
    EXPECT_FALSE(Form->FAutoSaveTimer->isActive());
    EXPECT_EQ(OwnCopies(), 0);
}

TEST_F(MainToolsTest, TickWaitsForModalWindowsDragsAndLongWork) {
    TMapDoc* map = Open(MakeMap("A", lgAny));
    // The path points nowhere on purpose. Writing a copy must neither save to the map's own file
    // nor replace its name, which is checked at the end together with the Modified flag.
    map->FileName = "/nowhere/a.velm";
    map->SetModified(true);
    // Set by hand to skip the offer, because the timer does not start before it.
    Form->FRecoveryOffered = true;
    Form->StartAutoSaveTimer();
    bool wait = true;
    // The query holds wait by reference, so changing the variable later changes the answer without
    // installing a new function.
    Form->FAutoSaveWaitQuery = [&wait] { return wait; };
    Form->AutoSaveTimerTick();
    // A tick that has to wait writes nothing and comes back after 10 seconds instead of a full
    // period. Otherwise a dialog open at the wrong moment would cost a whole interval.
    EXPECT_EQ(Form->FAutoSaveTimer->interval(), 10000);
    EXPECT_EQ(OwnCopies(), 0);
    wait = false;
    // The second reason for waiting is tested by itself: the query now says go, so only FBusy can
    // hold the tick back.
    Form->FBusy = true;
    Form->AutoSaveTimerTick();
    EXPECT_EQ(Form->FAutoSaveTimer->interval(), 10000);
    EXPECT_EQ(OwnCopies(), 0);
    Form->FBusy = false;
    Form->AutoSaveTimerTick(); // the retry saves and the interval returns
    EXPECT_EQ(Form->FAutoSaveTimer->interval(), 300000);
    EXPECT_EQ(OwnCopies(), 1);
    EXPECT_EQ(map->FileName, "/nowhere/a.velm");
    EXPECT_TRUE(map->Modified);
}

TEST_F(MainToolsTest, OnlyModifiedMapsAreCopiedAndOnlyWhileModified) {
    TMapDoc* a = Open(MakeMap("A", lgAny));
    TMapDoc* b = Open(MakeMap("B", lgAny));
    a->SetModified(true);
    // The return value counts the copies written in this pass, not those that exist. That is why
    // the third call gives 1 although two copies are on disk afterwards.
    EXPECT_EQ(Form->AutoSaveAllMaps(), 1);
    EXPECT_EQ(Form->AutoSaveAllMaps(), 0); // nothing changed since
    b->SetModified(true);
    EXPECT_EQ(Form->AutoSaveAllMaps(), 1);
    EXPECT_EQ(OwnCopies(), 2);
    std::string copy;
    // The path is asked for while the copy still exists, since the next pass deletes it.
    GetAutoSaveFile(*Form->FAutoSave, copy, a);
    a->SetModified(false); // saved
    // A pass also tidies up: it writes nothing here, yet it removes the copy and the .info file of
    // the map that is no longer modified. The copy of b stays, because b still has unsaved
    // changes.
    EXPECT_EQ(Form->AutoSaveAllMaps(), 0);
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(copy + ".info"));
    EXPECT_EQ(OwnCopies(), 1);
}

TEST_F(MainToolsTest, OpenFilesAreComparedByTheirExpandedNames) {
    const fs::path folder = Settings.Dir.Path / "maps";
    // The subfolder is really created so that the path through \"sub/..\" can be resolved. The map
    // files are not, so the comparison has to work on names alone.
    fs::create_directories(folder / "sub");
    Open(MakeMap("A"))->FileName = (folder / "a.velm").string();
    Open(MakeMap("Unsaved"));
    const struct {
        std::string name;
        bool open;
    } cases[] = {
        {(folder / "a.velm").string(), true},       {(folder / "sub" / ".." / "a.velm").string(), true},
        {(folder / "." / "a.velm").string(), true}, {(folder / "A.velm").string(), false},
        {(folder / "b.velm").string(), false},      {"", false}};
    // A dot or a detour through a subfolder still means the same file, while a different letter
    // case does not. The empty name must not match the unsaved map, whose file name is empty too;
    // otherwise each new map would count as already open.
    for (const auto& c : cases) EXPECT_EQ(Form->IsFileOpenInMaps(c.name), c.open) << c.name;
}

class MainRecoveryTest : public MainToolsTest {
protected:
    // A crashed run's session with copies of: a map saved at keptFile, a map saved at
    // changedFile (saved again after the crash) and a map never saved.
    void SetUp() override {
        // Has to come first, because AutoSaveRoot reads the root from the window that it creates.
        MainToolsTest::SetUp();
        keptFile = (Settings.Dir.Path / "kert.velm").string();
        changedFile = (Settings.Dir.Path / "haz.velm").string();
        TAutoSaveSession crashed(AutoSaveRoot());
        // The order decides the numbers in the copies' names: the first entry becomes
        // m1_Kert.velm, which later tests look up. The entry without a file is the map that was
        // never saved.
        for (const auto& [name, file] :
             {std::pair{"Kert", keptFile}, {"Ház", changedFile}, {"", std::string()}}) {
            auto m = MakeMap(name, lgAny);
            if (!file.empty()) m->SaveMapXml(file);
            // Marked as modified after the save, so the map counts as changed when it is copied,
            // whatever saving does to the flag.
            m->SetModified(true);
            EXPECT_TRUE(AutoSaveMap(crashed, *m));
        }
        // Another program saves one of the files after the crash.
        TMapDoc other;
        // The new name makes the file differ in content too, so the change does not depend on the
        // clock having moved on.
        other.LoadMapXml(changedFile);
        other.Name = "Ház, máshol mentve";
        other.SaveMapXml(changedFile);
        // After Detach the folder stays on disk without an owner, just as a crash leaves it. The
        // path is kept because the session object ends with this method.
        crashedFolder = crashed.folder;
        crashed.Detach();
    }
    // Puts each open map into one string, so that a whole list can be compared at once. \"Kert
    // (helyreállított)||*\" reads as a name, no file, and unsaved changes.
    std::vector<std::string> OpenNames() const {
        std::vector<std::string> names;
        for (const auto& m : Form->FMaps)
            names.push_back(m->Name + "|" + m->FileName + (m->Modified ? "|*" : ""));
        return names;
    }
    std::string keptFile, changedFile, crashedFolder;
};

TEST_F(MainRecoveryTest, RecoveredMapsAreModifiedAndNeverTakeAnOpenFile) {
    // The file of the first copy is already open before the recovery starts. The recovered map
    // must then come without a file name, or two open maps would save over each other.
    auto open = MakeMap("Kert", lgAny);
    open->LoadMapXml(keptFile);
    Open(std::move(open));
    QueueModalAnswer(mrYes);
    Form->AfterFirstShow();
    // A file saved elsewhere since keeps its map: the save asks before it writes over it.
    const std::vector<std::string> expected = {"Kert|" + keptFile, "Kert (helyreállított)||*",
                                               "Ház|" + changedFile + "|*", "||*"};
    // The first entry is the map opened by hand, still unmodified. The three recovered ones follow
    // in the order of their copies, all modified, and the last of them becomes the active map.
    EXPECT_EQ(OpenNames(), expected);
    EXPECT_EQ(Form->FActiveMap, Form->FMaps.back().get());
    EXPECT_EQ(Form->StatusPanelText(3),
              "Helyreállítás: 3 térkép megnyitva az automatikus mentésből (módosított állapotban).");
    // The copies moved into this run's session and the old one is gone.
    EXPECT_EQ(OwnCopies(), 3);
    EXPECT_FALSE(fs::exists(crashedFolder));
    EXPECT_TRUE(Form->FAutoSaveTimer->isActive());
}

TEST_F(MainRecoveryTest, AMapWhoseFileIsUnchangedAndClosedKeepsItsFile) {
    QueueModalAnswer(mrYes);
    Form->OfferAutoSaveRecovery();
    ASSERT_EQ(Form->FMaps.size(), 3u);
    // The counterpart of the test above: with the file neither open nor changed since, the
    // recovered map gets its name back and is marked modified, so an ordinary save goes to the old
    // place.
    EXPECT_EQ(OpenNames()[0], "Kert|" + keptFile + "|*");
}

TEST_F(MainRecoveryTest, LaterKeepsEverythingForTheNextStart) {
    QueueModalAnswer(mrCancel);
    Form->OfferAutoSaveRecovery();
    EXPECT_TRUE(Form->FMaps.empty());
    TAutoSaveInfos infos;
    // An empty last argument leaves no session out of the search, so the three copies of the
    // crashed run must still be found.
    FindOrphanAutoSaves(infos, AutoSaveRoot(), "");
    EXPECT_EQ(infos.size(), 3u);
    // The self-test answers through its preset, "Később" when none is set.
    Form->FSelfTest = true;
    // No answer is queued, so this call would fail if the self-test opened the list. It opens
    // nothing and leaves the copies for the preset below.
    EXPECT_EQ(Form->OfferAutoSaveRecovery(), 0);
    EXPECT_TRUE(Form->FMaps.empty());
    // The count of opened maps is what the caller learns the outcome by.
    Form->FRecoveryPreset = mrYes;
    EXPECT_EQ(Form->OfferAutoSaveRecovery(), 3);
    EXPECT_EQ(Form->FMaps.size(), 3u);
    EXPECT_EQ(Form->OfferAutoSaveRecovery(), 0); // nothing left to offer
}

// Makes the window's own session first, so that the same root holds both a live session and an
// abandoned one when the discard runs.
TEST_F(MainRecoveryTest, DiscardAsksThenDeletesAbandonedSessionsButTheOwn) {
    Open(MakeMap("Saját", lgAny))->SetModified(true);
    Form->AutoSaveAllMaps();
    const std::string own = Form->FAutoSave->folder;
    std::string question;
    QueueModalAnswer(mrNo);
    // Two dialogs follow each other: the list, answered with discard, and the question, answered
    // with no. The question speaks of 3 maps, not 4, because the window's own copy is not among
    // them.
    AnswerBox(question, mrNo);
    Form->OfferAutoSaveRecovery();
    EXPECT_EQ(question, "3 térkép automatikus mentése véglegesen törlődik. Folytatja?");
    EXPECT_TRUE(fs::exists(crashedFolder));
    QueueModalAnswer(mrNo);
    AnswerBox(question, mrYes);
    // Discarding opens no map, so the count is 0 even though the session was deleted.
    EXPECT_EQ(Form->OfferAutoSaveRecovery(), 0);
    EXPECT_FALSE(fs::exists(crashedFolder));
    EXPECT_EQ(OwnCopies(), 1);
    EXPECT_EQ(Form->FAutoSave->folder, own);
}

// Both ways of finishing the list may touch only what the list showed. The second round meets the
// session left by the first: that one is listed and discarded, while the new one created during
// the dialog stays.
TEST_F(MainRecoveryTest, ASessionLeftWhileTheWindowIsOpenIsNotDeletedUnseen) {
    for (const int answer : {mrYes, mrNo}) {
        SCOPED_TRACE(answer);
        std::string late;
        QueueModalAnswer([&](QDialog&) {
            // Another instance crashes while the user reads the list.
            TAutoSaveSession other(AutoSaveRoot());
            auto m = MakeMap("Késő");
            m->SetModified(true);
            EXPECT_TRUE(AutoSaveMap(other, *m));
            late = other.folder;
            other.Detach();
            return answer;
        });
        // Recovering goes ahead at once, but discarding asks first and so needs a second answer.
        if (answer == mrNo) QueueModalAnswer(mrYes); // the confirmation
        Form->OfferAutoSaveRecovery();
        EXPECT_TRUE(fs::exists(late + "m1_Késő.velm"));
        if (answer == mrYes) {
            EXPECT_FALSE(fs::exists(crashedFolder)); // the session decided on
        }
        TAutoSaveInfos infos;
        // The window has no session object until one is needed, hence the check. Its own folder is
        // left out of the search, as it may hold copies of the maps recovered in the first round.
        FindOrphanAutoSaves(infos, AutoSaveRoot(), Form->FAutoSave ? Form->FAutoSave->folder : "");
        ASSERT_EQ(infos.size(), 1u); // offered at the next start, alone
        EXPECT_EQ(infos[0].name, "Késő");
    }
}

TEST_F(MainRecoveryTest, UnreadableCopiesAreReportedAndNothingIsDeleted) {
    // Cut off in the middle of the XML, so this copy cannot be loaded while the three beside it
    // can.
    WriteAll(crashedFolder + "m9_x.velm", "<VELM><Objects>");
    std::string warning;
    QueueModalAnswer(mrYes);
    AnswerBox(warning, mrOK);
    Form->OfferAutoSaveRecovery();
    EXPECT_EQ(warning, "1 mentés nem olvasható; a fájlok megmaradtak itt: " + AutoSaveRoot());
    EXPECT_EQ(Form->FMaps.size(), 3u);
    EXPECT_TRUE(fs::exists(crashedFolder + "m9_x.velm"));
    // This copy was opened without trouble and is still kept: one unreadable file in the session
    // is enough to stop the deletion.
    EXPECT_TRUE(fs::exists(crashedFolder + "m1_Kert.velm"));
}

// Two VELMs started after one crash both show the list; the other window recovers while this one's
// list stands open.
class TwoWindowRecoveryTest : public MainRecoveryTest {
protected:
    void SetUp() override {
        MainRecoveryTest::SetUp();
        Other = std::make_unique<TMainForm>();
        // Sharing the root makes both windows find the same crashed session.
        Other->FAutoSaveRoot = AutoSaveRoot();
    }
    // The second window goes before the base cleans up, with its pending calls removed first for
    // the same reason as in the base.
    void TearDown() override {
        RemoveAsyncCalls(Other.get());
        Other.reset();
        MainRecoveryTest::TearDown();
    }
    // This window's "Helyreállítás", pressed after the other window's; what a box would have told.
    std::string RecoverAfterTheOther() {
        std::string told;
        // The answers are nested. This window's list opens and its handler runs: the other window
        // shows its own list, recovers the 3 maps and returns, and only then is the button pressed
        // here. By that time the copies listed here are taken.
        QueueModalAnswer([&](QDialog& list) {
            QueueModalAnswer([](QDialog& d) {
                d.findChild<QPushButton*>("btnRecover")->click();
                return int(mrOK);
            });
            EXPECT_EQ(Other->OfferAutoSaveRecovery(), 3);
            AnswerBox(told, mrOK); // taken only by a box that should not come
            list.findChild<QPushButton*>("btnRecover")->click();
            return int(mrOK);
        });
        EXPECT_EQ(Form->OfferAutoSaveRecovery(), 0);
        // With no box shown, the answer meant for it is still waiting, so 1 is expected and then
        // cleared; otherwise TearDown would report it. A box that did come would have used it up
        // and filled the text.
        EXPECT_EQ(PendingModalAnswers(), told.empty() ? 1 : 0);
        ClearModalAnswers();
        return told;
    }
    std::unique_ptr<TMainForm> Other;
};

TEST_F(TwoWindowRecoveryTest, CopiesTheOtherWindowRecoveredAreLeftOutWithoutAWarning) {
    AppSettings.AutoSave.on = true;
    EXPECT_EQ(RecoverAfterTheOther(), "");
    EXPECT_TRUE(Form->FMaps.empty());
    EXPECT_EQ(Other->FMaps.size(), 3u);
    // The other window wrote copies of the recovered maps into its own session, so the old folder
    // could go. This window reports 0 maps and gives no warning about the missing files.
    EXPECT_FALSE(fs::exists(crashedFolder));
    EXPECT_EQ(Form->StatusPanelText(3),
              "Helyreállítás: 0 térkép megnyitva az automatikus mentésből (módosított állapotban).");
}

TEST_F(TwoWindowRecoveryTest, CopiesTheOtherWindowKeepsForTheNextStartOpenInItAlone) {
    // Without auto-saving the recovered maps get no copies of their own: the old ones stay.
    AppSettings.AutoSave.on = false;
    EXPECT_EQ(RecoverAfterTheOther(), "");
    EXPECT_TRUE(Form->FMaps.empty());
    EXPECT_EQ(Other->FMaps.size(), 3u);
    ASSERT_TRUE(fs::exists(crashedFolder + "m1_Kert.velm"));
    // Not even a VELM started later opens them while the other window runs; after it, they are
    // offered again.
    EXPECT_TRUE(IsAutoSaveSessionLocked(crashedFolder));
    RemoveAsyncCalls(Other.get());
    // Destroying the other window releases the session. The search then finds the three copies
    // again, so work recovered but never saved is not lost.
    Other.reset();
    TAutoSaveInfos infos;
    FindOrphanAutoSaves(infos, AutoSaveRoot(), "");
    EXPECT_EQ(infos.size(), 3u);
}

TEST_F(MainRecoveryTest, WithoutCopiesOnlyEmptySessionsArePurged) {
    for (const auto& e : fs::directory_iterator(crashedFolder))
        if (e.path().extension() == ".velm") fs::remove(e.path());
    // A stray file directly in the root, which is not a session folder and has to survive the
    // purge.
    WriteAll(Settings.Dir.Path / "autosave" / "notes.txt", "x");
    Form->OfferAutoSaveRecovery(); // no window: nothing is queued for one
    EXPECT_FALSE(fs::exists(crashedFolder));
    EXPECT_TRUE(fs::exists(Settings.Dir.Path / "autosave" / "notes.txt"));
}

TEST(RecoverForm, ListsTheCopiesAndAnswersByItsButtons) {
    // This test has no fixture, so it has to make sure itself that the Qt application exists
    // before a form is built.
    EnsureTestApplication();
    TAutoSaveInfos infos(3);
    infos[0] = {"/a/m1_Kert.velm", "Kert", "/maps/kert.velm", {2026, 3, 4, 5, 6, 7, 0}, false, {}, 0};
    infos[1] = {"/a/m2_Haz.velm", "Ház", "/maps/haz.velm", {2026, 12, 31, 23, 59, 0, 0}, true, {}, 0};
    infos[2] = {"/a/m3_terkep.velm", "", "", {2027, 1, 2, 3, 4, 5, 0}, false, {}, 0};
    TRecoverForm form;
    // Fills the form without showing it, so the texts can be read directly.
    AskRecoverAutoSaves(form, infos);
    EXPECT_EQ(form.lblHead->text().toStdString(),
              "A program legutóbb nem szabályosan állt le: 3 térkép automatikus mentése maradt meg.");
    ASSERT_EQ(form.Grid->rowCount(), 3);
    ASSERT_EQ(form.Grid->columnCount(), 3);
    // Times are shown to the minute: 2026, 3, 4, 5, 6, 7 becomes 2026.03.04. 05:06, padded with
    // zeros and without the 7 seconds. The true flag of the second entry adds the note that the
    // original has changed since.
    const char* expected[3][3] = {{"Kert", "/maps/kert.velm", "2026.03.04. 05:06"},
                                  {"Ház", "/maps/haz.velm (az eredeti azóta módosult)", "2026.12.31. 23:59"},
                                  {"(névtelen)", "(még nem volt mentve)", "2027.01.02. 03:04"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(form.Grid->item(r, c)->text().toStdString(), expected[r][c]);
    EXPECT_EQ(form.Grid->horizontalHeaderItem(2)->text().toStdString(), "Mentés ideje");
    // Enter therefore recovers the maps rather than deleting or postponing them.
    EXPECT_TRUE(form.btnRecover->isDefault());

    const struct {
        const char* button;
        int answer;
    } cases[] = {{"btnRecover", mrYes}, {"btnDiscard", mrNo}, {"btnLater", mrCancel}};
    for (const auto& c : cases) {
        QueueModalAnswer([&c](QDialog& d) {
            EXPECT_EQ(d.objectName().toStdString(), "RecoverForm");
            EXPECT_EQ(d.findChild<QTableWidget*>("Grid")->rowCount(), 3);
            d.findChild<QPushButton*>(c.button)->click();
            // The handler can return just two values while three answers are expected, so the
            // answer has to come from the button that was pressed.
            return d.result() == QDialog::Accepted ? mrOK : mrCancel;
        });
        EXPECT_EQ(ShowRecoverDialog(infos, 0), c.answer) << c.button;
    }
    EXPECT_EQ(ShowRecoverDialog(infos, mrNo), mrNo); // forced: nothing shown, nothing queued taken
}
} // namespace
