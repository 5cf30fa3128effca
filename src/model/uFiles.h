#pragma once
// Files, the environment and the command line.
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

// Writes content to a temporary of its own in the target's folder (created exclusively), flushes
// it to disk, renames it over the target and flushes the folder: a crash at any moment leaves
// either the old or the new file, and saves running at the same time never share a temporary.
// A symbolic link at fileName stays; the file it resolves to is replaced. Temporaries that
// crashed saves of the same target left behind are removed after a successful save; one another
// save still holds (it keeps its temporary locked) is never touched. False with a lower-case
// Hungarian fragment in errorText on failure; the target then keeps its old content.
bool WriteFileAtomic(const std::string& fileName, std::string_view content, std::string& errorText);
// WriteFileAtomic that throws EVelmError with the file system's message, capitalised, on failure.
void WriteFileAtomicOrRaise(const std::string& fileName, std::string_view content);
// The temporary names WriteFileAtomic uses for fileName start with this (in the same folder).
std::string AtomicTempPrefix(const std::string& fileName);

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
};
TSaveSysCalls& SaveSysCalls();
// The real system calls.
TSaveSysCalls DefaultSaveSysCalls();
// Reads a whole regular file; false when it is missing, not a regular file or unreadable.
bool ReadFileBytes(const std::string& fileName, std::string& content);

// The file's path from the root, made from the current folder when relative (".." and "." folded,
// links kept); an empty name stays empty. A name that keeps naming one file whatever folder the
// program runs in later.
std::string AbsoluteFilePath(const std::string& fileName);

// The text after the last "/" or "\\": names from archives and other systems use either separator.
std::string_view BaseNameOf(std::string_view name);

std::string GetEnvUtf8(const char* name);

// The command line without the program name; main sets it, else it is read from the process.
void SetCommandLineParams(std::vector<std::string> params);
const std::vector<std::string>& CommandLineParams();
// The rest of the first parameter that begins with prefix (case-sensitive); "" when none does.
std::string ParamValue(std::string_view prefix);
std::string ParamValue(std::string_view prefix, const std::vector<std::string>& params);
