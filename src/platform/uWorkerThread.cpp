/*
 * Runs a caller's function on its own pthread and lets another thread wait for a condition with a
 * time limit. Terminated is only a request that the body has to poll itself: the destructor sets
 * it and then blocks until the body returns.
 */
#include "platform/uWorkerThread.h"

#include "platform/uAsyncCalls.h"

#include <algorithm>
#include <chrono>

TWorkerThread::TWorkerThread(std::function<void()> body) : Body(std::move(body)) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, size_t(4) << 20);
    Started = pthread_create(&Thread, &attr, &TWorkerThread::Run, this) == 0;
    pthread_attr_destroy(&attr);
    // A thread that could not be created counts as finished, so that a poller of Finished does not
    // wait for a body that will never run.
    if (!Started) Finished = true;
}

TWorkerThread::~TWorkerThread() {
    Terminated = true;
    if (Started) pthread_join(Thread, nullptr);
}

void* TWorkerThread::Run(void* self) {
    auto* t = static_cast<TWorkerThread*>(self);
    t->Body();
    t->Finished = true;
    return nullptr;
}

bool WaitUntilDone(std::mutex& lock, std::condition_variable& event, int32_t timeoutMs,
                   const std::function<bool()>& done, bool runCalls) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeoutMs));
    for (;;) {
        if (runCalls) RunAsyncCalls();
        std::unique_lock guard(lock);
        if (done()) {
            guard.unlock();
            if (runCalls) RunAsyncCalls();
            return true;
        }
        if (std::chrono::steady_clock::now() >= until) return false;
        event.wait_for(guard, std::chrono::milliseconds(5));
    }
}
