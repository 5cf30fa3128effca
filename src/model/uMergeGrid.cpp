#include "model/uMergeGrid.h"

#include <algorithm>
#include <bit>

namespace {
// The cells of one 4 × 4 block take 16 neighbouring slots, so the two to four cells of one query
// mostly lie in the same cache lines; the blocks themselves are scattered.
size_t SlotHash(int64_t cx, int64_t cy) {
    uint64_t h = static_cast<uint64_t>(cx >> 2) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy >> 2);
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return static_cast<size_t>((h << 4) | static_cast<uint64_t>(((cx & 3) << 2) | (cy & 3)));
}
} // namespace

int64_t ClampedCellNo(double v, double cell) {
    const double c = std::floor(v / cell);
    constexpr double lim = 4.0e15;
    if (!(c > -lim)) return static_cast<int64_t>(-lim);
    if (c > lim) return static_cast<int64_t>(lim);
    return static_cast<int64_t>(c);
}

void TMergeGrid::Reset(double cell, size_t expected) {
    Cell = std::max(cell, 1e-9);
    Entries.clear();
    Entries.reserve(expected);
    // at most half the slots used, so probes stay short
    Slots.assign(std::max<size_t>(16, std::bit_ceil(expected * 2 + 1)), TSlot{});
    Used = 0;
}

size_t TMergeGrid::Home(int64_t cx, int64_t cy) const {
    return SlotHash(cx, cy) & (Slots.size() - 1);
}

size_t TMergeGrid::Find(int64_t cx, int64_t cy) const {
    const size_t mask = Slots.size() - 1;
    for (size_t i = Home(cx, cy);; i = (i + 1) & mask) {
        const TSlot& s = Slots[i];
        if (s.Head == NoEntry || (s.Cx == cx && s.Cy == cy)) return i;
    }
}

void TMergeGrid::Grow() {
    std::vector<TSlot> old(Slots.size() * 2);
    old.swap(Slots);
    for (const TSlot& s : old)
        if (s.Head != NoEntry) Slots[Find(s.Cx, s.Cy)] = s;
}

void TMergeGrid::Add(TMapPoint* p, TPt at) {
    if (Entries.size() >= NoEntry) return; // beyond any map's point count
    const uint32_t k = static_cast<uint32_t>(Entries.size());
    Entries.push_back({at.X, at.Y, p, NoEntry});
    const int64_t cx = CellNo(at.X), cy = CellNo(at.Y);
    TSlot& s = Slots[Find(cx, cy)];
    if (s.Head == NoEntry) {
        s = {cx, cy, k, k};
        if (++Used * 2 > Slots.size()) Grow();
        return;
    }
    Entries[s.Tail].Next = k;
    s.Tail = k;
}
