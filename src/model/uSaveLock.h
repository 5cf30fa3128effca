#pragma once
// Saves that first check that their target is still what the document last saw of it: the check
// and the rename that follows are one step against every other VELM on the machine.
#include "model/uFileStamp.h"

#include <functional>
#include <string>
#include <sys/types.h>

// How long a save waits for another program's save into the same folder before it says so: far
// beyond the tenths of a second the largest map's save holds the folder.
constexpr int SaveLockPatienceMs = 1500;

// How a save waits for the folder's lock while another program holds it.
struct TSaveLockWait {
    int PatienceMs = SaveLockPatienceMs;
    // Called between the tries: a window keeps painting meanwhile.
    std::function<void()> Idle;
    // Called with the folder each time the patience ran out: true waits as long again; false, or
    // none given, gives the save up.
    std::function<bool(const std::string& folder)> WaitAgain;
};

// Waits for the lock of the folder a save of fileName renames in (symbolic links to the file
// followed), and holds it until Release or the end of its life. The folder stands still while its
// files are replaced, and the lock ends with the process that holds it, a crashed one too. A
// thread that holds the folder's lock already takes it again without waiting. Where no lock can be
// had (a folder that cannot be opened, some network folders) the save goes on without one. Another
// program that holds the lock past the wait (stopped, or writing to a hung drive) gives the save up.
// On a shared disk (OnSharedDisk), whose folder lock binds this machine alone, the server keeps
// the lock too: a lock file made exclusively beside the file (SaveLockFileOf), naming its writer,
// and checked again just before the save's rename (a lock another save took over stops the save,
// nothing written). A lock file is a crashed writer's only when that writer is known gone or it is
// older than SaveLockStaleNs by the disk's clock; while another writer holds it the wait above
// holds, and the folder the wait is told names that writer's machine. Where the folder takes no
// lock file the save goes on, and is told by its own write why the folder takes no file, or the
// save's notices (TSaveNotices) say that a save of another machine at the same time is not seen.
class TSaveLock {
public:
    explicit TSaveLock(const std::string& fileName, const TSaveLockWait& wait = {});
    ~TSaveLock();
    TSaveLock(const TSaveLock&) = delete;
    TSaveLock& operator=(const TSaveLock&) = delete;
    void Release();
    // Another program held the folder past the wait: nothing may be written.
    bool GaveUp() const { return Gave; }

private:
    // Waits for the folder's lock; false when the wait gave up.
    bool TakeFolderLock(const std::string& folder, const TSaveLockWait& wait);
    // Waits for the lock file of target; false when the wait gave up.
    bool TakeLockFile(const std::string& target, const std::string& folder, const TSaveLockWait& wait);
    void ReleaseLockFile();
    bool Held = false;
    bool Gave = false;
    dev_t Dev = 0;
    ino_t Ino = 0;
    std::string LockTarget; // the target whose lock file this one holds
};

// How old by the disk's clock the lock file of a writer not known gone must be to be taken for a
// crashed one's: far beyond the seconds a save holds it. A save that still runs after its lock was
// taken over writes nothing.
constexpr int64_t SaveLockStaleNs = int64_t(120) * 1'000'000'000;
// The lock file of a save of target (the file links lead to), beside it.
std::string SaveLockFileOf(const std::string& target);

// The fragment a save given up at the lock of folder tells.
std::string SaveLockBusyText(const std::string& folder);

// Calls write with the save lock of fileName held, when the file is still what known saw of it
// (an empty stamp: nothing to compare). Otherwise overwrite asks, with the lock let go so that no
// other save waits for the answer; yes takes the lock again and writes, unless yet another save
// changed the file meanwhile, which asks again. False when overwrite declined or the lock's wait
// gave up: nothing written. Exceptions of write pass through, the lock let go.
bool WriteUnlessChanged(const std::string& fileName, TFileStamp known, const std::function<bool()>& overwrite,
                        const std::function<void()>& write, const TSaveLockWait& wait = {});
