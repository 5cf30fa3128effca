/*
 * Checks the two measurement windows, first filled directly with points and names, then opened by
 * the measuring tool's clicks on the map. The direct tests compare table cells, summary lines and
 * the copied text with figures that can be worked out by hand. The last test follows the link in
 * both directions: clicks fill and reopen the window, and its button for a new measurement empties
 * the tool's points.
 */
#include "app/MainEditFixture.h"
#include "construct/fMeasureInfo.h"
#include "construct/fOrthoInfo.h"
#include "edit/uEditTools.h"
#include "platform/uAppSettings.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>

namespace {

// A cell without an item reads as empty text, so the tests can't tell the two apart.
std::string Cell(const QTableWidget* g, int r, int c) {
    const QTableWidgetItem* item = g->item(r, c);
    return item ? item->text().toStdString() : std::string();
}

class MeasureWindowsTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        // Set after the base SetUp so that nothing there overrides it; the expected texts, such as
        // 70.00, depend on two decimals.
        AppSettings.Format.decimals = 2;
    }
    void Click(TPt p) {
        const auto s = Form->FViewport->MapToScreen(p);
        const auto x = static_cast<int32_t>(std::lround(s.X)), y = static_cast<int32_t>(std::lround(s.Y));
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
};

TEST_F(MeasureWindowsTest, DistanceAndAreaLines) {
    TMeasureInfoForm f(nullptr);
    // A right triangle left open: 30 + 40 = 70 is the length, 30 * 40 / 2 = 600 the area, and the
    // closing side of 50 counts only in the perimeter of 120. The first row has no segment, as
    // nothing leads to it.
    f.ShowMeasure({{0, 0}, {30, 0}, {30, 40}}, {"1", "", "3"}, false);
    EXPECT_EQ(f.gridPoints->rowCount(), 3);
    EXPECT_EQ(Cell(f.gridPoints, 1, 1), "(képernyőpont)");
    EXPECT_EQ(Cell(f.gridPoints, 0, 4), "");
    EXPECT_EQ(Cell(f.gridPoints, 2, 5), "70.00");
    EXPECT_EQ(f.lblDist->text().toStdString(), "3 pont, 2 szakasz,  összesen: 70.00 m");
    EXPECT_EQ(f.lblArea->text().toStdString(),
              "Terület: 600.00 m²,  kerület: 120.00 m  (záró oldal: 50.00 m)");

    // Closing adds a row that leads back to point 1, and its 50 now counts in the total: 120 over
    // three segments.
    f.ShowMeasure({{0, 0}, {30, 0}, {30, 40}}, {"1", "2", "3"}, true);
    EXPECT_EQ(f.gridPoints->rowCount(), 4);
    EXPECT_EQ(Cell(f.gridPoints, 3, 0), "→ 1");
    EXPECT_EQ(Cell(f.gridPoints, 3, 4), "50.00");
    EXPECT_EQ(f.lblDist->text().toStdString(),
              "3 pont, 3 szakasz,  összesen: 120.00 m  (lezárva, a záró oldallal)");
    EXPECT_EQ(f.CopyText().substr(0, 60).rfind("Pont\tY (kelet)\tX (észak)\tSzakasz (m)", 0), 0u);
    EXPECT_NE(f.CopyText().find("\r\n1\t0.00\t0.00\t\t\r\n"), std::string::npos) << f.CopyText();

    // Two points have no closing side even when closed, so there is no extra row and the length
    // stays 5.
    f.ShowMeasure({{0, 0}, {3, 4}}, {"1", "2"}, true);
    EXPECT_EQ(f.gridPoints->rowCount(), 2);
    EXPECT_EQ(f.lblDist->text().toStdString(), "2 pont, 1 szakasz,  összesen: 5.00 m  (lezárva)");
    EXPECT_EQ(f.lblArea->text().toStdString(), "A területhez legalább 3 pont kell.");

    f.ShowMeasure({}, {}, false);
    EXPECT_EQ(f.lblDist->text().toStdString(), "Kattintson a pontokra a térképen.");
    EXPECT_FALSE(f.btnCopy->isEnabled());
}

TEST_F(MeasureWindowsTest, OrthogonalMeasuresUseTheNames) {
    TOrthoInfoForm f(nullptr);
    // The baseline runs along the first axis from the origin, so the abscissa and ordinate equal
    // the point's own coordinates: {6, -2} lies 6 along and 2 to the right, hence -2.00.
    f.ShowOrthoMeasures(true, {0, 0}, {10, 0}, "", "", {{4, 3}, {6, -2}}, {"101", ""});
    EXPECT_EQ(f.lblBase->text().toStdString(), "Alapvonal: (képernyőpont) → (képernyőpont),  hossz: 10.00 m");
    EXPECT_EQ(Cell(f.gridPoints, 0, 2), "4.00");
    EXPECT_EQ(Cell(f.gridPoints, 0, 3), "3.00"); // left of the direction is positive
    EXPECT_EQ(Cell(f.gridPoints, 1, 3), "-2.00");
    EXPECT_EQ(f.CopyText(),
              "Alapvonal: (képernyőpont) → (képernyőpont),  hossz: 10.00 m\r\n"
              "Pont\tAbszcissza\tOrdináta\r\n101\t4.00\t3.00\r\n(képernyőpont)\t6.00\t-2.00\r\n");
    EXPECT_TRUE(f.btnNewBase->isEnabled());
    f.ShowOrthoMeasures(false, {}, {}, "", "", {}, {});
    EXPECT_EQ(f.gridPoints->rowCount(), 0);
    EXPECT_FALSE(f.btnClear->isEnabled());
    EXPECT_FALSE(f.btnNewBase->isEnabled());
}

TEST_F(MeasureWindowsTest, ToolClicksFillTheWindowWhichHidesAndComesBack) {
    // With snapping on, a click could jump to a nearby map point instead of staying where it was
    // placed.
    Form->FTools->SnapOn = false;
    Trigger("acToolMeasure");
    const TPt c = Form->FViewport->Center;
    Click({c.X, c.Y});
    Click({c.X + 10, c.Y});
    Click({c.X + 10, c.Y + 10});
    auto* f = dynamic_cast<TMeasureInfoForm*>(Form->FMeasureForm.data());
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->windowFlags() & Qt::Tool);
    EXPECT_FALSE(f->isModal());
    EXPECT_EQ(f->gridPoints->rowCount(), 3);
    // Closing only hides the window: f stays valid and the tool keeps its three points, so the
    // next click shows the same window with four rows.
    f->btnClose->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Form->FTools->MeasurePoints.size(), 3u);
    Click({c.X, c.Y + 10});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->gridPoints->rowCount(), 4);
    f->btnNew->click();
    EXPECT_TRUE(Form->FTools->MeasurePoints.empty());
}

} // namespace
