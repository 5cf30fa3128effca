#include "platform/uTickClock.h"

#include <atomic>
#include <chrono>
#include <map>

namespace {

std::atomic<bool> Stepped{false};
std::atomic<int64_t> SteppedNow{0};
std::atomic<int64_t> Advances{0}; // steps taken, so a waiter can tell that time moved

std::mutex& ListenerLock() {
    static std::mutex m;
    return m;
}
std::map<const void*, std::function<void()>>& Listeners() {
    static std::map<const void*, std::function<void()>> m;
    return m;
}

// Under the registry's lock, so that no owner goes while it is being woken.
void WakeAll() {
    std::lock_guard guard(ListenerLock());
    for (auto& [owner, wake] : Listeners()) wake();
}

} // namespace

int64_t TickMs() {
    if (Stepped) return SteppedNow;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void AddTickListener(const void* owner, std::function<void()> wake) {
    std::lock_guard guard(ListenerLock());
    Listeners()[owner] = std::move(wake);
}

void RemoveTickListener(const void* owner) {
    std::lock_guard guard(ListenerLock());
    Listeners().erase(owner);
}

TTickMark MarkTicks() {
    // The steps before the time: a step whose new time the waiter's look missed is then counted.
    const int64_t steps = Advances;
    return {TickMs(), steps};
}

bool WaitTicks(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, const TTickMark& since,
               int64_t ms, const std::function<bool()>& pred) {
    const int64_t until = since.Now + ms;
    for (;;) {
        if (pred()) return true;
        const int64_t left = until - TickMs();
        // Any step of a stepped clock ends the wait, so that the waiter looks at its due times again.
        if (left <= 0 || (Stepped && Advances != since.Steps)) return false;
        // A stepped clock wakes its listeners; the real bound only guards against a listener that
        // was never registered.
        const int64_t real = Stepped ? 1000 : left;
        cv.wait_for(lock, std::chrono::milliseconds(real));
    }
}

TSteppedTickClock::TSteppedTickClock(int64_t start) {
    SteppedNow = start;
    Stepped = true;
}

TSteppedTickClock::~TSteppedTickClock() {
    Stepped = false;
    WakeAll();
}

void TSteppedTickClock::Advance(int64_t ms) {
    SteppedNow += ms;
    ++Advances;
    WakeAll();
}
