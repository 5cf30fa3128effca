// Sections 88 and 80 (dark background, antialiasing) on the self-test's main map: they pass, log
// their detail lines and picture, and leave the map, the template, the settings and the switches
// as they found them; a map with nothing to draw fails the antialiasing section.
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestLog.h"
#include "platform/uAppSettings.h"

#include <QAction>

// Opens the main sample map and starts the self-test on it, then runs single section bodies
// against the live window. Each test first sets the settings and switches to known values, runs
// the section through Run, and compares the map, settings, actions and side files with what was
// there before. The settings are shared by the whole program, so a value left behind by a section
// would show in these comparisons.
class SelfTestDarkAntialias : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Map = OpenSample("önteszt", MainTestMap);
        StartSelfTest(Map);
    }
    // Calls the section's body directly and returns its failure text, or "(nem hibázott)" when it
    // did not throw. The number must belong to an existing section, since the lookup result is
    // used unchecked.
    static std::string Run(int32_t number, TMainForm& form) {
        return FailureOf([&] { FindSelfTestSection(number)->Body(form); });
    }
    std::string SideFile(const std::string& suffix) const {
        return SelfTestSideFile(Form->FSelfTestRunName, suffix);
    }
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestDarkAntialias, DarkBackgroundPassesAndPutsEverythingBack) {
    AppSettings.Colors.background = 0xEEEEEE;
    AppSettings.Colors.uiTheme = 1;
    AppSettings.Labels.antialias = true;
    // A file of that name beside the log is the user's: the section writes its settings elsewhere.
    WriteAll(SideFile("beallitasok.xml"), "a felhasználó fájlja");
    const TSelfTestMapState state = MapStateOf(*Map);
    // Colour and line type are copied as values: LayerByNo leads to the live template, so a kept
    // pointer would only compare the layer with itself.
    const int32_t fenceColour = Map->Template->LayerByNo(13)->color;
    const std::string fenceLineType = Map->Template->LayerByNo(13)->lineType;
    const TPt centre = Form->FViewport->Center;

    EXPECT_EQ(Run(88, *Form), "(nem hibázott)");
    EXPECT_EQ(MapStateOf(*Map), state);
    EXPECT_EQ(Map->Template->LayerByNo(13)->color, fenceColour);
    EXPECT_EQ(Map->Template->LayerByNo(13)->lineType, fenceLineType);
    EXPECT_EQ(AppSettings.Colors.background, 0xEEEEEEu);
    EXPECT_EQ(AppSettings.Colors.uiTheme, 1);
    EXPECT_TRUE(AppSettings.Labels.antialias);
    EXPECT_FALSE(Form->FPrintColors);
    EXPECT_FALSE(Form->Action("acPrintColors")->isChecked());
    EXPECT_EQ(Form->FViewport->Center, centre);
    EXPECT_EQ(ReadAll(SideFile("beallitasok.xml")), "a felhasználó fájlja");
    EXPECT_TRUE(fs::exists(SideFile("sotet.png")));
}

TEST_F(SelfTestDarkAntialias, AntialiasPassesLogsAndKeepsTheSetting) {
    // Both starting values are tried, because a section that always ended with the setting on, or
    // always off, would still pass one of the two rounds.
    for (const bool setting : {true, false}) {
        SCOPED_TRACE(setting);
        AppSettings.Labels.antialias = setting;
        // The stored setting and the menu switch are separate states, so both are set here and
        // both are checked after the run.
        Form->Action("acAntialias")->setChecked(setting);
        // The log grows from round to round; remembering its length keeps the first round's two
        // lines out of the second round's count.
        const size_t from = Form->FSelfTestLog.size();
        EXPECT_EQ(Run(80, *Form), "(nem hibázott)");
        const std::vector<std::string> lines = LogFrom(from);
        ASSERT_EQ(lines.size(), 2u);
        // rfind with position 0 tests for a beginning only, since the pixel counts that follow are
        // not fixed.
        EXPECT_EQ(lines[0].rfind("     élsimítás: köztes árnyalatú képpontok az átlós vonalon: ", 0), 0u);
        EXPECT_EQ(lines[1].rfind("     élsimítás: eltérő képpontok (minta): ", 0), 0u);
        EXPECT_EQ(AppSettings.Labels.antialias, setting);
        EXPECT_EQ(Form->Action("acAntialias")->isChecked(), setting);
    }
}

TEST_F(SelfTestDarkAntialias, AntialiasOnAnEmptyMapFailsAndPutsTheSettingBack) {
    AppSettings.Labels.antialias = true;
    Form->Action("acAntialias")->setChecked(true);
    // The new map shares the sample's template but has no objects. The sample stays open beside
    // it, so it is hidden as well; otherwise its drawing could still fill the picture.
    auto empty = std::make_unique<TMapDoc>();
    empty->NewFromTemplate(Map->Template.get());
    empty->Name = "üres";
    Form->SetActiveMap(Open(std::move(empty)));
    Map->Visible = false;
    EXPECT_EQ(Run(80, *Form), "élsimítás: üres kép");
    EXPECT_TRUE(AppSettings.Labels.antialias);
    EXPECT_TRUE(Form->Action("acAntialias")->isChecked());
}
