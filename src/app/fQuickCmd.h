#pragma once
// The quick-command palette: any enabled command of the main window, or a script command, found by
// typing part of its name and run with Enter. One window per process, hidden (not freed) when
// closed; the commands run from it rank first afterwards.
#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class TStringGridView;

struct TQuickCmdItem {
    QAction* action = nullptr; // none for a script
    std::string script;        // path + "|" + procedure, for a script
    std::string caption, category, shortcut;
    std::string captionKey, categoryKey, hintKey;
    int32_t index = 0;
};

// Runs the action's enabling rule; true when it is enabled afterwards.
using TQuickCmdUpdate = std::function<bool(QAction*)>;
using TQuickCmdRunScript = std::function<void(const std::string& command)>;

// Every "&" removed, trimmed, a trailing "..." or "…" removed, trimmed again.
std::string CleanActionCaption(const std::string& caption);
// Accents folded, lower case, quotes and ( ) , - . / : ; [ ] turned into blanks.
std::string NormalizeQuickCmdText(const std::string& text);
// 0 no match; else the largest class of the words: 1 the caption starts with it, 2 a caption word
// does, 3 the caption holds it, 4 only the category or the hint does. No words: 1.
int32_t QuickCmdMatchScore(const std::string& captionKey, const std::string& categoryKey,
                           const std::string& hintKey, const std::vector<std::string>& words);

class TQuickCmdForm : public QDialog {
    // Its class name is its window key, which the main-relative place is registered under.
    Q_OBJECT
public:
    explicit TQuickCmdForm(QWidget* parent);
    void CollectActions(const std::vector<QAction*>& actions, QAction* ownAction);
    // Entries "title=command"; added only with a run callback.
    void AddScripts(const std::vector<std::string>& scripts, TQuickCmdRunScript runScript);
    void ApplyFilter();
    QAction* SelectedAction() const;
    std::string SelectedScript() const;
    void RunSelected();
    void edSearchChange();
    // true when the key was handled.
    bool FormKeyDown(int key);
    void GridDblClick();
    void FormClose();
    void FormDeactivate();

    std::vector<TQuickCmdItem> FItems;
    std::vector<int32_t> FVisible; // indices into FItems, in display order
    TQuickCmdRunScript FRunScript;
    TQuickCmdUpdate FUpdate;
    QLineEdit* edSearch = nullptr;
    QLabel* lblInfo = nullptr;
    TStringGridView* Grid = nullptr;
    // Off, losing the focus leaves the palette open (a test drives it while another window is active).
    bool HideOnDeactivate = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void reject() override;

private:
    void MoveSelection(int delta);
    bool FWasActive = false;
};

// Opens the palette over actions (leaving ownAction out) and the script entries; a palette that is
// already visible keeps its list and typed text.
void ShowQuickCmd(const std::vector<QAction*>& actions, QAction* ownAction,
                  const std::vector<std::string>& scripts, TQuickCmdRunScript runScript,
                  TQuickCmdUpdate update);
// The palette, or nullptr before its first use.
TQuickCmdForm* QuickCmdFormInstance();
// The actions run from the palette, the last one first (for the process only).
const std::vector<QPointer<QAction>>& RecentQuickCommands();
