#pragma once
// Report tables: rows of framed cells that every report window and result computation fills once
// and hands to the outputs. This unit holds the model and its text outputs (HTML, tab text, CSV,
// RTF and the clipboard's HTML envelope); pictures, clipboard and files are uReportPaint's.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum TCellAlign : int32_t { caLeft = 0, caCenter = 1, caRight = 2 };

struct TReportCell {
    std::string Text;       // display text; empty is an empty cell
    std::string ExportText; // when set, tab text and CSV write it instead (an unformatted number)
    bool Bold = false;
    TCellAlign Align = caLeft;
    int32_t Span = 1; // columns covered, at least 1
};

// Row kinds.
inline constexpr int32_t rkHeading = 0;
inline constexpr int32_t rkData = 1;
inline constexpr int32_t rkSpacer = 2;

struct TReportRow {
    int32_t Kind = rkData; // 0 heading (bold, framed in border modes 0 and 1), 1 data, 2 spacer
    std::vector<TReportCell> Cells;
};

class TReportTable {
public:
    // borderMode 0: every cell framed; 1: heading rows only; other: no frames. At least one column.
    TReportTable(int32_t colCount, int32_t borderMode);
    std::string Title;
    int32_t ColCount;
    int32_t BorderMode;
    std::vector<TReportRow> Rows;
};

// Appends a row of empty cells and returns its index.
int32_t AddReportRow(TReportTable& table, int32_t kind);
// Cells outside the table are ignored; the span is kept between 1 and the columns left.
void SetReportCell(TReportTable& table, int32_t row, int32_t col, const std::string& text, TCellAlign align,
                   bool bold, const std::string& exportText = "", int32_t span = 1);
int32_t ReportRowCount(const TReportTable& table);
// Walking the row from column 0 by each cell's span lands on col.
bool IsReportCellStart(const TReportTable& table, int32_t row, int32_t col);
// Framed: border mode 0, or 1 on a heading row.
bool IsReportRowFramed(const TReportTable& table, int32_t row);
bool IsReportCellBold(const TReportTable& table, int32_t row, int32_t col);

std::string ReportTableToHtml(const TReportTable& table);
std::string ReportTableToHtmlDocument(const TReportTable& table);
std::string ReportTableToText(const TReportTable& table);
std::string ReportTableToCsv(const TReportTable& table);
// widths: twips per column (a missing one counts 1000); leadingParagraph: an empty paragraph first.
std::string ReportTableToRtf(const TReportTable& table, const std::vector<int32_t>& widths,
                             bool leadingParagraph);
// The clipboard's "HTML Format" text around an HTML fragment, with byte offsets in its header.
std::string ReportHtmlClipboard(std::string_view fragment);

std::string HtmlEscape(std::string_view s);
// A space after a digit becomes a no-break space, so a grouped number and its unit stay together.
std::string BindDigitSpaces(std::string_view s);
// A number in Hungarian notation: blank-grouped thousands, decimal comma, optional sign and "%".
bool IsNumberText(std::string_view s);
std::string RtfEscape(std::string_view s);
std::string RtfCellText(std::string_view s);
int32_t RtfCellRight(const std::vector<int32_t>& widths, int32_t k);
