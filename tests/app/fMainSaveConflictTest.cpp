// Two programs on one map file: a save asks before it writes over what the other one saved.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "app/uAutoSave.h"
#include "model/uFiles.h"
#include "support/FolderLockHolder.h"
#include "support/TestQtApp.h"
#include "support/WhileReading.h"
#include "ui/uDialogs.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {
namespace fs = std::filesystem;

const char* const Question = "A fájlt időközben egy másik program módosította. Felülírja?";

// The two ends between a save held before its rename (in another process) and the test.
int HeldFd = -1;    // the held save tells it has come to its rename
int ReleaseFd = -1; // the held save goes on once this gets a byte (or is closed)
bool SecondWaited = false;

int RenameWhenReleased(const char* from, const char* to) {
    // The map's rename is held; what the save writes after it (the recent list) goes on.
    const int held = std::exchange(HeldFd, -1);
    if (held < 0) return ::rename(from, to);
    char c = 'h';
    if (::write(held, &c, 1) != 1) return -1;
    while (::read(ReleaseFd, &c, 1) < 0 && errno == EINTR) {
    }
    return ::rename(from, to);
}

// A save that finds the lock taken releases the held one, then goes on trying as the real one does.
int ReleaseTheHeldSaveWhenWaiting(int fd, int operation) {
    const int r = ::flock(fd, operation);
    if (r == 0 || errno != EWOULDBLOCK || SecondWaited) return r;
    SecondWaited = true;
    const char c = 'g';
    if (::write(ReleaseFd, &c, 1) != 1) return -1;
    errno = EWOULDBLOCK;
    return -1;
}

TEST_F(MainFilesTest, SaveOverAFileAnotherProgramChangedAsksFirst) {
    const std::string path = WriteMap("kozos");
    TMapDoc* a = Open(Form->LoadMapFile(path));
    ASSERT_NE(a, nullptr);
    // An auto-save writes its own copy and leaves what the map knows of its file alone.
    {
        TAutoSaveSession session((Folder.Dir.Path / "auto").string());
        a->SetModified(true);
        ASSERT_TRUE(AutoSaveMap(session, *a));
    }
    // Nothing else wrote the file: saved without a question, even after a mere touch.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
    EXPECT_TRUE(Form->SaveMap(a, false));

    // The other program opens the same file, changes it and saves.
    auto b = Form->LoadMapFile(path);
    ASSERT_NE(b, nullptr);
    b->Name = "masik";
    b->SaveMapXml(path);
    const std::string theirs = ReadAll(path);

    a->SetModified(true);
    std::string text;
    AnswerBox(text, mrNo);
    EXPECT_FALSE(Form->SaveMap(a, false));
    EXPECT_EQ(text, Question);
    EXPECT_EQ(ReadAll(path), theirs);
    EXPECT_TRUE(a->Modified);
    EXPECT_EQ(a->FileName, path);

    text.clear();
    AnswerBox(text, mrYes);
    EXPECT_TRUE(Form->SaveMap(a, false));
    EXPECT_EQ(text, Question);
    EXPECT_NE(ReadAll(path), theirs);
    EXPECT_FALSE(a->Modified);
    // What it wrote is what it knows now: the next save asks nothing.
    a->SetModified(true);
    EXPECT_TRUE(Form->SaveMap(a, false));
}

// Two VELMs save one map in the same instant: the second waits until the first has replaced the
// file, then asks, so neither believes it saved while the other's rename wins.
TEST_F(MainFilesTest, SecondOfTwoSimultaneousSavesWaitsForTheFirstAndThenAsks) {
    const std::string path = WriteMap("kozos");
    auto window = std::make_unique<TMainForm>();
    TMainForm& first = *window;
    first.RegisterOpenedMap(first.LoadMapFile(path));
    ASSERT_EQ(first.FMaps.size(), 1u);
    first.FActiveMap->Name = "elso ablak";
    first.FActiveMap->SetModified(true);
    TMapDoc* second = Open(Form->LoadMapFile(path));
    ASSERT_NE(second, nullptr);
    second->Name = "masodik ablak";
    second->SetModified(true);

    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    // The first window is another VELM: it saves and is held after its check, before its rename.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(held[0]);
        ::close(release[1]);
        HeldFd = held[1];
        ReleaseFd = release[0];
        SaveSysCalls().Rename = RenameWhenReleased;
        Trigger(first, "acSave");
        ::_exit(first.FActiveMap->Modified ? 1 : 0);
    }
    ::close(held[1]);
    ::close(release[0]);
    char c = 0;
    ASSERT_EQ(::read(held[0], &c, 1), 1) << "the first save did not come to its rename";
    ::close(held[0]);

    ReleaseFd = release[1];
    SecondWaited = false;
    Form->FSaveLockPatienceMs = 600000; // a loaded machine's held save is no stopped program
    SaveSysCalls().Flock = ReleaseTheHeldSaveWhenWaiting;
    std::string text;
    AnswerBox(text, mrNo);
    Trigger("acSave");
    SaveSysCalls() = DefaultSaveSysCalls();
    ::close(release[1]); // a first save not released yet ends now
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first save failed";

    EXPECT_TRUE(SecondWaited);
    EXPECT_EQ(text, Question);
    const std::string disk = ReadAll(path);
    EXPECT_NE(disk.find("elso ablak"), std::string::npos);
    EXPECT_EQ(disk.find("masodik ablak"), std::string::npos);
    EXPECT_TRUE(second->Modified);
}

// Another window's save lands after this one has read the map's bytes, before it took the file's
// stamp: the window holds the other's save, or asks before it writes over it.
TEST_F(MainFilesTest, ASaveThatLandsWhileTheMapIsOpenedIsNeverWrittenOverUnasked) {
    const std::string path = WriteMap("kozos");
    auto other = Form->LoadMapFile(path);
    ASSERT_NE(other, nullptr);
    {
        // A name of the same length: the file keeps its size.
        const WhileReading save(path, [&](int read) {
            if (read > 1) return;
            other->Name = "masik";
            other->SaveMapXml(path);
        });
        AnswerFile(path);
        Trigger("acOpen");
    }
    ASSERT_EQ(Form->FMaps.size(), 1u);
    TMapDoc* a = Form->FActiveMap;
    EXPECT_EQ(a->Name, "masik"); // read again: the other's save is what the window shows
    // Nothing of the other's is lost by saving it: no question.
    bool asked = false;
    QueueModalAnswer([&asked](QDialog&) {
        asked = true;
        return int(mrNo);
    });
    a->SetModified(true);
    Trigger("acSave");
    EXPECT_FALSE(asked);
    EXPECT_FALSE(a->Modified);
    ClearModalAnswers();
    Trigger("acClose");

    // Another program that saves again and again while the map is read: the save asks.
    {
        const WhileReading saves(path, [&](int read) {
            other->Name = "mas" + std::to_string(10 + read);
            other->SaveMapXml(path);
        });
        AnswerFile(path);
        Trigger("acOpen");
    }
    ASSERT_EQ(Form->FMaps.size(), 1u);
    a = Form->FActiveMap;
    const std::string theirs = ReadAll(path);
    a->SetModified(true);
    std::string text;
    AnswerBox(text, mrNo);
    Trigger("acSave");
    EXPECT_EQ(text, Question);
    EXPECT_EQ(ReadAll(path), theirs);
    EXPECT_TRUE(a->Modified);
}

// The lock of a folder another program saves into, held past the window's patience: the window
// handles its events while it waits, then asks whether to wait again or give the save up.
TEST_F(MainFilesTest, ASaveIntoAFolderAnotherProgramHoldsWaitsABoundedTimeThenAsksToWaitAgainOrCancel) {
    const std::string path = WriteMap("kozos");
    TMapDoc* a = Open(Form->LoadMapFile(path));
    ASSERT_NE(a, nullptr);
    a->Name = "sajat";
    a->SetModified(true);
    const std::string before = ReadAll(path);
    const std::string told =
        "Egy másik program éppen ment ebbe a mappába: " + Folder.Dir.Path.string() +
        ".\n\nMegvárja, amíg befejezi? A Mégse gombbal a mentés elmarad, semmi sem íródik ki.";
    Form->FSaveLockPatienceMs = 20;
    FolderLockHolder other(Folder.Dir.Path);

    // Clicks a button of the box, noting its text and whether the window's timers ran before it.
    bool ticked = false;
    std::vector<std::string> boxes;
    const auto click = [&](const char* caption, std::function<void()> first = {}) {
        QueueModalAnswer([&, caption, first](QDialog& d) {
            EXPECT_TRUE(ticked) << "the window handled no event while it waited";
            if (first) first();
            auto* box = dynamic_cast<QMessageBox*>(&d);
            if (!box) return int(mrCancel);
            boxes.push_back(box->text().toStdString());
            for (QAbstractButton* b : box->buttons())
                if (b->text().toStdString() == caption) b->click();
            return int(mrOK);
        });
    };
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    click("Mégse");
    Trigger("acSave");
    EXPECT_EQ(boxes, (std::vector<std::string>{told}));
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_TRUE(a->Modified);

    // Waiting again waits as long and asks again; once the other program is done, the save is.
    boxes.clear();
    click("Tovább vár");
    click("Tovább vár", [&other] { other.Release(); });
    Trigger("acSave");
    EXPECT_EQ(boxes, (std::vector<std::string>{told, told}));
    EXPECT_FALSE(a->Modified);
    EXPECT_NE(ReadAll(path).find("sajat"), std::string::npos);
}

TEST_F(MainFilesTest, AScriptJobGivesItsSaveUpWithTheReasonWhenAnotherProgramHoldsTheFolder) {
    fs::create_directories(Folder.ProgramDir() / "szkriptek");
    WriteAll((Folder.ProgramDir() / "szkriptek" / "minta.pas").string(),
             "procedure Fo;\nbegin\nend;\n\nbegin\nend.\n");
    const std::string path = WriteMap("feladat");
    const std::string before = ReadAll(path);
    FolderLockHolder other(Folder.Dir.Path);
    // The save lock's own patience: the job ends by itself.
    SetCommandLineParams(
        {path, "--run=minta.Fo", "--save=" + path, "--dxf=" + (Folder.Dir.Path / "a.dxf").string()});
    ::testing::internal::CaptureStderr();
    Form->RunCommandLine();
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Form->BatchExitCode(), 1);
    EXPECT_NE(printed.find("Mentési hiba: Egy másik program éppen ment ebbe a mappába: " +
                           Folder.Dir.Path.string() + ".\n"),
              std::string::npos)
        << printed;
    EXPECT_EQ(printed.find("A térkép nincs mentve"), std::string::npos) << "the reason was told already";
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(MainFilesTest, SaveOfANewFileAsksNothing) {
    TMapDoc* m = Open(EmptyMap("friss"));
    const std::string target = (Folder.Dir.Path / "friss.velm").string();
    AnswerFile(target);
    EXPECT_TRUE(Form->SaveMap(m, false));
    EXPECT_TRUE(fs::exists(target));
}
} // namespace
