// The fill raster's fillers, stroke rings, ring masks and transparency from two renders.
#include "render/uMapPainter.h"
#include "render/uRaster.h"
#include "support/TestQtApp.h"

#include <QPainter>

#include <cmath>
#include <gtest/gtest.h>

namespace {
// Bits is row-major ARGB, so red sits in bits 16 to 23. Neither reader checks its range: x and y
// must lie inside the raster.
int Red(const TFillRaster& r, int x, int y) {
    return int((r.Bits[y * r.Width + x] >> 16) & 0xFF);
}
uint32_t Px(const TFillRaster& r, int x, int y) {
    return r.Bits[y * r.Width + x];
}
// Corners run the same way round for every square with x0 < x1 and y0 < y1, so overlapping squares
// add up under the nonzero rule and never cancel.
TScreenPtArray Square(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
} // namespace

TEST(FillRaster, AntiAliasedCoverageIsExact) {
    TFillRaster r(40, 40);
    // A new raster is opaque white. The number after the rings is the index of the last ring to
    // fill, not a count, so one ring takes 0.
    r.FillPolygons({Square(10, 10, 20, 20)}, 0, 0x000000, 255, false);
    EXPECT_EQ(Red(r, 15, 15), 0);
    EXPECT_EQ(Red(r, 11, 19), 0);
    // Pixel centres lie on whole coordinates: pixel 10 spans 9.5 to 10.5 and the square starts at
    // 10, which covers half of it. The corner pixel is half covered both ways, a quarter, leaving
    // 255 x 3/4 = 191.
    EXPECT_EQ(Red(r, 10, 15), 127); // half covered
    EXPECT_EQ(Red(r, 20, 15), 127);
    EXPECT_EQ(Red(r, 10, 10), 191); // a quarter
    EXPECT_EQ(Red(r, 9, 15), 255);
    EXPECT_EQ(Px(r, 15, 15) >> 24, 0xFFu); // written opaque
}

TEST(FillRaster, EvenOddHolesAndNonzeroUnions) {
    TFillRaster r(40, 40);
    const TScreenRings rings{Square(5, 5, 35, 35), Square(15, 15, 25, 25)};
    // Both squares turn the same way, so only the even-odd rule leaves the inner one open. TColor
    // 0x0000FF is red and lands as 0xFFFF0000.
    r.FillPolygonsAliased(rings, 1, 0x0000FF, 255);
    EXPECT_EQ(Px(r, 10, 10), 0xFFFF0000u);
    EXPECT_EQ(Px(r, 20, 20), 0xFFFFFFFFu);
    r.FillPolygons(rings, 1, 0x00FF00, 255, false);
    EXPECT_EQ(Px(r, 10, 10), 0xFF00FF00u);
    EXPECT_EQ(Px(r, 20, 20), 0xFFFFFFFFu);

    // Translucent: alpha 128 over white; overlapping rings of one orientation count once.
    TFillRaster t(40, 40);
    t.FillPolygons({Square(5, 5, 25, 25), Square(15, 15, 35, 35)}, 1, 0x000000, 128, true);
    // (20, 20) lies in both squares and (10, 10) in one; blending ring by ring would make the
    // first darker.
    EXPECT_EQ(Px(t, 20, 20), Px(t, 10, 10));
    EXPECT_EQ(Red(t, 10, 10), 126);
    TFillRaster a(40, 40);
    a.FillPolygonsAliased({Square(5, 5, 25, 25)}, 0, 0x000000, 0);
    EXPECT_EQ(Px(a, 10, 10), 0xFFFFFFFFu);
}

TEST(FillRaster, StrokeRings) {
    TScreenRings rings;
    int32_t count = 0;
    // A lone point still gives a mark: a square of side 2 at width 2, a round dot of radius 2 at
    // width 4. The ring array is reused between calls, so count, not its size, tells how many
    // rings belong to the latest stroke.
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
    // The line passes x = 20 twice, going to 30 and coming back to 15, but x = 8 only once.
    EXPECT_EQ(Px(r, 20, 20), Px(r, 8, 20));
    EXPECT_LT(Red(r, 20, 20), 255);
}

TEST(FillRaster, MaskAndAlphaFromTwoRenders) {
    std::vector<uint8_t> mask;
    BuildRingMask({Square(2, 2, 5, 5)}, 0, 8, 8, mask);
    // Indexed as y * width + x. Column 5, on the right edge, belongs to the mask, while row 5, on
    // the bottom edge, does not.
    EXPECT_EQ(mask[2 * 8 + 2], 1);
    EXPECT_EQ(mask[4 * 8 + 5], 1);
    EXPECT_EQ(mask[5 * 8 + 3], 0);
    EXPECT_EQ(mask[3 * 8 + 1], 0);

    uint32_t white[3] = {0xFFFFFFFFu, 0xFFFF0000u, 0xFF808080u};
    const uint32_t black[3] = {0xFF000000u, 0xFFFF0000u, 0xFF000000u};
    // Alpha is 255 less the difference between the two renders, and the result replaces the white
    // one. Equal pixels are opaque, white against black is fully clear, and 0x80 against 0 gives
    // 255 - 128 = 127.
    AlphaFromBlackWhite(white, black, 3);
    EXPECT_EQ(white[0], 0u);
    EXPECT_EQ(white[1], 0xFFFF0000u);
    EXPECT_EQ(white[2] >> 24, 127u); // half transparent black
    EXPECT_EQ(white[2] & 0xFFFFFF, 0u);
}

TEST(FillRaster, PositionsWithoutValueOrFarAwayAreSafe) {
    // Converting NaN or 1e300 to an integer is undefined in C++, so such corners must be dealt
    // with before they become pixel indexes.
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

namespace {
// A raster of random opaque colours, so that every blend shows.
void FillNoise(TFillRaster& r, uint32_t seed) {
    // A given seed repeats the same noise, which lets two rasters start out identical. The product
    // wraps at 32 bits by design, and the shift drops the low bits, the least random ones of such
    // a generator.
    uint32_t s = seed;
    for (int32_t i = 0; i < r.Width * r.Height; ++i) {
        s = s * 1664525u + 1013904223u;
        r.Bits[i] = 0xFF000000u | (s >> 8);
    }
}

// Copies only the first count rings, which must not exceed the array's size, and leaves the source
// in place for the next offset.
TScreenRings Shifted(const TScreenRings& rings, int32_t count, double dx, double dy) {
    TScreenRings out(rings.begin(), rings.begin() + count);
    for (TScreenPtArray& ring : out)
        for (TScreenPt& p : ring) p = {p.X + dx, p.Y + dy};
    return out;
}

// Takes the size from a alone, so b must hold at least as many pixels.
bool SamePixels(const TFillRaster& a, const TFillRaster& b) {
    return std::equal(a.Bits, a.Bits + a.Width * a.Height, b.Bits);
}
} // namespace

TEST(FillRaster, StampsGiveTheFillersPixelsWhereverTheyFit) {
    struct TShape {
        TScreenRings Rings;
        bool Nonzero;
    };
    std::vector<TShape> shapes;
    TScreenRings rings;
    int32_t count = 0;
    // Handle outlines of the pen widths handles get (bevel joins below 3 pixels), a fractional one
    // among them; a filled handle; a diamond of 45-degree edges; a handle shrunk to one point.
    for (double width : {1.0, 2.0, double(1.3228f), 2.5}) {
        // Outline rings may overlap one another, hence the nonzero rule for them.
        BuildStrokeRings(Square(10, 10, 18, 18), true, width, rings, count);
        shapes.push_back({TScreenRings(rings.begin(), rings.begin() + count), true});
    }
    shapes.push_back({{Square(10, 10, 18, 18)}, false});
    shapes.push_back({{{{14, 9}, {19, 14}, {14, 19}, {9, 14}}}, false});
    BuildStrokeRings({{12, 12}, {12, 12}}, true, 1, rings, count);
    shapes.push_back({TScreenRings(rings.begin(), rings.begin() + count), true});

    for (const TShape& shape : shapes) {
        TFillRaster base(64, 48);
        TCoverageStamp stamp;
        // The stamp is taken once at the shape's own place and then blended at whole-pixel
        // offsets, where it must match a fresh fill of the moved shape bit for bit.
        ASSERT_EQ(base.TakeStamp(shape.Rings, int32_t(shape.Rings.size()) - 1, shape.Nonzero, stamp),
                  srTaken);
        for (const auto& [dx, dy] :
             std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 0}, {0, 3}, {37, 21}, {-8, 25}}) {
            // Both start from the same noise, so a wrong coverage value shows up as a differing
            // blend.
            TFillRaster filled(64, 48), stamped(64, 48);
            FillNoise(filled, 7);
            FillNoise(stamped, 7);
            ASSERT_TRUE(stamped.StampFits(stamp, dx, dy));
            filled.FillPolygons(Shifted(shape.Rings, int32_t(shape.Rings.size()), dx, dy),
                                int32_t(shape.Rings.size()) - 1, 0x3366CC, 255, shape.Nonzero);
            stamped.BlendStamp(stamp, dx, dy, 0x3366CC);
            EXPECT_TRUE(SamePixels(filled, stamped)) << dx << ", " << dy;
        }
        // Where the filler would clip, no stamp serves.
        EXPECT_FALSE(base.StampFits(stamp, -12, 0));
        // Moved down 36, the square ends at 54 in a raster of 48 rows, and even the one-point
        // handle at 12 lands on 48.
        EXPECT_FALSE(base.StampFits(stamp, 0, 36));
    }

    // Shapes whose filling rounds differently elsewhere give no stamp; nor one taken at the edge.
    TFillRaster r(64, 48);
    TCoverageStamp stamp;
    EXPECT_EQ(r.TakeStamp({{{10, 10}, {20, 15}, {10, 20}}}, 0, false, stamp), srInexact); // a slant
    BuildStrokeRings(Square(10, 10, 18, 18), true, 4, rings, count);                      // round joins
    EXPECT_EQ(r.TakeStamp(rings, count - 1, true, stamp), srInexact);
    // A third has no exact binary form, so adding whole pixels can round it differently from place
    // to place.
    EXPECT_EQ(r.TakeStamp({Square(10, 10, 18, 10 + 1.0 / 3)}, 0, false, stamp), srInexact);
    EXPECT_EQ(r.TakeStamp({Square(10, 10.125 - 0.5 + 1.0 / 1024, 18, 18)}, 0, false, stamp), srInexact);
    // Reaching x = -2, this square would be clipped, which is reported apart from inexact shapes.
    EXPECT_EQ(r.TakeStamp({Square(-2, 10, 8, 18)}, 0, false, stamp), srAtEdge);
}

TEST(FillRaster, PainterRectanglesInTheRasterDrawAsTheirPolygons) {
    EnsureTestApplication();
    // The same rectangles through Rectangle and through Polygon (the filler), over noise: handles of
    // several sizes and pens, filled and hollow, overlapping, also across the picture's edges.
    auto draw = [](bool asPolygons) {
        QImage image(120, 90, QImage::Format_ARGB32);
        // Fixed seed, so both calls of draw paint over the same background.
        uint32_t s = 3;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                s = s * 1664525u + 1013904223u;
                image.setPixel(x, y, 0xFF000000u | (s >> 8));
            }
        TViewport vp;
        vp.ClientWidth = image.width();
        vp.ClientHeight = image.height();
        QPainter canvas(&image);
        TMapPainter painter(canvas, vp);
        TPaintOptions o;
        o.Antialias = o.RasterFills = true;
        painter.SetOptions(o);
        painter.BeginFillRaster();
        int32_t k = 0;
        for (double mm : {0.18, 0.35, 0.5}) {
            for (int32_t half : {0, 1, 4, 6}) {
                for (bool brush : {true, false}) {
                    // Set before the canvas pen, so that the pen of 1 or 2 pixels chosen below is
                    // the one in force when drawing.
                    painter.SetPen(0x0000FF, mm); // the pen-width fields a handle's pen may meet
                    for (int32_t pen : {1, 2}) {
                        QPen p(QColor(255, 0, 255));
                        p.setWidth(pen);
                        canvas.setPen(p);
                        canvas.setBrush(brush ? QBrush(QColor(250, 250, 240)) : QBrush(Qt::NoBrush));
                        for (int32_t i = 0; i < 6; ++i, ++k) {
                            // k runs on through all the loops and scatters the shapes: x goes from
                            // -5 to 124 on a width of 120, y from -5 to 94 on a height of 90. For
                            // k = 1 the centre is (32, 18).
                            const int32_t x = (k * 37) % 130 - 5, y = (k * 23) % 100 - 5;
                            // Rectangle takes its right and bottom one past the polygon's corners:
                            // with x = 32 and half = 4 the polygon spans 28 to 36 and Rectangle
                            // gets 28 and 37. Without the extra 1 the two would differ in size.
                            if (asPolygons)
                                painter.Polygon({{double(x - half), double(y - half)},
                                                 {double(x + half), double(y - half)},
                                                 {double(x + half), double(y + half)},
                                                 {double(x - half), double(y + half)}},
                                                false);
                            else
                                painter.Rectangle(x - half, y - half, x + half + 1, y + half + 1);
                        }
                    }
                }
            }
        }
        // Closes the bracket opened by BeginFillRaster, so the image is complete before it is
        // returned.
        painter.EndFillRaster();
        return image;
    };
    // Exact equality with no tolerance: one differing pixel among the 288 shapes fails the test.
    EXPECT_TRUE(draw(false) == draw(true));
}
