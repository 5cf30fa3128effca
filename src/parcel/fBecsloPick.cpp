/*
 * Lets the user find a settlement and hands back its record, district number included.
 * PickDistrict builds the form, calls Prepare, runs it modally and reads the chosen row. Prepare
 * has to come first, as it loads the full list and the search keys that Refilter works on.
 * Refilter decides which settlements to list; ShowList puts them in the grid and keeps the same
 * list in Shown. SelectedSettlement turns the grid row back into a record through Shown, so grid
 * and Shown must keep the same order.
 */
#include "parcel/fBecsloPick.h"

#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uStringGrid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TBecsloPickForm::TBecsloPickForm(QWidget* parent) : QDialog(parent) {
    setObjectName("BecsloPickForm");
    setWindowTitle("Becslőjárás választása");
    auto* root = new QVBoxLayout(this);
    pnlTop = Named(new QWidget(this), "pnlTop");
    auto* top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    lblSearch = Named(new QLabel("Keresés:", pnlTop), "lblSearch");
    edSearch = Named(new QLineEdit(pnlTop), "edSearch");
    edSearch->setToolTip("Település vagy vármegye neve (részlet is, ékezet nélkül is), ill. a becslőjárás "
                         "száma; le / fel nyíl: sor választása, Enter: kiválasztás");
    lblSearch->setBuddy(edSearch);
    lblInfo = Named(new QLabel("Települések", pnlTop), "lblInfo");
    top->addWidget(lblSearch);
    top->addWidget(edSearch, 1);
    top->addWidget(lblInfo);
    root->addWidget(pnlTop);
    Grid = Named(new TStringGridView(this), "Grid");
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->Model()->Reset({"Település", "Vármegye", "Becslőjárás", "Tábla"}, {});
    Grid->Model()->SetColumnRightAligned(2, true);
    for (int c = 0; c < 4; ++c) Grid->Model()->SetColumnReadOnly(c, true);
    Grid->horizontalHeader()->setStretchLastSection(true);
    root->addWidget(Grid, 1);
    pnlButtons = Named(new QWidget(this), "pnlButtons");
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    btnOK = Named(new QPushButton("Kiválasztás", pnlButtons), "btnOK");
    btnCancel = Named(new QPushButton("Mégse", pnlButtons), "btnCancel");
    btnOK->setDefault(true);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addWidget(pnlButtons);
    resize(620, 480);
    Grid->setColumnWidth(0, 220);
    Grid->setColumnWidth(1, 180);
    Grid->setColumnWidth(2, 90);

    // The form sees the search box's key presses first, so a key can move the grid's row while the
    // focus stays in the box.
    edSearch->installEventFilter(this);
    connect(edSearch, &QLineEdit::textChanged, this, [this] { edSearchChange(); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Keys[i] holds the folded name and county of All[i]. Refilter uses one index for both, so they
// must be rebuilt together.
void TBecsloPickForm::Prepare(const std::string& settlement, int32_t currentDistrict) {
    SettlementName = settlement;
    CurrentDistrict = currentDistrict;
    All = AllSettlements();
    Matches = FindSettlements(settlement);
    Keys.clear();
    for (const TAkSettlement& s : All)
        Keys.push_back(FoldHungarianAccents(s.Name) + " " + FoldHungarianAccents(s.County));
    // Clearing a filled box would emit textChanged and filter through the signal as well. With the
    // signal blocked, the call below builds the list once, also when the box was already empty.
    const QSignalBlocker block(edSearch);
    edSearch->clear();
    Refilter();
}

// Typed text wins over Matches, and Matches over the full list. A numeric key also hits the exact
// district number: "12" finds district 12 but not 112, plus the names and counties that contain
// "12".
void TBecsloPickForm::Refilter() {
    const std::string key = FoldHungarianAccents(Trim(edSearch->text().toStdString()));
    TAkSettlementArray list;
    std::string info;
    if (!key.empty()) {
        int32_t number = 0;
        const bool isNumber = TryStrToInt(key, number);
        for (size_t i = 0; i < All.size(); ++i)
            if ((isNumber && All[i].District == number) || Keys[i].find(key) != std::string::npos)
                list.push_back(All[i]);
        info = list.empty() ? "Nincs találat." : "Találatok: " + std::to_string(list.size());
    } else if (!Matches.empty()) {
        list = Matches;
        info = SettlementName + ": " + std::to_string(list.size()) + " sor – vagy keressen más települést.";
    } else {
        list = All;
        info = "Minden település (" + std::to_string(list.size()) + ")";
    }
    lblInfo->setText(Q(info));
    ShowList(list);
}

void TBecsloPickForm::ShowList(const TAkSettlementArray& list) {
    Shown = list;
    std::vector<TGridCells> rows;
    rows.reserve(list.size());
    // Each district's file is looked for once per list.
    std::vector<std::pair<int32_t, bool>> exists;
    for (const TAkSettlement& s : list) {
        auto it =
            std::find_if(exists.begin(), exists.end(), [&](const auto& e) { return e.first == s.District; });
        if (it == exists.end()) {
            exists.emplace_back(s.District, AkTableExists(s.District));
            // The insertion may have moved the vector's storage, so the iterator is taken again.
            it = exists.end() - 1;
        }
        rows.push_back({s.Name, s.County, std::to_string(s.District), it->second ? "van" : "nincs"});
    }
    Grid->Model()->Reset({"Település", "Vármegye", "Becslőjárás", "Tábla"}, std::move(rows));
    // The first row is the default; the first settlement of the district in use replaces it, even
    // if more rows share that district. An empty list gives -1, which clears the selection and,
    // below, disables the OK button.
    int current = list.empty() ? -1 : 0;
    if (CurrentDistrict >= 1)
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].District == CurrentDistrict) {
                current = int(i);
                break;
            }
    if (current >= 0)
        Grid->SetCurrentDataRow(current);
    else
        Grid->clearSelection();
    btnOK->setEnabled(!list.empty());
}

// Leaves s untouched when it returns false. Data row 0 gives r = 1 and so Shown[0]; a current row
// of -1 gives r = 0 and is refused.
bool TBecsloPickForm::SelectedSettlement(TAkSettlement& s) const {
    const int r = Grid->CurrentDataRow() + 1; // the title row is row 0
    if (r < 1 || r > int(Shown.size())) return false;
    s = Shown[size_t(r - 1)];
    return true;
}

void TBecsloPickForm::edSearchChange() {
    Refilter();
}

bool TBecsloPickForm::edSearchKeyDown(int key) {
    return Grid->StepCurrentRow(key);
}

// Going through the button keeps one way to accept, and a double click does nothing while the list
// is empty.
void TBecsloPickForm::GridDblClick() {
    if (btnOK->isEnabled()) btnOK->click();
}

// Returning true swallows the key, so the search box doesn't act on it too; other keys reach the
// box as usual.
bool TBecsloPickForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edSearch && event->type() == QEvent::KeyPress)
        if (edSearchKeyDown(static_cast<QKeyEvent*>(event)->key())) return true;
    return QDialog::eventFilter(watched, event);
}

// picked is written only when the user confirms and a row is current; otherwise the caller's
// record stays as it was.
bool PickDistrict(const std::string& settlement, int32_t currentDistrict, TAkSettlement& picked) {
    TBecsloPickForm form(QApplication::activeWindow());
    form.Prepare(settlement, currentDistrict);
    form.edSearch->setFocus();
    if (ExecModal(form) != mrOK) return false;
    return form.SelectedSettlement(picked);
}
