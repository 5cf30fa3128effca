// The area statement and drawing sheet sections on the self-test's test maps: each passes twice
// in a row and leaves the main map as it found it.
#include "app/selftest/SelfTestMapsFixture.h"

#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestLog.h"
#include "app/selftest/uSelfTestSections.h"
#include "platform/uAppSettings.h"
#include "reports/office/uOdtPackage.h"
#include "reports/uAreaReport.h"
#include "support/RenderTestUtil.h"

#include <fstream>

namespace {

class SelfTestAreaReportSheets : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        for (const auto& entry : fs::directory_iterator(Resources() / "sablonok"))
            if (entry.path().extension() == ".odt" || entry.path().filename() == "rajz_tipusok.csv")
                fs::copy_file(entry.path(), fs::path(FactoryTemplateFolder()) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
    }
};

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

// The drawing sheet section keeps its two filled documents beside the log: no placeholder is left
// in their text or headers, and both members are well-formed XML.
TEST_F(SelfTestAreaReportSheets, DrawingSheetPassesAndKeepsTwoWellFormedDocuments) {
    const TSelfTestMapState before = MapStateOf(*Map);
    const TAttrList meta = Map->Meta;
    const TSettingsSheet sheet = AppSettings.Sheet;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(SectionOutcome(108), "OK") << round;
        EXPECT_EQ(MapStateOf(*Map), before);
        EXPECT_EQ(Map->Meta, meta);
        EXPECT_EQ(AppSettings.Sheet.Firms, sheet.Firms);
        EXPECT_FALSE(Form->IsPrintWindowShown());
    }
    const bool lint = RunTool({"xmllint", "--version"});
    for (const char* kept : {"meresi_vazlat.odt", "teruletkimutatas.odt"}) {
        const std::string path = SelfTestSideFile(Form->FSelfTestRunName, kept);
        ASSERT_TRUE(fs::exists(path)) << kept;
        TOdtPackage package;
        package.Load(path, "", "");
        for (const char* member : {"content.xml", "styles.xml"}) {
            const TOdtPart* part = package.FindPart(member);
            ASSERT_NE(part, nullptr) << kept << " " << member;
            EXPECT_EQ(part->Data.find('{'), std::string::npos) << kept << " " << member;
            if (!lint) continue;
            const std::string file = (Folder.Dir.Path / (std::string(kept) + "_" + member)).string();
            std::ofstream(file, std::ios::binary) << part->Data;
            EXPECT_TRUE(RunTool({"xmllint", "--noout", file})) << kept << " " << member;
        }
    }
}

// A failure late in the section (a factory template gone) still puts the settings, the map's sheet
// values and its modified flag back, closes the print window and empties the work folder.
TEST_F(SelfTestAreaReportSheets, DrawingSheetFailurePutsEverythingBack) {
    fs::remove(fs::path(FactoryTemplateFolder()) / "alaprajz.odt");
    const TSelfTestMapState before = MapStateOf(*Map);
    const TAttrList meta = Map->Meta;
    const TSettingsSheet sheet = AppSettings.Sheet;
    const std::string outcome = SectionOutcome(108);
    EXPECT_EQ(outcome.rfind("rajzlap: ablak: alaprajz: ", 0), 0u) << outcome;
    EXPECT_EQ(MapStateOf(*Map), before);
    EXPECT_EQ(Map->Meta, meta);
    EXPECT_EQ(AppSettings.Sheet.Firms, sheet.Firms);
    EXPECT_EQ(AppSettings.Sheet.maker, sheet.maker);
    EXPECT_FALSE(Form->IsPrintWindowShown());
    EXPECT_FALSE(fs::exists(fs::path(SelfTestTempFolder()) / "velm_selftest_rajzlap"));
}

} // namespace
