// Two programs on one map file: a save asks before it writes over what the other one saved.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "app/uAutoSave.h"
#include "model/uFiles.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

const char* const Question = "A fájlt időközben egy másik program módosította. Felülírja?";

// The two ends between a save held before its rename (in another process) and the test.
int HeldFd = -1;    // the held save tells it has come to its rename
int ReleaseFd = -1; // the held save goes on once this gets a byte (or is closed)
bool SecondWaited = false;

int RenameWhenReleased(const char* from, const char* to) {
    char c = 'h';
    if (::write(HeldFd, &c, 1) != 1) return -1;
    while (::read(ReleaseFd, &c, 1) < 0 && errno == EINTR) {
    }
    return ::rename(from, to);
}

// A save that finds the lock taken releases the held one, then waits for it as the real call does.
int ReleaseTheHeldSaveWhenWaiting(int fd, int operation) {
    const int r = ::flock(fd, operation | LOCK_NB);
    if (r == 0 || errno != EWOULDBLOCK) return r;
    SecondWaited = true;
    const char c = 'g';
    if (::write(ReleaseFd, &c, 1) != 1) return -1;
    return ::flock(fd, operation);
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

TEST_F(MainFilesTest, SaveOfANewFileAsksNothing) {
    TMapDoc* m = Open(EmptyMap("friss"));
    const std::string target = (Folder.Dir.Path / "friss.velm").string();
    AnswerFile(target);
    EXPECT_TRUE(Form->SaveMap(m, false));
    EXPECT_TRUE(fs::exists(target));
}
} // namespace
