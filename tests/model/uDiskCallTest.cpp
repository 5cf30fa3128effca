// File calls on a disk that may stop answering: which paths lie on one (by the mount table, links
// of local disks followed), looks at them that never hold the caller past their deadline, and jobs
// that write nothing once their caller has given them up.
#include "model/uDiskCall.h"

#include "support/FileServer.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>

namespace {
namespace fs = std::filesystem;

TEST(DiskCall, APathOnAShareIsToldByTheMountTableAlsoThroughALocalLink) {
    TFileServer server(skSshfs, SshfsMount::NoCache);
    SKIP_WITHOUT_SERVER(server);
    TempDir local;
    WriteAll(local.Path / "helyi.velm", "<VELM/>");
    fs::create_directory_symlink(server.PcA, local.Path / "kozos");
    fs::create_symlink("kozos/terv.velm", local.Path / "terv.velm");
    struct Case {
        fs::path path;
        bool remote;
    };
    const Case cases[] = {
        {local.Path / "helyi.velm", false},
        {local.Path / "nincs" / "ilyen.velm", false},
        {server.PcA, true},
        {server.PcA / "uj" / "terv.velm", true},
        {local.Path / "kozos" / "terv.velm", true},
        {local.Path / "terv.velm", true},
        {server.PcA / ".." / "pc_b_nincs", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MayStopAnswering(c.path.string()), c.remote) << c.path;
    // The table alone decides: a stopped server is not asked.
    server.Stop();
    for (const Case& c : cases) EXPECT_EQ(MayStopAnswering(c.path.string()), c.remote) << c.path;
}

TEST(DiskCall, LooksAtAStoppedServerEndAtTheirDeadlineAndAnswerOnceItIsBack) {
    TFileServer server(skSshfs, SshfsMount::NoCache);
    SKIP_WITHOUT_SERVER(server);
    WriteAll(server.Served / "a.velm", "<VELM/>");
    const std::string a = (server.PcA / "a.velm").string(), b = (server.PcA / "b.velm").string();
    server.Stop();
    TDiskLook look;
    EXPECT_FALSE(LookWithin(a, 50, look));
    // The other files of a disk that did not answer are not waited for again.
    EXPECT_FALSE(LookWithin(b, 50, look));
    EXPECT_FALSE(CallWithin(b, 50, [] {}));
    EXPECT_EQ(SameFilePathWithin(a, b, 50, true), true);
    EXPECT_TRUE(SameFilePathWithin(a, (server.PcA / "x" / ".." / "a.velm").string(), 50, false));
    server.Resume();
    EXPECT_TRUE(WaitForCondition([&] { return LookWithin(a, 50, look); }));
    EXPECT_TRUE(look.Found);
    EXPECT_TRUE(WaitForCondition([&] { return LookWithin(b, 50, look); }));
    EXPECT_FALSE(look.Found);
}

TEST(DiskCall, AJobGivenUpBeforeItsCommitWritesNothingAndOneAfterItGoesOn) {
    for (const bool committedFirst : {false, true}) {
        std::atomic<bool> go{false}, committed{false}, wrote{false};
        const auto job = TDiskJob::Start("/", [&](TDiskJob& j) {
            if (committedFirst) committed = j.Commit();
            while (!go) std::this_thread::yield();
            if (!committedFirst && !j.Commit()) return;
            wrote = true;
        });
        if (committedFirst) {
            ASSERT_TRUE(WaitForCondition([&] { return committed.load(); }));
        }
        EXPECT_EQ(job->GiveUp(), !committedFirst);
        go = true;
        EXPECT_TRUE(WaitForCondition([&] { return job->Finished(); }));
        EXPECT_EQ(wrote.load(), committedFirst);
    }
    // A question is answered on the waiter's thread; a job given up asks nothing.
    const auto asking = TDiskJob::Start("/", [](TDiskJob& j) { EXPECT_TRUE(j.Ask([] { return true; })); });
    EXPECT_TRUE(WaitForCondition([&] { return asking->HasQuestion(); }));
    EXPECT_TRUE(asking->AnswerQuestion());
    EXPECT_TRUE(WaitForCondition([&] { return asking->Finished(); }));
}
} // namespace
