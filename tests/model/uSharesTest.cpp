// Files in a project folder on an office file server, one folder mounted on two PCs: through sshfs
// (with its caches and without) and through smbnetfs from an SMB server, each a server of the test's
// own on loopback.
#include "support/FileServer.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class Shares : public ::testing::TestWithParam<TShareKind> {};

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
