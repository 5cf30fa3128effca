/*
 * Stores a report's cells compactly and writes the table as HTML, RTF, tab-separated text and CSV.
 * AddReportRow and SetReportCell fill it: a cell is a small slot holding an offset into one shared
 * text buffer, and reading a cell puts its value together on demand. The writers go row by row,
 * step over the columns a spanning cell covers and append to a TTextSink, calling Pump after each
 * row and stopping when it returns false. Collected runs such a writer into a string for callers
 * that want the whole text.
 */
#include "reports/uReportTable.h"

#include "model/uErrors.h"
#include "model/uText.h"
#include "model/uVersion.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace {
const char* const Crlf = "\r\n";
// The no-break space U+00A0 in UTF-8.
const char* const Nbsp = "\xC2\xA0";

const char* AlignName(TCellAlign a) {
    return a == caCenter ? "center" : a == caRight ? "right" : "left";
}

// Takes one UTF-16 unit, so a character outside the basic plane comes as two calls and is written
// as two escapes.
void RtfEscapeUnit(std::string& out, char16_t u) {
    if (u == u'\\' || u == u'{' || u == u'}') {
        out += '\\';
        out += static_cast<char>(u);
    } else if (u == 0xA0) {
        out += "\\~";
    } else if (u < 128) {
        out += static_cast<char>(u);
    } else {
        out += "\\u" + std::to_string(u < 32768 ? int32_t(u) : int32_t(u) - 65536) + "?";
    }
}

// HtmlEscape of BindDigitSpaces with every no-break space as "&nbsp;", in one pass.
void AppendHtmlText(std::string& out, std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        // Looks back at the source text, not at the output. In "1 234 567" both spaces are bound,
        // while the second of two spaces after a digit stays an ordinary one.
        if (ch == ' ' && i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') {
            out += "&nbsp;";
        } else if (ch == '\xC2' && i + 1 < s.size() && s[i + 1] == '\xA0') {
            out += "&nbsp;";
            // Steps over the second byte of the no-break space, which would otherwise be copied on
            // its own and break the UTF-8.
            ++i;
        } else {
            switch (ch) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += ch;
            }
        }
    }
}

std::u16string Utf16(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size())).toStdU16String();
}

// Tab text and CSV share the walk: every column gets a field, covered columns and spacer rows
// empty ones.
template <class F> void WriteDelimited(TTextSink& out, const TReportTable& t, char sep, F value) {
    // Refers to the sink's own buffer, so whatever Pump does to it between rows is seen here as
    // well.
    std::string& s = out.Text;
    for (size_t r = 0; r < t.Rows.size(); ++r) {
        const bool spacer = t.Rows.Kind(r) == rkSpacer;
        // The column where the next cell starts. In a table of four columns whose first cell spans
        // two, a CSV row reads a;;b;c, because column 1 differs from next and stays empty.
        int32_t next = 0;
        for (int32_t j = 0; j < t.ColCount; ++j) {
            if (j > 0) s += sep;
            if (spacer || j != next) continue;
            const TReportCell c = t.Rows.Cell(r, size_t(j));
            next = j + std::max(1, c.Span);
            // The export text, where a cell has one, replaces the displayed text in these two
            // formats only; HTML and RTF write the displayed one.
            value(s, c.ExportText.empty() ? c.Text : c.ExportText);
        }
        s += Crlf;
        if (!out.Pump(r + 1, t.Rows.size())) return;
    }
}

// The text an output makes into a string.
template <class F> std::string Collected(F write) {
    TTextSink sink;
    write(sink);
    return std::move(sink.Text);
}
} // namespace

TReportCell TReportCells::operator[](size_t col) const {
    return FRows->Cell(FRow, col);
}

TReportCell TReportCells::at(size_t col) const {
    if (col >= size()) throw std::out_of_range("TReportCells::at");
    return (*this)[col];
}

size_t TReportCells::size() const {
    return size_t(FRows->ColCount());
}

// The buffer starts with a single zero byte, which reads as a text of length 0. Offset 0 therefore
// means the empty text for a cell and a free entry in FRecent, and no stored text can begin there.
TReportRows::TReportRows(int32_t cols) : FCols(size_t(std::max(1, cols))), FTexts(1, '\0') {}

TReportRow TReportRows::at(size_t row) const {
    if (row >= size()) throw std::out_of_range("TReportRows::at");
    return (*this)[row];
}

TReportCell TReportRows::Cell(size_t row, size_t col) const {
    // Slots lie row after row, FCols to a row.
    const TSlot& s = FSlots[row * FCols + col];
    TReportCell c;
    // ReadText moves this offset past the text it reads, so the second call finds the export text
    // directly behind the first.
    size_t at = s.Texts;
    c.Text = ReadText(at);
    if (s.Export) c.ExportText = ReadText(at);
    c.Bold = s.Bold != 0;
    // Undoes the casts of SetReportCell in reverse order.
    c.Align = TCellAlign(int8_t(uint8_t(s.Align)));
    c.Span = int32_t(s.Span);
    return c;
}

void TReportRows::reserve(size_t rows, size_t textBytes) {
    FKinds.reserve(rows);
    FSlots.reserve(rows * FCols);
    FTexts.reserve(textBytes);
}

// The length in 7-bit groups, low group first, then the bytes.
void TReportRows::AppendText(std::string_view text) {
    // The loop tests its end only after writing, so a length of 0 still gives one byte. A length
    // of 300 is written as AC 02: the low seven bits 2C with the continuation bit set, then 300 >>
    // 7 = 2.
    for (size_t n = text.size();; n >>= 7) {
        FTexts += char(n < 0x80 ? n : (n & 0x7F) | 0x80);
        if (n < 0x80) break;
    }
    FTexts += text;
}

// Headings and captions come again for every polygon of a report: a short text that a cell had
// lately is shared; any other text is appended.
uint32_t TReportRows::StoreTexts(std::string_view text, std::string_view exportText) {
    if (text.empty() && exportText.empty()) return 0;
    // The 20 covers two length prefixes of at most ten bytes each. The check keeps every offset
    // within the 32 bits a slot has for it.
    if (FTexts.size() + text.size() + exportText.size() + 20 > std::numeric_limits<uint32_t>::max())
        throw EVelmError("A jelentés túl nagy: a cellák szövege meghaladja a 4 GB-ot.");
    uint32_t* recent = nullptr;
    // A cell with an export text needs both texts side by side, so such pairs are always appended
    // and never shared.
    if (exportText.empty() && text.size() <= 40) {
        if (FRecent.empty()) FRecent.assign(4096, 0);
        // The 32-bit FNV-1a hash; its low 12 bits choose one of the 4096 entries.
        uint32_t h = 2166136261u;
        for (const char ch : text) h = (h ^ uint8_t(ch)) * 16777619u;
        recent = &FRecent[h & 4095];
        size_t at = *recent;
        // Different texts can fall on the same entry, so the stored text itself is compared.
        // ReadText advances its argument, hence the copy in at, and the untouched *recent is
        // returned.
        if (at != 0 && ReadText(at) == text) return *recent;
    }
    const auto at = uint32_t(FTexts.size());
    AppendText(text);
    if (!exportText.empty()) AppendText(exportText);
    // The newest text takes over the entry. A text pushed out is merely stored again when it next
    // comes; the cells that already use it keep their offset.
    if (recent) *recent = at;
    return at;
}

// Returns a view into the buffer, which holds only until the next text is appended, as that may
// move the buffer. The offset must be one StoreTexts returned, or the one left by reading the text
// before it.
std::string_view TReportRows::ReadText(size_t& offset) const {
    size_t n = 0;
    for (int shift = 0;; shift += 7) {
        const auto b = uint8_t(FTexts[offset++]);
        n |= size_t(b & 0x7F) << shift;
        if (b < 0x80) break;
    }
    const std::string_view text(FTexts.data() + offset, n);
    offset += n;
    return text;
}

// TReportRows applies the same lower limit of 1 to its own column count, so ColCount and the slots
// per row agree even for zero or negative input.
TReportTable::TReportTable(int32_t colCount, int32_t borderMode)
    : ColCount(std::max(1, colCount)), BorderMode(borderMode), Rows(colCount) {}

int32_t AddReportRow(TReportTable& table, int32_t kind) {
    TReportRows& rows = table.Rows;
    rows.FKinds.push_back(kind);
    // Kinds and slots grow together, so there are always FCols slots for each kind; the index
    // arithmetic in Cell rests on this.
    rows.FSlots.resize(rows.FSlots.size() + rows.FCols);
    return static_cast<int32_t>(rows.size()) - 1;
}

void SetReportCell(TReportTable& table, int32_t row, int32_t col, std::string_view text, TCellAlign align,
                   bool bold, std::string_view exportText, int32_t span) {
    // A position outside the table is ignored without an error.
    if (row < 0 || row >= ReportRowCount(table) || col < 0 || col >= table.ColCount) return;
    TReportRows& rows = table.Rows;
    TReportRows::TSlot& c = rows.FSlots[size_t(row) * rows.FCols + size_t(col)];
    // The buffer only grows: setting a cell a second time leaves its earlier text there unused.
    c.Texts = rows.StoreTexts(text, exportText);
    c.Export = exportText.empty() ? 0 : 1;
    c.Align = uint8_t(int8_t(align));
    c.Bold = bold ? 1 : 0;
    // Keeps a cell within its row: in a table of five columns a span of 9 at column 3 becomes 2.
    // The writers step by this value and rely on it never passing the last column.
    c.Span = uint32_t(std::clamp(span, 1, std::min(table.ColCount - col, TReportRows::MaxSpan)));
}

int32_t ReportRowCount(const TReportTable& table) {
    return static_cast<int32_t>(table.Rows.size());
}

bool IsReportCellStart(const TReportTable& table, int32_t row, int32_t col) {
    if (row < 0 || row >= ReportRowCount(table) || col < 0 || col >= table.ColCount) return false;
    // Jumps from cell start to cell start. If the first cell spans two columns, c goes from 0 to
    // 2, so column 1 gives false and column 2 gives true.
    int32_t c = 0;
    while (c < col) c += std::max(1, table.Rows.Span(size_t(row), size_t(c)));
    return c == col;
}

bool IsReportRowFramed(const TReportTable& table, int32_t row) {
    if (row < 0 || row >= ReportRowCount(table)) return false;
    const int32_t kind = table.Rows.Kind(size_t(row));
    // Mode 0 frames every row except spacers, mode 1 only the headings, and other values frame
    // nothing.
    return kind != rkSpacer && (table.BorderMode == 0 || (table.BorderMode == 1 && kind == rkHeading));
}

bool IsReportCellBold(const TReportTable& table, int32_t row, int32_t col) {
    if (row < 0 || row >= ReportRowCount(table) || col < 0 || col >= table.ColCount) return false;
    return table.Rows.Kind(size_t(row)) == rkHeading || table.Rows.Cell(size_t(row), size_t(col)).Bold;
}

std::string HtmlEscape(std::string_view s) {
    return EscapeMarkupChars(s);
}

std::string BindDigitSpaces(std::string_view s) {
    std::string r;
    r.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == ' ' && i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9')
            r += Nbsp;
        else
            r += s[i];
    }
    return r;
}

// Accepts an optional minus, digits either ungrouped or in groups of three separated by spaces, a
// decimal comma with digits after it, and a closing percent sign: "-1 234,50" and "12%" pass,
// "123/4" and "12.5" do not. The HTML and RTF writers use it to tell which cells must be protected
// as text.
bool IsNumberText(std::string_view s) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!s.empty() && s.back() == '%') s.remove_suffix(1);
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    if (s.empty() || !digit(s[0])) return false;
    // A leading zero is allowed only as "0" or before the comma, as in "0,5". Something like 012
    // is an identifier, and read as a number it would lose its zero.
    if (s[0] == '0' && s.size() > 1 && s[1] != ',') return false;
    size_t i = 0;
    int32_t group = 0;
    bool spaced = false;
    for (; i < s.size() && s[i] != ','; ++i) {
        if (digit(s[i])) {
            ++group;
        } else if (s[i] == ' ') {
            // The first group may have one to three digits, later ones exactly three: "12 345"
            // passes this test, "1234 567" fails.
            if (spaced ? group != 3 : (group < 1 || group > 3)) return false;
            spaced = true;
            group = 0;
        } else {
            return false;
        }
    }
    // The last group has no space after it to trigger the test above, so it is checked here: "1
    // 23" fails.
    if (spaced && group != 3) return false;
    if (i == s.size()) return true;
    // A comma at the very end, as in "12,", is refused.
    if (i + 1 == s.size()) return false;
    return std::all_of(s.begin() + long(i) + 1, s.end(), digit);
}

std::string RtfEscape(std::string_view s) {
    std::string r;
    for (char16_t u : Utf16(s)) RtfEscapeUnit(r, u);
    return r;
}

std::string RtfCellText(std::string_view s) {
    const std::string t = BindDigitSpaces(s);
    const std::u16string u = Utf16(t);
    const bool hasDigit = std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The number test looks at s and not at t, because the bound spaces in t would make "1 234"
    // fail it. Numbers, texts without digits and single characters need no language switch.
    if (!hasDigit || IsNumberText(s) || u.size() < 2) return RtfEscape(t);
    // The first character in no language keeps a word processor from reading a parcel number such
    // as 123/4 as a date or a fraction.
    std::string r = "{\\lang1024 ";
    // For 123/4 the first group holds just the 1 and the second one 23/4.
    RtfEscapeUnit(r, u[0]);
    r += "}{\\lang1038 ";
    for (size_t i = 1; i < u.size(); ++i) RtfEscapeUnit(r, u[i]);
    return r + "}";
}

// RTF places a cell by its right edge counted from the start of the row, hence the running sum.
// Missing widths count as 1000: with widths 500 and 700, column 2 ends at 2200.
int32_t RtfCellRight(const std::vector<int32_t>& widths, int32_t k) {
    int32_t sum = 0;
    for (int32_t i = 0; i <= k; ++i) sum += size_t(i) < widths.size() ? widths[size_t(i)] : 1000;
    return sum;
}

void WriteReportHtml(TTextSink& out, const TReportTable& t) {
    std::string& s = out.Text;
    s += "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" "
         "style=\"border-collapse:collapse;font-size:10pt\">";
    // The styles differ only by alignment, weight, frame and text flag: each is built once.
    std::array<std::string, 24> styles;
    // The loop reuses the styles array across rows; its 24 entries are three alignments times
    // eight combinations of the flags.
    for (size_t r = 0; r < t.Rows.size(); ++r) {
        const int32_t kind = t.Rows.Kind(r);
        s += "<tr>";
        if (kind == rkSpacer) {
            s += "<td colspan=\"" + std::to_string(t.ColCount) +
                 "\" style=\"padding:0;font-size:10pt;border:none\">&nbsp;</td>";
        } else {
            const bool framed = IsReportRowFramed(t, int32_t(r));
            const char* tag = kind == rkHeading ? "th" : "td";
            for (int32_t c = 0; c < t.ColCount;) {
                const TReportCell cell = t.Rows.Cell(r, size_t(c));
                const int32_t span = std::max(1, cell.Span);
                const bool bold = cell.Bold || kind == rkHeading;
                // Marks cells a spreadsheet should take as text when pasted, so that 123/4 does
                // not turn into a date; numbers stay free to be calculated with.
                const bool asText = !cell.Text.empty() && !IsNumberText(cell.Text);
                // The clamp keeps the index below inside the array: right-aligned, bold, framed
                // and text gives 16 + 4 + 2 + 1 = 23, the last entry.
                const int32_t align = std::clamp(int32_t(cell.Align), 0, 2);
                std::string& style =
                    styles[size_t(align * 8 + (bold ? 4 : 0) + (framed ? 2 : 0) + (asText ? 1 : 0))];
                if (style.empty()) {
                    style = std::string("padding:0 4pt;font-size:10pt;white-space:nowrap;text-align:") +
                            AlignName(TCellAlign(align)) + ";";
                    style += bold ? "font-weight:bold;" : "font-weight:normal;";
                    style += framed ? "border:0.5pt solid #000000;" : "border:none;";
                    if (asText) style += "mso-number-format:'\\@';";
                }
                s += '<';
                s += tag;
                s += " nowrap";
                if (span > 1) s += " colspan=\"" + std::to_string(span) + "\"";
                if (asText) s += " sdnum=\"1033;0;@\"";
                s += " style=\"";
                s += style;
                s += "\">";
                // A no-break space gives an empty cell a line of text, so it keeps its height.
                if (cell.Text.empty())
                    s += "&nbsp;";
                else
                    AppendHtmlText(s, cell.Text);
                s += "</";
                s += tag;
                s += '>';
                c += span;
            }
        }
        s += "</tr>";
        if (!out.Pump(r + 1, t.Rows.size())) return;
    }
    s += "</table>";
}

void WriteReportHtmlDocument(TTextSink& out, const TReportTable& t) {
    std::string& s = out.Text;
    s += "<!DOCTYPE html>";
    s += Crlf;
    s += "<html><head><meta charset=\"utf-8\">";
    s += Crlf;
    s += std::string("<!-- Created with VELM | ") + AppWebSite + " -->";
    s += Crlf;
    // The title is free text and has to be escaped like the cells.
    s += "<title>" + HtmlEscape(t.Title) + "</title>" + Crlf;
    s += std::string("</head>") + Crlf;
    s += std::string("<body style=\"font-family:Arial,sans-serif\">") + Crlf;
    WriteReportHtml(out, t);
    out.Text += Crlf;
    out.Text += std::string("</body></html>") + Crlf;
}

void WriteReportText(TTextSink& out, const TReportTable& t) {
    WriteDelimited(out, t, '\t', [](std::string& s, std::string_view v) {
        // Tabs and line feeds inside a value would be read as a new column or row, so they become
        // spaces.
        for (const char ch : v) s += ch == '\t' || ch == '\n' ? ' ' : ch;
    });
}

void WriteReportCsv(TTextSink& out, const TReportTable& t) {
    WriteDelimited(out, t, ';', [](std::string& s, std::string_view v) {
        // Only values holding a separator, a quote or a line feed are quoted. Inside the quotes a
        // quote is doubled, so 5" is written as "5""".
        if (v.find_first_of(";\"\n") == std::string_view::npos) {
            s += v;
            return;
        }
        s += '"';
        for (const char ch : v) s += ch == '"' ? std::string_view("\"\"") : std::string_view(&ch, 1);
        s += '"';
    });
}

void WriteReportRtf(TTextSink& out, const TReportTable& t, const std::vector<int32_t>& widths,
                    bool leadingParagraph) {
    std::string& s = out.Text;
    s += "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}";
    s += Crlf;
    if (leadingParagraph) s += std::string("\\pard\\plain\\f0\\fs20\\par") + Crlf;
    for (size_t r = 0; r < t.Rows.size(); ++r) {
        const int32_t kind = t.Rows.Kind(r);
        s += "\\trowd\\trgaph45\\trleft0";
        if (kind == rkSpacer) {
            // A spacer is a single low cell reaching over the whole table width, with its own
            // small font size, since larger text would push the row higher.
            s += "\\trrh200\\cellx" + std::to_string(RtfCellRight(widths, t.ColCount - 1)) +
                 "\\pard\\intbl\\plain\\f0\\fs8\\cell\\row" + Crlf;
        } else {
            const bool framed = IsReportRowFramed(t, int32_t(r));
            // RTF wants all cell edges of a row before the first content, so the row is walked
            // twice. Both loops must step by the same spans, or contents would land in the wrong
            // cells.
            for (int32_t c = 0; c < t.ColCount;) {
                const int32_t span = std::max(1, t.Rows.Span(r, size_t(c)));
                if (framed)
                    s +=
                        "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr"
                        "\\brdrs\\brdrw10";
                // The right edge of a spanning cell is that of its last covered column, c + span -
                // 1.
                s += "\\clvertalc\\cellx" + std::to_string(RtfCellRight(widths, c + span - 1));
                c += span;
            }
            s += Crlf;
            for (int32_t c = 0; c < t.ColCount;) {
                const TReportCell cell = t.Rows.Cell(r, size_t(c));
                const bool bold = cell.Bold || kind == rkHeading;
                // Resets paragraph and character formatting for every cell, so nothing carries
                // over from the one before. The font size is in half points, 20 for 10 pt.
                s += "\\pard\\intbl\\plain\\f0\\fs20";
                // The space ends the control word and is not part of the cell's text.
                s += cell.Align == caCenter ? "\\qc " : cell.Align == caRight ? "\\qr " : "\\ql ";
                if (bold) s += "{\\b ";
                s += RtfCellText(cell.Text);
                if (bold) s += "}";
                s += std::string("\\cell") + Crlf;
                c += std::max(1, cell.Span);
            }
            s += std::string("\\row") + Crlf;
        }
        if (!out.Pump(r + 1, t.Rows.size())) return;
    }
    s += "\\pard\\plain\\f0\\fs20\\par}";
}

std::string ReportTableToHtml(const TReportTable& t) {
    return Collected([&](TTextSink& out) { WriteReportHtml(out, t); });
}

std::string ReportTableToHtmlDocument(const TReportTable& t) {
    return Collected([&](TTextSink& out) { WriteReportHtmlDocument(out, t); });
}

std::string ReportTableToText(const TReportTable& t) {
    return Collected([&](TTextSink& out) { WriteReportText(out, t); });
}

std::string ReportTableToCsv(const TReportTable& t) {
    return Collected([&](TTextSink& out) { WriteReportCsv(out, t); });
}

std::string ReportTableToRtf(const TReportTable& t, const std::vector<int32_t>& widths,
                             bool leadingParagraph) {
    return Collected([&](TTextSink& out) { WriteReportRtf(out, t, widths, leadingParagraph); });
}

// Wraps the fragment in the envelope of the Windows HTML clipboard format, whose header gives byte
// offsets counted from its own first character.
std::string ReportHtmlClipboard(std::string_view fragment) {
    const std::string before =
        std::string("<html><head><meta charset=\"utf-8\"></head><body>") + Crlf + "<!--StartFragment-->";
    const std::string after = std::string("<!--EndFragment-->") + Crlf + "</body></html>";
    // The header is always 105 bytes long because its four numbers are padded to ten digits. The
    // page start takes 69 bytes, so the fragment begins at 174; one of 100 bytes ends at 274, and
    // the 34 closing bytes bring EndHTML to 308. A change to the header text must change this
    // number too.
    const long long h = 105, f = static_cast<long long>(fragment.size());
    const long long startFragment = h + static_cast<long long>(before.size());
    const long long endFragment = startFragment + f;
    const long long endHtml = endFragment + static_cast<long long>(after.size());
    char header[160];
    std::snprintf(header, sizeof header,
                  "Version:0.9\r\nStartHTML:%.10lld\r\nEndHTML:%.10lld\r\nStartFragment:%.10lld\r\n"
                  "EndFragment:%.10lld\r\n",
                  h, endHtml, startFragment, endFragment);
    std::string s;
    s.reserve(size_t(endHtml));
    // The pieces must follow in just this order, as the offsets were added up from their lengths.
    s.append(header).append(before).append(fragment).append(after);
    return s;
}
