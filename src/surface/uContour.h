#pragma once
// Contour lines of a TIN and the geometry cache a contour set keeps of them: the traced lines and
// the label texts and slope ticks generated from the set's decorations, the editing of those
// decorations and the cutting of lines around their labels.
#include "model/uGeometry.h"
#include "model/uModel.h"
#include "model/uTerrainCache.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TSymbol;

// ---- Levels and tracing

// Level number i, on a grid of 1e-6 so that levels far from the start still compare exactly.
double ContourLevelAt(double start, double step, int64_t i);
// The ascending levels strictly above zMin and at most zMax; false for invalid parameters or more
// than 5000 steps (the arrays are then not to be used).
bool ContourLevels(double zMin, double zMax, double start, double interval, int32_t minorCount,
                   std::vector<double>& levels, std::vector<bool>& isMajor);

// One piece of a contour inside one triangle, between the crossings of two of its edges.
struct TSeg {
    uint64_t StartKey = 0;
    uint64_t EndKey = 0;
    TPt StartPt;
    TPt EndPt;
};

// The lines of a mesh given by local vertex indices, three per triangle; higher ground lies on the
// left of every line.
void TraceContours(TContourLines& lines, const TPtArray& pts, const std::vector<double>& z,
                   const TIdArray& tris, const std::vector<double>& levels, const std::vector<bool>& isMajor);
// The centripetal Catmull-Rom curve through the points, a point at most every spacing units.
void SmoothContourLine(TPtArray& result, const TPtArray& pts, bool closed, double spacing);
TPt CatmullRomPoint(const TPtArray& pts, bool closed, int32_t i, double u);
// The line half of a rebuild: heights, levels, lines and their bounds.
void BuildContourLines(const TMapDoc& doc, const TContourEnt& contour, const TTinEnt* tin,
                       TContourGeom& geom);

// ---- The cache, labels and ticks

// The set's geometry, brought up to date with its TIN and style.
TContourGeom* GetContourGeom(TMapDoc& doc, TContourEnt& contour);
// The cache without a currency check; built through GetContourGeom when there is none.
TContourGeom* CachedContourGeom(TMapDoc& doc, TContourEnt& contour);
TTinEnt* ContourSourceTin(const TMapDoc& doc, const TContourEnt& contour);
TContourEnt* FindContourOfTin(const TMapDoc& doc, const TTinEnt& tin);
// The same for every TIN at once, by TIN id: one walk for a command over many TINs.
std::unordered_map<int32_t, TContourEnt*> ContoursOfTins(const TMapDoc& doc);
// The base contours are drawn on another layer that exists and is switched off: new decorations
// then go to index contours only.
bool ContourMinorLayerHidden(const TMapDoc& doc, const TContourEnt& contour);
// The index in geom's lines of the line nearest to pt within maxDist (base contours skipped when
// onlyIndex); -1 for a nil cache or none.
int32_t FindNearestContourLine(const TContourGeom* geom, TPt pt, double maxDist, bool onlyIndex);
// The nearest point to pt on the lines of one level, with the direction of its segment in degrees.
bool FindNearestOnLevel(const TContourLines& lines, double level, TPt pt, TPt& foot, double& angle,
                        double& dist);
// Up to three decimals, "." as separator.
std::string FormatContourHeight(double z);
// The template symbol with the id; the built-in slope tick stands in for a missing "Esestuske".
TSymbol* FindSymbolOrBuiltin(const TMapDoc& doc, const std::string& id);
// Created on first use and kept for the run.
TSymbol* BuiltinSlopeTickSymbol();
// The object half of a rebuild: the labels and ticks of the decorations that still meet a line.
void BuildContourDecorations(const TContourEnt& contour, TContourGeom& geom);
uint64_t ContourGeometryStamp(const TMapDoc& doc, const TContourEnt& contour, const TTinEnt* tin);
uint64_t ContourStyleStamp(const TContourEnt& contour, uint64_t seed);

// ---- Decoration editing and label gaps

// The rectangle a contour label keeps free of its line, in map units.
struct TContourGap {
    TPt Centre;
    double Angle = 0; // degrees
    double HalfWidth = 0;
    double HalfHeight = 0;
};
using TContourGaps = std::vector<TContourGap>;
using TContourPieces = std::vector<TPtArray>;

void AddContourDecoration(TContourEnt& contour, int32_t kind, double level, TPt pos);
// The first decoration of the kind and level whose position, carried onto its line, lies within tol
// of pt; -1 when none.
int32_t FindContourDecorationNear(const TMapDoc& doc, const TContourEnt& contour, const TContourGeom* geom,
                                  int32_t kind, double level, TPt pt, double tol);
// The decoration of the kind whose label or tick covers pt; scale gives map units per symbol or text
// unit, tol is in map units. -1 when none.
int32_t HitTestContourDecoration(TMapDoc& doc, TContourEnt& contour, int32_t kind, TPt pt, double scale,
                                 double tol);
// Removes the decoration under pt or the one of the nearest line's level, else adds one there;
// true when the set changed.
bool ToggleContourDecorationAt(TMapDoc& doc, TContourEnt& contour, int32_t kind, TPt pt, double tol,
                               double scale);
// One decoration at every crossing of the drawn line with a contour that has none there yet.
int32_t AddContourDecorationsAlongLine(TMapDoc& doc, TContourEnt& contour, int32_t kind, const TPtArray& pts,
                                       bool closed, double tol);
// The width of the text in text heights, from typical glyph widths.
double EstimateTextWidthEm(const std::string& text);
TContourGap MakeContourGap(const TTextEnt& text, double width, double height, double margin);
TContourGap ContourLabelGap(const TMapDoc& doc, const TTextEnt& text, double scale);
// The parts of the line outside every label box; false when no box cuts the line (drawn whole),
// true with no pieces when the labels hide all of it.
bool SplitContourAroundLabels(const TPtArray& pts, bool closed, const TContourGaps& gaps,
                              TContourPieces& pieces);
