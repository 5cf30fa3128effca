#pragma once
// The one road for modal windows, message boxes and input boxes. Answers can be queued in advance
// (tests, the built-in self-test): a queued answer is taken instead of showing the window.
#include <functional>
#include <string>
#include <vector>

class QDialog;
class QWidget;

enum TModalResult : int { mrNone = 0, mrOK = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

enum TMsgButton : int { mbYes = 1, mbNo = 2, mbCancel = 4, mbOK = 8 };
using TMsgButtons = int;

enum TMsgKind : int { mtInformation, mtWarning, mtError, mtConfirmation };

// An answer gets the prepared dialog (to fill its fields) and returns the modal result.
using TModalAnswer = std::function<int(QDialog&)>;
void QueueModalAnswer(TModalAnswer answer);
void QueueModalAnswer(int result);
int PendingModalAnswers();
void ClearModalAnswers();

// Shows the dialog modally, or takes the next queued answer; mrOK when accepted, else mrCancel,
// unless the answer says otherwise.
int ExecModal(QDialog& dialog);

// Buttons "&Igen", "&Nem", "Mégse", "OK"; returns mrYes, mrNo, mrCancel or mrOK (closing the box
// counts as mrCancel, or mrNo when there is no "Mégse").
int MessageDlg(QWidget* parent, const std::string& text, TMsgKind kind, TMsgButtons buttons);

// An input box prefilled with value; true and the entered text in value when confirmed.
bool InputQuery(QWidget* parent, const std::string& caption, const std::string& prompt, std::string& value);
// A question box titled title with the given buttons in order; the index of the clicked button,
// -1 when closed. Escape clicks the button at escapeIndex when there is one.
int AskButtons(QWidget* parent, const std::string& title, const std::string& text,
               const std::vector<std::string>& captions, int escapeIndex = -1);
// The wait cursor for a scope: restored on every path out of it.
class TWaitCursor {
public:
    TWaitCursor();
    ~TWaitCursor();
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};
