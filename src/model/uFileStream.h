#pragma once
// Files too large to be built in memory first: written in pieces into a temporary of the atomic
// writer, with scratch files to hold a part of them meanwhile.
#include "model/uFiles.h"

#include <cstddef>
#include <cstdint>
#include <functional>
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
// reading and writing; it is gone once closed, also when the program dies. A disk that removes no
// open file (a file server) keeps it under a temporary's name of this writer, given in keptName,
// for its holder to remove once closed; one a crash leaves goes with the next save there. -1 when
// none can be made.
int OpenScratchFile(const std::string& besideFile, std::string& keptName);

// Closes its descriptor when it ends, and removes the file where the disk kept its name.
class TScratchFile {
public:
    explicit TScratchFile(const std::string& besideFile) : Fd(OpenScratchFile(besideFile, Name)) {}
    ~TScratchFile();
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;

private:
    std::string Name; // before Fd: the open fills it

public:
    const int Fd;
};

// Text made piece by piece, for a string or for a file: the maker appends to Text and calls Pump
// after each piece (a row, an element). Without a drain Text collects the whole output; with one,
// Pump hands Text on once it holds a block, so an output of any size is made in one block of
// memory. Once the drain failed, Text is dropped at every Pump and Pump answers false, so the
// maker may stop. OnProgress, when set, hears the thousandths done whenever they change.
class TTextSink {
public:
    using TDrain = std::function<bool(std::string_view)>;
    static constexpr size_t BlockBytes = size_t(1) << 20;

    TTextSink() = default;
    explicit TTextSink(TDrain drain) : Drain(std::move(drain)) {}

    std::string Text;
    std::function<void(int32_t permille)> OnProgress;

    bool Pump() { return !Drain || (Ok && Text.size() < BlockBytes) || Flush(); }
    // With the part done: done of total pieces.
    bool Pump(size_t done, size_t total);
    // Hands on what Text holds; false when the drain failed, now or before.
    bool Flush();

private:
    TDrain Drain;
    bool Ok = true;
    int32_t Permille = -1;
};

// The file as make writes it into the sink, through TAtomicFileStream: the target is replaced only
// once all of it was written. A target that cannot be written is told before make runs. Raises
// EVelmError with the atomic writer's message (RaiseWriteError); make's own errors pass on and
// leave the target as it was.
void WriteFileStreamedOrRaise(const std::string& fileName, const std::function<void(TTextSink&)>& make,
                              std::function<void(int32_t permille)> progress = {});
