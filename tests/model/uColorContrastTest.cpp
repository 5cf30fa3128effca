/*
 * Checks the colour helpers with hand-worked values and against each other: luminance and contrast
 * ratio, conversion to HSL and back, and the two adjustments built on them. The adjustment tests
 * take results apart again with RgbToHsl, so they rely on the round trip tested before them.
 * Tolerances there allow for rounding to eight bits per channel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/uColorContrast.h"

namespace {

// Red sits in the low byte, so Rgb(255, 0, 0) is 0x0000FF. Arguments must stay within 255, as a
// larger one would spill into the next channel.
constexpr TColor Rgb(uint32_t r, uint32_t g, uint32_t b) {
    return r | (g << 8) | (b << 16);
}
constexpr TColor White = 0xFFFFFF, Black = 0;

// Hue is an angle, so the shorter way round counts: 359 and 1 differ by 358, which gives 2.
double HueDistance(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

} // namespace

TEST(ColorContrast, RatioAndLuminance) {
    // (1 + 0.05) / (0 + 0.05) = 21, the largest ratio possible.
    EXPECT_DOUBLE_EQ(ContrastRatio(Black, White), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(Rgb(200, 30, 90), Rgb(10, 80, 40)),
                     ContrastRatio(Rgb(10, 80, 40), Rgb(200, 30, 90)));
    EXPECT_DOUBLE_EQ(RelativeLuminance(Rgb(0, 255, 0)), 0.7152);
    EXPECT_TRUE(IsDarkColor(Rgb(40, 40, 40)));
    EXPECT_FALSE(IsDarkColor(Rgb(200, 200, 200)));
    EXPECT_DOUBLE_EQ(RelativeLuminance(0xFF000000 | White), 1.0); // the high byte is not colour
}

TEST(ColorContrast, GrayKeepsTheLuminance) {
    EXPECT_EQ(GrayOf(White), White);
    EXPECT_EQ(GrayOf(Black), Black);
    // Full green has luminance 0.7152; encoded back to sRGB that is about 0.8625, and times 255 it
    // rounds to 220.
    EXPECT_EQ(GrayOf(Rgb(0, 255, 0)), Rgb(220, 220, 220));
    EXPECT_EQ(GrayOf(Rgb(77, 77, 77)), Rgb(77, 77, 77));
}

TEST(ColorContrast, HslRoundTripsEightBitColours) {
    for (TColor c : {Rgb(255, 0, 0), Rgb(0, 128, 255), Rgb(12, 200, 99), Rgb(250, 250, 200), Rgb(90, 90, 90),
                     Rgb(200, 10, 180)}) {
        double h, s, l;
        RgbToHsl(c, h, s, l);
        EXPECT_EQ(HslToColor(h, s, l), c) << std::hex << c;
    }
    double h, s, l;
    RgbToHsl(Rgb(0, 0, 255), h, s, l);
    EXPECT_DOUBLE_EQ(h, 240);
    EXPECT_DOUBLE_EQ(s, 1);
    EXPECT_DOUBLE_EQ(l, 0.5);
}

TEST(ColorContrast, ContrastingColoursStayUnchanged) {
    EXPECT_EQ(EnsureContrast(Black, White), Black);
    EXPECT_EQ(EnsureContrast(White, Black), White);
    EXPECT_EQ(EnsureContrast(Rgb(255, 0, 0), White), Rgb(255, 0, 0));         // ratio 4
    EXPECT_EQ(EnsureContrast(Rgb(128, 128, 128), White), Rgb(128, 128, 128)); // ratio 3.95
}

TEST(ColorContrast, WeakColoursMoveToTheContrastingSideKeepingTheirHue) {
    // Mirrored: the lightness mirrored about one half already reaches the contrast.
    // Otherwise the lightness moves from the mirror toward the extreme only as far as needed.
    struct Case {
        TColor color, background;
        bool lighter, mirrored;
    } cases[] = {{Rgb(0, 0, 128), Black, true, true},
                 {Rgb(170, 170, 170), White, false, true},
                 {Rgb(90, 20, 40), Rgb(30, 30, 30), true, true},
                 {Rgb(0, 0, 255), Black, true, false},
                 {Rgb(255, 255, 0), White, false, false},
                 {Rgb(120, 200, 120), Rgb(180, 180, 180), false, false}};
    for (const Case& c : cases) {
        const TColor got = EnsureContrast(c.color, c.background);
        EXPECT_GE(ContrastRatio(got, c.background), 3.0) << std::hex << c.color;
        double h0, s0, l0, h1, s1, l1;
        RgbToHsl(c.color, h0, s0, l0);
        RgbToHsl(got, h1, s1, l1);
        EXPECT_EQ(l1 > l0, c.lighter) << std::hex << c.color;
        // A grey has no hue to compare, so only colours with some saturation are checked.
        if (s0 > 0) {
            EXPECT_LT(HueDistance(h0, h1), 3.0) << std::hex << c.color;
            EXPECT_NEAR(s0, s1, 0.05) << std::hex << c.color;
        }
        if (c.mirrored) {
            EXPECT_EQ(got, HslToColor(h0, s0, 1.0 - l0)) << std::hex << c.color;
        } else {
            // One small step of 0.02 back toward the original lightness must already fall below 3,
            // which proves the colour moved no further than needed.
            const TColor closer = HslToColor(h1, s1, c.lighter ? l1 - 0.02 : l1 + 0.02);
            EXPECT_LT(ContrastRatio(closer, c.background), 3.0) << std::hex << c.color;
        }
    }
}

TEST(ColorContrast, FillsInvertTheirLightnessOnDarkBackgrounds) {
    // The pale yellow stays as it is although it hardly stands out from white: fills are not held
    // to the ratio of 3 used above.
    for (TColor c : {Rgb(255, 255, 200), Rgb(10, 20, 30), Rgb(128, 0, 64)})
        EXPECT_EQ(EnsureFillContrast(c, White), c);
    const TColor pale = Rgb(255, 255, 200);
    const TColor dark = EnsureFillContrast(pale, Black);
    double h0, s0, l0, h1, s1, l1;
    RgbToHsl(pale, h0, s0, l0);
    RgbToHsl(dark, h1, s1, l1);
    EXPECT_NEAR(h1, h0, 1.0);
    EXPECT_NEAR(l1, 1.0 - l0, 0.01);
    // Lightness is (255 + 200) / 510, about 0.892, and inverts to 0.108. At full saturation the
    // channels then run from 0 to 2 * 0.108 * 255 = 55.
    EXPECT_EQ(dark, Rgb(55, 55, 0));
}
