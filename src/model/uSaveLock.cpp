#include "model/uSaveLock.h"

#include "model/uFiles.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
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

TSaveLock::TSaveLock(const std::string& fileName) {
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
    int r = 0;
    while ((r = SaveSysCalls().Flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (r != 0) {
        ::close(fd);
        return;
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

bool WriteUnlessChanged(const std::string& fileName, TFileStamp known, const std::function<bool()>& overwrite,
                        const std::function<void()>& write) {
    for (;;) {
        TSaveLock lock(fileName);
        if (!FileChangedSince(known)) {
            write();
            return true;
        }
        // The file the question is about: what yet another save writes while it is open is not.
        std::string bytes;
        known = ReadFileBytes(known.Path, bytes) ? StampFileContent(known.Path, bytes) : TFileStamp{};
        lock.Release();
        if (!overwrite()) return false;
    }
}
