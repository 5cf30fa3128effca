#pragma once
// The places of a symbolisation: the selected points and the vertices of the selected lines and
// polygons, or the midpoints of their segments, and the test whether a symbol already stands at a
// place. Map coordinates (easting, northing), angles in degrees counter-clockwise from east.
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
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
// The test SymbolExistsNear makes of each object.
bool SymbolStandsNear(const TMapObject& obj, const std::string& symbolId, int32_t layerNo,
                      const TSymPlace& place, double distance);
// SymbolExistsNear for many places of one command run: the symbol objects of one id in a hashed
// grid of cells as large as the distance, asked instead of scanning the map per place. Gives the
// scan's answers while the map's objects stay as they were when it was built.
class TSymbolNearIndex {
public:
    TSymbolNearIndex(const TMapDoc& doc, const std::string& symbolId, double distance);
    bool ExistsNear(int32_t layerNo, const TSymPlace& place) const;

private:
    struct TEntry {
        double X = 0;
        double Y = 0;
        int32_t Layer = 0;
    };
    bool CellOf(double x, double y, int64_t& i, int64_t& j) const;
    bool Matches(const TEntry& e, int32_t layerNo, const TSymPlace& place) const;
    double Distance;
    double Cell;
    std::unordered_map<uint64_t, std::vector<TEntry>> Cells;
    std::vector<TEntry> Far; // beyond the grid's reach: asked one by one
};

// The trimmed text with its first "," read as "."; false when that is not a number.
bool ParseDecimalComma(std::string_view text, double& value);

// One undo step "Jelkulcsozás" and a symbol object per place on layerNo with the layer's
// defaults; nothing (no undo step) without places. Returns the number of objects added.
int32_t AddSymbolObjects(TMapDoc& doc, const TSymPlaces& places, const std::string& symbolId,
                         int32_t layerNo);
