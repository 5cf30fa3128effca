// Sections 137, 140, 143 and 144 on their E-ING samples: each logs OK (140 to its known gap) and
// leaves the test map active and as found with the same maps open.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSections.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

class SelfTestSubparcelsAdmin : public SelfTestOnSamples {
protected:
    // The map as found, the same maps open, the test map active and the answers at rest.
    void ExpectAsFound(size_t objects, size_t maps, int32_t section) const {
        EXPECT_EQ(Form->FActiveMap, Map) << section;
        EXPECT_EQ(Form->FMaps.size(), maps) << section;
        EXPECT_EQ(Map->Objects.size(), objects) << section;
        EXPECT_FALSE(Map->Modified) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
        EXPECT_EQ(Form->FSelfTestSubStandardResult, 0) << section;
        EXPECT_EQ(Form->FSelfTestSubparcelResult, 0) << section;
        EXPECT_EQ(Form->FSelfTestAdminMode, 0) << section;
        EXPECT_EQ(Form->FSelfTestAdminPlan, nullptr) << section;
        EXPECT_TRUE(Form->FSelfTestSettlement.empty()) << section;
    }
    bool Snapshot(const char* name) const {
        return fs::exists(SelfTestSideFile(Form->FSelfTestRunName, std::string(name) + ".png"));
    }
};

TEST_F(SelfTestSubparcelsAdmin, SectionsPassAndLeaveTheTestMapAsFound) {
    const size_t objects = Map->Objects.size();
    const size_t maps = Form->FMaps.size();
    for (int32_t section : {137, 143, 144}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        ExpectAsFound(objects, maps, section);
    }
    for (const char* snapshot : {"substandardform", "subparcelnewform"})
        EXPECT_TRUE(Snapshot(snapshot)) << snapshot;
}

// The shipped settlement list holds two settlements: the section gets through the dialog and
// stops at the picker, cleaning up after itself.
TEST_F(SelfTestSubparcelsAdmin, BoundaryChangeStopsAtTheShortSettlementList) {
    const size_t objects = Map->Objects.size();
    const size_t maps = Form->FMaps.size();
    EXPECT_EQ(SectionOutcome(140), "közigazgatási határ: településlista: 3");
    ExpectAsFound(objects, maps, 140);
    EXPECT_TRUE(Snapshot("adminboundaryform"));
    EXPECT_FALSE(Snapshot("codepickform"));
}

// With a full settlement list in the factory template the section runs to its end.
TEST_F(SelfTestSubparcelsAdmin, BoundaryChangePassesWithTheFullSettlementList) {
    const fs::path path = fs::path(FactoryTemplateFolder()) / "eing_28.velms";
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The official list in its order of names: "Aba" first.
    const std::string list = "<CodeList id=\"TELEPULES_ID\" name=\"Település\">";
    const size_t at = text.find(list);
    ASSERT_NE(at, std::string::npos);
    const size_t end = text.find("</CodeList>", at);
    std::string items = list + "\n<Item code=\"1039\" name=\"Aba\" />";
    for (int i = 0; i < 3000; ++i)
        items +=
            "\n<Item code=\"" + std::to_string(20000 + i) + "\" name=\"Minta " + std::to_string(i) + "\" />";
    items += "\n<Item code=\"1590\" name=\"Tatabánya\" />\n";
    text.replace(at, end - at, items);
    std::ofstream(path, std::ios::binary) << text;

    const size_t objects = Map->Objects.size();
    const size_t maps = Form->FMaps.size();
    const size_t from = Form->FSelfTestLog.size();
    EXPECT_EQ(SectionOutcome(140), "OK");
    ExpectAsFound(objects, maps, 140);
    const std::vector<std::string> log = LogFrom(from);
    EXPECT_NE(
        std::find(log.begin(), log.end(), "     Közigazgatási határ változás: 2 földrészlet átsorolva."),
        log.end());
    for (const char* snapshot : {"adminboundaryform", "codepickform"})
        EXPECT_TRUE(Snapshot(snapshot)) << snapshot;
}

} // namespace
