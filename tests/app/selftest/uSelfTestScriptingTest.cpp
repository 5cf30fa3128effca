// The quick command and scripting sections on the test maps: each logs OK and leaves the map, the
// palette and the stored window places as it found them.
#include "app/fQuickCmd.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "platform/uAppSettings.h"
#include "script/fScripts.h"
#include "script/uScriptFiles.h"
#include "ui/uWindowPos.h"

namespace {

// Both tests follow one pattern: copy the state, run a section through SectionOutcome, then
// compare. The copies must be taken before the run, as they are the only record of what the
// section found.
class SelfTestScripting : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        for (const char* name : {"tervezesi.velms", "tarsashaz.velms"})
            fs::copy_file(Resources() / "sablonok" / name, fs::path(FactoryTemplateFolder()) / name);
        // A recursive copy of a folder puts its contents straight into the target, subfolders
        // included; a file already there would make it throw, as no overwrite option is given.
        fs::copy(Resources() / "szkriptek", FactoryScriptsFolder(), fs::copy_options::recursive);
        Main = StartOnTestMaps();
        // The palette's place is kept as the program keeps it, from its first show on.
        InstallWindowWatcher();
    }
    void TearDown() override {
        // Taken down in the reverse order of SetUp, so the watcher is gone before the base
        // fixture's clean-up begins.
        RemoveWindowWatcher();
        SelfTestMapsTest::TearDown();
    }
    TMapDoc* Main = nullptr;
};

TEST_F(SelfTestScripting, QuickCommandPassesAndPutsThePaletteAndPlacesBack) {
    const TSelfTestMapState before = MapStateOf(*Main);
    const std::vector<TWindowBounds> places = AppSettings.WindowBounds;
    const bool enabled = WindowPosEnabled;
    const int32_t layer = Main->ActiveLayer;
    EXPECT_EQ(SectionOutcome(96), "OK");
    EXPECT_EQ(MapStateOf(*Main), before);
    EXPECT_EQ(Form->FActiveMap, Main);
    EXPECT_EQ(Main->ActiveLayer, layer);
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_EQ(AppSettings.WindowBounds, places);
    EXPECT_EQ(WindowPosEnabled, enabled);
    // The palette must still exist after the section, only hidden; the ASSERT stops the test here
    // on null, before the lines below dereference it.
    ASSERT_NE(QuickCmdFormInstance(), nullptr);
    EXPECT_FALSE(QuickCmdFormInstance()->isVisible());
    EXPECT_TRUE(QuickCmdFormInstance()->HideOnDeactivate);
}

TEST_F(SelfTestScripting, ScriptingPassesAndLeavesTheMapActiveAndNoScriptRunning) {
    const TSelfTestMapState before = MapStateOf(*Main);
    const size_t maps = Form->FMaps.size();
    // The log's length before the run marks where this section's lines start, so earlier entries
    // can't satisfy the search below.
    const size_t from = Form->FSelfTestLog.size();
    EXPECT_EQ(SectionOutcome(104), "OK");
    const std::vector<std::string> log = LogFrom(from);
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "     szkriptkönyvtár: vazlat (8 parancs) és tarsashaz (5 parancs) rendben"),
              log.end());
    EXPECT_EQ(MapStateOf(*Main), before);
    EXPECT_EQ(Form->FActiveMap, Main);
    EXPECT_EQ(Form->FMaps.size(), maps);
    EXPECT_TRUE(Form->FSelfTestPoints.empty());
    EXPECT_FALSE(Form->FScriptRunning);
    // Either window may never have been created, and null passes; only an existing one has to be
    // hidden.
    if (TScriptsForm* w = ScriptsWindowInstance()) {
        EXPECT_FALSE(w->isVisible());
    }
    if (TQuickCmdForm* q = QuickCmdFormInstance()) {
        EXPECT_FALSE(q->isVisible());
    }
}

} // namespace
