#pragma once
// Timing helpers of the benchmarks: a private folder for their files, and medians of rounds in
// which the project's run and its floor (or peer) alternate, so that both see the same load.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

// A private folder for the bench files, removed at exit.
inline const std::filesystem::path& BenchFolder() {
    static const std::filesystem::path folder = [] {
        std::string tmpl = (std::filesystem::temp_directory_path() / "velm_bench_XXXXXX").string();
        return std::filesystem::path(mkdtemp(tmpl.data()));
    }();
    // Registered once the path exists, so that it runs before the path is destroyed: one
    // registered while it was being made ran after, and removed nothing.
    static const bool removed = [] {
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        });
        return true;
    }();
    (void)removed;
    return folder;
}

struct TTimed {
    std::function<void()> Prepare; // untimed, before each round
    std::function<void()> Run;
};

inline double TimeMs(const TTimed& t) {
    if (t.Prepare) t.Prepare();
    const auto t0 = std::chrono::steady_clock::now();
    t.Run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

inline double MedianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Median times of the project's and the peer's run, alternating round by round.
inline std::pair<double, double> MedianPairMs(int rounds, const TTimed& project, const TTimed& peer) {
    std::vector<double> a, b;
    for (int i = 0; i < rounds; ++i) {
        a.push_back(TimeMs(project));
        b.push_back(TimeMs(peer));
    }
    return {MedianOf(a), MedianOf(b)};
}

// The best of the rounds in milliseconds; after (untimed, may be empty) follows each round, e.g. an
// undo of the step timed.
inline double BestOfRoundsMs(int rounds, const TTimed& timed, const std::function<void()>& after) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        best = std::min(best, TimeMs(timed));
        if (after) after();
    }
    return best;
}

// Milliseconds per call: the best of five rounds of n calls, so that a busy machine disturbs the
// figure as little as it can.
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

// The peak resident memory since the last reset, in MiB (Linux).
inline void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A line of /proc/self/status in MiB, e.g. "VmHWM:" (the peak) or "VmRSS:" (now).
inline double StatusMemoryMiB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024;
    return 0;
}

inline double PeakMemoryMiB() {
    return StatusMemoryMiB("VmHWM:");
}

// The resident memory now, in MiB.
inline double CurrentMemoryMiB() {
    return StatusMemoryMiB("VmRSS:");
}

// The resident memory in MiB once what was freed is given back: the memory of what is still held.
inline double HeldMemoryMiB() {
    malloc_trim(0);
    return CurrentMemoryMiB();
}

// A peer written in Python run by the system python3 (which has the Debian shapely) on an input
// file: the script prints its best time in ms and a count. ms is -1 when it did not answer.
inline std::pair<double, long> RunPythonPeer(const char* script, const std::filesystem::path& input) {
    const auto py = BenchFolder() / (input.stem().string() + ".py");
    std::ofstream(py) << script;
    const std::string cmd = "/usr/bin/python3 -W ignore '" + py.string() + "' '" + input.string() + "'";
    double ms = -1;
    long n = -1;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        if (std::fscanf(p, "%lf %ld", &ms, &n) != 2) ms = -1;
        pclose(p);
    }
    return {ms, n};
}
