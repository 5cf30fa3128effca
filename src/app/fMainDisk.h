#pragma once
// TMainForm: its file calls on disks that may stop answering (a file server whose server hangs).
// A save's calls and a map's or a project's read run on a thread of their own while the window
// waits, painting; the disk of a file that a reader reads here is asked first; and the window says
// what became of a call the user gave up.
#include "app/fMain.h"
#include "model/uFileStamp.h"
#include "ui/uDiskWait.h"

#include <functional>
#include <string>
#include <vector>

// What a save brought back from its thread.
struct TDiskSave {
    bool Written = false;             // the file holds what was written
    bool GivenUp = false;             // the user stopped waiting for the disk: nothing written
    bool Late = false;                // given up while the file was being written: late tells the end
    std::string Error;                // why the write failed; empty when it did not
    bool KnownPlace = false;          // the path names the file given as known
    bool TargetExists = false;        // after a failure: a file stands at the path
    TFileStamp Stamp;                 // of the file written
    std::vector<std::string> Notices; // what the write could not keep of the old file
};

// Writes on the save's thread with the save lock of the path held: owns what it writes (bytes, a
// copy of a record), never a document. Throws with the reason.
using TDiskWriter = std::function<void(const std::string& path, TFileStamp& written)>;

// write on a thread of its own, after the question (an unattended job refuses) when another program
// saved path since known saw it; nothing written when the other program's file stays. While another
// program saves into the folder, and while the disk does not answer, the window waits, painting,
// and asks whether to wait again (a job gives its save up with the reason); giving up writes
// nothing, or, once the file is being written, leaves the end to late, queued to the window when
// it comes. knownFile: the file the document was read from or written to. Saves of one file follow
// each other.
TDiskSave WriteOverOthersOnDisk(TMainForm& form, const std::string& path, const TFileStamp& known,
                                const std::string& knownFile, TDiskWriter write, const TDiskWaitWords& words,
                                std::function<void(const TDiskSave&)> late);
// The status word of a save whose disk did not answer and that the user gave up (a job's error).
void TellSaveGivenUp(TMainForm& form, const TDiskSave& saved, const std::string& path,
                     const std::string& what);
// The line every save of one file waits in.
std::string SaveLineOf(const std::string& path);

// Before a file is read on the window's thread: whether its disk answers, the window waiting as
// an opening waits while it does not; false, told, when the user gave the file up.
bool DiskAnswersForOpen(TMainForm& form, const std::string& fileName);
// Reads the bytes of a file to be opened: on a disk that may stop answering on a thread of its
// own while the window waits as an opening waits (the question of WaitForDiskJob); given up,
// EDiskGivenUp says what stays unopened. form outlives the reader's calls.
TFileBytesReader OpeningReader(TMainForm& form);
// The status word of an opening given up (an unattended job's error).
void TellOpenGivenUp(TMainForm& form, const EDiskGivenUp& e);
