#pragma once
// The timing loop of the benchmark programs: milliseconds per call, the best of five rounds of n
// calls, so that a busy machine disturbs the figure as little as it can.
#include <algorithm>
#include <chrono>
#include <functional>

inline double TimeMs(int n, const std::function<void()>& call) {
    using TClock = std::chrono::steady_clock;
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const auto t0 = TClock::now();
        for (int i = 0; i < n; ++i) call();
        best = std::min(best, std::chrono::duration<double, std::milli>(TClock::now() - t0).count() / n);
    }
    return best;
}
