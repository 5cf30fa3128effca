#pragma once
// The window's wait for file calls on a disk that may stop answering (model/uDiskCall): the calls
// run on a thread of their own while the window paints, its timers and queued calls run and the
// user's input waits for the end, as in every wait of a command. A disk that does not answer is
// said so after a short while, and the user may wait on or give up. GUI thread only.
#include "model/uDiskCall.h"
#include "platform/uCommandWait.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

// AskButtons (uDialogs) whose box closes by itself, answering AskClosedByItself, once over() holds
// while it stands (looked at every 50 ms): for a question about a wait that may end meanwhile.
constexpr int AskClosedByItself = -2;
int AskButtonsUntil(QWidget* parent, const std::string& title, const std::string& text,
                    const std::vector<std::string>& captions, int escapeIndex,
                    const std::function<bool()>& over);

// What a wait's question says.
struct TDiskWaitWords {
    std::string Title;      // the question box's caption ("Mentés", "Megnyitás")
    std::string GiveUp;     // what "Mégse" leaves, after "A Mégse gombbal ": "a mentés elmarad, …"
    std::string GiveUpLate; // the same once the job writes already; empty: as GiveUp
};

// How long a wait lets a job run before it asks whether the disk answers (ProbeDiskOf), and how
// long that probe may take before the question comes: far beyond a local save of the largest map, a few
// seconds in all. Tests shorten it.
int32_t& DiskWaitPatienceMs();

// The question's text: the folder whose disk does not answer and what giving up leaves.
std::string DiskNotAnsweringText(const std::string& path, const std::string& giveUp);

// Waits for job, answering the questions it asks. Once it has run for the patience and a probe of
// its path's disk has not come back within as long again, the question "A lemez nem válaszol…"
// with "Tovább vár" and "Mégse" comes (it closes by itself when the job ends or asks meanwhile);
// waiting on probes again after another patience. True when the job ended; false when the user gave
// up (the job is told: given up before its Commit, it writes nothing). An unattended run gives up
// at the question. A job that ends within a few milliseconds returns without an event handled. The wait is
// a command's wait of kind for its life: what arrives meanwhile is refused or held (uCommandWait).
bool WaitForDiskJob(QWidget* parent, TDiskJob& job, const TDiskWaitWords& words, TCommandWaitKind kind);

// Waits, as WaitForDiskJob, for a probe of path's disk; true when the disk answered, false when the
// user gave up. A local disk answers at once.
bool WaitForDiskOf(QWidget* parent, const std::string& path, const TDiskWaitWords& words,
                   TCommandWaitKind kind);
