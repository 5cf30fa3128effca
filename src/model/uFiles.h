#pragma once
// Files, the environment and the command line.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// A file a write made, as it stood just before it took its name, and the disk's own clock once it
// had the name: the status-change time the rename gave it (0 where the disk tells none, or another
// file stood at the name at once). A file time the disk's clock has passed by its step cannot be
// given to a later write, whatever the program's own clock says.
struct TWrittenFile {
    struct stat State {};
    int64_t ClockNs = 0;
};

// Writes content to a temporary of its own in the target's folder (created exclusively), flushes
// it to disk, renames it over the target and flushes the folder: a crash at any moment leaves
// either the old or the new file, and saves running at the same time never share a temporary.
// A symbolic link at fileName stays; the file it resolves to is replaced. Before it writes, the
// temporaries that crashed writers of the same target left behind are removed, so they never take
// the room of this save: a temporary names its writer (WriterTag), and goes only when that writer
// is known to have ended or the temporary is old by the disk's own clock (LeftoverAgeNs); one of
// a running save, on this machine or another, is never touched. No descriptor of the temporary is
// open at its rename (a file server refuses to rename an open file), and the old file keeps a
// second name until the new one stands: a hard link, or where the disk takes none, the old file
// renamed aside just before. A rename that fails is checked: an old file the disk removed on the
// way is put back, or the fragment says where the old and the new version now are; a temporary
// another save took away is told as such. False with a lower-case Hungarian fragment in errorText
// on failure; the target then keeps its old content. The fragment names the file ("a fájl nem
// írható: " or "a fájl nem hozható létre: " + fileName) and adds in parentheses what the user can
// act on when the system tells it: a full disk or quota, a file larger than the limit, a read-only
// file or drive, a folder on the way that may not be entered, a link that points round in a
// circle, a folder or device standing at the name. A folder that takes no new file (the file
// itself may be writable), or that does not exist, is told as such, naming the folder: see
// IsFolderRefusal. A name the disk refuses where the folder takes others is told as a refused
// name, with its characters: see IsNameRefusal.
// The new file keeps the old one's mode and group, and its owner where the saver may give it (a
// member of a group may give a file that group); when the group cannot be kept the file is saved
// all the same and the innermost TSaveNotices of the thread hears of it.
// written, when given, gets the new file as it stood just before it took its name (what the stamp
// of a save is made from, uFileStamp).
bool WriteFileAtomic(const std::string& fileName, std::string_view content, std::string& errorText,
                     TWrittenFile* written = nullptr);
// The clock the disks take file times from, in nanoseconds since 1970: the kernel's coarse clock,
// which the times of a local disk follow, asked of the kernel itself (a clock the program is given,
// as a test gives one, is not the disk's). A write after a reading of it gets no earlier time on a
// local disk; a shared one keeps the server's time (OnSharedDisk).
int64_t FileClockNs();
// Whether the disk of path (of its folder, for a file not there yet) may answer from a cache or
// for another machine: a network file system (NFS, SMB, ...) or one served through FUSE (sshfs,
// smbnetfs, a stick's driver). A look at a path there may be an old answer, a lock taken there
// binds only this machine, and its file times follow the server's clock.
bool OnSharedDisk(const std::string& path);
// Who writes a temporary or holds a save lock: this machine since its start, and this process. In
// the names of temporaries and in lock files; no "." and no "/" in it.
std::string WriterTag();
// The writer of tag ran on this machine and has ended since, or the machine started again since:
// what it left may go. False for a writer of another machine, one that still runs, or no tag.
bool WriterKnownGone(std::string_view tag);
// How old, by the disk's own clock, a temporary or save lock of a writer not known gone must be to
// be taken for a crashed one's: far beyond the length of any save.
constexpr int64_t LeftoverAgeNs = int64_t(600) * 1'000'000'000;
// Checks a save makes just before it renames its files into place, one per save lock the thread
// holds (uSaveLock): each gets a target and returns "" to go on, or the lower-case fragment that
// stops the save with nothing written.
using TRenameCheck = std::function<std::string(const std::string& target)>;
std::vector<const TRenameCheck*>& RenameChecks();
// Whether a message holds the fragment of a save refused because the target's folder takes no new
// file or is gone: saving under another name elsewhere is the way out.
bool IsFolderRefusal(std::string_view message);
// Whether a message holds the fragment of a name the disk refuses, though the folder takes others
// (a ":" or "?" on a FAT or exFAT stick): saving under another name is the way out.
bool IsNameRefusal(std::string_view message);
// A save's message about a folder that does not exist, told as one that is no longer there: for a
// file that was read or written in it before. Other messages stay as they are.
std::string FolderNoLongerThere(std::string message);

// What saves said that went through but could not keep all that the old file had (its group),
// while one lives on this thread; the innermost one hears it. Without one nothing is said.
class TSaveNotices {
public:
    TSaveNotices();
    ~TSaveNotices();
    TSaveNotices(const TSaveNotices&) = delete;
    TSaveNotices& operator=(const TSaveNotices&) = delete;
    // Each notice capitalised and closed by a full stop, one a line; "" when there is none.
    std::string Text() const;
    std::vector<std::string> Items; // lower-case fragments naming the file
    // Where a save's notice goes: to the innermost live collector of the thread.
    static void Tell(std::string notice);

private:
    TSaveNotices* Outer;
};

// Makes a folder with the folders above it that are missing. False with a lower-case fragment
// ("a mappa nem hozható létre: " + folder) that says why when the system tells it: a folder above
// that takes no new folder or may not be entered, a file standing at a folder's name, a name the
// disk refuses, a read-only or full drive.
bool EnsureFolder(const std::string& folder, std::string& errorText);

// What the file system answers about a file to be opened for reading.
enum TFileProbe : int {
    fpFile,       // a regular file this user may read
    fpMissing,    // no such file (or a folder on the way is missing)
    fpFolder,     // a folder stands at the name
    fpDevice,     // a device, a pipe or a socket: nothing a reader takes
    fpNoEntry,    // a folder on the way may not be entered
    fpLinkLoop,   // symbolic links that point round in a circle
    fpUnreadable, // a regular file this user may not read
    fpFailed      // another error of the system
};
// reason: a lower-case Hungarian text for every answer but fpFile (empty then).
TFileProbe ProbeFileToRead(const std::string& path, std::string& reason);
// " (" + reason + ")" for a file that a reader could not read, when the file system tells why;
// empty when the file looks readable (its content was at fault).
std::string ReadFailureSuffix(const std::string& path);

// The name a save dialog proposes for a title (a map's, a frame's, a report's) and its suffix: the
// bytes that cannot stand in a file name ("/" and NUL) become "_", and a title longer than a name
// may be is cut at a character's boundary so that the suffix still fits.
std::string FileNameFromTitle(std::string_view title, std::string_view suffix = {});
// Removes a file this program has just closed or read. A FUSE client lets a file go only after
// close returns, and a file server removes no open file: there the removal is tried again for a
// moment.
void RemoveClosedFile(const std::string& path);
// The fragment of a write into fileName that failed with the system's error err ("a fájl nem
// írható: " and the reason, as WriteFileAtomic tells it).
std::string WriteFailureText(const std::string& fileName, int err);
// WriteFileAtomic that throws EVelmError with the file system's message, capitalised, on failure.
void WriteFileAtomicOrRaise(const std::string& fileName, std::string_view content);
// Throws EVelmError with a fragment of the writers above, capitalised and closed by a full stop.
[[noreturn]] void RaiseWriteError(std::string errorText);
// The fragment as a sentence: capitalised and closed by a full stop.
std::string FragmentSentence(std::string errorText);
// The folder a file stands in, "." for a bare name.
std::string FolderOf(const std::string& fileName);
// The temporary names WriteFileAtomic uses for fileName start with this (in the same folder).
std::string AtomicTempPrefix(const std::string& fileName);

// Files that replace their targets together (the members of a Shape set), or a file that another
// writer fills by name (a database). Each member goes to a temporary of its own as WriteFileAtomic's
// does, named after its writer; only Commit touches the targets: it makes the checks of the save
// locks held (RenameChecks), gives every old file a second name, closes what it holds of the
// temporaries, renames the members one right after the other and flushes their folders, and on any
// failure on that road puts every old file back. A set dropped before its Commit removes its
// temporaries and leaves the targets as they were. A kill during Commit's renames (a few system
// calls) can leave some targets new and some old; the next write of those targets removes the
// temporaries left. Errors are the lower-case fragments of WriteFileAtomic, naming the member;
// after a failed Add or Reserve, Commit fails too, with that member's error.
class TAtomicFileSet {
public:
    TAtomicFileSet() = default;
    ~TAtomicFileSet();
    TAtomicFileSet(const TAtomicFileSet&) = delete;
    TAtomicFileSet& operator=(const TAtomicFileSet&) = delete;
    // A member with its whole content, written and flushed now. Members take their names in the
    // order they were added.
    bool Add(const std::string& fileName, std::string_view content, std::string& errorText);
    // A member whose empty temporary (tempName; the target's permissions) the caller fills and
    // closes before Commit, which flushes it.
    bool Reserve(const std::string& fileName, std::string& tempName, std::string& errorText);
    // Once: the set is empty afterwards, whatever the outcome. written, when given, gets each
    // member as it stood before the renames, in the order added.
    bool Commit(std::string& errorText, std::vector<TWrittenFile>* written = nullptr);

private:
    struct TMember {
        std::string FileName; // as given, for the messages
        std::string Target;   // where symbolic links lead
        std::string Temp;
        int LockFd = -1; // against cleaners that go by locks alone; closed before the rename
        bool Reserved = false;
        bool Renamed = false;
        bool Existed = false;
        std::string Aside;          // the old file's second name while Commit runs
        bool AsideByRename = false; // no hard link here: the old file is renamed aside just before
        bool MovedAside = false;
        bool Kept = false; // the temporary holds work the failure's message points to
    };
    bool Begin(const std::string& fileName, int& fd, std::string& errorText);
    // After the rename of m failed with err: the old file back where the disk took it away, and
    // the fragment that tells it.
    std::string FailedRename(TMember& m, int err);
    void RollBack();
    // Removes what is not in place (temporaries, second names) and lets the locks go.
    void Release();
    std::vector<TMember> Members;
    std::string Failure; // of a member: Commit puts nothing in place and tells it
};

// The system calls of WriteFileAtomic; tests swap one for a failing one.
struct TSaveSysCalls {
    int (*Open)(const char* path, int flags, mode_t mode);
    ssize_t (*Write)(int fd, const void* data, size_t size);
    int (*Fchmod)(int fd, mode_t mode);
    int (*Fsync)(int fd);
    int (*Close)(int fd);
    int (*Stat)(const char* path, struct stat* st);
    int (*Rename)(const char* from, const char* to);
    int (*Link)(const char* from, const char* to);
    int (*Flock)(int fd, int operation); // the save lock (uSaveLock)
    int (*Fchown)(int fd, uid_t owner, gid_t group);
};
TSaveSysCalls& SaveSysCalls();
// The real system calls.
TSaveSysCalls DefaultSaveSysCalls();
// Writes all of content to fd through SaveSysCalls; false when a write fails.
bool WriteAllBytes(int fd, std::string_view content);
// The state of the open file fd; where shared (OnSharedDisk) asked of the server, whatever a
// network or FUSE client keeps of it: its size too, at which the reads would otherwise stop.
bool FileStateFresh(int fd, bool shared, struct stat& st);
// The file at path opened for reading without blocking (-1 when it cannot be), st its state as
// FileStateFresh gives it.
int OpenFileFresh(const std::string& path, struct stat& st);
// Reads a whole regular file (on a shared disk all of it, as the server has it); false when it is
// missing, not a regular file or unreadable.
bool ReadFileBytes(const std::string& fileName, std::string& content);
// Reads fd from where it stands to its end, expecting sizeHint bytes (a file that grew meanwhile is
// read to its new end); false on a read error.
bool ReadToEnd(int fd, std::string& content, size_t sizeHint);

// The file a chain of symbolic links at fileName ends in (which need not exist yet): the one a save
// replaces. False for a chain that does not end.
bool ResolveFinalLink(const std::string& fileName, std::string& resolved);

// The file's path from the root, made from the current folder when relative (".." and "." folded,
// links kept); an empty name stays empty. A name that keeps naming one file whatever folder the
// program runs in later.
std::string AbsoluteFilePath(const std::string& fileName);

// The two paths name the same place: the same text once made absolute and followed through links,
// or two names the file system takes for one file (SameFileOtherCase, or one file identity).
bool SameFilePath(const std::string& a, const std::string& b);
// Two spellings of one path that differ in letter case alone and that the disk takes for one file:
// a disk that ignores letter case (FAT, exFAT, a Windows share) finds the file by both and lists
// one name for them in its folder. The file identity does not tell it there: exFAT through FUSE
// gives each spelling an inode of its own. The disk is asked only about such spellings, so that a
// path out of reach never holds up a comparison of other names.
bool SameFileOtherCase(const std::string& a, const std::string& b);

// The text after the last "/" or "\\": names from archives and other systems use either separator.
std::string_view BaseNameOf(std::string_view name);

std::string GetEnvUtf8(const char* name);

// The command line without the program name; main sets it, else it is read from the process.
void SetCommandLineParams(std::vector<std::string> params);
const std::vector<std::string>& CommandLineParams();
// The rest of the first parameter that begins with prefix (case-sensitive); "" when none does.
std::string ParamValue(std::string_view prefix);
std::string ParamValue(std::string_view prefix, const std::vector<std::string>& params);
