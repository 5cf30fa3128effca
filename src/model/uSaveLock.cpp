#include "model/uSaveLock.h"

#include "model/uFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
struct THeldFolder {
    dev_t Dev;
    ino_t Ino;
    int Fd;
    int Count;
};

// A second lock of the same folder on the thread that holds it would wait for itself.
thread_local std::vector<THeldFolder> HeldFolders;

std::vector<THeldFolder>::iterator FindHeld(dev_t dev, ino_t ino) {
    return std::find_if(HeldFolders.begin(), HeldFolders.end(),
                        [&](const THeldFolder& h) { return h.Dev == dev && h.Ino == ino; });
}
} // namespace

TSaveLock::TSaveLock(const std::string& fileName, const TSaveLockWait& wait) {
    std::string target;
    if (!ResolveFinalLink(fileName, target)) target = fileName;
    const std::string folder = FolderOf(target);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return;
    }
    Dev = st.st_dev;
    Ino = st.st_ino;
    if (auto held = FindHeld(Dev, Ino); held != HeldFolders.end()) {
        ::close(fd);
        ++held->Count;
        Held = true;
        return;
    }
    // Tried again and again rather than waited for in the call: a holder that never goes on must
    // not stop this program for good.
    const auto patience = std::chrono::milliseconds(std::max(wait.PatienceMs, 0));
    auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        int r = 0;
        while ((r = SaveSysCalls().Flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (r == 0) break;
        if (errno != EWOULDBLOCK) { // no lock to be had here
            ::close(fd);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (!wait.WaitAgain || !wait.WaitAgain(folder)) {
                ::close(fd);
                Gave = true;
                return;
            }
            deadline = std::chrono::steady_clock::now() + patience;
            continue;
        }
        if (wait.Idle) wait.Idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    HeldFolders.push_back({Dev, Ino, fd, 1});
    Held = true;
}

TSaveLock::~TSaveLock() {
    Release();
}

void TSaveLock::Release() {
    if (!Held) return;
    Held = false;
    const auto held = FindHeld(Dev, Ino);
    if (held == HeldFolders.end() || --held->Count > 0) return;
    ::close(held->Fd); // lets the lock go
    HeldFolders.erase(held);
}

std::string SaveLockBusyText(const std::string& folder) {
    return "egy másik program éppen ment ebbe a mappába: " + folder;
}

bool WriteUnlessChanged(const std::string& fileName, TFileStamp known, const std::function<bool()>& overwrite,
                        const std::function<void()>& write, const TSaveLockWait& wait) {
    for (;;) {
        TSaveLock lock(fileName, wait);
        if (lock.GaveUp()) return false;
        if (!FileChangedSince(known)) {
            write();
            return true;
        }
        // The file the question is about: what yet another save writes while it is open is not.
        std::string bytes;
        TFileStamp seen;
        known = ReadFileStamped(known.Path, bytes, seen) ? std::move(seen) : TFileStamp{};
        lock.Release();
        if (!overwrite()) return false;
    }
}
