// Files in a project folder on an office file server, one folder mounted on two PCs: through sshfs
// (with its caches and without) and through smbnetfs from an SMB server, each a server of the test's
// own on loopback.
#include "model/uFileStamp.h"
#include "model/uFiles.h"
#include "model/uSaveLock.h"
#include "support/FileServer.h"
#include "support/FolderNames.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;

class Shares : public ::testing::TestWithParam<TShareKind> {};

// The hidden names of a folder: temporaries, second names and locks a save left.
std::set<std::string> Hidden(const fs::path& folder) {
    return NamesOnceLetGo(folder, true);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Shares, ::testing::Values(skSshfs, skSmb), [](const auto& info) {
    return std::string(info.param == skSshfs ? "sshfs" : "SMB");
});

// The fixture itself: one folder, seen by the server and by both PCs.
TEST_P(Shares, BothPcsWorkInTheServersFolder) {
    TFileServer server(GetParam(), GetParam() == skSshfs ? SshfsMount::NoCache : std::string());
    SKIP_WITHOUT_SERVER(server);
    WriteAll(server.PcA / "térkép 123_4.velm", "<VELM/>");
    EXPECT_EQ(ReadAll(server.Served / "térkép 123_4.velm"), "<VELM/>");
    EXPECT_EQ(ReadAll(server.PcB / "térkép 123_4.velm"), "<VELM/>");
    WriteAll(server.Served / "b.txt", "a szerveren");
    EXPECT_EQ(ReadAll(server.PcB / "b.txt"), "a szerveren");
}

// A stopped server holds a call of a PC until it goes on, and the mounts come down after it.
TEST_P(Shares, AStoppedServerHoldsACallUntilItIsResumed) {
    TFileServer server(GetParam(), GetParam() == skSshfs ? SshfsMount::NoCache : std::string());
    SKIP_WITHOUT_SERVER(server);
    WriteAll(server.Served / "m.velm", "<VELM/>");
    ASSERT_EQ(ReadAll(server.PcA / "m.velm"), "<VELM/>"); // the client has its connection
    server.Stop();
    ASSERT_TRUE(server.Stopped());
    std::atomic<pid_t> tid{0};
    std::atomic<bool> done{false};
    std::thread caller([&] {
        tid = pid_t(::syscall(SYS_gettid));
        const int fd = ::open((server.PcA / "új.velm").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
        done = true;
    });
    // The call is in the kernel, waiting on the mount (the first number is the call it waits in).
    ASSERT_TRUE(WaitForCondition([&] {
        if (tid == 0) return false;
        const std::string now = ReadAll("/proc/self/task/" + std::to_string(tid.load()) + "/syscall");
        return now.rfind(std::to_string(SYS_openat) + " ", 0) == 0;
    }));
    EXPECT_FALSE(done);
    server.Resume();
    EXPECT_TRUE(WaitForCondition([&] { return done.load(); }));
    caller.join();
    EXPECT_TRUE(fs::exists(server.Served / "új.velm"));
}

// The share's client refuses to rename an open file and removes the target first, and takes no hard
// link: a save there still replaces the file, again and again and under a new name, and leaves
// nothing beside it.
TEST_P(Shares, ASaveReplacesTheFileAndLeavesNothingBeside) {
    TFileServer server(GetParam());
    SKIP_WITHOUT_SERVER(server);
    WriteAll(server.Served / "m.velm", "<VELM name=\"eredeti\"/>");
    std::string error;
    for (int i = 1; i <= 4; ++i) {
        const std::string content = "<VELM name=\"mentes " + std::to_string(i) + "\"/>";
        ASSERT_TRUE(WriteFileAtomic((server.PcA / "m.velm").string(), content, error)) << i << ": " << error;
        EXPECT_EQ(ReadAll(server.Served / "m.velm"), content);
    }
    ASSERT_TRUE(WriteFileAtomic((server.PcA / "új név.velm").string(), "<VELM/>", error)) << error;
    EXPECT_EQ(ReadAll(server.Served / "új név.velm"), "<VELM/>");
    // A set of files with accented names, as a Shape export writes them.
    TAtomicFileSet set;
    for (const char* name : {"utak_é.shp", "utak_é.shx", "utak_é.dbf"})
        ASSERT_TRUE(set.Add((server.PcA / name).string(), name, error)) << error;
    ASSERT_TRUE(set.Commit(error)) << error;
    EXPECT_EQ(ReadAll(server.Served / "utak_é.dbf"), "utak_é.dbf");
    EXPECT_EQ(Hidden(server.Served), std::set<std::string>{});
}

// A colleague's save through the other PC's mount is seen by the file itself, whatever the mount
// keeps of it: sshfs answers a path from a cache filled when the file was read.
TEST_P(Shares, AColleaguesSaveIsSeenWhateverTheCacheKeeps) {
    TFileServer server(GetParam());
    SKIP_WITHOUT_SERVER(server);
    const std::string ours = "<VELM name=\"kozos\"/>";
    WriteAll(server.Served / "m.velm", ours);
    const std::string a = (server.PcA / "m.velm").string(), b = (server.PcB / "m.velm").string();
    std::string content, error;
    TFileStamp stamp;
    ASSERT_TRUE(ReadFileStamped(a, content, stamp));
    EXPECT_FALSE(FileChangedSince(stamp));
    // Of the same length, and then longer: the longer one is read whole through the cached mount.
    const std::string theirs = "<VELM name=\"masik\"/>", longer = "<VELM name=\"a kolléga munkája\"/>";
    ASSERT_TRUE(WriteFileAtomic(b, theirs, error)) << error;
    EXPECT_TRUE(FileChangedSince(stamp));
    ASSERT_TRUE(WriteFileAtomic(b, longer, error)) << error;
    EXPECT_TRUE(FileChangedSince(stamp));
    ASSERT_TRUE(ReadFileStamped(a, content, stamp));
    EXPECT_EQ(content, longer);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(a, bytes));
    EXPECT_EQ(bytes, longer);
    EXPECT_FALSE(FileChangedSince(stamp));
    // Right after this PC looked at the file, while its client still trusts the size it saw.
    const std::string longest = longer + "<!-- és még egy sor -->";
    struct stat seen {};
    ASSERT_EQ(::stat(a.c_str(), &seen), 0);
    ASSERT_TRUE(WriteFileAtomic(b, longest, error)) << error;
    ASSERT_TRUE(ReadFileBytes(a, bytes));
    EXPECT_EQ(bytes, longest);
}

// Two PCs save one file at the same moment: the server keeps the lock, the second waits or is told
// who saves, and a save whose lock another took over (its PC stood still too long) writes nothing.
TEST_P(Shares, TwoSavesAtOnceAreOrderedByALockTheServerKeeps) {
    // Without the caches, as a name cache may show a lock let go as there for its time.
    TFileServer server(GetParam(), GetParam() == skSshfs ? SshfsMount::NoCache : std::string());
    SKIP_WITHOUT_SERVER(server);
    WriteAll(server.Served / "m.velm", "<VELM/>");
    const std::string a = (server.PcA / "m.velm").string(), b = (server.PcB / "m.velm").string();
    std::string told;
    TSaveLockWait once;
    once.PatienceMs = 0;
    once.WaitAgain = [&](const std::string& folder) {
        told = folder;
        return false;
    };
    std::string error;
    {
        TSaveLock first(a);
        ASSERT_FALSE(first.GaveUp());
        EXPECT_TRUE(fs::exists(SaveLockFileOf((server.Served / "m.velm").string())));
        TSaveLock second(b, once);
        EXPECT_TRUE(second.GaveUp());
        EXPECT_EQ(told.rfind(server.PcB.string() + " (a(z) „", 0), 0u) << told;
    }
    EXPECT_EQ(Hidden(server.Served), std::set<std::string>{});
    {
        TSaveLock second(b, once);
        EXPECT_FALSE(second.GaveUp());
    }

    // A lock older than any save, or of a writer known gone, is a crashed one's: taken over; the PC
    // that held it writes nothing. (smbnetfs sets no file time: there only the writer tells.)
    const pid_t ended = ::fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(ended, nullptr, 0), ended);
    const fs::path lock = SaveLockFileOf((server.Served / "m.velm").string());
    for (const bool aged : {true, false}) {
        if (aged && server.Kind == skSmb) continue;
        SCOPED_TRACE(aged ? "old" : "writer gone");
        TSaveLock stalled(a);
        if (aged) {
            fs::last_write_time(lock, fs::last_write_time(lock) - std::chrono::minutes(3));
        } else {
            std::string text = ReadAll(lock);
            const size_t from = text.find("writer=") + 7, to = text.find('\n', from);
            text.replace(from, to - from, WriterTag().substr(0, 16) + "-" + std::to_string(ended) + "-1");
            WriteAll(lock, text);
        }
        {
            TSaveLock taking(b, once);
            ASSERT_FALSE(taking.GaveUp()) << told;
            ASSERT_TRUE(WriteFileAtomic(b, "<VELM name=\"B\"/>", error)) << error;
        }
        EXPECT_FALSE(WriteFileAtomic(a, "<VELM name=\"A\"/>", error));
        EXPECT_EQ(error,
                  "a fájl nem írható: " + a +
                      " (közben egy másik mentés átvette a fájl mentési zárját, ezért ez a mentés semmit "
                      "sem írt ki)");
        EXPECT_EQ(ReadAll(server.Served / "m.velm"), "<VELM name=\"B\"/>");
        stalled.Release();
        EXPECT_EQ(Hidden(server.Served), std::set<std::string>{});
    }

    // Something else at the lock's name, made by no save: the save goes on, told that the server
    // keeps no lock for it, and leaves the thing alone.
    fs::create_directory(lock);
    fs::last_write_time(lock, fs::last_write_time(lock) - std::chrono::minutes(3));
    {
        TSaveNotices notices;
        TSaveLock taking(b, once);
        EXPECT_FALSE(taking.GaveUp()) << told;
        EXPECT_EQ(notices.Items,
                  std::vector<std::string>{"a mentés zárfájlja nem hozható létre: " + SaveLockFileOf(b) +
                                           " (ha egy másik gépen ugyanekkor mentik a fájlt, a "
                                           "program ezt nem veheti észre)"});
    }
    EXPECT_TRUE(fs::is_directory(lock));
}

// A save of one PC running while the other saves the same file: its temporary is no leftover.
TEST_P(Shares, AnotherPcsRunningSaveKeepsItsTemporary) {
    TFileServer server(GetParam());
    SKIP_WITHOUT_SERVER(server);
    WriteAll(server.Served / "m.velm", "<VELM/>");
    std::string error;
    TAtomicFileSet running;
    ASSERT_TRUE(running.Add((server.PcA / "m.velm").string(), "<VELM name=\"A\"/>", error)) << error;
    ASSERT_TRUE(WriteFileAtomic((server.PcB / "m.velm").string(), "<VELM name=\"B\"/>", error)) << error;
    ASSERT_TRUE(running.Commit(error)) << error;
    EXPECT_EQ(ReadAll(server.Served / "m.velm"), "<VELM name=\"A\"/>");
}

TEST(Shares, AServerStoppedAtTheEndIsResumedAndUnmounted) {
    fs::path mount;
    {
        TFileServer server(skSshfs, SshfsMount::KeepAlive);
        SKIP_WITHOUT_SERVER(server);
        mount = server.PcA;
        server.Stop();
    }
    struct stat st {};
    ASSERT_EQ(::stat(mount.parent_path().c_str(), &st), -1); // the temporary folder is gone
}

} // namespace
