#pragma once
// Another program's save that holds a folder's save lock (an flock on the folder, as the save lock
// takes it) in a child process until it is let go: a VELM stopped in the middle of its save.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

class FolderLockHolder {
public:
    explicit FolderLockHolder(const std::filesystem::path& folder) { Start(folder.string()); }
    ~FolderLockHolder() { Release(); }
    FolderLockHolder(const FolderLockHolder&) = delete;
    FolderLockHolder& operator=(const FolderLockHolder&) = delete;

    // Lets the lock go and waits until the holder has ended.
    void Release() {
        if (Child <= 0) return;
        ::close(GoOn);
        int status = 0;
        ::waitpid(Child, &status, 0);
        Child = -1;
    }

private:
    void Start(const std::string& folder) {
        int ready[2], goOn[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(goOn), 0);
        Child = ::fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            // Only plain system calls after the fork of a program with threads.
            ::close(goOn[1]);
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
            char c = 'l';
            if (::write(ready[1], &c, 1) != 1) ::_exit(1);
            while (::read(goOn[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(goOn[0]);
        GoOn = goOn[1];
        char c = 0;
        const bool locked = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        ASSERT_TRUE(locked) << "the other program did not take the lock of " << folder;
    }

    pid_t Child = -1;
    int GoOn = -1;
};
