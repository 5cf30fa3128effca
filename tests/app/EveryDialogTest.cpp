// Every dialog of the program from the keyboard and on small screens: Enter typed into each edit
// and number box presses the dialog's accepting button or nothing (never a button that opens
// another window, suggests values or picks on the map), and on a 1366 x 768 laptop screen at 125 %
// (1093 x 614 logical pixels) each window and all its buttons are on the screen, on every page and
// after every panel and mode that makes it grow; the windows that grow keep so on a 1920 x 1080
// screen at 200 % (960 x 540).
#include "app/EveryDialog.h"

#include "app/fLayers.h"
#include "app/fMain.h"
#include "data/fAdjacentArea.h"
#include "exchange/fPointImport.h"
#include "exchange/uPointList.h"
#include "model/uMapDoc.h"
#include "support/SpinTyping.h"
#include "support/TestQtApp.h"
#include "ui/uEditGrid.h"
#include "ui/uGuarded.h"

#include <QAbstractButton>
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
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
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

void ExpectOnScreen(QWidget& window, const TDialogCase& c) {
    const std::string where = std::string(c.Caption) + " / " + window.windowTitle().toStdString();
    const QRect work = window.screen()->availableGeometry();
    EXPECT_TRUE(work.contains(window.frameGeometry()))
        << where << ": the window " << window.frameGeometry().x() << "," << window.frameGeometry().y() << " "
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " (at least "
        << window.minimumWidth() << "x" << window.minimumHeight() << ") on the work area " << work.width()
        << "x" << work.height();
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
        RunDialogCase(c, [&c, &grown, screen](QWidget& window) {
            // The main window too, at its first start: fresh settings, its designed size too large.
            const QWidget* main = ApplicationMainForm();
            ASSERT_NE(main, nullptr);
            const QRect f = main->frameGeometry();
            EXPECT_TRUE(screen->availableGeometry().contains(f))
                << "the main window " << f.x() << "," << f.y() << " " << f.width() << "x" << f.height()
                << " (at least " << main->minimumWidth() << "x" << main->minimumHeight() << ")";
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
