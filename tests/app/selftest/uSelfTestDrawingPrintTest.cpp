// Section 55 (the print window and its outputs) on the self-test's test maps: it passes and leaves
// the map, its stored print areas and the window as found, also after a failure late in the run;
// the files the window writes there are read by the usual outside tools.
#include "app/selftest/uSelfTestDrawingPrint.h"
#include "app/fPrintArea.h"
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestArea.h"
#include "app/selftest/uSelfTestLog.h"
#include "render/uPrintOut.h"
#include "support/ToolLocale.h"

#include <QComboBox>
#include <QDoubleSpinBox>

#include <cstdio>
#include <fstream>

namespace {

// Fixture that gives the test map one stored print area and makes it the shown one, so that a
// section which drops, renames or replaces it is caught by ExpectAsFound. The tests that run
// section 55 take a map state first and hand it to that check afterwards.
class SelfTestDrawingPrint : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        auto area = std::make_unique<TPrintArea>();
        area->Name = "A felhasználóé";
        area->Center = TPt{Map->DocumentBounds().MinX, Map->DocumentBounds().MinY};
        Map->PrintAreas.push_back(std::move(area));
        Form->SetShownPrintArea("A felhasználóé");
    }
    // Compares the map with a state the caller took before the run, then the stored area, the
    // shown area's name, the closed print window and the temporary files.
    void ExpectAsFound(const TSelfTestMapState& before) {
        EXPECT_EQ(MapStateOf(*Map), before);
        // The assertion guards the index below; it returns from this helper only, so the calling
        // test runs on.
        ASSERT_EQ(Map->PrintAreas.size(), 1u);
        EXPECT_EQ(Map->PrintAreas[0]->Name, "A felhasználóé");
        EXPECT_EQ(Form->FShownPrintArea, "A felhasználóé");
        EXPECT_FALSE(Form->IsPrintWindowShown());
        for (const char* file :
             {"velm_selftest_print.png", "velm_selftest_print.svg", "velm_selftest_print.velm"})
            EXPECT_FALSE(fs::exists(fs::path(SelfTestTempFolder()) / file)) << file;
    }
};

TEST_F(SelfTestDrawingPrint, PassesAndLeavesTheMapAndItsAreasAsFound) {
    const TSelfTestMapState before = MapStateOf(*Map);
    const double mapScale = Map->Template->mapScale;
    const std::vector<std::string> log = RunSection(55);
    // Stops here on an empty log, since back() needs at least one line.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().substr(0, 4), "OK  ") << testing::PrintToString(log);
    ExpectAsFound(before);
    EXPECT_EQ(Map->Template->mapScale, mapScale);
    EXPECT_TRUE(fs::exists(SelfTestSideFile(Form->FSelfTestRunName, "printareaform.png")));
    // Each text may stand in any log line. Together they show that these steps ran, which the
    // closing OK alone does not tell.
    for (const char* line : {"vágólap: SVG + EMF", "feliratkeret:", "zászló kerülése:", "feliratkeret 30°:",
                             "pontfelirat 30°:", "címkoordináta felirata az épületben:"})
        EXPECT_TRUE(std::any_of(log.begin(), log.end(), [&](const std::string& l) {
            return Contains(l, line);
        })) << line;
}

TEST_F(SelfTestDrawingPrint, AFailureAfterTheStoredAreasStillPutsEverythingBack) {
    // Without address points the label check near the end fails, after the areas were stored.
    for (auto& obj : Map->Objects)
        if (obj->Layer == 52) obj->Layer = 51;
    // Taken after the objects moved from layer 52 to 51, so that move counts as part of the found
    // state.
    const TSelfTestMapState before = MapStateOf(*Map);
    // The exact message proves that the run got as far as the label check and did not stop
    // earlier.
    EXPECT_EQ(FailureOf([&] { FindSelfTestSection(55)->Body(*Form); }),
              "feliratkeret 30°: nincs címkoordináta");
    ExpectAsFound(before);
}

// Returns the tool's standard output and error output as one text. A non-zero exit status adds a
// marker line, and callers look for "exit code" in the text to detect it.
std::string RunTool(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen((ToolLocaleShell + command + " 2>&1").c_str(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        if (pclose(pipe) != 0) out += "\n(exit code not 0)";
    }
    return out;
}

TEST_F(SelfTestDrawingPrint, TheWindowsFilesPassTheOutsideTools) {
    ExecuteAction(*Form, "acPrint");
    TPrintAreaForm& window = *Form->PrintAreaForm();
    window.cbScale->setEditText("2000");
    window.ValueChange(window.cbScale);
    window.seW->setValue(10);
    window.seH->setValue(15);
    window.cbDpi->setCurrentIndex(0);
    const fs::path dir = Folder.Dir.Path;
    std::string error;
    window.ExportToFile(error, (dir / "print.png").string());
    ASSERT_EQ(error, "");
    window.ExportToFile(error, (dir / "print.svg").string());
    ASSERT_EQ(error, "");
    window.CopyToClipboard(error);
    ASSERT_EQ(error, "");
    // The temporary stream closes at the end of this statement, so the EMF is complete on disk
    // before the converter opens it.
    std::ofstream((dir / "print.emf").string(), std::ios::binary) << ReadClipboardFormatBytes(ClipFormatEmf);
    window.close();

    const std::string png = RunTool("pngcheck -v " + (dir / "print.png").string());
    // 10 x 15 cm at 150 dpi: 10 / 2.54 * 150 = 590.6 and 15 / 2.54 * 150 = 885.8, rounded to 591
    // and 886.
    EXPECT_TRUE(Contains(png, "591 x 886")) << png;
    EXPECT_TRUE(Contains(png, "pHYs")) << png;
    EXPECT_FALSE(Contains(png, "exit code")) << png;
    for (const std::string& command :
         {"xmllint --noout " + (dir / "print.svg").string(),
          "rsvg-convert -o " + (dir / "svg.png").string() + " " + (dir / "print.svg").string(),
          "emf2svg-conv -i " + (dir / "print.emf").string() + " -o " + (dir / "emf.svg").string()}) {
        const std::string out = RunTool(command);
        EXPECT_FALSE(Contains(out, "exit code")) << command << "\n" << out;
    }
    // file_size throws when the file is missing, so a converter that exits with 0 but writes
    // nothing fails the test too.
    EXPECT_TRUE(fs::file_size(dir / "svg.png") > 0);
    EXPECT_TRUE(fs::file_size(dir / "emf.svg") > 0);
}

} // namespace
