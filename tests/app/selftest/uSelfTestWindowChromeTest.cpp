// The main window's chrome sections on the test maps: the map context menu, drop-down widths and
// the map-scale button pass and leave the tool, the selection, the view and the maps as found.
#include "app/selftest/SelfTestMainFixture.h"
#include "app/selftest/SelfTestMapsFixture.h"

#include "model/uViewport.h"
#include "platform/uAppSettings.h"
#include "platform/uToolbarPlaces.h"
#include "ui/uComboWidth.h"
#include "ui/uWindowPos.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>
#include <QWidget>

namespace {

class SelfTestWindowChrome : public SelfTestOnTestMaps {
protected:
    void SetUp() override {
        SelfTestOnTestMaps::SetUp();
        InstallComboWidthHook();
        // CI's screen: the offscreen one is too narrow for a widened list.
        const QRect screen(0, 0, 1920, 1200);
        SetScreenAreasOverride({{screen, screen}});
    }
    void TearDown() override {
        SetScreenAreasOverride({});
        RemoveComboWidthHook();
        SelfTestOnTestMaps::TearDown();
    }
};

TEST_F(SelfTestWindowChrome, SectionsPassAndLeaveTheWindowAsFound) {
    const TSelfTestMapState map = MapStateOf(*Map), other = MapStateOf(*Other);
    const double scale = Map->Template->mapScale, otherScale = Other->Template->mapScale;
    const TViewport view = *Form->FViewport;
    const bool captions = AppSettings.Toolbar.captions;
    const size_t windows = QApplication::topLevelWidgets().size();
    for (const int32_t section : {79, 93, 97, 116, 128, 136}) {
        EXPECT_EQ(SectionOutcome(section), "OK") << section;
        EXPECT_EQ(MapStateOf(*Map), map) << section;
        EXPECT_EQ(MapStateOf(*Other), other) << section;
        EXPECT_EQ(Form->FTools->Tool, 0) << section;
        EXPECT_EQ(Map->SelectedCount(), 0) << section;
        EXPECT_EQ(Form->FViewport->Center, view.Center) << section;
        EXPECT_EQ(Form->FViewport->Zoom, view.Zoom) << section;
        EXPECT_EQ(Form->FActiveMap, Map) << section;
    }
    EXPECT_EQ(AppSettings.Toolbar.captions, captions);
    EXPECT_FALSE(AppSettings.Panels.leftHidden);
    EXPECT_FALSE(AppSettings.Panels.rightHidden);
    EXPECT_TRUE(Form->pnlLeft->isVisible() && Form->pnlRight->isVisible());
    EXPECT_EQ(Map->Template->mapScale, scale);
    EXPECT_EQ(Other->Template->mapScale, otherScale);
    QApplication::processEvents();
    EXPECT_LE(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(Form->FSelfTestErrorCount, 0);
}

// The toolbar section starts from the default layout and puts the user's own back, passing or failing.
TEST_F(SelfTestWindowChrome, ToolbarsComeBackAsTheUserLeftThem) {
    MoveToolbarPlace(AppSettings.ToolbarPlaces, "tbFile", 3, "", false, false);
    AppSettings.ToolbarPlaces[IndexOfToolbarPlace(AppSettings.ToolbarPlaces, "tbLabel")].hidden = true;
    AppSettings.Toolbar.captions = true;
    Form->ApplyToolbarLayout();
    const TToolbarPlaces places = AppSettings.ToolbarPlaces;
    QAction* create = Form->Action("acToolTinCreate");
    const int image = create->property("imageIndex").toInt();
    for (const bool failing : {false, true}) {
        if (failing) create->setProperty("imageIndex", image + 1);
        EXPECT_EQ(SectionOutcome(128), failing ? "eszköztárak: Felület eszköztár gombjai" : "OK");
        create->setProperty("imageIndex", image);
        EXPECT_EQ(AppSettings.ToolbarPlaces, places) << failing;
        EXPECT_TRUE(AppSettings.Toolbar.captions) << failing;
        EXPECT_EQ(Form->ToolbarByIndex(0)->parentWidget(), Form->pnlDockRight) << failing;
        EXPECT_TRUE(Form->ToolbarByIndex(7)->isHidden()) << failing;
        EXPECT_EQ(Form->ToolbarByIndex(1)->toolButtonStyle(), Qt::ToolButtonTextBesideIcon) << failing;
        EXPECT_TRUE(Form->pnlTbDrop->isHidden() && Form->FDragToolbar < 0) << failing;
    }
}

// With every point out of reach the menu section fails before it changes anything.
TEST_F(SelfTestWindowChrome, ContextMenuWithoutASelectablePointFails) {
    for (auto& layer : Map->Template->Layers) layer->locked = true;
    const TViewport view = *Form->FViewport;
    EXPECT_EQ(SectionOutcome(93), "helyi menü: nincs pont");
    EXPECT_EQ(Form->FViewport->Center, view.Center);
    EXPECT_EQ(Form->FTools->Tool, 0);
}

} // namespace
