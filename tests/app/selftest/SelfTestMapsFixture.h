#pragma once
// A main window under the self-test flag over a private settings and program folder holding the
// factory E-ING template, with the runner's resting answers, and the shipped test maps (or other
// E-ING samples) imported into maps of that template.
#include "app/MainFormFixture.h"
#include "edit/uEditTools.h"
#include "exchange/gml/uGmlImport.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"

#include <memory>
#include <string>

class SelfTestMapsTest : public MainFilesTest {
protected:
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
    static fs::path Resources() {
        return fs::path(VELM_TEST_FIXTURES_DIR).parent_path().parent_path() / "resources";
    }
    // The sample resources/tests/adatok/file imported into a new map of eing_28 named name, opened.
    TMapDoc* OpenSample(const std::string& name, const std::string& file) {
        auto map = std::make_unique<TMapDoc>();
        TTemplate eing;
        eing.LoadFromFile(FactoryTemplateFolder() + "/eing_28.velms");
        map->NewFromTemplate(&eing);
        map->Name = name;
        TGmlImportResult imported;
        ImportEingGml(imported, *map, (Resources() / "tests" / "adatok" / file).string(), false);
        return Open(std::move(map));
    }
    // The window shown at the runner's size with the map active, in self-test mode with a log.
    void StartSelfTest(TMapDoc* active) {
        Form->SetActiveMap(active);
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
        Form->FTools->SnapMask = 1;
        Form->FTools->SnapTolPx = 7;
    }
};
