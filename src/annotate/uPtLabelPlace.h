#pragma once
// Where the labels of a set of points go: next to their points, mirrored, turned, or on leader
// lines ("zászló") alone or in stacks, clear of existing text frames, loose points, leaders and
// line segments. Pure geometry: the callers turn the places into texts.
// Coordinates are map units, easting first; angles are degrees counter-clockwise from east. A
// label's local frame has its origin at the point and its x axis along the label's rotation.
#include "model/uGeometry.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using TPtLabelDirs = std::vector<double>;

struct TPtLabelOptions {
    double Angle = 0;
    double DX = 0;        // along the label direction
    double DY = 0;        // across it, positive to the left
    int32_t HAlign = 0;   // 0 left, 1 centre, 2 right
    int32_t VAlign = 0;   // 0 bottom (baseline of the last line), 1 middle, 2 top
    double Height = 1;    // <= 0 is taken as 1
    double Clearance = 0; // half side of the square standing for a point
    bool Mirror = false;
    bool AutoLeader = false;
    bool Rotate = false;
    bool AllLeader = false;
    double MaxLeader = 0; // longest leader reach; 0 = no limit
};

struct TPtLabelItem {
    TPt Pt;
    std::string Text;  // lines separated by LF; CR is ignored
    TPtLabelDirs Dirs; // preferred rotations, degrees
};
using TPtLabelItems = std::vector<TPtLabelItem>;

struct TPtLabelPlace {
    TPt Pos;
    double Angle = 0;
    int32_t HAlign = 0;
    int32_t VAlign = 0;
    bool Leader = false;
    bool LeaderLeft = false; // with a leader: the text extends to the left of its end
    TPt Anchor;
    bool Clean = false; // found free of collisions
    bool Moved = false; // mirrored, turned away from Angle, or on a leader
};
using TPtLabelPlaces = std::vector<TPtLabelPlace>;

// Four corners in order; the frame of a (possibly rotated) label.
using TQuad = std::array<TPt, 4>;

// One place per item, in item order. Frames: polygons of the corners of texts already on the map
// (those with fewer than three points are ignored). Leaders and Lines hold segments as consecutive
// point pairs (a trailing odd point is ignored). Never throws; an item that cannot be placed keeps
// its plain place with Clean false.
void PlaceLabels(TPtLabelPlaces& places, const TPtLabelItems& items, const TPtLabelOptions& options,
                 const std::vector<TPtArray>& frames, const TPtArray& points, const TPtArray& leaders,
                 const TPtArray& lines);

// The same places found without the grid, every label tested against every obstacle: the
// reference that the tests and the bench hold the grid to.
void PlaceLabelsBruteForce(TPtLabelPlaces& places, const TPtLabelItems& items, const TPtLabelOptions& options,
                           const std::vector<TPtArray>& frames, const TPtArray& points,
                           const TPtArray& leaders, const TPtArray& lines);

// (-90, 90]: labels read upright.
double NormalizeLabelAngle(double a);

// The geometry tests of the engine (boxes overlap as BoxesIntersect: touching counts). Touching
// quads do not overlap.
TBBox BoxOfCorners(const TQuad& q);
bool QuadsOverlap(const TQuad& a, const TQuad& b);
// Strictly inside: a point on an edge is outside.
bool PointInQuad(const TQuad& q, TPt p);
// A proper crossing of AB and CD: touching and collinear overlap do not count.
bool SegmentsCross(TPt a, TPt b, TPt c, TPt d);
bool SegmentHitsQuad(TPt a, TPt b, const TQuad& q);
bool SegmentThroughBox(TPt a, TPt b, const TBBox& box);
