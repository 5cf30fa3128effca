#include "model/uThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

TEST(Threads, EachChunkRunsOnceAndAnErrorComesAfterTheRest) {
    for (const size_t threads : {1u, 4u, 64u}) {
        std::vector<std::atomic<int>> runs(500);
        RunChunks(runs.size(), threads, [&](size_t c) { ++runs[c]; });
        for (size_t c = 0; c < runs.size(); ++c) ASSERT_EQ(runs[c].load(), 1) << threads << " " << c;
    }
    RunChunks(0, 4, [](size_t) { FAIL(); });
    // The thread whose chunk fails takes no more; the others finish every chunk left.
    std::atomic<int> done{0};
    EXPECT_THROW(RunChunks(200, 4,
                           [&](size_t c) {
                               if (c == 3) throw std::runtime_error("hiba");
                               ++done;
                           }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 199);
}

TEST(Threads, PartsSplitAgainAndMorePartsThanWorkersAllRun) {
    // Parts that split again wait on their own parts while other callers' parts are pending: each
    // caller runs what no worker took, so all finish; part 0 always runs on the caller.
    std::vector<std::atomic<int>> runs(64 * 64);
    const std::thread::id self = std::this_thread::get_id();
    std::atomic<bool> firstOnCaller{false};
    RunParts(64, [&](size_t outer) {
        if (outer == 0) firstOnCaller = std::this_thread::get_id() == self;
        RunChunks(64, 64, [&](size_t inner) { ++runs[outer * 64 + inner]; });
    });
    EXPECT_TRUE(firstOnCaller.load());
    for (size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(runs[k].load(), 1) << k;
    // An error in a nested part reaches the outermost caller, after the rest ran.
    std::atomic<int> done{0};
    EXPECT_THROW(RunParts(8,
                          [&](size_t outer) {
                              RunParts(8, [&](size_t inner) {
                                  if (outer == 5 && inner == 3) throw std::runtime_error("hiba");
                                  ++done;
                              });
                          }),
                 std::runtime_error);
    EXPECT_EQ(done.load(), 63);
}
