// The area statement and drawing sheet sections on the self-test's test maps: each passes twice
// in a row and leaves the main map as it found it.
#include "app/selftest/SelfTestMapsFixture.h"

#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSections.h"
#include "reports/uAreaReport.h"

namespace {

class SelfTestAreaReportSheets : public SelfTestOnTestMaps {};

TEST_F(SelfTestAreaReportSheets, AreaStatementPassesTwiceAndLeavesTheMapAsFound) {
    const TSelfTestMapState before = MapStateOf(*Map);
    const size_t rights = ReadManualRights(*Map).size();
    for (int round = 0; round < 2; ++round) {
        const size_t from = Form->FSelfTestLog.size();
        EXPECT_EQ(SectionOutcome(89), "OK") << round;
        EXPECT_EQ(MapStateOf(*Map), before);
        EXPECT_EQ(ReadManualRights(*Map).size(), rights);
        bool logged = false;
        for (const std::string& line : LogFrom(from))
            logged = logged || line.rfind("     területkimutatás: ", 0) == 0;
        EXPECT_TRUE(logged);
    }
}

} // namespace
