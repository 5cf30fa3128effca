// Sections 86 and 103 (orthogonal shape, rectangles) on the self-test's test maps: they pass, leave
// the map, its undo steps, its user systems and the drafting switches as they found them, also
// after a failed check, and name the layer geometry the map lacks.
#include "app/fOrthoShape.h"
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMainFixture.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"
#include "model/uUcs.h"
#include "platform/uAppSettings.h"

#include <QCheckBox>

namespace {

class SelfTestShapes : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Open(Imported("szomszéd", NeighbourTestMap));
        Map = Open(Imported("minta", MainTestMap));
        StartSelfTest(Map);
        // A user system of the surveyor's own must survive the areas that draw in others.
        Map->Ucs->Activate({650010, 250020}, 12.5, "saját");
        Map->PushUndo("előtte", false);
        Map->SetModified(false);
    }
    // What the areas must leave as they found it.
    struct TState {
        std::vector<std::string> Contents, Undo;
        bool Modified, SnapOn, Ortho, UcsWorld;
        int32_t SnapMask, ActiveLayer;
        std::string Ucs;
        bool operator==(const TState&) const = default;
    };
    TState State() const {
        return {Contents(*Map),         Captions(Map->UndoStack), Map->Modified,
                Form->FTools->SnapOn,   AppSettings.Snap.ortho,   Map->Ucs->IsWorld,
                Form->FTools->SnapMask, Map->ActiveLayer,         Map->Ucs->Active->Description()};
    }
    // The section's log lines, its last the dispatcher's verdict.
    std::vector<std::string> Run(int32_t section) {
        const size_t from = Form->FSelfTestLog.size();
        RunSelfTestSection(*Form, FindSelfTestSection(section)->Title, section);
        return LogFrom(from);
    }
    static std::string Ok(int32_t section) { return "OK   " + FindSelfTestSection(section)->Title; }
    TMapDoc* Map = nullptr;
};

// The rectangles switch ORTHO off for their clicks and put it back; the orthogonal shape runs as
// the sections before it leave the switch, off.
TEST_F(SelfTestShapes, BothAreasPassTwiceAndLeaveEverythingAsFound) {
    Form->FTools->SnapMask = 5;
    for (int round = 0; round < 2; ++round)
        for (int32_t section : {86, 103}) {
            AppSettings.Snap.ortho = section == 103;
            Form->ApplyOrthoMode(AppSettings.Snap.ortho);
            const TState before = State();
            const std::vector<std::string> log = Run(section);
            EXPECT_EQ(log, std::vector<std::string>{Ok(section)});
            EXPECT_TRUE(State() == before) << section << " round " << round;
            EXPECT_EQ(Form->FTools->Tool, 0) << section;
            EXPECT_EQ(Form->FTools->PendingPointCount(), 0) << section;
            EXPECT_FALSE(Form->FOrthoShapeForm->isVisible()) << section;
            EXPECT_FALSE(Form->FOrthoShapeForm->chkDims->isChecked()) << section;
        }
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
    EXPECT_TRUE(fs::exists(Folder.Dir.Path / "onteszt_orthoshapeform.png"));
}

// Each area needs a line and a polygon layer (and the rectangles a point layer) it may draw on;
// a locked one does not count. The failure comes after shapes were drawn, which the clean-up
// takes away again.
TEST_F(SelfTestShapes, AMissingGeometryIsNamedAndNothingStays) {
    const TState before = State();
    for (const auto& l : Map->Template->Layers)
        if (l->geometry == lgPolygon) l->locked = true;
    for (int32_t section : {86, 103}) {
        const std::vector<std::string> log = Run(section);
        ASSERT_FALSE(log.empty());
        const std::string failure = "HIBA " + FindSelfTestSection(section)->Title +
                                    ": Exception: nincs ilyen geometriájú réteg: polygon\n";
        EXPECT_EQ(log.back().rfind(failure, 0), 0u) << log.back();
        EXPECT_TRUE(State() == before) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
    }
}

} // namespace
