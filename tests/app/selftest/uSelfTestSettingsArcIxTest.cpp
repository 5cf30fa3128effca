// The self-test's sections on the selection rectangle and the settings, arc intersection and
// parallels, on the self-test's test map: they pass, log what they found, and leave the map, the
// settings, the template and the view as they should.
#include "app/fPrintArea.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"
#include "model/uTemplateFile.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"

namespace {

class SelfTestSettingsArcIx : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Map = Open(Imported("minta", MainTestMap));
        Start();
    }
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestSettingsArcIx, ArcIntersectionAndParallelsPassTwiceAndLeaveTheMapAsFound) {
    for (int round = 0; round < 2; ++round)
        for (int32_t number : {29, 30}) {
            const size_t objects = Map->Objects.size();
            const std::string undo = Map->UndoCaption();
            const int32_t layer = Map->ActiveLayer;
            const std::vector<std::string> log = RunSection(number);
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), "OK   " + FindSelfTestSection(number)->Title) << log.front();
            EXPECT_EQ(Map->Objects.size(), objects) << number;
            EXPECT_EQ(Map->UndoCaption(), undo) << number;
            EXPECT_EQ(Map->ActiveLayer, layer) << number;
            EXPECT_EQ(Map->SelectedCount(), 0) << number;
            EXPECT_EQ(Form->ParBase.Obj, nullptr) << number;
        }
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
    for (const char* picture : {"_ivmetszes.png", "_parhuzamos.png", "_parallelform.png"})
        EXPECT_TRUE(fs::exists(Folder.Dir.Path / (std::string("onteszt") + picture))) << picture;
}

TEST_F(SelfTestSettingsArcIx, SettingsSectionLogsTheScaleAndPutsTheSettingsAndTemplateBack) {
    const TColor background = AppSettings.Colors.background;
    const std::string tpl = TemplateToXmlText(*Map->Template);
    const double scale = Form->FViewport->Scale;
    const std::vector<std::string> log = RunSection(28);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back(), "OK   " + FindSelfTestSection(28)->Title) << log.front();
    EXPECT_EQ(log.front().rfind("     automatikus méretarány: 1:", 0), 0u) << log.front();
    EXPECT_EQ(AppSettings.Colors.background, background);
    // Later sections draw at the map's own scale and point labels.
    EXPECT_EQ(TemplateToXmlText(*Map->Template), tpl);
    EXPECT_EQ(Form->FViewport->Scale, scale);
    EXPECT_EQ(Map->SelectedCount(), 0);
}

TEST_F(SelfTestSettingsArcIx, SettingsSectionReloadsTheSettingsAfterAFailureToo) {
    // The check of the stored template fails after the dialog stored its values: what the section
    // did to the settings must not outlive it, nor what was only in memory.
    Map->Template->PointLabels[plCircle].color = 0x0000FF;
    LoadSettings();
    const TColor background = AppSettings.Colors.background;
    AppSettings.Colors.background = 0x123456;
    const std::string tpl = TemplateToXmlText(*Map->Template);
    const std::vector<std::string> log = RunSection(28);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("Beállítások: sablon no,code"), std::string::npos) << log.back();
    EXPECT_EQ(AppSettings.Colors.background, background);
    EXPECT_EQ(TemplateToXmlText(*Map->Template), tpl);
}

TEST_F(SelfTestSettingsArcIx, ScaleBoxOfThePrintWindowIsNotTheMainWindowsOwn) {
    // The print window carries a "cbScale" of its own; the main window parents it.
    TPrintAreaForm print(Form.get());
    EXPECT_NE(Form->findChild<QObject*>("cbScale"), nullptr);
    const std::vector<std::string> log = RunSection(28);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "OK   " + FindSelfTestSection(28)->Title);
}

} // namespace
