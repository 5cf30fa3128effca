// The menu bar and the toolbars where the commands' descriptions put them, read from the built
// window: a merge that brings a second menu back or moves a command away fails here by name.
#include "app/fMain.h"

#include "model/uMapDoc.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

QAction* TargetOf(const QAction* item) {
    return item->property("targetAction").value<QAction*>();
}

// A menu's (or the bar's) entries in order: a submenu by its menu's name, a separator as "-", an
// item by its name.
std::vector<std::string> Entries(const QWidget* menu) {
    std::vector<std::string> out;
    for (const QAction* a : menu->actions())
        out.push_back(a->isSeparator() ? "-"
                      : a->menu()      ? a->menu()->objectName().toStdString()
                                       : a->objectName().toStdString());
    return out;
}

// A toolbar's buttons (or a menu's items) in order as the commands they carry, a separator as "-";
// the grip is left out.
std::vector<std::string> Commands(const QWidget* bar) {
    std::vector<std::string> out;
    for (const QAction* a : bar->actions())
        if (a->isSeparator())
            out.push_back("-");
        else if (const QAction* target = TargetOf(a))
            out.push_back(target->objectName().toStdString());
    return out;
}

qsizetype IndexOf(const std::vector<std::string>& v, const std::string& s) {
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == s) return qsizetype(i);
    return -1;
}

class MainMenusTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override { Form = std::make_unique<TMainForm>(); }

    QMenu* Menu(const std::string& name) const {
        return Form->MainMenu->findChild<QMenu*>(QString::fromStdString(name));
    }

    TestSettingsFolder Folder;
    std::unique_ptr<TMainForm> Form;
};

// Every menu of the bar: its caption and the menu that holds it (empty: the bar itself).
struct TMenuPlace {
    const char* Menu;
    const char* Caption;
    const char* Parent;
};
const TMenuPlace MenuPlaces[] = {
    {"mnuFile", "&Fájl", ""},
    {"mnuEdit", "&Szerkesztés", ""},
    {"mnuTools", "Es&zközök", ""},
    {"mnuView", "&Nézet", ""},
    {"mnuLabelInView", "Poligonfeliratok helye", "mnuView"},
    {"mnuViewRotation", "Nézet forgatása", "mnuView"},
    {"mnuShowPrintAreas", "Tárolt nyomtatási terület", "mnuView"},
    {"mnuUcs", "FKR (felhasználói koordináta-rendszer)", "mnuView"},
    {"mnuToolbars", "Eszköztárak", "mnuView"},
    {"mnuDraw", "&Rajz", ""},
    {"mnuSnap", "&Illesztés", "mnuDraw"},
    {"mnuModify", "&Módosítás", ""},
    {"mnuVector", "Ve&ktor", ""},
    {"mnuTextMenu", "Fe&lirat", ""},
    {"mnuSymbolMenu", "Jelkulcs", "mnuTextMenu"},
    {"mnuData", "&Adatok", ""},
    {"mnuInfo", "Információ", "mnuData"},
    {"mnuCheckMenu", "Ellenőrzés", "mnuData"},
    {"mnuCondo", "&Társasház", ""},
    {"mnuSurface", "Felület", ""},
    {"mnuRaster", "Raszter", ""},
    {"mnuArea", "&Terület", ""},
    {"mnuSketch", "&Vázrajz", ""},
    {"mnuViews", "Rajztípus", "mnuSketch"},
    {"mnuEing", "&E-ING", ""},
    {"mnuChangeType", "Változástípus", "mnuEing"},
    {"mnuVezjog", "Vezetékjog", ""},
    {"mnuHelp", "Sú&gó", ""},
};

TEST_F(MainMenusTest, EveryMenuStandsOnceUnderItsCaptionInItsPlace) {
    // The menus as the user reaches them: each with the menu that holds it ("" for the bar).
    std::vector<std::pair<QMenu*, std::string>> reached;
    std::vector<std::pair<const QWidget*, std::string>> open = {{Form->MainMenu, ""}};
    while (!open.empty()) {
        const auto [holder, name] = open.back();
        open.pop_back();
        for (QAction* a : holder->actions())
            if (QMenu* sub = a->menu()) {
                reached.emplace_back(sub, name);
                open.emplace_back(sub, sub->objectName().toStdString());
            }
    }
    std::map<std::string, const TMenuPlace*> known;
    for (const TMenuPlace& p : MenuPlaces) known[p.Menu] = &p;
    std::map<std::string, int> seen, captions;
    for (const auto& [menu, holder] : reached) {
        const std::string name = menu->objectName().toStdString();
        const std::string caption = menu->title().toStdString();
        // A menu of the table, once, in its place and under its caption; one caption to a place.
        EXPECT_EQ(++seen[name], 1) << name;
        EXPECT_EQ(++captions[holder + " / " + caption], 1) << holder << " / " << caption;
        ASSERT_TRUE(known.count(name)) << name << " (" << caption << ")";
        EXPECT_EQ(holder, known[name]->Parent) << name;
        // A menu of the bar hidden (no map is open) keeps no Alt letter.
        EXPECT_EQ(caption, menu->menuAction()->isVisible()
                               ? known[name]->Caption
                               : QString(known[name]->Caption).remove('&').toStdString())
            << name;
    }
    for (const TMenuPlace& p : MenuPlaces) EXPECT_EQ(seen[p.Menu], 1) << p.Menu;

    // The neighbours on the bar: the tools after the edit menu, the vector menu after the modify
    // menu, and the area, sketch, E-ING and rights-of-way menus in a row before the help menu, last.
    const std::vector<std::string> bar = Entries(Form->MainMenu);
    const std::vector<std::vector<std::string>> rows = {
        {"mnuFile", "mnuEdit", "mnuTools"},
        {"mnuModify", "mnuVector"},
        {"mnuArea", "mnuSketch", "mnuEing", "mnuVezjog", "mnuHelp"}};
    for (const auto& row : rows) {
        const qsizetype first = IndexOf(bar, row.front());
        ASSERT_GE(first, 0) << row.front();
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_EQ(IndexOf(bar, row[i]), first + qsizetype(i)) << row[i];
    }
    EXPECT_EQ(IndexOf(bar, "mnuFile"), 0);
    EXPECT_EQ(bar.back(), "mnuHelp");
}

// Alt and a letter opens one menu of the bar: no two menus shown together share their letter, and a
// hidden menu has none, on an E-ING map (its parcel menus shown), on a condominium map and on a map of
// neither; a shown menu has its caption.
TEST_F(MainMenusTest, MenusShownTogetherHaveTheirOwnAltLetters) {
    std::map<std::string, std::string> captions;
    for (const TMenuPlace& p : MenuPlaces) captions[p.Menu] = p.Caption;
    for (const auto& [profile, exportFormat] :
         {std::pair{"eing", "eing28"}, std::pair{"tarsashaz", ""}, std::pair{"", ""}}) {
        auto map = std::make_unique<TMapDoc>();
        map->NewFromTemplate(nullptr);
        map->Template->profile = profile;
        map->Template->exportFormat = exportFormat;
        Form->RegisterOpenedMap(std::move(map));
        std::map<QString, std::string> letters;
        int shown = 0;
        for (QAction* a : Form->MainMenu->actions()) {
            if (!a->menu()) continue;
            const QKeySequence letter = QKeySequence::mnemonic(a->menu()->title());
            const std::string name = a->menu()->objectName().toStdString();
            if (!a->isVisible()) {
                EXPECT_TRUE(letter.isEmpty()) << profile << ": " << name << " is hidden";
                continue;
            }
            ++shown;
            EXPECT_EQ(a->menu()->title().toStdString(), captions[name]) << profile;
            if (letter.isEmpty()) continue;
            const auto [at, fresh] = letters.emplace(letter.toString(), name);
            EXPECT_TRUE(fresh) << profile << ": " << name << " and " << at->second << " share "
                               << letter.toString().toStdString();
        }
        EXPECT_GE(shown, 12) << profile;
    }
}

// Where a command's item stands: in which menu and, where it matters, next to what. After names
// the entry directly above it ("-" for a separator); Before an entry it precedes somewhere below.
struct TItemPlace {
    const char* Item;
    const char* Menu;
    const char* After = "";
    const char* Before = "";
};
const TItemPlace ItemPlaces[] = {
    {"mnuRecentFiles", "mnuFile", "mnuOpen"},
    {"mnuExportMap", "mnuFile", "mnuSaveAs"},
    {"mnuSaveAll", "mnuFile"},
    {"mnuCloseAll", "mnuFile", "mnuClose"},
    {"mnuForms", "mnuFile", "mnuPrint"},
    {"mnuSaveTemplate", "mnuFile"},
    {"mnuRestoreTemplate", "mnuFile"},
    {"mnuCopy", "mnuEdit"},
    {"mnuSelectLayer", "mnuEdit", "mnuSelectAll"},
    {"mnuSelectExpr", "mnuEdit", "mnuSelectNone"},
    {"mnuSearch", "mnuEdit"},
    {"mnuLayers", "mnuTools"},
    {"mnuAutoFields", "mnuTools"},
    {"mnuCleanup", "mnuTools"},
    {"mnuQuickCmd", "mnuTools"},
    {"mnuScripts", "mnuTools"},
    {"mnuSettings", "mnuTools"},
    {"mnuToolSelect", "mnuView"},
    {"mnuToolPan", "mnuView", "mnuToolSelect"},
    {"mnuMapScale", "mnuView"},
    {"mnuLineWidth", "mnuView", "mnuPointNumbers"},
    {"mnuShowHatches", "mnuView", "mnuLineWidth"},
    {"mnuShowFills", "mnuView", "mnuShowHatches"},
    {"mnuShowSymbols", "mnuView", "mnuShowFills"},
    {"mnuShowLabels", "mnuView"},
    {"mnuAntialias", "mnuView"},
    {"mnuPrintColors", "mnuView"},
    {"mnuShowRasters", "mnuView"},
    {"mnuSmoothRasters", "mnuView"},
    {"mnuHideCollidingLabels", "mnuView"},
    {"mnuLabelInViewAlways", "mnuLabelInView"},
    {"mnuViewRotNorth", "mnuViewRotation"},
    {"mnuViewRotUcs", "mnuViewRotation"},
    {"mnuViewRotPrint", "mnuViewRotation"},
    {"mnuToolUcs", "mnuUcs"},
    {"mnuUcsWorld", "mnuUcs"},
    {"mnuUcsManager", "mnuUcs"},
    {"mnuToolPoint", "mnuDraw"},
    {"mnuToolRect", "mnuDraw"},
    {"mnuToolCircle", "mnuDraw"},
    {"mnuToolArc3P", "mnuDraw"},
    {"mnuToolOrthoShape", "mnuDraw"},
    {"mnuOrtho", "mnuDraw"},
    {"mnuDivide", "mnuDraw"},
    {"mnuProject", "mnuDraw"},
    {"mnuIntersectLines", "mnuDraw"},
    {"mnuArcIx", "mnuDraw"},
    {"mnuParallel", "mnuDraw"},
    {"mnuToolTakeOver", "mnuDraw"},
    {"mnuSnapPerp", "mnuSnap"},
    {"mnuSnapToggle", "mnuSnap"},
    {"mnuOrthoMode", "mnuSnap"},
    {"mnuToolMove", "mnuModify"},
    {"mnuToolCopy", "mnuModify"},
    {"mnuToolRotate", "mnuModify"},
    {"mnuToolMirror", "mnuModify"},
    {"mnuToolScale", "mnuModify"},
    {"mnuToolTransform", "mnuModify"},
    {"mnuToolDetachVertex", "mnuModify", "mnuToolDelVertex"},
    {"mnuToolBreak", "mnuModify"},
    {"mnuToolTrim", "mnuModify"},
    {"mnuToolExtend", "mnuModify"},
    {"mnuToolFillet", "mnuModify"},
    {"mnuToolChamfer", "mnuModify"},
    {"mnuPerpendicularize", "mnuModify"},
    {"mnuToolJoin", "mnuModify"},
    {"mnuToolReverse", "mnuModify", "", "mnuToolExplode"},
    {"mnuToolExplode", "mnuModify", "mnuToolReverse"},
    {"mnuToolBatchEdit", "mnuModify"},
    {"mnuStrip", "mnuVector"},
    {"mnuOvClip", "mnuVector", "mnuStrip"},
    {"mnuOvHull", "mnuVector", "mnuOvClip"},
    {"mnuOvDifference", "mnuVector", "mnuOvHull"},
    {"mnuOvDissolve", "mnuVector", "mnuOvDifference"},
    {"mnuOvIntersection", "mnuVector", "mnuOvDissolve"},
    {"mnuOvSymDiff", "mnuVector", "mnuOvIntersection"},
    {"mnuOvUnion", "mnuVector", "mnuOvSymDiff"},
    {"mnuToolToPolygon", "mnuVector"},
    {"mnuToolPolySplit", "mnuVector"},
    {"mnuToolPolyMerge", "mnuVector"},
    {"mnuToolAddHole", "mnuVector"},
    {"mnuToolRemoveHole", "mnuVector"},
    {"mnuPolyOrtho", "mnuVector"},
    {"mnuToolText", "mnuTextMenu"},
    {"mnuDistLabel", "mnuTextMenu"},
    {"mnuAreaLabel", "mnuTextMenu", "mnuPointLabel"},
    {"mnuFormatText", "mnuTextMenu"},
    {"mnuHiddenFlag", "mnuTextMenu"},
    {"mnuSmartFix", "mnuTextMenu"},
    {"mnuToolFlag", "mnuTextMenu"},
    {"mnuToolSymbol", "mnuSymbolMenu"},
    {"mnuSymbolize", "mnuSymbolMenu"},
    {"mnuSymbolEditor", "mnuSymbolMenu"},
    {"mnuToolMeasure", "mnuInfo"},
    {"mnuStatistics", "mnuInfo"},
    {"mnuControlSurvey", "mnuCheckMenu"},
    {"mnuCondoOpening", "mnuCondo"},
    {"mnuCondoLists", "mnuCondo"},
    {"mnuCondoStair", "mnuCondo"},
    {"mnuToolTinCreate", "mnuSurface"},
    {"mnuToolTinToggle", "mnuSurface"},
    {"mnuToolTinFlip", "mnuSurface"},
    {"mnuTinAllOn", "mnuSurface"},
    {"mnuTinRebuild", "mnuSurface"},
    {"mnuToolContourTick", "mnuSurface"},
    {"mnuTinImport", "mnuSurface"},
    {"mnuToolTinExport", "mnuSurface", "mnuTinImport"},
    {"mnuView3D", "mnuSurface"},
    {"mnuRasterAdd", "mnuRaster"},
    {"mnuWebMapPick", "mnuRaster"},
    {"mnuToolWebMapShift", "mnuRaster"},
    {"mnuToolAreaDivide", "mnuArea"},
    {"mnuToolAreaMerge", "mnuArea"},
    {"mnuToolBoundaryAdjust", "mnuArea"},
    {"mnuPolyCut", "mnuArea"},
    {"mnuToolAreaFit", "mnuArea"},
    {"mnuToolEoiFromBuilding", "mnuArea", "mnuToolSubparcelNew"},
    {"mnuAdminBoundary", "mnuArea", "-", "mnuAreaCalc"},
    {"mnuAreaReport", "mnuArea", "mnuAreaCalc"},
    {"mnuEditViews", "mnuSketch"},
    {"mnuEingImport", "mnuEing"},
    {"mnuImportActive", "mnuEing"},
    {"mnuEingExport", "mnuEing"},
    {"mnuCadastre", "mnuEing", "mnuGmlReport"},
    {"mnuOrphanPoints", "mnuEing"},
    {"mnuUniquePointNos", "mnuEing"},
    {"mnuSubStandard", "mnuEing"},
    {"mnuDatChange", "mnuEing"},
    {"mnuGmlDistribute", "mnuEing"},
    {"mnuShowChangeArea", "mnuEing"},
    {"mnuToolVertexAdopt", "mnuEing"},
    {"mnuVezjogAreaReport", "mnuVezjog", "mnuVezjogSplit", "mnuVezjogOwners"},
    {"mnuVezjogTkcs", "mnuVezjog", "mnuVezjogOwners"},
};

TEST_F(MainMenusTest, EveryCommandStandsInItsMenuOnceAndBesideItsNeighbours) {
    for (const TItemPlace& p : ItemPlaces) {
        QMenu* menu = Menu(p.Menu);
        ASSERT_NE(menu, nullptr) << p.Menu;
        const std::vector<std::string> entries = Entries(menu);
        const qsizetype at = IndexOf(entries, p.Item);
        ASSERT_GE(at, 0) << p.Item << " in " << p.Menu;
        if (*p.After) {
            EXPECT_EQ(at > 0 ? entries[at - 1] : "", p.After) << p.Item;
        }
        if (*p.Before) {
            EXPECT_LT(at, IndexOf(entries, p.Before)) << p.Item;
        }
    }
    // The ends of a few menus.
    EXPECT_EQ(Entries(Menu("mnuVector")).front(), "mnuStrip");
    EXPECT_EQ(Entries(Menu("mnuVezjog")).front(), "mnuVezjogSplit");
    EXPECT_EQ(Entries(Menu("mnuSurface")).back(), "mnuTinVolume");

    // A command has one item in the whole menu bar, named after it (the polygon cut's by its own name).
    std::map<std::string, int> items;
    for (QAction* item : Form->MainMenu->findChildren<QAction*>())
        if (QAction* target = TargetOf(item)) {
            const std::string name = target->objectName().toStdString();
            EXPECT_EQ(++items[name], 1) << name;
            EXPECT_EQ(item->objectName().toStdString(),
                      name == "acToolAreaPolyCut" ? "mnuPolyCut" : "mnu" + name.substr(2));
        }
}

// The categories that decide a command's visibility with its template's menus, and those that the
// quick command shows and searches.
TEST_F(MainMenusTest, CommandsCarryTheirCategories) {
    const std::pair<const char*, const char*> categories[] = {
        {"acExportMap", "Fájl"},
        {"acForms", "Fájl"},
        {"acSelectExpr", "Szerkesztés"},
        {"acCleanup", "Eszközök"},
        {"acAntialias", "Nézet"},
        {"acPrintColors", "Nézet"},
        {"acMapScale", "Nézet"},
        {"acViewRotUcs", "Nézet"},
        {"acSnapEnd", "Illesztés"},
        {"acOrthoMode", "Illesztés"},
        {"acToolUcs", "FKR"},
        {"acToolLine", "Rajz"},
        {"acToolPolyline", "Rajz"},
        {"acPointInput", "Rajz"},
        {"acIntersectObjects", "Rajz"},
        {"acOvUnion", "Vektor"},
        {"acAreaLabel", "Felirat"},
        {"acCheck", "Ellenőrzés"},
        {"acToolTinCreate", "Felület"},
        {"acToolContourTick", "Felület"},
        {"acTinImport", "Felület"},
        {"acToolTinExport", "Felület"},
        {"acView3D", "Felület"},
        {"acTinVolume", "Felület"},
        {"acWebMapPick", "Raszter"},
        {"acToolWebMapShift", "Raszter"},
        {"acAreaCalc", "Terület"},
        {"acAreaReport", "Terület"},
        {"acAdminBoundary", "Terület"},
        {"acToolSubparcelNew", "Terület"},
        {"acToolEoiFromBuilding", "Terület"},
        {"acToolAreaPolyCut", "Terület"},
        {"acEditViews", "Vázrajz"},
        {"acGmlReport", "E-ING"},
        {"acCadastre", "E-ING"},
        {"acSubStandard", "E-ING"},
        {"acShowChangeArea", "E-ING"},
        {"acToolVertexAdopt", "E-ING"},
        {"acVezjogSplit", "Vezetékjog"},
        {"acVezjogTkcs", "Vezetékjog"},
        {"acManual", "Súgó"},
        {"acMapZoom", "Térkép panel"},
        {"acMapRemove", "Térkép panel"},
        {"acLayerZoom", "Réteg panel"},
        {"acLayerExport", "Réteg panel"},
    };
    for (const auto& [name, category] : categories) {
        QAction* a = Form->Action(name);
        ASSERT_NE(a, nullptr) << name;
        EXPECT_EQ(a->property("category").toString().toStdString(), category) << name;
    }
}

// The toolbars' rows: the snap row whole, the surface row as its menu, the named buttons on their
// toolbars with their commands, and the order the modify row keeps.
TEST_F(MainMenusTest, ToolbarsHoldTheirButtons) {
    EXPECT_EQ(Commands(Form->ToolbarByIndex(4)),
              (std::vector<std::string>{"acSnapEnd", "acSnapMid", "acSnapPerp", "acSnapInt", "-",
                                        "acOrthoMode", "acToolUcs"}));
    EXPECT_EQ(Commands(Form->ToolbarByIndex(9)), Commands(Menu("mnuSurface")));

    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"tbNew", "tbFile", "acNew"},
        {"tbOpen", "tbFile", "acOpen"},
        {"tbUndo", "tbEdit", "acUndo"},
        {"tbCut", "tbEdit", "acCut"},
        {"tbSelect", "tbView", "acToolSelect"},
        {"tbZoomAll", "tbView", "acZoomAll"},
        {"tbMapScale", "tbView", "acMapScale"},
        {"tbMeasure", "tbInfo", "acToolMeasure"},
        {"tbSnapEnd", "tbSnap", "acSnapEnd"},
        {"tbSepSnap1", "tbSnap", nullptr},
        {"tbOrthoMode", "tbSnap", "acOrthoMode"},
        {"tbUcs", "tbSnap", "acToolUcs"},
        {"tbRect", "tbDraw", "acToolRect"},
        {"tbRect3P", "tbDraw", "acToolRect3P"},
        {"tbRotate", "tbModify", "acToolRotate"},
        {"tbDelVertex", "tbModify", "acToolDelVertex"},
        {"tbDetachVertex", "tbModify", "acToolDetachVertex"},
        {"tbBreak", "tbModify", "acToolBreak"},
        {"tbTrim", "tbModify", "acToolTrim"},
        {"tbRasterAdd", "tbRaster", "acRasterAdd"},
        {"tbWebMap", "tbRaster", "acWebMapPick"},
        {"tbTinCreate", "tbSurface", "acToolTinCreate"},
        {"tbTinRebuild", "tbSurface", "acTinRebuild"},
        {"tbContourTick", "tbSurface", "acToolContourTick"},
        {"tbView3D", "tbSurface", "acView3D"},
        {"tbTinVolume", "tbSurface", "acTinVolume"},
        {"tbTinImport", "tbSurface", "acTinImport"},
        {"tbTinExport", "tbSurface", "acToolTinExport"},
    };
    for (const auto& [button, bar, command] : buttons) {
        const QList<QAction*> found = Form->findChildren<QAction*>(button);
        ASSERT_EQ(found.size(), 1) << button;
        ASSERT_NE(found.front()->parent(), nullptr);
        EXPECT_EQ(found.front()->parent()->objectName().toStdString(), bar) << button;
        if (command) {
            EXPECT_EQ(TargetOf(found.front()), Form->Action(command)) << button;
        } else {
            EXPECT_TRUE(found.front()->isSeparator()) << button;
        }
    }
    // The tool that moves the selection to the active layer has a button too.
    const QAction* toLayer = Form->findChild<QAction*>("tbToLayer");
    ASSERT_NE(toLayer, nullptr);
    EXPECT_EQ(TargetOf(toLayer), Form->Action("acToolToLayer"));
    const std::vector<std::string> modify = Commands(Form->ToolbarByIndex(6));
    EXPECT_EQ(IndexOf(modify, "acToolDetachVertex"), IndexOf(modify, "acToolDelVertex") + 1);
    EXPECT_EQ(IndexOf(modify, "acToolBreak"), IndexOf(modify, "acToolDetachVertex") + 1);
}

// The TIN export button is a tool of the tool group: it is checked while its tool runs and another
// tool unchecks it; the import button is a plain command.
TEST_F(MainMenusTest, TinExportButtonFollowsItsTool) {
    QAction* exportButton = Form->findChild<QAction*>("tbTinExport");
    const QAction* importButton = Form->findChild<QAction*>("tbTinImport");
    ASSERT_NE(exportButton, nullptr);
    ASSERT_NE(importButton, nullptr);
    EXPECT_TRUE(exportButton->isCheckable());
    EXPECT_FALSE(importButton->isCheckable());
    Form->SelectTool(80);
    EXPECT_TRUE(exportButton->isChecked());
    Form->SelectTool(0);
    EXPECT_FALSE(exportButton->isChecked());
}

// The delete-vertex button has a short caption of its own (ending in a minus sign); the command and
// its menu item keep the tool's name.
TEST_F(MainMenusTest, DeleteVertexButtonHasItsShortCaption) {
    const QAction* button = Form->findChild<QAction*>("tbDelVertex");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), "Töréspont\u2212");
    EXPECT_EQ(button->iconText().toStdString(), "Töréspont\u2212");
    EXPECT_EQ(button->toolTip().toStdString(), "Töréspont törlés");
    EXPECT_EQ(Form->Action("acToolDelVertex")->text().toStdString(), "Töréspont törlés");
    const QAction* item = Form->findChild<QAction*>("mnuToolDelVertex");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "Töréspont törlés");
    // Another button still shows its command's name.
    EXPECT_EQ(Form->findChild<QAction*>("tbRotate")->iconText().toStdString(), "Elforgatás");
}

// The construction commands that open a dialog say so; the draw row has both rectangle tools
// side by side.
TEST_F(MainMenusTest, DialogCommandsAndRectangleButtons) {
    EXPECT_EQ(Form->Action("acOrtho")->text().toStdString(), "Ortogonális mérés...");
    EXPECT_EQ(Form->Action("acProject")->text().toStdString(), "Vetítés...");
    const std::vector<std::string> draw = Commands(Form->ToolbarByIndex(5));
    ASSERT_NE(IndexOf(draw, "acToolRect"), -1);
    EXPECT_EQ(IndexOf(draw, "acToolRect3P"), IndexOf(draw, "acToolRect") + 1);
}

} // namespace
