// Every dialog of the program from the keyboard and on small screens: Enter typed into each edit
// and number box presses the dialog's accepting button or nothing (never a button that opens
// another window, suggests values or picks on the map), and on a 1366 x 768 laptop screen at 125 %
// (1093 x 614 logical pixels) each window and all its buttons are on the screen, on every page and
// after every panel and mode that makes it grow; the windows that grow keep so on a 1920 x 1080
// screen at 200 % (960 x 540). Under window managers that draw frames (window_frames.sh: openbox,
// icewm and xfwm4, on screens from 1280 x 720 to 1920 x 1080 at 200 %) every window's whole frame
// lies on the screen with its buttons, and a window reopens where it was closed: at the next start of
// the program, and again and again in one; the main window keeps its normal place through the
// maximised and full-screen states the manager gives it. On two monitors side by side (on_xorg.sh:
// of other sizes, or the second at 200 %) the walk runs on the primary one, a window left on either
// reopens on it, and windows follow a monitor switched off or moved while the program runs.
#include "app/EveryDialog.h"

#include "app/fLayers.h"
#include "app/fMain.h"
#include "data/fAdjacentArea.h"
#include "exchange/fPointImport.h"
#include "exchange/uPointList.h"
#include "model/uMapDoc.h"
#include "support/SpinTyping.h"
#include "support/TestQtApp.h"
#include "support/XWindowManager.h"
#include "ui/uEditGrid.h"
#include "ui/uGuarded.h"
#include "ui/uWindowPos.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

bool Inside(const QWidget* w, const char* cls) {
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (p->inherits(cls)) return true;
    return false;
}

// The boxes a user types into: line edits (an editable combo box's too) and number boxes that are
// shown, enabled and not read-only; not the cell editors of grids.
std::vector<QPointer<QWidget>> EditBoxes(QWidget& window) {
    std::vector<QPointer<QWidget>> boxes;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        if (w->window() != &window || !w->isVisible() || !w->isEnabled()) continue;
        if (Inside(w, "QAbstractItemView") || Inside(w, "QAbstractSpinBox")) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly())
            boxes.emplace_back(e);
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w); s && !s->isReadOnly())
            boxes.emplace_back(s);
    }
    return boxes;
}

// Windows that open while it lives, other than the ones there before: named and closed at once, in
// whatever event loop they run (a modal window's own, a popup menu's).
class TOtherWindows {
public:
    TOtherWindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) Before.insert(w);
        Timer.setInterval(0);
        QObject::connect(&Timer, &QTimer::timeout, [this] { CloseNew(); });
        Timer.start();
    }
    void CloseNew() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || Before.count(w) || w->windowType() == Qt::ToolTip) continue;
            Captions.push_back(w->windowTitle().isEmpty() ? NameOf(w) : w->windowTitle().toStdString());
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
    }
    std::vector<std::string> Captions;

private:
    std::set<QWidget*> Before;
    QTimer Timer;
};

std::string Joined(const std::vector<std::string>& v) {
    std::string r;
    for (const std::string& s : v) r += (r.empty() ? "" : ", ") + s;
    return r.empty() ? "(semmi)" : r;
}

// Calls f on the window as it opens, then on every other page of each of its page controls.
void ForEachPage(QWidget& window, const std::function<void()>& f) {
    f();
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        if (pages->window() != &window) continue;
        const int first = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            if (i == first || !pages->isTabVisible(i) || !pages->isTabEnabled(i)) continue;
            if (!window.isVisible()) window.show();
            pages->setCurrentIndex(i);
            QCoreApplication::processEvents();
            f();
        }
        pages->setCurrentIndex(first);
    }
}

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The control's page in front, in each page control that holds it.
void BringToFront(QWidget* control) {
    for (QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        QWidget* stack = w->parentWidget();
        if (auto* pages = qobject_cast<QTabWidget*>(stack ? stack->parentWidget() : nullptr))
            if (pages->indexOf(w) >= 0) pages->setCurrentIndex(pages->indexOf(w));
    }
}

// Calls f in each state that the case's growing controls give the window, as a user gives them: each
// item of a drop-down list chosen with the arrow keys, each radio button of a group clicked, a switch
// or a panel's button clicked and clicked again, a radio button clicked.
void ForEachGrowth(QWidget& window, const TDialogCase& c, const std::function<void()>& f) {
    for (const std::string& name : c.Grows) {
        auto* control = window.findChild<QWidget*>(QString::fromStdString(name));
        ASSERT_NE(control, nullptr) << c.Caption << ": " << name;
        BringToFront(control);
        Settle();
        const std::string where = std::string(c.Caption) + " / " + name;
        if (auto* box = qobject_cast<QComboBox*>(control)) {
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Home);
            for (int i = 0; i < box->count(); ++i) {
                if (i > 0) QTest::keyClick(box, Qt::Key_Down);
                Settle();
                SCOPED_TRACE(where + ": " + box->currentText().toStdString());
                f();
            }
        } else if (qobject_cast<QGroupBox*>(control)) {
            for (QRadioButton* b : control->findChildren<QRadioButton*>()) {
                if (!b->isVisible() || !b->isEnabled()) continue;
                QTest::mouseClick(b, Qt::LeftButton);
                Settle();
                SCOPED_TRACE(where + ": " + b->text().toStdString());
                f();
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            const int clicks = button->isCheckable() && !qobject_cast<QRadioButton*>(button) ? 2 : 1;
            for (int i = 0; i < clicks; ++i) {
                ASSERT_TRUE(button->isVisible() && button->isEnabled()) << where;
                QTest::mouseClick(button, Qt::LeftButton);
                Settle();
                SCOPED_TRACE(where + ": " + button->text().toStdString());
                f();
            }
        } else {
            ADD_FAILURE() << where << ": no control to grow the window by";
        }
    }
}

// The boxes typed into, so that a walk that finds none fails.
size_t BoxesTyped = 0;

void ExpectEnterInBoxes(QWidget& window, const TDialogCase& c) {
    const std::string where = std::string(c.Caption) + " / " + window.windowTitle().toStdString();
    const std::vector<QPointer<QWidget>> boxes = EditBoxes(window);
    for (const QPointer<QWidget>& box : boxes) {
        if (!window.isVisible()) {
            window.show();
            QCoreApplication::processEvents();
        }
        if (!box || !box->isVisible() || !box->isEnabled()) continue;
        const std::string name = NameOf(box);
        const bool own = std::find(c.OwnEnter.begin(), c.OwnEnter.end(), name) != c.OwnEnter.end();
        QAbstractButton* accept = nullptr;
        for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
            if (*c.EnterPresses && b->objectName().compare(c.EnterPresses, Qt::CaseInsensitive) == 0)
                accept = b;
        if (*c.EnterPresses && !own) {
            EXPECT_NE(accept, nullptr) << where << ": " << c.EnterPresses;
        }
        const bool canAccept = accept && accept->isVisible() && accept->isEnabled();
        TPressed pressed(window);
        TOtherWindows others;
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Return);
        ++BoxesTyped;
        QCoreApplication::processEvents();
        others.CloseNew();
        const std::vector<std::string> wanted =
            own || !canAccept ? std::vector<std::string>{} : std::vector<std::string>{NameOf(accept)};
        EXPECT_EQ(Joined(pressed.Names), Joined(wanted)) << where << ": Enter in " << name;
        // Only the accepting button's own checks and results may open another window.
        if (pressed.Names.empty() || pressed.Names != wanted) {
            EXPECT_EQ(Joined(others.Captions), Joined({})) << where << ": Enter in " << name;
        }
    }
}

// The rectangle of w on the screen that its ancestors leave visible.
QRect VisibleOnScreen(const QWidget* w) {
    QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        r &= QRect(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (p->isWindow()) break;
    }
    return r;
}

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// Under a window manager: the window is framed on the X server, and the manager has carried out the
// program's last request: Qt knows where it stands (in logical pixels, as Qt rounds the server's).
bool Framed(const QWidget& w) {
    if (!w.isVisible()) return false;
    const TXWindow x = XWindowOf(w);
    return x.Viewable && x.Framed && XLogical(w, x.Client) == w.geometry();
}

// And it stands where the program placed it last, in its own frame.
bool Settled(const QWidget& w) {
    return !PlacingPending(&w) && Framed(w);
}

// Waits for it: a bound only turns a window that never settles into a failure.
void ExpectSettled(const QWidget& w, const std::string& where) {
    EXPECT_TRUE(QTest::qWaitFor([&w] { return Settled(w); }, 120000))
        << where << ": the window never settled (visible " << w.isVisible() << ", awaiting its frame "
        << PlacingPending(&w) << ", on the server " << Text(XWindowOf(w).Client) << " viewable "
        << XWindowOf(w).Viewable << " framed " << XWindowOf(w).Framed << " in " << Text(XWindowOf(w).Frame)
        << ", in Qt " << Text(w.geometry()) << ")";
}

// The window's whole frame in the work area: as the X server and its window manager see it (in the
// server's pixels) where there is one, else as Qt does.
void ExpectFrameOnScreen(const QWidget& w, const std::string& where) {
    if (OnXServer()) {
        ExpectSettled(w, where);
        const QRect frame = XWindowOf(w).Frame, work = XWorkArea();
        EXPECT_TRUE(work.contains(frame))
            << where << ": the frame " << Text(frame) << " (at least " << w.minimumWidth() << "x"
            << w.minimumHeight() << " logical) on the work area " << Text(work);
        return;
    }
    const QRect work = w.screen()->availableGeometry();
    EXPECT_TRUE(work.contains(w.frameGeometry()))
        << where << ": the window " << Text(w.frameGeometry()) << " (at least " << w.minimumWidth() << "x"
        << w.minimumHeight() << ") on the work area " << work.width() << "x" << work.height();
}

void ExpectOnScreen(QWidget& window, const TDialogCase& c) {
    const std::string where = std::string(c.Caption) + " / " + window.windowTitle().toStdString();
    const QRect work = window.screen()->availableGeometry();
    ExpectFrameOnScreen(window, where);
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        // A scrolled form's buttons come into view by scrolling; a tab bar's arrows are its own.
        if (b->window() != &window || !b->isVisible() || Inside(b, "QAbstractScrollArea") ||
            Inside(b, "QTabBar"))
            continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_EQ(VisibleOnScreen(b) & work, r)
            << where << ": " << NameOf(b) << " \"" << b->text().toStdString() << "\" at " << r.x() << ","
            << r.y() << " " << r.width() << "x" << r.height();
    }
}

// The runs on small screens: the test's own executable again, with Qt's offscreen platform given
// the screen and its desktop scale.
const char* const SmallScreenChild = "VELM_TEST_SMALL_SCREEN";

// In the parent: runs the test in a child on the screen of the fixture and expects it to pass.
void RunOnScreen(const char* fixture, const char* test) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(SmallScreenChild, "1");
    env.insert("QT_ENABLE_HIGHDPI_SCALING", "1");
    env.insert("QT_QPA_PLATFORM",
               QString("offscreen:configfile=") + VELM_TEST_FIXTURES_DIR + "/app/" + fixture);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                {QString("--gtest_filter=EveryDialog.") + test});
    ASSERT_TRUE(child.waitForFinished(-1));
    const std::string out = child.readAll().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << out;
    EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
}

// In the child: each case's window (the main window too) and its buttons on the screen of the
// logical size, on every page and in every state that its growing controls give it.
void ExpectEveryWindowOnScreen(QSize logical, bool growingOnly) {
    EnsureTestApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->availableGeometry().size(), logical);
    size_t grown = 0;
    for (const TDialogCase& c : EveryDialog()) {
        if (growingOnly && c.Grows.empty()) continue;
        SCOPED_TRACE(c.Caption);
        RunDialogCase(c, [&c, &grown](QWidget& window) {
            // The main window too, at its first start: fresh settings, its designed size too large.
            const QWidget* main = ApplicationMainForm();
            ASSERT_NE(main, nullptr);
            ExpectFrameOnScreen(*main, "the main window");
            const auto check = [&] { ForEachPage(window, [&] { ExpectOnScreen(window, c); }); };
            check();
            const QSize first = window.frameGeometry().size();
            QSize largest = first;
            ForEachGrowth(window, c, [&] {
                check();
                largest = largest.expandedTo(window.frameGeometry().size());
            });
            grown += largest != first;
        });
    }
    // The walk makes windows grow, or it proves nothing.
    EXPECT_GT(grown, 0u);
}

// ---- under a window manager that draws frames (window_frames.sh)

const char* const WindowManagerRun = "VELM_TEST_WINDOW_MANAGER";

const TDialogCase& CaseNamed(const std::string& caption) {
    for (const TDialogCase& c : EveryDialog())
        if (c.Caption == caption) return c;
    throw std::runtime_error(caption);
}

// The case's window opened times over in one run, each time after it was closed.
TDialogCase OpenedTimes(const TDialogCase& once, int times) {
    TDialogCase again = once;
    again.Open = [open = once.Open, times](TDialogRun& r) {
        for (int i = 0; i < times; ++i) open(r);
    };
    return again;
}

// Where a window reopens, to the server's pixel; on a scaled desktop a place counts in logical
// pixels, so within one of the server's at 200 % (two of them to a logical one), and within two at
// 125 % and 150 %, where a logical pixel is a pixel and a fraction. (A window on another monitor than
// the primary one counts at that monitor's scale.)
bool SamePlace(const QRect& a, const QRect& b,
               qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio()) {
    const int slack = ratio == std::round(ratio) ? int(ratio) - 1 : int(std::ceil(ratio));
    return std::abs(a.left() - b.left()) <= slack && std::abs(a.top() - b.top()) <= slack &&
           std::abs(a.right() - b.right()) <= slack && std::abs(a.bottom() - b.bottom()) <= slack;
}

// The window's frame moved by the user through the window manager so that its corner stands at to,
// or as near as the work area leaves the room, and its client sized to size where it is given; its
// frame then.
QRect MovedTo(const QWidget& w, QPoint to, const QRect& work, const std::string& where, QSize size = {}) {
    const TXWindow x = XWindowOf(w);
    const QSize frame = size.isValid() ? size + x.Frame.size() - x.Client.size() : x.Frame.size();
    to.setX(std::clamp(to.x(), work.left(), std::max(work.left(), work.right() + 1 - frame.width())));
    to.setY(std::clamp(to.y(), work.top(), std::max(work.top(), work.bottom() + 1 - frame.height())));
    XMoveFrame(w, to, size);
    EXPECT_TRUE(QTest::qWaitFor([&] { return XWindowOf(w).Frame.topLeft() == to && Settled(w); }, 120000))
        << where << ": not moved to " << to.x() << "," << to.y() << " (" << Text(XWindowOf(w).Frame)
        << ", client " << Text(XWindowOf(w).Client) << ", in Qt " << Text(w.geometry())
        << ", awaiting its frame " << PlacingPending(&w) << ")";
    return XWindowOf(w).Frame;
}

// A dialog closed with Esc, a tool window by the window manager (its close button).
void ClosedByTheUser(QWidget& window, const std::string& where) {
    const QPointer<QWidget> shown(&window);
    if (qobject_cast<QDialog*>(&window))
        QTest::keyClick(&window, Qt::Key_Escape);
    else
        XCloseWindow(window);
    // A window that deletes itself on close is gone then.
    EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown || !shown->isVisible(); }, 120000))
        << where << ": not closed";
}

// The window's frame moved by the user through the window manager, a few pixels up and to the left
// where the work area has the room; its frame then.
QRect MovedByTheUser(const QWidget& w, const std::string& where) {
    ExpectSettled(w, where);
    return MovedTo(w, XWindowOf(w).Frame.topLeft() + QPoint(-24, -16), XWorkArea(), where);
}

// The work area the manager tells for each monitor, as Qt has heard it (the walk reads it, and the
// program places by it).
void ExpectWorkAreasTold(const std::string& where) {
    EXPECT_TRUE(QTest::qWaitFor(
        [] {
            XSync();
            return XWorkAreasTold();
        },
        120000))
        << where << ": the work area told " << Text(XToldWorkArea()) << " on the root window "
        << Text(XRootWindow()) << " is not the monitors' as Qt has them";
}

// Whether the manager lets the user maximise the window, once it has told what it lets the user do.
bool ManagerMaximises(const QWidget& w, const std::string& where) {
    EXPECT_TRUE(QTest::qWaitFor([&w] { return XActionsTold(w); }, 120000))
        << where << ": the manager never told what the user may do to the window";
    return XAllows(w, "_NET_WM_ACTION_MAXIMIZE_VERT");
}

void SkipWithoutWindowManager() {
    EnsureTestApplication();
    if (!std::getenv(WindowManagerRun)) {
        GTEST_SKIP() << "runs under a window manager: tests/app/window_frames.sh";
    }
    ASSERT_TRUE(OnXServer());
    ExpectWorkAreasTold("at the start");
}

} // namespace

TEST(EveryDialog, EnterInEveryBoxPressesTheAcceptingButtonOrNothing) {
    for (const TDialogCase& c : EveryDialog()) {
        SCOPED_TRACE(c.Caption);
        RunDialogCase(c,
                      [&c](QWidget& window) { ForEachPage(window, [&] { ExpectEnterInBoxes(window, c); }); });
    }
    EXPECT_GE(BoxesTyped, EveryDialog().size());
}

// The three faults Enter made: what the user set stays, and only the dialog's own button acts.
TEST(EveryDialog, EnterKeepsWhatTheUserSet) {
    const auto caseNamed = [](const char* caption) -> const TDialogCase& {
        for (const TDialogCase& c : EveryDialog())
            if (std::string(c.Caption) == caption) return c;
        throw std::runtime_error(caption);
    };
    const auto activeMap = [] { return static_cast<TMainForm*>(ApplicationMainForm())->FActiveMap; };
    // Column 4 made "Kód", 2 lines skipped, Enter: the import goes ahead with the roles the user set.
    RunDialogCase(caseNamed("Koordináta-jegyzék import"), [](QWidget& window) {
        auto& form = dynamic_cast<TPointImportForm&>(window);
        ASSERT_TRUE(form.gPreviewContextPopup(3));
        form.pmRole->findChild<QAction*>("miCode")->trigger();
        const std::string roles = PointRolesToText(form.Roles);
        form.seSkip->setFocus();
        TypeIntoSpinBox(form.seSkip, "1");
        QTest::keyClick(form.seSkip, Qt::Key_Return);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(PointRolesToText(form.Roles), roles);
        EXPECT_EQ(roles.substr(roles.rfind(',') + 1), "code");
    });
    // 10 % overlap, Enter: no new print area; the dialog waits for a side.
    RunDialogCase(caseNamed("Csatlakozó nyomtatási terület"), [&activeMap](QWidget& window) {
        auto& form = dynamic_cast<TAdjacentAreaForm&>(window);
        const size_t areas = activeMap()->PrintAreas.size();
        form.seOverlap->setFocus();
        TypeIntoSpinBox(form.seOverlap, "10");
        QTest::keyClick(form.seOverlap, Qt::Key_Return);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.result(), 0);
        EXPECT_EQ(activeMap()->PrintAreas.size(), areas);
    });
    // 30 into the parcels' transparency, Enter: OK takes it; no colour picker opens.
    RunDialogCase(caseNamed("Rétegek és stílusok"), [&activeMap](QWidget& window) {
        auto& form = dynamic_cast<TLayersForm&>(window);
        for (int row = 1; row < form.GLayersFix->RowCount(); ++row)
            if (form.GLayersFix->RowTag(row) == 11) form.SelectRow(row);
        TOtherWindows others;
        form.seTransp->setFocus();
        TypeIntoSpinBox(form.seTransp, "30");
        QTest::keyClick(form.seTransp, Qt::Key_Return);
        others.CloseNew();
        EXPECT_EQ(Joined(others.Captions), Joined({}));
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(activeMap()->Template->LayerByNo(11)->fillTransparency, 30);
    });
}

TEST(EveryDialog, EveryWindowAndItsButtonsFitALaptopScreenAt125Percent) {
    if (!std::getenv(SmallScreenChild))
        return RunOnScreen("screen_1366x768_125.json", "EveryWindowAndItsButtonsFit*");
    ExpectEveryWindowOnScreen({1093, 614}, false);
}

TEST(EveryDialog, GrowingWindowsAndTheirButtonsStayOnAScreenAt200Percent) {
    if (!std::getenv(SmallScreenChild)) return RunOnScreen("screen_1920x1080_200.json", "GrowingWindows*");
    ExpectEveryWindowOnScreen({960, 540}, true);
}

// Windows that their content would make wider than the screen give way: on a 1920 x 1080 screen at
// 200 % and on a 1366 x 768 laptop at 150 %, the coordinate list of the E-ING sample (its layer box as
// wide as the longest layer name) and the main window (its status bar's panels) lie within the work
// area with their buttons, and the layer list still shows the whole names when it drops.
TEST(EveryDialog, WindowsThatTheirContentWouldWidenFitAScreenAt200PercentAndALaptopAt150Percent) {
    if (!std::getenv(SmallScreenChild)) {
        RunOnScreen("screen_1920x1080_200.json", "WindowsThatTheirContentWouldWiden*");
        RunOnScreen("screen_1366x768_150.json", "WindowsThatTheirContentWouldWiden*");
        return;
    }
    EnsureTestApplication();
    TDialogCase c = CaseNamed("Koordináta-jegyzék");
    c.Map = cmEing;
    RunDialogCase(c, [&c](QWidget& window) {
        ExpectFrameOnScreen(*ApplicationMainForm(), "the main window");
        ExpectOnScreen(window, c);
        auto* layers = window.findChild<QComboBox*>("CbLayer");
        ASSERT_NE(layers, nullptr);
        int widest = 0;
        for (int i = 0; i < layers->count(); ++i)
            widest = std::max(widest, layers->fontMetrics().horizontalAdvance(layers->itemText(i)));
        // Narrower than its longest item, its list not.
        EXPECT_LT(layers->width(), layers->minimumSizeHint().width());
        layers->showPopup();
        EXPECT_GE(layers->view()->width(),
                  std::min(widest, window.screen()->availableGeometry().width() - 24));
        layers->hidePopup();
    });
}

// Szkriptek opens at the same width however its editor was left: opened, its editor opened and the
// window closed, it opens again at its width without the editor, in the same run and at the next
// start of the program.
TEST(EveryDialog, TheScriptsWindowOpensAtOneWidthAfterItsEditorWasOpened) {
    const TDialogCase twice = OpenedTimes(CaseNamed("Szkriptek"), 2);
    std::vector<TWindowBounds> places;
    int width = 0, opened = 0;
    for (int start = 0; start < 2; ++start)
        RunDialogCase(
            twice,
            [&](QWidget& window) {
                const std::string where = "opening " + std::to_string(++opened);
                auto* edit = window.findChild<QAbstractButton*>("btnEdit");
                ASSERT_NE(edit, nullptr);
                if (opened == 1) width = window.width();
                EXPECT_EQ(window.width(), width) << where;
                QTest::mouseClick(edit, Qt::LeftButton);
                Settle();
                EXPECT_GT(window.width(), width) << where;
            },
            &places);
    EXPECT_EQ(opened, 4);
}

// Every window at two starts of the program on the same settings: at the first on the screen with
// its buttons (the main window too), then moved by the user and closed; at the second the main
// window and the window stand where they were closed, and on the screen with their buttons on every
// page and in every state that makes the window grow.
TEST(EveryDialog, UnderAWindowManagerEveryWindowLiesOnTheScreenAndReopensWhereItWasClosed) {
    SkipWithoutWindowManager();
    if (IsSkipped() || HasFatalFailure()) return;
    size_t back = 0;
    for (const TDialogCase& c : EveryDialog()) {
        SCOPED_TRACE(c.Caption);
        std::vector<TWindowBounds> places;
        QRect mainClosed, closed;
        bool stored = false;
        for (int start = 0; start < 2; ++start) {
            RunDialogCase(
                c,
                [&](QWidget& window) {
                    const std::string where =
                        std::string(c.Caption) + (start ? " (the second start)" : " (the first start)");
                    QWidget* main = ApplicationMainForm();
                    ASSERT_NE(main, nullptr);
                    ExpectFrameOnScreen(*main, where + ": the main window");
                    const auto check = [&] { ForEachPage(window, [&] { ExpectOnScreen(window, c); }); };
                    if (start == 0) {
                        check();
                        mainClosed = MovedByTheUser(*main, where + ": the main window");
                        // Qt's own windows keep no place.
                        stored = !WindowKey(&window).empty();
                        closed = stored ? MovedByTheUser(window, where) : QRect();
                        return;
                    }
                    ExpectSettled(window, where);
                    // Waited for: a manager may draw a reopened window's title a moment after it framed it.
                    EXPECT_TRUE(QTest::qWaitFor([&] { return SamePlace(XWindowOf(*main).Frame, mainClosed); },
                                                120000))
                        << where << ": the main window at " << Text(XWindowOf(*main).Frame) << ", closed at "
                        << Text(mainClosed);
                    if (stored) {
                        ++back;
                        EXPECT_TRUE(QTest::qWaitFor(
                            [&] { return SamePlace(XWindowOf(window).Frame, closed); }, 120000))
                            << where << ": at " << Text(XWindowOf(window).Frame) << ", closed at "
                            << Text(closed);
                    }
                    check();
                    ForEachGrowth(window, c, check);
                },
                &places);
        }
    }
    EXPECT_GT(back, EveryDialog().size() * 3 / 4);
}

// Windows opened again and again in one run: each reopens where the user moved it, frame for frame,
// closed with Esc (a dialog) or by the window manager (a tool window).
TEST(EveryDialog, UnderAWindowManagerWindowsReopenedByHandStayWhereTheUserLeftThem) {
    SkipWithoutWindowManager();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* caption :
         {"Térkép adatai", "Rétegek és stílusok", "Adattáblák és kódlisták", "Területkimutatás",
          "Területszámítás", "Ellenőrző mérés", "Nyomtatványok", "Tisztítás", "Pont kézi bevitele", "Névjegy",
          "Statisztika", "Szkriptek", "Nyomtatás", "Táblázatos szerkesztés", "Keresés", "Koordináta-jegyzék",
          "Ellenőrzés", "Gyors parancs", "3D nézet"}) {
        SCOPED_TRACE(caption);
        constexpr int Opens = 4;
        const TDialogCase again = OpenedTimes(CaseNamed(caption), Opens);
        int opened = 0;
        QRect left;
        RunDialogCase(again, [&](QWidget& window) {
            const std::string where = std::string(caption) + " #" + std::to_string(opened + 1);
            if (opened++ == 0) {
                // The main window made smaller and moved off the screen's corner first, so that a place
                // counted from it differs from one counted from the screen's: as small as it may be,
                // at its least width as high as its toolbars' rows are there.
                QWidget* main = ApplicationMainForm();
                ExpectSettled(*main, where + ": the main window");
                const QRect work = XWorkArea();
                const auto least = [main] {
                    return (QSizeF(main->minimumSize()) * main->devicePixelRatioF()).toSize();
                };
                const QSize size = least();
                XMoveFrame(*main,
                           work.topLeft() + QPoint(std::max(0, (work.width() - size.width()) / 2 - 8), 10),
                           size);
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] { return XWindowOf(*main).Client.size() == least() && Settled(*main); }, 120000))
                    << where << ": the main window " << Text(XWindowOf(*main).Frame) << ", its least size "
                    << least().width() << "x" << least().height();
                left = MovedByTheUser(window, where);
            } else {
                ExpectSettled(window, where);
                EXPECT_TRUE(SamePlace(XWindowOf(window).Frame, left))
                    << where << ": at " << Text(XWindowOf(window).Frame) << ", left at " << Text(left);
            }
            ClosedByTheUser(window, where);
        });
        EXPECT_EQ(opened, Opens);
    }
}

namespace {
// The window in the state as the manager shows it: maximised, its frame over the whole work area
// (icewm's border beyond it); in full screen, over the whole screen. Qt knows where it stands, to a
// logical pixel on a scaled desktop, as the manager places it where it likes.
bool ShownInState(const QWidget& w, TXState state) {
    if (!w.isVisible()) return false;
    const TXWindow x = XWindowOf(w);
    const QRect logical = XLogical(w, x.Client);
    const int slack = w.devicePixelRatioF() > 1 ? 1 : 0;
    const QRect g = w.geometry();
    if (!x.Viewable || std::abs(logical.left() - g.left()) > slack ||
        std::abs(logical.top() - g.top()) > slack || std::abs(logical.right() - g.right()) > slack ||
        std::abs(logical.bottom() - g.bottom()) > slack)
        return false;
    // (Managers maximise a tool window each in their own way.)
    if (!IsMainWindow(&w)) return state == xsMaximised ? w.isMaximized() : w.isFullScreen();
    return state == xsMaximised ? w.isMaximized() && x.Frame.contains(XWorkArea())
                                : w.isFullScreen() && x.Frame.contains(XScreen());
}

// Qt has heard all the manager told: its answer comes as several events, and Qt takes a state from
// what the server holds when it reads one of them, so a next request sent before Qt has read them all
// would pass unnoticed.
void HeardTheManager() {
    XSync();
    Settle();
}

void ExpectShownInState(const QWidget& w, TXState state, const std::string& where) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return XStates(w) == 1 << state && ShownInState(w, state); }, 120000))
        << where << ": " << (state == xsMaximised ? "not maximised" : "not in full screen") << " at "
        << Text(XWindowOf(w).Frame) << " on the work area " << Text(XWorkArea()) << " (in Qt "
        << Text(w.geometry()) << ", the state " << int(w.windowState()) << ", the client on the server "
        << Text(XWindowOf(w).Client) << ")";
    HeardTheManager();
}

// Back in the normal state, as the manager tells it too, settled in its frame.
void ExpectNormalAt(const QWidget& w, const QRect& frame, const std::string& where) {
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return !w.isMaximized() && !w.isFullScreen() && XStates(w) == 0 && Settled(w) &&
                   SamePlace(XWindowOf(w).Frame, frame);
        },
        120000))
        << where << ": at " << Text(XWindowOf(w).Frame) << ", was at " << Text(frame) << " (the state "
        << int(w.windowState()) << ", told " << XStates(w) << ", framed " << Framed(w)
        << ", awaiting its frame " << PlacingPending(&w) << ", in Qt " << Text(w.geometry()) << ")";
    HeardTheManager();
}

// The stored place of a frame on the server: its corner and its client's size in logical pixels.
TWindowBounds StoredPlaceOf(const QRect& frame, const QSize& client, const std::string& name, bool max) {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QPoint corner = (QPointF(frame.topLeft()) / ratio).toPoint();
    return {name, corner.x(), corner.y(), client.width(), client.height(), max};
}

const TWindowBounds* Record(const std::vector<TWindowBounds>& places, const std::string& name) {
    for (const TWindowBounds& b : places)
        if (b.name == name) return &b;
    return nullptr;
}

std::string Text(const TWindowBounds& b) {
    return b.name + " " + std::to_string(b.x) + "," + std::to_string(b.y) + " " + std::to_string(b.w) + "x" +
           std::to_string(b.h) + (b.max ? " max" : "");
}

// The record as stored, to a logical pixel on a scaled desktop (the primary monitor's, or another's).
void ExpectStored(const std::vector<TWindowBounds>& places, const TWindowBounds& wanted,
                  const std::string& where,
                  qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio()) {
    const TWindowBounds* b = Record(places, wanted.name);
    ASSERT_NE(b, nullptr) << where << ": " << wanted.name << " not stored";
    const int slack = ratio > 1 ? 1 : 0;
    EXPECT_TRUE(std::abs(b->x - wanted.x) <= slack && std::abs(b->y - wanted.y) <= slack &&
                std::abs(b->w - wanted.w) <= slack && std::abs(b->h - wanted.h) <= slack &&
                b->max == wanted.max)
        << where << ": stored " << Text(*b) << ", wanted " << Text(wanted);
}

// The main window made smaller by the user through the manager and moved off the work area's corner
// by offset: as wide as the work area leaves it right of offset, less a few pixels, and as low as its
// toolbars leave it on the rows that width takes, moved down by offset as far as the work area leaves
// the room and a few pixels more; its frame.
QRect MadeSmallerByTheUser(QWidget& main, QPoint offset, const std::string& where) {
    const qreal ratio = main.devicePixelRatioF();
    const QRect work = XWorkArea();
    QPoint corner(work.left() + offset.x(), work.top());
    QSize size(std::max(work.width() - offset.x() - 16, int(std::ceil(main.minimumWidth() * ratio))),
               XWindowOf(main).Client.height());
    for (int step = 0; step < 3; ++step) {
        XMoveFrame(main, corner, size);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const TXWindow x = XWindowOf(main);
                return x.Frame.topLeft() == corner && x.Client.size() == size && Settled(main);
            },
            120000))
            << where << ": " << Text(XWindowOf(main).Frame) << ", not at " << corner.x() << "," << corner.y();
        Settle();
        size.setHeight(int(std::ceil(main.minimumHeight() * ratio)));
        const int frame = XWindowOf(main).Frame.height() - XWindowOf(main).Client.height();
        if (step == 1)
            corner.ry() += std::max(0, std::min(offset.y(), work.height() - size.height() - frame - 8));
    }
    return XWindowOf(main).Frame;
}

// The work area in logical pixels, as stored places count.
QRect LogicalWorkArea() {
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    return {(QPointF(XWorkArea().topLeft()) / ratio).toPoint(),
            (QSizeF(XWorkArea().size()) / ratio).toSize()};
}

// Maximised and restored, or put in full screen and back, by the program or through the manager (as
// a double-click on the title bar or the manager's key does).
struct TStateWay {
    const char* Name;
    std::function<void(QWidget&, bool)> Set;
};
const TStateWay ByTheProgram{"by the program",
                             [](QWidget& w, bool on) { on ? w.showMaximized() : w.showNormal(); }};
const TStateWay ThroughTheManager{"through the window manager",
                                  [](QWidget& w, bool on) { XSetState(w, xsMaximised, on); }};
} // namespace

// The main window keeps its normal place through every state the manager gives it: maximised and
// restored in one run, by the program or through the manager, it stands where it was; closed in full
// screen it stores that place and comes back there; closed maximised it stores the place with max and
// comes back maximised, and where it was once the user restores it.
TEST(EveryDialog, UnderAWindowManagerTheMainWindowKeepsItsNormalPlaceMaximisedAndInFullScreen) {
    SkipWithoutWindowManager();
    if (IsSkipped() || HasFatalFailure()) return;
    std::vector<TWindowBounds> places;
    QRect normal;
    TWindowBounds stored;
    for (int start = 0; start < 4; ++start) {
        const std::string where = "start " + std::to_string(start + 1);
        RunDialogCase(
            CaseNamed("Névjegy"),
            [&](QWidget&) {
                QWidget* main = ApplicationMainForm();
                ASSERT_NE(main, nullptr);
                if (start == 0) {
                    // Made smaller by the user first, off the work area's corner: a place that fits.
                    ExpectSettled(*main, where + ": the main window");
                    const QRect work = XWorkArea();
                    normal = MadeSmallerByTheUser(*main, QPoint(work.width() / 8, work.height() / 6), where);
                    stored = StoredPlaceOf(normal, main->size(), WindowKey(main), false);
                    for (const TStateWay* way : {&ByTheProgram, &ThroughTheManager}) {
                        way->Set(*main, true);
                        ExpectShownInState(*main, xsMaximised, where + ", maximised " + way->Name);
                        way->Set(*main, false);
                        ExpectNormalAt(*main, normal, where + ", restored " + way->Name);
                    }
                    // Closed in full screen.
                    XSetState(*main, xsFullScreen, true);
                    ExpectShownInState(*main, xsFullScreen, where);
                    return;
                }
                if (start == 1) {
                    // Where it was before the full screen; closed maximised through the manager.
                    ExpectNormalAt(*main, normal, where);
                    XSetState(*main, xsMaximised, true);
                    ExpectShownInState(*main, xsMaximised, where);
                    return;
                }
                // Back maximised, and where it was once restored, by the program and then through the
                // manager; the program maximises it again before its close.
                const TStateWay& way = start == 2 ? ByTheProgram : ThroughTheManager;
                ExpectShownInState(*main, xsMaximised, where);
                way.Set(*main, false);
                ExpectNormalAt(*main, normal, where + ", restored " + way.Name);
                if (start == 2) {
                    main->showMaximized();
                    ExpectShownInState(*main, xsMaximised, where);
                }
            },
            &places);
        stored.max = start == 1 || start == 2;
        ExpectStored(places, stored, where);
    }
}

// A tool window closed maximised through the manager reopens where it was before, not maximised, in
// one run as at the next start.
TEST(EveryDialog, UnderAWindowManagerAToolWindowClosedMaximisedReopensInItsNormalPlace) {
    SkipWithoutWindowManager();
    if (IsSkipped() || HasFatalFailure()) return;
    const TDialogCase twice = OpenedTimes(CaseNamed("Koordináta-jegyzék"), 2);
    std::vector<TWindowBounds> places;
    int opened = 0, maximised = 0;
    QRect left;
    for (int start = 0; start < 2; ++start)
        RunDialogCase(
            twice,
            [&](QWidget& window) {
                const std::string where = "opening " + std::to_string(++opened);
                if (opened == 1)
                    left = MovedByTheUser(window, where);
                else
                    ExpectNormalAt(window, left, where);
                if (ManagerMaximises(window, where)) {
                    ++maximised;
                    XSetState(window, xsMaximised, true);
                    ExpectShownInState(window, xsMaximised, where);
                }
                const QPointer<QWidget> shown(&window);
                XCloseWindow(window);
                EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown || !shown->isVisible(); }, 120000))
                    << where << ": not closed";
            },
            &places);
    EXPECT_EQ(opened, 4);
    if (maximised == 0) GTEST_SKIP() << "the window manager does not maximise the tool window";
}

// A main window stored maximised with a place that does not fit this screen (stored on a larger one,
// beyond its right edge, taller than it; the middle of its title on this one, beside which another
// monitor may stand) comes back maximised, and restored its frame lies inside the work area: restored
// by the program or through the manager.
TEST(EveryDialog, UnderAWindowManagerAMainWindowStoredMaximisedOffThisScreenIsRestoredOntoIt) {
    SkipWithoutWindowManager();
    if (IsSkipped() || HasFatalFailure()) return;
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const QRect work = LogicalWorkArea();
    for (const TStateWay* way : {&ByTheProgram, &ThroughTheManager}) {
        const std::string where = std::string("restored ") + way->Name;
        std::vector<TWindowBounds> places = {{"TMainForm", work.left() + work.width() * 9 / 20,
                                              work.top() + work.height() * 4 / 9, work.width() * 15 / 16,
                                              work.height() - 4, true}};
        RunDialogCase(
            CaseNamed("Névjegy"),
            [&](QWidget&) {
                QWidget* main = ApplicationMainForm();
                ASSERT_NE(main, nullptr);
                ExpectShownInState(*main, xsMaximised, where);
                way->Set(*main, false);
                EXPECT_TRUE(QTest::qWaitFor(
                    [&] {
                        return !main->isMaximized() && XStates(*main) == 0 && Settled(*main) &&
                               XWorkArea().contains(XWindowOf(*main).Frame);
                    },
                    120000))
                    << where << ": at " << Text(XWindowOf(*main).Frame) << " on the work area "
                    << Text(XWorkArea());
                // As large as the work area lets it be, in width.
                EXPECT_GE(XWindowOf(*main).Client.width(), int(places[0].w * ratio) - 1) << where;
            },
            &places);
        const TWindowBounds* b = Record(places, "TMainForm");
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(work.contains(QRect(b->x, b->y, b->w, b->h))) << where << ": stored " << Text(*b);
    }
}

// Beside a main window that comes back maximised, big windows stored on a larger screen come back
// inside this one's work area, frame and buttons, and are stored so: the first frame of each kind is
// not the maximised main window's.
TEST(EveryDialog, UnderAWindowManagerBigWindowsStoredOnALargerScreenFitBesideAMaximisedMainWindow) {
    SkipWithoutWindowManager();
    if (IsSkipped() || HasFatalFailure()) return;
    const QRect work = LogicalWorkArea();
    for (const char* caption : {"Térkép adatai", "Rétegek és stílusok", "Nyomtatás", "Koordináta-jegyzék",
                                "Nyomtatványok", "Beállítások", "Területosztás", "Szkriptek"}) {
        SCOPED_TRACE(caption);
        const TDialogCase& c = CaseNamed(caption);
        std::vector<TWindowBounds> places = {
            {"TMainForm", work.left() + 30, work.top() + 20, work.width() - 60, work.height() - 60, true}};
        std::string key;
        for (int start = 0; start < 2; ++start) {
            RunDialogCase(
                c,
                [&](QWidget& window) {
                    QWidget* main = ApplicationMainForm();
                    ASSERT_NE(main, nullptr);
                    ExpectShownInState(*main, xsMaximised, caption);
                    key = WindowKey(&window);
                    ExpectOnScreen(window, c);
                },
                &places);
            ASSERT_FALSE(key.empty());
            // Its place stored on a larger screen.
            if (start == 0) {
                std::erase_if(places, [&](const TWindowBounds& b) { return b.name == key; });
                places.push_back({key, 300, 50, 1800, 1000, false});
            }
        }
        const TWindowBounds* b = Record(places, key);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(work.contains(QRect(b->x, b->y, b->w, b->h))) << "stored " << Text(*b);
    }
}

// ---- on two monitors (tests/support/on_xorg.sh: an X server whose monitors come and go)

namespace {
// The monitors as the server was started with them (VELM_TEST_MONITORS, "DUMMY0=1920x1080+0+0 …"):
// the output, the mode of its size and its place.
struct TMonitorPlace {
    std::string Output, Mode;
    QPoint Pos;
};
std::vector<TMonitorPlace> StartMonitors() {
    std::vector<TMonitorPlace> r;
    const char* env = std::getenv("VELM_TEST_MONITORS");
    std::istringstream words(env ? env : "");
    for (std::string w; words >> w;) {
        const size_t eq = w.find('='), x = w.find('+', eq), y = w.find('+', x + 1);
        if (eq == std::string::npos || x == std::string::npos || y == std::string::npos) continue;
        r.push_back({w.substr(0, eq), "velm_" + w.substr(eq + 1, x - eq - 1),
                     QPoint(std::stoi(w.substr(x + 1, y - x - 1)), std::stoi(w.substr(y + 1)))});
    }
    return r;
}

// The monitors changed as a user's display settings, a docking station or an unplugged cable change
// them.
void Xrandr(const QStringList& args) {
    EXPECT_EQ(QProcess::execute("xrandr", args), 0) << args.join(' ').toStdString();
}

const QScreen* ScreenOf(const TXMonitor& m);

// The program has heard of the monitors that the server shows: count of them, where the server has
// them; and the manager has told their work area, which Qt has heard too.
void ExpectMonitors(size_t count, const std::string& where) {
    EXPECT_TRUE(QTest::qWaitFor(
        [count] {
            XSync();
            const std::vector<TXMonitor> monitors = XMonitors();
            return monitors.size() == count && size_t(QGuiApplication::screens().size()) == count &&
                   std::all_of(monitors.begin(), monitors.end(), [](const TXMonitor& m) {
                       return ScreenOf(m) && ScreenOf(m)->geometry().topLeft() == m.Rect.topLeft();
                   });
        },
        120000))
        << where << ": " << XMonitors().size() << " monitors on the server, "
        << QGuiApplication::screens().size() << " in Qt, not " << count;
    ExpectWorkAreasTold(where);
}

// At the end of a test that changes them, the monitors as the server was started with them.
struct TMonitorsBack {
    TMonitorsBack() = default;
    TMonitorsBack(const TMonitorsBack&) = delete;
    TMonitorsBack& operator=(const TMonitorsBack&) = delete;
    ~TMonitorsBack() {
        const std::vector<TMonitorPlace> start = StartMonitors();
        QStringList args;
        for (const TMonitorPlace& m : start) {
            args << "--output" << QString::fromStdString(m.Output) << "--mode"
                 << QString::fromStdString(m.Mode) << "--pos"
                 << QString("%1x%2").arg(m.Pos.x()).arg(m.Pos.y());
            if (&m == &start.front()) args << "--primary";
        }
        Xrandr(args);
        EXPECT_TRUE(QTest::qWaitFor(
            [&start] {
                XSync();
                const std::vector<TXMonitor> monitors = XMonitors();
                return monitors.size() == start.size() &&
                       std::all_of(start.begin(), start.end(), [&monitors](const TMonitorPlace& p) {
                           return std::any_of(monitors.begin(), monitors.end(), [&p](const TXMonitor& m) {
                               return m.Name == p.Output && m.Rect.topLeft() == p.Pos;
                           });
                       });
            },
            120000));
        ExpectMonitors(start.size(), "the monitors as they were");
    }
};

TXMonitor PrimaryMonitor() {
    for (const TXMonitor& m : XMonitors())
        if (m.Primary) return m;
    return {};
}

// A monitor beside the primary one.
TXMonitor SecondMonitor() {
    for (const TXMonitor& m : XMonitors())
        if (!m.Primary) return m;
    return {};
}

// The monitor as Qt (and so the program) knows it, by its output's name.
const QScreen* ScreenOf(const TXMonitor& m) {
    for (const QScreen* s : QGuiApplication::screens())
        if (s->name().toStdString() == m.Name) return s;
    return nullptr;
}

void SkipWithoutTwoMonitors() {
    SkipWithoutWindowManager();
    if (::testing::Test::IsSkipped() || ::testing::Test::HasFatalFailure()) return;
    if (XMonitors().size() < 2 || StartMonitors().size() < 2) {
        GTEST_SKIP() << "runs on two monitors: tests/support/on_xorg.sh";
    }
    ASSERT_NE(ScreenOf(SecondMonitor()), nullptr);
}

// The window's whole frame in the work area of the monitor, as the server and its manager see it.
bool WholeOn(const QWidget& w, const TXMonitor& m) {
    return XWorkAreaOn(m.Rect).contains(XWindowOf(w).Frame);
}

// The window moved by the user onto the monitor, its frame's corner at offset from the work area's
// (less where the monitor has not the room), and sized there as it was (on a monitor of another
// scale, the toolkit would keep its size in the server's pixels), made smaller where it would come
// nearer than offset to the work area's far edges, though not below its least size; its frame then.
QRect MovedOnto(const QWidget& w, const TXMonitor& m, QPoint offset, const std::string& where) {
    ExpectSettled(w, where);
    const TXWindow x = XWindowOf(w);
    const QRect work = XWorkAreaOn(m.Rect);
    const QSize room = work.size() - (x.Frame.size() - x.Client.size()) - QSize(offset.x(), offset.y()) * 2;
    const qreal ratio = ScreenOf(m) ? ScreenOf(m)->devicePixelRatio() : 1;
    const QSize size = (QSizeF(w.size()) * ratio)
                           .toSize()
                           .boundedTo(room)
                           .expandedTo((QSizeF(w.minimumSize()) * ratio).toSize());
    return MovedTo(w, work.topLeft() + offset, work, where, size == x.Client.size() ? QSize() : size);
}

// The monitor holds the window at its least size (at the monitor's scale) with its frame, as far
// from the work area's edges as MovedOnto keeps it from them at offset: a user can move it there.
bool FitsOn(const QWidget& w, const TXMonitor& m, QPoint offset) {
    const TXWindow x = XWindowOf(w);
    const qreal ratio = ScreenOf(m) ? ScreenOf(m)->devicePixelRatio() : 1;
    const QSize room =
        XWorkAreaOn(m.Rect).size() - (x.Frame.size() - x.Client.size()) - QSize(offset.x(), offset.y()) * 2;
    const QSize least = (QSizeF(w.minimumSize()) * ratio).toSize();
    return least.width() <= room.width() && least.height() <= room.height();
}

} // namespace

// A window left on the other monitor than the main window's reopens there, where it was left: in one
// run and at the next start of the program, beside the main window on the primary monitor and on the
// second.
TEST(EveryDialog, UnderAWindowManagerOnTwoMonitorsAWindowReopensOnTheMonitorItWasLeftOn) {
    SkipWithoutTwoMonitors();
    if (IsSkipped() || HasFatalFailure()) return;
    const TXMonitor first = PrimaryMonitor(), second = SecondMonitor();
    int tried = 0;
    for (const char* caption :
         {"Szkriptek", "Koordináta-jegyzék", "Táblázatos szerkesztés", "Térkép adatai", "Nyomtatás"}) {
        for (const bool mainOnSecond : {false, true}) {
            const std::string what =
                std::string(caption) + (mainOnSecond ? ", the main window on the second monitor" : "");
            SCOPED_TRACE(what);
            const TXMonitor& away = mainOnSecond ? first : second;
            const TDialogCase twice = OpenedTimes(CaseNamed(caption), 2);
            std::vector<TWindowBounds> places;
            int opened = 0, moved = 0;
            QRect left;
            for (int start = 0; start < 2; ++start)
                RunDialogCase(
                    twice,
                    [&](QWidget& window) {
                        const std::string where = what + " #" + std::to_string(++opened);
                        if (opened == 1) {
                            if (mainOnSecond)
                                MovedOnto(*ApplicationMainForm(), second, {30, 20},
                                          where + ": the main window");
                            // (Not onto a monitor too small for it at its scale.)
                            if (FitsOn(window, away, {60, 40})) {
                                ++moved;
                                left = MovedOnto(window, away, {60, 40}, where);
                                EXPECT_TRUE(WholeOn(window, away)) << where << ": at " << Text(left);
                            }
                        } else if (moved) {
                            ExpectSettled(window, where);
                            EXPECT_TRUE(SamePlace(XWindowOf(window).Frame, left, window.devicePixelRatioF()))
                                << where << ": at " << Text(XWindowOf(window).Frame) << ", left at "
                                << Text(left);
                        }
                        ClosedByTheUser(window, where);
                    },
                    &places);
            EXPECT_EQ(opened, 4);
            tried += moved;
        }
    }
    EXPECT_GE(tried, 8);
}

// A place stored on the second monitor for a window larger than it was designed, reaching over the
// monitor's right and lower edges, comes back whole on that monitor against those edges, at its size;
// a place on no monitor (beside the primary monitor, below a lower second one) comes back whole on
// the main window's monitor, though the second is nearer.
TEST(EveryDialog, UnderAWindowManagerOnTwoMonitorsAPlaceOverAMonitorsEdgeComesBackWholeOnIt) {
    SkipWithoutTwoMonitors();
    if (IsSkipped() || HasFatalFailure()) return;
    const TXMonitor first = PrimaryMonitor(), second = SecondMonitor();
    const QRect work = ScreenOf(second)->availableGeometry(),
                firstWork = ScreenOf(first)->availableGeometry();
    const bool belowSecond = firstWork.bottom() > work.bottom() + 200;
    for (const char* caption :
         {"Koordináta-jegyzék", "Térkép adatai", "Szkriptek", "Táblázatos szerkesztés", "Nyomtatás"}) {
        SCOPED_TRACE(caption);
        const TDialogCase& c = CaseNamed(caption);
        std::string key;
        QSize designed, extra;
        RunDialogCase(c, [&](QWidget& window) {
            ExpectSettled(window, caption);
            key = WindowKey(&window);
            designed = window.size();
            extra = window.frameGeometry().size() - window.size();
        });
        ASSERT_FALSE(key.empty());
        const QSize size = (designed + QSize(120, 80)).boundedTo(work.size() - extra - QSize(40, 40));
        const QPoint corner = work.topLeft() + QPoint(work.width(), work.height()) -
                              QPoint(size.width() + extra.width(), size.height() + extra.height()) +
                              QPoint(60, 50);
        for (const bool onNoMonitor : {false, true}) {
            if (onNoMonitor && !belowSecond) continue;
            const std::string where = std::string(caption) + (onNoMonitor ? " stored on no monitor" : "");
            const QPoint stored = onNoMonitor ? QPoint(work.center().x(), work.bottom() + 100) : corner;
            std::vector<TWindowBounds> places = {
                {key, stored.x(), stored.y(), size.width(), size.height(), false}};
            RunDialogCase(
                c,
                [&](QWidget& window) {
                    ExpectSettled(window, where);
                    const TXMonitor& on = onNoMonitor ? first : second;
                    EXPECT_TRUE(WholeOn(window, on)) << where << ": at " << Text(XWindowOf(window).Frame)
                                                     << ", the work area " << Text(XWorkAreaOn(on.Rect));
                    if (onNoMonitor) return;
                    // Against the edges it reached over, by the rounding of a scaled desktop.
                    const QRect frame = XWindowOf(window).Frame, edges = XWorkAreaOn(on.Rect);
                    const int slack = int(std::ceil(window.devicePixelRatioF() * 3));
                    EXPECT_LE(edges.right() - frame.right(), slack) << where << ": at " << Text(frame);
                    EXPECT_LE(edges.bottom() - frame.bottom(), slack) << where << ": at " << Text(frame);
                    if (CanResizeWindow(&window)) {
                        EXPECT_LE(std::abs(window.width() - size.width()), 1)
                            << where << ": " << window.width() << " wide, stored " << size.width();
                        // (at its least size where the monitor leaves it no more)
                        EXPECT_LE(std::abs(window.height() - std::max(size.height(), window.minimumHeight())),
                                  1)
                            << where << ": " << window.height() << " high, stored " << size.height();
                    }
                },
                &places);
        }
    }
}

// The main window and four tool windows on the second monitor, it switched off (as undocking does),
// or moved below the primary one: each window comes whole onto a monitor, its size kept, and is
// stored there as the program ends.
TEST(EveryDialog, UnderAWindowManagerOnTwoMonitorsWindowsOfAMonitorThatGoesComeWholeOntoAnother) {
    SkipWithoutTwoMonitors();
    if (IsSkipped() || HasFatalFailure()) return;
    const TDialogCase four{
        "Koordináta-jegyzék, Táblázatos szerkesztés, Szkriptek, Nyomtatás", cmMinta,
        [](TDialogRun& r) {
            for (const char* action : {"acCoordList", "acTableGrid", "acScripts", "acPrint"})
                r.Trigger(action);
            r.MeetShown("PrintAreaForm");
        },
        ""};
    const TXMonitor first = PrimaryMonitor(), second = SecondMonitor();
    for (const bool switchedOff : {true, false}) {
        const std::string how = switchedOff ? "switched off" : "moved below the first";
        SCOPED_TRACE(how);
        TMonitorsBack back;
        std::vector<TWindowBounds> places;
        std::vector<QRect> areas;
        RunDialogCase(
            four,
            [&](QWidget&) {
                std::vector<QPointer<QWidget>> windows = {ApplicationMainForm()};
                for (const char* name : {"CoordListForm", "TableGridForm", "ScriptsForm", "PrintAreaForm"})
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (w->isVisible() && w->objectName() == name) windows.emplace_back(w);
                ASSERT_EQ(windows.size(), 5u);
                // (in the server's pixels: a window that the toolkit takes onto a monitor of another
                // scale keeps the size it shows)
                std::map<const QWidget*, QSize> sizes;
                int i = 0, moved = 0;
                for (const QPointer<QWidget>& w : windows) {
                    // (Not onto a monitor too small for it at its scale.)
                    const QPoint offset = QPoint(20, 10) + QPoint(30, 20) * i++;
                    if (FitsOn(*w, second, offset)) {
                        ++moved;
                        const QRect frame = MovedOnto(*w, second, offset, NameOf(w) + " " + how);
                        ASSERT_TRUE(WholeOn(*w, second)) << NameOf(w) << " at " << Text(frame);
                    }
                    sizes[w] = XWindowOf(*w).Client.size();
                }
                EXPECT_GE(moved, 4);
                if (switchedOff)
                    Xrandr({"--output", QString::fromStdString(second.Name), "--off"});
                else
                    Xrandr({"--output", QString::fromStdString(second.Name), "--pos",
                            QString("%1x%2").arg(first.Rect.left()).arg(first.Rect.bottom() + 1)});
                ExpectMonitors(switchedOff ? 1 : 2, how);
                const std::vector<TXMonitor> monitors = XMonitors();
                const auto onAMonitor = [&monitors](const QWidget& w) {
                    return std::any_of(monitors.begin(), monitors.end(),
                                       [&w](const TXMonitor& m) { return WholeOn(w, m); });
                };
                for (const QPointer<QWidget>& w : windows) {
                    ASSERT_TRUE(w);
                    EXPECT_TRUE(QTest::qWaitFor([&] { return Settled(*w) && onAMonitor(*w); }, 120000))
                        << NameOf(w) << " " << how << ": at " << Text(XWindowOf(*w).Frame) << ", in Qt "
                        << Text(w->geometry()) << ", the work area " << Text(XWorkAreaOn(XRootWindow()));
                    // Its size where the monitor it came onto holds it.
                    const TXWindow x = XWindowOf(*w);
                    const QSize frame = sizes[w] + x.Frame.size() - x.Client.size();
                    if (std::any_of(monitors.begin(), monitors.end(), [&frame, &x](const TXMonitor& m) {
                            return XWorkAreaOn(m.Rect).contains(x.Frame) &&
                                   frame.width() <= XWorkAreaOn(m.Rect).width() &&
                                   frame.height() <= XWorkAreaOn(m.Rect).height();
                        })) {
                        EXPECT_EQ(x.Client.size(), sizes[w]) << NameOf(w) << " " << how;
                    }
                }
                for (const TXMonitor& m : monitors) {
                    const QScreen* s = ScreenOf(m);
                    if (s) areas.push_back(s->availableGeometry());
                }
            },
            &places);
        // As the program ended: every place whole on a monitor that is there.
        for (const TWindowBounds& b : places) {
            EXPECT_TRUE(std::any_of(areas.begin(), areas.end(),
                                    [&b](const QRect& a) {
                                        return a.contains(
                                            QRect(b.x, b.y, std::max(b.w, 1), std::max(b.h, 1)));
                                    }))
                << how << ": stored " << Text(b);
        }
    }
}

// The main window stored on the second monitor opens there, at that monitor's scale (its client in
// the server's pixels as its stored size at that scale), and stores the same place: at 30 starts of 30.
TEST(EveryDialog, UnderAWindowManagerOnTwoMonitorsTheMainWindowStoredOnTheSecondOpensThereAtItsScale) {
    SkipWithoutTwoMonitors();
    if (IsSkipped() || HasFatalFailure()) return;
    const TXMonitor second = SecondMonitor();
    const QScreen* screen = ScreenOf(second);
    const QRect work = screen->availableGeometry();
    const qreal ratio = screen->devicePixelRatio();
    ASSERT_TRUE(screen->geometry().contains(work)) << Text(screen->geometry()) << " " << Text(work);
    // As large as the monitor leaves it below its top, not below the main window's least size there.
    TWindowBounds stored{"TMainForm",          work.left() + 40,   work.top() + 16,
                         work.width() * 4 / 5, work.height() - 60, false};
    std::vector<TWindowBounds> first = {stored};
    QSize least;
    RunDialogCase(
        CaseNamed("Névjegy"), [&least](QWidget&) { least = ApplicationMainForm()->minimumSize(); }, &first);
    stored.w = std::max(stored.w, least.width());
    stored.h = std::max(stored.h, least.height());
    for (int start = 0; start < 30; ++start) {
        const std::string where = "start " + std::to_string(start + 1);
        std::vector<TWindowBounds> places = {stored};
        RunDialogCase(
            CaseNamed("Névjegy"),
            [&](QWidget&) {
                QWidget* main = ApplicationMainForm();
                ASSERT_NE(main, nullptr);
                ExpectSettled(*main, where);
                EXPECT_EQ(main->screen(), screen) << where;
                EXPECT_EQ(main->devicePixelRatioF(), ratio) << where;
                EXPECT_TRUE(WholeOn(*main, second)) << where << ": at " << Text(XWindowOf(*main).Frame);
                const QSize client = XWindowOf(*main).Client.size();
                EXPECT_LE(std::abs(client.width() - stored.w * ratio), ratio)
                    << where << ": " << Text(XWindowOf(*main).Client);
                EXPECT_LE(std::abs(client.height() - stored.h * ratio), ratio)
                    << where << ": " << Text(XWindowOf(*main).Client);
            },
            &places);
        ExpectStored(places, stored, where, ratio);
        if (HasFailure()) break;
    }
}

// A window maximised and restored again and again, by the program and through the manager, comes back
// each time where the user left it, and closed maximised it stores that place (the main window with
// max): fluxbox maximises and restores one direction after the other, and no frame on the way, as high
// or as wide as the work area, is a normal place.
TEST(EveryDialog, UnderAWindowManagerWindowsMaximisedAndRestoredAgainAndAgainComeBackWhereTheyWere) {
    SkipWithoutWindowManager();
    if (IsSkipped() || HasFatalFailure()) return;
    for (const char* caption : {"Névjegy", "Koordináta-jegyzék", "Térkép adatai"}) {
        SCOPED_TRACE(caption);
        // Beside the about box, the main window.
        const bool main = std::string(caption) == "Névjegy";
        std::vector<TWindowBounds> places;
        TWindowBounds wanted;
        RunDialogCase(
            CaseNamed(caption),
            [&](QWidget& window) {
                QWidget& w = main ? *ApplicationMainForm() : window;
                ExpectSettled(w, caption);
                const QRect work = XWorkArea();
                const QRect normal =
                    main ? MadeSmallerByTheUser(w, QPoint(work.width() / 8, work.height() / 6), caption)
                         : MovedByTheUser(w, caption);
                if (!ManagerMaximises(w, caption)) return;
                wanted = StoredPlaceOf(normal, w.size(), WindowKey(&w), main);
                for (int round = 1; round <= 3; ++round)
                    for (const TStateWay* way : {&ByTheProgram, &ThroughTheManager}) {
                        const std::string where =
                            std::string(caption) + ", round " + std::to_string(round) + ", " + way->Name;
                        way->Set(w, true);
                        ExpectShownInState(w, xsMaximised, where + ", maximised");
                        way->Set(w, false);
                        ExpectNormalAt(w, normal, where + ", restored");
                    }
                ThroughTheManager.Set(w, true);
                ExpectShownInState(w, xsMaximised, std::string(caption) + ", closed maximised");
            },
            &places);
        if (!wanted.name.empty()) ExpectStored(places, wanted, caption);
    }
}
