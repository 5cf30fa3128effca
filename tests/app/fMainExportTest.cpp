/*
 * Checks the ways between maps and the exchange formats: the extension an export gets, the
 * questions it asks, the template an import picks and the version read from a GML file. The window
 * tests first put templates or a converter on the disk, then queue the answers to the coming
 * dialogs in the order these open, and then start the action. The text of each box lands in a
 * string that is compared afterwards. The version reader at the end needs no window, just files in
 * a temporary folder.
 */
#include "app/MainFormFixture.h"
#include "exchange/gml/uGmlImport.h"
#include "exchange/gml/uGmlPackage.h"
#include "model/uTemplate.h"
#include "model/uTemplateStore.h"

namespace {
class MainExportTest : public MainFilesTest {
protected:
    // A template file of that export format in the factory or the user's folder.
    std::string WriteTemplate(const std::string& file, const std::string& exportFormat, bool user = false) {
        TTemplate t;
        t.name = file;
        t.exportFormat = exportFormat;
        const fs::path folder = user ? UserTemplateFolder() : FactoryTemplateFolder();
        // An existing folder is no error here, so a second template can go beside the first.
        fs::create_directories(folder);
        const std::string path = (folder / (file + ".velms")).string();
        t.SaveToFile(path);
        return path;
    }
    // An empty file is enough: its presence in the program folder brings the DWG entry into the
    // filter.
    void PlaceDwgConverter() { WriteAll((Folder.ProgramDir() / "velmdwg").string(), ""); }
};

TEST_F(MainExportTest, FilterAndExtensionCountAsIfTheDwgEntryWereThere) {
    // An entry is a label and a pattern, all joined by '|', so n entries hold 2n - 1 bars: 7 bars
    // give (7 + 1) / 2 = 4.
    auto entries = [] {
        const std::string f = ExportFileFilter();
        return (std::count(f.begin(), f.end(), '|') + 1) / 2;
    };
    struct Case {
        const char* name;
        int32_t index;
        const char* without; // without the DWG converter
        const char* with;
    };
    // The index counts the dialog's filters from 1. A known extension in the name wins over it in
    // any case of letters, ".dwg" even without the converter; ".txt" is unknown, so the filter
    // decides. With the converter SHP and GeoPackage move one place down, and an index beyond
    // GeoPackage gives ".dxf".
    const Case cases[] = {
        {"terkep", 1, ".dxf", ".dxf"},        {"terkep", 2, ".shp", ".dwg"},
        {"terkep", 3, ".gpkg", ".shp"},       {"terkep", 4, ".dxf", ".gpkg"},
        {"terkep", 5, ".dxf", ".dxf"},        {"terkep.shp", 1, ".shp", ".shp"},
        {"terkep.GPKG", 1, ".gpkg", ".gpkg"}, {"terkep.dwg", 2, ".dwg", ".dwg"},
        {"terkep.txt", 3, ".gpkg", ".shp"},
    };
    EXPECT_EQ(entries(), 4);
    for (const Case& c : cases)
        EXPECT_EQ(ExportExtensionForFilter(c.name, c.index), c.without) << c.name << c.index;
    // Placed between the two rounds: the filter looks for the converter at every call, so no
    // restart is needed.
    PlaceDwgConverter();
    EXPECT_EQ(entries(), 5);
    EXPECT_NE(ExportFileFilter().find("DWG rajz, AutoCAD 2000 (*.dwg)|*.dwg|"), std::string::npos);
    for (const Case& c : cases)
        EXPECT_EQ(ExportExtensionForFilter(c.name, c.index), c.with) << c.name << c.index;
}

TEST_F(MainExportTest, ExportDialogPicksTheFormatAndAsksForTheLayers) {
    auto map = EmptyMap("kivitel");
    auto layer = std::make_unique<TLayerDef>();
    layer->no = 7;
    layer->name = "Épületek";
    map->Template->Layers.push_back(std::move(layer));
    // The layer question depends on this number being in the template. Number 99, set further
    // down, is not, and no question comes.
    map->ActiveLayer = 7;
    TMapDoc* m = Open(std::move(map));
    const std::string base = (Folder.Dir.Path / "ki").string();

    // No extension and the GeoPackage filter: ".gpkg", after the layer question.
    std::string question, told;
    AnswerFile(base, nullptr, 3);
    AnswerButton("Minden réteg", &question);
    AnswerBox(told);
    EXPECT_FALSE(Form->ExportMapWithDialog(m)); // an empty map has nothing to write
    EXPECT_EQ(question, "Melyik réteg(ek) kerüljenek a GeoPackage-be?\r\n(rétegenként egy tábla)");
    EXPECT_EQ(told, "GeoPackage export: nincs kiírható objektum.");
    EXPECT_FALSE(fs::exists(base + ".gpkg"));

    // "Mégse" at the layer question exports nothing.
    AnswerFile(base + ".shp", nullptr, 1);
    AnswerButton("Mégse");
    EXPECT_FALSE(Form->ExportMapWithDialog(m));

    // A changed extension naming an existing file asks before overwriting.
    WriteAll(base + ".shp", "");
    // Filter 2 turns the name into "ki.shp", which the file dialog was not asked about, so the
    // export has to ask itself.
    AnswerFile(base + ".txt", nullptr, 2);
    AnswerBox(question, mrNo);
    EXPECT_FALSE(Form->ExportMapWithDialog(m));
    EXPECT_EQ(question, "A(z) \"" + base + ".shp\" fájl már létezik. Felülírja?");

    // Without an active layer every layer goes without a question; DXF goes to its writer.
    m->ActiveLayer = 99;
    AnswerFile(base + ".shp", nullptr, 1);
    AnswerBox(told);
    EXPECT_FALSE(Form->ExportMapWithDialog(m));
    EXPECT_NE(told.find("Esri Shape export"), std::string::npos) << told;
    AnswerFile(base, nullptr, 1);
    AnswerBox(told);
    Trigger("acExportMap");
    EXPECT_NE(told.find("ki.dxf"), std::string::npos) << told;
}

TEST_F(MainExportTest, EingTemplateByVersion) {
    EXPECT_EQ(FindEingTemplateByVersion("2.1"), "");
    // A template of another format must not be taken for an E-ING one; it is the one the DAT
    // lookup finds at the end.
    WriteTemplate("alap", "dat");
    const std::string t21 = WriteTemplate("a_eing21", "EING 2.1");
    const std::string t20 = WriteTemplate("b_eing20", "eing20");
    struct Case {
        const char* version;
        std::string wanted;
    };
    // "2.00" equals "2.0". Versions without a template of their own, here 2.2, 1.9 and none at
    // all, get the highest one, 2.1.
    for (const Case& c :
         {Case{"2.2", t21}, Case{"2.0", t20}, Case{"2.00", t20}, Case{"", t21}, Case{"1.9", t21}})
        EXPECT_EQ(FindEingTemplateByVersion(c.version), c.wanted) << c.version;
    // A user template of the same version comes first.
    const std::string own = WriteTemplate("sajat", "EING 2.0", true);
    EXPECT_EQ(FindEingTemplateByVersion("2.0"), own);
    EXPECT_EQ(FindDatTemplate(), (FactoryTemplateFolder() + "/alap.velms"));
}

TEST_F(MainExportTest, GmlFilesFindTheirTemplate) {
    const std::string gml = (Folder.Dir.Path / "valtozas.gml").string();
    WriteAll(gml, "<?xml version=\"1.0\"?><eing:adat><eing:xsdVersion>2.2</eing:xsdVersion></eing:adat>");
    std::string error;
    AnswerBox(error);
    Form->OpenFiles({gml});
    EXPECT_EQ(error, "Nem található E-ING sablon (gyári sablonok: \"" + FactoryTemplateFolder() + "\").");

    WriteTemplate("eing21", "EING 2.1");
    std::string warning, second;
    AnswerBox(warning);
    AnswerBox(second); // the package: no version read, the highest template, no warning
    // The package does not exist, so its import ends in the second box while the map of the first
    // file stays open.
    Form->OpenFiles({gml, (Folder.Dir.Path / "masik.ZIP").string()});
    EXPECT_EQ(warning,
              "A(z) valtozas.gml XSD-verziója 2.2, ehhez nincs E-ING sablon; a(z) \"eing21\" sablon (2.1) "
              "töltődik be. A változási állomány a sablon verziójával (2.1) íródik ki.");
    EXPECT_EQ(second.rfind("GML beolvasási hiba: ", 0), 0u) << second;
    ASSERT_EQ(Form->FMaps.size(), 1u);
    EXPECT_EQ(Form->FMaps[0]->Name, "valtozas");
    // The earlier call opened nothing and ran no hook; this one opened a map and ran it once.
    EXPECT_EQ(Form->FMapsOpenedHooks, 1);
}

TEST_F(MainExportTest, DxfTextWidthScalesWithTheCapitalHeight) {
    const double m = Form->DxfTextWidth("M", nullptr, 2);
    EXPECT_GT(m, 1.0); // a capital is about as wide as it is high
    EXPECT_LT(m, 4.0);
    EXPECT_NEAR(Form->DxfTextWidth("MM", nullptr, 2), 2 * m, 1e-6 * m);
    // Twice the height gives exactly twice the width, so the width is not rounded to pixels at the
    // given height.
    EXPECT_NEAR(Form->DxfTextWidth("M", nullptr, 4), 2 * m, 1e-9);
    EXPECT_EQ(Form->DxfTextWidth("", nullptr, 2), 0);
    TTextStyle bold;
    bold.font.clear();
    bold.bold = true;
    // Equality is allowed, as a bold face may have the same advances as the regular one.
    EXPECT_GE(Form->DxfTextWidth("Mintaszöveg", &bold, 2), Form->DxfTextWidth("Mintaszöveg", nullptr, 2));
}

TEST(EingGmlVersionTest, ReadsTheFirstOpeningElementOfTheHead) {
    TempDir dir;
    auto utf16 = [](const std::string& s, bool big, bool mark) {
        std::string r = mark ? (big ? "\xFE\xFF" : "\xFF\xFE") : "";
        // Puts a zero byte beside each character, which is right for ASCII alone: '<' becomes 3C
        // 00, or 00 3C in big-endian order.
        for (char c : s) r += big ? std::string{'\0', c} : std::string{c, '\0'};
        return r;
    };
    struct Case {
        const char* what;
        std::string content;
        const char* version;
    };
    const std::string body = "<a><xsdVersion> 2.8 </xsdVersion></a>";
    // A prefix may hold '-' and '.', but an empty one does not count. The value runs to the next
    // '<' and loses its outer spaces; without that '<' there is no version. In the last case 65536
    // spaces push the element out of the part that is read.
    const Case cases[] = {
        {"plain", body, "2.8"},
        {"prefixed", "<e:data><e-1.x:xsdVersion>2.4</e-1.x:xsdVersion>", "2.4"},
        {"closing tags and look-alikes first",
         "</xsdVersion><myxsdVersion>1</myxsdVersion><:xsdVersion>3<xsdVersion>2.9<", "2.9"},
        {"no element", "<a>xsdVersion</a>", ""},
        {"no end", "<xsdVersion>2.1", ""},
        {"UTF-16 LE with mark", utf16(body, false, true), "2.8"},
        {"UTF-16 BE with mark", utf16(body, true, true), "2.8"},
        {"UTF-16 BE without mark", utf16(body, true, false), "2.8"},
        {"UTF-16 LE without mark", utf16(body, false, false), "2.8"},
        {"beyond the head", std::string(0x10000, ' ') + body, ""},
    };
    for (const Case& c : cases) {
        const std::string path = (dir.Path / "v.gml").string();
        WriteAll(path, c.content);
        EXPECT_EQ(ReadGmlXsdVersion(path), c.version) << c.what;
    }
    // A missing file gives an empty version, not an exception.
    EXPECT_EQ(ReadGmlXsdVersion((dir.Path / "nincs.gml").string()), "");
    // The last extension decides, whatever its case; a bare "gml" has none.
    for (const char* name : {"a.gml", "a.ZIP", "a.Asice"}) EXPECT_TRUE(IsGmlPackage(name)) << name;
    for (const char* name : {"a.xml", "a.gml.bak", "gml"}) EXPECT_FALSE(IsGmlPackage(name)) << name;
}
} // namespace
