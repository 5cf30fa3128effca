#pragma once
// The 64-bit content stamps of cached terrain geometry: FNV-1a steps with a final shift that spreads
// the high bits down. Integers mix as unsigned 32-bit values, doubles as their bit patterns, flags
// as 0 or 1. Stamps are compared within one run only and never stored.
#include <cstdint>
#include <cstring>

struct TStamp {
    uint64_t H = 14695981039346656037ull;
    void Mix(uint64_t v) {
        H = (H ^ v) * 1099511628211ull;
        H ^= H >> 29;
    }
    void Double(double d) {
        uint64_t bits;
        std::memcpy(&bits, &d, sizeof bits);
        Mix(bits);
    }
    void Int(int32_t i) { Mix(uint64_t(uint32_t(i))); }
    void Flag(bool b) { Mix(b ? 1 : 0); }
    // 0 means "never built".
    uint64_t Result() const { return H == 0 ? 1 : H; }
};
