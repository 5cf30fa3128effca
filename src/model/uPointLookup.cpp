#include "model/uPointLookup.h"

#include "model/uMapDoc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double MillimetreCell = 0.001;
constexpr int64_t SentinelCell = (int64_t(1) << 61) - 1;
constexpr int64_t MaxCellSpan = 10000000;
// About two points a cell: fewer cells read more points a query, more cells cost memory and empty reads.
constexpr double PointsPerCell = 2;
constexpr size_t MaxCells = size_t(1) << 22;
// Coordinates beyond this size (and NaN) do not shape the grid; they still go into border cells.
constexpr double ShapingRange = 1e12;

uint64_t MakeKey(int64_t cx, int64_t cy) {
    return (static_cast<uint64_t>(cx) << 32) | (static_cast<uint64_t>(cy) & 0xFFFFFFFFu);
}

// The kind rules out most objects for the price of a virtual call; the cast guards a mislabelled kind.
TMapPoint* AsPoint(TMapObject* o) {
    return o->GetKind() == okPoint ? dynamic_cast<TMapPoint*>(o) : nullptr;
}

} // namespace

void TPointLookup::TPlaces::Clear() {
    Slots.clear();
    Count = 0;
}

size_t TPointLookup::TPlaces::Home(const TMapPoint* p) const {
    const auto h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 20) & (Slots.size() - 1);
}

void TPointLookup::TPlaces::Grow(size_t capacity) {
    std::vector<TSlot> old(capacity);
    old.swap(Slots);
    for (const TSlot& s : old)
        if (s.Key) {
            size_t i = Home(s.Key);
            while (Slots[i].Key) i = (i + 1) & (Slots.size() - 1);
            Slots[i] = s;
        }
}

void TPointLookup::TPlaces::Reserve(size_t n) {
    size_t capacity = 16;
    while (capacity < 2 * n) capacity *= 2;
    if (capacity > Slots.size()) Grow(capacity);
}

const TPt* TPointLookup::TPlaces::Find(const TMapPoint* p) const {
    if (Slots.empty() || !p) return nullptr;
    for (size_t i = Home(p);; i = (i + 1) & (Slots.size() - 1)) {
        if (Slots[i].Key == p) return &Slots[i].At;
        if (!Slots[i].Key) return nullptr;
    }
}

bool TPointLookup::TPlaces::Insert(const TMapPoint* p, TPt at) {
    if (Find(p)) return false;
    Reserve(Count + 1);
    size_t i = Home(p);
    while (Slots[i].Key) i = (i + 1) & (Slots.size() - 1);
    Slots[i] = {p, at};
    ++Count;
    return true;
}

void TPointLookup::TPlaces::Erase(const TMapPoint* p) {
    if (Slots.empty() || !p) return;
    const size_t mask = Slots.size() - 1;
    size_t i = Home(p);
    while (Slots[i].Key != p) {
        if (!Slots[i].Key) return;
        i = (i + 1) & mask;
    }
    // Later entries of the run move back into the gap when their home allows it, so that no search
    // stops early at it.
    for (size_t j = (i + 1) & mask; Slots[j].Key; j = (j + 1) & mask) {
        const size_t home = Home(Slots[j].Key);
        const bool beyondGap = i <= j ? (home <= i || home > j) : (home <= i && home > j);
        if (beyondGap) {
            Slots[i] = Slots[j];
            i = j;
        }
    }
    Slots[i] = {};
    --Count;
}

int64_t TPointLookup::Cell(double v) {
    const double q = v / MillimetreCell;
    if (std::isnan(q) || std::fabs(q) > 9e15) return SentinelCell;
    return static_cast<int64_t>(std::floor(q));
}

int64_t TPointLookup::CellKey(double x, double y) {
    return static_cast<int64_t>(MakeKey(Cell(x), Cell(y)));
}

TPointLookup::TPointLookup(TMapDoc& doc) : Doc(&doc) {
    Doc->PointLookups.push_back(this);
    Rebuild();
}

TPointLookup::~TPointLookup() {
    if (Doc) std::erase(Doc->PointLookups, this);
}

int32_t TPointLookup::ColOf(double x) const {
    return GridCellOf(x - G.OriginX, G.Cell, G.Cols);
}

int32_t TPointLookup::RowOf(double y) const {
    return GridCellOf(y - G.OriginY, G.Cell, G.Rows);
}

void TPointLookup::Rebuild() {
    SeqById.clear();
    KeyOf.Clear();
    NextSeq = 0;
    std::vector<TPlaced> entries;
    if (Doc) {
        entries.reserve(Doc->Objects.size());
        KeyOf.Reserve(Doc->Objects.size());
        // In list order; a point listed twice keeps its first number only.
        for (const auto& o : Doc->Objects)
            if (TMapPoint* p = AsPoint(o.get()); p && KeyOf.Insert(p, TPt{p->X, p->Y}))
                entries.push_back({{p, NextSeq++}, {p->X, p->Y}});
    }
    Regrid(std::move(entries));
}

void TPointLookup::Regrid() {
    std::vector<TPlaced> entries;
    entries.reserve(KeyOf.Size());
    for (const TLookupPoints& cell : Grid)
        for (const TLookupEntry& e : cell) entries.push_back({e, *KeyOf.Find(e.Point)});
    Regrid(std::move(entries));
}

void TPointLookup::Regrid(std::vector<TPlaced> entries) {
    std::vector<double> xs, ys;
    xs.reserve(entries.size());
    ys.reserve(entries.size());
    for (const auto& [e, at] : entries)
        if (std::fabs(at.X) < ShapingRange && std::fabs(at.Y) < ShapingRange) {
            xs.push_back(at.X);
            ys.push_back(at.Y);
        }
    G = GridShapeFor(xs, ys, PointsPerCell, MaxCells);
    // Cells are counted first so each list is allocated once.
    Grid.assign(static_cast<size_t>(G.Cols) * G.Rows, {});
    std::vector<uint32_t> cellOf(entries.size()), counts(Grid.size(), 0);
    for (size_t k = 0; k < entries.size(); ++k) {
        const TPt at = entries[k].At;
        cellOf[k] = static_cast<uint32_t>(static_cast<size_t>(RowOf(at.Y)) * G.Cols + ColOf(at.X));
        ++counts[cellOf[k]];
    }
    for (size_t c = 0; c < Grid.size(); ++c)
        if (counts[c]) Grid[c].reserve(counts[c]);
    for (size_t k = 0; k < entries.size(); ++k) Grid[cellOf[k]].push_back(entries[k].Entry);
    GriddedFor = KeyOf.Size();
}

void TPointLookup::DocumentDestroyed() {
    Grid.assign(1, {});
    G = {};
    SeqById.clear();
    KeyOf.Clear();
    GriddedFor = 0;
    Doc = nullptr;
}

void TPointLookup::Unlink(const TMapPoint* p, TPt at, int32_t& seq) {
    TLookupPoints& list = CellAt(at);
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].Point != p) continue;
        seq = list[i].Seq;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TPointLookup::Enter(TMapPoint* p, TPt at, int32_t seq) {
    CellAt(at).push_back({p, seq});
    // The grid follows the points as they grow: regridding at each doubling costs a constant a point.
    if (KeyOf.Size() > 2 * GriddedFor + 64) Regrid();
}

void TPointLookup::AddPoint(TMapPoint* p) {
    if (!p || !Doc || Doc->FindById(p->Id) != p) return;
    const TPt at{p->X, p->Y};
    if (TPt* known = KeyOf.Find(p)) {
        // Already entered: a move without RemovePoint. Keep the number, take the new cell.
        int32_t seq = NextSeq;
        Unlink(p, *known, seq);
        *known = at;
        Enter(p, at, seq);
        return;
    }
    int32_t seq;
    auto remembered = SeqById.find(p->Id);
    if (remembered != SeqById.end()) {
        seq = remembered->second;
        SeqById.erase(remembered);
    } else {
        seq = NextSeq++;
    }
    KeyOf.Insert(p, at);
    Enter(p, at, seq);
}

void TPointLookup::RemovePoint(TMapPoint* p) {
    const TPt* known = KeyOf.Find(p);
    if (!known) return; // not here: p is not even read
    int32_t seq = NextSeq;
    Unlink(p, *known, seq);
    KeyOf.Erase(p);
    SeqById[p->Id] = seq;
}

void TPointLookup::DocumentRemovesPoint(TMapPoint* p) {
    if (const TPt* known = KeyOf.Find(p)) {
        int32_t seq = 0;
        Unlink(p, *known, seq);
        KeyOf.Erase(p);
    }
    // A number kept for a later AddPoint has no use once the point is gone, unless another object
    // still goes by the same id.
    if (Doc && !Doc->FindById(p->Id)) SeqById.erase(p->Id);
}

template <typename Accept> TMapPoint* TPointLookup::Nearest(TPt q, double maxDist, Accept accept) const {
    if (!(maxDist >= 0)) return nullptr;
    const int64_t x0 = Cell(q.X - maxDist), x1 = Cell(q.X + maxDist);
    const int64_t y0 = Cell(q.Y - maxDist), y1 = Cell(q.Y + maxDist);
    if (x1 < x0 || y1 < y0) return nullptr;
    if (x1 - x0 > MaxCellSpan || y1 - y0 > MaxCellSpan) return nullptr;

    TMapPoint* best = nullptr;
    double bestDist = maxDist;
    int32_t bestSeq = std::numeric_limits<int32_t>::max();
    auto visit = [&](const TLookupPoints& list) {
        for (const TLookupEntry& e : list) {
            const TMapPoint* p = e.Point;
            // The distance is never below either leg: a point outside the square of the best
            // distance loses without it being taken.
            if (std::fabs(q.X - p->X) > bestDist || std::fabs(q.Y - p->Y) > bestDist) continue;
            if (!accept(p)) continue;
            const double d = PtDist(q, TPt{p->X, p->Y});
            if (d < bestDist || (d == bestDist && d <= maxDist && e.Seq < bestSeq)) {
                best = e.Point;
                bestDist = d;
                bestSeq = e.Seq;
            }
        }
    };
    // The result is the entry with the least (distance, sequence number) in the cells of the search
    // square, whatever the order of visiting. The cell of q usually holds the answer and narrows the
    // square to the distance found; the margin keeps rounding of the square's sides from dropping a
    // cell (reading one more cell never changes the answer).
    const int32_t qc = ColOf(q.X), qr = RowOf(q.Y);
    auto cell = [&](int32_t col, int32_t row) { visit(Grid[static_cast<size_t>(row) * G.Cols + col]); };
    cell(qc, qr);
    // Then rings of cells around it, each within the square of the best distance so far.
    for (int32_t k = 1;; ++k) {
        const double r = bestDist + (std::fabs(q.X) + std::fabs(q.Y) + bestDist) * 1e-15;
        const int32_t c0 = ColOf(q.X - r), c1 = ColOf(q.X + r), r0 = RowOf(q.Y - r), r1 = RowOf(q.Y + r);
        if (qc - k < c0 && qc + k > c1 && qr - k < r0 && qr + k > r1) break;
        const int32_t lo = std::max(c0, qc - k), hi = std::min(c1, qc + k);
        for (const int32_t row : {qr - k, qr + k})
            if (row >= r0 && row <= r1)
                for (int32_t col = lo; col <= hi; ++col) cell(col, row);
        for (int32_t row = std::max(r0, qr - k + 1), last = std::min(r1, qr + k - 1); row <= last; ++row) {
            if (qc - k >= c0) cell(qc - k, row);
            if (qc + k <= c1) cell(qc + k, row);
        }
    }
    return best;
}

TMapPoint* TPointLookup::NearestPoint(TPt q, double maxDist) const {
    return Nearest(q, maxDist, [](const TMapPoint*) { return true; });
}

TMapPoint* TPointLookup::NearestPointWithZ(TPt q, double maxDist, double z, double dz) const {
    return Nearest(q, maxDist, [z, dz](const TMapPoint* p) { return p->HasZ && std::fabs(p->Z - z) <= dz; });
}
