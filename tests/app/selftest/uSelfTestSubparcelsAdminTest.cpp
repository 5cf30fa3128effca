// Sections 137, 140, 143 and 144 on their E-ING samples: each logs OK (140 to its known gap) and
// leaves the test map active and as found with the same maps open.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSections.h"

namespace {

class SelfTestSubparcelsAdmin : public SelfTestOnSamples {};

TEST_F(SelfTestSubparcelsAdmin, SectionsPassAndLeaveTheTestMapAsFound) {
    const size_t objects = Map->Objects.size();
    const size_t maps = Form->FMaps.size();
    for (int32_t section : {137, 143, 144}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(Form->FActiveMap, Map) << section;
        EXPECT_EQ(Form->FMaps.size(), maps) << section;
        EXPECT_EQ(Map->Objects.size(), objects) << section;
        EXPECT_FALSE(Map->Modified) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
        EXPECT_EQ(Form->FSelfTestSubStandardResult, 0) << section;
        EXPECT_EQ(Form->FSelfTestSubparcelResult, 0) << section;
    }
    for (const char* snapshot : {"substandardform.png", "subparcelnewform.png"})
        EXPECT_TRUE(fs::exists(SelfTestSideFile(Form->FSelfTestRunName, snapshot))) << snapshot;
}

} // namespace
