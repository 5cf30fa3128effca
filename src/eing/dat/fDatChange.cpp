/*
 * Shows what taking over a DAT map would change, lets the user adjust it and hands the resulting
 * plan to the caller. A choice that affects the content goes through Reanalyse, which builds the
 * plan anew; one that affects only the legal areas goes through RecomputeLegalAreas, which
 * recomputes them in the present plan. What the user typed or kept is stored outside the plan
 * under ids and laid over it after each rebuild. The grids find their plan items through FRows and
 * FAreaRows, which hold indexes into the current plan and so have to be refilled with it.
 * FUpdating marks the times when code, not the user, sets the controls.
 */
#include "eing/dat/fDatChange.h"

#include "construct/uLegalArea.h"
#include "eing/dat/uDatApply.h"
#include "eing/dat/uDatPlan.h"
#include "model/uChangeState.h"
#include "model/uMapDoc.h"
#include "model/uPointCodes.h"
#include "model/uText.h"
#include "ui/uButtonRow.h"
#include "ui/uDesignedSize.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uFloatSpinEdit.h"
#include "ui/uGuarded.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <fmt/format.h>

#include <algorithm>

namespace {

// Areas with 2 decimals, empty when negative; legal areas whole, empty below 0.
std::string AreaText(double area) {
    return area < 0 ? std::string() : FormatFloatInv(area, 2);
}
std::string LegalText(int64_t legal) {
    return legal < 0 ? std::string() : std::to_string(legal);
}
// The trim removes the joining space when either part is empty, so "12" and "" give "12".
std::string JoinTrimmed(const std::string& a, const std::string& b) {
    return Trim(a + " " + b);
}
// Joined by CR LF, a separator only between two non-empty parts.
void AppendPart(std::string& text, const std::string& part) {
    if (part.empty()) return;
    if (!text.empty()) text += "\r\n";
    text += part;
}

// How the operations grid names a building-like object: by its layer, in this order.
struct TBuildingRow {
    std::string What, Name;
    // False for lines and points; the grid then leaves the area cell empty instead of showing a
    // number without meaning.
    bool HasArea = true;
};
TBuildingRow DescribeBuilding(const TDatChangePlan& p, const TDatBuilding& b) {
    const auto on = [&b](std::initializer_list<int32_t> layers) {
        // A negative layer matches nothing; otherwise an object without a layer would match a plan
        // layer that is also unset at -1.
        return b.Layer >= 0 && std::find(layers.begin(), layers.end(), b.Layer) != layers.end();
    };
    if (on({p.EoiLayer})) return {"EÖI", JoinTrimmed(b.Number, b.ObjFels)};
    if (on({p.FenceAreaLayer, p.FenceLineLayer}))
        return b.IsLine ? TBuildingRow{"Kerítés, támfal (vonal)", b.ObjFels, false}
                        : TBuildingRow{"Kerítés, támfal", b.ObjFels};
    if (on({p.TerrainAreaLayer, p.TerrainLineLayer, p.TerrainPointLayer})) {
        if (b.IsPoint) return {"Tereptárgy (pont)", b.ObjFels, false};
        if (b.IsLine) return {"Tereptárgy (vonal)", b.ObjFels, false};
        return {"Tereptárgy", JoinTrimmed(b.ObjFels, b.Description)};
    }
    // The number "12" is shown as "12.ép"; without a number the name stays empty instead of a bare
    // ending.
    if (on({p.BuildingLayer})) return {"Épület", b.Number.empty() ? std::string() : b.Number + ".ép"};
    if (b.IsLine) return {"Épülettartozék (vonal)", b.ObjFels, false};
    return {"Épülettartozék", JoinTrimmed(b.ObjFels, b.Description)};
}

// The balance line of the legal-area statement; empty for a plan that is not Ok.
std::string BalanceText(const TDatChangePlan& p) {
    if (!p.Ok) return {};
    // The sign differs by method. With the collector it is before minus after: 1000 before and 990
    // after leave 10 for the collector. In the distribution text below it is after minus before,
    // here -10.
    if (p.Method == 0)
        return fmt::format("Jogi terület előtte {} m², utána {} m², községi gyűjtő: {} m².", p.LegalBefore,
                           p.LegalAfter, SignedIntText(p.LegalBefore - p.LegalAfter));
    if (p.LegalAfter != p.LegalBefore)
        return fmt::format(
            "Jogi terület előtte {} m², utána {} m²: ráosztásnál azonosnak kell lennie (eltérés: {} m²).",
            p.LegalBefore, p.LegalAfter, SignedIntText(p.LegalAfter - p.LegalBefore));
    // Reached only when the two sums agree; a valid bearer index then adds which parcel took the
    // difference.
    if (p.BearerIndex >= 0 && size_t(p.BearerIndex) < p.Parcels.size())
        return fmt::format(
            "Jogi terület előtte és utána: {} m² (egyezik); az eltérést a {} hrsz-ú földrészlet viseli.",
            p.LegalBefore, p.Parcels[size_t(p.BearerIndex)].Hrsz);
    return fmt::format("Jogi terület előtte és utána: {} m² (egyezik).", p.LegalBefore);
}

TStringGrid* ReadOnlyGrid(QWidget* parent, const char* name, const std::vector<std::string>& titles) {
    auto* g = Named(new TStringGrid(parent), name);
    g->SetColumns(titles);
    for (int c = 0; c < g->ColCount(); ++c) g->SetColKind(c, gcReadOnly);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// Rows are counted with the header as row 0 throughout this form, while the Qt items start at the
// first data row. Data row 1 is therefore item row 0, hence the row - 1 here and below.
void AlignRight(TStringGrid* g, int col, int row) {
    if (QTableWidgetItem* it = g->item(row - 1, col)) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Writes the cells of one data row (created when missing).
void WriteRow(TStringGrid* g, int row, const std::vector<std::string>& cells, int firstRight) {
    // RowCount includes the header: data row 3 exists only when the count is at least 4.
    if (row >= g->RowCount()) g->SetRowCount(row + 1);
    for (int c = 0; c < g->ColCount(); ++c) {
        // Cells not supplied are blanked, because rows are reused and would keep the text of the
        // previous filling.
        g->SetCell(c, row, c < int(cells.size()) ? cells[size_t(c)] : std::string());
        if (c >= firstRight) AlignRight(g, c, row);
        if (QTableWidgetItem* it = g->item(row - 1, c)) {
            QFont f = it->font();
            // gridAreaPrepareCanvas makes totals and typed values bold. A reused row may now show
            // something else, so the weight is reset here and set again afterwards.
            f.setBold(false);
            it->setFont(f);
        }
    }
}

// The rows beyond count go; no data row is a grid of only its header.
void TrimRows(TStringGrid* g, int dataRows) {
    // Qt's own setRowCount leaves the header out, unlike SetRowCount above, so 0 is allowed here.
    g->setRowCount(dataRows);
}

} // namespace

// Builds the controls first and connects the signals at the end, so that the starting values set
// here call no handler. The form has no map yet; Prepare has to run before it is shown.
TDatChangeForm::TDatChangeForm(QWidget* parent) : QDialog(parent) {
    setObjectName("DatChangeForm");
    setWindowTitle("Változások átvétele DAT-ból");
    resize(860, 640);
    SetDesignedSize(this, QSize(720, 520));

    auto* lblMap = Named(new QLabel("DAT térkép:", this), "lblMap");
    cbMap = Named(new QComboBox(this), "cbMap");
    cbMap->setToolTip("A változás utáni állapotot tartalmazó, megnyitott DAT térkép");
    lblType = Named(new QLabel("Változástípus:", this), "lblType");
    cbType = Named(new QComboBox(this), "cbType");
    cbType->setToolTip(
        "A változási állomány jellege. Telekhatár-rendezésnél és egyesítésnél a módosuló földrészlet "
        "megmarad (a GEOBJ_ID-jével), felosztásnál és újraosztásnál megszűnik, és új jön létre helyette");
    lblSuggested = Named(new QLabel(this), "lblSuggested");

    pcMain = Named(new QTabWidget(this), "pcMain");
    tsOps = Named(new QWidget(pcMain), "tsOps");
    tsArea = Named(new QWidget(pcMain), "tsArea");
    pcMain->addTab(tsOps, "Műveletek");
    pcMain->addTab(tsArea, "Területkimutatás");

    Grid = ReadOnlyGrid(
        tsOps, "Grid",
        {"Objektum", "Helyrajzi szám", "Megnevezés", "Művelet", "Régi terület (m²)", "Új terület (m²)"});
    // The six widths, the titles above and the cells passed to add in FillOperationsGrid share one
    // column order; a new column has to go into all three.
    const int opWidths[] = {150, 100, 160, 170, 110, 110};
    for (int c = 0; c < 6; ++c) Grid->setColumnWidth(c, opWidths[c]);
    lblHrsz = Named(new QLabel("Az új földrészlet hrsz-e:", tsOps), "lblHrsz");
    edHrsz = Named(new QLineEdit(tsOps), "edHrsz");
    edHrsz->setToolTip(
        "A kijelölt új földrészlet helyrajzi száma átírható, ha a DAT számozása hibás (Enter)");
    cbSkip = Named(new QCheckBox("A kijelölt épület megmarad", tsOps), "cbSkip");
    cbSkip->setToolTip("A kijelölt épület nem szerepel a DAT-ban; bejelölve a térképen marad");
    auto* opsLayout = new QVBoxLayout(tsOps);
    opsLayout->addWidget(Grid, 1);
    auto* rowPanel = new QHBoxLayout;
    rowPanel->addWidget(lblHrsz);
    rowPanel->addWidget(edHrsz);
    rowPanel->addSpacing(16);
    rowPanel->addWidget(cbSkip);
    rowPanel->addStretch(1);
    opsLayout->addLayout(rowPanel);

    rgAreaMethod = Named(
        new TRadioGroup("Jogi terület számítása", {"ráosztással", "községi gyűjtővel", "kivonással"}, tsArea),
        "rgAreaMethod");
    rgAreaMethod->setToolTip(
        "Ráosztás (bel- és zártkert): a változás előtti jogi terület a műszaki területek arányában oszlik "
        "el, az összeg nem változik. Községi gyűjtő (külterület): minden földrészlet a kerekített "
        "műszaki területét kapja, a különbség a községi gyűjtőé. Kivonás: a földrészletek a kerekített "
        "műszaki területüket kapják, a teljes eltérést egy kiválasztott földrészlet viseli");
    cbDatLegal = Named(new QCheckBox("A DAT területei kezdőértékként", tsArea), "cbDatLegal");
    cbDatLegal->setToolTip(
        "A DAT állomány TERULET értékei a számítás kiinduló jogi területei; a többi érték ezekhez "
        "igazodik");
    btnLegalReset = Named(new QPushButton("Kézi értékek törlése", tsArea), "btnLegalReset");
    btnLegalReset->setToolTip("A kézzel írt jogi területek törlése: ismét a számított értékek érvényesek");
    lblBearer = Named(new QLabel("Az eltérést viseli:", tsArea), "lblBearer");
    cbBearer = Named(new QComboBox(tsArea), "cbBearer");
    cbBearer->setToolTip(
        "Kivonásnál ez a földrészlet viseli a változás előtti és utáni jogi terület teljes eltérését; "
        "alapértelmezésként a legnagyobb műszaki területű");
    cbNearestHalf = Named(new QCheckBox("Kerekítés a félhez közelebbi értékre", tsArea), "cbNearestHalf");
    cbNearestHalf->setToolTip(
        "Ráosztásnál minden rész a saját, egész m²-re kerekített területéből indul; kikapcsolva a "
        "legnagyobb maradék módszere osztja el a kerekítési különbséget");
    gridArea = Named(new TStringGrid(tsArea), "gridArea");
    gridArea->SetColumns({"Állapot", "Helyrajzi szám", "Alrészlet", "Minőségi osztály", "Műszaki (m²)",
                          "DAT (m²)", "Jogi terület (m²)"});
    // Relies on the legal area being the last column. Which of its cells can really be edited is
    // decided row by row in FillAreaGrid.
    for (int c = 0; c < acLegal; ++c) gridArea->SetColKind(c, gcReadOnly);
    gridArea->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridArea->setSelectionMode(QAbstractItemView::SingleSelection);
    gridArea->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    gridArea->setToolTip(
        "A változás utáni jogi terület írható (Enter); a földrészlet értéke az alrészletekre, az "
        "alrészleté a minőségi osztályokra oszlik. Üres cella: ismét a számított érték");
    const int areaWidths[] = {70, 100, 150, 150, 100, 90, 110};
    for (int c = 0; c < 7; ++c) gridArea->setColumnWidth(c, areaWidths[c]);
    lblBalance = Named(new QLabel(tsArea), "lblBalance");
    lblBalance->setWordWrap(true);
    auto* areaLayout = new QVBoxLayout(tsArea);
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(rgAreaMethod);
    auto* methodSide = new QGridLayout;
    methodSide->addWidget(cbDatLegal, 0, 0, 1, 2);
    methodSide->addWidget(cbNearestHalf, 1, 0, 1, 2);
    methodSide->addWidget(lblBearer, 2, 0);
    methodSide->addWidget(cbBearer, 2, 1);
    methodSide->addWidget(btnLegalReset, 3, 0);
    methodRow->addLayout(methodSide, 1);
    areaLayout->addLayout(methodRow);
    areaLayout->addWidget(gridArea, 1);
    areaLayout->addWidget(lblBalance);

    cbAddresses = Named(new QCheckBox("Címkoordináták átvétele a DAT-ból", this), "cbAddresses");
    cbAddresses->setToolTip(
        "A DAT címkoordinátái a DAT pontszámával kerülnek át: a térkép azonos pontszámú "
        "címkoordinátája (pl. a közelítő, 5411-es) a DAT helyére kerül a DAT pontkódjával, a többi új; "
        "kikapcsolva a meglévők maradnak, és az új földrészletet követik");
    cbDeletePoints = Named(new QCheckBox("A megszűnő határok már nem használt pontjainak törlése", this),
                           "cbDeletePoints");
    cbDeletePoints->setToolTip(
        "A megszűnő határok pontjai törlődnek, ha más objektum már nem használja őket, és a DAT-ban sem "
        "szerepelnek");
    lblSnapTol = Named(new QLabel("Igazítás a térkép földrészlethatáraihoz (cm):", this), "lblSnapTol");
    edSnapTol = Named(new TFloatSpinEdit(this), "edSnapTol");
    edSnapTol->setDecimals(1);
    edSnapTol->setSingleStep(0.5);
    edSnapTol->setRange(0, 100);
    edSnapTol->setValue(1);
    lblSnapTol->setBuddy(edSnapTol);
    edSnapTol->setToolTip(
        "A DAT töréspontja, amely ennél közelebb van a térkép egy földrészlethatárához, a határra kerül "
        "(a kerekítésből adódó eltérések eltüntetésére); 0: nincs igazítás");
    memWarn = Named(new QPlainTextEdit(this), "memWarn");
    memWarn->setReadOnly(true);
    memWarn->setMaximumHeight(90);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);

    auto* main = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(lblMap, 0, 0);
    top->addWidget(cbMap, 0, 1);
    top->addWidget(lblType, 1, 0);
    top->addWidget(cbType, 1, 1);
    top->addWidget(lblSuggested, 1, 2);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(2, 1);
    main->addLayout(top);
    main->addWidget(pcMain, 1);
    auto* options = new QGridLayout;
    options->addWidget(cbAddresses, 0, 0, 1, 2);
    options->addWidget(cbDeletePoints, 1, 0, 1, 2);
    options->addWidget(lblSnapTol, 2, 0);
    options->addWidget(edSnapTol, 2, 1, Qt::AlignLeft);
    main->addLayout(options);
    main->addWidget(memWarn);
    main->addWidget(lblInfo);
    AddOkCancelRow(this, main, "Átvétel", btnOK, btnCancel);
    // Enter confirms a new number or a typed legal area; it must not start the take-over.
    btnOK->setDefault(false);
    NoAutoDefaultButtons(this);

    // Wraps a member function for connect. The inner lambda takes no arguments, so handlers read
    // the state from the controls and not from the signal's value.
    const auto on = [this](auto handler) { return Guarded(this, [this, handler] { (this->*handler)(); }); };
    // These signals also come when code changes the control, which is why most handlers look at
    // FUpdating first.
    connect(cbMap, &QComboBox::currentIndexChanged, this, on(&TDatChangeForm::cbMapChange));
    connect(cbType, &QComboBox::currentIndexChanged, this, on(&TDatChangeForm::cbTypeChange));
    connect(cbAddresses, &QCheckBox::toggled, this, on(&TDatChangeForm::OptionChange));
    connect(cbDeletePoints, &QCheckBox::toggled, this, on(&TDatChangeForm::OptionChange));
    connect(edSnapTol, &QDoubleSpinBox::valueChanged, this, on(&TDatChangeForm::OptionChange));
    connect(rgAreaMethod, &TRadioGroup::ItemIndexChanged, this, on(&TDatChangeForm::rgAreaMethodClick));
    connect(cbDatLegal, &QCheckBox::toggled, this, on(&TDatChangeForm::cbDatLegalChange));
    connect(cbBearer, &QComboBox::currentIndexChanged, this, on(&TDatChangeForm::cbBearerChange));
    connect(cbNearestHalf, &QCheckBox::toggled, this, on(&TDatChangeForm::cbNearestHalfChange));
    connect(btnLegalReset, &QPushButton::clicked, this, on(&TDatChangeForm::btnLegalResetClick));
    connect(Grid, &QTableWidget::currentCellChanged, this, on(&TDatChangeForm::GridSelection));
    connect(edHrsz, &QLineEdit::editingFinished, this, on(&TDatChangeForm::edHrszEditingDone));
    connect(cbSkip, &QCheckBox::toggled, this, on(&TDatChangeForm::cbSkipChange));
    connect(gridArea, &QTableWidget::currentCellChanged, this, on(&TDatChangeForm::gridAreaSelection));
    // The grid's focus event is caught in eventFilter, as the widget offers no signal for it.
    gridArea->installEventFilter(this);
    // itemChanged reports text, font and flag changes alike, also those made while filling. The
    // column test and FUpdating in the handler leave just the user's edits. The + 1 accounts for
    // the header.
    connect(gridArea, &QTableWidget::itemChanged, this, Guarded(this, [this](QTableWidgetItem* item) {
                if (item && item->column() == acLegal) gridAreaEditingDone(item->row() + 1);
            }));
}

// ---- filling

void TDatChangeForm::Prepare(TMapDoc* map, const std::vector<TMapDoc*>& datMaps) {
    // The maps are borrowed, not owned; they have to outlive the form.
    FMap = map;
    FDatMaps = datMaps;
    // Held over the whole setup, so the many setters below do not each start an analysis; one
    // Reanalyse at the end covers them all.
    FUpdating = true;
    cbMap->clear();
    for (size_t i = 0; i < datMaps.size(); ++i) {
        // A null map still gets an entry, since the position in the combo box is used as the index
        // into FDatMaps. An unnamed second map appears as "DAT térkép 2".
        const std::string name = datMaps[i] ? datMaps[i]->Name : std::string();
        cbMap->addItem(Q(name.empty() ? fmt::format("DAT térkép {}", i + 1) : name));
    }
    cbMap->setCurrentIndex(datMaps.empty() ? -1 : 0);
    cbMap->setEnabled(datMaps.size() > 1);
    cbDeletePoints->setChecked(true);
    cbAddresses->setChecked(true);
    TDatChangeOptions defaults;
    InitDatChangeOptions(defaults);
    cbDatLegal->setChecked(defaults.UseDatLegal);
    cbNearestHalf->setChecked(defaults.NearestHalf);
    // The option is a hundredth of the number shown: 0.01 appears as 1 cm. Reanalyse divides by
    // 100 again.
    edSnapTol->setValue(defaults.SnapTolerance * 100);
    rgAreaMethod->SetItemIndex(amDistribute);
    cbBearer->clear();
    // The first entry, with data 0, leaves the choice of the bearer to the computation.
    cbBearer->addItem("(a legnagyobb)", 0);
    pcMain->setCurrentWidget(tsOps);
    FillChangeTypes();
    FUpdating = false;
    Reanalyse();
}

void TDatChangeForm::FillChangeTypes() {
    cbType->clear();
    if (FMap && FMap->Template)
        for (int32_t i : SortedChangeTypeIndexes(*FMap->Template))
            cbType->addItem(Q(FMap->Template->ChangeTypes[size_t(i)]->name), i + 1);
    const bool any = cbType->count() > 0;
    cbType->setEnabled(any);
    lblType->setEnabled(any);
    // Qt selects the first item added to an empty combo box; this takes that back until Reanalyse
    // shows the type the plan ended up with.
    cbType->setCurrentIndex(-1);
}

TMapDoc* TDatChangeForm::SelectedDatMap() const {
    const int i = cbMap->currentIndex();
    return i >= 0 && size_t(i) < FDatMaps.size() ? FDatMaps[size_t(i)] : nullptr;
}

std::string TDatChangeForm::SelectedChangeType() const {
    // Empty until the user has picked a type. The combo box also shows the type set by the plan,
    // and passing that back would turn it into a user's choice.
    if (!FTypeChosen || !FMap || !FMap->Template) return {};
    const int pos = cbType->currentData().toInt() - 1;
    const auto& types = FMap->Template->ChangeTypes;
    return pos >= 0 && size_t(pos) < types.size() ? types[size_t(pos)]->id : std::string();
}

int32_t TDatChangeForm::SelectedBearer() const {
    return cbBearer->currentIndex() > 0 ? cbBearer->currentData().toInt() : 0;
}

// Builds the plan from the controls, lays the user's own entries over it, computes the legal areas
// and refills everything shown. References and row pointers into the old plan are invalid
// afterwards, so handlers call this as their last step.
void TDatChangeForm::Reanalyse() {
    TDatChangeOptions o;
    // Fields with no control of their own keep these defaults.
    InitDatChangeOptions(o);
    o.ChangeType = SelectedChangeType();
    o.TakeAddresses = cbAddresses->isChecked();
    o.DeletePoints = cbDeletePoints->isChecked();
    o.SnapTolerance = edSnapTol->value() / 100;
    o.MethodChosen = FMethodChosen;
    // Three radio items are spread over two fields: collector is Method 0, distribution Method 1,
    // subtraction Method 1 with Subtract set. ShowLegalMethod does the reverse.
    o.Method = rgAreaMethod->ItemIndex() == amCollector ? 0 : 1;
    o.Subtract = rgAreaMethod->ItemIndex() == amSubtract;
    o.BearerId = SelectedBearer();
    o.NearestHalf = cbNearestHalf->isChecked();
    o.UseDatLegal = cbDatLegal->isChecked();

    if (TMapDoc* dat = SelectedDatMap()) {
        FPlan = BuildDatChangePlan(FMap, dat, o);
    } else {
        // An empty plan with just options and an error text lets the filling below run as usual
        // and leave the grids without data rows.
        FPlan = {};
        FPlan.Options = o;
        FPlan.Error = "Nincs megnyitott DAT térkép.";
    }
    // Typed numbers are stored by DatId, since a parcel's index may differ in the new plan. An
    // entry for a parcel that is no longer new is passed over but stays stored, and applies again
    // if the parcel becomes new once more.
    for (TDatParcel& p : FPlan.Parcels) {
        if (p.Op != dpNew && p.Op != dpRenew) continue;
        if (auto it = FManualHrsz.find(p.DatId); it != FManualHrsz.end()) p.Hrsz = it->second;
    }
    for (TDatBuilding& b : FPlan.Buildings)
        if (b.Op == dbDelete && std::find(FKept.begin(), FKept.end(), b.MapId) != FKept.end()) b.Keep = true;
    if (FPlan.Ok && FMap) TakeBuildingLegalAreas(*FMap, FPlan);
    // The typed legal areas go in at every computation, as a freshly built plan holds none of
    // them.
    ComputeDatLegalAreas(FPlan, &FManualLegal);

    // The earlier value is saved and put back, not simply set to false: the fillers called below
    // do the same, and the first to finish would otherwise lift the guard for the rest.
    const bool was = FUpdating;
    FUpdating = true;
    int typeItem = -1;
    std::string suggested;
    if (FMap && FMap->Template) {
        const auto& types = FMap->Template->ChangeTypes;
        for (int k = 0; k < cbType->count(); ++k) {
            // The combo box must have been filled from this same template, since its data is used
            // as an index without a range check.
            const auto& def = types[size_t(cbType->itemData(k).toInt() - 1)];
            if (def->id == FPlan.ChangeType) typeItem = k;
            if (!FPlan.SuggestedType.empty() && def->id == FPlan.SuggestedType) suggested = def->name;
        }
    }
    cbType->setCurrentIndex(typeItem);
    lblSuggested->setText(suggested.empty() ? QString() : Q("Javasolt: " + suggested));
    FillOperationsGrid();
    // Sets the radio group before the bearers are filled, because FillBearers reads it to decide
    // whether the bearer can be chosen.
    ShowLegalMethod();
    FillAreaGrid();
    ShowPlanTexts();
    FUpdating = was;
    UpdateOkButton();
    UpdateRowPanel();
}

// Copies just the legal-area choices into the existing plan. The mapping is the same as in
// Reanalyse and has to be kept in step with it; type, points, addresses and snapping need a new
// plan and are left out.
void TDatChangeForm::TakeMethodFromControls() {
    const int m = rgAreaMethod->ItemIndex();
    FPlan.Method = m == amCollector ? 0 : 1;
    FPlan.Options.Method = FPlan.Method;
    FPlan.Options.Subtract = m == amSubtract;
    FPlan.Options.BearerId = SelectedBearer();
    FPlan.Options.NearestHalf = cbNearestHalf->isChecked();
    FPlan.Options.MethodChosen = FMethodChosen;
    FPlan.Options.UseDatLegal = cbDatLegal->isChecked();
}

// Cheaper than Reanalyse: parcels and buildings stay, so the operations grid and FRows remain
// valid. Here the radio group is the source, so only the bearers are refilled and the method is
// not written back. A failed plan has nothing to compute.
void TDatChangeForm::RecomputeLegalAreas() {
    if (!FPlan.Ok) return;
    TakeMethodFromControls();
    ComputeDatLegalAreas(FPlan, &FManualLegal);
    const bool was = FUpdating;
    FUpdating = true;
    FillBearers();
    FillAreaGrid();
    ShowPlanTexts();
    FUpdating = was;
    UpdateOkButton();
}

void TDatChangeForm::UpdateOkButton() {
    // A plan can be Ok in itself while the bearer cannot take the difference; both have to hold
    // before it may be accepted.
    btnOK->setEnabled(FPlan.Ok && !FPlan.SubtractFailed);
}

void TDatChangeForm::ShowPlanTexts() {
    if (FPlan.Ok) {
        std::string text;
        // Checked on each showing, so it sees the numbers typed by the user and not just those of
        // the DAT map.
        AppendPart(text, CheckRegroupHrsz(FPlan));
        AppendPart(text, FPlan.Warnings);
        AppendPart(text, FPlan.LegalWarnings);
        memWarn->setPlainText(Q(text));
        lblInfo->setText(Q(DatPlanSummaryText(FPlan)));
    } else {
        // For a failed plan the warning box carries the error instead, and the summary of an
        // earlier plan is removed.
        memWarn->setPlainText(Q(FPlan.Error));
        lblInfo->clear();
    }
}

std::string TDatChangeForm::ParcelHrsz(int32_t parcelIndex) const {
    // An index outside the list, such as -1 for an item without a parcel, gives an empty cell.
    return parcelIndex >= 0 && size_t(parcelIndex) < FPlan.Parcels.size()
               ? FPlan.Parcels[size_t(parcelIndex)].Hrsz
               : std::string();
}

void TDatChangeForm::FillOperationsGrid() {
    const int selected = Grid->Row();
    FRows.clear();
    std::vector<std::vector<std::string>> cells;
    // Enters the row's key and its cells together, so grid row r belongs to FRows[r - 1]. The
    // kinds are 0 parcel, 1 ceasing old parcel, 2 subparcel or quality class, 3 building, 4
    // address, 5 text and 6 a count row with index -1.
    const auto add = [&](int32_t kind, int32_t index, std::vector<std::string> row) {
        FRows.push_back({kind, index});
        cells.push_back(std::move(row));
    };
    if (FPlan.Ok) {
        const TDatChangePlan& p = FPlan;
        for (size_t i = 0; i < p.Parcels.size(); ++i) {
            const TDatParcel& m = p.Parcels[i];
            if (m.Op == dpSame) continue;
            const char* op = m.Op == dpNew ? "új" : m.Op == dpModify ? "módosul" : "megszűnik, új jön létre";
            add(0, int32_t(i),
                {"Földrészlet", m.Hrsz, m.ObjFels, op, AreaText(m.OldArea), AreaText(m.Piece.Area)});
        }
        for (size_t i = 0; i < p.Olds.size(); ++i) {
            const TDatOld& o = p.Olds[i];
            // An old parcel that some parcel names as its predecessor is already told in that
            // parcel's row; only those without a successor get a row here.
            if (!o.Ceases || std::any_of(p.Parcels.begin(), p.Parcels.end(),
                                         [&](const TDatParcel& m) { return m.OldId == o.Id; }))
                continue;
            add(1, int32_t(i), {"Földrészlet", o.Hrsz, "", "megszűnik", AreaText(o.Area), ""});
        }
        for (size_t i = 0; i < p.Subs.size(); ++i) {
            const TDatSub& s = p.Subs[i];
            const bool sub = s.Layer == p.SubparcelLayer;
            add(2, int32_t(i),
                {sub ? "Alrészlet" : "Minőségi osztály", ParcelHrsz(s.ParcelIndex), sub ? s.Letter : "", "új",
                 "", AreaText(s.Piece.Area)});
        }
        if (!p.SubsToDelete.empty())
            add(6, -1,
                {"Alrészlet, minőségi osztály", "", fmt::format("{} db", p.SubsToDelete.size()), "megszűnik",
                 "", ""});
        for (size_t i = 0; i < p.Buildings.size(); ++i) {
            const TDatBuilding& b = p.Buildings[i];
            const TBuildingRow d = DescribeBuilding(p, b);
            // Keep is tested first: a kept building still has the operation dbDelete and would
            // otherwise be shown as ceasing.
            const char* op = b.Keep             ? "megmarad (kihagyva)"
                             : b.Op == dbNew    ? "új"
                             : b.Op == dbModify ? "módosul"
                                                : "megszűnik";
            add(3, int32_t(i),
                {d.What, ParcelHrsz(b.ParcelIndex), d.Name, op, "", d.HasArea ? AreaText(b.Area) : ""});
        }
        for (size_t i = 0; i < p.Addresses.size(); ++i) {
            const TDatAddress& a = p.Addresses[i];
            const char* op = a.Op == dbNew      ? "új"
                             : a.Op == dbModify ? "áthelyezés a DAT szerint"
                                                : "megszűnik";
            add(4, int32_t(i), {"Címkoordináta", ParcelHrsz(a.ParcelIndex), a.No, op, "", ""});
        }
        for (size_t i = 0; i < p.Texts.size(); ++i) {
            const TDatText& t = p.Texts[i];
            add(5, int32_t(i),
                {DatTextKindCaption(t.DatType), ParcelHrsz(t.ParcelIndex), t.Text, "új", "", ""});
        }
        if (!p.NewPoints.empty())
            add(6, -1, {"Részletpont", "", fmt::format("{} db", p.NewPoints.size()), "új", "", ""});
    }
    const bool was = FUpdating;
    FUpdating = true;
    // FRows is complete by now and has to be: removing rows can move the current cell, and
    // GridSelection then reads FRows without looking at FUpdating.
    TrimRows(Grid, int(cells.size()));
    for (size_t r = 0; r < cells.size(); ++r) WriteRow(Grid, int(r) + 1, cells[r], 4);
    // The selection is kept by row number, not by item. If the new list is shorter than that
    // number, row 0 is set, meaning no data row.
    Grid->SetRow(selected >= 1 && selected <= int(cells.size()) ? selected : 0);
    FUpdating = was;
}

void TDatChangeForm::ShowLegalMethod() {
    const bool was = FUpdating;
    FUpdating = true;
    // Method 0 is tested first, so Subtract counts only together with the distribution method.
    rgAreaMethod->SetItemIndex(FPlan.Method == 0        ? amCollector
                               : FPlan.Options.Subtract ? amSubtract
                                                        : amDistribute);
    rgAreaMethod->setEnabled(FPlan.Ok);
    // The title names the method that follows from the location even when the user has chosen
    // another.
    rgAreaMethod->setTitle(FPlan.AutoMethod == 0 ? "Jogi terület számítása (fekvés szerint: községi gyűjtő)"
                                                 : "Jogi terület számítása (fekvés szerint: ráosztás)");
    FillBearers();
    FUpdating = was;
}

void TDatChangeForm::FillBearers() {
    const bool was = FUpdating;
    FUpdating = true;
    // Clearing loses the selection, so it is restored from FPlan.Options. The options therefore
    // have to be taken from the controls before this runs.
    cbBearer->clear();
    cbBearer->addItem("(a legnagyobb)", 0);
    int selected = 0;
    for (int32_t i : FPlan.ComputedParcels) {
        if (i < 0 || size_t(i) >= FPlan.Parcels.size()) continue;
        const TDatParcel& m = FPlan.Parcels[size_t(i)];
        // The data is the DatId and not the list index, so that the choice can be found again in a
        // rebuilt plan. If the parcel is missing there, the first entry is selected.
        cbBearer->addItem(Q(m.Hrsz), m.DatId);
        if (FPlan.Options.BearerId != 0 && m.DatId == FPlan.Options.BearerId)
            selected = cbBearer->count() - 1;
    }
    cbBearer->setCurrentIndex(selected);
    const bool on = FPlan.Ok && rgAreaMethod->ItemIndex() == amSubtract;
    cbBearer->setEnabled(on);
    lblBearer->setEnabled(on);
    FUpdating = was;
}

std::string TDatChangeForm::CodeText(const char* list, const std::string& code) const {
    if (code.empty()) return {};
    const TCodeList* l = FMap && FMap->Template ? FMap->Template->CodeListByName(list) : nullptr;
    const std::string text = l ? l->TextOfCode(code) : std::string();
    // A missing list or an unknown code shows the code itself, so the cell does not hide a value
    // that is there.
    return text.empty() ? code : text;
}

void TDatChangeForm::FillAreaGrid() {
    FAreaRows.clear();
    std::vector<std::vector<std::string>> cells;
    const TDatChangePlan& p = FPlan;
    // Keeps FAreaRows in step with the cells. The kinds are 0 old parcel, 1 parcel after the
    // change, 2 subparcel or quality class and 3 a total with index -1; just 1 and 2 can be
    // edited.
    const auto add = [&](int32_t kind, int32_t index, std::vector<std::string> row) {
        FAreaRows.push_back({kind, index});
        cells.push_back(std::move(row));
    };
    const auto subRow = [&](int32_t i, bool underParcel) {
        const TDatSub& s = p.Subs[size_t(i)];
        std::string sub, quality;
        if (s.Layer == p.SubparcelLayer) {
            const std::string use = CodeText("MUVEL_AG", s.MuvelAg);
            // Letter "b" with the use "kert" gives "b, kert"; if one is missing the other stands
            // alone, and with neither the row reads "(teljes)".
            sub = s.Letter.empty() ? use : use.empty() ? s.Letter : s.Letter + ", " + use;
            if (sub.empty()) sub = "(teljes)";
        } else {
            quality = CodeText("MIN_OSZT", s.MinOszt);
            // Directly under a parcel there is no subparcel row to show the cultivation, so the
            // quality row has to carry it.
            if (underParcel) quality = JoinTrimmed(CodeText("MUVEL_AG", s.MuvelAg), quality);
            if (quality.empty()) quality = "(minőségi osztály)";
        }
        add(2, i, {"", "", sub, quality, AreaText(s.Piece.Area), LegalText(s.DatLegal), LegalText(s.Legal)});
    };
    if (p.Ok) {
        // The measured areas are added up unrounded and rounded only as text, so a total can
        // differ slightly from the sum of the shown cells. The legal totals come from the plan.
        double before = 0;
        for (size_t i = 0; i < p.Olds.size(); ++i) {
            const TDatOld& o = p.Olds[i];
            before += o.Area;
            add(0, int32_t(i),
                {i == 0 ? "előtte" : "", o.Hrsz, "", "", AreaText(o.Area), "", LegalText(o.Legal)});
        }
        add(3, -1, {"Összesen", "", "", "", AreaText(before), "", std::to_string(p.LegalBefore)});
        double after = 0;
        // The label goes to the first affected parcel, which need not be the first in the list.
        bool first = true;
        for (size_t i = 0; i < p.Parcels.size(); ++i) {
            if (!IsParcelAffected(p, int32_t(i))) continue;
            const TDatParcel& m = p.Parcels[i];
            after += m.Piece.Area;
            add(1, int32_t(i),
                {first ? "utána" : "", m.Hrsz, "", "", AreaText(m.Piece.Area), LegalText(m.DatLegal),
                 LegalText(m.Legal)});
            first = false;
            const std::vector<int32_t> subs = SubparcelsOfParcel(p, int32_t(i));
            // A subparcel is followed at once by its quality classes, found by ParentSub, which
            // like s is an index into p.Subs.
            for (int32_t s : subs) {
                subRow(s, false);
                for (size_t q = 0; q < p.Subs.size(); ++q)
                    if (p.Subs[q].Layer == p.QualityLayer && p.Subs[q].ParcelIndex == int32_t(i) &&
                        p.Subs[q].ParentSub == s)
                        subRow(int32_t(q), false);
            }
            // Without subparcels the quality classes stand directly under the parcel.
            if (subs.empty())
                for (size_t q = 0; q < p.Subs.size(); ++q)
                    if (p.Subs[q].Layer == p.QualityLayer && p.Subs[q].ParcelIndex == int32_t(i))
                        subRow(int32_t(q), true);
        }
        add(3, -1, {"Összesen", "", "", "", AreaText(after), "", std::to_string(p.LegalAfter)});
        if (p.Method == 0)
            add(3, -1, {"Községi gyűjtő", "", "", "", "", "", SignedIntText(p.LegalBefore - p.LegalAfter)});
        else if (p.LegalAfter != p.LegalBefore)
            add(3, -1, {"Eltérés", "", "", "", "", "", SignedIntText(p.LegalAfter - p.LegalBefore)});
    }
    const bool was = FUpdating;
    // Guards the whole filling: writing text, flags and fonts raises itemChanged, which would
    // otherwise be taken as typed legal areas.
    FUpdating = true;
    const int current = gridArea->Row();
    TrimRows(gridArea, int(cells.size()));
    for (size_t r = 0; r < cells.size(); ++r) {
        const int row = int(r) + 1;
        WriteRow(gridArea, row, cells[r], 4);
        // Can only follow WriteRow, which creates the item, and the filling of FAreaRows, from
        // which the key is read. Totals and old parcels have no key and become read-only.
        if (QTableWidgetItem* it = gridArea->item(row - 1, acLegal))
            it->setFlags(gridAreaSelectEditor(acLegal, row) ? it->flags() | Qt::ItemIsEditable
                                                            : it->flags() & ~Qt::ItemIsEditable);
        // After WriteRow has reset the weight, totals and typed values become bold again.
        for (int c = 0; c < gridArea->ColCount(); ++c) gridAreaPrepareCanvas(c, row);
    }
    if (current >= 1 && current <= int(cells.size())) gridArea->setCurrentCell(current - 1, acLegal);

    lblBalance->setText(Q(BalanceText(p)));
    FUpdating = was;
}

// ---- the row panel

const TDatRow* TDatChangeForm::SelectedRow() const {
    const int r = Grid->Row();
    // Null for the header row or no selection. The pointer goes into FRows and is valid until the
    // operations grid is next filled.
    return r >= 1 && size_t(r) <= FRows.size() ? &FRows[size_t(r - 1)] : nullptr;
}

void TDatChangeForm::UpdateRowPanel() {
    const bool was = FUpdating;
    // Without the guard, ticking the box to show the state of a newly selected building would
    // reach cbSkipChange as if the user had clicked it.
    FUpdating = true;
    const TDatRow* row = SelectedRow();
    const TDatParcel* parcel = row && row->Kind == 0 ? &FPlan.Parcels[size_t(row->Index)] : nullptr;
    // Just the numbers of parcels created by the change can be rewritten; for others the field is
    // emptied and disabled. Refused input is also undone here, since the text is set from the
    // plan.
    if (parcel && parcel->Op != dpNew && parcel->Op != dpRenew) parcel = nullptr;
    lblHrsz->setEnabled(parcel != nullptr);
    edHrsz->setEnabled(parcel != nullptr);
    edHrsz->setText(parcel ? Q(parcel->Hrsz) : QString());
    const TDatBuilding* building = row && row->Kind == 3 ? &FPlan.Buildings[size_t(row->Index)] : nullptr;
    // A kept building still counts as one to delete, so the box stays enabled and the user can
    // take the choice back.
    if (building && building->Op != dbDelete) building = nullptr;
    cbSkip->setEnabled(building != nullptr);
    cbSkip->setChecked(building && building->Keep);
    FUpdating = was;
}

int TDatChangeForm::OperationGridRow(int32_t kind, int32_t index) const {
    for (size_t r = 0; r < FRows.size(); ++r)
        if (FRows[r].Kind == kind && FRows[r].Index == index) return int(r) + 1;
    // 0 is the header's row number and so means that no such row exists; AreaGridRow answers in
    // the same way.
    return 0;
}

int TDatChangeForm::AreaGridRow(int32_t kind, int32_t index) const {
    for (size_t r = 0; r < FAreaRows.size(); ++r)
        if (FAreaRows[r].Kind == kind && FAreaRows[r].Index == index) return int(r) + 1;
    return 0;
}

// Gives the key under which a typed value is stored in FManualLegal: the DatId for a parcel, the
// LegalKey for a subparcel or quality class, 0 for rows that cannot be edited. With 0, legal and
// manual are not written, so callers set them beforehand.
int32_t TDatChangeForm::AreaRowKey(int row, int64_t* legal, bool* manual) const {
    if (row < 1 || size_t(row) > FAreaRows.size()) return 0;
    const TDatAreaRow& r = FAreaRows[size_t(row - 1)];
    if (r.Kind == 1) {
        const TDatParcel& m = FPlan.Parcels[size_t(r.Index)];
        if (legal) *legal = m.Legal;
        if (manual) *manual = m.LegalManual;
        return m.DatId;
    }
    if (r.Kind == 2) {
        const TDatSub& s = FPlan.Subs[size_t(r.Index)];
        if (legal) *legal = s.Legal;
        if (manual) *manual = s.LegalManual;
        return s.LegalKey;
    }
    return 0;
}

// ---- handlers

void TDatChangeForm::cbMapChange() {
    if (FUpdating) return;
    // The entries belong to the comparison with the previous DAT map, so all of them are dropped
    // before the new one is analysed.
    FManualHrsz.clear();
    FKept.clear();
    FManualLegal.clear();
    FTypeChosen = false;
    FMethodChosen = false;
    FUpdating = true;
    // Subtraction depends on a bearer, and that choice is reset too, so the method returns to
    // distribution.
    if (rgAreaMethod->ItemIndex() == amSubtract) rgAreaMethod->SetItemIndex(amDistribute);
    cbBearer->setCurrentIndex(0);
    // Can be set to false directly, as the first line has left the method when it was true.
    FUpdating = false;
    Reanalyse();
}

void TDatChangeForm::cbTypeChange() {
    if (FUpdating) return;
    // Has to precede Reanalyse, as SelectedChangeType gives an empty string without it.
    FTypeChosen = true;
    Reanalyse();
}

void TDatChangeForm::OptionChange() {
    // Addresses, point deletion and snapping shape the plan itself, so a recomputation of the
    // areas would not do.
    if (!FUpdating) Reanalyse();
}

void TDatChangeForm::rgAreaMethodClick() {
    if (FUpdating) return;
    // Recorded so that later analyses receive the method as the user's own choice.
    FMethodChosen = true;
    RecomputeLegalAreas();
}

void TDatChangeForm::cbDatLegalChange() {
    if (!FUpdating) RecomputeLegalAreas();
}

void TDatChangeForm::cbBearerChange() {
    if (!FUpdating) RecomputeLegalAreas();
}

void TDatChangeForm::cbNearestHalfChange() {
    if (!FUpdating) RecomputeLegalAreas();
}

void TDatChangeForm::btnLegalResetClick() {
    // With nothing typed the result would be the same, so the computation is spared.
    if (FManualLegal.empty()) return;
    FManualLegal.clear();
    RecomputeLegalAreas();
}

void TDatChangeForm::SelectChangeType(const std::string& name) {
    if (!FMap || !FMap->Template) return;
    const auto& types = FMap->Template->ChangeTypes;
    for (int k = 0; k < cbType->count(); ++k) {
        // The argument is compared with the type's id, not with the caption in the list. An id not
        // found changes nothing.
        if (types[size_t(cbType->itemData(k).toInt() - 1)]->id != name) continue;
        // The handler is silenced and its work done by hand, so there is one analysis, and it also
        // runs when this type was already selected.
        FUpdating = true;
        cbType->setCurrentIndex(k);
        FUpdating = false;
        FTypeChosen = true;
        Reanalyse();
        return;
    }
}

// Does from code what a click on the radio group does. Either value also ends the subtraction
// method.
void TDatChangeForm::SetDistributionMethod(bool distribute) {
    FUpdating = true;
    rgAreaMethod->SetItemIndex(distribute ? amDistribute : amCollector);
    FUpdating = false;
    FMethodChosen = true;
    RecomputeLegalAreas();
}

void TDatChangeForm::GridSelection() {
    // FUpdating is not looked at on purpose: the panel has to follow the current row even when the
    // filling moves it.
    UpdateRowPanel();
}

// editingFinished comes on Enter and again when the field loses the focus. The second call finds
// the text equal to the parcel's number and just refreshes the panel.
void TDatChangeForm::edHrszEditingDone() {
    if (FUpdating) return;
    const TDatRow* row = SelectedRow();
    if (!row || row->Kind != 0) return UpdateRowPanel();
    const int32_t index = row->Index;
    const TDatParcel& parcel = FPlan.Parcels[size_t(index)];
    const std::string text = Trim(edHrsz->text().toStdString());
    if ((parcel.Op != dpNew && parcel.Op != dpRenew) || text.empty() || text == parcel.Hrsz)
        return UpdateRowPanel();
    // The check runs against the present plan before anything is stored, so a refused number does
    // not get into FManualHrsz.
    const std::string refusal = CheckNewDatHrsz(FMap, FPlan, index, text);
    if (!refusal.empty()) {
        MessageDlg(this, refusal, mtWarning, mbOK);
        return UpdateRowPanel();
    }
    // The DatId is read before Reanalyse replaces FPlan, to which parcel refers.
    FManualHrsz[parcel.DatId] = text;
    Reanalyse();
}

void TDatChangeForm::cbSkipChange() {
    if (FUpdating) return;
    const TDatRow* row = SelectedRow();
    if (!row || row->Kind != 3) return;
    const TDatBuilding& b = FPlan.Buildings[size_t(row->Index)];
    if (b.Op != dbDelete) return;
    const auto it = std::find(FKept.begin(), FKept.end(), b.MapId);
    // The two searches keep each id in FKept at most once, so a single erase is enough to remove
    // it.
    if (cbSkip->isChecked() && it == FKept.end()) FKept.push_back(b.MapId);
    if (!cbSkip->isChecked() && it != FKept.end()) FKept.erase(it);
    Reanalyse();
}

bool TDatChangeForm::gridAreaSelectEditor(int col, int row) const {
    return col == acLegal && AreaRowKey(row) != 0;
}

void TDatChangeForm::gridAreaSelection() {
    const int row = gridArea->currentRow();
    // Moves the selection to the editable column, so that typing lands there. The call raises the
    // same signal again, but the column then fits and the second call ends.
    if (row >= 0 && gridArea->currentColumn() != acLegal) gridArea->setCurrentCell(row, acLegal);
}

void TDatChangeForm::gridAreaEnter() {
    gridAreaSelection();
}

bool TDatChangeForm::eventFilter(QObject* watched, QEvent* event) {
    // Covers the first entry into the grid, when the current cell may not have changed and no
    // signal comes. The event is passed on, so the grid still handles its focus.
    if (watched == gridArea && event->type() == QEvent::FocusIn) gridAreaEnter();
    return QDialog::eventFilter(watched, event);
}

void TDatChangeForm::gridAreaEditingDone(int row) {
    if (FUpdating) return;
    int64_t computed = -1;
    bool isManual = false;
    const int32_t key = AreaRowKey(row, &computed, &isManual);
    if (key == 0) return;
    const std::string text = Trim(gridArea->Cell(acLegal, row));
    const auto stored = FManualLegal.find(key);
    int64_t value = 0;
    if (text.empty()) {
        // An emptied cell without a stored value just gets its computed number back; with one, the
        // value is removed and the areas are computed again.
        if (stored == FManualLegal.end()) return FillAreaGrid();
        FManualLegal.erase(stored);
        return RecomputeLegalAreas();
    }
    // Text that is not a valid area is discarded by refilling the grid from the plan.
    if (!ParseLegalAreaText(text, value)) return FillAreaGrid();
    // Compared with the typed value if there is one, else with the computed one. Confirming a
    // computed 1250 unchanged therefore does not make it a typed value, while 1300 is stored and
    // recomputed.
    if (stored == FManualLegal.end() ? value == computed : value == stored->second) return;
    FManualLegal[key] = value;
    RecomputeLegalAreas();
}

void TDatChangeForm::gridAreaPrepareCanvas(int col, int row) {
    QTableWidgetItem* it = gridArea->item(row - 1, col);
    if (!it || row < 1 || size_t(row) > FAreaRows.size()) return;
    bool manual = false;
    // manual stays false for rows without a key, as AreaRowKey does not write it for them.
    AreaRowKey(row, nullptr, &manual);
    const bool bold = FAreaRows[size_t(row - 1)].Kind == 3 || (col == acLegal && manual);
    QFont f = it->font();
    // Setting a font raises itemChanged, so an unchanged weight is left alone.
    if (f.bold() == bold) return;
    f.setBold(bold);
    it->setFont(f);
}

// ---- the execute function

bool ShowDatChangeDialog(TMapDoc* map, const std::vector<TMapDoc*>& datMaps, int32_t mode,
                         TDatChangePlan& plan, TMapDoc*& datMap) {
    TDatChangeForm form(ToolWindowOwner());
    form.Prepare(map, datMaps);
    // A mode other than 0 is itself taken as the dialog's result: mrOK accepts the prepared plan
    // without showing the form.
    const int result = mode == 0 ? ExecModal(form) : mode;
    // Plan and map are handed over even after a cancel; the return value tells whether they may be
    // used.
    plan = form.Plan();
    datMap = form.SelectedDatMap();
    const bool accepted = result == mrOK;
    // The OK button is disabled in this state, so it is met when the dialog was not shown. The
    // plan is Ok here, and the reason stands in LegalWarnings, so it is copied to where the caller
    // finds errors.
    if (accepted && plan.Ok && plan.SubtractFailed) plan.Error = plan.LegalWarnings;
    return accepted && plan.Ok && !plan.SubtractFailed && datMap != nullptr;
}
