// TEditSnapIndex: the segment grid behind TEditTools' snapping and segment finders.
#include "edit/uEditSnapIndex.h"

#include "model/uMapDoc.h"
#include "model/uObjClass.h"
#include "model/uPointLookup.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

// When a part of the scratch was built: a later question may use it while these still hold.
struct TBuildStamp {
    bool Built = false;
    int32_t ChangeCounter = 0;
    size_t ObjectCount = 0;
    const void* ObjectData = nullptr;

    bool Holds(const TMapDoc& map, bool frozen) const {
        if (!Built || map.Objects.size() != ObjectCount ||
            static_cast<const void*>(map.Objects.data()) != ObjectData)
            return false;
        return frozen || map.ChangeCounter == ChangeCounter;
    }
    void Take(const TMapDoc& map) {
        Built = true;
        ChangeCounter = map.ChangeCounter;
        ObjectCount = map.Objects.size();
        ObjectData = map.Objects.data();
    }
};

struct TEditSnapIndex::TMapGrid {
    const TMapDoc* Doc = nullptr; // compared, never read through
    int64_t Serial = 0;
    TBuildStamp SegStamp;
    TSegIndex Index{1.0};
    std::vector<TSnapSeg> Segs; // parallel to the index's segment numbers
    TBuildStamp PointStamp;
    std::unique_ptr<TPointLookup> Points;
};

TEditSnapIndex::TEditSnapIndex() = default;
TEditSnapIndex::~TEditSnapIndex() = default;

namespace {
// Cells of about four times the mean area a segment has to itself: a mouse move looks at a few
// cells of a dozen segments, and a segment seldom spans more than two cells.
double CellSizeFor(const TBBox& box, size_t segments) {
    if (BoxIsEmpty(box) || segments == 0) return 1.0;
    const double w = std::max(box.MaxX - box.MinX, 1e-3), h = std::max(box.MaxY - box.MinY, 1e-3);
    const double cell = std::sqrt(w * h / static_cast<double>(segments)) * 2;
    return std::clamp(cell, 1e-3, std::max(w, h));
}
} // namespace

TEditSnapIndex::TMapGrid& TEditSnapIndex::GridFor(TMapDoc& map) {
    for (auto& g : Grids)
        if (g->Doc == &map && g->Serial == map.Serial) return *g;
    Grids.push_back(std::make_unique<TMapGrid>());
    Grids.back()->Doc = &map;
    Grids.back()->Serial = map.Serial;
    return *Grids.back();
}

void TEditSnapIndex::BuildSegments(TMapGrid& grid, TMapDoc& map) {
    ++Builds;
    grid.SegStamp.Take(map);
    grid.Segs.clear();
    // Point positions by id in one pass, when the ids are dense enough for a table.
    std::vector<TPt> byId;
    std::vector<bool> isPoint;
    if (map.NextId > 0 && static_cast<size_t>(map.NextId) <= 4 * map.Objects.size() + 1024) {
        byId.resize(static_cast<size_t>(map.NextId));
        isPoint.resize(byId.size());
        for (const auto& o : map.Objects)
            if (const auto* p = As<TMapPoint>(o.get());
                p && p->Id > 0 && p->Id < map.NextId && map.FindById(p->Id) == p) {
                byId[static_cast<size_t>(p->Id)] = {p->X, p->Y};
                isPoint[static_cast<size_t>(p->Id)] = true;
            }
    }
    auto position = [&](int32_t id, TPt& at) {
        if (!byId.empty()) {
            if (id <= 0 || static_cast<size_t>(id) >= byId.size() || !isPoint[static_cast<size_t>(id)])
                return false;
            at = byId[static_cast<size_t>(id)];
            return true;
        }
        const TMapPoint* p = map.FindPointById(id);
        if (p) at = {p->X, p->Y};
        return p != nullptr;
    };

    // Every segment whose ends exist, in scan order; coordinates gathered first for the cell size.
    std::vector<TPt> a, b;
    a.reserve(grid.Segs.capacity());
    b.reserve(grid.Segs.capacity());
    TBBox extent = BoxEmpty();
    for (const auto& o : map.Objects) {
        const auto* poly = As<TPolyEnt>(o.get());
        if (!poly) continue;
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            const TIdArray& ring = poly->Rings[r];
            const size_t n = ring.size();
            const size_t segs = poly->IsPolygon() ? (n > 1 ? n : 0) : (n > 0 ? n - 1 : 0);
            for (size_t i = 0; i < segs; ++i) {
                const int32_t idA = ring[i], idB = ring[(i + 1) % n];
                TPt pa, pb;
                if (!position(idA, pa) || !position(idB, pb)) continue;
                grid.Segs.push_back({poly->Id, static_cast<int32_t>(r), static_cast<int32_t>(i), idA, idB});
                a.push_back(pa);
                b.push_back(pb);
                BoxExtendPt(extent, a.back());
                BoxExtendPt(extent, b.back());
            }
        }
    }
    grid.Index = TSegIndex(CellSizeFor(extent, grid.Segs.size()));
    for (size_t i = 0; i < a.size(); ++i) grid.Index.AddSegment(a[i], b[i]);
}

void TEditSnapIndex::Candidates(TMapDoc& map, const TBBox& box, bool frozen, std::vector<TSnapSeg>& out) {
    out.clear();
    TMapGrid& grid = GridFor(map);
    if (!grid.SegStamp.Holds(map, frozen)) BuildSegments(grid, map);
    // A little wider than asked, so rounding at cell borders cannot lose a segment.
    const double margin = 1e-9 * (1 + std::fabs(box.MinX) + std::fabs(box.MinY) + (box.MaxX - box.MinX));
    grid.Index.Query(Found, BoxInflate(box, margin));
    std::sort(Found.begin(), Found.end());
    out.reserve(Found.size());
    for (int32_t i : Found) out.push_back(grid.Segs[static_cast<size_t>(i)]);
}

TMapPoint* TEditSnapIndex::NearestPoint(TMapDoc& map, TPt m, double maxDist, int32_t skipId, bool frozen) {
    // The lookup does not search radii of kilometres; nor can it skip a point.
    if (!(maxDist <= 1000)) return map.NearestPoint(m, maxDist, skipId);
    TMapGrid& grid = GridFor(map);
    if (!grid.PointStamp.Holds(map, frozen)) {
        grid.Points.reset();
        grid.Points = std::make_unique<TPointLookup>(map);
        grid.PointStamp.Take(map);
    }
    TMapPoint* p = grid.Points->NearestPoint(m, maxDist);
    if (p && skipId != 0 && p->Id == skipId) return map.NearestPoint(m, maxDist, skipId);
    return p;
}

void TEditSnapIndex::KeepOnly(const std::vector<const TMapDoc*>& maps) {
    std::erase_if(Grids, [&](const std::unique_ptr<TMapGrid>& g) {
        return std::find(maps.begin(), maps.end(), g->Doc) == maps.end();
    });
}
