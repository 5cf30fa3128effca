// Section 141 (the land register of packages) on a live main window over the shipped packages: it
// passes, and it closes both maps it opened and removes its temporary files, also after a failure.
#include "app/selftest/SelfTestMapsFixture.h"

class SelfTestDatLandRegister : public SelfTestOnSamples {
protected:
    void ExpectOnlyTheTestMap(size_t objects) {
        EXPECT_EQ(Form->FMaps.size(), 1u);
        EXPECT_EQ(Form->FActiveMap, Map);
        EXPECT_EQ(Map->Objects.size(), objects);
        EXPECT_FALSE(Map->Modified);
        for (const char* name : {"velm_selftest_cadastre.velm", "velm_selftest_cadastre.gml",
                                 "foldmeresi_foldkonyv_selftest.xml"})
            EXPECT_FALSE(fs::exists(fs::temp_directory_path() / name)) << name;
    }
};

TEST_F(SelfTestDatLandRegister, LandRegisterPassesAndClosesWhatItOpened) {
    const size_t objects = Map->Objects.size();
    const size_t from = Form->FSelfTestLog.size();
    EXPECT_EQ(Run(141), "(nem hibázott)");
    EXPECT_EQ(LogFrom(from), std::vector<std::string>{"     földkönyv: 4 ingatlan a két csomagból"});
    ExpectOnlyTheTestMap(objects);
    EXPECT_TRUE(fs::exists(Folder.Dir.Path / "onteszt_cadastre.png"));
}

// A merge that fails after the package map was opened still closes it.
TEST_F(SelfTestDatLandRegister, AFailedMergeClosesThePackageMap) {
    const size_t objects = Map->Objects.size();
    fs::remove(Samples() / "FADATSZOLG-2026-17791-2.zip");
    EXPECT_EQ(Run(141).rfind("földkönyv: összefésülés: ", 0), 0u);
    ExpectOnlyTheTestMap(objects);
}
