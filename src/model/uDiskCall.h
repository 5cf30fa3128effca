#pragma once
// File calls on disks that may stop answering. A file server whose server hangs (or whose cable is
// pulled) keeps a thread that calls on its files inside the call for as long as the server is away,
// and on a mount that never gives up, for good. Such calls run here on a thread of their own, and
// whoever waits for them decides how long; what they touch is their own (paths, bytes, stamps),
// never a document.
//
// Which disk a path lies on is read from the mount table, never by a call on the path itself:
// symbolic links are followed only while they stay on local disks, and a path that enters a network
// or FUSE file system (sshfs, SMB, NFS, an automounter) is one whose disk may stop answering.
#include "model/uErrors.h"
#include "model/uFileStamp.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>

// How long a look at a file (whether it is there, its times) waits for a disk that may stop
// answering before the file counts as out of reach now: far beyond the milliseconds a server that
// answers takes, short enough that a list or a start does not seem to stop.
constexpr int32_t DiskLookMs = 1000;

// Whether a call on path may wait on a disk that stops answering: the path (made absolute, the
// symbolic links of local disks followed) enters a network or FUSE file system.
bool MayStopAnswering(const std::string& path);

// One job of file calls on a thread of its own, shared by the thread and whoever waits for it. The
// waiter may give up and leave; the thread ends the job whenever its calls come back, and what it
// finds then goes nowhere unless the job says so itself. A job that writes passes its Commit
// before it begins to write: given up before that, it writes nothing.
class TDiskJob {
public:
    using TBody = std::function<void(TDiskJob& job)>;
    // Runs body on a new thread. path: the file or folder the job works on (the disk that a wait
    // names). Jobs given the same non-empty line run one after another, each after the one started
    // before it has ended, given up or not (two saves of one file never cross).
    static std::shared_ptr<TDiskJob> Start(const std::string& path, TBody body, const std::string& line = {});
    // Runs body at once, here: a job that is finished when it is returned.
    static std::shared_ptr<TDiskJob> RunHere(const std::string& path, const TBody& body);

    const std::string& Path() const { return FPath; }
    bool Finished() const;
    // Waits until the job finished or asks a question, at most ms; true when finished.
    bool WaitEvent(int32_t ms);
    // The waiter leaves: true when the job had not passed its Commit (it writes nothing then);
    // false when it is writing already, and finishes as the disk lets it.
    bool GiveUp();
    bool GivenUp() const;
    // On the job's thread, before anything is written: false when the waiter has given up.
    bool Commit();
    bool Committed() const;
    // On the job's thread: question runs on the waiter's thread (AnswerQuestion) and its answer
    // comes back; false, with nothing asked, once the waiter has given up.
    bool Ask(std::function<bool()> question);
    bool HasQuestion() const;
    // On the waiter's thread: runs the question the job waits on; false when there is none.
    bool AnswerQuestion();

    explicit TDiskJob(std::string path) : FPath(std::move(path)) {}

private:
    void Run(const TBody& body);
    void WaitUntilFinished();
    const std::string FPath;
    mutable std::mutex Lock;
    std::condition_variable Event;
    bool FFinished = false;
    bool FGivenUp = false;
    bool FCommitted = false;
    std::function<bool()> FQuestion;
    bool FAnswered = false;
    bool FAnswer = false;
};

// What a look at a path (stat) found.
struct TDiskLook {
    bool Found = false; // stat succeeded
    struct stat State {};
    int Error = 0; // errno of a failed stat
};
// Whether path's disk answers now, asked with what no cache of the disk can answer: a name never
// asked before in the root of its file system (a look at path itself may come from the client's
// cache of its times while every other call waits for the server). The job of the asking, its
// Path path; a local disk's is finished when it is returned.
std::shared_ptr<TDiskJob> ProbeDiskOf(const std::string& path);
// A look at path within ms: false when the disk did not answer in time (look then untouched). Where
// the disk may stop answering the look runs on a thread of its own, one per path at a time (a later
// call waits for the one still under way), and once a look at a disk has not come back for ms, the
// other files of that disk are not waited for at all until it answers again.
bool LookWithin(const std::string& path, int32_t ms, TDiskLook& look);
// Runs call on a thread of its own where path's disk may stop answering, else here; true when it
// ended within ms. call must own all it touches: it may end long after a false.
bool CallWithin(const std::string& path, int32_t ms, std::function<void()> call);
// Whether a and b name one file (SameFilePath), asking the disks within ms; unknown when a disk did
// not answer in time. The same text once made absolute needs no disk.
bool SameFilePathWithin(const std::string& a, const std::string& b, int32_t ms, bool unknown);

// A file call that the user gave up while its disk did not answer; the message says what stays
// undone.
class EDiskGivenUp : public EVelmError {
public:
    using EVelmError::EVelmError;
};

// How a reader gets the bytes of its file: true with them and their stamp; false with why, as
// ReadFailureSuffix (uFiles) tells it. May throw EDiskGivenUp. An empty one reads here, at once.
using TFileBytesReader =
    std::function<bool(const std::string& path, std::string& content, TFileStamp& stamp, std::string& why)>;
bool ReadFileBytesWith(const TFileBytesReader& read, const std::string& path, std::string& content,
                       TFileStamp& stamp, std::string& why);
