#pragma once
// Layer statistics: the objects of a map per layer and kind, with the lengths of lines and the
// areas and perimeters of areas.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;

struct TLayerStat {
    int32_t LayerNo = -1; // -1 in the total row
    std::string LayerName;
    std::array<int32_t, 10> KindCounts{}; // by TObjKind
    int32_t ObjectCount = 0;
    double Length = 0;    // polylines (rings open) and arcs
    double Area = 0;      // polygons (without their holes) and circles
    double Perimeter = 0; // polygons (every ring closed) and circles
};
using TLayerStatArray = std::vector<TLayerStat>;

// Template layers in template order first, then layers the template lacks in order of appearance.
TLayerStatArray ComputeLayerStats(TMapDoc& doc, bool selectedOnly);
TLayerStat TotalLayerStat(const TLayerStatArray& stats);
