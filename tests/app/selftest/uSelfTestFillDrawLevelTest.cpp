// Sections 98 and 105 (fill level, drawing level) on a live main window: they pass on the shipped
// sample and the factory E-ING template, leave the settings, the view and the list of maps as they
// found them, and name a template or sample that lost what they check.
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "platform/uAppSettings.h"

#include <fstream>
#include <regex>

class SelfTestFillDrawLevel : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        fs::create_directories(Samples());
        fs::copy_file(Resources() / "tests" / "adatok" / "szin_keredes.velm",
                      Samples() / "szin_keredes.velm");
        StartSelfTest(OpenSample("önteszt", MainTestMap));
    }
    fs::path Samples() const { return Folder.ProgramDir() / "tests" / "adatok"; }
    static std::string Run(int32_t number, TMainForm& form) {
        return FailureOf([&] { FindSelfTestSection(number)->Body(form); });
    }
    // Rewrites a file with every match of pattern replaced.
    static void Edit(const fs::path& file, const std::string& pattern, const std::string& replacement) {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        in.close();
        const std::string edited = std::regex_replace(text, std::regex(pattern), replacement);
        ASSERT_NE(edited, text) << pattern;
        std::ofstream(file, std::ios::binary) << edited;
    }
};

TEST_F(SelfTestFillDrawLevel, SectionsPassAndPutTheViewAndSettingsBack) {
    AppSettings.Labels.antialias = true;
    const TPt centre = Form->FViewport->Center;
    const double zoom = Form->FViewport->Zoom;
    const size_t maps = Form->FMaps.size();
    for (int32_t section : {98, 105}) {
        EXPECT_EQ(Run(section, *Form), "(nem hibázott)") << section;
        EXPECT_TRUE(AppSettings.Labels.antialias) << section;
        EXPECT_EQ(Form->FViewport->Center, centre) << section;
        EXPECT_EQ(Form->FViewport->Zoom, zoom) << section;
        EXPECT_EQ(Form->FMaps.size(), maps) << section;
    }
}

// What each section finds when the factory template or the sample has lost its fact.
TEST_F(SelfTestFillDrawLevel, ALostFactIsNamed) {
    const fs::path factory = fs::path(FactoryTemplateFolder()) / "eing_28.velms";
    const fs::path sample = Samples() / "szin_keredes.velm";
    const std::string pristine = ReadAll(factory), pristineSample = ReadAll(sample);
    const struct {
        int32_t section;
        fs::path file;
        const char* pattern;
        const char* replacement;
        const char* failure;
    } cases[] = {
        {98, factory, "fillLevel=\"-1\"", "", "kitöltés szintje: gyári sablon: földrészlet szintje"},
        // Both fills in one colour: the sample points cannot tell the levels apart.
        {98, sample, "#FFFF80", "#80C0FF",
         "kitöltés szintje: szint nélkül nem tér el a szín (rossz mintapont?)"},
        {105, factory, "(no=\"104\"[^>]*)drawLevel=\"5\"", "$1drawLevel=\"8\"",
         "rajzolási szint: gyári E-ING sorrend: 101 105 106 107 102 103 104 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failure);
        Edit(c.file, c.pattern, c.replacement);
        EXPECT_EQ(Run(c.section, *Form), c.failure);
        WriteAll(factory, pristine);
        WriteAll(sample, pristineSample);
    }
}
