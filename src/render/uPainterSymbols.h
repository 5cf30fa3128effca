#pragma once
// The text helpers of the painter's symbol and text drawing (the drawing itself is TMapPainter
// methods of this unit, declared in uMapPainter.h), and the walk that turns a symbol's elements
// into pixel shapes: the map and every symbol preview draw symbols through that one walk.
#include "model/uTemplateSymbology.h"
#include "model/uViewport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class QFont;
class QPainter;
class TLayerDef;

// The glyphs a desktop at 100 % draws, whatever its scale: on a scaled desktop Qt leaves font
// hinting off, which moves the texts of every picture by a pixel. The map's texts keep the light
// (vertical only) hinting that fontconfig gives at 100 %.
void SetSteadyHinting(QFont& font);

// Where a symbol's millimetre coordinates land in pixels (y down): the insertion point, the
// pixels per millimetre and the rotation. Points are rounded to whole pixels unless Exact.
struct TSymbolFrame {
    TScreenPt Origin;
    double K = 1;
    double Cos = 1;
    double Sin = 0;
    bool Exact = false;
    // Chords of an arc: round(max(r·K, ChordFloor) · sweep / 360), clamped to MinChords…MaxChords.
    float ChordFloor = 8;
    int32_t MinChords = 4;
    int32_t MaxChords = 64;
    TScreenPt Map(double x, double y) const;
};

// Receives the shapes of a symbol. BeginElement comes before the shapes of each element, so the
// receiver sets its pen and brush there.
class TSymbolShapeSink {
public:
    virtual ~TSymbolShapeSink() = default;
    virtual void BeginPass(bool masks) = 0;
    virtual void BeginElement(const TSymElem& e, size_t index, bool masks) = 0;
    virtual void Line(TScreenPt a, TScreenPt b) = 0;
    virtual void Circle(TScreenPt centre, double r) = 0;
    virtual void Polygon(const TScreenPtArray& points) = 0;
    virtual void Polyline(const TScreenPtArray& points) = 0;
    // A text element's anchor; the default draws nothing (the map fills texts from object data).
    virtual void Text(const TSymElem&, size_t, TScreenPt) {}
};

// Circles, arcs and polygons: the kinds whose fill and mask flags mean something.
bool IsFillableKind(TSymElemKind kind);
// Only circles, arcs and polygons mask; the flag on other kinds is ignored.
bool IsMaskElement(const TSymElem& e);
// Masking elements first (circles, arc sectors, polygons of 3 vertices or more), then the others
// in element order: lines, circles, arcs (sectors when filled, else chords), polygons and polylines
// of 2 vertices or more, and text anchors.
void WalkSymbolShapes(const TSymbol& symbol, const TSymbolFrame& frame, TSymbolShapeSink& sink);

// A symbol unrotated for the editor and the pickers: the insertion point at pixel (cx, cy), scale
// pixels per millimetre whatever the symbol's own size says. Black outlines (red for the element
// highlight, -1 for none), masks in their colour (or #FFF4E0 for the background) under a dashed
// grey outline. Thumbnails draw 1-pixel outlines, no mask outlines and no texts; otherwise texts
// show their template in Arial with a cross at the anchor.
void DrawSymbolPreview(QPainter& canvas, const TSymbol& symbol, double cx, double cy, double scale,
                       int32_t highlight, bool thumbnail);

// The lines of a text: split at line feeds, a carriage return before each dropped.
std::vector<std::string> SplitTextLines(const std::string& text);
// The first line of a text, without a carriage return before the line feed.
std::string FirstTextLine(const std::string& text);
// The layer's label frame is a short one ("short" in its name, any letter case): where the whole
// label does not fit, its first line is drawn.
bool IsShortLabelFrame(const TLayerDef* layer);
