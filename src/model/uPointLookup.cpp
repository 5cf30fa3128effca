#include "model/uPointLookup.h"

#include "model/uMapDoc.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double CellSize = 0.001;
constexpr int64_t SentinelCell = (int64_t(1) << 61) - 1;
constexpr int64_t MaxCellSpan = 10000000;

uint64_t MakeKey(int64_t cx, int64_t cy) {
    return (static_cast<uint64_t>(cx) << 32) | (static_cast<uint64_t>(cy) & 0xFFFFFFFFu);
}
} // namespace

int64_t TPointLookup::Cell(double v) {
    const double q = v / CellSize;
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

void TPointLookup::Rebuild() {
    Cells.clear();
    SeqById.clear();
    KeyOf.clear();
    NextSeq = 0;
    if (!Doc) return;
    size_t n = 0;
    for (const auto& o : Doc->Objects) n += o->GetKind() == okPoint;
    Cells.reserve(n);
    KeyOf.reserve(n);
    for (const auto& o : Doc->Objects) {
        auto* p = dynamic_cast<TMapPoint*>(o.get());
        if (!p) continue;
        const int64_t key = CellKey(p->X, p->Y);
        if (!KeyOf.emplace(p, key).second) continue;
        Cells[key].push_back({p, NextSeq++});
    }
}

void TPointLookup::DocumentDestroyed() {
    Cells.clear();
    SeqById.clear();
    KeyOf.clear();
    Doc = nullptr;
}

void TPointLookup::Unlink(const TMapPoint* p, int64_t key, int32_t& seq) {
    auto c = Cells.find(key);
    if (c == Cells.end()) return;
    TLookupPoints& list = c->second;
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].Point != p) continue;
        seq = list[i].Seq;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TPointLookup::AddPoint(TMapPoint* p) {
    if (!p || !Doc || Doc->FindById(p->Id) != p) return;
    const int64_t key = CellKey(p->X, p->Y);
    auto known = KeyOf.find(p);
    if (known != KeyOf.end()) {
        // Already entered: a move without RemovePoint. Keep the number, take the new cell.
        if (known->second == key) return;
        int32_t seq = NextSeq;
        Unlink(p, known->second, seq);
        Cells[key].push_back({p, seq});
        known->second = key;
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
    Cells[key].push_back({p, seq});
    KeyOf.emplace(p, key);
}

void TPointLookup::RemovePoint(TMapPoint* p) {
    auto known = KeyOf.find(p);
    if (known == KeyOf.end()) return; // not here: p is not even read
    int32_t seq = NextSeq;
    Unlink(p, known->second, seq);
    KeyOf.erase(known);
    SeqById[p->Id] = seq;
}

void TPointLookup::DocumentRemovesPoint(TMapPoint* p) {
    auto known = KeyOf.find(p);
    if (known != KeyOf.end()) {
        int32_t seq = 0;
        Unlink(p, known->second, seq);
        KeyOf.erase(known);
    }
    // A number kept for a later AddPoint has no use once the point is gone, unless another object
    // still goes by the same id.
    if (Doc && !Doc->FindById(p->Id)) SeqById.erase(p->Id);
}

template <typename Accept> TMapPoint* TPointLookup::Nearest(TPt q, double maxDist, Accept accept) const {
    if (std::isnan(maxDist)) return nullptr;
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
    // square, whatever the order of visiting; so a square with more cells than the lookup holds is
    // answered by walking the lookup's cells instead. Keys are cut to 32 bits a coordinate, so a cell
    // is in the square when its cut number lies in the cut range (the span is far below 2^32).
    const uint64_t nx = static_cast<uint64_t>(x1 - x0) + 1, ny = static_cast<uint64_t>(y1 - y0) + 1;
    if (nx * ny <= Cells.size()) {
        for (int64_t x = x0; x <= x1; ++x)
            for (int64_t y = y0; y <= y1; ++y) {
                auto c = Cells.find(static_cast<int64_t>(MakeKey(x, y)));
                if (c != Cells.end()) visit(c->second);
            }
    } else {
        const uint32_t lx = static_cast<uint32_t>(x0), ly = static_cast<uint32_t>(y0);
        const uint32_t wx = static_cast<uint32_t>(x1 - x0), wy = static_cast<uint32_t>(y1 - y0);
        for (const auto& [key, list] : Cells) {
            const uint64_t k = static_cast<uint64_t>(key);
            const uint32_t kx = static_cast<uint32_t>(k >> 32), ky = static_cast<uint32_t>(k);
            if (static_cast<uint32_t>(kx - lx) <= wx && static_cast<uint32_t>(ky - ly) <= wy) visit(list);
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
