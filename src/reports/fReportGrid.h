#pragma once
// The grid of a report window: a table view that reads its report table through a model, cell by
// cell as they are drawn, so that a report of a million rows shows at once and costs no more than
// the table itself. Heading rows and bold cells are bold, alignment follows the cells, spanning
// cells run over their covered cells, spacer rows are half a row high, and every column is as
// wide as its widest single cell.
#include "reports/uReportTable.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QFontMetrics>
#include <QTableView>

#include <string>
#include <string_view>
#include <unordered_map>

// The cells of a report table as a Qt table model; the table is not owned.
class TReportGridModel : public QAbstractTableModel {
public:
    explicit TReportGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    // Replaces the table in one reset; nullptr shows one empty cell.
    void SetTable(const TReportTable* table);
    const TReportTable* Table() const { return FTable; }
    void SetFont(const QFont& font);
    // Row 0, a heading row, is also offered as the header's captions.
    void SetHeadingInHeader(bool on);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    const TReportTable* FTable = nullptr;
    QFont FBold;
    bool FHeadingInHeader = false;
};

// The look of one grid cell: bold for a bold cell or a heading row; the cell's alignment, but a
// spanning cell always from the left, so that its text runs over the covered cells to its right.
struct TReportCellLook {
    bool Bold = false;
    Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter;
};
TReportCellLook PrepareReportCellCanvas(const TReportTable* table, int32_t col, int32_t row);

// Widths of report texts in one font, each distinct text measured once. Texts that differ only in
// their digits are measured as one when the font sets its digits in one width with no kerning
// against the characters around them (tabular figures, as report fonts have): a whole column of
// coordinates then costs a few measurements. Each character is checked against the digits the
// first time it stands in a text with digits.
class TReportTextWidths {
public:
    explicit TReportTextWidths(const QFont& font);
    int32_t Width(std::string_view text);

private:
    bool DigitsAlike();
    bool AlikeBesideDigits(char32_t ch);
    int32_t Measure(std::string_view text);

    QFontMetrics FMetrics;
    QFontMetricsF FExact;
    int8_t FDigits = -1; // -1 unchecked, 0 digits differ, 1 alike
    std::unordered_map<char32_t, bool> FBesideDigits;
    std::unordered_map<std::string, int32_t> FWidths;
    std::string FKey;
};

class TReportGrid : public QTableView {
    Q_OBJECT
public:
    explicit TReportGrid(QWidget* parent = nullptr);

    // Shows the table (nullptr: one empty cell) and sizes the columns and spacer rows. The table
    // must stay as it is until the grid is given the next one.
    void SetTable(const TReportTable* table);
    const TReportTable* Table() const { return FModel->Table(); }
    TReportGridModel* Model() const { return FModel; }

    int rowCount() const { return FModel->rowCount(); }
    int columnCount() const { return FModel->columnCount(); }
    // The text the cell shows; empty outside the grid.
    std::string CellText(int row, int col) const;
    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int col);

signals:
    void currentCellChanged(int row, int col, int previousRow, int previousCol);
    void cellDoubleClicked(int row, int col);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Spans are given to the view for the rows around those in sight only: a report of a whole
    // map has hundreds of thousands of them.
    void SyncSpans();
    void SizeColumns();

    TReportGridModel* FModel;
    int32_t FSpanFirst = 0, FSpanEnd = 0; // rows whose spans the view holds
};
