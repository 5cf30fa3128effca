// Sections 31 and 32 (parallel through a point, continuous parallelising, distance labels) on the
// two test maps: they pass with their baseline lines and picture, and after a pass or a failure
// the map, the previews and the remembered label defaults are as they were.
#include "app/selftest/SelfTestMainFixture.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"
#include "construct/fDistLabel.h"

#include <algorithm>

namespace {

struct TMapState {
    std::vector<std::string> Contents;
    std::vector<std::string> Undo;
    bool Modified;
    bool operator==(const TMapState&) const = default;
};

TMapState StateOf(const TMapDoc& map) {
    return {Contents(map), Captions(map.UndoStack), map.Modified};
}

class SelfTestParallelDistLabel : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Saved = DistLabelDefaults();
        OpenSample("onteszt_szomszed", NeighbourTestMap);
        Map = OpenSample("onteszt_terkep", MainTestMap);
        StartSelfTest(Map);
        Map->PushUndo("előtte", false);
        Map->SetModified(false);
    }
    void TearDown() override {
        DistLabelDefaults() = Saved;
        SelfTestMapsTest::TearDown();
    }
    // "OK", or the failure message without the stack lines.
    std::string Run(int32_t number) {
        const TSelfTestSection* row = FindSelfTestSection(number);
        RunSelfTestSection(*Form, row->Title, number);
        const std::string last = Form->FSelfTestLog.back();
        const std::string failed = "HIBA " + row->Title + ": Exception: ";
        if (last.compare(0, failed.size(), failed) != 0) return last == "OK   " + row->Title ? "OK" : last;
        return last.substr(failed.size(), last.find('\n') - failed.size());
    }
    size_t LinesWith(size_t from, const std::string& part) const {
        const auto lines = LogFrom(from);
        return static_cast<size_t>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(part) != std::string::npos;
        }));
    }
    TDistLabelDefaults Saved;
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestParallelDistLabel, BothSectionsPassAndLeaveTheMapAsFound) {
    const TMapState before = StateOf(*Map);
    const bool snapOn = Form->FTools->SnapOn;
    size_t from = Form->FSelfTestLog.size();
    EXPECT_EQ(Run(31), "OK");
    // Two picked points, two without one; two pairs of the continuous tool.
    EXPECT_EQ(LinesWith(from, "alapvonal (Párhuzamos)"), 4u);
    EXPECT_EQ(LinesWith(from, "át: -"), 2u);
    EXPECT_EQ(LinesWith(from, "párhuzamosítás: két alapvonal"), 2u);

    from = Form->FSelfTestLog.size();
    EXPECT_EQ(Run(32), "OK");
    EXPECT_EQ(LinesWith(from, "alapvonal (Távolság megírás): "), 2u);
    EXPECT_EQ(LinesWith(from, "objektum: nincs"), 1u);
    EXPECT_TRUE(fs::exists(Folder.Dir.Path / "onteszt_tavolsag.png"));

    EXPECT_EQ(StateOf(*Map), before);
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_EQ(Form->FTools->SnapOn, snapOn);
    EXPECT_TRUE(Form->PreviewTexts.empty());
    const TDistLabelDefaults& d = DistLabelDefaults();
    EXPECT_EQ(d.Offset, "0.5");
    EXPECT_EQ(d.Prefix, "");
    EXPECT_EQ(d.Suffix, "");
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
}

// A fixed anchor at the bottom: the labels are made, then the check of the first one fails; they
// go with the section's undo steps and the preview goes too.
TEST_F(SelfTestParallelDistLabel, AFailureAfterTheLabelsLeavesTheMapAsFound) {
    DistLabelDefaults().Anchor = 1;
    const TMapState before = StateOf(*Map);
    EXPECT_EQ(Run(32), "távolság megírás: a létrehozott felirat");
    EXPECT_EQ(StateOf(*Map), before);
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_TRUE(Form->PreviewTexts.empty());
    EXPECT_TRUE(Form->FTools->GuideSegments.empty());
}

TEST_F(SelfTestParallelDistLabel, BothNeedAParcel) {
    for (const auto& obj : Map->Objects)
        if (obj->Layer == 20) obj->Layer = 21;
    const TMapState before = StateOf(*Map);
    for (int32_t section : {31, 32}) {
        EXPECT_EQ(Run(section), "nincs földrészlet a teszthez") << section;
        EXPECT_EQ(StateOf(*Map), before) << section;
    }
}

} // namespace
