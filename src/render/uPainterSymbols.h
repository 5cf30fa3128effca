#pragma once
// The text helpers of the painter's symbol and text drawing (the drawing itself is TMapPainter
// methods of this unit, declared in uMapPainter.h).
#include <string>
#include <vector>

class TLayerDef;

// The lines of a text: split at line feeds, a carriage return before each dropped.
std::vector<std::string> SplitTextLines(const std::string& text);
// The first line of a text, without a carriage return before the line feed.
std::string FirstTextLine(const std::string& text);
// The layer's label frame is a short one ("short" in its name, any letter case): where the whole
// label does not fit, its first line is drawn.
bool IsShortLabelFrame(const TLayerDef* layer);
