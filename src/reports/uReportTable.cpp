#include "reports/uReportTable.h"

#include <algorithm>

TReportTable::TReportTable(int32_t columnCount, int32_t borderMode)
    : ColumnCount(std::max(1, columnCount)), BorderMode(borderMode) {}

int32_t AddReportRow(TReportTable& table, int32_t kind) {
    TReportRow row;
    row.Kind = kind;
    row.Cells.resize(static_cast<size_t>(table.ColumnCount));
    table.Rows.push_back(std::move(row));
    return static_cast<int32_t>(table.Rows.size()) - 1;
}

void SetReportCell(TReportTable& table, int32_t row, int32_t col, const std::string& text, TCellAlign align,
                   bool bold, const std::string& second, int32_t span) {
    if (row < 0 || row >= static_cast<int32_t>(table.Rows.size()) || col < 0 || col >= table.ColumnCount)
        return;
    TReportCell& c = table.Rows[static_cast<size_t>(row)].Cells[static_cast<size_t>(col)];
    c.Text = text;
    c.Align = align;
    c.Bold = bold;
    c.Second = second;
    c.Span = std::max(1, span);
}

bool CopyReportToClipboard(const TReportTable&) {
    return false;
}

bool CopyReportPicture(const TReportTable&) {
    return false;
}
