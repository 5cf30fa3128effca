// Sections 114 and 119 (TIN creation, editing, contours, cleaning; TIN colouring) on the test maps:
// they pass and leave the main map as they found it, with no hook of the TIN commands left set.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestSample.h"
#include "surface/uColorRamp.h"

namespace {

using SelfTestTinSections = SelfTestOnTestMapsWithRamps;

TEST_F(SelfTestTinSections, PassAndLeaveTheMapAsFound) {
    const TSelfTestMapState map = MapStateOf(*Map), other = MapStateOf(*Other);
    for (int32_t section : {114, 119}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(MapStateOf(*Map), map) << section;
        EXPECT_EQ(MapStateOf(*Other), other) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
        EXPECT_FALSE(Form->TinCreateTestHook || Form->TinCleanTestHook || Form->ContourTestHook) << section;
        EXPECT_FALSE(Form->TinTestSelectedOnly) << section;
        EXPECT_TRUE(Form->FShowPointLabels) << section;
    }
}

// The palette row offers the ramps by caption and shows the TIN's own.
TEST_F(SelfTestTinSections, PaletteRowOffersTheShippedRamps) {
    auto tin = std::make_unique<TTinEnt>();
    tin->Layer = 6;
    tin->Palette = "spektrum";
    TMapObject* added = Map->AddObject(std::move(tin));
    Map->ClearSelection();
    added->SetSelected(true);
    Form->BuildPropertyPanel();
    const std::vector<std::string> items = Form->PanelPickItems("Paletta");
    EXPECT_NE(std::find(items.begin(), items.end(), "Spektrum"), items.end());
    EXPECT_EQ(Form->PanelValue("Paletta"), "Spektrum");
    EXPECT_TRUE(Form->PanelPickItems("TIN neve").empty());
}

} // namespace

// A failure deep in the contour steps (the template has its own slope-tick symbol) still takes the
// TIN, its contour set and the test points back off the map and clears the hooks.
TEST_F(SelfTestTinSections, FailureInTheContourStepsLeavesTheMapAsFound) {
    auto own = std::make_unique<TSymbol>();
    own->id = "Esestuske";
    Map->Template->Symbols.push_back(std::move(own));
    const TSelfTestMapState map = MapStateOf(*Map);
    EXPECT_EQ(SectionOutcome(114), "TIN: az E-ING sablonban nincs szintvonal-jel");
    EXPECT_EQ(MapStateOf(*Map), map);
    EXPECT_EQ(CountOfKind(*Map, okTin) + CountOfKind(*Map, okContour), 0);
    EXPECT_FALSE(Form->TinCreateTestHook || Form->TinCleanTestHook || Form->ContourTestHook);
    EXPECT_EQ(Form->FTools->Tool, 0);
}
