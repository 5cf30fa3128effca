#pragma once
// While one lives, every save through WriteFileAtomic fails to create its temporary, as in a
// folder the user may not write (which a test run as root cannot make).
#include "model/uFiles.h"

#include <cerrno>
#include <fcntl.h>

class TempCreationFails {
public:
    TempCreationFails() {
        SaveSysCalls().Open = [](const char* path, int flags, mode_t mode) {
            if (flags & O_CREAT) {
                errno = EACCES;
                return -1;
            }
            return ::open(path, flags, mode);
        };
    }
    ~TempCreationFails() { SaveSysCalls() = DefaultSaveSysCalls(); }
    TempCreationFails(const TempCreationFails&) = delete;
    TempCreationFails& operator=(const TempCreationFails&) = delete;
};
