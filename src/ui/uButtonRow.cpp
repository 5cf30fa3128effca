#include "ui/uButtonRow.h"

#include <QKeyEvent>

bool IsEnterKey(const QEvent* event) {
    if (!event || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return mods == Qt::NoModifier && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter);
}

namespace {

class TNoAutoDefault : public QObject {
public:
    explicit TNoAutoDefault(QDialog* dialog) : QObject(dialog), Dialog(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != Dialog) return false;
        // Shown: every button exists, and Qt has not yet picked one as the default.
        if (event->type() == QEvent::Show)
            for (QPushButton* b : Dialog->findChildren<QPushButton*>())
                if (b->window() == Dialog) b->setAutoDefault(false);
        // A button that is not auto-default passes Enter on to its window.
        if (IsEnterKey(event))
            if (auto* focused = qobject_cast<QPushButton*>(Dialog->focusWidget());
                focused && focused->isEnabled() && focused->isVisible()) {
                focused->click();
                event->accept();
                return true;
            }
        return false;
    }

private:
    QDialog* Dialog;
};

} // namespace

void NoAutoDefaultButtons(QDialog* dialog) {
    dialog->installEventFilter(new TNoAutoDefault(dialog));
}
