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

// The stamp of content whose file stood as st when the content was taken at takenAtNs of the
// disk's clock; changedNs: its status-change time from then on.
TFileStamp StampOf(const std::string& path, const struct stat& st, std::string_view content,
                   int64_t takenAtNs, int64_t changedNs) {
    TFileStamp s;
    s.Path = path;
    s.Size = static_cast<int64_t>(content.size());
    s.ModifiedNs = StampTime(Nanoseconds(st.st_mtim), takenAtNs);
    s.Inode = static_cast<uint64_t>(st.st_ino);
    s.Hash = Fnv1a(content);
    s.ChangedNs = changedNs;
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
    // Without the disk's word on its clock the time vouches for nothing: the content decides.
    const int64_t modified = Nanoseconds(written.State.st_mtim);
    stamp = StampOf(path, written.State, content, written.ClockNs != 0 ? written.ClockNs : modified,
                    written.ClockNs != 0 ? written.ClockNs : Nanoseconds(written.State.st_ctim));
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
        struct stat before {
        }, after{};
        const int fd = OpenFileFresh(path, before);
        if (fd < 0) return false;
        const bool shared = OnSharedDisk(path);
        bool ok = S_ISREG(before.st_mode) && ReadToEnd(fd, content, static_cast<size_t>(before.st_size));
        if (ok && StampedReadHook()) StampedReadHook()(path);
        ok = ok && FileStateFresh(fd, shared, after);
        ::close(fd);
        if (!ok) {
            content.clear();
            return false;
        }
        const bool steady = SameState(before, after) &&
                            content.size() == static_cast<size_t>(before.st_size) && StillAtPath(path, after);
        if (!steady && attempt < StampedReadTries) continue;
        stamp = StampOf(path, before, content, takenAt, Nanoseconds(before.st_ctim));
        if (!steady) stamp.Size = -1;
        return true;
    }
}

bool FileChangedSince(const TFileStamp& stamp) {
    if (stamp.Path.empty()) return false;
    struct stat st {};
    const bool shared = OnSharedDisk(stamp.Path);
    if (!shared) {
        if (::stat(stamp.Path.c_str(), &st) != 0) return false;
        if (st.st_size != stamp.Size) return true;
        if (Nanoseconds(st.st_mtim) == stamp.ModifiedNs && st.st_ino == stamp.Inode &&
            Nanoseconds(st.st_ctim) == stamp.ChangedNs)
            return false;
        std::string bytes;
        return !ReadFileBytes(stamp.Path, bytes) || Fnv1a(bytes) != stamp.Hash;
    }
    const int fd = OpenFileFresh(stamp.Path, st);
    if (fd < 0) return ::stat(stamp.Path.c_str(), &st) == 0; // there, but not to be read: not the stamp's
    std::string bytes;
    const bool same = st.st_size == stamp.Size && S_ISREG(st.st_mode) &&
                      ReadToEnd(fd, bytes, static_cast<size_t>(st.st_size)) && Fnv1a(bytes) == stamp.Hash &&
                      static_cast<int64_t>(bytes.size()) == stamp.Size;
    ::close(fd);
    return !same;
}
