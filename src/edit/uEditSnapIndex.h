#pragma once
// TEditTools' scratch for the snapping and segment finders: a grid of every line and polygon segment
// of a map, so that a mouse move looks only at the segments near the mouse, and the map's point
// lookup for the nearest point. The grid answers which segments may be near; the caller decides from
// the live objects (visibility, ids, coordinates), so answers are those of a plain scan over the map.
//
// Keeping in step: a map's grid is rebuilt on the first question after the map changed, which the
// map reports through its change counter (every edit marks the map modified), its object list and
// its serial. While a point or a text is being dragged the map changes on every mouse move without
// touching other segments than those of the dragged point, which the snap skips; the caller then
// asks with frozen set and the grid stays as it was.
#include "model/uGeometry.h"
#include "model/uSegIndex.h"

#include <cstdint>
#include <memory>
#include <vector>

class TMapDoc;
class TMapPoint;

// One segment of a ring: object id, ring, index of its first vertex, the point ids of its ends.
struct TSnapSeg {
    int32_t ObjId = 0;
    int32_t Ring = 0;
    int32_t Index = 0;
    int32_t IdA = 0;
    int32_t IdB = 0;
};

class TEditSnapIndex {
public:
    TEditSnapIndex();
    ~TEditSnapIndex();
    TEditSnapIndex(const TEditSnapIndex&) = delete;
    TEditSnapIndex& operator=(const TEditSnapIndex&) = delete;

    // The segments of the map's lines and polygons (every layer, the closing segment of polygons)
    // that may lie in the box, in the map's object, ring and segment order. Segments whose end
    // points were missing when the grid was built are not listed.
    void Candidates(TMapDoc& map, const TBBox& box, bool frozen, std::vector<TSnapSeg>& out);
    // TMapDoc::NearestPoint (the nearest point within maxDist, ties to the earlier object, skipping
    // the point skipId) answered through the map's point lookup.
    TMapPoint* NearestPoint(TMapDoc& map, TPt m, double maxDist, int32_t skipId, bool frozen);
    // Forgets the grids of maps that are not in the list (closed or hidden maps).
    void KeepOnly(const std::vector<const TMapDoc*>& maps);
    // Grids built so far (for the benchmark).
    int64_t BuildCount() const { return Builds; }

private:
    struct TMapGrid;
    TMapGrid& GridFor(TMapDoc& map);
    void BuildSegments(TMapGrid& grid, TMapDoc& map);

    std::vector<std::unique_ptr<TMapGrid>> Grids;
    std::vector<int32_t> Found;
    int64_t Builds = 0;
};
