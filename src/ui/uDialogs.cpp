#include "ui/uDialogs.h"

#include "model/uDiskCall.h"
#include "model/uFiles.h"
#include "model/uObjectCopy.h"
#include "ui/uDiskWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <filesystem>
#include <iostream>
#include <utility>
#include <vector>

namespace {
std::deque<TModalAnswer>& Answers() {
    static std::deque<TModalAnswer> answers;
    return answers;
}

const char* const AppTitle = "VELM";

TUrlOpener& UrlOpener() {
    static TUrlOpener opener;
    return opener;
}

// Qt's filter form of a "caption|patterns|caption|patterns" list.
QStringList QtFilters(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList r;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString caption = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        // The caption already names its patterns; Qt reads the last parenthesis as the patterns.
        const int open = caption.lastIndexOf('(');
        if (open >= 0) caption = caption.left(open).trimmed();
        r << caption + " (" + patterns + ")";
    }
    return r;
}
} // namespace

std::string FilterSuffix(const std::string& filter, int32_t index) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    const int at = 2 * (index - 1) + 1;
    if (index < 1 || at >= parts.size()) return {};
    const QString first = parts[at].split(';').value(0).trimmed();
    if (!first.startsWith("*.") || first.mid(2).contains('*')) return {};
    return first.mid(2).toStdString();
}

std::string WithFilterSuffix(const std::string& fileName, const std::string& filter, int32_t index) {
    const std::string suffix = FilterSuffix(filter, index);
    const std::filesystem::path p(fileName);
    if (suffix.empty() || p.has_extension()) return fileName;
    return fileName + "." + suffix;
}

namespace {
// The folder the last file dialog was closed in, as Qt would start the next one there.
std::string& LastDialogFolder() {
    static std::string folder;
    return folder;
}

bool IsReachableFolder(const std::string& folder) {
    TDiskLook look;
    return !folder.empty() && LookWithin(folder, DiskLookMs, look) && look.Found &&
           S_ISDIR(look.State.st_mode);
}

// Where a dialog starts: the folder asked for; without one, as Qt starts it, the last dialog's
// folder or the current one. A folder on a disk that does not answer soon is passed over for the
// documents folder, since the dialog would list it while the window waits.
std::string StartFolder(const TFileDialogRequest& request) {
    if (!request.Folder.empty()) return IsReachableFolder(request.Folder) ? request.Folder : DefaultFolder();
    if (IsReachableFolder(LastDialogFolder())) return LastDialogFolder();
    std::error_code ec;
    const std::string current = std::filesystem::current_path(ec).string();
    return !ec && IsReachableFolder(current) ? current : DefaultFolder();
}
} // namespace

std::vector<std::string> AskFileNames(QWidget* parent, const TFileDialogRequest& request,
                                      int32_t& filterIndex) {
    QFileDialog dlg(parent, QString(), QString::fromStdString(StartFolder(request)));
    dlg.setObjectName(QString::fromStdString(request.Name));
    if (!request.Title.empty()) dlg.setWindowTitle(QString::fromStdString(request.Title));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    dlg.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(request.PickFolder ? QFileDialog::Directory
                    : request.Save     ? QFileDialog::AnyFile
                    : request.Multiple ? QFileDialog::ExistingFiles
                                       : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::ShowDirsOnly, request.PickFolder);
    const QStringList filters = QtFilters(request.Filter);
    if (!request.PickFolder) dlg.setNameFilters(filters);
    if (!request.DefaultSuffix.empty()) dlg.setDefaultSuffix(QString::fromStdString(request.DefaultSuffix));
    // A save dialog adds the chosen filter's extension before it asks about replacing a file, so an
    // "a" saved as RTF is never checked (and replaced) as "a.csv".
    if (request.Save && !request.DefaultSuffix.empty() && filters.size() > 1) {
        auto follow = [&dlg, &request](int index) {
            const std::string suffix = FilterSuffix(request.Filter, index + 1);
            if (!suffix.empty()) dlg.setDefaultSuffix(QString::fromStdString(suffix));
        };
        if (auto* combo = dlg.findChild<QComboBox*>("fileTypeCombo"))
            QObject::connect(combo, &QComboBox::currentIndexChanged, &dlg, follow);
        QObject::connect(&dlg, &QFileDialog::filterSelected, &dlg, [filters, follow](const QString& f) {
            follow(static_cast<int>(filters.indexOf(f)));
        });
    }
    if (!request.File.empty()) {
        // A proposed file in another folder moves the dialog there: not onto a disk that waits.
        const std::filesystem::path file(request.File);
        const bool elsewhere = file.has_parent_path() && !IsReachableFolder(file.parent_path().string());
        dlg.selectFile(QString::fromStdString(elsewhere ? file.filename().string() : request.File));
    }
    if (ExecModal(dlg) != mrOK) return {};
    std::vector<std::string> files;
    for (const QString& f : dlg.selectedFiles()) files.push_back(f.toStdString());
    if (files.empty()) return files;
    // The disk may stop answering between the choice and the command that reads or writes there.
    const std::string chosenFolder = request.PickFolder ? files.front() : FolderOf(files.front());
    const TDiskWaitWords words{request.Title.empty() ? (request.Save ? "Mentés" : "Megnyitás")
                                                     : request.Title,
                               request.Save ? "semmi sem íródik ki." : "a fájl nem nyílik meg.",
                               {}};
    if (!WaitForDiskOf(parent, chosenFolder, words, request.Save ? cwSave : cwOpen)) return {};
    LastDialogFolder() = chosenFolder;
    const int index = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
    filterIndex = index >= 0 ? index + 1 : 1;
    return files;
}

QWidget* ToolWindowOwner() {
    QWidget* owner = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w)) owner = w;
    return owner;
}

void SetUrlOpener(TUrlOpener opener) {
    UrlOpener() = std::move(opener);
}

bool OpenUrlWithDesktop(const QUrl& url) {
    if (UrlOpener()) return UrlOpener()(url);
    return QDesktopServices::openUrl(url);
}

void QueueModalAnswer(TModalAnswer answer) {
    Answers().push_back(std::move(answer));
}

void QueueModalAnswer(int result) {
    QueueModalAnswer([result](QDialog&) { return result; });
}

int PendingModalAnswers() {
    return static_cast<int>(Answers().size());
}

void ClearModalAnswers() {
    Answers().clear();
}

// The button a user presses to accept the dialog: the one named btnOK, else the default push
// button, else the accepting button of a button box. Message, file and input boxes have no checks
// of their own and take their answer as it is.
QAbstractButton* AcceptButtonOf(QDialog& dialog) {
    if (qobject_cast<QMessageBox*>(&dialog) || qobject_cast<QFileDialog*>(&dialog) ||
        qobject_cast<QInputDialog*>(&dialog))
        return nullptr;
    if (auto* ok = dialog.findChild<QAbstractButton*>("btnOK")) return ok;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->isDefault()) return b;
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : box->buttons())
            if (box->buttonRole(b) == QDialogButtonBox::AcceptRole) return b;
    return nullptr;
}

namespace {
// Queued answers being pressed: a window their checks open must have its own answer queued.
int PressingDepth = 0;

TUnansweredReporter& UnansweredReporter() {
    static TUnansweredReporter reporter;
    return reporter;
}
} // namespace

void SetUnansweredReporter(TUnansweredReporter reporter) {
    UnansweredReporter() = std::move(reporter);
}

namespace {
bool GUnattended = false;
int32_t GUnattendedErrors = 0;

// What an unattended run says instead of showing the window.
void TellUnattended(QDialog& dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        std::string text = box->text().toStdString();
        if (!box->informativeText().isEmpty()) text += "\n" + box->informativeText().toStdString();
        std::cerr << text << std::endl;
        if (box->icon() == QMessageBox::Critical) ++GUnattendedErrors;
        return;
    }
    std::string what = dialog.windowTitle().toStdString();
    if (auto* input = qobject_cast<QInputDialog*>(&dialog)) what += ": " + input->labelText().toStdString();
    std::cerr << "Felügyelet nélküli futásban nem nyílik meg ablak: " << what << std::endl;
}
} // namespace

void SetUnattended(bool on) {
    GUnattended = on;
    GUnattendedErrors = 0;
}

bool Unattended() {
    return GUnattended;
}

int32_t UnattendedErrorBoxes() {
    return GUnattendedErrors;
}

int ExecModal(QDialog& dialog) {
    if (!Answers().empty()) {
        TModalAnswer answer = std::move(Answers().front());
        Answers().pop_front();
        dialog.setResult(0);
        const int result = answer(dialog);
        QAbstractButton* ok = result == mrOK ? AcceptButtonOf(dialog) : nullptr;
        // An answer that closed the dialog itself has pressed its button already.
        if (!ok || dialog.result() != 0) return result;
        // mrOK presses the dialog's own button, so its checks run: a dialog they keep open, or
        // whose button cannot be pressed, was not accepted.
        if (!ok->isEnabled()) return mrCancel;
        ++PressingDepth;
        ok->click();
        --PressingDepth;
        return dialog.result() == QDialog::Accepted ? mrOK : mrCancel;
    }
    if (GUnattended) {
        TellUnattended(dialog);
        return mrCancel;
    }
    if (PressingDepth > 0) {
        const std::string caption = dialog.windowTitle().toStdString();
        std::cerr << "Megválaszolatlan ablak egy sorba állított válasz közben: " << caption << std::endl;
        // A copy: the reporter may replace itself.
        if (const TUnansweredReporter report = UnansweredReporter()) report(caption);
        return mrCancel;
    }
    // Codes from 100 up are a dialog's requests to its caller (pick on the map, then show it again).
    const int result = dialog.exec();
    return result == QDialog::Accepted ? mrOK : result >= 100 ? result : mrCancel;
}

int MessageDlg(QWidget* parent, const std::string& text, TMsgKind kind, TMsgButtons buttons) {
    QMessageBox box(parent);
    box.setWindowTitle(AppTitle);
    box.setText(QString::fromStdString(text));
    switch (kind) {
    case mtWarning:
        box.setIcon(QMessageBox::Warning);
        break;
    case mtError:
        box.setIcon(QMessageBox::Critical);
        break;
    case mtConfirmation:
        box.setIcon(QMessageBox::Question);
        break;
    default:
        box.setIcon(QMessageBox::Information);
        break;
    }
    struct TChoice {
        int Button;
        const char* Caption;
        QMessageBox::ButtonRole Role;
        int Result;
    };
    const TChoice choices[] = {{mbYes, "&Igen", QMessageBox::YesRole, mrYes},
                               {mbNo, "&Nem", QMessageBox::NoRole, mrNo},
                               {mbCancel, "Mégse", QMessageBox::RejectRole, mrCancel},
                               {mbOK, "OK", QMessageBox::AcceptRole, mrOK}};
    if ((buttons & (mbYes | mbNo | mbCancel | mbOK)) == 0) buttons = mbOK;
    std::vector<std::pair<QAbstractButton*, int>> made;
    for (const TChoice& c : choices)
        if (buttons & c.Button)
            made.emplace_back(box.addButton(QString::fromUtf8(c.Caption), c.Role), c.Result);
    box.setDefaultButton(static_cast<QPushButton*>(made.front().first));
    const int closed = (buttons & mbCancel) ? mrCancel : (buttons & mbNo) ? mrNo : mrOK;
    const int r = ExecModal(box);
    if (QAbstractButton* clicked = box.clickedButton())
        for (const auto& [button, result] : made)
            if (button == clicked) return result;
    // A queued answer names its result directly.
    for (const auto& entry : made)
        if (entry.second == r) return r;
    return closed;
}

bool InputQuery(QWidget* parent, const std::string& caption, const std::string& prompt, std::string& value) {
    QInputDialog box(parent);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(QString::fromStdString(caption));
    box.setLabelText(QString::fromStdString(prompt));
    box.setTextValue(QString::fromStdString(value));
    box.setOkButtonText("OK");
    box.setCancelButtonText("Mégse");
    if (ExecModal(box) != mrOK) return false;
    value = box.textValue().toStdString();
    return true;
}

int AskButtons(QWidget* parent, const std::string& title, const std::string& text,
               const std::vector<std::string>& captions, int escapeIndex) {
    return AskButtonsUntil(parent, title, text, captions, escapeIndex, {});
}

int AskButtonsUntil(QWidget* parent, const std::string& title, const std::string& text,
                    const std::vector<std::string>& captions, int escapeIndex,
                    const std::function<bool()>& over) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::NoButton, parent);
    std::vector<QAbstractButton*> buttons;
    for (const std::string& c : captions)
        buttons.push_back(box.addButton(QString::fromStdString(c), QMessageBox::ActionRole));
    const bool escapes = escapeIndex >= 0 && static_cast<size_t>(escapeIndex) < buttons.size();
    if (escapes) box.setEscapeButton(buttons[static_cast<size_t>(escapeIndex)]);
    bool closedByItself = false;
    QTimer watch;
    if (over) {
        // What the question waits on may end while it stands: then it is no longer asked.
        watch.setInterval(50);
        QObject::connect(&watch, &QTimer::timeout, &box, [&] {
            if (!over()) return;
            closedByItself = true;
            box.done(QMessageBox::Cancel);
        });
        watch.start();
    }
    // Unattended, the box is closed as Escape closes it.
    const bool unattended = GUnattended && Answers().empty();
    ExecModal(box);
    if (unattended) return escapes ? escapeIndex : -1;
    for (size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    return closedByItself ? AskClosedByItself : -1;
}

TWaitCursor::TWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}
TWaitCursor::~TWaitCursor() {
    QApplication::restoreOverrideCursor();
}

void ShowWindowToCome(QWidget* parent, const std::string& caption) {
    MessageDlg(parent, caption + "\n\nEz az ablak még nem készült el.", mtInformation, mbOK);
}
