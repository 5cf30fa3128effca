/*
 * Controls what Enter does in a dialog through one event filter object, kept as the dialog's child
 * and found again through a property. SetDialogKeys installs it on the dialog; at each show its
 * Apply switches off auto-default, puts the same filter on the buttons and picks a default if none
 * is set. From then on the filter answers Enter on a focused button itself.
 */
#include "ui/uButtonRow.h"

#include <QDialogButtonBox>
#include <QKeyEvent>

bool IsEnterKey(const QEvent* event) {
    if (!event || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    // Qt marks the keypad's Enter with KeypadModifier, so that flag is masked out; Shift+Enter
    // still gives false.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

namespace {

const char* const NoAutoDefaultProperty = "velmNoAutoDefault";
const char* const KeysProperty = "velmDialogKeys";

// findChildren also descends into child windows, whose buttons the window() test leaves out.
std::vector<QPushButton*> OwnButtons(QDialog* dialog) {
    std::vector<QPushButton*> r;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->window() == dialog) r.push_back(b);
    return r;
}

class TDialogKeys : public QObject {
public:
    explicit TDialogKeys(QDialog* dialog) : QObject(dialog), Dialog(dialog) {}

    // Every button exists once the window shows, and Qt has not yet picked one as the default.
    void Apply() {
        bool hasDefault = false;
        for (QPushButton* b : OwnButtons(Dialog)) {
            b->setAutoDefault(false);
            // Installing the same filter again does not double it, so repeated shows are harmless
            // and buttons added in between are included.
            b->installEventFilter(this);
            hasDefault = hasDefault || b->isDefault();
        }
        if (hasDefault || Dialog->property(NoAutoDefaultProperty).toBool()) return;
        if (QPushButton* ok = AcceptingButton(Dialog)) ok->setDefault(true);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == Dialog) {
            if (event->type() == QEvent::Show) Apply();
            return false;
        }
        // A button that is not auto-default would pass Enter on to its window's default.
        if (auto* button = qobject_cast<QPushButton*>(watched); button && IsEnterKey(event)) {
            // A disabled button swallows the key, so the dialog's default button is not pressed in
            // its place.
            if (button->isEnabled()) button->click();
            event->accept();
            return true;
        }
        return false;
    }

private:
    QDialog* Dialog;
};

} // namespace

QPushButton* AcceptingButton(QDialog* dialog) {
    for (QPushButton* b : OwnButtons(dialog))
        if (b->objectName().compare("btnOK", Qt::CaseInsensitive) == 0) return b;
    for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole && b->window() == dialog)
                if (auto* push = qobject_cast<QPushButton*>(b)) return push;
    return nullptr;
}

void SetDialogKeys(QDialog* dialog) {
    auto* keys = dialog->property(KeysProperty).value<QObject*>();
    if (!keys) {
        keys = new TDialogKeys(dialog);
        dialog->setProperty(KeysProperty, QVariant::fromValue(keys));
        dialog->installEventFilter(keys);
    }
    // Called from within the show that the filter may not hear any more.
    if (dialog->isVisible()) static_cast<TDialogKeys*>(keys)->Apply();
}

// The mark is set first because SetDialogKeys reads it at once, through Apply, when the dialog is
// already visible.
void NoAutoDefaultButtons(QDialog* dialog) {
    dialog->setProperty(NoAutoDefaultProperty, true);
    SetDialogKeys(dialog);
}
