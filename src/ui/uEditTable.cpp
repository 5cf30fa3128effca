#include "ui/uEditTable.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>

namespace {

bool FocusWithin(const QWidget* w) {
    const QWidget* focus = QApplication::focusWidget();
    return w && focus && (focus == w || w->isAncestorOf(focus));
}

} // namespace

template <class TView> void TKeepsCommittedCell<TView>::commitData(QWidget* editor) {
    // Its text went in before the table was refilled.
    if (editor && editor == Commit.Id && Commit.Orphaned) return;
    // Enter and Tab commit the current cell; a click on another cell commits after it became current.
    const QModelIndex current = this->currentIndex();
    TCommit commit{editor, editor, current, current.row(), current.column(), FocusWithin(editor), false};
    QModelIndex at = current;
    if (editor && this->indexWidget(at) != editor) at = this->indexAt(editor->geometry().center());
    const QPersistentModelIndex cell(editor && this->indexWidget(at) == editor ? at : QModelIndex());
    const bool known = cell.isValid(), shown = editor && editor->isVisible();
    QAbstractItemDelegate* delegate = this->itemDelegateForIndex(at);
    TView::commitData(editor);
    // A refill released the editor with the old rows (hid it and queued its deletion).
    if (known)
        commit.Orphaned = !cell.isValid() || this->indexWidget(cell) != editor;
    else
        commit.Orphaned = shown && (!commit.Editor || !commit.Editor->isVisible());
    // Qt gave the delegate's key and focus watch back to the editor it had already released: the
    // editor losing the focus would commit once more.
    if (commit.Orphaned && commit.Editor && delegate) commit.Editor->removeEventFilter(delegate);
    Commit = commit;
}

template <class TView> void TKeepsCommittedCell<TView>::KeepCurrent(const TCommit& commit) {
    QAbstractItemModel* model = this->model();
    const QModelIndex root = this->rootIndex();
    QModelIndex cell = commit.Current;
    if (!cell.isValid() && model && commit.Row >= 0 && commit.Row < model->rowCount(root) &&
        commit.Column >= 0 && commit.Column < model->columnCount(root))
        cell = model->index(commit.Row, commit.Column, root);
    if (cell.isValid() && cell != this->currentIndex() && (cell.flags() & Qt::ItemIsEnabled))
        this->setCurrentIndex(cell);
}

template <class TView>
void TKeepsCommittedCell<TView>::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const bool committed = editor && editor == Commit.Id;
    const TCommit commit = committed ? Commit : TCommit();
    if (committed) Commit = TCommit();
    // Whatever the commit set off (a row selected anew, the rows rebuilt), the cell current when it
    // began is current when it ends, and Tab goes on from there.
    if (committed) KeepCurrent(commit);
    if (!commit.Orphaned) {
        TView::closeEditor(editor, hint);
        return;
    }
    // What Qt does for an editor of its own, the refilled table's cell current as before.
    this->setState(QAbstractItemView::NoState);
    if (commit.HadFocus) this->setFocus(Qt::OtherFocusReason);
    QAbstractItemModel* model = this->model();
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem:
    case QAbstractItemDelegate::EditPreviousItem: {
        const QPersistentModelIndex next(this->moveCursor(hint == QAbstractItemDelegate::EditNextItem
                                                              ? QAbstractItemView::MoveNext
                                                              : QAbstractItemView::MovePrevious,
                                                          Qt::NoModifier));
        if (!next.isValid()) break;
        this->setCurrentIndex(next);
        if ((next.flags() & Qt::ItemIsEditable) &&
            !(this->editTriggers() & QAbstractItemView::CurrentChanged))
            this->edit(next);
        break;
    }
    case QAbstractItemDelegate::SubmitModelCache:
        if (model) model->submit();
        break;
    case QAbstractItemDelegate::RevertModelCache:
        if (model) model->revert();
        break;
    default:
        break;
    }
}

template <class TView>
QModelIndex TKeepsCommittedCell<TView>::moveCursor(QAbstractItemView::CursorAction action,
                                                   Qt::KeyboardModifiers modifiers) {
    const QModelIndex plain = TView::moveCursor(action, modifiers);
    const bool forward = action == QAbstractItemView::MoveNext;
    QAbstractItemModel* model = this->model();
    if ((!forward && action != QAbstractItemView::MovePrevious) || !model ||
        this->editTriggers() == QAbstractItemView::NoEditTriggers)
        return plain;
    // The cells in reading order of the screen, from the current one on, round to the start.
    const QModelIndex root = this->rootIndex();
    const int rows = model->rowCount(root), columns = model->columnCount(root);
    const QHeaderView* down = this->verticalHeader();
    const QHeaderView* across = this->horizontalHeader();
    const QModelIndex current = this->currentIndex();
    const int cells = rows * columns;
    if (cells == 0) return plain;
    const int from = current.isValid()
                         ? down->visualIndex(current.row()) * columns + across->visualIndex(current.column())
                         : (forward ? -1 : cells);
    for (int step = 1; step <= cells; ++step) {
        const int at = ((forward ? from + step : from - step) % cells + cells) % cells;
        const int row = down->logicalIndex(at / columns), column = across->logicalIndex(at % columns);
        if (row < 0 || column < 0 || this->isRowHidden(row) || this->isColumnHidden(column)) continue;
        const QModelIndex cell = model->index(row, column, root);
        if (TakesTab(cell)) return cell;
    }
    return plain;
}

template <class TView> bool TKeepsCommittedCell<TView>::TakesTab(const QModelIndex& index) const {
    const Qt::ItemFlags flags = index.flags();
    return (flags & Qt::ItemIsEnabled) && (flags & Qt::ItemIsEditable);
}

template class TKeepsCommittedCell<QTableWidget>;
template class TKeepsCommittedCell<QTableView>;

TKeepCurrentCell::TKeepCurrentCell(QAbstractItemView* view, int keyColumn)
    : View(view), KeyColumn(keyColumn) {
    if (!view || !view->model()) return;
    const QModelIndex current = view->currentIndex();
    if (!current.isValid()) return;
    Row = current.row();
    Column = current.column();
    Key = view->model()->index(Row, KeyColumn, current.parent()).data();
    HadFocus = FocusWithin(view);
    const QWidget* editor = view->indexWidget(current);
    Editing = editor && editor->isVisible();
}

TKeepCurrentCell::~TKeepCurrentCell() {
    if (!View || !View->model() || Row < 0) return;
    QAbstractItemModel* model = View->model();
    const QModelIndex root = View->rootIndex();
    int row = -1;
    for (int r = 0; r < model->rowCount(root) && row < 0; ++r)
        if (model->index(r, KeyColumn, root).data() == Key) row = r;
    if (row < 0 && Row < model->rowCount(root)) row = Row;
    if (row < 0 || Column >= model->columnCount(root)) return;
    const QModelIndex cell = model->index(row, Column, root);
    View->setCurrentIndex(cell);
    if (HadFocus && !FocusWithin(View)) View->setFocus(Qt::OtherFocusReason);
    if (Editing && !View->indexWidget(cell) && (cell.flags() & Qt::ItemIsEditable)) View->edit(cell);
}

void EndCellEdit(QAbstractItemView* view, bool commit) {
    if (!view || !view->model()) return;
    const QModelIndex at = view->currentIndex();
    const QPointer<QWidget> editor = at.isValid() ? view->indexWidget(at) : nullptr;
    if (!editor) return;
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(at);
    if (commit) emit delegate->commitData(editor);
    if (editor) emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void SelectCellEditorText(QComboBox* box) {
    if (box && box->lineEdit()) box->lineEdit()->selectAll();
}
