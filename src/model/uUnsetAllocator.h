#pragma once
// An allocator whose resize leaves elements of a trivial type unset: the pages of a large list are
// then first touched by the threads that fill it, not all by the one that sizes it.
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

template <class T> struct TUnsetAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <class U> void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... A> void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};
