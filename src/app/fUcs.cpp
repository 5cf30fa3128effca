/*
 * Lets the user save, activate, rename and delete named coordinate systems in a modal dialog,
 * working on a private copy of the set. ShowUcsManager fills Work from the caller's set, and the
 * button handlers change only Work, so Cancel needs no undo. Each handler that changes Work then
 * calls RefreshView, which rebuilds the grid, the caption and the button states from it. Grid rows
 * and Work.Items share one order, which is what lets a selected row stand for a stored item.
 */
#include "app/fUcs.h"

#include "model/uText.h"
#include "ui/uDialogs.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
// An empty name counts as reserved, so one test covers both refusals. Callers trim first, which
// makes a name of blanks only fail here too.
bool IsReservedName(const std::string& name) {
    return name.empty() || SameTextUnicode(name, "VILAG") || SameTextUnicode(name, "AKTIV");
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter would press whichever one has the
    // focus; switching this off leaves btnOK as the default.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TUcsForm::TUcsForm(QWidget* parent) : QDialog(parent) {
    setObjectName("UcsForm");
    setWindowTitle(QString::fromUtf8("Felhasználói koordináta-rendszerek"));
    resize(560, 340);

    lbActive = new QLabel(this);
    lbActive->setObjectName("lbActive");
    lbActive->setWordWrap(true);

    Grid = new QTableWidget(this);
    Grid->setObjectName("Grid");
    Grid->setColumnCount(4);
    Grid->setHorizontalHeaderLabels({QString::fromUtf8("Név"), QString::fromUtf8("Origó Y"),
                                     QString::fromUtf8("Origó X"), QString::fromUtf8("+Y irányszöge (°)")});
    Grid->verticalHeader()->hide();
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are display only: text typed into one would never reach Work.
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);

    btnSave = MakeButton(this, "btnSave", "Aktív mentése névvel...");
    btnActivate = MakeButton(this, "btnActivate", "Aktiválás");
    btnRename = MakeButton(this, "btnRename", "Átnevezés...");
    btnDelete = MakeButton(this, "btnDelete", "Törlés");
    btnWorld = MakeButton(this, "btnWorld", "VILAG aktiválása");
    btnOK = MakeButton(this, "btnOK", "Rendben");
    btnCancel = MakeButton(this, "btnCancel", "Mégse");
    btnOK->setDefault(true);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {btnSave, btnActivate, btnRename, btnDelete, btnWorld}) side->addWidget(b);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(Grid, 1);
    middle->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnOK);
    bottom->addWidget(btnCancel);
    auto* all = new QVBoxLayout(this);
    all->addWidget(lbActive);
    all->addLayout(middle, 1);
    all->addLayout(bottom);

    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnActivate, &QPushButton::clicked, this, [this] { btnActivateClick(); });
    connect(btnRename, &QPushButton::clicked, this, [this] { btnRenameClick(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnWorld, &QPushButton::clicked, this, [this] { btnWorldClick(); });
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { GridDblClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Rows count from 1 here and 0 means none, while Qt counts from 0 and gives -1: the third row has
// currentRow 2 and returns 3.
int32_t TUcsForm::SelectedRow() const {
    const int r = Grid->currentRow();
    return r < 0 ? 0 : r + 1;
}

// A row outside the list is ignored and the selection stays as it was.
void TUcsForm::SelectRow(int32_t row) {
    if (row >= 1 && row <= static_cast<int32_t>(Work.Items.size())) Grid->selectRow(row - 1);
}

// Turns the row into an index of Work.Items, or -1 when it has no item: with two items, row 2
// gives 1 and row 3 gives -1.
int32_t TUcsForm::SelectedIndex() const {
    const int32_t row = SelectedRow();
    if (row <= 0 || row > static_cast<int32_t>(Work.Items.size())) return -1;
    return row - 1;
}

void TUcsForm::RefreshView() {
    // Read before the grid is rebuilt, because removing rows can move the current one.
    const int32_t previous = SelectedRow();
    const int32_t count = static_cast<int32_t>(Work.Items.size());
    Grid->clearContents();
    Grid->setRowCount(count);
    for (int32_t i = 0; i < count; ++i) {
        const TUcs& u = *Work.Items[static_cast<size_t>(i)];
        // The cell order must follow the header labels of the constructor: Origin.X stands under
        // Origó Y, Origin.Y under Origó X.
        const std::string cells[] = {u.Name, FormatFloatInv(u.Origin.X, 3), FormatFloatInv(u.Origin.Y, 3),
                                     FormatFloatInv(u.PlusYBearing(), 4)};
        for (int c = 0; c < 4; ++c)
            Grid->setItem(i, c, new QTableWidgetItem(QString::fromStdString(cells[c])));
    }
    // Keeps the row number, not the item: deleting row 2 of 3 selects the former third item, while
    // deleting row 3 leaves previous above count and falls back to row 1.
    if (count > 0) SelectRow(previous < 1 || previous > count ? 1 : previous);

    std::string caption = Work.IsWorld
                              ? std::string("Aktív FKR: VILAG (a térkép koordináta-rendszere)")
                              : "Aktív FKR: " + Work.ActiveName() + " – " + Work.Active->Description();
    lbActive->setText(QString::fromStdString(caption));
    btnSave->setEnabled(!Work.IsWorld);
    btnActivate->setEnabled(count > 0);
    btnRename->setEnabled(count > 0);
    btnDelete->setEnabled(count > 0);
}

void TUcsForm::btnSaveClick() {
    // Guards the use of Work.Active below; the button is disabled in this state as well.
    if (Work.IsWorld) return;
    std::string name = Work.Active->Name;
    if (!InputQuery(this, "FKR mentése", "Az aktív FKR neve (a térképpel együtt mentődik):", name)) return;
    name = Trim(name);
    if (IsReservedName(name)) {
        MessageDlg(this, "Adjon meg egy nevet (a VILAG és az AKTIV foglalt).", mtWarning, mbOK);
        return;
    }
    int32_t at = Work.IndexOfName(name);
    if (at >= 0) {
        if (MessageDlg(this, "Már van „" + name + "” nevű FKR. Felülírja?", mtConfirmation, mbYes | mbNo) !=
            mrYes)
            return;
    } else {
        // A new slot goes to the end, so both branches continue with a valid index: with two items
        // stored, at becomes 2 and row 3 is selected.
        Work.Items.push_back(std::make_unique<TUcs>());
        at = static_cast<int32_t>(Work.Items.size()) - 1;
    }
    // The name is set only after every question is answered, so backing out leaves the active
    // system as it was.
    Work.Active->Name = name;
    Work.Items[static_cast<size_t>(at)]->Assign(*Work.Active);
    RefreshView();
    // Must follow RefreshView, since a new item has no grid row before it.
    SelectRow(at + 1);
}

void TUcsForm::btnActivateClick() {
    const int32_t i = SelectedIndex();
    if (i < 0) return;
    const TUcs& u = *Work.Items[static_cast<size_t>(i)];
    const TUcs chosen = u; // Activate writes into Active, never into the stored item
    Work.Activate(chosen.Origin, chosen.Bearing, chosen.Name);
    RefreshView();
}

void TUcsForm::GridDblClick() {
    btnActivateClick();
}

void TUcsForm::btnRenameClick() {
    const int32_t i = SelectedIndex();
    if (i < 0) return;
    TUcs& u = *Work.Items[static_cast<size_t>(i)];
    const std::string oldName = u.Name;
    std::string name = oldName;
    if (!InputQuery(this, "FKR átnevezése", "Az FKR új neve:", name)) return;
    name = Trim(name);
    const int32_t other = Work.IndexOfName(name);
    // A match with the item itself is allowed, so confirming the unchanged name is not refused as
    // a duplicate.
    if (IsReservedName(name) || (other >= 0 && other != i)) {
        MessageDlg(this, "Ez a név nem használható (üres, foglalt, vagy már van ilyen nevű FKR).", mtWarning,
                   mbOK);
        return;
    }
    u.Name = name;
    // The active system is tied to its stored item by name alone, so it follows the rename;
    // oldName was copied because u.Name is already overwritten.
    if (!Work.IsWorld && SameTextUnicode(Work.Active->Name, oldName)) Work.Active->Name = name;
    RefreshView();
}

void TUcsForm::btnDeleteClick() {
    const int32_t i = SelectedIndex();
    if (i < 0) return;
    const std::string name = Work.Items[static_cast<size_t>(i)]->Name;
    if (MessageDlg(this,
                   "Törli a(z) „" + name + "” FKR-t a tárolt FKR-ek közül? (Az aktív FKR nem változik.)",
                   mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // The active system stays in force but loses its name, as no stored item bears it any more; a
    // later save then starts with an empty prompt.
    if (!Work.IsWorld && SameTextUnicode(Work.Active->Name, name)) Work.Active->Name.clear();
    Work.Items.erase(Work.Items.begin() + i);
    RefreshView();
}

void TUcsForm::btnWorldClick() {
    Work.SetWorld();
    RefreshView();
}

// Returns true on OK even if nothing was changed, and leaves set untouched otherwise. RefreshView
// has to come after the Assign, as the constructor leaves the grid empty.
bool ShowUcsManager(TUcsSet& set, QWidget* parent) {
    TUcsForm form(parent);
    form.Work.Assign(set);
    form.RefreshView();
    if (ExecModal(form) != mrOK) return false;
    set.Assign(form.Work);
    return true;
}
