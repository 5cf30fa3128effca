/*
 * Files each segment number under every grid cell the segment passes through, so that a box or a
 * point has to look at a few cells only. Cells maps a packed cell key to the newest entry of a
 * chain that runs through EntrySeg and EntryNext. Segments that are too long or too far out for
 * the grid go to the Overflow list, which both kinds of lookup also visit. Query gives candidates
 * only, while NearAny and SegmentAlong go on to measure real distances.
 */
#include "model/uSegIndex.h"

#include "model/uText.h"

#include <algorithm>
#include <cmath>

TSegIndex::TSegIndex(double cellSize) : CellSize(cellSize) {}

// Rounds down rather than towards zero, so cells keep one width across the origin: with cell size
// 10, 3 falls in cell 0 and -3 in cell -1.
int64_t TSegIndex::CellOf(double v) const {
    const double c = std::floor(v / CellSize);
    // Clamped so that a tiny cell size cannot make the conversion undefined.
    if (!(c > -9e18)) return static_cast<int64_t>(-9e18);
    if (!(c < 9e18)) return static_cast<int64_t>(9e18);
    return static_cast<int64_t>(c);
}

// Keeps the low 32 bits of each number, the column in the upper half. Cells that are 2^32 apart
// share a key, which only adds candidates, as the distance tests still decide.
int64_t TSegIndex::CellKey(int64_t c, int64_t r) {
    return static_cast<int64_t>((static_cast<uint64_t>(c) << 32) |
                                (static_cast<uint64_t>(r) & 0xFFFFFFFFull));
}

bool TSegIndex::InGridRange(TPt a, TPt b) const {
    // NaN coordinates fail every comparison and land in the overflow list.
    if (!(std::fabs(a.X) < 1e12 && std::fabs(a.Y) < 1e12 && std::fabs(b.X) < 1e12 && std::fabs(b.Y) < 1e12))
        return false;
    // The length limit of 100000 cells keeps the row and column loops of AddSegment short.
    return (std::fabs(a.X - b.X) + std::fabs(a.Y - b.Y)) / CellSize < 1e5;
}

// Puts the entry at the head of the cell's chain. If entries 0 and 4 fall in one cell, the map
// then holds 4, EntryNext[4] is 0 and EntryNext[0] is -1, the end mark.
void TSegIndex::AddCellEntry(int64_t c, int64_t r, int32_t seg) {
    if (EntryCount >= static_cast<int32_t>(EntrySeg.size())) {
        size_t cap = EntryCount < 128 ? 256 : 2 * static_cast<size_t>(EntryCount);
        EntrySeg.resize(cap);
        EntryNext.resize(cap);
    }
    // An existing key keeps its old head here, which becomes the successor of the new entry before
    // the map is updated.
    auto [it, fresh] = Cells.try_emplace(CellKey(c, r), EntryCount);
    EntrySeg[EntryCount] = seg;
    EntryNext[EntryCount] = fresh ? -1 : it->second;
    it->second = EntryCount;
    ++EntryCount;
}

void TSegIndex::AddSegment(TPt a, TPt b) {
    if (Count >= static_cast<int32_t>(SegA.size())) {
        size_t cap = Count < 32 ? 64 : 2 * static_cast<size_t>(Count);
        SegA.resize(cap);
        SegB.resize(cap);
    }
    // The number is the position in SegA and SegB, and Count rises only at the end, once the
    // segment is filed.
    const int32_t seg = Count;
    SegA[seg] = a;
    SegB[seg] = b;
    if (!InGridRange(a, b)) {
        if (OverflowCount >= static_cast<int32_t>(Overflow.size()))
            Overflow.resize(OverflowCount < 8 ? 16 : 2 * static_cast<size_t>(OverflowCount));
        Overflow[OverflowCount++] = seg;
    } else {
        // Ordered by Y, so that the rows are walked upwards and dy below is not negative.
        TPt lo = a, hi = b;
        if (!(a.Y <= b.Y)) std::swap(lo, hi);
        // The small margin files a segment lying on a cell border on both sides: at y = 10 with
        // cell size 10 it enters rows 0 and 1.
        const int64_t r0 = CellOf(lo.Y - 1e-9), r1 = CellOf(hi.Y + 1e-9);
        for (int64_t r = r0; r <= r1; ++r) {
            const double y0 = std::max(r * CellSize, lo.Y), y1 = std::min((r + 1) * CellSize, hi.Y);
            double x0 = lo.X, x1 = hi.X;
            const double dy = hi.Y - lo.Y;
            // Within a row only the columns between the two crossing points are filled. A nearly
            // level segment skips the division and takes its whole x range.
            if (dy >= 1e-9) {
                const double t0 = std::clamp((y0 - lo.Y) / dy, 0.0, 1.0);
                const double t1 = std::clamp((y1 - lo.Y) / dy, 0.0, 1.0);
                x0 = lo.X + t0 * (hi.X - lo.X);
                x1 = lo.X + t1 * (hi.X - lo.X);
            }
            const int64_t c0 = CellOf(std::min(x0, x1) - 1e-9), c1 = CellOf(std::max(x0, x1) + 1e-9);
            for (int64_t c = c0; c <= c1; ++c) AddCellEntry(c, r, seg);
        }
    }
    ++Count;
}

void TSegIndex::AddSegmentNonZero(TPt a, TPt b) {
    if (PtDist(a, b) > 1e-9) AddSegment(a, b);
}

void TSegIndex::AddPolyline(const TPtArray& pts, bool closed) {
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) AddSegmentNonZero(pts[i], pts[i + 1]);
    if (closed && n > 1) AddSegmentNonZero(pts[n - 1], pts[0]);
}

// The vectors keep their memory for reuse. Stamp is not reset, so marks left in Stamps by earlier
// queries cannot match a later one.
void TSegIndex::Clear() {
    Cells.clear();
    Count = EntryCount = OverflowCount = 0;
}

void TSegIndex::Query(TIntArray& ids, const TBBox& box) {
    ids.clear();
    if (Count == 0) return;
    // When the box covers more cells than there are entries plus 1024, walking the cells would
    // cost more than returning every segment.
    const bool useGrid = InGridRange({box.MinX, box.MinY}, {box.MaxX, box.MaxY}) &&
                         ((box.MaxY - box.MinY) / CellSize + 1) * ((box.MaxX - box.MinX) / CellSize + 1) <=
                             static_cast<double>(EntryCount) + 1024;
    if (!useGrid) {
        ids.resize(Count);
        for (int32_t i = 0; i < Count; ++i) ids[i] = i;
        return;
    }
    if (static_cast<int32_t>(Stamps.size()) < Count) Stamps.resize(Count, 0);
    // A segment is marked with the number of the current query, so one that lies in several cells
    // is taken once and nothing has to be wiped between queries.
    ++Stamp;
    auto take = [&](int32_t seg) {
        if (Stamps[seg] == Stamp) return;
        Stamps[seg] = Stamp;
        ids.push_back(seg);
    };
    for (int32_t i = 0; i < OverflowCount; ++i) take(Overflow[i]);
    const int64_t c0 = CellOf(box.MinX), c1 = CellOf(box.MaxX), r0 = CellOf(box.MinY), r1 = CellOf(box.MaxY);
    for (int64_t c = c0; c <= c1; ++c)
        for (int64_t r = r0; r <= r1; ++r) {
            auto it = Cells.find(CellKey(c, r));
            if (it == Cells.end()) continue;
            for (int32_t e = it->second; e >= 0; e = EntryNext[e]) take(EntrySeg[e]);
        }
}

void TSegIndex::Segment(int32_t i, TPt& a, TPt& b) const {
    a = SegA[i];
    b = SegB[i];
}

bool TSegIndex::NearSegment(int32_t i, TPt p, double tol) const {
    const TPt a = SegA[i], b = SegB[i];
    // The cheap box test settles most misses before the distance is computed.
    if (p.X < std::min(a.X, b.X) - tol || p.X > std::max(a.X, b.X) + tol || p.Y < std::min(a.Y, b.Y) - tol ||
        p.Y > std::max(a.Y, b.Y) + tol)
        return false;
    return DistPtSegment(p, a, b) <= tol;
}

bool TSegIndex::NearInCell(int64_t c, int64_t r, TPt p, double tol) const {
    auto it = Cells.find(CellKey(c, r));
    if (it == Cells.end()) return false;
    for (int32_t e = it->second; e >= 0; e = EntryNext[e])
        if (NearSegment(EntrySeg[e], p, tol)) return true;
    return false;
}

bool TSegIndex::NearAny(TPt p, double tol) const {
    // Overflow segments are in no cell, so they are tested one by one.
    for (int32_t i = 0; i < OverflowCount; ++i)
        if (NearSegment(Overflow[i], p, tol)) return true;
    if (!InGridRange(p, p)) return false;
    // Segments are filed without knowledge of tol, so the search widens the cell range by it
    // instead.
    const int64_t c0 = CellOf(p.X - tol), c1 = CellOf(p.X + tol), r0 = CellOf(p.Y - tol),
                  r1 = CellOf(p.Y + tol);
    for (int64_t c = c0; c <= c1; ++c)
        for (int64_t r = r0; r <= r1; ++r)
            if (NearInCell(c, r, p, tol)) return true;
    return false;
}

// Tests both ends and the midpoint, and each of them may be near a different segment.
bool TSegIndex::SegmentAlong(TPt a, TPt b, double tol) const {
    return NearAny(a, tol) && NearAny(b, tol) && NearAny({(a.X + b.X) * 0.5, (a.Y + b.Y) * 0.5}, tol);
}

TIntArray ParseIntList(std::string_view text) {
    TIntArray result;
    std::string s(text);
    std::replace(s.begin(), s.end(), ';', ',');
    size_t start = 0;
    while (true) {
        size_t comma = s.find(',', start);
        std::string item = Trim(std::string_view(s).substr(
            start, comma == std::string::npos ? std::string::npos : comma - start));
        int32_t v;
        // Empty items and items with a "$" are dropped before conversion: "3; 5,,$1F" gives 3 and
        // 5.
        if (!item.empty() && item.find('$') == std::string::npos && TryStrToInt(item, v)) result.push_back(v);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return result;
}
