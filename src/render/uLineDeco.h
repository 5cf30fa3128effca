#pragma once
// Line types as one line of text ("5 -1.5 D(both;fwd;S:12;1;0;0;0;0) P(0.5)") and, on the
// painting side, their decorations, pattern signs, gaps and parallels. The geometry here works
// in the caller's units with y pointing up (the painter passes map coordinates); every line-type
// length is paper millimetres and is multiplied by the caller's scale (units per millimetre).
// Degenerate input yields nothing; nothing here raises.
#include "model/uTemplateSymbology.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TTemplate;

std::string FormatLineTypeDef(const TLineType& lineType);
// Replaces the elements, decorations and parallels; never fails, skips what it cannot read.
void ParseLineTypeDef(TLineType& lineType, std::string_view text);
// The definition string has no escape: a text or symbol key holding "(", ")" or ";" would read
// back as something else. Where such a text is typed or set it is refused with this message.
bool LineTypeDefFieldUsable(std::string_view text, std::string& error);
// Every text and symbol key of the line type is usable in its definition string.
bool CheckLineTypeDef(const TLineType& lineType, std::string& error);

// A polyline with the running length at every vertex: Cum[0] = 0, Total = the last Cum.
struct TPath {
    TPtArray Points;
    std::vector<double> Cum;
    double Total = 0;
};

// One text or symbol a line type puts on a line.
struct TLinePlace {
    bool IsText = false;
    std::string Text;
    std::string Symbol; // the symbol key
    double X = 0;
    double Y = 0;
    double Angle = 0; // degrees, counter-clockwise from +x
    double Size = 0;  // text height in mm, or symbol scale
    double Width = 0; // symbol line width in mm; 0 = the line's own
};
using TLinePlaceArray = std::vector<TLinePlace>;

// A stretch of the line, as distances from its start, that is left out.
struct TLineGap {
    double Start = 0;
    double End = 0;
};
using TLineGapArray = std::vector<TLineGap>;
using TLineRuns = std::vector<TPtArray>;

constexpr double LineMitreLimit = 4;

// By id, else by code; nil without a template or a key.
TSymbol* FindSymbol(const TTemplate* tmpl, std::string_view key);
double SymbolHalfSize(const TSymbol* symbol);
// Characters (UTF-16 code units) x 0.62 x height.
double TextRunLength(std::string_view text, double height);
// A closed line gets its first point appended unless it already ends there.
TPath BuildPath(const TPtArray& points, bool closed);
// False, and dir = (1, 0), for a segment of length 1e-12 or less.
bool SegmentDir(const TPath& path, int32_t i, TPt& dir);
void PointAtDistance(const TPath& path, double s, TPt& pos, TPt& dir);
// An angle that reads upright, in (-90, 90].
double ReadableAngle(double a);
void AddLinePlace(TLinePlaceArray& places, bool isText, const std::string& text, const std::string& symbol,
                  TPt pos, TPt dir, double dx, double dy, double scale, double size, double width);

// The places of the line type's decorations and the gaps its gap-flagged decorations cut.
void ComputeDecorationPlaces(TLinePlaceArray& places, const TTemplate* tmpl, const TLineType* lineType,
                             const TPtArray& points, bool closed, double scale, TLineGapArray& gaps);
// The texts and symbols of the repeating pattern, laid from the line's start.
void PatternPlaces(TLinePlaceArray& places, const TLineType* lineType, const TPtArray& points, bool closed,
                   double scale);
// The visible pieces of the line outside the union of the gaps, in order along the line.
void SplitRunsAtGaps(TLineRuns& runs, const TPtArray& points, bool closed, const TLineGapArray& gaps);
// A parallel copy, positive distance to the left, with mitred joins (bevelled beyond the limit).
void OffsetPolylineMitre(TPtArray& result, const TPtArray& points, bool closed, double distance);
// One offset line per non-zero parallel of the line type.
void ParallelLines(TLineRuns& runs, const TLineType* lineType, const TPtArray& points, bool closed,
                   double scale);
// Reverses the ring when its orientation is not the one wanted (positive area = counter-clockwise).
void OrientRing(TPtArray& ring, bool counterClockwise);
// The element the painter centres a fitted dash pattern on: the first Dash, else the first Dot;
// -1 without a line type, for patterns with texts or symbols, and without a positive Gap.
int32_t MainStrokeIndex(const TLineType* lineType);
// The stretch that fits a whole number of periods into the length; 0 below half a period.
double FitPatternScale(double length, double period);
