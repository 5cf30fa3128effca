/*
 * Turns a plain line edit into a field that stands for one symbol of a template. AttachSymbolField
 * hangs a link object under the box, which holds the settings and the chosen id and filters the
 * box's events; the other functions find it again through LinkOf and do nothing, or answer with
 * nothing, when it is absent. Clicks and keys lead to PickSymbolForField, which asks the picker
 * set by SetSymbolPicker, and each new value goes through SetSymbolFieldValue. The picker is
 * shared by the fields, so it has to be set before one can open it.
 */
#include "ui/uSymbolField.h"

#include "model/uSymbolSearch.h"
#include "ui/uDesignedSize.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {
// A static inside the function is built on first use, so it is ready even for a caller that runs
// during static initialisation.
TSymbolPicker& Picker() {
    static TSymbolPicker picker;
    return picker;
}

// Lives as a child of its box; the event filter is the box's keyboard and mouse.
class TSymbolFieldLink : public QObject {
public:
    // Being a child of the box, the link is deleted with it, and its name is what LinkOf searches
    // for.
    explicit TSymbolFieldLink(QLineEdit* box) : QObject(box), Box(box) {
        setObjectName("SymbolFieldLink");
        Button = box->addAction(QString::fromUtf8("…"), QLineEdit::TrailingPosition);
        Button->setText(QString::fromUtf8("…"));
        Button->setObjectName("btnSymbolPick");
        QObject::connect(Button, &QAction::triggered, this, [box] { PickSymbolForField(box, ""); });
        box->installEventFilter(this);
    }

    // Not owned: the template must live as long as the field uses it, or be replaced by another
    // AttachSymbolField.
    const TTemplate* Template = nullptr;
    std::string NoneText;
    bool CodesOnly = false;
    // The id is kept instead of a pointer, so the symbol is looked up afresh at each question.
    std::string SymbolId;

protected:
    // True keeps the event from the box, false lets the box handle it as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != Box) return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The release counts only inside the box, so a press that is dragged out of it opens
            // nothing.
            if (mouse->button() == Qt::LeftButton && Box->rect().contains(mouse->position().toPoint())) {
                PickSymbolForField(Box, "");
                return true;
            }
            return false;
        }
        if (event->type() == QEvent::KeyPress) return KeyDown(*static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    bool KeyDown(const QKeyEvent& key) {
        if (!Box->isEnabled()) return false;
        // Keys of the number pad carry a modifier of their own; without this mask its Delete would
        // not count as plain.
        const Qt::KeyboardModifiers mods = key.modifiers() & ~Qt::KeypadModifier;
        const bool plain = mods == Qt::NoModifier;
        if ((plain && (key.key() == Qt::Key_F4 || key.key() == Qt::Key_Space)) ||
            (mods == Qt::AltModifier && key.key() == Qt::Key_Down)) {
            PickSymbolForField(Box, "");
            return true;
        }
        if (plain && (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace)) {
            // An empty NoneText means that clearing is not offered, so the key goes on to the
            // read-only box.
            if (NoneText.empty()) return false;
            SetSymbolFieldValue(Box, nullptr, true);
            return true;
        }
        const QString text = key.text();
        // Shift is let through, so a capital can start the search. Enter and Tab also carry text
        // but are not printable, and shortcuts with Ctrl or Alt stay with the window.
        if (!(mods & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 && text.at(0).isPrint() &&
            !text.at(0).isSpace()) {
            PickSymbolForField(Box, text.toStdString());
            return true;
        }
        return false;
    }

    QLineEdit* Box;
    QAction* Button;
};

// A null box gives a null link, which is why the functions below test the link before they touch
// the box.
TSymbolFieldLink* LinkOf(const QLineEdit* box) {
    // Only this unit makes children of that name.
    return box ? static_cast<TSymbolFieldLink*>(
                     box->findChild<QObject*>("SymbolFieldLink", Qt::FindDirectChildrenOnly))
               : nullptr;
}
} // namespace

void SetSymbolPicker(TSymbolPicker picker) {
    Picker() = std::move(picker);
}

bool ChooseSymbol(const TTemplate* t, const std::string& currentId, const std::string& noneText,
                  bool codesOnly, const std::string& initialText, std::string& id) {
    // Cleared before the picker runs, so id must not be the same string as currentId.
    id.clear();
    return Picker() && Picker()(t, currentId, noneText, codesOnly, initialText, id);
}

void AttachSymbolField(QLineEdit* box, const TTemplate* t, const std::string& noneText, bool codesOnly) {
    if (!box) return;
    TSymbolFieldLink* link = LinkOf(box);
    // A second attach reuses the link; another one would add a second button and event filter.
    if (!link) link = new TSymbolFieldLink(box);
    box->setReadOnly(true);
    // The chosen symbol's code and name are the field's whole content: never cut.
    KeepTextWhole(box);
    link->Template = t;
    link->NoneText = noneText;
    link->CodesOnly = codesOnly;
    // Comes after the settings, because it shows the new NoneText and obeys the new CodesOnly.
    SetSymbolFieldValue(box, nullptr, false);
}

bool HasSymbolField(const QLineEdit* box) {
    return LinkOf(box) != nullptr;
}

void SetSymbolFieldSymbol(QLineEdit* box, const TSymbol* symbol) {
    SetSymbolFieldValue(box, symbol, false);
}

void SetSymbolFieldByCode(QLineEdit* box, const std::string& code) {
    const TSymbolFieldLink* link = LinkOf(box);
    SetSymbolFieldValue(box, link && link->Template ? link->Template->SymbolWithCode(code) : nullptr, false);
}

void SetSymbolFieldById(QLineEdit* box, const std::string& id) {
    const TSymbolFieldLink* link = LinkOf(box);
    SetSymbolFieldValue(box, link && link->Template ? link->Template->SymbolById(id) : nullptr, false);
}

const TSymbol* SymbolFieldSymbol(const QLineEdit* box) {
    const TSymbolFieldLink* link = LinkOf(box);
    if (!link || !link->Template || link->SymbolId.empty()) return nullptr;
    return link->Template->SymbolById(link->SymbolId);
}

std::string SymbolFieldCode(const QLineEdit* box) {
    const TSymbol* s = SymbolFieldSymbol(box);
    return s ? s->code : "";
}

std::string SymbolFieldId(const QLineEdit* box) {
    const TSymbol* s = SymbolFieldSymbol(box);
    return s ? s->id : "";
}

bool PickSymbolForField(QLineEdit* box, const std::string& initialText) {
    const TSymbolFieldLink* link = LinkOf(box);
    if (!link || !link->Template || !box->isEnabled()) return false;
    std::string id;
    if (!ChooseSymbol(link->Template, link->SymbolId, link->NoneText, link->CodesOnly, initialText, id))
        return false;
    // A successful pick with an empty id is the no-symbol row. Picking the symbol that is already
    // there still returns true but fires nothing.
    SetSymbolFieldValue(box, id.empty() ? nullptr : link->Template->SymbolById(id), true);
    if (box->focusPolicy() != Qt::NoFocus && box->isVisible()) box->setFocus();
    return true;
}

bool ResolveSymbolFieldText(QLineEdit* box, const std::string& text) {
    const TSymbolFieldLink* link = LinkOf(box);
    if (!link || !link->Template) return false;
    // Filtered before the search, so that the first hit can be chosen: SetSymbolFieldValue would
    // turn a symbol without a code into none.
    TSymbolArray offered;
    for (TSymbol* s : link->Template->SortedSymbols())
        if (!link->CodesOnly || !s->code.empty()) offered.push_back(s);
    const TSymbolArray hits = SearchSymbols(offered, text);
    if (hits.empty()) return false;
    SetSymbolFieldValue(box, hits.front(), true);
    return true;
}

void SetSymbolFieldValue(QLineEdit* box, const TSymbol* symbol, bool fire) {
    TSymbolFieldLink* link = LinkOf(box);
    if (!link) return;
    if (link->CodesOnly && symbol && symbol->code.empty()) symbol = nullptr;
    const std::string before = link->SymbolId;
    link->SymbolId = symbol ? symbol->id : "";
    {
        // The blocker ends with this block; if it lasted longer, it would swallow the signal sent
        // by hand below.
        const QSignalBlocker quiet(box);
        box->setText(QString::fromStdString(symbol ? SymbolDisplayText(symbol) : link->NoneText));
    }
    KeepTextWhole(box);
    // Ids are compared, not texts, so a symbol that was only renamed updates the box without a
    // signal.
    if (fire && link->SymbolId != before) emit box->textChanged(box->text());
}

std::string SymbolDisplayText(const TSymbol* symbol) {
    if (!symbol) return "";
    // Code A1 and name Valve give "A1 – Valve".
    return symbol->code.empty() ? symbol->name : symbol->code + " – " + symbol->name;
}
