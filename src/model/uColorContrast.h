#pragma once
// Colour functions that keep map colours readable on any background (WCAG 2 contrast) and
// convert colours to gray. Colours are TColor values (red in the low byte); the high byte is
// ignored, so callers resolve palette colours to RGB before they pass them.
#include <cstdint>

#include "model/uText.h"

inline int32_t RedOf(TColor c) {
    return int32_t(c & 0xFF);
}
inline int32_t GreenOf(TColor c) {
    return int32_t((c >> 8) & 0xFF);
}
inline int32_t BlueOf(TColor c) {
    return int32_t((c >> 16) & 0xFF);
}

double SrgbToLinear(int32_t channel);
double RelativeLuminance(TColor color);
double ContrastRatio(TColor a, TColor b);
bool IsDarkColor(TColor color);
TColor GrayOf(TColor color);
// Hue in degrees 0..360, saturation and lightness 0..1.
void RgbToHsl(TColor color, double& hue, double& saturation, double& lightness);
TColor HslToColor(double hue, double saturation, double lightness);
// A colour with a contrast ratio of at least minRatio (3 by default: large text and graphics) against
// the background, of the same hue and saturation and as close as possible to the colour's own
// lightness. A ratio that no lightness of the hue reaches gives the lightness farthest from the
// background.
TColor EnsureContrast(TColor color, TColor background, double minRatio = 3.0);
// Fills keep their colour on light backgrounds and invert their lightness on dark ones.
TColor EnsureFillContrast(TColor color, TColor background);
