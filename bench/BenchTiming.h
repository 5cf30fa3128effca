#pragma once
// The timing of the window benchmarks: milliseconds per call, the best of five rounds of n calls.
#include <algorithm>
#include <chrono>
#include <functional>

inline double TimeMs(int n, const std::function<void()>& call) {
    double best = 1e300;
    for (int round = 0; round < 5; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < n; ++i) call();
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n);
    }
    return best;
}
