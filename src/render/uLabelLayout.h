#pragma once
// The label engine of the painter: rotated label boxes and the grid that tells whether a new box
// collides with the boxes already placed in one paint, clearance measures of a box against polygons
// and drawn segments, and the search for a free place of an area label inside its polygon.
// Everything works in the caller's coordinates (the painter's pixels with y pointing up); angles are
// degrees, counter-clockwise. Degenerate input yields nothing; nothing here raises.
#include "model/uGeometry.h"
#include "model/uSegIndex.h"

#include <cstdint>
#include <memory>
#include <vector>

// ---- Label boxes and the collision grid ----

// A rectangle of W x H centred on (X, Y) whose own x axis is turned by Angle degrees.
struct TLabelBox {
    double X = 0;
    double Y = 0;
    double W = 0;
    double H = 0;
    double Angle = 0;
};
using TLabelBoxArray = std::vector<TLabelBox>;

TLabelBox MakeLabelBox(TPt centre, double w, double h, double angle);
// v turned by angle degrees: (u cos a - v sin a, u sin a + v cos a).
TPt RotateDeg(TPt v, double angle);
// Corners (-W/2, -H/2), (+W/2, -H/2), (+W/2, +H/2), (-W/2, +H/2), turned and moved to the centre.
TPtArray LabelBoxCorners(const TLabelBox& box);
// True unless the boxes are at least margin apart along one of their four edge directions;
// with margin 0 boxes that only touch do not collide.
bool LabelBoxesCollide(const TLabelBox& a, const TLabelBox& b, double margin);

// Uniform grid over the paint area for one label pass. Each box is listed in every cell that its
// circumscribed square covers (clamped to the grid, so boxes outside the area sit in border cells).
// Boxes are only added; Clear empties the grid and keeps the storage.
class TLabelBoxIndex {
public:
    TLabelBoxIndex(TPt minCorner, TPt maxCorner, double cellSize);

    void Clear();
    // Stores a copy; indexes run 0, 1, 2 ... in order of addition.
    int32_t Add(const TLabelBox& box);
    // No range check: the caller keeps to 0 .. BoxCount - 1.
    TLabelBox GetBox(int32_t index) const { return Boxes[index]; }
    // Whether the box, grown by margin, meets any stored box. Allocates nothing.
    bool Collides(const TLabelBox& box, double margin);
    // The clamped cell rectangle covered by the square centre +- r.
    void CellRange(TPt centre, double r, int32_t& col0, int32_t& row0, int32_t& col1, int32_t& row1) const;

    double OriginX = 0;
    double OriginY = 0;
    double Cell = 1;
    int32_t Cols = 1;
    int32_t Rows = 1;
    TLabelBoxArray Boxes;      // capacity grows; the used length is BoxCount
    std::vector<double> Radii; // half the diagonal of each box
    int32_t BoxCount = 0;
    std::vector<int32_t> Cells; // row-major head entry of each cell's chain, -1 when empty
    std::vector<int32_t> EntryBox;
    std::vector<int32_t> EntryNext; // newest entry first, -1 at the end
    int32_t EntryCount = 0;
    std::vector<int32_t> Stamps; // per box: the query that tested it last
    int32_t QueryStamp = 0;
};

std::unique_ptr<TLabelBoxIndex> CreateLabelBoxIndex(TPt minCorner, TPt maxCorner, double cellSize);

// ---- Clearance tests ----

// A polygon: ring 0 the outer boundary, further rings holes; rings are closed implicitly.
using TRings = TPtRings;
using TRingsArray = std::vector<TRings>;
using TDoubleArray = std::vector<double>;

// Inside ring 0 and inside no later ring (even-odd test per ring).
bool PointInRings(TPt pt, const TRings& rings);
// An axis direction folded into (-90, 90].
double NormalizeAxisAngle(double a);
// How far from the box centre (in x or in y) an edge may lie and still matter; MaxDouble when
// extra >= MaxDouble / 4.
double BoxReach(const TLabelBox& box, double extra);
// Distance of segment pq from the rectangle [-hw, hw] x [-hh, hh]; 0 when they meet.
double SegmentBoxDistance(TPt p, TPt q, double hw, double hh);
// Whether the box lies inside the polygon without touching its boundary; clearance is the least
// distance to an edge within reach (MaxDouble when none), 0 when the result is false.
bool BoxInPolygonClearance(const TRings& rings, const TLabelBox& box, double& clearance, double reach);
// How far a box stays from a polygon it must keep out of: 0 when its centre is inside or an edge
// touches it, MaxDouble when no edge is within reach.
double BoxPolygonDistance(const TLabelBox& box, const TRings& rings, double reach);
bool BoxNearPolygon(const TLabelBox& box, const TRings& rings, double dist);
// The indexed segments closer to the box than dist; 0 without an index.
int32_t CountSegmentsNearBox(TSegIndex* segIndex, const TLabelBox& box, double dist);
// Distance from the box to the nearest indexed segment, at most cap (cap without an index).
double SegmentClearance(TSegIndex* segIndex, const TLabelBox& box, double cap);
// Penalty for segments under or near a box: hitCost for each segment the box lies on; for each other
// segment within reach that passes at least anchorExempt from the anchor, nearCost when closer than
// nearDist, else farCost. 0 without an index.
double SegmentCrowdingCost(TSegIndex* segIndex, const TLabelBox& box, double nearDist, double reach,
                           TPt anchor, double anchorExempt, double hitCost, double nearCost, double farCost);

// ---- Area label placement ----

// A candidate place; Bonus is added to its score (higher wins).
struct TLabelCand {
    TLabelBox Box;
    double Bonus = 0;
};
using TLabelCandArray = std::vector<TLabelCand>;

// Results of PlaceAreaLabel.
constexpr int32_t alPlacedScored = 0;   // a scored candidate
constexpr int32_t alPlacedFallback = 1; // the first free given candidate, or the spiral search
constexpr int32_t alNoPlace = 2;        // nothing free: the box is at the preferred point, angle 0

// The main edge directions of a ring as axis angles, with the edge length near each.
void DominantDirections(const TPtArray& ring, double& primary, double& primaryWeight, double& secondary,
                        double& secondaryWeight);
// Extent of the ring's convex hull along angle divided by its extent across; MaxDouble when flat.
double ElongationAlong(const TPtArray& ring, double angle);
// The reading directions worth trying: always 0, with autoRotate also the directions of an elongated
// outline. No two angles of a list lie within 1 degree of each other.
void AreaLabelAngles(TDoubleArray& angles, const TRings& rings, bool autoRotate);
// Appends candidates (Bonus 0) where a w x h box turned by angle fits between the polygon's edges
// and the obstacles' edges on horizontal scan lines of the turned frame.
void ScanLineCandidates(const TRings& rings, double w, double h, double margin, double angle, TPt preferred,
                        TLabelCandArray& cands, const TRingsArray& obstacles, double obstacleMargin);
// One place for a w x h label inside the polygon, near preferred, clear of the polygon's edges, the
// obstacles, the boxes of labelIndex and the segments of segIndex. givenCands are tried alongside
// the generated candidates and, with their Bonus, ranked with them. Returns alPlacedScored,
// alPlacedFallback or alNoPlace. labelIndex and segIndex may be null, the arrays empty.
int32_t PlaceAreaLabel(const TRings& rings, double w, double h, TPt preferred, TLabelBoxIndex* labelIndex,
                       const TLabelCandArray& givenCands, bool autoRotate, TLabelBox& box,
                       TSegIndex* segIndex = nullptr, const TRingsArray& obstacles = {});
// The best places of a regular grid inside the polygon, at most maxCount, best first. A place must
// also lie inside one of the containers when any are given. Empty when nothing fits.
void BestAreaLabelBoxes(TLabelBoxArray& boxes, const TRings& rings, double w, double h, TPt preferred,
                        TLabelBoxIndex* labelIndex, bool autoRotate, TSegIndex* segIndex,
                        const TRingsArray& containers, const TRingsArray& obstacles, int32_t maxCount);
