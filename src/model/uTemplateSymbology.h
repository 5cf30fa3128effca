#pragma once
// Drawing definitions a template holds: line types (dash patterns, decorations, parallels),
// hatches and symbols, with the geometric questions the rest of the system asks about a symbol.
// Every length is paper millimetres; symbol coordinates have the insertion point at (0, 0),
// x to the right and y up.
#include "model/uGeometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The kinds of a line type's pattern elements, by the numbers they have always had.
enum TLtElemKind : int32_t { ltDash = 0, ltGap = 1, ltDot = 2, ltText = 3, ltSym = 4 };

// One element of a line type's repeating pattern.
struct TLtElem {
    TLtElemKind kind = ltDash;
    double l = 0;     // length of a Dash or Gap
    std::string t;    // text of a Text element
    double h = 1;     // text height of a Text element
    double dx = 0;    // offset along the line (Text, Sym)
    double dy = 0;    // offset across the line (Text, Sym)
    std::string id;   // symbol of a Sym element: an id, else a code
    double scale = 1; // symbol scale of a Sym element
    double width = 0; // line width of a Sym element's symbol; 0 = the line's own
    bool operator==(const TLtElem&) const = default;
};
using TLtElemArray = std::vector<TLtElem>;

enum TLtDecoAt : int { ldaStart, ldaEnd, ldaBoth, ldaMid, ldaVertices, ldaSegMid, ldaInner, ldaSegEnds };
// "start", "end", "both", "mid", "vertices", "segmid", "inner", "segends".
const char* LtDecoAtName(TLtDecoAt at);
// Exact keyword; false (at untouched) for any other text.
bool TryParseLtDecoAt(std::string_view text, TLtDecoAt& at);

struct TLtDeco {
    TLtDecoAt at = ldaStart;
    bool back = false;   // points against the line's direction
    bool isText = false; // a text decoration, else a symbol
    std::string t;
    std::string id;
    double size = 1; // text height of a text, scale of a symbol
    double dx = 0;
    double dy = 0;
    double width = 0; // 0 = not set
    bool gap = false; // the line is interrupted under the decoration
    bool operator==(const TLtDeco&) const = default;
};

class TLineType {
public:
    std::string id;
    std::string description;
    TLtElemArray Elems;
    std::vector<TLtDeco> Decos;
    std::vector<double> Parallels;

    // No decoration and nothing but Dash elements; an empty pattern is solid.
    bool IsSolid() const;
    bool HasSymbols() const;
    // One period: the Dash and Gap lengths summed.
    double PatternLength() const;
    void Assign(const TLineType& source);
};

struct THatchLine {
    double angle = 0;   // degrees
    double spacing = 1; // millimetres between lines
    double offset = 0;  // shift of the first line
    bool operator==(const THatchLine&) const = default;
};

class THatch {
public:
    std::string id;
    std::vector<THatchLine> Lines;
};

// The kinds of a symbol's primitives, by the numbers they have always had.
enum TSymElemKind : int32_t {
    seLine = 0,
    seCircle = 1,
    seArc = 2,
    sePolygon = 3,
    sePolyline = 4,
    seText = 5
};

// One symbol primitive. x1/y1 are also the centre of a circle or arc and the position of a text.
struct TSymElem {
    TSymElemKind kind = seLine;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double r = 0;
    double a1 = 0; // arc start, degrees counter-clockwise
    double a2 = 0; // arc end
    bool fill = false;
    TPtArray pts;
    bool mask = false;      // painted first in the mask colour to blank out what lies below
    int32_t maskColor = -1; // -1 = the background colour
    std::string text;
    double angle = 0;   // text rotation, degrees
    double h = 0;       // text height, never negative
    int32_t halign = 1; // 0, 1 or 2
    int32_t valign = 1;
    bool keepAngle = false; // the text keeps its angle when the symbol is rotated
    bool operator==(const TSymElem&) const = default;
};

class TSymbol {
public:
    std::string id;   // the key objects store
    std::string code; // the number users see
    std::string name;
    double size = 0;      // >0 paper diameter mm, <0 screen pixels, 0 = units are millimetres
    double lineWidth = 0; // 0 = the drawing layer's width
    std::vector<TSymElem> Elems;

    void Assign(const TSymbol& source);
    std::unique_ptr<TSymbol> Clone() const;
    // Largest distance of the geometry from the insertion point; an arc counts as its circle.
    double Radius() const;
    // Bounding box of the geometry and the insertion point; texts do not count.
    void Extent(double& minX, double& maxX, double& minY, double& maxY) const;
    bool LiesLeftOfOrigin() const;
};

using TSymbolArray = std::vector<TSymbol*>;

// Numeric codes ascending, non-numeric (and empty) codes last; ties by name ignoring ASCII case.
int CompareSymbolsByCode(const TSymbol* a, const TSymbol* b);
// b is a turned by 180 degrees while a lies left of its origin and b does not.
bool IsReversedSymbolPair(const TSymbol* a, const TSymbol* b);

// "x1 y1 x2 y2 ...", four decimals; the reader takes "," as decimal separator too, reads bad
// numbers as 0 and drops an odd last value.
TPtArray ParsePtsText(std::string_view text);
std::string FormatPtsText(const TPtArray& pts);
