#pragma once
// The check kinds that look at one object at a time (too few vertices, zero-length segments,
// self-intersection, zero area, duplicates, smart-text errors) and the tolerance-based geometry
// routines they rest on, which the cleanup, subparcel planning, DAT take-over, GML report and the
// topology checks share. Coordinates are EOV metres (X easting, Y northing); tolerances are metres.
#include "checks/uCheckKinds.h"
#include "model/uGeometry.h"

#include <cstdint>
#include <string>

class TMapDoc;
class TMapObject;

// One segment of the self-intersection sweep, its box grown by the tolerance.
struct TCheckSeg {
    TPt A, B;
    int32_t Ring = 0;
    int32_t Index = 0; // segment index within the ring
    int32_t Count = 0; // vertices of the ring
    double LoX = 0, HiX = 0, LoY = 0, HiY = 0;
};
using TCheckSegArray = std::vector<TCheckSeg>;

// How segment AB meets segment CD.
enum TSegContact : int32_t { scNone = 0, scTouch = 1, scCross = 2, scOverlap = 3 };

// "Y=<easting> X=<northing>" with the user's decimals.
std::string FormatYX(TPt p);
// The first point kept, then each one at least tol from the last kept; closed: a last point
// closer than tol to the first goes too.
TPtArray DropCloseVertices(const TPtArray& points, bool closed, double tol);
// "round(x / step):round(y / step)", halves to even.
std::string VertexGridKey(TPt p, double step);
int32_t CountDistinctVertices(const TPtArray& points, double step);
// True when the points span no area wider than tol (fewer than 3 points included).
bool IsFlatPointSet(const TPtArray& points, double tol);
// scOverlap's point is the middle of the common part, scCross's the crossing, scTouch's the
// touching end point.
int32_t SegmentContact(TPt a, TPt b, TPt c, TPt d, double tol, TPt& point);
// Consecutive segments A→B→C turning back onto each other at B.
bool SegmentsFoldBack(TPt a, TPt b, TPt c, double tol);
// Crossings, overlaps and fold-backs of the rings (touches too within one ring); the first place
// in sweep order. Rings of fewer than 3 points are left out.
bool PolygonSelfIntersections(const TPtRings& rings, double tol, int32_t& count, TPt& first);
// Equal for equal vertex sequences whatever the start vertex and the direction.
std::string VertexSequenceKey(const TPtArray& points, bool closed, double step);
// Equal for objects of one layer and kind with the same geometry (and text, symbol or file);
// empty when the object has no usable geometry.
std::string ObjectDuplicateKey(const TMapDoc& doc, const TMapObject* obj, double tol);

// The object loop of the kinds ckMinVertices to ckSmartText.
void RunGeometryRule(TMapDoc& doc, const TCheckRule& rule, TCheckKind kind, double tol,
                     TCheckIssueList& issues, bool onlySelected);
