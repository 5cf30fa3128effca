// Sections 106 (display switches), 127 (wheel quick view) and 122 (crosshair cursor) on the
// self-test's test maps: each passes, logs its detail lines and leaves the window's switches,
// view and cursor settings as it found them.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/uCrosshair.h"
#include "model/uTemplate.h"
#include "platform/uAppSettings.h"

#include <QImage>
#include <QTimer>

namespace {

// Each test starts with the neighbour map opened first and the main map last, and only then the
// self-test's run. The tests send a section through RunSection or SectionOutcome and read three
// things afterwards: the returned log lines or outcome text, the form's own fields, and the state
// of the main map behind Map.
class SelfTestDisplayToggles : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        OpenSample("szomszéd", NeighbourTestMap);
        Map = OpenSample("minta", MainTestMap);
        Start();
    }
    // Reads each switch twice, as the form's field and as the checked state of its action, so a
    // section that restores one and forgets the other is caught.
    bool AllSwitchesOn() const {
        return Form->FShowSymbols && Form->FShowLabels && Form->FShowFills && Form->FShowHatches &&
               Form->Action("acShowSymbols")->isChecked() && Form->Action("acShowLabels")->isChecked() &&
               Form->Action("acShowFills")->isChecked() && Form->Action("acShowHatches")->isChecked();
    }
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test. It leaves the tail of a line, such as a pixel count, uncompared.
    static bool StartsWith(const std::string& line, const std::string& head) {
        return line.rfind(head, 0) == 0;
    }

    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestDisplayToggles, SwitchesSectionPassesWithItsCountsAndLeavesTheMap) {
    const TSelfTestMapState before = MapStateOf(*Map);
    const std::vector<std::string> log = RunSection(106);
    // The lines are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(StartsWith(log[0], "     háttérszínű képpontok (minta) minden: ")) << log[0];
    EXPECT_TRUE(StartsWith(log[1], "     háttérszínű képpontok (minta) kitöltéssel: ")) << log[1];
    EXPECT_EQ(log[2], "OK   " + FindSelfTestSection(106)->Title);
    EXPECT_TRUE(AllSwitchesOn());
    EXPECT_EQ(MapStateOf(*Map), before);
}

TEST_F(SelfTestDisplayToggles, SwitchesSectionNeedsBothFillKindsAndEndsWithEverySwitchOn) {
    // Only the hatched layers are changed. Lacking one of the two kinds is enough for the section
    // to refuse, and its message names both.
    for (const auto& layer : Map->Template->Layers)
        if (layer->fill == fmHatch) layer->fill = fmNone;
    EXPECT_EQ(SectionOutcome(106),
              "jelkulcsok, feliratok: nincs színes / sraffozott kitöltésű réteg a sablonban");
    EXPECT_TRUE(AllSwitchesOn());
}

TEST_F(SelfTestDisplayToggles, QuickViewPassesOnTheUsersAndOnThePrintBackground) {
    // The second pass runs on the same form, so it also shows that the first one left nothing that
    // stops a repeat.
    for (const bool printColours : {false, true}) {
        SCOPED_TRACE(printColours);
        Form->FPrintColors = printColours;
        const std::vector<std::string> log = RunSection(127);
        ASSERT_EQ(log.size(), 3u);
        EXPECT_TRUE(StartsWith(log[0], "     gyorsnézet (nagyítás, 1.25x): ")) << log[0];
        EXPECT_TRUE(StartsWith(log[1], "     gyorsnézet (kicsinyítés, 0.64x): ")) << log[1];
        EXPECT_EQ(log[2], "OK   " + FindSelfTestSection(127)->Title);
        // The quick view must be fully over when the section returns: no zoom in progress, no
        // timer left to fire later, and no map image still offered for a preview.
        EXPECT_FALSE(Form->FWheelZooming);
        EXPECT_FALSE(Form->FUiTimer->isActive());
        EXPECT_FALSE(Form->CanPreviewFromMapImage());
    }
    Form->FPrintColors = false;
}

TEST_F(SelfTestDisplayToggles, CrosshairSectionPassesWritesItsPicturesAndPutsTheSettingsBack) {
    // These values have to be set before ApplyCursorSettings, which brings the form in line with
    // them. The checks after the run look for the same ones.
    AppSettings.Cursor = {0, 1, 0x00FF00, true, false};
    AppSettings.AutoSave.on = true;
    Form->ApplyCursorSettings();
    const int32_t snapMask = Form->FTools->SnapMask;
    EXPECT_EQ(SectionOutcome(122), "OK");
    EXPECT_EQ(AppSettings.Cursor.size, 0);
    EXPECT_EQ(AppSettings.Cursor.color, 0x00FF00);
    EXPECT_TRUE(AppSettings.Cursor.auto_);
    EXPECT_FALSE(AppSettings.Cursor.snapCircle);
    EXPECT_TRUE(AppSettings.AutoSave.on);
    EXPECT_EQ(Form->FCursorKind, crCross);
    EXPECT_EQ(ScreenCursorNumber(Form->FMapControl->cursor()), crCross);
    EXPECT_EQ(Form->FTools->SnapMask, snapMask);
    EXPECT_EQ(Form->FTools->Tool, 0);
    const QImage strip(QString::fromStdString(SelfTestSideFile(Form->FSelfTestRunName, "crosshair.png")));
    // The strip is four times as wide as it is high (4 x 328 = 1312). A file that is missing or
    // cannot be read gives an empty image, so this check fails for it too.
    EXPECT_EQ(strip.size(), QSize(1312, 328));
    // QImage does not throw on a missing or undecodable file but becomes null, so one test covers
    // both.
    EXPECT_FALSE(
        QImage(QString::fromStdString(SelfTestSideFile(Form->FSelfTestRunName, "settings_general.png")))
            .isNull());
}

} // namespace
