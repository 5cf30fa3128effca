#pragma once
// Report tables: rows of framed cells that every report window builds once and hands to the
// outputs (clipboard as rich text, HTML and plain text, or as a picture). The table itself is
// complete; the two clipboard outputs are not built yet: they put nothing on the clipboard and
// answer false, so callers can tell the user.
#include <cstdint>
#include <string>
#include <vector>

enum TCellAlign : int32_t { caLeft = 0, caCenter = 1, caRight = 2 };

struct TReportCell {
    std::string Text;
    TCellAlign Align = caLeft;
    bool Bold = false;
    std::string Second; // a second, smaller line
    int32_t Span = 1;   // columns covered
};

struct TReportRow {
    int32_t Kind = 1; // 0 heading row (bold), 1 ordinary row
    std::vector<TReportCell> Cells;
};

class TReportTable {
public:
    // borderMode 0: every cell framed. At least one column.
    TReportTable(int32_t columnCount, int32_t borderMode);
    std::string Title;
    int32_t ColumnCount;
    int32_t BorderMode;
    std::vector<TReportRow> Rows;
};

// Appends a row of empty cells and returns its index.
int32_t AddReportRow(TReportTable& table, int32_t kind);
// Cells outside the table are ignored.
void SetReportCell(TReportTable& table, int32_t row, int32_t col, const std::string& text, TCellAlign align,
                   bool bold, const std::string& second = "", int32_t span = 1);
// Not built yet: false, the clipboard is left as it is.
bool CopyReportToClipboard(const TReportTable& table);
bool CopyReportPicture(const TReportTable& table);
