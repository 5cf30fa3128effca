// Sections 56 to 59 (point labels, symbolisation, the symbol editor, smart labels) on the
// self-test's test maps: they pass twice in a row, leave the map as they found it, clear their
// dialog hooks and save their pictures; a failure midway clears the hooks and undoes too.
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSections.h"
#include "platform/uDialogChoices.h"

namespace {

class SelfTestPointLabelsSymbols : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        OpenSample("szomszéd", NeighbourTestMap);
        Map = Open(Imported("minta", MainTestMap));
        Start();
    }
    static void Run(int32_t number, TMainForm& form) { FindSelfTestSection(number)->Body(form); }
    bool HooksCleared() const {
        return DialogChoices().PointLabel.DX == Choices.DX &&
               DialogChoices().PointLabel.LayerNo == Choices.LayerNo && !Form->FSelfTestPointLabelHook &&
               !Form->FSelfTestSymbolizeHook && !Form->FSelfTestSmartLabel &&
               Form->FSelfTestPointLabelResult == 0 && Form->FSelfTestSymbolizeResult == 0;
    }
    TMapDoc* Map = nullptr;
    const TPointLabelSettings Choices = [] {
        TPointLabelSettings s;
        s.DX = "7";
        s.LayerNo = 9;
        return DialogChoices().PointLabel = s;
    }();
};

TEST_F(SelfTestPointLabelsSymbols, SectionsPassTwiceAndLeaveTheMapAsFound) {
    Map->PushUndo("előtte", false);
    const TSelfTestMapState before = MapStateOf(*Map);
    const size_t symbols = Map->Template->Symbols.size();
    for (int round = 0; round < 2; ++round)
        for (int32_t section : {56, 57, 58, 59}) {
            SCOPED_TRACE(section);
            EXPECT_EQ(FailureOf([&] { Run(section, *Form); }), "(nem hibázott)");
            EXPECT_EQ(MapStateOf(*Map), before);
            EXPECT_EQ(Map->Template->Symbols.size(), symbols);
            EXPECT_EQ(Form->FTools->Tool, 0);
            EXPECT_TRUE(HooksCleared());
        }
    for (const char* picture :
         {"pontmegiras0.png", "pontmegiras1.png", "jelkulcs_szerkeszto.png", "okos_felirat.png"})
        EXPECT_TRUE(fs::exists(SelfTestSideFile(Form->FSelfTestRunName, picture))) << picture;
}

TEST_F(SelfTestPointLabelsSymbols, AFailureClearsTheHooksAndUndoesTheSection) {
    // No lines or parcels on layers 20 and 8: section 56 finds nothing to label on the map.
    for (auto& obj : Map->Objects)
        if (dynamic_cast<TPolyEnt*>(obj.get()) && (obj->Layer == 20 || obj->Layer == 8)) obj->Layer = 21;
    Map->PushUndo("előtte", false);
    const TSelfTestMapState before = MapStateOf(*Map);
    EXPECT_EQ(FailureOf([&] { Run(56, *Form); }), "minta: 0 felirat");
    EXPECT_EQ(MapStateOf(*Map), before);
    EXPECT_TRUE(HooksCleared());
    EXPECT_EQ(Form->FTools->Tool, 0);
}

} // namespace
