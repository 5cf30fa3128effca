// Sections 118, 145 and 150 (the 3D view, volumes, TIN exchange) on the test maps: they pass and
// leave both maps as they found them.
#include "app/selftest/uSelfTestTerrainViews.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestTin.h"
#include "surface/uColorRamp.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

namespace {

using SelfTestTerrainViews = SelfTestOnTestMapsWithRamps;

TEST_F(SelfTestTerrainViews, PassAndLeaveBothMapsAsFound) {
    const TSelfTestMapState map = MapStateOf(*Map), other = MapStateOf(*Other);
    for (int32_t section : {118, 145, 150}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(MapStateOf(*Map), map) << section;
        EXPECT_EQ(MapStateOf(*Other), other) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
    }
}

// A failure halfway takes the test objects off both maps: the volume section's with the second
// map lacking a layer for its TIN, the exchange section's with a temporary folder it cannot write;
// the 3D view then builds at the exchange section's place on clean ground.
TEST_F(SelfTestTerrainViews, FailuresLeaveBothMapsAsFound) {
    const TSelfTestMapState map = MapStateOf(*Map), other = MapStateOf(*Other);
    {
        std::vector<TLayerDef*> any;
        for (const auto& layer : Other->Template->Layers)
            if (layer->geometry == lgAny) any.push_back(layer.get());
        for (TLayerDef* layer : any) layer->geometry = lgLine;
        ASSERT_NE(Map->Template->LayerByNo(AnyGeometryLayer(*Map)), nullptr); // the main map gets its TIN
        EXPECT_EQ(SectionOutcome(145), "térfogatszámítás: nincs \"any\" réteg");
        for (TLayerDef* layer : any) layer->geometry = lgAny;
    }
    EXPECT_EQ(MapStateOf(*Map), map);
    EXPECT_EQ(MapStateOf(*Other), other);

    const char* temp = std::getenv("TEMP");
    const std::string kept = temp ? temp : "";
    setenv("TEMP", (Folder.ProgramDir() / "nincs" / "ilyen").c_str(), 1);
    const std::string outcome = SectionOutcome(150);
    if (temp)
        setenv("TEMP", kept.c_str(), 1);
    else
        unsetenv("TEMP");
    EXPECT_EQ(outcome.rfind("TIN 2DM: export: ", 0), 0u) << outcome;
    EXPECT_EQ(MapStateOf(*Map), map);
    EXPECT_TRUE(Form->TinFileTestName.empty());
    EXPECT_EQ(SectionOutcome(118), "OK");
}

// xmllint's verdict, or -1 when it is not installed.
int Xmllint(const fs::path& file) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) return -1;
    const std::string cmd = "xmllint --noout '" + file.string() + "' 2>/dev/null";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : 99;
}

int32_t LinesStartingWith(const fs::path& file, const std::string& head) {
    std::ifstream in(file);
    int32_t count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(head, 0) == 0) ++count;
    return count;
}

// The files the exchange section writes are well formed for other programs, not only for its own
// text checks: the mesh of four triangles, one switched off, has five nodes and three elements.
TEST_F(SelfTestTerrainViews, KeptExportsOfTheExchangeSectionAreWellFormed) {
    const fs::path kept = Folder.ProgramDir() / "kept";
    fs::create_directories(kept);
    TinExportWritten = [&kept](const std::string& path) {
        fs::copy_file(path, kept / fs::path(path).filename(), fs::copy_options::overwrite_existing);
    };
    const std::string outcome = SectionOutcome(150);
    TinExportWritten = nullptr;
    ASSERT_EQ(outcome, "OK");
    for (const char* name : {"zqt_onteszt_tin.2dm", "zqt_onteszt_tin.ifc", "zqt_onteszt_tin.dae",
                             "zqt_onteszt_tin.txt", "zqt_onteszt_tinx.xml"})
        ASSERT_TRUE(fs::exists(kept / name)) << name;
    for (const char* name : {"zqt_onteszt_tinx.xml", "zqt_onteszt_tin.dae"}) {
        const int verdict = Xmllint(kept / name);
        if (verdict >= 0) {
            EXPECT_EQ(verdict, 0) << name;
        }
    }
    EXPECT_EQ(LinesStartingWith(kept / "zqt_onteszt_tin.2dm", "ND "), 5);
    EXPECT_EQ(LinesStartingWith(kept / "zqt_onteszt_tin.2dm", "E3T "), 3);
}

} // namespace
