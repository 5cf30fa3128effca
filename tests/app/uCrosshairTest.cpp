/*
 * Checks the crosshair from its coverage values up to the cursor drawn on a canvas.
 * BuildCrossCover fills a square with one coverage value per pixel, 0 to 255, and the cursor and
 * bitmap tests look at pictures made for the same arm, snap radius and width settings.
 * CreateCrosshairCursor puts its result in the cursor table under crMapCrosshair. That entry
 * outlives a test, so tests that install it remove it at their end. TColor holds red in its low
 * byte while QImage pixels hold it in the high one, so red is 0x0000FF going in and 0xFF0000
 * coming out.
 */
#include "app/uCrosshair.h"

#include "support/TestQtApp.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace {
// Rows lie one after another. Nothing is checked, so x and y must be within 0 to side - 1.
uint8_t CoverAt(const TCrossCover& cover, int32_t side, int32_t x, int32_t y) {
    return cover[size_t(y) * size_t(side) + size_t(x)];
}

TEST(Crosshair, ArmAndSideFollowTheSizeSetting) {
    const struct {
        // Zero and below select the default arm of 12, other values are held between 8 and 150.
        // Without a circle the side is twice the arm plus the centre pixel, so 12 gives 25.
        int32_t size, arm, side;
    } cases[] = {{-4, 12, 25}, {0, 12, 25},  {1, 8, 17},      {5, 8, 17},
                 {8, 8, 17},   {40, 40, 81}, {150, 150, 301}, {200, 150, 301}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(ClampCrosshairArm(c.size), c.arm);
        EXPECT_EQ(CrosshairSide(c.arm, 0, 1), c.side);
    }
}

TEST(Crosshair, SnapCircleWidensTheSquareButNotTheBars) {
    TCrossCover cover;
    int32_t side = 0;
    BuildCrossCover(cover, 12, 20, 1, side);
    // The circle decides the size here: radius 20 plus one spare pixel on both sides of the centre
    // gives 2 * 21 + 1.
    ASSERT_EQ(side, 43);
    const int32_t c = side / 2;
    for (int32_t i = -12; i <= 12; ++i) {
        EXPECT_EQ(CoverAt(cover, side, c + i, c), 255) << i;
        EXPECT_EQ(CoverAt(cover, side, c, c + i), 255) << i;
    }
    // Between the bar's end and the circle's rim there is nothing.
    for (int32_t i = 13; i <= 18; ++i) {
        EXPECT_EQ(CoverAt(cover, side, c + i, c), 0) << i;
        EXPECT_EQ(CoverAt(cover, side, c, c - i), 0) << i;
    }
    EXPECT_EQ(CoverAt(cover, side, c + 20, c), 255);
}

TEST(Crosshair, EvenWidthLeansRightAndDown) {
    // Arm 2, width 2: each bar on the centre row and the one below, the centre column and the
    // one to its right.
    const std::vector<std::string> expected = {"..##.", "..##.", "#####", "#####", "..##."};
    TCrossCover cover;
    int32_t side = 0;
    BuildCrossCover(cover, 2, 0, 2, side);
    ASSERT_EQ(side, 5);
    for (int32_t y = 0; y < side; ++y) {
        // A question mark stands for partial coverage, so a bar with soft edges fails the
        // comparison as well as a misplaced one.
        std::string row;
        for (int32_t x = 0; x < side; ++x)
            row += CoverAt(cover, side, x, y) == 255 ? '#' : CoverAt(cover, side, x, y) ? '?' : '.';
        EXPECT_EQ(row, expected[size_t(y)]) << "row " << y;
    }
}

TEST(Crosshair, SnapCircleIsAntialiased) {
    // Coverage round(min(a, 1) * 255) with a = (width + 0.35) / 2 + 0.5 - |d - r|.
    TCrossCover cover;
    int32_t side = 0;
    BuildCrossCover(cover, 4, 3, 1, side);
    ASSERT_EQ(side, 9);
    const int32_t c = 4;
    // The distance from the rim is 0.17, so a = 1.175 - 0.17 is just over 1 and is capped.
    EXPECT_EQ(CoverAt(cover, side, c + 2, c + 2), 255); // d 2.83
    EXPECT_EQ(CoverAt(cover, side, c + 1, c + 2), 105); // d 2.24: a 0.411
    EXPECT_EQ(CoverAt(cover, side, c + 4, c + 1), 13);  // d 4.12: a 0.052
    EXPECT_EQ(CoverAt(cover, side, c + 3, c + 3), 0);   // d 4.24: outside
    // An even width moves the circle's centre half a pixel right and down with the bars.
    BuildCrossCover(cover, 1, 5, 2, side);
    ASSERT_EQ(side, 15);
    EXPECT_EQ(CoverAt(cover, side, 7 + 6, 7), 255);
    EXPECT_EQ(CoverAt(cover, side, 7 - 6, 7), 40);
}

TEST(Crosshair, AutomaticColourContrastsWithTheBackground) {
    const struct {
        // The channels do not weigh the same: pure green gets black although its plain average is
        // below that of the grey 0x646464, which gets white.
        TColor background, expected;
    } cases[] = {{0xFFFFFF, 0}, {0x646464, 0xFFFFFF}, {0, 0xFFFFFF}, {0x0000FF, 0xFFFFFF}, {0x00FF00, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ContrastCrossColour(c.background), c.expected) << std::hex << c.background;
}

TEST(Crosshair, RegisteredCursorHasItsHotSpotAtTheCentreAndDraws) {
    EnsureTestApplication();
    // An earlier test may have left an entry; without this the missing-cursor case would not be
    // seen.
    UnregisterScreenCursor(crMapCrosshair);
    QImage canvas(40, 40, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter p(&canvas);
        EXPECT_FALSE(DrawMapCursorIcon(p, 0, 0));
    }
    // An empty entry falls back to the arrow instead of an invalid cursor.
    EXPECT_EQ(ScreenCursor(crMapCrosshair).shape(), Qt::ArrowCursor);

    const TColor red = 0x0000FF;
    ASSERT_TRUE(CreateCrosshairCursor(8, 0, red, 1));
    const QCursor cursor = ScreenCursor(crMapCrosshair);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(8, 8));
    EXPECT_EQ(cursor.pixmap().size(), QSize(17, 17));
    {
        QPainter p(&canvas);
        EXPECT_TRUE(DrawMapCursorIcon(p, 10, 5));
    }
    // The picture's corner was put at (10, 5) and its centre is 8 further in both directions.
    EXPECT_EQ(canvas.pixel(18, 13) & 0xFFFFFF, 0xFF0000u); // the centre, in 0xRRGGBB
    EXPECT_EQ(canvas.pixel(10, 13) & 0xFFFFFF, 0xFF0000u); // the left end of the bar
    EXPECT_EQ(canvas.pixel(11, 6) & 0xFFFFFF, 0xFFFFFFu);  // transparent corner
    UnregisterScreenCursor(crMapCrosshair);
}

TEST(Crosshair, AtAPixelRatioTheCircleAndTheArmsKeepTheirLogicalSize) {
    EnsureTestApplication();
    const struct {
        double ratio;
        // The arm is scaled first and the side follows from it: at 1.25 the arm is 15 device
        // pixels and the side 31.
        int side; // device pixels
    } cases[] = {{1, 25}, {1.25, 31}, {1.5, 37}, {2, 49}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        ASSERT_TRUE(CreateCrosshairCursor(12, 10, 0x0000FF, 1, c.ratio));
        const QCursor cursor = ScreenCursor(crMapCrosshair);
        EXPECT_DOUBLE_EQ(cursor.pixmap().devicePixelRatio(), c.ratio);
        const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(c.side, c.side));
        // An index in device pixels, as the picture was turned into a plain image; the expected
        // hot spot divides it back by the ratio, for example 15 / 1.25 = 12.
        const int centre = c.side / 2;
        // Offscreen the hot spot is in logical pixels.
        EXPECT_EQ(cursor.hotSpot(), QPoint(1, 1) * int(std::lround(centre / c.ratio)));
        // The bar reaches 12 logical pixels; the rim lies 10 out on the diagonal.
        EXPECT_EQ(qAlpha(picture.pixel(centre + int(std::lround(12 * c.ratio)), centre)), 255);
        // On the diagonal both offsets are the radius over the square root of 2, at ratio 2 about
        // 14. The bars do not reach there, so the circle alone is measured.
        const int rim = int(std::lround(10 * c.ratio / std::sqrt(2.0)));
        EXPECT_GT(qAlpha(picture.pixel(centre + rim, centre - rim)), 128);
        // A radius of 7 is well inside the rim and off the bars, so it must stay clear; a filled
        // disc would fail here.
        const int inside = int(std::lround(7 * c.ratio / std::sqrt(2.0)));
        EXPECT_EQ(qAlpha(picture.pixel(centre + inside, centre - inside)), 0);
        // Drawn at its logical size.
        QImage canvas(40, 40, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        {
            QPainter p(&canvas);
            EXPECT_TRUE(DrawMapCursorIcon(p, 0, 0));
        }
        // Row 12 is the bar's row only at logical size. Drawn pixel for pixel at ratio 2, the bar
        // would lie on row 24.
        EXPECT_EQ(canvas.pixel(23, 12) & 0xFFFFFF, 0xFF0000u);
        EXPECT_EQ(canvas.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
    }
    UnregisterScreenCursor(crMapCrosshair);
}

TEST(Crosshair, ControlCursorTellsWhichNumberItShows) {
    EnsureTestApplication();
    UnregisterScreenCursor(crMapCrosshair);
    EXPECT_EQ(ScreenCursorNumber(ScreenCursor(crCross)), crCross);
    EXPECT_EQ(ScreenCursorNumber(ScreenCursor(crHandPoint)), crHandPoint);
    // crDefault is also the answer for a cursor that matches no entry, as the cases below use it.
    EXPECT_EQ(ScreenCursorNumber(QCursor(Qt::ArrowCursor)), crDefault);
    ASSERT_TRUE(CreateCrosshairCursor(8, 0, 0x0000FF, 1));
    const QCursor installed = ScreenCursor(crMapCrosshair);
    EXPECT_EQ(ScreenCursorNumber(installed), crMapCrosshair);
    // A picture of its own, even of the same size, is not the installed crosshair.
    QPixmap other(17, 17);
    other.fill(Qt::red);
    EXPECT_EQ(ScreenCursorNumber(QCursor(other, 8, 8)), crDefault);
    // A rebuilt crosshair replaces the entry: the old cursor no longer counts as installed.
    ASSERT_TRUE(CreateCrosshairCursor(10, 0, 0x0000FF, 1));
    EXPECT_EQ(ScreenCursorNumber(installed), crDefault);
    EXPECT_EQ(ScreenCursorNumber(ScreenCursor(crMapCrosshair)), crMapCrosshair);
    UnregisterScreenCursor(crMapCrosshair);
}

TEST(Crosshair, SelfTestBitmapsTakeCoverageFromHalfOn) {
    EnsureTestApplication();
    QImage colour, mask;
    // Uses the settings of the antialiasing test, so the coverages are known: 255 at (6, 6), 105
    // at (5, 6) and 13 at (8, 5). The last two are below half and stay off.
    RenderCrossBitmaps(colour, mask, 4, 3, 0x00FF00, 1);
    ASSERT_EQ(colour.size(), QSize(9, 9));
    ASSERT_EQ(mask.size(), QSize(9, 9));
    EXPECT_EQ(mask.format(), QImage::Format_Mono);
    const struct {
        int x, y;
        bool set;
    } cases[] = {{4, 4, true}, {6, 6, true}, {5, 6, false}, {8, 5, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(colour.pixel(c.x, c.y) & 0xFFFFFF, c.set ? 0x00FF00u : 0u);
        // The mask is the reverse of the cross: black where it is drawn, white where the
        // background shows, and there the colour bitmap must be black.
        EXPECT_EQ(mask.pixel(c.x, c.y) & 0xFFFFFF, c.set ? 0u : 0xFFFFFFu);
    }
}
} // namespace
