// The sample map as the built program shows it on an X server, against the view the main window
// renders in-process at the same window size. Started by sample_map_screen.sh under xvfb-run,
// which names the program's window; skipped in the offscreen runs.
#include "app/fMain.h"

#include "platform/uAppPaths.h"
#include "support/TestQtApp.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Pixels whose channels differ by more than a small step (font smoothing, rounding).
int DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height() + 1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 24 || std::abs(qGreen(p) - qGreen(q)) > 24 ||
                std::abs(qBlue(p) - qBlue(q)) > 24)
                ++n;
        }
    return n;
}

int NonBackground(const QImage& image) {
    const QRgb back = image.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != back;
    return n;
}

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}
} // namespace

TEST(SampleMapScreen, TheProgramShowsTheMapAsTheViewRendersIt) {
    const char* window = Env("VELM_SCREEN_WINDOW");
    const char* sample = Env("VELM_SCREEN_SAMPLE");
    if (!window || !sample) GTEST_SKIP() << "runs from sample_map_screen.sh on an X server";
    EnsureTestApplication();
    if (const char* dir = Env("VELM_SCREEN_PROGRAM_DIR")) SetProgramFolder(dir); // the same templates
    const WId id = std::strtoul(window, nullptr, 10);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QSize size = screen->grabWindow(id).size();
    ASSERT_FALSE(size.isEmpty());

    TMainForm form;
    // Laid out as shown, but never mapped: it must not cover the program's window being grabbed.
    form.setAttribute(Qt::WA_DontShowOnScreen);
    form.resize(size);
    form.show();
    form.OpenFiles({sample});
    QCoreApplication::processEvents();
    ASSERT_NE(form.FActiveMap, nullptr);
    const QRect where(form.FMapControl->mapTo(&form, QPoint(0, 0)), form.FMapControl->size());
    const QImage expected = form.FMapControl->grab().toImage().convertToFormat(QImage::Format_RGB32);

    // The program may still be opening the map: poll its window until it matches or time runs out.
    QImage shown;
    int differing = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    do {
        shown = screen->grabWindow(id, where.x(), where.y(), where.width(), where.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        differing = DifferingPixels(shown, expected);
        if (differing <= expected.width() * expected.height() / 200) break;
        Wait(250);
    } while (std::chrono::steady_clock::now() < deadline);
    if (const char* folder = Env("VELM_SCREEN_IMAGES")) {
        shown.save(QString(folder) + "/shown.png");
        expected.save(QString(folder) + "/expected.png");
    }
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_LE(differing, expected.width() * expected.height() / 200);               // at most 0.5 %
    EXPECT_GT(NonBackground(expected), expected.width() * expected.height() / 100); // a map was drawn
    form.hide();
}
