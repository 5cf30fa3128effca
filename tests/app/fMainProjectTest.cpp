#include "app/MainFormFixture.h"
#include "model/uMapProject.h"
#include "support/FolderLockHolder.h"
#include "support/WhileReading.h"

#include <QTreeWidget>

namespace {
class MainProjectTest : public MainFilesTest {
protected:
    // Three saved maps, open in order; the second hidden... left to each test.
    void OpenSaved(const std::vector<std::string>& names) {
        std::vector<std::string> files;
        for (const std::string& n : names) files.push_back(WriteMap(n));
        Form->OpenFiles(files);
    }
    std::string ProjectPath(const char* name = "munka.velmproj") const {
        return (Folder.Dir.Path / name).string();
    }
    // The map files a project file lists, by their bare names.
    static std::vector<std::string> Listed(const std::string& project) {
        TMapProjectFile read;
        read.LoadFromFile(project);
        std::vector<std::string> names;
        for (const TProjectMapEntry& e : read.Maps) names.push_back(fs::path(e.File).stem().string());
        return names;
    }
};

TEST_F(MainProjectTest, SavedProjectReadsBackAndReopensInOrderWithItsFlags) {
    OpenSaved({"a", "b", "c"});
    Form->FMaps[2]->Visible = false;
    Form->SetActiveMap(Form->FMaps[1].get());
    const std::string p = ProjectPath();
    EXPECT_TRUE(Form->SaveProject(p));
    EXPECT_EQ(Form->FProjectFile, p);
    EXPECT_EQ(AppSettings.RecentFiles.front(), p);
    EXPECT_FALSE(Form->ProjectChanged());

    TMapProjectFile read;
    read.LoadFromFile(p);
    EXPECT_EQ(read.Name, "munka");
    ASSERT_EQ(read.Maps.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(read.Maps[i].File, Form->FMaps[i]->FileName);
    EXPECT_TRUE(read.Maps[0].Visible && read.Maps[1].Visible && !read.Maps[2].Visible);
    EXPECT_TRUE(!read.Maps[0].Active && read.Maps[1].Active && !read.Maps[2].Active);

    EXPECT_TRUE(Form->CloseAllMaps()); // unchanged: no question
    EXPECT_TRUE(Form->FProjectFile.empty());
    EXPECT_TRUE(Form->OpenProject(p));
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Form->FActiveMap, Form->FMaps[1].get());
    EXPECT_FALSE(Form->FMaps[2]->Visible);
    EXPECT_EQ(Form->FMaps[0]->Project, &Form->FMaps);
    EXPECT_FALSE(Form->ProjectChanged());
}

TEST_F(MainProjectTest, EntriesWithoutActiveOrWithMissingFiles) {
    TMapProjectFile project;
    project.AddMap(WriteMap("elso"), true, false);
    project.AddMap(WriteMap("masodik"), true, false);
    const std::string p = ProjectPath();
    WriteProjectFile(project, p);
    EXPECT_TRUE(Form->OpenProject(p));
    EXPECT_EQ(Form->FActiveMap, Form->FMaps[0].get());

    TMapProjectFile gone;
    const std::string missing = (Folder.Dir.Path / "nincs.velm").string();
    gone.AddMap(missing, true, true);
    const std::string q = ProjectPath("ures.velmproj");
    WriteProjectFile(gone, q);
    // The first map was activated though no entry says so: the project counts as changed.
    std::string question, warning;
    AnswerBox(question, mrNo);
    AnswerBox(warning);
    EXPECT_TRUE(Form->OpenProject(q));
    EXPECT_EQ(question, "A(z) \"munka\" projekt (a térképek listája) módosult. Menti?");
    EXPECT_TRUE(Form->FMaps.empty());
    EXPECT_EQ(warning, "A projekt alábbi térképei nem találhatók:\r\n" + missing);
    EXPECT_EQ(Form->FProjectFile, q);
}

TEST_F(MainProjectTest, ForeignOrTruncatedProjectLeavesTheWindowEmpty) {
    const std::string foreign = ProjectPath("idegen.velmproj");
    const std::string cut = ProjectPath("csonka.velmproj");
    WriteAll(foreign, "<?xml version=\"1.0\"?><VELM/>");
    WriteAll(cut, "<VELMProj><Map file=");
    for (const std::string& p : {foreign, cut}) {
        OpenSaved({"nyitott"});
        std::string error;
        AnswerBox(error);
        EXPECT_FALSE(Form->OpenProject(p));
        EXPECT_EQ(error.rfind("Projekt megnyitási hiba: ", 0), 0u) << error;
        EXPECT_TRUE(Form->FMaps.empty());
        EXPECT_TRUE(Form->FProjectFile.empty());
    }
}

TEST_F(MainProjectTest, ReorderingHidingOrActivatingAnotherMapIsAChange) {
    OpenSaved({"a", "b"});
    const std::string p = ProjectPath();
    ASSERT_TRUE(Form->SaveProject(p));
    struct Case {
        const char* what;
        std::function<void()> change, undo;
    };
    auto swap = [this] { std::swap(Form->FMaps[0], Form->FMaps[1]); };
    TMapDoc* b = Form->FMaps[1].get();
    TMapDoc* a = Form->FMaps[0].get();
    const std::vector<Case> cases = {
        {"reorder", swap, swap},
        {"hide", [a] { a->Visible = false; }, [a] { a->Visible = true; }},
        {"activate", [this, a] { Form->SetActiveMap(a); }, [this, b] { Form->SetActiveMap(b); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(Form->ProjectChanged()) << c.what;
        c.undo();
        EXPECT_FALSE(Form->ProjectChanged()) << c.what;
    }
    fs::remove(p);
    EXPECT_TRUE(Form->ProjectChanged()); // the file is gone while maps are open
}

TEST_F(MainProjectTest, ProjectQuestionAtClosing) {
    OpenSaved({"a", "b"});
    const std::string p = ProjectPath();
    ASSERT_TRUE(Form->SaveProject(p));
    const std::string before = ReadAll(p);
    Form->FMaps[0]->Visible = false;
    std::string text;
    AnswerBox(text, mrCancel);
    EXPECT_FALSE(Form->CloseAllMaps());
    EXPECT_EQ(text, "A(z) \"munka\" projekt (a térképek listája) módosult. Menti?");
    EXPECT_EQ(Form->FMaps.size(), 2u);
    AnswerBox(text, mrNo);
    EXPECT_TRUE(Form->CloseAllMaps());
    EXPECT_TRUE(Form->FMaps.empty());
    EXPECT_TRUE(Form->FProjectFile.empty());
    EXPECT_EQ(ReadAll(p), before);
}

TEST_F(MainProjectTest, NeverSavedMapIsAskedForFirstAndCancelWritesNothing) {
    OpenSaved({"mentett"});
    Open(EmptyMap("uj"));
    const std::string p = ProjectPath();
    std::string notice;
    bool dialog = false;
    AnswerBox(notice);
    AnswerFile("", &dialog);
    EXPECT_FALSE(Form->SaveProject(p));
    EXPECT_EQ(notice, "A(z) \"uj\" térkép még nincs fájlba mentve. Mentse el most.");
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(fs::exists(p));
    EXPECT_TRUE(Form->FProjectFile.empty());
}

// Two windows on one project: a window writes the project only where it changed the list itself,
// and writing over what the other window saved asks first.
TEST_F(MainProjectTest, AnotherWindowsProjectSaveStaysUnlessThisWindowChangedTheListAndAgrees) {
    const std::string m1 = WriteMap("m1"), m2 = WriteMap("m2"), m3 = WriteMap("m3");
    TMapProjectFile start;
    start.AddMap(m1, true, false);
    start.AddMap(m2, true, true);
    const std::string p = ProjectPath("p.velmproj");
    WriteProjectFile(start, p);
    const char* const overwrite = "A fájlt időközben egy másik program módosította. Felülírja?";

    // Window A opens the project; window B opens it too, adds m3 and saves the project.
    TMainForm& a = *Form;
    auto other = std::make_unique<TMainForm>();
    TMainForm& b = *other;
    AnswerFile(p);
    Trigger(a, "acProjectOpen");
    AnswerFile(p);
    Trigger(b, "acProjectOpen");
    AnswerFile(m3);
    Trigger(b, "acOpen");
    Trigger(b, "acProjectSave"); // over its own file: no question
    ASSERT_EQ(Listed(p), (std::vector<std::string>{"m1", "m2", "m3"}));
    const std::string theirs = ReadAll(p);

    // A edits only m1 and saves all: the map is written, the project list is not A's change.
    a.FMaps[0]->SetModified(true);
    Trigger(a, "acSaveAll");
    EXPECT_FALSE(a.FMaps[0]->Modified);
    EXPECT_EQ(ReadAll(p), theirs);
    // Closing all with nothing changed in A asks nothing and leaves B's list.
    bool asked = false;
    QueueModalAnswer([&asked](QDialog&) {
        asked = true;
        return int(mrCancel);
    });
    Trigger(a, "acCloseAll");
    EXPECT_FALSE(asked);
    EXPECT_TRUE(a.FMaps.empty());
    EXPECT_EQ(ReadAll(p), theirs);
    ClearModalAnswers();

    // A opens the three; B closes m3 and saves the list of two.
    AnswerFile(p);
    Trigger(a, "acProjectOpen");
    ASSERT_EQ(a.FMaps.size(), 3u);
    Trigger(b, "acClose");
    Trigger(b, "acProjectSave");
    ASSERT_EQ(Listed(p), (std::vector<std::string>{"m1", "m2"}));
    const std::string twoMaps = ReadAll(p);

    // A hides m1 and saves its project: asked first, No keeps B's file, Yes writes A's list.
    a.lvMaps->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    ASSERT_FALSE(a.FMaps[0]->Visible);
    std::string question;
    AnswerBox(question, mrNo);
    Trigger(a, "acProjectSave");
    EXPECT_EQ(question, overwrite);
    EXPECT_EQ(ReadAll(p), twoMaps);
    EXPECT_TRUE(a.ProjectChanged());
    question.clear();
    AnswerBox(question, mrYes);
    Trigger(a, "acProjectSave");
    EXPECT_EQ(question, overwrite);
    EXPECT_EQ(Listed(p), (std::vector<std::string>{"m1", "m2", "m3"}));
    EXPECT_FALSE(a.ProjectChanged());
    // Now B's save is the one over another window's file.
    question.clear();
    AnswerBox(question, mrNo);
    Trigger(b, "acProjectSave");
    EXPECT_EQ(question, overwrite);
    EXPECT_EQ(Listed(p), (std::vector<std::string>{"m1", "m2", "m3"}));
}

// Another window saves the project while this one reads it, after the bytes and before the stamp.
TEST_F(MainProjectTest, AProjectSaveThatLandsWhileTheProjectIsOpenedIsNeverWrittenOverUnasked) {
    const std::string m1 = WriteMap("m1"), m2 = WriteMap("m2");
    const std::string p = ProjectPath("p.velmproj");
    const auto saveList = [&](bool m1Visible) {
        TMapProjectFile other;
        other.AddMap(m1, m1Visible, false);
        other.AddMap(m2, true, true);
        WriteProjectFile(other, p);
    };
    const auto openWhile = [&](std::function<void(int read)> change) {
        const WhileReading other(p, std::move(change));
        AnswerFile(p);
        Trigger("acProjectOpen");
    };
    const char* const overwrite = "A fájlt időközben egy másik program módosította. Felülírja?";
    saveList(true);

    // The other window hides m1 and saves (the file keeps its size): this one shows m1 hidden.
    openWhile([&](int read) {
        if (read == 1) saveList(false);
    });
    ASSERT_EQ(Form->FMaps.size(), 2u);
    EXPECT_FALSE(Form->FMaps[0]->Visible);
    bool asked = false;
    QueueModalAnswer([&asked](QDialog&) {
        asked = true;
        return int(mrNo);
    });
    Trigger("acProjectSave");
    EXPECT_FALSE(asked);
    ClearModalAnswers();
    EXPECT_FALSE(Form->ProjectChanged());
    ASSERT_TRUE(Form->CloseAllMaps());

    // It saves again and again while the project is read: this window's save asks first.
    openWhile([&](int read) { saveList(read % 2 == 0); });
    ASSERT_EQ(Form->FMaps.size(), 2u);
    const std::string theirs = ReadAll(p);
    std::string question;
    AnswerBox(question, mrNo);
    Trigger("acProjectSave");
    EXPECT_EQ(question, overwrite);
    EXPECT_EQ(ReadAll(p), theirs);
}

TEST_F(MainProjectTest, AProjectSaveIntoAFolderAnotherProgramHoldsAsksToWaitAgainOrCancel) {
    OpenSaved({"a", "b"});
    const std::string p = ProjectPath();
    ASSERT_TRUE(Form->SaveProject(p));
    const std::string before = ReadAll(p);
    Form->FMaps[0]->Visible = false;
    Form->FSaveLockPatienceMs = 20;
    FolderLockHolder other(Folder.Dir.Path);
    const std::string told =
        "Egy másik program éppen ment ebbe a mappába: " + Folder.Dir.Path.string() +
        ".\n\nMegvárja, amíg befejezi? A Mégse gombbal a mentés elmarad, semmi sem íródik ki.";
    std::string text;
    AnswerButton("Mégse", &text);
    Trigger("acProjectSave");
    EXPECT_EQ(text, told);
    EXPECT_EQ(ReadAll(p), before);
    EXPECT_TRUE(Form->ProjectChanged());

    QueueModalAnswer([&other](QDialog& d) {
        other.Release();
        for (QAbstractButton* b : dynamic_cast<QMessageBox&>(d).buttons())
            if (b->text() == "Tovább vár") b->click();
        return int(mrOK);
    });
    Trigger("acProjectSave");
    EXPECT_FALSE(Form->ProjectChanged());
    EXPECT_NE(ReadAll(p), before);
}

TEST_F(MainProjectTest, ProjectCommands) {
    // Nothing open: saving does nothing, even with a project name.
    Form->FProjectFile = ProjectPath();
    Form->MiProjectSave(Form.get());
    Form->MiProjectSaveAs(Form.get());
    EXPECT_FALSE(fs::exists(ProjectPath()));
    Form->FProjectFile.clear();

    OpenSaved({"a"});
    const std::string p = ProjectPath("uj.velmproj");
    bool shown = false;
    AnswerFile(p, &shown);
    Form->MiProjectSave(Form.get()); // no project yet: save as
    EXPECT_TRUE(shown);
    EXPECT_EQ(Form->FProjectFile, p);
    Form->FMaps[0]->Visible = false;
    Trigger("acProjectSave"); // under its name, asking nothing
    TMapProjectFile read;
    read.LoadFromFile(p);
    ASSERT_EQ(read.Maps.size(), 1u);
    EXPECT_FALSE(read.Maps[0].Visible);

    EXPECT_TRUE(Form->CloseAllMaps());
    AnswerFile(p);
    Trigger("acProjectOpen");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a"}));
}
} // namespace
