/*
 * Turns a colour index into a TColor with red in the lowest byte. Indexes 1 to 9 and 250 to 255
 * come from fixed tables, 10 to 249 are computed by HueColor, and the rest give 0, which is black.
 */
#include "model/uAciColors.h"

#include <cmath>
#include <cstdlib>

namespace {
constexpr TColor Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}

// The tables hold red in the high byte, so the order is turned round: 0xFF0000 becomes 0x0000FF.
constexpr TColor FromRrggbb(uint32_t rgb) {
    return Rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Indexes 10 to 249: 24 hues 15 degrees apart, each in five values, full and half saturated.
TColor HueColor(int32_t index) {
    // Index 34 gives k = 24, so hue 30 and s = 4: v = 153, m = 0, sector 0, f = 0.5 and the colour
    // 153, 76, 0.
    const int32_t k = index - 10;
    const double hue = (k / 10) * 15.0;
    const int32_t s = k % 10;
    static const double values[] = {255, 204, 153, 127, 76};
    const double v = values[s / 2];
    // Odd steps are the half saturated ones: their weakest channel is raised to half of v.
    const double m = (s % 2 == 0) ? 0 : v * 0.5;
    const double h = hue / 60.0;
    const int32_t sector = static_cast<int32_t>(std::trunc(h)) % 6;
    const double f = h - std::trunc(h);
    const auto rising = static_cast<uint32_t>(std::trunc(m + (v - m) * f));
    const auto falling = static_cast<uint32_t>(std::trunc(v - (v - m) * f));
    const auto vi = static_cast<uint32_t>(std::trunc(v));
    const auto mi = static_cast<uint32_t>(std::trunc(m));
    switch (sector) {
    case 0:
        return Rgb(vi, rising, mi);
    case 1:
        return Rgb(falling, vi, mi);
    case 2:
        return Rgb(mi, vi, rising);
    case 3:
        return Rgb(mi, falling, vi);
    case 4:
        return Rgb(rising, mi, vi);
    default:
        return Rgb(vi, mi, falling);
    }
}
} // namespace

TColor AciToRgb(int32_t index) {
    // std::abs of the lowest int32 would overflow; it is far outside the table anyway.
    if (index < -255) return 0;
    // The sign does not matter: -3 gives the same green as 3.
    index = std::abs(index);
    static const uint32_t basic[] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF,
                                     0xFF00FF, 0x000000, 0x808080, 0xC0C0C0};
    static const uint32_t greys[] = {0x333333, 0x505050, 0x696969, 0x828282, 0xBEBEBE, 0xFFFFFF};
    if (index >= 1 && index <= 9) return FromRrggbb(basic[index - 1]);
    if (index >= 250 && index <= 255) return FromRrggbb(greys[index - 250]);
    if (index >= 10 && index <= 249) return HueColor(index);
    return 0;
}
