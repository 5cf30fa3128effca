// Every dialog of the program from the keyboard and on a small screen: Enter typed into each edit
// and number box presses the dialog's accepting button or nothing (never a button that opens
// another window, suggests values or picks on the map), and on a 1366 x 768 laptop screen at 125 %
// (1093 x 614 logical pixels) each window and all its buttons are on the screen.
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
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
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

// The run on the laptop screen: the test's own executable again, with Qt's offscreen platform
// given that screen and its desktop scale.
const char* const SmallScreenChild = "VELM_TEST_SMALL_SCREEN";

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
    if (!std::getenv(SmallScreenChild)) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(SmallScreenChild, "1");
        env.insert("QT_ENABLE_HIGHDPI_SCALING", "1");
        env.insert("QT_QPA_PLATFORM", QString("offscreen:configfile=") + VELM_TEST_FIXTURES_DIR +
                                          "/app/screen_1366x768_125.json");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()),
                    {"--gtest_filter=EveryDialog.EveryWindowAndItsButtonsFit*"});
        ASSERT_TRUE(child.waitForFinished(-1));
        const std::string out = child.readAll().toStdString();
        EXPECT_EQ(child.exitCode(), 0) << out;
        EXPECT_NE(out.find("[  PASSED  ] 1 test"), std::string::npos) << out;
        return;
    }
    EnsureTestApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_EQ(screen->availableGeometry().size(), QSize(1093, 614));
    for (const TDialogCase& c : EveryDialog()) {
        SCOPED_TRACE(c.Caption);
        RunDialogCase(c, [&c, screen](QWidget& window) {
            // The main window too, at its first start: fresh settings, its designed size too large.
            const QWidget* main = ApplicationMainForm();
            ASSERT_NE(main, nullptr);
            const QRect f = main->frameGeometry();
            EXPECT_TRUE(screen->availableGeometry().contains(f))
                << "the main window " << f.x() << "," << f.y() << " " << f.width() << "x" << f.height()
                << " (at least " << main->minimumWidth() << "x" << main->minimumHeight() << ")";
            ForEachPage(window, [&] { ExpectOnScreen(window, c); });
        });
    }
}
