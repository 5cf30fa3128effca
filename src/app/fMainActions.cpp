// TMainForm: the action list alMain with every command, the main menu and the popup menus, the
// toolbars' buttons, action enabling and tool selection.
#include "app/fMain.h"

#include "app/uVelmApp.h"
#include "edit/uEditTools.h"
#include "model/uTemplateText.h"
#include "platform/uAppSettings.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <algorithm>
#include <new>
#include <unordered_map>

namespace {
// Builds the main window's commands from one static table, places them on the menus, popup menus
// and toolbars, and keeps their enabled, checked and caption state in step with the active map.
// CreateActions has to run first, because CreateMenus, FillToolbars and ConnectCommand look
// commands up by name and skip a name they don't find. Entries on menus and bars are proxy actions
// from MakeItem that mirror a command and trigger it, so state belongs on the command. RuleOf
// picks one enabling rule per command at creation, and ApplyRule evaluates it on each pass.
// Handlers connected here run through RunCommand, which rolls a map back when memory runs out.
const std::vector<TActionDef> ActionDefs = {
    {"acNew", "Új térkép...", "Ctrl+N", "", "", 0, 0},
    {"acNewFromMap", "Új térkép a jelenlegiből...", "", "", "", 0, 0},
    {"acCondoNewFloor", "Új szint...", "", "", "Társasház", 0, 0},
    {"acOpen", "Megnyitás...", "Ctrl+O",
     "Térkép vagy projekt megnyitása: VELM térkép és projekt, E-ING / DAT GML, DAT, IBN, DXF, DWG, "
     "Esri Shape és GeoPackage fájl",
     "", 0, 0},
    {"acRecentFiles", "Előzmények...", "", "", "", 0, 0},
    {"acSave", "Mentés", "Ctrl+S", "", "", 0, 0},
    {"acSaveAs", "Mentés másként...", "", "Az aktív térkép mentése új néven (*.velm)", "", 0, 0},
    {"acExportMap", "Exportálás...", "", "", "Fájl", 0, 0},
    {"acClose", "Térkép bezárása", "", "", "", 0, 0},
    {"acMapRemove", "Eltávolítás (bezárás)", "", "", "Térkép panel", 0, 0},
    {"acSaveAll", "Összes mentése", "", "", "", 0, 0},
    {"acCloseAll", "Összes bezárása", "", "", "", 0, 0},
    {"acProjectOpen", "Projekt megnyitása...", "", "", "", 0, 0},
    {"acProjectSave", "Projekt mentése", "", "", "", 0, 0},
    {"acProjectSaveAs", "Projekt mentése másként...", "", "", "", 0, 0},
    {"acEingImport", "GML import új térképbe...", "", "", "", 0, 0},
    {"acImportActive", "GML import az aktív térképbe...", "", "", "", 0, 0},
    {"acGmlReport", "Import összesítő, duplikátumok...", "", "", "E-ING", 0, 0},
    {"acCadastre", "Földmérési földkönyv...", "", "", "E-ING", 0, 0},
    {"acOrphanPoints", "Árva részletpontok kijelölése", "", "", "E-ING", 0, 0},
    {"acSubStandard", "Szabvány alatti objektumok rendezése...", "", "", "E-ING", 0, 0},
    {"acDatChange", "Változások átvétele DAT-ból...", "", "", "E-ING", 0, 0},
    {"acGmlDistribute", "Szétosztás az adatszolgáltatásokra...", "", "", "E-ING", 0, 0},
    {"acRenewSelected", "Kijelöltek újként (törölt + új pár)...", "", "", "E-ING", 0, 0},
    {"acAdminBoundary", "Közigazgatási határ változás...", "", "", "Terület", 0, 0},
    {"acVezjogAreaReport", "Területkimutatás...", "", "", "Vezetékjog", 0, 0},
    {"acVezjogSplit", "Övezetek felosztása...", "", "", "Vezetékjog", 0, 0},
    {"acVezjogOwners", "Tulajdonos lista...", "", "", "Vezetékjog", 0, 0},
    {"acVezjogTkcs", "TKCS lista...", "", "", "Vezetékjog", 0, 0},
    {"acBaselineSet", "Kiinduló állapot rögzítése", "", "", "Vázrajz", 0, 0},
    {"acBaselineClear", "Kiinduló állapot törlése", "", "", "Vázrajz", 0, 0},
    {"acShowChanges", "Változások kiemelése", "", "", "Vázrajz", 0, 0},
    {"acCheck", "Ellenőrzés...", "F9", "", "Ellenőrzés", 0, 0},
    {"acCheckRules", "Ellenőrzési szabályok...", "", "", "Ellenőrzés", 0, 0},
    {"acMapZoom", "Nagyítás a térképre", "", "A nézet az aktív térkép összes elemére nagyít", "Térkép panel",
     0, 0},
    {"acMapSolo", "Csak ez a térkép látható", "", "", "Térkép panel", 0, 0},
    {"acMapsShowAll", "Minden térkép látható", "", "", "Térkép panel", 0, 0},
    {"acMapRename", "Átnevezés...", "", "A térkép neve (a fájlnév nem változik)", "Térkép panel", 0, 0},
    {"acMapFolder", "A fájl mappájának megnyitása", "", "", "Térkép panel", 0, 0},
    {"acMapUp", "Feljebb", "", "A térkép egy sorral feljebb (a lista teteje rajzolódik felülre)",
     "Térkép panel", 0, 0},
    {"acMapDown", "Lejjebb", "", "A térkép egy sorral lejjebb", "Térkép panel", 0, 0},
    {"acLayerZoom", "Nagyítás a réteg elemeire", "", "", "Réteg panel", 0, 0},
    {"acLayerLock", "Zárolt", "", "", "Réteg panel", 0, 0},
    {"acLayerSolo", "Csak ez a réteg látható", "", "", "Réteg panel", 0, 0},
    {"acLayersShowAll", "Minden réteg látható", "", "", "Réteg panel", 0, 0},
    {"acLayerPrev", "Előző rétegállapot", "", "", "Réteg panel", 0, 0},
    {"acSelLayerCurrent", "A kijelölt elem rétege legyen az aktív", "", "", "Réteg panel", 0, 0},
    {"acSelLayerOff", "A kijelölt elemek rétegeinek kikapcsolása", "", "", "Réteg panel", 0, 0},
    {"acSelLayerIso", "Csak a kijelölt elemek rétegei látszanak", "", "", "Réteg panel", 0, 0},
    {"acLayerRename", "Átnevezés...", "", "", "Réteg panel", 0, 0},
    {"acLayerProps", "Tulajdonságok (Rétegek és stílusok)...", "", "", "Réteg panel", 0, 0},
    {"acLayerTable", "Táblázatos szerkesztés...", "", "", "Réteg panel", 0, 0},
    {"acLayerExport", "Exportálás (Esri Shape / GeoPackage)...", "", "", "Réteg panel", 0, 0},
    {"acTbFile", "Fájl", "", "Eszköztár ki / be: Fájl", "", 0, 0},
    {"acTbSurface", "Felület", "", "Eszköztár ki / be: Felület", "", 9, 0},
    {"acTbCaptions", "Feliratok az ikonok mellett", "",
     "Az eszköztárgombokon az ikon mellett a parancs neve is látszik (a bal és a jobb szélen soha)", "", 0,
     0},
    {"acTbReset", "Eszköztárak alaphelyzetbe", "",
     "Minden eszköztár látható, az eredeti helyén és sorrendjében", "", 0, 0},
    {"acTbDockTop", "Áthelyezés: fent", "",
     "A jobb gombbal megfogott eszköztár áthelyezése a főablak másik szélére", "", 0, 0},
    {"acTbDockBottom", "Áthelyezés: lent", "",
     "A jobb gombbal megfogott eszköztár áthelyezése a főablak másik szélére", "", 1, 0},
    {"acTbDockLeft", "Áthelyezés: balra", "",
     "A jobb gombbal megfogott eszköztár áthelyezése a főablak másik szélére", "", 2, 0},
    {"acTbDockRight", "Áthelyezés: jobbra", "",
     "A jobb gombbal megfogott eszköztár áthelyezése a főablak másik szélére", "", 3, 0},
    {"acSnapEnd", "Illesztés pontra (vég / pont)", "", "", "Illesztés", 0, 0},
    {"acSnapMid", "Illesztés felezőpontra", "", "", "Illesztés", 1, 0},
    {"acSnapPerp", "Illesztés merőlegesre", "", "", "Illesztés", 2, 0},
    {"acSnapInt", "Illesztés metszéspontra", "", "", "Illesztés", 3, 0},
    {"acSnapToggle", "Illesztés ki / be", "F3",
     "Az összes illesztés ki- / bekapcsolása; visszakapcsoláskor az előzőleg bekapcsolt módok térnek vissza",
     "Illesztés", 0, 0},
    {"acOrthoMode", "Ortogonális kényszer (ORTHO)", "F8",
     "Rajzolás, mozgatás, másolás csak az aktív FKR tengelyeinek irányában (illesztett pontra nem hat); "
     "forgatás 90°-os lépésekben",
     "Illesztés", 0, 0},
    {"acToolUcs", "FKR megadása", "", "", "FKR", 58, 1},
    {"acUcsWorld", "VILAG FKR", "", "Visszatérés a térkép (VILAG) koordináta-rendszerére", "FKR", 0, 0},
    {"acUcsManager", "FKR-ek...", "",
     "Névvel tárolt felhasználói koordináta-rendszerek: mentés, aktiválás, átnevezés, törlés", "FKR", 0, 0},
    {"acViewRotUcs", "Az aktív FKR szerint", "",
     "A térképi nézet elforgatása: az aktív FKR +X tengelye fölfelé, a +Y jobbra mutat", "Nézet", 0, 0},
    {"acViewRotPrint", "A nyomtatási terület szerint", "", "", "Nézet", 0, 0},
    {"acViewRotNorth", "Észak felfelé", "", "A térképi nézet forgatásának megszüntetése", "Nézet", 0, 0},
    {"acRasterAdd", "Raszterkép hozzáadása…", "",
     "Georeferált TIFF, JPG vagy PNG kép hozzáadása az aktív rétegre (csak bármilyen geometriájú rétegre)",
     "Raszter", 0, 0},
    {"acRasterClip", "Kivágás poligonnal", "",
     "A kép csak a kijelölt poligonon belül látszik; ha nincs kijelölt kép, a poligon alatti minden képre "
     "hat",
     "Raszter", 0, 0},
    {"acRasterClipClear", "Kivágás törlése", "", "A kijelölt képek ismét teljes egészükben látszanak",
     "Raszter", 0, 0},
    {"acRasterFront", "Képek tetejére", "", "A kijelölt kép a többi raszterkép fölé kerül", "Raszter", 0, 0},
    {"acRasterBack", "Képek aljára", "", "A kijelölt kép a többi raszterkép alá kerül", "Raszter", 0, 0},
    {"acRasterRelocate", "Hiányzó képek keresése…", "",
     "A hiányzó képfájlok keresése név szerint egy mappában és az almappáiban", "Raszter", 0, 0},
    {"acWebMapPick", "Háttér térkép választása...", "Alt+Shift+H", "", "Raszter", 0, 0},
    {"acToolWebMapShift", "Háttér térkép eltolása", "",
     "A háttér térkép eltolása két ponttal: a háttér térkép egy pontja, majd a térkép pontja, ahová kerüljön",
     "Raszter", 79, 1},
    {"acUndo", "Visszavonás", "Ctrl+Z", "", "", 0, 0},
    {"acRedo", "Újra", "Ctrl+Y", "", "", 0, 0},
    {"acCut", "Kivágás (WKT)", "Ctrl+X",
     "A kijelölt pontok, vonalláncok, poligonok WKT-ként a vágólapra, majd törlés (felirat, jelkulcs marad)",
     "", 0, 0},
    {"acCopy", "Másolás vágólapra (WKT)", "Ctrl+C",
     "A kijelölt pontok, vonalláncok, poligonok geometriája WKT-ként a vágólapra", "", 0, 0},
    {"acPaste", "Beillesztés vágólapról (WKT)", "Ctrl+V",
     "A vágólapon lévő WKT geometriák új objektumként az aktív rétegre", "", 0, 0},
    {"acDelete", "Kijelöltek törlése", "Del", "", "", 0, 0},
    {"acSelectAll", "Mindent kijelöl", "Ctrl+A", "", "", 0, 0},
    {"acSelectLayer", "Aktív réteg minden eleme", "Ctrl+Shift+A",
     "Az aktív réteg minden elemének kijelölése (a többi kijelölés megszűnik)", "", 0, 0},
    {"acLayerSelect", "A réteg elemeinek kijelölése", "",
     "Az aktív réteg minden elemének kijelölése (rejtett / zárolt rétegen nem)", "Réteg panel", 0, 0},
    {"acSelectNone", "Kijelölés megszüntetése", "", "", "", 0, 0},
    {"acZoomAll", "Teljes nézet", "Home", "", "", 0, 0},
    {"acZoomIn", "Nagyítás", "Num++", "", "", 0, 0},
    {"acZoomOut", "Kicsinyítés", "Num+-", "", "", 0, 0},
    {"acZoomSel", "Kijelöltekre nagyítás", "Shift+Home", "", "", 0, 0},
    {"acExit", "Kilépés", "", "", "", 0, 0},
    {"acPointNumbers", "Pontcímkék megjelenítése (pontszám, pontkód, magasság)", "Alt+Shift+0", "", "", 0, 0},
    {"acLineWidth", "Vonalvastagság méretarány szerint (papír-mm)", "Alt+Shift+1", "", "", 0, 0},
    {"acShowHatches", "Sraffozások megjelenítése", "Alt+Shift+2", "", "", 0, 0},
    {"acShowFills", "Felületkitöltések megjelenítése", "Alt+Shift+3; F10", "", "", 0, 0},
    {"acShowSymbols", "Jelkulcsok megjelenítése", "Alt+Shift+4", "", "", 0, 0},
    {"acShowLabels", "Feliratok megjelenítése", "Alt+Shift+5", "", "", 0, 0},
    {"acAntialias", "Élsimítás", "Alt+Shift+6", "", "Nézet", 0, 0},
    {"acPrintColors", "Nyomtatási színek", "Alt+Shift+7", "", "Nézet", 0, 0},
    {"acShowRasters", "Raszterképek megjelenítése", "Alt+Shift+8", "", "", 0, 0},
    {"acSmoothRasters", "Raszterkép simítása", "Alt+Shift+9", "", "", 0, 0},
    {"acLabelInViewLayer", "A réteg beállítása szerint", "", "", "", 0, 0},
    {"acLabelInViewAlways", "Mindig a látható részen", "", "", "", 1, 0},
    {"acLabelInViewNever", "A teljes poligonhoz igazítva", "", "", "", 2, 0},
    {"acHideCollidingLabels", "Ütköző poligonfeliratok elrejtése", "", "", "", 0, 0},
    {"acShowBaseline", "Kiinduló állapot megjelenítése", "",
     "A kiinduló (változás előtti) állapot halványan az aktív térkép alatt", "Vázrajz", 0, 0},
    {"acCeasedLabels", "Megszűnt feliratok elhelyezése", "",
     "A kiinduló állapot megszűnt (vagy megváltozott) feliratai áthúzva, a régi helyükön, a "
     "vázrajz-beállítások rétegére; újrafuttatva a már elhelyezettek helye marad, az elavultak törlődnek",
     "Vázrajz", 0, 0},
    {"acEditViews", "Rajztípusok szerkesztése...", "",
     "A sablon rajztípusainak rétegei és változás-kiemelése, saját rajztípusok (a program beállításai között "
     "tárolódnak, a sablon minden térképére érvényesek)",
     "Vázrajz", 0, 0},
    {"acShowChangeArea", "Változási terület kiemelése", "",
     "A változási terület (az adatszolgáltatásban kért földrészletek a kiinduló állapot szerint) külső "
     "kontúrja vastag vonallal a képernyőn: ezen belül hozható létre változás",
     "E-ING", 0, 0},
    {"acUniquePointNos", "Részletpont pontszámok egyedivé tétele...", "",
     "Az ismétlődő vagy üres pontszámú részletpontok új pontszámot kapnak (a változási területen vagy a "
     "teljes térképen)",
     "E-ING", 0, 0},
    {"acEingExport", "Változási állomány export...", "Ctrl+E", "", "E-ING", 0, 0},
    {"acSaveTemplate", "Sablon mentése az aktív térképből...", "", "", "", 0, 0},
    {"acUpdateTemplate", "Térkép frissítése sablonból...", "", "", "", 0, 0},
    {"acRestoreTemplate", "Gyári sablon visszaállítása...", "",
     "A saját (módosított) sablon helyett újra a program gyári sablonja lesz használatban; a saját változat "
     "biztonsági másolatként megmarad",
     "", 0, 0},
    {"acHiddenFlag", "Láthatatlan zászló be / ki (kijelöltek)", "",
     "A kijelölt zászlózott feliratok zászlója csak kijelöléskor látszik (szaggatottan), nyomtatásban nem; a "
     "láthatatlan zászlók újra láthatók lesznek",
     "", 0, 0},
    {"acSmartFix", "Okos felirat rögzítése (kijelöltek)", "",
     "A kijelölt okos feliratok a jelenlegi szövegükkel közönséges feliratok lesznek (pl. a változási "
     "vázrajz régi állapota): a továbbiakban nem frissülnek",
     "", 0, 0},
    {"acFormatText", "Felirat / címke formázása (kijelöltek)...", "F6", "", "", 0, 0},
    {"acAutoFields", "Automatikus mezők kitöltése (kijelöltek)", "F5", "", "", 0, 0},
    {"acLayers", "Rétegek és stílusok...", "Ctrl+L", "", "", 0, 0},
    {"acTables", "Adattáblák és kódlisták...", "", "", "", 0, 0},
    {"acMapData", "Térkép adatai...", "", "", "", 0, 0},
    {"acCondoFloorData", "Szint adatai...", "", "", "Társasház", 0, 0},
    {"acTableGrid", "Táblázatos szerkesztés...", "Ctrl+T", "", "", 0, 0},
    {"acSearch", "Keresés...", "Ctrl+F", "", "", 0, 0},
    {"acSelectExpr", "Kijelölés kifejezéssel, érték, helyzet vagy kapcsolat szerint...", "Ctrl+F3", "",
     "Szerkesztés", 0, 0},
    {"acCoordList", "Koordináta-jegyzék...", "Ctrl+K", "", "", 0, 0},
    {"acCondoLists", "Listák...", "", "", "Társasház", 0, 0},
    {"acAreaReport", "Területkimutatás...", "", "", "Terület", 0, 0},
    {"acAreaCalc", "Területszámítás...", "", "", "Terület", 0, 0},
    {"acControlSurvey", "Ellenőrző mérés...", "", "", "", 0, 0},
    {"acStatistics", "Statisztika", "", "", "", 0, 0},
    {"acForms", "Nyomtatványok...", "", "", "Fájl", 0, 0},
    {"acCleanup", "Tisztítás...", "", "", "Eszközök", 0, 0},
    {"acPrint", "Nyomtatás...", "Ctrl+P", "", "", 0, 0},
    {"acTinVolume", "Térfogatszámítás...", "", "", "Felület", 0, 0},
    {"acView3D", "3D nézet", "", "", "Felület", 0, 0},
    {"acPointInput", "Pont kézi bevitele...", "", "", "Rajz", 0, 0},
    {"acQuickCmd", "Gyors parancs...", "F2",
     "Parancs keresése a nevének begépelésével (pl. F2, „vo”, Enter: Vonal); le / fel nyíl: választás, "
     "Enter: indítás, Esc: bezárás",
     "", 0, 0},
    {"acCheckUpdate", "Frissítés keresése...", "", "A program honlapján megnézi, hogy van-e újabb változat",
     "", 0, 0},
    {"acAbout", "Névjegy...", "", "", "", 0, 0},
    {"acScripts", "Szkriptek...", "F4", "", "", 0, 0},
    {"acToolSelect", "", "", "", "", 0, 1},
    {"acToolPan", "", "", "", "", 1, 1},
    {"acToolPoint", "", "", "", "", 2, 1},
    {"acToolLine", "", "", "", "Rajz", 3, 1},
    {"acToolPolyline", "", "", "", "Rajz", 4, 1},
    {"acToolPolygon", "", "", "", "", 5, 1},
    {"acToolText", "", "", "", "", 6, 1},
    {"acToolSymbol", "", "", "", "", 7, 1},
    {"acToolMove", "", "", "", "", 8, 1},
    {"acToolRotate", "", "", "", "", 9, 1},
    {"acToolInsVertex", "", "", "", "", 10, 1},
    {"acToolDelVertex", "", "", "", "", 11, 1},
    {"acOrtho", "Ortogonális mérés...", "", "", "", 12, 1},
    {"acDivide", "", "", "", "", 13, 1},
    {"acProject", "Vetítés...", "", "", "", 14, 1},
    {"acIntersectLines", "", "", "", "", 15, 1},
    {"acArcIx", "", "", "", "", 16, 1},
    {"acParallel", "", "", "", "", 17, 1},
    {"acParallelize", "", "", "", "", 18, 1},
    {"acPerpendicularize", "", "", "", "", 19, 1},
    {"acDistLabel", "", "", "", "", 20, 1},
    {"acToolTakeOver", "", "", "", "", 21, 1},
    {"acToolToLayer", "", "", "", "", 22, 1},
    {"acToolCopy", "", "", "", "", 23, 1},
    {"acToolFlag", "", "", "", "", 24, 1},
    {"acToolFlagSwap", "", "", "", "", 25, 1},
    {"acToolUnflag", "", "", "", "", 26, 1},
    {"acToolJoin", "", "", "", "", 27, 1},
    {"acToolExplode", "", "", "", "", 28, 1},
    {"acToolToPolygon", "", "", "", "", 29, 1},
    {"acToolToPolyline", "", "", "", "", 30, 1},
    {"acToolAreaDivide", "", "", "", "Terület", 31, 1},
    {"acToolAreaMerge", "", "", "", "", 32, 1},
    {"acToolMeasure", "", "", "", "", 33, 1},
    {"acToolOrthoInfo", "", "", "", "", 34, 1},
    {"acPolyOrtho", "Poligon, vonallánc merőlegesítés...", "", "", "", 35, 1},
    {"acToolAreaFit", "Területre állás...", "", "", "", 36, 1},
    {"acToolAddHole", "", "", "", "", 37, 1},
    {"acToolRemoveHole", "", "", "", "", 38, 1},
    {"acPointLabel", "Pontmegírás...", "",
     "A kijelölt pontok, vonalláncok, poligonok töréspontjainak feliratozása (pontszám, pontkód, "
     "koordináták, "
     "egyéb mező)",
     "", 39, 1},
    {"acSymbolize", "Jelkulcsozás...", "",
     "Jelkulcs elhelyezése a kijelölt pontokon, vonalláncok / poligonok töréspontjain vagy a szakaszok "
     "felezőpontjain",
     "", 40, 1},
    {"acToolCircle", "", "", "", "", 41, 1},
    {"acToolCircle3P", "", "", "", "", 42, 1},
    {"acToolArc", "", "", "", "", 43, 1},
    {"acToolArc3P", "", "", "", "", 44, 1},
    {"acStrip", "Övezet...", "", "", "", 45, 1},
    {"acCondoOpening", "Nyílászáró...", "", "", "Társasház", 46, 1},
    {"acToolBoundaryAdjust", "Telekhatár-rendezés", "", "", "Terület", 47, 1},
    {"acToolMirror", "", "", "", "", 48, 1},
    {"acToolScale", "", "", "", "", 49, 1},
    {"acToolBreak", "", "", "", "", 50, 1},
    {"acToolTrim", "", "", "", "", 51, 1},
    {"acToolExtend", "", "", "", "", 52, 1},
    {"acToolFillet", "", "", "", "", 53, 1},
    {"acToolChamfer", "", "", "", "", 54, 1},
    {"acCondoStair", "Lépcső...", "", "", "Társasház", 55, 1},
    {"acToolPolySplit", "", "", "", "", 56, 1},
    {"acToolPolyMerge", "", "", "", "", 57, 1},
    {"acToolOrthoShape", "", "", "", "", 59, 1},
    {"acToolBatchEdit", "Csoportos módosítás...", "", "", "", 60, 1},
    {"acToolRect", "Téglalap", "", "", "", 61, 1},
    {"acToolRect3P", "Téglalap (3 pont)", "", "", "", 62, 1},
    {"acToolVertexAdopt", "Részletponttá alakítás...", "", "", "E-ING", 63, 1},
    {"acToolTransform", "Transzformáció...", "", "", "", 64, 1},
    {"acToolTinCreate", "", "", "", "Felület", 65, 1},
    {"acToolTinToggle", "", "", "", "Felület", 66, 1},
    {"acToolTinFlip", "", "", "", "Felület", 67, 1},
    {"acToolTinClean", "", "", "", "Felület", 68, 1},
    {"acTinAllOn", "", "", "", "Felület", 69, 1},
    {"acTinRebuild", "", "", "", "Felület", 70, 1},
    {"acToolContourCreate", "", "", "", "Felület", 71, 1},
    {"acToolContourLabel", "", "", "", "Felület", 72, 1},
    {"acToolContourTick", "", "", "", "Felület", 73, 1},
    {"acAreaLabel", "Terület megírás...", "", "", "Felirat", 74, 1},
    {"acToolReverse", "", "", "", "", 75, 1},
    {"acToolDetachVertex", "Töréspont leválasztás", "", "", "", 76, 1},
    {"acToolSubparcelNew", "Alrészlet kialakítása foltból...", "", "", "Terület", 77, 1},
    {"acToolEoiFromBuilding", "EÖI kialakítása épületből...", "", "", "Terület", 78, 1},
    {"acToolTinExport", "TIN exportálása…", "", "", "Felület", 80, 1},
    {"acMapScale", "Térkép méretaránya...", "", "", "Nézet", 0, 0},
    {"acIntersectObjects", "Objektumok metszéspontjai...", "", "", "Rajz", 0, 0},
    {"acSymbolEditor", "Jelkulcs szerkesztő...", "", "", "", 0, 0},
    {"acOvClip", "Vágás...", "",
     "Az A réteg objektumainak (poligonok, vonalak) a B réteg poligonjaiba eső része; az A objektumok "
     "adataival, helyben vagy új objektumként",
     "Vektor", 0, 0},
    {"acOvHull", "Konvex burok...", "",
     "A bemeneti objektumokat (pontok, vonalak, poligonok) körülölelő legkisebb konvex poligon: egy az "
     "összes köré, objektumonként vagy mezőérték szerint csoportosítva",
     "Vektor", 1, 0},
    {"acOvDifference", "Különbség...", "",
     "Az A réteg objektumainak a B réteg poligonjain kívül eső része (A − B); az A objektumok adataival, "
     "helyben vagy új objektumként",
     "Vektor", 2, 0},
    {"acOvDissolve", "Összevonás...", "",
     "Egy réteg egymással érintkező vagy átfedő poligonjainak egyesítése, igény szerint csak az azonos "
     "mezőértékűeké; helyben a legnagyobb objektum marad meg",
     "Vektor", 3, 0},
    {"acOvIntersection", "Metszés...", "",
     "Az A és a B réteg közös részei (pl. vezetékjog: biztonsági övezet × földrészletek): A×B darabonként az "
     "A adataival, a B választott mezőivel és sorszámmal",
     "Vektor", 4, 0},
    {"acOvSymDiff", "Szimmetrikus differencia...", "",
     "Az A és a B réteg azon részei, amelyek csak az egyikben szerepelnek; a darabok a saját objektumuk "
     "adataival",
     "Vektor", 5, 0},
    {"acOvUnion", "Unió...", "",
     "Az A és a B réteg összes területe a határok mentén feldarabolva (közös rész: A adatai a B választott "
     "mezőivel); B nélkül az A réteg egymást átfedő objektumainak feldarabolása",
     "Vektor", 6, 0},
    {"acToolAreaPolyCut", "Területfelosztás vonallánccal...", "",
     "A poligonok (pl. földrészletek) részekre vágása vonalláncok mentén, a lefedő alrészletekkel, minőségi "
     "osztályokkal (a területosztás szabályaival)",
     "Terület", 0, 0},
    {"acTinImport", "TIN importálása…", "", "", "Felület", 0, 0},
    {"acSettings", "Beállítások...", "", "", "", 0, 0},
    {"acManual", "Kézikönyv...", "", "", "Súgó", 0, 0},
    {"acLeftPanel", "Bal oldali panel (térképek, rétegek)", "Alt+Shift+B", "", "", 0, 0},
    {"acRightPanel", "Jobb oldali panel (attribútumok)", "Alt+Shift+J", "", "", 0, 0},
    {"acTbEdit", "Szerkesztés", "", "Eszköztár ki / be: Szerkesztés", "", 1, 0},
    {"acTbView", "Nézet", "", "Eszköztár ki / be: Nézet", "", 2, 0},
    {"acTbInfo", "Információ", "", "Eszköztár ki / be: Információ", "", 3, 0},
    {"acTbSnap", "Illesztés", "", "Eszköztár ki / be: Illesztés", "", 4, 0},
    {"acTbDraw", "Rajz", "", "Eszköztár ki / be: Rajz", "", 5, 0},
    {"acTbModify", "Módosítás", "", "Eszköztár ki / be: Módosítás", "", 6, 0},
    {"acTbLabel", "Felirat és jelkulcs", "", "Eszköztár ki / be: Felirat és jelkulcs", "", 7, 0},
    {"acTbRaster", "Raszter", "", "Eszköztár ki / be: Raszter", "", 8, 0},
};

// The actions whose only rule is that a map must be active, framed by commas.
const char* const ActiveMapNames =
    ",acSave,acSaveAs,acExportMap,acSaveAll,acClose,acCloseAll,acImportActive,acPrint,acForms,acSaveTemplate,"
    "acUpdateTemplate,acDelete,acSelectAll,acSelectLayer,acSelectNone,acSelectExpr,acFormatText,acHiddenFlag,"
    "acSmartFix,acRasterClip,acRasterClipClear,acRasterFront,acRasterBack,acRasterRelocate,acToolMove,"
    "acToolRotate,acToolMirror,acToolScale,acToolTransform,acToolBreak,acToolTrim,acToolExtend,acToolFillet,"
    "acToolChamfer,acToolInsVertex,acToolDelVertex,acToolDetachVertex,acPointInput,acZoomSel,acNewFromMap,"
    "acMapData,acMapScale,acCondoNewFloor,acCondoFloorData,acCondoLists,acCondoOpening,acLayers,acTables,"
    "acTableGrid,acSearch,acCoordList,acAutoFields,acOrtho,acDivide,acProject,acIntersectLines,"
    "acIntersectObjects,acCondoStair,acArcIx,acParallel,acParallelize,acPerpendicularize,acPolyOrtho,acStrip,"
    "acToolAreaFit,acDistLabel,acPointLabel,acAreaLabel,acSymbolize,acSymbolEditor,acToolCopy,acToolToLayer,"
    "acToolTakeOver,acOvClip,acOvHull,acOvDifference,acOvDissolve,acOvIntersection,acOvSymDiff,acOvUnion,"
    "acToolFlag,acToolFlagSwap,acToolUnflag,acToolBatchEdit,acToolJoin,acToolExplode,acToolReverse,"
    "acToolToPolygon,acToolToPolyline,acToolPolySplit,acToolPolyMerge,acToolAddHole,acToolRemoveHole,"
    "acToolAreaDivide,acToolAreaMerge,acToolBoundaryAdjust,acToolAreaPolyCut,acToolTinCreate,acToolTinToggle,"
    "acToolTinFlip,acToolTinClean,acTinAllOn,acTinRebuild,acToolContourCreate,acToolContourLabel,"
    "acToolContourTick,acView3D,acTinVolume,acToolTinExport,acTinImport,acOrphanPoints,acGmlReport,"
    "acCadastre,acGmlDistribute,"
    "acAdminBoundary,"
    "acVezjogAreaReport,acVezjogSplit,acVezjogOwners,acVezjogTkcs,acUniquePointNos,acToolVertexAdopt,"
    "acToolSubparcelNew,acToolEoiFromBuilding,acRenewSelected,acBaselineSet,acAreaReport,acAreaCalc,acCopy,"
    "acCut,acPaste,acToolMeasure,acToolOrthoInfo,acStatistics,acCheck,acCheckRules,acControlSurvey,acCleanup,"
    "acToolUcs,acUcsWorld,acUcsManager,acViewRotUcs,acLayerZoom,acLayerSelect,acLayerSolo,acLayersShowAll,"
    "acLayerRename,acLayerProps,acLayerTable,acLayerExport,acMapZoom,acMapSolo,acMapsShowAll,acMapRename,"
    "acMapRemove,acEditViews,acEingExport,acToolPoint,acToolLine,acToolPolyline,acToolPolygon,"
    "acToolOrthoShape,"
    "acToolRect,acToolRect3P,acToolCircle,acToolCircle3P,acToolArc,acToolArc3P,acRasterAdd,acToolText,"
    "acToolSymbol,";

// The commands whose handler is still to come: disabled (arDialogToCome), so that no enabled command
// does nothing. One line per action; its line goes when its handler is connected.
const std::vector<const char*> CommandsToCome = {};

// The enabling rules in the order they are tried; the first that names an action decides.
enum TActionRule : int32_t {
    // The fallback for a name that no list or table claims: the command stays enabled even with no
    // map open, as with acNew, acOpen and acSettings.
    arAlways,
    // The undo and redo rules also rewrite the command's text, so they do more than switch it on
    // and off.
    arUndo,
    arRedo,
    arSelection,
    arLayerPrev,
    arProjectSave,
    arBaseline,
    arEingExport,
    // Besides enabling the command this rule sets its check mark from the active layer's lock.
    arLayerLock,
    arTbDock,
    arMapFolder,
    arMapUp,
    arMapDown,
    // Chosen for the names in CreateActionLayerOk's table; the answer depends on the geometry and
    // the lock of the active layer, not just on a map being there.
    arDrawingTool,
    arActiveMap,
    arWebMapShift,
    arDialogToCome
};

// Picks the one rule that governs a command; CreateActions stores the answer, so the name lookups
// are not repeated on each pass. The order of the tests matters because names may stand in several
// lists: acEingExport and acRasterAdd are both in ActiveMapNames, yet the first gets arEingExport
// from the named table and the second arDrawingTool from the layer table. Testing ActiveMapNames
// earlier would give both the weaker rule that a map is enough.
TActionRule RuleOf(const std::string& name) {
    // Built on the first call and kept, since the function runs once for each row of ActionDefs.
    static const std::unordered_map<std::string, TActionRule> named = {
        {"acUndo", arUndo},
        {"acRedo", arRedo},
        {"acSelLayerCurrent", arSelection},
        {"acSelLayerOff", arSelection},
        {"acSelLayerIso", arSelection},
        {"acLayerPrev", arLayerPrev},
        {"acProjectSave", arProjectSave},
        {"acProjectSaveAs", arProjectSave},
        {"acBaselineClear", arBaseline},
        {"acShowBaseline", arBaseline},
        {"acShowChanges", arBaseline},
        {"acCeasedLabels", arBaseline},
        {"acEingExport", arEingExport},
        {"acLayerLock", arLayerLock},
        {"acTbDockTop", arTbDock},
        {"acTbDockBottom", arTbDock},
        {"acTbDockLeft", arTbDock},
        {"acTbDockRight", arTbDock},
        {"acMapFolder", arMapFolder},
        {"acMapUp", arMapUp},
        {"acMapDown", arMapDown},
        {"acToolWebMapShift", arWebMapShift},
    };
    // Tested before the rest so that an entry in CommandsToCome overrides whatever rule the
    // command would otherwise have. With the list empty, as now, no name stops here.
    if (CommandToCome(name)) return arDialogToCome;
    if (auto it = named.find(name); it != named.end()) return it->second;
    bool allowed = false;
    // Asked with a null map because just the return value counts here: it tells whether the name
    // is in the layer table. The allowed flag comes back false and is ignored.
    if (CreateActionLayerOk(name, nullptr, allowed)) return arDrawingTool;
    // The commas on both sides make this a whole-name match. Without them acNew would be found
    // inside acNewFromMap and would be disabled whenever no map is open. The list therefore has to
    // keep its leading and trailing comma.
    if (std::string(ActiveMapNames).find("," + name + ",") != std::string::npos) return arActiveMap;
    return arAlways;
}

// What the rules read, gathered once per pass so no rule walks the map per action.
struct TActionState {
    // The form and the map are borrowed pointers, so a state is meant to live for one pass and not
    // to be stored.
    const TMainForm* Form = nullptr;
    TMapDoc* Map = nullptr;
    // Position of the active map in FMaps, or -1 when there is none; the move up and move down
    // rules rely on that -1.
    int32_t MapIndex = -1;
    int32_t MapCount = 0;
    // -1 means not looked yet, 0 nothing selected, 1 at least one object selected. It is a cached
    // answer and does not hold the number of selected objects.
    int32_t Selected = -1; // counted on first need
    // Stays false until the menu bar exists, which keeps the E-ING export disabled that long.
    bool EingMenuVisible = false;
};

// Whether anything is selected, found once per pass and stopping at the first selected object.
bool AnySelected(TActionState& st) {
    // The state comes in by reference so that the answer sticks: three commands share arSelection,
    // and in one UpdateAllActions pass the second and third of them reuse what the first one found
    // instead of walking the objects again.
    if (st.Selected < 0) {
        st.Selected = 0;
        // Without a map the 0 set above stands, and the answer is no.
        if (st.Map)
            for (const auto& o : st.Map->Objects)
                if (o->Selected) {
                    st.Selected = 1;
                    break;
                }
    }
    return st.Selected > 0;
}

// Takes the snapshot that ApplyRule reads. It leaves the selection unexamined, because that can
// mean a walk over the whole map and a single-action update may have no use for it.
TActionState StateOf(const TMainForm& form) {
    TActionState st;
    st.Form = &form;
    st.Map = form.FActiveMap;
    st.MapCount = static_cast<int32_t>(form.FMaps.size());
    // Compares addresses; with no active map nothing matches and MapIndex keeps its -1.
    for (int32_t i = 0; i < st.MapCount; ++i)
        if (form.FMaps[i].get() == st.Map) st.MapIndex = i;
    // MainMenu is null until CreateMenus has run. The search by object name goes through nested
    // children, and isVisible on the menu's action tells whether the menu is offered at all, not
    // whether it is open at the moment.
    if (QMenuBar* bar = form.MainMenu)
        if (QMenu* eing = bar->findChild<QMenu*>("mnuEing"))
            st.EingMenuVisible = eing->menuAction()->isVisible();
    return st;
}

// An enabled undo or redo names the step it takes.
void ShowStep(QAction* a, const std::string& verb, bool on, const std::string& caption) {
    // With the verb "Újra" and a step captioned X the text becomes "Újra: X"; when the command is
    // off it falls back to the bare "Újra", so no stale step name is left behind.
    const QString text = QString::fromStdString(on ? verb + ": " + caption : verb);
    // A new text makes the command emit changed, which re-syncs its proxies on menus and toolbars.
    // Comparing first keeps passes that change nothing from setting that off.
    if (a->text() != text) a->setText(text);
}

// Evaluates one rule and writes the result to the command. Each case works out `on`, and a few
// also set text or check mark; the enabled state is written in one place at the end. The map may
// be null in every case, so each rule has to test it before reading from it.
void ApplyRule(TActionState& st, TActionRule rule, QAction* a) {
    TMapDoc* m = st.Map;
    bool on = true;
    switch (rule) {
    case arAlways:
        break;
    case arUndo:
        // The step's caption is asked for only when there is a step to undo; otherwise an empty
        // string is passed and ShowStep ignores it.
        on = m && m->CanUndo();
        ShowStep(a, "Visszavonás", on, on ? m->UndoCaption() : std::string());
        break;
    case arRedo:
        on = m && m->CanRedo();
        ShowStep(a, "Újra", on, on ? m->RedoCaption() : std::string());
        break;
    case arSelection:
        // The map test comes first, so the object walk is not even started without a map.
        on = m && AnySelected(st);
        break;
    case arLayerPrev:
        // A negative index stands for no earlier layer state to go back to.
        on = m && st.Form->LastLayerHistoryIndex() >= 0;
        break;
    case arProjectSave:
        // One map that belongs to no project file leaves the project commands off. Two maps are
        // enough to turn them on, and so is a single map once FProjectFile is set. With no maps at
        // all they are off even when a project file is known.
        on = st.MapCount > 1 || (!st.Form->FProjectFile.empty() && st.MapCount > 0);
        break;
    case arBaseline:
        on = m && m->HasBaseline();
        break;
    case arEingExport:
        // Four conditions have to hold: a map, a template on it, an export format that
        // IsEingProfile accepts, and an E-ING menu that is offered. The last one matters because
        // the command has a shortcut, which would otherwise still work while its menu is hidden.
        on = m && m->Template && IsEingProfile(m->Template->exportFormat) && st.EingMenuVisible;
        break;
    case arLayerLock: {
        // The && binds tighter than the ?:, so the layer is looked up only when both the map and
        // its template exist; in the other cases l is null and the command goes off.
        const TLayerDef* l = m && m->Template ? m->Template->LayerByNo(m->ActiveLayer) : nullptr;
        on = l != nullptr;
        // The check mark follows the active layer on each pass, so it is right after the user
        // switches layers. setChecked emits toggled but not triggered, so the connected handler
        // does not run from here. Without a layer the mark is cleared.
        a->setChecked(on && l->locked);
        break;
    }
    case arTbDock:
        // The tag comes from ActionDefs and tells the four dock commands apart: 0 top, 1 bottom, 2
        // left, 3 right.
        on = st.Form->CanDockPopupToolbar(a->property("tag").toInt());
        break;
    case arMapFolder:
        // A map that has no file name yet has no folder to open.
        on = m && !m->FileName.empty();
        break;
    case arMapUp:
        // Needs no separate map test, because MapIndex is -1 when there is no active map. Index 0
        // is already the top row.
        on = st.MapIndex > 0;
        break;
    case arMapDown:
        // With three maps the indexes 0 and 1 can move down and 2 cannot, as 2 < 3 - 1 is false.
        on = m && st.MapIndex >= 0 && st.MapIndex < st.MapCount - 1;
        break;
    case arDrawingTool: {
        bool allowed = false;
        // The return value is dropped because the rule was chosen for names that are in the table.
        // Without a map `allowed` is left false, so the tool is disabled.
        CreateActionLayerOk(a->objectName().toStdString(), m, allowed);
        on = allowed;
        break;
    }
    case arActiveMap:
        on = m != nullptr;
        break;
    case arWebMapShift:
        // The command line can make the background map available even when the setting is off, so
        // either source is enough.
        on = m && (AppSettings.WebMaps.enabled || st.Form->FCmdLineWebMap);
        break;
    case arDialogToCome: // its dialog is not built yet: the command would do nothing
        on = false;
        break;
    }
    // As with the text, an unchanged state is not written, so a pass over the whole list costs the
    // proxies nothing where nothing changed.
    if (a->isEnabled() != on) a->setEnabled(on);
}

// A plain scan is enough here: the lists it is given come from CreateActionLayerOk and hold three
// kinds at the longest.
bool Contains(const std::vector<TLayerGeom>& kinds, TLayerGeom g) {
    for (TLayerGeom k : kinds)
        if (k == g) return true;
    return false;
}

// The checkable commands besides the tools.
const char* const CheckableNames =
    ",acSnapEnd,acSnapMid,acSnapPerp,acSnapInt,acSnapToggle,acOrthoMode,acAntialias,acSmoothRasters,"
    "acShowLabels,"
    "acHideCollidingLabels,acLabelInViewAlways,acLabelInViewLayer,acLabelInViewNever,acShowFills,"
    "acShowHatches,"
    "acShowSymbols,acShowRasters,acPointNumbers,acLineWidth,acPrintColors,acLeftPanel,acRightPanel,"
    "acLayerLock,"
    "acShowBaseline,acShowChanges,acShowChangeArea,acTbFile,acTbEdit,acTbView,acTbInfo,acTbSnap,acTbDraw,"
    "acTbModify,acTbLabel,acTbRaster,acTbSurface,acTbCaptions,";

// One menu as data. AddMenu turns it into a QMenu, and references between menus are by name, so a
// menu can be moved by moving its "@" entry. A menu named by no "@" entry lands on the menu bar.
struct TMenuDef {
    // Becomes the object name of the QMenu, by which CreateMenus and StateOf find it again, so a
    // rename here has to be carried through there.
    const char* Name;
    // The & marks the mnemonic letter, as usual in Qt titles.
    const char* Caption;
    std::vector<std::string> Items; // action names, "-" a separator, "@mnuX" a submenu defined below it
};

// The Surface menu and its toolbar list the same commands, separators included.
const std::vector<std::string> SurfaceItems = {"acToolTinCreate",
                                               "acToolTinToggle",
                                               "acToolTinFlip",
                                               "acToolTinClean",
                                               "acTinAllOn",
                                               "acTinRebuild",
                                               "-",
                                               "acToolContourCreate",
                                               "acToolContourLabel",
                                               "acToolContourTick",
                                               "-",
                                               "acTinImport",
                                               "acToolTinExport",
                                               "-",
                                               "acView3D",
                                               "acTinVolume"};

// The menu bar in its order; a submenu (named with "@" in the items) follows the menu that holds it,
// and the submenus that commands fill when they open are defined here empty.
const std::vector<TMenuDef> MainMenuDefs = {
    {"mnuFile",
     "&Fájl",
     {"acNew",
      "acNewFromMap",
      "acOpen",
      "acRecentFiles",
      "-",
      "acSave",
      "acSaveAs",
      "acExportMap",
      "acSaveAll",
      "-",
      "acProjectOpen",
      "acProjectSave",
      "acProjectSaveAs",
      "-",
      "acSaveTemplate",
      "acUpdateTemplate",
      "acRestoreTemplate",
      "-",
      "acPrint",
      "acForms",
      "-",
      "acClose",
      "acCloseAll",
      "-",
      "acExit"}},
    {"mnuEdit",
     "&Szerkesztés",
     {"acUndo", "acRedo", "-", "acCut", "acCopy", "acPaste", "acDelete", "-", "acSelectAll", "acSelectLayer",
      "acSelectNone", "acSelectExpr", "acSearch"}},
    {"mnuTools",
     "Es&zközök",
     {"acLayers", "acAutoFields", "acCleanup", "-", "acQuickCmd", "acScripts", "-", "acSettings"}},
    {"mnuView",
     "&Nézet",
     {"acToolSelect",
      "acToolPan",
      "-",
      "acZoomAll",
      "acZoomIn",
      "acZoomOut",
      "acZoomSel",
      "acMapScale",
      "-",
      "acPointNumbers",
      "acLineWidth",
      "acShowHatches",
      "acShowFills",
      "acShowSymbols",
      "acShowLabels",
      "acAntialias",
      "acPrintColors",
      "acShowRasters",
      "acSmoothRasters",
      "-",
      "@mnuLabelInView",
      "acHideCollidingLabels",
      "-",
      "@mnuViewRotation",
      "@mnuShowPrintAreas",
      "@mnuUcs",
      "-",
      "acLeftPanel",
      "acRightPanel",
      "@mnuToolbars"}},
    {"mnuLabelInView",
     "Poligonfeliratok helye",
     {"acLabelInViewLayer", "acLabelInViewAlways", "acLabelInViewNever"}},
    {"mnuViewRotation", "Nézet forgatása", {"acViewRotNorth", "acViewRotUcs", "acViewRotPrint"}},
    {"mnuShowPrintAreas", "Tárolt nyomtatási terület", {}}, // its items: MnuShowPrintAreasClick
    {"mnuUcs", "FKR (felhasználói koordináta-rendszer)", {"acToolUcs", "acUcsWorld", "acUcsManager"}},
    {"mnuToolbars",
     "Eszköztárak",
     {"acTbFile", "acTbEdit", "acTbView", "acTbInfo", "acTbSnap", "acTbDraw", "acTbModify", "acTbLabel",
      "acTbRaster", "acTbSurface", "-", "acTbCaptions", "acTbReset"}},
    {"mnuDraw",
     "&Rajz",
     {"acToolPoint",
      "acToolLine",
      "acToolPolyline",
      "acToolPolygon",
      "acToolOrthoShape",
      "acToolRect",
      "acToolRect3P",
      "acToolCircle",
      "acToolCircle3P",
      "acToolArc",
      "acToolArc3P",
      "acPointInput",
      "-",
      "acOrtho",
      "acDivide",
      "acProject",
      "acIntersectLines",
      "acIntersectObjects",
      "acArcIx",
      "acParallel",
      "-",
      "acToolTakeOver",
      "-",
      "@mnuSnap"}},
    {"mnuSnap",
     "&Illesztés",
     {"acSnapEnd", "acSnapMid", "acSnapPerp", "acSnapInt", "-", "acSnapToggle", "acOrthoMode"}},
    {"mnuModify",
     "&Módosítás",
     {"acToolMove",
      "acToolCopy",
      "acToolRotate",
      "acToolMirror",
      "acToolScale",
      "acToolTransform",
      "-",
      "acToolInsVertex",
      "acToolDelVertex",
      "acToolDetachVertex",
      "acToolBreak",
      "acToolTrim",
      "acToolExtend",
      "acToolFillet",
      "acToolChamfer",
      "-",
      "acParallelize",
      "acPerpendicularize",
      "-",
      "acToolJoin",
      "acToolReverse",
      "acToolExplode",
      "-",
      "acToolToLayer",
      "acToolBatchEdit"}},
    {"mnuVector",
     "Ve&ktor",
     {"acStrip", "acOvClip", "acOvHull", "acOvDifference", "acOvDissolve", "acOvIntersection", "acOvSymDiff",
      "acOvUnion", "-", "acToolToPolygon", "acToolToPolyline", "acToolPolySplit", "acToolPolyMerge",
      "acToolAddHole", "acToolRemoveHole", "-", "acPolyOrtho"}},
    {"mnuTextMenu",
     "Fe&lirat",
     {"acToolText", "acDistLabel", "acPointLabel", "acAreaLabel", "-", "acFormatText", "acHiddenFlag",
      "acSmartFix", "-", "acToolFlag", "acToolFlagSwap", "acToolUnflag", "-", "@mnuSymbolMenu"}},
    {"mnuSymbolMenu", "Jelkulcs", {"acToolSymbol", "acSymbolize", "acSymbolEditor"}},
    {"mnuData",
     "&Adatok",
     {"acTables", "acMapData", "acTableGrid", "acCoordList", "-", "@mnuInfo", "@mnuCheckMenu"}},
    {"mnuInfo", "Információ", {"acToolMeasure", "acToolOrthoInfo", "acStatistics"}},
    {"mnuCheckMenu", "Ellenőrzés", {"acCheck", "acCheckRules", "-", "acControlSurvey"}},
    {"mnuCondo",
     "&Társasház",
     {"acCondoNewFloor", "acCondoFloorData", "acCondoLists", "acCondoOpening", "acCondoStair"}},
    {"mnuSurface", "Felület", SurfaceItems},
    {"mnuRaster",
     "Raszter",
     {"acRasterAdd", "acRasterClip", "acRasterClipClear", "acRasterFront", "acRasterBack", "acRasterRelocate",
      "-", "acWebMapPick", "acToolWebMapShift"}},
    {"mnuArea",
     "&Terület",
     {"acToolAreaDivide", "acToolAreaMerge", "acToolBoundaryAdjust", "acToolAreaPolyCut", "acToolAreaFit",
      "-", "acToolSubparcelNew", "acToolEoiFromBuilding", "-", "acAdminBoundary", "acAreaCalc",
      "acAreaReport"}},
    {"mnuSketch",
     "&Vázrajz",
     {"acBaselineSet", "acBaselineClear", "acShowBaseline", "acShowChanges", "acCeasedLabels", "@mnuViews",
      "acEditViews"}},
    {"mnuViews", "Rajztípus", {}}, // its items: MnuSketchClick
    {"mnuEing",
     "&E-ING",
     {"acEingImport", "acImportActive", "acEingExport", "-", "acGmlReport", "acCadastre", "acOrphanPoints",
      "acSubStandard", "acDatChange", "acGmlDistribute", "acRenewSelected", "acShowChangeArea",
      "acUniquePointNos", "acToolVertexAdopt", "-", "@mnuChangeType"}},
    {"mnuChangeType", "Változástípus", {}}, // its items: MnuEingClick
    {"mnuVezjog", "Vezetékjog", {"acVezjogSplit", "acVezjogAreaReport", "acVezjogOwners", "acVezjogTkcs"}},
    {"mnuHelp", "Sú&gó", {"acManual", "-", "acCheckUpdate", "acAbout"}},
};

// The rows of the ten toolbars, in the order of their indexes.
const std::vector<std::vector<std::string>> ToolbarItems = {
    {"acNew", "acOpen", "acSave", "acPrint", "acExportMap"},
    {"acUndo", "acRedo", "acCut", "acCopy", "acPaste", "acDelete"},
    {"acToolSelect", "acToolPan", "acZoomAll", "acZoomIn", "acZoomOut", "acZoomSel", "acMapScale"},
    {"acToolMeasure", "acToolOrthoInfo", "acSearch", "acTableGrid", "acCoordList"},
    {"acSnapEnd", "acSnapMid", "acSnapPerp", "acSnapInt", "-", "acOrthoMode", "acToolUcs"},
    {"acToolPoint", "acToolLine", "acToolPolyline", "acToolPolygon", "acToolOrthoShape", "acToolRect",
     "acToolRect3P", "acToolCircle", "acToolArc"},
    {"acToolMove", "acToolCopy", "acToolRotate", "acToolInsVertex", "acToolDelVertex", "acToolDetachVertex",
     "acToolBreak", "acToolTrim", "acToolExtend", "acToolToLayer"},
    {"acToolText", "acToolSymbol", "acDistLabel", "acPointLabel", "acAreaLabel"},
    {"acRasterAdd", "acRasterClip", "acWebMapPick", "acToolWebMapShift"},
    SurfaceItems,
};

// Toolbar buttons whose caption is shorter than their command's name.
const std::vector<std::pair<std::string, const char*>> ToolbarCaptions = {
    {"acToolDelVertex", "Töréspont−"},
};

// An empty result is not an error: MakeItem takes it as a request to use the command's own name,
// which is the case for every button without an entry in ToolbarCaptions.
QString ToolbarCaption(const std::string& action) {
    for (const auto& [name, caption] : ToolbarCaptions)
        if (name == action) return QString::fromUtf8(caption);
    return {};
}

// The pointer leads into a constant table and stays valid for the whole run. Null means an unknown
// name, and AddMenu then leaves that entry out.
const TMenuDef* MenuDefOf(const std::string& name) {
    for (const TMenuDef& d : MainMenuDefs)
        if (name == d.Name) return &d;
    return nullptr;
}

// Whether a menu is held by another one rather than standing on the menu bar.
bool IsSubmenu(const std::string& name) {
    // Compares from the second character on, so the entry "@mnuSnap" matches the name mnuSnap
    // exactly. CreateMenus depends on this to keep mnuSnap off the menu bar, where it would
    // otherwise stand a second time next to the Rajz menu that holds it. Items must not be empty
    // strings, as their first character is read.
    for (const TMenuDef& d : MainMenuDefs)
        for (const std::string& item : d.Items)
            if (item[0] == '@' && item.compare(1, std::string::npos, name) == 0) return true;
    return false;
}

// A toolbar button goes by its command without "ac", a tool's also without "Tool" unless that would
// give it the name of another command's button (acToolCopy beside acCopy).
std::string ToolbarButtonName(const std::string& action) {
    // The one button whose name does not follow from its command; by the general rule it would be
    // tbWebMapPick.
    if (action == "acWebMapPick") return "tbWebMap";
    // Cuts off the two letters "ac", so it expects an action name of at least that length.
    std::string name = action.substr(2);
    const auto isAction = [](const std::string& n) {
        return std::any_of(ActionDefs.begin(), ActionDefs.end(),
                           [&n](const TActionDef& d) { return n == d.Name; });
    };
    // acToolPoint gives "ToolPoint"; there is no acPoint in ActionDefs, so the button is tbPoint.
    // acToolCopy gives "ToolCopy", but acCopy exists and already owns tbCopy, so the button stays
    // tbToolCopy. Adding a command to ActionDefs can therefore change the button name of an
    // existing tool.
    if (name.size() > 4 && name.compare(0, 4, "Tool") == 0 && !isAction("ac" + name.substr(4)))
        name = name.substr(4);
    return "tb" + name;
}

} // namespace

// Creates an entry for a menu or toolbar that stands in for a command. A separate action is needed
// because the same command appears in several places with different object names, captions and
// tooltips. The entry belongs to `parent` and goes with it. State flows from the command to the
// entry and a click flows back, so anything set directly on the entry is overwritten the next time
// the command changes.
QAction* MakeItem(QObject* parent, QAction* target, const QString& name, const QString& caption) {
    auto* item = new QAction(parent);
    item->setObjectName(name);
    // Leads from the entry back to its command for code that holds just the entry.
    item->setProperty("targetAction", QVariant::fromValue(target));
    // The entry starts with no image index of its own, whatever the command has.
    item->setProperty("imageIndex", -1);
    // Captures by value, because the function returns long before the last call: the lambda lives
    // on in the connection below. It copies the whole visible state each time and so needs no
    // knowledge of what changed.
    auto sync = [item, target, caption] {
        // An own caption wins over the command's text, so such an entry does not follow later text
        // changes of the command.
        QString text = caption.isEmpty() ? target->text() : caption;
        // The shortcut is only written as text after a tab, which Qt menus show in the shortcut
        // column: "Mentés", a tab, then Ctrl+S. The entry gets no key of its own, since two
        // actions with the same shortcut in one window make it ambiguous. For a command with
        // several keys just the first is shown, so acShowFills displays Alt+Shift+3 and not F10.
        if (!target->shortcut().isEmpty())
            text += "\t" + target->shortcut().toString(QKeySequence::NativeText);
        item->setText(text);
        // A toolbar button's caption beside its image: its own short caption, else the command's
        // name, without the shortcut.
        item->setIconText(
            caption.isEmpty() ? QString::fromStdString(ShortHintOf(target->text().toStdString())) : caption);
        // Checkable is set before checked, since a check mark has no effect on an action that
        // can't be checked.
        item->setCheckable(target->isCheckable());
        item->setChecked(target->isChecked());
        item->setEnabled(target->isEnabled());
        item->setVisible(target->isVisible());
        // Read on each sync rather than captured, so a shortHint set on the entry after its
        // creation takes effect with the command's next change. Until one is set, the tooltip is
        // the command's.
        const QVariant shortHint = item->property("shortHint");
        item->setToolTip(shortHint.isValid() ? shortHint.toString() : target->toolTip());
    };
    // The first run fills the entry at once; the signal below covers just later changes.
    sync();
    // The entry is the context object of the connection, so destroying the menu or toolbar that
    // owns it also ends the sync, and the lambda can't run on a deleted item.
    QObject::connect(target, &QAction::changed, item, sync);
    // Goes through the command's own trigger, so a click takes the same way as the shortcut,
    // including everything ConnectCommand put around the handler.
    QObject::connect(item, &QAction::triggered, target, [target] { target->trigger(); });
    return item;
}

// The rows are in the order in which CreateActions fills FActions, as both come from the same
// table.
const std::vector<TActionDef>& MainActionDefs() {
    return ActionDefs;
}

bool CommandToCome(const std::string& name) {
    // Comparing a std::string with the char pointer compares the characters. An empty list answers
    // false for every name.
    return std::any_of(std::begin(CommandsToCome), std::end(CommandsToCome),
                       [&name](const char* toCome) { return name == toCome; });
}

// Gives two separate answers. The return value says whether the action creates something on the
// active layer at all, that is, whether it is in the table; Allowed says whether the active layer
// accepts it now. For acSave both are false. For acToolText on an unlocked layer of kind lgLine
// the result is true with Allowed false, since text needs lgAny or lgText.
bool CreateActionLayerOk(const std::string& action, const TMapDoc* map, bool& Allowed) {
    // Maps each drawing command to the layer kinds it may draw on. lgAny is in every row; circles,
    // arcs and raster images have nothing else, so a layer limited to one kind of geometry refuses
    // them. A new drawing command needs a row here to get the arDrawingTool rule.
    static const std::unordered_map<std::string, std::vector<TLayerGeom>> table = {
        {"acToolPoint", {lgAny, lgPoint}},
        {"acToolLine", {lgAny, lgLine}},
        {"acToolPolyline", {lgAny, lgLine}},
        {"acToolPolygon", {lgAny, lgPolygon}},
        {"acToolOrthoShape", {lgAny, lgLine, lgPolygon}},
        {"acToolRect", {lgAny, lgLine, lgPolygon}},
        {"acToolRect3P", {lgAny, lgLine, lgPolygon}},
        {"acToolCircle", {lgAny}},
        {"acToolCircle3P", {lgAny}},
        {"acToolArc", {lgAny}},
        {"acToolArc3P", {lgAny}},
        {"acRasterAdd", {lgAny}},
        {"acToolText", {lgAny, lgText}},
        {"acToolSymbol", {lgAny, lgPoint, lgSymbol}},
    };
    auto it = table.find(action);
    // Set before the early returns, so a caller never reads a leftover value from its own
    // variable.
    Allowed = false;
    if (it == table.end()) return false;
    // Still true without a map: RuleOf calls with a null map just to learn whether the name is
    // known here, and would sort every drawing tool wrongly if this returned false.
    if (!map || !map->Template) return true;
    const TLayerDef* layer = map->Template->LayerByNo(map->ActiveLayer);
    // A missing layer and a locked one both refuse, whatever their geometry; the order also keeps
    // a null layer from being read.
    Allowed = layer && !layer->locked && Contains(it->second, layer->geometry);
    return true;
}

// Creates one QAction for each row of ActionDefs and registers it in the lists the other methods
// work from. It is meant to run once: a second run would append every command again to FActions
// and replace the entries in FActionByName.
void TMainForm::CreateActions() {
    // Owner of all the commands. As a child of the form it takes them along when the form is
    // destroyed.
    alMain = new QObject(this);
    alMain->setObjectName("alMain");
    FToolGroup = new QActionGroup(this);
    FToolGroup->setObjectName("FToolGroup");
    // With an exclusive group, checking one tool unchecks the one before it, so no tool has to
    // switch off its predecessor.
    FToolGroup->setExclusive(true);
    FActiveMapList = ActiveMapNames;
    const std::string checkable = CheckableNames;
    for (const TActionDef& d : ActionDefs) {
        auto* a = new QAction(alMain);
        a->setObjectName(d.Name);
        std::string caption = d.Caption;
        // Tools may leave their caption empty in the table and get it from EditToolName by their
        // number, as acToolPan does with tag 1. For commands outside the tool group an empty
        // caption would stay empty, because their tag has other meanings.
        if (caption.empty() && d.GroupIndex == 1) caption = EditToolName(d.Tag);
        a->setText(QString::fromStdString(caption));
        // Set explicitly so that it stays the plain name: ShowStep later changes only the text of
        // undo and redo.
        a->setIconText(a->text());
        // A row may list several keys separated by a semicolon and a space: "Alt+Shift+3; F10"
        // gives two sequences. An empty shortcut gives an empty list. Num++ and Num+- are mapped
        // by hand to the plus and minus of the keypad, the rest is read as Qt's portable text,
        // which does not depend on the user's language.
        QList<QKeySequence> keys;
        for (const QString& k : QString::fromUtf8(d.Shortcut).split("; ", Qt::SkipEmptyParts))
            keys.push_back(k == "Num++"   ? QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)
                           : k == "Num+-" ? QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)
                                          : QKeySequence(k, QKeySequence::PortableText));
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        // With no hint the tooltip is left unset, and Qt then derives it from the text.
        if (*d.Hint) a->setToolTip(QString::fromUtf8(d.Hint));
        a->setProperty("category", QString::fromUtf8(d.Category));
        // Its meaning depends on the command: the tool number for tools, the side for the dock
        // commands, the index for the toolbar switches.
        a->setProperty("tag", d.Tag);
        a->setProperty("groupIndex", d.GroupIndex);
        // -1 stands for no image; the table at the end of the method overwrites it for the
        // commands that have one.
        a->setProperty("imageIndex", -1);
        // Group index 1 marks the editing tools. They are checkable through the group and so need
        // no entry in CheckableNames.
        if (d.GroupIndex == 1) {
            a->setCheckable(true);
            FToolGroup->addAction(a);
        } else if (checkable.find("," + std::string(d.Name) + ",") != std::string::npos) {
            // Not in an exclusive group: these commands are independent of each other as far as Qt
            // is concerned, so the layer caption choices and the like have to keep their marks
            // consistent themselves.
            a->setCheckable(true);
        }
        // The form has to hold the action as well, because its shortcut works through the widgets
        // it was added to, and alMain is a plain QObject.
        addAction(a);
        // FActions and FActionRules belong together by position: alMainUpdate and UpdateAllActions
        // use the index of one to read the other. Both have to grow in the same step, and neither
        // may be sorted or thinned out alone.
        FActions.push_back(a);
        FActionRules.push_back(RuleOf(d.Name));
        FActionByName[d.Name] = a;
        // Comes after the entry in FActionByName, because ConnectCommand looks the action up by
        // name and would silently do nothing before that. All tools share one handler and are told
        // apart by the action passed to it.
        if (d.GroupIndex == 1) ConnectCommand(d.Name, [this, a] { ActToolExecute(a); });
    }
    // The image indexes of the icon set: the icon number of each action.
    static const std::pair<const char*, int> imaged[] = {
        {"acSnapEnd", 0},
        {"acOpen", 1},
        {"acSave", 2},
        {"acPrint", 3},
        {"acExportMap", 4},
        {"acUndo", 5},
        {"acRedo", 6},
        {"acCut", 7},
        {"acCopy", 8},
        {"acPaste", 9},
        {"acDelete", 10},
        {"acToolSelect", 11},
        {"acToolPan", 12},
        {"acToolInsVertex", 13},
        {"acZoomOut", 14},
        {"acZoomSel", 15},
        {"acToolMeasure", 16},
        {"acStatistics", 17},
        {"acSearch", 18},
        {"acTableGrid", 19},
        {"acCoordList", 20},
        {"acSnapInt", 21},
        {"acOrthoMode", 22},
        {"acToolUcs", 23},
        {"acToolRect", 24},
        {"acToolRect3P", 25},
        {"acNew", 26},
        {"acSnapMid", 27},
        {"acToolPoint", 28},
        {"acToolLine", 29},
        {"acToolPolyline", 30},
        {"acToolPolygon", 31},
        {"acToolOrthoShape", 32},
        {"acToolCircle", 33},
        {"acToolArc", 34},
        {"acToolMove", 35},
        {"acToolCopy", 36},
        {"acToolRotate", 37},
        {"acZoomAll", 38},
        {"acSnapPerp", 39},
        {"acToolDelVertex", 40},
        {"acToolTrim", 41},
        {"acToolExtend", 42},
        {"acToolText", 43},
        {"acToolSymbol", 44},
        {"acDistLabel", 45},
        {"acPointLabel", 46},
        {"acAreaLabel", 47},
        {"acRasterAdd", 48},
        {"acRasterClip", 49},
        {"acToolWebMapShift", 50},
        {"acToolContourCreate", 51},
        {"acView3D", 52},
        {"acLayers", 53},
        {"acSaveAll", 54},
        {"acToolToLayer", 55},
        {"acProjectOpen", 56},
        {"acSymbolize", 57},
        {"acMapScale", 58},
        {"acSettings", 59},
        {"acSelectAll", 60},
        {"acSelectNone", 61},
        {"acSelectExpr", 62},
        {"acToolMirror", 63},
        {"acToolScale", 64},
        {"acToolBreak", 65},
        {"acToolDetachVertex", 66},
        {"acToolTinCreate", 67},
        {"acToolTinToggle", 68},
        {"acToolTinFlip", 69},
        {"acToolTinClean", 70},
        {"acTinAllOn", 71},
        {"acTinRebuild", 72},
        {"acToolContourLabel", 73},
        {"acToolContourTick", 74},
        {"acZoomIn", 75},
        {"acToolOrthoInfo", 76},
        {"acTinVolume", 77},
        {"acWebMapPick", 78},
        {"acTinImport", 79},
        {"acToolTinExport", 80},
    };
    // Commands without a row keep -1. A proxy does not pick this number up, since MakeItem sets
    // its own imageIndex and sync does not copy it.
    for (const auto& [n, index] : imaged)
        if (QAction* a = Action(n)) a->setProperty("imageIndex", index);
}

// Null for an unknown name. The callers count on that: they leave the entry or the connection out,
// so a misspelt name shows up as a missing item and not as a crash.
QAction* TMainForm::Action(const std::string& name) const {
    auto it = FActionByName.find(name);
    return it == FActionByName.end() ? nullptr : it->second;
}

// Attaches a handler to a command and wraps it on the way: the innermost part is the handler,
// around it the commit of typed cell text where the command needs it, then RunCommand, and Guarded
// on the outside. An unknown name is skipped. A second call for the same name adds a second
// connection, so both handlers would run.
void TMainForm::ConnectCommand(const std::string& name, std::function<void()> handler) {
    QAction* a = Action(name);
    if (!a) return;
    // A key or a toolbar button takes no focus from the cell being typed into: the command ends
    // the cell itself before it writes what the map holds.
    if (WritesWhatWasTyped(name))
        handler = [this, h = std::move(handler)] {
            // When the open cell can't be committed the command is dropped, so it does not work on
            // data that lacks what the user just typed. The old handler is moved into the lambda
            // before the new one is assigned, so the wrapper does not end up calling itself.
            if (CommitCellEdits()) h();
        };
    // Connected to triggered and not to toggled, so setting a check mark from code, as ApplyRule
    // does for the layer lock, does not start the command. The copy of the handler lives in the
    // connection.
    connect(a, &QAction::triggered, this, Guarded(this, [this, h = std::move(handler)] { RunCommand(h); }));
    // Recorded for HasHandler. It holds just commands that were found, since an unknown name has
    // already returned above.
    FHandledActions.push_back(a);
}

// Runs one command as a unit. It refuses to start while another command is waiting, then notes the
// state of the active map's undo stack, and uses that note to take the map back if the command
// runs out of memory. Other exceptions pass through without a rollback.
void TMainForm::RunCommand(const std::function<void()>& command) {
    // Nothing starts inside a command that is half done (a key can reach a shortcut while a wait
    // lets events through).
    if (CommandWaiting()) {
        ShowStatus(CommandRefusedText());
        return;
    }
    // Kept in a local because the command may activate or close another map; the rollback concerns
    // the map that was active at the start.
    TMapDoc* map = FActiveMap;
    // A marker for where the undo stack stood. It is compared by address afterwards and not read
    // through, because the command may have removed that step. Null means that there was nothing
    // to undo, or no map.
    const TUndoStep* top = map && map->CanUndo() ? map->UndoStack.back().get() : nullptr;
    // Compared later to tell whether the command changed the map at all.
    const int32_t counter = map ? map->ChangeCounter : 0;
    try {
        command();
    } catch (const std::bad_alloc&) {
        // Abandoned whole: the map goes back to where the command found it, so no half-made
        // change stays. The error goes on to the handler, which tells the user.
        const bool open =
            std::any_of(FMaps.begin(), FMaps.end(), [map](const auto& m) { return m.get() == map; });
        // The checks run from left to right: the map may have been closed and destroyed by the
        // command, so its address has to be found among the open maps before it is dereferenced.
        // The flag ends up true only when the map is back in its earlier state, and false also
        // when there was no map.
        FMapKeptAfterMemoryError = map && open && RevertCommandSteps(*map, top, counter);
        // Passes on the same exception object, so the Guarded wrapper around the call sees the
        // original memory error.
        throw;
    }
}

// Undoes the steps a failed command left on the stack and answers whether the map is again as the
// command found it. `top` and `counter` have to be taken before the command starts. False means
// that the map may still hold part of the change, so the caller must not report it as restored.
bool TMainForm::RevertCommandSteps(TMapDoc& map, const TUndoStep* top, int32_t counter) {
    // The counter has not moved, so there is nothing to take back.
    if (map.ChangeCounter == counter) return true;
    const auto& stack = map.UndoStack;
    // Looks for the marker by address. With a null marker the search runs to the end, which is why
    // the test below also asks whether there was a marker.
    const auto at = std::find_if(stack.begin(), stack.end(), [top](const auto& s) { return s.get() == top; });
    // The step the command found is gone (undone, or dropped for room): its pushes are not known.
    if (top && at == stack.end()) return false;
    // Number of steps that were there before. If the marker is at index 4, keep is 5; with 7 steps
    // on the stack now, the last two belong to the command and are reverted. Without a marker keep
    // is 0, and the whole stack counts as the command's.
    const size_t keep = top ? size_t(at - stack.begin()) + 1 : 0;
    if (stack.size() == keep) return false; // changed without a step of its own
    try {
        while (map.UndoStack.size() > keep) map.RevertToLastUndo();
        // Inside the try as well, so a failure while the form takes note of the change also gives
        // false.
        DocChanged(this);
    } catch (...) {
        // Everything is caught because this runs while RunCommand is handling the memory error; an
        // exception leaving here would take the place of that one. A rollback that stops halfway
        // is reported as not done.
        return false;
    }
    return true;
}

// Answers from the list ConnectCommand keeps. It says that a handler is attached, not that the
// command is enabled now; IsActionEnabled tells that.
bool TMainForm::HasHandler(const QAction* action) const {
    return std::find(FHandledActions.begin(), FHandledActions.end(), action) != FHandledActions.end();
}

// Builds a menu from a list of names and calls itself for each "@" entry. The new menu belongs to
// `parent`, and a submenu to the menu that holds it, so findChild on the menu bar reaches them
// all. The definitions must not refer to each other in a circle, as the recursion has no other
// end. itemPrefix keeps the entries of different menus apart: acSave becomes mnuSave in the menu
// bar and pmMapsSave in the popup of the map list.
QMenu* TMainForm::AddMenu(QWidget* parent, const std::string& name, const std::string& caption,
                          const std::vector<std::string>& items, const std::string& itemPrefix) {
    auto* menu = new QMenu(QString::fromStdString(caption), parent);
    menu->setObjectName(QString::fromStdString(name));
    menu->menuAction()->setObjectName(QString::fromStdString(name + "Item"));
    // Kept as a property so that the original title can be recovered after the visible one was
    // changed.
    menu->menuAction()->setProperty("caption", menu->title()); // the title it has while shown
    for (const std::string& n : items) {
        if (n == "-") {
            menu->addSeparator();
        } else if (n[0] == '@') {
            // The leading "@" is cut off before the lookup. The prefix is handed down, so entries
            // of a submenu are named like those of its parent.
            if (const TMenuDef* d = MenuDefOf(n.substr(1)))
                menu->addMenu(AddMenu(menu, d->Name, d->Caption, d->Items, itemPrefix));
        } else if (QAction* a = Action(n)) {
            // The polygon cut's item is known by its own name (the self-test looks for it).
            const std::string item =
                itemPrefix == "mnu" && n == "acToolAreaPolyCut" ? "mnuPolyCut" : itemPrefix + n.substr(2);
            // The entry is a child of this menu and disappears with it, while the command it
            // stands for lives on under alMain.
            menu->addAction(MakeItem(menu, a, QString::fromStdString(item)));
        }
    }
    // Brings the commands up to date just before the menu appears, and the sync in MakeItem
    // carries the result to the entries. While the actions are frozen the pass returns at once and
    // the menu shows the state as it is.
    connect(menu, &QMenu::aboutToShow, this, Guarded(this, [this] { UpdateAllActions(); }));
    return menu;
}

// Needs the commands from CreateActions and the two lists lvMaps and lvLayers to exist. After
// building the menus it connects the view, snap and panel commands to their handlers; the editing
// tools were connected in CreateActions already.
void TMainForm::CreateMenus() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName("MainMenu");
    setMenuBar(MainMenu);
    // Submenus are passed over here because AddMenu creates them while it builds the menu that
    // names them.
    for (const TMenuDef& d : MainMenuDefs)
        if (!IsSubmenu(d.Name)) MainMenu->addMenu(AddMenu(MainMenu, d.Name, d.Caption, d.Items, "mnu"));
    // These pointers are looked up by object name, so each name has to match its row in
    // MainMenuDefs; otherwise the pointer would be null.
    mnuCondo = MainMenu->findChild<QMenu*>("mnuCondo");
    mnuSurface = MainMenu->findChild<QMenu*>("mnuSurface");
    mnuRaster = MainMenu->findChild<QMenu*>("mnuRaster");
    mnuEing = MainMenu->findChild<QMenu*>("mnuEing");
    mnuSketch = MainMenu->findChild<QMenu*>("mnuSketch");
    mnuArea = MainMenu->findChild<QMenu*>("mnuArea");
    mnuVezjog = MainMenu->findChild<QMenu*>("mnuVezjog");
    // The popup menus hang on the form instead of the menu bar and have no title. Their prefix is
    // their own name, which keeps the object names of their entries distinct from those in the
    // menu bar for the same command.
    pmMaps =
        AddMenu(this, "pmMaps", "",
                {"acMapZoom", "acMapSolo", "acMapsShowAll", "-", "acMapRename", "acMapData", "acMapFolder",
                 "-", "acMapUp", "acMapDown", "-", "acSave", "acSaveAs", "acNewFromMap", "-", "acMapRemove"},
                "pmMaps");
    pmLayers =
        AddMenu(this, "pmLayers", "",
                {"acLayerZoom", "acLayerSelect", "acLayerLock", "-", "acLayerSolo", "acLayersShowAll",
                 "acLayerPrev", "-", "acSelLayerCurrent", "acSelLayerOff", "acSelLayerIso", "acToolToLayer",
                 "-", "acLayerRename", "acLayerProps", "acLayerTable", "acLayerExport"},
                "pmLayers");
    // Created empty here, but through AddMenu all the same, so that it too refreshes the commands
    // whenever it is about to open.
    pmMap = AddMenu(this, "pmMap", "", {}, "pmMap"); // its items: BuildMapPopup
    // The images to clip are inserted above the first separator when the clip command offers a choice.
    pmRasterClip = AddMenu(this, "pmRasterClip", "", {"-"}, "pmRasterClip");
    // This entry and the cancel entry below are plain actions without a command behind them; their
    // object names tell them apart. The separator AddMenu made from "-" stays above both.
    pmRasterClip->addAction("Mindegyik képre")->setObjectName("miRasterClipAll");
    pmRasterClip->addSeparator();
    pmRasterClip->addAction("Mégse")->setObjectName("miRasterClipCancel");
    // Repeats the toolbar switches of the View menu and adds the four dock commands, which have a
    // place only in this popup because they act on the toolbar it was opened for.
    pmToolbars = AddMenu(this, "pmToolbars", "",
                         {"acTbFile", "acTbEdit", "acTbView", "acTbInfo", "acTbSnap", "acTbDraw",
                          "acTbModify", "acTbLabel", "acTbRaster", "acTbSurface", "-", "acTbCaptions",
                          "acTbReset", "-", "acTbDockTop", "acTbDockBottom", "acTbDockLeft", "acTbDockRight"},
                         "pmToolbars");
    // The captions item is known by its own name (the self-test looks for it).
    if (auto* item = pmToolbars->findChild<QAction*>("pmToolbarsTbCaptions"))
        item->setObjectName("mpTbCaptions");
    // With this policy Qt emits customContextMenuRequested instead of handling the menu itself;
    // without it the connection below would never fire.
    lvMaps->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view the signal gives the position relative to the viewport, so the viewport
    // has to map it; mapping through the list itself would be off by its header and frame. popup
    // returns at once and does not wait for a choice.
    connect(lvMaps, &QWidget::customContextMenuRequested, this,
            Guarded(this, [this](const QPoint& p) { pmMaps->popup(lvMaps->viewport()->mapToGlobal(p)); }));
    lvLayers->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvLayers, &QWidget::customContextMenuRequested, this, Guarded(this, [this](const QPoint& p) {
                pmLayers->popup(lvLayers->viewport()->mapToGlobal(p));
            }));
    // Name and method side by side, so that one loop can connect commands whose handlers share the
    // same signature.
    const std::pair<const char*, void (TMainForm::*)(QObject*)> zooms[] = {
        {"acZoomAll", &TMainForm::MiZoomAll},
        {"acZoomIn", &TMainForm::MiZoomIn},
        {"acZoomOut", &TMainForm::MiZoomOut},
        {"acZoomSel", &TMainForm::MiZoomSel}};
    // The handlers listed here don't need to know which action called them: the loop below passes
    // the form itself as sender. Commands that share a handler are connected separately further
    // down, with the action as sender.
    const std::pair<const char*, void (TMainForm::*)(QObject*)> switches[] = {
        {"acSnapToggle", &TMainForm::ActSnapToggleExecute},
        {"acOrthoMode", &TMainForm::ActOrthoModeExecute},
        {"acViewRotNorth", &TMainForm::ActViewRotNorthExecute},
        {"acViewRotUcs", &TMainForm::ActViewRotUcsExecute},
        {"acUcsWorld", &TMainForm::ActUcsWorldExecute},
        {"acPointNumbers", &TMainForm::MiToggleNumbers},
        {"acLineWidth", &TMainForm::MiToggleLineWidth},
        {"acShowHatches", &TMainForm::MiToggleHatches},
        {"acShowFills", &TMainForm::MiToggleFills},
        {"acShowSymbols", &TMainForm::MiToggleSymbols},
        {"acShowLabels", &TMainForm::MiToggleLabels},
        {"acAntialias", &TMainForm::MiToggleAntialias},
        {"acPrintColors", &TMainForm::MiTogglePrintColors},
        {"acShowRasters", &TMainForm::MiToggleRasters},
        {"acSmoothRasters", &TMainForm::MiToggleSmoothRasters},
        {"acHideCollidingLabels", &TMainForm::MiToggleHideLabels}};
    // The method pointer is copied into the lambda because the array is local and gone once this
    // method returns, while the connection stays.
    for (const auto& [name, handler] : switches)
        ConnectCommand(name, [this, h = handler] { (this->*h)(this); });
    // One handler serves the three choices, so it gets the action that was triggered; ActionDefs
    // gives them the tags 0, 1 and 2. The same pattern serves the four snap modes below, with tags
    // 0 to 3.
    for (const char* name : {"acLabelInViewLayer", "acLabelInViewAlways", "acLabelInViewNever"})
        if (QAction* a = Action(name)) ConnectCommand(name, [this, a] { MiLabelInView(a); });
    for (const char* name : {"acSnapEnd", "acSnapMid", "acSnapPerp", "acSnapInt"})
        if (QAction* a = Action(name)) ConnectCommand(name, [this, a] { ActSnapExecute(a); });
    for (const auto& [name, handler] : zooms) ConnectCommand(name, [this, h = handler] { (this->*h)(this); });
    ConnectCommand("acLeftPanel", [this] { MiToggleLeftPanel(this); });
    ConnectCommand("acRightPanel", [this] { MiToggleRightPanel(this); });
}

// Fills the toolbars, which have to exist already, with proxies of the commands. It appends and
// does not clear first, so a second call would double every button.
void TMainForm::FillToolbars() {
    // Toolbars and rows are paired by position, so a change in the order of FToolbars has to be
    // made in ToolbarItems too. If one list is longer, its surplus is left alone.
    for (size_t i = 0; i < FToolbars.size() && i < ToolbarItems.size(); ++i) {
        QToolBar* bar = FToolbars[i];
        int separators = 0;
        for (const std::string& n : ToolbarItems[i]) {
            if (n == "-") {
                // Separators get numbered names built from the bar's own: on a bar named tbFoo the
                // second one is tbSepFoo2. The count starts anew on each bar, so the names stay
                // apart within it and between bars; the surface row reaches 3.
                bar->addSeparator()->setObjectName(
                    QString("tbSep%1%2").arg(bar->objectName().mid(2)).arg(++separators));
            } else if (QAction* a = Action(n)) {
                // An empty caption from ToolbarCaption lets the button use the command's name. The
                // button is owned by the bar.
                bar->addAction(
                    MakeItem(bar, a, QString::fromStdString(ToolbarButtonName(n)), ToolbarCaption(n)));
            }
        }
    }
}

// While any of these states holds, alMainUpdate and UpdateAllActions leave the commands untouched.
// Otherwise a refresh during a pick or a running script would enable again what was deliberately
// switched off for that time. FTools is tested first because it may be null.
bool TMainForm::ActionsFrozen() const {
    return FModalPick || FDialogPick || FScriptRunning || (FTools && FTools->DirMeasuring);
}

// Refreshes a single command. `handled` is set in every case, also when nothing is updated because
// the actions are frozen, the pointer is null or the action is not one of the form's commands.
void TMainForm::alMainUpdate(QAction* action, bool& handled) {
    handled = true;
    if (ActionsFrozen() || !action) return;
    const auto it = std::find(FActions.begin(), FActions.end(), action);
    if (it == FActions.end()) return;
    // Gathers the state for one action. For a whole set UpdateAllActions is cheaper, as it gathers
    // once and shares the cached selection.
    TActionState st = StateOf(*this);
    // The position in FActions gives the matching entry in FActionRules; this is where the two
    // lists have to run in parallel.
    ApplyRule(st, static_cast<TActionRule>(FActionRules[it - FActions.begin()]), action);
}

// Applies every rule against one shared snapshot, so all commands are judged by the same map
// state, and the objects are searched for a selection at most once.
void TMainForm::UpdateAllActions() {
    if (ActionsFrozen()) return;
    TActionState st = StateOf(*this);
    for (size_t i = 0; i < FActions.size(); ++i)
        ApplyRule(st, static_cast<TActionRule>(FActionRules[i]), FActions[i]);
}

void TMainForm::ScheduleActionUpdate() {
    // Gathers a burst of requests into one pass: while the timer is running, further calls neither
    // restart nor delay it. Before the timer exists the call does nothing.
    if (FActionTimer && !FActionTimer->isActive()) FActionTimer->start();
}

// Refreshes the command before reading it, so the answer is current even when a scheduled pass has
// not run yet. While the actions are frozen it returns the state they were left in. Null gives
// false.
bool TMainForm::IsActionEnabled(QAction* action) {
    bool handled = false;
    alMainUpdate(action, handled);
    return action && action->isEnabled();
}

// Switches off the enabled commands and notes just those, so that EnableActions does not turn on
// any that were off before. It appends to the list, so a caller should hand in an empty one.
void TMainForm::DisableActions(std::vector<QAction*>& list) {
    for (QAction* a : FActions)
        if (a->isEnabled()) {
            a->setEnabled(false);
            list.push_back(a);
        }
}

// Turns the noted commands on without asking their rules; if the map has changed meanwhile, the
// next update pass corrects them. The list is emptied so that a second call has no effect.
void TMainForm::EnableActions(std::vector<QAction*>& list) {
    for (QAction* a : list) a->setEnabled(true);
    list.clear();
}

void TMainForm::DisableOtherWindows(const std::vector<QWidget*>& keep,
                                    std::vector<QPointer<QWidget>>& disabled) {
    // Passed over are this form, windows that are hidden or already disabled, popups and tooltips,
    // the map control and whatever window contains it, and those the caller wants to keep. Leaving
    // out the disabled ones matters for the way back: they are not noted and so stay disabled.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->isEnabled() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip && w != FMapControl && !w->isAncestorOf(FMapControl) &&
            std::find(keep.begin(), keep.end(), w) == keep.end()) {
            w->setEnabled(false);
            // Held as QPointer, because a window may be destroyed before EnableAgain runs; the
            // pointer then turns null by itself.
            disabled.emplace_back(w);
        }
}

// The counterpart of the disabling loops. It goes backwards, so what was switched off last comes
// back first, and skips widgets that no longer exist. Clearing the list makes a repeated call
// harmless.
void TMainForm::EnableAgain(std::vector<QPointer<QWidget>>& disabled) {
    for (auto it = disabled.rbegin(); it != disabled.rend(); ++it)
        if (*it) (*it)->setEnabled(true);
    disabled.clear();
}

// Locks the program around a command that waits for the user on the map, for as long as the object
// lives. It turns off the commands, then the widgets beside the map, then the other windows, and
// notes each one for the destructor. What is in `keep` stays usable, for example a panel the
// command itself needs.
TMainForm::TCommandLockdown::TCommandLockdown(TMainForm& form, TCommandWaitKind kind,
                                              const std::vector<QWidget*>& keep)
    : Form(form), FWait(kind) {
    // FActions here is the lockdown's own list, not the form's member of the same name: it
    // receives the commands that were enabled when the lock began.
    Form.DisableActions(FActions);
    // The map and the widgets holding it stay; what stands beside them (lists, panels, the menu
    // bar, the toolbars) goes off.
    for (QWidget* holder = Form.FMapControl; holder && holder != &Form; holder = holder->parentWidget())
        if (QWidget* parent = holder->parentWidget())
            for (QWidget* sibling : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (sibling != holder && !sibling->isWindow() && sibling->isEnabled() &&
                    std::find(keep.begin(), keep.end(), sibling) == keep.end()) {
                    // The loop climbs from the map control to the form and at each level disables
                    // the direct children beside the branch that leads to the map. Disabling a
                    // common parent instead would take the map with it, as Qt passes the disabled
                    // state on to children. Siblings that are windows are skipped here and left to
                    // DisableOtherWindows.
                    sibling->setEnabled(false);
                    FDisabled.emplace_back(sibling);
                }
    // The tool windows edit, select and switch maps as well.
    Form.DisableOtherWindows(keep, FDisabled);
}

// Gives back exactly what the constructor took, widgets first and then commands. Because this is a
// destructor it also happens when the waiting command ends with an exception. The form has to
// outlive the object.
TMainForm::TCommandLockdown::~TCommandLockdown() {
    Form.EnableAgain(FDisabled);
    Form.EnableActions(FActions);
}
