// The fill raster's fillers, stroke rings, ring masks and transparency from two renders.
#include "render/uMapPainter.h"
#include "render/uRaster.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
int Red(const TFillRaster& r, int x, int y) {
    return int((r.Bits[y * r.Width + x] >> 16) & 0xFF);
}
uint32_t Px(const TFillRaster& r, int x, int y) {
    return r.Bits[y * r.Width + x];
}
TScreenPtArray Square(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
} // namespace

TEST(FillRaster, AntiAliasedCoverageIsExact) {
    TFillRaster r(40, 40);
    r.FillPolygons({Square(10, 10, 20, 20)}, 0, 0x000000, 255, false);
    EXPECT_EQ(Red(r, 15, 15), 0);
    EXPECT_EQ(Red(r, 11, 19), 0);
    EXPECT_EQ(Red(r, 10, 15), 127); // half covered
    EXPECT_EQ(Red(r, 20, 15), 127);
    EXPECT_EQ(Red(r, 10, 10), 191); // a quarter
    EXPECT_EQ(Red(r, 9, 15), 255);
    EXPECT_EQ(Px(r, 15, 15) >> 24, 0xFFu); // written opaque
}

TEST(FillRaster, EvenOddHolesAndNonzeroUnions) {
    TFillRaster r(40, 40);
    const TScreenRings rings{Square(5, 5, 35, 35), Square(15, 15, 25, 25)};
    r.FillPolygonsAliased(rings, 1, 0x0000FF, 255);
    EXPECT_EQ(Px(r, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(Px(r, 20, 20), 0xFFFFFFFFu);
    r.FillPolygons(rings, 1, 0x00FF00, 255, false);
    EXPECT_EQ(Px(r, 10, 10), 0xFF00FF00u);
    EXPECT_EQ(Px(r, 20, 20), 0xFFFFFFFFu);

    // Translucent: alpha 128 over white; overlapping rings of one orientation count once.
    TFillRaster t(40, 40);
    t.FillPolygons({Square(5, 5, 25, 25), Square(15, 15, 35, 35)}, 1, 0x000000, 128, true);
    EXPECT_EQ(Px(t, 20, 20), Px(t, 10, 10));
    EXPECT_EQ(Red(t, 10, 10), 126);
    TFillRaster a(40, 40);
    a.FillPolygonsAliased({Square(5, 5, 25, 25)}, 0, 0x000000, 0);
    EXPECT_EQ(Px(a, 10, 10), 0xFFFFFFFFu);
}

TEST(FillRaster, StrokeRings) {
    TScreenRings rings;
    int32_t count = 0;
    BuildStrokeRings({{10, 10}}, false, 2, rings, count);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(rings[0].size(), 4u);
    for (const TScreenPt& p : rings[0]) EXPECT_TRUE((p.X == 9 || p.X == 11) && (p.Y == 9 || p.Y == 11));
    BuildStrokeRings({{10, 10}}, false, 4, rings, count);
    ASSERT_EQ(count, 1);
    EXPECT_GE(rings[0].size(), 8u);
    for (const TScreenPt& p : rings[0]) EXPECT_NEAR(std::hypot(p.X - 10, p.Y - 10), 2, 1e-9);

    // A stroke that doubles back on itself is not darker where it overlaps.
    BuildStrokeRings({{5, 20}, {30, 20}, {15, 20}}, false, 2, rings, count);
    TFillRaster r(40, 40);
    r.FillPolygons(rings, count - 1, 0x000000, 128, true);
    EXPECT_EQ(Px(r, 20, 20), Px(r, 8, 20));
    EXPECT_LT(Red(r, 20, 20), 255);
}

TEST(FillRaster, MaskAndAlphaFromTwoRenders) {
    std::vector<uint8_t> mask;
    BuildRingMask({Square(2, 2, 5, 5)}, 0, 8, 8, mask);
    EXPECT_EQ(mask[2 * 8 + 2], 1);
    EXPECT_EQ(mask[4 * 8 + 5], 1);
    EXPECT_EQ(mask[5 * 8 + 3], 0);
    EXPECT_EQ(mask[3 * 8 + 1], 0);

    uint32_t white[3] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFF808080u};
    const uint32_t black[3] = {0xFF000000u, 0xFFFF0000u, 0xFF000000u};
    AlphaFromBlackWhite(white, black, 3);
    EXPECT_EQ(white[0], 0u);
    EXPECT_EQ(white[1], 0xFFFF0000u);
    EXPECT_EQ(white[2] >> 24, 127u); // half transparent black
    EXPECT_EQ(white[2] & 0xFFFFFF, 0u);
}

TEST(FillRaster, PositionsWithoutValueOrFarAwayAreSafe) {
    const double nan = std::nan(""), huge = 1e300;
    TFillRaster r(20, 20);
    const TScreenRings rings{{{nan, 2}, {10, 2}, {10, 10}, {2, nan}},
                             {{-huge, -huge}, {huge, -huge}, {huge, huge}}};
    r.FillPolygonsAliased(rings, 1, 0, 255);
    r.FillPolygons(rings, 1, 0, 255, false);
    r.FillPolygons({{{-huge, 5}, {huge, 5}, {huge, 6}, {-huge, 6}}}, 0, 0, 255, true);
    std::vector<uint8_t> mask;
    BuildRingMask(rings, 1, 20, 20, mask);
    TScreenRings stroke;
    int32_t count = 0;
    BuildStrokeRings({{nan, 0}, {5, 5}}, false, 2, stroke, count);
    r.FillPolygons(stroke, count - 1, 0, 255, true);
    SUCCEED(); // nothing read or written out of bounds (the sanitizers watch)
}
