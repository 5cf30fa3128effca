/*
 * Keeps a text table in which the row numbers callers use run one ahead of Qt's, because the
 * header counts as row 0. The grid holds a kind and a pick list per column. Its delegate asks for
 * them whenever it opens an editor, paints a cell or handles a click, while the grid turns the
 * kind into item flags when a cell is written. So columns come first, then their kinds and pick
 * lists, then the rows. Row tags sit on the items of column 0 and travel with them.
 */
#include "ui/uEditGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {
constexpr int TagRole = Qt::UserRole + 1;

// The editor of a button cell: the text and a "…" button beside it.
class TCellButtonEditor : public QWidget {
public:
    explicit TCellButtonEditor(QWidget* parent) : QWidget(parent) {
        auto* lay = new QHBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        Edit = new QLineEdit(this);
        Button = new QToolButton(this);
        Button->setText(QString::fromUtf8("…"));
        lay->addWidget(Edit, 1);
        lay->addWidget(Button);
        // Focus given to the editor lands in the line edit, and LineEditOf in uEditTable follows
        // this proxy to find the text box.
        setFocusProxy(Edit);
    }
    QLineEdit* Edit;
    QToolButton* Button;
};
} // namespace

// Chooses editor, painting and click handling by the column's kind, and remembers the last editor
// it created so that EndEdit can finish it from code.
class TStringGridDelegate : public QStyledItemDelegate {
public:
    explicit TStringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), Grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = nullptr;
        switch (Grid->ColKind(index.column())) {
        case gcCheck:
        case gcReadOnly:
            return nullptr;
        case gcPick: {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->addItems(ToQStringList(Grid->PickList(index.column())));
            editor = combo;
            break;
        }
        case gcButton: {
            auto* e = new TCellButtonEditor(parent);
            const int col = index.column();
            // Model rows start at 0 and grid rows at 1, so the first data row is reported as 1.
            // The number is taken when the editor opens, not at the click.
            const int row = index.row() + 1;
            TStringGrid* grid = Grid;
            QObject::connect(e->Button, &QToolButton::clicked, grid, [grid, col, row] {
                if (grid->OnButtonClick) grid->OnButtonClick(col, row);
            });
            editor = e;
            break;
        }
        default:
            editor = QStyledItemDelegate::createEditor(parent, option, index);
        }
        Open = editor;
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The box is editable, so a text that is not in the pick list is shown and kept as
            // well.
            combo->setCurrentText(text);
            SelectCellEditorText(combo);
        } else if (auto* e = dynamic_cast<TCellButtonEditor*>(editor))
            e->Edit->setText(text);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            model->setData(index, combo->currentText(), Qt::EditRole);
        else if (auto* e = dynamic_cast<TCellButtonEditor*>(editor))
            model->setData(index, e->Edit->text(), Qt::EditRole);
        else
            QStyledItemDelegate::setModelData(editor, model, index);
    }
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (Grid->ColKind(index.column()) != gcCheck) return;
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        option->checkState =
            index.data(Qt::EditRole).toString().trimmed() == "1" ? Qt::Checked : Qt::Unchecked;
        // Without this the cell would draw its "1" or "0" beside the check box.
        option->text.clear();
    }
    // A check cell toggles here without an editor, written straight to the model, so it works
    // although SetCell leaves the cell not editable. Any text but "1", an empty one included,
    // counts as unchecked and becomes "1".
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (Grid->ColKind(index.column()) == gcCheck) {
            const bool click = event->type() == QEvent::MouseButtonRelease &&
                               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            const bool key =
                event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
            if (click || key) {
                const bool on = index.data(Qt::EditRole).toString().trimmed() == "1";
                model->setData(index, on ? "0" : "1", Qt::EditRole);
                return true;
            }
            // A double click counts as handled, so the view does not go on to open an editor for
            // it.
            return event->type() == QEvent::MouseButtonDblClick;
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }

    void EndEdit() {
        if (!Open) return;
        QWidget* editor = Open;
        // Cleared before the signals: a handler of the commit that calls EndEdit again then finds
        // nothing open. The commit goes first because it reads the text from the editor that
        // closing releases.
        Open = nullptr;
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

private:
    TStringGrid* Grid;
    // Becomes null by itself when Qt deletes the editor after Enter or a click elsewhere. Mutable
    // because createEditor is const.
    mutable QPointer<QWidget> Open;
};

QStringList ToQStringList(const std::vector<std::string>& items) {
    QStringList r;
    for (const std::string& s : items) r << QString::fromStdString(s);
    return r;
}

// The view does not own a delegate set on it; this one is deleted with the grid as its child.
TStringGrid::TStringGrid(QWidget* parent) : TEditTable(parent), Delegate(new TStringGridDelegate(this)) {
    setItemDelegate(Delegate);
    verticalHeader()->hide();
    setAlternatingRowColors(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed also turns on the copy, cut and paste keys of TKeepsCommittedCell, and
    // SelectedClicked its delayed opening on a click.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStretchLastSection(true);
}

// Resets the kinds and pick lists too, so both must be set again after each call.
void TStringGrid::SetColumns(const std::vector<std::string>& titles) {
    setColumnCount(static_cast<int>(titles.size()));
    setHorizontalHeaderLabels(ToQStringList(titles));
    Kinds.assign(titles.size(), gcText);
    PickLists.assign(titles.size(), {});
}

// Cells already written keep their flags until SetCell writes them again; set the kinds before
// adding rows.
void TStringGrid::SetColKind(int col, TGridColKind kind) {
    if (col >= 0 && col < static_cast<int>(Kinds.size())) Kinds[col] = kind;
}

TGridColKind TStringGrid::ColKind(int col) const {
    return col >= 0 && col < static_cast<int>(Kinds.size()) ? Kinds[col] : gcText;
}

void TStringGrid::SetPickList(int col, std::vector<std::string> items) {
    if (col >= 0 && col < static_cast<int>(PickLists.size())) PickLists[col] = std::move(items);
}

const std::vector<std::string>& TStringGrid::PickList(int col) const {
    // Gives the returned reference something lasting to point to when col is out of range.
    static const std::vector<std::string> none;
    return col >= 0 && col < static_cast<int>(PickLists.size()) ? PickLists[col] : none;
}

int TStringGrid::RowCount() const {
    return rowCount() + 1;
}

// SetRowCount(4) on an empty grid makes 3 Qt rows and fills grid rows 1 to 3. Filling them with ""
// creates the items, with the flags of their column's kind.
void TStringGrid::SetRowCount(int n) {
    const int old = RowCount();
    setRowCount(std::max(n, 1) - 1);
    for (int r = old; r < RowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) SetCell(c, r, "");
}

int TStringGrid::ColCount() const {
    return columnCount();
}

QTableWidgetItem* TStringGrid::EnsureItem(int col, int qtRow) {
    QTableWidgetItem* it = item(qtRow, col);
    if (!it) {
        it = new QTableWidgetItem();
        setItem(qtRow, col, it);
    }
    return it;
}

std::string TStringGrid::Cell(int col, int row) const {
    if (col < 0 || col >= columnCount() || row < 0 || row >= RowCount()) return {};
    if (row == 0) {
        const QTableWidgetItem* h = horizontalHeaderItem(col);
        return h ? h->text().toStdString() : std::string();
    }
    const QTableWidgetItem* it = item(row - 1, col);
    return it ? it->data(Qt::EditRole).toString().toStdString() : std::string();
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
    if (col < 0 || col >= columnCount() || row < 1 || row >= RowCount()) return;
    QTableWidgetItem* it = EnsureItem(col, row - 1);
    it->setData(Qt::EditRole, QString::fromStdString(text));
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Tab skips cells without this flag (TakesTab), so it passes over read-only and check columns.
    if (ColKind(col) != gcReadOnly && ColKind(col) != gcCheck) flags |= Qt::ItemIsEditable;
    it->setFlags(flags);
}

int64_t TStringGrid::RowTag(int row) const {
    if (row < 1 || row >= RowCount() || columnCount() == 0) return 0;
    const QTableWidgetItem* it = item(row - 1, 0);
    return it ? it->data(TagRole).toLongLong() : 0;
}

// Needs at least one column, since the tag is kept on the row's first item, under a role apart
// from its text.
void TStringGrid::SetRowTag(int row, int64_t tag) {
    if (row < 1 || row >= RowCount() || columnCount() == 0) return;
    EnsureItem(0, row - 1)->setData(TagRole, QVariant::fromValue<qlonglong>(tag));
}

int TStringGrid::Row() const {
    const int r = currentRow();
    return r >= 0 ? r + 1 : 0;
}

void TStringGrid::SetRow(int row) {
    if (row < 1 || row >= RowCount()) {
        setCurrentItem(nullptr);
        clearSelection();
        return;
    }
    setCurrentCell(row - 1, std::max(currentColumn(), 0));
}

int TStringGrid::AppendRow() {
    const int row = RowCount();
    SetRowCount(row + 1);
    return row;
}

void TStringGrid::DeleteRow(int row) {
    if (row >= 1 && row < RowCount()) removeRow(row - 1);
}

// Taking the items out first keeps removeRow from deleting them, and carries text, flags and tag
// along. The target needs no correction for the removed row: moving 1 to 3 in A B C D leaves B C
// D, and inserting at Qt row 2 gives B C A D, with A as row 3.
void TStringGrid::MoveRow(int from, int to) {
    if (from < 1 || to < 1 || from >= RowCount() || to >= RowCount() || from == to) return;
    const int col = std::max(currentColumn(), 0);
    std::vector<QTableWidgetItem*> taken;
    for (int c = 0; c < columnCount(); ++c) taken.push_back(takeItem(from - 1, c));
    removeRow(from - 1);
    insertRow(to - 1);
    for (int c = 0; c < columnCount(); ++c)
        if (taken[c]) setItem(to - 1, c, taken[c]);
    setCurrentCell(to - 1, col);
}

void TStringGrid::EndEdit() {
    Delegate->EndEdit();
}
