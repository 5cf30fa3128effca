#include "model/uThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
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
