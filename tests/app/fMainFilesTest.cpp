/*
 * Drives the main window through the life of map files: opening, the recent list, saving and the
 * questions at closing, then the batch jobs of the command line. Answers to modal dialogs are
 * queued before the action and used in order, so their order is also the order of dialogs
 * expected. Settings, command line parameters and toolbar flags are global: a step sees what
 * earlier ones left, and some tests put them back. Batch runs are judged by their exit code, 0 for
 * success, 1 for a failure, 2 for nothing to output and -1 for no job, and by the files they
 * leave.
 */
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "app/fRecentFiles.h"
#include "data/fNewMap.h"
#include "model/uFiles.h"
#include "model/uMapProject.h"
#include "model/uPrintArea.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uDialogs.h"
#include "ui/uStringGrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

namespace {
namespace fs = std::filesystem;

TEST_F(MainFilesTest, OpensMapFilesInAnyCaseAndListsUnknownFilesAlone) {
    const std::string a = WriteMap("elso");
    const std::string b = WriteMap("masodik", ".VELM");
    const std::string txt = (Folder.Dir.Path / "jegyzet.txt").string();
    WriteAll(txt, "x");
    std::string warning;
    AnswerBox(warning);
    // The unknown file stands between the two maps to show that it does not stop the ones after
    // it.
    Form->OpenFiles({a, txt, b});
    EXPECT_EQ(Names(), (std::vector<std::string>{"elso", "masodik"}));
    // The map opened last becomes the active one, and the hook below runs once for the whole call,
    // not once for each map.
    EXPECT_EQ(Form->FActiveMap, Form->FMaps[1].get());
    EXPECT_EQ(Form->FMapsOpenedHooks, 1);
    EXPECT_EQ(warning.rfind("Ezek a fájlok nem nyithatók meg (", 0), 0u);
    EXPECT_NE(warning.find("*.gpkg):\r\njegyzet.txt"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("elso"), std::string::npos);
    ASSERT_EQ(AppSettings.RecentFiles.size(), 2u);
    // The newest entry stands first, so the file opened last leads the list.
    EXPECT_EQ(AppSettings.RecentFiles[0], b);
}

TEST_F(MainFilesTest, DroppedLocalFilesOpen) {
    const std::string a = WriteMap("ejtett");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(a))});
    // The events keep a pointer to the data, which therefore has to outlive both. sendEvent
    // delivers at once, without an event loop, so the results can be checked on the next line.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(Form.get(), &drop);
    ASSERT_EQ(Form->FMaps.size(), 1u);
    EXPECT_EQ(Form->FMaps[0]->FileName, a);
    EXPECT_TRUE(Form->acceptDrops());
}

TEST_F(MainFilesTest, UnreadableMapIsToldAndNothingOpensOrZooms) {
    const std::string bad = (Folder.Dir.Path / "rossz.velm").string();
    // The tag is cut off, so the file exists and can be read but is no well-formed XML.
    WriteAll(bad, "<VELM");
    std::string error;
    AnswerBox(error);
    Form->OpenFiles({bad});
    EXPECT_TRUE(Form->FMaps.empty());
    // The hook belongs to calls that opened a map; after a failure the view stays as it was.
    EXPECT_EQ(Form->FMapsOpenedHooks, 0);
    EXPECT_EQ(error.rfind("Megnyitási hiba: ", 0), 0u) << error;
    EXPECT_TRUE(AppSettings.RecentFiles.empty());
}

TEST_F(MainFilesTest, ProjectAmongDroppedFilesIsTheOnlyOneHandled) {
    const std::string map = WriteMap("terkep");
    const std::string listed = WriteMap("listazott");
    TMapProjectFile project;
    // The project lists a map that is not among the dropped ones, so the names below tell which
    // road was taken.
    project.AddMap(listed, true, false);
    const std::string p = (Folder.Dir.Path / "p.VELMPROJ").string();
    WriteProjectFile(project, p);
    // The project stands between two maps: neither the one before it nor the one after it may
    // open.
    Form->FormDropFiles(Form.get(), {map, p, WriteMap("harmadik")});
    EXPECT_EQ(Names(), (std::vector<std::string>{"listazott"}));
    EXPECT_EQ(Form->FProjectFile, p);
}

TEST_F(MainFilesTest, UnreadableExchangeFilesNameTheirFormat) {
    struct Case {
        const char* file;
        const char* says;
    };
    // Absent files: DAT misses its template first, the drawings fail to read.
    for (const Case& c : {Case{"a.dat", "Nem található DAT sablon"}, Case{"a.DXF", "DXF beolvasási hiba: "},
                          Case{"a.ibn", "ITR beolvasási hiba: "}}) {
        // One answer for each file, as each failure ends in a single box.
        std::string text;
        AnswerBox(text);
        Form->OpenFiles({(Folder.Dir.Path / c.file).string()});
        EXPECT_NE(text.find(c.says), std::string::npos) << c.file << ": " << text;
    }
    EXPECT_TRUE(Form->FMaps.empty());
    EXPECT_EQ(Form->FMapsOpenedHooks, 0);
}

TEST_F(MainFilesTest, RecentFilesStayDuringOutputJobsAndTheSelfTest) {
    const std::string a = WriteMap("elso");
    // With an output job on the command line the map opens as usual, but the user's recent list
    // stays untouched.
    SetCommandLineParams({"--png=x.png"});
    Form->OpenFiles({a});
    EXPECT_EQ(Form->FMaps.size(), 1u);
    EXPECT_TRUE(AppSettings.RecentFiles.empty());
    // The option counts wherever it stands; here it comes after the file name.
    for (const char* option : {"--dxf=x.dxf", "--emf=x.emf", "--selftest=x"}) {
        SetCommandLineParams({a, option});
        Form->RememberRecentFile(a);
        EXPECT_TRUE(AppSettings.RecentFiles.empty()) << option;
    }
    // A script run is no output job, so the self-test flag alone has to hold the list back here.
    // Once the flag is cleared, the same parameters let the file in.
    SetCommandLineParams({"--run=x"});
    Form->FSelfTest = true;
    Form->RememberRecentFile(a);
    EXPECT_TRUE(AppSettings.RecentFiles.empty());
    Form->FSelfTest = false;
    Form->RememberRecentFile(a);
    EXPECT_EQ(AppSettings.RecentFiles.size(), 1u);
}

TEST_F(MainFilesTest, RecentFilesKeepTheTwentyNewest) {
    const fs::path dir = Folder.Dir.Path;
    // The files need not exist to be remembered. Of t0 to t24 the last twenty stay, from t24 at
    // the front to t5 at the back.
    for (int i = 0; i < 25; ++i)
        Form->RememberRecentFile((dir / ("t" + std::to_string(i) + ".velm")).string());
    ASSERT_EQ(AppSettings.RecentFiles.size(), 20u);
    EXPECT_EQ(AppSettings.RecentFiles.front(), (dir / "t24.velm").string());
    EXPECT_EQ(AppSettings.RecentFiles.back(), (dir / "t5.velm").string());
    // Counts the entries for number 10 in either spelling, "t10.velm" and "T10.VELM".
    const auto tens = [] {
        return std::count_if(AppSettings.RecentFiles.begin(), AppSettings.RecentFiles.end(),
                             [](const std::string& r) { return r.find("10.") != std::string::npos; });
    };
    // The same name in other letters is another file on this disk: it takes a place of its own.
    Form->RememberRecentFile((dir / "T10.VELM").string());
    ASSERT_EQ(AppSettings.RecentFiles.size(), 20u);
    EXPECT_EQ(AppSettings.RecentFiles.front(), (dir / "T10.VELM").string());
    // The list was full, so the new entry pushed out the oldest one, t5.
    EXPECT_EQ(AppSettings.RecentFiles.back(), (dir / "t6.velm").string());
    EXPECT_EQ(tens(), 2);
    // The same path moves to the front instead of standing twice.
    Form->RememberRecentFile((dir / "t10.velm").string());
    ASSERT_EQ(AppSettings.RecentFiles.size(), 20u);
    EXPECT_EQ(AppSettings.RecentFiles.front(), (dir / "t10.velm").string());
    // Still two: the old place of t10 was freed when it moved to the front, so nothing fell off
    // the end either.
    EXPECT_EQ(tens(), 2);
}

// The recent list as the settings file on the disk holds it: what a logout's SIGTERM, a shutdown
// or a crash leaves for the next start's Előzmények.
std::vector<std::string> RecentOnDisk(const fs::path& settingsFile) {
    // Loading fills the global settings, so those in memory are put aside and brought back.
    // Without this the callers would compare the file with itself, and later steps would run on
    // the loaded values.
    const TAppSettings now = AppSettings;
    LoadSettings(settingsFile.string());
    std::vector<std::string> recent = AppSettings.RecentFiles;
    AppSettings = now;
    return recent;
}

// Every road that puts a file on the recent list, or takes one off it, writes the settings at once.
TEST_F(MainFilesTest, EveryRoadOfTheRecentListWritesTheSettingsAtOnce) {
    const std::string a = WriteMap("a"), b = WriteMap("b"), c = WriteMap("c");
    const std::string saved = (Folder.Dir.Path / "masik.velm").string();
    const std::string project = (Folder.Dir.Path / "p.velmproj").string();
    // The recent-files dialog with the row of path chosen; then its own button.
    const auto choose = [](const std::string& path, bool remove) {
        // Path and choice are captured by value, because the answer runs later, when the call that
        // queued it has returned.
        QueueModalAnswer([path, remove](QDialog& d) {
            auto& form = static_cast<TRecentFilesForm&>(d);
            const auto at = std::find(form.FPaths.begin(), form.FPaths.end(), path);
            EXPECT_NE(at, form.FPaths.end()) << path;
            form.Grid->SetCurrentDataRow(static_cast<int>(at - form.FPaths.begin()));
            // Accepting the dialog opens the row chosen above.
            if (!remove) return int(mrOK);
            form.btnRemove->click();
            // The dialog ends with a cancel, yet the removal has to stand: it takes effect at the
            // click, not when the dialog is accepted.
            return int(mrCancel);
        });
    };
    // The order matters, as all roads share one window and one list. The project is saved while
    // "a" is active, then "a" is saved under a new name, which changes the project's map list and
    // brings up the question at its opening. The last road removes an entry that an earlier one
    // added.
    const struct {
        const char* Name;
        std::function<void()> Act;
        std::string Front; // empty: the path is gone from the list
        std::string Gone;
    } roads[] = {
        {"Megnyitás…",
         [&] {
             AnswerFile(a);
             Trigger("acOpen");
         },
         a,
         {}},
        {"a drop", [&] { DropFiles(Form.get(), {b}); }, b, {}},
        {"the command line", [&] { Form->OpenCommandLineFile(c); }, c, {}},
        {"Előzmények…",
         [&] {
             choose(a, false);
             Trigger("acRecentFiles");
         },
         a,
         {}},
        {"Projekt mentése másként…",
         [&] {
             AnswerFile(project);
             Trigger("acProjectSaveAs");
         },
         project,
         {}},
        {"Mentés másként…",
         [&] {
             AnswerFile(saved);
             Trigger("acSaveAs");
         },
         saved,
         {}},
        {"Projekt megnyitása…",
         [&] {
             AnswerFile(project);
             AnswerButton("&Nem"); // the project's map list changed with the save: not saved
             Trigger("acProjectOpen");
         },
         project,
         {}},
        {"Előzmények…, Eltávolítás",
         [&] {
             choose(saved, true);
             Trigger("acRecentFiles");
         },
         {},
         saved},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.Name);
        road.Act();
        // Drops answers a road has not used, so that they cannot answer a dialog of the next road.
        ClearModalAnswers();
        const std::vector<std::string> disk = RecentOnDisk(Folder.SettingsFile());
        // The window has not been closed, so the file can match only if the road itself wrote it.
        EXPECT_EQ(disk, AppSettings.RecentFiles);
        if (!road.Front.empty()) {
            ASSERT_FALSE(disk.empty());
            EXPECT_EQ(disk.front(), road.Front);
        }
        if (!road.Gone.empty()) {
            EXPECT_EQ(std::find(disk.begin(), disk.end(), road.Gone), disk.end());
        }
    }
    // The list grew to c, b, a; reopening "a" gave a, c, b; then the project and the new name came
    // to the front, and the new name was removed. The maps opened through the project did not
    // change the order.
    EXPECT_EQ(RecentOnDisk(Folder.SettingsFile()), (std::vector<std::string>{project, a, c, b}));
}

// Settings that cannot be written are told once with the warning every setting gets, then in the
// status bar; the files open all the same.
TEST_F(MainFilesTest, RecentListThatCannotBeWrittenIsToldOnceAndTheFilesOpen) {
    const std::string a = WriteMap("a"), b = WriteMap("b");
    // Makes the folder above the settings folder, where the file of the next line goes. With a
    // file in its place the settings folder cannot be created.
    fs::create_directories(Folder.SettingsFile().parent_path().parent_path());
    TestSettingsFolder::WriteFile(Folder.SettingsFile().parent_path(), "nem mappa"); // a file in its place
    std::string told;
    // One answer for two openings: the second failure must do without a box.
    AnswerBox(told);
    Form->OpenFiles({a});
    EXPECT_EQ(told.rfind("A program beállításai nem menthetők: ", 0), 0u) << told;
    Form->OpenFiles({b});
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Form->StatusPanelText(3), told);
}

TEST_F(MainFilesTest, SelectAllLeavesHiddenAndLockedLayersOut) {
    auto m = EmptyMap("kijeloles");
    for (int32_t no : {1, 2, 3}) {
        auto layer = std::make_unique<TLayerDef>();
        layer->no = no;
        // Layer 2 is hidden and layer 3 locked; layer 1 is neither. The four points lie on these
        // three and on 77, which the template does not have.
        layer->visible = no != 2;
        layer->locked = no == 3;
        m->Template->Layers.push_back(std::move(layer));
    }
    for (int32_t layer : {1, 2, 3, 77}) {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = layer;
        m->AddObject(std::move(p));
    }
    TMapDoc* map = Open(std::move(m));
    // The point on the hidden layer is selected beforehand. It has to lose this mark, so the
    // command sets the whole selection anew and does not merely add to it.
    map->Objects[1]->SetSelected(true);
    Trigger("acSelectAll");
    std::vector<bool> selected;
    for (auto& o : map->Objects) selected.push_back(o->Selected);
    EXPECT_EQ(selected, (std::vector<bool>{true, false, false, true})); // a layer not in the template counts
    EXPECT_EQ(Form->StatusPanelText(2), "Kijelölve: 2");
}

TEST_F(MainFilesTest, NewMapWithoutTemplateHasTheEmptyTemplate) {
    QueueModalAnswer([](QDialog& d) {
        // The cast to a reference throws if another kind of dialog comes up, so the test cannot go
        // on with the wrong one.
        auto& f = dynamic_cast<TNewMapForm&>(d);
        // The first row stands for no template, the case in which the program builds the one
        // checked below.
        f.lbTemplates->setCurrentRow(0);
        f.edName->setText("Telek");
        return int(mrOK);
    });
    Form->Action("acNew")->trigger();
    ASSERT_EQ(Form->FMaps.size(), 1u);
    TMapDoc* m = Form->FActiveMap;
    ASSERT_EQ(m, Form->FMaps[0].get());
    EXPECT_EQ(m->Name, "Telek");
    EXPECT_EQ(m->Template->name, "Üres");
    ASSERT_EQ(m->Template->Layers.size(), 1u);
    EXPECT_EQ(m->Template->Layers[0]->no, 0);
    EXPECT_EQ(m->Template->Layers[0]->name, "Alap");
    EXPECT_EQ(m->Template->Layers[0]->textStyle, "Alap");
    // The layer names its text style by this id, so the style has to exist in the same template
    // for the reference to hold.
    TTextStyle* s = m->Template->TextStyleById("Alap");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->font, "Arial");
    EXPECT_DOUBLE_EQ(s->height, 2.0);
    // A cancelled dialog must leave the maps as they were.
    QueueModalAnswer(mrCancel);
    Form->MiNew(Form.get());
    EXPECT_EQ(Form->FMaps.size(), 1u);
}

TEST_F(MainFilesTest, OpenDialogHandsItsFilesOn) {
    const std::string a = WriteMap("elso");
    AnswerFile(a);
    Form->Action("acOpen")->trigger();
    ASSERT_EQ(Form->FMaps.size(), 1u);
    EXPECT_EQ(Form->FMaps[0]->FileName, a);
    // An empty name plays the cancelled dialog.
    AnswerFile("");
    Form->MiOpen(Form.get());
    EXPECT_EQ(Form->FMaps.size(), 1u);
}

TEST_F(MainFilesTest, SaveAsksForANameOnlyWhenNeeded) {
    // The map has no file yet, so a plain save has to ask for a name as "save as" does.
    TMapDoc* m = Open(EmptyMap("uj"));
    const std::string target = (Folder.Dir.Path / "uj.velm").string();
    bool shown = false;
    AnswerFile(target, &shown);
    Trigger("acSave");
    EXPECT_TRUE(shown);
    EXPECT_EQ(m->FileName, target);
    EXPECT_FALSE(m->Modified);
    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(AppSettings.RecentFiles.front(), target);
    // Named already: no dialog.
    m->SetModified(true);
    // No answer is queued, so this passes only if the save goes straight to the known file.
    Form->MiSave(Form.get());
    EXPECT_FALSE(m->Modified);
    // Save as always asks; a cancel writes nothing.
    shown = false;
    AnswerFile("", &shown);
    Trigger("acSaveAs");
    EXPECT_TRUE(shown);
    EXPECT_EQ(m->FileName, target);
}

TEST_F(MainFilesTest, FailedSaveKeepsTheMapModifiedAndTheOldFile) {
    const std::string path = WriteMap("regi");
    auto loaded = Form->LoadMapFile(path);
    ASSERT_NE(loaded, nullptr);
    // The window takes the map over here; the pointer stays good for as long as the map is open.
    TMapDoc* m = Open(std::move(loaded));
    const std::string before = ReadAll(path);
    m->SetModified(true);
    // A folder that bears the very name chosen for the map, so the write has to fail after the
    // dialog was accepted.
    const fs::path folder = Folder.Dir.Path / "mappa.velm";
    fs::create_directories(folder);
    std::string error;
    AnswerFile(folder.string());
    AnswerBox(error);
    EXPECT_FALSE(Form->SaveMap(m, true));
    EXPECT_EQ(error.rfind("Mentési hiba: ", 0), 0u) << error;
    EXPECT_TRUE(m->Modified);
    // The map takes the new name only when the save succeeded. Otherwise the next plain save would
    // go to the place that has just failed.
    EXPECT_EQ(m->FileName, path);
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(Form->FMaps.size(), 1u);
}

TEST_F(MainFilesTest, SaveQuestionAnswers) {
    TMapDoc* m = Open(EmptyMap("kerdes"));
    EXPECT_TRUE(Form->ConfirmSaveModified(m)); // unmodified: no question
    m->SetModified(true);
    std::string text;
    AnswerBox(text, mrCancel);
    EXPECT_FALSE(Form->ConfirmSaveModified(m));
    EXPECT_EQ(text, "A(z) \"kerdes\" térkép módosult. Menti?");
    AnswerBox(text, mrNo);
    // True means that the caller may go on, not that the map was saved: after a "no" it is still
    // modified.
    EXPECT_TRUE(Form->ConfirmSaveModified(m));
    EXPECT_TRUE(m->Modified);
    AnswerBox(text, mrYes);
    AnswerFile(""); // the save dialog of a map without a file, cancelled
    // A "yes" followed by a cancelled file dialog counts as a cancel, so the changes are not lost
    // by closing.
    EXPECT_FALSE(Form->ConfirmSaveModified(m));
}

TEST_F(MainFilesTest, ClosingActivatesTheMapAtThePlaceOrTheNewLast) {
    Open(EmptyMap("a"));
    TMapDoc* b = Open(EmptyMap("b"));
    Open(EmptyMap("c"));
    // "b" is the middle one of three. When it goes, "c" moves to its place and becomes active;
    // when "c" goes from the end, the new last one, "a", follows.
    Form->SetActiveMap(b);
    Trigger("acClose");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Form->FActiveMap->Name, "c");
    Form->MiClose(Form.get());
    EXPECT_EQ(Form->FActiveMap->Name, "a");
    // A project is tied to its open maps: closing the last one also forgets the project's path.
    Form->FProjectFile = "p.velmproj";
    Form->MiClose(Form.get());
    EXPECT_EQ(Form->FActiveMap, nullptr);
    EXPECT_TRUE(Form->FProjectFile.empty());
    std::string text;
    AnswerBox(text);
    Form->MiClose(Form.get());
    EXPECT_EQ(text, "Nincs aktív térkép. Hozzon létre vagy nyisson meg egyet.");
}

TEST_F(MainFilesTest, CancelledCloseKeepsTheModifiedMap) {
    TMapDoc* m = Open(EmptyMap("mod"));
    m->SetModified(true);
    std::string text;
    AnswerBox(text, mrCancel);
    Form->MiClose(Form.get());
    // Checked before the pointer is used again, since a closed map would be gone from memory.
    ASSERT_EQ(Form->FMaps.size(), 1u);
    EXPECT_TRUE(m->Modified);
    EXPECT_EQ(Form->FActiveMap, m);
}

TEST_F(MainFilesTest, CancelAtTheSecondMapClosesNone) {
    TMapDoc* a = Open(EmptyMap("a"));
    TMapDoc* b = Open(EmptyMap("b"));
    Open(EmptyMap("c"));
    a->SetModified(true);
    b->SetModified(true);
    std::string first, second;
    // Every question comes before the first map closes. "No" for "a" therefore closes nothing yet,
    // and the cancel at "b" still keeps all three.
    AnswerBox(first, mrNo);
    AnswerBox(second, mrCancel);
    EXPECT_FALSE(Form->CloseAllMaps());
    EXPECT_EQ(Form->FMaps.size(), 3u);
    EXPECT_NE(second.find("\"b\""), std::string::npos);
    // The earlier "no" was not remembered, so both maps ask again.
    AnswerBox(first, mrNo);
    AnswerBox(second, mrNo);
    Trigger("acCloseAll"); // c is unmodified and asks nothing
    EXPECT_TRUE(Form->FMaps.empty());
}

TEST_F(MainFilesTest, CloseAllAndSaveAll) {
    // Nothing open: no question.
    Form->MiCloseAll(Form.get());
    Form->MiSaveAll(Form.get());
    TMapDoc* a = Open(EmptyMap("a"));
    TMapDoc* b = Open(EmptyMap("b"));
    a->SetModified(true);
    b->SetModified(true);
    // A cancelled dialog at the first map stops before the second.
    bool shownSecond = false;
    // One answer for two modified maps: after the cancel at "a" there must be no dialog for "b".
    AnswerFile("");
    EXPECT_FALSE(Form->SaveAll());
    const std::string pa = (Folder.Dir.Path / "a.velm").string();
    const std::string pb = (Folder.Dir.Path / "b.velm").string();
    AnswerFile(pa);
    AnswerFile(pb, &shownSecond);
    Trigger("acSaveAll");
    EXPECT_TRUE(shownSecond);
    EXPECT_TRUE(fs::exists(pa) && fs::exists(pb));
    EXPECT_TRUE(Form->SaveAll()); // all saved: nothing asked
    // The path names a file that does not exist, which is enough for the project to count as
    // changed.
    Form->FProjectFile = (Folder.Dir.Path / "p.velmproj").string();
    std::string question;
    AnswerBox(question, mrNo); // the project file is gone while maps are open: it changed
    EXPECT_TRUE(Form->CloseAllMaps());
    EXPECT_EQ(question, "A(z) \"p\" projekt (a térképek listája) módosult. Menti?");
    EXPECT_TRUE(Form->FMaps.empty());
    EXPECT_EQ(Form->FActiveMap, nullptr);
    EXPECT_TRUE(Form->FProjectFile.empty());
}

TEST_F(MainFilesTest, WindowCloseAsksForModifiedMaps) {
    TMapDoc* m = Open(EmptyMap("zar"));
    m->SetModified(true);
    std::string text;
    AnswerBox(text, mrCancel);
    // Starts with the opposite of the expected result, so the handler has to set it. Before the
    // second call it is false for the same reason.
    bool canClose = true;
    Form->FormCloseQuery(Form.get(), canClose);
    EXPECT_FALSE(canClose);
    EXPECT_EQ(text, "A(z) \"zar\" térkép módosult. Menti?");
    AnswerBox(text, mrNo);
    Form->FormCloseQuery(Form.get(), canClose);
    EXPECT_TRUE(canClose);
}
TEST_F(MainFilesTest, ExitClosesTheWindowAfterItsQuestions) {
    TMapDoc* m = Open(EmptyMap("kilep"));
    m->SetModified(true);
    // The window has to be visible first, as its disappearing is what shows that the exit went
    // through.
    Form->show();
    std::string text;
    AnswerBox(text, mrCancel);
    Trigger("acExit");
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(text, "A(z) \"kilep\" térkép módosult. Menti?");
    AnswerBox(text, mrNo);
    Form->MiExit(Form.get());
    EXPECT_FALSE(Form->isVisible());
}
} // namespace

namespace {
// Runs the window as the program does with command line parameters. Maps and options stay in the
// window after a run, so tests with several runs make a new one in between.
class MainBatchTest : public MainFilesTest {
protected:
    // Replaces the global parameters, which stay in force after the return, then lets the window
    // carry them out. The result is -1 when the parameters hold no job.
    int32_t Run(std::vector<std::string> params) {
        SetCommandLineParams(std::move(params));
        Form->RunCommandLine();
        return Form->BatchExitCode();
    }
};

TEST_F(MainBatchTest, PngJobWritesTheViewAndTheLastPathWins) {
    const std::string map = std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/minta.velm";
    const fs::path a = Folder.Dir.Path / "a.png", b = Folder.Dir.Path / "b.png";
    // The option is given twice, around the map: the later path is used, and the first file must
    // not appear at all.
    EXPECT_EQ(Run({"--png=" + a.string(), map, "--png=" + b.string()}), 0);
    EXPECT_FALSE(fs::exists(a));
    EXPECT_EQ(Form->FMaps.size(), 1u);
    EXPECT_TRUE(AppSettings.RecentFiles.empty());
    const QImage written = QImage(QString::fromStdString(b.string())).convertToFormat(QImage::Format_RGB32);
    // This is the size of the picture when no other is asked for; the second window below has to
    // match it.
    ASSERT_EQ(written.size(), QSize(1400, 1000));

    // The same view rendered in a window of its own at that size; as in the job, its raster
    // images are drawn and waited for.
    SetCommandLineParams({});
    auto other = std::make_unique<TMainForm>();
    other->FBatchPng = true;
    other->RegisterOpenedMap(other->LoadMapFile(map));
    // The size comes before the zoom, because the full view is fitted to the size of the control.
    other->FMapControl->setGeometry(0, 0, 1400, 1000);
    other->ZoomAll();
    other->RefreshView(false);
    // Both pictures are brought to one pixel format, so that the comparison is about colours and
    // not about how they are stored.
    const QImage view = other->FViewBuffer.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(view.size(), written.size());
    int32_t differing = 0, drawn = 0;
    // The corner pixel serves as the background colour; whatever differs from it counts as drawn.
    const QRgb back = view.pixel(0, 0);
    for (int y = 0; y < view.height(); ++y)
        for (int x = 0; x < view.width(); ++x) {
            // The comparison adds 1 for each differing pixel and 0 otherwise.
            differing += view.pixel(x, y) != written.pixel(x, y);
            drawn += view.pixel(x, y) != back;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 10000); // the map is there, not an empty view
}

TEST_F(MainBatchTest, EmptyViewMissingAndBrokenFiles) {
    const fs::path out = Folder.Dir.Path / "out.png";
    const std::string bad = (Folder.Dir.Path / "rossz.velm").string();
    WriteAll(bad, "nem xml");
    struct Case {
        std::vector<std::string> files;
        int32_t code;
    };
    // A batch job never shows a box: no answer is queued, so a box would fail the teardown.
    for (const Case& c :
         {Case{{}, 0}, Case{{(Folder.Dir.Path / "nincs.velm").string()}, 1}, Case{{bad}, 1}}) {
        Form = std::make_unique<TMainForm>();
        // The picture of the previous case must not pass for that of this one.
        fs::remove(out);
        std::vector<std::string> params{"--png=" + out.string()};
        params.insert(params.end(), c.files.begin(), c.files.end());
        EXPECT_EQ(Run(params), c.code) << (c.files.empty() ? "" : c.files[0]);
        EXPECT_TRUE(fs::exists(out)); // the picture of what exists is still written
    }
}

TEST_F(MainBatchTest, JobsWithNothingToOutputEndWithTwo) {
    const std::string map = WriteMap("keret");
    const fs::path emf = Folder.Dir.Path / "k.emf";
    // The map has no print frame, and the EMF job outputs a frame, so nothing is left to write.
    EXPECT_EQ(Run({"--emf=" + emf.string(), map}), 2);
    Form = std::make_unique<TMainForm>();
    EXPECT_EQ(Run({"--dxf=" + (Folder.Dir.Path / "x.dxf").string()}), 2);
    Form = std::make_unique<TMainForm>();
    // An empty map is enough for a DXF, whereas the run before it had no map at all.
    EXPECT_EQ(Run({"--dxf=" + (Folder.Dir.Path / "x.dxf").string(), map}), 0);
    EXPECT_TRUE(fs::exists(Folder.Dir.Path / "x.dxf"));
    Form = std::make_unique<TMainForm>();
    // A target that cannot be written: told on standard error, no box (none is queued).
    testing::internal::CaptureStderr();
    // The folder does not exist, so the write itself fails; this gives 1, not the 2 of a job
    // without content.
    EXPECT_EQ(Run({"--dxf=" + (Folder.Dir.Path / "nincs" / "x.dxf").string(), map}), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("x.dxf"), std::string::npos);
    Form = std::make_unique<TMainForm>();
    EXPECT_EQ(Run({map}), -1); // no job: the program stays interactive
    ASSERT_EQ(Form->FMaps.size(), 1u);
    const std::string title = Form->windowTitle().toStdString();
    EXPECT_EQ(title.rfind("VELM – keret", 0), 0u) << title;
    EXPECT_NE(title.find(map), std::string::npos) << title;
}

TEST_F(MainBatchTest, PngJobOptions) {
    const std::string out = "--png=" + (Folder.Dir.Path / "o.png").string();
    struct Case {
        const char* mode;
        int32_t code;
    };
    // The mode is matched in any case of letters. An unknown one falls back to 0 and does not fail
    // the job.
    for (const Case& c : {Case{"MONO", 3}, Case{"gray", 2}, Case{"print", 1}, Case{"valami", 0}}) {
        Form = std::make_unique<TMainForm>();
        EXPECT_EQ(Run({out, std::string("--colormode=") + c.mode}), 0);
        EXPECT_EQ(Form->FBatchColorMode, c.code) << c.mode;
        EXPECT_TRUE(Form->FPrintColors);
    }
    const std::string a = WriteMap("a"), b = WriteMap("b");
    Form = std::make_unique<TMainForm>();
    // "b" is opened last, yet the index 0 brings "a" back to the front. Of the two centres the
    // later one holds, with a decimal comma inside quotes: "650000,5" is 650000.5. The page angle
    // that is no number does not spoil the valid one, and of the opposite pair for the area the
    // "no" wins here.
    EXPECT_EQ(Run({out, a, b, "--active0", "--center=1,2,3", "--center=\"650000,5\",240000,250",
                   "--pageangle=x", "--pageangle=12.5", "--nochangearea", "--changearea", "--baseline"}),
              0);
    EXPECT_EQ(Form->FActiveMap->Name, "a");
    EXPECT_DOUBLE_EQ(Form->FViewport->Center.X, 650000.5);
    EXPECT_DOUBLE_EQ(Form->FViewport->Center.Y, 240000);
    // At 1:250 a metre is 1000 / 250 = 4 mm on paper, and a millimetre is Dpi / 25.4 pixels. At 96
    // dpi this gives about 15.12 pixels a metre.
    EXPECT_NEAR(Form->FViewport->Zoom, 1000.0 / 250 * Form->FViewport->Dpi / 25.4, 1e-9);
    EXPECT_DOUBLE_EQ(Form->FBatchPageAngle, 12.5);
    EXPECT_FALSE(AppSettings.Labels.changeArea);
    EXPECT_TRUE(Form->FShowBaseline);
    EXPECT_FALSE(Form->FShowChanges);
    EXPECT_EQ(Form->FViewport->ClientWidth, 1400);
    EXPECT_EQ(Form->FViewport->ClientHeight, 1000);

    // --zoom2: fourfold about the point a quarter down the middle, after the full view.
    auto zoomOf = [&](std::vector<std::string> params) {
        Form = std::make_unique<TMainForm>();
        EXPECT_EQ(Run(std::move(params)), 0);
        return Form->FViewport->Zoom;
    };
    const std::string sample = std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/minta.velm";
    const double whole = zoomOf({out, sample});
    // Both runs use the same map and picture size, so the quotient shows the effect of the option
    // alone.
    EXPECT_NEAR(zoomOf({out, sample, "--zoom2"}) / whole, 4, 1e-9);

    // --selall selects what lies on visible, unlocked layers.
    EXPECT_GT(zoomOf({out, sample, "--selall"}), 0);
    // The equality with the number of objects holds because nothing in the sample map lies on a
    // hidden or locked layer.
    EXPECT_EQ(Form->FActiveMap->SelectedCount(), static_cast<int32_t>(Form->FActiveMap->Objects.size()));
}

TEST_F(MainBatchTest, MissingRasterMakesThePictureIncomplete) {
    auto map = Form->LoadMapFile(std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/minta.velm");
    ASSERT_NE(map, nullptr);
    auto raster = std::make_unique<TRasterEnt>();
    // The image does not exist, but the map that refers to it is valid and opens without an error;
    // the lack shows when the picture is drawn.
    raster->Path = (Folder.Dir.Path / "nincs_kep.tif").string();
    raster->W = raster->H = 100;
    raster->C = 650030; // the top left corner, a metre a pixel
    raster->F = 240100;
    // A layer of the template, so that the image belongs to one the map knows.
    raster->Layer = map->Template->Layers.front()->no;
    map->AddObject(std::move(raster));
    const std::string file = (Folder.Dir.Path / "raszter.velm").string();
    map->SaveMapXml(file);
    const fs::path png = Folder.Dir.Path / "r.png";
    testing::internal::CaptureStderr();
    // The job fails although the picture is made: the code tells the caller that something is
    // missing from it.
    EXPECT_EQ(Run({"--png=" + png.string(), file}), 1);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("nincs_kep.tif"), std::string::npos) << told;
    EXPECT_TRUE(fs::exists(png)); // still written
}

TEST_F(MainBatchTest, WebMapValues) {
    struct Case {
        std::vector<std::string> params;
        TWebMapKind kind;
        std::string url, layers;
        int32_t crs;
    };
    // The prefix is matched in any case of letters, and an address without one is taken as tiles.
    // The reference system stays 3857 when none is given or the value is no number. An unreadable
    // or unknown source leaves an empty address.
    const Case cases[] = {
        {{"--webmap=WMS:https://x.hu/wms", "--wmslayers=a,b"}, wmkWms, "https://x.hu/wms", "a,b", 3857},
        {{"--webmap=wms:https://x.hu/wms", "--wmscrs=23700"}, wmkWms, "https://x.hu/wms", "", 23700},
        {{"--webmap=wms:https://x.hu/wms", "--wmscrs=sok"}, wmkWms, "https://x.hu/wms", "", 3857},
        {{"--webmap=https://t.hu/{z}/{x}/{y}.png"}, wmkXyz, "https://t.hu/{z}/{x}/{y}.png", "", 3857},
        {{"--webmap=wmts:file:///nincs/WMTSCapabilities.xml"}, wmkXyz, "", "", 3857}, // unreadable: reset
        {{"--webmap=ismeretlen"}, wmkXyz, "", "", 3857},
    };
    for (const Case& c : cases) {
        SetCommandLineParams(c.params);
        TWebMapDef def;
        // An old address is put in beforehand, so that the cases with an empty result prove that
        // it was cleared.
        def.Url = "régi";
        // The layers and the reference system are not passed in; they come from the parameters set
        // above, so these have to be in place before the call.
        ParseCommandLineWebMap(ParamValue("--webmap="), def);
        EXPECT_EQ(def.Kind, c.kind) << c.params[0];
        EXPECT_EQ(def.Url, c.url) << c.params[0];
        EXPECT_EQ(def.Layers, c.layers) << c.params[0];
        EXPECT_EQ(def.Crs, c.crs) << c.params[0];
        EXPECT_EQ(def.Id, c.url.empty() ? "" : "cli");
    }
    TWebMapDef own;
    own.Id = "Sajat";
    own.Url = "https://sajat.hu/{z}/{x}/{y}";
    Form = std::make_unique<TMainForm>();
    // A value without an address can name a source of the settings. The name is matched in any
    // case of letters, and the source keeps its own id instead of "cli".
    AppSettings.WebMaps.Sources = {own};
    TWebMapDef def;
    ParseCommandLineWebMap("sajat", def);
    EXPECT_EQ(def.Url, own.Url);
    EXPECT_EQ(Run({"--png=" + (Folder.Dir.Path / "w.png").string(), "--webmap=sajat"}), 0);
    EXPECT_TRUE(Form->FCmdLineWebMap);
    EXPECT_EQ(Form->FCmdLineWebMapDef.Id, "Sajat");
}

TEST_F(MainBatchTest, ScriptLineAndStartUpNotices) {
    const std::string map = WriteMap("szkript");
    const fs::path saved = Folder.Dir.Path / "mentve.velm";
    fs::create_directories(Folder.ProgramDir() / "szkriptek");
    // A valid script without any procedure: the file is found, but "fo" is not in it.
    WriteAll((Folder.ProgramDir() / "szkriptek" / "minta.pas").string(), "begin end.");
    struct Case {
        std::vector<std::string> params;
        std::string printed; // the start of what goes to standard output
        int32_t notices;
    };
    // A script line needs a dot between file and procedure and an open map. Without either nothing
    // runs and nothing is printed; with both, the error goes to standard output.
    const Case cases[] = {
        {{map, "--run=minta", "--save=" + saved.string()}, "", 3}, // no dot: no script
        {{"--run=minta.fo", "--save=" + saved.string()}, "", 3},   // no map: no script
        {{map, "--run=minta.fo", "--save=" + saved.string()},
         "minta.fo: Nincs ilyen eljárás a szkriptben: fo (",
         3},
        {{map, "--run=nincs.fo"}, "nincs.fo: A szkript nem olvasható: ", 3},
        {{map, "--emf=" + (Folder.Dir.Path / "k.emf").string()}, "", 0}, // an EMF job asks nothing
    };
    for (const Case& c : cases) {
        Form = std::make_unique<TMainForm>();
        testing::internal::CaptureStdout();
        Run(c.params);
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed.substr(0, c.printed.size()), c.printed) << c.params[1];
        // An expected text that is empty would match any output in the comparison above, so
        // silence is checked separately.
        EXPECT_EQ(printed.empty(), c.printed.empty()) << printed;
        EXPECT_EQ(Form->FStartupNotices, c.notices) << c.params[1];
        // A script that did not succeed saves nothing.
        EXPECT_FALSE(fs::exists(saved));
    }
}

TEST_F(MainBatchTest, SelfTestNameGetsTheTestsFolder) {
    const fs::path before = fs::current_path();
    // The name is resolved against the working folder, which belongs to the whole process and is
    // therefore set back at the end.
    fs::current_path(Folder.Dir.Path);
    struct Case {
        bool folder;
        const char* value;
        const char* passed;
    };
    // The order matters, as the folder made for the second case stays for the third. Without
    // "tests" the name "x" is kept, with it the name becomes "tests/x", and a name with a folder
    // of its own is not changed.
    for (const Case& c : {Case{false, "x", "x"}, Case{true, "x", "tests/x"}, Case{true, "mas/x", "mas/x"}}) {
        if (c.folder) fs::create_directories("tests");
        Form = std::make_unique<TMainForm>();
        EXPECT_EQ(Run({std::string("--selftest=") + c.value}), 1); // no map; "mas" is no folder either
        EXPECT_EQ(Form->FSelfTestRunName, c.passed);
        EXPECT_EQ(Form->FStartupNotices, 0);
        // A name without a folder has an empty parent, which stands for the working folder. Where
        // the parent is missing, as "mas" is, no log can be written and there is nothing more to
        // read.
        if (!fs::is_directory(fs::path(c.passed).parent_path().empty() ? "."
                                                                       : fs::path(c.passed).parent_path())) {
            EXPECT_FALSE(fs::exists(c.passed));
            continue;
        }
        const std::string log = ReadAll(c.passed);
        // The lines end with CR LF, so the text before the first '\r' is the whole first line.
        EXPECT_EQ(log.substr(0, log.find('\r')), "HIBA nincs betöltött térkép") << c.passed;
    }
    fs::current_path(before);
    // The self-test leaves both switches on, and they are global: without the reset, later tests
    // in the same process would write no settings.
    SettingsWriteSuppressed = false;
    KeepToolbarLayout = false;
}

TEST_F(MainBatchTest, SelfTestKeepsTheUsersToolbarLayoutAndWritesNoSettings) {
    // Values that differ from those the self-test works with, so that the user's own can be told
    // from them afterwards.
    AppSettings.Toolbar.captions = true;
    AppSettings.ToolbarPlaces.clear();
    const fs::path log = Folder.Dir.Path / "onteszt.log";
    EXPECT_EQ(Run({"--selftest=" + log.string()}), 1);
    EXPECT_EQ(ReadAll(log).rfind("HIBA nincs betöltött térkép\r\n", 0), 0u);
    EXPECT_TRUE(SettingsWriteSuppressed);
    EXPECT_TRUE(KeepToolbarLayout);
    // The user's layout is put aside in the saved pair, while the settings in use hold that of the
    // self-test.
    EXPECT_TRUE(SavedToolbarCaptions);
    EXPECT_TRUE(SavedToolbarPlaces.empty());
    EXPECT_FALSE(AppSettings.Toolbar.captions);
    EXPECT_FALSE(AppSettings.ToolbarPlaces.empty());
    SettingsWriteSuppressed = false;
    KeepToolbarLayout = false;
}

TEST_F(MainBatchTest, EmfJobRescalesTheFirstFrame) {
    auto m = EmptyMap("keret");
    auto area = std::make_unique<TPrintArea>();
    area->Width = 180;
    area->Height = 260;
    // The frame is 180 by 260 mm at 1:1000. Printed at 1:500 the same ground takes twice the
    // length each way, 360 by 520 mm, or 36000 by 52000 in the unit of the header.
    area->Scale = 1000;
    m->PrintAreas.push_back(std::move(area));
    const std::string map = (Folder.Dir.Path / "keret.velm").string();
    m->SaveMapXml(map);
    const fs::path emf = Folder.Dir.Path / "k.emf";
    EXPECT_EQ(Run({"--emf=" + emf.string(), "--scale=500", map}), 0);
    // The header record's frame, in 0.01 mm, after its type, size and bounds.
    const std::string bytes = ReadAll(emf);
    // Type and size take 8 bytes and the bounds 16, so the frame starts at byte 24 and ends at
    // byte 40.
    ASSERT_GE(bytes.size(), 40u);
    int32_t frame[4];
    // Copied rather than read through a cast pointer, as the bytes of a string need not be aligned
    // for 32-bit numbers.
    std::memcpy(frame, bytes.data() + 24, sizeof frame);
    // The order is left, top, right, bottom; the two units allowed are 0.02 mm for rounding at the
    // edges.
    EXPECT_NEAR(frame[2] - frame[0], 36000, 2);
    EXPECT_NEAR(frame[3] - frame[1], 52000, 2);
}
} // namespace
