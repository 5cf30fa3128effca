#pragma once
// The distance-distance intersection: new points from their distances to two base points A and B,
// on the left of A->B, on the right, or both. Distances in metres, coordinates easting first.
#include "model/uGeometry.h"

#include <string>
#include <vector>

// One computed point: Y is the first coordinate (easting), X the second; DistA, DistB are the
// distances after the end-measure correction.
struct TArcIxRow {
    std::string No; // empty: numbered by the layer's rule
    double Y = 0;
    double X = 0;
    double DistA = 0;
    double DistB = 0;
};
using TArcIxRows = std::vector<TArcIxRow>;

enum TArcIxSide : int { asLeft, asRight, asBoth };

// Trimmed, a decimal comma read as a point, in the invariant format; false for no number.
bool ParseArcDistance(const std::string& text, double& value);
// "jobb" and "mindkettő" (also without the accent) in any ASCII case; anything else is the left.
TArcIxSide ArcIxSideOf(const std::string& text);
// Appends the points of one measured row: the left one, the right one, or both (the right one
// without a number, and only when the two are more than 1e-4 apart). False when the circles do
// not meet or a distance is not positive; nothing is appended then.
bool AddArcIxRows(TArcIxRows& rows, TPt a, TPt b, const std::string& no, double distA, double distB,
                  TArcIxSide side);
