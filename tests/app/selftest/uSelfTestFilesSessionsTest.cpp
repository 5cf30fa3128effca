// Sections 101, 148, 84 and 123 (version check, export folders, recent files and creation
// commands, auto-save and recovery) on the two test maps, the main one saved to a file as the run
// leaves it: they pass and put back the recent list, the auto-save session and root, the settings
// and the maps as they found them.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/uAutoSave.h"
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

} // namespace
