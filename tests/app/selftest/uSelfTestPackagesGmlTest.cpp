// Sections 76, 100, 110, 133 and 139 (package, ITR drawing, GML import summary, GML merge, DAT pair)
// on a live main window over the shipped samples: they pass, and whatever they opened is closed
// again with the test map active, also when a check fails after the opening.
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMapsFixture.h"

#include <fstream>
#include <regex>

class SelfTestPackagesGml : public SelfTestOnSamples {
protected:
    void SetUp() override {
        SelfTestOnSamples::SetUp();
        fs::copy_file(Resources() / "sablonok" / "dat.velms",
                      fs::path(FactoryTemplateFolder()) / "dat.velms");
    }
    // The window holds exactly the test map again, active and untouched.
    void ExpectOnlyTheTestMap(int32_t section, size_t objects) {
        EXPECT_EQ(Form->FMaps.size(), 1u) << section;
        EXPECT_EQ(Form->FActiveMap, Map) << section;
        EXPECT_EQ(Map->Objects.size(), objects) << section;
        EXPECT_FALSE(Map->Modified) << section;
    }
};

TEST_F(SelfTestPackagesGml, SectionsPassOnTheSamplesAndCloseWhatTheyOpened) {
    const size_t objects = Map->Objects.size();
    for (int32_t section : {100, 139, 133, 76, 110}) {
        const size_t from = Form->FSelfTestLog.size();
        EXPECT_EQ(Run(section), "(nem hibázott)") << section;
        ExpectOnlyTheTestMap(section, objects);
        EXPECT_EQ(LogFrom(from).size(), 1u) << section; // its one detail line
    }
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "zqt_selftest_xsd24.gml"));
}

// A failed check after the opening still closes the opened map; a failure before it opens none.
TEST_F(SelfTestPackagesGml, AFailureLeavesTheListOfMapsAsItWas) {
    const size_t objects = Map->Objects.size();
    const fs::path dat = fs::path(FactoryTemplateFolder()) / "dat.velms";
    std::ifstream in(dat, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    const std::string edited = std::regex_replace(text, std::regex("T_OBJ_ATTRHA"), "T_OBJ_NINCS");
    ASSERT_NE(edited, text);
    std::ofstream(dat, std::ios::binary | std::ios::trunc) << edited;
    EXPECT_EQ(Run(110), "DAT: fekete keret: 0");
    ExpectOnlyTheTestMap(110, objects);

    fs::remove(Samples() / "dat" / "szomszed_(2213-1)_2_2213_2026.dat");
    EXPECT_EQ(Run(110), "DAT: a szomszéd fájl nem található");
    fs::remove(Samples() / "itr_meresi_vazlat.ibn");
    std::string error;
    AnswerBox(error);
    EXPECT_EQ(Run(139), "ITR: 0 új térkép");
    EXPECT_NE(error.find("ITR beolvasási hiba"), std::string::npos) << error;
    ExpectOnlyTheTestMap(139, objects);
}
