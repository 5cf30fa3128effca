/*
 * Unpacks an update package into a staging folder, swaps its files into the program folder at a
 * later start, and restarts the program. StageUpdatePackage extracts into "update/new/" and writes
 * the marker "kesz.txt" last; ApplyStagedUpdate acts only if that marker names a newer version,
 * renames each old file to a backup, and undoes the swap if a step fails. CleanupPreviousUpdate
 * deletes the listed backups once no marker is left. A lock file keeps other instances away while
 * a package is being staged. File changes that tests need to influence go through UpdateFileOps.
 */
#include "app/uUpdatePackage.h"
#include "model/uErrors.h"

#include "app/uUpdateCheck.h"
#include "model/uAppPaths.h"
#include "model/uFiles.h"
#include "model/uText.h"
#include "model/uTextLines.h"

#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

extern char** environ;

bool RestartAfterExit = false;

namespace {
// Device and inode identify a file whatever path leads to it, and still do after a rename.
struct THeldFile {
    dev_t Dev;
    ino_t Ino;
    int Fd;
};
// flock is advisory and does not stop a rename or an unlink. This registry is what lets the
// default operations refuse a file that a THeldUpdateFile of this process holds.
struct THeldFiles {
    std::mutex Lock;
    std::vector<THeldFile> Files;
};
THeldFiles& HeldFiles() {
    static THeldFiles held;
    return held;
}
} // namespace

// Opens without following a link at the end of the path and takes a shared lock without waiting,
// so several holders can coexist. If any step fails, FFd is not set and nothing enters the
// registry.
THeldUpdateFile::THeldUpdateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    struct stat st {};
    if (fd < 0) return;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    FFd = fd;
    THeldFiles& held = HeldFiles();
    std::lock_guard guard(held.Lock);
    held.Files.push_back({st.st_dev, st.st_ino, fd});
}

// May be called again; the second call does nothing. The entry leaves the registry before the
// descriptor is closed, because the system may give the same number to another file right after
// that, and the search goes by number.
void THeldUpdateFile::Close() {
    if (FFd < 0) return;
    {
        THeldFiles& held = HeldFiles();
        std::lock_guard guard(held.Lock);
        std::erase_if(held.Files, [this](const THeldFile& f) { return f.Fd == FFd; });
    }
    ::close(FFd); // drops the flock too
    FFd = -1;
}

// lstat looks at the path itself, so a link to a held file does not count as held. A path that
// does not exist is not held either.
bool IsHeldUpdateFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return false;
    THeldFiles& held = HeldFiles();
    std::lock_guard guard(held.Lock);
    return std::any_of(held.Files.begin(), held.Files.end(),
                       [&st](const THeldFile& f) { return f.Dev == st.st_dev && f.Ino == st.st_ino; });
}

TUpdateFileOps DefaultUpdateFileOps() {
    TUpdateFileOps ops;
    ops.Rename = [](const std::string& from, const std::string& to) {
        // Both ends are tested, because rename replaces an existing target. EBUSY in errno gives
        // the caller a reason, as a failed system call would.
        if (IsHeldUpdateFile(from) || IsHeldUpdateFile(to)) {
            errno = EBUSY;
            return false;
        }
        return ::rename(from.c_str(), to.c_str()) == 0;
    };
    ops.Remove = [](const std::string& path) {
        if (IsHeldUpdateFile(path)) {
            errno = EBUSY;
            return false;
        }
        return ::unlink(path.c_str()) == 0;
    };
    // Returns an open descriptor the caller must close, or -1 with errno set; ExtractEntry turns
    // that errno into its message.
    ops.CreateFile = [](const std::string& path, unsigned mode) {
        return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                      static_cast<mode_t>(mode));
    };
    return ops;
}

// Returns the shared object by reference, so a changed operation takes effect at once in
// extraction, installation and cleanup.
TUpdateFileOps& UpdateFileOps() {
    static TUpdateFileOps ops = DefaultUpdateFileOps();
    return ops;
}

namespace {
std::string WithSlash(const std::string& dir) {
    return !dir.empty() && dir.back() == '/' ? dir : dir + "/";
}

std::string StagedFolder(const std::string& programDir) {
    return UpdateFolder(programDir) + "new/";
}

// Its presence says that "new/" is complete: it is written after the last file and removed before
// the folder is touched.
std::string DoneMarker(const std::string& programDir) {
    return UpdateFolder(programDir) + "kesz.txt";
}

// Lies outside "update/" because ApplyStagedUpdate deletes that whole folder, while the list must
// last until the next start.
std::string BackupList(const std::string& programDir) {
    return WithSlash(programDir) + "update.old.lst";
}

// lstat also finds a link whose target is missing, which a rename or a create would still run
// into.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool MakeFolders(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories returns false when the folder is already there, so the outcome is judged
    // by what exists afterwards.
    return fs::is_directory(dir, ec);
}

// True when path, made normal, lies strictly inside folder (both absolute or both relative).
bool LiesInside(const fs::path& path, const fs::path& folder) {
    // Works on the text of the paths only and resolves no links. With folder "/opt/velm",
    // "/opt/velm/../x" becomes "/opt/x", which differs at "velm" and is refused. Whole elements
    // are compared, so "/opt/velm2/x" does not pass as a child either.
    const fs::path p = path.lexically_normal();
    const fs::path f = folder.lexically_normal();
    auto [fEnd, pIt] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    if (pIt == p.end()) return false;
    // A trailing "/" of the folder is an empty last element.
    return fEnd == f.end() || (std::next(fEnd) == f.end() && fEnd->empty());
}

// Fd is open exactly while Count is above 0. The count lets DownloadAndStageUpdate hold the lock
// around StageUpdatePackage, which takes it as well.
struct TProcessLock {
    int Count = 0;
    int Fd = -1;
};
TProcessLock& Lock() {
    static TProcessLock lock;
    return lock;
}
} // namespace

std::string UpdateFolder(const std::string& programDir) {
    return WithSlash(programDir) + "update/";
}

// Tries a real create and delete, since permission bits alone do not show a read-only file system.
// The folder is removed again if empty, so the test leaves no trace; a staged update in it keeps
// it in place.
bool IsFolderWritable(const std::string& programDir) {
    const std::string folder = UpdateFolder(programDir);
    if (!MakeFolders(folder)) return false;
    const std::string probe = folder + "irhato.tmp";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    const bool removed = ::unlink(probe.c_str()) == 0;
    ::rmdir(folder.c_str()); // only when empty
    return removed;
}

bool AcquireUpdateLock(const std::string& programDir) {
    TProcessLock& lock = Lock();
    if (lock.Count > 0) {
        ++lock.Count;
        return true;
    }
    if (!MakeFolders(UpdateFolder(programDir))) return false;
    const std::string file = UpdateFolder(programDir) + "lock";
    // O_CLOEXEC matters here: a flock belongs to the open file, so a child process that inherited
    // the descriptor would keep the lock after this program let go.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    lock.Fd = fd;
    lock.Count = 1;
    return true;
}

// Each successful AcquireUpdateLock needs one call, with the same programDir, as the lock file's
// path is built from it again. Only the call that brings the count to 0 gives up the lock.
void ReleaseUpdateLock(const std::string& programDir) {
    TProcessLock& lock = Lock();
    if (lock.Count <= 0) return;
    if (--lock.Count > 0) return;
    // Unlinked while still held, so no other taker ever loses a lock file it just locked.
    ::unlink((UpdateFolder(programDir) + "lock").c_str());
    ::close(lock.Fd);
    lock.Fd = -1;
}

// Tries the lock on a descriptor of its own and lets go at once by closing it. flock conflicts
// between separate opens even within one process, so a lock held here also gives true. A lock file
// that cannot be opened counts as held.
bool IsUpdateLockedElsewhere(const std::string& programDir) {
    const std::string file = UpdateFolder(programDir) + "lock";
    if (!Exists(file)) return false;
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return true;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

void DeleteFolderTree(const std::string& folder) {
    std::error_code ec;
    if (fs::is_symlink(folder, ec)) return; // not a folder of ours
    fs::remove_all(folder, ec);
}

// Only the text before the first dot counts, in any case: "nul.txt" and "Com1.dat" are reserved,
// "COM0" and "COM10" are not.
bool IsReservedDeviceName(const std::string& part) {
    std::string s = UpperAscii(part);
    const size_t dot = s.find('.');
    if (dot != std::string::npos) s.resize(dot);
    s = Trim(s);
    if (s == "CON" || s == "PRN" || s == "AUX" || s == "NUL") return true;
    return s.size() == 4 && (s.starts_with("COM") || s.starts_with("LPT")) && s[3] >= '1' && s[3] <= '9';
}

// Both slashes separate parts, because ExtractAll turns "\" into "/". Empty parts are let through,
// since a folder entry such as "lib/" ends with one; "a/../b" is refused for its middle part.
bool IsSafeArchiveEntryName(const std::string& name) {
    if (name.empty() || name.find(':') != std::string::npos || name[0] == '/' || name[0] == '\\')
        return false;
    std::vector<std::string> parts(1);
    for (char c : name) {
        if (c == '/' || c == '\\')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    for (const std::string& p : parts) {
        if (p.empty()) continue;
        if (p == "." || p == ".." || p.back() == ' ' || p.back() == '.' || IsReservedDeviceName(p))
            return false;
    }
    // Such an entry would be installed over the updater's own folder or its list of backups.
    const std::string first = UpperAscii(parts.front());
    return first != "UPDATE" && first != "UPDATE.OLD.LST";
}

namespace {
// zip_discard closes the archive without writing anything back; it is only read here.
struct TZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct TZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Carries the text of a failed step up to StageUpdatePackage, which catches it, adds its own
// introduction and returns it in error.
struct EStage : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The Unix mode of an entry stored on a Unix system, else 0.
unsigned EntryMode(zip_t* z, zip_uint64_t i) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    // For Unix entries the upper 16 bits hold the file mode: 0x81ED0000 gives 0x81ED, octal
    // 100755, a regular file with rights 0755. Entries from other systems give 0, which is no link
    // and gets the default rights.
    if (zip_file_get_external_attributes(z, i, 0, &opsys, &attr) != 0 || opsys != ZIP_OPSYS_UNIX) return 0;
    return attr >> 16;
}

void ExtractEntry(zip_t* z, zip_uint64_t i, const std::string& target, unsigned mode) {
    std::unique_ptr<zip_file_t, TZipFileCloser> in(zip_fopen_index(z, i, 0));
    if (!in) throw EStage(zip_strerror(z));
    // Never group- or world-writable, whatever the package stores: at most 0755 for an executable.
    unsigned perms = (mode & 0777) ? (mode & 0777) : 0644;
    // 0777 has an execute bit and becomes 0755; 0666 becomes 0644; 0600 stays 0600, as bits are
    // only taken away.
    perms &= (perms & 0111) ? 0755u : 0644u;
    const int fd = UpdateFileOps().CreateFile(target, perms);
    if (fd < 0) throw EStage(std::strerror(errno));
    std::vector<char> buf(1 << 16);
    // Errors are collected and not thrown inside the loop, because the plain descriptor must be
    // closed first. The first failure is the one reported.
    std::string failure;
    for (;;) {
        const zip_int64_t n = zip_fread(in.get(), buf.data(), buf.size());
        if (n < 0) {
            failure = zip_file_strerror(in.get());
            break;
        }
        if (n == 0) break;
        // write may take fewer bytes than offered, so the rest is offered again from done. An
        // interruption by a signal is no error and repeats the same call.
        for (zip_int64_t done = 0; done < n;) {
            const ssize_t w = ::write(fd, buf.data() + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                failure = std::strerror(errno);
                break;
            }
            done += w;
        }
        if (!failure.empty()) break;
    }
    // The stored bits win over the umask, so an installed executable stays executable.
    if (failure.empty() && ::fchmod(fd, perms) != 0) failure = std::strerror(errno);
    // close can be the first call to report a failed write, so its result counts too.
    if (::close(fd) != 0 && failure.empty()) failure = std::strerror(errno);
    if (!failure.empty()) throw EStage(failure);
}

// names[i] must be the archive's entry i, as the index is used to open it, and no name may be
// empty, or rel.back() would be undefined. IsSafeArchiveEntryName has refused empty names before
// this runs.
void ExtractAll(zip_t* z, const std::vector<std::string>& names, const std::string& newDir) {
    for (size_t i = 0; i < names.size(); ++i) {
        std::string rel = names[i];
        std::replace(rel.begin(), rel.end(), '\\', '/');
        const std::string target = newDir + rel;
        // A second barrier behind the name check: the joined path itself must stay below newDir.
        if (!LiesInside(target, newDir)) throw EStage(names[i]);
        if (rel.back() == '/') {
            if (!MakeFolders(target)) throw EStage(std::strerror(errno));
            continue;
        }
        // An archive need not list a folder before the files in it, so the parents are made for
        // each file.
        if (!MakeFolders(fs::path(target).parent_path().string())) throw EStage(std::strerror(errno));
        ExtractEntry(z, i, target, EntryMode(z, i));
    }
}
} // namespace

bool StageUpdatePackage(const std::string& zipPath, const std::string& programDir, const std::string& version,
                        std::string& error) {
    error.clear();
    if (!AcquireUpdateLock(programDir)) {
        error = "A program egy másik példánya éppen frissítést tölt le.";
        return false;
    }
    const std::string newDir = StagedFolder(programDir);
    bool ok = false;
    ::unlink(DoneMarker(programDir).c_str());
    // The marker is already gone at this point, so an interruption from here on leaves no marker
    // beside a half-filled folder.
    if (Exists(newDir)) DeleteFolderTree(newDir);
    if (!MakeFolders(newDir)) {
        error = "A programmappa nem írható: " + programDir;
    } else {
        try {
            int zerr = 0;
            std::unique_ptr<zip_t, TZipCloser> z(zip_open(zipPath.c_str(), ZIP_RDONLY, &zerr));
            if (!z) {
                // A failed zip_open returns no archive that could be asked for its message, only a
                // code, which needs an error object of its own to become text.
                zip_error_t ze;
                zip_error_init_with_code(&ze, zerr);
                std::string msg = zip_error_strerror(&ze);
                zip_error_fini(&ze);
                throw EStage(msg);
            }
            const zip_int64_t count = zip_get_num_entries(z.get(), 0);
            std::vector<std::string> names;
            for (zip_int64_t i = 0; i < count; ++i) {
                const char* n = zip_get_name(z.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
                // An entry whose name cannot be read gets an empty one, which the check below
                // refuses. It keeps its place, so positions in names still match the archive.
                names.emplace_back(n ? n : "");
            }
            if (names.empty()) {
                error = "A frissítőcsomag üres.";
            } else {
                // All names are checked before the first file is written, so one bad name or link
                // refuses the whole package with nothing extracted.
                for (size_t i = 0; i < names.size() && error.empty(); ++i)
                    if (!IsSafeArchiveEntryName(names[i]) || S_ISLNK(EntryMode(z.get(), i)))
                        error = "A frissítőcsomag tiltott fájlnevet tartalmaz: " + names[i];
                if (error.empty()) {
                    ExtractAll(z.get(), names, newDir);
                    std::string writeError;
                    // Must stay the last step: ApplyStagedUpdate takes the marker as proof of a
                    // complete extraction.
                    if (!WriteFileAtomic(DoneMarker(programDir), version + "\r\n", writeError))
                        throw EStage(writeError);
                    ok = true;
                }
            }
        } catch (const std::exception& e) {
            error = std::string("A frissítőcsomag nem bontható ki: ") + ExceptionText(e);
        }
        // Removes what a failed extraction left; the marker has not been written in that case.
        if (!ok) DeleteFolderTree(newDir);
    }
    ReleaseUpdateLock(programDir);
    return ok;
}

// An absent, empty or malformed marker gives an empty text, which ApplyStagedUpdate treats as
// nothing staged.
std::string ReadStagedVersion(const std::string& programDir) {
    std::string content;
    if (!ReadFileBytes(DoneMarker(programDir), content)) return {};
    const std::vector<std::string> lines = TextLines(content);
    if (lines.empty()) return {};
    std::string v = Trim(lines.front());
    return IsValidVersion(v) ? v : std::string();
}

namespace {
// Relative paths of the files under root, with "/" between folder names.
void ListFiles(const fs::path& root, std::vector<std::string>& out) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Only regular files are listed, so an empty folder in the package is not created in the
        // program folder.
        if (it->is_regular_file(ec) && !it->is_symlink(ec))
            out.push_back(it->path().lexically_relative(root).generic_string());
    }
}

// Rewrites the whole file through WriteFileAtomic. If the existing list cannot be read it fails
// and does not start a new one, which would forget earlier backups.
bool AppendLine(const std::string& file, const std::string& line) {
    std::string content;
    if (Exists(file) && !ReadFileBytes(file, content)) return false;
    if (!content.empty() && content.back() != '\n') content += "\r\n";
    content += line + "\r\n";
    std::string err;
    return WriteFileAtomic(file, content, err);
}

// One completed swap, kept for the rollback. Backup is empty when the program folder had no
// earlier file of that name.
struct TInstalled {
    std::string Target, Backup;
};
} // namespace

// Returns auNothing, auInstalled or auFailed; error has a text only for auFailed. Each file is
// swapped by renames, and done records the finished swaps so that a later failure can undo them.
int32_t ApplyStagedUpdate(const std::string& programDir, const std::string& currentVersion,
                          std::string& stagedVersion, std::string& error) {
    error.clear();
    stagedVersion.clear();
    if (IsUpdateLockedElsewhere(programDir)) return auNothing;
    const std::string updateDir = UpdateFolder(programDir);
    stagedVersion = ReadStagedVersion(programDir);
    // A staged "2.1" with "2.1" already running compares as 0 and is discarded. The first start
    // after an installation also comes this way, and its backups are deleted here.
    if (stagedVersion.empty() || CompareVersions(stagedVersion, currentVersion) <= 0) {
        // The folder goes first, because CleanupPreviousUpdate does nothing while the marker in it
        // exists.
        if (Exists(updateDir)) DeleteFolderTree(updateDir);
        CleanupPreviousUpdate(programDir);
        return auNothing;
    }
    const std::string dir = WithSlash(programDir);
    const std::string newDir = StagedFolder(programDir);
    const TUpdateFileOps& ops = UpdateFileOps();
    std::vector<std::string> files;
    ListFiles(newDir, files);
    std::vector<TInstalled> done;
    bool ok = !files.empty();
    if (!ok) error = "A kicsomagolt frissítés üres.";
    for (size_t i = 0; ok && i < files.size(); ++i) {
        const std::string source = newDir + files[i];
        const std::string target = dir + files[i];
        MakeFolders(fs::path(target).parent_path().string());
        std::string backup;
        if (Exists(target)) {
            backup = target + ".old";
            // An old backup that cannot be deleted makes the name move on: "velm.old", then
            // "velm.1.old", "velm.2.old". Each ends in ".old", which the cleanup requires.
            for (int n = 1; Exists(backup) && !ops.Remove(backup); ++n)
                backup = target + "." + std::to_string(n) + ".old";
            // The backup is listed before it is made. An interruption in between leaves a line for
            // a file that does not exist, which the cleanup skips; the other order could leave a
            // backup nobody deletes.
            if (!AppendLine(BackupList(programDir), backup) || !ops.Rename(target, backup)) {
                error = "A fájl nem cserélhető: " + target;
                ok = false;
                break;
            }
        } else if (Exists(target + ".old")) {
            // The target is absent but a backup is there, as after a stop between the two renames
            // below. Taking it as this file's backup lets a failure put it back.
            backup = target + ".old";
        }
        if (!ops.Rename(source, target)) {
            // This file is not in done yet, so the rollback below would miss it and its backup
            // must return here.
            if (!backup.empty()) ops.Rename(backup, target);
            error = "A fájl nem írható: " + target;
            ok = false;
            break;
        }
        done.push_back({target, backup});
    }
    // Undoes the swaps from last to first: the new file is removed, then the backup takes its name
    // back.
    if (!ok)
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            ops.Remove(it->Target);
            if (!it->Backup.empty()) ops.Rename(it->Backup, it->Target);
        }
    // Runs after a failure too, so the same package is not tried again at each start; it has to be
    // downloaded anew.
    DeleteFolderTree(updateDir);
    // After a good installation the backups stay until the new version has started once: on
    // Linux even the running program's files could be deleted at once.
    if (!ok) CleanupPreviousUpdate(programDir);
    return ok ? auInstalled : auFailed;
}

// Deletes the backups named in the list. The list is an ordinary file, so each line must pass
// several tests before anything is deleted, and a line that fails one is dropped.
void CleanupPreviousUpdate(const std::string& programDir) {
    const std::string list = BackupList(programDir);
    if (Exists(DoneMarker(programDir)) || !IsRegularFile(list)) return;
    std::string content;
    if (!ReadFileBytes(list, content)) return;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(programDir), ec);
    std::string kept;
    for (const std::string& raw : TextLines(content)) {
        const std::string line = Trim(raw);
        if (line.empty()) continue;
        const fs::path p(line);
        // Only a backup that, made normal and with its links resolved, lies in the program folder.
        if (!p.is_absolute() || !LiesInside(p, programDir)) continue;
        std::string ext = UpperAscii(p.extension().string());
        // Only the last extension counts, so "velm.1.old" passes. A backup that is already gone,
        // for example renamed back by a rollback, is skipped here.
        if (ext != ".OLD" || !IsRegularFile(line)) continue;
        const fs::path real = fs::weakly_canonical(p.lexically_normal(), ec);
        // Catches a linked folder inside the program folder: if "/opt/velm/x" points to "/srv",
        // the line "/opt/velm/x/a.old" resolves to "/srv/a.old" and is left alone.
        if (ec || !LiesInside(real, root)) continue;
        // A backup that cannot be deleted yet stays in the list and is tried again at a later
        // cleanup.
        if (!UpdateFileOps().Remove(line)) kept += line + "\r\n";
    }
    std::string err;
    if (kept.empty())
        ::unlink(list.c_str());
    else
        WriteFileAtomic(list, kept, err);
}

std::string InstallRecordFile() {
    return AppDataFolder() + "/VELM/telepites.txt";
}

// Updates the version in the installation record, and only if that record belongs to this program
// folder; without a record, or with another location, nothing changes. A failed write is ignored.
void RegisterUninstallVersion(const std::string& programDir, const std::string& version) {
    std::string content;
    if (!ReadFileBytes(InstallRecordFile(), content)) return;
    const auto strip = [](std::string s) {
        while (s.size() > 1 && s.back() == '/') s.pop_back();
        return s;
    };
    std::vector<std::string> lines = TextLines(content);
    std::string location;
    for (const std::string& l : lines)
        if (l.starts_with("location=")) location = l.substr(9);
    // Trailing slashes are ignored, so "/opt/velm/" matches "/opt/velm". strip keeps a lone "/".
    if (location.empty() || strip(location) != strip(programDir)) return;
    std::string out;
    bool name = false, ver = false;
    for (const std::string& l : lines) {
        // Other lines keep their order and text. A name or version line that was absent is added
        // at the end.
        if (l.starts_with("name=")) {
            out += "name=VELM " + version + "\n";
            name = true;
        } else if (l.starts_with("version=")) {
            out += "version=" + version + "\n";
            ver = true;
        } else {
            out += l + "\n";
        }
    }
    if (!name) out += "name=VELM " + version + "\n";
    if (!ver) out += "version=" + version + "\n";
    std::string err;
    WriteFileAtomic(InstallRecordFile(), out, err);
}

namespace {
bool SpawnDetached(const std::string& exe, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::string arg0 = exe;
    argv.push_back(arg0.data());
    // posix_spawn wants pointers to writable text, so the arguments are copied. The copy is
    // complete before its addresses are taken and must live until the call returns.
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // 0 only says that the process was created. It is not waited for, so a program that fails soon
    // after its start still counts as started.
    return rc == 0;
}

// Read at load time: an installation renames the running image, and the path must stay the
// program's own name, which then holds the new version.
const std::string StartExecutable = [] {
    std::error_code ec;
    return fs::read_symlink("/proc/self/exe", ec).string();
}();

// Built on first use, so it is ready whatever the order in which globals are initialised.
TProgramLauncher& Launcher() {
    static TProgramLauncher launcher = SpawnDetached;
    return launcher;
}
} // namespace

// An empty launcher brings back the normal one, so Launcher() always holds something that can be
// called.
void SetProgramLauncher(TProgramLauncher launcher) {
    Launcher() = launcher ? std::move(launcher) : TProgramLauncher(SpawnDetached);
}

bool RelaunchProgram(bool withArguments) {
    // The path is empty when the link in /proc could not be read at load time; there is nothing to
    // start then.
    if (StartExecutable.empty()) return false;
    return Launcher()(StartExecutable, withArguments ? CommandLineParams() : std::vector<std::string>{});
}
