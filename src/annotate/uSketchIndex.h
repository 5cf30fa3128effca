#pragma once
// Spatial lookups of the survey-sketch tools in map coordinates: a hashed uniform grid of ids
// (TCellGrid), the directions in which lines leave a point (TLineDirIndex), the estimated frame of
// a text as drawn, all line segments of a map, and tests on four-cornered frames.
// A frame is a TPtArray of exactly four corners in order; operations on anything else do nothing
// or answer false.
#include "annotate/uPtLabelPlace.h"
#include "model/uGeometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TTextEnt;

// Ids chosen by the caller (usually indexes into its own array) entered in the cells they touch;
// one id may stand in many cells, and a query reports it once. Extent is unbounded: empty cells
// cost nothing.
class TCellGrid {
public:
    explicit TCellGrid(double cellSize);

    void AddPoint(int32_t id, TPt p);
    void AddBox(int32_t id, double minX, double minY, double maxX, double maxY);
    void AddSegment(int32_t id, TPt p, TPt q);
    // Fills Results with each id entered in a covered cell, once, in cell order.
    void Query(double minX, double minY, double maxX, double maxY);
    void QueryAround(TPt p, double r);
    void SortResults();

    double CellSize() const { return Cell; }
    const std::vector<int32_t>& Results() const { return Found; }
    int32_t Count() const { return static_cast<int32_t>(Found.size()); }

private:
    double Cell;
    std::unordered_map<uint64_t, int32_t> Head; // cell key -> newest entry
    std::vector<int32_t> EntryId;
    std::vector<int32_t> EntryNext;
    // Boxes of absurd extent are kept apart and reported by every query instead of filling cells.
    std::vector<int32_t> Huge;
    int32_t Stamp = 0;
    // Map files carry ids up to 2^31 - 1, so the per-id stamps are a hash map, not an array.
    std::unordered_map<int32_t, int32_t> IdStamp;
    std::vector<int32_t> Found;

    int64_t CellOf(double v) const;
    void Enter(int32_t id, int64_t c, int64_t r);
    void Report(int32_t id);
};

// The cell key of a column and a row: column * 2^32 + row, the row taken as unsigned 32 bits.
uint64_t SketchCellKey(int64_t c, int64_t r);

class TLineDirIndex {
public:
    // segments: entries 2s and 2s + 1 are the ends of segment s.
    TLineDirIndex(const TPtArray& segments, double tolerance);
    // The directions (degrees in (-180, 180]) of the segments that have an end within the tolerance
    // of p, in segment order, each measured from that end away from it.
    void DirectionsAt(TPt p, TPtLabelDirs& dirs) const;

private:
    TPtArray Segs;
    double Tol;
    double Cell;
    std::unordered_map<uint64_t, int32_t> Head;
    std::vector<int32_t> Next;
    int64_t CellOf(double v) const;
};

// The height of a text in map units: its effective style's, 2 map mm when that has none; k = map
// units per map millimetre.
double SketchTextHeight(const TMapDoc& doc, const TTextEnt& text, double k);
// The frame of a text as drawn, from an estimated width (0.7 h per character); k = map units per
// map millimetre.
void SketchTextCorners(TPtArray& frame, const TMapDoc& doc, const TTextEnt& text, double k);
// The segments of every line and polygon on a visible layer (or without layer definition), as point
// pairs; polygons include their closing segment; missing points and zero lengths are left out.
void CollectLineSegments(TPtArray& segments, const TMapDoc& doc);

// Touching frames do not overlap.
bool SketchQuadsOverlap(const TPtArray& a, const TPtArray& b);
// A point on an edge counts as inside.
bool SketchPointInQuad(const TPtArray& frame, TPt p);
bool SketchSegmentHitsQuad(TPt p, TPt q, const TPtArray& frame);
void InflateQuad(TPtArray& out, const TPtArray& frame, double m);
bool QuadBounds(const TPtArray& frame, double& minX, double& minY, double& maxX, double& maxY);
