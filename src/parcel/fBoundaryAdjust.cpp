/*
 * Plans a boundary adjustment interactively, with Replan as the hub. Prepare stores the document
 * and selection, fills the controls and calls Replan, and the change handlers call it again.
 * Replan builds Plan from the ticked layers, works out the legal areas, refreshes the tables and
 * texts, and calls OnPreview last. Filling is the shared guard: while it is true the code itself
 * is writing to the controls, and the change handlers and Replan return at once. Code that sets it
 * must therefore leave that scope before it calls Replan.
 */
#include "parcel/fBoundaryAdjust.h"

#include "construct/fLegalGrid.h"
#include "model/uText.h"
#include "parcel/uBoundaryExecute.h"
#include "platform/uDialogChoices.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uTextTone.h"

#include <QCheckBox>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// The table takes ownership of the item and deletes the one that was in the cell. Setting the
// flags without the editable one keeps the cell read-only.
void SetCell(QTableWidget* g, int row, int col, const std::string& text, bool right = false) {
    auto* item = new QTableWidgetItem(Q(text));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, col, item);
}

// A layer number that the template doesn't know is shown as the bare number, so a caller gets a
// text in either case.
std::string LayerName(const TMapDoc& doc, int32_t no) {
    const TLayerDef* l = doc.Template->LayerByNo(no);
    return l ? l->name : std::to_string(no);
}

} // namespace

TBoundaryAdjustForm::TBoundaryAdjustForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TBoundaryAdjustForm");
    setWindowTitle("Telekhatár-rendezés");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(620, 600);
    auto* v = new QVBoxLayout(this);

    pnlTop = new QWidget(this);
    pnlTop->setObjectName("pnlTop");
    auto* top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    lblHead = new QLabel("A rendezendő poligonok (a helyrajzi szám és a GEOBJ_ID nem változik):", pnlTop);
    lblHead->setObjectName("lblHead");
    QFont bold = lblHead->font();
    bold.setBold(true);
    lblHead->setFont(bold);
    top->addWidget(lblHead, 1);
    v->addWidget(pnlTop);

    Grid = new QTableWidget(this);
    Grid->setObjectName("Grid");
    Grid->setColumnCount(6);
    Grid->setHorizontalHeaderLabels(
        {"HRSZ", "Terület (m²)", "Változás (m²)", "Előzetes (m²)", "Javítás (m²)", "Végleges (m²)"});
    for (int c = 0; c < 6; ++c) Grid->setColumnWidth(c, 96);
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setAlternatingRowColors(true);
    v->addWidget(Grid, 1);

    pnlLegal = new QWidget(this);
    pnlLegal->setObjectName("pnlLegal");
    auto* lv = new QVBoxLayout(pnlLegal);
    lv->setContentsMargins(0, 0, 0, 0);
    rgAreaMethod =
        new TRadioGroup("Jogi terület számítása",
                        {"műszaki alapján, községi gyűjtővel", "jogi alapján, ráosztással"}, pnlLegal);
    rgAreaMethod->setObjectName("rgAreaMethod");
    rgAreaMethod->setToolTip(
        "Műszaki: a jogi terület a kerekített műszaki terület, a különbség a községi "
        "gyűjtőbe kerül. Jogi: a kiinduló jogi terület a műszaki területek arányában oszlik "
        "el (ráosztás)");
    lv->addWidget(rgAreaMethod);
    lblLegal = new QLabel("Kiinduló jogi terület (a Jogi terület oszlop írható):", pnlLegal);
    lblLegal->setObjectName("lblLegal");
    lv->addWidget(lblLegal);
    gridLegal = new TEditTable(pnlLegal);
    gridLegal->setObjectName("gridLegal");
    gridLegal->setColumnCount(3);
    gridLegal->setHorizontalHeaderLabels({"Eredeti HRSZ", "Műszaki (m²)", "Jogi terület (m²)"});
    gridLegal->setColumnWidth(0, 106);
    gridLegal->setColumnWidth(1, 106);
    gridLegal->setColumnWidth(2, 108);
    gridLegal->verticalHeader()->hide();
    gridLegal->setToolTip(
        "A kiinduló jogi terület (a JOGI_TERULET értéke), felülírható: ráosztásnál ez oszlik "
        "el, műszaki módszernél a községi gyűjtő számításához kell");
    lv->addWidget(gridLegal);
    v->addWidget(pnlLegal);

    pnlBottom = new QWidget(this);
    pnlBottom->setObjectName("pnlBottom");
    auto* bv = new QVBoxLayout(pnlBottom);
    bv->setContentsMargins(0, 0, 0, 0);
    lblLayers = new QLabel("Bennfoglalt (lefedő) poligonok újraképzése:", pnlBottom);
    lblLayers->setObjectName("lblLayers");
    bv->addWidget(lblLayers);
    clbLayers = new QListWidget(pnlBottom);
    clbLayers->setObjectName("clbLayers");
    clbLayers->setMaximumHeight(60);
    clbLayers->setToolTip(
        "A módosult poligonok lefedő poligonjai (pl. alrészletek, minőségi osztályok) újként "
        "jönnek létre (az E-ING szerkesztési szabályai szerint); a másik poligonhoz kerülő "
        "darab a határos, azonos adatú darabba olvad, ennek híján önálló");
    bv->addWidget(clbLayers);
    chkDeleteCutters = new QCheckBox("Az új határ vonalláncainak törlése", pnlBottom);
    chkDeleteCutters->setObjectName("chkDeleteCutters");
    chkDeleteCutters->setToolTip(
        "Az új határt kijelölő vonalláncok törlése (a már nem használt töréspontjaikkal "
        "együtt, ha a következő jelölő be van kapcsolva); különben megmaradnak, és "
        "megkapják a határon keletkező új töréspontokat");
    bv->addWidget(chkDeleteCutters);
    chkDeletePoints = new QCheckBox(
        "A megszűnő határvonalak (és a törölt vonalláncok) már nem használt töréspontjainak törlése",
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
    btnOK = new QPushButton("Rendezés", pnlBottom);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    bv->addLayout(buttons);
    v->addWidget(pnlBottom);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // itemChanged comes for a new text as well as for a new tick, so FillLayerItems would trigger
    // a re-plan by its own captions if it didn't set Filling.
    connect(clbLayers, &QListWidget::itemChanged, this, [this] { InputChange(); });
    connect(rgAreaMethod, &TRadioGroup::ItemIndexChanged, this, [this] { MethodChange(); });
    connect(gridLegal, &QTableWidget::itemChanged, this, [this] { LegalEdited(); });
    connect(gridLegal, &QTableWidget::currentCellChanged, this, [this] { LegalSelection(); });
    gridLegal->installEventFilter(this);
}

// The event is only observed: it goes on to the base class, and the grid still handles its own
// focus change.
bool TBoundaryAdjustForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == gridLegal && event->type() == QEvent::FocusIn) LegalEnter();
    return QDialog::eventFilter(watched, event);
}

// May be called with a null document: the form then keeps no document, and Replan does nothing.
// Legal areas typed for an earlier selection are dropped here, since they are keyed by object id.
void TBoundaryAdjustForm::Prepare(TMapDoc* doc, const TMapObjArray& selection) {
    {
        // The inner block ends the guard before Replan is called; inside it Replan would return
        // without making a plan.
        QScopedValueRollback<bool> f(Filling, true);
        Doc = doc;
        Selection = selection;
        LegalOverrides.clear();
        if (!Doc) return;
        CoverLayers = DefaultAdjustCoverLayers(*Doc, Selection);
        clbLayers->clear();
        // The items are added in the order of CoverLayers, and Replan and FillLayerItems rely on
        // item i standing for CoverLayers[i].
        for (int32_t no : CoverLayers) {
            const TLayerDef* l = Doc->Template->LayerByNo(no);
            auto* item = new QListWidgetItem(Q(LayerName(*Doc, no)), clbLayers);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A locked layer starts unticked, so its polygons are left out of the plan unless the
            // user ticks it. A layer without a definition counts as not locked.
            item->setCheckState(l && l->locked ? Qt::Unchecked : Qt::Checked);
        }
        lblLayers->setText(
            CoverLayers.empty()
                ? "Bennfoglalt (lefedő) poligonok: nincsenek."
                : "Bennfoglalt (lefedő) poligonok újraképzése (a módosult poligonokon mind új lesz):");
        chkDeleteCutters->setChecked(DialogChoices().DeleteCuttersChoice);
        chkDeletePoints->setChecked(DialogChoices().DeletePointsChoice);
        rgAreaMethod->SetItemIndex(DialogChoices().LegalMethodChoice);
    }
    Replan();
}

// Returns one value per plan parcel, in the same order, because Replan and ShowInfo index it along
// with Plan.Parcels. A value typed by the user comes first, then the one read from the map object,
// and the plan's own value is used only if the object can't be found. Needs a document and a
// current Plan.
TLegalArray TBoundaryAdjustForm::StartingLegalAreas() const {
    TLegalArray start;
    for (const TAdjParcel& p : Plan.Parcels) {
        if (auto it = LegalOverrides.find(p.Id); it != LegalOverrides.end())
            start.push_back(it->second);
        else if (const TMapObject* o = Doc->FindById(p.Id))
            start.push_back(GetLegalArea(*Doc, o));
        else
            start.push_back(p.LegalArea);
    }
    return start;
}

// The order matters: the plan gives the parcels, these give the starting legal areas, and only
// then can the legal result be computed and shown. It may be called again at any time with
// unchanged inputs.
void TBoundaryAdjustForm::Replan() {
    if (Filling || !Doc) return;
    // Cleared up front because ShowInfo refills it only for a valid plan; after a refused one no
    // changes of an earlier plan may remain.
    FieldChanges.clear();
    TIdArray layers;
    for (int i = 0; i < clbLayers->count() && i < int(CoverLayers.size()); ++i)
        if (clbLayers->item(i)->checkState() == Qt::Checked) layers.push_back(CoverLayers[size_t(i)]);
    Plan = PlanBoundaryAdjust(*Doc, Selection, layers, 0.001);
    {
        QScopedValueRollback<bool> f(Filling, true);
        // One parcel whose object has a legal-area field is enough to enable the method choice;
        // with none, the whole legal panel is disabled.
        const bool legalField =
            std::any_of(Plan.Parcels.begin(), Plan.Parcels.end(), [&](const TAdjParcel& p) {
                const TMapObject* o = Doc->FindById(p.Id);
                return o && HasLegalAreaField(*Doc, o);
            });
        // Only a change of state resets the method: a re-plan keeps the user's choice.
        if (rgAreaMethod->isEnabled() != legalField) SetLegalAreaEditable(rgAreaMethod, legalField);
        pnlLegal->setEnabled(rgAreaMethod->isEnabled());
    }
    const TLegalArray start = StartingLegalAreas();
    // Method 1 needs both an enabled group and the distribution choice, so a choice left in a
    // disabled group counts as 0.
    const int32_t method = rgAreaMethod->isEnabled() && IsLegalDistributionChosen(rgAreaMethod) ? 1 : 0;
    ComputeAdjustLegalAreas(*Doc, Plan, method, start);
    {
        QScopedValueRollback<bool> f(Filling, true);
        LegalRows.clear();
        for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
            TLegalRow row;
            row.Id = Plan.Parcels[i].Id;
            row.Caption = Plan.Parcels[i].Hrsz;
            row.Area = Plan.Parcels[i].Area;
            // The grid shows the starting value and not the computed one, as this column is the
            // input the user edits. The result appears in the upper table.
            row.LegalArea = start[i];
            LegalRows.push_back(std::move(row));
        }
        // Filling the cells emits itemChanged, which LegalEdited would otherwise take for typing.
        FillLegalAreaGrid(gridLegal, LegalRows);
    }
    FillGrid();
    FillLayerItems();
    ShowInfo(start);
    chkDeletePoints->setEnabled(Plan.Ok);
    btnOK->setEnabled(Plan.Ok);
    // Called last, so the receiver finds the plan, the field changes and the controls already in
    // their new state. It is called for a refused plan too, so the receiver has to look at
    // Plan.Ok.
    if (OnPreview) OnPreview(*this);
}

// Keeps at least one row, so an empty plan shows a blank line. The old cells are cleared first,
// because a refused plan fills only the first two columns and would otherwise leave old results
// beside them.
void TBoundaryAdjustForm::FillGrid() {
    Grid->clearContents();
    Grid->setRowCount(std::max<int>(int(Plan.Parcels.size()), 1));
    for (size_t r = 0; r < Plan.Parcels.size(); ++r) {
        const TAdjParcel& p = Plan.Parcels[r];
        const int row = int(r);
        SetCell(Grid, row, 0, p.Hrsz);
        SetCell(Grid, row, 1, FormatFloatInv(p.Area, 2), true);
        if (!Plan.Ok) continue;
        if (!p.Changed) {
            SetCell(Grid, row, 2, "nem változik", true);
        } else {
            // New area minus old: 512.30 after 500.00 is shown as +12.30. The plus sign is added
            // here, for zero too; a negative number brings its own sign.
            const double change = p.Piece.Area - p.Area;
            SetCell(Grid, row, 2, (change >= 0 ? "+" : "") + FormatFixedInv(change, 2), true);
        }
        // An unchanged parcel has no new piece to measure, so its present area stands in for the
        // result.
        PutLegalAreaTotals(Grid, 3, row, p.Changed ? p.Piece.Area : p.Area, p.LegalArea);
    }
}

void TBoundaryAdjustForm::FillLayerItems() {
    QScopedValueRollback<bool> f(Filling, true);
    for (int c = 0; c < clbLayers->count() && c < int(CoverLayers.size()); ++c) {
        const int32_t layer = CoverLayers[size_t(c)];
        // Starts from the bare layer name each time, so the counts of the previous plan are
        // replaced and not appended to. Unticked layers, and all layers of a refused plan, get the
        // name alone.
        std::string text = LayerName(*Doc, layer);
        QListWidgetItem* item = clbLayers->item(c);
        if (item->checkState() == Qt::Checked && Plan.Ok) {
            // Counts the covering objects of this layer that the plan replaces and the pieces it
            // makes for it: three old and five new give ": 3 -> 5 új" after the name.
            int old = 0, made = 0;
            for (int32_t id : Plan.CoverIds)
                if (const TMapObject* o = Doc->FindById(id); o && o->Layer == layer) ++old;
            for (const TDivPiece& piece : Plan.CoverPieces) made += piece.Layer == layer;
            text += ": " + std::to_string(old) + " -> " + std::to_string(made) + " új";
        }
        item->setText(Q(text));
    }
}

// Expects the legal areas in Plan to be computed already, since the collector below is taken from
// them. For a refused plan it shows the error alone and leaves FieldChanges empty.
void TBoundaryAdjustForm::ShowInfo(const TLegalArray& start) {
    if (!Plan.Ok) {
        SetTextTone(lblInfo, ttError);
        lblInfo->setText(Q(Plan.Error));
        return;
    }
    FieldChanges = RenumberMovedObjects(*Doc, Plan);
    // A set, because one object may have several field changes but must count once as renumbered.
    std::set<int32_t> renumbered;
    for (const TFieldChange& c : FieldChanges) renumbered.insert(c.ObjectId);
    int moved = 0;
    // MovedObjFrom and MovedObjTo run parallel to MovedObjIds. An entry with the same parcel on
    // both sides isn't counted as moved.
    for (size_t k = 0; k < Plan.MovedObjIds.size(); ++k) moved += Plan.MovedObjFrom[k] != Plan.MovedObjTo[k];
    const std::string lines = Plan.UsedCutLines.empty()
                                  ? std::string()
                                  : " (" + std::to_string(Plan.UsedCutLines.size()) + " vonal)";
    std::string text = std::to_string(Plan.MovedAtoms) + " átkerülő terület" + lines + "; " +
                       std::to_string(moved) +
                       " másik földrészletre kerülő objektum (pl. épület, EÖI, címkoordináta), ebből " +
                       std::to_string(renumbered.size()) + " átszámozva.";
    if (rgAreaMethod->isEnabled() && Plan.AreaMethod == 0) {
        // Sums starting minus resulting legal area. With starts of 500 and 300 and results of 498
        // and 303 it is 2 - 3 = -1. A sum of zero isn't mentioned, and with the other method no
        // sum is made.
        int64_t collector = 0;
        for (size_t i = 0; i < Plan.Parcels.size(); ++i) collector += start[i] - Plan.Parcels[i].LegalArea;
        if (collector != 0) text += " " + FormatMunicipalCollector(collector);
    }
    const bool warned = !Plan.Warnings.empty();
    SetTextTone(lblInfo, warned ? ttWarning : ttPlain);
    lblInfo->setText(Q(warned ? text + "\r\nFigyelem: " + Plan.Warnings : text));
}

// Runs after a cancel too, so the ticks are remembered either way. The method is kept only from an
// enabled group: a disabled one shows what Replan set, not what the user chose.
void TBoundaryAdjustForm::SaveOptions() {
    DialogChoices().DeleteCuttersChoice = chkDeleteCutters->isChecked();
    DialogChoices().DeletePointsChoice = chkDeletePoints->isChecked();
    if (rgAreaMethod->isEnabled()) DialogChoices().LegalMethodChoice = rgAreaMethod->ItemIndex();
}

void TBoundaryAdjustForm::InputChange() {
    if (!Filling) Replan();
}

void TBoundaryAdjustForm::MethodChange() {
    if (!Filling) Replan();
}

void TBoundaryAdjustForm::LegalEnter() {
    FocusLegalAreaColumn(gridLegal);
}

// Filling the grid can move its current cell; the guard keeps that from being handled as a move by
// the user.
void TBoundaryAdjustForm::LegalSelection() {
    if (!Filling) FocusLegalAreaColumn(gridLegal);
}

// Reads the typed values into LegalOverrides, where they outlive the grid rows that each Replan
// rebuilds.
void TBoundaryAdjustForm::LegalEdited() {
    if (Filling) return;
    bool changed = false;
    {
        // The guard covers the reading only. Replan has to run after the block, and only for a
        // real change, as it refills the very grid that sent the signal.
        QScopedValueRollback<bool> f(Filling, true);
        changed = ReadLegalAreaGrid(gridLegal, LegalRows, &LegalOverrides);
    }
    if (changed) Replan();
}

bool RunBoundaryAdjustDialog(TMapDoc* doc, const TMapObjArray& selection,
                             std::function<void(TBoundaryAdjustForm&)> onPreview,
                             std::unique_ptr<TBoundaryAdjustForm>& form, QWidget* parent) {
    // Replaces whatever form the caller's pointer held before. OnPreview has to be set before
    // Prepare, whose Replan already makes the first preview.
    form = std::make_unique<TBoundaryAdjustForm>(parent);
    form->OnPreview = std::move(onPreview);
    form->Prepare(doc, selection);
    const bool result = ExecModal(*form) == mrOK && form->Plan.Ok;
    form->SaveOptions();
    // Reads the controls as the user left them and calls OnPreview once more, so the preview
    // matches the Plan the caller is going to use.
    if (result) form->Replan();
    return result;
}
