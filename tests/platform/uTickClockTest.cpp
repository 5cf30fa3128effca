#include "platform/uTickClock.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace {

// A worker looks at its due times, then waits; a step between the two wakes nobody, so the wait
// must see it from the mark. The predicate holds on its second look: a wait that missed the step
// sleeps on and comes back true.
TEST(TickClockTest, AStepBeforeTheWaitBeginsEndsTheWait) {
    TSteppedTickClock clock;
    std::mutex m;
    std::condition_variable cv;
    std::unique_lock lock(m);
    int looks = 0;
    const auto secondLook = [&] { return ++looks > 1; };

    const TTickMark looked = MarkTicks();
    clock.Advance(1); // less than the wait: only the step itself can end it
    EXPECT_FALSE(WaitTicks(lock, cv, looked, 1000, secondLook));
    EXPECT_EQ(looks, 1);

    // The time is measured from the mark too: what fell due before the wait ends it.
    looks = 0;
    const TTickMark due = MarkTicks();
    clock.Advance(500);
    const TTickMark after = MarkTicks();
    EXPECT_FALSE(WaitTicks(lock, cv, {due.Now, after.Steps}, 500, secondLook));
    EXPECT_EQ(looks, 1);
}

} // namespace
