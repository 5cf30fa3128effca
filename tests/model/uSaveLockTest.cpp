// The save lock: one guarded save at a time in a folder, across processes, and the check before it.
#include "model/uSaveLock.h"
#include "model/uFileStamp.h"
#include "model/uFiles.h"
#include "support/FolderLockHolder.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <stdexcept>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

// What another VELM's save would find: the folder's lock free to take.
bool FolderLockFree(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

TFileStamp StampOf(const std::string& path) {
    std::string content;
    TFileStamp stamp;
    EXPECT_TRUE(ReadFileStamped(path, content, stamp)) << path;
    return stamp;
}

TEST(SaveLock, HeldOnTheResolvedFoldersUntilReleasedOrTheHolderDies) {
    TempDir dir;
    const fs::path maps = dir.Path / "terkepek", links = dir.Path / "linkek";
    fs::create_directories(maps);
    fs::create_directories(links);
    const fs::path target = maps / "m.velm";
    WriteAll(target, "map");
    fs::create_symlink(target, links / "m.velm");

    {
        // Through a link the lock is the folder the file is replaced in.
        TSaveLock lock((links / "m.velm").string());
        EXPECT_FALSE(FolderLockFree(maps));
        EXPECT_TRUE(FolderLockFree(links));
        // The same thread takes it again for another file of the folder without waiting.
        TSaveLock again((maps / "masik.velm").string());
        again.Release();
        EXPECT_FALSE(FolderLockFree(maps));
    }
    EXPECT_TRUE(FolderLockFree(maps));

    // An exception of the write lets the lock go.
    EXPECT_THROW(WriteUnlessChanged(
                     target.string(), {}, [] { return true; }, [] { throw std::runtime_error("tele"); }),
                 std::runtime_error);
    EXPECT_TRUE(FolderLockFree(maps));

    // A VELM killed while it holds the lock holds it no longer.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TSaveLock lock(target.string());
        const char c = 'l';
        if (::write(ready[1], &c, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    EXPECT_FALSE(FolderLockFree(maps));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(FolderLockFree(maps));
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(SaveLock, AChangedFileIsAskedAboutWithTheLockLetGoAndAgainAfterYetAnotherSave) {
    TempDir dir;
    const fs::path target = dir.Path / "m.velm";
    WriteAll(target, "ours");
    const TFileStamp known = StampOf(target.string());
    int writes = 0;
    const auto write = [&] {
        EXPECT_FALSE(FolderLockFree(dir.Path));
        ++writes;
        WriteFileAtomicOrRaise(target.string(), "ours again");
    };

    // Unchanged: written under the lock without a question.
    EXPECT_TRUE(WriteUnlessChanged(
        target.string(), known, [] { return false; }, write));
    EXPECT_EQ(writes, 1);

    // Another program saved: asked with the lock free, declined: nothing written.
    const TFileStamp ours = StampOf(target.string());
    WriteAll(target, "theirs");
    int questions = 0;
    EXPECT_FALSE(WriteUnlessChanged(
        target.string(), ours,
        [&] {
            EXPECT_TRUE(FolderLockFree(dir.Path));
            ++questions;
            return false;
        },
        write));
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(ReadAll(target), "theirs");

    // A third save while the question is open is asked about too; then Yes writes.
    questions = 0;
    EXPECT_TRUE(WriteUnlessChanged(
        target.string(), ours,
        [&] {
            if (++questions == 1) WriteAll(target, "a third one");
            return true;
        },
        write));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(ReadAll(target), "ours again");
}

// A program that holds the folder's lock and never goes on (stopped, writing to a hung drive)
// keeps no save waiting for good: past the patience the caller decides, between the tries it
// keeps its events going.
TEST(SaveLock, ALockHeldByAnotherProgramIsWaitedForABoundedTimeThenTheCallerDecides) {
    TempDir dir;
    const fs::path target = dir.Path / "m.velm";
    WriteAll(target, "theirs");
    FolderLockHolder other(dir.Path);
    int idles = 0;
    std::vector<std::string> asked;
    TSaveLockWait wait;
    wait.PatienceMs = 20;
    wait.Idle = [&] { ++idles; };
    wait.WaitAgain = [&](const std::string& folder) {
        asked.push_back(folder);
        return asked.size() < 2;
    };
    int writes = 0;
    EXPECT_FALSE(WriteUnlessChanged(
        target.string(), {}, [] { return true; }, [&] { ++writes; }, wait));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(asked, (std::vector<std::string>{dir.Path.string(), dir.Path.string()}));
    EXPECT_GT(idles, 0);
    EXPECT_EQ(ReadAll(target), "theirs");
    // Without a caller to ask, the wait gives up at once past the patience.
    wait.WaitAgain = nullptr;
    TSaveLock lock(target.string(), wait);
    EXPECT_TRUE(lock.GaveUp());

    // Asked again once the other is done: the lock is had and the save written.
    wait.WaitAgain = [&](const std::string&) {
        other.Release();
        return true;
    };
    EXPECT_TRUE(WriteUnlessChanged(
        target.string(), {}, [] { return true; }, [&] { ++writes; }, wait));
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(FolderLockFree(dir.Path));
}
} // namespace
