#pragma once
// The string grid of the list windows: a table model of text cells under one header row, shown in
// a QTableView. Data rows are counted from 0 here; the windows that keep the old grid arithmetic
// (the header as row 0) add one. Cells hold UTF-8 and are turned into Qt text only when shown, so
// a list of 100,000 rows costs one conversion per visible cell.
#include "ui/uEditTable.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

using TGridCells = std::vector<std::string>;

// A row of the rows to come (TStringGridModel::Rearrange): an old row kept or a new one, and its
// cells where they are new or changed.
struct TGridRowPlan {
    int Old = -1;          // the row's index before, -1 for a new row
    bool HasCells = false; // Cells replace the kept row's; a new row always has them
    TGridCells Cells;
};

class TStringGridModel : public QAbstractTableModel {
public:
    explicit TStringGridModel(QObject* parent = nullptr);

    // Replaces titles and rows in one reset; the column flags are kept when the count is the same.
    void Reset(std::vector<std::string> titles, std::vector<TGridCells> rows);
    void SetTitle(int col, const std::string& title);
    const std::string& Title(int col) const { return Titles[static_cast<size_t>(col)]; }
    const std::string& Cell(int row, int col) const;
    const TGridCells& Row(int row) const { return Rows[static_cast<size_t>(row)]; }
    void SetCell(int row, int col, const std::string& text);
    // In place, as SetCell: the current cell, the selection and an open editor stay (nothing is
    // told when the row reads as before).
    void SetRow(int row, TGridCells cells);
    // The rows become plan's, in its order, through row operations the view follows: old rows that
    // no entry keeps are removed, new ones inserted, kept rows rewritten where the entry has cells
    // and a new order laid out in place, so the current cell, the selection and the scroll place
    // stay with their rows. Each old row is kept at most once. Many scattered changes end in one
    // reset instead, which the view starts again from.
    void Rearrange(std::vector<TGridRowPlan> plan);
    int RowCount() const { return static_cast<int>(Rows.size()); }
    int ColCount() const { return static_cast<int>(Titles.size()); }
    void SetColumnReadOnly(int col, bool readOnly);
    bool IsColumnReadOnly(int col) const {
        return col >= 0 && col < ColCount() && ReadOnly[static_cast<size_t>(col)];
    }
    void SetColumnRightAligned(int col, bool right);

    // An edit of a cell: (column, data row, old text, new text); the handler may change the new
    // text, which the cell then shows. Without a handler the typed text is stored.
    std::function<void(int, int, const std::string&, std::string&)> OnValidateEntry;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    std::vector<std::string> Titles;
    std::vector<TGridCells> Rows;
    std::vector<bool> ReadOnly;
    std::vector<bool> RightAligned;
};

// The grid view: whole rows selected, several ranges with Ctrl and Shift, resizable columns.
class TStringGridView : public TKeepsCommittedCell<QTableView> {
public:
    explicit TStringGridView(QWidget* parent = nullptr);
    TStringGridModel* Model() const { return GridModel; }
    // Data rows (0-based, ascending, each once) of every selected range; empty without a range.
    std::vector<int> SelectedDataRows() const;
    // The current data row, -1 for none.
    int CurrentDataRow() const;
    void SetCurrentDataRow(int row);
    // A search box's row keys: Up and Down move the current row by one, Page Up and Page Down by
    // the rows in view, within the data rows. False for any other key or an empty grid.
    bool StepCurrentRow(int key);
    // Closes an open cell editor; committed ends the edit with what was typed.
    void CloseCellEditor(bool commit);

private:
    TStringGridModel* GridModel;
};
