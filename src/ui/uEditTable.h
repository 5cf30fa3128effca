#pragma once
// What every table typed into does with the keys. A cell committed by Enter or Tab stays the
// table's current cell and the table keeps the focus also when the commit refilled the table (a
// dialog that re-plans from the value, a list rebuilt): Qt loses an open editor with the old rows,
// and with it the current cell, the focus and the move to the next cell, and warns that the editor
// "does not belong to this view". Tab and Shift+Tab go to the next (previous) cell that takes
// typing, passing over read-only ones, so what is typed after them lands in a cell. A key typed on
// the current cell goes into it at once, also just after a click on it (Qt waits the time of a
// double click before it opens the cell's editor, and meanwhile hands the keys to the search of
// another row). Ctrl+C, Ctrl+X and Ctrl+V act on the cell's text. The table editors derive from
// TKeepsCommittedCell: TEditTable here, TStringGrid and TStringGridView.
#include <QBasicTimer>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>
#include <QTableWidget>
#include <QVariant>

class QComboBox;
class QKeyEvent;
class QTimerEvent;

template <class TView> class TKeepsCommittedCell : public TView {
public:
    using TView::edit;
    using TView::TView;

protected:
    bool edit(const QModelIndex& index, QAbstractItemView::EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    QModelIndex moveCursor(QAbstractItemView::CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // Whether Tab stops at the cell: by default one that opens an editor.
    virtual bool TakesTab(const QModelIndex& index) const;

private:
    // The last commit: its editor, the cell current when it began (followed through moved rows, and
    // by its place for a refill) and the focus the editor had, and whether the commit refilled the
    // table under the editor.
    struct TCommit {
        QWidget* Id = nullptr; // compared only: a released editor may be gone
        QPointer<QWidget> Editor;
        QPersistentModelIndex Current;
        int Row = -1;
        int Column = -1;
        bool HadFocus = false;
        bool Orphaned = false;
    };
    void KeepCurrent(const TCommit& commit);
    TCommit Commit;
    // The editor a click on the selected cell opens once no double click can follow, unless a key
    // or another cell came first.
    QBasicTimer ClickEdit;
    QPersistentModelIndex Clicked;
    QAbstractItemView::EditTrigger LastTrigger = QAbstractItemView::NoEditTriggers;
};

extern template class TKeepsCommittedCell<QTableWidget>;
extern template class TKeepsCommittedCell<QTableView>;

// A dialog's QTableWidget whose cells are typed into.
class TEditTable : public TKeepsCommittedCell<QTableWidget> {
public:
    using TKeepsCommittedCell<QTableWidget>::TKeepsCommittedCell;
};

// For a table filled anew after an edit (a queued rebuild): the cell current before is current
// again after, in the row whose key column reads as before (else the same row), a table that had
// the focus has it again, and an editor open on the cell (Tab went on to it) opens again.
class TKeepCurrentCell {
public:
    TKeepCurrentCell(QAbstractItemView* view, int keyColumn);
    ~TKeepCurrentCell();
    TKeepCurrentCell(const TKeepCurrentCell&) = delete;
    TKeepCurrentCell& operator=(const TKeepCurrentCell&) = delete;

private:
    QPointer<QAbstractItemView> View;
    int KeyColumn;
    int Row = -1;
    int Column = -1;
    QVariant Key;
    bool HadFocus = false;
    bool Editing = false;
};

// The table that takes typing (one of the tables above whose keys open a cell's editor) that holds
// the widget, the table itself or a cell editor open in it; null for any other widget.
QAbstractItemView* TypingTableOf(QWidget* widget);

// Ctrl+C, Ctrl+X or Ctrl+V ('C', 'X', 'V') on the table's current cell, where no text editor of the
// cell has the keys: C copies the cell's text; X copies it and opens the cell's editor emptied, V
// opens it with the clipboard's first line in place of the value; Enter commits them, Esc takes them
// back, as with typing. A read-only cell, or one whose editor takes no text, is left as it is.
void CellClipboardKey(QAbstractItemView* view, char operation);

// Ends the cell edit in progress of the view (none: nothing): committed with what was typed, or
// dropped.
void EndCellEdit(QAbstractItemView* view, bool commit);

// Ends every cell edit open in the window and in the windows it owns: committed as Enter commits it
// (the table's own check of the value runs, and tells what it refuses), or dropped. For a window
// that goes, or asks before it goes, so that nothing typed is lost unasked or written later into
// what is gone.
void EndOpenCellEdits(QWidget* window, bool commit);
// A cell of the window or of a window it owns is being typed into: its editor is open.
bool CellEditOpen(const QWidget* window);

// For the drop-down editor of a cell that takes typing: its text selected, as Qt selects the text of
// a cell's line editor, so that what is typed replaces the value instead of trailing it.
void SelectCellEditorText(QComboBox* box);
