#include "model/uSaveLock.h"

#include "model/uFiles.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <pwd.h>
#include <random>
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

// A lock file this thread made, and the check its saves make before they rename.
struct THeldLockFile {
    std::string Target, Path, Token;
    int Count = 1;
    TRenameCheck Check;
};

thread_local std::vector<std::unique_ptr<THeldLockFile>> HeldLockFiles;

std::vector<std::unique_ptr<THeldLockFile>>::iterator FindHeldLockFile(const std::string& target) {
    return std::find_if(HeldLockFiles.begin(), HeldLockFiles.end(),
                        [&](const auto& h) { return h->Target == target; });
}

std::string RandomToken() {
    std::random_device rd;
    return fmt::format("{:08x}{:08x}{:08x}", rd(), rd(), rd());
}

std::string HostName() {
    char host[256] = {};
    return ::gethostname(host, sizeof host - 1) == 0 ? std::string(host) : std::string();
}

std::string UserName() {
    const passwd* pw = ::getpwuid(::geteuid());
    return pw && pw->pw_name ? std::string(pw->pw_name) : std::to_string(::geteuid());
}

// One value a line, as key=value: who holds the lock, for the others' wait and judgement.
std::string LockText(const std::string& token) {
    return "writer=" + WriterTag() + "\nhost=" + HostName() + "\nuser=" + UserName() + "\ntoken=" + token +
           "\n";
}

std::string FieldOf(const std::string& text, const std::string& key) {
    const std::string start = key + "=";
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size());
        if (text.compare(at, start.size(), start) == 0)
            return text.substr(at + start.size(), end - at - start.size());
        at = end + 1;
    }
    return {};
}

// Where the holder of a lock file works, as the wait names it after the folder.
std::string HolderText(const std::string& text) {
    const std::string host = FieldOf(text, "host"), user = FieldOf(text, "user");
    if (host.empty() && user.empty()) return {};
    std::string who = " (";
    if (!host.empty()) who += "a(z) „" + host + "” gépen";
    if (!user.empty()) who += std::string(host.empty() ? "" : ", ") + "„" + user + "” felhasználóként";
    return who + ")";
}

bool OwnLockFile(const std::string& path, const std::string& token) {
    std::string text;
    return ReadFileBytes(path, text) && FieldOf(text, "token") == token;
}

// The disk's clock now: the time it gives a file made for the asking (named as a temporary of the
// target's, so that a crash leaves nothing another save keeps). 0 when no file can be made.
int64_t DiskNowNs(const std::string& target) {
    const std::string probe =
        AtomicTempPrefix(target) + RandomToken().substr(0, 8) + "." + WriterTag() + ".tmp~";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return 0;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0;
    ::close(fd);
    RemoveClosedFile(probe);
    return ok ? int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec : 0;
}

// Errors for which the save's own write into the folder tells the user why.
bool FolderTakesNoFile(int err) {
    return err == EACCES || err == EPERM || err == EROFS || err == ENOENT || err == ENOTDIR ||
           err == ENOSPC || err == EDQUOT || err == ENAMETOOLONG;
}

std::string LockFileMissingText(const std::string& path) {
    return "a mentés zárfájlja nem hozható létre: " + path +
           " (ha egy másik gépen ugyanekkor mentik a fájlt, a program ezt nem veheti észre)";
}
} // namespace

TSaveLock::TSaveLock(const std::string& fileName, const TSaveLockWait& wait) {
    std::string target;
    if (!ResolveFinalLink(fileName, target)) target = fileName;
    const std::string folder = FolderOf(target);
    if (!TakeFolderLock(folder, wait)) return;
    if (OnSharedDisk(target) && !TakeLockFile(target, folder, wait)) {
        Release();
        Gave = true;
    }
}

bool TSaveLock::TakeFolderLock(const std::string& folder, const TSaveLockWait& wait) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return true;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return true;
    }
    if (auto held = FindHeld(st.st_dev, st.st_ino); held != HeldFolders.end()) {
        ::close(fd);
        ++held->Count;
        Dev = st.st_dev;
        Ino = st.st_ino;
        Held = true;
        return true;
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
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (!wait.WaitAgain || !wait.WaitAgain(folder)) {
                ::close(fd);
                Gave = true;
                return false;
            }
            deadline = std::chrono::steady_clock::now() + patience;
            continue;
        }
        if (wait.Idle) wait.Idle();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Dev = st.st_dev;
    Ino = st.st_ino;
    HeldFolders.push_back({Dev, Ino, fd, 1});
    Held = true;
    return true;
}

bool TSaveLock::TakeLockFile(const std::string& target, const std::string& folder,
                             const TSaveLockWait& wait) {
    if (auto held = FindHeldLockFile(target); held != HeldLockFiles.end()) {
        ++(*held)->Count;
        LockTarget = target;
        return true;
    }
    const std::string path = SaveLockFileOf(target);
    const auto patience = std::chrono::milliseconds(std::max(wait.PatienceMs, 0));
    auto deadline = std::chrono::steady_clock::now() + patience;
    std::string judged; // the other lock last judged not stale: judged again only when it changes
    for (;;) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            auto lock = std::make_unique<THeldLockFile>();
            lock->Target = target;
            lock->Path = path;
            lock->Token = RandomToken();
            const std::string text = LockText(lock->Token);
            const bool written = WriteAllBytes(fd, text);
            ::close(fd);
            if (!written) {
                RemoveClosedFile(path);
                TSaveNotices::Tell(LockFileMissingText(path));
                return true;
            }
            lock->Check = [path, token = lock->Token, target](const std::string& renamed) -> std::string {
                if (renamed != target || OwnLockFile(path, token)) return {};
                return "közben egy másik mentés átvette a fájl mentési zárját, ezért ez a mentés semmit sem "
                       "írt ki";
            };
            RenameChecks().push_back(&lock->Check);
            HeldLockFiles.push_back(std::move(lock));
            LockTarget = target;
            return true;
        }
        const int err = errno;
        if (err == EINTR) continue;
        if (err != EEXIST) {
            // A folder that takes no file at all tells it in the save's own write.
            if (!FolderTakesNoFile(err)) TSaveNotices::Tell(LockFileMissingText(path));
            return true;
        }
        std::string text;
        struct stat st {};
        // A lock let go meanwhile is tried for again after the pause below: a client that keeps
        // names in a cache may go on refusing the name for a while.
        const int lfd = OpenFileFresh(path, st);
        if (lfd >= 0 && !S_ISREG(st.st_mode)) {
            // Something else stands at the lock's name: no save makes or removes it.
            ::close(lfd);
            TSaveNotices::Tell(LockFileMissingText(path));
            return true;
        }
        if (lfd >= 0) {
            ReadToEnd(lfd, text, static_cast<size_t>(st.st_size));
            ::close(lfd);
            const std::string seen = text + "@" + std::to_string(st.st_mtim.tv_sec);
            if (seen != judged) {
                bool stale = WriterKnownGone(FieldOf(text, "writer"));
                if (!stale) {
                    const int64_t now = DiskNowNs(target);
                    const int64_t age =
                        now - (int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec);
                    stale = now != 0 && (age >= SaveLockStaleNs || -age >= SaveLockStaleNs);
                }
                if (stale) {
                    RemoveClosedFile(path);
                    struct stat still {};
                    if (::lstat(path.c_str(), &still) != 0 && errno == ENOENT) continue;
                    // A crashed writer's lock that this user may not remove (a folder of another's
                    // files, a share that refuses it): tried again, it would stop every save here.
                    TSaveNotices::Tell(LockFileMissingText(path));
                    return true;
                }
                judged = seen;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (!wait.WaitAgain || !wait.WaitAgain(folder + HolderText(text))) return false;
            deadline = std::chrono::steady_clock::now() + patience;
            continue;
        }
        if (wait.Idle) wait.Idle();
        // Each try asks the server: a few a second are enough.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TSaveLock::ReleaseLockFile() {
    if (LockTarget.empty()) return;
    const auto held = FindHeldLockFile(LockTarget);
    LockTarget.clear();
    if (held == HeldLockFiles.end() || --(*held)->Count > 0) return;
    const THeldLockFile& lock = **held;
    // Only its own: one another save took over stays that save's.
    if (OwnLockFile(lock.Path, lock.Token)) RemoveClosedFile(lock.Path);
    auto& checks = RenameChecks();
    checks.erase(std::remove(checks.begin(), checks.end(), &lock.Check), checks.end());
    HeldLockFiles.erase(held);
}

TSaveLock::~TSaveLock() {
    Release();
}

void TSaveLock::Release() {
    ReleaseLockFile();
    if (!Held) return;
    Held = false;
    const auto held = FindHeld(Dev, Ino);
    if (held == HeldFolders.end() || --held->Count > 0) return;
    ::close(held->Fd); // lets the lock go
    HeldFolders.erase(held);
}

std::string SaveLockFileOf(const std::string& target) {
    return AtomicTempPrefix(target) + "lock~";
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
