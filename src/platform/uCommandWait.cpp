/*
 * Keeps a list of the waits under way, newest last, and a list of callbacks put off until no wait
 * is left. Constructing a TCommandWait adds its address, destroying it takes that address out, and
 * the destructor that empties the list runs the callbacks in the order they were handed in. The
 * refusal texts take their words from the newest wait.
 */
#include "platform/uCommandWait.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
std::vector<const TCommandWait*>& Waits() {
    static std::vector<const TCommandWait*> waits;
    return waits;
}

std::vector<std::function<void()>>& Held() {
    static std::vector<std::function<void()>> held;
    return held;
}

struct TWaitWords {
    const char* What;  // what is still going on
    const char* After; // when the user may try again
};

TWaitWords WordsOf(TCommandWaitKind kind) {
    switch (kind) {
    case cwScript:
        return {"A szkript futása", "a futás után"};
    case cwPick:
        return {"A térképi mérés", "a mérés után"};
    case cwClipboard:
        return {"A vágólap használata", "utána"};
    case cwConverter:
        return {"A DWG-átalakítás", "az átalakítás után"};
    case cwOpen:
        return {"A megnyitás", "a megnyitás után"};
    case cwSave:
    default:
        return {"A mentés", "a mentés után"};
    }
}

// With no wait under way the words are those of a save, so the texts below are complete sentences
// even then.
TWaitWords CurrentWords() {
    return WordsOf(CommandWaiting() ? InnermostCommandWait() : cwSave);
}
} // namespace

TCommandWait::TCommandWait(TCommandWaitKind kind) : FKind(kind) {
    Waits().push_back(this);
}

TCommandWait::~TCommandWait() {
    auto& waits = Waits();
    // Waits begun and ended by separate callbacks need not end in order.
    const auto at = std::find(waits.rbegin(), waits.rend(), this);
    // A reverse iterator's base() lies one past its element, hence the step before it: with two
    // waits and a match on the newest, base() alone gives index 2, after the step 1.
    if (at != waits.rend()) waits.erase(std::next(at).base());
    if (!waits.empty()) return;
    // The shared list is emptied before the callbacks run, so one that begins and ends a wait of
    // its own finds nothing here to run twice. The destructor is implicitly noexcept: an exception
    // leaving a callback ends the process.
    std::vector<std::function<void()>> held = std::exchange(Held(), {});
    for (const auto& f : held) f();
}

bool CommandWaiting() {
    return !Waits().empty();
}

bool CommandWaiting(TCommandWaitKind kind) {
    const auto& waits = Waits();
    return std::any_of(waits.begin(), waits.end(),
                       [kind](const TCommandWait* w) { return w->Kind() == kind; });
}

TCommandWaitKind InnermostCommandWait() {
    return Waits().empty() ? cwSave : Waits().back()->Kind();
}

void WhenCommandWaitsEnd(std::function<void()> held) {
    if (!held) return;
    if (!CommandWaiting()) {
        held();
        return;
    }
    Held().push_back(std::move(held));
}

std::string DropRefusedText() {
    const TWaitWords w = CurrentWords();
    return std::string(w.What) + " még tart: fájl most nem nyitható meg, " + w.After + " húzza rá újra.";
}

std::string CloseRefusedText() {
    const TWaitWords w = CurrentWords();
    // For a save this gives "A mentés még tart: az ablak a mentés után zárható be."
    return std::string(w.What) + " még tart: az ablak " + w.After + " zárható be.";
}

std::string CommandRefusedText() {
    const TWaitWords w = CurrentWords();
    return std::string(w.What) + " még tart: a parancs " + w.After + " indítható.";
}
