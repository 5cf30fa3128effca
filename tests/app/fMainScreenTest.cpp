// The sample map as the built program shows it on an X server, against the view the main window
// renders in-process at the same window size. Started by sample_map_screen.sh on a virtual X server,
// which names the program's window; skipped in the offscreen runs.
#include "app/fMain.h"

#include "model/uAppPaths.h"
#include "model/uPrintArea.h"
#include "support/TestQtApp.h"
#include "support/TestWait.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProcess>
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

QString Xdotool(const QStringList& args) {
    QProcess p;
    p.start("xdotool", args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The program's windows on the screen: the main window and each open menu.
int VisibleWindows(const QString& pid) {
    return Xdotool({"search", "--onlyvisible", "--pid", pid, ""}).split('\n', Qt::SkipEmptyParts).size();
}

// Waits until the program shows count windows; false when it did not within the deadline.
bool WaitForWindows(const QString& pid, int count) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestWaitMs);
    while (VisibleWindows(pid) < count)
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        else
            Wait(100);
    return true;
}

// Grabs the rectangle of the window until it matches expected or time runs out; the differing pixels.
int GrabUntilMatch(QScreen* screen, WId id, const QRect& where, const QImage& expected, QImage& shown) {
    int differing = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestWaitMs);
    do {
        shown = screen->grabWindow(id, where.x(), where.y(), where.width(), where.height())
                    .toImage()
                    .convertToFormat(QImage::Format_RGB32);
        differing = DifferingPixels(shown, expected);
        if (differing <= expected.width() * expected.height() / 200) break;
        Wait(250);
    } while (std::chrono::steady_clock::now() < deadline);
    return differing;
}

// The in-process view once it has settled: on a loaded machine a render leaves its labels to a
// queued pass, so the grabs go on, with the queued calls run between them, until none is to come.
bool GrabSettled(TMainForm& form, QImage& image) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestWaitMs);
    for (;;) {
        image = form.FMapControl->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (form.ViewSettled()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        Wait(10);
    }
}

void Save(const QImage& image, const char* name) {
    if (const char* folder = Env("VELM_SCREEN_IMAGES")) image.save(QString(folder) + "/" + name);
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
    QImage expected;
    ASSERT_TRUE(GrabSettled(form, expected)) << "the view did not settle";

    // The program may still be opening the map: poll its window until it matches or time runs out.
    QImage shown;
    const int limit = expected.width() * expected.height() / 200; // 0.5 % of the pixels
    EXPECT_LE(GrabUntilMatch(screen, id, where, expected, shown), limit);
    Save(shown, "shown.png");
    Save(expected, "expected.png");
    EXPECT_EQ(shown.size(), expected.size());
    EXPECT_GT(NonBackground(expected), expected.width() * expected.height() / 100); // a map was drawn

    // The stored print area shown through the View menu as the user picks it: the menu's title,
    // the submenu's entry, then its second item (the first is "Nincs").
    const char* pid = Env("VELM_SCREEN_PID");
    if (!pid) return;
    // Three wheel steps out at the middle of the map, so the frame fits the view.
    const QPoint middle = where.center();
    Xdotool({"mousemove", "--window", window, QString::number(middle.x()), QString::number(middle.y()),
             "click", "--repeat", "3", "5"});
    for (int i = 0; i < 3; ++i) {
        bool handled = false;
        form.MapMouseWheel(nullptr, 0, -120, middle - where.topLeft(), handled);
    }
    form.ZoomSettleTimer();
    QMenu* view = form.MainMenu->findChild<QMenu*>("mnuView");
    ASSERT_NE(view, nullptr);
    const QPoint title =
        form.MainMenu->mapTo(&form, form.MainMenu->actionGeometry(view->menuAction()).center());
    Xdotool({"mousemove", "--window", window, QString::number(title.x()), QString::number(title.y()), "click",
             "1"});
    ASSERT_TRUE(WaitForWindows(pid, 2)) << "the View menu did not open";
    // The menu opens below its title, at the title's left edge.
    const QRect titleRect = form.MainMenu->actionGeometry(view->menuAction());
    const QPoint menuAt = form.MainMenu->mapTo(&form, titleRect.bottomLeft() + QPoint(0, 1));
    view->ensurePolished();
    view->adjustSize();
    const QPoint entry = menuAt + view->actionGeometry(form.mnuShowPrintAreas->menuAction()).center();
    Xdotool({"mousemove", "--window", window, QString::number(entry.x()), QString::number(entry.y()), "click",
             "1"});
    ASSERT_TRUE(WaitForWindows(pid, 3)) << "the stored areas submenu did not open";
    Xdotool({"key", "Down", "Down", "Return"});

    form.SetShownPrintArea(form.FActiveMap->PrintAreas.front()->Name);
    QImage framed;
    ASSERT_TRUE(GrabSettled(form, framed)) << "the view did not settle after the wheel steps";
    EXPECT_GT(DifferingPixels(framed, expected), 100); // the frame and its caption
    QImage shownFramed;
    EXPECT_LE(GrabUntilMatch(screen, id, where, framed, shownFramed), limit);
    Save(shownFramed, "shown-frame.png");
    Save(framed, "expected-frame.png");
    form.hide();
}
