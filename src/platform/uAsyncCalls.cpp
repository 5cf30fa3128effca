#include "platform/uAsyncCalls.h"

#include <deque>
#include <memory>
#include <mutex>
#include <utility>

namespace {
struct TQueuedCall {
    const void* Owner;
    uint64_t Seq;
    TAsyncCall Call;
};

struct TAsyncQueue {
    std::mutex Lock;
    std::deque<TQueuedCall> Calls;
    uint64_t LastSeq = 0;
    std::shared_ptr<const TAsyncCallPoster> Poster;
};

TAsyncQueue& Queue() {
    // Never freed: a thread left on a call that does not come back (a file server that stopped)
    // may queue its end while the program exits.
    static auto* queue = new TAsyncQueue;
    return *queue;
}
} // namespace

void QueueAsyncCall(const void* owner, TAsyncCall call) {
    if (!call) return;
    std::shared_ptr<const TAsyncCallPoster> poster;
    {
        std::lock_guard<std::mutex> guard(Queue().Lock);
        Queue().Calls.push_back({owner, ++Queue().LastSeq, std::move(call)});
        poster = Queue().Poster;
    }
    if (poster && *poster) (*poster)();
}

void RemoveAsyncCalls(const void* owner) {
    std::deque<TQueuedCall> dropped;
    {
        std::lock_guard<std::mutex> guard(Queue().Lock);
        auto& calls = Queue().Calls;
        for (auto it = calls.begin(); it != calls.end();) {
            if (it->Owner == owner) {
                dropped.push_back(std::move(*it));
                it = calls.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The dropped calls' captures are freed outside the lock: they may queue or remove in turn.
}

namespace {
// Runs the oldest call when it was queued no later than lastSeq.
bool RunOneUpTo(uint64_t lastSeq) {
    TAsyncCall call;
    {
        std::lock_guard<std::mutex> guard(Queue().Lock);
        if (Queue().Calls.empty() || Queue().Calls.front().Seq > lastSeq) return false;
        call = std::move(Queue().Calls.front().Call);
        Queue().Calls.pop_front();
    }
    call();
    return true;
}
} // namespace

bool RunOneAsyncCall() {
    return RunOneUpTo(UINT64_MAX);
}

int32_t RunAsyncCalls() {
    uint64_t last = 0;
    {
        std::lock_guard<std::mutex> guard(Queue().Lock);
        last = Queue().LastSeq;
    }
    int32_t ran = 0;
    while (RunOneUpTo(last)) ++ran;
    return ran;
}

void SetAsyncCallPoster(TAsyncCallPoster poster) {
    auto shared = poster ? std::make_shared<const TAsyncCallPoster>(std::move(poster)) : nullptr;
    std::lock_guard<std::mutex> guard(Queue().Lock);
    Queue().Poster = std::move(shared);
}
