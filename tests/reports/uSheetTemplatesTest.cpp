/*
 * Checks how sheet templates are listed, scanned, cached and copied, and how drawing types are
 * merged from two CSV files. The fixture gives each test an empty factory folder and an empty own
 * folder inside temporary settings; a test writes files there, calls the listing and compares the
 * result as flat text rows. Beyond the files, the tests touch a global switch for factory
 * templates, which is put back after use, and a running count of file reads, which is compared as
 * a difference. The last test works without the fixture and lists the factory folder of the source
 * tree.
 */
#include "reports/office/uSheetTemplates.h"

#include "model/uAppPaths.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uText.h"
#include "reports/office/uOdtFill.h"
#include "support/SheetFixture.h"
#include "support/TestSettingsFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;

namespace {
class SheetTemplatesTest : public ::testing::Test {
protected:
    // Has to stay the first member: the two paths below are built from it, and members are
    // initialised in the order of their declaration.
    TestSettingsFolder Settings;
    fs::path Factory = Settings.ProgramDir() / "sablonok";
    fs::path Own = Settings.Dir.Path / "appdata" / "VELM" / "sablonok";

    void SetUp() override {
        fs::create_directories(Factory);
        fs::create_directories(Own);
    }
    // The {terkep} mark in the body is what makes a template a drawing sheet. The text of Form has
    // no such mark, so a file written with it counts as a printed form.
    static std::string Sheet() { return "<text:p>{terkep}</text:p>"; }
    static std::string Form() { return "<text:p>{munkaszam}</text:p>"; }
    // Packs each template into one text, such as "Alaprajz|VAZLAT.odt|saját|rajzlap", so a single
    // comparison covers the order, the title, the file, its origin and its kind.
    static std::vector<std::string> Rows(const TSheetTemplates& list) {
        std::vector<std::string> out;
        for (const TSheetTemplate& t : list)
            out.push_back(t.Title + "|" + fs::path(t.Path).filename().string() + "|" + (t.Own ? "saját" : "gyári") +
                          "|" + (t.IsForm ? "nyomtatvány" : "rajzlap"));
        return out;
    }
};

TEST_F(SheetTemplatesTest, ListMergesBothFoldersByTitleAndSkipsLockFiles) {
    ASSERT_TRUE(WriteSheetTemplate(Factory / "vazlat.odt", Sheet(), "Mérési vázlat"));
    ASSERT_TRUE(WriteSheetTemplate(Factory / "jegyzek.odt", Form(), "Koordinátajegyzék"));
    // With an empty title the file name without its extension stands in, and the row is sorted by
    // it. "cim_nelkul" comes before "Koordinátajegyzék", though in plain byte order a capital K
    // precedes a small c.
    ASSERT_TRUE(WriteSheetTemplate(Factory / "cim_nelkul.odt", Form(), ""));
    // The own copy of a factory file (another letter case) hides it, at its own title's place.
    ASSERT_TRUE(WriteSheetTemplate(Own / "VAZLAT.odt", Sheet(), "Alaprajz"));
    ASSERT_TRUE(WriteSheetTemplate(Own / "leiras.ODT", Form(), "Műszaki leírás"));
    // Both names end in .odt but the content is no zip. They have to be skipped by name, because
    // opening such a file ends the whole listing with an error, as the test with rossz.odt shows.
    for (const char* lock : {"~$vazlat.odt", ".~lock.jegyzek.odt"}) WriteAll(Own / lock, "zár");
    WriteAll(Own / "jegyzet.txt", "x");

    EXPECT_EQ(Rows(ListSheetTemplates(false)),
              (std::vector<std::string>{"Alaprajz|VAZLAT.odt|saját|rajzlap", "cim_nelkul|cim_nelkul.odt|gyári|nyomtatvány",
                                        "Koordinátajegyzék|jegyzek.odt|gyári|nyomtatvány",
                                        "Műszaki leírás|leiras.ODT|saját|nyomtatvány"}));
    // Of the four rows above three are forms; the drawing sheet "Alaprajz" drops out.
    EXPECT_EQ(Rows(ListSheetTemplates(true)).size(), 3u);
    // The rows are taken while the switch is on and compared after it is off again, so a failed
    // comparison cannot leave it on for later tests. Without the own folder vazlat.odt is no
    // longer hidden and returns under its factory title.
    FactoryTemplatesOnly = true;
    const auto factoryOnly = Rows(ListSheetTemplates(false));
    FactoryTemplatesOnly = false;
    EXPECT_EQ(factoryOnly, (std::vector<std::string>{"cim_nelkul|cim_nelkul.odt|gyári|nyomtatvány",
                                                     "Koordinátajegyzék|jegyzek.odt|gyári|nyomtatvány",
                                                     "Mérési vázlat|vazlat.odt|gyári|rajzlap"}));
}

// The kind depends on {terkep} itself standing in the body. The conditional marks {ha_terkep} and
// {ha_nem_terkep} only ask about a map, and a {terkep} in the page header does not count, so both
// of those cases remain forms.
TEST_F(SheetTemplatesTest, OnlyAMapPictureInTheBodyMakesADrawingSheet) {
    const struct {
        const char* Body;
        const char* Header;
        bool IsForm;
    } cases[] = {
        {"<text:p>a {terkep} b</text:p>", "", false},
        {"<text:p>{ha_terkep}kép{/ha_terkep} {ha_nem_terkep}-{/ha_nem_terkep}</text:p>", "", true},
        {"<text:p>{hrsz}</text:p>", "{terkep}", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case gets its own file, t0.odt to t2.odt. The other two arguments of GetSheetScan
        // are the same in every call, so the path alone tells the cases apart.
        const fs::path p = Factory / ("t" + std::to_string(n++) + ".odt");
        ASSERT_TRUE(WriteSheetTemplate(p, c.Body, "T", "", SheetStyles(c.Header)));
        EXPECT_EQ(GetSheetScan(p.string(), 1, 1).IsForm, c.IsForm) << c.Body;
    }
    // A folder of drawing sheets has no printed form to list.
    fs::remove_all(Factory);
    // The folder itself was removed as well, so WriteSheetTemplate has to create it again before
    // it can write the file.
    ASSERT_TRUE(WriteSheetTemplate(Factory / "a.odt", Sheet(), "A"));
    ASSERT_TRUE(WriteSheetTemplate(Factory / "b.odt", Sheet(), "B"));
    EXPECT_TRUE(ListSheetTemplates(true).empty());
    EXPECT_EQ(ListSheetTemplates(false).size(), 2u);
}

TEST_F(SheetTemplatesTest, ScansAreCachedUntilAFileChanges) {
    for (const char* name : {"a.odt", "b.odt", "c.odt"}) ASSERT_TRUE(WriteSheetTemplate(Own / name, Form(), name));
    ListSheetTemplates(false);
    // The counter runs on across listings, so the checks below compare with this value and not
    // with zero. The listing above has already filled the cache.
    const int64_t reads = SheetScanReads();
    EXPECT_EQ(ListSheetTemplates(false).size(), 3u);
    EXPECT_EQ(SheetScanReads(), reads) << "a second listing of unchanged templates opens no file";
    // Title and body both change, so the fresh scan shows in two fields of the row: the new title
    // and the kind, which turns from form to drawing sheet.
    ASSERT_TRUE(WriteSheetTemplate(Own / "b.odt", Sheet(), "Új cím, hosszabb"));
    const TSheetTemplates list = ListSheetTemplates(false);
    // One more read for three files: a.odt and c.odt are still answered from the cache.
    EXPECT_EQ(SheetScanReads(), reads + 1);
    EXPECT_EQ(Rows(list)[2], "Új cím, hosszabb|b.odt|saját|rajzlap");
}

// One bad file ends the listing even though jo.odt beside it is valid. The error has to name the
// file, as the user could not tell otherwise which template to repair or remove.
TEST_F(SheetTemplatesTest, AFileThatIsNoOpenDocumentTextStopsTheListingWithTheReadersError) {
    ASSERT_TRUE(WriteSheetTemplate(Own / "jo.odt", Form(), "Jó"));
    WriteAll(Own / "rossz.odt", "nem zip");
    try {
        ListSheetTemplates(false);
        FAIL() << "no error";
    } catch (const EVelmError& e) {
        EXPECT_NE(std::string(e.what()).find("rossz.odt"), std::string::npos) << e.what();
    }
}

// The factory text covers the odd rows: a byte order mark before the header, a line without a
// semicolon and a blank type, both dropped, and a title that itself holds a semicolon, since only
// the first one separates. The own file has no header; its "Alaprajz" matches "alaprajz" in any
// letter case and replaces the title, while the type keeps its factory spelling.
TEST_F(SheetTemplatesTest, OwnDrawingTypesOverrideTitlesAndTheListStaysAlphabetical) {
    WriteAll(Factory / "rajz_tipusok.csv", "\xEF\xBB\xBFTípus;Megnevezés\nmegosztás;{az} {hrsz} megosztása\n"
                                           "alaprajz;Alaprajz\nsor pontosvessző nélkül\n ;üres típus\n"
                                           "épület feltüntetése;Épület; feltüntetése\r\n");
    WriteAll(Own / "rajz_tipusok.csv", "Alaprajz;Saját alaprajz\nzártkert;Zártkerti rajz\nbelterület;Bel\n");
    // The old entries must vanish, as loading replaces the contents of both lists instead of
    // adding to them.
    std::vector<std::string> types{"régi"}, titles{"régi"};
    LoadDrawingTypes(types, titles);
    // Three factory types plus two own ones. The accented é sorts beside e, before "megosztás"; in
    // byte order it would come after "zártkert".
    EXPECT_EQ(types, (std::vector<std::string>{"alaprajz", "belterület", "épület feltüntetése", "megosztás", "zártkert"}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Saját alaprajz", "Bel", "Épület; feltüntetése", "{az} {hrsz} megosztása",
                                                "Zártkerti rajz"}));
    // An unreadable own file is passed over.
    fs::remove(Own / "rajz_tipusok.csv");
    // A folder under the file's name cannot be read as a file. The three factory types then
    // remain, with their own titles.
    fs::create_directories(Own / "rajz_tipusok.csv");
    LoadDrawingTypes(types, titles);
    EXPECT_EQ(types.size(), 3u);
    EXPECT_EQ(titles[0], "Alaprajz");
}

TEST_F(SheetTemplatesTest, CopyingATemplateReplacesTheTargetOrFails) {
    ASSERT_TRUE(WriteSheetTemplate(Factory / "a.odt", Form(), "A"));
    WriteAll(Own / "a.odt", "régi, hosszabb tartalom, amit felül kell írni");
    EXPECT_TRUE(CopyTemplateFile((Factory / "a.odt").string(), (Own / "a.odt").string()));
    EXPECT_EQ(ReadAll(Own / "a.odt"), ReadAll(Factory / "a.odt"));
    // A missing source and a missing target folder are both reported by the return value; the copy
    // does not create the folder.
    EXPECT_FALSE(CopyTemplateFile((Factory / "nincs.odt").string(), (Own / "b.odt").string()));
    EXPECT_FALSE(CopyTemplateFile((Factory / "a.odt").string(), (Own / "nincs" / "a.odt").string()));
}

// The factory data of the source tree: the templates the program ships and their drawing types.
TEST(FactorySheetTemplates, TitlesPagesAndDrawingTypesAreAsShipped) {
    TestSettingsFolder settings;
    // Templates are looked up in a subfolder of the program folder, hence the parent path. It must
    // be set before the first listing.
    SetProgramFolder(SourceFactoryFolder.parent_path().string());
    const TSheetTemplates list = ListSheetTemplates(false);
    std::map<std::string, TSheetTemplate> byName;
    for (const TSheetTemplate& t : list) byName[fs::path(t.Path).filename().string()] = t;
    const struct {
        const char* File;
        const char* Title;
        bool IsForm;
    } expected[] = {
        {"meresi_vazlat.odt", "Mérési vázlat", false},  {"kituzesi_vazrajz.odt", "Kitűzési vázrajz", false},
        {"alaprajz.odt", "Alaprajz", false},            {"megbizolevel.odt", "Megbízólevél", true},
        {"muszaki_leiras.odt", "Műszaki leírás", true}, {"meresi_jegyzokonyv.odt", "Mérési jegyzőkönyv", true},
        {"koordinata_jegyzek.odt", "Koordinátajegyzék", true}, {"gnss_jegyzokonyv.odt", "GNSS mérési jegyzőkönyv", true},
    };
    // Equal counts together with a lookup of each expected name prove that the folder holds no
    // further template.
    ASSERT_EQ(list.size(), std::size(expected));
    for (const auto& e : expected) {
        ASSERT_TRUE(byName.count(e.File)) << e.File;
        EXPECT_EQ(byName[e.File].Title, e.Title);
        EXPECT_EQ(byName[e.File].IsForm, e.IsForm) << e.File;
    }
    EXPECT_EQ(ReadOdtMetaText(byName["kituzesi_vazrajz.odt"].Path, "meta:keyword"), "kitűzési vázrajz");
    TSheetPaper page;
    ASSERT_TRUE(ReadOdtPageSetup(byName["meresi_vazlat.odt"].Path, page));
    // An A4 page upright, where the margins take 30 mm in each direction: 210 - 180 and 297 - 267.
    EXPECT_NEAR(page.Width, 210, 0.1);
    EXPECT_NEAR(page.Height, 297, 0.1);
    EXPECT_NEAR(PaperUsableWidth(page), 180, 0.1);
    EXPECT_NEAR(PaperUsableHeight(page), 267, 0.1);

    std::vector<std::string> types, titles;
    LoadDrawingTypes(types, titles);
    ASSERT_GE(types.size(), 20u);
    std::vector<std::string> fileOrder;
    std::string csv;
    ASSERT_TRUE(ReadFileBytes((SourceFactoryFolder / "rajz_tipusok.csv").string(), csv));
    // Without a line break at the end, find returns npos and min turns it into the text's size, so
    // the last line is still taken and the loop ends. A byte order mark before the header would
    // keep it from being skipped here, and the comparison below would fail.
    for (size_t at = 0, end = 0; at < csv.size(); at = end + 1) {
        end = std::min(csv.find('\n', at), csv.size());
        const std::string line = csv.substr(at, end - at);
        if (!line.empty() && line.rfind("Típus;", 0) != 0) fileOrder.push_back(line.substr(0, line.find(';')));
    }
    EXPECT_EQ(types, fileOrder) << "the factory file is in the program's alphabetical order";
    // The two lists run in parallel, so the position of the type gives its title. An unknown type
    // yields "(nincs)", which the last two checks rely on.
    auto title = [&](const std::string& type) {
        const auto it = std::find(types.begin(), types.end(), type);
        return it == types.end() ? std::string("(nincs)") : titles[size_t(it - types.begin())];
    };
    EXPECT_NE(title("megosztás").find("{hrsz}"), std::string::npos);
    EXPECT_NE(title("kitűzési vázlat").find("kitűzéséről"), std::string::npos);
    EXPECT_NE(title("kitűzési vázrajz"), "(nincs)");
    EXPECT_EQ(title("Típus"), "(nincs)");
}
} // namespace
