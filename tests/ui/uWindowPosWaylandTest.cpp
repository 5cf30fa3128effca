// Window places where the window system tells none (Wayland), on the offscreen platform taken for
// one: a window is fitted into every monitor, and its close keeps the place stored under X and
// stores what is known, its size and the main window's maximised state.
#include "ui/uWindowPos.h"

#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "ui/uGuarded.h"

#include <QCoreApplication>
#include <QDialog>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {
// A desktop of two monitors: 1920 x 1080, and beside it 2560 x 1600 at 200 % (1280 x 800 logical).
const QRect First(0, 0, 1920, 1080), Second(1920, 0, 1280, 800);

void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

class UntoldPlacesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        WindowPosEnabled = true;
        SetPlacesToldOverride(false);
        SetScreenAreasOverride({{First, First}, {Second, Second}});
        InstallWindowWatcher();
    }
    void TearDown() override {
        RemoveWindowWatcher();
        SetScreenAreasOverride({});
        SetPlacesToldOverride(std::nullopt);
        TrackedForms.clear();
        MainRelativeKeys.clear();
        SetApplicationMainForm(nullptr);
    }
    TestSettingsFolder Folder;
};

struct TCase {
    const char* What;
    std::optional<TWindowBounds> Stored; // before the start
    QSize Designed;
    bool Fixed;
    QSize Opens;                        // the size it shows with
    std::function<void(QWidget&)> User; // what the user does while it is shown
    TWindowBounds Kept;                 // the record after its close
};
} // namespace

TEST_F(UntoldPlacesTest, AWindowKeepsItsStoredPlaceAndStoresItsSize) {
    // The frame the platform draws around a dialog: a window fitted into a monitor is fitted with it,
    // and a place is its corner.
    QDialog probe;
    probe.show();
    Settle();
    const QSize frame = probe.frameGeometry().size() - probe.size();
    probe.hide();
    // Into the smaller monitor, a pixel short of its height, as a window that would fill it both ways.
    const QSize fitted = QSize(1280, 799) - frame;
    const auto centred = [&](QSize s) {
        const QSize outer = s + frame;
        return QPoint(1920 - outer.width(), 1080 - outer.height()) / 2;
    };
    const auto drag = [](QSize s) { return [s](QWidget& w) { w.resize(s); }; };
    const auto none = [](QWidget&) {};
    const QPoint at400 = centred({400, 300}), at1500 = centred({1500, 900});
    const TCase cases[] = {
        {"a place stored under X",
         TWindowBounds{"TForm.dlgA", 2300, 200, 640, 480, false},
         {300, 200},
         false,
         {640, 480},
         none,
         {"TForm.dlgA", 2300, 200, 640, 480, false}},
        {"resized by the user",
         TWindowBounds{"TForm.dlgA", 2300, 200, 640, 480, false},
         {300, 200},
         false,
         {640, 480},
         drag({700, 500}),
         {"TForm.dlgA", 2300, 200, 700, 500, false}},
        // Larger than the smaller monitor: fitted to it, its own size stored back.
        {"larger than a monitor",
         TWindowBounds{"TForm.dlgA", 300, 100, 1800, 1000, false},
         {300, 200},
         false,
         fitted,
         none,
         {"TForm.dlgA", 300, 100, 1800, 1000, false}},
        {"fitted, then resized",
         TWindowBounds{"TForm.dlgA", 300, 100, 1800, 1000, false},
         {300, 200},
         false,
         fitted,
         drag({1000, 700}),
         {"TForm.dlgA", 300, 100, 1000, 700, false}},
        {"of fixed size",
         TWindowBounds{"TForm.dlgA", 2500, 600, 0, 0, false},
         {250, 150},
         true,
         {250, 150},
         none,
         {"TForm.dlgA", 2500, 600, 0, 0, false}},
        // None stored: the place the program gives such a window, centred on the first monitor.
        {"none stored",
         std::nullopt,
         {400, 300},
         false,
         {400, 300},
         none,
         {"TForm.dlgA", at400.x(), at400.y(), 400, 300, false}},
        {"designed larger than a monitor, none stored",
         std::nullopt,
         {1500, 900},
         false,
         fitted,
         none,
         {"TForm.dlgA", at1500.x(), at1500.y(), 1500, 900, false}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        AppSettings.WindowBounds.clear();
        if (c.Stored) PutWindowBounds(*c.Stored);
        QDialog d;
        d.setObjectName("dlgA");
        if (c.Fixed)
            d.setFixedSize(c.Designed);
        else
            d.resize(c.Designed);
        d.show();
        Settle();
        EXPECT_EQ(d.size(), c.Opens);
        c.User(d);
        Settle();
        d.hide();
        TWindowBounds kept;
        EXPECT_TRUE(GetWindowBounds("TForm.dlgA", kept));
        EXPECT_EQ(kept, c.Kept);
        TrackedForms.clear();
    }
}

// The main window stored maximised under X opens maximised, and keeps its place and its normal size;
// stored in the normal state, larger than a monitor, it opens fitted and keeps its own size.
TEST_F(UntoldPlacesTest, TheMainWindowKeepsItsPlaceAndItsStateAndIsFittedIntoEveryMonitor) {
    for (const bool max : {true, false}) {
        SCOPED_TRACE(max ? "maximised" : "normal");
        const TWindowBounds stored{"TForm.Main", 2000, 100, 1600, 900, max};
        AppSettings.WindowBounds = {stored};
        QWidget main;
        main.setObjectName("Main");
        SetApplicationMainForm(&main);
        main.resize(1280, 820);
        main.show();
        Settle();
        EXPECT_EQ(main.isMaximized(), max);
        if (!max) {
            EXPECT_EQ(main.frameGeometry().width(), 1280);
            EXPECT_EQ(main.frameGeometry().height(), 799);
        }
        // A near window without a place of its own: counted from the main window's corner.
        RegisterMainRelativeWindow("TForm.dlgNear");
        QDialog near;
        near.setObjectName("dlgNear");
        near.resize(200, 100);
        near.show();
        Settle();
        near.hide();
        TWindowBounds b;
        EXPECT_TRUE(GetWindowBounds("TForm.dlgNear", b));
        EXPECT_EQ(b, (TWindowBounds{"TForm.dlgNear", (main.width() - 200) / 2, 120, 200, 100, false}));
        StoreAllWindowBounds();
        main.hide();
        EXPECT_TRUE(GetWindowBounds("TForm.Main", b));
        EXPECT_EQ(b, stored);
        SetApplicationMainForm(nullptr);
        TrackedForms.clear();
        MainRelativeKeys.clear();
    }
}
