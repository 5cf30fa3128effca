// The self-test's general edit command sections on its two test maps, the neighbour opened first
// and the main map last and active: both maps keep their objects, undo captions and modified flags,
// and a section that fails midway leaves its preset answers at rest.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"

namespace {

const int32_t EditCommandSections[] = {37, 38, 41, 42, 43, 51, 52, 53, 54};

std::vector<std::string> Captions(const TSnapshotStack& stack) {
    std::vector<std::string> c;
    for (const auto& s : stack) c.push_back(s->Caption);
    return c;
}

struct TMapState {
    size_t Objects;
    // The undone steps stand on the redo stack: only the undo captions are the map's state.
    std::vector<std::string> Undo;
    bool Modified;
    bool operator==(const TMapState&) const = default;
};

TMapState StateOf(const TMapDoc& map) {
    return {map.Objects.size(), Captions(map.UndoStack), map.Modified};
}

class SelfTestEditCommands : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Neighbour = Open(Imported("szomszed", NeighbourTestMap));
        Main = Open(Imported("terkep", MainTestMap));
        Start();
    }
    // Runs the section and returns its log lines.
    std::vector<std::string> Run(int32_t number) {
        const TSelfTestSection* row = FindSelfTestSection(number);
        const size_t from = Form->FSelfTestLog.size();
        RunSelfTestSection(*Form, row->Title, number);
        return LogFrom(from);
    }
    void ExpectAnswersAtRest(int32_t section) const {
        EXPECT_EQ(Form->FSelfTestChoice, 0) << section;
        EXPECT_EQ(Form->FSelfTestOrthoResult, mrCancel) << section;
        EXPECT_EQ(Form->FSelfTestAreaFitResult, mrCancel) << section;
        EXPECT_TRUE(Form->FSelfTestAreaFitTexts.empty()) << section;
        EXPECT_TRUE(Form->FSelfTestAreaFitTotal.empty()) << section;
        EXPECT_FALSE(Form->FSelfTestAreaFitResetCheck) << section;
    }
    TMapDoc* Neighbour = nullptr;
    TMapDoc* Main = nullptr;
};

TEST_F(SelfTestEditCommands, BothMapsKeepTheirStateThroughTheSections) {
    for (int32_t own : {53, 54}) ASSERT_TRUE(FindSelfTestSection(own)->Body) << own;
    ASSERT_EQ(Form->FActiveMap, Main);
    Neighbour->SetModified(true);
    Neighbour->PushUndo("a szomszéd saját lépése", false);
    const TMapState neighbour = StateOf(*Neighbour), main = StateOf(*Main);
    const bool snapOn = Form->FTools->SnapOn;
    for (int32_t section : EditCommandSections) {
        const TSelfTestSection* row = FindSelfTestSection(section);
        if (!row->Body) continue; // built on another branch
        const std::vector<std::string> log = Run(section);
        ASSERT_FALSE(log.empty()) << section;
        if (section == 53 || section == 54) {
            EXPECT_EQ(log.back(), "OK   " + row->Title);
        }
        for (const std::string& line : log) EXPECT_EQ(line.find("takarítás"), std::string::npos) << line;
        EXPECT_EQ(Form->FActiveMap, Main) << section;
        EXPECT_TRUE(StateOf(*Neighbour) == neighbour) << section;
        EXPECT_TRUE(StateOf(*Main) == main) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
        EXPECT_EQ(Form->FTools->SnapOn, snapOn) << section;
        ExpectAnswersAtRest(section);
    }
    const auto& log = Form->FSelfTestLog;
    const auto has = [&log](const std::string& start) {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("     területre állás: 1 poligon, 0 pont, eredmény 4"));
    EXPECT_TRUE(has("     területre állás: 2 poligon, 0 pont, eredmény 2"));
    EXPECT_TRUE(has("     Belső gyűrű hozzáadása: 2 elem, választás: -1"));
}

// With the parcel layer locked the tools refuse the samples, so each section fails after it set
// its answers.
TEST_F(SelfTestEditCommands, ASectionFailingMidwayPutsTheMapAndItsAnswersBack) {
    Main->Template->LayerByNo(20)->locked = true;
    const struct {
        int32_t Section;
        const char* Failure;
    } cases[] = {
        {53, "nem mozdítható pontok: nem indult el"},
        {54, "nincs visszavonási lépés"},
    };
    const TMapState main = StateOf(*Main);
    for (const auto& c : cases) {
        const std::vector<std::string> log = Run(c.Section);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().rfind("HIBA " + FindSelfTestSection(c.Section)->Title, 0), 0u) << log.back();
        EXPECT_NE(log.back().find(c.Failure), std::string::npos) << log.back();
        EXPECT_TRUE(StateOf(*Main) == main) << c.Section;
        EXPECT_EQ(Form->FTools->Tool, 0) << c.Section;
        ExpectAnswersAtRest(c.Section);
    }
}

} // namespace
