#pragma once
// Work split over threads; each call returns once all of its work is done.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

#include <sched.h>

// The processors this process may run on (a pinned process gets no threads it cannot use).
inline size_t UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<size_t>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

// Threads kept for the whole run of the program, which RunParts lends its parts to: making and
// joining a dozen threads costs most of a millisecond, paid again by each of the several splits a
// command makes. A part no worker takes in time is run by the caller itself, so a part may split
// again (RunParts within RunParts) and every part runs even when no thread can be had.
class TWorkerPool {
public:
    static TWorkerPool& Shared();
    // Runs run(ctx, k) for k in 0 .. parts - 1, k = 0 on this thread, and returns when all are done.
    // run must not throw.
    void Run(size_t parts, void (*run)(void* ctx, size_t k), void* ctx);

private:
    struct TJob;
    TWorkerPool() = default;
    void Work();
    // Starts workers until there are wanted, as far as threads can be had.
    void Staff(size_t wanted);
    struct TState;
    TState* State = nullptr; // never freed: the workers sleep in it until the process ends
};

// Runs part(k) for k in 0 .. parts - 1, part 0 on this thread and the others on the pool's workers
// (or on this thread, when none is free). The first error of a part is raised here, once all ran.
template <class F> void RunParts(size_t parts, F part) {
    std::vector<std::exception_ptr> errors(parts);
    struct TCall {
        F* Part;
        std::vector<std::exception_ptr>* Errors;
    } call{&part, &errors};
    TWorkerPool::Shared().Run(
        parts,
        [](void* ctx, size_t k) {
            auto* c = static_cast<TCall*>(ctx);
            try {
                (*c->Part)(k);
            } catch (...) {
                (*c->Errors)[k] = std::current_exception();
            }
        },
        &call);
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

// Runs chunk(c) for c in 0 .. chunks - 1 on up to threads threads (this one among them), each
// thread taking the next chunk when done with one: a thread held up elsewhere on the machine then
// delays its own chunk only. The first error of a chunk is raised here, once the threads are done.
// The same, chunk(t, c) told which of the threads it runs on (0 .. threads - 1, 0 being this one),
// for work that keeps a scratch state per thread.
template <class F> void RunChunksOnThreads(size_t chunks, size_t threads, F chunk) {
    std::atomic<size_t> next{0};
    RunParts(std::clamp<size_t>(threads, 1, std::max<size_t>(chunks, 1)), [&](size_t t) {
        for (size_t c; (c = next.fetch_add(1)) < chunks;) chunk(t, c);
    });
}

template <class F> void RunChunks(size_t chunks, size_t threads, F chunk) {
    RunChunksOnThreads(chunks, threads, [&](size_t, size_t c) { chunk(c); });
}
