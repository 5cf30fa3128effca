// TEditSnapIndex: the segment grid behind TEditTools' snapping and segment finders.
#include "edit/uEditSnapIndex.h"

#include "model/uMapDoc.h"

#include <algorithm>
#include <cmath>

struct TEditSnapIndex::TMapGrid {
    const TMapDoc* Doc = nullptr; // compared, never read through
    int64_t Serial = 0;
    int32_t ChangeCounter = 0;
    size_t ObjectCount = 0;
    const void* ObjectData = nullptr;
    TSegIndex Index{1.0};
    std::vector<TSnapSeg> Segs; // parallel to the index's segment numbers
};

TEditSnapIndex::TEditSnapIndex() = default;
TEditSnapIndex::~TEditSnapIndex() = default;

namespace {
bool Current(const TMapDoc& map, int64_t serial, int32_t counter, size_t count, const void* data) {
    return map.Serial == serial && map.ChangeCounter == counter && map.Objects.size() == count &&
           static_cast<const void*>(map.Objects.data()) == data;
}

// About two segments a cell on average over the segments' extent.
double CellSizeFor(const TBBox& box, size_t segments) {
    if (BoxIsEmpty(box) || segments == 0) return 1.0;
    const double w = std::max(box.MaxX - box.MinX, 1e-3), h = std::max(box.MaxY - box.MinY, 1e-3);
    const double cell = std::sqrt(w * h / static_cast<double>(segments)) * 1.5;
    return std::clamp(cell, 1e-3, std::max(w, h));
}
} // namespace

TEditSnapIndex::TMapGrid& TEditSnapIndex::GridFor(TMapDoc& map, bool frozen) {
    TMapGrid* grid = nullptr;
    for (auto& g : Grids)
        if (g->Doc == &map && g->Serial == map.Serial) grid = g.get();
    const void* data = map.Objects.data();
    if (grid && (Current(map, grid->Serial, grid->ChangeCounter, grid->ObjectCount, grid->ObjectData) ||
                 (frozen && grid->ObjectCount == map.Objects.size() && grid->ObjectData == data)))
        return *grid;
    if (!grid) {
        Grids.push_back(std::make_unique<TMapGrid>());
        grid = Grids.back().get();
    }
    ++Builds;
    grid->Doc = &map;
    grid->Serial = map.Serial;
    grid->ChangeCounter = map.ChangeCounter;
    grid->ObjectCount = map.Objects.size();
    grid->ObjectData = data;
    grid->Segs.clear();

    // Every segment whose ends exist, in scan order; coordinates gathered first for the cell size.
    std::vector<TPt> a, b;
    TBBox extent = BoxEmpty();
    for (const auto& o : map.Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        if (!poly) continue;
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            const TIdArray& ring = poly->Rings[r];
            const size_t n = ring.size();
            const size_t segs = poly->IsPolygon() ? (n > 1 ? n : 0) : (n > 0 ? n - 1 : 0);
            for (size_t i = 0; i < segs; ++i) {
                const int32_t idA = ring[i], idB = ring[(i + 1) % n];
                const TMapPoint* pa = map.FindPointById(idA);
                const TMapPoint* pb = map.FindPointById(idB);
                if (!pa || !pb) continue;
                grid->Segs.push_back({poly->Id, static_cast<int32_t>(r), static_cast<int32_t>(i), idA, idB});
                a.push_back({pa->X, pa->Y});
                b.push_back({pb->X, pb->Y});
                BoxExtendPt(extent, a.back());
                BoxExtendPt(extent, b.back());
            }
        }
    }
    grid->Index = TSegIndex(CellSizeFor(extent, grid->Segs.size()));
    for (size_t i = 0; i < a.size(); ++i) grid->Index.AddSegment(a[i], b[i]);
    return *grid;
}

void TEditSnapIndex::Candidates(TMapDoc& map, const TBBox& box, bool frozen, std::vector<TSnapSeg>& out) {
    out.clear();
    TMapGrid& grid = GridFor(map, frozen);
    // A little wider than asked, so rounding at cell borders cannot lose a segment.
    const double margin = 1e-9 * (1 + std::fabs(box.MinX) + std::fabs(box.MinY) + (box.MaxX - box.MinX));
    grid.Index.Query(Found, BoxInflate(box, margin));
    std::sort(Found.begin(), Found.end());
    out.reserve(Found.size());
    for (int32_t i : Found) out.push_back(grid.Segs[static_cast<size_t>(i)]);
}

void TEditSnapIndex::KeepOnly(const std::vector<const TMapDoc*>& maps) {
    std::erase_if(Grids, [&](const std::unique_ptr<TMapGrid>& g) {
        return std::find(maps.begin(), maps.end(), g->Doc) == maps.end();
    });
}
