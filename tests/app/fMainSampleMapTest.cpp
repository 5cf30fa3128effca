// The bundled sample maps opened in the main window as a new user opens them.
#include "app/MainFormFixture.h"

#include <QMenu>
#include <QMenuBar>

#include <map>
#include <set>

namespace {
const std::string Examples = std::string(VELM_TEST_FIXTURES_DIR) + "/../../examples/";

class MainSampleMapTest : public MainFilesTest {
protected:
    bool MenuShown(const char* name) {
        auto* menu = Form->MainMenu->findChild<QMenu*>(name);
        EXPECT_NE(menu, nullptr) << name;
        return menu && menu->menuAction()->isVisible();
    }
};
} // namespace

// The E-ING sample brings the parcel work into reach: its menus show and its parcels hold their
// lettered subparcels; the general sample keeps them hidden.
TEST_F(MainSampleMapTest, EingSampleShowsTheParcelMenus) {
    Form->OpenFiles({Examples + "minta.velm"});
    ASSERT_NE(Form->FActiveMap, nullptr);
    for (const char* m : {"mnuEing", "mnuSketch", "mnuArea"}) EXPECT_FALSE(MenuShown(m)) << m;

    Form->OpenFiles({Examples + "eing_minta.velm"});
    TMapDoc* map = Form->FActiveMap;
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Name, "E-ING minta");
    for (const char* m : {"mnuEing", "mnuSketch", "mnuArea"}) EXPECT_TRUE(MenuShown(m)) << m;
    for (const char* a : {"acAreaCalc", "acToolSubparcelNew", "acSubStandard", "acBaselineSet"})
        EXPECT_TRUE(Form->Action(a)->isVisible()) << a;

    std::map<std::string, std::set<std::string>> letters; // parcel number: its subparcels' letters
    int parcels = 0;
    for (const auto& o : map->Objects) {
        if (o->Table == "FOLDRESZLETEK") ++parcels;
        if (o->Table != "ALRESZLETEK") continue;
        TMapObject* parcel = map->ParentPolygonOf(o.get(), "FOLDRESZLETEK");
        ASSERT_NE(parcel, nullptr) << o->Id;
        letters[parcel->GetAttrValue("HRSZ")].insert(o->GetAttrValue("ALATORES"));
    }
    EXPECT_EQ(parcels, 5);
    const std::map<std::string, std::set<std::string>> expected = {{"202", {"a", "b"}}, {"203", {"a", "c"}}};
    EXPECT_EQ(letters, expected);
}
