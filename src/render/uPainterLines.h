#pragma once
// The clipping routines of the painter's line primitives (the primitives themselves are
// TMapPainter methods of this unit, declared in uMapPainter.h). Screen pixels, y down.
#include "model/uViewport.h"

#include <array>
#include <cstdint>

using TClipRect = std::array<int32_t, 4>; // left, top, right, bottom

// Cuts the segment to the rectangle; false when nothing of it lies inside.
bool ClipSegmentToRect(TScreenPt& a, TScreenPt& b, const TClipRect& rect);
TScreenPtArray ClipPolygonToRect(const TScreenPtArray& ring, const TClipRect& rect);
// The ring cut to a convex clip ring.
TScreenPtArray ClipPolygonConvex(const TScreenPtArray& ring, const TScreenPtArray& clip);
