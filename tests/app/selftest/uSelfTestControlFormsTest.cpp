// Sections 94 (the control survey) and 142 (the official forms) on a live main window over the
// shipped control-survey sample: they pass, close the sample and leave the program's last-used
// control-survey parameters as they found them, also after a failure.
#include "app/selftest/SelfTestMapsFixture.h"
#include "construct/uControlSurvey.h"
#include "platform/uAppSettings.h"
#include "reports/fControlSurvey.h"

class SelfTestControlForms : public SelfTestOnSamples {
protected:
    void SetUp() override {
        SelfTestOnSamples::SetUp();
        // The forms of the factory folder, beside the E-ING template.
        for (const auto& entry : fs::directory_iterator(Resources() / "sablonok"))
            if (entry.path().extension() == ".odt" || entry.path().filename() == "rajz_tipusok.csv")
                fs::copy_file(entry.path(), fs::path(FactoryTemplateFolder()) / entry.path().filename(),
                              fs::copy_options::overwrite_existing);
        Objects = Map->Objects.size();
        LastCsParams().Radius = 0.25;
        LastCsParams().Separator = "/";
    }
    void TearDown() override {
        InitCsParams(LastCsParams());
        SelfTestOnSamples::TearDown();
    }
    void ExpectOnlyTheTestMap() {
        EXPECT_EQ(Form->FMaps.size(), 1u);
        EXPECT_EQ(Form->FActiveMap, Map);
        EXPECT_EQ(Map->Objects.size(), Objects);
        EXPECT_FALSE(Map->Modified);
        EXPECT_DOUBLE_EQ(LastCsParams().Radius, 0.25);
        EXPECT_EQ(LastCsParams().Separator, "/");
    }
    size_t Objects = 0;
};

TEST_F(SelfTestControlForms, ControlSurveyPassesAndClosesTheSample) {
    EXPECT_EQ(Run(94), "(nem hibázott)");
    ExpectOnlyTheTestMap();
}

// A check that fails after the sample was opened still closes it and puts the parameters back.
TEST_F(SelfTestControlForms, AFailedPairingClosesTheSample) {
    const std::string file = (Samples() / "2_2120_2026_mervaz.velm").string();
    TMapDoc moved;
    moved.LoadMapXml(file);
    moved.FindPointByNo("23")->X += 1;
    moved.SaveMapXml(file);
    EXPECT_EQ(Run(94), "ellenőrző mérés: öt pár");
    ExpectOnlyTheTestMap();
}

// The forms section leaves the sample's two undo steps undone, and the settings it stored the
// signers in as they were.
TEST_F(SelfTestControlForms, FormsPassAndCloseTheSample) {
    const std::string firmBefore = AppSettings.Sheet.firm;
    EXPECT_EQ(Run(142), "(nem hibázott)");
    ExpectOnlyTheTestMap();
    EXPECT_EQ(AppSettings.Sheet.firm, firmBefore);
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "velm_onteszt_nyomtatvany.odt"));
    EXPECT_TRUE(fs::exists(Folder.Dir.Path / "onteszt_nyomtatvanyok.png"));
}
