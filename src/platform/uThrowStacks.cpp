#include "platform/uThrowStacks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <dlfcn.h>
#include <execinfo.h>
#include <typeinfo>

namespace {
constexpr int MaxFrames = 48;
constexpr int Kept = 8;

struct TThrowRecord {
    const void* Object = nullptr;
    int Count = 0;
    void* Frames[MaxFrames];
};

// Per thread, so a worker's throws never mix with the GUI thread's; fixed size, so recording
// allocates nothing while an exception is being raised.
struct TThrowRing {
    std::array<TThrowRecord, Kept> Records;
    int Next = 0;
    int Used = 0;
};
thread_local TThrowRing Ring;

// The frames up to the hook's own are left out: one, or two when a sanitizer wraps backtrace.
void RecordThrow(const void* object, void* const* frames, int n, uintptr_t hook) {
    int first = 1;
    for (int i = 0; i < n && i < 4; ++i) {
        const uintptr_t a = reinterpret_cast<uintptr_t>(frames[i]);
        if (a > hook && a - hook < 2048) {
            first = i + 1;
            break;
        }
    }
    TThrowRecord& r = Ring.Records[static_cast<size_t>(Ring.Next)];
    r.Object = object;
    r.Count = n > first ? std::min(n - first, MaxFrames) : 0;
    for (int i = 0; i < r.Count; ++i) r.Frames[i] = frames[i + first];
    Ring.Next = (Ring.Next + 1) % Kept;
    if (Ring.Used < Kept) ++Ring.Used;
}

using TCxaThrow = void (*)(void*, std::type_info*, void (*)(void*));
} // namespace

// The throw hook: the C++ run time raises every exception through __cxa_throw; this definition
// comes first in the lookup order, records the stack and hands over to the next one (the run
// time's, or a sanitizer's that wraps it).
extern "C" __attribute__((noreturn)) void __cxa_throw(void* thrown, std::type_info* type,
                                                      void (*dest)(void*)) {
    static const TCxaThrow next = reinterpret_cast<TCxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
    if (!next) std::abort();
    // Captured here, not in a helper, so that the first frame kept is the one that threw.
    void* frames[MaxFrames + 2];
    RecordThrow(thrown, frames, backtrace(frames, MaxFrames + 2), reinterpret_cast<uintptr_t>(&__cxa_throw));
    next(thrown, type, dest);
    __builtin_unreachable();
}

std::vector<void*> ThrowStackOf(const void* thrownObject) {
    if (Ring.Used == 0) return {};
    const int latest = (Ring.Next + Kept - 1) % Kept;
    const TThrowRecord* found = thrownObject ? nullptr : &Ring.Records[static_cast<size_t>(latest)];
    for (int k = 0; thrownObject && k < Ring.Used; ++k) {
        const TThrowRecord& r = Ring.Records[static_cast<size_t>((latest + Kept - k) % Kept)];
        if (r.Object == thrownObject) {
            found = &r;
            break;
        }
    }
    if (!found) return {};
    return std::vector<void*>(found->Frames, found->Frames + found->Count);
}
