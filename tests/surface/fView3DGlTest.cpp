// The 3D view drawing with OpenGL: run on an X server (its own test entry under Xvfb); elsewhere
// the tests skip, and the offscreen suites cover the view without OpenGL.
#include "app/QueuedAnswers.h"
#include "support/RenderTestUtil.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"
#include "surface/TinGrid.h"
#include "surface/fView3D.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGuiApplication>
#include <QLabel>
#include <QOpenGLWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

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

    // A picture that cannot be written says why, as every save does.
    // The folder stands while the dialog is answered (the file dialog takes a name in a missing
    // folder for one under its own) and goes before the picture is written.
    const auto lost = dir.Path / "nincs" / "kep.png";
    std::filesystem::create_directory(lost.parent_path());
    std::string told;
    QueueModalAnswer([lost](QDialog& d) {
        auto* dlg = dynamic_cast<QFileDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        if (!dlg) return int(mrCancel);
        dlg->selectFile(QString::fromStdString(lost.string()));
        std::filesystem::remove(lost.parent_path());
        return int(mrOK);
    });
    QueueButtonAnswer("OK", &told);
    Form->btnSavePng->click();
    EXPECT_EQ(told, "A kép nem menthető: a mappa nem létezik: " + lost.parent_path().string() +
                        " (a mentendő fájl: " + lost.string() + ").");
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

namespace {
// The desktop scale is the process's (QT_SCALE_FACTOR): the compass test runs again in a child for
// each scale.
const char* const ScaledChild = "VELM_VIEW3D_SCALED_CHILD";

// The rectangle, in logical pixels, of the north arrow's red in the frame's lower left corner.
QRectF RedArrow(const QImage& frame, double ratio) {
    const int corner = int(std::lround(150 * ratio));
    QRect r;
    for (int y = std::max(0, frame.height() - corner); y < frame.height(); ++y)
        for (int x = 0; x < std::min(corner, frame.width()); ++x) {
            const QRgb p = frame.pixel(x, y);
            if (qRed(p) > 180 && qGreen(p) < 80 && qBlue(p) < 80) r |= QRect(x, y, 1, 1);
        }
    return {r.x() / ratio, r.y() / ratio, r.width() / ratio, r.height() / ratio};
}

// The mean area, in logical square pixels, of the white points drawn above the compass's corner:
// their lit share summed, over the number of points (spots of pixels lit more than half).
double MeanPointArea(const QImage& frame, double ratio) {
    const int w = frame.width(), h = frame.height() - int(std::lround(100 * ratio));
    const auto lit = [&](int x, int y) {
        const QRgb p = frame.pixel(x, y);
        return std::clamp((std::min({qRed(p), qGreen(p), qBlue(p)}) - 51) / 204.0, 0.0, 1.0);
    };
    double sum = 0;
    int spots = 0;
    std::vector<char> seen(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            sum += lit(x, y);
            if (seen[size_t(y) * size_t(w) + size_t(x)] || lit(x, y) <= 0.5) continue;
            ++spots;
            std::vector<QPoint> todo{{x, y}};
            seen[size_t(y) * size_t(w) + size_t(x)] = 1;
            while (!todo.empty()) {
                const QPoint q = todo.back();
                todo.pop_back();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = q + d;
                    if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h) continue;
                    char& s = seen[size_t(n.y()) * size_t(w) + size_t(n.x())];
                    if (!s && lit(n.x(), n.y()) > 0.5) {
                        s = 1;
                        todo.push_back(n);
                    }
                }
            }
        }
    return spots > 0 ? sum / spots / (ratio * ratio) : 0;
}
} // namespace

// Looked at from above, north up, only the compass drawn: its arrow (1.35 of the 1.6 half-width
// of a 90-pixel square, 0.36 wide at its head) is 38 x 10 logical pixels at every scale; the
// surface's points, 5 pixels across, keep their logical size too.
TEST_F(View3DOnScreen, CompassAndPointsKeepTheirLogicalSizeAtEveryScale) {
    if (!std::getenv(ScaledChild))
        for (const char* scale : {"1.5", "2"}) {
            SCOPED_TRACE(scale);
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QT_SCALE_FACTOR", scale);
            env.insert(ScaledChild, "1");
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                        {"--gtest_filter=View3DOnScreen.CompassAndPointsKeepTheirLogicalSizeAtEveryScale"});
            ASSERT_TRUE(child.waitForFinished(TestWaitMs));
            const std::string out = child.readAll().toStdString();
            EXPECT_EQ(child.exitCode(), 0) << out;
            EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
        }
    const double ratio = Form->GLView->devicePixelRatioF();
    EXPECT_DOUBLE_EQ(ratio, std::getenv(ScaledChild) ? std::atof(std::getenv("QT_SCALE_FACTOR")) : 1.0);
    for (QCheckBox* part : {Form->cbFill, Form->cbMesh, Form->cbPoints, Form->cbContours})
        part->setChecked(false);
    QTest::mouseClick(Form->btnTop, Qt::LeftButton);
    QImage frame;
    ASSERT_TRUE(Form->ReadFrame(frame));
    EXPECT_EQ(frame.size(), Form->GLView->size() * ratio);
    const QRectF arrow = RedArrow(frame, ratio);
    EXPECT_NEAR(arrow.height(), 38, 2.5) << ratio;
    EXPECT_NEAR(arrow.width(), 10, 2.5) << ratio;
    // at the corner: its foot at the square's middle, 45 pixels above the bottom
    EXPECT_NEAR(frame.height() / ratio - arrow.bottom(), 45, 2.5) << ratio;
    Form->cbPoints->setChecked(true);
    ASSERT_TRUE(Form->ReadFrame(frame));
    const double area = MeanPointArea(frame, ratio);
    // a disc 5 across: 19.6
    EXPECT_NEAR(area, 19.6, 4) << ratio;
}
