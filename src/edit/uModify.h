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

// ---- cutting and merging polygons (uModifySplitMerge). Tolerance 0.001 m throughout; nothing here
// pushes an undo step.
struct TDivPiece;

struct TCutCounts {
    int32_t Cut = 0;       // polygons cut
    int32_t Made = 0;      // new polygons
    int32_t NewPoints = 0; // new vertex points
};
// Cuts the polygons along the polylines. The largest piece stays in the polygon (id, layer, data);
// every other piece becomes a new polygon without GEOBJ_ID. newIds: the cut polygons and the new
// ones. The crossing points become vertices of the unlocked cutting lines.
void CutPolygonsByPolylines(TIdArray& newIds, TMapDoc& doc, const std::vector<TMapObject*>& polygons,
                            const std::vector<TMapObject*>& polylines, TCutCounts& counts);
// Outer ring clockwise, holes counter-clockwise, the polygon's area with its holes subtracted.
void PolygonToDivPiece(TDivPiece& piece, const TMapDoc& doc, const TPolyEnt* polygon);
double DivPiecePerimeter(const TDivPiece& piece);
// The union of polygons sharing boundary (not only a corner) and not overlapping; false with the
// reason (Hungarian, without the closing full stop).
bool UnionPolygonPieces(const TMapDoc& doc, const std::vector<TMapObject*>& polygons, TDivPiece& piece,
                        std::string& error);
// The polygons differ in table, free attributes or table fields, apart from GEOBJ_ID, JOGI_VEDETT,
// system, bound and geometry-filled fields.
bool PolygonDataDiffer(const TMapDoc& doc, const std::vector<TMapObject*>& polygons);
// Merges the polygons into kept, which keeps its id and data and goes onto the layer; the others
// are deleted with their unused plain vertex points.
bool MergePolygons(TMapDoc& doc, const std::vector<TMapObject*>& polygons, TMapObject* kept, int32_t layerNo,
                   std::string& error);
