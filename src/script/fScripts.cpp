/*
 * Shows the runnable script commands in a grid beside an editor pane that can be folded away, and
 * links both to the host through three callbacks. Rebuild turns what ListAllScripts returns into
 * Rows, which match the grid's rows by position and index into Scripts, so the three must be
 * refilled together. A run passes source text to OnRun and shows its outcome in the message label,
 * while the run state comes back through UpdateScriptsWindowRunState, which locks the controls and
 * rebuilds the list afterwards. EditPath and the document's modified flag record what the editor
 * holds, and ConfirmDiscard asks before unsaved text is replaced.
 */
#include "script/fScripts.h"
#include "model/uErrors.h"

#include "model/uFiles.h"
#include "model/uText.h"
#include "script/uScript.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uStringGrid.h"
#include "ui/uWindowPos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QVBoxLayout>

#include <charconv>
#include <filesystem>

namespace fs = std::filesystem;

namespace {
// A QPointer because the form deletes itself on close: the pointer then turns null by itself, and
// the next ShowScriptsWindow creates a new form.
QPointer<TScriptsForm> Instance;

const std::vector<std::string> GridTitles = {"Parancs", "Névtér", "Hely"};

// The separator goes in only once out holds text, so {"a", "b"} with ", " gives "a, b", while an
// empty part at the front leaves no leading separator.
std::string Joined(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : separator) + p;
    return out;
}

// The row at the start of a message "12. sor, …"; 0 when it has none.
int32_t MessageRow(const std::string& message) {
    int32_t row = 0;
    // from_chars stops at the first character that is not a digit: for "12. sor, x" row becomes 12
    // and end points at ". sor, x". Text without a leading number, or a number too large for
    // int32_t, sets ec and gives 0 below.
    const auto [end, ec] = std::from_chars(message.data(), message.data() + message.size(), row);
    return ec == std::errc() && std::string_view(end, message.data() + message.size()).rfind(". sor", 0) == 0
               ? row
               : 0;
}

// The editor's lines, each ended by CR LF as in a script file; the empty block after a final
// line break is no line of its own.
std::string MemoText(const QPlainTextEdit& memo) {
    std::string text;
    for (QTextBlock b = memo.document()->firstBlock(); b.isValid(); b = b.next()) {
        // Stops at an empty last block: "a", "b" and an empty block give "a\r\nb\r\n". The test
        // against the first block exempts an empty document, whose single block still yields one
        // "\r\n".
        if (!b.next().isValid() && b.text().isEmpty() && b != memo.document()->firstBlock()) break;
        text += b.text().toStdString() + "\r\n";
    }
    return text;
}

bool AskYes(QWidget* parent, const std::string& question) {
    // Yes is the button at index 0 of the list; another result counts as no.
    return AskButtons(parent, "Szkriptek", question, {"&Igen", "&Nem"}, 1) == 0;
}

// The empty first entry leaves a blank line between the namespace comment that btnNewClick may put
// in front and the comment describing the procedure.
const char* const SampleScript[] = {"",
                                    "{ Pont a kattintás helyén (Esc: vége) }",
                                    "procedure Pont;",
                                    "var",
                                    "  p: TPoint3;",
                                    "begin",
                                    "  repeat",
                                    "    p := GetMapPoint('Pont helye');",
                                    "    AddPoint(p, '', '');",
                                    "  until False;",
                                    "end;"};
} // namespace

TScriptsForm::TScriptsForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("ScriptsForm");
    // Only an accepted close deletes the form; when closeEvent ignores the event, the window and
    // its text stay.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Szkriptek");
    CreateControls();
}

void TScriptsForm::CreateControls() {
    resize(440, 460);
    Splitter = Named(new QSplitter(Qt::Horizontal, this), "Splitter");
    pnlList = Named(new QWidget(Splitter), "pnlList");
    lblNs = Named(new QLabel(pnlList), "lblNs");
    cbAll = Named(new QCheckBox("Minden névtér", pnlList), "cbAll");
    cbAll->setToolTip("A más névterű szkriptek is látszanak (szerkesztéshez); futtatni csak az aktív térkép "
                      "névterébe illőt lehet");
    Grid = Named(new TStringGridView(pnlList), "Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // The columns have to exist before their widths can be set, so the empty model with its titles
    // comes first. The widths below follow the order of GridTitles.
    Grid->Model()->Reset(GridTitles, {});
    const int widths[] = {234, 76, 54};
    for (int c = 0; c < 3; ++c) Grid->setColumnWidth(c, widths[c]);
    Grid->setToolTip("A futtatható parancsok: a szkriptfájlok paraméter nélküli eljárásai („fájl.eljárás”); "
                     "dupla kattintás: futtatás");
    pnlListButtons = Named(new QWidget(pnlList), "pnlListButtons");
    lblDesc = Named(new QLabel(pnlListButtons), "lblDesc");
    lblDesc->setWordWrap(true);
    lblDesc->setToolTip("A kijelölt parancs leírása (a szkriptben az eljárás fölötti megjegyzés)");
    btnRun = Named(new QPushButton("Futtatás", pnlListButtons), "btnRun");
    btnRun->setToolTip(
        "A kijelölt parancs futtatása az aktív térképen (pontbekérésnél Esc / jobb gomb: a szkript vége)");
    btnStop = Named(new QPushButton("Leállítás", pnlListButtons), "btnStop");
    btnStop->setEnabled(false);
    btnEdit = Named(new QPushButton("Szerkesztés >>", pnlListButtons), "btnEdit");
    btnEdit->setToolTip("A kijelölt parancs szkriptfájljának szerkesztése (a szerkesztő ki- és becsukása)");
    lblMsg = Named(new QLabel(pnlListButtons), "lblMsg");
    lblMsg->setWordWrap(true);
    // A long path that cannot wrap must not widen the window.
    for (QLabel* l : {lblDesc, lblMsg}) l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnRun);
    buttons->addWidget(btnStop);
    buttons->addStretch(1);
    buttons->addWidget(btnEdit);
    auto* lower = new QVBoxLayout(pnlListButtons);
    lower->setContentsMargins(0, 0, 0, 0);
    lower->addWidget(lblDesc);
    lower->addLayout(buttons);
    lower->addWidget(lblMsg);
    auto* list = new QVBoxLayout(pnlList);
    list->addWidget(lblNs);
    list->addWidget(cbAll);
    list->addWidget(Grid, 1);
    list->addWidget(pnlListButtons);

    pnlEdit = Named(new QWidget(Splitter), "pnlEdit");
    pnlName = Named(new QWidget(pnlEdit), "pnlName");
    lblName = Named(new QLabel("Fájl:", pnlName), "lblName");
    edName = Named(new QLineEdit(pnlName), "edName");
    edName->setToolTip("A szkriptfájl neve (kiterjesztés nélkül; mentéskor a saját szkriptek közé kerül)");
    auto* name = new QHBoxLayout(pnlName);
    name->setContentsMargins(0, 0, 0, 0);
    name->addWidget(lblName);
    name->addWidget(edName, 1);
    Memo = Named(new QPlainTextEdit(pnlEdit), "Memo");
    QFont mono("Liberation Mono");
    mono.setFamilies({"Liberation Mono", "DejaVu Sans Mono"});
    mono.setStyleHint(QFont::Monospace);
    Memo->setFont(mono);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setTabChangesFocus(false);
    pnlEditButtons = Named(new QWidget(pnlEdit), "pnlEditButtons");
    btnNew = Named(new QPushButton("Új", pnlEditButtons), "btnNew");
    btnNew->setToolTip("Új szkriptfájl (minta szöveggel)");
    btnSave = Named(new QPushButton("Mentés", pnlEditButtons), "btnSave");
    btnSave->setToolTip(Q("Mentés a saját szkriptek közé (" + UserScriptsFolder() + ")"));
    btnCheck = Named(new QPushButton("Ellenőrzés", pnlEditButtons), "btnCheck");
    btnCheck->setToolTip(
        "Fordítás futtatás nélkül: a hibás sor kijelölődik, hibátlan szkriptnél a parancsai");
    btnHelp = Named(new QPushButton("Függvények", pnlEditButtons), "btnHelp");
    btnHelp->setToolTip("A szkriptből hívható függvények");
    auto* editButtons = new QHBoxLayout(pnlEditButtons);
    editButtons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {btnNew, btnSave, btnCheck, btnHelp}) editButtons->addWidget(b);
    editButtons->addStretch(1);
    auto* edit = new QVBoxLayout(pnlEdit);
    edit->addWidget(pnlName);
    edit->addWidget(Memo, 1);
    edit->addWidget(pnlEditButtons);
    // The editor starts folded away. EditorOpen reads this hidden flag, so no separate state has
    // to be kept in step with it.
    pnlEdit->hide();

    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(Splitter);
    // The width follows the editor's opening and closing, not a minimum the layout keeps from it.
    box->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(300, 300);

    connect(btnRun, &QPushButton::clicked, this, [this] { btnRunClick(btnRun); });
    connect(btnStop, &QPushButton::clicked, this, [this] { btnStopClick(btnStop); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { btnEditClick(btnEdit); });
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(btnNew); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(btnSave); });
    connect(btnCheck, &QPushButton::clicked, this, [this] { btnCheckClick(btnCheck); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(btnHelp); });
    connect(cbAll, &QCheckBox::toggled, this, [this] { cbAllClick(cbAll); });
    // This connection belongs to the grid's present selection model. Giving the view another model
    // would create a new selection model and GridSelection would no longer be called, which is why
    // Rebuild resets the existing model instead.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { GridSelection(Grid); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { GridDblClick(Grid); });
}

void TScriptsForm::ShowMessage(const std::string& text) {
    lblMsg->setText(Q(text));
}

// Gives -1 when nothing is selected or the grid's row has no counterpart in Rows, so callers can
// index Rows with a result that is not negative.
int32_t TScriptsForm::SelectedRow() const {
    const int r = Grid->CurrentDataRow();
    return r >= 0 && r < static_cast<int>(Rows.size()) ? r : -1;
}

// The row must be a valid index into Rows; it is not checked here. A row for a faulty file
// (Command -1) is labelled with the script's name alone, as it has no command to name.
std::string TScriptsForm::RowLabel(int32_t row) const {
    const TScriptRow& r = Rows[static_cast<size_t>(row)];
    const TScriptInfo& s = Scripts[static_cast<size_t>(r.Script)];
    return r.Command < 0 ? s.Name : ScriptCommandLabel(s, s.Commands[static_cast<size_t>(r.Command)]);
}

std::string TScriptsForm::SelectedLabel() const {
    const int32_t r = SelectedRow();
    return r < 0 ? std::string() : RowLabel(r);
}

void TScriptsForm::Rebuild(const std::string& keep) {
    // While this is set, GridSelection returns at once, so selecting a row during the refill does
    // not load a script into the editor or move its caret.
    Filling = true;
    try {
        // If listing fails, the window shows the error and goes on with an empty list, so that the
        // rows, the namespace label and the buttons still agree.
        Scripts = ListAllScripts();
    } catch (const std::exception& e) {
        Scripts.clear();
        ShowMessage(ExceptionText(e));
    }
    const TTemplate* t = OnActiveTemplate ? OnActiveTemplate() : nullptr;
    if (!t) {
        lblNs->setText("Nincs aktív térkép.");
    } else {
        const std::string ns = ScriptNamespaceOfMap(t);
        lblNs->setText(Q("Névtér: " + (ns.empty() ? std::string("általános") : ns)));
    }
    Rows.clear();
    std::vector<TGridCells> cells;
    for (size_t i = 0; i < Scripts.size(); ++i) {
        const TScriptInfo& s = Scripts[i];
        // Without the "all namespaces" box only scripts fitting the active map are listed. The
        // index i still counts the skipped ones, because Rows refers to positions in the full
        // Scripts list.
        if (!cbAll->isChecked() && !ScriptMatchesNamespace(s.Namespaces, t)) continue;
        const std::string ns = s.Namespaces.empty() ? std::string("(bármely)") : Joined(s.Namespaces, ", ");
        const std::string where = s.IsUser ? "saját" : "gyári";
        // A faulty script gets a single row with Command -1 and its error as description. One that
        // compiles but has no commands adds no row.
        if (!s.Error.empty()) {
            Rows.push_back({static_cast<int32_t>(i), -1, "Hibás szkript: " + s.Error});
            cells.push_back({s.Name, ns, where});
            continue;
        }
        for (size_t c = 0; c < s.Commands.size(); ++c) {
            // Rows and cells must grow in pairs, since a grid row is looked up in Rows by its
            // number.
            Rows.push_back({static_cast<int32_t>(i), static_cast<int32_t>(c), s.Commands[c].Description});
            cells.push_back({ScriptCommandLabel(s, s.Commands[c]), ns, where});
        }
    }
    Grid->Model()->Reset(GridTitles, std::move(cells));
    // The fallback is the first row, or none in an empty list. The loop takes the first row whose
    // label or script name equals keep, so passing a script's name selects that script's first
    // row.
    int32_t select = Rows.empty() ? -1 : 0;
    for (size_t r = 0; r < Rows.size(); ++r)
        if (SameTextUnicode(RowLabel(static_cast<int32_t>(r)), keep) ||
            SameTextUnicode(Scripts[static_cast<size_t>(Rows[r].Script)].Name, keep)) {
            select = static_cast<int32_t>(r);
            break;
        }
    if (select >= 0) Grid->SetCurrentDataRow(select);
    Filling = false;
    // GridSelection was held back during the refill, so the description of the new selection is
    // set here.
    lblDesc->setText(Q(ShowRowDescription()));
    UpdateButtons();
}

std::string TScriptsForm::ShowRowDescription() const {
    const int32_t r = SelectedRow();
    return r < 0 ? std::string() : Rows[static_cast<size_t>(r)].Description;
}

// The loop enables or disables the controls as a group, and btnRun is then narrowed to a list that
// has rows; in the reverse order the loop would enable it again. The memo becomes read-only rather
// than disabled, so its text can still be scrolled and copied during a run.
void TScriptsForm::UpdateButtons() {
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnRun, btnEdit, btnCheck, btnSave, btnNew, btnHelp, Grid, cbAll})
        w->setEnabled(!Running);
    if (!Running) btnRun->setEnabled(!Rows.empty());
    btnStop->setEnabled(Running);
    Memo->setReadOnly(Running);
}

void TScriptsForm::SetRunning(bool running) {
    Running = running;
    UpdateButtons();
    // Rebuilt only after a run, not at its start. FormActivate skips its rebuild while Running is
    // set for the same reason: the list stays put during the run.
    if (!running) Rebuild(SelectedLabel());
}

void TScriptsForm::GridSelection(QObject*) {
    if (Filling) return;
    lblDesc->setText(Q(ShowRowDescription()));
    const int32_t r = SelectedRow();
    // The description follows the selection in any case, but the editor does so only when it is
    // open and no script runs.
    if (Running || !EditorOpen() || r < 0) return;
    const TScriptRow& row = Rows[static_cast<size_t>(r)];
    const TScriptInfo& s = Scripts[static_cast<size_t>(row.Script)];
    // A faulty file has no command line to go to; 0 makes GoToLine put the caret at the start of
    // the text.
    OpenInEditor(row.Script, row.Command < 0 ? 0 : s.Commands[static_cast<size_t>(row.Command)].Line);
}

void TScriptsForm::GridDblClick(QObject*) {
    // The double click obeys the same conditions as the button, so it starts nothing during a run
    // or with an empty list.
    if (btnRun->isEnabled()) btnRunClick(Grid);
}

void TScriptsForm::cbAllClick(QObject*) {
    Rebuild(SelectedLabel());
}

void TScriptsForm::FormActivate(QObject*) {
    // Coming back to the window lists the scripts again, which picks up another active map or
    // script files changed meanwhile.
    if (!Running) Rebuild(SelectedLabel());
}

void TScriptsForm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange arrives on losing activation as well as on gaining it; isActiveWindow lets
    // only the gain through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate(this);
}

bool TScriptsForm::EditorOpen() const {
    // isHidden tells whether the panel itself was hidden, so the answer is right even while the
    // whole window is not yet shown; isVisible would then be false for an open editor.
    return !pnlEdit->isHidden();
}

int32_t TScriptsForm::EditorCaretLine() const {
    return Memo->textCursor().blockNumber() + 1;
}

void TScriptsForm::GoToLine(int32_t line) {
    QTextCursor cursor(Memo->document());
    const QTextBlock block = line >= 1 ? Memo->document()->findBlockByNumber(line - 1) : QTextBlock();
    if (block.isValid()) {
        cursor.setPosition(block.position());
        cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
    }
    Memo->setTextCursor(cursor);
    Memo->ensureCursorVisible();
}

// True means the caller may replace or drop the text. A closed editor or an unmodified text needs
// no question. After a yes the modified flag is cleared, so a following check does not ask again.
bool TScriptsForm::ConfirmDiscard() {
    if (!EditorOpen() || !Memo->document()->isModified()) return true;
    if (!AskYes(this, "A szkript módosításai nincsenek mentve. Elveti őket?")) return false;
    Memo->document()->setModified(false);
    return true;
}

void TScriptsForm::OpenInEditor(int32_t script, int32_t line) {
    const TScriptInfo& s = Scripts[static_cast<size_t>(script)];
    // The file is already in the editor: only the caret moves, which keeps unsaved changes and
    // avoids the question. An empty EditPath marks a new text that belongs to no file.
    if (!EditPath.empty() && SameTextUnicode(EditPath, s.Path)) {
        GoToLine(line);
        return;
    }
    if (!ConfirmDiscard()) return;
    std::string text;
    try {
        text = LoadScriptText(s.Path);
    } catch (const std::exception& e) {
        ShowMessage(ExceptionText(e));
        return;
    }
    // Drops one final line break so the editor shows no empty last line. MemoText puts it back:
    // "a\r\nb\r\n" is shown as two lines and saved as the same text.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    Memo->setPlainText(Q(text).replace("\r\n", "\n"));
    Memo->document()->setModified(false);
    EditPath = s.Path;
    edName->setText(Q(s.Name));
    ShowMessage(s.Path + (s.IsUser ? "" : " (gyári: mentéskor saját másolat készül)"));
    GoToLine(line);
}

bool TScriptsForm::SetEditorVisible(bool visible) {
    if (visible == EditorOpen()) return false;
    if (visible) {
        // The width without the editor is kept for closing: 440 grows to 960 with the editor's
        // 520, and closing returns to 440.
        ListWidth = width();
        // The window is stored, and so reopens with the editor closed, at its width without it.
        SetStoredWidth(this, ListWidth);
        pnlEdit->show();
        resize(ListWidth + 520, height());
        Splitter->setSizes({ListWidth, 520});
        btnEdit->setText("Szerkesztés <<");
        const int32_t r = SelectedRow();
        if (r >= 0) {
            const TScriptRow& row = Rows[static_cast<size_t>(r)];
            const TScriptInfo& s = Scripts[static_cast<size_t>(row.Script)];
            OpenInEditor(row.Script, row.Command < 0 ? 0 : s.Commands[static_cast<size_t>(row.Command)].Line);
        }
        Memo->setFocus();
        return true;
    }
    // Must come before hiding the panel: ConfirmDiscard takes a hidden editor as having nothing to
    // lose and would not ask.
    if (!ConfirmDiscard()) return false;
    pnlEdit->hide();
    resize(ListWidth > 0 ? ListWidth : width(), height());
    SetStoredWidth(this, 0);
    btnEdit->setText("Szerkesztés >>");
    Memo->clear();
    Memo->document()->setModified(false);
    // Without this, reopening the editor on the same script would match the old path, and
    // OpenInEditor would only move the caret in the now empty memo.
    EditPath.clear();
    return true;
}

void TScriptsForm::btnEditClick(QObject*) {
    SetEditorVisible(!EditorOpen());
}

void TScriptsForm::btnRunClick(QObject*) {
    const int32_t r = SelectedRow();
    if (!OnRun || r < 0) return;
    // Copies, not references: Rebuild replaces both Rows and Scripts, and the host can trigger it
    // through UpdateScriptsWindowRunState before OnRun returns.
    const TScriptRow row = Rows[static_cast<size_t>(r)];
    const TScriptInfo s = Scripts[static_cast<size_t>(row.Script)];
    if (row.Command < 0) {
        ShowMessage(s.Error);
        return;
    }
    const std::string label = RowLabel(r), procedure = s.Commands[static_cast<size_t>(row.Command)].Name;
    std::string text;
    // When the selected script is the one in the editor, the editor's text runs, including changes
    // not yet saved; otherwise the file is read.
    if (EditorOpen() && SameTextUnicode(EditPath, s.Path)) {
        text = MemoText(*Memo);
    } else {
        try {
            text = LoadScriptText(s.Path);
        } catch (const std::exception& e) {
            ShowMessage(ExceptionText(e));
            return;
        }
    }
    ShowMessage("Fut: " + label);
    std::string message;
    int32_t line = 0;
    // The form can be destroyed while OnRun is working, for instance together with its parent. The
    // QPointer then reads null, and no member may be touched after the call.
    const QPointer<TScriptsForm> self(this);
    const bool ok = OnRun(label, text, procedure, message, line);
    if (!self) return;
    if (ok) {
        ShowMessage("Kész: " + label);
        return;
    }
    // A failure without a message leaves the label as it is. With a line number, an open editor
    // jumps to that line, while a closed one only adds a hint on how to get there.
    if (message.empty()) return;
    if (line > 0 && !EditorOpen()) message += " – a Szerkesztés gombbal a hibás sorhoz léphet.";
    ShowMessage(message);
    if (line > 0 && EditorOpen()) {
        GoToLine(line);
        Memo->setFocus();
    }
}

void TScriptsForm::btnStopClick(QObject*) {
    if (OnStop) OnStop();
}

void TScriptsForm::btnNewClick(QObject*) {
    if (!ConfirmDiscard()) return;
    std::string text;
    const std::string ns = ScriptNamespaceOfMap(OnActiveTemplate ? OnActiveTemplate() : nullptr);
    // A new script starts in the active map's namespace, if it has one, so that it is listed for
    // that map once saved.
    if (!ns.empty()) text = "{ namespace: " + ns + " }\n";
    for (size_t i = 0; i < std::size(SampleScript); ++i)
        text += (i ? "\n" : "") + std::string(SampleScript[i]);
    Memo->setPlainText(Q(text));
    // The sample counts as unmodified, so leaving it untouched and closing the editor raises no
    // question.
    Memo->document()->setModified(false);
    EditPath.clear();
    edName->clear();
    ShowMessage("Új szkript: adjon nevet (fájlnév), majd mentse. A paraméter nélküli eljárások a parancsai.");
    edName->setFocus();
}

void TScriptsForm::btnSaveClick(QObject*) {
    const std::string name = Trim(edName->text().toStdString());
    // The name becomes a single file name in the user's folder, with ".pas" added below: "pont"
    // gives "pont.pas". Path separators and dots are therefore refused along with the other
    // characters Windows does not allow.
    if (name.empty() || name.find_first_of("\\/:*?\"<>|.") != std::string::npos) {
        ShowMessage("Adjon meg érvényes nevet (fájlnév, kiterjesztés és pont nélkül).");
        edName->setFocus();
        return;
    }
    const std::string target = (fs::path(UserScriptsFolder()) / (name + ".pas")).string();
    std::error_code ec;
    // Overwriting needs consent unless the target is the very file being edited. A factory script
    // lies at another path, so saving it under its own name asks only if an own copy already
    // exists.
    if (fs::exists(target, ec) && !(!EditPath.empty() && SameFilePath(target, EditPath)) &&
        !AskYes(this, "Már van ilyen nevű saját szkript. Felülírja?"))
        return;
    try {
        std::string folderError;
        if (!EnsureFolder(UserScriptsFolder(), folderError)) RaiseWriteError(folderError);
        WriteFileAtomicOrRaise(target, MemoText(*Memo));
    } catch (const std::exception& e) {
        // The text stays in the editor, still marked as changed.
        ShowMessage(std::string("A szkript nem menthető: ") + ExceptionText(e));
        return;
    }
    Memo->document()->setModified(false);
    // From here on the editor belongs to the saved file, so a text opened from a factory script
    // continues as the user's own copy.
    EditPath = target;
    const int32_t r = SelectedRow();
    const bool sameScript =
        r >= 0 && SameTextAscii(Scripts[static_cast<size_t>(Rows[static_cast<size_t>(r)].Script)].Name, name);
    // If the selected row already belongs to the saved script, its label keeps the same command
    // selected; otherwise the script's name selects its first row.
    Rebuild(sameScript ? SelectedLabel() : name);
    ShowMessage("Mentve: " + target);
}

void TScriptsForm::btnCheckClick(QObject*) {
    TScriptRunner runner;
    TScriptEntryArray commands;
    std::string message;
    // Checks the text in the editor, not the saved file, with a runner used for this check alone.
    if (!ListScriptCommands(runner, MemoText(*Memo), commands, message)) {
        ShowMessage(message);
        if (const int32_t row = MessageRow(message); row > 0) GoToLine(row);
        Memo->setFocus();
        return;
    }
    std::vector<std::string> names;
    // Entries without a name are left out of the list; if no named one remains, the message speaks
    // of the main program instead.
    for (const TScriptEntry& c : commands)
        if (!c.Name.empty()) names.push_back(c.Name);
    ShowMessage("A szkript hibátlanul fordul. Parancsai: " +
                (names.empty() ? std::string("a főprogram") : Joined(names, ", ")));
}

void TScriptsForm::btnHelpClick(QObject*) {
    QMessageBox box(QMessageBox::Information, "Szkriptek – függvények", Q(ScriptHelpText()),
                    QMessageBox::NoButton, this);
    box.setObjectName("ScriptHelpBox");
    box.addButton("OK", QMessageBox::AcceptRole);
    ExecModal(box);
}

// A running script blocks closing outright, without a question; otherwise unsaved text decides
// through ConfirmDiscard.
bool TScriptsForm::FormCloseQuery() {
    if (Running) {
        ShowMessage("A szkript fut – előbb állítsa le (Leállítás, ill. Esc / jobb gomb a térképen).");
        return false;
    }
    return ConfirmDiscard();
}

void TScriptsForm::closeEvent(QCloseEvent* event) {
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

void ShowScriptsWindow(TScriptRunCallback run, TScriptStopCallback stop,
                       TActiveTemplateCallback activeTemplate) {
    if (!Instance) Instance = new TScriptsForm(ToolWindowOwner());
    TScriptsForm* f = Instance;
    // The callbacks are replaced on each call, also for a window already open, and must be set
    // before Rebuild, which asks OnActiveTemplate for the map to filter by.
    f->OnRun = std::move(run);
    f->OnStop = std::move(stop);
    f->OnActiveTemplate = std::move(activeTemplate);
    f->Rebuild(f->SelectedLabel());
    f->show();
    f->raise();
    f->activateWindow();
}

TScriptsForm* ScriptsWindowInstance() {
    return Instance;
}

void UpdateScriptsWindowRunState(bool running) {
    // Does nothing without a window, so the host may report runs whether or not it is open.
    if (Instance) Instance->SetRunning(running);
}
