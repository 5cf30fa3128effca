#pragma once
// A main window under the self-test flag over a private settings and program folder holding the
// factory E-ING template, with the runner's resting answers, and the shipped test maps (or other
// E-ING samples) imported into maps of that template.
#include "app/MainFormFixture.h"
#include "app/selftest/SelfTestFailure.h"
#include "app/selftest/uSelfTestDispatch.h"
#include "app/selftest/uSelfTestSections.h"
#include "edit/uEditTools.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"
#include "support/TempFolderEnv.h"
#include "surface/uColorRamp.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The self-test's two test maps: the neighbour is opened first, the main map last and active.
inline const char* const NeighbourTestMap = "onteszt_szomszed.gml";
inline const char* const MainTestMap = "onteszt_terkep.gml";

// What a section must leave as it found: the objects, the undo captions (the undone steps stand on
// the redo stack) and the modified flag.
struct TSelfTestMapState {
    size_t Objects;
    std::vector<std::string> Undo;
    bool Modified;
    bool operator==(const TSelfTestMapState&) const = default;
};

inline TSelfTestMapState MapStateOf(const TMapDoc& map) {
    TSelfTestMapState state{map.Objects.size(), {}, map.Modified};
    for (const auto& step : map.UndoStack) state.Undo.push_back(step->Caption);
    return state;
}

class SelfTestMapsTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        SettingsWriteSuppressed = true;
        // Each test has its own temporary folder, as each run has: tests run side by side under ctest.
        fs::create_directories(Folder.Dir.Path / "temp");
        FTempEnv.emplace((Folder.Dir.Path / "temp").string());
        fs::create_directories(FactoryTemplateFolder());
        fs::copy_file(Resources() / "sablonok" / "eing_28.velms",
                      fs::path(FactoryTemplateFolder()) / "eing_28.velms");
    }
    void TearDown() override {
        Form->FSelfTest = false;
        MainFilesTest::TearDown();
        FTempEnv.reset();
    }
    static fs::path Resources() {
        return fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
    }
    // A map named name of the factory E-ING template with the sample resources/tests/adatok/file.
    std::unique_ptr<TMapDoc> Imported(const std::string& name, const std::string& file) const {
        auto map = std::make_unique<TMapDoc>();
        TTemplate eing;
        eing.LoadFromFile(FactoryTemplateFolder() + "/eing_28.velms");
        map->NewFromTemplate(&eing);
        map->Name = name;
        TGmlImportResult imported;
        ImportEingGml(imported, *map, (Resources() / "tests" / "adatok" / file).string(), false);
        return map;
    }
    // The same, opened in the window.
    TMapDoc* OpenSample(const std::string& name, const std::string& file) {
        return Open(Imported(name, file));
    }
    // Both test maps opened as the run opens them, the neighbour first, and the window started
    // with the main map active; returns the main map.
    TMapDoc* StartOnTestMaps() {
        OpenSample("szomszed", NeighbourTestMap);
        TMapDoc* main = OpenSample("terkep", MainTestMap);
        Start();
        return main;
    }
    // The window shown at the runner's size with the map active, in self-test mode with a log.
    void StartSelfTest(TMapDoc* active) {
        Form->SetActiveMap(active);
        Start();
    }
    // The window shown at the runner's size with the active map, in self-test mode with a log.
    void Start() {
        Form->FFirstShow = false;
        Form->resize(1200, 800);
        Form->show();
        Form->ZoomAll();
        Form->FSelfTest = true;
        Form->FSelfTestRunName = (Folder.Dir.Path / "onteszt.log").string();
        // The runner's resting answers.
        Form->FSelfTestChoice = 0;
        Form->FSelfTestButton = 0;
        Form->FSelfTestKeepPoint = 1;
        Form->FSelfTestSnapChoice = 0;
        Form->FSelfTestOrthoResult = mrCancel;
        Form->FSelfTestAreaFitResult = mrCancel;
        Form->FTools->SnapMask = 1;
        Form->FTools->SnapTolPx = 7;
    }
    // Runs the section through the dispatcher and returns the log lines it wrote.
    std::vector<std::string> RunSection(int32_t number) {
        const TSelfTestSection* row = FindSelfTestSection(number);
        const size_t from = Form->FSelfTestLog.size();
        RunSelfTestSection(*Form, row->Title, number);
        return LogFrom(from);
    }
    // Runs the section: "OK", its failure message without the stack lines, the first "HIBA" line
    // it logged before its "OK" (a window closed or cancelled behind its back), or its last log
    // line. A clean-up that found nothing to undo fails the test.
    std::string SectionOutcome(int32_t number) {
        const std::string title = FindSelfTestSection(number)->Title;
        std::string last, hiba;
        for (const std::string& line : RunSection(number)) {
            EXPECT_EQ(line.find("takarítás"), std::string::npos) << line;
            if (hiba.empty() && line.compare(0, 4, "HIBA") == 0) hiba = line;
            last = line;
        }
        const std::string failed = "HIBA " + title + ": Exception: ";
        if (last.compare(0, failed.size(), failed) != 0)
            return last != "OK   " + title ? last : hiba.empty() ? "OK" : hiba;
        return last.substr(failed.size(), last.find('\n') - failed.size());
    }
    // The log's lines from line `from` on.
    std::vector<std::string> LogFrom(size_t from) const {
        const auto& log = Form->FSelfTestLog;
        return {log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end()};
    }

private:
    std::optional<TTempFolderEnv> FTempEnv;
};

// Both test maps opened as the runner opens them (the neighbour first, the main map last and
// active), the window started, and a step "előtte" on the main map, which is then unmodified.
class SelfTestOnTestMaps : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Other = OpenSample("onteszt_szomszed", NeighbourTestMap);
        Map = OpenSample("onteszt_terkep", MainTestMap);
        StartSelfTest(Map);
        Map->PushUndo("előtte", false);
        Map->SetModified(false);
    }
    TMapDoc* Other = nullptr;
    TMapDoc* Map = nullptr;
};

// The main test map alone, active and unmodified, with every shipped sample copied beside the
// program, for the sections that open samples themselves; Run gives a section's failure message.
class SelfTestOnSamples : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        fs::create_directories(Samples());
        fs::copy(Resources() / "tests" / "adatok", Samples(), fs::copy_options::recursive);
        Map = OpenSample("önteszt", MainTestMap);
        StartSelfTest(Map);
        Map->SetModified(false);
    }
    fs::path Samples() const { return Folder.ProgramDir() / "tests" / "adatok"; }
    std::string Run(int32_t number) {
        return FailureOf([&] { FindSelfTestSection(number)->Body(*Form); });
    }
    TMapDoc* Map = nullptr;
};

// TEMP, TMP and TMPDIR name the folder while the object lives, as the runner's private folder does.
class TSelfTestTempFolder {
public:
    explicit TSelfTestTempFolder(const fs::path& folder)
        : FEnv((fs::create_directories(folder), folder.string())) {}

private:
    TTempFolderEnv FEnv;
};

// The test maps with the shipped colour ramps beside the program, as the installed program has them.
class SelfTestOnTestMapsWithRamps : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        const fs::path ramps = Folder.ProgramDir() / "data" / "paletta";
        fs::create_directories(ramps);
        fs::copy(Resources() / "data" / "paletta", ramps, fs::copy_options::recursive);
        LoadColorRamps();
    }
    void TearDown() override {
        fs::remove_all(Folder.ProgramDir() / "data");
        LoadColorRamps();
        SelfTestOnTestMaps::TearDown();
    }
};
