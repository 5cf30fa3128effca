/*
 * Covers the measuring tools: 33 for distance and area, 34 for orthogonal dimensions from a
 * baseline. Clicks add to MeasurePoints and to lists that run parallel to it, mouse moves refresh
 * the prompt, and closing freezes the result. The last tests paint the overlay into an image and
 * count pixels to check marks and labels.
 */
#include "edit/EditFixture.h"
#include "platform/uAppSettings.h"
#include "support/TestQtApp.h"

#include <QImage>
#include <QPainter>

namespace {
const QRgb White = qRgb(255, 255, 255);
const QRgb Overlay = qRgb(0, 0, 255);

class EditMeasure : public EditFixture {
protected:
    void SetUp() override {
        // Qt needs an application object before the paint tests can draw text.
        EnsureTestApplication();
        Tools.SetTool(33);
        // Drops the calls made while the tool was selected, so counts start with the test's own
        // actions.
        Host.Clear();
    }
    void ClickAll(std::initializer_list<TPt> pts) {
        for (TPt p : pts) ClickAt(p);
    }
    void MoveTo(TPt p) { Tools.MouseMove(0, Sx(p), Sy(p)); }
    std::string LastPrompt() const {
        const THostCall* c = Host.Last("OnPrompt");
        return c ? c->Text : std::string();
    }
    static std::string M(double v) { return FormatDecimal(v) + " m"; }
};

TEST_F(EditMeasure, OpenAndClosedReadOuts) {
    ClickAll({{0, 0}, {3, 0}, {3, 4}});
    MoveTo({0, 4});
    const std::string open = LastPrompt();
    // The clicked sides are 3 + 4 = 7 and the mouse at (0, 4) adds 3. Area and perimeter treat the
    // mouse as the last corner of a 3 by 4 rectangle: 12 and 10 + 4 = 14.
    EXPECT_EQ(open, "Távolság + Terület: összesen " + M(7) + "; az egérig " + M(10) +
                        " (utolsó szakasz: " + M(3) + "); terület " + FormatAreaValue(12) + " m², kerület " +
                        M(14) + ". Backspace: az utolsó pont törlése; Enter / jobb gomb: lezárás.");

    EXPECT_TRUE(Tools.KeyDown(13, 0));
    EXPECT_TRUE(Tools.MeasureClosed);
    // Closing leaves the mouse position out: the triangle has sides 3, 4 and 5, so the total is 12
    // and the area 6.
    EXPECT_EQ(LastPrompt(), "Távolság + Terület (lezárva): összesen " + FormatDecimal(12) +
                                " m (a záró oldallal); terület " + FormatAreaValue(6) + " m², kerület " +
                                M(12) + ". Kattintás: új mérés; jobb gomb: törlés.");
    // The read-out of a closed measurement no longer follows the mouse.
    Host.Clear();
    MoveTo({50, 50});
    EXPECT_EQ(Host.Count("OnPrompt"), 0);

    // A click after closing starts a new measurement with that click.
    ClickAt({10, 10});
    EXPECT_FALSE(Tools.MeasureClosed);
    ASSERT_EQ(Tools.MeasurePoints.size(), 1u);
    EXPECT_EQ(Tools.MeasurePoints[0], (TPt{10, 10}));
    EXPECT_EQ(Doc.Objects.size(), 0u);
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(EditMeasure, TwoPointsClosedHaveNoAreaAndTheRightButtonCloses) {
    ClickAll({{0, 0}, {3, 0}});
    // Button 1 is the right button; here it has the same effect as Enter. With two points there is
    // no closing side to add, so the total stays 3.
    Tools.MouseDown(1, 0, Sx({3, 0}), Sy({3, 0}));
    Tools.MouseUp(1, 0, Sx({3, 0}), Sy({3, 0}));
    EXPECT_TRUE(Tools.MeasureClosed);
    EXPECT_EQ(LastPrompt(),
              "Távolság + Terület (lezárva): összesen " + M(3) + ". Kattintás: új mérés; jobb gomb: törlés.");
    // A second right button on the closed measurement empties it.
    Tools.MouseDown(1, 0, 0, 0);
    EXPECT_TRUE(Tools.MeasurePoints.empty());
    EXPECT_FALSE(Tools.MeasureClosed);
    EXPECT_TRUE(Tools.MeasureOnPoint.empty());
    EXPECT_GE(Host.Count("OnOrthoDimsChanged"), 1);
}

TEST_F(EditMeasure, BackspaceDropsTheLastPointAndOpensAnEmptiedMeasurement) {
    ClickAll({{0, 0}, {3, 0}, {3, 4}});
    Tools.FinishStep();
    EXPECT_TRUE(Tools.KeyDown(8, 0));
    EXPECT_EQ(Tools.MeasurePoints.size(), 2u);
    EXPECT_EQ(Tools.MeasurePointNames.size(), 2u);
    // Removing a point does not reopen a closed measurement; that happens when the last one goes.
    EXPECT_TRUE(Tools.MeasureClosed);
    EXPECT_TRUE(Tools.KeyDown(8, 0));
    EXPECT_TRUE(Tools.KeyDown(8, 0));
    EXPECT_TRUE(Tools.MeasurePoints.empty());
    EXPECT_FALSE(Tools.MeasureClosed);
    // Nothing left: the key is the host's.
    EXPECT_FALSE(Tools.KeyDown(8, 0));
}

TEST_F(EditMeasure, ARepeatedClickIsIgnoredAndASnappedPointKeepsItsNumber) {
    TMapPoint* p = AddPoint(Doc, {20, 20});
    p->No = "117";
    ClickAt({21, 20});
    // The first click snapped to (20, 20), so this one repeats the same place and adds nothing.
    ClickAt({20, 20});
    ASSERT_EQ(Tools.MeasurePoints.size(), 1u);
    EXPECT_EQ(Tools.MeasurePoints[0], (TPt{20, 20}));
    EXPECT_TRUE(Tools.MeasureOnPoint[0]);
    EXPECT_EQ(Tools.MeasurePointNames[0], "117");
    ClickAt({-40, 20});
    // A free click still gets an entry in both side lists, false and an empty name, which keeps
    // their indexes in line with MeasurePoints.
    EXPECT_FALSE(Tools.MeasureOnPoint[1]);
    EXPECT_EQ(Tools.MeasurePointNames[1], "");
}

TEST_F(EditMeasure, OrthogonalDimensionsReadTheCursorOnTheBaseline) {
    Tools.SetTool(34);
    // The baseline is set directly instead of by clicks. It lies along the first coordinate from
    // (0, 0), so the cursor at (4, 3) reads abscissa 4 and ordinate 3.
    Tools.OrthoDimActive = true;
    Tools.OrthoDimBaseline.A = {0, 0};
    Tools.OrthoDimBaseline.B = {10, 0};
    ClickAt({2, -5});
    MoveTo({4, 3});
    EXPECT_EQ(LastPrompt(),
              "Ortogonális méretek: kattintson a mérendő pontokra (1 megjelölve; illesztés pontra). "
              "Az egér: abszcissza " +
                  FormatDecimal(4) + " m, ordináta " + FormatDecimal(3) +
                  " m. Backspace: az utolsó törlése; jobb gomb: új alapvonal.");
    EXPECT_GE(Host.Count("OnOrthoDimsChanged"), 1);
    // The right button asks for a new baseline.
    Host.Clear();
    Tools.MouseDown(1, 0, 0, 0);
    EXPECT_FALSE(Tools.OrthoDimActive);
    EXPECT_TRUE(Tools.MeasurePoints.empty());
    EXPECT_EQ(Host.Count("OnOrthoDimsChanged"), 1);
}

class EditMeasurePaint : public EditMeasure {
protected:
    QImage Image{200, 200, QImage::Format_RGB32};
    void Paint() {
        // Black differs from both the overlay blue and the white halo, so both colours can be
        // counted.
        Image.fill(qRgb(0, 0, 0));
        QPainter canvas(&Image);
        Tools.PaintOverlay(canvas);
    }
    int CountIn(QRect r, QRgb c) const {
        int n = 0;
        // QRect's bottom() and right() are the last row and column inside it, hence the inclusive
        // loops. The rectangle must lie within the image, as pixel() needs valid coordinates.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += Image.pixel(x, y) == c;
        return n;
    }
};

TEST_F(EditMeasurePaint, MarksTellSnappedFromFreeClicks) {
    AddPoint(Doc, {-50, 0});
    ClickAt({-50, 0});
    ClickAt({50, 0});
    Tools.FinishStep();
    Paint();
    // The circle leaves its inside empty where the X has its arms.
    const int cx = Sx({-50, 0}), x = Sx({50, 0}), y = Sy({0, 0});
    // The probes sit above row y, where the measured side itself is drawn between the two marks.
    EXPECT_NE(Image.pixel(cx + 2, y - 2), Overlay);
    EXPECT_NE(Image.pixel(cx - 2, y - 2), Overlay);
    EXPECT_GT(CountIn(QRect(cx - 6, y - 6, 13, 3), Overlay), 0);
    EXPECT_EQ(Image.pixel(x + 3, y - 3), Overlay);
    EXPECT_EQ(Image.pixel(x - 3, y - 3), Overlay);
}

TEST_F(EditMeasurePaint, LabelsReadUprightWithAHaloAndShortSidesHaveNone) {
    // A side drawn from right to left still has its length above it.
    ClickAll({{60, -40}, {-60, -40}});
    Tools.FinishStep();
    Paint();
    const int y = Sy({0, -40});
    // The rectangle is centred on the middle of the side and covers rows y-20 to y-5; its twin
    // below the line must stay empty.
    EXPECT_GT(CountIn(QRect(-20 + 100, y - 20, 40, 16), Overlay), 10);
    EXPECT_EQ(CountIn(QRect(-20 + 100, y + 4, 40, 16), Overlay), 0);
    EXPECT_GT(CountIn(QRect(-20 + 100, y - 20, 40, 16), White), 10);

    // Sides of 3 pixels get no label.
    Tools.CancelOperation();
    ClickAll({{0, 0}, {3, 0}});
    Tools.FinishStep();
    Paint();
    // Without a halo there is no white in the area just above the side, where a label would be.
    EXPECT_EQ(CountIn(QRect(80, 80, 40, 15), White), 0);
}
} // namespace
