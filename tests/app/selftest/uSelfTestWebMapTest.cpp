// Section 147 (the web background map) on the self-test's main map: it passes offline, never
// calling the HTTP client, and puts the web-map settings, the view and the temporary folder back.
#include "app/selftest/SelfTestMapsFixture.h"

#include "app/fWebMapPick.h"
#include "edit/uEditTools.h"
#include "model/uTemplateStore.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "platform/uHttpGet.h"
#include "platform/uWebMap.h"
#include "raster/uTileCache.h"
#include "raster/uWebMapRender.h"
#include "raster/uWmsImage.h"
#include "support/TestWait.h"

#include <cstdlib>

class SelfTestWebMap : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        setenv("TEMP", Temp.Path.c_str(), 1);
        const fs::path factory = fs::path(FactoryTemplateFolder()) / "webmaps.xml";
        fs::copy_file(Resources() / "sablonok" / "webmaps.xml", factory);
        ReloadFactoryWebMapDefs(factory.string());
        Map = OpenSample("önteszt", MainTestMap);
        StartSelfTest(Map);
    }
    void TearDown() override {
        EXPECT_TRUE(GetTileCache()->WaitIdle(TestWaitMs));
        EXPECT_TRUE(GetWmsLoader()->WaitIdle(TestWaitMs));
        GetTileCache()->Reset();
        GetWmsLoader()->Reset();
        WebMapPickHook = nullptr;
        unsetenv("TEMP");
        UseEovCorrectionGrid = true;
        SelfTestMapsTest::TearDown();
    }
    // The user's own web-map settings, which the section must give back.
    void SetUserSettings() {
        ResetWebMapDef(Own);
        Own.Id = "u1";
        Own.Name = "A felhasználóé";
        Own.Url = "https://csempe.velm-onteszt.invalid/{z}/{x}/{y}.png";
        TSettingsWebMaps& w = AppSettings.WebMaps;
        w.Sources = {Own};
        w.current = "u1";
        w.enabled = false;
        w.opacity = 80;
        w.gray = true;
        w.grid = false;
        w.Shifts = {{"u1", 1.5, -2.25}};
        Centre = Form->FViewport->Center;
        Zoom = Form->FViewport->Zoom;
    }
    void ExpectPutBack() const {
        const TSettingsWebMaps& w = AppSettings.WebMaps;
        ASSERT_EQ(w.Sources.size(), 1u);
        EXPECT_EQ(w.Sources[0].Id, "u1");
        EXPECT_EQ(w.Sources[0].Url, Own.Url);
        EXPECT_EQ(w.current, "u1");
        EXPECT_FALSE(w.enabled);
        EXPECT_EQ(w.opacity, 80);
        EXPECT_TRUE(w.gray);
        EXPECT_FALSE(w.grid);
        EXPECT_FALSE(UseEovCorrectionGrid);
        EXPECT_EQ(w.Shifts, (TWebMapShiftArray{{"u1", 1.5, -2.25}}));
        EXPECT_EQ(Form->FViewport->Center, Centre);
        EXPECT_EQ(Form->FViewport->Zoom, Zoom);
        EXPECT_EQ(Form->FViewport->Rotation, 0);
        EXPECT_FALSE(WebMapPickHook);
        EXPECT_EQ(Form->FTools->Tool, 0);
        EXPECT_FALSE(fs::exists(Temp.Path / "velm_webmap_onteszt"));
    }
    TWebMapDef Own;
    TPt Centre;
    double Zoom = 0;
    TempDir Temp;
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestWebMap, PassesOfflineAndPutsEverythingBack) {
    SetUserSettings();
    // The counter counts even a call refused before anything is sent.
    const int64_t before = HttpGetCalls();
    std::string data;
    int32_t status = 0;
    EXPECT_FALSE(HttpGet("GET", "ftp://127.0.0.1/a", "", "", 1, 0, data, status));
    ASSERT_EQ(HttpGetCalls(), before + 1);

    EXPECT_EQ(SectionOutcome(147), "OK");
    EXPECT_EQ(HttpGetCalls(), before + 1);
    ExpectPutBack();
}

// A failure in the picker's hook, the last step, leaves the window and the command; the settings,
// the view, the tool and the folder of tiles still come back.
TEST_F(SelfTestWebMap, AFailureInTheLastStepStillPutsEverythingBack) {
    SetUserSettings();
    fs::remove(fs::path(FactoryTemplateFolder()) / "webmaps.xml");
    EXPECT_EQ(SectionOutcome(147), "Háttér térkép ablak: nincs gyári webmaps.xml");
    ExpectPutBack();
}
