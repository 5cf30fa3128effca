/*
 * Builds the table of self-test sections once and hands the same rows to whoever asks for them. A
 * fixed list of numbers and titles is first turned into rows without bodies; then the installer of
 * each topic unit receives the whole vector, where SetSectionBody can attach code to a row found
 * by its number. The finished vector lives in a function-local static that is filled at the first
 * request, and FindSelfTestSection searches that same vector. The section number is what ties
 * title, body and lookup together, so the rows have to exist before the first installer runs.
 */
#include "app/selftest/uSelfTestSections.h"
#include "app/selftest/uSelfTestArcsInModify.h"
#include "app/selftest/uSelfTestAreaFitRings.h"
#include "app/selftest/uSelfTestAreaReportSheets.h"
#include "app/selftest/uSelfTestAreasParcels.h"
#include "app/selftest/uSelfTestBaselineProjection.h"
#include "app/selftest/uSelfTestBatchSymbolsLines.h"
#include "app/selftest/uSelfTestClosedPolylineSplitMerge.h"
#include "app/selftest/uSelfTestCondominium.h"
#include "app/selftest/uSelfTestControlForms.h"
#include "app/selftest/uSelfTestDarkAntialias.h"
#include "app/selftest/uSelfTestDatLandRegister.h"
#include "app/selftest/uSelfTestDisplayToggles.h"
#include "app/selftest/uSelfTestDrawingPrint.h"
#include "app/selftest/uSelfTestDxfDrop.h"
#include "app/selftest/uSelfTestEingBuildings.h"
#include "app/selftest/uSelfTestException.h"
#include "app/selftest/uSelfTestFilesSessions.h"
#include "app/selftest/uSelfTestFillDrawLevel.h"
#include "app/selftest/uSelfTestFilletChamfer.h"
#include "app/selftest/uSelfTestFlagsRulesLines.h"
#include "app/selftest/uSelfTestLabels.h"
#include "app/selftest/uSelfTestLayerDialogs.h"
#include "app/selftest/uSelfTestModelessWindows.h"
#include "app/selftest/uSelfTestModifyMenu.h"
#include "app/selftest/uSelfTestMovesFills.h"
#include "app/selftest/uSelfTestOrthoDivide.h"
#include "app/selftest/uSelfTestOrthoShape.h"
#include "app/selftest/uSelfTestOverlaySelect.h"
#include "app/selftest/uSelfTestPackagesGml.h"
#include "app/selftest/uSelfTestParallelDistLabel.h"
#include "app/selftest/uSelfTestParcelCommands.h"
#include "app/selftest/uSelfTestPointLabelsSymbols.h"
#include "app/selftest/uSelfTestPointMergeSquaring.h"
#include "app/selftest/uSelfTestPointsClipInfo.h"
#include "app/selftest/uSelfTestPrintTypesColours.h"
#include "app/selftest/uSelfTestRaster.h"
#include "app/selftest/uSelfTestRectangles.h"
#include "app/selftest/uSelfTestRightsOfWay.h"
#include "app/selftest/uSelfTestScripting.h"
#include "app/selftest/uSelfTestSelection.h"
#include "app/selftest/uSelfTestSettingsArcIx.h"
#include "app/selftest/uSelfTestShapeGpkgPoints.h"
#include "app/selftest/uSelfTestSnapArcs.h"
#include "app/selftest/uSelfTestSnapChoice.h"
#include "app/selftest/uSelfTestSubparcelsAdmin.h"
#include "app/selftest/uSelfTestTakeOverEsc.h"
#include "app/selftest/uSelfTestTerrainViews.h"
#include "app/selftest/uSelfTestTextSymbolWindows.h"
#include "app/selftest/uSelfTestTin.h"
#include "app/selftest/uSelfTestTransformation.h"
#include "app/selftest/uSelfTestTrimExtend.h"
#include "app/selftest/uSelfTestUcsOrtho.h"
#include "app/selftest/uSelfTestVertexMarks.h"
#include "app/selftest/uSelfTestViewRotation.h"
#include "app/selftest/uSelfTestWebMap.h"
#include "app/selftest/uSelfTestWindowChrome.h"
#include "app/selftest/uSelfTestWindowsMenus.h"

#include <fmt/printf.h>

#include <algorithm>
#include <iterator>

namespace {
// A row of the table before the topic units give it its body.
struct TSectionTitle {
    // The key by which a body is attached and a section is found, not a position. The table does
    // not run in numeric order: 10 follows 8 directly, 130 follows 113, 114 comes after 154, and 9
    // stands last. Keep each number unique, because both lookups stop at the first match, so a
    // second row with the same number could be reached neither by SetSectionBody nor by
    // FindSelfTestSection.
    int32_t Number;
    // Points to a string literal, which lives as long as the program, so the pointer stays valid
    // after the table is built. A long title can be split into adjacent literals, as for section
    // 151, and the compiler joins them into one string. There must be no comma between the pieces:
    // it would start a third initializer, which this two-field struct cannot take.
    const char* Title;
};

// Works in two phases: first it creates a row for each title, then it lets the topic units fill in
// the bodies. A new section therefore needs a line in the titles, and a body set by an installer
// called below. The vector is passed to the installers as a parameter because SelfTestSections is
// still initializing its static while this function runs; an installer that called
// SelfTestSections or FindSelfTestSection would enter that initialization again, which is
// undefined behaviour in C++.
std::vector<TSelfTestSection> MakeSections() {
    // clang-format off
    static const TSectionTitle titles[] = {
        {1, "kijelölés egyenként + attribútumpanel"},
        {2, "mindent kijelöl"},
        {3, "attribútum szerkesztés"},
        {4, "eszközök egérrel"},
        {5, "poligon rajzolás"},
        {6, "nem modális ablakok"},
        {7, "réteg- és táblaszerkesztő"},
        {8, "rétegek, méretarány, nagyítás, térképváltás, térképlista helyi menü"},
        {10, "felirat szöge a panelen, forgatás, mozgatás"},
        {11, "jelkulcs pontra, többes találat"},
        {12, "attribútumpanel cellaszerkesztővel"},
        {13, "egyedi formázás, új betűstílus réteghez"},
        {14, "többsoros felirat, beillesztési pont, igazítás, jelkulcs a panelen"},
        {15, "célt tévesztett mozgatás, forgatás szakaszhoz / ponthoz, képpont méretek"},
        {16, "címkoordináta egész méterre, frissítés sablonból"},
        {17, "töréspont beszúrás / törlés választással"},
        {18, "kitöltések: terület szerinti sorrend, áttetszőség"},
        {19, "ablakok betöltése lfm-ből"},
        {20, "jelkulcslista, táblázatfejléc, közigazgatási OBJ_FELS, segéd töréspontok"},
        {21, "OBJ_FELS -> JELKULCS, rendezett választók, projektfájl"},
        {22, "pontkód: összeállító ablak, attribútumpanel, szabályok"},
        {23, "Pont, vonal menü, ortogonális pont"},
        {24, "felosztás"},
        {25, "egységes alapvonal-választás"},
        {26, "vetítés"},
        {27, "metszés"},
        {28, "kijelölő téglalap, pontcímkék, beállítások"},
        {29, "ívmetszés"},
        {30, "párhuzamos, párhuzamosítás, merőlegesítés"},
        {31, "párhuzamos ponton át, folyamatos párhuzamosítás"},
        {32, "távolság megírás"},
        {33, "felirat szöge: mérés, gombok; módosítás után a helyén marad"},
        {34, "jelkulcs ablak: jel, irány, előnézet, pontra / két pont közé / a pont jele, módosítás"},
        {35, "Felirat ablak: előnézet a térképen"},
        {36, "jelkulcs vonszolása vonalra; Mér: vonal iránya"},
        {37, "általános parancsok: átvétel, aktív rétegbe, másolás"},
        {38, "Esc: művelet megszakítása, alapállapot"},
        {39, "metszés (vezjog_teszt.velm)"},
        {40, "aktív réteg kijelölése; törlés a csak hozzá tartozó töréspontokkal"},
        {41, "feliratok zászlózása"},
        {42, "megjelenítési szabályok (felirat alá, közös határ), választás több poligonból"},
        {43, "vonalak egyesítése, vonallánc megfordítása, szétvetése, vonallánc <-> poligon"},
        {44, "területosztás: ablak, előnézet, végrehajtás"},
        {45, "poligonfeliratok: a látható részen, menü"},
        {46, "területegyesítés: eszköz, ablak, előnézet, végrehajtás"},
        {47, "poligonok vágása vonallánccal: ablak, előnézet, végrehajtás"},
        {48, "E-ING: árva részletpontok, pontszámok egyedivé tétele"},
        {49, "vágólap: WKT másolás, kivágás, beillesztés"},
        {50, "információs eszközök: távolság + terület, ortogonális méretek, statisztika, tizedes pontosság"},
        {51, "pont mozgatása meglévő pontra: egyesítés, mégse, elfajulás"},
        {52, "poligon merőlegesítés: menü, előnézet, végrehajtás, szomszéd, visszavonás"},
        {53, "területre állás: kijelölés, nem mozdítható pontok, beírt terület, összterület, Mégse"},
        {54, "belső gyűrű hozzáadása (választással, kijelölt poligonba, hibás), eltávolítása"},
        {55, "rajz nyomtatás: keret, Ctrl + egér, tárolás, irány a térképről, PNG, keret rétegre"},
        {56, "pontmegírás: eszköz, kijelölés, ablak, tükrözés ütközéskor, duplikátum, Mégse"},
        {57, "jelkulcsozás: eszköz, felezőpontok forgatással, duplikátum, a pont saját jelkulcsa"},
        {58, "jelkulcs szerkesztő: elemek, takaró kör, átnevezés hivatkozásokkal, másolat, átvétel, SVG"},
        {59, "okos felirat: pontmegírás, átszámozás, pont követése, Felirat ablak, láthatatlan zászló, rögzítés"},
        {60, "illesztés: felezőpont, metszéspont, merőleges, pont elsőbbsége, távolság, gombok, főkapcsoló (F3)"},
        {61, "ív, kör: eszközök, sugár, hibás bevitel, kijelölés, attribútumpanel, mozgatás, törlés"},
        {62, "DXF import: menü, kódlap, paraméterablak, új térkép"},
        {63, "övezet: menü, eszköz, ablak, terület, töréspontok, Mégse, visszavonás"},
        {64, "nyílászáró: Társasház menü, nem modális ablak, egérrel, falsík közepére, Esc"},
        {65, "telekhatár-rendezés: menü, eszköz, kattintás, ablak, előnézet, végrehajtás"},
        {66, "DXF export: menü, kiírás, fejléc, pont blokk, visszaolvasás; DWG körpróba"},
        {67, "ablakok helyzete: tárolás, visszaállítás, képernyőn kívül, kis méret gomb"},
        {68, "Módosítás menü: elforgatás, tükrözés, lépték, megszakítás, közös pontok, törlés"},
        {69, "levágás, meghosszabbítás: kijelölt élek, minden látható, poligon, előnézet, hibás eset"},
        {70, "lekerekítés, letörés: két vonal, poligon sarka, ívet nem fogadó réteg, ív, Mégse"},
        {71, "ívek a módosító parancsokban: kör vágóél, kör levágása, ív meghosszabbítása, megszakítás"},
        {72, "vonaltípusok: jel a mintában, elhelyezett jelek / feliratok, szerkesztő, előnézet, rajzolás"},
        {74, "fájlok ablakra ejtése: térkép, E-ING GML"},
        {75, "kitöltések ki / be: menü, F10, rajzolás"},
        {76, "GML összefésülés: GEOBJ_ID duplikátumok, kiinduló állapot, visszavonás, XSD-verzió"},
        {77, "lépcső: Társasház menü, körvonal, kezdő / záró él, ablak, újrafuttatás, visszavonás, csigalépcső"},
        {78, "okos jelkulcs: bejárat ajtószámmal, szintmagasság a PADLOSZINT-ből, rajzolás forgatva"},
        {79, "eszköztár ikonok: képlista, felbontások, ImageIndex, csak ikon / felirat mód"},
        {80, "élsimítás: raszterező, varratmentes vonal, menü, mentett beállítás, rajzolás"},
        {81, "Esri Shape: export (próba, aktuális réteg, mind), import RETEG_ID szerint, új rétegként, visszavonás, új térkép"},
        {82, "GeoPackage: SQLite, export, teljes mezőnevek, import RETEG_ID szerint, visszavonás, új térkép"},
        {83, "zárt vonallánc (kattintás, Z, attribútumpanel), poligonok szétvágása, egyesítése"},
        {84, "előzmények, létrehozó parancsok réteg szerint, méretezés keret és jelkulcs-átvétel lfm-ből"},
        {85, "FKR (két ponttal, szakasszal, ablak, mentés) és ORTHO (rajzolás, mozgatás, forgatás)"},
        {86, "ortogonális alakzat (alapvonal, irány, távolság, vissza, merőleges lezárás, oldalhosszak)"},
        {87, "nézetforgatás (FKR, nyomtatási terület, észak), nagyítás és kijelölés elforgatva"},
        {88, "sötét térképháttér: a színek a háttérhez igazodnak, nyomtatási színek, a program megjelenése a beállításokban"},
        {89, "területkimutatás: menü, kijelölt földrészlet, teljes / egyszerűsített, beépítettség"},
        {90, "téradat műveletek: menü, ablak, előnézet, helyben / célrétegre, visszavonás"},
        {91, "kijelölés kifejezéssel / érték / helyzet / kapcsolat szerint: menü, módok, értéklista, határon, töréspontok, táblázatos szerkesztés"},
        {92, "csoportos módosítás: lapfülek, pontok átszámozása, magasság, szövegcsere, törlés, poligonfelirat, bővítés töréspontokkal, visszavonás, mégse"},
        {93, "helyi menü a térképen: menüpontok, kijelölés a kurzor alatt, Ismétlés"},
        {94, "ellenőrző mérés: párosítás, jegyzőkönyv, megírás, visszavonás"},
        {95, "koordináta-jegyzék import: oszlopok felismerése, szerepek, célréteg, leírás"},
        {96, "gyors parancs: F2, keresés, nyilak, Enter, Esc, helyzet a főablakhoz képest"},
        {97, "oldalsó panelek: elrejtés / megjelenítés az elválasztó fogantyújával és a Nézet menüből, sorrend"},
        {98, "kitöltés szintje: a földrészletnél nagyobb szolgalmi jog kitöltése felül"},
        {99, "szétosztás az adatszolgáltatásokra: menü, ablak lfm-ből, változástípus-választó"},
        {100, "adatszolgáltatás csomagja (zip / .asice): megnyitás kibontás nélkül, a csomag nevével"},
        {101, "új verzió keresése: verziószám-összevetés, verzio.txt olvasása (file://)"},
        {102, "tervezési alaptérkép: sablon, Mentés másként FH_ / GEOD_ DXF"},
        {103, "téglalap, téglalap (3 pont): menü, réteg szerint vonallánc / poligon, FKR, meglévő pontok"},
        {104, "szkriptek: névtér, fordítási / futási hiba, parancsok (fájl.eljárás), fa (jelkulcs, kör, magasság), visszavonás, pontbekérés, ablak, szerkesztő billentyűi, F2"},
        {105, "rajzolási szint: a vonalak, jelkulcsok, feliratok sorrendje (E-ING 101–107), mentés / betöltés"},
        {106, "jelkulcsok, feliratok ki / be: menü, Alt+Shift billentyűk, rajzolás, nyomtatási kép"},
        {107, "részletponttá alakítás: terepi pontokra rajzolt épület, eszköz, Enter, visszavonás, Ellenőrzés javító gombja"},
        {108, "rajzlap: .odt sablon kitöltése (szétszabdalt futamok, feltételes blokk, névelő), térképkép a pontos mérettel"},
        {109, "csatlakozó nyomtatási terület: oldalak, átfedés (% / cm), elforgatott lap, tárolás, névütközés"},
        {110, "DAT adatszolgáltatás: párkeresés, együttes betöltés, fekete keret"},
        {111, "transzformáció: pontpárok, paraméterek, végrehajtás"},
        {112, "raszterkép: hozzáadás, rajz, hiányzó fájl, forgatás, kimenetek"},
        {113, "jogi terület: módszerválasztás, ráosztás, egyesítés, községi gyűjtő"},
        {130, "területszámítás: menü, a változási terület földrészlete, kijelölt poligon, töréspontok, összesítés"},
        {131, "illesztés több közeli pont közül: választómenü vonalrajzoláskor, Mégsem, pont húzásakor"},
        {133, "GML import összesítő: dupla részletpontok, rétegenkénti számok, szűrés, törlés a kiinduló állapotból is, kijelölés"},
        {134, "változási terület kiemelése: menü, kontúr (unió, kiinduló állapot), rajz, kapcsoló, nyomtatási nézet"},
        {135, "kijelölt poligon töréspontjainak jelölése"},
        {136, "térkép méretaránya gomb: Nézet eszköztár, térkép nélkül tiltva, a Beállítások Térkép lapja"},
        {137, "szabvány alatti objektumok rendezése: menü, ablak, önálló minőségi osztály, Mégse, visszavonás"},
        {138, "programon belüli frissítés: aláírt jegyzék, letöltő szál, kicsomagolás, csere, visszagörgetés"},
        {139, "ITR (IBN) rajz megnyitása: új térkép, rétegek, pontok, zászlós felirat, jelkulcsok"},
        {140, "közigazgatási határ változás: menü, ablak, településválasztó, Mégse, végrehajtás, visszavonás"},
        {141, "földmérési földkönyv: csomagból betöltés, iktatószám, mentés / betöltés, ablak, XML betöltés"},
        {142, "nyomtatványok: menü, gyári sablonok, ellenőrző mérés beállításai a térképben, kitöltés, ablak"},
        {143, "szabvány alatti minőségi osztály alrészlet nélküli földrészleten: két alrészlet, egyesítés megnevezés szerint"},
        {144, "alrészlet kialakítása foltból: menü, eszköz, ablak, Mégse, végrehajtás, változástípus, visszavonás"},
        {145, "térfogatszámítás: menü, szint, TIN a másik térképről, rajz, rácsháló, csere, hibás cellaméret"},
        {146, "EÖI kialakítása épületből: menü, eszköz, ablak, kezdő alátörés, Mégse, végrehajtás, visszavonás"},
        {147, "webes háttér térkép: ki / be, háttérbetöltés, szürke, fedettség, forgatás, durvább szint, újrahasznosítás, WMS (EOV, Web Mercator), WMTS (leírás lekérdezése, EOV-csempemátrix), csak térképpel, eltolás, nyomtatás (PNG, szürke, SVG, EMF), Raszter menü, forrásmegjelölés, szerkesztőablak (Próba), Háttér térkép ablak (választás, kikapcsolás, források, megjelenítés, eltolás törlése)"},
        {148, "exportálás és kezdőkönyvtár: Fájl menü, szűrők, célformátum, mentett térkép / import forrása / Dokumentumok"},
        {149, "rajztípusok szerkesztése: saját beállítások sablononként, elrejtés, alapérték, átnevezés, nyomtatási ablak"},
        {150, "TIN export / import: menü, eszköz, 2DM hálófájl mentése, LandXML, IFC, COLLADA, sűrített pontlista, visszatöltés a meglévő pontokra, Mégse, hibás fájl"},
        {151, "vezetékjog: menü, "
             "területkimutatás ablak, jogosultak listája, típus a nyomvonalból, kitöltés a térképből, készítő és minőséget tanúsító, mentés a gyári sablonból"},
        {152, "vezetékjog: övezetek felosztása: menü, ablak, előnézet, hibás érték, végrehajtás, sorszámjelek, zászlós feliratok, újrafuttatás, visszavonás"},
        {153, "vezetékjog: tulajdonos lista: menü, ablak, változási terület, kézi kijelölés, mind / egyik sem, alcím, mentés, tárolt kijelölés"},
        {154, "vezetékjog: TKCS lista: menü, fájlnév, sorok, Windows-1250"},
        {114, "TIN: létrehozás (magasság-ellenőrzés, kattintás, Enter), háromszögek ki/be, újraszámítás"},
        {115, "nyomtatási színek: színmódok, réteg / kitöltés kihagyása, nyomtatási szín, nézet"},
        {116, "legördülő listák szélessége: kombó, rács legördülő cellája"},
        {117, "jelkulcs választó: keresés, sorrend, billentyűk, jelkép, mezők"},
        {118, "3D nézet: menü, kijelölt TIN, jelenet, követés, kép, bezárás a térképpel"},
        {119, "TIN színezése a térképen: panel, magasság szerint, árnyékolás, fedés, élek, visszavonás"},
        {120, "terület megírás: menü, ablak, okos / rögzített felirat, követés, visszavonás"},
        {121, "tisztítás: menü, ablak, tételek, végrehajtás, visszavonás"},
        {122, "szálkereszt: kép, szín, illesztési kör, kurzor, beállítások lap"},
        {123, "automatikus mentés: másolat, változásfigyelés, helyreállítás, elvetés"},
        {124, "E-ING épület tartozék: EP_ID a csatlakozó épületből, csatlakozás ellenőrzése"},
        {125, "szülőmező-követés: a földrészlet HRSZ-ét a hozzá tartozó objektumok követik, visszavonás"},
        {126, "társasház EÖI felirata: helyiségben (nem a tartozékban), kis EÖI-nél rövid, DXF"},
        {127, "gyorsnézet: görgős nagyítás és kicsinyítés közben a kész kép nyújtva, gyorsan"},
        {128, "eszköztárak: ki / be kapcsolás, áthelyezés a négy szélre, sorrend, új sor, a húzás célhelye, alaphelyzet"},
        {129, "változások átvétele DAT-ból: terv, változástípus, átvétel, ellenőrzés, visszavonás"},
        {9, "visszavonás, mentés, betöltés"},
    };
    // clang-format on
    std::vector<TSelfTestSection> rows;
    // The size is known up front, so the loop fills the vector without reallocating. The count
    // comes from the array itself and follows when a title is added or removed. It is not the
    // highest number: the numbers go up to 154, but 73 and 132 are not used, which gives 152 rows.
    rows.reserve(std::size(titles));
    // Rows keep the order of the titles, so index and number soon part: rows[7] is section 8, but
    // rows[8] is section 10, and section 9 is the last element. Code that wants a certain section
    // must search by number instead of computing an index. The body starts as null and stays so
    // until an installer sets it; a title whose unit sets nothing keeps the null body, and nothing
    // in this function reports that.
    for (const TSectionTitle& t : titles) rows.push_back({t.Number, t.Title, nullptr});
    // From here on the rows exist, which the installers depend on: SetSectionBody only fills
    // existing rows and throws when it finds none, so a call moved above the loop would fail at
    // its first section. Bodies are matched by number, so the order of these calls does not decide
    // where a section stands in the table. It would matter only if two units set the same number,
    // in which case the later call wins.
    InstallSelectionSections(rows);
    InstallLabelSections(rows);
    InstallMovesFillsSections(rows);
    InstallSnapArcSections(rows);
    InstallTextSymbolWindowSections(rows);
    InstallParallelDistLabelSections(rows);
    InstallSettingsArcIxSections(rows);
    InstallBaselineProjectionSections(rows);
    InstallOrthoDivideSections(rows);
    InstallTransformationSection(rows);
    InstallVertexMarksSection(rows);
    InstallRectanglesSection(rows);
    InstallOrthoShapeSection(rows);
    InstallViewRotationSection(rows);
    InstallUcsOrthoSection(rows);
    InstallAreaFitRingsSections(rows);
    InstallPointMergeSquaringSections(rows);
    InstallFlagsRulesLinesSections(rows);
    InstallTakeOverEscSections(rows);
    InstallModifyMenuSection(rows);
    InstallTrimExtendSection(rows);
    InstallFilletChamferSection(rows);
    InstallArcsInModifySection(rows);
    InstallSnapChoiceSection(rows);
    InstallClosedPolylineSplitMergeSection(rows);
    InstallFillDrawLevelSections(rows);
    InstallDarkAntialiasSections(rows);
    InstallDisplayToggleSections(rows);
    InstallModelessWindowSections(rows);
    InstallLayerDialogSections(rows);
    InstallWindowsMenuSections(rows);
    InstallOverlaySelectSections(rows);
    InstallBatchSymbolsLineSections(rows);
    InstallAreasParcelSections(rows);
    InstallParcelCommandSections(rows);
    InstallPointsClipInfoSections(rows);
    InstallPointLabelSymbolSections(rows);
    InstallDxfDropSections(rows);
    InstallShapeGpkgPointSections(rows);
    InstallPackagesGmlSections(rows);
    InstallCondominiumSections(rows);
    InstallSubparcelsAdminSections(rows);
    InstallWindowChromeSections(rows);
    InstallEingBuildingSections(rows);
    InstallDatLandRegisterSections(rows);
    InstallFilesSessionSections(rows);
    InstallControlFormsSections(rows);
    InstallAreaReportSheetSections(rows);
    InstallDrawingPrintSection(rows);
    InstallPrintTypesColourSections(rows);
    InstallRightsOfWaySections(rows);
    InstallTinSections(rows);
    InstallTerrainViewSections(rows);
    InstallRasterSection(rows);
    InstallWebMapSection(rows);
    // One unit may own sections that lie far apart in the table, here 96 and 104, since its rows
    // are found by number and need not be neighbours. Adding a unit takes its include at the top
    // and a call in this list; with the call left out the program still builds, but the unit's
    // rows keep their null bodies.
    InstallScriptingSections(rows);
    // The local vector is moved out or built directly in the caller's object, so the rows and
    // their bodies are not copied.
    return rows;
}
} // namespace

// Attaches a body to the row with the given number and leaves its title and its place in the table
// alone. The vector comes in as a parameter so that this also works while the table is still being
// built, before SelfTestSections can return it. A number without a row raises an exception: 73,
// for example, falls between the titles 72 and 74, the search runs to the end, and the message
// names 73. Thrown during the build, it passes through MakeSections to whoever first asked for the
// table.
void SetSectionBody(std::vector<TSelfTestSection>& rows, int32_t number, TSelfTestBody body) {
    // A linear search is needed because the rows are not sorted by number; a binary search could
    // miss rows such as 9 or 114. The iterator stays valid down to the assignment, as nothing is
    // inserted or removed in between.
    auto it = std::find_if(rows.begin(), rows.end(),
                           [number](const TSelfTestSection& r) { return r.Number == number; });
    // A body under a number the table lacks would never run, and its section would pass unseen.
    if (it == rows.end())
        throw Exception(fmt::sprintf("önteszt: nincs %d számú szakasz a táblázatban", number));
    // The body was taken by value, so it can be moved into the row without another copy. An
    // earlier body under the same number is replaced without any error, so two units must not
    // claim the same section.
    it->Body = std::move(body);
}

// Gives access to the one shared table, building it at the first call. The reference is not const,
// so a change made through it is seen by all later callers, including FindSelfTestSection. Adding
// or removing rows through it can invalidate the pointers which that function has handed out.
std::vector<TSelfTestSection>& SelfTestSections() {
    // Initialization of a local static runs once, even if several threads arrive together; the
    // others wait for it. If MakeSections throws, the static counts as not initialized, so the
    // next call builds the table again from the start and no half-filled table is ever returned.
    // The once-only guarantee covers the build alone: later access to the rows takes no lock here.
    static std::vector<TSelfTestSection> rows = MakeSections();
    return rows;
}

// Looks a section up by number and returns null if the table has no such row, as for 132, so the
// caller must check the result. The pointer leads into the shared vector: the caller does not own
// it, must not delete it, and changes the common row when writing through it. A row that is found
// can still have a null body, so a non-null result does not prove that there is code to run.
TSelfTestSection* FindSelfTestSection(int32_t number) {
    // This call may be the first one and then builds the whole table, so an exception from the
    // build can leave this function too; null only means that the number is not listed.
    std::vector<TSelfTestSection>& rows = SelfTestSections();
    auto it = std::find_if(rows.begin(), rows.end(),
                           [number](const TSelfTestSection& r) { return r.Number == number; });
    // The end iterator must not be dereferenced, so it is turned into null first. Otherwise the
    // iterator is converted to the address of the element itself, not of a copy, and that address
    // holds until the vector reallocates or the row is moved.
    return it == rows.end() ? nullptr : &*it;
}
