/*
 * Tints number boxes whose typed text does not read and keeps a form from being accepted while one
 * is in use. TypedBoxesRead is the gate: it takes the first such box from FirstUnreadTypedBox,
 * brings its page up, shows a message built from its caption, problem and text, and focuses it.
 * MarkUnreadBox stands apart from that path and changes palettes alone. Nothing is remembered
 * between calls.
 */
#include "ui/uTypedBox.h"

#include "ui/uDialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

namespace {
QColor BaseColour(const QWidget* box) {
    // The parent's: the box's own palette carries the mark.
    const QWidget* parent = box->parentWidget();
    const QPalette palette = parent ? parent->palette() : QApplication::palette(box);
    return palette.color(QPalette::Active, QPalette::Base);
}

bool InUse(const QWidget* box, const QWidget* form) {
    if (!box->isEnabled()) return false;
    // isHidden tells of the widget itself, not of a hidden ancestor, so each parent below the form
    // is asked. A stack hides the pages it is not showing, hence their exemption.
    for (const QWidget* w = box; w && w != form; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget())) return false;
    return true;
}

void ShowPageOf(QWidget* box) {
    for (QWidget* w = box; w; w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        if (!stack) continue;
        // QTabWidget keeps its pages in an inner stack; switching through the tab widget keeps the
        // tab bar in step.
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
            tabs->setCurrentWidget(w);
        else
            stack->setCurrentWidget(w);
    }
}
} // namespace

void MarkUnreadBox(QWidget* box, bool unread) {
    const QColor base = BaseColour(box);
    // A white base gives (255, 170, 170), a black one (85, 0, 0).
    const QColor colour =
        unread ? QColor((base.red() * 2 + 255) / 3, base.green() * 2 / 3, base.blue() * 2 / 3) : base;
    QWidget* edit = box->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* w : {box, edit}) {
        if (!w) continue;
        QPalette p = w->palette();
        // An unchanged colour sets no palette, which spares a needless palette change event.
        if (p.color(QPalette::Base) == colour) continue;
        p.setColor(QPalette::Base, colour);
        w->setPalette(p);
    }
}

std::string UnreadBoxMessage(const std::string& caption, const std::string& problem,
                             const std::string& text) {
    return "A(z) „" + caption + "” mező értéke " + problem + ": „" + text + "”.";
}

std::string TypedBoxCaption(const QWidget* box) {
    QString caption;
    for (const QLabel* label : box->window()->findChildren<QLabel*>())
        if (label->buddy() == box) {
            caption = label->text();
            break;
        }
    if (caption.isEmpty())
        for (const QFormLayout* form : box->window()->findChildren<QFormLayout*>())
            if (const auto* label =
                    qobject_cast<const QLabel*>(form->labelForField(const_cast<QWidget*>(box)))) {
                caption = label->text();
                break;
            }
    if (caption.isEmpty()) caption = box->accessibleName();
    // "&Width" becomes "Width", and "A && B" becomes "A & B": only the second of a doubled mark
    // matches.
    caption.remove(QRegularExpression(QStringLiteral("&(?=[^&])")));
    caption = caption.trimmed();
    while (caption.endsWith(u':')) caption.chop(1);
    return caption.trimmed().toStdString();
}

QWidget* FirstUnreadTypedBox(const QWidget* form) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // TTypedNumberBox is no QObject, so qobject_cast cannot find it.
        const auto* box = dynamic_cast<const TTypedNumberBox*>(w);
        if (box && InUse(w, form) && !box->TypedProblem().empty()) return w;
    }
    return nullptr;
}

bool TypedBoxesRead(QWidget* form) {
    QWidget* w = FirstUnreadTypedBox(form);
    if (!w) return true;
    const auto* box = dynamic_cast<const TTypedNumberBox*>(w);
    ShowPageOf(w);
    MessageDlg(form, UnreadBoxMessage(TypedBoxCaption(w), box->TypedProblem(), box->TypedText()), mtError,
               mbOK);
    w->setFocus();
    return false;
}
