#pragma once
// Staged program updates: a verified package unpacked into "update/new/" beside the program and
// moved into the program folder at the next start, before the main window exists. Replaced files
// stay as backups (listed in "update.old.lst") until a later start deletes them; a failed
// installation puts every replaced file back.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Set when the user chose to restart into a downloaded update; read after the message loop.
extern bool RestartAfterExit;

enum TApplyUpdateResult : int32_t { auNothing = 0, auInstalled = 1, auFailed = 2 };

// The file operations the installation can fail in; tests make one fail at a chosen step.
struct TUpdateFileOps {
    std::function<bool(const std::string& from, const std::string& to)> Rename;
    std::function<bool(const std::string& path)> Remove;
    // Creates (or truncates) a file of an extracted entry; the descriptor, or -1.
    std::function<int(const std::string& path, unsigned mode)> CreateFile;
};
TUpdateFileOps& UpdateFileOps();
TUpdateFileOps DefaultUpdateFileOps();

// Holds a file open for reading the way a running program holds its files on Windows, where they
// can be neither renamed nor deleted: the default Rename and Remove refuse a held file (matched by
// device and inode, so any name of it). The flock on it shows the hold to other processes.
class THeldUpdateFile {
public:
    explicit THeldUpdateFile(const std::string& path);
    ~THeldUpdateFile() { Close(); }
    THeldUpdateFile(const THeldUpdateFile&) = delete;
    THeldUpdateFile& operator=(const THeldUpdateFile&) = delete;
    bool IsOpen() const { return FFd >= 0; }
    void Close();

private:
    int FFd = -1;
};
bool IsHeldUpdateFile(const std::string& path);

// programDir with a trailing "/", then "update/".
std::string UpdateFolder(const std::string& programDir);
// True when a file can be created and deleted in the update folder.
bool IsFolderWritable(const std::string& programDir);

// The update lock ("update/lock", held with flock); one process may take it several times.
bool AcquireUpdateLock(const std::string& programDir);
void ReleaseUpdateLock(const std::string& programDir);
// True when another holder keeps the lock file locked.
bool IsUpdateLockedElsewhere(const std::string& programDir);

// Deletes a folder with everything in it; links are removed, never what they point to.
void DeleteFolderTree(const std::string& folder);

bool IsSafeArchiveEntryName(const std::string& name);
bool IsReservedDeviceName(const std::string& part);

// Unpacks the package at zipPath into "update/new/" and writes "update/kesz.txt" last.
bool StageUpdatePackage(const std::string& zipPath, const std::string& programDir, const std::string& version,
                        std::string& error);
// The version of a completely staged update, or "".
std::string ReadStagedVersion(const std::string& programDir);

// Installs a completely staged update newer than currentVersion into programDir.
int32_t ApplyStagedUpdate(const std::string& programDir, const std::string& currentVersion,
                          std::string& stagedVersion, std::string& error);
// Deletes the backups a previous installation left behind.
void CleanupPreviousUpdate(const std::string& programDir);

// The install record in the user's data folder ("VELM/telepites.txt", key=value lines).
std::string InstallRecordFile();
// Rewrites the record's name and version when it exists and names programDir as its location.
void RegisterUninstallVersion(const std::string& programDir, const std::string& version);

// The executable RelaunchProgram starts; tests replace the launcher.
using TProgramLauncher = std::function<bool(const std::string& exe, const std::vector<std::string>& args)>;
void SetProgramLauncher(TProgramLauncher launcher);
// Starts the program again (with this process's arguments when withArguments); true when the new
// process runs.
bool RelaunchProgram(bool withArguments);
