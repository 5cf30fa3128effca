// The self-test's baseline sections on its two test maps: they pass, log the baselines and the
// dimensioning they received, and leave the main map, the baseline answer and the choice at rest,
// also when one fails midway.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"

#include <QDir>

namespace {

const int32_t BaselineSections[] = {25, 26, 27};

// Counts, not contents: a section that deleted one object and added another, or swapped one undo
// step for another, would still compare equal.
struct TMapState {
    size_t Objects;
    size_t UndoSteps;
    bool Modified;
    bool operator==(const TMapState&) const = default;
};

TMapState StateOf(const TMapDoc& map) {
    return {map.Objects.size(), map.UndoStack.size(), map.Modified};
}

class SelfTestBaselineSections : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Main = StartOnTestMaps();
    }
    // Returns just the lines this section wrote, by noting the log's length first. The number must
    // belong to a known section, as the row is used without a check.
    std::vector<std::string> Run(int32_t number) {
        const TSelfTestSection* row = FindSelfTestSection(number);
        const size_t from = Form->FSelfTestLog.size();
        RunSelfTestSection(*Form, row->Title, number);
        return LogFrom(from);
    }
    // The tools' baseline answer is the command again: a picked baseline is logged, not counted.
    void ExpectCommandAnswer() const {
        // Calls the handler as the tools would. One left behind by a section would raise the
        // count, while the resting one writes a log line. That line goes into the log too, so call
        // this after the section's own lines have been collected.
        const int32_t count = Form->FSelfTestBaselineCount;
        ASSERT_TRUE(Form->FTools->OnBaselineReady);
        TBaseline picked;
        picked.B = {10, 0};
        Form->FTools->OnBaselineReady(picked);
        EXPECT_EQ(Form->FSelfTestBaselineCount, count);
        EXPECT_EQ(Form->FSelfTestLog.back().rfind("     alapvonal (", 0), 0u) << Form->FSelfTestLog.back();
    }
    static bool Has(const std::vector<std::string>& log, const std::string& start) {
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a prefix test.
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    }
    TMapDoc* Main = nullptr;
};

TEST_F(SelfTestBaselineSections, PassOnTheTestMapAndLeaveItAsItWas) {
    const TMapState before = StateOf(*Main);
    const int32_t activeLayer = Main->ActiveLayer;
    // The sections share one window and are not reset in between, so each starts from what the
    // previous one left; the checks after every run show which section left something behind.
    for (int32_t section : BaselineSections) {
        const std::vector<std::string> log = Run(section);
        ASSERT_FALSE(log.empty()) << section;
        std::string lines;
        for (const std::string& l : log) lines += l + "\n";
        EXPECT_EQ(log.back(), "OK   " + FindSelfTestSection(section)->Title) << lines;
        EXPECT_TRUE(StateOf(*Main) == before) << section;
        EXPECT_EQ(Main->ActiveLayer, activeLayer) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
        EXPECT_EQ(Form->FSelfTestChoice, 0) << section;
        EXPECT_TRUE(Form->IxObjects.empty()) << section;
        EXPECT_TRUE(Form->FLineIxForm.isNull()) << section;
        if (section == 26) {
            EXPECT_TRUE(Has(log, "     méretezés: 5 felirat (|")) << section;
            // The picture stands beside the log and takes its name from it: onteszt.log gives
            // onteszt_vetites.png.
            EXPECT_TRUE(fs::exists(Folder.Dir.Path / "onteszt_vetites.png"));
        }
        if (section == 27) {
            EXPECT_TRUE(Has(log, "     egyenesek metszése: két alapvonal"));
        }
        ExpectCommandAnswer();
    }
}

// Without a parcel each section fails with the map and the answers left as they were.
TEST_F(SelfTestBaselineSections, WithoutAParcelEachSectionFailsAndLeavesTheMapAtRest) {
    // Moving the objects of layer 20 to 21 leaves the sections no parcel to find while the object
    // count stays the same. The state is noted after this, so the move itself is not taken for a
    // section's leftover.
    for (const auto& o : Main->Objects)
        if (o->Layer == 20) o->Layer = 21;
    const TMapState before = StateOf(*Main);
    for (int32_t section : BaselineSections) {
        const std::vector<std::string> log = Run(section);
        ASSERT_FALSE(log.empty()) << section;
        // The last line must start with the failure mark and the title, and the reason is looked
        // for anywhere in it, so the text between them is left open.
        EXPECT_EQ(log.back().rfind("HIBA " + FindSelfTestSection(section)->Title, 0), 0u) << log.back();
        EXPECT_NE(log.back().find("nincs földrészlet a teszthez"), std::string::npos) << log.back();
        EXPECT_TRUE(StateOf(*Main) == before) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
        EXPECT_EQ(Form->FSelfTestChoice, 0) << section;
        ExpectCommandAnswer();
    }
}

} // namespace
