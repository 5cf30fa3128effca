/*
 * Paints the tool overlay into a small white image and reads single pixels back to check colours,
 * line styles and symbol sizes. Each test puts state straight into Tools or snaps the mouse, calls
 * Paint, then probes the image at places converted from map to screen by Sx and Sy. Paint refills
 * the image every time, so a probe sees the last painting only. Exact counts are used for solid
 * lines, and lower and upper bounds for broken ones.
 */
#include "edit/EditFixture.h"
#include "edit/uOpeningMark.h"
#include "support/TestQtApp.h"

#include <QImage>
#include <QPainter>

namespace {
const QRgb White = qRgb(255, 255, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Teal = qRgb(0, 160, 160);
const QRgb Orange = qRgb(255, 128, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Green = qRgb(0, 128, 0);

class EditOverlay : public EditFixture {
protected:
    // RGB32 pixels read back with full alpha, as qRgb builds its values, so whole pixels can be
    // compared with the colour constants.
    QImage Image{200, 200, QImage::Format_RGB32};

    void SetUp() override { EnsureTestApplication(); }
    // Also checks that PaintOverlay hands the canvas back with a pen of width 1 and no brush. The
    // painter ends with this method, before the image is read.
    void Paint() {
        Image.fill(White);
        QPainter canvas(&Image);
        Tools.PaintOverlay(canvas);
        EXPECT_EQ(canvas.pen().width(), 1);
        EXPECT_EQ(canvas.brush().style(), Qt::NoBrush);
    }
    QRgb At(int x, int y) const { return Image.pixel(x, y); }
    // The colour within one pixel of the place, for wide pens whose side of the edge is the painter's.
    bool Near(int x, int y, QRgb c) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (Image.pixel(x + dx, y + dy) == c) return true;
        return false;
    }
    // Both ends are counted, so a solid line from x0 to x1 gives x1 - x0 + 1.
    int CountRow(int y, int x0, int x1, QRgb c) const {
        int n = 0;
        for (int x = x0; x <= x1; ++x) n += Image.pixel(x, y) == c;
        return n;
    }
    int CountColumn(int x, int y0, int y1, QRgb c) const {
        int n = 0;
        for (int y = y0; y <= y1; ++y) n += Image.pixel(x, y) == c;
        return n;
    }
};

TEST_F(EditOverlay, EnteredVerticesShowTheirRubberBand) {
    Tools.SetTool(4);
    // Assigned after SetTool, so the test does not depend on what a tool change does to pending
    // vertices.
    Tools.Vertices = {{-50, 0, 0, 0, false}, {0, 0, 0, 0, false}};
    MouseAt({50, 0});
    Paint();
    const int y = Sy({0, 0});
    // Solid between the vertices, dotted to the cursor.
    EXPECT_EQ(CountRow(y, Sx({-45, 0}), Sx({-5, 0}), Red), 41);
    const int dotted = CountRow(y, Sx({5, 0}), Sx({45, 0}), Red);
    // Of the 41 pixels looked at, more than 8 must be red to show that a line is there, and fewer
    // than 35 to show its gaps.
    EXPECT_GT(dotted, 8);
    EXPECT_LT(dotted, 35);
    // Filled squares of 7 at the vertices.
    const int x = Sx({-50, 0});
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) EXPECT_EQ(At(x + dx, y + dy), Red) << dx << "," << dy;
    // The square reaches 3 pixels to each side of its vertex, so 4 pixels away must be blank.
    EXPECT_EQ(At(x - 4, y - 4), White);
    EXPECT_EQ(At(x + 4, y + 4), White);
    EXPECT_EQ(At(x, y + 4), White);
}

TEST_F(EditOverlay, PointSnapsAreColouredByTheirMap) {
    TMapDoc other;
    AddPoint(other, {30, 30});
    AddPoint(Doc, {-30, -30});
    Tools.OtherMaps = {&other};
    // A point of another map is marked in teal, one of the active map in orange. The mark is
    // hollow: its outline lies about 6 pixels out and its centre stays white.
    for (const auto& [p, colour] : {std::pair{TPt{30, 30}, Teal}, std::pair{TPt{-30, -30}, Orange}}) {
        SnapAt(p);
        MouseAt(p);
        ASSERT_TRUE(Tools.Snapped);
        Paint();
        const int x = Sx(p), y = Sy(p);
        EXPECT_TRUE(Near(x, y - 6, colour));
        EXPECT_TRUE(Near(x + 6, y, colour));
        EXPECT_EQ(At(x, y), White);
        EXPECT_EQ(At(x, y - 10), White);
    }
}

// Teal does not extend to midpoints: the line belongs to the other map, yet its mark is orange.
// The cursor at (1, 41) is drawn to the middle of the line, (0, 40).
TEST_F(EditOverlay, AMidpointOnAnotherMapIsOrange) {
    TMapDoc other;
    AddLine(other, {-60, 40}, {60, 40});
    Tools.OtherMaps = {&other};
    Tools.SnapMask = 2;
    SnapAt({1, 41});
    ASSERT_TRUE(Tools.Snapped);
    ASSERT_EQ(Tools.SnapKind, 1);
    Paint();
    const int x = Sx({0, 40}), y = Sy({0, 40});
    EXPECT_TRUE(Near(x, y + 5, Orange)); // the triangle's base
    EXPECT_TRUE(Near(x, y - 7, Orange)); // its top corner
    EXPECT_EQ(At(x, y), White);
}

TEST_F(EditOverlay, AFootBeyondItsSegmentShowsTheExtension) {
    // The snap result is written by hand, so no snap search is needed to place the foot inside or
    // beyond the segment.
    Tools.Snapped = true;
    Tools.SnapKind = 2;
    Tools.SnapSegNear = {-60, 0};
    Tools.SnapSegFar = {-20, 0};
    for (bool beyond : {false, true}) {
        Tools.SnapPoint = beyond ? TPt{20, 0} : TPt{-40, 0};
        MouseAt(Tools.SnapPoint);
        Paint();
        const int x = Sx(Tools.SnapPoint), y = Sy(Tools.SnapPoint);
        // The foot symbol: its base line below and its upright on the left.
        EXPECT_TRUE(Near(x, y + 6, Orange));
        EXPECT_TRUE(Near(x - 6, y - 5, Orange));
        // The segment ends at -20 and the outer foot is at 20. Counting from -15 to 10 keeps clear
        // of both the segment's end and the foot symbol, which reaches 6 pixels to the left.
        const int onExtension = CountRow(y, Sx({-15, 0}), Sx({10, 0}), Orange);
        if (beyond) {
            EXPECT_GT(onExtension, 4);
        } else {
            EXPECT_EQ(onExtension, 0);
        }
    }
}

TEST_F(EditOverlay, TheFrameShowsItsMode) {
    Tools.ButtonDown = true;
    Tools.DragMode = 2;
    Tools.DragStarted = true;
    struct TCase {
        int DownX, MouseX;
        QRgb Colour;
        bool Solid;
    };
    // Dragging to the right gives a solid blue frame and dragging to the left a broken green one.
    // Equal start and end columns count as dragging to the right.
    for (const TCase& c :
         {TCase{40, 160, Blue, true}, TCase{160, 40, Green, false}, TCase{100, 100, Blue, true}}) {
        Tools.DownX = c.DownX;
        Tools.DownY = 40;
        Tools.MouseX = c.MouseX;
        Tools.MouseY = 160;
        Paint();
        const int left = std::min(c.DownX, c.MouseX), right = std::max(c.DownX, c.MouseX);
        // Rows 45 to 155 stay 5 pixels inside the corners at 40 and 160 and hold 111 pixels, which
        // a solid edge fills completely.
        const int onLeft = CountColumn(left, 45, 155, c.Colour);
        if (c.Solid) {
            EXPECT_EQ(onLeft, 111) << c.DownX;
        } else {
            EXPECT_GT(onLeft, 30);
            EXPECT_LT(onLeft, 100);
        }
        // A frame of no width has no top edge to count.
        if (right > left) {
            EXPECT_GT(CountRow(40, left + 5, right - 5, c.Colour), 30);
        }
        EXPECT_EQ(At(left - 3, 100), White);
    }
}

TEST_F(EditOverlay, TheGuideArrowIsAlwaysTwentyEightPixels) {
    Tools.OverlayColor = 0x00C000; // green in the Windows byte order
    const QRgb guide = qRgb(0, 192, 0);
    Tools.GuideArrowOn = true;
    Tools.GuideArrowFrom = {0, 0};
    // The target is only 2 pixels from the start, yet the arrow must reach about x + 28; its
    // length does not follow the distance between the points.
    Tools.GuideArrowTo = {2, 0};
    Paint();
    const int x = Sx({0, 0}), y = Sy({0, 0});
    EXPECT_TRUE(Near(x + 20, y, guide));
    EXPECT_TRUE(Near(x + 27, y, guide));
    EXPECT_EQ(CountRow(y, x + 31, x + 60, guide), 0);
    EXPECT_EQ(CountRow(y - 1, x + 31, x + 60, guide) + CountRow(y + 1, x + 31, x + 60, guide), 0);
    // The barbs go back from the tip to either side.
    EXPECT_TRUE(Near(x + 19, y - 5, guide));
    EXPECT_TRUE(Near(x + 19, y + 5, guide));
}

TEST_F(EditOverlay, TheOpeningOnItsWall) {
    Tools.OverlayColor = 0x00C000;
    const QRgb guide = qRgb(0, 192, 0);
    Tools.SetTool(46);
    TOpeningMark& mark = OpeningMarkOf(Tools);
    mark = {true, {-40, 0}, {40, 0}, {0, 1}};
    Paint();
    const int x0 = Sx({-40, 0}), x1 = Sx({40, 0}), y = Sy({0, 0});
    // The side 3 px wide, the start circle of 13, the tick of 12 into the wall (north, up the screen).
    for (int dy : {-1, 0, 1}) EXPECT_EQ(CountRow(y + dy, x0 + 8, x1 - 2, guide), x1 - x0 - 9) << dy;
    EXPECT_EQ(CountRow(y + 3, x0 + 8, x1 - 2, guide), 0);
    EXPECT_TRUE(Near(x0, y - 6, guide));
    EXPECT_TRUE(Near(x0 - 6, y, guide));
    // The start circle is not filled.
    EXPECT_EQ(At(x0, y - 3), White);
    EXPECT_TRUE(Near(x1, y - 10, guide));
    // The tick must end before 14 pixels and must not show on the other side of the wall line.
    EXPECT_EQ(CountColumn(x1, y - 20, y - 14, guide), 0);
    EXPECT_EQ(CountColumn(x1, y + 4, y + 14, guide), 0);
    // Cancelling forgets it; another tool does not draw it.
    Tools.CancelOperation();
    EXPECT_FALSE(OpeningMarkOf(Tools).On);
    Tools.SetTool(0);
    // Switched on again after the tool change, so it is the painting that has to leave the mark
    // out.
    OpeningMarkOf(Tools).On = true;
    Paint();
    EXPECT_EQ(CountRow(y, x0, x1, guide), 0);
}

TEST_F(EditOverlay, GuidePointsAndLabels) {
    Tools.OverlayColor = 0x00C000;
    const QRgb guide = qRgb(0, 192, 0);
    Tools.GuidePoints = {{-40, 0}, {40, 0}};
    Tools.GuideLabels = {"A"}; // the second point has no label
    Paint();
    const int x = Sx({-40, 0}), y = Sy({-40, 0});
    EXPECT_EQ(At(x - 8, y), guide);
    EXPECT_EQ(At(x, y + 8), guide);
    int labelPixels = 0;
    for (int yy = y - 18; yy < y - 4; ++yy) labelPixels += CountRow(yy, x + 8, x + 20, guide);
    // A lower bound only, since the exact pixels of a letter depend on the font.
    EXPECT_GT(labelPixels, 5);
    const int x2 = Sx({40, 0});
    int none = 0;
    // This box starts one pixel outside the point's own mark, so any guide colour in it would come
    // from a label.
    for (int yy = y - 18; yy < y - 8; ++yy) none += CountRow(yy, x2 + 9, x2 + 20, guide);
    EXPECT_EQ(none, 0);
}
TEST_F(EditOverlay, TransformationPairsAreArrowsAndThePickedPointFollowsTheCursor) {
    Tools.OverlayColor = 0x00C000;
    const QRgb guide = qRgb(0, 192, 0);
    Tools.TransformPairs = {{{-60, -20}, {40, -20}}};
    Tools.TransformPairOpen = true;
    Tools.TransformPickedPoint = {-60, 40};
    MouseAt({40, 40});
    Paint();
    // The whole row is searched, with the pair already set but the tool not yet chosen.
    EXPECT_EQ(CountRow(Sy({0, -20}), 0, 199, guide), 0); // only while the transformation tool runs

    Tools.SetTool(64);
    Tools.TransformPairs = {{{-60, -20}, {40, -20}}};
    Tools.TransformPairOpen = true;
    Tools.TransformPickedPoint = {-60, 40};
    MouseAt({40, 40});
    Paint();
    const int ax = Sx({-60, -20}), bx = Sx({40, -20}), y = Sy({0, -20});
    // A 3-pixel line from source to target.
    for (int dy = -1; dy <= 1; ++dy) EXPECT_GT(CountRow(y + dy, ax + 8, ax + 30, guide), 15) << dy;
    // A square of 11 at the source, a circle of 11 at the target.
    EXPECT_TRUE(Near(ax - 5, y - 5, guide));
    EXPECT_TRUE(Near(ax + 5, y + 5, guide));
    EXPECT_TRUE(Near(bx, y - 5, guide));
    EXPECT_NE(At(bx - 5, y - 5), guide); // round, not square
    // The arrowhead: its tip 8 px past the middle, its barbs 16 back and 9 aside.
    const int mid = (ax + bx) / 2;
    EXPECT_TRUE(Near(mid + 8 - 16, y - 9, guide));
    EXPECT_TRUE(Near(mid + 8 - 16, y + 9, guide));
    // The pair being picked: a 3-pixel line from the picked point to the cursor, a square at the point.
    const int py = Sy({0, 40}), px = Sx({-60, 40});
    // Runs from just outside the picked point's square to 10 pixels before the cursor.
    for (int dy = -1; dy <= 1; ++dy) EXPECT_GT(CountRow(py + dy, px + 8, Sx({30, 40}), guide), 50) << dy;
    EXPECT_TRUE(Near(px - 5, py - 5, guide));
}
} // namespace

namespace {

TEST_F(EditOverlay, FixedPointsOfTheFitToolsAreFilledSquares) {
    TMapPoint* kept = AddPoint(Doc, {20, 20});
    AddPoint(Doc, {-20, -20});
    Tools.SetTool(35);
    Tools.FixedPointMarks = {kept->Id};
    Paint();
    const int x = Sx({20, 20}), y = Sy({20, 20});
    // Top row, bottom row and middle column together show a filled square of 11 pixels.
    for (int d = -5; d <= 5; ++d) {
        EXPECT_EQ(At(x + d, y - 5), Blue) << d;
        EXPECT_EQ(At(x + d, y + 5), Blue) << d;
        EXPECT_EQ(At(x, y + d), Blue) << d;
    }
    EXPECT_EQ(At(x + 6, y), White);
    // This point is not among the marked ids, so the overlay leaves its place blank.
    EXPECT_EQ(At(Sx({-20, -20}), Sy({-20, -20})), White);

    // Only the squaring and area-fitting tools show them.
    Tools.SetTool(0);
    Tools.FixedPointMarks = {kept->Id};
    Paint();
    EXPECT_EQ(At(x, y), White);
}

} // namespace
