// Sections 37 and 38 (take-over, to active layer, copy; Esc) on the two test maps: they pass,
// and after a pass or a failure both maps have the objects, undo steps and modified flags they
// had before.
#include "app/selftest/SelfTestMainFixture.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"

namespace {

struct TMapState {
    size_t Objects;
    std::vector<std::string> Undo;
    bool Modified;
    bool operator==(const TMapState&) const = default;
};

TMapState StateOf(const TMapDoc& map) {
    return {map.Objects.size(), Captions(map.UndoStack), map.Modified};
}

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
    // The section's outcome line, or its failure message without the stack lines.
    std::string Run(int32_t number) {
        const TSelfTestSection* row = FindSelfTestSection(number);
        const size_t from = Form->FSelfTestLog.size();
        RunSelfTestSection(*Form, row->Title, number);
        std::string last;
        for (size_t i = from; i < Form->FSelfTestLog.size(); ++i) {
            const std::string& line = Form->FSelfTestLog[i];
            EXPECT_EQ(line.find("takarítás"), std::string::npos) << line;
            last = line;
        }
        const std::string failed = "HIBA " + row->Title + ": Exception: ";
        if (last.compare(0, failed.size(), failed) != 0) return last == "OK   " + row->Title ? "OK" : last;
        return last.substr(failed.size(), last.find('\n') - failed.size());
    }
    TMapDoc* Other = nullptr;
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestTakeOverEsc, BothSectionsPassAndLeaveTheMapsAsFound) {
    const TMapState map = StateOf(*Map), other = StateOf(*Other);
    const bool snapOn = Form->FTools->SnapOn;
    const struct {
        int32_t Section;
        int32_t ActiveLayer;
    } sections[] = {{37, 106}, {38, 13}};
    for (const auto& s : sections) {
        EXPECT_EQ(Run(s.Section), "OK") << s.Section;
        EXPECT_EQ(StateOf(*Map), map) << s.Section;
        EXPECT_EQ(StateOf(*Other), other) << s.Section;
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
    const TMapState map = StateOf(*Map), other = StateOf(*Other);
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.Section), c.Failure) << c.Section;
        EXPECT_EQ(StateOf(*Map), map) << c.Section;
        EXPECT_EQ(StateOf(*Other), other) << c.Section;
        EXPECT_EQ(Form->FTools->Tool, 0) << c.Section;
    }
}

TEST_F(SelfTestTakeOverEsc, TakeOverNeedsASecondMap) {
    Form->CloseMapUnasked(Other, Map);
    const TMapState map = StateOf(*Map);
    EXPECT_EQ(Run(37), "átvétel: nincs másik térkép");
    EXPECT_EQ(StateOf(*Map), map);
}

} // namespace
