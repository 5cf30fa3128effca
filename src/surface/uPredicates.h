#pragma once
// Exact orientation and in-circle signs for the triangulation: a floating-point estimate with a
// proven error bound, and exact arithmetic on expansions of doubles where the estimate is too
// close to zero to tell. The signs never depend on rounding, so the flips agree with each other.
#include "model/uGeometry.h"

#include <cstdint>

// +1 when a, b, c turn counterclockwise, -1 when clockwise, 0 when on one line.
int32_t OrientSign(TPt a, TPt b, TPt c);
// For a, b, c counterclockwise: +1 when d lies inside their circle, -1 outside, 0 on it (the signs
// swap for a clockwise a, b, c).
int32_t InCircleSign(TPt a, TPt b, TPt c, TPt d);
