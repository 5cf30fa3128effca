#pragma once
// The scripts window: lists the commands of the scripts that fit the active map, runs and stops
// them through the host's callbacks (it never runs a script itself) and holds a small editor for
// the user's own scripts. At most one, non-modal, on top of the main window; freed when closed.
#include "script/uScriptFiles.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class TStringGridView;
class TTemplate;

using TScriptRunCallback =
    std::function<bool(const std::string& label, const std::string& source, const std::string& procedure,
                       std::string& message, int32_t& line)>;
using TScriptStopCallback = std::function<void()>;
using TActiveTemplateCallback = std::function<TTemplate*()>;

// One grid row: a command of a script, or (Command -1) a whole file that does not compile.
struct TScriptRow {
    int32_t Script = 0;
    int32_t Command = -1;
    std::string Description;
};

class TScriptsForm : public QWidget {
public:
    explicit TScriptsForm(QWidget* parent = nullptr);

    // ---- handlers
    void btnRunClick(QObject* Sender);
    void btnStopClick(QObject* Sender);
    void btnEditClick(QObject* Sender);
    void btnNewClick(QObject* Sender);
    void btnSaveClick(QObject* Sender);
    void btnCheckClick(QObject* Sender);
    void btnHelpClick(QObject* Sender);
    void GridSelection(QObject* Sender);
    void GridDblClick(QObject* Sender);
    void cbAllClick(QObject* Sender);
    void FormActivate(QObject* Sender);
    bool FormCloseQuery();

    // ---- work
    // Lists the scripts anew and selects the row labelled keep (or of the script named keep).
    void Rebuild(const std::string& keep);
    void UpdateButtons();
    void SetRunning(bool running);
    // Opens or closes the editor half; false when nothing changed (closing refused or no change).
    bool SetEditorVisible(bool visible);
    bool EditorOpen() const;
    // The line (from 1) of the editor's caret.
    int32_t EditorCaretLine() const;
    // The description shown for the selected row.
    std::string ShowRowDescription() const;
    void OpenInEditor(int32_t script, int32_t line);
    void GoToLine(int32_t line);
    bool ConfirmDiscard();
    std::string SelectedLabel() const;
    int32_t SelectedRow() const;
    std::string RowLabel(int32_t row) const;

    TScriptInfoArray Scripts;
    std::vector<TScriptRow> Rows;
    std::string EditPath; // the file in the editor; empty for a new text
    bool Filling = false;
    bool Running = false;
    int ListWidth = 0;
    TScriptRunCallback OnRun;
    TScriptStopCallback OnStop;
    TActiveTemplateCallback OnActiveTemplate;

    QWidget* pnlList = nullptr;
    QLabel* lblNs = nullptr;
    QCheckBox* cbAll = nullptr;
    TStringGridView* Grid = nullptr;
    QWidget* pnlListButtons = nullptr;
    QLabel* lblDesc = nullptr;
    QPushButton* btnRun = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnEdit = nullptr;
    QLabel* lblMsg = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* pnlEdit = nullptr;
    QWidget* pnlName = nullptr;
    QLabel* lblName = nullptr;
    QLineEdit* edName = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QWidget* pnlEditButtons = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCheck = nullptr;
    QPushButton* btnHelp = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CreateControls();
    void ShowMessage(const std::string& text);
};

// Creates the window on first use, stores the callbacks, rebuilds the list (keeping the selected
// label) and brings it to the front.
void ShowScriptsWindow(TScriptRunCallback run, TScriptStopCallback stop,
                       TActiveTemplateCallback activeTemplate);
// The window, or nullptr.
TScriptsForm* ScriptsWindowInstance();
// A run started (true) or ended (false); after a run the list is rebuilt, keeping the selection.
void UpdateScriptsWindowRunState(bool running);
