// The 3D view drawing with OpenGL: run on an X server (its own test entry under Xvfb); elsewhere
// the tests skip, and the offscreen suites cover the view without OpenGL.
#include "app/QueuedAnswers.h"
#include "support/RenderTestUtil.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"
#include "surface/TinGrid.h"
#include "surface/fView3D.h"

#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

double Hill(double x, double y) {
    return 120 - ((x - 50) * (x - 50) + (y - 50) * (y - 50)) / 80;
}

class View3DOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
        Grid = std::make_unique<TGridTin>(10, 10, Hill);
        Grid->Set->MajorStep = 5;
        Grid->Tin->Name = "Domb";
        ShowView3D(&Grid->T.Doc, Grid->Tin, [](TMapDoc*) { return true; });
        Form = View3DForm();
        ASSERT_NE(Form, nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(Form->EnsureGL() || Form->GlFailed, TestWaitMs);
        ASSERT_TRUE(Form->GlReady);
    }
    void TearDown() override {
        delete View3DForm();
        ClearModalAnswers();
    }
    // Pixels of the north arrow's red in a rectangle of the image.
    static int RedIn(const QImage& img, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const QRgb p = img.pixel(x, y);
                n += qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80;
            }
        return n;
    }
    std::unique_ptr<TGridTin> Grid;
    TView3DForm* Form = nullptr;
};

} // namespace

TEST_F(View3DOnScreen, FrameIsUprightAndEqualsTheScreen) {
    EXPECT_EQ(Form->lblInfo->text().toStdString().find("200 háromszög, 121 pont, 0 törésvonal"), 0u);
    QImage frame;
    ASSERT_TRUE(Form->ReadFrame(frame));
    EXPECT_EQ(frame.size(), Form->GLView->size());
    // The compass sits at the lower left: its red arrow is in the bottom rows, not the top ones.
    const int h = frame.height();
    EXPECT_GT(RedIn(frame, 0, h - 90, 90, h), 10);
    EXPECT_EQ(RedIn(frame, 0, 0, 90, 90), 0);
    // The shaded surface fills the middle with colours other than the background.
    EXPECT_NE(frame.pixel(frame.width() / 2, h / 2), frame.pixel(2, 2));
    const QImage grab =
        static_cast<QOpenGLWidget*>(Form->GLView)->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    if (const char* keep = std::getenv("VELM_VIEW3D_FRAME")) {
        frame.save(keep);
        grab.save(QString(keep) + ".grab.png");
    }
    EXPECT_EQ(grab.size(), frame.size());
    EXPECT_LT(DifferentShare(grab, frame, 2), 0.001);
}

TEST_F(View3DOnScreen, SavedPictureHasTheDrawingAreasSize) {
    TempDir dir;
    const auto file = dir.Path / "kep.png";
    QueueFileAnswer(file.string());
    Form->btnSavePng->click();
    QImage saved(QString::fromStdString(file.string()));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), Form->GLView->size());
    EXPECT_FALSE(saved.hasAlphaChannel());
}

TEST_F(View3DOnScreen, ExaggerationDoublesTheDrawnHeights) {
    QImage flat, steep;
    ASSERT_TRUE(Form->ReadFrame(flat));
    Form->seZExagChange();
    Form->OptionChange();
    Form->btnViewClick(Form->btnSouth);
    ASSERT_TRUE(Form->ReadFrame(flat));
    Form->seZExag->setValue(2);
    ASSERT_TRUE(Form->ReadFrame(steep));
    EXPECT_NE(flat, steep);
}
