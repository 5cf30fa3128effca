/*
 * Runs one tool window that lists menu actions and scripts, narrows them as the user types and
 * starts the chosen one. On opening, ShowQuickCmd fills FItems through CollectActions and then
 * AddScripts, and ApplyFilter ranks the matches. FVisible holds FItems subscripts in grid row
 * order, so a selected row leads to its item through both lists. Keys typed in the search box also
 * drive the grid, and RunSelected hides the window before it starts anything. The list of recently
 * started actions lives outside the window and outlasts it.
 */
#include "app/fQuickCmd.h"

#include "model/uChangeState.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uStringGrid.h"
#include "ui/uWindowPos.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <fmt/format.h>

namespace {
// Turns null when the form is destroyed, which makes the next ShowQuickCmd create a new one.
QPointer<TQuickCmdForm> Instance;

// Latest first. An entry whose action has been deleted turns null but stays in the list.
std::vector<QPointer<QAction>>& Recent() {
    static std::vector<QPointer<QAction>> recent;
    return recent;
}

// Smaller means more recent; INT_MAX sorts what was never started last. The null check matters:
// script items have no action and would otherwise match the null entry of a deleted action.
int32_t RecencyOf(const QAction* a) {
    if (!a) return INT_MAX;
    const auto& r = Recent();
    for (size_t i = 0; i < r.size(); ++i)
        if (r[i] == a) return static_cast<int32_t>(i);
    return INT_MAX;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t p = 0;
    while (p < text.size()) {
        // Without a further space the end is clipped to the text length, which also ends the loop.
        // In "a  b" the second space gives e == p, so no empty word is stored.
        const size_t e = std::min(text.find(' ', p), text.size());
        if (e > p) words.push_back(text.substr(p, e - p));
        p = e + 1;
    }
    return words;
}
} // namespace

// Turns menu text into a list caption: "&Export ..." loses the mnemonic mark, then the dots, and
// the last Trim takes the space left before them.
std::string CleanActionCaption(const std::string& caption) {
    std::string s;
    for (char c : caption)
        if (c != '&') s += c;
    s = Trim(s);
    if (EndsWith(s, "..."))
        s.resize(s.size() - 3);
    else if (EndsWith(s, "…"))
        s.resize(s.size() - std::string("…").size());
    return Trim(s);
}

// Search text and item texts must both pass through here, or they would not compare equal.
// Punctuation becomes a space, so "PNG/SVG" yields "png svg" and both parts count as word starts.
// Replacing single bytes is harmless in UTF-8, since ASCII values never occur inside a multibyte
// character.
std::string NormalizeQuickCmdText(const std::string& text) {
    std::string s = QString::fromStdString(FoldHungarianAccents(text)).toLower().toStdString();
    for (char& c : s) switch (c) {
        case '"':
        case '\'':
        case '(':
        case ')':
        case ',':
        case '-':
        case '.':
        case '/':
        case ':':
        case ';':
        case '[':
        case ']':
            c = ' ';
            break;
        default:
            break;
        }
    return s;
}

// Lower is better, 0 means no match. Each word gets the first class that fits: start of the
// caption, start of a later word, inside the caption, then category or hint. The worst class wins:
// for caption "export map", the words "exp" and "ap" give 1 and 3, so 3. With no words the result
// is 1, which lists everything.
int32_t QuickCmdMatchScore(const std::string& captionKey, const std::string& categoryKey,
                           const std::string& hintKey, const std::vector<std::string>& words) {
    int32_t score = 1;
    const std::string spaced = " " + captionKey;
    for (const std::string& w : words) {
        int32_t c = 0;
        if (captionKey.compare(0, w.size(), w) == 0)
            c = 1;
        else if (spaced.find(" " + w) != std::string::npos)
            c = 2;
        else if (captionKey.find(w) != std::string::npos)
            c = 3;
        else if (categoryKey.find(w) != std::string::npos || hintKey.find(w) != std::string::npos)
            c = 4;
        if (c == 0) return 0;
        score = std::max(score, c);
    }
    return score;
}

TQuickCmdForm::TQuickCmdForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("TQuickCmdForm");
    setWindowTitle("Gyors parancs");
    setSizeGripEnabled(true);
    resize(560, 380);
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    top->addWidget(Named(new QLabel("Parancs:", this), "lblSearch"));
    edSearch = Named(new QLineEdit(this), "edSearch");
    edSearch->setToolTip(
        "A parancs nevének részlete (kis- és nagybetűtől, ékezettől független; több szó is); "
        "le / fel nyíl: sor választása, Enter: a parancs indítása, Esc: bezárás");
    top->addWidget(edSearch, 1);
    lblInfo = Named(new QLabel("Parancsok", this), "lblInfo");
    top->addWidget(lblInfo);
    column->addLayout(top);
    Grid = Named(new TStringGridView(this), "Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The keyboard stays in edSearch, whose event filter moves the grid selection.
    Grid->setFocusPolicy(Qt::NoFocus);
    Grid->Model()->Reset({"Parancs", "Menü", "Billentyű"}, {});
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    column->addWidget(Grid, 1);
    edSearch->installEventFilter(this);
    connect(edSearch, &QLineEdit::textChanged, this, [this] { edSearchChange(); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(); });
}

// Empties the list first, so it has to run before AddScripts, and FUpdate must already be set
// because it decides here which actions count as enabled.
void TQuickCmdForm::CollectActions(const std::vector<QAction*>& actions, QAction* ownAction) {
    FItems.clear();
    for (size_t i = 0; i < actions.size(); ++i) {
        QAction* a = actions[i];
        if (!a || a == ownAction) continue;
        const bool enabled = FUpdate ? FUpdate(a) : a->isEnabled();
        if (!enabled || !a->isVisible()) continue;
        TQuickCmdItem item;
        item.caption = CleanActionCaption(a->text().toStdString());
        if (item.caption.empty()) continue;
        item.action = a;
        item.category = a->property("category").toString().toStdString();
        item.shortcut = a->shortcut().toString(QKeySequence::NativeText).toStdString();
        item.captionKey = NormalizeQuickCmdText(item.caption);
        item.categoryKey = NormalizeQuickCmdText(item.category);
        item.hintKey = NormalizeQuickCmdText(a->toolTip().toStdString());
        // The position in the caller's list, counting skipped actions too; it keeps menu order
        // among equal matches.
        item.index = static_cast<int32_t>(i);
        FItems.push_back(std::move(item));
    }
}

// An entry is "caption=script", cut at the first '=', so "A=x=y" gives the script "x=y". An entry
// without '=' is listed with an empty script and runs nothing. Without a callback no scripts are
// added.
void TQuickCmdForm::AddScripts(const std::vector<std::string>& scripts, TQuickCmdRunScript runScript) {
    FRunScript = std::move(runScript);
    if (!FRunScript) return;
    for (const std::string& entry : scripts) {
        const size_t eq = entry.find('=');
        TQuickCmdItem item;
        item.script = eq == std::string::npos ? std::string() : entry.substr(eq + 1);
        item.caption = "Szkript: " + entry.substr(0, eq);
        item.category = "Szkriptek";
        item.captionKey = NormalizeQuickCmdText(item.caption);
        item.categoryKey = NormalizeQuickCmdText(item.category);
        item.index = static_cast<int32_t>(FItems.size());
        FItems.push_back(std::move(item));
    }
}

void TQuickCmdForm::ApplyFilter() {
    const std::vector<std::string> words =
        SplitWords(NormalizeQuickCmdText(Trim(edSearch->text().toStdString())));
    struct TRanked {
        int32_t score, recency, length, index, item;
    };
    std::vector<TRanked> ranked;
    ranked.reserve(FItems.size());
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TQuickCmdItem& it = FItems[i];
        const int32_t score = QuickCmdMatchScore(it.captionKey, it.categoryKey, it.hintKey, words);
        if (score > 0)
            ranked.push_back({score, RecencyOf(it.action), static_cast<int32_t>(it.caption.size()), it.index,
                              static_cast<int32_t>(i)});
    }
    std::sort(ranked.begin(), ranked.end(), [](const TRanked& a, const TRanked& b) {
        if (a.score != b.score) return a.score < b.score;
        // With an empty search every score is 1, so recent commands head the full list.
        if (a.recency != b.recency) return a.recency < b.recency;
        if (a.length != b.length) return a.length < b.length;
        if (a.index != b.index) return a.index < b.index;
        // An action and a script can share an index, because skipped actions leave gaps in the
        // numbering. The FItems subscript is unique and settles such ties.
        return a.item < b.item;
    });
    FVisible.clear();
    std::vector<TGridCells> rows;
    rows.reserve(ranked.size());
    for (const TRanked& r : ranked) {
        FVisible.push_back(r.item);
        const TQuickCmdItem& it = FItems[static_cast<size_t>(r.item)];
        rows.push_back({it.caption, it.category, it.shortcut});
    }
    Grid->Model()->Reset({"Parancs", "Menü", "Billentyű"}, std::move(rows));
    // Enter right after typing thus starts the best match.
    if (!FVisible.empty()) Grid->SetCurrentDataRow(0);
    const int32_t n = static_cast<int32_t>(FVisible.size());
    lblInfo->setText(Q(words.empty() ? fmt::format("Minden parancs ({})", n)
                       : n > 0       ? fmt::format("Találatok: {}", n)
                                     : std::string("Nincs találat.")));
}

// Null when no row is selected and also for a script row; RunSelected tells the two kinds apart by
// this.
QAction* TQuickCmdForm::SelectedAction() const {
    const int row = Grid->CurrentDataRow();
    if (row < 0 || row >= static_cast<int>(FVisible.size())) return nullptr;
    return FItems[static_cast<size_t>(FVisible[static_cast<size_t>(row)])].action;
}

std::string TQuickCmdForm::SelectedScript() const {
    const int row = Grid->CurrentDataRow();
    if (row < 0 || row >= static_cast<int>(FVisible.size())) return {};
    return FItems[static_cast<size_t>(FVisible[static_cast<size_t>(row)])].script;
}

void TQuickCmdForm::RunSelected() {
    const int row = Grid->CurrentDataRow();
    // Enter without a hit closes the palette too; it just runs nothing.
    if (row < 0 || row >= static_cast<int>(FVisible.size())) {
        FormClose();
        return;
    }
    // Everything needed is copied before closing: once the window is hidden, events handled below
    // may reopen it and refill FItems and the callbacks.
    QPointer<QAction> action = SelectedAction();
    const std::string script = SelectedScript();
    const TQuickCmdRunScript run = FRunScript;
    const TQuickCmdUpdate update = FUpdate;
    FormClose();
    if (!action) {
        if (script.empty() || !run) return;
        // Lets the hiding take effect before the script starts.
        QCoreApplication::processEvents();
        run(script);
        return;
    }
    auto& recent = Recent();
    // Removing the old entry first keeps an action from appearing twice when it moves to the
    // front.
    recent.erase(std::remove(recent.begin(), recent.end(), action), recent.end());
    recent.insert(recent.begin(), action);
    QCoreApplication::processEvents();
    // The events just processed may have deleted the action; the QPointer shows it.
    if (!action) return;
    // The state is asked again, since it may have changed since the list was filled.
    const bool enabled = update ? update(action) : action->isEnabled();
    if (enabled && action->isEnabled()) action->trigger();
}

void TQuickCmdForm::edSearchChange() {
    ApplyFilter();
}

void TQuickCmdForm::MoveSelection(int delta) {
    const int n = Grid->Model()->RowCount();
    // Also protects the clamp below, whose upper bound would be -1.
    if (n == 0) return;
    // Stops at the ends instead of wrapping: row 18 of 20 with a page of 5 goes to 19.
    const int row = std::clamp(Grid->CurrentDataRow() + delta, 0, n - 1);
    Grid->SetCurrentDataRow(row);
    Grid->scrollTo(Grid->model()->index(row, 0));
}

// True means the key was used up; other keys go on to the search box. A page is the number of
// whole rows that fit, at least 1, so a very low window still moves.
bool TQuickCmdForm::FormKeyDown(int key) {
    const int rowHeight = std::max(1, Grid->verticalHeader()->defaultSectionSize());
    const int page = std::max(1, Grid->viewport()->height() / rowHeight);
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        RunSelected();
        return true;
    case Qt::Key_Escape:
        FormClose();
        return true;
    case Qt::Key_Up:
        MoveSelection(-1);
        return true;
    case Qt::Key_Down:
        MoveSelection(1);
        return true;
    case Qt::Key_PageUp:
        MoveSelection(-page);
        return true;
    case Qt::Key_PageDown:
        MoveSelection(page);
        return true;
    default:
        return false;
    }
}

void TQuickCmdForm::GridDblClick() {
    // A script row with an empty script leaves the window open here, whereas Enter closes it.
    if (SelectedAction() || !SelectedScript().empty()) RunSelected();
}

void TQuickCmdForm::FormClose() {
    hide();
}

void TQuickCmdForm::FormDeactivate() {
    if (HideOnDeactivate && isVisible()) FormClose();
}

bool TQuickCmdForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edSearch && event->type() == QEvent::KeyPress)
        if (FormKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
    return QDialog::eventFilter(watched, event);
}

void TQuickCmdForm::closeEvent(QCloseEvent* event) {
    // Refusing the event leaves the closing to FormClose, which only hides the form for reuse.
    event->ignore();
    FormClose();
}

void TQuickCmdForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        // Only a palette that had the focus closes when it goes elsewhere.
        if (isActiveWindow())
            FWasActive = true;
        else if (FWasActive) {
            // Cleared before closing, so an activation change caused by hiding does not close
            // again.
            FWasActive = false;
            FormDeactivate();
        }
    }
    QDialog::changeEvent(event);
}

void TQuickCmdForm::reject() {
    FormClose();
}

// While the window is visible the new arguments are ignored: the list and search text stay, and it
// is only brought forward with its text selected.
void ShowQuickCmd(const std::vector<QAction*>& actions, QAction* ownAction,
                  const std::vector<std::string>& scripts, TQuickCmdRunScript runScript,
                  TQuickCmdUpdate update) {
    if (!Instance) {
        static const int32_t registered = RegisterMainRelativeWindow("TQuickCmdForm");
        (void)registered;
        Instance = new TQuickCmdForm(ToolWindowOwner());
    }
    TQuickCmdForm* f = Instance;
    if (!f->isVisible()) {
        f->FUpdate = std::move(update);
        f->CollectActions(actions, ownAction);
        f->AddScripts(scripts, std::move(runScript));
        {
            // Clearing would otherwise trigger a filter run of its own, and none if the box was
            // already empty; the explicit ApplyFilter covers both cases once.
            const QSignalBlocker quiet(f->edSearch);
            f->edSearch->clear();
        }
        f->ApplyFilter();
        PlaceNearMainWindow(f);
    }
    f->show();
    f->raise();
    f->activateWindow();
    f->edSearch->setFocus();
    f->edSearch->selectAll();
}

// Null until the first ShowQuickCmd and after the form is destroyed.
TQuickCmdForm* QuickCmdFormInstance() {
    return Instance;
}

const std::vector<QPointer<QAction>>& RecentQuickCommands() {
    return Recent();
}
