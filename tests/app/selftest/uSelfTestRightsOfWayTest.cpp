// Sections 151 to 154 (the rights-of-way statement, zone split, owners and TKCS lists) on the
// test maps with the Mintafalva samples beside the program and a temporary folder of their own:
// they pass, leave the test map active and unchanged and exactly the maps open that were open,
// and remove what they wrote.
#include "app/selftest/uSelfTestRightsOfWay.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "platform/uAppSettings.h"
#include "rightsofway/uVezjogOutput.h"
#include "support/TempFolderEnv.h"
#include "support/TestTempDir.h"

#include <unicode/ucnv.h>

namespace {

class SelfTestRightsOfWay : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        const fs::path samples = Folder.ProgramDir() / "tests" / "adatok";
        fs::create_directories(samples);
        for (const char* name : {"vezjog_kimutatas.velm", "vezjog_felosztas.velm"})
            if (fs::exists(Resources() / "tests" / "adatok" / name))
                fs::copy_file(Resources() / "tests" / "adatok" / name, samples / name);
        fs::create_directories(Temp());
        const fs::path factory = FactoryTemplateFolder();
        for (const char* name : {"vezetekjog_teruletkimutatas.ods", "vezetekjog_jogosultak.csv",
                                 "vezetekjog_tulajdonoslista.ods"})
            fs::copy_file(Resources() / "sablonok" / name, factory / name);
        Saved = AppSettings;
    }
    void TearDown() override {
        AppSettings = Saved;
        SelfTestOnTestMaps::TearDown();
    }
    TAppSettings Saved;
    fs::path Temp() const { return Folder.Dir.Path / "temp"; }
    // The section's outcome, with the test map checked to be as it was afterwards and the
    // temporary folder left empty.
    std::string Run(int32_t section) {
        const TSelfTestMapState state = MapStateOf(*Map);
        const size_t maps = Form->FMaps.size();
        const TTempFolderEnv temp(Temp().string());
        const std::string outcome = SectionOutcome(section);
        EXPECT_EQ(Form->FActiveMap, Map) << section;
        EXPECT_EQ(Form->FMaps.size(), maps) << section;
        EXPECT_TRUE(MapStateOf(*Map) == state) << section;
        EXPECT_TRUE(fs::is_empty(Temp())) << section;
        return outcome;
    }
};

std::string FromWindows1250(const std::string& bytes) {
    std::string out(bytes.size() * 3 + 1, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_convert("UTF-8", "windows-1250", out.data(), static_cast<int32_t>(out.size()),
                                   bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    out.resize(U_SUCCESS(status) ? size_t(n) : 0);
    return out;
}

} // namespace

// The list the section writes, kept as it was written, is Windows-1250 text with CR LF lines.
TEST_F(SelfTestRightsOfWay, TkcsSectionWritesTheListInWindows1250) {
    const fs::path kept = Folder.Dir.Path / "tkcs_kept.csv";
    auto write = Form->Providers.WriteTkcs;
    Form->Providers.WriteTkcs = [&](const TVezjogReport& r, const std::string& path) {
        write(r, path);
        fs::copy_file(path, kept);
    };
    ASSERT_EQ(Run(154), "OK");
    EXPECT_EQ(Form->FSelfTestLog.end()[-2],
              "     TKCS lista: TKCS_xxxxxxx_Mintafalva_bt_KIF.csv, 3 földrészlet");
    const std::string bytes = ReadAll(kept);
    const std::string header = "Hrsz;Ingatlan (nm);vezet\xE9kjog (nm)\r\n";
    EXPECT_EQ(bytes.substr(0, header.size()), header);
    const std::string text = FromWindows1250(bytes);
    EXPECT_EQ(text.substr(0, text.find("\r\n", text.find("\r\n") + 2)),
              "Hrsz;Ingatlan (nm);vezetékjog (nm)\r\n103;600;30");
}

// A list written as UTF-8 is refused: the header's "é" must be the one byte of Windows-1250.
TEST_F(SelfTestRightsOfWay, TkcsSectionRefusesAListInUtf8) {
    Form->Providers.WriteTkcs = [](const TVezjogReport& r, const std::string& path) {
        WriteAll(path, TkcsCsvText(r));
    };
    EXPECT_EQ(Run(154).rfind("TKCS lista: a fájl tartalma: Hrsz;Ingatlan (nm);vezet", 0), 0u);
}

TEST_F(SelfTestRightsOfWay, WithoutTheSamplesEverySectionFailsAndLeavesTheMapsAsTheyWere) {
    for (const char* name : {"vezjog_kimutatas.velm", "vezjog_felosztas.velm"})
        fs::remove(Folder.ProgramDir() / "tests" / "adatok" / name);
    AppSettings.Vezjog.jogosultNev = "Régi Zrt.";
    const struct {
        int32_t section;
        const char* outcome;
    } cases[] = {{151, "vezetékjog: a mintatérkép nem nyílt meg"},
                 {152, "övezetek felosztása: a mintatérkép nem nyílt meg"},
                 {153, "tulajdonos lista: a mintatérkép nem nyílt meg"},
                 {154, "TKCS lista: a mintatérkép nem nyílt meg"}};
    for (const auto& c : cases) {
        std::string error;
        AnswerBox(error);
        EXPECT_EQ(Run(c.section), c.outcome);
    }
    EXPECT_EQ(AppSettings.Vezjog.jogosultNev, "Régi Zrt.");
}

// The statement leaves the settings' signers and remembered holder as they were.
TEST_F(SelfTestRightsOfWay, StatementSectionPassesAndPutsTheSettingsBack) {
    AppSettings.Sheet.Firms = {{"Saját Kft.", "", ""}};
    AppSettings.Sheet.Staff = {{"Saját Ede", "FIG-9", "", ""}};
    AppSettings.Sheet.firm = "Saját Kft.";
    AppSettings.Sheet.qa = "Saját Ede";
    AppSettings.Vezjog.jogosultNev = "Régi Zrt.";
    const TSettingsSheet sheet = AppSettings.Sheet;
    ASSERT_EQ(Run(151), "OK");
    EXPECT_EQ(Form->FSelfTestLog.end()[-2],
              "     vezetékjog: területkimutatás a gyári sablonból, 3 földrészlet");
    EXPECT_TRUE(AppSettings.Sheet.Firms == sheet.Firms && AppSettings.Sheet.Staff == sheet.Staff);
    EXPECT_EQ(AppSettings.Sheet.firm + "|" + AppSettings.Sheet.maker + "|" + AppSettings.Sheet.qa,
              "Saját Kft.||Saját Ede");
    EXPECT_EQ(AppSettings.Vezjog.jogosultNev, "Régi Zrt.");
}

TEST_F(SelfTestRightsOfWay, OwnersSectionPasses) {
    ASSERT_EQ(Run(153), "OK");
    EXPECT_EQ(Form->FSelfTestLog.end()[-2],
              "     tulajdonos lista: 3 földrészlet, változási terület, kézi kijelölés, mentés");
}

// The split and its rerun are undone, and the stored split options come back.
TEST_F(SelfTestRightsOfWay, ZoneSplitSectionPassesAndPutsTheOptionsBack) {
    AppSettings.Vezjog.felosztas = "line=108;zone=22;order=1";
    ASSERT_EQ(Run(152), "OK");
    EXPECT_EQ(Form->FSelfTestLog.end()[-2],
              "     övezetek felosztása: 5 darab 3 földrészletben, újrafuttatás, visszavonás");
    EXPECT_EQ(AppSettings.Vezjog.felosztas, "line=108;zone=22;order=1");
}
