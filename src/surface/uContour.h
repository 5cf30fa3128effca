#pragma once
// Contour lines of a TIN and the geometry cache a contour set keeps of them: the traced lines and
// the label texts and slope ticks generated from the set's decorations.
#include "model/uGeometry.h"
#include "model/uModel.h"
#include "model/uTerrainCache.h"

#include <string>
#include <vector>

class TMapDoc;
class TSymbol;

// The rectangle a contour label keeps free of its line, in map units.
struct TContourGap {
    TPt Centre;
    double Angle = 0; // degrees
    double HalfWidth = 0;
    double HalfHeight = 0;
};
using TContourGapArray = std::vector<TContourGap>;

// The contour set's geometry, rebuilt when its TIN or style changed. Until contours are traced
// here this answers the cache as it stands (nil when nothing was built).
TContourGeom* GetContourGeom(TMapDoc& doc, TContourEnt& contour);
// The cache without a currency check; built through GetContourGeom when there is none.
TContourGeom* CachedContourGeom(TMapDoc& doc, TContourEnt& contour);
TContourGap MakeContourGap(const TTextEnt& text, double width, double height, double margin);
// The parts of the line outside every gap rectangle; false when no gap cuts the line. Until the
// contour unit cuts lines this reports that nothing is cut.
bool SplitLineByGaps(const TPtArray& points, bool closed, const TContourGapArray& gaps,
                     std::vector<TPtArray>& pieces);
// The template symbol with the id; the built-in slope tick joins with the contour unit.
TSymbol* FindSymbolOrBuiltin(const TMapDoc& doc, const std::string& id);
