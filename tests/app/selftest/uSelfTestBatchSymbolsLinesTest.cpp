// Sections 92, 117 and 72 (batch edit, the symbol picker, line types) on the two test maps.
#include "app/selftest/SelfTestMapsFixture.h"

#include <cstdlib>
#include <optional>

namespace {

class SelfTestBatchSymbolsLines : public SelfTestOnTestMaps {
protected:
    // The run's private temporary folder is the test's folder.
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        if (const char* v = std::getenv("TEMP")) SavedTemp = v;
        setenv("TEMP", Folder.Dir.Path.string().c_str(), 1);
    }
    void TearDown() override {
        if (SavedTemp)
            setenv("TEMP", SavedTemp->c_str(), 1);
        else
            unsetenv("TEMP");
        SelfTestOnTestMaps::TearDown();
    }
    std::optional<std::string> SavedTemp;
};

TEST_F(SelfTestBatchSymbolsLines, AllThreePassAndLeaveMapAndTemplateAsFound) {
    const TSelfTestMapState map = MapStateOf(*Map);
    const size_t lineTypes = Map->Template->LineTypes.size();
    const std::string layer107 = Map->Template->LayerByNo(107)->lineType;
    for (int32_t section : {92, 117, 72}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(MapStateOf(*Map), map) << section;
        EXPECT_FALSE(Form->FSelfTestBatchHook) << section;
    }
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_EQ(Map->Template->LineTypes.size(), lineTypes);
    EXPECT_EQ(Map->Template->LayerByNo(107)->lineType, layer107);
    EXPECT_EQ(Map->Template->LineTypeByName("teszt_tavvezetek"), nullptr);
    for (const char* picture :
         {"onteszt_batchedit.png", "onteszt_batchedit_poligon.png", "zqt_decoat.xml",
          "zqt_vonaltipus_ablak.png", "zqt_vonaltipus.png", "zqt_drotkerites.png", "zqt_parhuzamos.png"})
        EXPECT_TRUE(fs::exists(Folder.Dir.Path / picture)) << picture;
}

// Without layer 107 the line-type section fails after it put its test line type into the
// template; the template gets it out again and the map keeps nothing of the sample.
TEST_F(SelfTestBatchSymbolsLines, LineTypeFailureTakesTheTestLineTypeOut) {
    TLayerDef* layer = Map->Template->LayerByNo(107);
    ASSERT_TRUE(layer);
    layer->no = 1107;
    const TSelfTestMapState map = MapStateOf(*Map);
    const size_t lineTypes = Map->Template->LineTypes.size();
    EXPECT_EQ(SectionOutcome(72), "a 107-es réteg");
    EXPECT_EQ(MapStateOf(*Map), map);
    EXPECT_EQ(Map->Template->LineTypes.size(), lineTypes);
    EXPECT_EQ(Map->Template->LineTypeByName("teszt_tavvezetek"), nullptr);
    layer->no = 107;
}

} // namespace
