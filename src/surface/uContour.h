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
// The index in geom's lines of the line nearest to pt within maxDist (base contours skipped when
// onlyIndex); -1 for a nil cache or none. Until contour lines are traced here it answers -1.
int32_t FindNearestContourLine(const TContourGeom* geom, TPt pt, double maxDist, bool onlyIndex);
// The set puts its labels on a layer of their own that exists and is shown. Until the contour
// labels are laid out here it answers false.
bool ContourLabelLayerShown(const TMapDoc& doc, const TContourEnt& contour);
