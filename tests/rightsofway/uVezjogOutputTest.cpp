/*
 * Checks what is written from a finished right-of-way report: placeholder values, the TKCS list
 * and its file name, owner texts, the list of holders and the area statement as a spreadsheet.
 * Reports are put together by hand with MakeParcel, so the expected figures follow from the
 * numbers in each test and no map geometry takes part. The statement tests fill the factory
 * templates, then read the result back as rows joined with bars. Failure cases also check the
 * disk: an old file survives, and a failed statement leaves none behind.
 */
#include "rightsofway/uVezjogOutput.h"

#include "model/uErrors.h"
#include "platform/uAppSettings.h"
#include "reports/office/uSigners.h"
#include "rightsofway/OdsSheets.h"
#include "rightsofway/VezjogMap.h"
#include "rightsofway/uVezjogReport.h"
#include "support/FailingSaves.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Builds a parcel whose single voltage row repeats the parcel's own figures. Tests that change one
// of the two, or add a row, must keep in mind that the other does not follow. The one empty line
// stands for a parcel without land-register data.
TVjParcel MakeParcel(int32_t no, const std::string& hrsz, int64_t zone, int64_t trafo, int32_t poles) {
    TVjParcel p;
    p.Sorszam = no;
    p.Hrsz = hrsz;
    p.ZoneArea = zone;
    p.TrafoArea = trafo;
    p.Poles = poles;
    p.ZonePieces = 1;
    TVjVolt& v = p.Volts.emplace_back();
    v.ZoneArea = zone;
    v.TrafoArea = trafo;
    v.Poles = poles;
    p.Lines.emplace_back();
    return p;
}

std::string Value(const TSheetValues& values, const std::string& name) {
    for (const std::string& line : values)
        if (line.starts_with(name + "=")) return line.substr(name.size() + 1);
    return "<none>";
}

} // namespace

TEST(VezjogOutput, StatementPlaceholdersFromParcelsAndSettings) {
    TVezjogMap m;
    struct Case {
        std::vector<int32_t> numbers;
        const char* range;
    };
    for (const Case& c : {Case{{}, ""}, Case{{4}, "4"}, Case{{1, 2, 3, 4, 5, 6, 7}, "1 - 7"}}) {
        TVezjogReport r;
        for (int32_t n : c.numbers) r.Parcels.push_back(MakeParcel(n, std::to_string(10 + n), 10, 0, 0));
        // Both names come in filled but fare differently: the range is computed anew, even to an
        // empty text, while the settlement keeps what it was given.
        TSheetValues values{"sorszam_tartomany=old", "telepules=Kept"};
        StatementPlaceholders(m.Doc, r, values);
        EXPECT_EQ(Value(values, "sorszam_tartomany"), c.range);
        EXPECT_EQ(Value(values, "ovezet_jel"), "I.");
        EXPECT_EQ(Value(values, "telepules"), "Kept"); // a non-empty value given stays
        EXPECT_EQ(Value(values, "hrsz_lista"), c.numbers.size() == 1 ? "14"
                                               : c.numbers.empty()   ? ""
                                                                     : "11, 12, 13, 14, 15, 16, 17");
    }
    TVezjogReport r;
    r.Parcels.push_back(MakeParcel(1, "5", 10, 0, 0));
    // One parcel with two zone pieces is enough to turn the mark from "I." into "I. vagy nagyobb".
    r.Parcels[0].ZonePieces = 2;
    r.Parcels[0].Source = "ADAT-1";
    r.Parcels.push_back(MakeParcel(2, "6", 10, 0, 0));
    // Differs from the first source in case alone, so the two count as one and the first spelling
    // is printed.
    r.Parcels[1].Source = "adat-1";
    r.LineDescription = "0,4 kV-os földkábel";
    // A list stored in the map takes precedence over the one built from the parcels, which would
    // read "5, 6".
    m.Doc.Meta.SetValue("vezjog.hrsz", "5-6");
    TSheetValues values;
    StatementPlaceholders(m.Doc, r, values);
    EXPECT_EQ(Value(values, "ovezet_jel"), "I. vagy nagyobb");
    EXPECT_EQ(Value(values, "hrsz_lista"), "5-6");
    EXPECT_EQ(Value(values, "adatszolg"), "ADAT-1");
    EXPECT_EQ(Value(values, "feszultsegszint"), "0,4 kV");
    EXPECT_EQ(Value(values, "vezetek_fajta"), "földkábel");
    // The stored type replaces the report's line description and holds no voltage. As values is
    // reused, the earlier "0,4 kV" must be overwritten with an empty text, not left standing.
    m.Doc.Meta.SetValue("vezjog.tipus", "Kábel");
    StatementPlaceholders(m.Doc, r, values);
    EXPECT_EQ(Value(values, "vezetek_tipus"), "Kábel");
    EXPECT_EQ(Value(values, "feszultsegszint"), "");
    EXPECT_EQ(Value(values, "vezetek_fajta"), "Kábel");
}

TEST(VezjogOutput, RightOfWayAreaAndTkcsText) {
    TVezjogReport r;
    r.Parcels.push_back(MakeParcel(1, "120", 120, 30, 2));
    r.Parcels.push_back(MakeParcel(2, "20", 20, 30, 2));
    // The halves show the rounding of the land area to the even neighbour: 100.5 gives 100 and
    // 101.5 gives 102. The third parcel gets no land area, so its field stays empty.
    r.Parcels[0].LandArea = 100.5;
    r.Parcels[1].LandArea = 101.5;
    r.Parcels.push_back(MakeParcel(3, "7", 50, 0, 0));
    r.Parcels[2].Volts.push_back(r.Parcels[2].Volts[0]); // two rows of 50 each
    // Each pole takes 1 square metre, and the line gets what the zone has left: 120 - 30 - 2 = 88.
    // On the next parcel 20 - 30 - 2 would be -12; it counts as 0, so the sum is 32 and exceeds
    // the zone.
    EXPECT_EQ(ParcelRightOfWayArea(r.Parcels[0]), 120);  // 30 + 2 + 88
    EXPECT_EQ(ParcelRightOfWayArea(r.Parcels[1]), 32);   // line area 0
    // The sum runs over the voltage rows, 50 + 50, and not over the parcel's own ZoneArea of 50.
    EXPECT_EQ(ParcelRightOfWayArea(r.Parcels[2]), 100);
    EXPECT_EQ(TkcsCsvText(r), "Hrsz;Ingatlan (nm);vezetékjog (nm)\r\n120;100;120\r\n20;102;32\r\n7;;100\r\n");
}

TEST(VezjogOutput, TkcsFileIsCodePage1250AndKeepsTheOldFileOnFailure) {
    TempDir dir;
    const std::string path = (dir.Path / "tkcs.csv").string();
    TVezjogReport r;
    r.Parcels.push_back(MakeParcel(1, "ő/Ω", 5, 0, 0));
    WriteTkcsCsv(r, path);
    // In code page 1250 é is E9 and ő is F5. Ω has no place there and is written as a backslash
    // with its code point. The hex escapes in the literal end safely because k and / are not hex
    // digits.
    EXPECT_EQ(ReadAll(path), "Hrsz;Ingatlan (nm);vezet\xE9kjog (nm)\r\n\xF5/\\U+03A9;;5\r\n");
    {
        // Holds for this block, so the reads after it work normally. The report passed here is
        // empty, unlike the first, so an overwritten file would differ from the old text.
        TempCreationFails fails;
        try {
            WriteTkcsCsv(TVezjogReport{}, path);
            ADD_FAILURE() << "no error";
        } catch (const EVelmError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("A TKCS lista nem készült el: ")) << e.what();
        }
    }
    EXPECT_EQ(ReadAll(path), "Hrsz;Ingatlan (nm);vezet\xE9kjog (nm)\r\n\xF5/\\U+03A9;;5\r\n");
}

TEST(VezjogOutput, TkcsFileNameFromSettlementsLocationsAndVoltages) {
    TVezjogMap m;
    TVezjogReport r;
    EXPECT_EQ(VezjogTkcsFileName(m.Doc, r), "TKCS_xxxxxxx.csv");
    m.Doc.Meta.SetValue("rajzlap.telepules", "Szár: Új");
    // Accents are dropped, and the colon and the space each become a hyphen, hence two in a row.
    EXPECT_EQ(VezjogTkcsFileName(m.Doc, r), "TKCS_xxxxxxx_Szar--Uj.csv");
    r.Parcels.push_back(MakeParcel(1, "1", 1, 0, 0));
    r.Parcels.push_back(MakeParcel(2, "2", 1, 0, 0));
    // The parcels' own settlements take the place of the map's. Eger and EGER differ in case alone
    // and appear once.
    r.Parcels[0].Telepules = "Eger";
    r.Parcels[1].Telepules = "EGER";
    r.Parcels[0].Fekves = 3720;
    r.Parcels[1].Fekves = 3719;
    r.Parcels[0].Volts[0].Voltage = 22;
    r.Parcels[1].Volts[0].Voltage = 0.4;
    EXPECT_EQ(VezjogTkcsFileName(m.Doc, r), "TKCS_xxxxxxx_Eger_bt_kt_KIF_KOF.csv");
}

TEST(VezjogOutput, OwnersTextAndLineTypeSplit) {
    TVjParcel p;
    p.Owners.push_back({"Kiss Anna", "1011 Budapest, Fő u. 1.", "123/2020", "Tulajdonjog", "1/2"});
    p.Owners.push_back({"Nagy Béla", "", "", "haszonélvezeti jog", ""});
    // The right Tulajdonjog is not printed by name but as the share line; another right appears in
    // its own words. An empty address or decision number leaves no blank line, so the one blank
    // line separates the owners.
    EXPECT_EQ(OwnersText(p), "Kiss Anna\nTulajdoni hányad: 1/2\n1011 Budapest, Fő u. 1.\nBejegyző hat.szám: "
                             "123/2020\n\nNagy Béla\nhaszonélvezeti jog");
    using P = std::pair<std::string, std::string>;
    // The voltage is cut before its -os or -ös ending and the rest is the kind. Text without a
    // voltage stays whole as the kind, even when it contains "-os".
    EXPECT_EQ(SplitLineType(" 0.4 kV-os földkábel "), (P{"0.4 kV", "földkábel"}));
    EXPECT_EQ(SplitLineType("22 kV-ös légvezeték"), (P{"22 kV", "légvezeték"}));
    EXPECT_EQ(SplitLineType("gáz-os vezeték"), (P{"", "gáz-os vezeték"}));
}

TEST(VezjogOutput, HoldersReadFactoryFirstAndWriteOnlyOwnRows) {
    TempDir dir;
    const fs::path factory = dir.Path / "gyari.csv", own = dir.Path / "sajat" / "jogosultak.csv";
    // Covers a byte order mark, the heading, spaces around a field, a blank line and a row without
    // an address.
    WriteAll(factory, "\xEF\xBB\xBFNév;Cím\r\nMinta Zrt.; Pécs \r\n\r\nNév nélkül\r\n");
    fs::create_directories(own.parent_path());
    // The first row repeats a factory name in other case and is dropped in favour of the
    // factory's. In the second, only the first semicolon separates, so the address keeps its own.
    WriteAll(own, "Név;Cím\nminta zrt.;másik\nSaját Kft.;Eger; Fő u. 2.\n");
    TVjJogosultArray h = LoadHolders(factory.string(), own.string());
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].Nev, "Minta Zrt.");
    EXPECT_EQ(h[0].Cim, "Pécs");
    EXPECT_TRUE(h[0].Factory);
    EXPECT_EQ(h[1].Nev, "Név nélkül"); // a name alone
    EXPECT_EQ(h[2].Cim, "Eger; Fő u. 2.");
    EXPECT_FALSE(h[2].Factory);
    // A semicolon in a name would split the row on the next read, so saving turns it into a comma;
    // the address is trimmed.
    h.push_back({"A; B Bt.", " Győr ", false});
    SaveOwnHolders(own.string(), h);
    EXPECT_EQ(ReadAll(own), "Név;Cím\r\nSaját Kft.;Eger; Fő u. 2.\r\nA, B Bt.;Győr\r\n");
    // Two factory rows remain. With no own row left to write, saving removes the file.
    h.erase(h.begin() + 2, h.end());
    SaveOwnHolders(own.string(), h);
    EXPECT_FALSE(fs::exists(own));
    // Neither file exists now, and that gives an empty list, not an error.
    EXPECT_TRUE(LoadHolders((dir.Path / "nincs.csv").string(), own.string()).empty());
}

TEST(VezjogOutput, StatementFromTheFactoryTemplateHoldsBothSheets) {
    TempDir dir;
    TVezjogMap m;
    TVezjogReport r;
    r.MixedVoltage = true;
    TVjParcel a = MakeParcel(1, "12/3", 120, 30, 2);
    a.LineLength = 12.25;
    // The area is printed in hectares: 1234 square metres become 0,1234.
    a.Lines[0] = {"", "szántó", "3", 1234, 5.5};
    a.Owners.push_back({"Kiss Anna", "Eger", "", "Tulajdonjog", "1/1"});
    TVjParcel b = MakeParcel(2, "14", 50, 0, 1);
    // The two rows split the parcel's zone of 50 into 30 with one pole and 20 without, so their
    // line areas come to 30 - 1 = 29 and 20.
    b.Volts[0] = {22, "22 kV", 30, 1, 5, 0, 1};
    b.Volts.push_back({0.4, "0,4 kV", 20, 1, 3, 0, 0});
    r.Parcels = {a, b};
    const std::string out = (dir.Path / "kimutatas.ods").string();
    std::vector<std::string> missing;
    // The window always adds the signers, here none.
    TSheetValues signers;
    PutSignerPlaceholders({}, signers);
    BuildAreaStatement(m.Doc, r, FactoryTemplate("vezetekjog_teruletkimutatas.ods"), out, signers, missing);
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(missing.empty()) << missing.front();
    std::string content;
    const auto sheets = ReadOdsSheets(out, &content);
    const TOdsRows& before = sheets.at("Valtozas_elott");
    EXPECT_NE(std::find(before.begin(), before.end(), "1|12/3||szántó|3|0,1234|5,50"), before.end())
        << ::testing::PrintToString(before);
    const TOdsRows& after = sheets.at("Valtozas_utan");
    const std::string rows = ::testing::PrintToString(after);
    // One voltage row: the parcel's own figures; the note only because the route mixes voltages.
    EXPECT_NE(rows.find("30|2|2|12,2|88|120"), std::string::npos) << rows;
    // Two voltage rows: each with its figures and type text.
    EXPECT_NE(rows.find("1|1|5,0|29|30|22 kV"), std::string::npos) << rows;
    EXPECT_NE(rows.find("|3,0|20|20|0,4 kV"), std::string::npos) << rows;
    // A brace left in the content would be a placeholder that nobody filled.
    EXPECT_EQ(content.find("{"), std::string::npos);
    // The cover: the document placeholders.
    const std::string cover = ::testing::PrintToString(sheets.at("Borito"));
    EXPECT_NE(cover.find("Sorszámok:|1 - 2"), std::string::npos) << cover;
}

// The cover names the maker with the card number; the certifier, with the real-estate number, only
// when someone else made the statement.
TEST(VezjogOutput, StatementFromTheFactoryTemplateNamesTheSigners) {
    // The staff list is global, so the test puts the former sheet back at its end.
    const TSettingsSheet saved = AppSettings.Sheet;
    AppSettings.Sheet.Staff = {{"Minta Mihály", "FIG-1", "IRM-1", ""},
                               {"Próba Piroska", "FIG-2", "IRM-2", ""}};
    TempDir dir;
    TVezjogMap m;
    TVezjogReport r;
    r.Parcels = {MakeParcel(1, "12", 120, 0, 0)};
    // With the maker left empty the certifier takes the maker's place, with her own card number,
    // and no certifier is named. Looking for "Mihály" there makes sure the first person on the
    // staff list does not step in.
    struct {
        const char* maker;
        std::vector<std::string> holds, lacks;
    } const cases[] = {
        {"Minta Mihály",
         {"Készítő: Minta Mihály", "földmérő ig.száma: FIG-1", "Ing.rend.min.sz.: IRM-2",
          "Minőséget tanúsító: Próba Piroska"},
         {}},
        {"",
         {"Készítő: Próba Piroska", "földmérő ig.száma: FIG-2", "Ing.rend.min.sz.: IRM-2"},
         {"Minőséget tanúsító", "Mihály"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maker);
        TSheetValues values;
        PutSignerPlaceholders({"", c.maker, "Próba Piroska"}, values);
        // Both passes write to the same path, so the second also replaces an existing file.
        const std::string out = (dir.Path / "kimutatas.ods").string();
        std::vector<std::string> missing;
        BuildAreaStatement(m.Doc, r, FactoryTemplate(VjStatementTemplate), out, values, missing);
        EXPECT_TRUE(missing.empty()) << missing.front();
        std::string content;
        const std::string cover = ::testing::PrintToString(ReadOdsSheets(out, &content).at("Borito"));
        for (const std::string& text : c.holds)
            EXPECT_NE(cover.find(text), std::string::npos) << text << cover;
        for (const std::string& text : c.lacks)
            EXPECT_EQ(cover.find(text), std::string::npos) << text << cover;
        EXPECT_EQ(content.find("{"), std::string::npos);
    }
    AppSettings.Sheet = saved;
}

TEST(VezjogOutput, TemplateWithoutTheSheetFailsAndWritesNothing) {
    TempDir dir;
    TVezjogMap m;
    TVezjogReport r;
    r.Parcels.push_back(MakeParcel(1, "1", 10, 0, 0));
    const std::string out = (dir.Path / "k.ods").string();
    // A real template, but for the owner list, so it opens well and fails only at the sheet
    // lookup. The message gives the file name without its folder.
    const std::string tmpl = FactoryTemplate("vezetekjog_tulajdonoslista.ods");
    std::vector<std::string> missing;
    try {
        BuildAreaStatement(m.Doc, r, tmpl, out, {}, missing);
        ADD_FAILURE() << "no error";
    } catch (const EVelmError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "A sablonban nincs „Valtozas_elott” nevű lap: vezetekjog_tulajdonoslista.ods");
    }
    EXPECT_FALSE(fs::exists(out));
}
