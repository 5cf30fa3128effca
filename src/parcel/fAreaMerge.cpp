/*
 * Builds and runs the modal dialog that plans the merging of polygons and keeps the plan in step
 * with its widgets. Prepare loads the document's polygons and the remembered choices, then Replan
 * reads the inputs, makes the plan and refills the tables, the layer list and the summary. Edits
 * come back through Qt signals to Replan. The Filling flag, shared by the handlers, marks changes
 * made by the code itself, so that filling a widget starts no further planning.
 * ShowAreaMergeDialog sets OnChanged, prepares and runs the form, stores the choices and refreshes
 * a confirmed plan if its inputs have moved.
 */
#include "parcel/fAreaMerge.h"

#include "construct/fLegalGrid.h"
#include "model/uText.h"
#include "parcel/uMergeExecute.h"
#include "platform/uDialogChoices.h"
#include "ui/uDialogs.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uTextTone.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The table takes ownership of the new item and deletes the one it replaces. The flags leave out
// Qt::ItemIsEditable, so the cell can be selected but not typed into.
void SetCell(QTableWidget* g, int row, int col, const std::string& text, bool right = false) {
    auto* item = new QTableWidgetItem(Q(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, col, item);
}

// Accepts null, for which dynamic_cast gives null, so the result of a lookup by id can be passed
// straight in.
const TPolyEnt* AsPolygon(const TMapObject* o) {
    const auto* p = dynamic_cast<const TPolyEnt*>(o);
    return p && p->IsPolygon() ? p : nullptr;
}

} // namespace

// Widgets are owned by their Qt parents, so the pointers kept in the form need no deletion. The
// signals are connected last, when every widget the handlers read exists.
TAreaMergeForm::TAreaMergeForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TAreaMergeForm");
    setWindowTitle("Területegyesítés");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(560, 566);
    auto* v = new QVBoxLayout(this);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName("pnlTop");
    auto* top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    lblHead = new QLabel("Az egyesítendő poligonok (az alrészletek betűzésének sorrendjében):", pnlTop);
    lblHead->setObjectName("lblHead");
    QFont bold = lblHead->font();
    bold.setBold(true);
    lblHead->setFont(bold);
    tbReverse = new QPushButton("Sorrend megfordítása", pnlTop);
    tbReverse->setObjectName("tbReverse");
    tbReverse->setCheckable(true);
    tbReverse->setToolTip(
        "Az alrészletek betűzése az egyesítendő földrészletek fordított helyrajzi számozási sorrendjében");
    top->addWidget(lblHead, 1);
    top->addWidget(tbReverse);
    // Its designed height, or its row's in the font in use.
    pnlTop->setFixedHeight(std::max(32, pnlTop->sizeHint().height()));
    v->addWidget(pnlTop);

    Grid = new QTableWidget(this);
    Grid->setObjectName("Grid");
    Grid->setColumnCount(5);
    Grid->setHorizontalHeaderLabels({"HRSZ", "Megjegyzés", "Előzetes (m²)", "Javítás (m²)", "Végleges (m²)"});
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->addWidget(Grid, 1);

    const TLegalPanel legal = MakeLegalAreaPanel(this);
    pnlLegal = legal.Panel;
    rgAreaMethod = legal.Method;
    lblLegal = legal.Label;
    gridLegal = legal.Grid;
    v->addWidget(pnlLegal);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName("pnlBottom");
    auto* bv = new QVBoxLayout(pnlBottom);
    bv->setContentsMargins(0, 0, 0, 0);
    auto* hrszRow = new QHBoxLayout;
    lblHrsz = new QLabel("Új helyrajzi szám:", pnlBottom);
    lblHrsz->setObjectName("lblHrsz");
    edHrsz = new QLineEdit(pnlBottom);
    edHrsz->setObjectName("edHrsz");
    edHrsz->setToolTip("Ha van tört nélküli helyrajzi szám, a legkisebb ilyen; ha csak tört van, a legkisebb "
                       "törzsszámúak közül a legnagyobb alátörésű (44/2006. (VI. 13.) FVM rendelet)");
    lblHrszHint = new QLabel(pnlBottom);
    lblHrszHint->setObjectName("lblHrszHint");
    SetTextTone(lblHrszHint, ttHint);
    hrszRow->addWidget(lblHrsz);
    hrszRow->addWidget(edHrsz, 1);
    hrszRow->addWidget(lblHrszHint);
    bv->addLayout(hrszRow);
    lblLayers = new QLabel("Bennfoglalt (lefedő) poligonok: nincsenek.", pnlBottom);
    lblLayers->setObjectName("lblLayers");
    bv->addWidget(lblLayers);
    clbLayers = new QListWidget(pnlBottom);
    clbLayers->setObjectName("clbLayers");
    clbLayers->setMaximumHeight(60);
    clbLayers->setToolTip("Az azonos kötelező adatú (pl. művelési ág, minőségi osztály), egymással határos "
                          "poligonok egyesülnek; a többi megmarad, csak a helyrajzi száma és a hivatkozásai "
                          "frissülnek");
    bv->addWidget(clbLayers);
    // No signal of this box is connected, because it does not affect the plan. Its state is only
    // read when the choices are saved.
    chkDeletePoints = new QCheckBox(
        "A megszűnő határvonalak már nem használt töréspontjainak törlése (nem marad árva töréspont)",
        pnlBottom);
    chkDeletePoints->setObjectName("chkDeletePoints");
    bv->addWidget(chkDeletePoints);
    lblInfo = new QLabel(pnlBottom);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    bv->addWidget(lblInfo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCancel = new QPushButton("Mégse", pnlBottom);
    btnCancel->setObjectName("btnCancel");
    btnOK = new QPushButton("Egyesítés", pnlBottom);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    bv->addLayout(buttons);
    v->addWidget(pnlBottom);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Accepts without a check of its own: Replan enables the button only for a valid plan, and
    // ShowAreaMergeDialog tests Plan.Ok again.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(tbReverse, &QPushButton::toggled, this, [this] { InputChange(); });
    connect(edHrsz, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(clbLayers, &QListWidget::itemChanged, this, [this] { InputChange(); });
    connect(rgAreaMethod, &TRadioGroup::ItemIndexChanged, this, [this] { MethodChange(); });
    connect(gridLegal, &QTableWidget::itemChanged, this, [this] { LegalEdited(); });
    connect(gridLegal, &QTableWidget::currentCellChanged, this, [this] { LegalSelection(); });
    // Widgets emit no signal on gaining focus, so entering the grid has to be caught as an event.
    gridLegal->installEventFilter(this);
}

bool TAreaMergeForm::eventFilter(QObject* watched, QEvent* event) {
    // The event is passed on, so the grid still does its own focus handling.
    if (watched == gridLegal && event->type() == QEvent::FocusIn) LegalEnter();
    return QDialog::eventFilter(watched, event);
}

void TAreaMergeForm::Prepare(TMapDoc* doc, const TMapObjArray& objects) {
    {
        // Setting the widgets below emits the same signals as user edits. Without the flag each
        // would call Replan on half-loaded inputs. The flag must be back to false before the
        // Replan at the end, which does nothing while it is set; hence the inner block.
        QScopedValueRollback<bool> f(Filling, true);
        Doc = doc;
        Polygons = objects;
        LegalOverrides.clear();
        // Without a document nothing is planned; the flag is still restored on this way out.
        if (!Doc) return;
        // Each polygon starts with the legal area stored in the map. User edits later change this
        // copy, not the map.
        for (const TMapObject* o : Polygons) LegalOverrides[o->Id] = GetLegalArea(*Doc, o);
        // The first polygon decides for the whole selection whether legal areas can be edited. The
        // test for an empty list must come first, as it guards the index.
        SetLegalAreaEditable(rgAreaMethod, !Polygons.empty() && HasLegalAreaField(*Doc, Polygons[0]));
        pnlLegal->setEnabled(rgAreaMethod->isEnabled());
        std::vector<int32_t> layers;
        CollectCoveringLayers(layers, *Doc, Polygons, 2);
        CoverLayers = layers;
        clbLayers->clear();
        for (int32_t no : CoverLayers) {
            const TLayerDef* l = Doc->Template->LayerByNo(no);
            auto* item = new QListWidgetItem(Q(l ? l->name : std::to_string(no)), clbLayers);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A locked layer starts unticked, though the user can still tick it. A layer with no
            // definition in the template starts ticked and is shown by its number.
            item->setCheckState(l && l->locked ? Qt::Unchecked : Qt::Checked);
        }
        lblLayers->setText(CoverLayers.empty() ? "Bennfoglalt (lefedő) poligonok: nincsenek."
                                               : "Bennfoglalt (lefedő) poligonok egyesítése:");
        chkDeletePoints->setChecked(DialogChoices().DeletePointsChoice);
        const std::string proposed = ProposedMergeHrsz(*Doc, Polygons);
        edHrsz->setText(Q(proposed));
        lblHrszHint->setText(proposed.empty() ? QString() : Q("javaslat: " + proposed));
    }
    Replan();
}

// Takes a snapshot of what the plan depends on. The typed parcel number is left out, since
// PlanMerge does not receive it. Merge has one flag per list item, in the order of CoverLayers.
// LegalTotal sums the current legal areas: 500 and 750 give 1250, and a polygon with no entry adds
// nothing.
TAreaMergeForm::TPlanInputs TAreaMergeForm::CurrentInputs() const {
    TPlanInputs in;
    for (int i = 0; i < clbLayers->count(); ++i)
        in.Merge.push_back(clbLayers->item(i)->checkState() == Qt::Checked);
    in.Reverse = tbReverse->isChecked();
    in.Legal = IsLegalDistributionChosen(rgAreaMethod);
    for (const TMapObject* o : Polygons)
        if (auto it = LegalOverrides.find(o->Id); it != LegalOverrides.end()) in.LegalTotal += it->second;
    in.MapChanges = Doc ? Doc->ChangeCounter : 0;
    return in;
}

void TAreaMergeForm::ReplanIfChanged() {
    if (!Planned || !(CurrentInputs() == PlannedFrom)) Replan();
}

// The fallback is read from the current plan, so its value can change with each Replan while the
// edit is empty.
std::string TAreaMergeForm::NewHrsz() const {
    const std::string typed = Trim(edHrsz->text().toStdString());
    return typed.empty() ? Plan.ProposedHrsz : typed;
}

void TAreaMergeForm::Replan() {
    if (Filling || !Doc) return;
    // ShowInfo refills the list only for a valid plan, so without this a failed one would keep the
    // renumbering of the plan before it.
    Changes.clear();
    TPlanInputs in = CurrentInputs();
    PlanMerge(Plan, *Doc, Polygons, CoverLayers, in.Merge, in.Reverse);
    // The planner is not given the legal method, so method and total are written into the plan
    // after it returns.
    if (in.Legal) {
        Plan.AreaMethod = 1;
        Plan.LegalTotal = in.LegalTotal;
    }
    // Planning may count as a change of the map (rules evaluated for replacement pieces).
    in.MapChanges = Doc->ChangeCounter;
    // With the counter read before planning, ReplanIfChanged could see a difference caused by the
    // planning itself and plan again needlessly.
    PlannedFrom = std::move(in);
    Planned = true;
    RowIds.clear();
    // LetterOrder holds indices into SourceIds, not ids. With SourceIds 40, 12, 33 and LetterOrder
    // 1, 2, 0 the rows are 12, 33, 40.
    for (int32_t i : Plan.LetterOrder) RowIds.push_back(Plan.SourceIds[size_t(i)]);
    // With no lettering order the polygons are listed as handed in, so the table still shows them
    // beside the error.
    if (RowIds.empty())
        for (const TMapObject* o : Polygons) RowIds.push_back(o->Id);
    FillTable();
    FillLayerItems();
    ShowInfo();
    btnOK->setEnabled(Plan.Ok);
    // Called last, so the listener finds the plan, the renumbering and the widgets already
    // updated.
    if (OnChanged) OnChanged(*this);
}

void TAreaMergeForm::FillTable() {
    Grid->clearContents();
    // One row more than the sources, for the merged parcel.
    Grid->setRowCount(int(RowIds.size()) + 1);
    TLegalRows rows;
    for (size_t r = 0; r < RowIds.size(); ++r) {
        TLegalRow row;
        row.Id = RowIds[r];
        // Objects are looked up again by id. A row whose id yields no polygon stays in the table
        // without map data, which keeps row numbers equal to positions in RowIds.
        if (const TMapObject* o = Doc->FindById(row.Id); AsPolygon(o)) {
            row.Caption = Doc->GetFieldValue(o, "HRSZ");
            row.Area = Doc->ObjectArea(o);
            const auto it = LegalOverrides.find(row.Id);
            row.LegalArea = it != LegalOverrides.end() ? it->second : 0;
        }
        SetCell(Grid, int(r), 0, row.Caption);
        SetCell(Grid, int(r), 1, Plan.Ok && row.Id == Plan.DataSourceId ? "az adatok forrása" : "");
        SetCell(Grid, int(r), 2, std::to_string(RoundLegalArea(row.Area)), true);
        rows.push_back(std::move(row));
    }
    const int last = int(RowIds.size());
    SetCell(Grid, last, 0, NewHrsz());
    SetCell(Grid, last, 1, "egyesített földrészlet");
    // The legal total is the sum of the entered areas for method 1, otherwise the rounded area of
    // the merged polygon. For a failed plan these cells stay empty, as cleared above.
    if (Plan.Ok)
        PutLegalAreaTotals(Grid, 2, last, Plan.Merged.Area,
                           Plan.AreaMethod == 1 ? Plan.LegalTotal : RoundLegalArea(Plan.Merged.Area));
    // Filling the legal grid emits itemChanged, which would otherwise reach LegalEdited and start
    // another Replan from inside this one.
    QScopedValueRollback<bool> f(Filling, true);
    LegalRows = std::move(rows);
    FillLegalAreaGrid(gridLegal, LegalRows);
}

void TAreaMergeForm::FillLayerItems() {
    // setText emits itemChanged just as ticking a box does, so the flag keeps the new captions
    // from starting a Replan.
    QScopedValueRollback<bool> f(Filling, true);
    for (int c = 0; c < clbLayers->count() && c < int(CoverLayers.size()); ++c) {
        const int32_t layer = CoverLayers[size_t(c)];
        const TLayerDef* l = Doc->Template->LayerByNo(layer);
        std::string text = l ? l->name : std::to_string(layer);
        QListWidgetItem* item = clbLayers->item(c);
        // Unticked layers, and all layers of a failed plan, go back to the bare name, which
        // removes counts left by an earlier plan. A merged group of 3 and a kept group of 1 read
        // "4 -> 2 (1 egyesített, 1 marad)".
        if (item->checkState() == Qt::Checked && Plan.Ok) {
            int members = 0, groups = 0, merged = 0, kept = 0;
            for (const TMergeGroup& g : Plan.Groups) {
                if (g.Layer != layer) continue;
                members += int(g.MemberIds.size());
                ++groups;
                ++(g.Kept ? kept : merged);
            }
            text += ": " + std::to_string(members) + " -> " + std::to_string(groups) + " (" +
                    std::to_string(merged) + " egyesített, " + std::to_string(kept) + " marad)";
        }
        item->setText(Q(text));
    }
}

void TAreaMergeForm::ShowInfo() {
    if (!Plan.Ok) {
        SetTextTone(lblInfo, ttError);
        lblInfo->setText(Q(Plan.Error));
        return;
    }
    const std::string hrsz = NewHrsz();
    // A number carried by another polygon of the same layer only warns; the OK button depends on
    // Plan.Ok alone. The sources are exempt, so reusing one of their numbers raises no warning.
    std::string warning;
    // The number first: only the few polygons that carry it are looked for among the sources.
    if (!hrsz.empty())
        for (const auto& o : Doc->Objects)
            if (AsPolygon(o.get()) && o->Layer == Plan.Layer && Doc->GetFieldValue(o.get(), "HRSZ") == hrsz &&
                std::find(Polygons.begin(), Polygons.end(), o.get()) == Polygons.end()) {
                warning = "A(z) " + hrsz + " helyrajzi szám már létezik a térképen.";
                break;
            }
    if (!Plan.Warnings.empty()) warning += (warning.empty() ? "" : " ") + Plan.Warnings;
    // The renumbering depends on the number typed, which is why editing it runs Replan although
    // the plan proper does not use it.
    PlanMergeRenumbering(Changes, *Doc, Plan, hrsz);
    // Counts objects, not field changes, by comparing neighbours, so it relies on the changes of
    // one object standing together: ids 7, 7, 9 count as 2.
    int renumbered = 0;
    for (size_t i = 0; i < Changes.size(); ++i)
        if (i == 0 || Changes[i].ObjectId != Changes[i - 1].ObjectId) ++renumbered;
    const auto newGroups =
        std::count_if(Plan.Groups.begin(), Plan.Groups.end(), [](const TMergeGroup& g) { return !g.Kept; });
    std::string text = "Egyesített terület: " + FormatFloatInv(Plan.Merged.Area, 2) + " m² (" +
                       std::to_string(Plan.SourceIds.size()) + " poligon); " + std::to_string(newGroups) +
                       " új lefedő poligon; " + std::to_string(Plan.AffectedIds.size()) +
                       " érintett objektum, ebből " + std::to_string(renumbered) +
                       " átszámozva (pl. épület sorszám, címkoordináta, EÖI betűjel).";
    if (Plan.ReplacementCount > 0)
        text += " A lefedetlen (pl. kivett) területre " + std::to_string(Plan.ReplacementCount) +
                " pótló lefedő poligon készül.";
    if (Plan.AreaMethod == 1) {
        text += " Jogi terület: " + std::to_string(Plan.LegalTotal) + " m².";
    } else if (rgAreaMethod->isEnabled()) {
        const int64_t rounded = RoundLegalArea(Plan.Merged.Area);
        text += " Jogi terület: " + std::to_string(rounded) + " m².";
        // The collector is the sum of the old legal areas minus the new one. Legal areas 500 and
        // 750 with a merged area of 1247 leave 1250 - 1247 = 3; a zero difference is not
        // mentioned.
        int64_t collector = -rounded;
        for (const TMapObject* o : Polygons)
            if (auto it = LegalOverrides.find(o->Id); it != LegalOverrides.end()) collector += it->second;
        if (collector != 0) text += " " + FormatMunicipalCollector(collector);
    }
    SetTextTone(lblInfo, warning.empty() ? ttPlain : ttWarning);
    lblInfo->setText(Q(warning.empty() ? text : text + "\r\nFigyelem: " + warning));
}

void TAreaMergeForm::SaveChoices() {
    DialogChoices().DeletePointsChoice = chkDeletePoints->isChecked();
    // A disabled group was not the user's choice, so its index must not overwrite the remembered
    // one.
    if (rgAreaMethod->isEnabled()) DialogChoices().LegalMethodChoice = rgAreaMethod->ItemIndex();
}

void TAreaMergeForm::InputChange() {
    if (!Filling) Replan();
}

void TAreaMergeForm::MethodChange() {
    if (!Filling) Replan();
}

void TAreaMergeForm::LegalEnter() {
    FocusLegalAreaColumn(gridLegal);
}

void TAreaMergeForm::LegalSelection() {
    if (!Filling) FocusLegalAreaColumn(gridLegal);
}

// Reads the edited cells into LegalRows and LegalOverrides, from which CurrentInputs takes the new
// total. The flag is set while reading, so a cell rewritten then does not call back here, and is
// released before Replan, which would otherwise return at once.
void TAreaMergeForm::LegalEdited() {
    if (Filling) return;
    bool changed = false;
    {
        QScopedValueRollback<bool> f(Filling, true);
        changed = ReadLegalAreaGrid(gridLegal, LegalRows, &LegalOverrides);
    }
    if (changed) Replan();
}

bool ShowAreaMergeDialog(TMapDoc* doc, const TMapObjArray& objects,
                         std::function<void(TAreaMergeForm&)> onChanged,
                         std::unique_ptr<TAreaMergeForm>& form, QWidget* parent) {
    form = std::make_unique<TAreaMergeForm>(parent);
    // Must precede Prepare, whose first Replan already reports to the listener.
    form->OnChanged = std::move(onChanged);
    form->Prepare(doc, objects);
    const bool result = ExecModal(*form) == mrOK && form->Plan.Ok;
    // Runs after a cancel too, so the choices are remembered either way.
    form->SaveChoices();
    // Brings the plan up to date if the inputs or the map's change counter have moved since it was
    // made, because the caller goes on to use form->Plan.
    if (result) form->ReplanIfChanged();
    return result;
}
