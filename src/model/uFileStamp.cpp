#include "model/uFileStamp.h"

#include "model/uFiles.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Reads of a file that changes under them, before its stamp is left to make the next save ask.
constexpr int StampedReadTries = 3;
// The coarsest clock step of the file systems a map lives on (FAT's two seconds): a write this
// close before a read may carry the same time as the bytes read.
constexpr int64_t FileTimeStepNs = 2'000'000'000;

uint64_t Fnv1a(std::string_view bytes) {
    uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

int64_t Nanoseconds(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool StatFile(const std::string& path, int64_t& size, int64_t& modifiedNs, uint64_t& inode) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    size = static_cast<int64_t>(st.st_size);
    modifiedNs = Nanoseconds(st.st_mtim);
    inode = static_cast<uint64_t>(st.st_ino);
    return true;
}

// A write or a time set back changes the status time too.
bool SameState(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           Nanoseconds(a.st_mtim) == Nanoseconds(b.st_mtim) &&
           Nanoseconds(a.st_ctim) == Nanoseconds(b.st_ctim);
}

bool StillAtPath(const std::string& path, const struct stat& read) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_dev == read.st_dev && st.st_ino == read.st_ino;
}
} // namespace

TFileStamp StampFileContent(const std::string& path, std::string_view content) {
    TFileStamp s;
    if (!StatFile(path, s.Size, s.ModifiedNs, s.Inode)) return s;
    s.Path = path;
    s.Size = static_cast<int64_t>(content.size());
    s.Hash = Fnv1a(content);
    return s;
}

std::function<void(const std::string& path)>& StampedReadHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

bool ReadFileStamped(const std::string& path, std::string& content, TFileStamp& stamp) {
    for (int attempt = 1;; ++attempt) {
        content.clear();
        // Not blocking: a pipe by the name is refused below instead of waited on.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) return false;
        struct stat before {
        }, after{};
        bool ok = ::fstat(fd, &before) == 0 && S_ISREG(before.st_mode) &&
                  ReadToEnd(fd, content, static_cast<size_t>(before.st_size));
        if (ok && StampedReadHook()) StampedReadHook()(path);
        ok = ok && ::fstat(fd, &after) == 0;
        ::close(fd);
        if (!ok) {
            content.clear();
            return false;
        }
        const bool steady = SameState(before, after) &&
                            content.size() == static_cast<size_t>(before.st_size) && StillAtPath(path, after);
        if (!steady && attempt < StampedReadTries) continue;
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        TFileStamp s;
        s.Path = path;
        s.Size = steady ? static_cast<int64_t>(content.size()) : -1;
        s.ModifiedNs = Nanoseconds(before.st_mtim);
        if (s.ModifiedNs > Nanoseconds(now) - FileTimeStepNs) s.ModifiedNs = TFileStamp::TimeUnsure;
        s.Inode = static_cast<uint64_t>(before.st_ino);
        s.Hash = Fnv1a(content);
        stamp = std::move(s);
        return true;
    }
}

bool FileChangedSince(const TFileStamp& stamp) {
    if (stamp.Path.empty()) return false;
    int64_t size = 0, modifiedNs = 0;
    uint64_t inode = 0;
    if (!StatFile(stamp.Path, size, modifiedNs, inode)) return false;
    if (size != stamp.Size) return true;
    if (modifiedNs == stamp.ModifiedNs && inode == stamp.Inode) return false;
    std::string bytes;
    return !ReadFileBytes(stamp.Path, bytes) || Fnv1a(bytes) != stamp.Hash;
}
