// The program's windows and what the X server tells them, on an X server of its own without a window
// manager (VelmProgram.XWindowSystem): the test sends a window the events a manager's doings make the
// X server send, at the moment it wants them.
#include "support/TestQtApp.h"
#include "support/XWindowManager.h"
#include "ui/uWindowPos.h"

#include <QApplication>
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
    }
    void TearDown() override { RemoveWindowWatcher(); }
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
