// The parcel command sections on the self-test's test maps: overlay on its own test map, layer
// selection and deletion, division, polygon labels, merge and cutting pass, and leave the main
// map, the snap switch and the label settings as they found them; the overlay's test map is
// closed again and the main map active, also when a check fails half-way.
#include "app/selftest/SelfTestMapsFixture.h"
#include "model/uAppPaths.h"
#include "parcel/uAranykorona.h"
#include "platform/uAppSettings.h"
#include "support/TestTempDir.h"

#include <QAction>

namespace {

class SelfTestParcelCommands : public SelfTestMapsTest {
protected:
    void SetUp() override {
        // The program folder holds the overlay's test map and the gold-crown tables.
        SetProgramFolder(Programs.Path.string());
        SelfTestMapsTest::SetUp();
        fs::create_directories(Programs.Path / "tests" / "adatok");
        fs::copy_file(Resources() / "tests" / "adatok" / "vezjog_teszt.velm",
                      Programs.Path / "tests" / "adatok" / "vezjog_teszt.velm");
        fs::create_directories(Programs.Path / "data");
        fs::copy(Resources() / "data" / "Aranykorona", Programs.Path / "data" / "Aranykorona",
                 fs::copy_options::recursive);
        ResetAkCaches();
        Neighbour = OpenSample("szomszéd", NeighbourTestMap);
        Map = OpenSample("minta", MainTestMap);
        Start();
    }
    void TearDown() override {
        SelfTestMapsTest::TearDown();
        SetProgramFolder("");
        ResetAkCaches();
    }
    struct TFound {
        TSelfTestMapState Map;
        size_t Maps;
        bool Snap;
        int32_t InView;
        bool HideColliding;
        bool operator==(const TFound&) const = default;
    };
    TFound Found() const {
        return {MapStateOf(*Map), Form->FMaps.size(), Form->FTools->SnapOn, AppSettings.Labels.inView,
                AppSettings.Labels.hideColliding};
    }
    TempDir Programs;
    TMapDoc* Neighbour = nullptr;
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestParcelCommands, EachSectionPassesTwiceAndLeavesTheMapAndSettingsAsFound) {
    for (int round = 0; round < 2; ++round) {
        Map->SetModified(round == 1);
        for (int32_t section : {39, 40, 44, 45, 46, 47}) {
            const TFound before = Found();
            const size_t from = Form->FSelfTestLog.size();
            EXPECT_EQ(SectionOutcome(section), "OK") << section << " round " << round;
            EXPECT_EQ(Found(), before) << section << " round " << round;
            EXPECT_EQ(Form->FActiveMap, Map) << section;
            const std::vector<std::string> log = LogFrom(from);
            if (section == 39) {
                EXPECT_EQ(log.size(), 3u);
                if (log.size() == 3) {
                    EXPECT_EQ(log[1], "     metszés: 5 darab, 12 pont 5216-os kóddal") << log[1];
                }
            }
        }
    }
}

// A failed check leaves neither the overlay's test map open nor its work behind.
TEST_F(SelfTestParcelCommands, AFailedOverlayClosesItsTestMap) {
    const TFound before = Found();
    // Without the layer's default point code the last point-code check must fail.
    TMapDoc broken;
    broken.LoadMapXml((Programs.Path / "tests" / "adatok" / "vezjog_teszt.velm").string());
    broken.Template->LayerByNo(22)->defaultPointCode = "9999";
    broken.SaveMapXml((Programs.Path / "tests" / "adatok" / "vezjog_teszt.velm").string());
    const std::string outcome = SectionOutcome(39);
    EXPECT_EQ(outcome.rfind("metszés ablak: pontszám / pontkód: ", 0), 0u) << outcome;
    EXPECT_EQ(Found(), before);
    EXPECT_EQ(Form->FActiveMap, Map);
}

} // namespace
