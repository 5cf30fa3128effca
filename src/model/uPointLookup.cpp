#include "model/uPointLookup.h"

#include "model/uMapDoc.h"
#include "model/uObjClass.h"
#include "model/uThreads.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {
constexpr double MillimetreCell = 0.001;
constexpr int64_t SentinelCell = (int64_t(1) << 61) - 1;
constexpr int64_t MaxCellSpan = 10000000;
// About two points a cell: fewer cells read more points a query, more cells cost memory and empty reads.
constexpr double PointsPerCell = 2;
constexpr size_t MaxCells = size_t(1) << 22;
// Later entries one cell may chain before the grid is placed again: points that arrive beyond the
// placed extent (a map pasted row by row) all land in its border cells.
constexpr int32_t LongChain = 32;
// Coordinates beyond this size (and NaN) do not shape the grid; they still go into border cells.
constexpr double ShapingRange = 1e12;
constexpr size_t ShapingSample = 32768;

uint64_t MakeKey(int64_t cx, int64_t cy) {
    return (static_cast<uint64_t>(cx) << 32) | (static_cast<uint64_t>(cy) & 0xFFFFFFFFu);
}

int32_t ClampedCell(double v, int32_t n) {
    if (!(v > 0)) return 0;
    if (v >= n - 1) return n - 1;
    return static_cast<int32_t>(v);
}

} // namespace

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
    Build(nullptr);
}

TPointLookup::TPointLookup(TMapDoc& doc, std::vector<int64_t>& pointNos) : Doc(&doc) {
    Doc->PointLookups.push_back(this);
    Build(&pointNos);
}

TPointLookup::~TPointLookup() {
    if (Doc) std::erase(Doc->PointLookups, this);
}

// As GridCellOf, by the inverse of the cell size: a query finds its cells several times over, and
// the product orders positions as the quotient does, which is all the cells must keep. No floor:
// ClampedCell takes a negative or fractional position to the cell it lies in.
inline int32_t TPointLookup::ColOf(double x) const {
    return ClampedCell((x - G.OriginX) * InvCell, G.Cols);
}

inline int32_t TPointLookup::RowOf(double y) const {
    return ClampedCell((y - G.OriginY) * InvCell, G.Rows);
}

void TPointLookup::Rebuild() {
    Build(nullptr);
}

void TPointLookup::Build(std::vector<int64_t>* pointNos) {
    SeqById.clear();
    NextSeq = 0;
    if (pointNos) pointNos->clear();
    const size_t n = Doc ? Doc->Objects.size() : 0;
    // Parts of the list for every processor, a small list on this thread.
    constexpr size_t ObjectsPerPart = 32768;
    const size_t parts = std::max<size_t>(1, (n + ObjectsPerPart - 1) / ObjectsPerPart);
    std::vector<TLivePart> live(parts);
    std::vector<std::vector<int64_t>> nos(parts);
    static const std::ptrdiff_t XAt = [] {
        const TMapPoint sample;
        return reinterpret_cast<const char*>(&sample.X) - reinterpret_cast<const char*>(&sample);
    }();
    // The parts of the list are walked at once; numbered in list order afterwards.
    RunChunks(parts, parts > 2 ? UsableCores() : 1, [&](size_t k) {
        if (!Doc) return;
        const auto& objects = Doc->Objects;
        const size_t from = k * ObjectsPerPart, to = std::min(n, (k + 1) * ObjectsPerPart);
        TLivePart& part = live[k];
        part.Entries.reserve(to - from);
        part.Ids.reserve(to - from);
        // The objects lie all over the heap: fetching a few ahead hides most of the waiting.
        constexpr size_t Ahead = 8;
        for (size_t i = from; i < to; ++i) {
            if (i + Ahead < to) {
                const char* ahead = reinterpret_cast<const char*>(objects[i + Ahead].get());
                __builtin_prefetch(ahead);
                __builtin_prefetch(ahead + XAt);
            }
            if (TMapPoint* p = As<TMapPoint>(objects[i].get())) {
                part.Entries.push_back({p, static_cast<int32_t>(part.Entries.size()), -1, {p->X, p->Y}});
                part.Ids.push_back(p->Id);
                if (pointNos) TMapDoc::NotePointNoOf(*p, nos[k]);
            }
        }
    });
    for (size_t k = 0; k < parts; ++k) {
        live[k].FirstSeq = NextSeq;
        NextSeq += static_cast<int32_t>(live[k].Entries.size());
        if (pointNos) pointNos->insert(pointNos->end(), nos[k].begin(), nos[k].end());
    }
    Regrid(live);
}

void TPointLookup::Regrid() {
    std::vector<TLivePart> live(1);
    std::vector<TEntry>& entries = live[0].Entries;
    entries.reserve(Live);
    for (const TEntry& e : Entries)
        if (e.Point) entries.push_back(e);
    // Back in the order they were numbered, so that the id index is written front to back.
    std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) { return a.Seq < b.Seq; });
    live[0].Ids.resize(entries.size());
    for (size_t k = 0; k < entries.size(); ++k) live[0].Ids[k] = entries[k].Point->Id;
    Regrid(live, Live > Placed);
}

void TPointLookup::Regrid(const std::vector<TLivePart>& parts, bool growing) {
    size_t total = 0;
    for (const TLivePart& part : parts) total += part.Entries.size();
    // A large set is shaped after an even sample of it: the shape only steers the cost of a query.
    const size_t stride = std::max<size_t>(1, total / ShapingSample);
    std::vector<double> xs, ys;
    xs.reserve(total / stride + 1);
    ys.reserve(total / stride + 1);
    for (size_t base = 0; const TLivePart& part : parts) {
        for (size_t j = (stride - base % stride) % stride; j < part.Entries.size(); j += stride) {
            const TEntryAt at = part.Entries[j].At;
            if (std::fabs(at.X) < ShapingRange && std::fabs(at.Y) < ShapingRange) {
                xs.push_back(at.X);
                ys.push_back(at.Y);
            }
        }
        base += part.Entries.size();
    }
    G = GridShapeFor(xs, ys, PointsPerCell / static_cast<double>(stride), MaxCells);
    // Points still arriving (a map pasted row by row) would pile into the border cells of the extent
    // placed now: the grid is widened by half on each side, the cell kept, to give them cells of
    // their own until the next placing.
    if (growing && xs.size() >= 2 &&
        static_cast<size_t>(2 * G.Cols + 2) * static_cast<size_t>(2 * G.Rows + 2) <= MaxCells) {
        const int32_t cols = G.Cols / 2 + 1, rows = G.Rows / 2 + 1;
        G.OriginX -= cols * G.Cell;
        G.OriginY -= rows * G.Cell;
        G.Cols += 2 * cols;
        G.Rows += 2 * rows;
    }
    InvCell = 1 / G.Cell;
    const size_t cells = static_cast<size_t>(G.Cols) * G.Rows;
    // Large sets are placed by several threads, each over a band of cells: counted first, then
    // each entry written into its cell's place, in numbering order within a cell.
    constexpr size_t EntriesPerBand = 65536;
    const size_t bands = std::clamp<size_t>(total / EntriesPerBand, 1, std::max<size_t>(1, UsableCores()));
    std::vector<std::vector<int32_t>> cellOf(parts.size());
    RunChunks(parts.size(), bands, [&](size_t p) {
        cellOf[p].resize(parts[p].Entries.size());
        for (size_t j = 0; j < cellOf[p].size(); ++j) cellOf[p][j] = CellOf(parts[p].Entries[j].At.Pt());
    });
    CellStart.assign(cells + 1, 0);
    RunParts(bands, [&](size_t b) {
        const size_t lo = cells * b / bands, hi = cells * (b + 1) / bands;
        for (const std::vector<int32_t>& of : cellOf)
            for (const int32_t c : of)
                if (static_cast<size_t>(c) >= lo && static_cast<size_t>(c) < hi)
                    ++CellStart[static_cast<size_t>(c) + 1];
    });
    for (size_t c = 1; c <= cells; ++c) CellStart[c] += CellStart[c - 1];
    std::vector<int32_t> fill(CellStart.begin(), CellStart.end() - 1);
    LaterHead.assign(cells, -1);
    LaterCount.assign(cells, 0);
    // Room for as many again before the next placing: the entries are not moved on the way, and the
    // room's pages are not touched until used. The placed entries are left unset here: each band
    // below writes its own, so their pages are first touched on all threads at once.
    Entries.clear();
    Entries.reserve(2 * total + 1024);
    Entries.resize(total);
    std::vector<std::vector<int32_t, TUnsetAllocator<int32_t>>> placedAt(parts.size());
    for (size_t p = 0; p < parts.size(); ++p) placedAt[p].resize(parts[p].Entries.size());
    // Bands of about equal entries now that the counts are known.
    std::vector<size_t> bandStart{0};
    for (size_t b = 1; b < bands; ++b)
        bandStart.push_back(static_cast<size_t>(std::lower_bound(CellStart.begin(), CellStart.end() - 1,
                                                                 static_cast<int32_t>(total * b / bands)) -
                                                CellStart.begin()));
    bandStart.push_back(cells);
    RunParts(bands, [&](size_t b) {
        const size_t lo = bandStart[b], hi = std::max(lo, bandStart[b + 1]);
        for (size_t p = 0; p < parts.size(); ++p) {
            const TLivePart& part = parts[p];
            for (size_t j = 0; j < part.Entries.size(); ++j) {
                const auto c = static_cast<size_t>(cellOf[p][j]);
                if (c < lo || c >= hi) continue;
                const int32_t at = fill[c]++;
                const TEntry& e = part.Entries[j];
                Entries[static_cast<size_t>(at)] = {e.Point, part.FirstSeq + e.Seq, -1, e.At};
                placedAt[p][j] = at;
            }
        }
    });
    EntryByAddress.clear();
    AllByAddress.clear();
    EntryById.Clear();
    int32_t maxId = -1;
    for (const TLivePart& part : parts)
        if (!part.Ids.empty()) maxId = std::max(maxId, *std::max_element(part.Ids.begin(), part.Ids.end()));
    EntryById.Reserve(maxId, total);
    // Index's work without reading the entries again, but for an id taken already.
    for (size_t p = 0; p < parts.size(); ++p)
        for (size_t j = 0; j < parts[p].Ids.size(); ++j) {
            const int32_t id = parts[p].Ids[j];
            if (!AllByAddressKept && EntryById.Insert(id, placedAt[p][j])) continue;
            Index(parts[p].Entries[j].Point, id, placedAt[p][j]);
        }
    Live = Placed = total;
}

void TPointLookup::Index(const TMapPoint* p, int32_t id, int32_t at) {
    const int32_t held = EntryById.Find(id);
    if (held < 0 || Entries[static_cast<size_t>(held)].Point == p)
        EntryById.Set(id, at);
    else
        EntryByAddress[p] = at;
    if (AllByAddressKept) AllByAddress[p] = at;
}

int32_t TPointLookup::Find(const TMapPoint* p) const {
    const int32_t at = EntryById.Find(p->Id);
    if (at >= 0 && Entries[static_cast<size_t>(at)].Point == p) return at;
    if (EntryByAddress.empty()) return -1;
    const auto it = EntryByAddress.find(p);
    return it == EntryByAddress.end() ? -1 : it->second;
}

void TPointLookup::DocumentDestroyed() {
    G = {};
    InvCell = 1;
    Entries.clear();
    CellStart.assign(2, 0);
    LaterHead.assign(1, -1);
    LaterCount.assign(1, 0);
    EntryById.Clear();
    EntryByAddress.clear();
    AllByAddress.clear();
    SeqById.clear();
    Live = Placed = 0;
    Doc = nullptr;
}

void TPointLookup::Unlink(int32_t at) {
    TEntry& e = Entries[static_cast<size_t>(at)];
    if (EntryById.Find(e.Point->Id) == at)
        EntryById.Erase(e.Point->Id);
    else
        EntryByAddress.erase(e.Point);
    if (AllByAddressKept) AllByAddress.erase(e.Point);
    e.Point = nullptr;
    --Live;
}

void TPointLookup::Enter(TMapPoint* p, TPt at, int32_t seq) {
    const int32_t cell = CellOf(at);
    const auto k = static_cast<int32_t>(Entries.size());
    Entries.push_back({p, seq, LaterHead[static_cast<size_t>(cell)], {at.X, at.Y}});
    LaterHead[static_cast<size_t>(cell)] = k;
    ++Live;
    Index(p, p->Id, k);
    // The grid follows the points as they grow, regridding at each doubling (a constant a point);
    // so are the cleared entries of many moves and removals dropped. A long chain places them again
    // sooner, after half as much growth, which keeps the cost a constant a point too.
    const bool crowded =
        ++LaterCount[static_cast<size_t>(cell)] > LongChain && Live > Placed + Placed / 2 + 64;
    if (crowded || Live > 2 * Placed + 64 || Entries.size() > 2 * Live + 1024) Regrid();
}

void TPointLookup::AddPoint(TMapPoint* p) {
    if (!p || !Doc || Doc->FindById(p->Id) != p) return;
    const TPt at{p->X, p->Y};
    if (const int32_t known = Find(p); known >= 0) {
        // Already entered: a move without RemovePoint. Keep the number, take the new cell.
        const int32_t seq = Entries[static_cast<size_t>(known)].Seq;
        Unlink(known);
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
    Enter(p, at, seq);
}

void TPointLookup::RemovePoint(TMapPoint* p) {
    if (!AllByAddressKept) {
        AllByAddress.reserve(Live);
        for (size_t k = 0; k < Entries.size(); ++k)
            if (Entries[k].Point) AllByAddress.emplace(Entries[k].Point, static_cast<int32_t>(k));
        AllByAddressKept = true;
    }
    const auto it = AllByAddress.find(p);
    if (it == AllByAddress.end()) return; // not here: p is not even read
    const int32_t at = it->second;
    const int32_t seq = Entries[static_cast<size_t>(at)].Seq;
    Unlink(at);
    SeqById[p->Id] = seq;
}

void TPointLookup::DocumentRemovesPoint(TMapPoint* p) {
    if (const int32_t at = Find(p); at >= 0) Unlink(at);
    // A number kept for a later AddPoint has no use once the point is gone, unless another object
    // still goes by the same id.
    if (Doc && !Doc->FindById(p->Id)) SeqById.erase(p->Id);
}

template <typename Accept> TMapPoint* TPointLookup::Nearest(TPt q, double maxDist, Accept accept) const {
    if (!(maxDist >= 0)) return nullptr;
    // A snapping radius at ordinary coordinates spans far fewer millimetre cells than the limit.
    const bool plain = maxDist < 1000 && std::fabs(q.X) < 1e12 && std::fabs(q.Y) < 1e12;
    if (!plain) {
        const int64_t x0 = Cell(q.X - maxDist), x1 = Cell(q.X + maxDist);
        const int64_t y0 = Cell(q.Y - maxDist), y1 = Cell(q.Y + maxDist);
        if (x1 < x0 || y1 < y0) return nullptr;
        if (x1 - x0 > MaxCellSpan || y1 - y0 > MaxCellSpan) return nullptr;
    }

    TMapPoint* best = nullptr;
    double bestDist = maxDist;
    int32_t bestSeq = std::numeric_limits<int32_t>::max();
    auto consider = [&](const TEntry& e) {
        // The distance is never below either leg: a point outside the square of the best
        // distance loses without it being taken. Cleared entries have no point and lose too.
        if (!e.Point || std::fabs(q.X - e.At.X) > bestDist || std::fabs(q.Y - e.At.Y) > bestDist) return;
        if (!accept(e.Point)) return;
        // A vertex right on a point is the usual question; hypot(0, 0) is 0.
        const double d = q.X == e.At.X && q.Y == e.At.Y ? 0.0 : PtDist(q, e.At.Pt());
        if (d < bestDist || (d == bestDist && d <= maxDist && e.Seq < bestSeq)) {
            best = e.Point;
            bestDist = d;
            bestSeq = e.Seq;
        }
    };
    auto visit = [&](size_t c) {
        for (int32_t k = CellStart[c], end = CellStart[c + 1]; k < end; ++k)
            consider(Entries[static_cast<size_t>(k)]);
        for (int32_t k = LaterHead[c]; k >= 0; k = Entries[static_cast<size_t>(k)].Next)
            consider(Entries[static_cast<size_t>(k)]);
    };
    // The result is the entry with the least (distance, sequence number) in the cells of the search
    // square, whatever the order of visiting. The cell of q usually holds the answer and narrows the
    // square to the distance found; the margin keeps rounding of the square's sides from dropping a
    // cell (reading one more cell never changes the answer).
    const int32_t qc = ColOf(q.X), qr = RowOf(q.Y);
    auto cell = [&](int32_t col, int32_t row) { visit(static_cast<size_t>(row) * G.Cols + col); };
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
