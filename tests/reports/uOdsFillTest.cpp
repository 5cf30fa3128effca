/*
 * Fills small spreadsheet templates built as strings and compares the resulting sheet with the
 * expected rows, formulas and ranges. Each test writes a template zip, describes its data as a
 * TOdsSheet of blocks holding records or lines, and lets OdsCase run the fill and parse the
 * written file back. Most cases are about what happens when the sample rows of the template turn
 * into more or fewer rows: merged cells, sums, print ranges and drawings have to follow. The last
 * test checks the small helpers for addresses, lengths and cell values directly.
 */
#include "reports/office/uOdsFill.h"

#include "model/uErrors.h"
#include "reports/office/uOdtPackage.h"
#include "support/OdtFixture.h"
#include "support/TestTempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
// The attributes are pasted straight after the element name, so attrs has to begin with a space.
std::string Cell(const std::string& text, const std::string& attrs = "") {
    return "<table:table-cell" + attrs + "><text:p>" + text + "</text:p></table:table-cell>";
}
std::string Row(const std::string& cells, const std::string& attrs = "") {
    return "<table:table-row" + attrs + ">" + cells + "</table:table-row>";
}

// One sheet named Lap1 with four columns. The calcext flag decides whether that namespace is
// declared, since the filler may write calcext attributes only where it is. The shapes go before
// the columns. The 1 cm row style is declared, but the rows from Row don't name it.
std::string OdsContent(const std::string& rows, bool calcext = true, const std::string& tableAttrs = "",
                       const std::string& shapes = "") {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content ") +
           OdtRootAttrs() +
           (calcext
                ? " xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\""
                : "") +
           "><office:automatic-styles><style:style style:name=\"ro1\" style:family=\"table-row\">"
           "<style:table-row-properties style:row-height=\"1cm\"/></style:style></office:automatic-styles>"
           "<office:body><office:spreadsheet><table:table table:name=\"Lap1\"" +
           tableAttrs + ">" + shapes + "<table:table-column table:number-columns-repeated=\"4\"/>" + rows +
           "</table:table></office:spreadsheet></office:body></office:document-content>";
}

// A template and an output path in a temporary folder of their own, plus what the last fill left
// behind. Dir has to stay the first member, because the two paths are initialised from it. A
// second Write replaces the template under the same path.
struct OdsCase {
    TempDir Dir;
    std::string Template = (Dir.Path / "minta.ods").string();
    std::string Out = (Dir.Path / "kesz.ods").string();
    bool Write(const std::string& content) {
        return WriteTestZip(Template, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                       {"content.xml", content}});
    }
    // The rows of the filled sheet, each as its cells' texts joined by "|".
    std::vector<std::string> Fill(const TOdsSheet& sheet, const TSheetValues& values = {}) {
        FillOdsTemplate(Template, Out, values, {&sheet}, &Missing);
        TOdtPackage pkg;
        pkg.Load(Out, "application/vnd.oasis.opendocument.spreadsheet", "x");
        Content = pkg.FindPart("content.xml")->Data;
        // Stored in a member because the tests go on using node handles after Fill returns. The
        // next Fill replaces the document, and handles taken from the earlier one are then
        // dangling.
        Doc = pkg.ParsePart(*pkg.FindPart("content.xml"));
        std::vector<pugi::xml_node> rows;
        CollectElementsByName(Doc->document_element(), "table:table-row", rows);
        std::vector<std::string> out;
        for (pugi::xml_node r : rows) {
            std::string line;
            for (pugi::xml_node c : r.children()) {
                // Comparing with the first child keeps the separator after an empty first cell,
                // where line is still empty: the result is "|a|100|" and not "a|100|". Covered
                // cells are children too and give an empty text.
                if (!line.empty() || c != r.first_child()) line += "|";
                std::string t;
                // Paragraphs of one cell are joined by "/". A row with a repeat count is one
                // element and so gives one line.
                for (pugi::xml_node p : c.children("text:p"))
                    t += (t.empty() ? "" : "/") + ToU8(ParagraphText(p));
                line += t;
            }
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> Missing;
    std::string Content;
    std::unique_ptr<pugi::xml_document> Doc;
};

TOdsSheet ParcelSheet() {
    TOdsSheet sheet("Lap1");
    sheet.BlockKeys = {"hrsz", "sorszam"};
    sheet.RecordKeys = {"alreszlet", "terulet"};
    return sheet;
}

// Records are told apart by their values: number i gets the letter 'a' + i and the area 100 + i,
// so the third one is "c" and 102. The key sorszam is left unset for the tests that need it.
void AddParcel(TOdsSheet& sheet, const std::string& hrsz, int records) {
    TOdsBlock& b = sheet.AddBlock();
    b.Values["hrsz"] = OdsString(hrsz);
    for (int i = 0; i < records; ++i) {
        TOdsRecord& r = b.AddRecord();
        r["alreszlet"] = OdsString(std::string(1, static_cast<char>('a' + i)));
        r["terulet"] = OdsNumber(100 + i, 0);
    }
}
} // namespace

TEST(OdsFillTest, OneRowSampleRepeatsPerBlockAndRecord) {
    OdsCase c;
    ASSERT_TRUE(c.Write(
        OdsContent(Row(Cell("Hrsz") + Cell("Al")) +
                   Row(Cell("{hrsz}") + Cell("{alreszlet}") + Cell("{terulet}") + Cell("{tulajdonos}")) +
                   Row(Cell("{cim}")) + Row("<table:table-cell/>", " table:number-rows-repeated=\"20\""))));
    TOdsSheet sheet = ParcelSheet();
    AddParcel(sheet, "1", 1);
    AddParcel(sheet, "2", 2);
    AddParcel(sheet, "3", 1);
    const std::vector<std::string> rows = c.Fill(sheet, {"cim=Fő utca 1."});
    // The heading, 1 + 2 + 1 rows for the three parcels, the {cim} row and the repeated row, which
    // counts as one.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[1], "1|a|100|{tulajdonos}");
    EXPECT_EQ(rows[2], "|a|100|"); // an extra row: record 0 only, block values and static texts empty
    EXPECT_EQ(rows[3], "2|b|101|{tulajdonos}");
    EXPECT_EQ(rows[4], "3|a|100|{tulajdonos}");
    EXPECT_EQ(rows[5], "Fő utca 1.");
    // The unknown key stands in several filled rows but is reported once, and its placeholder
    // stays in the sheet as it was.
    EXPECT_EQ(c.Missing, std::vector<std::string>{"tulajdonos"});
    // Three new rows are taken from the trailing repeated row: the sheet keeps its size.
    EXPECT_NE(c.Content.find("table:number-rows-repeated=\"17\""), std::string::npos);
    EXPECT_NE(c.Content.find("office:value-type=\"float\" office:value=\"101\" calcext:value-type=\"float\""),
              std::string::npos);
}

TEST(OdsFillTest, ThreeRowSampleWithAndWithoutClosingRow) {
    const std::string rows = Row(Cell("{hrsz}", " table:style-name=\"fej\"") + Cell("fej")) +
                             Row(Cell("{alreszlet}", " table:style-name=\"kozep\"") + Cell("{terulet}")) +
                             Row(Cell("{sorszam}", " table:style-name=\"zaro\"") + Cell("össz"));
    for (bool closes : {false, true}) {
        OdsCase c;
        ASSERT_TRUE(c.Write(OdsContent(rows)));
        TOdsSheet sheet = ParcelSheet();
        sheet.LastRowClosesBlock = closes;
        AddParcel(sheet, "7", 5);
        sheet.Blocks.back().Values["sorszam"] = OdsNumber(1, 0);
        const std::vector<std::string> out = c.Fill(sheet);
        // Five records make five rows. The first one belongs to the heading row, which has no
        // record keys, so "a" and 100 show nowhere. With the flag off the closing texts land in
        // the fifth row; with it on they come in the third, where the sample has them, and the
        // fifth row stays blank.
        if (!closes) {
            EXPECT_EQ(out, (std::vector<std::string>{"7|fej", "b|101", "c|102", "d|103", "1|össz"}));
        } else {
            EXPECT_EQ(out, (std::vector<std::string>{"7|fej", "b|101", "1|össz", "d|103", "|"}));
        }
        std::vector<pugi::xml_node> list;
        CollectElementsByName(c.Doc->document_element(), "table:table-row", list);
        ASSERT_EQ(list.size(), 5u);
        // The closing row taken early is styled like a record row.
        EXPECT_STREQ(list[2].first_child().attribute("table:style-name").value(), "kozep");
        EXPECT_STREQ(list[4].first_child().attribute("table:style-name").value(), "zaro");
    }
}

TEST(OdsFillTest, MergedCellsCoverTheBlockAndSumsAddTheBlocks) {
    OdsCase c;
    ASSERT_TRUE(c.Write(OdsContent(
        Row(Cell("{hrsz}", " table:number-rows-spanned=\"2\"") + Cell("{alreszlet}") + Cell("{terulet}") +
            Cell("{osszes}")) +
            Row("<table:covered-table-cell/>" + Cell("{alreszlet}") + Cell("{terulet}") + Cell("x")) +
            Row(Cell("Összesen") + Cell("{ossz_osszes}")) + Row(Cell("{ossz_semmi}")),
        false, " table:print-ranges=\"Lap1.A1:Lap1.D20 Lap1.A1:Lap1.B1\"",
        "<table:shapes><draw:frame svg:y=\"3cm\"/><draw:frame svg:y=\"0.5cm\"/></table:shapes>")));
    TOdsSheet sheet = ParcelSheet();
    sheet.BlockKeys.push_back("osszes");
    sheet.SumGroups = {"osszes=osszes"};
    for (int i = 0; i < 3; ++i) {
        // Blocks of 5, 2 and 2 rows start at sheet rows 1, 6 and 8.
        AddParcel(sheet, std::to_string(i + 1), i == 0 ? 5 : 2);
        sheet.Blocks.back().Values["osszes"] = OdsFormula("{terulet}*2", 10.25 * (i + 1), 2);
    }
    // Leaves the third block out of the sum, so D8 must not appear in its formula.
    sheet.Blocks.back().InSums = false;
    const std::vector<std::string> out = c.Fill(sheet);
    ASSERT_EQ(out.size(), 11u);
    std::vector<pugi::xml_node> rows;
    CollectElementsByName(c.Doc->document_element(), "table:table-row", rows);
    // The merge was two rows high in the sample and has to grow to the five rows of the first
    // block; otherwise the remaining rows would lose their covering cell.
    EXPECT_STREQ(rows[0].first_child().attribute("table:number-rows-spanned").value(), "5");
    EXPECT_STREQ(rows[5].first_child().attribute("table:number-rows-spanned").value(), "2");
    // The formula refers to the block's own cells; the sum to the first cell of each block in it.
    EXPECT_NE(c.Content.find("table:formula=\"of:=[.C1]*2\""), std::string::npos) << c.Content;
    // 10.25 + 20.5 = 30.75. The stored value has a decimal point, the shown text a comma.
    EXPECT_NE(
        c.Content.find("table:formula=\"of:=[.D1]+[.D6]\" office:value-type=\"float\" office:value=\"30.75\">"
                       "<text:p>30,75</text:p>"),
        std::string::npos);
    // This template doesn't declare the calcext namespace, so a prefix used here would be unbound
    // in the written XML.
    EXPECT_EQ(c.Content.find("calcext:"), std::string::npos);
    // No sum group has this name, and the cell shows 0 instead of keeping its placeholder.
    EXPECT_EQ(out[10], "0");
    // Seven rows more than the two-row sample: ranges ending below it and drawings below it move.
    EXPECT_NE(c.Content.find("table:print-ranges=\"Lap1.A1:Lap1.D27 Lap1.A1:Lap1.B8\""), std::string::npos);
    // Seven added rows of 0.452 cm make 3.164 cm: 3 becomes 6.164 and 0.5 becomes 3.664.
    EXPECT_NE(c.Content.find("svg:y=\"6.164cm\""), std::string::npos);
    EXPECT_NE(c.Content.find("svg:y=\"3.664cm\""), std::string::npos);
}

TEST(OdsFillTest, LinesRepeatTheSamplePerLine) {
    OdsCase c;
    ASSERT_TRUE(
        c.Write(OdsContent(Row(Cell("{hrsz}", " table:number-rows-spanned=\"2\"") + Cell("Vezeték") +
                               Cell("{vezetek}") + Cell("{m2}")) +
                           Row("<table:covered-table-cell/>" + Cell("") + Cell("{oszlop}") + Cell("{m2}")))));
    TOdsSheet sheet("Lap1");
    sheet.BlockKeys = {"hrsz"};
    sheet.LineKeys = {"vezetek", "oszlop", "m2"};
    TOdsBlock& b = sheet.AddBlock();
    b.Values["hrsz"] = OdsString("12");
    for (int l = 0; l < 3; ++l) {
        TOdsRecord& line = b.AddLine();
        line["vezetek"] = OdsString("V" + std::to_string(l));
        line["oszlop"] = OdsString("O" + std::to_string(l));
        line["m2"] = OdsNumber(l, 0);
    }
    const std::vector<std::string> out = c.Fill(sheet);
    // Both sample rows are repeated for each of the three lines, which makes six rows. Unlike the
    // extra rows made for records, these repeat the static text "Vezeték" too, while the block
    // value hrsz appears just once.
    EXPECT_EQ(out, (std::vector<std::string>{"12|Vezeték|V0|0", "||O0|0", "|Vezeték|V1|1", "||O1|1",
                                             "|Vezeték|V2|2", "||O2|2"}));
    std::vector<pugi::xml_node> rows;
    CollectElementsByName(c.Doc->document_element(), "table:table-row", rows);
    EXPECT_STREQ(rows[0].first_child().attribute("table:number-rows-spanned").value(), "6");
    // The merge now covers all six rows, so the copy of the row that held the merged cell must
    // start with a covered one.
    EXPECT_STREQ(rows[2].first_child().name(), "table:covered-table-cell");
}

TEST(OdsFillTest, NoBlocksAndBadTemplates) {
    OdsCase c;
    ASSERT_TRUE(c.Write(OdsContent(Row(Cell("a")) + Row(Cell("{hrsz}")) + Row(Cell("b")), true,
                                   " table:print-ranges=\"Lap1.A1:Lap1.C3\"")));
    TOdsSheet sheet = ParcelSheet();
    // Without blocks the sample row is removed, and the print range below shrinks with it from C3
    // to C2.
    EXPECT_EQ(c.Fill(sheet), (std::vector<std::string>{"a", "b"}));
    EXPECT_NE(c.Content.find("Lap1.A1:Lap1.C2"), std::string::npos);

    // Returns the message of the expected error, or an empty string when the fill goes through.
    // The output name differs from c.Out because that file already exists from the fill above, and
    // the last check wants to see that no file was made.
    const auto error = [&](const TOdsSheet& s) {
        try {
            FillOdsTemplate(c.Template, c.Out + "2", {}, {&s}, nullptr);
        } catch (const EVelmError& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    TOdsSheet other("Lap2");
    EXPECT_EQ(error(other), "A sablonban nincs „Lap2” nevű lap: minta.ods");
    TOdsSheet unknown("Lap1");
    unknown.BlockKeys = {"semmi"};
    EXPECT_EQ(error(unknown), "A sablon „Lap1” lapján nincs adatsor (helykitöltős mintablokk).");
    // The placeholder rows 1 and 3 are split by a row that isn't part of the sample. The sheet has
    // no blocks, yet the template is still checked.
    ASSERT_TRUE(c.Write(OdsContent(Row(Cell("{hrsz}")) + Row(Cell("x"), " table:number-rows-repeated=\"2\"") +
                                   Row(Cell("{hrsz}")))));
    EXPECT_EQ(error(sheet), "A sablon „Lap1” lapján a mintablokk sorai nem egybefüggők.");
    // The mimetype is that of a spreadsheet, so it is the content that gets the file refused.
    ASSERT_TRUE(WriteTestZip(c.Template, {{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                          {"content.xml", OdtContent("")}}));
    EXPECT_EQ(error(sheet), "A sablon nem OpenDocument-munkafüzet (.ods): minta.ods");
    EXPECT_FALSE(std::filesystem::exists(c.Out + "2"));
}

TEST(OdsFillTest, ValuesAndAddresses) {
    // Column and row count from 0. After Z the letters go on with AA, and the two-letter names end
    // at 26 + 26 * 26 - 1 = 701, which is ZZ.
    const std::pair<std::pair<int, int>, const char*> addresses[] = {{{0, 0}, "A1"},    {{25, 9}, "Z10"},
                                                                     {{26, 0}, "AA1"},  {{27, 1}, "AB2"},
                                                                     {{701, 0}, "ZZ1"}, {{702, 0}, "AAA1"}};
    for (const auto& [cr, text] : addresses) EXPECT_EQ(CellAddress(cr.first, cr.second), text);
    // The length is given in millimetres.
    EXPECT_EQ(FormatCm(45.2), "4.520cm");
    // Row 20 is past the limit of 9 and moves by 5, while rows 1 and 5 stay. A word that isn't an
    // address is left alone.
    EXPECT_EQ(ShiftRowNumbers("Lap1.A1:Lap1.D20 Lap1.A1:Lap1.B5 x", 9, 5),
              "Lap1.A1:Lap1.D25 Lap1.A1:Lap1.B5 x");
    // 12 - 20 would be negative; the row number stops at 1, the first row of a sheet.
    EXPECT_EQ(ShiftRowNumbers("A1:B12", 9, -20), "A1:B1");
    TOdtPackage pkg;
    TOdtPart part{"c.xml", "<table:table-cell table:style-name=\"s\" office:value=\"1\"><text:p>régi</text:p>"
                           "</table:table-cell>"};
    auto doc = pkg.ParsePart(part);
    pugi::xml_node cell = doc->document_element();
    // The old value and paragraph are replaced, but the cell keeps its style. The value attribute
    // holds 1234.5 in full; the two decimals affect just the text.
    SetCellValue(cell, OdsNumber(1234.5, 2), "", true);
    std::u16string buf;
    WriteXmlNode(cell, buf);
    EXPECT_EQ(ToU8(buf),
              "<table:table-cell table:style-name=\"s\" office:value-type=\"float\" office:value=\"1234.5\" "
              "calcext:value-type=\"float\"><text:p>1234,50</text:p></table:table-cell>");
    // Going from number to text must also drop the numeric value and the calcext type, or the cell
    // would contradict itself. The line break splits the text into two paragraphs.
    SetCellValue(cell, OdsString("egy\r\nkettő"), "", false);
    buf.clear();
    WriteXmlNode(cell, buf);
    EXPECT_EQ(ToU8(buf),
              "<table:table-cell table:style-name=\"s\" office:value-type=\"string\"><text:p>egy</text:p>"
              "<text:p>kettő</text:p></table:table-cell>");
}
