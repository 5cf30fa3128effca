#pragma once
// Buffer zones ("övezet") around lines, points and polygons, and the closed-ring parallel of the
// parallel command. Plain geometry on coordinate lists in EOV metres (easting first, northing up);
// no document is touched. Booleans and offsets run through the clipping bridge on its 0.1 mm grid:
// zone outlines agree with the exact offset within the arc tolerance of 0.005 m, and a zone vertex
// closer than 0.00025 m to an input vertex takes that vertex's exact coordinates.
#include "model/uClipBridge.h"
#include "model/uGeometry.h"

#include <cstdint>
#include <vector>

using TStripLines = TPtRings;

enum TBufKind : int32_t { buLine, buPolygon, buPoint };

// One source of a zone: a line's vertex list, a polygon's outer ring and holes, or one list whose
// first point is the point. Width is the half width (the offset distance) in metres; 0 or less
// leaves the item out.
struct TBufItem {
    TBufKind Kind = buLine;
    TStripLines Lines;
    double Width = 0;
};
using TBufItemArray = std::vector<TBufItem>;

struct TStripParams {
    double LeftWidth = 0;  // m, offset of a line's left side
    double RightWidth = 0; // m, of its right side
    bool Beyond = false;   // flat ends lie half the total width beyond the end points
    double CutAngle = 0;   // degrees: a break angle below it is cut square on the outer side
};

// One zone polygon: the outer ring clockwise, then the holes counter-clockwise, all open (no
// closing repeat). SourceIndex is the item it came from, -1 for a union of several items.
struct TStripPoly {
    TPtRings Rings;
    int32_t SourceIndex = -1;
};
using TStripPolyArray = std::vector<TStripPoly>;

// The zones of the items. joinIndex 0 mitre, 1 round, 2 square (polygons and round-capped lines);
// roundCaps gives lines half circles at their ends; inward offsets polygons into themselves; merge
// unites all zones, else each item's zone stands alone. Throws EClipError for coordinates the
// engine cannot take.
TStripPolyArray BuildStripPolygons(const TBufItemArray& items, const TStripParams& params, int32_t joinIndex,
                                   bool roundCaps, bool inward, bool merge);

// The outer rings of the parallel of a closed ring at distance (positive to the left of the ring's
// direction); loops that come closer than |distance| to the ring are dropped, so an inward parallel
// of a polygon narrower than twice the distance gives nothing.
TStripLines OffsetPolygonRing(const TPtArray& ring, double distance);

// The closed outline of a flat-ended zone along a line (empty when impossible).
TPtArray LineStripPolygon(const TPtArray& line, const TStripParams& params);
// One side of a line zone at signed distance (positive to the left), with the outer corners of
// breaks below cutAngle degrees cut square at |distance| from the vertex.
TPtArray OffsetLineSide(const TPtArray& points, double distance, double cutAngle);
// Appends the union (positive winding) of the rings as zone polygons with sourceIndex; orientFirst
// turns negative rings round before.
void UnionToStripPolys(const TStripLines& rings, int32_t sourceIndex, TStripPolyArray& result,
                       bool orientFirst);
// The engine's offset of integer paths by delta metres (mitre limit 2, arc tolerance 0.005 m).
TStripLines ClipperOffsetLines(const Paths64& paths, TJoinType joinType, TEndType endType, double delta);
