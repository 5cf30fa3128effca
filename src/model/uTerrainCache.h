#pragma once
// The caches of derived terrain geometry that map objects own: a TIN's shading mesh and a contour
// set's traced lines and generated objects. The records only; the terrain code builds them.
#include "model/uGeometry.h"
#include "model/uModel.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

// The shading mesh of one TIN: its usable triangles as a compact vertex mesh with one colour per vertex.
struct TTinShade {
    uint64_t Stamp = 0;        // 0: never built
    std::vector<int32_t> Tris; // three vertex indexes a triangle
    TPtArray Pts;
    std::vector<uint32_t> Colors; // 0x00RRGGBB per vertex
    double ZMin = 0;
    double ZMax = 0;
    double ZScale = 1;

    int32_t TriangleCount() const { return static_cast<int32_t>(Tris.size() / 3); }
};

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
    // What the lines were last found current for: while the document's counters, the TIN and
    // the set's own parameters stand, nothing can have moved, so the full stamp is skipped.
    bool QuickValid = false;
    int32_t QuickChange = 0;
    int32_t QuickRestore = 0;
    int32_t QuickTinId = 0;
    uint64_t QuickParams = 0;
    bool HasHeights = false;
    double ZMin = std::numeric_limits<double>::quiet_NaN(); // NaN while no point was found
    double ZMax = std::numeric_limits<double>::quiet_NaN();
    int32_t LevelCount = 0;
    TContourLines Lines;
    TBBox Bounds;
    std::vector<std::unique_ptr<TMapObject>> DecoObjects; // labels and ticks with id 0, never in the document
    std::vector<int32_t> DecoIndex;                       // decoration index of each generated object
};
