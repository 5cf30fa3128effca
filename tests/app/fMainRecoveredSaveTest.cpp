// A map that came back from the auto-save, and a script job's map: their saves never write over
// what another program saved meanwhile, and they write the file the map came from, whatever
// folder the program runs in. The auto-save's copies survive a kill at any of their steps.
#include "app/AppTestUtil.h"
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "app/uAutoSave.h"
#include "model/uFiles.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"

#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const char* const Question = "A fájlt időközben egy másik program módosította. Felülírja?";

// The program started in a folder: relative names on its command line are read from there.
class InFolder {
public:
    explicit InFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() {
        std::error_code ec;
        fs::current_path(before_, ec);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    fs::path before_;
};

// Kills the process (exit code 9) at the given step of the saves, counting every call of the
// atomic writer that creates, writes, renames or links a file: what a kill leaves on disk there.
int StepsBeforeKill = 0;
void StepOrDie() {
    if (--StepsBeforeKill == 0) ::_exit(9);
}
void KillAtStep(int step) {
    StepsBeforeKill = step;
    TSaveSysCalls& sys = SaveSysCalls();
    sys.Open = [](const char* path, int flags, mode_t mode) {
        StepOrDie();
        return ::open(path, flags, mode);
    };
    sys.Write = [](int fd, const void* data, size_t size) {
        StepOrDie();
        return ::write(fd, data, size);
    };
    sys.Rename = [](const char* from, const char* to) {
        StepOrDie();
        return ::rename(from, to);
    };
    sys.Link = [](const char* from, const char* to) {
        StepOrDie();
        return ::link(from, to);
    };
}

class RecoveredSaveTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        AppSettings.Update.check = false; // the interactive start asks no server
    }
    // Another VELM opens the file, adds its own work and saves it; what it wrote.
    static std::string OtherProgramSaves(const std::string& path) {
        TMapDoc other;
        other.LoadMapXml(path);
        other.Name = "a masik program munkaja";
        other.SaveMapXml(path);
        return ReadAll(path);
    }
    // The window is killed: its auto-save session stays behind unlocked. The program starts again.
    void KillAndStartAgain() {
        if (Form->FAutoSave) Form->FAutoSave->Detach();
        Form = std::make_unique<TMainForm>();
    }
    // The recovery offer after the first show, answered with the recovery window's own
    // "Helyreállítás" button; the window's "Eredeti fájl" column (empty when it did not open).
    std::vector<std::string> RecoverThroughTheWindow() {
        std::vector<std::string> origs;
        bool shown = false;
        QueueModalAnswer([&](QDialog& d) {
            shown = true;
            auto* grid = d.findChild<QTableWidget*>("Grid");
            EXPECT_NE(grid, nullptr);
            for (int r = 0; grid && r < grid->rowCount(); ++r)
                origs.push_back(grid->item(r, 1)->text().toStdString());
            if (auto* recover = d.findChild<QPushButton*>("btnRecover")) recover->click();
            return d.result() == QDialog::Accepted ? int(mrOK) : int(mrCancel);
        });
        Form->AfterFirstShow();
        if (!shown) ClearModalAnswers();
        return origs;
    }
    std::vector<std::string> NamesAndFiles() const {
        std::vector<std::string> r;
        for (auto& m : Form->FMaps) r.push_back(m->Name + "|" + m->FileName);
        return r;
    }
};

TEST_F(RecoveredSaveTest, ARecoveredMapAsksBeforeItSavesOverAnotherProgramsSave) {
    enum TWhen { Never, BeforeTheCopy, RightAfterTheCopy, AfterTheRecovery };
    const struct {
        TWhen when;
        bool marked; // "(az eredeti azóta módosult)" in the recovery window
    } cases[] = {{Never, false}, {BeforeTheCopy, true}, {RightAfterTheCopy, true}, {AfterTheRecovery, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.when));
        Form = std::make_unique<TMainForm>();
        const std::string path = WriteMap("kozos" + std::to_string(int(c.when)));
        TMapDoc* a = Open(Form->LoadMapFile(path));
        ASSERT_NE(a, nullptr);
        a->Name = "sajat munka";
        a->SetModified(true);
        std::string theirs;
        if (c.when == BeforeTheCopy) theirs = OtherProgramSaves(path);
        ASSERT_EQ(Form->AutoSaveAllMaps(), 1);
        // Within the two seconds of the file's coarse time stamp.
        if (c.when == RightAfterTheCopy) theirs = OtherProgramSaves(path);
        KillAndStartAgain();

        const std::vector<std::string> origs = RecoverThroughTheWindow();
        EXPECT_EQ(origs, std::vector<std::string>{c.marked ? path + " (az eredeti azóta módosult)" : path});
        if (c.when == AfterTheRecovery) theirs = OtherProgramSaves(path);
        TMapDoc* recovered = Form->FActiveMap;
        ASSERT_NE(recovered, nullptr);
        EXPECT_EQ(recovered->FileName, path);
        std::string text;
        if (c.when != Never) AnswerBox(text, mrNo);
        Trigger("acSave");
        if (c.when == Never) {
            EXPECT_FALSE(recovered->Modified);
            EXPECT_NE(ReadAll(path).find("sajat munka"), std::string::npos);
            continue;
        }
        EXPECT_EQ(text, Question);
        EXPECT_EQ(ReadAll(path), theirs);
        EXPECT_TRUE(recovered->Modified);
        // An answer the save did not ask for would be taken by the next case's recovery window.
        ASSERT_EQ(PendingModalAnswers(), 0);
    }
}

TEST_F(RecoveredSaveTest, AMapOpenedByARelativeNameIsSavedIntoItsOwnFolderFromAnyOther) {
    const fs::path munka = Folder.Dir.Path / "munka", masik = Folder.Dir.Path / "masik";
    fs::create_directories(munka);
    fs::create_directories(masik);
    const std::string file = (munka / "M.velm").string();
    EmptyMap("M")->SaveMapXml(file);
    {
        const InFolder started(munka);
        SetCommandLineParams({"M.velm"}); // velm M.velm
        Form->RunCommandLine();
        ASSERT_EQ(Form->FMaps.size(), 1u);
        TMapDoc* m = Form->FActiveMap;
        EXPECT_EQ(m->FileName, file);
        EXPECT_EQ(AppSettings.RecentFiles, std::vector<std::string>{file});
        m->Name = "sajat munka";
        m->SetModified(true);
        ASSERT_EQ(Form->AutoSaveAllMaps(), 1);
        KillAndStartAgain();
    }
    const InFolder startedAgain(masik);
    SetCommandLineParams({});
    EXPECT_EQ(RecoverThroughTheWindow(), std::vector<std::string>{file});
    Trigger("acSave");
    EXPECT_FALSE(fs::exists(masik / "M.velm"));
    EXPECT_NE(ReadAll(file).find("sajat munka"), std::string::npos);
}

TEST_F(RecoveredSaveTest, AScriptJobNeverSavesOverAFileChangedWhileItRan) {
    fs::create_directories(Folder.ProgramDir() / "szkriptek");
    WriteAll((Folder.ProgramDir() / "szkriptek" / "minta.pas").string(),
             "procedure Fo;\nbegin\n  Message('fut');\n  AddPoint(Point2(650000, 240000), '1', '');\nend;\n\n"
             "begin\nend.\n");
    const struct {
        bool unattended; // with an output job the program ends after it
        bool otherSaves;
        int32_t code; // -1: no exit code, the program stays open
    } cases[] = {{true, true, 1}, {true, false, 0}, {false, true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.unattended << c.otherSaves);
        Form = std::make_unique<TMainForm>();
        const std::string path = (Folder.Dir.Path / "feladat.velm").string();
        MakeMap("feladat")->SaveMapXml(path);
        std::string theirs, question;
        // The script's message: while it is on the screen, another program saves the map.
        QueueModalAnswer([&](QDialog&) {
            if (c.otherSaves) theirs = OtherProgramSaves(path);
            return int(mrOK);
        });
        if (!c.unattended) AnswerBox(question, mrNo);
        const InFolder started(Folder.Dir.Path);
        std::vector<std::string> params = {"feladat.velm", "--run=minta.Fo", "--save=feladat.velm"};
        if (c.unattended) params.push_back("--dxf=" + (Folder.Dir.Path / "a.dxf").string());
        SetCommandLineParams(params);
        ::testing::internal::CaptureStderr();
        Form->RunCommandLine();
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(Form->BatchExitCode(), c.code);
        if (!c.otherSaves) {
            TMapDoc saved;
            saved.LoadMapXml(path);
            EXPECT_EQ(saved.Objects.size(), 1u); // the script's point
            continue;
        }
        EXPECT_EQ(ReadAll(path), theirs);
        if (c.unattended)
            EXPECT_NE(printed.find(std::string("Mentési hiba: ") + Question), std::string::npos) << printed;
        else
            EXPECT_EQ(question, Question);
    }
}

TEST_F(RecoveredSaveTest, ACopyKilledAtAnyStepComesBackWithItsFileOrNotAtAll) {
    const std::string path = WriteMap("kert");
    int recoveredRuns = 0;
    bool finished = false;
    for (int step = 1; !finished && step < 100; ++step) {
        SCOPED_TRACE(step);
        Form = std::make_unique<TMainForm>();
        TMapDoc* a = Open(Form->LoadMapFile(path));
        ASSERT_NE(a, nullptr);
        a->SetModified(true);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The first copy, then its update after another change.
            KillAtStep(step);
            Form->AutoSaveAllMaps();
            a->Name = "kert tovabb";
            a->SetModified(true);
            Form->AutoSaveAllMaps();
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_TRUE(WEXITSTATUS(status) == 3 || WEXITSTATUS(status) == 9) << WEXITSTATUS(status);
        finished = WEXITSTATUS(status) == 3;
        Form = std::make_unique<TMainForm>();
        const std::vector<std::string> origs = RecoverThroughTheWindow();
        for (const std::string& orig : origs) EXPECT_EQ(orig, path); // never "(még nem volt mentve)"
        for (const auto& m : Form->FMaps) EXPECT_EQ(m->FileName, path);
        if (!origs.empty()) ++recoveredRuns;
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(recoveredRuns, 2);
}

TEST_F(RecoveredSaveTest, OfTwoAbandonedCopiesOfOneFileTheNewestTakesIt) {
    const std::string path = WriteMap("kert");
    std::vector<std::string> copies;
    for (const char* title : {"regebbi", "ujabb"}) {
        Form = std::make_unique<TMainForm>();
        TMapDoc* a = Open(Form->LoadMapFile(path));
        ASSERT_NE(a, nullptr);
        a->Name = title;
        a->SetModified(true);
        ASSERT_EQ(Form->AutoSaveAllMaps(), 1);
        std::string copy;
        GetAutoSaveFile(*Form->FAutoSave, copy, a);
        copies.push_back(copy);
        KillAndStartAgain();
    }
    // The first session is listed first; its copy is a minute older.
    fs::last_write_time(copies[0], fs::last_write_time(copies[1]) - std::chrono::minutes(1));
    EXPECT_EQ(RecoverThroughTheWindow(), std::vector<std::string>(2, path));
    const std::vector<std::string> expected = {"regebbi (helyreállított)|", "ujabb|" + path};
    EXPECT_EQ(NamesAndFiles(), expected);
}
} // namespace
