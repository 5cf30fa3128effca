#pragma once
// Boxes that take a number as the user types it. A text that does not read leaves the value as it
// was, and what the box shows must not pass silently for that value: the box is marked, and a
// command that would use it names the box and refuses (TypedBoxesRead).
#include <string>

class QWidget;

// A box whose text is read as typed (the toolkit's number spin boxes).
class TTypedNumberBox {
public:
    virtual ~TTypedNumberBox() = default;
    // Empty when the whole text reads as a value of the box; else what is wrong with it, as it
    // continues "A(z) „…” mező értéke " ("nem olvasható", "a megengedett tartományon (1–5) kívül esik").
    virtual std::string TypedProblem() const = 0;
    // The text as the box shows it.
    virtual std::string TypedText() const = 0;
};

// A shade of red over the theme's own base on the box and the line edit inside it, or the base
// again; light and dark themes keep their text legible.
void MarkUnreadBox(QWidget* box, bool unread);

// "A(z) „caption” mező értéke <problem>: „text”."
std::string UnreadBoxMessage(const std::string& caption, const std::string& problem, const std::string& text);

// The name a message gives the box: the label it is the buddy of (as QFormLayout's rows make it),
// else its accessible name, without the accelerator mark and the closing colon.
std::string TypedBoxCaption(const QWidget* box);

// The first number box of the form in use (enabled and not hidden; a page of a tab or stack counts
// as shown) whose text does not read; nullptr when every one reads.
QWidget* FirstUnreadTypedBox(const QWidget* form);

// True when every number box of the form in use reads. Otherwise the page holding the first one
// that does not is shown, an error box names it (UnreadBoxMessage), the focus goes to it, and false.
bool TypedBoxesRead(QWidget* form);
