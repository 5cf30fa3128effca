#include "ui/uEditTable.h"

#include "platform/uClipboard.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimerEvent>

#include <vector>

namespace {

bool FocusWithin(const QWidget* w) {
    const QWidget* focus = QApplication::focusWidget();
    return w && focus && (focus == w || w->isAncestorOf(focus));
}

// The text box of a cell editor: a line edit, an editable drop-down's, or the one a composite
// editor hands its focus to.
QLineEdit* LineEditOf(QWidget* editor) {
    for (QWidget* w = editor; w; w = w->focusProxy()) {
        if (auto* box = qobject_cast<QComboBox*>(w)) return box->isEditable() ? box->lineEdit() : nullptr;
        if (auto* line = qobject_cast<QLineEdit*>(w)) return line;
    }
    return nullptr;
}

char ClipboardOperation(const QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) return 'C';
    if (event->matches(QKeySequence::Cut)) return 'X';
    if (event->matches(QKeySequence::Paste)) return 'V';
    return 0;
}

} // namespace

template <class TView>
bool TKeepsCommittedCell<TView>::edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger,
                                      QEvent* event) {
    const QAbstractItemView::EditTrigger last = LastTrigger;
    LastTrigger = trigger;
    if (trigger != QAbstractItemView::SelectedClicked ||
        !(this->editTriggers() & QAbstractItemView::SelectedClicked)) {
        // A key, a double click or a new cell opens the editor itself.
        if (trigger != QAbstractItemView::NoEditTriggers) ClickEdit.stop();
        return TView::edit(index, trigger, event);
    }
    // The click's own effect on the cell (a check box ticked) stays; Qt's delayed opening, which
    // turns away keys until it comes, is replaced by one that a key overtakes.
    if (TView::edit(index, QAbstractItemView::NoEditTriggers, event)) return true;
    const Qt::ItemFlags flags = index.flags();
    // The release of a double click's second press belongs to the double click.
    if (last == QAbstractItemView::DoubleClicked || !(flags & Qt::ItemIsEnabled) ||
        !(flags & Qt::ItemIsEditable) || this->state() == QAbstractItemView::EditingState ||
        this->indexWidget(index))
        return false;
    Clicked = index;
    ClickEdit.start(QApplication::doubleClickInterval(), this);
    return true;
}

template <class TView> void TKeepsCommittedCell<TView>::timerEvent(QTimerEvent* event) {
    if (event->timerId() != ClickEdit.timerId()) {
        TView::timerEvent(event);
        return;
    }
    ClickEdit.stop();
    // Only on the cell clicked, while it is current and the table still has the keys.
    const QModelIndex cell = Clicked;
    Clicked = QPersistentModelIndex();
    if (cell.isValid() && cell == this->currentIndex() && FocusWithin(this) &&
        this->state() != QAbstractItemView::EditingState)
        TView::edit(cell, QAbstractItemView::AllEditTriggers, nullptr);
}

template <class TView> void TKeepsCommittedCell<TView>::keyPressEvent(QKeyEvent* event) {
    ClickEdit.stop();
    if (const char operation = ClipboardOperation(event);
        operation && (this->editTriggers() & QAbstractItemView::AnyKeyPressed)) {
        CellClipboardKey(this, operation);
        event->accept();
        return;
    }
    TView::keyPressEvent(event);
}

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

QAbstractItemView* TypingTableOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (view && (dynamic_cast<TKeepsCommittedCell<QTableWidget>*>(view) ||
                     dynamic_cast<TKeepsCommittedCell<QTableView>*>(view)))
            return view->editTriggers() & QAbstractItemView::AnyKeyPressed ? view : nullptr;
        // A drop-down's list and the other windows a cell editor opens keep their own keys.
        if (view || w->isWindow()) return nullptr;
    }
    return nullptr;
}

void CellClipboardKey(QAbstractItemView* view, char operation) {
    const QModelIndex at = view ? view->currentIndex() : QModelIndex();
    if (!at.isValid()) return;
    const QString text = at.data(Qt::DisplayRole).toString();
    if (operation == 'C') {
        if (!text.isEmpty()) ClipboardSetTextVerified(text.toStdString());
        return;
    }
    const QWidget* open = view->indexWidget(at);
    if ((operation != 'X' && operation != 'V') || (open && open->isVisible()) ||
        (at.flags() & (Qt::ItemIsEnabled | Qt::ItemIsEditable)) != (Qt::ItemIsEnabled | Qt::ItemIsEditable))
        return;
    QString pasted;
    if (operation == 'V') {
        std::string clip;
        ClipboardGetTextRetry(clip);
        // A cell holds one line: what another program's copied cell brings after it is left out.
        pasted = QString::fromStdString(clip.substr(0, clip.find_first_of("\r\n")));
        if (pasted.isEmpty()) return;
    } else if (text.isEmpty() || !ClipboardSetTextVerified(text.toStdString())) {
        return;
    }
    view->edit(at);
    QLineEdit* line = LineEditOf(view->indexWidget(at));
    if (!line) {
        EndCellEdit(view, false);
        return;
    }
    line->selectAll();
    if (operation == 'V')
        line->insert(pasted);
    else
        line->del();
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

namespace {

// The cell whose editor the widget is; none for another child of the view's viewport.
QModelIndex EditedCell(const QAbstractItemView& view, QWidget* editor) {
    QModelIndex at = view.currentIndex();
    if (!at.isValid() || view.indexWidget(at) != editor) at = view.indexAt(editor->geometry().center());
    return at.isValid() && view.indexWidget(at) == editor ? at : QModelIndex();
}

// The editors shown over the view's cells (and whatever else its viewport shows on top).
std::vector<QPointer<QWidget>> ShownOverCells(const QAbstractItemView& view) {
    std::vector<QPointer<QWidget>> shown;
    for (QWidget* w : view.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible()) shown.emplace_back(w);
    return shown;
}

} // namespace

bool CellEditOpen(const QWidget* window) {
    if (!window) return false;
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        if (!view->model()) continue;
        for (const QPointer<QWidget>& editor : ShownOverCells(*view))
            if (EditedCell(*view, editor).isValid()) return true;
    }
    return false;
}

void EndOpenCellEdits(QWidget* window, bool commit) {
    if (!window) return;
    // A commit may refill its table or others, releasing their editors: each is looked up again.
    std::vector<QPointer<QAbstractItemView>> views;
    for (QAbstractItemView* v : window->findChildren<QAbstractItemView*>()) views.emplace_back(v);
    for (const QPointer<QAbstractItemView>& view : views) {
        if (!view || !view->model()) continue;
        const std::vector<QPointer<QWidget>> editors = ShownOverCells(*view);
        for (const QPointer<QWidget>& editor : editors) {
            if (!view || !editor) break;
            const QModelIndex at = EditedCell(*view, editor);
            QAbstractItemDelegate* delegate = at.isValid() ? view->itemDelegateForIndex(at) : nullptr;
            if (!delegate) continue;
            // What Enter does once the editor took the key: commit, then close.
            if (commit) emit delegate->commitData(editor);
            if (editor && view)
                emit delegate->closeEditor(editor, commit ? QAbstractItemDelegate::SubmitModelCache
                                                          : QAbstractItemDelegate::NoHint);
        }
    }
}

void SelectCellEditorText(QComboBox* box) {
    if (box && box->lineEdit()) box->lineEdit()->selectAll();
}
