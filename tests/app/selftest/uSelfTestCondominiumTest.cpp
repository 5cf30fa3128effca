// The condominium sections on the self-test's test maps and on the factory condominium template:
// each passes twice in a row and leaves the main map as it found it; the sample maps they open
// are closed again.
#include "app/selftest/SelfTestMapsFixture.h"

#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSections.h"

namespace {

class SelfTestCondominium : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        fs::create_directories(FactoryTemplateFolder());
        SelfTestOnTestMaps::SetUp();
        fs::copy_file(Resources() / "sablonok" / "tarsashaz.velms",
                      fs::path(FactoryTemplateFolder()) / "tarsashaz.velms",
                      fs::copy_options::overwrite_existing);
    }
};

TEST_F(SelfTestCondominium, SectionsPassTwiceAndLeaveTheMapsAsFound) {
    const TSelfTestMapState before = MapStateOf(*Map);
    const size_t maps = Form->FMaps.size();
    for (int round = 0; round < 2; ++round)
        for (int32_t section : {63, 64, 65, 77, 78, 126}) {
            EXPECT_EQ(SectionOutcome(section), "OK") << section << " round " << round;
            EXPECT_EQ(MapStateOf(*Map), before) << section;
            EXPECT_EQ(Form->FActiveMap, Map) << section;
            EXPECT_EQ(Form->FMaps.size(), maps) << section;
            EXPECT_EQ(Form->FTools->Tool, 0) << section;
        }
    // The zone dialog was shown for its picture.
    EXPECT_TRUE(fs::exists(SelfTestSideFile(Form->FSelfTestRunName, "stripform.png")));
}

} // namespace
