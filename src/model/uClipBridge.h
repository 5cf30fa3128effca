#pragma once
// The one bridge to the polygon clipping engine: every polygon boolean and offset of the system
// goes through here. Map coordinates (metres) reach the engine as 64-bit integers at the fixed
// scale of 10000 units per metre (0.1 mm, one square unit is 1e-8 m²) and come back divided by it.
// Only our own types show here; the engine stays inside the .cpp.
//
// Results follow these rules whatever the engine does inside:
// - closed results: outer rings have a positive area (counter-clockwise, easting right, northing
//   up), holes a negative one; no closing duplicate; a ring may touch itself at a vertex (two
//   lobes meeting at one point come back as one ring);
// - open results run the way the input line they were cut from runs;
// - offsets keep the orientation of their input (a clockwise polygon grows into clockwise rings).
#include "model/uErrors.h"
#include "model/uGeometry.h"
#include "model/uModel.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

constexpr double ClipScale = 10000.0;

class TMapDoc;

// A set of object kinds: bit n stands for TObjKind n.
using TObjKindSet = uint32_t;
constexpr TObjKindSet KindBit(TObjKind kind) {
    return TObjKindSet(1) << kind;
}
constexpr bool KindInSet(TObjKindSet kinds, int32_t kind) {
    return kind >= 0 && kind < 32 && (kinds & (TObjKindSet(1) << kind)) != 0;
}

struct Point64 {
    int64_t x = 0;
    int64_t y = 0;
    bool operator==(const Point64&) const = default;
};
using Path64 = std::vector<Point64>;
using Paths64 = std::vector<Path64>;

// Top is the smaller y, as the engine counts it; an empty path set gives an inverted box.
struct Rect64 {
    int64_t left = 0;
    int64_t top = 0;
    int64_t right = 0;
    int64_t bottom = 0;
};

enum TClipType : int { ctIntersection, ctUnion, ctDifference, ctXor };
enum TFillRule : int { frEvenOdd, frNonZero, frPositive, frNegative };
enum TJoinType : int { jtMiter, jtRound, jtSquare };
enum TEndType : int { etPolygon, etJoined, etButt, etSquare, etRound };

// Bad input for the engine (a coordinate that is not a number or lies beyond its range) and
// engine failures: the operation gives no result rather than a wrong one.
class EClipError : public EVelmError {
public:
    using EVelmError::EVelmError;
};

// One node of a polygon tree: the top-level nodes are outer rings, their children holes, the
// children of holes islands, and so on. The root itself holds no polygon.
class PolyPath64 {
public:
    PolyPath64() = default;
    PolyPath64(const PolyPath64&) = delete;
    PolyPath64& operator=(const PolyPath64&) = delete;

    const Path64& Polygon() const { return FPolygon; }
    size_t Count() const { return FChilds.size(); }
    const PolyPath64& Child(size_t i) const { return *FChilds[i]; }
    const PolyPath64* Parent() const { return FParent; }
    bool IsHole() const;
    double Area() const; // signed, in square units, of this node's polygon alone

    PolyPath64& AddChild(Path64 path);
    void Clear() { FChilds.clear(); }

private:
    PolyPath64* FParent = nullptr;
    Path64 FPolygon;
    std::vector<std::unique_ptr<PolyPath64>> FChilds;
};
using PolyTree64 = PolyPath64;

// Conversions
Point64 CoordToPoint64(TPt p);
Path64 CoordsToPath64(const TPtArray& points);
TPtArray Path64ToCoords(const Path64& path, bool closed);
TPtArray ReversePoints(const TPtArray& points);
Paths64 RingsToPaths64(const TPtRings& rings);
TPtRings Paths64ToRings(const Paths64& paths);
// A polygon gives one closed path per ring, a polyline its ring 0 open, an arc one open and a
// circle one closed path of points 1 mm apart; other kinds give false and no path.
bool ObjectToPaths64(const TMapDoc& doc, const TMapObject* obj, Paths64& paths, bool& isOpen);

// Measures of integer paths: signed shoelace areas in square units, positive counter-clockwise.
double Area(const Path64& path);
double Area(const Paths64& paths);
Rect64 GetBounds(const Paths64& paths);
bool BoxesOverlap64(const Rect64& a, const Rect64& b);

// Engine calls. Each builds and frees its own engine, with collinear vertices preserved.
void ClipperBooleanOp(Paths64& solution, TClipType clipType, TFillRule fillRule, const Paths64& subjects,
                      const Paths64& clips);
void ClipperTreeOp(TClipType clipType, TFillRule fillRule, const Paths64& subjects, bool subjectsOpen,
                   const Paths64& clips, PolyTree64& tree, Paths64& openSolution);
Paths64 UnionEvenOdd(const Paths64& paths);
Paths64 AppendPaths(const Paths64& a, const Paths64& b);

// Offsets on integer paths: delta and arc tolerance in integer units; an arc tolerance of 0 or
// less takes the engine's default of a quarter unit. The miter limit is a multiple of delta (at
// least 2).
Paths64 InflatePaths(const Paths64& paths, double delta, TJoinType joinType, TEndType endType,
                     double miterLimit = 2.0, double arcTolerance = 0.0);

// The same on double paths in metres, through the fixed scale (four decimals).
void ClipperBooleanOp(TPtRings& solution, TClipType clipType, TFillRule fillRule, const TPtRings& subjects,
                      const TPtRings& clips);
TPtRings InflatePaths(const TPtRings& paths, double delta, TJoinType joinType, TEndType endType,
                      double miterLimit = 2.0, double arcTolerance = 0.0);

// Shared geometry operations on map rings (metres, m²).
TPtRings UnionPolygonRings(const std::vector<TPtRings>& polygons);
double PolygonOverlapArea(const TPtRings& ringsA, const TPtRings& ringsB);
bool PolygonsOverlap(const TPtRings& ringsA, const TPtRings& ringsB);
// The common area exceeds 1e-8 m² and share times the smaller of the two ring sets' areas.
bool RingSetsOverlap(const TPtRings& ringsA, const TPtRings& ringsB, double share);
bool SubstantialOverlap(const TPtRings& ringsA, const TPtRings& ringsB, double width);
double RingsPerimeter(const TPtRings& rings);
double LengthInsidePolygon(const TPtArray& path, const TPtRings& rings);

// The document's objects in document order on the layer (any layer when below 0) whose kind is
// in the set, only selected ones when asked. The list does not own the objects.
std::vector<TMapObject*> ObjectsOfLayerKinds(const TMapDoc& doc, int32_t layer, bool selectedOnly,
                                             TObjKindSet kinds);
