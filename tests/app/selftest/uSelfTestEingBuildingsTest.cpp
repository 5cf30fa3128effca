// Sections 99, 107, 124 and 146 on the self-test's test maps: each logs OK and leaves the test map
// active and as found with the same maps open; a failure of the detail-point section after it
// drew its building still takes the building back.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestSections.h"

#include "app/fMainEoi.h"
#include "app/selftest/uSelfTestLog.h"

#include <algorithm>

namespace {

class SelfTestEingBuildings : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        const fs::path samples = Folder.ProgramDir() / "tests" / "adatok" / "dat_valtozas";
        fs::create_directories(samples);
        fs::copy_file(Resources() / "tests" / "adatok" / "dat_valtozas" / "Pecs_bt_19342-6.gml",
                      samples / "Pecs_bt_19342-6.gml");
    }
};

TEST_F(SelfTestEingBuildings, SectionsPassAndLeaveTheTestMapAsFound) {
    const size_t objects = Map->Objects.size();
    const size_t maps = Form->FMaps.size();
    for (int32_t section : {99, 124, 107, 146}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(Form->FActiveMap, Map) << section;
        EXPECT_EQ(Form->FMaps.size(), maps) << section;
        EXPECT_EQ(Map->Objects.size(), objects) << section;
        EXPECT_EQ(Map->UndoCaption(), "előtte") << section;
        EXPECT_FALSE(Map->Modified) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
        EXPECT_EQ(Form->FSelfTestAdoptResult, 0) << section;
        EXPECT_EQ(Form->SelfTestEoiAnswer, 0) << section;
        EXPECT_TRUE(SelfTestEoiStartLetter.empty()) << section;
    }
    for (const char* snapshot : {"gmldistributeform.png", "eoifrombuildingform.png"})
        EXPECT_TRUE(fs::exists(SelfTestSideFile(Form->FSelfTestRunName, snapshot))) << snapshot;
}

TEST_F(SelfTestEingBuildings, AFailedDetailPointCheckTakesTheBuildingBack) {
    // Without the rule the check window offers no conversion: the section fails after its building
    // and two conversions.
    auto& rules = Map->Template->CheckRules;
    rules.erase(
        std::remove_if(rules.begin(), rules.end(), [](const auto& r) { return r->check == "vertexnopoint"; }),
        rules.end());
    const size_t objects = Map->Objects.size();
    EXPECT_EQ(SectionOutcome(107), "részletponttá alakítás: Ellenőrzés: a javító gomb nem engedélyezett");
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_EQ(Map->UndoCaption(), "előtte");
    EXPECT_FALSE(Map->Modified);
    EXPECT_EQ(Form->FSelfTestAdoptResult, 0);
}

} // namespace
