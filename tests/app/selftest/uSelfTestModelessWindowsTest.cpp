// The modeless windows and window positions sections on the test maps: each logs OK with its detail
// lines and leaves the map, its windows, the list's settings and the stored window places as it
// found them.
#include "app/selftest/SelfTestMapsFixture.h"
#include "checks/fCheck.h"
#include "data/fTableGrid.h"
#include "edit/fCoordList.h"
#include "model/uChangeState.h"
#include "platform/uAppSettings.h"
#include "ui/uWindowPos.h"

#include <QApplication>

namespace {

// Runs one numbered self-test section per test on the map that SetUp opens, then compares the
// state around it with copies taken before the run. The log that RunSection returns is judged by
// its last line, which must be OK plus the section's title, while detail lines are looked up as
// substrings at any position.
class SelfTestModelessWindows : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Main = StartOnTestMaps();
    }
    bool LogHas(const std::vector<std::string>& log, const std::string& part) const {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != l.npos; });
    }
    TMapDoc* Main = nullptr;
};

TEST_F(SelfTestModelessWindows, TheWindowsPassAndCloseWithTheMapAsItWas) {
    // These copies must be taken before RunSection, since the checks below compare the live map
    // and settings with them.
    const TSelfTestMapState before = MapStateOf(*Main);
    const TSettingsCoordList settings = AppSettings.CoordList;
    const bool hadBaseline = Main->HasBaseline();
    const std::string changeType = GetChangeType(*Main);
    const std::vector<std::string> log = RunSection(6);
    // Stops the test here on an empty log, because back() on an empty vector is undefined.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "OK   " + FindSelfTestSection(6)->Title) << log.back();
    for (const char* detail :
         {"táblázat: rendezés", "koordináta-jegyzék: export", "koordináta-jegyzék: rendezés",
          "rétegműveletek:", "párhuzamos: többszörözés", "ellenőrzés: ugrás"})
        EXPECT_TRUE(LogHas(log, detail)) << detail;
    EXPECT_EQ(MapStateOf(*Main), before);
    EXPECT_EQ(AppSettings.CoordList.cols, settings.cols);
    EXPECT_EQ(AppSettings.CoordList.sep, settings.sep);
    EXPECT_EQ(AppSettings.CoordList.xFirst, settings.xFirst);
    EXPECT_EQ(Main->HasBaseline(), hadBaseline);
    EXPECT_EQ(GetChangeType(*Main), changeType);
    EXPECT_EQ(Main->SelectedCount(), 0);
    // Lets queued events run first, so the instance checks see the state after any pending window
    // work.
    QApplication::processEvents();
    EXPECT_EQ(TableGridFormInstance(), nullptr);
    EXPECT_EQ(CoordListFormInstance(), nullptr);
    EXPECT_EQ(CheckFormInstance(), nullptr);
}

TEST_F(SelfTestModelessWindows, WindowPlacesPassAndTheStoreIsPutBack) {
    const TWindowBounds kept{"TKeptForm", 10, 20, 300, 200, false};
    // A single known entry makes a lost, changed or added window place show up in the comparison.
    AppSettings.WindowBounds = {kept};
    WindowPosEnabled = false;
    InstallWindowWatcher();
    const std::vector<std::string> log = RunSection(67);
    // Removed before the ASSERT, which returns from the test on failure and would leave the
    // watcher installed.
    RemoveWindowWatcher();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "OK   " + FindSelfTestSection(67)->Title) << log.back();
    EXPECT_EQ(AppSettings.WindowBounds, std::vector<TWindowBounds>{kept});
    EXPECT_FALSE(WindowPosEnabled);
}

} // namespace
