#pragma once
// Faults for the saves through the atomic writer (WriteFileAtomic and its file sets): a folder the
// user may not write (which a test run as root cannot make) and a full disk.
#include "model/uFiles.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// While one lives, every save fails to create its temporary.
class TempCreationFails {
public:
    TempCreationFails() {
        SaveSysCalls().Open = [](const char* path, int flags, mode_t mode) {
            if (flags & O_CREAT) {
                errno = EACCES;
                return -1;
            }
            return ::open(path, flags, mode);
        };
    }
    ~TempCreationFails() { SaveSysCalls() = DefaultSaveSysCalls(); }
    TempCreationFails(const TempCreationFails&) = delete;
    TempCreationFails& operator=(const TempCreationFails&) = delete;
};

// While one lives, the folder is a disk of that many bytes for the saves: a write that would fill
// it beyond fails with ENOSPC. What the folder's files hold counts once per file, whatever its
// names (a hard link takes no room of its own).
class DiskOfSize {
public:
    DiskOfSize(const std::filesystem::path& folder, uintmax_t capacity) {
        Folder() = folder;
        Capacity() = capacity;
        SaveSysCalls().Write = [](int fd, const void* data, size_t size) -> ssize_t {
            if (Used(Folder()) + size > Capacity()) {
                errno = ENOSPC;
                return -1;
            }
            return ::write(fd, data, size);
        };
    }
    ~DiskOfSize() { SaveSysCalls() = DefaultSaveSysCalls(); }
    DiskOfSize(const DiskOfSize&) = delete;
    DiskOfSize& operator=(const DiskOfSize&) = delete;

    // The bytes the folder's files hold (not those of its subfolders).
    static uintmax_t Used(const std::filesystem::path& folder) {
        std::set<std::pair<dev_t, ino_t>> seen;
        uintmax_t used = 0;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
            struct stat st {};
            if (::lstat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            if (seen.insert({st.st_dev, st.st_ino}).second) used += static_cast<uintmax_t>(st.st_size);
        }
        return used;
    }

private:
    static std::filesystem::path& Folder() {
        static std::filesystem::path folder;
        return folder;
    }
    static uintmax_t& Capacity() {
        static uintmax_t capacity = 0;
        return capacity;
    }
};
