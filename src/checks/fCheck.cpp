/*
 * Runs a map's check rules and lists the findings in a single tool window, from which the user can
 * jump to, repair, copy or save them. RunCheck is the centre: it refills Issues and the rows, and
 * each row keeps the index of its finding, which leads from a selection back to Issues. The
 * commands that change the map collect their targets from Issues, change the map, report it
 * through MapChanged and run the check again. That run destroys the old findings, so pointers to
 * them must not be used after it. ShowMapCheck sets the map and the callbacks before the first
 * run, and CloseMapCheckFor detaches them from a map.
 */
#include "checks/fCheck.h"

#include "checks/fCheckRules.h"
#include "checks/uCheckEngine.h"
#include "checks/uEingValidate.h"
#include "checks/uExprChecks.h"
#include "model/uChangeArea.h"
#include "model/uChangeState.h"
#include "model/uErrors.h"
#include "model/uFiles.h"
#include "model/uObjectCopy.h"
#include "model/uText.h"
#include "platform/uClipboard.h"
#include "ui/uDialogs.h"
#include "ui/uOwnKeys.h"
#include "ui/uQtText.h"
#include "ui/uWindowPos.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <unordered_set>

namespace {

// The one check window. The QPointer turns null by itself when the form is deleted, so closing the
// window needs no further bookkeeping.
QPointer<TCheckForm> Instance;
TCheckVertexAdopter Adopter;

// Item data of column 0: the index of the row's finding in Issues.
constexpr int IssueRole = Qt::UserRole + 1;
constexpr const char* SaveFilter =
    "CSV (táblázatkezelő) (*.csv)|*.csv|Szöveg, tabulátorral tagolva (*.txt)|*.txt";

QPushButton* Button(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    if (tip) b->setToolTip(QString::fromUtf8(tip));
    return b;
}

QLabel* Label(QWidget* parent, const char* name, const char* caption) {
    auto* l = new QLabel(QString::fromUtf8(caption), parent);
    l->setObjectName(name);
    return l;
}

// A finding can qualify both ways at once; btnFixClick then handles it in both of its lists.
bool Fixable(const TCheckIssue& i) {
    return i.CanReverse || !i.Fix.empty();
}

// A row shows its texts on one line: a line break of a rule's message reads as a blank.
QString OneLine(QString text) {
    // The pair "\r\n" goes first so that it becomes one blank; replaced singly, its two characters
    // would leave two.
    if (text.contains('\n') || text.contains('\r'))
        text.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
    return text;
}

// Copies of the findings for a report table that does not own them.
TCheckIssueList CopiesOf(const std::vector<const TCheckIssue*>& issues) {
    // The report takes a list that owns its findings; moving them there would empty the window's
    // Issues. The order is kept.
    TCheckIssueList list;
    for (const TCheckIssue* i : issues) list.push_back(std::make_unique<TCheckIssue>(*i));
    return list;
}

} // namespace

// The button follows at the next RunCheck, which enables it only while an adopter is set.
void SetCheckVertexAdopter(TCheckVertexAdopter adopter) {
    Adopter = std::move(adopter);
}

TIssueListView::TIssueListView(TCheckForm* form, QWidget* parent) : QTreeWidget(parent), Form(form) {}

void TIssueListView::keyPressEvent(QKeyEvent* event) {
    // The form sees the key first; a key it handled must not reach the tree view as well.
    if (Form && Form->lvIssuesKeyDown(event)) return;
    QTreeWidget::keyPressEvent(event);
}

TCheckForm::TCheckForm(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName("CheckForm");
    // Closing deletes the form, so the next ShowMapCheck builds a new one and the chosen scope is
    // not carried over.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Ellenőrzés"));
    resize(1040, 480);

    btnRun = Button(this, "btnRun", "Újraellenőrzés", nullptr);
    lblScope = Label(this, "lblScope", "Hatókör:");
    cbScope = new QComboBox(this);
    cbScope->setObjectName("cbScope");
    cbScope->setToolTip(QString::fromUtf8(
        "Mire vonatkozzon az ellenőrzés: a teljes térkép, a kijelölt objektumok (a duplikáció is csak "
        "közöttük), "
        "ill. a változási terület (az adatszolgáltatásban kért földrészletek) és a rajta lévő objektumok (a "
        "reprezentatív pontjuk szerint; a változási területen kívüli változást ekkor is a teljes térképen "
        "keresi). "
        "E-ING térképnél ez az alapértelmezett"));
    btnRules = Button(this, "btnRules", "Szabályok...",
                      "Az ellenőrzési szabályok szerkesztése (a térképpel / sablonnal mentődnek)");
    btnFix = Button(
        this, "btnFix", "Javítás...",
        "A javítható tételek javítása: a körüljárási hibával szereplő poligonok külső határa óramutató "
        "járásával egyező, a belsőké ellentétes lesz; a javítással megadott szabályok tételeinél (pl. "
        "ismétlődő felirat törlése, jogi terület kitöltése) a szabály javítása; a kijelölt tételekre, ha "
        "van kijelölés, különben mindre");
    btnRenew = Button(
        this, "btnRenew", "Újként...",
        "Törölt + új pár: a listában „Újként” javítható tételek objektumainak (pl. módosított "
        "alrészlet, jog) GEOBJ_ID-je üres lesz, a hivatkozó mezőik (FRSZ_ID, ALR_ID) a változási "
        "állomány szabályai szerint frissülnek; a kijelölt tételekre, ha van kijelölés, különben mindre");
    btnAdopt =
        Button(this, "btnAdopt", "Részletpontok...",
               "A listában „Pont nélküli töréspont” hibával szereplő objektumok más rétegen (pl. terepi "
               "mérésből a Helyszíni méretek rétegen) lévő töréspontjainak átvétele a töréspontrétegre "
               "pontkóddal (pl. E-ING részletpont); a kijelölt tételekre, ha van kijelölés, különben mindre");
    // Enabled by RunCheck only when some finding allows the command.
    for (QPushButton* b : {btnFix, btnRenew, btnAdopt}) b->setEnabled(false);
    lblChangeType = Label(this, "lblChangeType", "Változástípus:");
    cbChangeType = new QComboBox(this);
    cbChangeType->setObjectName("cbChangeType");
    cbChangeType->setToolTip(
        QString::fromUtf8("A térkép változástípusa (ugyanaz, mint az E-ING menü Változástípus almenüje): a "
                          "hozzá kötött ellenőrzési "
                          "szabályok csak ennél futnak; módosítás után az ellenőrzés újrafut"));
    lblInfo = Label(this, "lblInfo", "");
    btnCopy = Button(this, "btnCopy", "Másolás",
                     "Az eredménylista vágólapra másolása táblázatként (tabulátorral tagolva, fejléccel; "
                     "táblázatkezelőbe, szövegszerkesztőbe illeszthető): a kijelölt sorok, ha van kijelölés, "
                     "különben mind (Ctrl+C a listában)");
    btnSave =
        Button(this, "btnSave", "Mentés...",
               "A teljes eredménylista mentése fájlba: CSV (táblázatkezelő, pontosvesszővel) vagy szöveg "
               "(tabulátorral tagolva)");
    lvIssues = new TIssueListView(this, this);
    lvIssues->setObjectName("lvIssues");
    lvIssues->setRootIsDecorated(false);
    lvIssues->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvIssues->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvIssues->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line a row: the view lays out no row's text to learn its height, so selecting tens of
    // thousands of findings answers at once.
    lvIssues->setUniformRowHeights(true);
    // Its copy and its select-all, not the map's, while it has the focus.
    KeepOwnKeys(lvIssues, {QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_A)});
    lvIssues->setHeaderLabels(
        {QString::fromUtf8("Súlyosság"), "Sz.", QString::fromUtf8("Szabály"), QString::fromUtf8("Üzenet")});
    const int widths[] = {110, 44, 230, 600};
    for (int c = 0; c < 4; ++c) lvIssues->setColumnWidth(c, widths[c]);
    lvIssues->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);

    // The run and what it covers on one line, the commands on the items on the next: in one line they
    // were wider than a screen of 960 logical pixels (1920 at 200 %).
    auto* top = new QHBoxLayout();
    top->addWidget(btnRun);
    top->addWidget(lblScope);
    top->addWidget(cbScope);
    top->addWidget(lblChangeType);
    top->addWidget(cbChangeType);
    top->addStretch(1);
    auto* commands = new QHBoxLayout();
    for (QPushButton* b : {btnRules, btnFix, btnRenew, btnAdopt}) commands->addWidget(b);
    commands->addStretch(1);
    auto* info = new QHBoxLayout();
    info->addWidget(lblInfo, 1);
    info->addWidget(btnCopy);
    info->addWidget(btnSave);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(commands);
    lay->addLayout(info);
    lay->addWidget(lvIssues, 1);

    connect(btnRun, &QPushButton::clicked, this, [this] { btnRunClick(); });
    // This signal also comes when code changes the index. RunCheck itself refills the combo, so
    // FillScopeCombo blocks signals; otherwise a run would start another from within.
    connect(cbScope, &QComboBox::currentIndexChanged, this, [this] { btnRunClick(); });
    connect(btnRules, &QPushButton::clicked, this, [this] { btnRulesClick(); });
    connect(btnFix, &QPushButton::clicked, this, [this] { btnFixClick(); });
    connect(btnRenew, &QPushButton::clicked, this, [this] { btnRenewClick(); });
    connect(btnAdopt, &QPushButton::clicked, this, [this] { btnAdoptClick(); });
    connect(cbChangeType, &QComboBox::currentIndexChanged, this, [this] { cbChangeTypeChange(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopyClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(lvIssues, &QTreeWidget::itemDoubleClicked, this, [this] { lvIssuesDblClick(); });
}

TCheckForm::~TCheckForm() {
    // A form closed by CloseMapCheckFor is deleted later, when Instance may already point to a
    // newer window; that one must stay registered.
    if (Instance == this) Instance = nullptr;
}

void TCheckForm::MapChanged() {
    if (OnMapChanged) OnMapChanged(this);
}

void TCheckForm::RunCheck() {
    if (!Doc) return;
    // The rows hold indexes into Issues, so the two are emptied together. From here on every
    // TCheckIssue pointer taken from the previous run is invalid.
    lvIssues->clear();
    Issues.clear();
    setWindowTitle(Q("Ellenőrzés – " + Doc->Name));
    FillChangeTypeCombo();
    // Must come before the checks: SelectedScope reads this combo, and for a newly shown map the
    // fill is what sets its default scope.
    FillScopeCombo();
    int32_t enabled = 0;
    for (const auto& r : Doc->Template->CheckRules) enabled += r->enabled ? 1 : 0;
    {
        TWaitCursor wait;
        RunMapChecks(*Doc, Issues, SelectedScope());
    }
    bool fixable = false, renewable = false, adoptable = false;
    int32_t errors = 0, warnings = 0;
    // Painting is off and the rows are added in one batch, so a long list does not redraw for each
    // finding.
    lvIssues->setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> rows;
    for (size_t i = 0; i < Issues.size(); ++i) {
        const TCheckIssue& f = *Issues[i];
        auto* item =
            new QTreeWidgetItem({Q(IssueSeverityText(f)), f.RuleNo >= 1 ? Q(IntToStr(f.RuleNo)) : QString(),
                                 Q(f.RuleName), OneLine(Q(f.Message))});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // The index stays right until the next run, because nothing reorders Issues or the rows in
        // between.
        item->setData(0, IssueRole, qulonglong(i));
        rows.push_back(item);
        fixable |= Fixable(f);
        renewable |= f.CanRenew;
        adoptable |= f.CanAdopt;
        // Detail rows can enable the buttons but are left out of the totals: an error with two
        // detail rows fills three rows and counts as one error.
        if (f.IsDetail) continue;
        ++(f.IsError ? errors : warnings);
    }
    lvIssues->addTopLevelItems(rows);
    lvIssues->setUpdatesEnabled(true);
    btnFix->setEnabled(fixable);
    btnRenew->setEnabled(renewable);
    btnAdopt->setEnabled(adoptable && Adopter != nullptr);
    btnCopy->setEnabled(!Issues.empty());
    btnSave->setEnabled(!Issues.empty());
    // Tested first: without an enabled rule an empty list proves nothing and must not read as
    // "nincs hiba".
    if (enabled == 0)
        lblInfo->setText(QString::fromUtf8("Nincs bekapcsolt ellenőrzési szabály (Szabályok...)."));
    else if (!Issues.empty())
        lblInfo->setText(Q(fmt::format("{} szabály: {} hiba, {} figyelmeztetés (dupla kattintás: ugrás)",
                                       enabled, errors, warnings)));
    else
        lblInfo->setText(Q(fmt::format("{} szabály: nincs hiba.", enabled)));
}

std::vector<const TCheckIssue*> TCheckForm::SelectedIssues() const {
    // Read from the selection: asked one by one whether it is selected, each row would look for its
    // own place among tens of thousands.
    std::vector<int> rows;
    for (const QModelIndex& index : lvIssues->selectionModel()->selectedRows()) rows.push_back(index.row());
    // The selection model gives no display order: rows picked as 7, then 2 come out as 2, 7, so
    // reports and fixes follow the list.
    std::sort(rows.begin(), rows.end());
    std::vector<const TCheckIssue*> r;
    for (int row : rows) {
        const QTreeWidgetItem* item = lvIssues->topLevelItem(row);
        // A missing item gets an index just past the end, which the next line rejects.
        const size_t at = item ? size_t(item->data(0, IssueRole).toULongLong()) : Issues.size();
        if (at < Issues.size()) r.push_back(Issues[at].get());
    }
    return r;
}

// The selected findings that pass sort or, when none of them does, all findings that pass. The
// fallback depends on the matches, not on the selection being empty. The pointers belong to Issues
// and last until the next RunCheck.
std::vector<const TCheckIssue*>
TCheckForm::Targets(const std::function<bool(const TCheckIssue&)>& sort) const {
    std::vector<const TCheckIssue*> r;
    for (const TCheckIssue* i : SelectedIssues())
        if (sort(*i)) r.push_back(i);
    if (!r.empty()) return r;
    for (const auto& i : Issues)
        if (sort(*i)) r.push_back(i.get());
    return r;
}

// With selected set but no row selected, the whole list is reported. Only a partial report needs
// copies of the findings.
void TCheckForm::IssueListText(std::string& text, bool selected, bool csv) {
    const std::vector<const TCheckIssue*> chosen =
        selected ? SelectedIssues() : std::vector<const TCheckIssue*>();
    text = chosen.empty() ? IssueReportText(Issues, csv) : IssueReportText(CopiesOf(chosen), csv);
}

void TCheckForm::SaveReport(const std::string& path) {
    // The extension alone picks the format, in any letter case: "lista.CSV" is written as CSV,
    // another extension as tab-separated text.
    const std::string ext = LowerAscii(std::filesystem::path(path).extension().string());
    std::string table;
    IssueListText(table, false, ext == ".csv");
    // The three leading bytes are the UTF-8 byte order mark, by which spreadsheets recognise the
    // encoding of the accented letters. A failed write raises, and btnSaveClick shows the error.
    WriteFileAtomicOrRaise(path, "\xEF\xBB\xBF" + table);
}

void TCheckForm::FillScopeCombo() {
    if (!Doc) return;
    const bool hasArea = !Trim(Doc->Meta.Value("gmlGeobjIds")).empty();
    // The user's choice survives a rerun on the same map; another map starts from its own default.
    // It has to be read before the combo is cleared below.
    int32_t scope = ScopeDoc == Doc && cbScope->count() > 0 ? SelectedScope() : DefaultCheckScope(*Doc);
    // Without area ids the list has no such entry, findData would return -1 and the combo would
    // stand empty.
    if (scope == csChangeArea && !hasArea) scope = csWholeMap;
    {
        const QSignalBlocker block(cbScope);
        cbScope->clear();
        cbScope->addItem(QString::fromUtf8("Teljes térkép"), int(csWholeMap));
        cbScope->addItem(QString::fromUtf8("Kijelölt objektumok"), int(csSelected));
        if (hasArea) cbScope->addItem(QString::fromUtf8("Változási terület"), int(csChangeArea));
        cbScope->setCurrentIndex(cbScope->findData(int(scope)));
    }
    ScopeDoc = Doc;
}

int32_t TCheckForm::SelectedScope() const {
    // An empty combo, as before the first fill, counts as the whole map.
    return cbScope->currentIndex() >= 0 ? cbScope->currentData().toInt() : csWholeMap;
}

void TCheckForm::FillChangeTypeCombo() {
    if (!Doc) return;
    const std::string current = GetChangeType(*Doc);
    const TTemplate& t = *Doc->Template;
    {
        // Unblocked, the refill would reach cbChangeTypeChange, which writes the combo's momentary
        // value into the map.
        const QSignalBlocker block(cbChangeType);
        cbChangeType->clear();
        cbChangeType->addItem(QString::fromUtf8("Nincs megadva"), 0);
        int selected = 0;
        for (int32_t i : SortedChangeTypeIndexes(t)) {
            const TChangeTypeDef& c = *t.ChangeTypes[size_t(i)];
            // The entries are shown sorted, so each carries its place in ChangeTypes plus one, 0
            // being "not given". The type at index 2 carries 3 wherever it is shown, and
            // cbChangeTypeChange subtracts the one again.
            cbChangeType->addItem(Q(c.name), int(i + 1));
            // An id the template does not know leaves the first entry, "Nincs megadva", selected.
            if (SameTextAscii(c.id, current)) selected = cbChangeType->count() - 1;
        }
        cbChangeType->setCurrentIndex(selected);
    }
    cbChangeType->setEnabled(!t.ChangeTypes.empty());
    lblChangeType->setEnabled(!t.ChangeTypes.empty());
}

void TCheckForm::cbChangeTypeChange() {
    if (!Doc) return;
    const int n = cbChangeType->currentIndex() >= 1 ? cbChangeType->currentData().toInt() : 0;
    const auto& types = Doc->Template->ChangeTypes;
    // A number outside the template's list becomes an empty id, the same as "not given".
    const std::string id = n >= 1 && size_t(n) <= types.size() ? types[size_t(n - 1)]->id : std::string();
    // On false the map is not reported as changed and the check is not repeated.
    if (!SetChangeType(*Doc, id)) return;
    MapChanged();
    RunCheck();
}

void TCheckForm::JumpToIssue(const TCheckIssue& issue) {
    if (!Doc) return;
    // Looked up by id at the moment of the jump, since the object may have been deleted after the
    // run; ids of 0 or below mean the finding has no object.
    TMapObject* obj = issue.ObjId > 0 ? Doc->FindById(issue.ObjId) : nullptr;
    // The place of the error goes before its object, and obj may be null here. Without a location
    // or a handler for it, the jump falls back to the object.
    if (issue.HasLocation && OnJumpLocation)
        OnJumpLocation(Doc, obj, issue.Location);
    else if (obj && OnJumpObject)
        OnJumpObject(Doc, obj);
}

void TCheckForm::lvIssuesDblClick() {
    QTreeWidgetItem* item = lvIssues->currentItem();
    if (!item) return;
    const size_t at = size_t(item->data(0, IssueRole).toULongLong());
    if (at < Issues.size()) JumpToIssue(*Issues[at]);
}

bool TCheckForm::lvIssuesKeyDown(QKeyEvent* event) {
    // The modifiers must be exactly Ctrl; Ctrl+Shift+C goes on to the tree view.
    if (event->key() != Qt::Key_C || event->modifiers() != Qt::ControlModifier) return false;
    btnCopyClick();
    return true;
}

void TCheckForm::btnRunClick() {
    RunCheck();
}

void TCheckForm::btnCopyClick() {
    if (Issues.empty()) return;
    std::string text;
    IssueListText(text, true, false);
    ClipboardSetTextVerified(text);
}

void TCheckForm::btnSaveClick() {
    if (Issues.empty() || !Doc) return;
    TFileDialogRequest req;
    req.Name = "dlgSave";
    req.Save = true;
    req.Filter = SaveFilter;
    req.DefaultSuffix = "csv";
    req.Folder = DocumentFolder(Doc);
    req.File = FileNameFromTitle(Doc->Name, "_ellenorzes.csv");
    int32_t filter = 1;
    const std::vector<std::string> files = AskFileNames(this, req, filter);
    if (files.empty()) return;
    try {
        // SaveReport goes by the extension of the returned name, not by the filter chosen in the
        // dialog.
        SaveReport(files[0]);
    } catch (const std::exception& e) {
        MessageDlg(this, ExceptionText(e), mtError, mbOK);
    }
}

void TCheckForm::btnFixClick() {
    if (!Doc) return;
    const std::vector<const TCheckIssue*> chosen = Targets(Fixable);
    std::vector<const TCheckIssue*> reversible, fixes;
    // Sets of object ids, so an object with several findings is counted once in the question.
    std::set<int32_t> deleteIds, otherIds;
    for (const TCheckIssue* i : chosen) {
        if (i->CanReverse) reversible.push_back(i);
        if (i->Fix.empty()) continue;
        fixes.push_back(i);
        (SameTextAscii(Trim(i->Fix), "delete") ? deleteIds : otherIds).insert(i->ObjId);
    }
    if (reversible.empty() && fixes.empty()) return;
    size_t fieldChanges = 0;
    // An object that will be deleted is not also announced as modified: with otherIds {4, 7, 9}
    // and deleteIds {7} the question says 2 modified and 1 deleted.
    for (int32_t id : otherIds) fieldChanges += deleteIds.count(id) ? 0 : 1;
    std::string question;
    if (!reversible.empty())
        question += fmt::format("{} poligon körüljárása megfordul.\r\n", reversible.size());
    if (fieldChanges > 0)
        question += fmt::format("{} objektum mezője a szabály szerint módosul.\r\n", fieldChanges);
    if (!deleteIds.empty()) question += fmt::format("{} objektum törlődik.\r\n", deleteIds.size());
    question += "Folytatja?";
    if (MessageDlg(this, question, mtConfirmation, mbYes | mbNo) != mrYes) return;
    // One undo step, taken before the first change, covers the reversals and the rule fixes
    // together. It is dropped below when neither changed anything, so no empty step stays behind.
    Doc->PushUndo("Javítás (ellenőrzés)", false);
    int32_t reversed = 0;
    // Runs before the rule fixes, which can delete objects: a polygon deleted first would no
    // longer be found. An object that is missing or not a polygon is passed over without being
    // counted.
    for (const TCheckIssue* i : reversible)
        if (auto* p = dynamic_cast<TPolyEnt*>(Doc->FindById(i->ObjId));
            p && p->IsPolygon() && FixRingOrientation(*Doc, p))
            ++reversed;
    int32_t errors = 0;
    std::string firstError;
    const int32_t fixed = ApplyCheckFixes(*Doc, fixes, errors, firstError);
    if (reversed + fixed == 0) Doc->DropLastUndo();
    std::string info =
        fmt::format("{} poligon körüljárása megfordítva, {} objektum javítva.", reversed, fixed);
    if (errors > 0) info += fmt::format("\r\n{} tétel nem javítható (első: {}).", errors, firstError);
    MessageDlg(this, info, mtInformation, mbOK);
    if (reversed + fixed > 0) MapChanged();
    // Has to be the last step: it frees the findings that chosen, reversible and fixes point to.
    RunCheck();
}

void TCheckForm::btnRenewClick() {
    if (!Doc) return;
    // Ids are copied out of the findings, so RenewObjectsAsNew does not depend on Issues.
    std::vector<int32_t> ids;
    for (const TCheckIssue* i : Targets([](const TCheckIssue& i) { return i.CanRenew; }))
        ids.push_back(i->ObjId);
    if (ids.empty()) return;
    if (MessageDlg(
            this,
            fmt::format("{} objektum újként (törölt + új pár) kerül a változási állományba: a GEOBJ_ID-jük "
                        "üres lesz, a hivatkozó mezőik frissülnek. Folytatja?",
                        ids.size()),
            mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    Doc->PushUndo("Újként", false);
    const int32_t n = RenewObjectsAsNew(*Doc, ids);
    // With nothing renewed, the step pushed above would undo nothing.
    if (n == 0) Doc->DropLastUndo();
    MessageDlg(this, fmt::format("{} objektum újként.", n), mtInformation, mbOK);
    MapChanged();
    RunCheck();
}

void TCheckForm::btnAdoptClick() {
    if (!Doc || !Adopter) return;
    TMapObjArray objects;
    // Several findings can name the same object; seen lets it into the list once, and ids no
    // longer in the map are left out.
    std::unordered_set<int32_t> seen;
    for (const TCheckIssue* i : Targets([](const TCheckIssue& i) { return i.CanAdopt; }))
        if (TMapObject* o = Doc->FindById(i->ObjId); o && seen.insert(o->Id).second) objects.push_back(o);
    if (objects.empty()) return;
    // A result below 1 counts as no change: the list and the map's state stay as they are.
    if (Adopter(Doc, objects, AdoptPreset) >= 1) {
        MapChanged();
        RunCheck();
    }
}

void TCheckForm::btnRulesClick() {
    // The dialog opens only with a map; when it returns false, the present findings stay on show.
    if (!Doc || !ShowCheckRulesDialog(this, Doc)) return;
    MapChanged();
    RunCheck();
}

void ShowMapCheck(TMapDoc* doc, TCheckObjectJump onJumpObject, TCheckLocationJump onJumpLocation,
                  TCheckMapChanged onMapChanged) {
    if (!doc) return;
    // Noted before the window is made, because only a new one is placed; an open window keeps its
    // position and just gets the new map and callbacks.
    const bool created = !Instance;
    if (created) Instance = new TCheckForm(ToolWindowOwner());
    TCheckForm* f = Instance;
    f->Doc = doc;
    f->OnJumpObject = std::move(onJumpObject);
    f->OnJumpLocation = std::move(onJumpLocation);
    f->OnMapChanged = std::move(onMapChanged);
    // The check runs before show, so a new window appears with its findings already listed.
    f->RunCheck();
    f->show();
    if (created) CentreOnOwnerUnlessPlaced(f, f->parentWidget());
    f->raise();
    f->activateWindow();
}

void CloseMapCheckFor(TMapDoc* doc) {
    if (!Instance || Instance->Doc != doc) return;
    TCheckForm* f = Instance;
    // deleteLater frees the form only once control is back in the event loop. Clearing Instance
    // now lets a ShowMapCheck in the meantime build a new window instead of reviving this one.
    Instance = nullptr;
    // Until the deletion the form can still get events; with Doc null its handlers return before
    // touching the map.
    f->Doc = nullptr;
    f->ScopeDoc = nullptr;
    f->hide();
    f->deleteLater();
}

// Does nothing when no window is open or it shows another map.
void RerunMapCheckFor(TMapDoc* doc) {
    if (Instance && Instance->Doc == doc) Instance->RunCheck();
}

// Refreshes the choices only: the findings stay, and as the fill blocks signals, no check starts.
void RefreshMapCheckChangeTypes(TMapDoc* doc) {
    if (Instance && Instance->Doc == doc) Instance->FillChangeTypeCombo();
}

// Null while no check window is open.
TCheckForm* CheckFormInstance() {
    return Instance;
}
