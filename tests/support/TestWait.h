#pragma once
// How long a test waits for what another thread, process or the window system brings about. The
// condition ends the wait; the bound only turns a hang into a failure before the test runner's own
// time-out, and lies far beyond what a loaded machine or a sanitizer build makes of a correct run.
#include <chrono>
#include <cstdint>
#include <thread>

constexpr int32_t TestWaitMs = 120000;

// Waits until done() holds; false only when it still did not after TestWaitMs.
template <class F> bool WaitForCondition(F done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestWaitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::yield();
    }
    return true;
}
