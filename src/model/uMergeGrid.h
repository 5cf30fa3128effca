#pragma once
// The points an import has made so far, by grid cell, for merging new vertices with them. Built for
// streams of hundreds of thousands of points: one open-addressed table of occupied cells and one flat
// array of entries chained per cell in the order they were added, so adding allocates nothing once
// reserved and a query touches only the cells of its search square.
#include "model/uGeometry.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

class TMapPoint;

// floor(v / cell), clamped to ±4e15 so that absurd coordinates (and NaN, which gives the low end)
// cannot overflow what is computed from it.
int64_t ClampedCellNo(double v, double cell);

struct TMergeEntry {
    double X = 0, Y = 0;        // where the point was added
    TMapPoint* Point = nullptr; // not owned
    uint32_t Next = 0;          // next entry of the same cell, or NoEntry
};

class TMergeGrid {
public:
    static constexpr uint32_t NoEntry = UINT32_MAX;

    // Empties the grid and sets its cell size (at least 1e-9); room for about `expected` points.
    void Reset(double cell, size_t expected = 0);
    double CellSize() const { return Cell; }
    size_t Count() const { return Entries.size(); }
    const std::vector<TMergeEntry>& All() const { return Entries; }

    // Adds p at its current coordinates. Entries are numbered from 0 in the order added.
    void Add(TMapPoint* p, TPt at);

    // Calls f(entry, number) for every entry of every cell that the square of half side r around q
    // touches, each cell's entries in the order added (cells in no particular order). Entries
    // nearer than r are always among them; the square is widened a little for rounding.
    template <typename F> void ForEachNear(TPt q, double r, F&& f) const {
        const double m = r + r * 1e-12 + (std::fabs(q.X) + std::fabs(q.Y)) * 1e-15;
        const int64_t x0 = CellNo(q.X - m), x1 = CellNo(q.X + m);
        const int64_t y0 = CellNo(q.Y - m), y1 = CellNo(q.Y + m);
        if (Entries.empty()) return;
        if (x1 - x0 > MaxSpan || y1 - y0 > MaxSpan) {
            // a square of many cells: reading every entry once is cheaper and gives the same set
            for (uint32_t k = 0; k < Entries.size(); ++k) f(Entries[k], k);
            return;
        }
        // The slots are fetched together first: their cache misses then overlap.
        for (int64_t cx = x0; cx <= x1; ++cx)
            for (int64_t cy = y0; cy <= y1; ++cy) __builtin_prefetch(&Slots[Home(cx, cy)]);
        for (int64_t cx = x0; cx <= x1; ++cx)
            for (int64_t cy = y0; cy <= y1; ++cy) {
                const TSlot& s = Slots[Find(cx, cy)];
                for (uint32_t k = s.Head; k != NoEntry; k = Entries[k].Next) f(Entries[k], k);
            }
    }

    int64_t CellNo(double v) const { return ClampedCellNo(v, Cell); }

private:
    static constexpr int64_t MaxSpan = 8;
    struct TSlot {
        int64_t Cx = 0, Cy = 0;
        uint32_t Head = NoEntry, Tail = NoEntry; // Head == NoEntry: free
    };
    size_t Home(int64_t cx, int64_t cy) const; // where the search for the cell's slot begins
    size_t Find(int64_t cx, int64_t cy) const; // the slot of the cell, or the free slot it would take
    void Grow();

    double Cell = 1;
    std::vector<TSlot> Slots = std::vector<TSlot>(16); // a power of two, at most half used
    size_t Used = 0;
    std::vector<TMergeEntry> Entries;
};
