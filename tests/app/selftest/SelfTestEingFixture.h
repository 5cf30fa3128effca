#pragma once
// A live main window over E-ING maps of the factory template (the self-test's test maps), whose layers the
// self-test areas build their samples on; Start shows it in self-test mode with the runner's resting answers.
#include "app/MainFormFixture.h"
#include "edit/uEditTools.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"

#include <algorithm>

// The self-test's two test maps: the neighbour is opened first, the main map last and active.
inline const char* const NeighbourTestMap = "onteszt_szomszed.gml";
inline const char* const MainTestMap = "onteszt_terkep.gml";

class SelfTestEingTest : public MainFilesTest {
protected:
    static fs::path Resources() {
        return fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
    }
    void SetUp() override {
        MainFilesTest::SetUp();
        SettingsWriteSuppressed = true;
        fs::create_directories(FactoryTemplateFolder());
        fs::copy_file(Resources() / "sablonok" / "eing_28.velms",
                      fs::path(FactoryTemplateFolder()) / "eing_28.velms");
    }
    void TearDown() override {
        Form->FSelfTest = false;
        MainFilesTest::TearDown();
    }
    // A map named name of the factory E-ING template with the sample of resources/tests/adatok.
    std::unique_ptr<TMapDoc> Imported(const std::string& name, const std::string& sample) const {
        auto map = std::make_unique<TMapDoc>();
        TTemplate eing;
        eing.LoadFromFile(FactoryTemplateFolder() + "/eing_28.velms");
        map->NewFromTemplate(&eing);
        map->Name = name;
        TGmlImportResult imported;
        ImportEingGml(imported, *map, (Resources() / "tests" / "adatok" / sample).string(), false);
        return map;
    }
    void Start() {
        Form->FFirstShow = false;
        Form->resize(1200, 800);
        Form->show();
        Form->ZoomAll();
        Form->FSelfTest = true;
        Form->FSelfTestRunName = (Folder.Dir.Path / "onteszt.log").string();
        Form->FSelfTestChoice = 0;
        Form->FSelfTestButton = 0;
        Form->FSelfTestKeepPoint = 1;
        Form->FSelfTestSnapChoice = 0;
        Form->FSelfTestOrthoResult = mrCancel;
        Form->FSelfTestAreaFitResult = mrCancel;
        Form->FTools->SnapMask = 1;
        Form->FTools->SnapTolPx = 7;
    }
    // The log's lines from line `from` on.
    std::vector<std::string> LogFrom(size_t from) const {
        const auto& log = Form->FSelfTestLog;
        return {log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end()};
    }
};
