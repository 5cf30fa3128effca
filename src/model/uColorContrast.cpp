/*
 * Measures luminance and contrast of colours and shifts their lightness until they stand out from
 * a background. Channels are linearised, weighted into a luminance, and two luminances form the
 * ratio that EnsureContrast tests. Lightness changes go through hue, saturation and lightness and
 * back, so hue and saturation survive up to the rounding to 8-bit channels. No state is kept
 * between calls.
 */
#include "model/uColorContrast.h"

#include <algorithm>
#include <cmath>

namespace {

TColor Rgb(int32_t r, int32_t g, int32_t b) {
    return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}

TColor ResolveRgb(TColor c) {
    return c & 0x00FFFFFF;
}

// Rounds before clamping: 0.5 gives 127.5, a tie that goes to the even 128.
int32_t ChannelOf(double v01) {
    return int32_t(std::clamp<int64_t>(RoundHalfEven(255.0 * v01), 0, 255));
}

double HueToChannel(double p, double q, double t) {
    // Wraps the hue offsets of a third of a turn back into 0..1, so -0.25 becomes 0.75.
    t -= std::floor(t);
    if (t < 1.0 / 6.0) return p + (q - p) * 6.0 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3.0) return p + (q - p) * (2.0 / 3.0 - t) * 6.0;
    return p;
}

bool Reaches(TColor c, TColor background, double minRatio) {
    return ContrastRatio(c, background) >= minRatio;
}

} // namespace

double SrgbToLinear(int32_t channel) {
    const double x = channel / 255.0;
    return x > 0.04045 ? std::pow((x + 0.055) / 1.055, 2.4) : x / 12.92;
}

double RelativeLuminance(TColor color) {
    const TColor c = ResolveRgb(color);
    return 0.2126 * SrgbToLinear(RedOf(c)) + 0.7152 * SrgbToLinear(GreenOf(c)) +
           0.0722 * SrgbToLinear(BlueOf(c));
}

double ContrastRatio(TColor a, TColor b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The larger luminance goes on top, so argument order does not matter; black on white gives
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkColor(TColor color) {
    // Near this limit white and black contrast about equally (1.05 / 0.23 = 4.57 against 0.23 /
    // 0.05 = 4.6), so below it lightening gains more.
    return RelativeLuminance(color) < 0.18;
}

TColor GrayOf(TColor color) {
    const double l = RelativeLuminance(color);
    // Inverse of SrgbToLinear, so the gray keeps the luminance: pure red, 0.2126, becomes 127 in
    // each channel.
    const double enc = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
    const int64_t v = std::max<int64_t>(RoundHalfEven(255.0 * enc), 0);
    if (v > 255) return 0xFFFFFF;
    return Rgb(int32_t(v), int32_t(v), int32_t(v));
}

void RgbToHsl(TColor color, double& hue, double& saturation, double& lightness) {
    const TColor c = ResolveRgb(color);
    const double r = RedOf(c) / 255.0;
    const double g = GreenOf(c) / 255.0;
    const double b = BlueOf(c) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double d = mx - mn;
    lightness = (mx + mn) / 2.0;
    // Grays have no hue, and black or white would divide by zero below.
    if (d < 1e-12) {
        hue = 0;
        saturation = 0;
        return;
    }
    saturation = lightness > 0.5 ? d / (2.0 - mx - mn) : d / (mx + mn);
    if (mx == r)
        hue = 60.0 * ((g - b) / d + (g < b ? 6.0 : 0.0));
    else if (mx == g)
        hue = 60.0 * ((b - r) / d + 2.0);
    else
        hue = 60.0 * ((r - g) / d + 4.0);
}

TColor HslToColor(double hue, double saturation, double lightness) {
    const double l = std::clamp(lightness, 0.0, 1.0);
    if (saturation <= 0) {
        const int32_t v = ChannelOf(l);
        return Rgb(v, v, v);
    }
    const double q = l < 0.5 ? l * (1.0 + saturation) : l + saturation - l * saturation;
    const double p = 2.0 * l - q;
    const double h = hue / 360.0;
    return Rgb(ChannelOf(HueToChannel(p, q, h + 1.0 / 3.0)), ChannelOf(HueToChannel(p, q, h)),
               ChannelOf(HueToChannel(p, q, h - 1.0 / 3.0)));
}

TColor EnsureContrast(TColor color, TColor background, double minRatio) {
    const TColor c = ResolveRgb(color);
    if (Reaches(c, background, minRatio)) return c;
    double h, s, l;
    RgbToHsl(c, h, s, l);
    const bool dark = IsDarkColor(background);
    // Takes the lightness or its mirror, whichever lies away from the background: on a dark one
    // 0.2 becomes 0.8 while 0.7 stays.
    l = dark ? std::max(l, 1.0 - l) : std::min(l, 1.0 - l);
    const TColor mirrored = HslToColor(h, s, l);
    if (Reaches(mirrored, background, minRatio)) return mirrored;
    const double extreme = dark ? 1.0 : 0.0;
    const TColor extremeColor = HslToColor(h, s, extreme);
    if (!Reaches(extremeColor, background, minRatio)) return extremeColor;
    // The bound on the extreme's side always reaches the contrast; move it toward the mirror.
    double lo = dark ? l : 0.0;
    double hi = dark ? 1.0 : l;
    // Twenty halvings shrink a range of at most 0.5 below 0.000001, far finer than one channel
    // step.
    for (int i = 0; i < 20; ++i) {
        const double mid = (lo + hi) / 2.0;
        const bool ok = Reaches(HslToColor(h, s, mid), background, minRatio);
        if (dark)
            (ok ? hi : lo) = mid;
        else
            (ok ? lo : hi) = mid;
    }
    // Returns the bound that passed the test, not the midpoint, which may fall short.
    return HslToColor(h, s, dark ? hi : lo);
}

TColor EnsureFillContrast(TColor color, TColor background) {
    const TColor c = ResolveRgb(color);
    if (!IsDarkColor(background)) return c;
    double h, s, l;
    RgbToHsl(c, h, s, l);
    // Swaps light and dark both ways, 0.8 to 0.2 as well, without testing a ratio.
    return HslToColor(h, s, 1.0 - l);
}
