#pragma once
// Work split over threads that are joined before the call returns.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <system_error>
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

// Runs part(k) for k in 0 .. parts - 1, part 0 on this thread and the others on their own; when no
// thread can be had, this thread runs what is left. The first error of a part is raised here.
template <class F> void RunParts(size_t parts, F part) {
    std::vector<std::exception_ptr> errors(parts);
    const auto run = [&](size_t k) {
        try {
            part(k);
        } catch (...) {
            errors[k] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(parts > 0 ? parts - 1 : 0);
    size_t started = 1;
    try {
        for (; started < parts; ++started) threads.emplace_back(run, started);
    } catch (const std::system_error&) {
        for (size_t k = started; k < parts; ++k) run(k);
    }
    if (parts > 0) run(0);
    for (std::thread& t : threads) t.join();
    for (const std::exception_ptr& e : errors)
        if (e) std::rethrow_exception(e);
}

// Runs chunk(c) for c in 0 .. chunks - 1 on up to threads threads (this one among them), each
// thread taking the next chunk when done with one: a thread held up elsewhere on the machine then
// delays its own chunk only. The first error of a chunk is raised here, once the threads are done.
template <class F> void RunChunks(size_t chunks, size_t threads, F chunk) {
    std::atomic<size_t> next{0};
    RunParts(std::clamp<size_t>(threads, 1, std::max<size_t>(chunks, 1)), [&](size_t) {
        for (size_t c; (c = next.fetch_add(1)) < chunks;) chunk(c);
    });
}
