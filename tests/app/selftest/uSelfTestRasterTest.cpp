// Section 112 (raster images) on the test maps with a temporary folder of its own: it passes and
// leaves the map, the view switches and the settings as they were, and its files go with it; a
// failure after the image was added takes the image and the files back as well.
#include "app/selftest/uSelfTestRaster.h"
#include "app/selftest/SelfTestMapsFixture.h"
#include "app/selftest/uSelfTestSample.h"
#include "model/uModel.h"
#include "platform/uAppSettings.h"

class SelfTestRaster : public SelfTestOnTestMaps {
protected:
    fs::path Temp() const { return Folder.Dir.Path / "temp"; }
    // The section's outcome, with what it must put back checked afterwards.
    std::string Run() {
        const TSelfTestMapState state = MapStateOf(*Map);
        const bool smooth = AppSettings.Labels.smoothRaster;
        std::vector<bool> visible;
        for (const auto& layer : Map->Template->Layers) visible.push_back(layer->visible);
        const std::string outcome = SectionOutcome(112);
        EXPECT_EQ(Form->FActiveMap, Map);
        EXPECT_TRUE(MapStateOf(*Map) == state);
        EXPECT_EQ(CountOfKind(*Map, okRaster), 0);
        EXPECT_EQ(AppSettings.Labels.smoothRaster, smooth);
        EXPECT_EQ(Form->FRasterClipPreset, -1);
        for (size_t i = 0; i < visible.size(); ++i)
            EXPECT_EQ(Map->Template->Layers[i]->visible, visible[i]) << i;
        EXPECT_FALSE(fs::exists(Temp() / "velm_raszter_onteszt"));
        return outcome;
    }
};

TEST_F(SelfTestRaster, SectionPassesAndPutsEverythingBack) {
    const TSelfTestTempFolder temp(Temp());
    EXPECT_EQ(Run(), "OK");
    EXPECT_TRUE(Form->FShowRasters);
}

TEST_F(SelfTestRaster, AFailureAfterAddingTakesTheImageAndItsFilesBack) {
    const TSelfTestTempFolder temp(Temp());
    Form->FShowRasters = false;
    EXPECT_EQ(Run(), "raszterkép: a kép nem látszik (0)");
}
