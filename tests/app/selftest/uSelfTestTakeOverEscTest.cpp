// Sections 37 and 38 (take-over, to active layer, copy; Esc) on the two test maps: they pass,
// and after a pass or a failure both maps have the objects, undo steps and modified flags they
// had before.
#include "app/selftest/SelfTestMainFixture.h"
#include "app/selftest/SelfTestMapsFixture.h"

namespace {

class SelfTestTakeOverEsc : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        // The neighbour first, the main test map last and active, as the runner opens them.
        Other = OpenSample("onteszt_szomszed", "onteszt_szomszed.gml");
        Map = OpenSample("onteszt_terkep", "onteszt_terkep.gml");
        StartSelfTest(Map);
        Map->PushUndo("előtte", false);
        Map->SetModified(false);
        Other->SetModified(false);
    }
    TMapDoc* Other = nullptr;
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestTakeOverEsc, BothSectionsPassAndLeaveTheMapsAsFound) {
    const TSelfTestMapState map = MapStateOf(*Map), other = MapStateOf(*Other);
    const bool snapOn = Form->FTools->SnapOn;
    const struct {
        int32_t Section;
        int32_t ActiveLayer;
    } sections[] = {{37, 106}, {38, 13}};
    for (const auto& s : sections) {
        EXPECT_EQ(SectionOutcome(s.Section), "OK") << s.Section;
        EXPECT_EQ(MapStateOf(*Map), map) << s.Section;
        EXPECT_EQ(MapStateOf(*Other), other) << s.Section;
        EXPECT_EQ(Map->ActiveLayer, s.ActiveLayer) << s.Section;
        EXPECT_EQ(Form->FTools->Tool, 0) << s.Section;
        EXPECT_EQ(Form->FTools->SnapOn, snapOn) << s.Section;
    }
    EXPECT_EQ(Form->FActiveMap, Map);
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
}

// A check that fails once the section's own objects are on the map: they go with the undo steps.
TEST_F(SelfTestTakeOverEsc, AFailureLeavesTheMapsAsFound) {
    const struct {
        int32_t Section;
        const char* Failure;
    } cases[] = {
        {37, "másolás: előnézet"},
        {38, "Esc: a másolás nem indult el"},
    };
    // The text layer refuses the copies.
    Map->Template->LayerByNo(2)->locked = true;
    const TSelfTestMapState map = MapStateOf(*Map), other = MapStateOf(*Other);
    for (const auto& c : cases) {
        EXPECT_EQ(SectionOutcome(c.Section), c.Failure) << c.Section;
        EXPECT_EQ(MapStateOf(*Map), map) << c.Section;
        EXPECT_EQ(MapStateOf(*Other), other) << c.Section;
        EXPECT_EQ(Form->FTools->Tool, 0) << c.Section;
    }
}

TEST_F(SelfTestTakeOverEsc, TakeOverNeedsASecondMap) {
    Form->CloseMapUnasked(Other, Map);
    const TSelfTestMapState map = MapStateOf(*Map);
    EXPECT_EQ(SectionOutcome(37), "átvétel: nincs másik térkép");
    EXPECT_EQ(MapStateOf(*Map), map);
}

} // namespace
