// Sections 23 and 24 (orthogonal points, division) on the self-test's test map: they pass twice in
// a row, leave the map and the template's layers as they found them and save their previews; a
// failure after the section made points still leaves the map as found.
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSections.h"

namespace {

class SelfTestOrthoDivide : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Map = Open(Imported("minta", MainTestMap));
        Start();
    }
    static void Run(int32_t number, TMainForm& form) { FindSelfTestSection(number)->Body(form); }
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestOrthoDivide, SectionsPassTwiceAndLeaveTheMapAsFound) {
    TLayerDef* layer8 = Map->Template->LayerByNo(8);
    ASSERT_TRUE(layer8);
    layer8->defaultPointCode = "3100";
    Map->PushUndo("előtte", false);
    const size_t objects = Map->Objects.size();
    for (int round = 0; round < 2; ++round)
        for (int32_t section : {23, 24}) {
            EXPECT_EQ(FailureOf([&] { Run(section, *Form); }), "(nem hibázott)") << section;
            EXPECT_EQ(Map->Objects.size(), objects) << section;
            EXPECT_EQ(Map->UndoCaption(), "előtte") << section;
            EXPECT_EQ(layer8->defaultPointCode, "3100") << section;
            EXPECT_EQ(Map->Template->LayerByNo(102)->vertexLayer, 100) << section;
            EXPECT_EQ(Form->FTools->Tool, 0) << section;
            EXPECT_TRUE(Form->FTools->GuideSegments.empty()) << section;
        }
    for (const char* picture : {"ortho.png", "felosztas.png"})
        EXPECT_TRUE(fs::exists(SelfTestSideFile(Form->FSelfTestRunName, picture))) << picture;
}

TEST_F(SelfTestOrthoDivide, AFailureAfterNewPointsLeavesTheMapAsFound) {
    // The vertex layer's code no longer matches: section 23 fails on the point it has just made.
    Map->Template->LayerByNo(6)->defaultPointCode = "3999";
    const size_t objects = Map->Objects.size();
    EXPECT_EQ(FailureOf([&] { Run(23, *Form); }), "pontkód: a töréspontréteg alapja");
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_TRUE(Form->FTools->GuideSegments.empty());
}

TEST_F(SelfTestOrthoDivide, WithoutAParcelBothFailAndChangeNothing) {
    Form->SetActiveMap(OpenSample("szomszéd", NeighbourTestMap));
    TMapDoc& other = *Form->FActiveMap;
    for (auto& obj : other.Objects)
        if (obj->Layer == 20) obj->Layer = 21;
    for (int32_t section : {23, 24}) {
        EXPECT_EQ(FailureOf([&] { Run(section, *Form); }), "nincs földrészlet a teszthez") << section;
        EXPECT_FALSE(other.CanUndo()) << section;
    }
}

} // namespace
