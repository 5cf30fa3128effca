// The condominium sections on the self-test's test maps and on the factory condominium template:
// each passes twice in a row and leaves the main map as it found it; the sample maps they open
// are closed again.
#include "app/selftest/SelfTestMapsFixture.h"

#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSections.h"
#include "support/RenderTestUtil.h"

#include <algorithm>
#include <fstream>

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

// Beside the condominium template the E-ING template is still the one the E-ING import finds.
TEST_F(SelfTestCondominium, TheEingTemplateSearchPassesOverTheCondominiumTemplate) {
    ASSERT_TRUE(fs::exists(fs::path(FactoryTemplateFolder()) / "tarsashaz.velms"));
    EXPECT_EQ(fs::path(FindEingTemplateByVersion("")).filename(), "eing_28.velms");
}

// The EÖI label section's drawing, read by ezdxf: the small unit's label is its circled number
// alone, the large unit's holds its parcel number.
TEST_F(SelfTestCondominium, TheEoiLabelDrawingHoldsTheShortLabel) {
    const std::string python = "/usr/bin/python3"; // the system's, which has the ezdxf package
    if (!RunTool({python, "-c", "import ezdxf"})) GTEST_SKIP() << "no ezdxf";
    ASSERT_EQ(SectionOutcome(126), "OK");
    const std::string kept = SelfTestSideFile(Form->FSelfTestRunName, "eoi_felirat.dxf");
    ASSERT_TRUE(fs::exists(kept));
    const std::string script = (Folder.Dir.Path / "texts.py").string();
    std::ofstream(script) << "import sys, ezdxf\n"
                             "for e in ezdxf.readfile(sys.argv[1]).modelspace():\n"
                             "    if e.dxftype() == 'TEXT': print(e.dxf.text)\n"
                             "    elif e.dxftype() == 'MTEXT': print(e.plain_text().replace('\\n', ' '))\n";
    const std::string out = (Folder.Dir.Path / "texts.txt").string();
    ASSERT_TRUE(RunTool({python, script, kept}, out));
    std::ifstream in(out);
    std::vector<std::string> texts;
    for (std::string line; std::getline(in, line);) texts.push_back(line);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "92"), texts.end());
    const auto holds = [&texts](const char* part) {
        return std::any_of(texts.begin(), texts.end(),
                           [part](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(holds("99999/A/91"));
    EXPECT_FALSE(holds("99999/A/92"));
    // The export file itself went with the section.
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "zqt_eoi_felirat.dxf"));
}

} // namespace
