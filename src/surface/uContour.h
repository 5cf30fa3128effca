#pragma once
// Contour lines of a TIN and the geometry cache a contour set keeps of them: the traced lines and
// the label texts and slope ticks generated from the set's decorations.
#include "uGeometry.h"
#include "uModel.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

struct TContourLine {
    double Level = 0;
    bool Major = false;
    bool Closed = false; // a closed line does not repeat its first point
    TPtArray Pts;
};
using TContourLines = std::vector<TContourLine>;

// Owned by its contour set; never shared by copies of the set.
struct TContourGeom {
    uint64_t GeomStamp = 0;  // 0: lines never built
    uint64_t StyleStamp = 0; // 0: generated objects never built
    bool HasHeights = false;
    double ZMin = std::numeric_limits<double>::quiet_NaN(); // NaN while no point was found
    double ZMax = std::numeric_limits<double>::quiet_NaN();
    int32_t LevelCount = 0;
    TContourLines Lines;
    TBBox Bounds;
    std::vector<std::unique_ptr<TMapObject>> DecoObjects; // labels and ticks with id 0, never in the document
    std::vector<int32_t> DecoIndex;                       // decoration index of each generated object
};
