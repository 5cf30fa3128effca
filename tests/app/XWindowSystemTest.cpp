// The program's windows and what the X server tells them, on an X server of its own without a window
// manager (VelmProgram.XWindowSystem): the test sends a window the events a manager's doings make the
// X server send, at the moment it wants them.
#include "support/TestQtApp.h"
#include "support/XWindowManager.h"
#include "ui/uDesignedSize.h"
#include "ui/uWindowPos.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <string>

namespace {
class XWindowSystem : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestApplication();
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "runs on an X server (VelmProgram.XWindowSystem)";
        InstallWindowWatcher();
        InstallTextFit();
    }
    void TearDown() override {
        RemoveTextFit();
        RemoveWindowWatcher();
    }
};

void Send(const QWidget& w, uint32_t mask, const void* event) {
    using namespace XWindowManagerDetail;
    xcb_send_event(Connection(), 0, static_cast<xcb_window_t>(w.winId()), mask,
                   static_cast<const char*>(event));
    xcb_flush(Connection());
}

// As the X server tells a window that a manager set the keyboard's focus on it.
void GiveKeyboard(const QWidget& w) {
    xcb_focus_in_event_t e{};
    e.response_type = XCB_FOCUS_IN;
    e.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
    e.event = static_cast<xcb_window_t>(w.winId());
    e.mode = XCB_NOTIFY_MODE_NORMAL;
    Send(w, XCB_EVENT_MASK_FOCUS_CHANGE, &e);
}

std::string NameOf(const QWidget* w) {
    return w ? w->metaObject()->className() : "nothing";
}

std::string Text(const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}
} // namespace

// A window that hid while it was active stays the toolkit's focus window: shown again and given the
// keyboard, it is the active window once more, its box taking the keys.
TEST_F(XWindowSystem, AWindowShownAgainAndGivenTheKeyboardIsActiveWithItsBox) {
    QWidget window;
    window.setWindowTitle("Távolság");
    auto* box = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(box);
    const auto active = [&window, box] {
        return QApplication::activeWindow() == &window && QApplication::focusWidget() == box;
    };
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    GiveKeyboard(window);
    ASSERT_TRUE(QTest::qWaitFor(active, 120000)) << NameOf(QApplication::activeWindow()) << " is active";
    window.hide();
    ASSERT_EQ(QGuiApplication::focusWindow(), window.windowHandle());
    EXPECT_EQ(QApplication::activeWindow(), nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    GiveKeyboard(window);
    EXPECT_TRUE(QTest::qWaitFor(active, 120000)) << NameOf(QApplication::activeWindow()) << " is active, "
                                                 << NameOf(QApplication::focusWidget()) << " has the focus";
}

// A manager's word on the place of a window it has not framed (openbox answers the question on the
// frame a window will get so, at the screen's corner), handled only once the window was placed and
// shown, moves nothing: the window stays where it was placed (on two monitors of two scales, the
// toolkit took the word for a move onto the first one and sent the window there).
TEST_F(XWindowSystem, AWordOnTheFrameToComeMovesNoWindow) {
    QWidget window;
    window.setWindowTitle("Próbaablak");
    const QRect place(400, 300, 320, 200);
    window.setGeometry(place);
    xcb_configure_notify_event_t word{};
    word.response_type = XCB_CONFIGURE_NOTIFY;
    word.event = word.window = static_cast<xcb_window_t>(window.winId());
    word.x = 1;
    word.y = 20;
    word.width = 640;
    word.height = 410;
    Send(window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, &word);
    window.show();
    ASSERT_TRUE(HandleEventsSentSoFar(window));
    EXPECT_EQ(window.geometry(), place) << Text(window.geometry());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.geometry(), place) << Text(window.geometry());
    EXPECT_EQ(XWindowOf(window).Client, place) << Text(XWindowOf(window).Client);
}

// The window system tells a window a moment a size below its least one (the size its native window
// was made at, told late): its wrapped texts are not laid out at that width, so its least height does
// not grow for lines it never shows, nor the window with it once its own size is told again.
TEST_F(XWindowSystem, AWindowToldASizeBelowItsLeastKeepsItsHeight) {
    using namespace XWindowManagerDetail;
    QWidget window;
    window.setWindowTitle("Ellenőrző mérés");
    auto* v = new QVBoxLayout(&window);
    auto* note = new QLabel(QString::fromUtf8("A mért pont pontszám-felirata okos felirattá válik, így a "
                                              "pontszáma követi a változást; ha nincs felirata, új felirat "
                                              "készül a pontszám helyén."),
                            &window);
    note->setWordWrap(true);
    v->addWidget(note);
    auto* box = new QLineEdit(&window);
    box->setMinimumWidth(400);
    v->addWidget(box);
    window.resize(440, 120);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto settled = [&] {
        return note->minimumHeight() >= note->heightForWidth(note->width()) &&
               window.height() >= window.minimumHeight() && HandleEventsSentSoFar(window);
    };
    ASSERT_TRUE(QTest::qWaitFor(settled, 120000));
    const QSize size = window.size();
    const int least = window.minimumHeight(), lines = note->minimumHeight();
    const auto tell = [&window](QSize s) {
        const uint32_t values[] = {uint32_t(s.width()), uint32_t(s.height())};
        xcb_configure_window(Connection(), static_cast<xcb_window_t>(window.winId()),
                             XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
        xcb_flush(Connection());
        return HandleEventsSentSoFar(window);
    };
    ASSERT_TRUE(tell(QSize(100, 30)));
    ASSERT_EQ(window.width(), 100);
    // What its resize asked for, handled.
    ASSERT_TRUE(HandleEventsSentSoFar(window));
    EXPECT_EQ(note->minimumHeight(), lines);
    EXPECT_EQ(window.minimumHeight(), least);
    ASSERT_TRUE(tell(size));
    ASSERT_TRUE(HandleEventsSentSoFar(window));
    EXPECT_EQ(window.size(), size) << Text(QRect(QPoint(), window.size()));
}

// The manager carries out the request of the program's growth of a window late: the new size at the
// old place, told after the window was refitted inside the screen (openbox had pushed the grown
// window back onto the screen itself, the refit found it there, and then it moved it back). The
// window is refitted again, its frame whole on the screen.
TEST_F(XWindowSystem, AGrownWindowToldLateAtItsOldPlaceComesBackOntoTheScreen) {
    using namespace XWindowManagerDetail;
    QWidget window;
    window.setWindowTitle("Jelkulcs szerkesztő");
    auto* body = new QWidget(&window);
    body->setMinimumSize(300, 200);
    (new QVBoxLayout(&window))->addWidget(body);
    const QRect screen = window.screen()->availableGeometry();
    window.setGeometry(screen.right() + 1 - 380, 100, 340, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Where the X server has it as the program does, inside the screen.
    const auto inside = [&] {
        const QRect client = XWindowOf(window).Client;
        return HandleEventsSentSoFar(window) && client == window.geometry() && screen.contains(client);
    };
    ASSERT_TRUE(QTest::qWaitFor(inside, 120000));
    const QPoint corner = window.geometry().topLeft();
    body->setMinimumWidth(600);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.width() > 600 && inside(); }, 120000))
        << Text(XWindowOf(window).Client);
    const uint32_t values[] = {uint32_t(corner.x()), uint32_t(corner.y())};
    xcb_configure_window(Connection(), static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(Connection());
    ASSERT_TRUE(HandleEventsSentSoFar(window));
    EXPECT_TRUE(QTest::qWaitFor(inside, 120000)) << Text(XWindowOf(window).Client);
}
