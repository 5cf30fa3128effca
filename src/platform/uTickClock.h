#pragma once
// The one monotonic millisecond clock of the background workers (retry delays, pauses, quiet
// times, idle waits). Tests install a stepped clock in its place: advancing it wakes every waiter
// registered here, so that tests step through time instead of sleeping. Any thread.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

int64_t TickMs();

// A waiter's wake-up: called when a stepped clock advances (it must take the waiter's own lock
// before notifying, so no wake-up is lost between a check and a wait).
void AddTickListener(const void* owner, std::function<void()> wake);
void RemoveTickListener(const void* owner);

// The clock as a waiter saw it before looking at its due times. A wait measured from the mark
// also ends for a step that came between the look and the wait, whose wake-up found no waiter.
struct TTickMark {
    int64_t Now = 0;
    int64_t Steps = 0;
};
TTickMark MarkTicks();

// Waits on cv (lock held) until pred() holds or ms of the clock have passed since the mark; true
// when pred held. Under a stepped clock every step since the mark ends the wait (false), so callers
// recheck what fell due.
bool WaitTicks(std::unique_lock<std::mutex>& lock, std::condition_variable& cv, const TTickMark& since,
               int64_t ms, const std::function<bool()>& pred);

// While alive, TickMs answers its own time, which moves only by Advance.
class TSteppedTickClock {
public:
    explicit TSteppedTickClock(int64_t start = 1000000);
    ~TSteppedTickClock();
    TSteppedTickClock(const TSteppedTickClock&) = delete;
    TSteppedTickClock& operator=(const TSteppedTickClock&) = delete;
    void Advance(int64_t ms);
};
