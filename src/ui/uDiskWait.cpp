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

bool WaitForDiskJob(QWidget* parent, TDiskJob& job, const TDiskWaitWords& words) {
    std::optional<TWaitCursor> cursor;
    auto since = TClock::now();
    std::shared_ptr<TDiskJob> look; // whether the disk answers at all, once the job takes long
    std::shared_ptr<TDiskLook> found;
    for (;;) {
        if (job.HasQuestion()) {
            cursor.reset(); // the question is answered with the mouse
            job.AnswerQuestion();
            since = TClock::now();
            look.reset();
            continue;
        }
        if (job.Finished()) return true;
        if (!cursor) cursor.emplace();
        // The window paints and its timers run; what the user types or clicks waits for the end.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (job.WaitEvent(EventSliceMs)) continue;
        const int32_t patience = DiskWaitPatienceMs();
        if (!Elapsed(since, patience)) continue;
        if (!look) {
            // A slow write that the disk still answers is no reason to ask.
            look = LookAtPath(job.Path(), found);
            since = TClock::now();
            continue;
        }
        if (look->Finished()) {
            look.reset();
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
            look.reset();
            continue;
        }
        if (job.Finished()) return true; // ended while the answer was given: nothing to give up
        job.GiveUp();
        return false;
    }
}

bool WaitForDiskOf(QWidget* parent, const std::string& path, const TDiskWaitWords& words) {
    std::shared_ptr<TDiskLook> found;
    const std::shared_ptr<TDiskJob> look = LookAtPath(path, found);
    return look->Finished() || WaitForDiskJob(parent, *look, words);
}
