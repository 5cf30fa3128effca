// TMainForm: which keys belong to a focused text box and which to the action list, and the
// clipboard operations of a focused text box.
#include "app/fMain.h"

#include "platform/uClipboard.h"
#include "ui/uEditTable.h"
#include "ui/uOwnKeys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

constexpr int32_t ShiftBit = 1, AltBit = 2, CtrlBit = 4;

bool IsFKey(int32_t key) {
    return key >= 112 && key <= 135; // F1 … F24
}

// An editable combo box, whether it or its line edit has the focus.
QComboBox* EditableCombo(QWidget* w) {
    if (!w) return nullptr;
    auto* box = qobject_cast<QComboBox*>(w);
    if (!box) {
        box = qobject_cast<QComboBox*>(w->parentWidget());
        if (box && box->lineEdit() != w) box = nullptr;
    }
    return box && box->isEditable() ? box : nullptr;
}

// A multi-line editor (the scripts window's) and a number spin box count while they can be typed into.
bool IsEditBox(QWidget* w) {
    if (!w) return false;
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) return !memo->isReadOnly();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w->parentWidget()); memo && memo->viewport() == w)
        return !memo->isReadOnly();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    return EditableCombo(w) || qobject_cast<QLineEdit*>(w);
}

// The keys a text box keeps with Ctrl held in a tool window: cursor movement and its own editing.
bool IsEditorCtrlKey(int32_t key) {
    switch (key) {
    case 8:  // Backspace
    case 33: // Page Up
    case 34: // Page Down
    case 35: // End
    case 36: // Home
    case 37:
    case 38:
    case 39:
    case 40: // the arrows
    case 45: // Insert
    case 46: // Delete
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Y':
    case 'Z':
        return true;
    default:
        return false;
    }
}

// A table that takes typing keeps what a box keeps of the keys that act on the map elsewhere: typing
// and its own copy, cut and paste; undo and the rest stay the map's, whose steps its edits are.
bool IsTableKey(QWidget* w, int32_t key, int32_t shift) {
    if (!TypingTableOf(w) || (shift & AltBit) || IsFKey(key)) return false;
    return !(shift & CtrlBit) || key == 'C' || key == 'V' || key == 'X';
}

// A control whose own window gives it the key (the check window's list its Ctrl+C and Ctrl+A).
bool IsOwnKey(const QWidget* w, int32_t key, int32_t shift) {
    for (const QKeySequence& s : OwnKeysOf(w))
        if (s.count() == 1 && VirtualKeyCode(s[0].key(), s[0].keyboardModifiers()) == key &&
            ShiftStateCode(s[0].keyboardModifiers(), Qt::NoButton) == shift)
            return true;
    return false;
}

} // namespace

bool TMainForm::RouteClipboardKey(char operation) {
    // The box or cell of the window the key was pressed in: the main window's own focus stays on
    // its panel's cell while the user works in a tool window, whose lists hand the key to the map.
    QWidget* active = QApplication::activeWindow();
    QWidget* focused = active && active != this ? active->focusWidget() : focusWidget();
    if (!focused) return false;
    if (QComboBox* box = EditableCombo(focused)) {
        QLineEdit* edit = box->lineEdit();
        if (!edit) return false;
        const std::string selected = edit->selectedText().toStdString();
        if (operation == 'V') {
            std::string text;
            ClipboardGetTextRetry(text);
            edit->insert(QString::fromStdString(text));
            return true;
        }
        if (!selected.empty()) ClipboardSetTextVerified(selected);
        if (operation == 'X') edit->del();
        return true;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(focused)) {
        if (operation == 'C')
            edit->copy();
        else if (operation == 'X')
            edit->cut();
        else
            edit->paste();
        return true;
    }
    if (QAbstractItemView* table = TypingTableOf(focused)) {
        CellClipboardKey(table, operation);
        return true;
    }
    return false;
}

bool TMainForm::IsTextInputKey(QWidget* control, int32_t key, int32_t shift) const {
    return IsEditBox(control) && !(shift & (AltBit | CtrlBit)) && !IsFKey(key);
}

bool TMainForm::IsMapControlFocused(QWidget* activeForm, QWidget* focused) const {
    return (!activeForm || activeForm == this) && focused && focused == FMapControl;
}

bool TMainForm::IsShortcut(int32_t key, int32_t shift) {
    QWidget* active = QApplication::activeWindow();
    const bool otherForm = active && active != this;
    if (IsOwnKey(otherForm ? active->focusWidget() : focusWidget(), key, shift)) return false;
    if (otherForm) {
        QWidget* focused = active->focusWidget();
        if (IsEditBox(focused) && !(shift & AltBit) && !IsFKey(key) &&
            (!(shift & CtrlBit) || IsEditorCtrlKey(key)))
            return false;
        if (IsTableKey(focused, key, shift)) return false;
    } else if (IsTextInputKey(focusWidget(), key, shift) || IsTableKey(focusWidget(), key, shift)) {
        return false;
    }
    if (key == 46 && !(shift & (ShiftBit | AltBit | CtrlBit)))
        return IsMapControlFocused(otherForm ? active : nullptr, focusWidget());
    return true;
}

bool TMainForm::OwnsFocusedControl(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w != QApplication::focusWidget()) return false;
    QWidget* owner = w->window();
    while (owner && owner != this) owner = owner->parentWidget();
    return owner != nullptr;
}

bool TMainForm::RouteShortcutOverride(QObject* watched, QKeyEvent* event) {
    // The main window's controls and those of the tool windows it owns, where its window
    // shortcuts fire as well.
    if (!OwnsFocusedControl(watched)) return false;
    const int32_t key = VirtualKeyCode(event->key(), event->modifiers());
    const int32_t shift = ShiftStateCode(event->modifiers(), Qt::NoButton);
    if (key == 0 || IsShortcut(key, shift)) return false;
    event->accept(); // the control takes the key, no action sees it
    return true;
}

bool TMainForm::RouteKeypadShortcut(QObject* watched, QKeyEvent* event) {
    // Where the window's shortcuts fire: not in a menu that is open, nor under a modal window.
    if (!(event->modifiers() & Qt::KeypadModifier) || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget() || !OwnsFocusedControl(watched))
        return false;
    const QKeyCombination pressed(event->modifiers(), Qt::Key(event->key()));
    for (QAction* a : FActions)
        for (const QKeySequence& s : a->shortcuts()) {
            if (s.count() != 1 || s[0] != pressed) continue;
            const int32_t key = VirtualKeyCode(event->key(), event->modifiers());
            // A disabled or hidden action leaves the key to the control, as its shortcut would.
            if (!a->isEnabled() || !a->isVisible() || key == 0 ||
                !IsShortcut(key, ShiftStateCode(event->modifiers(), Qt::NoButton)))
                return false;
            a->trigger();
            return true;
        }
    return false;
}
