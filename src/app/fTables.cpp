/*
 * Builds a dialog of two pages, each with a list of names beside editable grids, and moves data
 * between those grids and FTemplate. The Show methods copy one table or code list into the grids,
 * the Save methods rebuild it from them, and FCurTable and FCurList remember whose data the grids
 * hold. Picking another name saves the former entry before the new one is shown; code that changes
 * a name list itself blocks its signal so that this cannot happen halfway. Grid row 0 holds the
 * titles, so entry i sits in row i + 1. OkClick saves both pages and hands the copy to the map.
 */
#include "app/fTables.h"

#include "app/fLayers.h"
#include "model/uErrors.h"
#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Turns an enum into pick list words by calling its name function for 0 to count - 1. The enum
// must therefore run from 0 without gaps, and callers pass its last value plus one; a value added
// after that one stays out of the list until the call is changed.
template <class T> std::vector<std::string> Keywords(const char* (*name)(T), int count) {
    std::vector<std::string> r;
    for (int i = 0; i < count; ++i) r.push_back(name(static_cast<T>(i)));
    return r;
}
// The empty first entry lets the user take a binding away again.
const std::vector<std::string> BindWords = {
    "",          "point.no",   "point.code",  "point.desc",  "point.z", "point.symbol",
    "text.text", "text.angle", "symbol.code", "symbol.angle"};

const char* const AutoHelpText =
    "Érték: szöveg, benne {…} helyettesítőkkel.\n"
    "Ha bármelyik helyettesítő üres, a szabály nem ír a mezőbe.\n"
    "\n"
    "{area} – terület, m² (egészre kerekítve)\n"
    "{length} – hossz, illetve kerület, m\n"
    "{layer.no}, {layer.name} – a réteg száma, neve\n"
    "{field:MEZŐ} – az objektum egy másik mezője\n"
    "{parent:TÁBLA:MEZŐ} – a befoglaló (TÁBLA-beli) objektum mezője; a befoglaló mezőjének átírását is "
    "követi, ha még a régi érték vagy üres van benne\n"
    "{adjacent:TÁBLA:MEZŐ} – a csatlakozó (TÁBLA-beli) objektum mezője: a leghosszabb közös határú, ill. "
    "amelynek határán vagy belsejében van\n"
    "{seq:TÁBLA[:KULCSMEZŐ]} – következő sorszám a befoglaló objektumon belül (KULCSMEZŐ: a projekt többi "
    "szintjén is, azonos kulcsú befoglalóban)\n"
    "{map:KÓDLISTA:MEZŐ[:ELŐTAG]} – a mező kódjához tartozó megnevezés\n"
    "{pointcode:MEZŐ:objfels|symbol|text} – a pontkódból: OBJ_FELS, jelkulcs, jelentés\n"
    "{when:MEZŐ:ÉRTÉKEK:SZÖVEG} – a SZÖVEG, ha a mező értéke az ÉRTÉKEK (vesszővel) egyike\n"
    "{empty:MEZŐ:ÉRTÉKEK} – a mezőt kiüríti, ha az értéke az ÉRTÉKEK egyike\n"
    "{mapdata:MEZŐ} – a térkép adata (térképadat-tábla mezője)\n"
    "{eoiarea:KULCS:HELYISÉGTÁBLA:RÉTEG[:rounded]} – társasház: EÖI hasznos alapterülete\n"
    "{today} – a mai dátum (ÉÉÉÉ-HH-NN), pl. a felmérés dátumához\n"
    "\n"
    "Mikor:\n"
    "create – csak létrehozáskor\n"
    "new – amíg az objektum új (nincs GEOBJ_ID), mindig újraszámolva\n"
    "always – mindig újraszámolva\n"
    "change – létrehozáskor, és ha a képletben hivatkozott mező változik\n"
    "fill – mint a change, de csak üres mezőbe\n"
    "ref – nem tölt ki, csak jelzi, hogy a mező {parent:TÁBLA:GEOBJ_ID} hivatkozás";

// The parent owns the button, so nobody deletes it by hand. The caption is UTF-8 because the
// Hungarian texts hold accented letters.
QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    return b;
}

// Frames a row of buttons above a body that takes the remaining height. The buttons and the body
// come in with another parent; Qt makes them children of the group box once the layouts are
// joined, so the box then owns them.
QGroupBox* Group(QWidget* parent, const char* caption, const std::vector<QPushButton*>& buttons,
                 QWidget* body) {
    auto* g = new QGroupBox(QString::fromUtf8(caption), parent);
    auto* lay = new QVBoxLayout(g);
    auto* bar = new QHBoxLayout();
    for (QPushButton* b : buttons) bar->addWidget(b);
    bar->addStretch(1);
    lay->addLayout(bar);
    lay->addWidget(body, 1);
    return g;
}

// The titles set the number of columns, and the Show and Save methods address these by position: a
// title inserted in the middle shifts the column numbers used there.
TStringGrid* Grid(QWidget* parent, const char* name, const std::vector<std::string>& titles) {
    auto* g = new TStringGrid(parent);
    g->setObjectName(name);
    g->SetColumns(titles);
    return g;
}

QListWidget* List(QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(name);
    return l;
}

// The names of data rows 2 and 3 after a move.
void CheckMove(const TStringGrid* grid, const std::string& second, const std::string& third,
               const char* message) {
    if (grid->Cell(0, 2) != second || grid->Cell(0, 3) != third) throw EVelmError(message);
}
} // namespace

// Creates the widgets of both pages first, then lays them out, and connects the signals last.
// FTemplate is still null here, so nothing in this constructor may read it; LoadLists fills the
// widgets once ShowTablesDialog has set the copy.
TTablesForm::TTablesForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TablesForm");
    setWindowTitle(QString::fromUtf8("Adattáblák és kódlisták"));
    resize(1200, 600);

    Pages = new QTabWidget(this);
    Pages->setObjectName("Pages");
    tsTables = new QWidget();
    tsTables->setObjectName("tsTables");
    tsLists = new QWidget();
    tsLists->setObjectName("tsLists");
    Pages->addTab(tsTables, QString::fromUtf8("Adattáblák"));
    Pages->addTab(tsLists, QString::fromUtf8("Kódlisták"));

    btnTableNew = Button(tsTables, "btnTableNew", "Új");
    btnTableRename = Button(tsTables, "btnTableRename", "Átnevez");
    btnTableDel = Button(tsTables, "btnTableDel", "Törlés");
    LbTables = List(tsTables, "LbTables");
    btnFieldNew = Button(tsTables, "btnFieldNew", "Új mező");
    btnFieldDel = Button(tsTables, "btnFieldDel", "Mező törlése");
    btnFieldUp = Button(tsTables, "btnFieldUp", "Fel");
    btnFieldDown = Button(tsTables, "btnFieldDown", "Le");
    GFields = Grid(tsTables, "GFields",
                   {"Név", "Típus", "Kötelező", "Kódlista", "Kötés", "Rendszer", "Közös", "Leírás"});
    GFields->SetColKind(1, gcPick);
    // The words come from the same FieldTypeName that ShowTable uses for the cells, so a stored
    // type shows up as one of the choices.
    GFields->SetPickList(1, Keywords(FieldTypeName, ftPosInt + 1));
    GFields->SetColKind(2, gcCheck);
    GFields->SetColKind(3, gcPick);
    // Column 3 gets its choices in LoadLists, since they depend on the template; the bindings of
    // column 4 are fixed.
    GFields->SetColKind(4, gcPick);
    GFields->SetPickList(4, BindWords);
    GFields->SetColKind(5, gcCheck);
    GFields->SetColKind(6, gcCheck);
    btnAutoNew = Button(tsTables, "btnAutoNew", "Új szabály");
    btnAutoDel = Button(tsTables, "btnAutoDel", "Szabály törlése");
    GAuto = Grid(tsTables, "GAuto", {"Mező", "Érték / képlet", "Mikor"});
    // The choices of column 0 are the field names of the shown table, set by ShowTable.
    GAuto->SetColKind(0, gcPick);
    GAuto->SetColKind(2, gcPick);
    GAuto->SetPickList(2, Keywords(AutoWhenName, awRef + 1));
    memAutoHelp = new QPlainTextEdit(tsTables);
    memAutoHelp->setObjectName("memAutoHelp");
    memAutoHelp->setReadOnly(true);
    memAutoHelp->setPlainText(QString::fromUtf8(AutoHelpText));

    auto* autoBody = new QWidget(tsTables);
    auto* autoLay = new QHBoxLayout(autoBody);
    autoLay->setContentsMargins(0, 0, 0, 0);
    // The stretch factors give the rules three fifths of the width and the help text two fifths.
    autoLay->addWidget(GAuto, 3);
    autoLay->addWidget(memAutoHelp, 2);
    auto* split = new QSplitter(Qt::Vertical, tsTables);
    split->addWidget(Group(tsTables, "Mezők – a kijelölt adattábla mezői",
                           {btnFieldNew, btnFieldDel, btnFieldUp, btnFieldDown}, GFields));
    split->addWidget(Group(tsTables, "Automatikus kitöltés – a kijelölt adattábla szabályai",
                           {btnAutoNew, btnAutoDel}, autoBody));
    auto* tablesLay = new QHBoxLayout(tsTables);
    QGroupBox* tablesGroup =
        Group(tsTables, "Adattáblák", {btnTableNew, btnTableRename, btnTableDel}, LbTables);
    // Its designed width, or what its buttons need in the font in use.
    tablesGroup->setMaximumWidth(std::max(320, tablesGroup->minimumSizeHint().width()));
    tablesLay->addWidget(tablesGroup);
    tablesLay->addWidget(split, 1);

    btnListNew = Button(tsLists, "btnListNew", "Új");
    btnListDel = Button(tsLists, "btnListDel", "Törlés");
    LbLists = List(tsLists, "LbLists");
    btnItemNew = Button(tsLists, "btnItemNew", "Új tétel");
    btnItemDel = Button(tsLists, "btnItemDel", "Tétel törlése");
    GItems = Grid(tsLists, "GItems", {"Kód", "Megnevezés"});
    auto* listsLay = new QHBoxLayout(tsLists);
    QGroupBox* listsGroup = Group(tsLists, "Kódlisták", {btnListNew, btnListDel}, LbLists);
    listsGroup->setMaximumWidth(std::max(320, listsGroup->minimumSizeHint().width()));
    listsLay->addWidget(listsGroup);
    listsLay->addWidget(Group(tsLists, "A kijelölt kódlista tételei", {btnItemNew, btnItemDel}, GItems), 1);

    btnCancel = Button(this, "btnCancel", "Mégse");
    BtnOK = Button(this, "BtnOK", "OK – mentés");
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bottom->addWidget(btnCancel);
    bottom->addWidget(BtnOK);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Pages, 1);
    lay->addLayout(bottom);

    // Cancel writes nothing back: the edited copy goes away with the form.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnOK, &QPushButton::clicked, this, &TTablesForm::OkClick);
    // The user's choice, by mouse or keys; the program's own changes block the signal.
    connect(LbTables, &QListWidget::currentRowChanged, this, [this] { TablesClick(); });
    // The new row number in the signal is ignored; the handler reads the current row from the list
    // itself.
    connect(LbLists, &QListWidget::currentRowChanged, this, [this] { ListsClick(); });
    // Pairs every editing button with its method, so a new button needs one entry here. The
    // methods take no argument, and Qt drops the checked flag that clicked sends.
    const std::pair<QPushButton*, void (TTablesForm::*)()> handlers[] = {
        {btnTableNew, &TTablesForm::AddTable},   {btnTableRename, &TTablesForm::RenTable},
        {btnTableDel, &TTablesForm::DelTable},   {btnFieldNew, &TTablesForm::AddField},
        {btnFieldDel, &TTablesForm::DelField},   {btnFieldUp, &TTablesForm::FieldUp},
        {btnFieldDown, &TTablesForm::FieldDown}, {btnAutoNew, &TTablesForm::AddAuto},
        {btnAutoDel, &TTablesForm::DelAuto},     {btnListNew, &TTablesForm::AddList},
        {btnListDel, &TTablesForm::DelList},     {btnItemNew, &TTablesForm::AddItem},
        {btnItemDel, &TTablesForm::DelItem}};
    for (const auto& [button, handler] : handlers) connect(button, &QPushButton::clicked, this, handler);
}

TTablesForm::~TTablesForm() = default;

// The id comes first because layers refer to a table by it. A new table has its id as name too, so
// PONTOK is listed as "PONTOK – PONTOK".
std::string TTablesForm::TableItemText(const TTableDef& t) const {
    return t.id + " – " + t.name;
}

// Fills both name lists from FTemplate and shows the first entry of each. The signals stay blocked
// because clearing and selecting would otherwise run TablesClick or ListsClick, which save the
// grids into the template before they show anything.
void TTablesForm::LoadLists() {
    const QSignalBlocker blockTables(LbTables);
    const QSignalBlocker blockLists(LbLists);
    LbTables->clear();
    for (const auto& t : FTemplate->Tables) LbTables->addItem(QString::fromStdString(TableItemText(*t)));
    LbLists->clear();
    // The empty first choice stands for a field without a code list.
    std::vector<std::string> listNames = {""};
    for (const auto& l : FTemplate->CodeLists) {
        LbLists->addItem(QString::fromStdString(l->id));
        listNames.push_back(l->id);
    }
    GFields->SetPickList(3, listNames);
    // With -1 the grids belong to no entry, so a save does nothing until ShowTable or ShowList
    // sets an index.
    FCurTable = -1;
    FCurList = -1;
    if (!FTemplate->Tables.empty()) {
        LbTables->setCurrentRow(0);
        ShowTable(0);
    }
    if (!FTemplate->CodeLists.empty()) {
        LbLists->setCurrentRow(0);
        ShowList(0);
    }
}

// Makes the grids belong to table index and fills them from it. It does not save what they held
// before, so callers save first if those edits matter. An index outside the list, such as -1,
// leaves both grids with just their title row.
void TTablesForm::ShowTable(int index) {
    FCurTable = index;
    GFields->SetRowCount(1);
    GAuto->SetRowCount(1);
    // FCurTable is already set at this point, but SaveTable checks the range again, so an index
    // out of range never reaches the template.
    if (index < 0 || index >= static_cast<int>(FTemplate->Tables.size())) return;
    const TTableDef& t = *FTemplate->Tables[index];
    std::vector<std::string> names;
    for (const auto& f : t.Fields) names.push_back(f->name);
    // The choices are the field names stored in the template at this moment, not those being typed
    // into GFields.
    GAuto->SetPickList(0, names);
    GAuto->SetRowCount(1 + static_cast<int>(t.Autos.size()));
    for (size_t i = 0; i < t.Autos.size(); ++i) {
        const TAutoRule& a = *t.Autos[i];
        const int r = static_cast<int>(i) + 1;
        GAuto->SetCell(0, r, a.field);
        GAuto->SetCell(1, r, a.value);
        GAuto->SetCell(2, r, AutoWhenName(a.when));
    }
    GFields->SetRowCount(1 + static_cast<int>(t.Fields.size()));
    for (size_t i = 0; i < t.Fields.size(); ++i) {
        const TFieldDef& f = *t.Fields[i];
        const int r = static_cast<int>(i) + 1;
        GFields->SetCell(0, r, f.name);
        GFields->SetCell(1, r, FieldTypeName(f.type));
        // Check cells hold "1" or "0"; SaveTable reads exactly "1" as true and any other text as
        // false.
        GFields->SetCell(2, r, f.required ? "1" : "0");
        GFields->SetCell(3, r, f.codeList);
        GFields->SetCell(4, r, f.bind);
        GFields->SetCell(5, r, f.system ? "1" : "0");
        GFields->SetCell(6, r, f.shared ? "1" : "0");
        GFields->SetCell(7, r, f.description);
    }
}

// Rebuilds the rules and fields of table FCurTable from the grids, so the row order becomes the
// stored order. It goes by FCurTable and not by the selected name, since the selection may already
// have moved on.
void TTablesForm::SaveTable() {
    if (FCurTable < 0 || FCurTable >= static_cast<int>(FTemplate->Tables.size())) return;
    // An open cell editor has to be ended before the cells are read below.
    GFields->EndEdit();
    GAuto->EndEdit();
    TTableDef& t = *FTemplate->Tables[FCurTable];
    t.Autos.clear();
    for (int r = 1; r < GAuto->RowCount(); ++r) {
        const std::string field = Trim(GAuto->Cell(0, r));
        // A row without a field name is dropped, so emptying that cell removes the rule.
        if (field.empty()) continue;
        auto a = std::make_unique<TAutoRule>();
        a->field = field;
        // The formula is kept as typed, unlike the field name, because spaces at its ends may
        // belong to the text.
        a->value = GAuto->Cell(1, r);
        a->when = ParseAutoWhen(GAuto->Cell(2, r));
        t.Autos.push_back(std::move(a));
    }
    // The grid has no columns for a field's editor and GML name: a field keeps them by its name.
    TOwnedList<TFieldDef> before = std::move(t.Fields);
    // A list that was moved from may be in any valid state, so it is emptied before new fields go
    // in.
    t.Fields.clear();
    for (int r = 1; r < GFields->RowCount(); ++r) {
        const std::string name = Trim(GFields->Cell(0, r));
        // A nameless row is dropped here as well: with rows A, blank, B the table ends up with two
        // fields, A and B.
        if (name.empty()) continue;
        auto f = std::make_unique<TFieldDef>();
        f->name = name;
        f->type = ParseFieldType(GFields->Cell(1, r));
        f->required = GFields->Cell(2, r) == "1";
        f->codeList = Trim(GFields->Cell(3, r));
        f->bind = Trim(GFields->Cell(4, r));
        f->system = GFields->Cell(5, r) == "1";
        f->shared = GFields->Cell(6, r) == "1";
        f->description = GFields->Cell(7, r);
        // The first old field of the same name lends its values. A name that was not there before
        // finds none, and the field keeps the defaults of a new TFieldDef.
        for (const auto& old : before)
            if (old->name == name) {
                f->editor = old->editor;
                f->gmlName = old->gmlName;
                break;
            }
        t.Fields.push_back(std::move(f));
    }
}

// Works like ShowTable, for the items of one code list: -1 empties the grid.
void TTablesForm::ShowList(int index) {
    FCurList = index;
    GItems->SetRowCount(1);
    if (index < 0 || index >= static_cast<int>(FTemplate->CodeLists.size())) return;
    const TCodeList& l = *FTemplate->CodeLists[index];
    GItems->SetRowCount(1 + static_cast<int>(l.Items.size()));
    for (size_t i = 0; i < l.Items.size(); ++i) {
        GItems->SetCell(0, static_cast<int>(i) + 1, l.Items[i].code);
        GItems->SetCell(1, static_cast<int>(i) + 1, l.Items[i].name);
    }
}

// Rebuilds the items of list FCurList from the grid, in row order. A row without a code is dropped
// even if it has a name; codes are trimmed, names are kept as typed.
void TTablesForm::SaveList() {
    if (FCurList < 0 || FCurList >= static_cast<int>(FTemplate->CodeLists.size())) return;
    GItems->EndEdit();
    TCodeList& l = *FTemplate->CodeLists[FCurList];
    l.Items.clear();
    for (int r = 1; r < GItems->RowCount(); ++r) {
        const std::string code = Trim(GItems->Cell(0, r));
        if (!code.empty()) l.Items.push_back({code, GItems->Cell(1, r)});
    }
}

// Going from table 0 to table 2, the list already says 2 while FCurTable is still 0. SaveTable
// thus stores the grids in table 0, and only then does ShowTable load table 2; the other order
// would lose the edits.
void TTablesForm::TablesClick() {
    SaveTable();
    ShowTable(LbTables->currentRow());
}

// The same order as in TablesClick: the former list is saved through FCurList before the new one
// replaces it in the grid.
void TTablesForm::ListsClick() {
    SaveList();
    ShowList(LbLists->currentRow());
}

// Appends an empty table under an id that must be new, and shows it. The id is trimmed before the
// check, so blanks alone count as empty.
void TTablesForm::AddTable() {
    std::string id;
    if (!InputQuery(this, "Új adattábla", "Tábla azonosító (pl. PONTOK):", id)) return;
    id = Trim(id);
    if (id.empty() || FTemplate->TableByName(id)) {
        MessageDlg(this, "Üres vagy már létező azonosító.", mtWarning, mbOK);
        return;
    }
    // ShowTable below overwrites the grids, so the edits of the table shown until now are stored
    // first.
    SaveTable();
    // Without this, setCurrentRow would run TablesClick, and the table would be saved and shown a
    // second time.
    const QSignalBlocker block(LbTables);
    auto t = std::make_unique<TTableDef>();
    t->id = id;
    t->name = id;
    // The text is made before the move on the next line, which leaves t null.
    LbTables->addItem(QString::fromStdString(TableItemText(*t)));
    FTemplate->Tables.push_back(std::move(t));
    // Both lists grow at the end, so this index fits the template and LbTables alike. They must
    // always have the same order.
    const int index = static_cast<int>(FTemplate->Tables.size()) - 1;
    LbTables->setCurrentRow(index);
    ShowTable(index);
}

// Changes just the displayed name. The id stays, so layers that refer to the table keep it, and
// the grids need no reload.
void TTablesForm::RenTable() {
    const int index = LbTables->currentRow();
    if (index < 0 || index >= static_cast<int>(FTemplate->Tables.size())) return;
    TTableDef& t = *FTemplate->Tables[index];
    std::string name = t.name;
    if (!InputQuery(this, "Tábla neve", "Megnevezés:", name)) return;
    t.name = name;
    LbTables->item(index)->setText(QString::fromStdString(TableItemText(t)));
}

// Removes the selected table after a question, along with the references that layers hold to it,
// and shows the first table that remains.
void TTablesForm::DelTable() {
    const int index = LbTables->currentRow();
    if (index < 0 || index >= static_cast<int>(FTemplate->Tables.size())) return;
    const std::string id = FTemplate->Tables[index]->id;
    if (MessageDlg(this, "Törli a(z) " + id + " táblát? A hozzá rendelt rétegek tábla nélkül maradnak.",
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Taking the item out changes the current row. The signal would then run SaveTable with the
    // old FCurTable, and the deleted table's fields would land in the table that moved up to its
    // index.
    const QSignalBlocker block(LbTables);
    FTemplate->Tables.erase(FTemplate->Tables.begin() + index);
    // Layers name their table by id, so those of the deleted table become layers without one.
    for (const auto& layer : FTemplate->Layers)
        if (layer->table == id) layer->table.clear();
    // takeItem only detaches the item and leaves its deletion to the caller.
    delete LbTables->takeItem(index);
    FCurTable = -1;
    if (!FTemplate->Tables.empty()) {
        LbTables->setCurrentRow(0);
        ShowTable(0);
    } else {
        ShowTable(-1);
    }
}

// The field exists only in the grid until SaveTable runs.
void TTablesForm::AddField() {
    if (FCurTable < 0) return;
    GFields->EndEdit();
    const int r = GFields->AppendRow();
    // The row number makes the suggested name: with three fields present the new row is 4 and the
    // name MEZO4.
    GFields->SetCell(0, r, "MEZO" + std::to_string(r));
    GFields->SetCell(1, r, "string");
    GFields->SetCell(2, r, "0");
    GFields->SetCell(5, r, "0");
    GFields->SetRow(r);
}

// The cell editor is closed while its row still exists.
void TTablesForm::DelField() {
    GFields->EndEdit();
    GFields->DeleteRow(GFields->Row());
}

// Swaps the selected field with its neighbour, up for d = -1 and down for 1. With three fields
// RowCount is 4, so row 3 cannot go down to 4, and row 1 cannot go up onto the titles in row 0.
void TTablesForm::MoveField(int d) {
    GFields->EndEdit();
    const int r = GFields->Row();
    if (r < 1 || r + d < 1 || r + d >= GFields->RowCount()) return;
    GFields->MoveRow(r, r + d);
}

void TTablesForm::FieldUp() {
    MoveField(-1);
}

void TTablesForm::FieldDown() {
    MoveField(1);
}

// The new rule starts without a field, and SaveTable drops it if none is chosen.
void TTablesForm::AddAuto() {
    if (FCurTable < 0) return;
    GAuto->EndEdit();
    const int r = GAuto->AppendRow();
    GAuto->SetCell(2, r, "create");
    GAuto->SetRow(r);
}

void TTablesForm::DelAuto() {
    GAuto->EndEdit();
    GAuto->DeleteRow(GAuto->Row());
}

// Follows AddTable: check the id, save the shown list, append, select and show with the signal
// blocked.
void TTablesForm::AddList() {
    std::string id;
    if (!InputQuery(this, "Új kódlista", "Kódlista azonosító:", id)) return;
    id = Trim(id);
    if (id.empty() || FTemplate->CodeListByName(id)) {
        MessageDlg(this, "Üres vagy már létező azonosító.", mtWarning, mbOK);
        return;
    }
    SaveList();
    const QSignalBlocker block(LbLists);
    auto l = std::make_unique<TCodeList>();
    l->id = id;
    l->name = id;
    FTemplate->CodeLists.push_back(std::move(l));
    LbLists->addItem(QString::fromStdString(id));
    // The new id is also offered at once in the code list column of the fields, at the end as
    // LoadLists would place it.
    std::vector<std::string> names = GFields->PickList(3);
    names.push_back(id);
    GFields->SetPickList(3, names);
    const int index = static_cast<int>(FTemplate->CodeLists.size()) - 1;
    LbLists->setCurrentRow(index);
    ShowList(index);
}

// Deletes without a question. The signal is blocked for the same reason as in DelTable: ListsClick
// would save the deleted list's items into its successor.
void TTablesForm::DelList() {
    const int index = LbLists->currentRow();
    if (index < 0 || index >= static_cast<int>(FTemplate->CodeLists.size())) return;
    GItems->EndEdit();
    const QSignalBlocker block(LbLists);
    FTemplate->CodeLists.erase(FTemplate->CodeLists.begin() + index);
    delete LbLists->takeItem(index);
    FCurList = -1;
    if (!FTemplate->CodeLists.empty()) {
        LbLists->setCurrentRow(0);
        ShowList(0);
    } else {
        ShowList(-1);
    }
}

// The new row is empty, and SaveList keeps it only once it has a code.
void TTablesForm::AddItem() {
    if (FCurList < 0) return;
    GItems->EndEdit();
    GItems->SetRow(GItems->AppendRow());
}

void TTablesForm::DelItem() {
    GItems->EndEdit();
    GItems->DeleteRow(GItems->Row());
}

// Both grids may hold edits that no change of selection has stored yet, so both are saved before
// the copy is assigned to the map's template.
void TTablesForm::OkClick() {
    SaveTable();
    SaveList();
    FDoc->Template->Assign(*FTemplate);
    done(QDialog::Accepted);
}

// Returns false at once without a map or template. The form works on its own copy, which must be
// in place before LoadLists reads it.
bool ShowTablesDialog(TMapDoc* map, bool testMode) {
    if (!map || !map->Template) return false;
    TTablesForm form;
    form.FDoc = map;
    form.FTemplate = std::make_unique<TTemplate>();
    form.FTemplate->Assign(*map->Template);
    form.setWindowTitle(QString::fromStdString("Adattáblák és kódlisták – " + map->Name));
    FitDesignSize(&form, 1200, 600);
    form.LoadLists();
    if (!testMode) return ExecModal(form) == mrOK;

    // The test path uses the same methods as the buttons and ends in OkClick, so it writes the
    // copy back to map as well.
    form.show();
    QApplication::processEvents();
    CheckOkButtonInside(&form);
    if (form.LbTables->count() > 0) {
        form.LbTables->setCurrentRow(form.LbTables->count() - 1);
        // Called directly because setCurrentRow sends no signal when the last row is already
        // current, as with a single table.
        form.TablesClick();
        // More than three rows means at least three fields, so that data rows 2 and 3 exist.
        if (form.GFields->RowCount() > 3) {
            const std::string a = form.GFields->Cell(0, 2);
            const std::string b = form.GFields->Cell(0, 3);
            form.GFields->SetRow(3);
            // With A in row 2 and B in row 3, Up must give B, A. Down then restores A, B only if
            // the selection went along with the moved row.
            form.FieldUp();
            CheckMove(form.GFields, b, a, "mezők: Fel gomb");
            form.FieldDown();
            CheckMove(form.GFields, a, b, "mezők: Le gomb");
        }
    }
    if (form.LbLists->count() > 0) {
        form.LbLists->setCurrentRow(form.LbLists->count() - 1);
        form.ListsClick();
    }
    form.OkClick();
    form.hide();
    return true;
}
