// Sections 90, 120, 121 and 91 (overlay and zone, area labels, cleanup, the selection window) on the
// self-test's test map: they pass twice in a row, leave the map, its selection and the windows as
// they found them and save their pictures; a failure after the test objects were made still
// leaves the map as found.
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSections.h"
#include "data/fSelectExpr.h"
#include "data/fTableGrid.h"

namespace {

class SelfTestOverlaySelect : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Map = Open(Imported("minta", MainTestMap));
        Start();
    }
    static std::string Run(int32_t number, TMainForm& form) {
        return FailureOf([&] { FindSelfTestSection(number)->Body(form); });
    }
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestOverlaySelect, SectionsPassTwiceAndLeaveTheMapAsFound) {
    Map->PushUndo("előtte", false);
    const TSelfTestMapState before = MapStateOf(*Map);
    for (int round = 0; round < 2; ++round)
        for (int32_t section : {90, 120, 121, 91}) {
            SCOPED_TRACE(section);
            EXPECT_EQ(Run(section, *Form), "(nem hibázott)");
            EXPECT_EQ(MapStateOf(*Map).Objects, before.Objects);
            EXPECT_EQ(Map->UndoCaption(), "előtte");
            EXPECT_EQ(Map->Modified, before.Modified);
            EXPECT_EQ(Map->SelectedCount(), 0);
            EXPECT_EQ(Form->FTools->Tool, 0);
            EXPECT_EQ(Form->FSelfTestAreaLabelResult, 0);
            EXPECT_EQ(Form->FSelfTestCleanupAnswer, 0);
            EXPECT_EQ(Form->FSelfTestStripResult, 0);
            EXPECT_FALSE(Form->FSelfTestStripHook);
        }
    const TSelectExprForm* window = SelectExprFormInstance();
    EXPECT_TRUE(!window || !window->isVisible());
    const TTableGridForm* grid = TableGridFormInstance();
    EXPECT_TRUE(!grid || !grid->isVisible());
    for (const char* picture : {"overlay_1.png", "overlay_3_eredmeny.png", "overlay_4.png", "stripform.png",
                                "arealabel.png", "cleanup.png", "selectexpr.png", "selectexpr_relation.png"})
        EXPECT_TRUE(fs::exists(SelfTestSideFile(Form->FSelfTestRunName, picture))) << picture;
    const auto& log = Form->FSelfTestLog;
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.rfind("     övezet pont és poligon köré: 2 poligon, ", 0) == 0;
    }));
}

TEST_F(SelfTestOverlaySelect, FailuresAfterTheTestObjectsLeaveTheMapAsFound) {
    Map->PushUndo("előtte", false);
    const TSelfTestMapState before = MapStateOf(*Map);
    // Without the overlay layer the first operation finds no overlay layer; a locked sketch layer
    // hides the cleanup's lines and texts from its count, leaving the two close points and the
    // orphan on the technical layer.
    Map->Template->LayerByNo(22)->geometry = lgLine;
    EXPECT_EQ(Run(90, *Form), "téradat műveletek: nincs 22-es réteg a listában");
    EXPECT_EQ(MapStateOf(*Map), before);
    Map->Template->LayerByNo(22)->geometry = lgPolygon;
    Map->Template->LayerByNo(106)->locked = true;
    EXPECT_EQ(Run(121, *Form), "tisztítás: találatok: 1 0 0 0 1");
    EXPECT_EQ(MapStateOf(*Map), before);
    EXPECT_EQ(Form->FSelfTestCleanupAnswer, 0);
}

} // namespace
