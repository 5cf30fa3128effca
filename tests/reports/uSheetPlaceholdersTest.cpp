/*
 * Checks how the placeholders of ODT sheet templates get their values and how templates are filled
 * with them. Values are collected from the map's metadata, the scale, the date and the signers, or
 * from the parcels of a chosen area; the last two tests run whole templates through the filler and
 * read the text back from the resulting ZIP members. Value lists hold key=value entries.
 * Collecting starts a list afresh, while taking values from parcels adds to the list it is given.
 */
#include "reports/office/uSheetPlaceholders.h"

#include "construct/uControlSurvey.h"
#include "model/uAppPaths.h"
#include "model/uClock.h"
#include "model/uPrintArea.h"
#include "reports/office/uOfficeUtils.h"
#include "reports/office/uSheetTemplates.h"
#include "reports/office/uSigners.h"
#include "support/SheetFixture.h"
#include "support/TestSettingsFolder.h"

#include <gtest/gtest.h>
#include <map>

namespace fs = std::filesystem;

namespace {
// Each test gets a new fixture, so metadata, parcels and selections do not carry over. Members are
// built before SetUp runs, so the settings folder and the pinned clock are in place when the
// sample staff is filled in.
class SheetPlaceholdersTest : public ::testing::Test {
protected:
    void SetUp() override { FillSampleStaff(); }
    TestSettingsFolder Settings;
    // Expected texts such as "2027. március 14." and the year 2027 rest on this moment; moving it
    // means changing them too.
    TPinnedClock Clock{{2027, 3, 14, 10, 0, 0, 0}};
    TSheetMap M;
};

TEST_F(SheetPlaceholdersTest, ValuesComeFromTheMapTheDateAndTheSigners) {
    // A missing or empty date gives the pinned day. A valid year-month-day date is trimmed and
    // spelled out in Hungarian. Anything else is passed on as written, an impossible day such as
    // 2026-02-30 included.
    const struct {
        const char* Stored;
        const char* Date;
    } dates[] = {
        {nullptr, "2027. március 14."},
        {"", "2027. március 14."},
        {"2026-11-02", "2026. november 2."},
        {" 2026-11-02 ", "2026. november 2."},
        {"2026.11.02", "2026.11.02"},
        {"2026-02-30", "2026-02-30"},
        {"2. nov", "2. nov"},
    };
    for (const auto& d : dates) {
        M.Doc.Meta.Clear();
        // A null entry leaves the key out altogether, which keeps the missing date apart from the
        // empty one.
        if (d.Stored) M.Doc.Meta.AddPair("rajzlap.keszites_datum", d.Stored);
        TSheetValues v;
        CollectSheetPlaceholders(&M.Doc, 0, v);
        EXPECT_EQ(SheetValue(v, "keszites_datum"), d.Date) << (d.Stored ? d.Stored : "(none)");
    }

    M.Doc.Meta.Clear();
    // What follows the "rajzlap." prefix becomes the placeholder name. The prefix is
    // case-sensitive, so kerulet with a capital R stays empty, and the page setting lap is not
    // passed on as a value.
    M.Doc.Meta.AddPair("rajzlap.munkaszam", "M-1");
    M.Doc.Meta.AddPair("rajzlap.szint", "2. emelet");
    M.Doc.Meta.AddPair("rajzlap.lap", "210;297;15;15;15;15");
    // A stored company name loses to the one from the sample staff.
    M.Doc.Meta.AddPair("rajzlap.vallalkozas_nev", "felülírják");
    M.Doc.Meta.AddPair("Rajzlap.kerulet", "más előtag");
    // The signer stored here supplies both mintan_nev and keszito_nev, and mintan is then empty.
    // Without a map the two names differ and mintan is 1.
    M.Doc.Meta.AddPair(SignerQaKey, "Teszt Cili");
    TSheetValues v{"maradt=1"};
    CollectSheetPlaceholders(&M.Doc, 0, v);
    EXPECT_EQ(SheetValueIndex(v, "maradt"), -1) << "the list is cleared first";
    for (const TSheetKey& k : StandardSheetKeys()) EXPECT_GE(SheetValueIndex(v, k.Key), 0) << k.Key;
    EXPECT_EQ(SheetValue(v, "munkaszam"), "M-1");
    EXPECT_EQ(SheetValue(v, "szint"), "2. emelet");
    EXPECT_EQ(SheetValue(v, "kerulet"), "");
    EXPECT_EQ(SheetValueIndex(v, "lap"), -1);
    EXPECT_EQ(SheetValueIndex(v, "ma"), -1) << "no scale, no ma";
    EXPECT_EQ(SheetValue(v, "evszam"), "2027");
    EXPECT_EQ(SheetValue(v, "vallalkozas_nev"), "Első Kft.");
    EXPECT_EQ(SheetValue(v, "mintan_nev"), "Teszt Cili");
    EXPECT_EQ(SheetValue(v, "keszito_nev"), "Teszt Cili");
    EXPECT_EQ(SheetValue(v, "mintan"), "");

    // The scale is rounded to a whole number, 999.6 to 1000. With a scale of 0 the stored text is
    // used, if there is one.
    CollectSheetPlaceholders(&M.Doc, 999.6, v);
    EXPECT_EQ(SheetValue(v, "ma"), "1000");
    M.Doc.Meta.AddPair("rajzlap.ma", "kézi");
    CollectSheetPlaceholders(&M.Doc, 0, v);
    EXPECT_EQ(SheetValue(v, "ma"), "kézi");

    CollectSheetPlaceholders(nullptr, 0, v);
    EXPECT_EQ(SheetValue(v, "mintan_nev"), "Próba Béla");
    EXPECT_EQ(SheetValue(v, "keszito_nev"), "Minta Anna");
    EXPECT_EQ(SheetValue(v, "mintan"), "1");
}

TEST_F(SheetPlaceholdersTest, ParcelsGiveSettlementLocationAndSortedParcelNumbers) {
    M.Parcel(0, "0123/4", "2120", "2");
    M.Parcel(1, "123");
    M.Parcel(2, "12/10");
    M.Parcel(3, "12/3");
    M.Parcel(4, "12/3", "1011", "2");
    TSheetValues v{"megnevezes=marad"};
    // No change area, no selection, no print area: nothing.
    EXPECT_EQ(SheetValuesFromChangeArea(&M.Doc, nullptr, v), 0);
    EXPECT_EQ(v, TSheetValues{"megnevezes=marad"});
    EXPECT_EQ(SheetValuesFromChangeArea(nullptr, nullptr, v), 0);

    TPrintArea area;
    area.Center = {650050, 200005};
    area.Width = area.Height = 200; // 200 m at 1:1000
    // The result counts parcels, not distinct numbers: two of the five are 12/3, which is listed
    // once. The settlement is a single value, Tatabánya here, although the last parcel alone gives
    // Budapest below.
    EXPECT_EQ(SheetValuesFromChangeArea(&M.Doc, &area, v), 5);
    EXPECT_EQ(SheetValue(v, "hrsz"), "12/3, 12/10, 123, 0123/4");
    EXPECT_EQ(SheetValue(v, "telepules"), "Tatabánya");
    EXPECT_EQ(SheetValue(v, "fekves"), "külterület, belterület");
    EXPECT_EQ(SheetValueIndex(v, "kerulet"), -1);
    EXPECT_EQ(SheetValue(v, "megnevezes"), "marad");

    // The selection comes before the frame, the change area before both.
    M.Doc.Objects[M.Doc.Objects.size() - 1]->Selected = true;
    TSheetValues sel;
    EXPECT_EQ(SheetValuesFromChangeArea(&M.Doc, &area, sel), 1);
    EXPECT_EQ(sel, (TSheetValues{"hrsz=12/3", "kerulet=XI. kerület", "telepules=Budapest", "fekves=külterület"}));
    // Ids may be parted by commas or spaces. G1 and G2 bring in 123 and 12/10, G9 matches no
    // parcel and adds nothing, so the result is 2. The parcel selected above is still selected but
    // no longer counts.
    M.Doc.Meta.AddPair("gmlGeobjIds", " G1,G2  G9 ");
    TSheetValues ids;
    EXPECT_EQ(SheetValuesFromChangeArea(&M.Doc, &area, ids), 2);
    EXPECT_EQ(SheetValue(ids, "hrsz"), "12/10, 123");
}

TEST_F(SheetPlaceholdersTest, ParcelNumbersCompareRunByRun) {
    // Digit runs compare as numbers, so 12/3 comes before 12/10. Numbers with a leading zero come
    // after the others: 123 before 0123/4.
    const struct {
        const char* A;
        const char* B;
        int Expected;
    } cases[] = {
        {"12/3", "12/10", -1}, {"12/10", "123", -1}, {"123", "0123/4", -1}, {"0123/4", "0123/5", -1},
        {"12/3", "12/3", 0},   {"12", "12/1", -1},   {"12a", "12A", 1},      {"99999999999999999999", "5", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareHrszNatural(c.A, c.B), c.Expected) << c.A << " " << c.B;
        // Swapping the arguments must flip the sign exactly, as a sort needs a consistent order.
        EXPECT_EQ(CompareHrszNatural(c.B, c.A), -c.Expected) << c.B << " " << c.A;
    }
}

TEST_F(SheetPlaceholdersTest, StoredPagesAreReadOnlyWhenComplete) {
    // A page is read only with exactly six fields, all numeric with a decimal point, and a width
    // above zero.
    const struct {
        const char* Text;
        bool Ok;
        double Width;
    } cases[] = {
        {"210;297;15;15;15;15", true, 210},   {"420.5;297;10;10;12.5;12.5", true, 420.5},
        {"210;297;15;15;15", false, 0},       {"210;297;15;15;15;15;15", false, 0},
        {"0;297;15;15;15;15", false, 0},      {"210;x;15;15;15;15", false, 0},
        {"210,5;297;15;15;15;15", false, 0},  {"", false, 0},
    };
    for (const auto& c : cases) {
        M.Doc.Meta.Clear();
        M.Doc.Meta.AddPair(SheetPaperKey, c.Text);
        // Starts from ones so that a failed read can be seen to set the fields to zero rather than
        // leave them alone.
        TSheetPaper p{1, 1, 1, 1, 1, 1};
        EXPECT_EQ(ReadSheetPaper(&M.Doc, p), c.Ok) << c.Text;
        EXPECT_EQ(p.Width, c.Width) << c.Text;
        if (!c.Ok) EXPECT_EQ(p.Bottom, 0) << c.Text;
    }
    // Sizes are written with at most one decimal and no trailing zero: 12.54 becomes 12.5, 15.06
    // becomes 15.1 and 0 stays 0.
    EXPECT_EQ(SheetPaperText({420, 297, 12.5, 12.54, 0, 15.06}), "420;297;12.5;12.5;0;15.1");
    // Outer spaces are dropped, and each character that Windows forbids in file names, like the
    // tab, becomes one underscore. Accented letters stay.
    EXPECT_EQ(SanitizeFileName(" a\"b*c/d:e<f>g?h\\i|j\tk  "), "a_b_c_d_e_f_g_h_i_j_k");
    EXPECT_EQ(SanitizeFileName("Árvíztűrő"), "Árvíztűrő");
}

TEST_F(SheetPlaceholdersTest, DocumentsAreFilledOrFailWithTheFillersText) {
    TempDir out;
    const fs::path tpl = out.Path / "urlap.odt";
    // The template mixes stored values, a conditional block, a table placeholder and styles with
    // placeholders of their own. Nothing supplies {sajat}: it is filled with empty text and is not
    // listed as missing.
    ASSERT_TRUE(WriteSheetTemplate(tpl,
                                   "<text:p>{munkaszam} / {hrsz} / {sajat} / {ma}</text:p>"
                                   "<text:p>{ha_mintan}Minőséget tanúsító: {mintan_nev}{/ha_mintan}</text:p>"
                                   "<text:p>{ellenorzo_meres}</text:p>",
                                   "Űrlap", "", SheetStyles("{keszites_hely}, {keszites_datum}")));
    M.Doc.Meta.AddPair("rajzlap.munkaszam", "M-7");
    M.Doc.Meta.AddPair("rajzlap.hrsz", "512");
    // Old text is put in first, so the check below also shows that a successful run clears the
    // error.
    std::string error = "régi";
    TSheetFillResult result;
    const fs::path doc = out.Path / "kesz.odt";
    MakeSheetDocument(error, &M.Doc, tpl.string(), doc.string(), result, 500);
    ASSERT_EQ(error, "");
    EXPECT_EQ(result.Missing, "");
    EXPECT_EQ(result.Pictures, 0);
    // The control-survey table counts as filled even without point pairs; the notes tell that it
    // is empty.
    EXPECT_EQ(result.Tables, 1);
    EXPECT_EQ(result.Notes,
              "Ellenőrző mérés: a térképben nincs tárolt beállítás, a táblázat az alapértékekkel készült (Ellenőrzés "
              "› Ellenőrző mérés › Jegyzőkönyv).\r\nEllenőrző mérés: nincs pontpár, a táblázat üres.");
    const std::string text = PlainText(ZipMember(doc.string(), "content.xml"));
    EXPECT_NE(text.find("M-7 / 512 /  / 500"), std::string::npos) << text;
    EXPECT_NE(text.find("Minőséget tanúsító: Próba Béla"), std::string::npos) << text;
    EXPECT_NE(PlainText(ZipMember(doc.string(), "styles.xml")).find("Tatabánya, 2027. március 14."), std::string::npos);

    // Stored control-survey settings: no note about the defaults.
    TCsParams params;
    // Storing the defaults is enough: the note depends on whether settings are in the map, not on
    // their values. The same result object is used again, so the earlier note must be gone as
    // well.
    InitCsParams(params);
    SaveCsParams(&M.Doc, params);
    MakeSheetDocument(error, &M.Doc, tpl.string(), doc.string(), result, 0);
    EXPECT_EQ(result.Notes, "Ellenőrző mérés: nincs pontpár, a táblázat üres.");

    // A template gone after listing: the filler's message, never an exception.
    fs::remove(tpl);
    MakeSheetDocument(error, &M.Doc, tpl.string(), (out.Path / "masik.odt").string(), result, 0);
    EXPECT_EQ(error, "A sablon nem található: " + tpl.string());
    // A failed run resets the count left by the run before and leaves no output file behind.
    EXPECT_EQ(result.Tables, 0);
    EXPECT_FALSE(fs::exists(out.Path / "masik.odt"));
}

// Every factory template fills from a map without error, unknown placeholder or brace left, and
// uses only the fixed vocabulary and its own declared placeholders.
TEST_F(SheetPlaceholdersTest, FactoryTemplatesFillCompletely) {
    SetProgramFolder(SourceFactoryFolder.parent_path().string());
    // Placeholders a template declares for itself, by file name. A template not listed here may
    // use only the common ones.
    const std::map<std::string, std::vector<std::string>> own = {
        {"alaprajz.odt", {"cim", "szint", "helyiseg_szam"}},
        {"megbizolevel.odt", {"megbizo_nev", "megbizo_cim", "munka_leirasa"}},
        {"meresi_jegyzokonyv.odt", {"muszer"}},
    };
    M.Parcel(0, "512");
    // This value holds placeholders too, and they are expanded as well: {az} gives the Hungarian
    // article that suits the number after it, so 512 yields "az 512".
    M.Doc.Meta.AddPair("rajzlap.megnevezes", "{az} {hrsz} helyrajzi számú földrészlet megosztásáról");
    M.Doc.Meta.AddPair("rajzlap.hrsz", "512");
    M.Doc.Meta.AddPair("rajzlap.megbizo_nev", "Megbízó Mária");
    TempDir out;
    const TSheetTemplates list = ListSheetTemplates(false);
    // Stops here if the list is short; with an empty list the loop would check nothing and the
    // test would pass.
    ASSERT_EQ(list.size(), 8u);
    for (const TSheetTemplate& t : list) {
        const std::string name = fs::path(t.Path).filename().string();
        const auto ownNames = own.count(name) ? own.at(name) : std::vector<std::string>{};
        for (const std::string& used : OdtTemplatePlaceholders(t.Path)) {
            // ma needs its own test because it is not a standard key: the first test finds all
            // standard keys in a list that lacks ma.
            const bool known = StandardSheetKeyIndex(used) >= 0 || used == "ma" || used == "evszam" || used == "mintan" ||
                               IsTablePlaceholder(used) ||
                               std::find(ownNames.begin(), ownNames.end(), used) != ownNames.end();
            EXPECT_TRUE(known) << name << ": {" << used << "}";
        }
        std::string error;
        TSheetFillResult result;
        const fs::path doc = out.Path / name;
        MakeSheetDocument(error, &M.Doc, t.Path, doc.string(), result, 1000);
        ASSERT_EQ(error, "") << name;
        EXPECT_EQ(result.Missing, "") << name;
        EXPECT_EQ(result.Tables, name == "gnss_jegyzokonyv.odt" ? 1 : 0) << name;
        // Both members are searched, since styles.xml can carry placeholders as well. A brace left
        // in the text means one was not replaced.
        for (const char* member : {"content.xml", "styles.xml"}) {
            const std::string text = PlainText(ZipMember(doc.string(), member));
            EXPECT_EQ(text.find('{'), std::string::npos) << name << " " << member << ": " << text;
        }
        if (name == "megbizolevel.odt")
            EXPECT_NE(PlainText(ZipMember(doc.string(), "content.xml")).find("Alulírott Megbízó Mária"), std::string::npos);
        if (name == "meresi_vazlat.odt") {
            const std::string text = PlainText(ZipMember(doc.string(), "content.xml"));
            EXPECT_NE(text.find("az 512 helyrajzi számú földrészlet megosztásáról"), std::string::npos) << text;
            EXPECT_NE(text.find("Tatabánya, 2027. március 14."), std::string::npos) << text;
            EXPECT_NE(text.find("Minőséget tanúsító: Próba Béla"), std::string::npos) << text;
        }
    }
}
} // namespace
