#include "model/uThreads.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

struct TWorkerPool::TJob {
    size_t Parts = 0;
    size_t Next = 1; // part 0 is the caller's
    size_t Done = 0;
    void (*Run)(void*, size_t) = nullptr;
    void* Ctx = nullptr;
    std::condition_variable Finished;
};

struct TWorkerPool::TState {
    std::mutex Lock;
    std::condition_variable Wake;
    // Jobs with parts left to take, oldest first.
    std::deque<TJob*> Jobs;
    size_t Workers = 0;
};

TWorkerPool& TWorkerPool::Shared() {
    // Never destroyed: a worker may still be asleep in it while the process ends.
    static TWorkerPool* pool = [] {
        auto* p = new TWorkerPool;
        p->State = new TState;
        return p;
    }();
    return *pool;
}

void TWorkerPool::Staff(size_t wanted) {
    // Called with the lock held.
    while (State->Workers < wanted) {
        try {
            std::thread([this] { Work(); }).detach();
        } catch (const std::system_error&) {
            return; // the parts left run on the threads there are
        }
        ++State->Workers;
    }
}

void TWorkerPool::Work() {
    std::unique_lock lock(State->Lock);
    for (;;) {
        State->Wake.wait(lock, [&] { return !State->Jobs.empty(); });
        TJob* job = State->Jobs.front();
        const size_t k = job->Next++;
        if (job->Next >= job->Parts) State->Jobs.pop_front();
        lock.unlock();
        job->Run(job->Ctx, k);
        lock.lock();
        // The caller leaves only once it saw this under the lock, so the job is not touched after.
        if (++job->Done == job->Parts) job->Finished.notify_all();
    }
}

void TWorkerPool::Run(size_t parts, void (*run)(void*, size_t), void* ctx) {
    if (parts == 0) return;
    if (parts == 1) {
        run(ctx, 0);
        return;
    }
    TJob job;
    job.Parts = parts;
    job.Done = 1; // part 0, counted when run below
    job.Run = run;
    job.Ctx = ctx;
    {
        std::lock_guard lock(State->Lock);
        Staff(std::min(parts - 1, std::max<size_t>(UsableCores(), 2) - 1));
        State->Jobs.push_back(&job);
    }
    State->Wake.notify_all();
    run(ctx, 0);
    std::unique_lock lock(State->Lock);
    // The parts no worker took yet are this thread's.
    while (job.Next < job.Parts) {
        const size_t k = job.Next++;
        if (job.Next >= job.Parts) std::erase(State->Jobs, &job);
        lock.unlock();
        run(ctx, k);
        lock.lock();
        ++job.Done;
    }
    job.Finished.wait(lock, [&] { return job.Done == job.Parts; });
}
