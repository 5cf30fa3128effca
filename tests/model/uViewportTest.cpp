/*
 * Checks the conversion between map coordinates and screen pixels, and the calls that pan, zoom,
 * fit or set a scale. The expected numbers rest on the default screen of 800 by 600 pixels, which
 * no test changes, and on a zoom counted in pixels per map unit. Map Y grows upwards while screen
 * Y grows downwards. Calls that change the view are judged by where a known point falls
 * afterwards, or by the resulting Zoom and Center.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/uViewport.h"

namespace {

// Zoom and Center are plain assignments, so the limits that ZoomAt applies play no part here;
// screen size, Dpi and Scale keep their defaults.
TViewport MakeView(double rotation, double zoom, TPt center) {
    TViewport v;
    v.SetRotation(rotation);
    v.Zoom = zoom;
    v.Center = center;
    return v;
}

// Points on the edge count as inside; tol widens the box on all four sides, because a corner that
// defines the box can land just outside it through rounding.
bool BoxContains(const TBBox& b, TPt p, double tol) {
    return p.X >= b.MinX - tol && p.X <= b.MaxX + tol && p.Y >= b.MinY - tol && p.Y <= b.MaxY + tol;
}

// Degrees. Quarter and half turns swap or flip the axes, the others mix X with Y, and one is
// negative.
const double Rotations[] = {0, 30, 90, 180, -135, 271.5};

} // namespace

TEST(Viewport, DefaultsPutTheOriginAtTheMiddle) {
    TViewport v;
    EXPECT_EQ(v.MapToScreen({0, 0}), (TScreenPt{400, 300}));
    // At the default zoom of 4 the point lands at 400 + 4 and 300 - 4.
    EXPECT_EQ(v.MapToScreen({1, 1}), (TScreenPt{404, 296}));
    EXPECT_EQ(v.ScreenToMap(404, 296), (TPt{1, 1}));
}

TEST(Viewport, MapAndScreenRoundTripAtAnyRotationAndZoom) {
    const TPt centre{650123.25, 240987.5};
    for (double rot : Rotations)
        for (double zoom : {0.01, 4.0, 1234.5}) {
            const TViewport v = MakeView(rot, zoom, centre);
            for (TPt d : {TPt{0, 0}, TPt{12.5, -7.25}, TPt{-300, 410}}) {
                const TPt p = centre + d;
                const TScreenPt s = v.MapToScreen(p);
                const TPt back = v.ScreenToMap(s.X, s.Y);
                EXPECT_NEAR(back.X, p.X, 1e-6) << rot << " " << zoom;
                EXPECT_NEAR(back.Y, p.Y, 1e-6) << rot << " " << zoom;
                // Doubles near 650000 lie about 1.2e-10 apart, which a zoom of 1234.5 turns into
                // roughly 1.4e-7 pixels, so 1e-6 leaves room for rounding.
                const TScreenPt again = v.MapToScreen(v.ScreenToMap(123.5, 456.75));
                EXPECT_NEAR(again.X, 123.5, 1e-6);
                EXPECT_NEAR(again.Y, 456.75, 1e-6);
            }
        }
}

TEST(Viewport, PositiveRotationTurnsTheMapClockwise) {
    const TViewport v = MakeView(90, 2, {100, 100});
    // Ten map units at zoom 2 are 20 pixels: the quarter turn takes the point from (420, 300) to
    // (400, 320).
    const TScreenPt east = v.MapToScreen({110, 100});
    EXPECT_NEAR(east.X, 400, 1e-9);
    EXPECT_NEAR(east.Y, 320, 1e-9); // below the centre
    const TScreenPt north = v.MapToScreen({100, 110});
    EXPECT_NEAR(north.X, 420, 1e-9); // right of the centre
    EXPECT_NEAR(north.Y, 300, 1e-9);
}

TEST(Viewport, PanMovesThePictureByScreenPixelsWhateverTheRotation) {
    for (double rot : Rotations) {
        TViewport v = MakeView(rot, 3.5, {1000, 2000});
        const TPt p{1012, 1987};
        const TScreenPt before = v.MapToScreen(p);
        v.Pan(10, 0);
        TScreenPt after = v.MapToScreen(p);
        EXPECT_NEAR(after.X - before.X, 10, 1e-9) << rot;
        EXPECT_NEAR(after.Y - before.Y, 0, 1e-9) << rot;
        // The pans add up. Y is still compared with the position before both, which holds only if
        // the first one left Y alone.
        v.Pan(0, -7);
        after = v.MapToScreen(p);
        EXPECT_NEAR(after.Y - before.Y, -7, 1e-9) << rot;
    }
}

TEST(Viewport, ZoomAtClampsAndKeepsThePointUnderThePixel) {
    struct Case {
        double rotation, factor, zoom;
    } cases[] = {{0, 2.5, 10},           {0, 1e-6 / 4, 0.0001}, {0, 1e7, 100000},
                 {33, 1e-6 / 4, 0.0001}, {33, 1e7, 100000},     {-90, 0.5, 2}};
    // From zoom 4 the factor 2.5 gives 10; 1e-6 / 4 would give 1e-6 and is held at 0.0001; 1e7
    // would give 4e7 and is held at 100000. The centre has to follow from the held zoom, not the
    // requested one, or the point would slide off its pixel.
    for (const Case& c : cases) {
        TViewport v = MakeView(c.rotation, 4, {500, 700});
        const TPt under = v.ScreenToMap(130, 470);
        v.ZoomAt(c.factor, 130, 470);
        EXPECT_DOUBLE_EQ(v.Zoom, c.zoom) << c.rotation << " " << c.factor;
        const TScreenPt s = v.MapToScreen(under);
        // The tolerance covers the map point's rounding magnified by the largest zoom.
        EXPECT_NEAR(s.X, 130, 1e-6 * v.Zoom) << c.rotation << " " << c.factor;
        EXPECT_NEAR(s.Y, 470, 1e-6 * v.Zoom) << c.rotation << " " << c.factor;
    }
}

TEST(Viewport, ZoomAtIgnoresAFactorThatIsNotANumber) {
    TViewport v;
    // Every ordered comparison with NaN is false, so limits alone would not stop it, and one such
    // zoom would spoil all later conversions.
    v.ZoomAt(std::nan(""), 10, 10);
    EXPECT_EQ(v.Zoom, 4.0);
    EXPECT_EQ(v.Center, (TPt{0, 0}));
}

TEST(Viewport, ZoomToPointsFitsTheRotatedExtentInsideTheMargin) {
    const TPtArray pts = {{100, 200}, {180, 260}, {90, 300}, {150, 190}};
    for (double rot : Rotations) {
        TViewport v = MakeView(rot, 1, {0, 0});
        v.ZoomToPoints(pts, 20);
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (TPt p : pts) {
            const TScreenPt s = v.MapToScreen(p);
            minX = std::min(minX, s.X), maxX = std::max(maxX, s.X);
            minY = std::min(minY, s.Y), maxY = std::max(maxY, s.Y);
        }
        // The margin leaves 760 by 560 pixels. At rotation 0 the points span 90 by 110 units, so
        // the zoom is the smaller of 760 / 90 and 560 / 110, about 5.09, and the height is filled.
        EXPECT_GE(minX, 20 - 1e-3) << rot;
        EXPECT_LE(maxX, 780 + 1e-3) << rot;
        EXPECT_GE(minY, 20 - 1e-3) << rot;
        EXPECT_LE(maxY, 580 + 1e-3) << rot;
        // One of the two directions is filled exactly.
        const bool fillsX = std::abs(minX - 20) < 1e-3 && std::abs(maxX - 780) < 1e-3;
        const bool fillsY = std::abs(minY - 20) < 1e-3 && std::abs(maxY - 580) < 1e-3;
        EXPECT_TRUE(fillsX || fillsY) << rot;
    }
}

TEST(Viewport, ZoomToPointsEdgeCases) {
    TViewport v = MakeView(30, 7, {0, 0});
    v.ZoomToPoints({}, 10);
    EXPECT_EQ(v.Zoom, 7);

    v.ZoomToPoints({{650000, 240000}}, 0); // one point: spans of one map unit
    EXPECT_EQ(v.Zoom, 600);
    EXPECT_NEAR(v.Center.X, 650000, 1e-6);
    EXPECT_NEAR(v.Center.Y, 240000, 1e-6);

    // 800 - 2 * 401 is negative, so no zoom can be derived and 1 is used.
    v.ZoomToPoints({{0, 0}, {10, 10}}, 401); // margin beyond half the width
    EXPECT_EQ(v.Zoom, 1.0);

    v.ZoomToPoints({{650000, 240000}, {1e19, 1e19}}, 20); // held at the wheel's zoom-out limit
    EXPECT_EQ(v.Zoom, TViewport::MinZoom);

    TViewport r = MakeView(0, 7, {5, 5});
    r.ZoomToRect(TBBox{}, 10);
    EXPECT_EQ(r.Zoom, 7);
    EXPECT_EQ(r.Center, (TPt{5, 5}));
    // The smaller of 800 / 400 and 600 / 100 wins, and the box's middle becomes the centre.
    r.ZoomToRect(TBBox{0, 0, 400, 100}, 0);
    EXPECT_EQ(r.Zoom, 2);
    EXPECT_EQ(r.Center, (TPt{200, 50}));
}

TEST(Viewport, ScaleAndMillimetres) {
    TViewport v;
    v.SetScale(0);
    v.SetScale(-5);
    EXPECT_EQ(v.Zoom, 4.0);
    v.SetScale(1000);
    // At 1:1000 a metre takes 1 mm on the screen, which at 96 dots per inch is 96 / 25.4 pixels.
    EXPECT_DOUBLE_EQ(v.Zoom, 3.7795275590551185);
    EXPECT_DOUBLE_EQ(v.ScaleFromZoom(), 1000);
    EXPECT_EQ(v.Scale, 1000);

    v.Scale = 1000;
    for (double zoom : {0.5, 4.0, 250.0}) {
        v.Zoom = zoom;
        // With a derived scale a millimetre has a fixed pixel size; otherwise it follows the zoom,
        // one millimetre at 1:1000 being one map unit.
        v.DerivedScale = true;
        EXPECT_DOUBLE_EQ(v.MmToPixels(25.4), v.Dpi) << zoom;
        v.DerivedScale = false;
        EXPECT_DOUBLE_EQ(v.MmToPixels(1), zoom) << zoom;
        EXPECT_DOUBLE_EQ(v.GetScale(), 1000);
    }
}

TEST(Viewport, VisibleRectCoversTheScreenCorners) {
    TViewport flat = MakeView(0, 2, {1000, 1000});
    const TBBox fb = flat.VisibleRect();
    EXPECT_DOUBLE_EQ(fb.MinX, 800);
    EXPECT_DOUBLE_EQ(fb.MaxX, 1200);
    EXPECT_DOUBLE_EQ(fb.MinY, 850);
    EXPECT_DOUBLE_EQ(fb.MaxY, 1150);

    // Turned by 45 degrees, the screen's corners span (800 + 600) * 0.7071 / 2, about 495 map
    // units each way, against 400 by 300 unturned.
    TViewport turned = MakeView(45, 2, {1000, 1000});
    const TBBox tb = turned.VisibleRect();
    for (auto [x, y] : {std::pair{0, 0}, {800, 0}, {800, 600}, {0, 600}})
        EXPECT_TRUE(BoxContains(tb, turned.ScreenToMap(x, y), 1e-9));
    EXPECT_GT(tb.MaxX - tb.MinX, fb.MaxX - fb.MinX);
    EXPECT_GT(tb.MaxY - tb.MinY, fb.MaxY - fb.MinY);
}
