// Sections 85 (user systems and ORTHO) and 87 (view rotation) on the self-test's test map: they
// pass, and leave the map, its user systems, the ORTHO switch and the view as they found them,
// also when a check fails half-way.
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"
#include "model/uUcs.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"

#include <QAction>

#include <cstdlib>
#include <optional>

namespace {

class SelfTestUcsViewRotation : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Map = Open(Imported("minta", MainTestMap));
        Start();
        // A user system of the user's own, stored and active, that the sections must not lose.
        Map->Ucs->Activate({650100, 250200}, 12.5, "Telek");
        auto stored = std::make_unique<TUcs>();
        stored->Name = "Épület";
        stored->Bearing = 77;
        Map->Ucs->Items.push_back(std::move(stored));
    }
    void TearDown() override {
        if (FTmpDir && FTmpDir->empty())
            unsetenv("TMPDIR");
        else if (FTmpDir)
            setenv("TMPDIR", FTmpDir->c_str(), 1);
        AppSettings.Snap.ortho = false;
        SelfTestMapsTest::TearDown();
    }
    // The section's log lines, run as the dispatcher runs it.
    std::vector<std::string> Run(int32_t number) {
        const size_t from = Form->FSelfTestLog.size();
        RunSelfTestSection(*Form, FindSelfTestSection(number)->Title, number);
        return LogFrom(from);
    }
    void ExpectUserSystemsKept() const {
        const TUcsSet& u = *Map->Ucs;
        EXPECT_FALSE(u.IsWorld);
        EXPECT_EQ(u.ActiveName(), "Telek");
        EXPECT_EQ(u.Active->Bearing, 12.5);
        EXPECT_EQ(u.Active->Origin.X, 650100);
        ASSERT_EQ(u.Items.size(), 1U);
        EXPECT_EQ(u.Items[0]->Name, "Épület");
    }
    void BreakTempFolder() {
        if (const char* t = std::getenv("TMPDIR"))
            FTmpDir = t;
        else
            FTmpDir = "";
        // A folder where the save file should be: the map cannot be written there.
        const fs::path temp = Folder.Dir.Path / "temp";
        fs::create_directories(temp / "velm_selftest_ucs.velm" / "foglalt");
        setenv("TMPDIR", temp.c_str(), 1);
    }
    TMapDoc* Map = nullptr;

private:
    std::optional<std::string> FTmpDir;
};

TEST_F(SelfTestUcsViewRotation, BothSectionsPassAndPutTheMapSwitchesAndViewBack) {
    for (const bool ortho : {false, true}) {
        AppSettings.Snap.ortho = ortho;
        Form->ApplyOrthoMode(ortho);
        Map->SetModified(ortho);
        for (int32_t number : {85, 87}) {
            const std::string title = FindSelfTestSection(number)->Title;
            const size_t objects = Map->Objects.size();
            const std::string undo = Map->UndoCaption();
            const TPt centre = Form->FViewport->Center;
            const double zoom = Form->FViewport->Zoom;
            const std::vector<std::string> log = Run(number);
            EXPECT_EQ(log, std::vector<std::string>{"OK   " + title}) << number << " " << ortho;
            EXPECT_EQ(Map->Objects.size(), objects) << number;
            EXPECT_EQ(Map->UndoCaption(), undo) << number;
            EXPECT_EQ(Map->Modified, ortho) << number;
            ExpectUserSystemsKept();
            EXPECT_EQ(AppSettings.Snap.ortho, ortho) << number;
            EXPECT_EQ(Form->FTools->OrthoOn, ortho) << number;
            EXPECT_EQ(Form->Action("acOrthoMode")->isChecked(), ortho) << number;
            EXPECT_EQ(Form->StatusPanelText(4), ortho ? "ORTHO" : "") << number;
            EXPECT_EQ(Form->FTools->SnapMask, 1) << number;
            EXPECT_EQ(Form->FTools->Tool, 0) << number;
            EXPECT_EQ(Form->FViewport->Rotation, 0) << number;
            if (number == 87) { // section 85 leaves the view where it worked
                EXPECT_EQ(Form->FViewport->Center.X, centre.X);
                EXPECT_EQ(Form->FViewport->Center.Y, centre.Y);
                EXPECT_EQ(Form->FViewport->Zoom, zoom);
            }
            EXPECT_FALSE(Form->IsPrintWindowShown()) << number;
        }
    }
    for (const char* picture : {"onteszt_fkr.png", "onteszt_forgatott.png"})
        EXPECT_TRUE(fs::exists(Folder.Dir.Path / picture)) << picture;
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
}

// The save file cannot be made: the section fails after ORTHO and the window steps, and the
// clean-up still gives back the user's systems and ORTHO switch.
TEST_F(SelfTestUcsViewRotation, AFailedStorageStepPutsTheUserSystemsAndOrthoBack) {
    AppSettings.Snap.ortho = true;
    Form->ApplyOrthoMode(true);
    const size_t objects = Map->Objects.size();
    const std::string fileName = Map->FileName;
    BreakTempFolder();
    const std::vector<std::string> log = Run(85);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().rfind("HIBA " + FindSelfTestSection(85)->Title, 0), 0U) << log.front();
    EXPECT_NE(log.front().find("A térkép nem menthető"), std::string::npos) << log.front();
    for (const std::string& line : log) EXPECT_EQ(line.find("takarítás"), std::string::npos) << line;
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_EQ(Map->FileName, fileName);
    ExpectUserSystemsKept();
    EXPECT_TRUE(AppSettings.Snap.ortho);
    EXPECT_TRUE(Form->FTools->OrthoOn);
    EXPECT_EQ(Form->StatusPanelText(4), "ORTHO");
}

} // namespace
