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
    bool Held = false;
    bool Gave = false;
    dev_t Dev = 0;
    ino_t Ino = 0;
};

// The fragment a save given up at the lock of folder tells.
std::string SaveLockBusyText(const std::string& folder);

// Calls write with the save lock of fileName held, when the file is still what known saw of it
// (an empty stamp: nothing to compare). Otherwise overwrite asks, with the lock let go so that no
// other save waits for the answer; yes takes the lock again and writes, unless yet another save
// changed the file meanwhile, which asks again. False when overwrite declined or the lock's wait
// gave up: nothing written. Exceptions of write pass through, the lock let go.
bool WriteUnlessChanged(const std::string& fileName, TFileStamp known, const std::function<bool()>& overwrite,
                        const std::function<void()>& write, const TSaveLockWait& wait = {});
