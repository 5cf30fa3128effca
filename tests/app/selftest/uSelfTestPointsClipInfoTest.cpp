// Sections 48 to 50 (point numbers, the WKT clipboard, the information tools) on the self-test's
// test maps: they pass twice in a row and leave the map, the tools, the snap settings, the
// clipboard switch and the decimals as they found them; a failure does too.
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSample.h"
#include "platform/uAppSettings.h"
#include "platform/uClipboard.h"

#include <QWidget>

namespace {

class SelfTestPointsClipInfo : public SelfTestOnTestMaps {
protected:
    static void Run(int32_t number, TMainForm& form) { FindSelfTestSection(number)->Body(form); }
    // What the sections must put back besides the map.
    struct TToolState {
        int32_t Tool, SnapMask, SnapTolPx, Decimals;
        bool SnapOn, Blocked, MeasureShown, OrthoShown;
        bool operator==(const TToolState&) const = default;
    };
    TToolState ToolState() const {
        const TEditTools& t = *Form->FTools;
        return {t.Tool,
                t.SnapMask,
                t.SnapTolPx,
                AppSettings.Format.decimals,
                t.SnapOn,
                ClipboardBlocked,
                Form->FMeasureForm && Form->FMeasureForm->isVisible(),
                Form->FOrthoInfoForm && Form->FOrthoInfoForm->isVisible()};
    }
};

TEST_F(SelfTestPointsClipInfo, SectionsPassTwiceAndLeaveEverythingAsFound) {
    Form->FTools->SnapOn = false;
    Form->FTools->SnapMask = 3;
    Form->FTools->SnapTolPx = 9;
    AppSettings.Format.decimals = 3;
    ASSERT_TRUE(ClipboardSetTextVerified("a felhasználó szövege"));
    const TSelfTestMapState map = MapStateOf(*Map);
    const TToolState tools = ToolState();
    for (int round = 0; round < 2; ++round)
        for (int32_t section : {48, 49, 50}) {
            EXPECT_EQ(SectionOutcome(section), "OK") << section;
            EXPECT_EQ(MapStateOf(*Map), map) << section;
            EXPECT_EQ(ToolState(), tools) << section;
            EXPECT_EQ(Form->FActiveMap, Map) << section;
        }
    std::string clipboard;
    ClipboardGetTextRetry(clipboard);
    EXPECT_EQ(clipboard, "a felhasználó szövege");
    for (const char* file : {"meres_tavolsag_terulet.png", "meres_lezarva.png", "orto_meretek.png",
                             "measureinfoform.png", "orthoinfoform.png"})
        EXPECT_TRUE(fs::exists(SelfTestSideFile(Form->FSelfTestRunName, file))) << file;
}

TEST_F(SelfTestPointsClipInfo, FailuresAfterTheirFirstStepsLeaveEverythingAsFound) {
    // No used point on layer 6: section 48 fails after adding its points.
    for (auto& obj : Map->Objects)
        if (obj->Layer == 6 && Map->IsPointUsed(obj->Id)) obj->Layer = 7;
    // A map point where section 50 clicks beside the parcel's side: it fails on the window's
    // second row with the window open and snapping switched on.
    const TPtArray r = OpenRingCoords(*Map, *FirstTestParcel(*Map, 4, true));
    const TPt s = OrthoToPoint(r[0], r[1], PtDist(r[0], r[1]) / 2, 0, 1) + (r[2] - r[1]) * 0.3;
    AddSamplePoint(*Map, s, 6, "S1");
    const TSelfTestMapState map = MapStateOf(*Map);
    const TToolState tools = ToolState();
    EXPECT_EQ(FailureOf([&] { Run(48, *Form); }), "részletpontok: nincs töréspont");
    EXPECT_EQ(MapStateOf(*Map), map);
    EXPECT_EQ(FailureOf([&] { Run(50, *Form); }), "távolság + terület: ablak sorai 5");
    EXPECT_EQ(MapStateOf(*Map), map);
    EXPECT_EQ(ToolState(), tools);
}

} // namespace
