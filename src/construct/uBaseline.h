#pragma once
// Picked baselines and what the construction commands built on them share: the vertex chain along a
// baseline, new vertices inserted into rings, joining polylines, point and layer captions, and the
// records of the orthogonal measurement and the projection. Plain geometry on a map; the dialogs
// and the main window's commands (app/fMainConstruct) call these.
//
// Orthogonal measures are taken relative to the picked direction A->B: the abscissa runs from A
// along A->B, the ordinate lies to the left (easting to the right, northing up).
#include "model/uGeometry.h"
#include "model/uModel.h"

#include <cstdint>
#include <string>
#include <vector>

class TMapDoc;

// A baseline of the construction tools: two points, or a side of a line or polygon. When Obj is
// set, A and B are the ring vertices Segment and (Segment + 1) mod n, exchanged when Reversed, and
// PointIdA, PointIdB the ids stored at those ring positions.
struct TBaseline {
    TPt A;
    TPt B;
    int32_t PointIdA = 0;      // the point at A; 0 when A is no point of the active map
    int32_t PointIdB = 0;      // the point at B; 0 likewise
    TMapObject* Obj = nullptr; // not owned; nil for a baseline between points or on another map
    int32_t Ring = 0;
    int32_t Segment = 0; // the side from vertex i to vertex (i + 1) mod n
    bool Reversed = false;
    bool ParallelReady = false; // the parallel tool's through-point step is over
    TPt Through;
    std::string ThroughText; // the picked point's number or the kind of snapped point; empty: none
    bool ThroughGiven = false;
};

// A new vertex after ring vertex Side, Dist metres from it along the side.
struct TRingIns {
    int32_t Side = 0;
    double Dist = 0;
    int32_t PointId = 0;
};
using TRingInsArray = std::vector<TRingIns>;
using TIns = TRingIns;

// One computable row of the orthogonal measurement.
struct TOrthoRow {
    std::string Number;          // trimmed; empty: numbered by the layer's rule
    TPt Pt;                      // OrthoToPoint(A, B, Abscissa, Ordinate, 1)
    TPt Foot;                    // OrthoToPoint(A, B, Abscissa, 0, 1)
    double Abscissa = 0;         // MeasuredAbscissa times the end-length factor
    double MeasuredAbscissa = 0; // as typed
    double Ordinate = 0;         // as typed, never scaled
};
using TOrthoRows = std::vector<TOrthoRow>;

// One projected point.
struct TProjRes {
    int32_t Id = 0;
    TPt FootPt;
    double Abs = 0;      // along the baseline from A (on a nearest side: from that side's first vertex)
    double Ord = 0;      // signed distance from the line, + to the left
    bool OnSeg = false;  // the foot lies more than 1e-4 inside the segment
    bool Skip = false;   // no foot: the point is missing, on the line, or its foot falls on a vertex
    int32_t SideIdx = 0; // the ring side of the foot
    double SideDist = 0; // distance of the foot from vertex SideIdx, in ring order
};
using TProjResArray = std::vector<TProjRes>;

// The baseline of ring side `side` of poly: A, PointIdA from vertex side, B, PointIdB from the next
// one, exchanged when reversed. The through-point fields stay as they are.
void RingSegmentAt(const TMapDoc& map, TBaseline& b, TPolyEnt* poly, int32_t ring, int32_t side,
                   bool reversed);
// The vertices a command works along: [A, B] without an object (indices empty); the side alone
// when !whole or the ring has at most 2 points; a whole polygon once around from A back to A
// (n + 1 points, backwards when reversed); a whole polyline from its first (reversed: last) vertex.
void BaselineChain(const TMapDoc& map, const TBaseline& b, bool whole, std::vector<int32_t>& indices,
                   TPtArray& points);
// Inserts every entry's point after ring vertex Side; several after one vertex in increasing Dist.
void InsertRingPoints(TPolyEnt& poly, int32_t ring, TRingInsArray entries);
// A polyline on layer through ids (copied), with its layer's defaults; nothing for fewer than two ids.
// Not selected. Returns it, or nullptr.
TPolyEnt* CreateLinkPolyline(TMapDoc& map, int32_t layer, const TIdArray& ids);

// The number of point id (may be empty) when it exists, else "(y; x)" of p in the user's format.
std::string PointLabelOf(const TMapDoc& map, int32_t id, TPt p);
// The number of the first point within 1e-6 of p, else "(y; x)".
std::string PointTextAt(const TMapDoc& map, TPt p);
// The name of obj's layer, or its number when the template has no such layer.
std::string LayerCaptionOf(const TMapDoc& map, const TMapObject* obj);
// "Vonallánc #12 [Utak];  szakasz: 5 → 6 (12.000 m)" or "Két pont között: 5 → 6 (12.000 m)".
std::string BaselineCaption(const TMapDoc& map, const TBaseline& b);
// Angles in degrees equal modulo 360 (within 1e-4).
bool SameAngle(double a, double b);

// One row per id of the projection onto b (none when |AB| < 1e-9). whole: with an object of more
// than two vertices, each point goes to the nearest side whose interior holds its foot.
void ComputeProjection(const TMapDoc& map, TProjResArray& rows, const TBaseline& b, const TIdArray& ids,
                       bool whole);
// The segments that distance labels go on, as end pairs: every side of Obj's rings when whole
// (polylines without the closing side, sides under 1e-6 left out), else A-B in the object's own
// direction.
TPtArray DistLabelSegments(const TMapDoc& map, const TBaseline& b, bool whole);
