#pragma once
// Small geometry shared by the modification tools: places on lines, arc parameters, vertex insertion
// and clean-up, and the merging of new points into older ones. Two places within 1 mm are one point.
#include "model/uGeometry.h"
#include "model/uLayerAssign.h" // DeleteUnusedVertexPoints

#include <cstdint>
#include <memory>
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
// The crossing at one of those parameters lies on the segment p0-p1, allowing for as far as the
// rounding of the ends and the centre can move it along the segment (as CrossingOnSegment).
bool CircleCrossingOnSegment(TPt p0, TPt p1, const TArcGeom& g, double r, double t);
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

// ---- breaking, trimming, extending, fillet and chamfer (uModifyBreak, uModifyTrim, uModifyExtend,
// uModifyFillet). Pieces split off an object are clones with a new id, unselected and with an empty
// GEOBJ_ID; the first piece stays in the object itself. A refusal returns 0 / false with the
// Hungarian text in msg; the caller's undo step takes back what was made before it.
using TMapObjList = std::vector<TMapObject*>; // not owned

// The number of polylines after the break (0: refused). A polygon is removed and replaced by one
// polyline on layerNo: the stretch from the first place forward to the second drops out.
int32_t BreakPolyline(TMapDoc& doc, TPolyEnt* obj, const TPolyLoc& first, bool twoPlaces,
                      const TPolyLoc& second, int32_t layerNo, std::string& msg);
// The number of arcs after the break (0: refused). A circle becomes the arc without the part from
// the first parameter forward to the second.
int32_t BreakArc(TMapDoc& doc, TArcEnt* arc, double s1, bool twoPlaces, double s2, std::string& msg);
TArcEnt* AddArcPiece(TMapDoc& doc, const TArcEnt* arc, int32_t startId, int32_t endId, double bulge);
double SubArcBulge(const TArcGeom& g, double a, double b);
void ArcPartPreview(TPtArray& out, const TMapDoc& doc, const TArcEnt* arc, double a, double b);

// One crossing of the object being trimmed or extended with another one. Pos: the position on
// ring 0 of a line, the parameter on an arc; Cutter: the line or polygon crossed, nil for arcs.
struct TCutPoint {
    double Pos = 0;
    TPt Pt;
    TMapObject* Cutter = nullptr;
};
using TCutList = std::vector<TCutPoint>; // by Pos; no two within 1 mm

void CollectPolylineCuts(TCutList& out, const TMapDoc& doc, const TPolyEnt* obj, const TMapObjList& edges);
void CollectArcCuts(TCutList& out, const TMapDoc& doc, const TArcEnt* arc, const TArcGeom& g,
                    const TMapObjList& edges, bool wholeCircle);
// before / after: indexes into the cut list, -1 when none.
bool FindCutBracket(const TMapDoc& doc, const TPolyEnt* obj, const TCutList& cuts, TPt click, int32_t& before,
                    int32_t& after);
// A click beyond an arc's end counts at the nearer end.
double ArcParamClamped(const TArcGeom& g, TPt p);
bool FindArcCutBracket(const TArcGeom& g, const TCutList& cuts, TPt click, int32_t& before, int32_t& after);
TMapPoint* CutVertex(TMapDoc& doc, TPolyEnt* obj, const TCutPoint& cut);
struct TDivPiece;
bool PolygonPiecesAt(const TMapDoc& doc, const TPolyEnt* polygon, const TMapObjList& edges, TPt click,
                     std::vector<TDivPiece>& pieces, int32_t& index);
bool TrimPolyObject(TMapDoc& doc, TPolyEnt* obj, const TMapObjList& edges, TPt click, std::string& msg);
bool TrimArcObject(TMapDoc& doc, TArcEnt* arc, const TMapObjList& edges, TPt click, std::string& msg);
bool TrimObject(TMapDoc& doc, TMapObject* obj, const TMapObjList& edges, TPt click, std::string& msg);
// The part TrimObject would remove; empty when none.
void TrimPreview(TPtArray& out, const TMapDoc& doc, const TMapObject* obj, const TMapObjList& edges,
                 TPt click);

// The end a click extends (atEnd: the last vertex) and the line it runs along, from g through e.
bool PolylineExtendRay(const TMapDoc& doc, const TPolyEnt* obj, TPt click, bool& atEnd, TPt& g, TPt& e);
bool PolylineExtendTarget(const TMapDoc& doc, const TPolyEnt* obj, const TMapObjList& edges, TPt click,
                          bool& atEnd, TPt& target, TMapObject*& hit);
bool PolylineExtendPreview(const TMapDoc& doc, const TPolyEnt* obj, const TMapObjList& edges, TPt click,
                           TPt& from, TPt& target);
bool ExtendPolyline(TMapDoc& doc, TPolyEnt* obj, const TMapObjList& edges, TPt click, std::string& msg);
// newStart, newEnd: the parameters of the added part.
bool ArcExtendTarget(const TMapDoc& doc, const TArcEnt* arc, const TMapObjList& edges, TPt click, TArcGeom& g,
                     bool& atEnd, double& newStart, double& newEnd, TPt& target, TMapObject*& hit);
bool ExtendArc(TMapDoc& doc, TArcEnt* arc, const TMapObjList& edges, TPt click, std::string& msg);
bool ExtendObject(TMapDoc& doc, TMapObject* obj, const TMapObjList& edges, TPt click, std::string& msg);
void ExtendPreview(TPtArray& out, const TMapDoc& doc, const TMapObject* obj, const TMapObjList& edges,
                   TPt click);

// One click of the fillet and chamfer tools: the segment Seg of ring Ring, and the part to keep.
struct TFilletPick {
    TPolyEnt* Obj = nullptr;
    int32_t Ring = 0;
    int32_t Seg = 0;
    TPt Pt;
};
struct TFilletGeom {
    bool SameObject = false;
    int32_t Corner = 0; // same object: the vertex between the two segments
    TPt Q;              // the corner point
    TPt T1, T2;         // on the first and second segment's line, the tangent length from Q
    bool KeepEndA = false, KeepEndB = false; // separate lines: the start is cut away
    int32_t KeptA = 0, KeptB = 0;            // separate lines: the kept vertex next to the corner
    TPt Centre;
    double Radius = 0; // 0: no arc
    double Bulge = 0;  // of the arc from T1 to T2
};
// Mode 0 fillet (value: radius; 0 joins the lines at their corner), 1 chamfer (value: distance).
bool ComputeFillet(const TMapDoc& doc, const TFilletPick& a, const TFilletPick& b, int32_t mode, double value,
                   TFilletGeom& geom, std::string& msg);
bool FilletPreview(const TMapDoc& doc, const TFilletPick& a, const TFilletPick& b, int32_t mode, double value,
                   TPtArray& out, std::string& msg);
// Refuses before it changes anything.
bool ApplyFillet(TMapDoc& doc, const TFilletPick& a, const TFilletPick& b, int32_t mode, double value,
                 std::string& msg);
// True when the side cut away is the line's end. kept: unit direction from q along the kept part.
bool KeptDirection(TPt q, const TPtArray& ring, int32_t n, int32_t seg, TPt pick, TPt segDir, TPt& kept,
                   int32_t& keptIndex, bool& keepEnd);
std::unique_ptr<TArcEnt> NewArcObject(int32_t layerNo, int32_t startId, int32_t endId, double bulge);
// Replaces the cut end of ring 0 by ids, given in order from the kept part outwards; the ids it
// drops go to dropped.
void ReplaceLineEnd(TPolyEnt* line, int32_t seg, bool keepEnd, const TIdArray& ids, TIdArray& dropped);
void AppendIdOnce(TIdArray& ids, int32_t id);
TPt UnitVector(TPt v);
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
// ---- cutting and merging polygons (uModifySplitMerge). Tolerance 0.001 m throughout; nothing here
// pushes an undo step.
struct TDivPiece;

struct TSplitCounts {
    int32_t Cut = 0;       // polygons cut
    int32_t Made = 0;      // new polygons
    int32_t NewPoints = 0; // new vertex points
};
// Cuts the polygons along the polylines. The largest piece stays in the polygon (id, layer, data);
// every other piece becomes a new polygon without GEOBJ_ID. newIds: the cut polygons and the new
// ones. The crossing points become vertices of the unlocked cutting lines.
void CutPolygonsByPolylines(TIdArray& newIds, TMapDoc& doc, const std::vector<TMapObject*>& polygons,
                            const std::vector<TMapObject*>& polylines, TSplitCounts& counts);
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
