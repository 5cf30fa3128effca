#pragma once
// Point-number and change-area services of maps that follow the E-ING template. A detail point is
// a point on layer 6; an object is new when it has no GEOBJ_ID (IsNewEingObject, model/uChangeState);
// the change area is the set of polygons whose GEOBJ_ID the map datum "gmlGeobjIds" lists (blanks
// or commas between the ids). Nothing here pushes undo steps or raises.
#include "model/uChangeArea.h" // ChangeAreaPolygons
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

class TMapPoint;
class TPolyEnt;

inline constexpr int32_t DetailPointLayerNo = 6;
// Boundary tolerance of the area test, metres.
inline constexpr double AreaBoundaryTol = 0.001;

// One planned renumbering. The point is kept by id: a plan outlives no change of the objects,
// and applying it looks each point up again.
struct TPointNoChange {
    int32_t PointId = 0;
    std::string OldNo;
    std::string NewNo; // a positive decimal integer without leading zeros
};
using TPointNoChangeArray = std::vector<TPointNoChange>;

// The scale implied by the location class (FEKVES) of the first change-area parcel, in the order of
// the map datum "gmlGeobjIds": "3719" 1000, "3720" 4000, "3721" 2000, any other value 0; 0 when no
// listed parcel has a FEKVES value.
int32_t DetailPointStartNo(const TMapDoc& doc);
// The ids of the points any line or polygon ring uses (arcs and TINs do not count).
std::unordered_set<int32_t> PointIdsUsedByLines(const TMapDoc& doc);
// Detail points no line or polygon uses, in object order.
TMapObjArray OrphanDetailPoints(const TMapDoc& doc);
// The point is a vertex of the area object, lies within 0.001 m of a ring, or inside the first
// ring and no hole.
bool PointInOrOnArea(const TMapDoc& doc, const TPolyEnt* area, const TMapPoint* point);
// New numbers for new detail points in the area (nullptr: the whole map) whose number repeats
// another's, and for detail points there without a number; ascending by NewNo. The numbers go
// into the first gap of the map's numeric detail-point numbers that holds them all.
TPointNoChangeArray MakePointNumbersUnique(const TMapDoc& doc, const TMapObjArray* area);
// Writes the planned numbers that differ; points no longer in the map are skipped. The number of
// points changed; the document is marked modified only when it is above 0.
int32_t ApplyPointNoChanges(TMapDoc& doc, const TPointNoChangeArray& changes);
