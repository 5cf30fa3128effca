#pragma once
// A background thread with a 4 MiB stack (the decoders and the HTTP client need more than some
// platforms give by default). The destructor joins it; Finished tells a poller that it ended.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

#include <pthread.h>

class TWorkerThread {
public:
    explicit TWorkerThread(std::function<void()> body);
    ~TWorkerThread();
    TWorkerThread(const TWorkerThread&) = delete;
    TWorkerThread& operator=(const TWorkerThread&) = delete;

    std::atomic<bool> Terminated{false};
    std::atomic<bool> Finished{false};

private:
    static void* Run(void* self);
    std::function<void()> Body;
    pthread_t Thread{};
    bool Started = false;
};

// Checks done() under lock until it holds (true) or timeoutMs of real time have passed (false),
// waking when event is signalled and at least every 5 ms. With runCalls (GUI thread only) the
// queued calls run between checks and once more on success, so results can arrive meanwhile.
bool WaitUntilDone(std::mutex& lock, std::condition_variable& event, int32_t timeoutMs,
                   const std::function<bool()>& done, bool runCalls);
