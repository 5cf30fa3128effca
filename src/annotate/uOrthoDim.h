#pragma once
// The dimension drawing of one baseline-offset (orthogonal) measurement of a survey sketch: the
// baseline A-B, the offset lines, right-angle marks, the direction arrow, extension marks, and the
// abscissa and ordinate texts placed clear of each other. Pure geometry: the plan touches no
// document; the callers make the map objects from it in their own undo step.
// Sizes of the settings are drawing millimetres, multiplied by the scale factor s (ground units per
// drawing millimetre). Angles are degrees counter-clockwise from east.
#include "model/uGeometry.h"
#include "model/uTemplate.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TOrthoDimItem {
    double X = 0, Y = 0;         // the measured point
    double FootX = 0, FootY = 0; // its foot on the baseline
    double Abscissa = 0;         // position of the foot from A, for drawing
    double WrittenAbscissa = 0;  // the value whose absolute amount is printed
    double Ordinate = 0;         // signed: positive to the left of A->B
};
using TOrthoDimItems = std::vector<TOrthoDimItem>;

struct TDimText {
    double X = 0, Y = 0;
    double Angle = 0;
    int32_t HAlign = 0; // 0 begins at the point, 1 centred, 2 ends at it
    int32_t VAlign = 0; // 0 stands on the point, 2 hangs from it
    std::string Text;
    int32_t Layer = -1;
};

struct TDimSym {
    double X = 0, Y = 0;
    double Angle = 0;
    std::string Code;
    int32_t Layer = -1;
};

struct TDimLine {
    TPtArray Points;
    int32_t Layer = -1;
};

struct TOrthoDimPlan {
    std::vector<TDimText> Texts;
    std::vector<TDimSym> Symbols;
    std::vector<TDimLine> Lines;
};

// tmpl may be nullptr: no symbol then takes space, no extension mark is placed and text heights
// are 2 mm. A and B closer than 1e-9 give an empty plan.
void BuildOrthoDimDrawing(TOrthoDimPlan& plan, TPt a, TPt b, double baseLength, const TOrthoDimItems& items,
                          const TOrthoDimDef& def, double scale, const TTemplate* tmpl);

// The estimated width of one line of text at height h, by its UTF-8 bytes (a two-byte letter
// counts twice): narrow punctuation, digits and everything else.
double EstimateTextWidth(std::string_view text, double h);
