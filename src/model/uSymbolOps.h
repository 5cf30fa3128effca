#pragma once
// Element-level operations on template symbols, for the symbol editor, the SVG exchange and the
// symbol picker: the captions and syntax hints of the element kinds, the one-line text form of an
// element's geometry, default elements, drag handles, picking distances and unique symbol ids.
// Every coordinate is paper millimetres around the insertion point, x right and y up; angles are
// degrees counter-clockwise from the x axis. Nothing here throws. The drawing of a whole symbol is
// DrawSymbolPreview (render/uPainterSymbols.h).
#include "model/uTemplateSymbology.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// "Vonal", "Kör", "Ív", "Poligon", "Vonallánc", "Felirat"; "" for any other value.
std::string ElementKindName(int32_t kind);
// What the text form of a kind looks like, in the user's words.
std::string ElementSyntaxHint(int32_t kind);

// The geometry as one line: numbers with at most 3 decimals separated by blanks; polygon and
// polyline vertices joined by "; "; a text as "x y angle height insertion[ 0] | text".
std::string FormatSymbolElement(const TSymElem& e);
// Reads the text form for the element's kind ("," is a decimal point, ";" and tabs separate).
// False when the text is not valid for the kind; the element is then left exactly as it was.
bool ParseSymbolElement(std::string_view text, TSymElem& e);

// The default element of a kind at size s (s <= 0 counts as 1).
TSymElem NewSymbolElement(int32_t kind, double s);
// A filled masking circle at the origin around the whole symbol, margin beyond its radius (at
// least 0.1 in all).
TSymElem NewMaskCircle(const TSymbol& symbol, double margin);

// The points by which an element is dragged, in handle order.
TPtArray ElementHandles(const TSymElem& e);
// Moves handle i to p; an index the element has not, or a radius handle on the centre, changes
// nothing (a line's and a text's other indexes move the end and the anchor).
void MoveElementHandle(TSymElem& e, int32_t i, TPt p);
// Millimetres from p to the element's outline, 0 inside a filled or masking shape; the largest
// double for a polygon or polyline without vertices.
double ElementDistance(const TSymElem& e, TPt p);

// base (trimmed; "JEL" when empty) when taken does not hold it, else base + "_2", "_3", …
// The comparison is exact, letter case included.
std::string UniqueSymbolId(const std::vector<std::string>& taken, std::string_view base);
