// The self-test's parcel computation sections on the test maps: area calculation, legal area, the
// change-area highlight and parent-field following pass and leave the maps, the legal-area method
// and the display switches as found; a failure half-way takes its work back as well.
#include "app/selftest/SelfTestMapsFixture.h"
#include "platform/uAppSettings.h"
#include "platform/uDialogChoices.h"

#include <QAction>

namespace {

const int32_t ParcelSections[] = {130, 113, 134, 125};

class SelfTestAreasParcels : public SelfTestMapsTest {
protected:
    void SetUp() override {
        SelfTestMapsTest::SetUp();
        Neighbour = Open(Imported("szomszed", NeighbourTestMap));
        Map = Open(Imported("minta", MainTestMap));
        StartSelfTest(Map);
    }
    // What the sections must give back besides the map itself.
    struct TFound {
        TSelfTestMapState Map;
        std::string Ids;
        int32_t Method;
        bool ChangeArea, PrintColors;
        bool operator==(const TFound&) const = default;
    };
    TFound Found() const {
        return {MapStateOf(*Map), Map->Meta.Value("gmlGeobjIds"), DialogChoices().LegalMethodChoice,
                AppSettings.Labels.changeArea, Form->FPrintColors};
    }
    TMapObject* ObjectOfTable(const std::string& table) const {
        for (const auto& o : Map->Objects)
            if (const TTableDef* t = Map->TableOf(o.get()); t && t->id == table) return o.get();
        return nullptr;
    }
    TMapDoc* Neighbour = nullptr;
    TMapDoc* Map = nullptr;
};

TEST_F(SelfTestAreasParcels, EachSectionPassesTwiceAndLeavesTheMapAndSettingsAsFound) {
    DialogChoices().LegalMethodChoice = 1;
    for (int round = 0; round < 2; ++round) {
        Map->SetModified(round == 1);
        AppSettings.Labels.changeArea = round == 0;
        Form->Action("acShowChangeArea")->setChecked(round == 0);
        for (int32_t section : ParcelSections) {
            const TFound before = Found();
            const size_t from = Form->FSelfTestLog.size();
            EXPECT_EQ(SectionOutcome(section), "OK") << section << " round " << round;
            EXPECT_EQ(Found(), before) << section << " round " << round;
            EXPECT_EQ(Form->FActiveMap, Map) << section;
            EXPECT_TRUE(Neighbour->Visible) << section;
            const std::vector<std::string> log = LogFrom(from);
            if (section == 130) {
                ASSERT_EQ(log.size(), 2u);
                EXPECT_EQ(log[0], "     területszámítás: " + FormatAreaValue(4900) + " m², kerület " +
                                      FormatDecimal(340) + " m, 27 sor");
            } else if (section == 134) {
                ASSERT_EQ(log.size(), 2u);
                EXPECT_TRUE(log[0].starts_with("     változási terület: 1 gyűrű, ")) << log[0];
            } else {
                EXPECT_EQ(log.size(), 1u) << section;
            }
        }
    }
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
}

// The area window takes the change area's parcels of the parcel table only.
TEST_F(SelfTestAreasParcels, AreaCalculationFailsWhenLayer20IsNoParcelLayerAndTakesItsSampleBack) {
    Map->Template->LayerByNo(20)->table = "EPULETEK";
    const TFound before = Found();
    EXPECT_EQ(SectionOutcome(130), "területszámítás: a változási terület földrészlete");
    EXPECT_EQ(Found(), before);
}

// Without a legal-area field the dialog offers no method: the section fails after building its
// parcel, which goes again, and the remembered method is as it was.
TEST_F(SelfTestAreasParcels, LegalAreaFailureTakesItsParcelAndMethodBack) {
    Map->Template->TableByName("FOLDRESZLETEK")->FieldByName("JOGI_TERULET")->name = "JOGI_T";
    DialogChoices().LegalMethodChoice = 1;
    const TFound before = Found();
    EXPECT_EQ(SectionOutcome(113), "jogi terület: alapmódszer");
    EXPECT_EQ(Found(), before);
}

// With the print colours on the contour is not drawn: the section fails at its first probe and
// puts the switches, the change area and the map back.
TEST_F(SelfTestAreasParcels, ChangeAreaFailurePutsSwitchesAndMapBack) {
    Form->FPrintColors = true;
    AppSettings.Labels.changeArea = false;
    Form->Action("acShowChangeArea")->setChecked(false);
    const TFound before = Found();
    EXPECT_EQ(SectionOutcome(134), "változási terület: kontúr a külső határon");
    EXPECT_EQ(Found(), before);
    EXPECT_FALSE(Form->Action("acShowChangeArea")->isChecked());
}

TEST_F(SelfTestAreasParcels, ParentFieldsTakeOnlyAnExactPairAndUndoAFailedFollowing) {
    TMapObject* member = ObjectOfTable("EGYEB_ONALLO_INGATLANOK_FELULETSZERU");
    ASSERT_NE(member, nullptr);
    const int32_t memberId = member->Id;
    const std::string hrsz = Map->GetFieldValue(member, "HRSZ");

    // An HRSZ that differs by a blank does not belong to the parcel.
    Map->SetFieldValue(member, "HRSZ", hrsz + " ");
    const TFound before = Found();
    EXPECT_EQ(SectionOutcome(125),
              "szülőmező-követés: nincs földrészlet hozzá tartozó objektummal a megnyitott "
              "térképeken");
    EXPECT_EQ(Found(), before);

    // Without the parent rule the object keeps its number: the parcel's edit is taken back.
    Map->SetFieldValue(Map->FindById(memberId), "HRSZ", hrsz);
    TTableDef* table = Map->TableOf(member);
    for (auto& rule : table->Autos)
        if (rule->field == "HRSZ") rule->field = "HRSZ_X";
    Form->SetActiveMap(Neighbour);
    Map->Visible = false;
    const TFound failed = Found();
    EXPECT_EQ(SectionOutcome(125), "szülőmező-követés: a hozzá tartozó objektum HRSZ-e: " + hrsz);
    EXPECT_EQ(Found(), failed);
    EXPECT_EQ(Form->FActiveMap, Neighbour);
    EXPECT_FALSE(Map->Visible);
    EXPECT_EQ(Map->GetFieldValue(Map->FindById(memberId), "HRSZ"), hrsz);
}

} // namespace
