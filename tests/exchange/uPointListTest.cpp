/*
 * Checks the way of a surveyor's text list into a map document. The file is decoded into lines;
 * separator, digit grouping and column roles are guessed from them; ImportPointList then adds,
 * updates or skips points. The steps are tested on short literal lists first, because each guess
 * rests on the one before: roles depend on the fields, and fields on separator and grouping.
 * Hungarian messages are compared word for word, so a new wording has to be entered here too.
 */
#include "exchange/uPointList.h"

#include "model/uErrors.h"
#include "model/uMapDoc.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// The base directory is a macro that the build has to define.
std::string Fixture(const std::string& name) {
    return std::string(VELM_TEST_FIXTURES_DIR) + "/exchange/pointlists/" + name;
}

using TLines = std::vector<std::string>;

// Makes a field list comparable as one string. The bar depends on whether anything was written
// yet, so an empty field shows as "||" in the middle but leaves no trace at the front.
std::string Joined(const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& f : v) s += (s.empty() ? "" : "|") + f;
    return s;
}

// Asked is the caller's choice, Used the encoding reported back. UTF-16 files report peUtf8, even
// where peCp1250 was asked for, while the UTF-8 file without that mark follows an explicit choice.
// There the two bytes of "ő" (C5 91) turn into two characters.
TEST(PointList, LoadsEveryEncoding) {
    struct TCase {
        const char* File;
        TPtEncoding Asked;
        TPtEncoding Used;
        const char* Line;
    };
    const TCase cases[] = {
        {"utf16be.txt", peCp1250, peUtf8, "1;650000.10;240000.20;Kőkereszt"},
        {"utf16le.csv", peAuto, peUtf8, "1;650000.10;240000.20;Kőkereszt"},
        {"utf8bom.txt", peAuto, peUtf8, "1;650000.10;240000.20;Kőkereszt"},
        {"utf8.koo", peAuto, peUtf8, "1;650000.10;240000.20;Kőkereszt"},
        {"cp1250.dat", peAuto, peCp1250, "1;650000.10;240000.20;Kőkereszt"},
        {"cp1250-e.pnt", peAuto, peCp1250, "5 650000 240000 régi"},
        // An explicit choice stays, also when it reads the bytes wrongly.
        {"utf8.koo", peCp1250, peCp1250, "1;650000.10;240000.20;KĹ‘kereszt"},
    };
    for (const TCase& c : cases) {
        TPtEncoding used = peAuto;
        const TLines lines = LoadPointListLines(Fixture(c.File), c.Asked, used);
        EXPECT_EQ(used, c.Used) << c.File;
        ASSERT_GE(lines.size(), 2u) << c.File;
        EXPECT_EQ(lines[1], c.Line) << c.File;
    }
    TPtEncoding used;
    EXPECT_EQ(LoadPointListLines(Fixture("utf16be.txt"), peAuto, used).size(), 3u);
    EXPECT_THROW(LoadPointListLines(Fixture("nincs.txt"), peAuto, used), EVelmError);
}

TEST(PointList, SplitsLinesAndNumbers) {
    EXPECT_FALSE(IsPointDataLine("  # megjegyzés"));
    EXPECT_FALSE(IsPointDataLine(" \t"));
    EXPECT_FALSE(IsPointDataLine("*csillag"));
    EXPECT_FALSE(IsPointDataLine("//"));
    EXPECT_TRUE(IsPointDataLine(" 12 1 2"));

    // With psAuto a semicolon wins over a comma, a tab over a comma, and a comma over a blank.
    // This keeps the decimal comma of "2,5" whole in the first two cases.
    EXPECT_EQ(Joined(SplitPointFields("1;2,5;3", psAuto)), "1|2,5|3");
    EXPECT_EQ(Joined(SplitPointFields("1\t2,5", psAuto)), "1|2,5");
    EXPECT_EQ(Joined(SplitPointFields("1,2 3", psAuto)), "1|2 3");
    EXPECT_EQ(Joined(SplitPointFields("  1  2   3 ", psAuto)), "1|2|3");
    EXPECT_EQ(Joined(SplitPointFields("1 \t 2", psSpace)), "1|2");
    // The same text as above, now split at the tab alone: the blanks around it stay in the fields.
    // With psSpace the whole run of blanks and tab is one separator.
    EXPECT_EQ(Joined(SplitPointFields("1 \t 2", psAuto)), "1 | 2");
    // Inside quotes the semicolon is text and a doubled quote stands for one, so the third field
    // reads a;"b". The two semicolons in a row give an empty field.
    EXPECT_EQ(Joined(SplitPointFields("1;;\"a;\"\"b\"\"\"", psSemicolon)), "1||a;\"b\"");
    EXPECT_EQ(Joined(SplitPointFields("1 2", psComma)), "1 2");

    double v = 0;
    EXPECT_TRUE(ParsePointNumber(" 2,5 ", v));
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(ParsePointNumber("-1e3", v));
    EXPECT_EQ(v, -1000);
    // A comma is a decimal sign and never groups thousands, so a comma followed by a point is no
    // number.
    EXPECT_FALSE(ParsePointNumber("1,234.5", v));
    EXPECT_FALSE(ParsePointNumber("", v));
    EXPECT_FALSE(ParsePointNumber("12a", v));

    // Grouped digits read as typed; a blank-separated line never hands a field with a blank.
    for (const char* grouped : {"650 000,12",
                                "650\xC2\xA0"
                                "000,12",
                                "650\xE2\x80\xAF"
                                "000.12"}) {
        // Besides the plain blank, the no-break blanks U+00A0 and U+202F may group digits. The
        // literals are split after the escape because a hex escape would otherwise swallow the
        // digits that follow.
        EXPECT_TRUE(ParsePointNumber(grouped, v)) << grouped;
        EXPECT_DOUBLE_EQ(v, 650000.12);
    }
    // A group after a blank has to be three digits; "0000" has four.
    EXPECT_FALSE(ParsePointNumber("65 0000", v));
    EXPECT_FALSE(ParsePointNumber("650.000,12", v));
}

TEST(PointList, GuessesTheSeparator) {
    struct TCase {
        TLines Lines;
        TPtSep Want;
    };
    const TCase cases[] = {
        {{}, psSpace},
        {{"# csak megjegyzés"}, psSpace},
        {{"1;650000;240000", "2;650001;240001"}, psSemicolon},
        {{"1\t650000,5\t240000,5", "2\t650001\t240001"}, psTab},
        {{"101,650000.45,240000.78", "102,650001.45,240001.78"}, psComma},
        {{"101 650000,45 240000,78", "102 650001,45 240001,78"}, psSpace},
        {{"1 650000 240000 kő, fa", "2 650001 240001 fa"}, psSpace},
        {{"1 650000 240000", "2 650001 240001"}, psSpace},
        // Decimal commas with blank groups between blanks; a comma list of blank-grouped numbers with
        // decimal points; no-break groups between blanks.
        {{"201 650 123,45 240 050,25 112,5", "202 650 130 240 060,5 113"}, psSpace},
        {{"201,650 123.45,240 050.25,112.5", "202,650 124.5,240 051.25,113"}, psComma},
        {{"201 650\xC2\xA0"
          "123,45 240\xC2\xA0"
          "050,25 112,5"},
         psSpace},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GuessPointSeparator(c.Lines, 0, psAuto), c.Want) << Joined(c.Lines);
    // The header lines left out do not count; an explicit separator is kept.
    EXPECT_EQ(GuessPointSeparator({"a;b;c", "1 2 3"}, 1, psAuto), psSpace);
    // The semicolons in the line do not matter once a separator was chosen.
    EXPECT_EQ(GuessPointSeparator({"1;2;3"}, 0, psTab), psTab);
    // Skips 1 line and looks at the next 2: at blanks they give 3 columns and 1 column, and the
    // larger counts. The line with 4 columns lies beyond the limit of 2.
    EXPECT_EQ(PointListColumnCount({"x y", "1 2 3", "1;2;3;4;5", "1 2 3 4"}, 1, psSpace, 2), 3);
}

// The values decide which column is y and which is x, not their order: the one near 650000 is y,
// the one near 240000 is x. After them a column with decimals becomes the height and one of whole
// numbers the code. A text straight after the number leaves a local list without roles, and a
// number behind the description gets none.
TEST(PointList, GuessesRolesInsideAndOutsideTheEovRanges) {
    struct TCase {
        TLines Lines;
        const char* Want;
    };
    const TCase cases[] = {
        {{"12 650000.4 240000.7 112.35 22", "13 650001.4 240001.7 112.5 22"}, "no,y,x,z,code"},
        {{"P1;240000.7;650000.4;régi kő", "P2;240001;650001;fa"}, "no,x,y,desc"},
        // A local grid: the first two numeric columns after the number.
        {{"1,100.5,200.5,5.25", "2,101.5,201.5,6"}, "no,y,x,z"},
        {{"1 abc 100 200", "2 def 101 201"}, "-,-,-,-"},
        {{"1 650000 240000 jel 12", "2 650001 240001 jel 13"}, "no,y,x,desc,-"},
        {{}, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PointRolesToText(GuessPointRoles(c.Lines, 0, psAuto)), c.Want) << Joined(c.Lines);

    TPtEncoding used;
    const TLines sample = LoadPointListLines(Fixture("tencols.pnt.txt"), peAuto, used);
    EXPECT_EQ(PointRolesToText(GuessPointRoles(sample, 0, psAuto)), "no,y,x,z,code,desc,-,-,-,-");
}

TEST(PointList, ValidatesAndStoresRoles) {
    std::string msg;
    EXPECT_TRUE(ValidatePointRoles({pcNo, pcY, pcX}, msg));
    EXPECT_FALSE(ValidatePointRoles({pcNo, pcY, pcY, pcX}, msg));
    EXPECT_EQ(msg, "A(z) „Y (kelet)” szerep több oszlophoz is hozzá van rendelve.");
    // Two things are wrong here, the missing number and the double height; the missing role is
    // reported first.
    EXPECT_FALSE(ValidatePointRoles({pcY, pcX, pcZ, pcZ}, msg));
    EXPECT_EQ(msg, "Rendelje hozzá a(z) „Pontszám” szerepet egy oszlophoz.");
    EXPECT_FALSE(ValidatePointRoles({pcNo, pcY, pcX, pcDesc, pcDesc}, msg));
    EXPECT_EQ(msg, "A(z) „Leírás” szerep több oszlophoz is hozzá van rendelve.");

    // Names are trimmed and read in either case. An unknown one such as "kód" becomes "-" instead
    // of being dropped, so the later roles keep their columns.
    EXPECT_EQ(PointRolesToText(PointRolesFromText(" NO , y,x,-,Z ,kód,desc")), "no,y,x,-,z,-,desc");
    EXPECT_TRUE(PointRolesFromText("").empty());
}

// A document with two point layers: imports go to layer 2, while existing points are put on 3, so
// a changed layer would show. Doc has to stay declared before B, which is built on it.
struct PointImport : ::testing::Test {
    TMapDoc Doc;
    TDocBuilder B{Doc};
    // Start at -1, a count no import gives, so a counter left unwritten is noticed.
    int32_t Added = -1, Updated = -1, Skipped = -1;

    void SetUp() override {
        TTableDef& pt = B.Table("pt");
        TDocBuilder::Field(pt, "PONTSZAM", "point.no");
        B.Layer(2, "pt").geometry = lgPoint;
        B.Layer(3, "pt").geometry = lgPoint;
    }
    // The height 7 lets a test tell whether an import kept or cleared it.
    TMapPoint* Existing(const std::string& no, int32_t layer) {
        TMapPoint* p = B.Point(1, 1, layer);
        p->No = no;
        p->Z = 7;
        p->HasZ = true;
        return p;
    }
    // Leaves out the first line as a header, so each list needs one, if only an empty string. For
    // numbers already in the document, existing 0 adds another point, 1 skips the line and 2
    // updates the point.
    void Import(const TLines& lines, TPtColRoles roles, int32_t existing, TPtSep sep = psAuto) {
        TPointImportOpts o;
        o.Sep = sep;
        o.Skip = 1;
        o.Roles = std::move(roles);
        o.Layer = 2;
        o.Existing = existing;
        ImportPointList(Doc, lines, o, Added, Updated, Skipped);
    }
};

// Blanks cannot both separate the columns and group the digits. Where the plain reading finds no
// EOV columns and joining the groups gives both, the joined numbers are read; where joining gives
// one only, the list is marked as looking grouped. No-break groups need no joining.
TEST(PointList, JoinsBlankGroupsOnlyWhereThatGivesTheEovColumns) {
    // In the first case a plain split gives 201, 650, 123,45, 240, 050,25 and 112,5, with no EOV
    // pair among them; joined, it gives 650123,45 and 240050,25. The point number 201 stays apart
    // although three digits follow it. In "plain EOV" the coordinates are found at once, so 112
    // and 345 are not joined. In the last case 1 234,5 is no northing, so the plain split stays
    // and the list is only marked.
    const struct {
        const char* Name;
        TLines Lines;
        TPtGroupKind Kind;
        const char* Sample;
        const char* Roles;
        const char* FirstLine; // split as it is read
    } cases[] = {
        {"blank groups",
         {"201 650 123,45 240 050,25 112,5", "202 650 130 240 060,5 113"},
         pgJoined,
         "650 123,45",
         "no,y,x,z",
         "201|650 123,45|240 050,25|112,5"},
        {"one coordinate grouped",
         {"7 650123,45 240 050,25 12", "8 650124 240 051 13"},
         pgJoined,
         "240 050,25",
         "no,y,x,code",
         "7|650123,45|240 050,25|12"},
        {"no-break groups",
         {"201 650\xC2\xA0"
          "123,45 240\xC2\xA0"
          "050,25 112,5"},
         pgNone,
         "",
         "no,y,x,z",
         "201|650\xC2\xA0"
         "123,45|240\xC2\xA0"
         "050,25|112,5"},
        {"plain EOV",
         {"12 650000.4 240000.7 112 345"},
         pgNone,
         "",
         "no,y,x,code,-",
         "12|650000.4|240000.7|112|345"},
        {"a local grid",
         {"1 100,5 200,25 5", "2 101,5 201 6"},
         pgNone,
         "",
         "no,y,x,code",
         "1|100,5|200,25|5"},
        {"only the easting joins",
         {"201 650 123,45 1 234,5", "202 650 130 1 240"},
         pgSuspect,
         "650 123,45",
         "no,y,x,code,-",
         "201|650|123,45|1|234,5"},
    };
    for (const auto& c : cases) {
        const TPtGrouping g = PointListGrouping(c.Lines, 0, psAuto);
        EXPECT_EQ(g.Kind, c.Kind) << c.Name;
        EXPECT_EQ(g.Sample, c.Sample) << c.Name;
        EXPECT_EQ(PointRolesToText(GuessPointRoles(c.Lines, 0, psAuto)), c.Roles) << c.Name;
        // The third argument switches the joining on; it has to follow the found kind, or the
        // split would not match the guessed roles.
        EXPECT_EQ(Joined(SplitPointFields(c.Lines[0], psSpace, g.Kind == pgJoined)), c.FirstLine) << c.Name;
    }
    // A chosen separator other than blanks joins nothing.
    EXPECT_EQ(PointListGrouping({"201 650 123,45 240 050,25"}, 0, psSemicolon).Kind, pgNone);

    TMapDoc doc;
    TDocBuilder{doc}.Layer(1).geometry = lgPoint;
    const TLines lines = cases[0].Lines;
    int32_t added, updated, skipped;
    // No grouping is passed in the options: with psAuto the import has to find it again from the
    // lines.
    ImportPointList(doc, lines, {psAuto, 0, GuessPointRoles(lines, 0, psAuto), 1, 0}, added, updated,
                    skipped);
    EXPECT_EQ(added, 2);
    const TMapPoint* p = doc.FindPointByNo("201");
    ASSERT_NE(p, nullptr);
    // The y column (easting) lands in X and the x column (northing) in Y of the map point.
    EXPECT_DOUBLE_EQ(p->X, 650123.45);
    EXPECT_DOUBLE_EQ(p->Y, 240050.25);
    EXPECT_DOUBLE_EQ(p->Z, 112.5);
}

TEST(PointList, NamesTheNumberItCannotRead) {
    // Both coordinates of the second line are unreadable, but the note names only the first. Line
    // and column count from 1, and the header counts as a line.
    const TLines dotted = {"pont;Y;X", "1;650.123,45;240.050,25"};
    EXPECT_EQ(UnreadPointNumberNote(dotted, 0, psAuto, GuessPointRoles(dotted, 0, psAuto)),
              "A(z) 2. sor 2. oszlopában a(z) „650.123,45” nem olvasható számként (olvasható alakok: "
              "650123,45, 650123.45, 650 123,45).");
    // Headers and texts hold no digit; numbers that read are no finding.
    EXPECT_EQ(UnreadPointNumberNote({"pont y x", "1 650000 240000"}, 0, psAuto, {pcNo, pcY, pcX}), "");
    EXPECT_EQ(UnreadPointNumberNote({"1 a b"}, 0, psAuto, {pcNo, pcY, pcX}), "");
    EXPECT_EQ(UnreadPointNumberNote({"1;650000;240000", "2;650001;240.001,5"}, 0, psAuto, {pcNo, pcY, pcX}),
              "A(z) 2. sor 3. oszlopában a(z) „240.001,5” nem olvasható számként (olvasható alakok: "
              "650123,45, 650123.45, 650 123,45).");
}

TEST_F(PointImport, AddsUpdatesAndSkips) {
    TMapPoint* old = Existing("7", 3);
    // After the header, 5 is new and 7 exists. The line of 8 has no readable easting and the next
    // one has too few fields, which makes 2 skipped; the closing comment is not counted.
    const TLines lines = {"pont y x leírás",      "5 650000 240000 régi   határkő",
                          "7 650001,5 240002 új", "8 nincs 240003",
                          " 650004 240004",       "# vége"};
    Import(lines, {pcNo, pcY, pcX, pcDesc}, 2);
    EXPECT_EQ(Added, 1);
    EXPECT_EQ(Updated, 1);
    EXPECT_EQ(Skipped, 2);
    const TMapPoint* p = Doc.FindPointByNo("5");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->X, 650000);
    EXPECT_EQ(p->Y, 240000);
    EXPECT_EQ(p->Layer, 2);
    // The description is the last role and takes the rest of the line, with the run of blanks
    // reduced to one.
    EXPECT_EQ(p->Desc, "régi határkő");
    // Updated in place: the layer stays, and the height without a height column.
    EXPECT_EQ(old->X, 650001.5);
    EXPECT_EQ(old->Layer, 3);
    EXPECT_TRUE(old->HasZ);
    EXPECT_EQ(old->Z, 7);
    EXPECT_EQ(Doc.UndoCaption(), "Pontlista import");
    EXPECT_TRUE(Doc.Modified);

    Import(lines, {pcNo, pcY, pcX, pcDesc}, 1);
    EXPECT_EQ(Added, 0); // 5 exists now, 7 existed
    // The two unusable lines as before, plus 5 and 7, which are now left alone.
    EXPECT_EQ(Skipped, 4);

    Import(lines, {pcNo, pcY, pcX, pcDesc}, 0);
    // Mode 0 does not look for existing numbers, so 5 and 7 are added a second time.
    EXPECT_EQ(Added, 2);
}

TEST_F(PointImport, HeightAndCodeColumns) {
    TMapPoint* old = Existing("1", 3);
    Import({"", "1;10;20;abc;K1", "2;11;21;5,5;"}, {pcNo, pcY, pcX, pcZ, pcCode}, 2);
    // A height column that holds no number clears the old height 7; without such a column it would
    // have stayed.
    EXPECT_FALSE(old->HasZ);
    EXPECT_EQ(old->Z, 0);
    EXPECT_EQ(old->Code, "K1");
    const TMapPoint* p = Doc.FindPointByNo("2");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->HasZ);
    EXPECT_EQ(p->Z, 5.5);
    EXPECT_EQ(p->Code, "");
}

// An undo step may appear only when something changed. Here one number exists already and the
// other line is incomplete, so both are skipped; the missing x role afterwards throws before any
// step is opened.
TEST_F(PointImport, ChangingNothingLeavesNoStep) {
    Existing("1", 3);
    const auto objects = Doc.Objects.size();
    Import({"", "1 10 20", "x"}, {pcNo, pcY, pcX}, 1);
    EXPECT_EQ(Skipped, 2);
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(Doc.Objects.size(), objects);
    try {
        Import({"", "2 10 20"}, {pcNo, pcY, pcDesc}, 0);
        // Reached only if nothing was thrown. FAIL() leaves the test by returning, so the catch
        // below does not see it.
        FAIL();
    } catch (const EVelmError& e) {
        EXPECT_STREQ(e.what(), "A pontszám, az Y és az X oszlop megadása kötelező.");
    }
    EXPECT_FALSE(Doc.CanUndo());
}

TEST(PointListSample, FactorySampleGivesItsRoles) {
    // The factory data ships a surveyor's list; it is checked where it is installed.
    const std::filesystem::path resources =
        std::filesystem::path(VELM_TEST_FIXTURES_DIR) / ".." / ".." / "resources";
    std::string file;
    if (std::filesystem::exists(resources))
        for (const auto& e : std::filesystem::recursive_directory_iterator(resources))
            if (e.path().filename() == "pecs_60711-2.pnt.txt") file = e.path().string();
    ASSERT_FALSE(file.empty()) << "pecs_60711-2.pnt.txt is not among the factory data";
    TPtEncoding used;
    const TLines lines = LoadPointListLines(file, peAuto, used);
    const TPtColRoles roles = GuessPointRoles(lines, 0, psAuto);
    EXPECT_EQ(PointRolesToText(roles), "no,y,x,z,code,desc,-,-,-,-");
    TMapDoc doc;
    TDocBuilder{doc}.Layer(1).geometry = lgPoint;
    int32_t added, updated, skipped;
    ImportPointList(doc, lines, {psAuto, 0, roles, 1, 0}, added, updated, skipped);
    // Stops the test before Objects[0] is read from an empty document.
    ASSERT_GT(added, 0);
    // Nothing but imported points is in this document, which is what the cast relies on.
    EXPECT_EQ(static_cast<TMapPoint*>(doc.Objects[0].get())->Desc, "kerites");
    const TMapPoint* p18 = doc.FindPointByNo("18");
    ASSERT_NE(p18, nullptr);
    EXPECT_EQ(p18->Code, "43");
    EXPECT_EQ(p18->Desc, "karo");
}

} // namespace
