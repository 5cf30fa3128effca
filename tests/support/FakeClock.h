#pragma once
// A PC clock that differs from the disk's, or a chosen moment of the year: this test executable run
// again under libfaketime for one test that runs only so (FakeClockChild). Only that program's
// clock moves: the kernel's, and so the disks' file times, stay as they are.
#include "support/RunCommand.h"

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>

// Set in the run under the moved clock.
constexpr const char* FakeClockChildVar = "VELM_FAKE_CLOCK_CHILD";

inline bool FakeClockChild() {
    return std::getenv(FakeClockChildVar) != nullptr;
}

inline std::string FakeClockLibrary() {
    for (const char* dir : {"/usr/lib/x86_64-linux-gnu/faketime", "/usr/lib/aarch64-linux-gnu/faketime",
                            "/usr/lib/faketime", "/usr/local/lib/faketime"}) {
        const std::string lib = std::string(dir) + "/libfaketime.so.1";
        if (::access(lib.c_str(), R_OK) == 0) return lib;
    }
    return {};
}

// Why the machine cannot move a program's clock; empty when it can.
inline std::string FakeClockMissing() {
    return FakeClockLibrary().empty() ? "no libfaketime (scripts/setup.sh installs faketime)" : "";
}

struct TFakeClockRun {
    int Status = -1; // as pclose gives it: 0 when every test of the filter passed
    std::string Output;
};

// Runs the tests of filter in this executable again with its clock offsetSeconds off the system's
// (it goes on from there), with env ("NAME=value ...", shell-quoted by the caller) besides.
inline TFakeClockRun RunUnderFakeClock(const std::string& filter, int64_t offsetSeconds,
                                       const std::string& env = {}) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The clock library comes before the sanitizer's runtime in the list of preloads; the files'
    // times it leaves as the disk gives them.
    const std::string asanOptions =
        std::string(asan ? asan : "") + (asan && *asan ? ":" : "") + "verify_asan_link_order=0";
    TFakeClockRun run;
    run.Status =
        RunCommand("env " + std::string(FakeClockChildVar) + "=1 LD_PRELOAD='" + FakeClockLibrary() +
                       "' FAKETIME='" + (offsetSeconds >= 0 ? "+" : "") + std::to_string(offsetSeconds) +
                       "s' FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME_NO_CACHE=1 NO_FAKE_STAT=1 ASAN_OPTIONS='" +
                       asanOptions + "' " + env + " '" + self + "' --gtest_filter='" + filter + "' 2>&1",
                   run.Output);
    return run;
}

// The offset that puts the clock at unixSeconds now.
inline int64_t OffsetTo(int64_t unixSeconds) {
    return unixSeconds - static_cast<int64_t>(std::time(nullptr));
}
