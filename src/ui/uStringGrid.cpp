/*
 * Keeps a table of text cells in step with the view that shows it. Reset replaces the content at
 * once, while SetCell, SetRow and Rearrange change it piece by piece and send the matching Qt
 * signals, so the view can hold on to its current cell and selection. An edit typed in the view
 * comes back through setData, passes OnValidateEntry and ends in SetCell. The two flag vectors
 * must stay as long as the titles, since data and flags index them by column without a check of
 * their own.
 */
#include "ui/uStringGrid.h"

#include <QHeaderView>

#include <algorithm>

namespace {
// Cell returns a reference, so a place outside the data needs a string that outlives the call.
const std::string EmptyText;
// Beyond this many row operations one reset costs the view less than following each.
constexpr int MaxRowOperations = 64;
} // namespace

TStringGridModel::TStringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

// The flag vectors are resized while the old titles are still there to compare with. A new column
// count clears both flags for the whole table, so callers set them again after such a reset.
void TStringGridModel::Reset(std::vector<std::string> titles, std::vector<TGridCells> rows) {
    beginResetModel();
    if (titles.size() != Titles.size()) {
        ReadOnly.assign(titles.size(), false);
        RightAligned.assign(titles.size(), false);
    }
    Titles = std::move(titles);
    Rows = std::move(rows);
    endResetModel();
}

void TStringGridModel::SetTitle(int col, const std::string& title) {
    if (col < 0 || col >= ColCount()) return;
    Titles[static_cast<size_t>(col)] = title;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

// A row may hold fewer cells than there are titles. With three titles and a row of one cell,
// columns 1 and 2 read as empty instead of running past the vector.
const std::string& TStringGridModel::Cell(int row, int col) const {
    if (row < 0 || row >= RowCount()) return EmptyText;
    const TGridCells& cells = Rows[static_cast<size_t>(row)];
    return col >= 0 && static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : EmptyText;
}

void TStringGridModel::SetCell(int row, int col, const std::string& text) {
    if (row < 0 || row >= RowCount() || col < 0 || col >= ColCount()) return;
    TGridCells& cells = Rows[static_cast<size_t>(row)];
    // A short row grows only as far as the written column: writing column 2 of a one-cell row
    // makes it three cells long, with column 1 empty.
    if (cells.size() <= static_cast<size_t>(col)) cells.resize(static_cast<size_t>(col) + 1);
    cells[static_cast<size_t>(col)] = text;
    emit dataChanged(index(row, col), index(row, col));
}

void TStringGridModel::SetRow(int row, TGridCells cells) {
    // The comparison saves a repaint for a row that reads the same; Rearrange relies on this when
    // it hands over cells that may not differ.
    if (row < 0 || row >= RowCount() || Rows[static_cast<size_t>(row)] == cells) return;
    Rows[static_cast<size_t>(row)] = std::move(cells);
    emit dataChanged(index(row, 0), index(row, std::max(0, ColCount() - 1)));
}

// Works in fixed stages: removals, insertions or a new layout, then changed cells. Each stage
// leaves Rows in the state that its signals describe. The plan is taken by value because its cells
// are moved out of it.
void TStringGridModel::Rearrange(std::vector<TGridRowPlan> plan) {
    const size_t n = Rows.size();
    std::vector<char> kept(n, 0);
    for (const TGridRowPlan& p : plan)
        if (p.Old >= 0 && static_cast<size_t>(p.Old) < n) kept[static_cast<size_t>(p.Old)] = 1;
    // Runs of removed old rows, and runs of new rows in the plan.
    int operations = 0;
    // Counts a run at its first row only. With six old rows of which 0, 3 and 5 are kept, rows 1-2
    // and row 4 make two operations. A mere change of order adds nothing to the count.
    for (size_t r = 0; r < n; ++r) operations += !kept[r] && (r == 0 || kept[r - 1]);
    for (size_t i = 0; i < plan.size(); ++i)
        operations += plan[i].Old < 0 && (i == 0 || plan[i - 1].Old >= 0);
    if (operations > MaxRowOperations) {
        std::vector<TGridCells> rows;
        rows.reserve(plan.size());
        // A kept row without new cells takes its old ones; a new row takes the plan's cells
        // whatever HasCells says.
        for (TGridRowPlan& p : plan)
            rows.push_back(p.Old >= 0 && !p.HasCells ? std::move(Rows[static_cast<size_t>(p.Old)])
                                                     : std::move(p.Cells));
        beginResetModel();
        Rows = std::move(rows);
        endResetModel();
        return;
    }
    // Removed rows go from the bottom up, so the runs above keep their places; now[r] is where old
    // row r stands afterwards.
    std::vector<int> now(n, -1);
    for (size_t r = n; r-- > 0;) {
        if (kept[r]) continue;
        // Widens the removal upwards to the start of its run. In the example of six rows, r = 4
        // removes row 4 alone, then r = 2 finds top = 1 and removes 1 to 2 in one step.
        size_t top = r;
        while (top > 0 && !kept[top - 1]) --top;
        // Qt wants the range announced before the rows go, with both ends included, whereas erase
        // takes an end one past the last; hence r here and r + 1 below.
        beginRemoveRows(QModelIndex(), static_cast<int>(top), static_cast<int>(r));
        Rows.erase(Rows.begin() + static_cast<std::ptrdiff_t>(top),
                   Rows.begin() + static_cast<std::ptrdiff_t>(r + 1));
        endRemoveRows();
        // The loop's own decrement goes on from the row above the removed run.
        r = top;
    }
    // Survivors close up without changing order: old rows 0, 3 and 5 now stand at 0, 1 and 2.
    int at = 0;
    for (size_t r = 0; r < n; ++r)
        if (kept[r]) now[r] = at++;
    bool inOrder = true;
    int last = -1;
    for (const TGridRowPlan& p : plan)
        if (p.Old >= 0) {
            // The order holds as long as the kept rows' present places rise through the plan. Old
            // rows 3 then 0 stand at 1 and 0, so the second one breaks it.
            inOrder = inOrder && now[static_cast<size_t>(p.Old)] > last;
            last = now[static_cast<size_t>(p.Old)];
        }
    // The cells must not be empty, or the announced last row would lie before the first; both
    // callers see to that.
    const auto insertRun = [this](int first, std::vector<TGridCells> cells) {
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(cells.size()) - 1);
        Rows.insert(Rows.begin() + first, std::make_move_iterator(cells.begin()),
                    std::make_move_iterator(cells.end()));
        endInsertRows();
    };
    if (inOrder) {
        // New rows straight into their places, top down: the rows above stand where they will.
        for (size_t i = 0; i < plan.size();) {
            if (plan[i].Old >= 0) {
                ++i;
                continue;
            }
            // The plan index is also the final row number, because everything above is already in
            // place. For old 0, new, new, old 3 the run goes in at row 1 and fills 1 to 2.
            const size_t first = i;
            std::vector<TGridCells> cells;
            for (; i < plan.size() && plan[i].Old < 0; ++i) cells.push_back(std::move(plan[i].Cells));
            insertRun(static_cast<int>(first), std::move(cells));
        }
    } else {
        // New rows at the end, then every row laid out in the plan's order.
        std::vector<TGridCells> cells;
        // Taken before the insertion, as it is both the place where the new rows start and the
        // first number handed out to them below.
        const int survivors = static_cast<int>(Rows.size());
        for (TGridRowPlan& p : plan)
            if (p.Old < 0) cells.push_back(std::move(p.Cells));
        if (!cells.empty()) insertRun(survivors, std::move(cells));
        // For a plan of old 3, new, old 0 with those two rows kept, the rows now stand as old 0,
        // old 3, new, and this becomes 2, 0, 1.
        std::vector<int> to(Rows.size(), -1); // the plan's place of each present row
        int added = survivors;
        for (size_t i = 0; i < plan.size(); ++i)
            to[static_cast<size_t>(plan[i].Old >= 0 ? now[static_cast<size_t>(plan[i].Old)] : added++)] =
                static_cast<int>(i);
        // Must come before the persistent indexes are read: the selection model reacts to this
        // signal by storing its selection as such indexes, and they have to be moved too.
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<TGridCells> rows(Rows.size());
        for (size_t r = 0; r < Rows.size(); ++r) rows[static_cast<size_t>(to[r])] = std::move(Rows[r]);
        Rows = std::move(rows);
        const QModelIndexList from = persistentIndexList();
        QModelIndexList moved;
        for (const QModelIndex& i : from)
            moved.push_back(index(to[static_cast<size_t>(i.row())], i.column()));
        // Moves the current cell and the selection along with their rows; without it they would
        // stay at the old row numbers and point to other data.
        changePersistentIndexList(from, moved);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }
    // The kept rows' new cells, told row by row.
    for (size_t i = 0; i < plan.size(); ++i)
        if (plan[i].Old >= 0 && plan[i].HasCells) SetRow(static_cast<int>(i), std::move(plan[i].Cells));
}

void TStringGridModel::SetColumnReadOnly(int col, bool readOnly) {
    if (col >= 0 && col < ColCount()) ReadOnly[static_cast<size_t>(col)] = readOnly;
}

void TStringGridModel::SetColumnRightAligned(int col, bool right) {
    if (col >= 0 && col < ColCount()) RightAligned[static_cast<size_t>(col)] = right;
}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : RowCount();
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColCount();
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return QString::fromStdString(Cell(index.row(), index.column()));
    // A column without the flag falls through to an empty value, which leaves the alignment to the
    // delegate.
    if (role == Qt::TextAlignmentRole && RightAligned[static_cast<size_t>(index.column())])
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < ColCount() ? QString::fromStdString(Title(section)) : QVariant();
    // Row headings count from 1, although data rows count from 0.
    return section + 1;
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && !ReadOnly[static_cast<size_t>(index.column())]) f |= Qt::ItemIsEditable;
    return f;
}

bool TStringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // A copy, not the reference that Cell returns: the handler may rebuild the rows and leave a
    // reference dangling.
    const std::string old = Cell(index.row(), index.column());
    std::string now = value.toString().toStdString();
    if (OnValidateEntry) OnValidateEntry(index.column(), index.row(), old, now);
    // The handler may have rebuilt the rows; the cell is written only while it still stands.
    if (index.row() < RowCount()) SetCell(index.row(), index.column(), now);
    return true;
}

// The model is a child of the view and is deleted with it. It is set before anything else because
// setModel also creates the selection model that the row methods use.
TStringGridView::TStringGridView(QWidget* parent)
    : TKeepsCommittedCell<QTableView>(parent), GridModel(new TStringGridModel(this)) {
    setModel(GridModel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    setTabKeyNavigation(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
}

std::vector<int> TStringGridView::SelectedDataRows() const {
    std::vector<int> rows;
    if (!selectionModel()) return rows;
    for (const QItemSelectionRange& r : selectionModel()->selection())
        for (int row = r.top(); row <= r.bottom(); ++row)
            if (row >= 0 && row < GridModel->RowCount()) rows.push_back(row);
    // Ranges can overlap, so rows are sorted and then thinned; unique drops only neighbours that
    // are equal. Ranges 4-5 and 2-4 give 2, 3, 4, 5.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int TStringGridView::CurrentDataRow() const {
    const QModelIndex i = currentIndex();
    return i.isValid() && i.row() < GridModel->RowCount() ? i.row() : -1;
}

void TStringGridView::SetCurrentDataRow(int row) {
    if (row < 0 || row >= GridModel->RowCount()) return;
    // Keeps the current column; without a current cell Qt reports column -1, which becomes 0.
    const int col = std::max(0, currentIndex().column());
    selectionModel()->setCurrentIndex(GridModel->index(row, col),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool TStringGridView::StepCurrentRow(int key) {
    const int count = GridModel->RowCount();
    if (count < 1) return false;
    // The inner minimum prevents a division by zero, the outer one keeps a very low view moving by
    // a row. A view port 300 high with rows of 20 gives a page of 15.
    const int page = std::max(1, viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize()));
    int step = 0;
    switch (key) {
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_PageUp:
        step = -page;
        break;
    case Qt::Key_PageDown:
        step = page;
        break;
    default:
        return false;
    }
    // Page Down with a page of 15 from row 95 of 100 aims at 110 and stops at 99. The key counts
    // as handled even when the row cannot move further.
    SetCurrentDataRow(std::clamp(std::max(0, CurrentDataRow()) + step, 0, count - 1));
    return true;
}

void TStringGridView::CloseCellEditor(bool commit) {
    if (state() != QAbstractItemView::EditingState) return;
    // Cell editors are the view port's child widgets.
    for (QWidget* editor : viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A closed editor is hidden until it is deleted.
        if (editor->isHidden()) continue;
        // The text has to be committed while the editor is still open; closing alone discards it.
        if (commit) commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}
