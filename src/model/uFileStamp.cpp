#include "model/uFileStamp.h"

#include "model/uFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Reads of a file that changes under them, before its stamp is left to make the next save ask.
constexpr int StampedReadTries = 3;
constexpr int64_t NsPerSecond = 1'000'000'000;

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

// The stamp of content whose file stood as st when the content was taken at takenAtNs.
TFileStamp StampOf(const std::string& path, const struct stat& st, std::string_view content,
                   int64_t takenAtNs) {
    TFileStamp s;
    s.Path = path;
    s.Size = static_cast<int64_t>(content.size());
    s.ModifiedNs = StampTime(Nanoseconds(st.st_mtim), takenAtNs);
    s.Inode = static_cast<uint64_t>(st.st_ino);
    s.Hash = Fnv1a(content);
    return s;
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

int64_t FileTimeStepNs(int64_t modifiedNs) {
    int64_t fraction = modifiedNs % NsPerSecond;
    if (fraction < 0) fraction += NsPerSecond;
    if (fraction == 0) return 2 * NsPerSecond;
    int64_t step = 1;
    while (fraction % (step * 10) == 0) step *= 10;
    return step;
}

int64_t StampTime(int64_t modifiedNs, int64_t takenAtNs) {
    return takenAtNs < modifiedNs + FileTimeStepNs(modifiedNs) ? TFileStamp::TimeUnsure : modifiedNs;
}

bool WriteFileStamped(const std::string& path, std::string_view content, TFileStamp& stamp,
                      std::string& errorText) {
    TWrittenFile written;
    if (!WriteFileAtomic(path, content, errorText, &written)) return false;
    stamp = StampOf(path, written.State, content, written.ClockNs);
    return true;
}

std::function<void(const std::string& path)>& StampedReadHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

bool ReadFileStamped(const std::string& path, std::string& content, TFileStamp& stamp) {
    for (int attempt = 1;; ++attempt) {
        content.clear();
        // Before the file is looked at: a write after this reading gets no earlier time.
        const int64_t takenAt = FileClockNs();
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
        stamp = StampOf(path, before, content, takenAt);
        if (!steady) stamp.Size = -1;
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
