#pragma once
// Saves that first check that their target is still what the document last saw of it: the check
// and the rename that follows are one step against every other VELM on the machine.
#include "model/uFileStamp.h"

#include <functional>
#include <string>
#include <sys/types.h>

// Waits for the lock of the folder a save of fileName renames in (symbolic links to the file
// followed), and holds it until Release or the end of its life. The folder stands still while its
// files are replaced, and the lock ends with the process that holds it, a crashed one too. A
// thread that holds the folder's lock already takes it again without waiting. Where no lock can be
// had (a folder that cannot be opened, some network folders) the save goes on without one.
class TSaveLock {
public:
    explicit TSaveLock(const std::string& fileName);
    ~TSaveLock();
    TSaveLock(const TSaveLock&) = delete;
    TSaveLock& operator=(const TSaveLock&) = delete;
    void Release();

private:
    bool Held = false;
    dev_t Dev = 0;
    ino_t Ino = 0;
};

// Calls write with the save lock of fileName held, when the file is still what known saw of it
// (an empty stamp: nothing to compare). Otherwise overwrite asks, with the lock let go so that no
// other save waits for the answer; yes takes the lock again and writes, unless yet another save
// changed the file meanwhile, which asks again. False when overwrite declined: nothing written.
// Exceptions of write pass through, the lock let go.
bool WriteUnlessChanged(const std::string& fileName, TFileStamp known, const std::function<bool()>& overwrite,
                        const std::function<void()>& write);
