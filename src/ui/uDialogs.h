#pragma once
// The one road for modal windows, message boxes and input boxes. Answers can be queued in advance
// (tests, the built-in self-test): a queued answer is taken instead of showing the window.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QDialog;
class QUrl;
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
// unless the answer says otherwise. A queued mrOK presses the dialog's own accepting button (the
// one named btnOK, else its default push button, else a button box's accepting button), so the
// dialog's checks run: the result is mrOK only when the dialog then accepted. Message, file and
// input boxes and answers that closed the dialog themselves keep the answer as it is.
int ExecModal(QDialog& dialog);
// The button that accepts the dialog as ExecModal presses it; nil for message, file and input
// boxes and for a dialog without one.
QAbstractButton* AcceptButtonOf(QDialog& dialog);

// A window that opens while a queued answer presses a dialog's button, with no answer of its own
// queued, is not shown and gives mrCancel; standard error names it, and so does the reporter (the
// self-test's log) when one is set. An empty reporter leaves standard error alone.
using TUnansweredReporter = std::function<void(const std::string& caption)>;
void SetUnansweredReporter(TUnansweredReporter reporter);

// An unattended run (an output job of the command line) shows no window, since nobody is there to
// answer it: a message box's text goes to standard error and the box counts as closed (its "Mégse",
// else "Nem", else "OK"); any other window is named there and cancelled. Queued answers still go
// first. The error boxes told so are counted, so that the job can end as failed.
void SetUnattended(bool on);
bool Unattended();
int32_t UnattendedErrorBoxes();

// A file dialog: its filter as "caption|patterns|caption|patterns" pairs (patterns joined by ";").
struct TFileDialogRequest {
    std::string Name; // the dialog's objectName
    std::string Title;
    std::string Filter;
    bool Save = false;
    bool Multiple = false;
    std::string DefaultSuffix;
    std::string Folder;
    std::string File;
    bool ConfirmOverwrite = true; // a save dialog asks before a file is replaced
    bool PickFolder = false;      // one existing folder instead of files; the filter is unused
};

// Shows the file dialog through ExecModal (a queued answer gets the QFileDialog); the chosen files
// (or the folder), none when cancelled. On OK filterIndex is the chosen filter's 1-based index.
std::vector<std::string> AskFileNames(QWidget* parent, const TFileDialogRequest& request,
                                      int32_t& filterIndex);

// The extension (without ".") of the index-th (1-based) filter's first pattern; empty for "*".
std::string FilterSuffix(const std::string& filter, int32_t index);
// fileName with that extension when it has none.
std::string WithFilterSuffix(const std::string& fileName, const std::string& filter, int32_t index);

// Opens a file or web address with the desktop's program for it, through its URL opener (never a
// shell command line). A stand-in opener (tests) takes the URL instead; an empty one puts the
// desktop's back.
using TUrlOpener = std::function<bool(const QUrl&)>;
void SetUrlOpener(TUrlOpener opener);
bool OpenUrlWithDesktop(const QUrl& url);

// The main window when one exists: the owner of the tool windows, so that they stay on top of it
// and go with it. Nullptr otherwise (tests without a main window).
QWidget* ToolWindowOwner();

// Buttons "&Igen", "&Nem", "Mégse", "OK"; returns mrYes, mrNo, mrCancel or mrOK (closing the box
// counts as mrCancel, or mrNo when there is no "Mégse").
int MessageDlg(QWidget* parent, const std::string& text, TMsgKind kind, TMsgButtons buttons);

// The box of a command whose window is not built yet: the caption and a line saying so.
void ShowWindowToCome(QWidget* parent, const std::string& caption);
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
