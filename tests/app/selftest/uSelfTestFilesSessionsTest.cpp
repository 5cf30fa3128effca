// Sections 101, 148, 84, 123 and 138 (version check, export folders, recent files and creation
// commands, auto-save and recovery, in-program update) on the two test maps, the main one saved to
// a file as the run leaves it: they pass and put back the recent list, the auto-save session and
// root, the settings, the update overrides and the maps as they found them.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/uAutoSave.h"
#include "app/uUpdateCheck.h"
#include "model/uFiles.h"
#include "platform/uAppSettings.h"

#include <QTimer>

#include <cstdlib>
#include <optional>

namespace {

class SelfTestFilesSessions : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        // The run's private temporary folder, as the runner sets it.
        const char* temp = std::getenv("TMPDIR");
        SavedTemp = temp ? std::optional<std::string>(temp) : std::nullopt;
        fs::create_directories(Folder.Dir.Path / "tmp");
        setenv("TMPDIR", (Folder.Dir.Path / "tmp").c_str(), 1);
        fs::copy_file(Resources() / "sablonok" / "dat.velms",
                      fs::path(FactoryTemplateFolder()) / "dat.velms");
        fs::create_directories(Samples());
        fs::copy(Resources() / "tests" / "adatok", Samples(), fs::copy_options::recursive);
        Other = OpenSample("onteszt_szomszed", NeighbourTestMap);
        Map = OpenSample("onteszt_terkep", MainTestMap);
        const std::string file = (Folder.Dir.Path / "onteszt_terkep.velm").string();
        Map->SaveMapXml(file);
        Map->FileName = file;
        StartSelfTest(Map);
        Map->PushUndo("előtte", false);
        Map->SetModified(false);
    }
    void TearDown() override {
        if (SavedTemp)
            setenv("TMPDIR", SavedTemp->c_str(), 1);
        else
            unsetenv("TMPDIR");
        SelfTestMapsTest::TearDown();
    }
    fs::path Samples() const { return Folder.ProgramDir() / "tests" / "adatok"; }
    static bool TempHoldsSelfTestFolder() {
        for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
            if (entry.path().filename().string().starts_with("velm_selftest_")) return true;
        return false;
    }
    std::optional<std::string> SavedTemp;
    TMapDoc* Other = nullptr;
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestFilesSessions, AllFourPassAndPutBackWhatTheyChanged) {
    AppSettings.RecentFiles = {"/nem/letezik/a.velm", (Folder.Dir.Path / "onteszt_terkep.velm").string()};
    const std::vector<std::string> recent = AppSettings.RecentFiles;
    AppSettings.AutoSave.minutes = 3;
    const TSelfTestMapState map = MapStateOf(*Map);
    const size_t objects = Other->Objects.size();
    Form->StartAutoSaveTimer();
    for (int32_t section : {101, 148, 84, 123}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(MapStateOf(*Map), map) << section;
        EXPECT_EQ(Form->FActiveMap, Map) << section;
        EXPECT_EQ(Form->FMaps.size(), 2u) << section;
        EXPECT_EQ(AppSettings.RecentFiles, recent) << section;
        EXPECT_TRUE(Form->FAutoSaveRoot.empty()) << section;
        EXPECT_FALSE(Form->FAutoSave) << section;
        EXPECT_EQ(Form->FRecoveryPreset, 0) << section;
        EXPECT_FALSE(TempHoldsSelfTestFolder()) << section;
    }
    EXPECT_EQ(Other->Objects.size(), objects);
    EXPECT_EQ(AppSettings.AutoSave.minutes, 3);
    EXPECT_EQ(Form->FAutoSaveTimer->interval(), 180000);
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
    const auto& log = Form->FSelfTestLog;
    EXPECT_NE(std::find(log.begin(), log.end(), "     futó verzió: 0.1.0"), log.end());
    EXPECT_TRUE(fs::exists(Folder.Dir.Path / "onteszt_recover.png"));
}

// The update runs against a stand-in program folder in the private temporary folder; the overrides
// and the folder are gone afterwards, also when a check fails.
TEST_F(SelfTestFilesSessions, UpdatePassesAndALaterFailureCleansUp) {
    const std::string envManifest = UpdateManifestUrl();
    EXPECT_EQ(SectionOutcome(138), "OK");
    const std::string work = (fs::temp_directory_path() / "velm_selftest_frissites").string() + "/";
    const auto& log = Form->FSelfTestLog;
    EXPECT_NE(std::find(log.begin(), log.end(), "     csere ideiglenes mappában: " + work), log.end());
    EXPECT_FALSE(TempHoldsSelfTestFolder());
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "gonosz.txt"));
    EXPECT_FALSE(fs::exists(Folder.ProgramDir() / "update"));
    EXPECT_EQ(UpdateManifestUrl(), envManifest);
    EXPECT_FALSE(Form->FSelfTestDownloadWait);
    EXPECT_FALSE(Form->FDownloadResultPending);

    // A damaged package that matches its manifest after all: the check fails, the clean-up holds.
    const fs::path bad = Samples() / "frissites" / "rossz_hash";
    fs::copy_file(bad / ".." / "velm_update.txt", bad / "velm_update.txt",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(bad / ".." / "velm_999.0.0.1.zip", bad / "velm_999.0.0.1.zip",
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(SectionOutcome(138), "sérült csomag elfogadva");
    EXPECT_FALSE(TempHoldsSelfTestFolder());
    EXPECT_EQ(UpdateManifestUrl(), envManifest);
    EXPECT_FALSE(Form->FSelfTestDownloadWait);
}

// The committed update test data is what the generator promises, checked with its public key.
TEST(SelfTestUpdateData, ManifestsAndPackagesHoldTheirFacts) {
    const fs::path dir =
        fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources/tests/adatok/frissites";
    std::string key, text, package;
    ASSERT_TRUE(ReadFileBytes((dir / "teszt_kulcs.txt").string(), key));
    key = key.substr(0, key.find_first_of("\r\n"));
    ASSERT_EQ(key.size(), 64u);
    EXPECT_NE(key, BuiltInUpdateKey());
    const auto verify = [&](const char* name, TUpdateManifest& m) {
        std::string error;
        EXPECT_TRUE(ReadFileBytes((dir / name).string(), text)) << name;
        return VerifyUpdateManifest(text, m, error);
    };
    TUpdateManifest m;
    SetUpdateOverrides("", "", "");
    EXPECT_FALSE(verify("velm_update.txt", m));
    SetUpdateOverrides("", "", key);
    const struct {
        const char* Manifest;
        bool Signed;
        bool PackageMatches;
        std::vector<std::string> Entries;
    } cases[] = {
        {"velm_update.txt", true, true, {"proba.txt"}},
        {"rossz_alairas.txt", false, false, {}},
        {"rossz_hash/velm_update.txt", true, false, {}},
        {"rossz_ut/velm_update.txt", true, true, {"../gonosz.txt", "..\\gonosz.txt"}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(verify(c.Manifest, m), c.Signed) << c.Manifest;
        if (!c.Signed) continue;
        EXPECT_EQ(m.version, "999.0.0.1") << c.Manifest;
        ASSERT_TRUE(ReadFileBytes(((dir / c.Manifest).parent_path() / m.file).string(), package))
            << c.Manifest;
        EXPECT_EQ(VerifyPackageFile(package, m), c.PackageMatches) << c.Manifest;
        // Entry names stand uncompressed in the archive's directory.
        for (const std::string& name : c.Entries)
            EXPECT_NE(package.find(name), std::string::npos) << c.Manifest << ": " << name;
        EXPECT_EQ(package.find("sajat.txt"), std::string::npos) << c.Manifest;
    }
    SetUpdateOverrides("", "", "");
}

} // namespace
