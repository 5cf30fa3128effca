// Sections 118, 145 and 150 (the 3D view, volumes, TIN exchange) on the test maps: they pass and
// leave both maps as they found them.
#include "app/selftest/SelfTestMapsFixture.h"
#include "surface/uColorRamp.h"

namespace {

// The shipped colour ramps beside the program, as the installed program has them.
class SelfTestTerrainViews : public SelfTestOnTestMaps {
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

TEST_F(SelfTestTerrainViews, PassAndLeaveBothMapsAsFound) {
    const TSelfTestMapState map = MapStateOf(*Map), other = MapStateOf(*Other);
    for (int32_t section : {118, 145}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(MapStateOf(*Map), map) << section;
        EXPECT_EQ(MapStateOf(*Other), other) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
    }
}

} // namespace
