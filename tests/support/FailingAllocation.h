#pragma once
// Memory that runs out on demand, for the paths that must survive it. While a FailingAllocation
// lives, the n-th allocation through operator new of at least minBytes from then on, on the thread
// that made it, throws std::bad_alloc, once. Containers and strings of the program allocate
// through operator new; Qt's own texts and images allocate with malloc and are left alone, as are
// small allocations below minBytes and other threads, so the failure lands where a large map's
// memory runs out.
//
// This header replaces the global operator new and operator new[] (the replacements hand every
// other allocation to the ones they replace, the sanitizer's where there is one): include it in
// exactly one source file of a test executable.
#include <cstddef>
#include <dlfcn.h>
#include <new>

namespace failing_allocation {
inline thread_local long Countdown = 0; // allocations left before the failing one; 0: none fails
inline thread_local size_t MinBytes = 0;
inline thread_local bool Fired = false;

inline bool FailsNow(size_t bytes) {
    if (Countdown <= 0 || bytes < MinBytes) return false;
    if (--Countdown > 0) return false;
    Fired = true;
    return true;
}

using TNew = void* (*)(size_t);
inline TNew Next(const char* name) {
    return reinterpret_cast<TNew>(::dlsym(RTLD_NEXT, name));
}
} // namespace failing_allocation

void* operator new(size_t bytes) {
    if (failing_allocation::FailsNow(bytes)) throw std::bad_alloc();
    static const failing_allocation::TNew next = failing_allocation::Next("_Znwm");
    return next(bytes);
}

void* operator new[](size_t bytes) {
    if (failing_allocation::FailsNow(bytes)) throw std::bad_alloc();
    static const failing_allocation::TNew next = failing_allocation::Next("_Znam");
    return next(bytes);
}

class FailingAllocation {
public:
    FailingAllocation(long nth, size_t minBytes) {
        failing_allocation::Fired = false;
        failing_allocation::MinBytes = minBytes;
        failing_allocation::Countdown = nth;
    }
    ~FailingAllocation() { failing_allocation::Countdown = 0; }
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;
    // The failure came.
    static bool Fired() { return failing_allocation::Fired; }
};
