#pragma once
// Two-dimensional geometry shared by every unit: points, boxes, areas, containment, distances,
// label points, text angles, orthogonal measures, stations, intersections, offsets, arcs and the hull.
// Coordinates are EOV metres, X easting and Y northing; angles are radians counter-clockwise from east
// unless a name says degrees.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

struct TPt {
    double X = 0;
    double Y = 0;
    bool operator==(const TPt&) const = default;
};
using TPtArray = std::vector<TPt>;
// A run of points held elsewhere (an array, or a slice of a larger one).
using TPtSpan = std::span<const TPt>;
using TPtRings = std::vector<TPtArray>;
using TIdArray = std::vector<int32_t>;

constexpr double MaxDouble = 1.7976931348623157e308;

// Default-constructed boxes are empty: extending them by a point gives that point's box.
struct TBBox {
    double MinX = MaxDouble;
    double MinY = MaxDouble;
    double MaxX = -MaxDouble;
    double MaxY = -MaxDouble;
};

struct TPathPos {
    TPt Pt;
    int32_t Seg = 0;
    double Along = 0;
};
using TPathPosArray = std::vector<TPathPos>;

// Points and boxes
inline TPt Pt(double x, double y) {
    return TPt{x, y};
}
inline TPt operator+(TPt a, TPt b) {
    return {a.X + b.X, a.Y + b.Y};
}
inline TPt operator-(TPt a, TPt b) {
    return {a.X - b.X, a.Y - b.Y};
}
inline TPt operator*(TPt a, double f) {
    return {a.X * f, a.Y * f};
}
inline double Dot(TPt a, TPt b) {
    return a.X * b.X + a.Y * b.Y;
}
inline double Cross(TPt a, TPt b) {
    return a.X * b.Y - a.Y * b.X;
}
double PtLen(TPt a);
double PtDist(TPt a, TPt b);
TPt PtScale(TPt p, double f);
TPt PtRotate(TPt p, double a);

TBBox BoxEmpty();
bool BoxIsEmpty(const TBBox& b);
void BoxExtendPt(TBBox& b, TPt p);
void BoxExtendBox(TBBox& b, const TBBox& o);
bool BoxesIntersect(const TBBox& a, const TBBox& b);
bool BoxContainsBox(const TBBox& outer, const TBBox& inner);
TPt BoxCenter(const TBBox& b);
TBBox BoxInflate(const TBBox& b, double m);
TBBox BoxOfPoints(TPtSpan pts);
inline TBBox BoxOfPoints(const TPtArray& pts) {
    return BoxOfPoints(TPtSpan(pts));
}

// Areas, containment, distances and lengths
double PolygonArea(TPtSpan ring);
inline double PolygonArea(const TPtArray& ring) {
    return PolygonArea(TPtSpan(ring));
}
bool IsClockwise(const TPtArray& ring);
bool PointInPolygon(TPt p, TPtSpan ring);
inline bool PointInPolygon(TPt p, const TPtArray& ring) {
    return PointInPolygon(p, TPtSpan(ring));
}
double DistPtSegment(TPt p, TPt a, TPt b, double& t);
double DistPtSegment(TPt p, TPt a, TPt b);
double DistPtPolyline(TPt p, TPtSpan pts, bool closed);
inline double DistPtPolyline(TPt p, const TPtArray& pts, bool closed) {
    return DistPtPolyline(p, TPtSpan(pts), closed);
}
double PolylineLength(const TPtArray& pts, bool closed);
double SharedLength(TPtSpan a, bool aClosed, TPtSpan b, bool bClosed, double tol);
inline double SharedLength(const TPtArray& a, bool aClosed, const TPtArray& b, bool bClosed, double tol) {
    return SharedLength(TPtSpan(a), aClosed, TPtSpan(b), bClosed, tol);
}
double DistPtArc(TPt p, TPt centre, double r, double start, double sweep);

// Label and text operations
TPt PolygonLabelPoint(const TPtArray& ring);
TPt LabelPointInBox(const TPtArray& ring, const TBBox& box, double margin);
TPtArray ClipPolygonToBox(const TPtArray& ring, const TBBox& box);
double ReadableTextAngle(double& angle, int32_t& hAlign, int32_t& vAlign, double viewRotation);
double NormalizeDeg360(double a);
double NormalizeRad2Pi(double a);
void SegmentLabelPose(TPt a, TPt b, double offset, bool upright, TPt& pos, double& angle);

// Orthogonal measures, division, intersections and offsets
TPt OrthoToPoint(TPt a, TPt b, double abscissa, double ordinate, double scale);
bool PointToOrtho(TPt a, TPt b, TPt p, double& abscissa, double& ordinate);
TPathPosArray DividePolyline(const TPtArray& pts, int32_t n, double interval, double& rest);
bool LineIntersection(TPt a1, TPt a2, TPt b1, TPt b2, TPt& p, double& t, double& u);
// How far the rounding of the stored coordinates pts can move a place that they fix, with room
// to spare: about 2e-9 m at national-grid coordinates, nothing near the origin.
double RoundingReach(std::initializer_list<TPt> pts);
// A place at parameter t along a segment of the given length lies on it: inside, or beyond an end
// by no more than 1e-9 of the length or than `reach` metres.
bool WithinSegment(double t, double length, double reach);
// The crossing of the lines a1-a2 and b1-b2 at parameter u along b1-b2 (LineIntersection's u)
// lies on the segment b1-b2, allowing for as far as the rounding of the four points can move the
// crossing along it. With the roles swapped it judges LineIntersection's t on a1-a2.
bool CrossingOnSegment(TPt a1, TPt a2, TPt b1, TPt b2, double u);
bool CircleIntersection(TPt c1, TPt c2, double r1, double r2, TPt& p1, TPt& p2);
TPtArray OffsetPolyline(const TPtArray& pts, bool closed, double d);

// Arcs and hull
bool BulgeToArc(TPt a, TPt b, double bulge, TPt& centre, double& r, double& start, double& sweep);
bool CircleThrough3Points(TPt a, TPt b, TPt c, TPt& centre, double& r);
bool BulgeThrough3Points(TPt a, TPt m, TPt b, double& bulge);
bool BulgeForRadius(TPt a, TPt b, double r, TPt side, bool large, double& bulge);
TPtArray ArcToPolyline(TPt centre, double r, double start, double sweep, double tol);
TPtArray ConvexHull(const TPtArray& pts);

// The shape of a uniform grid of square cells for the given positions (taken in any order; the
// vectors are reordered): it spans the middle 99% of the positions in each axis, so that a few far
// ones do not coarsen it, with about perCell positions a cell and at most maxCells cells. Positions
// beyond the grid belong to its border cells (GridCellOf clamps). Positions of 1e12 and more, and NaN,
// are not to be passed. No positions, or all at one place: a single cell.
struct TGridShape {
    double OriginX = 0, OriginY = 0, Cell = 1;
    int32_t Cols = 1, Rows = 1;
};
TGridShape GridShapeFor(std::vector<double>& xs, std::vector<double>& ys, double perCell, size_t maxCells);
// The column (or row) of a coordinate offset from the grid's origin, clamped to 0 .. n - 1 (NaN: 0).
int32_t GridCellOf(double offset, double cell, int32_t n);
