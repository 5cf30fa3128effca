// The program on a scaled desktop (125 %, 150 %, 200 %): the map view is drawn in the screen's
// device pixels, the crosshair shows the snap distance as set, a click hits what it hits at 100 %,
// and every picture written to a file or the clipboard is the one of 100 %, byte for byte.
// The scale is the process's (QT_SCALE_FACTOR), so ScaledDesktop runs this executable again once
// per scale with ScaledDesktopChild, which writes the pictures; the parent compares them.
#include "app/fMain.h"

#include "app/QueuedAnswers.h"
#include "app/fPrintArea.h"
#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"
#include "platform/uAsyncCalls.h"
#include "render/uPrintOut.h"
#include "support/DocBuilder.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "support/TestTempDir.h"
#include "support/TestWait.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QMimeData>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
const char* const ChildFolderVar = "VELM_SCALED_DESKTOP_OUT";
const std::string Sample = std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/minta.velm";

double ScaleOfProcess() {
    const char* v = std::getenv("QT_SCALE_FACTOR");
    return v && *v ? std::atof(v) : 1.0;
}

QColor ColorOf(TColor c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Until the view shows its finished image.
void Settle(TMainForm& form) {
    QCoreApplication::processEvents();
    form.FMapControl->repaint();
    while (form.RenderPending() || form.FLabelPassPending) RunOneAsyncCall();
    form.FMapControl->repaint();
}

// What the user sees of the map control, in device pixels.
QImage Shown(TMainForm& form) {
    Settle(form);
    return form.FMapControl->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Vertical lines of one width at uneven places on a line layer, and the view on them.
struct TLines {
    static constexpr int Count = 9;
    TMapDoc* Map = nullptr;
    std::vector<TMapObject*> Lines;
};

TLines OpenLines(TMainForm& form) {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(nullptr);
    doc->Name = "Vonalak";
    doc->Template->mapScale = 1000;
    TDocBuilder b{*doc};
    TLayerDef& layer = b.Layer(1);
    layer.name = "Vonalak";
    layer.color = 0;
    layer.lineWidth = 0.18; // thinner than 1.5 pixels up to 200 %
    TLines lines;
    for (int k = 0; k < TLines::Count; ++k) {
        const double east = 650000 + 4.37 * k;
        TMapPoint* a = b.Point(east, 250000, 1);
        TMapPoint* z = b.Point(east, 250040, 1);
        auto e = std::make_unique<TPolyEnt>(okPolyline);
        e->Rings.push_back({a->Id, z->Id});
        e->Layer = 1;
        lines.Lines.push_back(doc->AddObject(std::move(e)));
    }
    doc->ActiveLayer = 1;
    lines.Map = doc.get();
    form.RegisterOpenedMap(std::move(doc));
    form.FViewport->Center = TPt{650017.3, 250020};
    form.FViewport->Zoom = 3.77;
    form.InvalidateMap();
    return lines;
}

// Widths and ink (darkness summed) of the dark runs along the middle row of a picture.
struct TRun {
    int Width = 0;
    double Ink = 0;
};
std::vector<TRun> RunsAcrossTheMiddle(const QImage& image, QRgb back) {
    std::vector<TRun> runs;
    const int y = image.height() / 2;
    bool in = false;
    for (int x = 0; x < image.width(); ++x) {
        const QRgb p = image.pixel(x, y);
        if (p == back) {
            in = false;
            continue;
        }
        if (!in) runs.push_back({});
        in = true;
        runs.back().Width += 1;
        runs.back().Ink += 1 - qGray(p) / 255.0;
    }
    return runs;
}

std::string Digest(const fs::path& file) {
    return QCryptographicHash::hash(QByteArray::fromStdString(ReadAll(file)), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

class ScaledDesktopChild : public ::testing::Test {
protected:
    void SetUp() override {
        const char* out = std::getenv(ChildFolderVar);
        if (!out) GTEST_SKIP() << "runs from ScaledDesktop, once for each desktop scale";
        Out = out;
        fs::create_directories(Out);
        EnsureTestApplication();
        ClearModalAnswers();
        SetCommandLineParams({});
    }
    void TearDown() override { ClearModalAnswers(); }
    std::unique_ptr<TMainForm> ShownForm() {
        auto form = std::make_unique<TMainForm>();
        form->resize(1100, 760);
        form->show();
        QCoreApplication::processEvents();
        return form;
    }
    TestSettingsFolder Settings;
    fs::path Out;
};
} // namespace

TEST_F(ScaledDesktopChild, ViewCursorClickAndPictures) {
    const double scale = ScaleOfProcess();
    ASSERT_DOUBLE_EQ(qApp->devicePixelRatio(), scale) << "QT_SCALE_FACTOR did not take";

    // The view's images have the screen's device pixels and carry its ratio.
    {
        auto form = ShownForm();
        form->OpenFiles({Sample});
        ASSERT_NE(form->FActiveMap, nullptr);
        const QImage shown = Shown(*form);
        const QSize control = form->FMapControl->size();
        const QSize device(int(std::ceil(control.width() * scale - 1e-9)),
                           int(std::ceil(control.height() * scale - 1e-9)));
        for (const QImage* image : {&form->FMapImage, &form->FViewBuffer}) {
            EXPECT_EQ(image->size(), device);
            EXPECT_DOUBLE_EQ(image->devicePixelRatio(), scale);
        }
        // The screen shows them pixel for pixel (above the axis icon's corner).
        const QImage buffer = form->FViewBuffer.convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < std::min(shown.height(), buffer.height()) / 2; ++y)
            for (int x = 0; x < std::min(shown.width(), buffer.width()); ++x)
                differing += shown.pixel(x, y) != buffer.pixel(x, y);
        EXPECT_EQ(differing, 0);
        EXPECT_LE(std::abs(shown.width() - buffer.width()), 1);
    }

    // Equal lines are equally wide wherever they fall on the device pixels: as wide as their width
    // at the screen's resolution, one pixel up to 200 % for the thinnest lines (where a stretched
    // picture makes them 1 or 2 at 125 % and 150 %, 2 at 200 %), sharp or smoothed. A click on one
    // picks that one.
    for (bool antialias : {false, true}) {
        SCOPED_TRACE(antialias ? "antialiased" : "sharp");
        auto form = ShownForm();
        AppSettings.Labels.antialias = antialias; // after the window read the settings
        const TLines lines = OpenLines(*form);
        const std::vector<TRun> runs =
            RunsAcrossTheMiddle(Shown(*form), ColorOf(form->MapBackgroundColor()).rgb());
        ASSERT_EQ(runs.size(), size_t(TLines::Count));
        for (const TRun& run : runs) {
            if (!antialias) {
                EXPECT_EQ(run.Width, 1);
            }
            EXPECT_NEAR(run.Ink, runs[0].Ink, 0.15 * runs[0].Ink);
        }
        form->SelectTool(0);
        for (int k : {1, 4, 7}) {
            const TScreenPt p = form->FViewport->MapToScreen(TPt{650000 + 4.37 * k, 250020});
            const int x = int(std::lround(p.X)), y = int(std::lround(p.Y));
            form->MapMouseMove(nullptr, 0, x, y);
            form->MapMouseDown(nullptr, 0, 0, x, y);
            form->MapMouseUp(nullptr, 0, 0, x, y);
            EXPECT_EQ(lines.Map->SelectedCount(), 1) << k;
            EXPECT_TRUE(lines.Lines[size_t(k)]->Selected) << k;
        }
    }
    AppSettings.Labels.antialias = true;

    // The crosshair shows the tolerance and the arm in the view's pixels; its hot spot is the centre.
    {
        auto form = ShownForm();
        AppSettings.Cursor.snapCircle = true;
        AppSettings.Snap.tol = 10;
        form->ApplyCursorSettings();
        const QPixmap pixmap = form->FMapControl->cursor().pixmap();
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), scale);
        const QImage picture = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
        const int c = picture.width() / 2;
        EXPECT_EQ(picture.width() % 2, 1);
        EXPECT_NEAR(picture.width() / scale, 2 * 12 + 1, 1.0); // the default arm of 12
        EXPECT_EQ(form->FMapControl->cursor().hotSpot(), QPoint(1, 1) * int(std::lround(c / scale)));
        // Along the diagonal: the rim at the tolerance, nothing well inside or outside it.
        auto alphaAt = [&](double logical) {
            const int d = int(std::lround(logical * scale / std::sqrt(2.0)));
            return qAlpha(picture.pixel(c + d, c + d));
        };
        EXPECT_GT(alphaAt(10), 128);
        EXPECT_EQ(alphaAt(7), 0);
        EXPECT_EQ(alphaAt(12.5), 0);
        EXPECT_EQ(qAlpha(picture.pixel(c + int(std::lround(12 * scale)), c)), 255); // the arm's end
        AppSettings.Cursor.snapCircle = false;
    }

    // The pictures: the print window's PNG and SVG and its clipboard picture, the EMF and PNG jobs.
    {
        auto form = ShownForm();
        form->OpenFiles({Sample});
        ASSERT_NE(form->FActiveMap, nullptr);
        ASSERT_FALSE(form->FActiveMap->PrintAreas.empty());
        Settle(*form);
        form->UpdateAllActions();
        form->Action("acPrint")->trigger();
        TPrintAreaForm* print = form->PrintAreaForm();
        ASSERT_NE(print, nullptr);
        print->RecallStoredArea(0);
        auto* dpi = print->findChild<QComboBox*>("cbDpi");
        ASSERT_NE(dpi, nullptr);
        dpi->setCurrentIndex(0);
        for (const char* name : {"nyomtatas.png", "nyomtatas.svg"}) {
            std::string box;
            if (print->ScaleDiffers()) QueueModalAnswer(mrYes); // the frame's own scale
            QueueFileAnswer((Out / name).string());
            QueueModalAnswer([&box](QDialog& d) {
                if (auto* m = dynamic_cast<QMessageBox*>(&d)) box = m->text().toStdString();
                return int(mrOK);
            });
            print->btnExportClick(nullptr);
            EXPECT_NE(box.find("elkészült"), std::string::npos) << box;
        }
        if (print->ScaleDiffers()) QueueModalAnswer(mrYes);
        QueueModalAnswer(mrOK);
        print->btnCopyClick(nullptr);
        const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(clip, nullptr);
        int formats = 0;
        for (const char* format : {ClipFormatSvg, ClipFormatEmf, ClipFormatPng, ClipFormatDib}) {
            const QByteArray bytes = clip->data(format);
            EXPECT_FALSE(bytes.isEmpty()) << format;
            WriteAll(Out / (std::string("vagolap_") + std::to_string(formats++)), bytes.toStdString());
        }
        print->close();
        EXPECT_EQ(form->RunEmfJob((Out / "emf_job.emf").string(), 0), 0);
        form->FBatchPng = true;
        EXPECT_EQ(form->RunPngJob((Out / "png_job.png").string(), 0), 0);
    }
    EXPECT_EQ(PendingModalAnswers(), 0);
}

// The pictures of every scale are those of 100 %.
TEST(ScaledDesktop, PicturesAreThoseOf100PercentAndTheViewHoldsAtEveryScale) {
    TempDir dir;
    const fs::path self = fs::read_symlink("/proc/self/exe");
    std::map<std::string, std::string> at100;
    for (const char* scale : {"1", "1.25", "1.5", "2"}) {
        SCOPED_TRACE(scale);
        const fs::path out = dir.Path / scale;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_SCALE_FACTOR", scale);
        env.insert(ChildFolderVar, QString::fromStdString(out.string()));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QString::fromStdString(self.string()), {"--gtest_filter=ScaledDesktopChild.*"});
        ASSERT_TRUE(child.waitForFinished(4 * TestWaitMs));
        const std::string log = child.readAll().toStdString();
        // The view's checks are the child's; the pictures it wrote are compared whatever they said.
        EXPECT_EQ(child.exitCode(), 0) << log;
        EXPECT_NE(log.find("[  PASSED  ] 1 test"), std::string::npos) << log;
        ASSERT_EQ(log.find("SKIPPED"), std::string::npos) << log;
        std::map<std::string, std::string> digests;
        std::error_code none;
        for (const auto& entry : fs::directory_iterator(out, none))
            digests[entry.path().filename().string()] = Digest(entry.path());
        EXPECT_EQ(digests.size(), 8u);
        if (at100.empty())
            at100 = digests;
        else
            EXPECT_EQ(digests, at100);
    }
}
