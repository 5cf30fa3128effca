/*
 * Checks the queue that carries calls from worker threads to the GUI thread. Each call is queued
 * with an owner; an installed poster has the Qt event loop run it, and RunAsyncCalls runs what is
 * waiting by hand. Queue and poster are shared by the process, so a case that changes them has to
 * put them back.
 */
#include "platform/uAsyncCalls.h"

#include "app/uQtAsyncCalls.h"

#include "support/TestQtApp.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {
class AsyncCallsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void TearDown() override { RunAsyncCalls(); }
};

// Something a worker reports to, freed before its calls ran.
struct TReceiver {
    TAsyncCallOwner Calls;
    std::vector<int> Got;
};
} // namespace

TEST_F(AsyncCallsTest, WorkerCallsRunOnTheGuiThreadAfterTheCurrentEvent) {
    std::vector<int> order;
    std::thread::id ranOn;
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i)
            QueueAsyncCall(&order, [&order, &ranOn, i] {
                order.push_back(i);
                ranOn = std::this_thread::get_id();
            });
    });
    // After the join all three calls are queued, yet no event has been processed, so order must
    // still be empty.
    worker.join();
    EXPECT_TRUE(order.empty());

    // Queued from inside an event: runs after it, not within it.
    bool insideDone = false, ranInside = false;
    QTimer::singleShot(0, [&] {
        // A call run on the spot would find insideDone still false and set ranInside.
        QueueAsyncCall(&order, [&] { ranInside = !insideDone; });
        insideDone = true;
    });
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(insideDone);
    EXPECT_FALSE(ranInside);
}

TEST_F(AsyncCallsTest, CallsOfAnOwnerThatIsGoneNeverRun) {
    auto receiver = std::make_unique<TReceiver>();
    TReceiver* r = receiver.get();
    std::thread worker([r] {
        for (int i = 0; i < 100; ++i) r->Calls.Queue([r, i] { r->Got.push_back(i); });
    });
    worker.join();
    int others = 0;
    QueueAsyncCall(&others, [&others] { ++others; });
    // Destroying the owner drops its 100 waiting calls, while the call queued for others stays.
    receiver.reset(); // ASan reports a use after free if any of its calls still runs
    QCoreApplication::processEvents();
    EXPECT_EQ(others, 1);
    EXPECT_EQ(RunAsyncCalls(), 0);
}

TEST_F(AsyncCallsTest, WithoutAPosterCallsWaitForRunAsyncCalls) {
    SetAsyncCallPoster(nullptr);
    std::vector<int> got;
    QueueAsyncCall(&got, [&got] {
        got.push_back(1);
        // queued by a running call: waits for the next run
        QueueAsyncCall(&got, [&got] { got.push_back(2); });
    });
    QCoreApplication::processEvents();
    EXPECT_TRUE(got.empty());
    // Returns the number of calls run: 1, as the one queued meanwhile is left for the next run.
    EXPECT_EQ(RunAsyncCalls(), 1);
    EXPECT_EQ(got, (std::vector<int>{1}));
    EXPECT_EQ(RunAsyncCalls(), 1);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    // Later cases count on the event loop running their calls.
    InstallQtAsyncCalls();
}
