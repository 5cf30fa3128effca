#include "ui/uWindowPos.h"

#include "app/fUcs.h"
#include "app/uVelmApp.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uButtonRow.h"
#include "ui/uColumnWidth.h"
#include "ui/uScrollBody.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

#include <memory>

namespace {
// One 1920 x 1080 screen whose work area leaves 40 pixels for a panel at the bottom.
const QRect Screen(0, 0, 1920, 1080), WorkArea(0, 0, 1920, 1040);

class WindowPosTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        WindowPosEnabled = true;
        SetScreenAreasOverride({{Screen, WorkArea}});
        InstallWindowWatcher();
    }
    void TearDown() override {
        RemoveWindowWatcher();
        SetScreenAreasOverride({});
        TrackedForms.clear();
        MainRelativeKeys.clear();
        SetApplicationMainForm(nullptr);
        WindowPosEnabled = true;
    }
    static void ShowAndSettle(QWidget& w) {
        w.show();
        QCoreApplication::processEvents();
    }
    // A plain window "Main" as the program's main window, its frame at pos.
    static void ShowAsMain(QWidget& main, QPoint pos, QSize size) {
        main.setObjectName("Main");
        SetApplicationMainForm(&main);
        main.move(pos);
        main.resize(size);
        ShowAndSettle(main);
    }
    static TWindowBounds Stored(const std::string& key) {
        TWindowBounds b;
        EXPECT_TRUE(GetWindowBounds(key, b)) << key;
        return b;
    }
    TestSettingsFolder Folder;
};

// A dialog with a key, a designed size and a place Qt would give it.
struct TTestDialog : QDialog {
    explicit TTestDialog(const char* name, QSize size = {300, 200}) {
        setObjectName(name);
        resize(size);
    }
};
// A dialog laid out as the program's are, its form above the closing row: a caption and a panel of
// the given least height, hidden at first; the form marked as one that may scroll, or not.
struct TGrowingDialog : QDialog {
    TGrowingDialog(const char* name, int panelHeight, bool marked = false) {
        setObjectName(name);
        QVBoxLayout* all = nullptr;
        QVBoxLayout* form = marked ? ScrollableColumn(this, all) : (all = new QVBoxLayout(this));
        form->addWidget(new QLabel("Adatok:", this));
        Panel = new QWidget(this);
        Panel->setMinimumSize(400, panelHeight);
        Panel->hide();
        form->addWidget(Panel);
        AddOkCancelRow(this, all, "OK", Ok, Cancel);
    }
    QWidget* Panel;
    QPushButton* Ok = nullptr;
    QPushButton* Cancel = nullptr;
};

// What the window system answers and what the watcher does after it.
void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QRect OnScreen(const QWidget* w) {
    return {w->mapToGlobal(QPoint(0, 0)), w->size()};
}
} // namespace

TEST_F(WindowPosTest, KeysFollowTheFormClass) {
    QDialog plain;
    EXPECT_EQ(WindowKey(&plain), "");
    plain.setObjectName("dlgFind");
    EXPECT_EQ(WindowKey(&plain), "TForm.dlgFind");
    QMessageBox box;
    box.setObjectName("box");
    EXPECT_EQ(WindowKey(&box), "");
    EXPECT_EQ(WindowKey(nullptr), "");
    EXPECT_EQ(RegisterMainRelativeWindow("TQuickCmdForm"), 0);
    EXPECT_EQ(RegisterMainRelativeWindow("tquickcmdform"), 0);
    EXPECT_EQ(RegisterMainRelativeWindow("TOther"), 1);
}

TEST_F(WindowPosTest, StoredPlaceIsClampedIntoTheWorkArea) {
    PutWindowBounds({"TForm.dlgA", 5000, 100, 400, 250, false});
    TTestDialog d("dlgA");
    ShowAndSettle(d);
    EXPECT_EQ(d.frameGeometry().right(), WorkArea.right());
    EXPECT_EQ(d.y(), 100);
    EXPECT_EQ(d.size(), QSize(400, 250));
    EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(d.isVisible());

    // too large for the work area: shrunk to it, moved inside; a pixel short of its height, as a
    // window that fills the work area both ways is one that xfwm4 maximises
    PutWindowBounds({"TForm.dlgB", -50, 900, 3000, 2000, false});
    TTestDialog big("dlgB");
    ShowAndSettle(big);
    EXPECT_EQ(big.frameGeometry(), WorkArea.adjusted(0, 0, 0, -1));
}

TEST_F(WindowPosTest, ADialogTooLargeForTheWorkAreaOpensShrunkIntoIt) {
    // No place stored: the designed size where the screen has the room, else the work area.
    TTestDialog big("dlgTooLarge", {2400, 1200});
    ShowAndSettle(big);
    EXPECT_EQ(big.frameGeometry(), WorkArea.adjusted(0, 0, 0, -1));
    TTestDialog tall("dlgTooTall", {600, 1100});
    ShowAndSettle(tall);
    EXPECT_EQ(tall.width(), 600);
    EXPECT_EQ(tall.frameGeometry().top(), WorkArea.top());
    EXPECT_EQ(tall.frameGeometry().bottom(), WorkArea.bottom());
    TTestDialog fits("dlgFits", {600, 400});
    ShowAndSettle(fits);
    EXPECT_EQ(fits.size(), QSize(600, 400));
    // A least size set for a larger screen gives way to the work area.
    TTestDialog least("dlgLeast", {2100, 1100});
    least.setMinimumSize(2000, 1060);
    ShowAndSettle(least);
    EXPECT_EQ(least.frameGeometry(), WorkArea.adjusted(0, 0, 0, -1));
}

TEST_F(WindowPosTest, WithoutAnyScreenTheDesignedPlaceStays) {
    SetScreenAreasOverride({{QRect(), QRect()}});
    TTestDialog designed("dlgDesigned");
    ShowAndSettle(designed);
    PutWindowBounds({"TForm.dlgC", 5000, 100, 0, 0, false});
    TTestDialog d("dlgC");
    ShowAndSettle(d);
    EXPECT_EQ(d.pos(), designed.pos());
}

TEST_F(WindowPosTest, HidingStoresAndFixedSizeStoresNoSize) {
    TTestDialog sizeable("dlgSizeable");
    ShowAndSettle(sizeable);
    sizeable.move(30, 40);
    sizeable.resize(500, 350);
    sizeable.hide();
    EXPECT_EQ(Stored("TForm.dlgSizeable"), (TWindowBounds{"TForm.dlgSizeable", 30, 40, 500, 350, false}));

    TTestDialog fixed("dlgFixed");
    fixed.setFixedSize(200, 100);
    ShowAndSettle(fixed);
    fixed.move(60, 70);
    fixed.hide();
    EXPECT_EQ(Stored("TForm.dlgFixed"), (TWindowBounds{"TForm.dlgFixed", 60, 70, 0, 0, false}));
    // a stored size never resizes it
    PutWindowBounds({"TForm.dlgFixed2", 60, 70, 500, 400, false});
    TTestDialog fixed2("dlgFixed2");
    fixed2.setFixedSize(200, 100);
    ShowAndSettle(fixed2);
    EXPECT_EQ(fixed2.pos(), QPoint(60, 70));
    EXPECT_EQ(fixed2.size(), QSize(200, 100));

    // a window without key is never stored; a minimised one keeps its record
    QDialog nameless;
    ShowAndSettle(nameless);
    nameless.hide();
    sizeable.show();
    sizeable.showMinimized();
    QCoreApplication::processEvents();
    sizeable.move(900, 900);
    sizeable.hide();
    EXPECT_EQ(AppSettings.WindowBounds.size(), 3u);
    EXPECT_EQ(Stored("TForm.dlgSizeable").x, 30);
}

TEST_F(WindowPosTest, MainWindowClosedMaximisedReopensMaximised) {
    {
        QWidget main;
        ShowAsMain(main, {50, 60}, {700, 500});
        main.showMaximized();
        QCoreApplication::processEvents();
        main.hide();
        EXPECT_EQ(Stored("TForm.Main"), (TWindowBounds{"TForm.Main", 50, 60, 700, 500, true}));
    }
    QWidget again;
    again.setObjectName("Main");
    SetApplicationMainForm(&again);
    ShowAndSettle(again);
    EXPECT_TRUE(again.isMaximized());
    EXPECT_EQ(again.normalGeometry().size(), QSize(700, 500));
    // closed maximised again, it stores the same normal place
    again.hide();
    EXPECT_EQ(Stored("TForm.Main"), (TWindowBounds{"TForm.Main", 50, 60, 700, 500, true}));
}

TEST_F(WindowPosTest, BatchRunsNeitherMoveNorStore) {
    for (const char* option : {"--png=ki.png", "--selftest=1"}) {
        InitWindowPosEnabled({"terkep.velm", option});
        EXPECT_FALSE(WindowPosEnabled);
        PutWindowBounds({"TForm.dlgBatch", 5, 6, 0, 0, false});
        TTestDialog d("dlgBatch");
        ShowAndSettle(d);
        EXPECT_NE(d.pos(), QPoint(5, 6));
        d.move(300, 300);
        d.hide();
        EXPECT_EQ(Stored("TForm.dlgBatch").x, 5);
    }
    InitWindowPosEnabled({"--run=x.pas"});
    EXPECT_TRUE(WindowPosEnabled);
}

TEST_F(WindowPosTest, MainRelativeWindowsFollowTheMainWindow) {
    QWidget main;
    ShowAsMain(main, {100, 100}, {800, 600});
    RegisterMainRelativeWindow("TForm.dlgNear");
    TTestDialog d("dlgNear", {200, 100});
    ShowAndSettle(d);
    EXPECT_EQ(d.pos(), QPoint(100 + 300, 100 + 120));
    d.move(150, 130);
    d.hide();
    EXPECT_EQ(Stored("TForm.dlgNear"), (TWindowBounds{"TForm.dlgNear", 50, 30, 200, 100, false}));
    main.move(400, 300);
    d.setAttribute(Qt::WA_Moved, false);
    RestoreWindowBounds(&d);
    EXPECT_EQ(d.pos(), QPoint(450, 330));
}

TEST_F(WindowPosTest, OwnFormDestroyedWhileShownIsStoredUnderItsClass) {
    auto form = std::make_unique<TUcsForm>();
    EXPECT_EQ(WindowKey(form.get()), "TUcsForm");
    ShowAndSettle(*form);
    form->move(70, 80);
    form.reset();
    EXPECT_EQ(Stored("TUcsForm").x, 70);
    EXPECT_EQ(Stored("TUcsForm").y, 80);
    EXPECT_EQ(AppSettings.WindowBounds.size(), 1u);
}

// A window made larger while shown (a panel shown, a wider mode) comes back into the work area where
// it left it: moved first, its size kept while the work area has the room.
TEST_F(WindowPosTest, AWindowThatGrowsWhileShownMovesBackIntoTheWorkArea) {
    TGrowingDialog d("dlgGrows", 300);
    d.move(100, 900);
    ShowAndSettle(d);
    ASSERT_EQ(d.pos(), QPoint(100, 900));
    d.Panel->show();
    Settle();
    EXPECT_GE(d.height(), 300);
    EXPECT_TRUE(WorkArea.contains(d.frameGeometry())) << d.y() << " " << d.height();
    EXPECT_EQ(d.frameGeometry().bottom(), WorkArea.bottom());
    EXPECT_EQ(d.x(), 100);

    // a tool window widened by its own command at the screen's right edge
    QWidget tool(nullptr, Qt::Tool);
    tool.setObjectName("Tool");
    tool.move(1500, 100);
    tool.resize(400, 300);
    ShowAndSettle(tool);
    tool.resize(920, 300);
    Settle();
    EXPECT_EQ(tool.size(), QSize(920, 300));
    EXPECT_EQ(tool.frameGeometry().right(), WorkArea.right());
    EXPECT_EQ(tool.y(), 100);
}

// Growing past the work area's height, the window shrinks to it: its form scrolls (the one it marks,
// else all above its buttons), its buttons stay on the screen.
TEST_F(WindowPosTest, AWindowThatGrowsPastTheWorkAreaScrollsItsForm) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        TGrowingDialog d(marked ? "dlgMarked" : "dlgUnmarked", 1500, marked);
        ShowAndSettle(d);
        d.Panel->show();
        Settle();
        EXPECT_TRUE(WorkArea.contains(d.frameGeometry())) << d.y() << " " << d.height();
        QWidget* up = d.Panel->parentWidget();
        while (up && !qobject_cast<QScrollArea*>(up)) up = up->parentWidget();
        ASSERT_NE(up, nullptr);
        EXPECT_TRUE(up->isVisible());
        EXPECT_GT(up->height(), 800);
        for (const QWidget* b : {static_cast<QWidget*>(d.Ok), static_cast<QWidget*>(d.Cancel)})
            EXPECT_TRUE(WorkArea.contains(OnScreen(b))) << OnScreen(b).y();
        EXPECT_TRUE(d.Ok->isDefault());
    }
}

// A form that scrolls already gives up more of its height when it is fitted into less room (a frame
// known only after the window was first fitted, a smaller screen).
TEST_F(WindowPosTest, AScrollingFormGivesUpMoreWhenTheRoomShrinks) {
    TGrowingDialog d("dlgRoom", 1500, true);
    d.Panel->show();
    FitScrollingBodies(&d, 900);
    ASSERT_LE(d.minimumSizeHint().height(), 900);
    EXPECT_GT(d.minimumSizeHint().height(), 500);
    FitScrollingBodies(&d, 500);
    EXPECT_LE(d.minimumSizeHint().height(), 500);
}

// A list whose columns widened it for the room the window had (before its frame was known, on a
// larger screen) gives the widening back when the window is fitted into less room.
TEST_F(WindowPosTest, AListWidenedForMoreRoomGivesItBackWhenTheRoomShrinks) {
    QDialog d;
    d.setObjectName("dlgColumns");
    auto* layout = new QVBoxLayout(&d);
    auto* view = new QTableView(&d);
    QStandardItemModel model(3, 2);
    model.setItem(0, 0, new QStandardItem(QString(60, QChar('x'))));
    model.setItem(0, 1, new QStandardItem(QString(200, QChar('y'))));
    view->setModel(&model);
    view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(view);
    ShowAndSettle(d);
    GrowColumnsToContents(view);
    Settle();
    ASSERT_GT(d.minimumSizeHint().width(), 900);
    const QRect small(0, 0, 800, 600), smallWork(0, 0, 800, 560);
    SetScreenAreasOverride({{small, smallWork}});
    FitIntoWorkArea(&d);
    Settle();
    EXPECT_TRUE(smallWork.contains(d.frameGeometry()))
        << d.frameGeometry().x() << "," << d.frameGeometry().y() << " " << d.frameGeometry().width() << "x"
        << d.frameGeometry().height();
    EXPECT_LE(d.minimumWidth(), smallWork.width());
}

// What the user drags, and the main window, keep the size and place they are given.
TEST_F(WindowPosTest, SizesDraggedByTheUserAndTheMainWindowStay) {
    TTestDialog d("dlgDragged", {400, 300});
    d.move(1500, 100);
    ShowAndSettle(d);
    d.windowHandle()->resize(900, 300);
    Settle();
    EXPECT_EQ(d.pos(), QPoint(1500, 100));
    EXPECT_EQ(d.width(), 900);

    QWidget main;
    ShowAsMain(main, {1500, 100}, {400, 300});
    main.resize(900, 300);
    Settle();
    EXPECT_EQ(main.pos(), QPoint(1500, 100));
}

namespace {
// A 1920 x 1080 monitor (a panel at its foot) with a 1280 x 720 one to its right: below the second,
// right of the first, lies no monitor.
const QRect Left(0, 0, 1920, 1080), LeftWork(0, 0, 1920, 1040), Right(1920, 0, 1280, 720);

class TwoMonitorsTest : public WindowPosTest {
protected:
    void SetUp() override {
        WindowPosTest::SetUp();
        SetScreenAreasOverride({{Left, LeftWork}, {Right, Right}});
    }
};
} // namespace

// A stored place comes back on the monitor it lies on, wherever the main window stands; over that
// monitor's edges (stored larger than designed too) it is kept whole on it, at its size; only a place
// on no monitor goes to the main window's monitor, though another is nearer.
TEST_F(TwoMonitorsTest, AStoredPlaceComesBackWholeOnItsOwnMonitor) {
    // What the frame adds to a dialog's client.
    QSize e;
    {
        TTestDialog probe("dlgProbe");
        ShowAndSettle(probe);
        e = probe.frameGeometry().size() - probe.size();
    }
    const QSize client(400, 250), large(500, 300);
    struct TCase {
        const char* Name;
        QPoint Main; // the main window's corner
        TWindowBounds Stored;
        QRect Wanted; // the frame it comes back in
    };
    const TCase cases[] = {
        {"on the other monitor",
         {300, 100},
         {"TForm.dlgM", 2100, 150, 400, 250, false},
         {{2100, 150}, client + e}},
        {"on the first, the main window on the other",
         {2000, 50},
         {"TForm.dlgM", 200, 300, 400, 250, false},
         {{200, 300}, client + e}},
        {"larger than designed, over the right and lower edges",
         {300, 100},
         {"TForm.dlgM", 2900, 600, 500, 300, false},
         {QPoint(3200, 720) - QPoint(large.width() + e.width(), large.height() + e.height()), large + e}},
        {"larger than the monitor",
         {300, 100},
         {"TForm.dlgM", 2000, 150, 1500, 900, false},
         Right.adjusted(0, 0, 0, -1)},
        {"on no monitor",
         {300, 100},
         {"TForm.dlgM", 2400, 900, 400, 250, false},
         {QPoint(1920 - client.width() - e.width(), 1040 - client.height() - e.height()), client + e}},
        {"on no monitor, the main window on the other",
         {2000, 50},
         {"TForm.dlgM", 2400, 900, 400, 250, false},
         {QPoint(2400, 720 - client.height() - e.height()), client + e}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget main;
        ShowAsMain(main, c.Main, {800, 500});
        PutWindowBounds(c.Stored);
        TTestDialog d("dlgM");
        ShowAndSettle(d);
        EXPECT_EQ(d.frameGeometry(), c.Wanted);
        d.hide();
        SetApplicationMainForm(nullptr);
    }
}

// A monitor whose work area the window manager has not told yet (switched on or moved a moment ago,
// Qt gives it none) counts whole until it does: a place stored on it comes back there, at its size,
// and a window shown there stays.
TEST_F(TwoMonitorsTest, AMonitorWhoseWorkAreaIsNotToldYetCountsWhole) {
    SetScreenAreasOverride({{Left, LeftWork}, {Right, QRect(Right.topLeft(), QSize(0, 0))}});
    QWidget main;
    ShowAsMain(main, {300, 100}, {800, 500});
    PutWindowBounds({"TForm.dlgM", 2100, 150, 400, 250, false});
    TTestDialog d("dlgM");
    ShowAndSettle(d);
    EXPECT_EQ(d.frameGeometry().topLeft(), QPoint(2100, 150));
    EXPECT_EQ(d.size(), QSize(400, 250));
    KeepWindowsOnMonitors();
    Settle();
    EXPECT_EQ(d.frameGeometry().topLeft(), QPoint(2100, 150));
    d.hide();
    SetApplicationMainForm(nullptr);
}

// The monitors change while windows are shown: each that no longer lies whole on one goes whole onto
// the nearest, its size kept where it fits, and stores that place; the others stay. A maximised
// window stays maximised, its normal place moved onto the monitors, as its close stores it.
TEST_F(TwoMonitorsTest, WindowsOfAMonitorThatGoesComeWholeOntoAnother) {
    QWidget main;
    ShowAsMain(main, {2000, 50}, {800, 500});
    TTestDialog onRight("dlgOnRight", {400, 250}), onLeft("dlgOnLeft", {400, 250}),
        big("dlgBig", {1200, 700}), maximised("dlgMaximised", {400, 250});
    onRight.move(2700, 400);
    onLeft.move(300, 300);
    big.move(1950, 10);
    maximised.move(2300, 100);
    for (QWidget* w : {static_cast<QWidget*>(&onRight), static_cast<QWidget*>(&onLeft),
                       static_cast<QWidget*>(&big), static_cast<QWidget*>(&maximised)})
        ShowAndSettle(*w);
    maximised.showMaximized();
    Settle();

    // A monitor that is there: nothing moves.
    KeepWindowsOnMonitors();
    EXPECT_EQ(onRight.pos(), QPoint(2700, 400));

    SetScreenAreasOverride({{Left, LeftWork}});
    KeepWindowsOnMonitors();
    Settle();
    // (against the right edge, as their frames leave it)
    const auto rightEdge = [](const QWidget& w) { return 1920 - w.frameGeometry().width(); };
    EXPECT_EQ(main.frameGeometry().topLeft(), QPoint(rightEdge(main), 50));
    EXPECT_EQ(main.size(), QSize(800, 500));
    EXPECT_EQ(onRight.frameGeometry().topLeft(), QPoint(rightEdge(onRight), 400));
    EXPECT_EQ(onRight.size(), QSize(400, 250));
    EXPECT_EQ(onLeft.pos(), QPoint(300, 300));
    const QRect bigThere(QPoint(rightEdge(big), 10), big.frameGeometry().size());
    EXPECT_EQ(big.frameGeometry(), bigThere);
    EXPECT_EQ(big.size(), QSize(1200, 700));
    EXPECT_TRUE(maximised.isMaximized());
    const int onRightX = rightEdge(onRight);
    for (QWidget* w : {static_cast<QWidget*>(&onRight), static_cast<QWidget*>(&maximised)}) w->hide();
    EXPECT_EQ(Stored("TForm.dlgOnRight"),
              (TWindowBounds{"TForm.dlgOnRight", onRightX, 400, 400, 250, false}));
    const TWindowBounds b = Stored("TForm.dlgMaximised");
    EXPECT_TRUE(LeftWork.contains(QRect(b.x, b.y, b.w, b.h)))
        << b.x << "," << b.y << " " << b.w << "x" << b.h;

    // During a self-test or a batch run nothing moves.
    WindowPosEnabled = false;
    SetScreenAreasOverride({{QRect(0, 0, 1280, 720), QRect(0, 0, 1280, 720)}});
    KeepWindowsOnMonitors();
    EXPECT_EQ(big.frameGeometry(), bigThere);
}

// The one work area an X window manager tells over two monitors, less a panel on one: the panel's
// monitor loses it, the other stays whole, also where it is the higher one.
TEST(MonitorWorkAreas, APanelCutsOnlyTheMonitorItStandsOn) {
    struct TCase {
        const char* Name;
        std::vector<QRect> Monitors;
        QRect Desktop;
        std::vector<QRect> Wanted;
    };
    const QRect wide(0, 0, 1920, 1080), low(1920, 0, 1280, 720);
    const TCase cases[] = {
        {"at the foot of the higher", {wide, low}, {0, 0, 3200, 1054}, {{0, 0, 1920, 1054}, low}},
        {"at the foot of the lower",
         {{0, 0, 1280, 720}, {1280, 0, 1920, 1080}},
         {0, 0, 3200, 694},
         {{0, 0, 1280, 694}, {1280, 0, 1920, 1080}}},
        {"at the top of both",
         {wide, low},
         {0, 30, 3200, 1050},
         {{0, 30, 1920, 1050}, {1920, 30, 1280, 690}}},
        {"at the left of the left one", {wide, low}, {60, 0, 3140, 1080}, {{60, 0, 1860, 1080}, low}},
        {"at the right of the right one", {wide, low}, {0, 0, 3160, 1080}, {wide, {1920, 0, 1240, 720}}},
        {"none", {wide, low}, {0, 0, 3200, 1080}, {wide, low}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(MonitorWorkAreas(c.Monitors, c.Desktop), c.Wanted);
    }
}

// Every window goes to the window system with its base size, also one whose least size was set before
// its native window existed and never changed (Szkriptek): without it Qt hands on its "none", which
// a scaled desktop asks as a base of -2 x -2 pixels, and fluxbox opens the window 65,534 pixels square.
TEST_F(WindowPosTest, EveryWindowShowsWithItsBaseSize) {
    QWidget tool(nullptr, Qt::Tool);
    tool.setObjectName("Tool");
    tool.setMinimumSize(300, 300);
    tool.resize(440, 460);
    QDialog unnamed;
    unnamed.setMinimumSize(200, 100);
    for (QWidget* w : {static_cast<QWidget*>(&tool), static_cast<QWidget*>(&unnamed)}) {
        ShowAndSettle(*w);
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_EQ(w->windowHandle()->baseSize(), QSize(0, 0)) << WindowKey(w);
    }
    EXPECT_EQ(tool.size(), QSize(440, 460));
}
