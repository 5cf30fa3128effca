/*
 * Keeps one search window and runs its searches over the bound map. ShowSearch creates or reuses
 * the form, binds it to a map and stores the callbacks; RunSearch then fills Hits and the grid in
 * the same order, so a grid row number is also an index into Hits. Selecting and jumping go back
 * from row to hit to object id, and reach the map through OnSelectIds and OnJump. CloseSearchFor
 * has to run before the map goes away, because the form keeps a plain pointer to it.
 */
#include "data/fSearch.h"

#include "model/uText.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uStringGrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <unordered_set>

namespace {
// A QPointer turns null by itself if the form is destroyed by its parent, so the next ShowSearch
// creates a new form instead of using a dead one.
QPointer<TSearchForm> Instance;

// Falls back to the bare number when the template has no layer with that number.
std::string LayerText(const TMapDoc& map, int32_t layer) {
    if (const TLayerDef* l = map.Template->LayerByNo(layer)) return fmt::format("{} – {}", l->no, l->name);
    return IntToStr(layer);
}
} // namespace

TSearchForm::TSearchForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setObjectName("SearchForm");
    CreateControls();
}

void TSearchForm::CreateControls() {
    resize(760, 420);
    // Returns the widget with its own type, so creating, naming and storing it fit in one
    // expression.
    auto named = [](auto* w, const char* name) {
        w->setObjectName(name);
        return w;
    };
    lblText = named(new QLabel("Keresett szöveg:", this), "lblText");
    edText = named(new QLineEdit(this), "edText");
    edText->setToolTip(
        "Részszöveg (kis- és nagybetű nem számít).\n* és ? helyettesítő karakterrel minta a teljes "
        "értékre, pl. 12* vagy 1?\?/2");
    lblWhere = named(new QLabel("Hol:", this), "lblWhere");
    CbWhere = named(new QComboBox(this), "CbWhere");
    // RunSearch passes the index of the chosen item to SearchObjects, so the order of these texts
    // must stay in step with the numbers expected there.
    for (const char* item :
         {"Mindenben", "Pontszámban", "Pontkódban, leírásban", "Feliratban, címkében", "Adatmezőkben"})
        CbWhere->addItem(QString::fromUtf8(item));
    btnSearch = named(new QPushButton("Keresés", this), "btnSearch");
    btnSearch->setDefault(true);
    ChkWhole = named(new QCheckBox("Teljes egyezés (nem részszöveg)", this), "ChkWhole");
    Grid = named(new TStringGridView(this), "Grid");
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->Model()->Reset({"#", "Típus", "Réteg", "Hol", "Érték"}, {});
    const int widths[] = {60, 80, 180, 120, 300};
    for (int c = 0; c < 5; ++c) Grid->setColumnWidth(c, widths[c]);
    lblCount = named(new QLabel(this), "lblCount");
    btnSelectOnMap = named(new QPushButton("Kijelölés a térképen", this), "btnSelectOnMap");
    btnSelectOnMap->setToolTip(
        "A kijelölt találatok objektumai lesznek kijelölve a térképen (Ctrl/Shift-kattintással "
        "több sor)");
    lblHint = named(new QLabel("Dupla kattintás: ugrás az objektumra", this), "lblHint");

    auto* top = new QGridLayout;
    top->addWidget(lblText, 0, 0);
    top->addWidget(edText, 0, 1);
    top->addWidget(btnSearch, 0, 2);
    top->addWidget(lblWhere, 1, 0);
    top->addWidget(CbWhere, 1, 1);
    top->addWidget(ChkWhole, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblCount, 1);
    bottom->addWidget(lblHint);
    bottom->addWidget(btnSelectOnMap);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(Grid, 1);
    box->addLayout(bottom);

    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearchClick(btnSearch); });
    // The form is a plain QWidget, where Qt does not send Enter to the default button as it does
    // in a QDialog, so the edit field starts the search itself.
    connect(edText, &QLineEdit::returnPressed, this, [this] { btnSearchClick(edText); });
    // This listens to the selection model the grid has now; giving the grid another model later
    // would replace it and lose the connection.
    connect(Grid->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { GridSelection(Grid); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { GridDblClick(Grid); });
    connect(btnSelectOnMap, &QPushButton::clicked, this, [this] { btnSelectOnMapClick(btnSelectOnMap); });
}

// Hits and grid rows are emptied together, as a leftover row would point to a hit that no longer
// exists.
void TSearchForm::ClearHits() {
    Hits.clear();
    Grid->Model()->Reset({"#", "Típus", "Réteg", "Hol", "Érték"}, {});
    lblCount->clear();
}

void TSearchForm::RunSearch() {
    ClearHits();
    if (!Map) return;
    bool truncated = false;
    // An index of -1, meaning nothing chosen in the combo box, is raised to 0, the first search
    // place.
    Hits = SearchObjects(Map, edText->text().toStdString(), std::max(0, CbWhere->currentIndex()),
                         ChkWhole->isChecked(), truncated);
    std::vector<TGridCells> rows;
    rows.reserve(Hits.size());
    for (const TSearchHit& h : Hits) {
        // Hits carry ids, so the object is looked up for its kind and layer; if it is not found
        // the row still appears, with those two cells blank, and the numbering of rows and hits
        // stays equal.
        const TMapObject* o = Map->FindById(h.Id);
        rows.push_back({IntToStr(h.Id), o ? ObjKindName(o->GetKind()) : std::string(),
                        o ? LayerText(*Map, o->Layer) : std::string(), h.Where, h.Value});
    }
    Grid->Model()->Reset({"#", "Típus", "Réteg", "Hol", "Érték"}, std::move(rows));
    if (Trim(edText->text().toStdString()).empty())
        lblCount->setText("Írja be a keresett szöveget.");
    else if (truncated)
        lblCount->setText(
            Q(fmt::format("Több mint {} találat; csak az első {} látszik.", MaxSearchHits, MaxSearchHits)));
    else
        lblCount->setText(Q(fmt::format("{} találat.", Hits.size())));
    // Making the first hit current gives SelectedHitIds something to return even before the user
    // clicks a row.
    if (!Hits.empty()) Grid->SetCurrentDataRow(0);
    UpdateButtons();
}

TIdArray TSearchForm::SelectedHitIds() const {
    std::vector<int> rows = Grid->SelectedDataRows();
    // Without a selection the current row counts as the selected one.
    if (rows.empty() && Grid->CurrentDataRow() >= 0) rows.push_back(Grid->CurrentDataRow());
    TIdArray ids;
    std::unordered_set<int32_t> seen;
    // One object can have several hits, so each id is taken once, in row order: rows with ids 7,
    // 7, 9 give 7, 9.
    for (int r : rows)
        if (r < static_cast<int>(Hits.size()) && seen.insert(Hits[static_cast<size_t>(r)].Id).second)
            ids.push_back(Hits[static_cast<size_t>(r)].Id);
    return ids;
}

void TSearchForm::UpdateButtons() {
    btnSelectOnMap->setEnabled(!Hits.empty() && OnSelectIds);
}

void TSearchForm::btnSearchClick(QObject*) {
    RunSearch();
}

void TSearchForm::GridSelection(QObject*) {
    UpdateButtons();
}

void TSearchForm::GridDblClick(QObject*) {
    const int r = Grid->CurrentDataRow();
    if (!Map || r < 0 || r >= static_cast<int>(Hits.size()) || !OnJump) return;
    // The object is looked up again at the moment of the jump, since it may have been deleted
    // after the search; then nothing happens.
    if (TMapObject* o = Map->FindById(Hits[static_cast<size_t>(r)].Id)) OnJump(Map, o);
}

void TSearchForm::btnSelectOnMapClick(QObject*) {
    if (Map && OnSelectIds) OnSelectIds(Map, SelectedHitIds());
}

void ShowSearch(TMapDoc* map, TSearchJump onJump, TSearchIds onSelectIds) {
    if (!Instance) {
        Instance = new TSearchForm(ToolWindowOwner());
    }
    TSearchForm* f = Instance;
    // Hits of another map would carry ids that mean nothing in this one, so they are dropped; with
    // the same map the earlier results stay.
    if (f->Map != map) {
        f->Map = map;
        f->ClearHits();
    }
    f->OnJump = std::move(onJump);
    f->OnSelectIds = std::move(onSelectIds);
    f->setWindowTitle(Q("Keresés – " + (map ? map->Name : std::string())));
    // Has to follow both ClearHits and the new callback, because the button's state depends on
    // Hits and on OnSelectIds.
    f->UpdateButtons();
    f->show();
    f->raise();
    f->activateWindow();
    f->edText->setFocus();
    f->edText->selectAll();
}

void CloseSearchFor(TMapDoc* map) {
    if (!Instance || Instance->Map != map) return;
    // The pointer is taken out before Instance is cleared, so that during the deletion
    // SearchFormInstance already reports no window.
    TSearchForm* f = Instance;
    f->Map = nullptr;
    Instance = nullptr;
    delete f;
}

TSearchForm* SearchFormInstance() {
    return Instance;
}
