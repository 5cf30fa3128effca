#pragma once
// Small geometry shared by the modification tools: places on lines, arc parameters, vertex insertion
// and clean-up, and the merging of new points into older ones. Two places within 1 mm are one point.
#include "model/uGeometry.h"

#include <cstdint>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

class TMapDoc;
class TMapObject;
class TMapPoint;
class TArcEnt;
class TPolyEnt;

// A place on ring 0: vertex Index with T = 0, else the fraction T of the segment after it.
struct TPolyLoc {
    int32_t Index = 0;
    double T = 0;
};

// Parameter 0 at the start, 1 at the end; angles in radians from the first axis.
struct TArcGeom {
    TPt Centre;
    double Radius = 0;
    double Start = 0;
    double Sweep = 0;
    bool IsCircle = false;
};

bool GetArcGeom(const TMapDoc& doc, const TArcEnt* arc, TArcGeom& g);
double NormalizeAngle(double a); // [0, 2*pi)
TPt ArcPointAt(const TArcGeom& g, double s);
double ArcParamOf(const TArcGeom& g, TPt p);
// Within 1 mm of arc length of the arc; a circle takes every point.
bool IsOnArc(const TArcGeom& g, TPt p);
void ArcToPoints(TPtArray& out, const TArcGeom& g, double s1, double s2);
// Parameters along the infinite line through p0, p1.
int32_t SegmentCircleParams(TPt p0, TPt p1, const TArcGeom& g, double r, double& t1, double& t2);
int32_t ArcCircleIntersections(const TArcGeom& g1, const TArcGeom& g2, TPt& p1, TPt& p2);

bool IsOnLockedLayer(const TMapDoc& doc, const TMapObject* obj);
bool LocateOnPolyline(const TMapDoc& doc, const TPolyEnt* obj, TPt pt, double segTol, double vtxTol,
                      TPolyLoc& loc);
double PolylinePosition(const TPolyLoc& loc);
TPt PointAtLocation(const TMapDoc& doc, const TPolyEnt* obj, const TPolyLoc& loc);
// Index + T of pt on ring 0, or -1.
double PolylinePosOf(const TMapDoc& doc, const TPolyEnt* obj, TPt pt);
TPt PointAtPos(const TPtArray& coords, double x);
void PolylinePartByPos(TPtArray& out, const TMapDoc& doc, const TPolyEnt* obj, double from, double to);
void PolylinePartBetween(TPtArray& out, const TMapDoc& doc, const TPolyEnt* obj, const TPolyLoc& a,
                         const TPolyLoc& b);

// Puts the point into the first edge it lies on strictly inside; never twice.
bool InsertPointIntoEdge(TMapDoc& doc, TPolyEnt* obj, const TMapPoint* point);
int32_t IndexOfId(const TIdArray& ids, int32_t id);
int32_t FindOrCreateVertexId(TMapDoc& doc, TPt pt, int32_t layerNo);
// Removes those of ids that are unused plain vertex points; returns how many.
int32_t DeleteUnusedVertexPoints(TMapDoc& doc, const TIdArray& ids);
// Merges each new point into the earliest older point within 1 mm. False, with the object that
// refused, when a merge is refused; the merges before it stay. The merges are made in one pass
// over the document, with the outcome of merging the points one by one in list order.
bool MergeCoincidentPoints(TMapDoc& doc, const TIdArray& newIds, TMapObject*& conflict);

// The points of a document, but those whose ids are skipped, in a grid of 1 mm cells (64-bit cell
// numbers, as TPointLookup::Cell gives them), for finding the point a new or moved point landed on.
// Points must keep their places while the grid is used; a point merged away is forgotten first.
// Only the cells around the points of `around` are kept: the points asked about must be among them.
class TCoincidenceGrid {
public:
    TCoincidenceGrid(const TMapDoc& doc, const std::unordered_set<int32_t>& skip, const TIdArray& around);
    // Of the points within 1 mm of p, other than p: the earliest in document order.
    TMapPoint* Earliest(const TMapPoint* p) const;
    // The same, the nearest one (the earliest at an equal distance).
    TMapPoint* Nearest(const TMapPoint* p) const;
    void Forget(const TMapPoint* p);

private:
    using TCell = std::pair<int64_t, int64_t>;
    template <typename Better> TMapPoint* Find(const TMapPoint* p, Better better) const;
    // The points of one cell: Items[Start[k]] up to Items[Start[k + 1]] for the cell Keys[k].
    int32_t CellIndex(TCell c) const;
    std::vector<TCell> Keys; // sorted
    std::vector<int32_t> Start;
    std::vector<int32_t> Items;
    std::vector<TMapPoint*> Points; // document order; nil once forgotten
};

// ---- inner rings of polygons. Rings are coordinates without the first point repeated; every
// closeness test takes RingTol map units. Ring 0 of a polygon is its outer boundary.
constexpr double RingTol = 0.0001;
// 0 when A-B and C-D cross properly, else the least distance of an end from the other segment.
double SegSegDistance(TPt a, TPt b, TPt c, TPt d);
bool RingsTouch(const TPtArray& r1, const TPtArray& r2);
// At least 3 points, an area of at least RingTol and no two non-adjacent edges closer than RingTol.
bool RingIsSimple(const TPtArray& ring);
// Every vertex inside the outer ring and at least RingTol from it.
bool RingInsidePolygon(const TMapDoc& doc, const TPolyEnt* polygon, const TPtArray& ring);
// False with the reason (Hungarian, lower case) when the ring cannot be a hole of the polygon.
bool ValidateInnerRing(const TMapDoc& doc, const TPolyEnt* polygon, const TPtArray& ring,
                       std::string& reason);
// Appends the ring, turned counter-clockwise.
void AddRingToPolygon(const TMapDoc& doc, TPolyEnt* polygon, TIdArray ids);
// The first inner ring (1 and up) of at least 3 points containing p; -1 when none does.
int32_t InnerRingAt(const TMapDoc& doc, const TPolyEnt* polygon, TPt p);
inline bool IdInArray(const TIdArray& ids, int32_t id) {
    return IndexOfId(ids, id) >= 0;
}
// The points of rings[i] of polygons[i] that no object but these polygons uses and no other ring of
// theirs holds, each once.
TIdArray PointsFreedByRings(const TMapDoc& doc, const std::vector<TPolyEnt*>& polygons,
                            const std::vector<int32_t>& rings);
// Deletes an inner ring; ring 0 and indexes beyond the last are left alone.
void DeleteRing(TPolyEnt* polygon, int32_t ring);
