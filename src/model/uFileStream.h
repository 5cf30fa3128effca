#pragma once
// Files too large to be built in memory first: written in pieces into a temporary of the atomic
// writer, with scratch files to hold a part of them meanwhile.
#include "model/uFiles.h"

#include <memory>
#include <string>
#include <string_view>

// A file written piece by piece into a temporary of its own (TAtomicFileSet::Reserve) that Commit
// puts in place: a crash or a failure at any moment leaves the old target. Once a write failed the
// later ones do nothing and Commit tells it; a stream dropped before its Commit removes its
// temporary. Errors are the lower-case fragments of WriteFileAtomic.
class TAtomicFileStream {
public:
    TAtomicFileStream();
    ~TAtomicFileStream();
    TAtomicFileStream(const TAtomicFileStream&) = delete;
    TAtomicFileStream& operator=(const TAtomicFileStream&) = delete;

    bool Open(const std::string& fileName, std::string& errorText);
    bool Write(std::string_view piece);
    // What the open file fd holds from its start, appended; the room it takes on disk is given
    // back as it is copied (where the file system can), so the two never need room together.
    bool MoveFileContent(int fd);
    // Once.
    bool Commit(std::string& errorText);

private:
    std::unique_ptr<TAtomicFileSet> Set;
    std::string FileName;
    int Fd = -1;
    bool Failed = false;
    int FailedErrno = 0; // the system's error of the first failure, when it told one
};

// A file without a name in the folder of besideFile (room on that disk, not in memory), open for
// reading and writing; it is gone once closed, also when the program dies. -1 when none can be made.
int OpenScratchFile(const std::string& besideFile);

// Closes its descriptor when it ends.
class TScratchFile {
public:
    explicit TScratchFile(const std::string& besideFile) : Fd(OpenScratchFile(besideFile)) {}
    ~TScratchFile();
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;
    const int Fd;
};
