// Sections 62, 66, 74 and 75 (DXF import, DXF export and the DWG round trip, dropped files, fills)
// on the test maps with the shipped samples beside the program and a temporary folder of their own:
// they pass, leave the test map active and unchanged and exactly the maps open that were open, and
// write nothing outside that folder.
#include "app/selftest/uSelfTestDxfDrop.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "exchange/ShapeTestSupport.h"

class SelfTestDxfDrop : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        const fs::path samples = Folder.ProgramDir() / "tests" / "adatok";
        fs::create_directories(samples);
        for (const char* name :
             {"ltr7.dxf", "terkepi_kivagat_Tatabanya_bt_3100.velm", "terkepi_kivagat_Tatabanya_bt_3101.gml"})
            fs::copy_file(Resources() / "tests" / "adatok" / name, samples / name);
        fs::create_directories(Temp());
    }
    void TearDown() override {
        SelfTestDxfExported = nullptr;
        SelfTestOnTestMaps::TearDown();
    }
    fs::path Temp() const { return Folder.Dir.Path / "temp"; }
    void PlaceConverter() {
        fs::copy_file(std::string(VELM_TEST_FIXTURES_DIR) + "/exchange/dwg/velmdwg_standin.sh",
                      Folder.ProgramDir() / "velmdwg", fs::copy_options::overwrite_existing);
        fs::permissions(Folder.ProgramDir() / "velmdwg", fs::perms::owner_all);
    }
    // The section's outcome, with the test map checked to be as it was afterwards.
    std::string Run(int32_t section) {
        const TSelfTestMapState state = MapStateOf(*Map);
        const size_t maps = Form->FMaps.size();
        const bool fills = Form->FShowFills;
        const std::string outcome = SectionOutcome(section);
        EXPECT_EQ(Form->FActiveMap, Map) << section;
        EXPECT_EQ(Form->FMaps.size(), maps) << section;
        EXPECT_EQ(Form->FShowFills, fills) << section;
        EXPECT_TRUE(MapStateOf(*Map) == state) << section;
        EXPECT_EQ(Map->Template->exportFormat, "eing28") << section;
        return outcome;
    }
};

TEST_F(SelfTestDxfDrop, SectionsPassWithAndWithoutTheDwgConverter) {
    const TSelfTestTempFolder temp(Temp());
    PlaceConverter();
    int32_t exported = 0;
    SelfTestDxfExported = [&](const std::string&) { ++exported; };
    for (int32_t section : {62, 66, 74, 75}) EXPECT_EQ(Run(section), "OK") << section;
    EXPECT_EQ(exported, 1);
    // Without the converter the section expects the conversion to fail, and says so.
    fs::remove(Folder.ProgramDir() / "velmdwg");
    EXPECT_EQ(Run(66), "OK");
    for (const auto& entry : fs::directory_iterator(Temp()))
        EXPECT_NE(entry.path().filename().string().rfind("zqt_", 0), 0u) << entry.path();
}

TEST_F(SelfTestDxfDrop, AMissingSampleFailsAndLeavesTheMapsAsTheyWere) {
    const TSelfTestTempFolder temp(Temp());
    const fs::path samples = Folder.ProgramDir() / "tests" / "adatok";
    fs::remove(samples / "terkepi_kivagat_Tatabanya_bt_3101.gml");
    std::string error;
    AnswerBox(error);
    EXPECT_EQ(Run(74), "ablakra ejtés: 1 új térkép");
    EXPECT_NE(error.find("terkepi_kivagat_Tatabanya_bt_3101.gml"), std::string::npos) << error;
    fs::remove(samples / "ltr7.dxf");
    EXPECT_NE(Run(62), "OK");
}

// The exported drawing, kept from the section's own run, reads in ezdxf without audit errors.
TEST_F(SelfTestDxfDrop, ExportedDrawingPassesEzdxfsAudit) {
    if (RunTool("/usr/bin/python3 -c 'import ezdxf; print(1)'").empty()) GTEST_SKIP() << "ezdxf is missing";
    const TSelfTestTempFolder temp(Temp());
    const fs::path kept = Folder.Dir.Path / "onteszt_export.dxf";
    SelfTestDxfExported = [&](const std::string& file) { fs::copy_file(file, kept); };
    ASSERT_EQ(Run(66), "OK");
    ASSERT_TRUE(fs::is_regular_file(kept));
    const std::string script = (Folder.Dir.Path / "audit.py").string();
    WriteAll(script, "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\n"
                     "print('errors', len(doc.audit().errors))\n");
    EXPECT_EQ(RunTool("/usr/bin/python3 '" + script + "' '" + kept.string() + "'"), "errors 0\n");
}
