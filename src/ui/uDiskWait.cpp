#include "ui/uDiskWait.h"

#include "ui/uDialogs.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <memory>
#include <optional>

namespace {
using TClock = std::chrono::steady_clock;

// Between the events handled: short enough that the window paints smoothly, long enough that a
// wait costs no processor.
constexpr int32_t EventSliceMs = 10;

bool Elapsed(TClock::time_point since, int32_t ms) {
    return TClock::now() - since >= std::chrono::milliseconds(ms);
}
} // namespace

int32_t& DiskWaitPatienceMs() {
    static int32_t patience = 1500;
    return patience;
}

std::string DiskNotAnsweringText(const std::string& path, const std::string& giveUp) {
    return "A lemez nem válaszol (a hálózati meghajtó vagy a fájlszerver nem elérhető): " + path +
           "\n\nMegvárja, amíg újra válaszol? A Mégse gombbal " + giveUp;
}

bool WaitForDiskJob(QWidget* parent, TDiskJob& job, const TDiskWaitWords& words, TCommandWaitKind kind) {
    if (job.Finished()) return true;
    const TCommandWait wait(kind);
    std::optional<TWaitCursor> cursor;
    auto since = TClock::now();
    std::shared_ptr<TDiskJob> probe; // whether the disk answers at all, once the job takes long
    for (;;) {
        if (job.HasQuestion()) {
            cursor.reset(); // the question is answered with the mouse
            job.AnswerQuestion();
            since = TClock::now();
            probe.reset();
            continue;
        }
        // A job that ends within a slice, as on a disk that answers, handles no event at all.
        if (job.WaitEvent(EventSliceMs)) return true;
        if (job.HasQuestion()) continue;
        if (!cursor) cursor.emplace();
        // The window paints and its timers run; what the user types or clicks waits for the end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (!Elapsed(since, DiskWaitPatienceMs())) continue;
        if (!probe) {
            // A slow write that the disk still answers is no reason to ask.
            probe = ProbeDiskOf(job.Path());
            since = TClock::now();
            continue;
        }
        if (probe->Finished()) {
            probe.reset();
            since = TClock::now();
            continue;
        }
        cursor.reset();
        const bool late = job.Committed() && !words.GiveUpLate.empty();
        const int answer = AskButtonsUntil(
            parent, words.Title, DiskNotAnsweringText(job.Path(), late ? words.GiveUpLate : words.GiveUp),
            {"Tovább vár", "Mégse"}, 1, [&job] { return job.Finished() || job.HasQuestion(); });
        if (answer == 0 || answer == AskClosedByItself) {
            since = TClock::now();
            probe.reset();
            continue;
        }
        if (job.Finished()) return true; // ended while the answer was given: nothing to give up
        job.GiveUp();
        return false;
    }
}

bool WaitForDiskOf(QWidget* parent, const std::string& path, const TDiskWaitWords& words,
                   TCommandWaitKind kind) {
    // Asked as a wait asks: a look at path could come from the disk client's cache.
    return WaitForDiskJob(parent, *ProbeDiskOf(path), words, kind);
}
