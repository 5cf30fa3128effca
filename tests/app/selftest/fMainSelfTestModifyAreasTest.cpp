// The self-test's modify-tool areas and edit-command sections on the self-test's test map: each
// leaves the map as it found it, also when it runs again right after itself and the others, or fails.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"
#include "ui/uDialogs.h"

namespace {

// Trim and extend, fillet and chamfer, arcs, snap choice, closed polylines with split and merge.
const int32_t ModifyAreas[] = {68, 69, 70, 71, 83, 131};
// Dragging onto points, squaring.
const int32_t PointMergeSquaring[] = {51, 52};

class SelfTestModifyAreas : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Map = Open(Imported("minta", MainTestMap));
        Start();
    }
    // Runs the section and checks what every section must leave: the map's objects, undo caption
    // and modified flag, tool 0, the snap switch and the answers at rest. The section's log lines.
    std::vector<std::string> RunLeavingMapAsFound(int32_t number) {
        const TSelfTestSection* row = FindSelfTestSection(number);
        const size_t objects = Map->Objects.size();
        const std::string undo = Map->UndoCaption();
        const bool modified = Map->Modified, snapOn = Form->FTools->SnapOn;
        const size_t from = Form->FSelfTestLog.size();
        RunSelfTestSection(*Form, row->Title, number);
        EXPECT_EQ(Form->FActiveMap, Map) << number;
        EXPECT_EQ(Map->Objects.size(), objects) << number;
        EXPECT_EQ(Map->UndoCaption(), undo) << number;
        EXPECT_EQ(Map->Modified, modified) << number;
        EXPECT_EQ(Form->FTools->Tool, 0) << number;
        EXPECT_EQ(Form->FTools->SnapOn, snapOn) << number;
        EXPECT_EQ(Form->FSelfTestKeepPoint, 1) << number;
        EXPECT_EQ(Form->FSelfTestOrthoResult, mrCancel) << number;
        return LogFrom(from);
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
            if (area == 131) {
                EXPECT_EQ(log,
                          std::vector<std::string>(
                              {"     illesztés: 2 pont, választás: 1", "     illesztés: 2 pont, választás: 0",
                               "     illesztés: 2 pont, választás: -2",
                               "     illesztés: 2 pont, választás: 1", "OK   " + row->Title}));
            }
        }
    }
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
}

TEST_F(SelfTestModifyAreas, PointMergeAndSquaringPassTwiceAndLeaveTheMapAsFound) {
    Form->FSelfTestOrthoResult = mrCancel;
    for (int round = 0; round < 2; ++round) {
        Map->SetModified(round == 1);
        for (int32_t number : PointMergeSquaring) {
            const std::vector<std::string> log = RunLeavingMapAsFound(number);
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), "OK   " + FindSelfTestSection(number)->Title) << round;
            if (number == 52) {
                // Fixed points asked for, the OK that squares, the Cancel that ends the tool.
                ASSERT_EQ(log.size(), 4u) << log.front();
                EXPECT_EQ(log[0], "     poligon merőlegesítés: 1 poligon, 4 pont, eredmény 4");
                EXPECT_EQ(log[1], "     poligon merőlegesítés: 1 poligon, 3 pont, eredmény 1");
                EXPECT_EQ(log[2], "     poligon merőlegesítés: 1 poligon, 0 pont, eredmény 2");
            }
        }
    }
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
}

// A check that fails half-way, after the samples were made: the map and the answers come back.
TEST_F(SelfTestModifyAreas, PointMergeAndSquaringFailingHalfWayLeaveTheMapAsFound) {
    Form->FSelfTestOrthoResult = mrCancel;
    // The first merge is answered as preset, the move tool's (preset "keep the moved point") refused.
    const auto coincident = Form->FTools->OnCoincidentPoint;
    int32_t asked = 0;
    Form->FTools->OnCoincidentPoint = [&](TMapPoint* moved, TMapPoint* existing) {
        return ++asked == 1 ? coincident(moved, existing) : -1;
    };
    const std::vector<std::string> merge = RunLeavingMapAsFound(51);
    Form->FTools->OnCoincidentPoint = coincident;
    // Every corner is farther from a right angle than a tenth of a degree: the OK moves nothing.
    Form->OrthoTol = 0.1;
    Form->OrthoMaxShift = 1;
    const std::vector<std::string> squaring = RunLeavingMapAsFound(52);
    EXPECT_EQ(Form->FSelfTestErrorCount, 2);
    const auto failed = [](const std::vector<std::string>& log, const std::string& message) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
            return line.starts_with("HIBA ") && line.find(message) != std::string::npos;
        });
    };
    EXPECT_TRUE(failed(merge, "Mozgatás: nem a mozgatott pont maradt meg"));
    // The OK that moves nothing counts as Cancel: no squaring step.
    EXPECT_TRUE(failed(squaring, "nincs visszavonási lépés"));
}

} // namespace
