// The self-test's modify-tool areas on the self-test's test map: each leaves the map as it found it,
// also when it runs again right after itself and the others.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"

namespace {

// Trim and extend, fillet and chamfer, arcs, snap choice, closed polylines with split and merge.
const int32_t ModifyAreas[] = {68, 69, 70, 71, 83, 131};

class SelfTestModifyAreas : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Map = Open(Imported("minta", MainTestMap));
        Start();
    }
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestModifyAreas, EachAreaLeavesTheMapAsItFoundItTwiceInARow) {
    for (int32_t area : ModifyAreas) ASSERT_TRUE(FindSelfTestSection(area)->Body) << area;
    for (int round = 0; round < 2; ++round) {
        // Once unmodified, once modified: the flag comes back either way.
        Map->SetModified(round == 1);
        for (int32_t area : ModifyAreas) {
            const TSelfTestSection* row = FindSelfTestSection(area);
            const size_t objects = Map->Objects.size();
            const std::string undo = Map->UndoCaption();
            const bool snapOn = Form->FTools->SnapOn;
            const size_t from = Form->FSelfTestLog.size();
            RunSelfTestSection(*Form, row->Title, area);
            const std::vector<std::string> log = LogFrom(from);
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), "OK   " + row->Title) << round;
            for (const std::string& line : log) EXPECT_EQ(line.find("takarítás"), std::string::npos) << line;
            EXPECT_EQ(Form->FActiveMap, Map) << area;
            EXPECT_EQ(Map->Objects.size(), objects) << area << " round " << round;
            EXPECT_EQ(Map->UndoCaption(), undo) << area << " round " << round;
            EXPECT_EQ(Map->Modified, round == 1) << area << " round " << round;
            EXPECT_EQ(Form->FTools->Tool, 0) << area;
            EXPECT_EQ(Form->FTools->SnapOn, snapOn) << area;
            if (area == 131)
                EXPECT_EQ(log,
                          std::vector<std::string>(
                              {"     illesztés: 2 pont, választás: 1", "     illesztés: 2 pont, választás: 0",
                               "     illesztés: 2 pont, választás: -2",
                               "     illesztés: 2 pont, választás: 1", "OK   " + row->Title}));
        }
    }
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
}

} // namespace
