// The keys as the X server sends them from a keyboard of the layout set on it, under a window manager
// (tests/app/x_keyboard.sh): the keypad's + and − zoom wherever the main window has the focus outside
// a box that types them, what is typed after the orthogonal shape's second vertex goes into its
// distance box, and a menu that is hidden takes no Alt letter.
#include "app/fMain.h"

#include "app/AppTestUtil.h"
#include "app/fOrthoShape.h"
#include "model/uFiles.h"
#include "platform/uAsyncCalls.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "support/TestWait.h"
#include "support/XWindowManager.h"
#include "ui/uComboWidth.h"
#include "ui/uDialogs.h"
#include "ui/uWindowPos.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path SourceRoot = fs::path(VELM_TEST_FIXTURES_DIR) / ".." / "..";

// The keypad's keys by the codes a PC keyboard sends; Num Lock is on (x_keyboard.sh). The main block's
// keys go by the characters they carry, xdotool pressing the key of the layout that carries them.
const QString KpAdd = "86", KpSubtract = "82", KpEnter = "104", KpDecimal = "91", Kp1 = "87", Kp2 = "88",
              Kp5 = "84";

// Polls until done() holds, the program answering the X server meanwhile.
bool Until(const std::function<bool()>& done) {
    QDeadlineTimer deadline(TestWaitMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(5);
    }
    return true;
}

// Keys and clicks from the X server's test extension, as a keyboard and a mouse send them: xdotool's
// words ("key 86", "mousemove 10 20", "click 1" …) in one run, the program answering meanwhile, or
// busy until the last of them has come (a user typing on while it draws).
void X(const QStringList& words, bool answering = true) {
    QProcess xdotool;
    xdotool.start("xdotool", words);
    ASSERT_TRUE(xdotool.waitForStarted()) << "xdotool";
    if (answering)
        ASSERT_TRUE(Until([&xdotool] { return xdotool.state() == QProcess::NotRunning; }));
    else
        ASSERT_TRUE(xdotool.waitForFinished(TestWaitMs));
    EXPECT_EQ(xdotool.exitCode(), 0) << words.join(' ').toStdString() << ": "
                                     << xdotool.readAllStandardError().toStdString();
}

// Where a point of the widget stands on the X screen (the run's scale is 1).
QStringList At(const QWidget* w, QPoint p) {
    const QPoint g = w->mapToGlobal(p);
    return {"mousemove", "--sync", QString::number(g.x()), QString::number(g.y())};
}
QStringList ClickAt(const QWidget* w, QPoint p) {
    return At(w, p) << "click"
                    << "1";
}

// The state the window manager keeps for the window (WM_STATE): 0 withdrawn (or none kept), 1 normal,
// 3 iconic.
uint32_t XWmState(const QWidget& w) {
    using namespace XWindowManagerDetail;
    const xcb_atom_t state = Atom("WM_STATE");
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            Connection(),
            xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(w.winId()), state, state, 0, 1),
            nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// Which of the program's windows the X server has the keyboard focus on, as the manager gave it.
std::string XFocusName(const QWidget& shape) {
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(XWindowManagerDetail::Connection(),
                                  xcb_get_input_focus(XWindowManagerDetail::Connection()), nullptr),
        &std::free);
    if (!reply) return "no answer";
    const auto focus = reply->focus;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && static_cast<xcb_window_t>(w->winId()) == focus)
            return w == &shape ? "the shape's window" : w->objectName().toStdString();
    return "window " + std::to_string(focus);
}

std::string Name(const QWidget* w) {
    if (!w) return "nothing";
    return (w->objectName().isEmpty() ? std::string(w->metaObject()->className())
                                      : w->objectName().toStdString()) +
           " in " + w->window()->objectName().toStdString();
}

class XKeyboard : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestApplication();
        if (!std::getenv("VELM_TEST_KEYBOARD_LAYOUT"))
            GTEST_SKIP() << "runs on an X server with a keyboard layout set: tests/app/x_keyboard.sh";
        ASSERT_TRUE(OnXServer());
        ClearModalAnswers();
    }
    void TearDown() override {
        if (Form) {
            RemoveAsyncCalls(Form.get());
            Form.reset();
            RemoveComboWidthHook();
            RemoveWindowWatcher();
        }
        SetCommandLineParams({});
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }

    // The program started with the sample on its command line as its start-up starts it, its window
    // shown and active.
    void Start(const char* sample) {
        const fs::path copy = Settings.Dir.Path / sample;
        fs::copy_file(SourceRoot / "examples" / sample, copy);
        SetCommandLineParams({copy.string()});
        InitWindowPosEnabled({copy.string()});
        InstallWindowWatcher();
        InstallComboWidthHook();
        Form = std::make_unique<TMainForm>();
        Form->show();
        ASSERT_TRUE(Until([this] {
            return Form->FActiveMap && QApplication::activeWindow() == Form.get() &&
                   XWindowOf(*Form).Viewable && Form->FMapControl->width() > 300;
        })) << "the main window shows and is active";
        ASSERT_EQ(Form->devicePixelRatio(), 1);
    }
    // The focus given to the control by a click in it, as the user gives it, once the server has its
    // window where Qt has it, the control at that point (a window that grew with what was typed into
    // it is laid out and placed anew; the hint of the control the pointer rested on is closed). The
    // layouts that what was typed asked for run first: on a busy machine they may come only after the
    // point is read, and the click lands where the control stood before.
    void ClickInto(QWidget* control, QPoint at) {
        QToolTip::hideText();
        const QWidget* window = control->window();
        EXPECT_TRUE(Until([window, control, at] {
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const TXWindow x = XWindowOf(*window);
            return x.Viewable && x.Framed &&
                   x.Client == QRect(window->mapToGlobal(QPoint(0, 0)), window->size()) &&
                   (QApplication::widgetAt(control->mapToGlobal(at)) == control ||
                    control->isAncestorOf(QApplication::widgetAt(control->mapToGlobal(at))));
        })) << Name(control)
            << " does not stand where Qt has it";
        X(ClickAt(control, at));
        EXPECT_TRUE(Until([control] { return QApplication::focusWidget() == control; }))
            << Name(control) << " has no focus; " << Name(QApplication::focusWidget()) << " has it";
    }
    // A place on the map where a click hits no object (the maps' objects lie in the middle).
    QPoint EmptyMapPlace() const { return {12, Form->FMapControl->height() - 12}; }
    double Zoom() const { return Form->FViewport->Zoom; }
    // The keys pressed, then until the zoom went by the factor (1.5 a step in, 2/3 out).
    void ExpectZoomedBy(const QStringList& keys, double factor, const std::string& where) {
        const double before = Zoom();
        X(QStringList{"key"} + keys);
        EXPECT_TRUE(Until([&] { return std::fabs(Zoom() / before - factor) < 1e-6; }))
            << where << ": " << keys.join(' ').toStdString() << " zoomed by " << Zoom() / before
            << ", not by " << factor;
    }

    TestSettingsFolder Settings;
    std::unique_ptr<TMainForm> Form;
};

// Keypad + and − zoom with the focus on the maps list, the layers list and the map, under every
// layout; the main block's + and − zoom on the map and nowhere else; a number box of a tool window
// takes the keypad's − and digits as typing.
TEST_F(XKeyboard, KeypadPlusAndMinusZoomWhereverTheMainWindowHasTheFocusOutsideABox) {
    Start("minta.velm");
    if (HasFatalFailure()) return;
    QTreeWidget* maps = Form->lvMaps;
    QTreeWidget* layers = Form->lvLayers;
    ASSERT_GT(maps->topLevelItemCount(), 0);
    ASSERT_GT(layers->topLevelItemCount(), 0);
    // The text of the list's current row where it shows, right of its check box.
    const auto rowText = [](QTreeWidget* list) {
        QTreeWidgetItem* row = list->currentItem() ? list->currentItem() : list->topLevelItem(0);
        const QRect r = list->visualItemRect(row).intersected(list->viewport()->rect());
        return list->viewport()->mapTo(list, QPoint(r.left() + r.width() * 2 / 3, r.center().y()));
    };
    const struct {
        const char* Where;
        QWidget* Control;
        QPoint At;
    } places[] = {
        {"the maps list", maps, rowText(maps)},
        {"the layers list", layers, rowText(layers)},
        {"the map", Form->FMapControl, EmptyMapPlace()},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.Where);
        ClickInto(p.Control, p.At);
        ExpectZoomedBy({KpAdd}, 1.5, p.Where);
        ExpectZoomedBy({KpSubtract}, 0.6666666865348816, p.Where);
        ExpectZoomedBy({KpAdd, KpAdd}, 2.25, p.Where);
        // The main block's + and − zoom only on the map: in a list the keypad's + after them zooms once.
        const bool onMap = p.Control == Form->FMapControl;
        ExpectZoomedBy({"plus", KpAdd}, onMap ? 2.25 : 1.5, p.Where);
        ExpectZoomedBy({"minus", KpSubtract}, onMap ? 0.4444444635179308 : 0.6666666865348816, p.Where);
        EXPECT_EQ(QApplication::focusWidget(), p.Control) << Name(QApplication::focusWidget());
    }

    // The print window's rotation box: the keypad's − and digits are typed, the map stays.
    Form->Action("acPrint")->trigger();
    ASSERT_TRUE(Until([this] { return Form->FPrintForm && XWindowOf(*Form->FPrintForm).Framed; }));
    auto* rotation = Form->FPrintForm->findChild<QAbstractSpinBox*>("seRot");
    ASSERT_NE(rotation, nullptr);
    auto* text = rotation->findChild<QLineEdit*>();
    ASSERT_NE(text, nullptr);
    ClickInto(rotation, text->geometry().center());
    const double zoom = Zoom();
    X({"key", "ctrl+a", KpSubtract, Kp1, Kp5, KpAdd});
    EXPECT_TRUE(Until([text] { return text->text() == "-15+"; })) << text->text().toStdString();
    EXPECT_EQ(Zoom(), zoom);
    // Elsewhere in the tool window the keypad zooms, as the main window's other keys act there.
    auto* transparent = Form->FPrintForm->findChild<QWidget*>("chkTransparent");
    ASSERT_TRUE(transparent && transparent->isVisible());
    ClickInto(transparent, transparent->rect().center());
    ExpectZoomedBy({KpAdd}, 1.5, "the print window's check box");
    Form->FPrintForm->close();

    // An open menu and a modal window keep the keypad: the Esc after it closes them, and the map stays.
    ClickInto(Form->FMapControl, EmptyMapPlace());
    const double before = Zoom();
    QMenu* view = Form->MainMenu->findChild<QMenu*>("mnuView");
    X({"key", "alt+n"});
    ASSERT_TRUE(Until([view] { return QApplication::activePopupWidget() == view; }));
    X({"key", KpAdd, "Escape"});
    EXPECT_TRUE(Until([] { return !QApplication::activePopupWidget(); }));
    EXPECT_EQ(Zoom(), before);
    X({"key", "Escape"});
    ASSERT_TRUE(Until([this] { return QApplication::focusWidget() == Form->FMapControl; }));
    bool shown = false;
    QTimer modal;
    QObject::connect(&modal, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (shown || !box || QApplication::activeWindow() != box) return;
        shown = true;
        X({"key", KpAdd, "Escape"});
        EXPECT_TRUE(Until([box] { return !box->isVisible(); })) << box->windowTitle().toStdString();
    });
    modal.start(10);
    Form->Action("acAbout")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Zoom(), before);
}

// Rajz › Ortogonális alakzat: A and B clicked, the pointer moved off B to show the direction, and the
// length typed at once (main-row or keypad digits, the decimal comma) with Enter: the side is added,
// in Vonallánc mode as in Poligon mode, whether the keys come before the window manager has given the
// window the keyboard or after.
TEST_F(XKeyboard, TheOrthoShapeDistanceBoxTakesWhatIsTypedAfterTheSecondVertex) {
    Start("minta.velm");
    if (HasFatalFailure()) return;
    TMapDoc* map = nullptr;
    {
        auto blank = MakeMap("Üres");
        map = blank.get();
        Form->RegisterOpenedMap(std::move(blank));
    }
    ASSERT_EQ(Form->FActiveMap, map);
    Form->FViewport->Zoom = 10; // ten pixels a metre
    Form->InvalidateMap();
    const struct {
        const char* Name;
        bool Polygon;
        QStringList Keys;
        bool WaitForTheBox; // the keys typed once the box has the keyboard, else while the program is busy
    } cases[] = {
        {"main row, polygon", true, {"1", "2", "comma", "5", "Return"}, false},
        {"keypad, polyline", false, {Kp1, Kp2, KpDecimal, Kp5, KpEnter}, false},
        {"main row, polyline, the box given the keyboard", false, {"1", "2", "comma", "5", "Return"}, true},
        {"keypad, polygon, the box given the keyboard", true, {Kp1, Kp2, KpDecimal, Kp5, KpEnter}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Form->Action("acToolOrthoShape")->trigger();
        TOrthoShapeForm* shape = Form->FOrthoShapeForm;
        ASSERT_NE(shape, nullptr);
        (c.Polygon ? shape->rbPolygon : shape->rbPolyline)->setChecked(true);
        ASSERT_TRUE(Until([shape] { return XWindowOf(*shape).Viewable; }));
        const size_t steps = map->UndoStack.size();
        const QWidget* view = Form->FMapControl;
        // A, B and the pointer left of them where the shape's window does not cover the map.
        const QRect covered = XWindowOf(*shape).Frame.adjusted(-10, -10, 10, 10);
        QPoint a(-1, -1);
        for (int y = 120; y < view->height() - 20 && a.x() < 0; y += 20)
            for (int x = 20; x + 220 < view->width() && a.x() < 0; x += 20)
                if (!QRect(view->mapToGlobal(QPoint(x, y - 100)), QSize(220, 120)).intersects(covered))
                    a = QPoint(x, y);
        ASSERT_GE(a.x(), 0) << "the shape's window covers the map";
        const QPoint b = a + QPoint(200, 0), left = b - QPoint(0, 100);
        QStringList clicks = ClickAt(view, a) + ClickAt(view, b) + At(view, left);
        if (c.WaitForTheBox) {
            X(clicks);
            EXPECT_TRUE(Until([shape] {
                return QApplication::activeWindow() == shape && QApplication::focusWidget() == shape->edDist;
            })) << Name(QApplication::focusWidget())
                << " has the focus; the X focus on " << XFocusName(*shape) << "; "
                << Form->FTools->PendingPointCount() << " vertices; Qt's focus window "
                << (QGuiApplication::focusWindow()
                        ? QGuiApplication::focusWindow()->objectName().toStdString()
                        : "none");
            X(QStringList{"key"} + c.Keys);
        } else {
            X(clicks << "key" << c.Keys, false);
        }
        ASSERT_TRUE(Until([this] { return Form->FTools->PendingPointCount() == 3; }))
            << Form->FTools->PendingPointCount() << " vertices; the box holds \""
            << shape->edDist->text().toStdString() << "\"; status: " << Form->StatusPanelText(3);
        const TVertex& o = Form->FTools->Vertices[1];
        const TVertex& n = Form->FTools->Vertices[2];
        EXPECT_NEAR(std::hypot(n.X - o.X, n.Y - o.Y), 12.5, 1e-9);
        // Left of A → B, in map axes north.
        EXPECT_NEAR(n.X, o.X, 1e-9);
        EXPECT_GT(n.Y, o.Y);
        EXPECT_EQ(shape->edDist->text(), "");
        EXPECT_TRUE(map->Objects.empty());
        EXPECT_EQ(map->UndoStack.size(), steps);
        EXPECT_NE(Form->StatusPanelText(3), "A poligonhoz legalább 3 töréspont kell.");
        // The window goes with the tool; it is shown again once the manager has withdrawn it, as a
        // client must wait before it maps a window again.
        Form->SelectTool(0);
        ASSERT_TRUE(Until([shape] { return XWmState(*shape) == 0; }));
    }
}

// Alt and a menu's letter opens that menu at every press, and a menu that is hidden takes no Alt
// letter: on the E-ING sample (Társasház hidden) every Alt+T opens Terület, on a condominium map
// (Terület, Vázrajz and E-ING hidden) every Alt+T opens Társasház, and where a letter's menus are all
// hidden the key leaves the keyboard where it was.
TEST_F(XKeyboard, AltAndAMenusLetterOpensTheShownMenuAtEveryPress) {
    Start("eing_minta.velm");
    if (HasFatalFailure()) return;
    ClickInto(Form->FMapControl, EmptyMapPlace());
    const auto press = [this](const char* key, QMenu* opens, const std::string& where) {
        SCOPED_TRACE(where + ", " + key);
        if (opens) {
            X({"key", key});
            EXPECT_TRUE(Until([opens] { return QApplication::activePopupWidget() == opens; }))
                << opens->objectName().toStdString() << " is not open; "
                << Name(QApplication::activePopupWidget()) << " is, the focus on "
                << Name(QApplication::focusWidget());
            X({"key", "Escape", "Escape"});
        } else {
            // Nothing opens: the zoom key after it still reaches the map.
            const double before = Zoom();
            X({"key", key, KpAdd});
            EXPECT_TRUE(Until([&] { return std::fabs(Zoom() / before - 1.5) < 1e-6; }));
        }
        EXPECT_TRUE(Until([this] {
            return !QApplication::activePopupWidget() && QApplication::focusWidget() == Form->FMapControl;
        })) << Name(QApplication::activePopupWidget())
            << " is open, the focus on " << Name(QApplication::focusWidget());
    };
    const auto pressTwice = [&press](const char* key, QMenu* opens, const std::string& where) {
        for (int i = 0; i < 2; ++i) press(key, opens, where + " #" + std::to_string(i + 1));
    };
    pressTwice("alt+t", Form->mnuArea, "E-ING");
    pressTwice("alt+e", Form->mnuEing, "E-ING");
    pressTwice("alt+v", Form->mnuSketch, "E-ING");
    pressTwice("alt+f", Form->MainMenu->findChild<QMenu*>("mnuFile"), "E-ING");

    {
        TTemplate condo;
        condo.LoadFromFile((SourceRoot / "resources" / "sablonok" / "tarsashaz.velms").string());
        auto map = std::make_unique<TMapDoc>();
        map->NewFromTemplate(&condo);
        map->Name = "Társasház";
        Form->RegisterOpenedMap(std::move(map));
    }
    ASSERT_TRUE(Form->mnuCondo->menuAction()->isVisible());
    pressTwice("alt+t", Form->mnuCondo, "condominium");
    pressTwice("alt+e", nullptr, "condominium");
    pressTwice("alt+v", nullptr, "condominium");

    // A map of the general template: no menu of T.
    Form->RegisterOpenedMap(MakeMap("Általános"));
    ASSERT_FALSE(Form->mnuArea->menuAction()->isVisible());
    ASSERT_FALSE(Form->mnuCondo->menuAction()->isVisible());
    pressTwice("alt+t", nullptr, "general");
    pressTwice("alt+e", nullptr, "general");
}

} // namespace
