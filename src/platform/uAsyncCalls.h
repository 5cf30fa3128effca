#pragma once
// The application's queue of asynchronous calls: work handed to the GUI thread from any thread,
// run there after the event being handled, in the order queued. Each call belongs to an owner;
// RemoveAsyncCalls drops what is still queued for it, so an owner's destructor (after its workers
// have stopped) makes sure no call runs on a freed object.
//
// The queue is plain C++; the GUI layer installs a poster that wakes the GUI thread once per
// queued call (src/app/uQtAsyncCalls). Without one, calls wait for RunAsyncCalls.
#include <cstdint>
#include <functional>

using TAsyncCall = std::function<void()>;

// Any thread.
void QueueAsyncCall(const void* owner, TAsyncCall call);
// Any thread; a call already running is not stopped.
void RemoveAsyncCalls(const void* owner);
// GUI thread: runs the calls queued so far (not those they queue); returns how many ran.
int32_t RunAsyncCalls();
// GUI thread: runs the oldest queued call, if any.
bool RunOneAsyncCall();

// Asked, on the queueing thread, to have RunOneAsyncCall run later on the GUI thread. An empty
// poster leaves the calls to RunAsyncCalls.
using TAsyncCallPoster = std::function<void()>;
void SetAsyncCallPoster(TAsyncCallPoster poster);

// A member that owns queued calls and drops them when its owner goes.
class TAsyncCallOwner {
public:
    TAsyncCallOwner() = default;
    ~TAsyncCallOwner() { RemoveAsyncCalls(this); }
    TAsyncCallOwner(const TAsyncCallOwner&) = delete;
    TAsyncCallOwner& operator=(const TAsyncCallOwner&) = delete;
    void Queue(TAsyncCall call) { QueueAsyncCall(this, std::move(call)); }
    void RemoveQueued() { RemoveAsyncCalls(this); }
};
