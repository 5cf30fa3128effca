#include "reports/uReportTable.h"

#include "model/uText.h"
#include "model/uVersion.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {
const char* const Crlf = "\r\n";
const char* const Nbsp = "\xC2\xA0";

const TReportCell* CellAt(const TReportTable& t, size_t row, int32_t col) {
    return &t.Rows[row].Cells[static_cast<size_t>(col)];
}

const char* AlignName(TCellAlign a) {
    return a == caCenter ? "center" : a == caRight ? "right" : "left";
}

std::string ReplaceAll(std::string s, std::string_view from, std::string_view to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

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
        if (ch == ' ' && i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') {
            out += "&nbsp;";
        } else if (ch == '\xC2' && i + 1 < s.size() && s[i + 1] == '\xA0') {
            out += "&nbsp;";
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
template <class F> std::string DelimitedText(const TReportTable& t, char sep, F value) {
    std::string s;
    for (size_t r = 0; r < t.Rows.size(); ++r) {
        const TReportRow& row = t.Rows[r];
        int32_t next = 0;
        for (int32_t j = 0; j < t.ColCount; ++j) {
            if (j > 0) s += sep;
            if (row.Kind == rkSpacer || j != next) continue;
            const TReportCell& c = *CellAt(t, r, j);
            next = j + std::max(1, c.Span);
            s += value(c.ExportText.empty() ? c.Text : c.ExportText);
        }
        s += Crlf;
    }
    return s;
}
} // namespace

TReportTable::TReportTable(int32_t colCount, int32_t borderMode)
    : ColCount(std::max(1, colCount)), BorderMode(borderMode) {}

int32_t AddReportRow(TReportTable& table, int32_t kind) {
    TReportRow row;
    row.Kind = kind;
    row.Cells.resize(static_cast<size_t>(table.ColCount));
    table.Rows.push_back(std::move(row));
    return static_cast<int32_t>(table.Rows.size()) - 1;
}

void SetReportCell(TReportTable& table, int32_t row, int32_t col, const std::string& text, TCellAlign align,
                   bool bold, const std::string& exportText, int32_t span) {
    if (row < 0 || row >= ReportRowCount(table) || col < 0 || col >= table.ColCount) return;
    TReportCell& c = table.Rows[static_cast<size_t>(row)].Cells[static_cast<size_t>(col)];
    c.Text = text;
    c.ExportText = exportText;
    c.Align = align;
    c.Bold = bold;
    c.Span = std::clamp(span, 1, table.ColCount - col);
}

int32_t ReportRowCount(const TReportTable& table) {
    return static_cast<int32_t>(table.Rows.size());
}

bool IsReportCellStart(const TReportTable& table, int32_t row, int32_t col) {
    if (row < 0 || row >= ReportRowCount(table) || col < 0 || col >= table.ColCount) return false;
    int32_t c = 0;
    while (c < col) c += std::max(1, CellAt(table, size_t(row), c)->Span);
    return c == col;
}

bool IsReportRowFramed(const TReportTable& table, int32_t row) {
    if (row < 0 || row >= ReportRowCount(table)) return false;
    const int32_t kind = table.Rows[size_t(row)].Kind;
    return kind != rkSpacer && (table.BorderMode == 0 || (table.BorderMode == 1 && kind == rkHeading));
}

bool IsReportCellBold(const TReportTable& table, int32_t row, int32_t col) {
    if (row < 0 || row >= ReportRowCount(table) || col < 0 || col >= table.ColCount) return false;
    return table.Rows[size_t(row)].Kind == rkHeading || CellAt(table, size_t(row), col)->Bold;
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

bool IsNumberText(std::string_view s) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!s.empty() && s.back() == '%') s.remove_suffix(1);
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    if (s.empty() || !digit(s[0])) return false;
    if (s[0] == '0' && s.size() > 1 && s[1] != ',') return false;
    size_t i = 0;
    int32_t group = 0;
    bool spaced = false;
    for (; i < s.size() && s[i] != ','; ++i) {
        if (digit(s[i])) {
            ++group;
        } else if (s[i] == ' ') {
            if (spaced ? group != 3 : (group < 1 || group > 3)) return false;
            spaced = true;
            group = 0;
        } else {
            return false;
        }
    }
    if (spaced && group != 3) return false;
    if (i == s.size()) return true;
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
    if (!hasDigit || IsNumberText(s) || u.size() < 2) return RtfEscape(t);
    // The first character in no language keeps a word processor from reading a parcel number such
    // as 123/4 as a date or a fraction.
    std::string r = "{\\lang1024 ";
    RtfEscapeUnit(r, u[0]);
    r += "}{\\lang1038 ";
    for (size_t i = 1; i < u.size(); ++i) RtfEscapeUnit(r, u[i]);
    return r + "}";
}

int32_t RtfCellRight(const std::vector<int32_t>& widths, int32_t k) {
    int32_t sum = 0;
    for (int32_t i = 0; i <= k; ++i) sum += size_t(i) < widths.size() ? widths[size_t(i)] : 1000;
    return sum;
}

std::string ReportTableToHtml(const TReportTable& t) {
    std::string s = "<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\" "
                    "style=\"border-collapse:collapse;font-size:10pt\">";
    size_t cells = 0;
    for (const TReportRow& row : t.Rows) cells += row.Cells.size();
    s.reserve(s.size() + cells * 200);
    // The styles differ only by alignment, weight, frame and text flag: each is built once.
    std::array<std::string, 24> styles;
    for (size_t r = 0; r < t.Rows.size(); ++r) {
        const TReportRow& row = t.Rows[r];
        s += "<tr>";
        if (row.Kind == rkSpacer) {
            s += "<td colspan=\"" + std::to_string(t.ColCount) +
                 "\" style=\"padding:0;font-size:10pt;border:none\">&nbsp;</td>";
        } else {
            const bool framed = IsReportRowFramed(t, int32_t(r));
            const char* tag = row.Kind == rkHeading ? "th" : "td";
            for (int32_t c = 0; c < t.ColCount;) {
                const TReportCell& cell = *CellAt(t, r, c);
                const int32_t span = std::max(1, cell.Span);
                const bool bold = cell.Bold || row.Kind == rkHeading;
                const bool asText = !cell.Text.empty() && !IsNumberText(cell.Text);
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
    }
    return s + "</table>";
}

std::string ReportTableToHtmlDocument(const TReportTable& t) {
    std::string s = "<!DOCTYPE html>";
    s += Crlf;
    s += "<html><head><meta charset=\"utf-8\">";
    s += Crlf;
    s += std::string("<!-- Created with VELM | ") + AppWebSite + " -->";
    s += Crlf;
    s += "<title>" + HtmlEscape(t.Title) + "</title>" + Crlf;
    s += std::string("</head>") + Crlf;
    s += std::string("<body style=\"font-family:Arial,sans-serif\">") + Crlf;
    s += ReportTableToHtml(t) + Crlf;
    s += std::string("</body></html>") + Crlf;
    return s;
}

std::string ReportTableToText(const TReportTable& t) {
    return DelimitedText(
        t, '\t', [](const std::string& v) { return ReplaceAll(ReplaceAll(v, "\t", " "), "\n", " "); });
}

std::string ReportTableToCsv(const TReportTable& t) {
    return DelimitedText(t, ';', [](const std::string& v) {
        if (v.find_first_of(";\"\n") == std::string::npos) return v;
        return "\"" + ReplaceAll(v, "\"", "\"\"") + "\"";
    });
}

std::string ReportTableToRtf(const TReportTable& t, const std::vector<int32_t>& widths,
                             bool leadingParagraph) {
    std::string s = "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}";
    s += Crlf;
    if (leadingParagraph) s += std::string("\\pard\\plain\\f0\\fs20\\par") + Crlf;
    for (size_t r = 0; r < t.Rows.size(); ++r) {
        const TReportRow& row = t.Rows[r];
        s += "\\trowd\\trgaph45\\trleft0";
        if (row.Kind == rkSpacer) {
            s += "\\trrh200\\cellx" + std::to_string(RtfCellRight(widths, t.ColCount - 1)) +
                 "\\pard\\intbl\\plain\\f0\\fs8\\cell\\row" + Crlf;
            continue;
        }
        const bool framed = IsReportRowFramed(t, int32_t(r));
        for (int32_t c = 0; c < t.ColCount;) {
            const int32_t span = std::max(1, CellAt(t, r, c)->Span);
            if (framed)
                s += "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\b"
                     "rdrs"
                     "\\brdrw10";
            s += "\\clvertalc\\cellx" + std::to_string(RtfCellRight(widths, c + span - 1));
            c += span;
        }
        s += Crlf;
        for (int32_t c = 0; c < t.ColCount;) {
            const TReportCell& cell = *CellAt(t, r, c);
            const bool bold = cell.Bold || row.Kind == rkHeading;
            s += "\\pard\\intbl\\plain\\f0\\fs20";
            s += cell.Align == caCenter ? "\\qc " : cell.Align == caRight ? "\\qr " : "\\ql ";
            if (bold) s += "{\\b ";
            s += RtfCellText(cell.Text);
            if (bold) s += "}";
            s += std::string("\\cell") + Crlf;
            c += std::max(1, cell.Span);
        }
        s += std::string("\\row") + Crlf;
    }
    return s + "\\pard\\plain\\f0\\fs20\\par}";
}

std::string ReportHtmlClipboard(std::string_view fragment) {
    const std::string before =
        std::string("<html><head><meta charset=\"utf-8\"></head><body>") + Crlf + "<!--StartFragment-->";
    const std::string after = std::string("<!--EndFragment-->") + Crlf + "</body></html>";
    const long long h = 105, f = static_cast<long long>(fragment.size());
    const long long startFragment = h + static_cast<long long>(before.size());
    const long long endFragment = startFragment + f;
    const long long endHtml = endFragment + static_cast<long long>(after.size());
    char header[160];
    std::snprintf(header, sizeof header,
                  "Version:0.9\r\nStartHTML:%.10lld\r\nEndHTML:%.10lld\r\nStartFragment:%.10lld\r\n"
                  "EndFragment:%.10lld\r\n",
                  h, endHtml, startFragment, endFragment);
    return header + before + std::string(fragment) + after;
}
