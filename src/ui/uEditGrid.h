#pragma once
// The editable string grid of the template dialogs (the list windows' large read-mostly grids are
// uStringGrid's): every cell a text, the header counted as row 0 and data
// rows from 1, as the old forms' grids were, so row arithmetic reads the same. A column is a text
// column, a pick list (an editable drop-down of the column's list), a check box whose text is "1"
// or "0", a cell with a button (OnButtonClick) or read-only. Each data row carries an integer tag.
#include "ui/uEditTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum TGridColKind : int { gcText, gcPick, gcCheck, gcButton, gcReadOnly };

class TStringGridDelegate;

class TStringGrid : public TEditTable {
    Q_OBJECT
public:
    explicit TStringGrid(QWidget* parent = nullptr);

    // Columns with these titles (and kinds gcText); the data rows are kept.
    void SetColumns(const std::vector<std::string>& titles);
    void SetColKind(int col, TGridColKind kind);
    TGridColKind ColKind(int col) const;
    void SetPickList(int col, std::vector<std::string> items);
    const std::vector<std::string>& PickList(int col) const;

    // The header row included: 1 for a grid without data rows.
    int RowCount() const;
    // n below 1 counts as 1; new rows are empty with tag 0.
    void SetRowCount(int n);
    int ColCount() const;

    // Row 0 is the header; a cell outside the grid reads "" and is not written.
    std::string Cell(int col, int row) const;
    void SetCell(int col, int row, const std::string& text);
    int64_t RowTag(int row) const;
    void SetRowTag(int row, int64_t tag);

    // The current data row, 0 when none; SetRow(0) clears it.
    int Row() const;
    void SetRow(int row);
    // Appends an empty row and returns its number.
    int AppendRow();
    void DeleteRow(int row);
    // Moves a data row with its tag; the current row follows it.
    void MoveRow(int from, int to);
    // Writes the text of an open cell editor into its cell and closes it.
    void EndEdit();

    // The button of a gcButton cell was pressed (column, data row).
    std::function<void(int col, int row)> OnButtonClick;

private:
    friend class TStringGridDelegate;
    QTableWidgetItem* EnsureItem(int col, int qtRow);
    std::vector<TGridColKind> Kinds;
    std::vector<std::vector<std::string>> PickLists;
    TStringGridDelegate* Delegate;
};

// The items as Qt strings, for combo boxes fed from a pick list.
QStringList ToQStringList(const std::vector<std::string>& items);
