#pragma once
// The places of a symbolisation: the selected points and the vertices of the selected lines and
// polygons, or the midpoints of their segments, and the test whether a symbol already stands at a
// place. Map coordinates (easting, northing), angles in degrees counter-clockwise from east.
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TSymPlace {
    double X = 0;
    double Y = 0;
    double Angle = 0;
    int32_t PointId = 0; // 0 for a segment midpoint
    double Z = 0;
    bool HasZ = false;
};
using TSymPlaces = std::vector<TSymPlace>;

// Each selected point, then each vertex point of the selected polylines and polygons ring by ring,
// every point once; ids that are not in the map are passed over.
TSymPlaces CollectSymbolPlaces(const TMapDoc& doc, const TIdArray& ids, double angle);
// The midpoint of each segment of the selected polylines and polygons (a polygon's closing one
// too), a segment shared or walked both ways once, none for points less than 1e-6 apart. With
// autoRotate the angle is the segment's direction plus angle; every angle lies in (-180, 180].
TSymPlaces CollectSegmentPlaces(const TMapDoc& doc, const TIdArray& ids, bool autoRotate, double angle);
// Some symbol object shows symbolId on layerNo (any layer for -1) within distance of the place
// (inclusive), by a scan of the map's objects.
bool SymbolExistsNear(const TMapDoc& doc, const std::string& symbolId, int32_t layerNo,
                      const TSymPlace& place, double distance);
// The trimmed text with its first "," read as "."; false when that is not a number.
bool ParseDecimalComma(std::string_view text, double& value);

// One undo step "Jelkulcsozás" and a symbol object per place on layerNo with the layer's
// defaults; nothing (no undo step) without places. Returns the number of objects added.
int32_t AddSymbolObjects(TMapDoc& doc, const TSymPlaces& places, const std::string& symbolId,
                         int32_t layerNo);
