#include "model/uFiles.h"

#include "model/uErrors.h"
#include "model/uText.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <mutex>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

int RealOpen(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

TSaveSysCalls& CurrentSysCalls() {
    static TSaveSysCalls calls = DefaultSaveSysCalls();
    return calls;
}

bool WriteAll(const TSaveSysCalls& sys, int fd, std::string_view content) {
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = sys.Write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A folder the user may write but not list cannot be opened to be flushed: then the disk it is on
// is flushed whole, through fileInIt, a file of it the save wrote.
bool SyncUnlistedFolder(const TSaveSysCalls& sys, const std::string& fileInIt) {
    int fd = ::open(fileInIt.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) fd = ::open(fileInIt.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    const bool ok = ::syncfs(fd) == 0;
    const int err = errno;
    sys.Close(fd);
    if (!ok) errno = err;
    return ok;
}

bool SyncFolder(const TSaveSysCalls& sys, const std::string& dir, const std::string& fileInIt = {}) {
    const int fd = sys.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        const int err = errno;
        if ((err == EACCES || err == EPERM) && !fileInIt.empty()) return SyncUnlistedFolder(sys, fileInIt);
        return false;
    }
    const bool ok = sys.Fsync(fd) == 0;
    const int err = errno;
    const bool closed = sys.Close(fd) == 0;
    if (!ok) errno = err; // the flush's reason, not the close's
    return closed && ok;
}

} // namespace

// The folders on the way are left as they are, since a rename inside a folder works through them.
bool ResolveFinalLink(const std::string& fileName, std::string& resolved) {
    fs::path p = fileName;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            resolved = p.string();
            return true;
        }
        std::error_code ec;
        const fs::path link = fs::read_symlink(p, ec);
        if (ec) return false;
        p = link.is_absolute() ? link : p.parent_path() / link;
    }
    return false;
}

namespace {
std::string RandomTag() {
    static std::mutex lock;
    static std::mt19937_64 rng = [] {
        std::random_device rd;
        return std::mt19937_64((uint64_t(rd()) << 32) ^ rd() ^ uint64_t(::getpid()));
    }();
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::lock_guard<std::mutex> guard(lock);
    std::string tag(8, 'a');
    for (char& c : tag) c = alphabet[rng() % 36];
    return tag;
}

// Folders that keep no permissions (a FAT stick) refuse fchmod, but give every file the same mode:
// only a mode that differs from the old file's fails the save.
bool HasMode(int fd, mode_t mode) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && (st.st_mode & 07777) == mode;
}

bool SameFile(int fd, const std::string& path) {
    struct stat a {
    }, b{};
    return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// A lock on its own open file description: it lasts until that descriptor is closed, whatever
// happens to the descriptor that writes. Cleaners skip every temporary whose lock they cannot
// take. busy: another holds the lock (or the name went to another file); else locks are not to
// be had here at all (some network folders), and saves go on without them.
int LockFile(const std::string& path, bool& busy) {
    busy = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        busy = errno == EWOULDBLOCK;
        ::close(fd);
        return -1;
    }
    if (!SameFile(fd, path)) {
        busy = true;
        ::close(fd);
        return -1;
    }
    return fd;
}

// A new temporary of the prefix, named after its writer, created exclusively and locked; -1 with
// the system's error in err when none can be made.
int CreateTemp(const TSaveSysCalls& sys, const std::string& prefix, std::string& tmp, int& lockFd, int& err) {
    err = EEXIST;
    for (int attempt = 0; attempt < 64; ++attempt) {
        tmp = prefix + RandomTag() + "." + WriterTag() + ".tmp~";
        const int fd = sys.Open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            err = errno;
            if (err == EEXIST) continue;
            return -1;
        }
        // The lock keeps away cleaners that judge by locks alone (earlier versions on this machine).
        bool busy = false;
        lockFd = LockFile(tmp, busy);
        if (!busy && SameFile(fd, tmp)) return fd;
        if (lockFd >= 0) ::close(lockFd);
        lockFd = -1;
        const bool ours = SameFile(fd, tmp);
        sys.Close(fd);
        if (ours) RemoveClosedFile(tmp);
    }
    return -1;
}

bool IsTempOf(std::string_view name, std::string_view prefixName) {
    return name.size() > prefixName.size() + 5 && name.starts_with(prefixName) &&
           (name.ends_with(".tmp~") || name.ends_with(".old~"));
}

// The writer a temporary's name gives (after its random tag); empty for names without one.
std::string_view WriterOfTemp(std::string_view name, std::string_view prefixName) {
    std::string_view rest = name.substr(prefixName.size(), name.size() - prefixName.size() - 5);
    const size_t dot = rest.find('.');
    return dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
}

int64_t TimeNs(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Temporaries of the prefix that no running save holds: what crashed saves left. A save of
// another machine is seen by nothing but its name and its time, so only a writer known gone or an
// age of LeftoverAgeNs by the disk's clock (diskNowNs: the time the disk gave own, a temporary just
// made) makes one a leftover; a lock on this machine keeps one too.
void RemoveLeftovers(const std::string& prefix, int64_t diskNowNs, const std::string& own) {
    const fs::path prefixPath = prefix;
    const std::string prefixName = prefixPath.filename().string();
    // There a lock binds this machine alone, and a file held open here for a moment would make a
    // file server refuse the rename of the save that writes it.
    const bool shared = OnSharedDisk(FolderOf(prefixPath));
    std::error_code ec;
    fs::directory_iterator it(FolderOf(prefixPath), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!IsTempOf(name, prefixName)) continue;
        const std::string path = it->path().string();
        if (path == own) continue;
        bool busy = false;
        const int fd = shared ? -1 : LockFile(path, busy);
        if (busy) continue;
        struct stat st {};
        const bool leftover = ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                              (WriterKnownGone(WriterOfTemp(name, prefixName)) ||
                               diskNowNs - TimeNs(st.st_mtim) >= LeftoverAgeNs);
        if (leftover) ::unlink(path.c_str());
        if (fd >= 0) ::close(fd);
    }
}

const char* const CannotWrite = "a fájl nem írható: ";
const char* const CannotCreate = "a fájl nem hozható létre: ";
const char* const FolderRefuses = "mappába nem lehet írni: ";
const char* const FolderGone = "a mappa nem létezik: ";
const char* const FolderGoneSince = "a mappa már nem létezik: ";
const char* const LinkLoop = "a szimbolikus linkek körbe mutatnak";
const char* const IsFolderText = "ez mappa, nem fájl";
const char* const IsDeviceText = "ez nem közönséges fájl, hanem eszköz, cső vagy foglalat";
const char* const NameRefusedText = "a lemez nem fogadja el ";

std::string WithReasonText(std::string text, const std::string& reason) {
    return reason.empty() ? text : text + " (" + reason + ")";
}

// What the user can do about a failed write, from the system's error: free space, save smaller
// or save elsewhere. Empty for errors that tell the user nothing.
std::string FaultReason(int err) {
    switch (err) {
    case ENOSPC:
        return "megtelt a lemez";
    case EDQUOT:
        return "megtelt a lemez: elfogyott a felhasználónak engedett hely";
    case EFBIG:
        return "a fájl nagyobb lenne a megengedettnél";
    case EROFS:
        return "a meghajtó csak olvasható";
    case EACCES:
    case EPERM:
        return "a fájl csak olvasható";
    case ENAMETOOLONG:
        return "a név túl hosszú";
    case ELOOP:
        return LinkLoop;
    default:
        return {};
    }
}

// The first folder on the way to path, from the root down, that this user may not enter; empty
// when every one may be entered.
std::string FolderNotEntered(const std::string& path) {
    std::vector<fs::path> way;
    for (fs::path p = fs::path(AbsoluteFilePath(path)).parent_path(); !p.empty(); p = p.parent_path()) {
        way.push_back(p);
        if (p == p.parent_path()) break;
    }
    for (auto it = way.rbegin(); it != way.rend(); ++it) {
        struct stat st {};
        if (::stat(it->c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) break; // no folder further down
        if (::access(it->c_str(), X_OK) != 0 && errno == EACCES) return it->string();
    }
    return {};
}

// Why path cannot be looked at when the system answers EACCES: a folder on its way is closed.
std::string NoEntryReason(const std::string& path) {
    const std::string folder = FolderNotEntered(path);
    return folder.empty() ? std::string("nincs jogosultság a fájl eléréséhez")
                          : "a(z) " + folder + " mappába nem lehet belépni";
}

// The system's own words for an error nothing above names.
std::string SystemReason(int err) {
    const std::string known = err == EACCES || err == EPERM ? std::string() : FaultReason(err);
    return known.empty() ? "a rendszer hibája: " + std::error_code(err, std::generic_category()).message()
                         : known;
}

// A look at the old file that failed: a folder on the way closed to this user is the cause, not
// the file.
std::string StatFailure(const std::string& fileName, const std::string& target, int err) {
    if (err == EACCES) return CannotWrite + fileName + " (" + NoEntryReason(target) + ")";
    return WithReasonText(CannotWrite + fileName, FaultReason(err));
}

std::string WithReason(std::string text, int err) {
    return WithReasonText(std::move(text), FaultReason(err));
}

// The file itself may be writable: every save makes its new version beside it, in its folder.
std::string FolderRefusal(const std::string& fileName, const std::string& target) {
    return "a " + std::string(FolderRefuses) + FolderOf(target) +
           " (a mentés a fájl új változatát mellette hozza létre: " + fileName + ")";
}

// A creation or rename refused in the target's folder: the folder, not the file, is the cause.
bool IsFolderError(int err) {
    return err == EACCES || err == EPERM;
}

bool FolderExists(const std::string& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The characters that FAT and exFAT disks (and Windows) take in no name.
constexpr std::string_view NeverInNames = "\"*:<>?\\|";

// Why a disk refused the name of a file or folder (called so in the text): the characters of it
// that such disks take nowhere, else its letters beyond ASCII (the FAT driver through FUSE takes no
// accented letter), else no more than that it refuses the name.
std::string RefusedNameReason(const std::string& name, const std::string& called) {
    std::string refused;
    bool beyondAscii = false;
    for (const unsigned char c : name) {
        if (c >= 0x80) beyondAscii = true;
        if (NeverInNames.find(static_cast<char>(c)) == std::string_view::npos) continue;
        const std::string quoted = "„" + std::string(1, static_cast<char>(c)) + "”";
        if (refused.find(quoted) == std::string::npos) refused += (refused.empty() ? "" : ", ") + quoted;
    }
    const std::string told = NameRefusedText + called;
    if (!refused.empty()) return told + ", mert ilyen karaktert nem enged benne: " + refused;
    if (beyondAscii) return told + ", valószínűleg az ékezetes (nem angol) betűi miatt";
    return told;
}

// How disks answer a name they refuse while they take others in the same folder: the FAT driver
// through FUSE says "not permitted", the exFAT one "no such file", kernel drivers "invalid".
bool MayBeRefusedName(int err) {
    return err == EACCES || err == EPERM || err == ENOENT || err == EINVAL || err == EILSEQ;
}

// Whether the folder takes a new file of a plain ASCII name now: one is made and removed at once.
bool FolderTakesNewFile(const TSaveSysCalls& sys, const std::string& folder) {
    const std::string probe = (fs::path(folder) / ("." + RandomTag() + ".tmp~")).string();
    const int fd = sys.Open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    sys.Close(fd);
    RemoveClosedFile(probe);
    return true;
}

// The rename of a save's temporary to the target's name failed where no file stands at that name
// and the folder takes a plain one: the disk refuses the name, and another folder would not help.
// (The FAT driver through FUSE loses the temporary in such a rename: the probe is a new file.)
bool TargetNameRefused(int err, const std::string& target) {
    struct stat st {};
    return MayBeRefusedName(err) && FolderExists(FolderOf(target)) && ::lstat(target.c_str(), &st) != 0 &&
           FolderTakesNewFile(SaveSysCalls(), FolderOf(target));
}

// A new name in the target's folder failed (creating the temporary, or renaming it to the target's
// name): a folder that refuses it or is gone is the cause the user acts on, or at the rename the
// name itself, which the disk refuses; not the file.
std::string NewNameFailure(const char* what, const std::string& fileName, const std::string& target, int err,
                           bool renaming = false) {
    if (renaming && TargetNameRefused(err, target))
        return CannotCreate + fileName + " (" +
               RefusedNameReason(fs::path(target).filename().string(), "ezt a fájlnevet") + ")";
    if (IsFolderError(err)) return FolderRefusal(fileName, target);
    if ((err == ENOENT || err == ENOTDIR) && !FolderExists(FolderOf(target))) {
        struct stat st {};
        const bool fileThere = ::stat(FolderOf(target).c_str(), &st) == 0;
        return FolderGone + FolderOf(target) + (fileThere ? " (a helyén fájl áll; " : " (") +
               "a mentendő fájl: " + fileName + ")";
    }
    return WithReason(what + fileName, err);
}

std::string GroupName(gid_t gid) {
    struct group g {};
    struct group* found = nullptr;
    std::vector<char> buffer(16384);
    if (::getgrgid_r(gid, &g, buffer.data(), buffer.size(), &found) == 0 && found && found->gr_name)
        return found->gr_name;
    return std::to_string(gid);
}

// The new file of a save gets the old one's owner and group where the saver may give them: root
// both, a member of the old group that group. A group that cannot be kept leaves the file to the
// saver's group, which the rest of the old group may not be in: that is told, the save goes on.
void KeepOwnership(const TSaveSysCalls& sys, int fd, const struct stat& old, const std::string& fileName) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return;
    if (now.st_uid == old.st_uid && now.st_gid == old.st_gid) return;
    if (sys.Fchown(fd, old.st_uid, old.st_gid) == 0) return;
    if (now.st_gid == old.st_gid) return; // a file saved by another always becomes its own
    if (sys.Fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0) return;
    TSaveNotices::Tell("a fájl csoportja nem maradt meg: " + fileName + " (eddig a(z) „" +
                       GroupName(old.st_gid) + "” csoporté volt, most a(z) „" + GroupName(now.st_gid) +
                       "” csoporté, mert a mentő nem tagja az előbbinek; a csoport többi tagja így " +
                       "nem írhatja a fájlt)");
}

uint64_t NameHash(std::string_view name) {
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}
} // namespace

TSaveSysCalls DefaultSaveSysCalls() {
    return {RealOpen, ::write, ::fchmod, ::fsync, ::close, ::stat, ::rename, ::link, ::flock, ::fchown};
}

TSaveSysCalls& SaveSysCalls() {
    return CurrentSysCalls();
}

bool WriteAllBytes(int fd, std::string_view content) {
    return WriteAll(SaveSysCalls(), fd, content);
}

std::string FolderOf(const std::string& fileName) {
    fs::path dir = fs::path(fileName).parent_path();
    return dir.empty() ? std::string(".") : dir.string();
}

std::string AtomicTempPrefix(const std::string& fileName) {
    // Fixed length whatever the name's: a name at the 255-byte limit still gets a temporary.
    const fs::path p = fileName;
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(NameHash(p.filename().string())));
    return (p.parent_path() / ("." + std::string(hash) + ".")).string();
}

bool TAtomicFileSet::Begin(const std::string& fileName, int& fd, std::string& errorText) {
    errorText.clear();
    fd = -1;
    const TSaveSysCalls& sys = SaveSysCalls();
    const auto fail = [&](std::string text) {
        errorText = std::move(text);
        Failure = errorText;
        return false;
    };
    TMember m;
    m.FileName = fileName;
    if (!ResolveFinalLink(fileName, m.Target)) return fail(WithReason(CannotWrite + fileName, ELOOP));

    struct stat old {};
    bool exists = false;
    if (sys.Stat(m.Target.c_str(), &old) == 0)
        exists = true;
    else if (errno != ENOENT && errno != ENOTDIR) // a folder gone is told at the creation
        return fail(StatFailure(fileName, m.Target, errno));
    if (exists) {
        // A read-only target is refused, as the replacing move refuses it on other systems;
        // otherwise the new file keeps the target's permissions.
        if (!S_ISREG(old.st_mode))
            return fail(
                WithReasonText(CannotWrite + fileName, S_ISDIR(old.st_mode) ? IsFolderText : IsDeviceText));
        if ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return fail(WithReason(CannotWrite + fileName, EACCES));
        if (::access(m.Target.c_str(), W_OK) != 0) return fail(WithReason(CannotWrite + fileName, errno));
    }

    const std::string prefix = AtomicTempPrefix(m.Target);
    int err = 0;
    fd = CreateTemp(sys, prefix, m.Temp, m.LockFd, err);
    if (fd < 0) return fail(NewNameFailure(CannotCreate, fileName, m.Target, err));
    // Registered at once, so that the set removes the temporary whatever fails next.
    Members.push_back(std::move(m));
    // What crashed writers left goes before a byte is written: on a nearly full disk it holds the
    // room this one needs. Its age is by the disk's clock, which gave the new temporary its time.
    struct stat fresh {};
    if (::fstat(fd, &fresh) == 0) RemoveLeftovers(prefix, TimeNs(fresh.st_mtim), Members.back().Temp);
    // Before the mode: a change of owner or group clears the set-id bits of the mode.
    if (exists) KeepOwnership(sys, fd, old, fileName);
    // A refusal here means another user's file, which this one cannot give its permissions: none
    // of the reasons above.
    if (exists && sys.Fchmod(fd, old.st_mode & 07777) != 0 && !HasMode(fd, old.st_mode & 07777)) {
        sys.Close(fd);
        fd = -1;
        return fail(CannotWrite + fileName);
    }
    return true;
}

bool TAtomicFileSet::Add(const std::string& fileName, std::string_view content, std::string& errorText) {
    int fd = -1;
    if (!Begin(fileName, fd, errorText)) return false;
    const TSaveSysCalls& sys = SaveSysCalls();
    // The first failing call tells why: a full disk shows in the write, a quota often only in the
    // flush or the close.
    int err = 0;
    bool ok = WriteAll(sys, fd, content) && sys.Fsync(fd) == 0;
    if (!ok) err = errno;
    if (sys.Close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        errorText = WithReason(CannotWrite + fileName, err);
        Failure = errorText;
    }
    return ok;
}

bool TAtomicFileSet::Reserve(const std::string& fileName, std::string& tempName, std::string& errorText) {
    int fd = -1;
    if (!Begin(fileName, fd, errorText)) return false;
    Members.back().Reserved = true;
    tempName = Members.back().Temp;
    if (SaveSysCalls().Close(fd) == 0) return true;
    errorText = WithReason(CannotWrite + fileName, errno);
    Failure = errorText;
    return false;
}

bool TAtomicFileSet::Commit(std::string& errorText, std::vector<TWrittenFile>* written) {
    errorText.clear();
    const TSaveSysCalls& sys = SaveSysCalls();
    TMember* failed = nullptr;
    if (!Failure.empty()) {
        errorText = Failure;
        Release();
        return false;
    }
    for (const TMember& m : Members) {
        if (!m.Reserved) continue;
        const int fd = sys.Open(m.Temp.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC, 0);
        bool ok = fd >= 0 && sys.Fsync(fd) == 0;
        int err = ok ? 0 : errno;
        if (fd >= 0 && sys.Close(fd) != 0 && ok) {
            err = errno;
            ok = false;
        }
        if (!ok) {
            errorText = WithReason(CannotWrite + m.FileName, err);
            Release();
            return false;
        }
    }
    // A save lock taken over by another save meanwhile: that one's work stands, nothing is written.
    for (const TMember& m : Members)
        for (const TRenameCheck* check : RenameChecks()) {
            const std::string refused = (*check)(m.Target);
            if (refused.empty()) continue;
            errorText = CannotWrite + m.FileName + " (" + refused + ")";
            Release();
            return false;
        }
    // Every old file stays reachable under a second name until the renames are known to be on
    // disk, so that a failure on the way can put it back. The links are made before the first
    // rename: between the first and the last rename nothing else happens but, on a disk that takes
    // no hard link, the old file's own rename aside right before its replacement.
    for (TMember& m : Members) {
        struct stat st {};
        m.Existed = sys.Stat(m.Target.c_str(), &st) == 0 || errno != ENOENT;
        if (!m.Existed) continue;
        m.Aside = m.Temp.substr(0, m.Temp.size() - 5) + ".old~";
        if (sys.Link(m.Target.c_str(), m.Aside.c_str()) != 0) m.AsideByRename = true;
    }
    if (written) {
        written->assign(Members.size(), {});
        for (size_t i = 0; i < Members.size(); ++i) ::stat(Members[i].Temp.c_str(), &(*written)[i].State);
    }
    // A file server refuses to rename a file that is open, and may remove the target first.
    for (TMember& m : Members)
        if (m.LockFd >= 0) {
            ::close(m.LockFd);
            m.LockFd = -1;
        }
    for (TMember& m : Members) {
        if (m.AsideByRename) {
            m.MovedAside = sys.Rename(m.Target.c_str(), m.Aside.c_str()) == 0;
            if (!m.MovedAside) m.Aside.clear(); // replaced without a second name, as before links
        }
        if (sys.Rename(m.Temp.c_str(), m.Target.c_str()) != 0) {
            failed = &m;
            errorText = FailedRename(m, errno);
            break;
        }
        m.Renamed = true;
    }
    if (!failed) {
        std::vector<std::string> folders;
        for (TMember& m : Members) {
            const std::string folder = FolderOf(m.Target);
            if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
            folders.push_back(folder);
            if (!SyncFolder(sys, folder, m.Target) && !failed) {
                failed = &Members.back();
                errorText = WithReason(CannotWrite + failed->FileName, errno);
            }
        }
    }
    if (written && !failed)
        for (size_t i = 0; i < Members.size(); ++i) {
            // The disk's clock once the file had its name: the time the rename gave it.
            struct stat now {};
            const struct stat& before = (*written)[i].State;
            if (::stat(Members[i].Target.c_str(), &now) == 0 && now.st_dev == before.st_dev &&
                now.st_ino == before.st_ino)
                (*written)[i].ClockNs = TimeNs(now.st_ctim);
        }
    if (failed) RollBack();
    Release();
    return !failed;
}

std::string TAtomicFileSet::FailedRename(TMember& m, int err) {
    const TSaveSysCalls& sys = SaveSysCalls();
    struct stat st {};
    const bool tempThere = ::lstat(m.Temp.c_str(), &st) == 0 || errno != ENOENT;
    bool targetThere = ::lstat(m.Target.c_str(), &st) == 0 || errno != ENOENT;
    // The old file back at its name: put aside by this save, or removed by the disk in the rename
    // that failed (a file server's client may remove the target first).
    if (m.Existed && !targetThere && !m.Aside.empty() && sys.Rename(m.Aside.c_str(), m.Target.c_str()) == 0) {
        m.Aside.clear();
        targetThere = true;
    }
    // Taken by another save when the rename found no source; a disk may also drop it in a rename
    // it refuses for the new name (the FAT driver through FUSE), which the name's failure tells.
    std::string text = tempThere || err != ENOENT
                           ? NewNameFailure(CannotWrite, m.FileName, m.Target, err, true)
                           : CannotWrite + m.FileName +
                                 " (közben egy másik mentés eltávolította ennek a mentésnek az " +
                                 "ideiglenes fájlját, így semmi sem íródott ki)";
    if (!m.Existed || targetThere) return text;
    // The old file is not at its name and cannot be put back: each version gets a name of its own
    // that no cleaner takes, and the message says where they are.
    const fs::path target = m.Target;
    const std::string tag = RandomTag();
    const auto keep = [&](const std::string& from, const char* word) {
        const std::string to = (target.parent_path() / (target.stem().string() + "_" + word + "_" + tag +
                                                        target.extension().string()))
                                   .string();
        return sys.Rename(from.c_str(), to.c_str()) == 0 ? to : from;
    };
    text += "; a régi fájl nem került vissza a helyére";
    const bool oldKept = !m.Aside.empty();
    if (oldKept) {
        text += ": a régi változat itt van: " + keep(m.Aside, "regi");
        m.Aside.clear();
    }
    if (tempThere) {
        text += std::string(oldKept ? ", " : ": ") + "az új változat itt van: " + keep(m.Temp, "uj");
        m.Kept = true;
    }
    return text;
}

void TAtomicFileSet::RollBack() {
    const TSaveSysCalls& sys = SaveSysCalls();
    std::vector<std::string> folders;
    for (auto it = Members.rbegin(); it != Members.rend(); ++it) {
        TMember& m = *it;
        if (!m.Renamed) continue;
        // Without a second name an old file is gone: it keeps the new content, the failure is told.
        if (!m.Aside.empty() && sys.Rename(m.Aside.c_str(), m.Target.c_str()) == 0)
            m.Aside.clear();
        else if (!m.Existed)
            ::unlink(m.Target.c_str());
        m.Renamed = false;
        m.Temp.clear(); // its name is the target's now
        folders.push_back(FolderOf(m.Target));
    }
    for (const std::string& folder : folders) SyncFolder(sys, folder);
}

void TAtomicFileSet::Release() {
    for (TMember& m : Members) {
        // Closed first: a file server removes no file that is open.
        if (m.LockFd >= 0) ::close(m.LockFd);
        if (!m.Renamed && !m.Kept && !m.Temp.empty()) RemoveClosedFile(m.Temp);
        if (!m.Aside.empty()) ::unlink(m.Aside.c_str());
    }
    Members.clear();
}

TAtomicFileSet::~TAtomicFileSet() {
    Release();
}

bool WriteFileAtomic(const std::string& fileName, std::string_view content, std::string& errorText,
                     TWrittenFile* written) {
    TAtomicFileSet file;
    std::vector<TWrittenFile> members;
    if (!file.Add(fileName, content, errorText) || !file.Commit(errorText, written ? &members : nullptr))
        return false;
    if (written) *written = members.front();
    return true;
}

int64_t FileClockNs() {
    timespec now{};
    // The call itself, not the library's: the kernel stamps local files by its own clock.
    if (::syscall(SYS_clock_gettime, CLOCK_REALTIME_COARSE, &now) != 0)
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

bool OnSharedDisk(const std::string& path) {
    struct statfs fs {};
    if (::statfs(path.c_str(), &fs) != 0 && ::statfs(FolderOf(path).c_str(), &fs) != 0) return false;
    switch (static_cast<uint32_t>(fs.f_type)) {
    case 0x65735546u: // FUSE
    case 0x6969u:     // NFS
    case 0x517Bu:     // SMB
    case 0xFF534D42u: // CIFS
    case 0xFE534D42u: // SMB2
    case 0x73757245u: // Coda
    case 0x5346414Fu: // AFS
    case 0x6B414653u: // kAFS
    case 0x00C36400u: // Ceph
    case 0x01021997u: // 9P
    case 0x564Cu:     // NCP
    case 0x7461636Fu: // OCFS2
    case 0x01161970u: // GFS2
    case 0x0BD00BD0u: // Lustre
    case 0x47504653u: // GPFS
        return true;
    default:
        return false;
    }
}

namespace {
uint32_t Fnv32(std::string_view bytes) {
    uint32_t h = 2166136261u;
    for (const unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return h;
}

std::string FirstLineOf(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// This machine and its start: the machine's id (its name where it has none) with the process
// namespace (two containers of one machine count as two), then the kernel's boot id.
const std::string& MachineAndBoot() {
    static const std::string tag = [] {
        std::string machine = FirstLineOf("/etc/machine-id");
        if (machine.empty()) {
            char host[256] = {};
            ::gethostname(host, sizeof host - 1);
            machine = host;
        }
        struct stat ns {};
        if (::stat("/proc/self/ns/pid", &ns) == 0) machine += "/" + std::to_string(ns.st_ino);
        char text[17];
        std::snprintf(text, sizeof text, "%08x%08x", Fnv32(machine),
                      Fnv32(FirstLineOf("/proc/sys/kernel/random/boot_id")));
        return std::string(text);
    }();
    return tag;
}

// When the process started, in the kernel's ticks since the machine's start; 0 when there is none.
unsigned long long StartTimeOf(long pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    size_t at = text.rfind(')');
    for (int field = 2; at != std::string::npos && field < 22; ++field) at = text.find(' ', at + 1);
    return at == std::string::npos ? 0 : std::strtoull(text.c_str() + at + 1, nullptr, 10);
}
} // namespace

std::string WriterTag() {
    // A forked child is another writer: asked again for each process.
    static long pid = 0;
    static unsigned long long start = 0;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    if (pid != ::getpid()) {
        pid = ::getpid();
        start = StartTimeOf(pid);
    }
    return MachineAndBoot() + "-" + std::to_string(pid) + "-" + std::to_string(start);
}

bool WriterKnownGone(std::string_view tag) {
    const std::string& here = MachineAndBoot();
    const size_t dash = tag.find('-');
    if (dash != 16 || tag.substr(0, 8) != std::string_view(here).substr(0, 8)) return false;
    if (tag.substr(8, 8) != std::string_view(here).substr(8, 8)) return true; // the machine started again
    const size_t second = tag.find('-', dash + 1);
    if (second == std::string_view::npos) return false;
    long pid = 0;
    unsigned long long start = 0;
    const std::string_view pidText = tag.substr(dash + 1, second - dash - 1),
                           startText = tag.substr(second + 1);
    if (std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid).ec != std::errc() ||
        std::from_chars(startText.data(), startText.data() + startText.size(), start).ec != std::errc() ||
        pid <= 0)
        return false;
    return StartTimeOf(pid) != start;
}

std::vector<const TRenameCheck*>& RenameChecks() {
    thread_local std::vector<const TRenameCheck*> checks;
    return checks;
}

void RemoveClosedFile(const std::string& path) {
    for (int tries = 0; ::unlink(path.c_str()) != 0 && tries < 200; ++tries) {
        if (errno != EBUSY && errno != EACCES && errno != EPERM && errno != ETXTBSY) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string WriteFailureText(const std::string& fileName, int err) {
    return WithReason(CannotWrite + fileName, err);
}

bool IsNameRefusal(std::string_view message) {
    return message.find(NameRefusedText) != std::string_view::npos;
}

bool IsFolderRefusal(std::string_view message) {
    return message.find(FolderRefuses) != std::string_view::npos ||
           message.find(FolderGone) != std::string_view::npos ||
           message.find(FolderGoneSince) != std::string_view::npos;
}

std::string FolderNoLongerThere(std::string message) {
    for (std::string gone : {std::string(FolderGone), std::string("A") + (FolderGone + 1)}) {
        const size_t at = message.find(gone);
        if (at == std::string::npos) continue;
        std::string since = FolderGoneSince;
        since[0] = gone[0];
        message.replace(at, gone.size(), since);
        break;
    }
    return message;
}

namespace {
thread_local TSaveNotices* InnermostNotices = nullptr;
} // namespace

TSaveNotices::TSaveNotices() : Outer(InnermostNotices) {
    InnermostNotices = this;
}

TSaveNotices::~TSaveNotices() {
    InnermostNotices = Outer;
}

void TSaveNotices::Tell(std::string notice) {
    if (InnermostNotices) InnermostNotices->Items.push_back(std::move(notice));
}

std::string TSaveNotices::Text() const {
    std::string text;
    for (const std::string& item : Items) {
        if (!text.empty()) text += '\n';
        text += FragmentSentence(item);
    }
    return text;
}

std::string FragmentSentence(std::string errorText) {
    if (!errorText.empty() && errorText[0] >= 'a' && errorText[0] <= 'z')
        errorText[0] = static_cast<char>(errorText[0] - 'a' + 'A');
    return errorText + ".";
}

void RaiseWriteError(std::string errorText) {
    throw EVelmError(FragmentSentence(std::move(errorText)));
}

void WriteFileAtomicOrRaise(const std::string& fileName, std::string_view content) {
    std::string error;
    if (!WriteFileAtomic(fileName, content, error)) RaiseWriteError(std::move(error));
}

bool FileStateFresh(int fd, bool shared, struct stat& st) {
    // Forced, the client asks the server and keeps its answer for the look that follows.
    struct statx sx {};
    if (shared) ::statx(fd, "", AT_EMPTY_PATH | AT_STATX_FORCE_SYNC, STATX_BASIC_STATS, &sx);
    return ::fstat(fd, &st) == 0;
}

int OpenFileFresh(const std::string& path, struct stat& st) {
    // Not blocking: a pipe by the name is refused by its caller instead of waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    if (FileStateFresh(fd, OnSharedDisk(path), st)) return fd;
    ::close(fd);
    return -1;
}

bool ReadToEnd(int fd, std::string& content, size_t sizeHint) {
    content.resize(sizeHint);
    size_t got = 0;
    char more[4096];
    for (;;) {
        const bool room = got < content.size();
        const ssize_t n =
            room ? ::read(fd, content.data() + got, content.size() - got) : ::read(fd, more, sizeof more);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) break;
        if (!room) content.append(more, static_cast<size_t>(n));
        got += static_cast<size_t>(n);
    }
    content.resize(got);
    return true;
}

bool ReadFileBytes(const std::string& fileName, std::string& content) {
    content.clear();
    struct stat st {};
    const int fd = OpenFileFresh(fileName, st);
    if (fd < 0) return false;
    const bool ok = S_ISREG(st.st_mode) && ReadToEnd(fd, content, static_cast<size_t>(st.st_size));
    ::close(fd);
    if (!ok) content.clear();
    return ok;
}

std::string AbsoluteFilePath(const std::string& fileName) {
    if (fileName.empty()) return fileName;
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(fileName, ec);
    return ec ? fileName : p.lexically_normal().string();
}

namespace {
// The name of the folder that could not be made under standing, when the disk refuses that name:
// a plain ASCII one it takes there (a folder made and removed at once). Empty otherwise.
std::string RefusedFolderName(const std::string& folder, const fs::path& standing, int err) {
    if (!MayBeRefusedName(err)) return {};
    const fs::path full = AbsoluteFilePath(folder);
    auto part = full.begin();
    for (auto s = standing.begin(); s != standing.end() && part != full.end(); ++s) ++part;
    if (part == full.end()) return {};
    const fs::path probe = standing / ("." + RandomTag() + ".tmp~");
    if (::mkdir(probe.c_str(), 0700) != 0) return {};
    ::rmdir(probe.c_str());
    return part->string();
}
} // namespace

bool EnsureFolder(const std::string& folder, std::string& errorText) {
    errorText.clear();
    if (folder.empty()) return true;
    std::error_code ec;
    fs::create_directories(folder, ec);
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    const int err = ec ? ec.value() : errno;
    // The deepest part of the way that stands: what it is tells why no folder came under it.
    std::string reason;
    fs::path standing = fs::path(AbsoluteFilePath(folder));
    while (!standing.empty() && ::stat(standing.c_str(), &st) != 0 && errno != EACCES &&
           standing != standing.parent_path())
        standing = standing.parent_path();
    const bool fileThere = ::stat(standing.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
    const std::string closed = fileThere ? std::string() : FolderNotEntered((standing / "x").string());
    const std::string refused =
        fileThere || !closed.empty() ? std::string() : RefusedFolderName(folder, standing, err);
    if (fileThere)
        reason = "a(z) " + standing.string() + " nem mappa, hanem fájl";
    else if (!closed.empty())
        reason = "a(z) " + closed + " mappába nem lehet belépni";
    else if (!refused.empty())
        reason = RefusedNameReason(refused, "a(z) „" + refused + "” mappanevet");
    else if (err == EACCES || err == EPERM)
        reason = "a(z) " + standing.string() + " mappába nem lehet írni";
    else
        reason = FaultReason(err);
    errorText = WithReasonText("a mappa nem hozható létre: " + folder, reason);
    return false;
}

TFileProbe ProbeFileToRead(const std::string& path, std::string& reason) {
    reason.clear();
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int err = errno;
        switch (err) {
        case ENOENT:
        case ENOTDIR:
            reason = "a fájl nem található";
            return fpMissing;
        case EACCES:
            reason = NoEntryReason(path);
            return fpNoEntry;
        case ELOOP:
            reason = LinkLoop;
            return fpLinkLoop;
        default:
            reason = SystemReason(err);
            return fpFailed;
        }
    }
    if (S_ISDIR(st.st_mode)) {
        reason = IsFolderText;
        return fpFolder;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = IsDeviceText;
        return fpDevice;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        reason = err == EACCES || err == EPERM ? "a fájl olvasása nem engedélyezett" : SystemReason(err);
        return err == EACCES || err == EPERM ? fpUnreadable : fpFailed;
    }
    ::close(fd);
    return fpFile;
}

std::string ReadFailureSuffix(const std::string& path) {
    std::string reason;
    return ProbeFileToRead(path, reason) == fpFile ? std::string() : " (" + reason + ")";
}

std::string FileNameFromTitle(std::string_view title, std::string_view suffix) {
    constexpr size_t NameMax = 255; // bytes of one name on the disks in use
    std::string name(title);
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    const size_t room = suffix.size() < NameMax ? NameMax - suffix.size() : 0;
    name = Utf8Prefix(name, room);
    name += suffix;
    // "." and ".." name folders.
    if (name == "." || name == "..") name.assign(name.size(), '_');
    return name;
}

bool SameFilePath(const std::string& a, const std::string& b) {
    auto expand = [](const std::string& p) {
        std::error_code ec;
        fs::path full = fs::weakly_canonical(fs::absolute(p, ec), ec).lexically_normal();
        std::string s = full.string();
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    const std::string ea = expand(a), eb = expand(b);
    if (ea == eb) return true;
    std::error_code ec;
    return (fs::equivalent(a, b, ec) && !ec) || SameFileOtherCase(ea, eb);
}

namespace {
// The one name the folder lists for a spelling that differs from it in letter case alone; empty
// when it lists none or several (a disk that tells letter case apart).
std::string ListedSpelling(const fs::path& folder, const std::string& spelling) {
    std::string found;
    int matches = 0;
    std::error_code ec;
    fs::directory_iterator it(folder, ec), end;
    for (; !ec && it != end && matches < 2; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!SameTextUnicode(name, spelling)) continue;
        found = name;
        ++matches;
    }
    return !ec && matches == 1 ? found : std::string();
}

bool Exists(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}
} // namespace

bool SameFileOtherCase(const std::string& a, const std::string& b) {
    if (!SameTextUnicode(a, b)) return false;
    std::error_code ec;
    if (a == b || (fs::equivalent(a, b, ec) && !ec)) return true;
    const fs::path pa = AbsoluteFilePath(a), pb = AbsoluteFilePath(b);
    // The folders the disk lists, followed down along the path: each part the two spell otherwise
    // must be found by both spellings and be the one name its folder lists for them.
    fs::path listed;
    auto ia = pa.begin(), ib = pb.begin();
    for (; ia != pa.end() && ib != pb.end(); ++ia, ++ib) {
        if (*ia != *ib) {
            if (!SameTextUnicode(ia->string(), ib->string())) return false;
            const std::string name = ListedSpelling(listed, ia->string());
            if (name.empty() || !Exists(listed / *ia) || !Exists(listed / *ib)) return false;
            listed /= name;
        } else {
            listed /= *ia;
        }
    }
    return ia == pa.end() && ib == pb.end();
}

std::string GetEnvUtf8(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

namespace {
std::vector<std::string>& ParamStore() {
    static std::vector<std::string> params;
    return params;
}
bool& ParamsSet() {
    static bool set = false;
    return set;
}
} // namespace

void SetCommandLineParams(std::vector<std::string> params) {
    ParamStore() = std::move(params);
    ParamsSet() = true;
}

const std::vector<std::string>& CommandLineParams() {
    if (!ParamsSet()) {
        std::vector<std::string> params;
        std::ifstream in("/proc/self/cmdline", std::ios::binary);
        std::string arg;
        bool first = true;
        while (std::getline(in, arg, '\0')) {
            if (!first) params.push_back(arg);
            first = false;
        }
        SetCommandLineParams(std::move(params));
    }
    return ParamStore();
}

std::string ParamValue(std::string_view prefix, const std::vector<std::string>& params) {
    for (const std::string& p : params)
        if (std::string_view(p).substr(0, prefix.size()) == prefix && p.size() >= prefix.size())
            return p.substr(prefix.size());
    return {};
}

std::string ParamValue(std::string_view prefix) {
    return ParamValue(prefix, CommandLineParams());
}

std::string_view BaseNameOf(std::string_view name) {
    const size_t cut = name.find_last_of("/\\");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}
