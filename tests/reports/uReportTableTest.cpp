/*
 * Pins what the report table writers put out: HTML (bare, as a document and as a clipboard block),
 * tab-separated text, CSV and RTF. Tests build a table by adding a row, setting cells in it by the
 * row index that came back, then passing the table to the writers. Whole outputs are compared
 * where the layout itself matters; elsewhere a fragment is searched for or its occurrences
 * counted. Expected strings hold UTF-8 text, so offsets and lengths are in bytes. A change to a
 * style, a separator or an RTF control word has to be repeated in these literals.
 */
#include "reports/uReportTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts occurrences that do not overlap, since the search resumes behind each match. The part
// must not be empty: an empty one matches where the search stands, the position would never
// advance and the loop would not end.
size_t Count(const std::string& s, const std::string& part) {
    size_t n = 0;
    for (size_t p = s.find(part); p != std::string::npos; p = s.find(part, p + part.size())) ++n;
    return n;
}

// A heading row and a data row of two columns: "Hrsz" / "Terület", "123/4" / "1 234,56".
TReportTable SmallTable(int32_t border = 0) {
    TReportTable t(2, border);
    t.Title = "Kis <tábla>";
    const int32_t h = AddReportRow(t, rkHeading);
    SetReportCell(t, h, 0, "Hrsz", caCenter, false);
    SetReportCell(t, h, 1, "Terület", caCenter, false);
    const int32_t d = AddReportRow(t, rkData);
    SetReportCell(t, d, 0, "123/4", caLeft, false);
    // The last argument is the export text. Tab text and CSV write 1234.56, while HTML and RTF
    // keep the display text 1 234,56.
    SetReportCell(t, d, 1, "1 234,56", caRight, true, "1234.56");
    return t;
}

} // namespace

TEST(ReportTable, SmallTableInEveryTextFormat) {
    const TReportTable t = SmallTable();
    // The style start shared by all four cells. Alignment, weight, border and number format follow
    // it and differ from cell to cell.
    const std::string cell = "padding:0 4pt;font-size:10pt;white-space:nowrap;text-align:";
    // Three cells carry sdnum and mso-number-format, which make a spreadsheet keep them as text;
    // otherwise 123/4 could be read as a fraction or a date. The fourth is a proper number and
    // goes without. Headings come out bold although they were set with bold off.
    EXPECT_EQ(
        ReportTableToHtml(t),
        "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" "
        "style=\"border-collapse:collapse;font-size:10pt\">"
        "<tr><th nowrap sdnum=\"1033;0;@\" style=\"" +
            cell +
            "center;font-weight:bold;border:0.5pt solid #000000;mso-number-format:'\\@';\">Hrsz</th>"
            "<th nowrap sdnum=\"1033;0;@\" style=\"" +
            cell +
            "center;font-weight:bold;border:0.5pt solid #000000;mso-number-format:'\\@';\">Terület</th></tr>"
            "<tr><td nowrap sdnum=\"1033;0;@\" style=\"" +
            cell +
            "left;font-weight:normal;border:0.5pt solid #000000;mso-number-format:'\\@';\">123/4</td>"
            "<td nowrap style=\"" +
            cell + "right;font-weight:bold;border:0.5pt solid #000000;\">1&nbsp;234,56</td></tr></table>");
    EXPECT_EQ(ReportTableToText(t), "Hrsz\tTerület\r\n123/4\t1234.56\r\n");
    EXPECT_EQ(ReportTableToCsv(t), "Hrsz;Terület\r\n123/4;1234.56\r\n");
    // One framed cell definition, up to the control word whose number is the cell's right edge.
    // Edges add up from the left, so widths 1200 and 800 give 1200 and 2000.
    const std::string frame =
        "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr"
        "\\brdrs\\brdrw10\\clvertalc\\cellx";
    // The true argument puts an empty paragraph before the first row. The text 123/4 is split into
    // two runs after its first digit, while the number 1 234,56 stays in one run with a
    // non-breaking space.
    EXPECT_EQ(ReportTableToRtf(t, {1200, 800}, true),
              "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
              "\\pard\\plain\\f0\\fs20\\par\r\n"
              "\\trowd\\trgaph45\\trleft0" +
                  frame + "1200" + frame +
                  "2000\r\n"
                  "\\pard\\intbl\\plain\\f0\\fs20\\qc {\\b Hrsz}\\cell\r\n"
                  "\\pard\\intbl\\plain\\f0\\fs20\\qc {\\b Ter\\u252?let}\\cell\r\n"
                  "\\row\r\n"
                  "\\trowd\\trgaph45\\trleft0" +
                  frame + "1200" + frame +
                  "2000\r\n"
                  "\\pard\\intbl\\plain\\f0\\fs20\\ql {\\lang1024 1}{\\lang1038 23/4}\\cell\r\n"
                  "\\pard\\intbl\\plain\\f0\\fs20\\qr {\\b 1\\~234,56}\\cell\r\n"
                  "\\row\r\n"
                  "\\pard\\plain\\f0\\fs20\\par}");
    const std::string doc = ReportTableToHtmlDocument(t);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. What follows the bar in the HTML comment is left open.
    EXPECT_EQ(
        doc.rfind("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\">\r\n<!-- Created with VELM | ", 0),
        0u);
    EXPECT_NE(doc.find(" -->\r\n<title>Kis &lt;tábla&gt;</title>\r\n</head>\r\n"
                       "<body style=\"font-family:Arial,sans-serif\">\r\n<table "),
              std::string::npos);
    // The expected ending is 26 bytes: 10 for the table end with its line break and 16 for the
    // rest.
    EXPECT_EQ(doc.substr(doc.size() - 26), "</table>\r\n</body></html>\r\n");
}

TEST(ReportTable, SpanningCellsAndSpacerRowsInEveryOutput) {
    TReportTable t(5, 0);
    const int32_t r = AddReportRow(t, rkData);
    // A span of 3 from column 0 covers columns 1 and 2, so the next cell that gets written starts
    // at column 3.
    SetReportCell(t, r, 0, "Cím", caCenter, true, "", 3);
    SetReportCell(t, r, 1, "takart", caLeft, false); // covered: kept, never written
    SetReportCell(t, r, 3, "D", caLeft, false);
    SetReportCell(t, r, 4, "E", caLeft, false);
    AddReportRow(t, rkSpacer);
    EXPECT_TRUE(IsReportCellStart(t, r, 0));
    EXPECT_FALSE(IsReportCellStart(t, r, 1));
    EXPECT_TRUE(IsReportCellStart(t, r, 3));

    const std::string html = ReportTableToHtml(t);
    EXPECT_EQ(Count(html, "<td"), 4u); // three cells and the spacer
    EXPECT_NE(html.find("<td nowrap colspan=\"3\" sdnum"), std::string::npos);
    EXPECT_NE(
        html.find("<tr><td colspan=\"5\" style=\"padding:0;font-size:10pt;border:none\">&nbsp;</td></tr>"),
        std::string::npos);
    EXPECT_EQ(html.find("takart"), std::string::npos);
    // Covered columns and spacer rows keep their separators. Both rows have four of them for five
    // columns, so columns stay aligned after pasting or import.
    EXPECT_EQ(ReportTableToText(t), "Cím\t\t\tD\tE\r\n\t\t\t\t\r\n");
    EXPECT_EQ(ReportTableToCsv(t), "Cím;;;D;E\r\n;;;;\r\n");

    // Four widths for five columns. The edges are 600 after the spanning cell (100+200+300), 1000
    // after D, and 2000 after E with the default width of 1000. The data row gives three edges and
    // the spacer one, four in all.
    const std::string rtf = ReportTableToRtf(t, {100, 200, 300, 400}, false);
    EXPECT_EQ(Count(rtf, "\\cellx"), 4u);
    EXPECT_NE(rtf.find("\\cellx600\\clbrdrt"), std::string::npos);
    EXPECT_NE(rtf.find("\\cellx1000\\clbrdrt"), std::string::npos);
    EXPECT_NE(rtf.find("\\cellx2000\r\n"), std::string::npos); // column 4 has no width: 1000
    EXPECT_NE(
        rtf.find(
            "\\trowd\\trgaph45\\trleft0\\trrh200\\cellx2000\\pard\\intbl\\plain\\f0\\fs8\\cell\\row\r\n"),
        std::string::npos);
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // The closing paragraph is followed by a brace, not a line break, so this search could only
    // hit a leading one.
    EXPECT_EQ(rtf.find("\\par\r\n"), std::string::npos); // files get no leading paragraph
}

TEST(ReportTable, SpansAreClampedAndCellsOutsideIgnored) {
    TReportTable t(5, 0);
    const int32_t r = AddReportRow(t, rkData);
    // A span is held between 1 and the columns left from its cell on: with five columns, column 3
    // can span at most 2, so 10 is stored as 2.
    struct {
        int32_t Col, Span, Stored;
    } cases[] = {{0, 0, 1}, {0, -4, 1}, {3, 10, 2}, {4, 1, 1}, {1, 4, 4}};
    for (const auto& c : cases) {
        SetReportCell(t, r, c.Col, "x", caLeft, false, "", c.Span);
        EXPECT_EQ(t.Rows[0].Cells[size_t(c.Col)].Span, c.Stored) << c.Col << " " << c.Span;
    }
    // The copy is the baseline for four calls that miss the table: row 1, row -1, column 5 and
    // column -1. They must change no text and must not add a row or widen one.
    const TReportTable before = t;
    SetReportCell(t, 1, 0, "x", caLeft, false);
    SetReportCell(t, -1, 0, "x", caLeft, false);
    SetReportCell(t, 0, 5, "x", caLeft, false);
    SetReportCell(t, 0, -1, "x", caLeft, false);
    EXPECT_EQ(ReportTableToText(t), ReportTableToText(before));
    EXPECT_EQ(ReportRowCount(t), 1);
    EXPECT_EQ(t.Rows[0].Cells.size(), 5u);
    EXPECT_EQ(TReportTable(0, 0).ColCount, 1);
}

// The cells of a large table read back as set: texts shared between cells, export texts with or
// without a display text, texts long enough for longer length prefixes, cells set again.
TEST(ReportTable, CellsReadBackAsTheyWereSet) {
    struct TCase {
        std::string Text, Export;
        TCellAlign Align;
        bool Bold;
    };
    const std::string longText(200, 'h'), longerText(20000, 'i'), limit(40, 'k'), over(41, 'k');
    const std::vector<TCase> cases = {
        {"x", "1", caRight, true},          {"x", "", caLeft, false},
        {"x", "2", caCenter, false},        {"", "3", caLeft, true},
        {"", "", caRight, false},           {longText, "", caLeft, false},
        {longerText, "4.5", caLeft, false}, {limit, "", caLeft, false},
        {limit, "", caCenter, true},        {over, "", caLeft, false},
        {over, "", caLeft, false},          {"Műszaki terület (m²)", "", caLeft, true}};
    TReportTable t(int32_t(cases.size()), 0);
    for (int32_t r = 0; r < 300; ++r) {
        AddReportRow(t, r % 3);
        for (size_t c = 0; c < cases.size(); ++c) {
            // Shifts the cases by one column per row, so each case lands in every column. With 12
            // cases, row 13 column 0 takes case 13 % 12 = 1. The reading loop must use the same
            // formula.
            const TCase& k = cases[(c + size_t(r)) % cases.size()];
            SetReportCell(t, r, int32_t(c), k.Text, k.Align, k.Bold, k.Export);
        }
    }
    // Sets one cell again after the whole table is filled. The loop below then shows both that the
    // new content is read back and that no other cell changed, the covered one in column 2
    // included.
    SetReportCell(t, 7, 1, "újra", caRight, false, "újra.export", 2);
    for (int32_t r = 0; r < 300; ++r)
        for (size_t c = 0; c < cases.size(); ++c) {
            const TReportCell cell = t.Rows[size_t(r)].Cells[c];
            const bool again = r == 7 && c == 1;
            const TCase& k =
                again ? TCase{"újra", "újra.export", caRight, false} : cases[(c + size_t(r)) % cases.size()];
            ASSERT_EQ(cell.Text, k.Text) << r << " " << c;
            EXPECT_EQ(cell.ExportText, k.Export) << r << " " << c;
            EXPECT_EQ(cell.Align, k.Align) << r << " " << c;
            EXPECT_EQ(cell.Bold, k.Bold) << r << " " << c;
            EXPECT_EQ(cell.Span, again ? 2 : 1);
        }
    // Kinds cycle through 0, 1 and 2 by row, and 299 % 3 is 2.
    EXPECT_EQ(t.Rows[299].Kind, 2);
    const TReportTable copy = t;
    EXPECT_EQ(ReportTableToCsv(copy), ReportTableToCsv(t));
    EXPECT_NE(ReportTableToHtml(t).find(longerText), std::string::npos);
}

TEST(ReportTable, BorderModesFrameHeadingsDataOrNothing) {
    struct {
        // Two rows of two cells: mode 0 frames both rows (4 cells), mode 1 the heading row only
        // (2), mode 2 none.
        int32_t Mode;
        size_t HtmlFrames, RtfFrames;
    } cases[] = {{0, 4, 4}, {1, 2, 2}, {2, 0, 0}};
    for (const auto& c : cases) {
        const TReportTable t = SmallTable(c.Mode);
        const std::string html = ReportTableToHtml(t);
        EXPECT_EQ(Count(html, "border:0.5pt solid #000000;"), c.HtmlFrames) << c.Mode;
        // A cell has either the frame or no border, so the two counts must add up to the four
        // cells.
        EXPECT_EQ(Count(html, "border:none;"), 4 - c.HtmlFrames) << c.Mode;
        EXPECT_EQ(Count(ReportTableToRtf(t, {}, false), "\\clbrdrt"), c.RtfFrames) << c.Mode;
        EXPECT_EQ(IsReportRowFramed(t, 0), c.Mode != 2);
        EXPECT_EQ(IsReportRowFramed(t, 1), c.Mode == 0);
    }
}

TEST(ReportTable, HungarianNumbersAndTextsThatOnlyLookLikeNumbers) {
    // A number may have a minus, groups of three digits parted by single spaces, a decimal comma
    // with digits after it and a closing percent sign. Spaces must group the whole integer part:
    // 999 000 passes, 12 34 and 1234 567 do not. A leading zero is allowed only as the entire
    // integer part, as in 0,5.
    struct {
        const char* Text;
        bool Number;
    } cases[] = {{"1 234 567,89", true}, {"-12,5%", true},    {"1234", true},    {"0", true},
                 {"0,5", true},          {"12%", true},       {"999 000", true}, {"12 34", false},
                 {"123/4", false},       {"", false},         {"-", false},      {"05", false},
                 {"0 123", false},       {"1234 567", false}, {"1,", false},     {"1.5", false},
                 {"1  234", false},      {"1,2a", false},     {"%", false},      {"12 345 m²", false}};
    for (const auto& c : cases) EXPECT_EQ(IsNumberText(c.Text), c.Number) << c.Text;

    TReportTable t(3, 0);
    const int32_t r = AddReportRow(t, rkData);
    SetReportCell(t, r, 0, "123/4", caLeft, false);
    SetReportCell(t, r, 1, "1 234,56", caLeft, false);
    SetReportCell(t, r, 2, "12%", caLeft, false);
    const std::string html = ReportTableToHtml(t);
    EXPECT_EQ(Count(html, "sdnum=\"1033;0;@\""), 1u);
    EXPECT_EQ(Count(html, "mso-number-format"), 1u);
    EXPECT_EQ(RtfCellText("123/4"), "{\\lang1024 1}{\\lang1038 23/4}");
    EXPECT_EQ(RtfCellText("1 234,56"), "1\\~234,56");
    EXPECT_EQ(RtfCellText("12%"), "12%");
    EXPECT_EQ(RtfCellText("szántó"), "sz\\u225?nt\\u243?");
    EXPECT_EQ(RtfCellText("7"), "7");

    // A unit after the digits makes the cell a text, so it gets the text marks, yet its spaces
    // after digits still become non-breaking.
    SetReportCell(t, r, 0, "12 345 m²", caLeft, false);
    EXPECT_NE(ReportTableToHtml(t).find(
                  "sdnum=\"1033;0;@\" style=\"padding:0 4pt;font-size:10pt;white-space:nowrap;"
                  "text-align:left;font-weight:normal;border:0.5pt solid #000000;"
                  "mso-number-format:'\\@';\">12&nbsp;345&nbsp;m²</td>"),
              std::string::npos);
    EXPECT_EQ(RtfCellText("12 345 m²"), "{\\lang1024 1}{\\lang1038 2\\~345\\~m\\u178?}");
}

TEST(ReportTable, EscapesOfHtmlAndRtf) {
    EXPECT_EQ(HtmlEscape("a&b<c>\"d\" &amp;"), "a&amp;b&lt;c&gt;&quot;d&quot; &amp;amp;");
    // Only a space that follows a digit is replaced; the one between a and b stays. The literal is
    // cut after each A0 because a following 2 or a would be read as another hex digit of the
    // escape.
    EXPECT_EQ(BindDigitSpaces("1 2 a b"), "1\xC2\xA0"
                                          "2\xC2\xA0"
                                          "a b");
    EXPECT_EQ(RtfEscape("{a\\b}\tő\xC2\xA0"
                        "€"),
              "\\{a\\\\b\\}\t\\u337?\\~\\u8364?");
    // The escape takes a signed 16-bit number: 65313 - 65536 = -223.
    EXPECT_EQ(RtfEscape("\xEF\xBC\xA1"), "\\u-223?");                // U+FF21 is above 32767
    EXPECT_EQ(RtfEscape("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?"); // one escape per surrogate
    // Right edge of column 3, counted from 0: 10 + 20, then 1000 for each of the two columns
    // without a width.
    EXPECT_EQ(RtfCellRight({10, 20}, 3), 2030);
}

TEST(ReportTable, CsvQuotesAndTabTextFlattensWhatWouldBreakTheirRows) {
    TReportTable t(4, 2);
    const int32_t r = AddReportRow(t, rkData);
    SetReportCell(t, r, 0, "a;b", caLeft, false);
    SetReportCell(t, r, 1, "mond \"x\"", caLeft, false);
    SetReportCell(t, r, 2, "tab\there\nsor", caLeft, false);
    SetReportCell(t, r, 3, "csak\rCR", caLeft, false, "");
    // A semicolon, a quote or a line feed puts the CSV field in quotes, with inner quotes doubled;
    // a lone carriage return does not. Tab text has no quoting, so there the tab and the line feed
    // turn into spaces.
    EXPECT_EQ(ReportTableToCsv(t), "\"a;b\";\"mond \"\"x\"\"\";\"tab\there\nsor\";csak\rCR\r\n");
    EXPECT_EQ(ReportTableToText(t), "a;b\tmond \"x\"\ttab here sor\tcsak\rCR\r\n");

    // The export text goes only to the delimited outputs.
    SetReportCell(t, r, 0, "12 345,6", caRight, false, "12345.6");
    // Eight bytes take in the separator, which shows that nothing follows the export text in its
    // field.
    EXPECT_EQ(ReportTableToText(t).substr(0, 8), "12345.6\t");
    EXPECT_EQ(ReportTableToCsv(t).substr(0, 8), "12345.6;");
    EXPECT_NE(ReportTableToHtml(t).find("12&nbsp;345,6"), std::string::npos);
    EXPECT_EQ(ReportTableToHtml(t).find("12345.6"), std::string::npos);
    EXPECT_NE(ReportTableToRtf(t, {}, false).find("12\\~345,6"), std::string::npos);
    EXPECT_EQ(ReportTableToRtf(t, {}, false).find("12345.6"), std::string::npos);
}

TEST(ReportTable, EmptyTableGivesBareFrames) {
    const TReportTable t(3, 0);
    EXPECT_EQ(ReportTableToHtml(t), "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" "
                                    "style=\"border-collapse:collapse;font-size:10pt\"></table>");
    EXPECT_EQ(ReportTableToText(t), "");
    EXPECT_EQ(ReportTableToCsv(t), "");
    // Even without rows the RTF keeps its header and closing paragraph.
    EXPECT_EQ(ReportTableToRtf(t, {}, false),
              "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}\r\n"
              "\\pard\\plain\\f0\\fs20\\par}");
}

TEST(ReportTable, ClipboardHtmlOffsetsAreBytePositions) {
    // An empty fragment, then ones whose letters take two to four bytes. The last has 3 characters
    // but 8 bytes, so offsets counted in characters would fail.
    for (const std::string& fragment :
         {std::string(), std::string("<table><tr><td>árvíztűrő ő</td></tr></table>"), std::string("€ 😀")}) {
        const std::string s = ReportHtmlClipboard(fragment);
        // Reads the ten digits behind a header key. The colon is part of the search, so the marker
        // comments further down cannot match.
        auto number = [&s](const std::string& key) {
            const size_t p = s.find(key + ":");
            return std::stoll(s.substr(p + key.size() + 1, 10));
        };
        EXPECT_EQ(s.find("StartFragment:"), 55u);
        EXPECT_EQ(size_t(number("StartHTML")), s.find("<html>"));
        // The header has the same length for all three fragments, so the HTML starts at 105 each
        // time.
        EXPECT_EQ(size_t(number("StartHTML")), 105u);
        // The start offset lies behind its 20-byte marker and the end offset in front of the
        // other, so the range between them is exactly the fragment.
        EXPECT_EQ(size_t(number("StartFragment")), s.find("<!--StartFragment-->") + 20);
        EXPECT_EQ(size_t(number("EndFragment")), s.find("<!--EndFragment-->"));
        EXPECT_EQ(size_t(number("EndHTML")), s.size());
        EXPECT_EQ(s.substr(size_t(number("StartFragment")), fragment.size()), fragment);
        EXPECT_EQ(s.substr(s.size() - 14), "</body></html>");
    }
}
