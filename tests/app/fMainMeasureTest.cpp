/*
 * Runs the measuring tool, the local frame tool and the main window's direction pick on a sample
 * map, with mouse and key events sent to the map control. A test fits the view to the first usable
 * polygon, clicks its corners at their rounded pixels and compares the outcome with values
 * computed from the corners' coordinates. The map starts unmodified, so a changed flag or caption
 * comes from the tool under test. The last test calls the tools and the action updates directly
 * instead.
 */
#include "app/fMain.h"

#include "edit/uEditTools.h"
#include "model/uUcs.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {
class MainMeasureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        Form = std::make_unique<TMainForm>();
        // Without a parent the control is a window of its own, so it can be shown at a fixed size
        // while the main window stays hidden. TearDown puts it back under pnlMap before the form
        // is destroyed.
        Form->FMapControl->setParent(nullptr);
        Form->FMapControl->resize(400, 300);
        Form->FMapControl->show();
        QCoreApplication::processEvents();
        auto map = Form->LoadMapFile(std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/minta.velm");
        ASSERT_NE(map, nullptr);
        // Taken before the move below empties the pointer; from then on the form owns the document
        // and Map only borrows it.
        Map = map.get();
        Form->RegisterOpenedMap(std::move(map));
        // Clears the flag before the caption is refreshed, so the caption a test reads first is
        // that of an unmodified map.
        Map->SetModified(false);
        Form->UpdateCaption();
    }
    void TearDown() override {
        // Drops the calls queued for this form while the form still exists.
        RemoveAsyncCalls(Form.get());
        Form->FMapControl->setParent(Form->pnlMap);
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // The first polygon of the map with its corners, the view fitted to it.
    const TPolyEnt* FitPolygon(TPtArray& corners) {
        for (const auto& o : Map->Objects) {
            const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
            if (!poly || poly->GetKind() != okPolygon || poly->Rings.empty() || poly->Rings[0].size() < 3)
                continue;
            corners.clear();
            TBBox box;
            for (int32_t id : poly->Rings[0]) {
                const TMapPoint* p = Map->FindPointById(id);
                // A missing point leaves corners shorter than the ring, and the size check after
                // the loop then skips this polygon.
                if (!p) break;
                corners.push_back({p->X, p->Y});
            }
            if (corners.size() != poly->Rings[0].size()) continue;
            double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
            for (TPt c : corners) {
                minX = std::min(minX, c.X), maxX = std::max(maxX, c.X);
                minY = std::min(minY, c.Y), maxY = std::max(maxY, c.Y);
            }
            Form->FViewport->Center = {(minX + maxX) / 2, (minY + maxY) / 2};
            // The longer side of the polygon takes 200 pixels, which fits the 400 by 300 control
            // both ways: a 50 by 40 parcel gets zoom 4 and covers 200 by 160.
            Form->FViewport->Zoom = 200 / std::max(maxX - minX, maxY - minY);
            return poly;
        }
        return nullptr;
    }
    QPoint Pixel(TPt p) const {
        const TScreenPt s = Form->FViewport->MapToScreen(p);
        return {int(std::lround(s.X)), int(std::lround(s.Y))};
    }
    void Click(QPoint p) {
        // The move comes first, as with a real mouse, so the tool knows the position before the
        // press. sendEvent delivers at once, so all three events are handled when Click returns.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(p), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(Form->FMapControl, &move);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(p), QPointF(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(Form->FMapControl, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(p), QPointF(p), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(Form->FMapControl, &release);
    }
    void Trigger(const char* action) {
        Form->UpdateAllActions();
        QAction* a = Form->Action(action);
        // A failure here leaves only this helper; the calling test runs on.
        ASSERT_NE(a, nullptr);
        a->trigger();
    }
    std::string Status() const { return Form->FStatusPanels[3]->text().toStdString(); }

    std::unique_ptr<TMainForm> Form;
    TMapDoc* Map = nullptr;
};

TEST_F(MainMeasureTest, TheMeasuringToolReadsAParcelsArea) {
    TPtArray corners;
    ASSERT_NE(FitPolygon(corners), nullptr);
    Trigger("acToolMeasure");
    EXPECT_EQ(Form->FTools->Tool, 33);
    for (TPt c : corners) Click(Pixel(c));
    // No click returns to the first corner; Return is what closes the shape.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(Form->FMapControl, &enter);
    ASSERT_TRUE(Form->FTools->MeasureClosed);
    // The absolute value makes the direction in which the ring runs irrelevant, and using the
    // program's own formatter keeps the comparison independent of the number of decimals.
    const std::string area = FormatAreaValue(std::abs(PolygonArea(corners)));
    EXPECT_EQ(Status().rfind("Távolság + Terület (lezárva)", 0), 0u) << Status();
    EXPECT_NE(Status().find("; terület " + area + " m²"), std::string::npos) << Status();
    // Measuring only reads the map: no modified flag and no undo step.
    EXPECT_FALSE(Map->Modified);
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainMeasureTest, TheLocalFrameToolSetsTheFrameAndTheCaptionFollows) {
    TPtArray corners;
    ASSERT_NE(FitPolygon(corners), nullptr);
    const QString before = Form->windowTitle();
    Trigger("acToolUcs");
    EXPECT_EQ(Form->FTools->Tool, 58);
    Click(Pixel(corners[0]));
    Click(Pixel(corners[1]));
    ASSERT_TRUE(Map->Ucs->Active);
    // Exact equality although the click was rounded to a whole pixel: the origin has to be the map
    // point itself, not the clicked position.
    EXPECT_EQ(Map->Ucs->Active->Origin, corners[0]);
    EXPECT_TRUE(Map->Modified);
    EXPECT_NE(Form->windowTitle(), before);
    EXPECT_EQ(Status().rfind("Aktív FKR: origó Y=", 0), 0u) << Status();
}

TEST_F(MainMeasureTest, PickDirectionReturnsTheMeasuredDirectionOrCancelled) {
    TPtArray corners;
    ASSERT_NE(FitPolygon(corners), nullptr);
    const QPoint a = Pixel(corners[0]), b = Pixel(corners[1]);
    // PickDirection returns only when the measurement has ended, so the clicks are put on a timer
    // that fires while it waits. The captured locals outlive the call.
    QTimer::singleShot(0, Form.get(), [&] {
        Click(a);
        Click(b);
    });
    double angle = 0;
    ASSERT_TRUE(Form->PickDirection(angle));
    double expected =
        std::atan2(corners[1].Y - corners[0].Y, corners[1].X - corners[0].X) * 180 / std::numbers::pi;
    // Brings the direction into the range above -90 up to 90, so a line reads the same from either
    // end: 135 becomes 315 and then -45, -120 becomes 60, and -90 becomes 90. The small margins
    // keep rounding noise at the limits from flipping the result.
    if (expected > 90.000000001 || expected <= -89.999999999) expected += 180;
    if (expected > 180) expected -= 360;
    EXPECT_NEAR(angle, expected, 1e-9);
    EXPECT_FALSE(Form->FTools->DirMeasuring);

    // Closing the map while the measurement waits ends it as cancelled.
    QTimer::singleShot(0, Form.get(), [&] {
        Click(a);
        Form->MiClose(nullptr);
    });
    // A value other than 0 beforehand shows that a cancelled pick resets the angle itself.
    angle = 1;
    EXPECT_FALSE(Form->PickDirection(angle));
    EXPECT_EQ(angle, 0);
    EXPECT_FALSE(Form->FTools->DirMeasuring);
    EXPECT_EQ(Status(), "Irány mérése megszakítva.");
}

// A measurement the tools run without the main window's pick (a script's, the self-test's) keeps
// the switched-off commands off through the update passes, and the passes work again after it.
TEST_F(MainMeasureTest, ActionUpdatesWaitForARunningDirectionMeasurement) {
    QAction* select = Form->Action("acToolSelect");
    ASSERT_NE(select, nullptr);
    std::vector<QAction*> off;
    Form->DisableActions(off);
    Form->FTools->BeginDirectionMeasure(true, false);
    bool handled = false;
    // Both ways are tried, the update of a single action and the full pass; neither may enable the
    // command during the measurement.
    Form->alMainUpdate(select, handled);
    Form->UpdateAllActions();
    EXPECT_FALSE(select->isEnabled());
    Form->FTools->EndDirectionMeasure(false);
    // Emptying the list enables nothing, so it is the update pass below that has to switch the
    // command on again.
    off.clear();
    Form->alMainUpdate(select, handled);
    EXPECT_TRUE(select->isEnabled());
}
} // namespace
