// Sections 19 to 22 (windows from their layouts, menus, the symbol field and table grid, symbol
// rules, drawing-type renames, the project file and point codes) on the two test maps.
#include "app/selftest/SelfTestMapsFixture.h"
#include "data/fTableGrid.h"
#include "data/uViewStore.h"
#include "model/uPrintArea.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <cstdlib>
#include <optional>

namespace {

class SelfTestWindowsMenus : public SelfTestOnTestMaps {
protected:
    void TearDown() override {
        if (Temp) {
            setenv("TEMP", Temp->c_str(), 1);
        } else if (TempSet) {
            unsetenv("TEMP");
        }
        SelfTestOnTestMaps::TearDown();
    }
    // TEMP names folder while the test runs.
    void UseTemp(const fs::path& folder) {
        if (!TempSet)
            if (const char* v = std::getenv("TEMP")) Temp = v;
        TempSet = true;
        setenv("TEMP", folder.string().c_str(), 1);
    }
    bool HasSideFile(const std::string& suffix) const {
        return fs::exists(Folder.Dir.Path / ("onteszt_" + suffix));
    }
    std::optional<std::string> Temp;
    bool TempSet = false;
};

// Qt's own button texts in Hungarian, as the program installs them at start-up, for one test.
class THungarianQt {
public:
    THungarianQt() {
        Loaded = Translator.load(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_hu.qm") &&
                 QCoreApplication::installTranslator(&Translator);
    }
    ~THungarianQt() {
        if (Loaded) QCoreApplication::removeTranslator(&Translator);
    }
    bool Loaded = false;

private:
    QTranslator Translator;
};

TEST_F(SelfTestWindowsMenus, WindowsAndMenusPassWithTheirSnapshots) {
    THungarianQt hungarian;
    if (!hungarian.Loaded) GTEST_SKIP() << "no Hungarian Qt catalogue here";
    const TSelfTestMapState map = MapStateOf(*Map);
    EXPECT_EQ(SectionOutcome(19), "OK");
    EXPECT_EQ(MapStateOf(*Map), map);
    EXPECT_EQ(Form->FTools->Tool, 0);
    for (const char* name : {"fomablak", "NewMapForm", "PointForm", "CoordForm", "PrintAreaForm"})
        EXPECT_TRUE(HasSideFile(std::string(name) + ".png")) << name;
}

TEST_F(SelfTestWindowsMenus, TableGridAndPointCodesLeaveTheMapAsFound) {
    const TSelfTestMapState map = MapStateOf(*Map);
    const int32_t layer = Map->ActiveLayer;
    for (int32_t section : {20, 22}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(MapStateOf(*Map), map) << section;
        EXPECT_EQ(Map->ActiveLayer, layer) << section;
        EXPECT_EQ(Map->SelectedCount(), 0) << section;
    }
    std::string table;
    bool onlySelected = false;
    EXPECT_EQ(TableGridState(Map, table, onlySelected), -1);
    EXPECT_TRUE(HasSideFile("tablazat.png"));
}

// Section 21 ends with the project of both maps open from the run's folder, the main map first and
// active, and no test views left; the files it read from stay as they were.
TEST_F(SelfTestWindowsMenus, ProjectFromTheRunsFolder) {
    const fs::path temp = Folder.Dir.Path / "tmp";
    fs::create_directories(temp);
    UseTemp(temp);
    const size_t mainObjects = Map->Objects.size();
    EXPECT_EQ(SectionOutcome(21), "OK");
    ASSERT_EQ(Form->FMaps.size(), 2u);
    EXPECT_EQ(Form->FActiveMap, Form->FMaps.front().get());
    EXPECT_TRUE(SameFilePath(Form->FActiveMap->FileName, (temp / "zqt_proj_1.velm").string()));
    EXPECT_EQ(Form->FActiveMap->Objects.size(), mainObjects);
    EXPECT_TRUE(Form->FMaps[1]->Visible);
    EXPECT_TRUE(fs::exists(temp / "zqt_proba.velmproj"));
    EXPECT_FALSE(fs::exists(temp / "zqt_rajztipus.velm"));
    EXPECT_FALSE(Form->ProjectChanged());
    EXPECT_TRUE(CurrentUserViews().empty());
    EXPECT_TRUE(CurrentRenames().empty());
    for (const auto& m : Form->FMaps)
        for (const auto& area : m->PrintAreas) EXPECT_EQ(area->Name.rfind("önteszt", 0), std::string::npos);
}

// A failed save leaves neither the test views nor the test print areas behind.
TEST_F(SelfTestWindowsMenus, FailedRenameStepRemovesItsTestData) {
    UseTemp(Folder.Dir.Path / "nincs" / "ilyen");
    const std::string file = Other->FileName;
    const bool modified = Other->Modified;
    EXPECT_NE(SectionOutcome(21), "OK");
    ASSERT_EQ(Form->FMaps.size(), 2u);
    EXPECT_EQ(Form->FActiveMap, Map);
    EXPECT_EQ(Other->FileName, file);
    EXPECT_EQ(Other->Modified, modified);
    EXPECT_TRUE(CurrentUserViews().empty());
    EXPECT_TRUE(CurrentRenames().empty());
    for (const auto& m : Form->FMaps)
        for (const auto& area : m->PrintAreas) EXPECT_EQ(area->Name.rfind("önteszt", 0), std::string::npos);
    EXPECT_EQ(Map->SelectedCount(), 0);
}

} // namespace
