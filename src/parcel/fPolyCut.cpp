/*
 * Builds the dialog that cuts polygons along lines, and keeps its plan in step with every input.
 * Changes of layer, selection filter, tolerance, cover layer or numbering direction run Replan,
 * which computes Plan anew; a new starting number or legal area only updates the existing Plan.
 * Both ways end in FillGrids and then Validate, which decides whether OK is enabled and calls
 * OnPlanChanged. The handlers share the Updating flag, so that filling widgets from code does not
 * start another round. Prepare must run first with a document, and StoreOptions writes the choices
 * back for the next opening.
 */
#include "parcel/fPolyCut.h"

#include "construct/fLegalGrid.h"
#include "data/uTemplateCatalog.h"
#include "model/uText.h"
#include "platform/uDialogChoices.h"
#include "ui/uEditTable.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uScrollBody.h"
#include "ui/uTextTone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

// Scope guard for the Updating flag. It restores the old value instead of writing false, so a
// guard inside another one does not end the outer protection early, and an early return cannot
// leave the flag set.
struct TUpdating {
    bool& Flag;
    bool Old;
    explicit TUpdating(bool& f) : Flag(f), Old(f) { Flag = true; }
    ~TUpdating() { Flag = Old; }
};

QTableWidget* MakeGrid(QWidget* parent, const char* name, const QStringList& titles) {
    auto* g = new TEditTable(parent);
    g->setObjectName(name);
    g->setColumnCount(int(titles.size()));
    g->setHorizontalHeaderLabels(titles);
    g->verticalHeader()->hide();
    return g;
}

// Cells are read-only unless asked otherwise; here only the starting number in gridSeries is made
// editable. The table owns the new item and deletes the one it replaces, so no pointer to a cell
// may be kept across a refill.
void SetCell(QTableWidget* g, int row, int col, const std::string& text, bool editable = false,
             bool right = false) {
    auto* item = new QTableWidgetItem(Q(text));
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) f |= Qt::ItemIsEditable;
    item->setFlags(f);
    if (right) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, col, item);
}

// The separator goes before each part except the first: 600 and 395 with " + " give "600 + 395",
// and an empty list gives an empty string.
std::string Joined(const std::vector<std::string>& parts, const char* sep) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? sep : "") + parts[i];
    return s;
}

// A null object gives false, because dynamic_cast of null is null. FillGrids relies on this when
// an id is not found in the document.
bool IsPolygonObj(const TMapObject* o) {
    const auto* p = dynamic_cast<const TPolyEnt*>(o);
    return p && p->Kind == okPolygon;
}

} // namespace

TPolyCutForm::TPolyCutForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TPolyCutForm");
    setWindowTitle("Poligonok vágása vonallánccal");
    resize(560, 720);
    // The form scrolls on a small screen; the buttons stay below it.
    QVBoxLayout* outer = nullptr;
    // Two layouts are in use from here: v takes the scrolled content, while outer is set by this
    // call and later receives the button row.
    auto* v = ScrollableColumn(this, outer, 1);
    auto label = [this, v](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->setObjectName(name);
        v->addWidget(l);
        return l;
    };
    auto check = [this, v](const char* name, const char* text) {
        auto* c = new QCheckBox(QString::fromUtf8(text), this);
        c->setObjectName(name);
        v->addWidget(c);
        return c;
    };
    lblSubj = label("lblSubj", "Felosztandó poligonok rétege:");
    cbSubj = new QComboBox(this);
    cbSubj->setObjectName("cbSubj");
    cbSubj->setToolTip(
        "Ezek a poligonok (pl. földrészletek) vágódnak részekre; csak a vágó vonalláncok által "
        "teljesen kettévágottak");
    v->addWidget(cbSubj);
    chkSubjSel = check("chkSubjSel", "csak a kijelöltek");
    lblCut = label("lblCut", "Vágó vonalláncok rétege:");
    cbCut = new QComboBox(this);
    cbCut->setObjectName("cbCut");
    cbCut->setToolTip("Ezek mentén vágódnak a poligonok (poligon esetén a határa mentén)");
    v->addWidget(cbCut);
    chkCutSel = check("chkCutSel", "csak a kijelöltek");
    lblLayers = label("lblLayers", "Lefedő poligonok felosztása:");
    clbLayers = new QListWidget(this);
    clbLayers->setObjectName("clbLayers");
    clbLayers->setFlow(QListView::LeftToRight);
    clbLayers->setWrapping(true);
    clbLayers->setMaximumHeight(60);
    v->addWidget(clbLayers);
    lblTol = label("lblTol", "Tűrés (m): meglévő pont használata, vonalvég illesztése a határra:");
    edTol = new QLineEdit(this);
    edTol->setObjectName("edTol");
    v->addWidget(edTol);
    chkDeleteCut = check("chkDeleteCut", "A vágásban részt vevő vonalláncok törlése");
    chkDeleteCut->setToolTip("Különben a vágó vonalláncok megmaradnak, a poligonok határán keletkezett új "
                             "töréspontokkal");
    chkDeletePts = check("chkDeletePts", "a már nem használt töréspontjaikkal együtt");
    auto* seriesRow = new QHBoxLayout;
    lblSeries = new QLabel("Helyrajzi szám sorozatok (törzsszámonként; a kezdő szám átírható):", this);
    lblSeries->setObjectName("lblSeries");
    btnBlockSwap = new QPushButton("Tömb sorrend csere", this);
    btnBlockSwap->setObjectName("btnBlockSwap");
    btnBlockSwap->setToolTip(
        "A kijelölt sorozat földrészleteinek sorrendje fordított lesz (a tömbön belüli számozás iránya)");
    seriesRow->addWidget(lblSeries, 1);
    seriesRow->addWidget(btnBlockSwap);
    v->addLayout(seriesRow);
    gridSeries = MakeGrid(this, "gridSeries", {"Törzsszám", "Földrészletek", "Kezdő HRSZ", "Kiosztva"});
    gridSeries->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridSeries->setToolTip(
        "Az azonos törzsszámú földrészletek részei egy sorozatból kapják a számot, az eredeti "
        "alátörés sorrendjében");
    v->addWidget(gridSeries);
    lblParcels = label("lblParcels", "Kettévágott földrészletek (a számozás iránya megfordítható):");
    gridParcels = MakeGrid(this, "gridParcels",
                           {"Eredeti HRSZ", "Előzetes (m²)", "Irány (forrás)", "Fordít", "Új HRSZ",
                            "Javítás (m²)", "Végleges (m²)"});
    gridParcels->setToolTip("A számozás iránya a szomszédos földrészletek számozásából, ennek híján az "
                            "alrészletek betűsorrendjéből; az előnézet nyila mutatja");
    v->addWidget(gridParcels);
    pnlLegal = new QWidget(this);
    pnlLegal->setObjectName("pnlLegal");
    auto* lv = new QVBoxLayout(pnlLegal);
    lv->setContentsMargins(0, 0, 0, 0);
    rgAreaMethod =
        new TRadioGroup("Jogi terület számítása",
                        {"műszaki alapján, községi gyűjtővel", "jogi alapján, ráosztással"}, pnlLegal);
    rgAreaMethod->setObjectName("rgAreaMethod");
    lv->addWidget(rgAreaMethod);
    lblLegal = new QLabel("Kiinduló jogi terület (a Jogi terület oszlop írható):", pnlLegal);
    lblLegal->setObjectName("lblLegal");
    lv->addWidget(lblLegal);
    gridLegal = MakeGrid(pnlLegal, "gridLegal", {"Eredeti HRSZ", "Műszaki (m²)", "Jogi terület (m²)"});
    lv->addWidget(gridLegal);
    v->addWidget(pnlLegal);
    lblInfo = label("lblInfo", "");
    lblInfo->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCancel = new QPushButton("Mégse", this);
    btnCancel->setObjectName("btnCancel");
    btnOK = new QPushButton("Végrehajtás", this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    outer->addLayout(buttons);

    // The signals are connected only after the last widget exists, since one handler may reach
    // nearly all of them through Replan, FillGrids and Validate.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // The layer boxes need their own handler, because a new layer also changes how many selected
    // objects the two filter boxes can offer.
    connect(cbSubj, &QComboBox::currentIndexChanged, this, [this] { LayerChange(); });
    connect(cbCut, &QComboBox::currentIndexChanged, this, [this] { LayerChange(); });
    connect(chkSubjSel, &QCheckBox::toggled, this, [this] { InputChange(); });
    connect(chkCutSel, &QCheckBox::toggled, this, [this] { InputChange(); });
    connect(clbLayers, &QListWidget::itemChanged, this, [this] { InputChange(); });
    connect(edTol, &QLineEdit::textChanged, this, [this] { InputChange(); });
    // Deleting the cutting lines has no influence on the plan, so this box only switches the
    // dependent one and skips the planning.
    connect(chkDeleteCut, &QCheckBox::toggled, this, [this] { OptionChange(); });
    connect(btnBlockSwap, &QPushButton::clicked, this, [this] { BlockSwapClick(); });
    connect(gridSeries, &QTableWidget::itemChanged, this, [this] { SeriesEdited(); });
    connect(gridSeries, &QTableWidget::currentCellChanged, this, [this] { SeriesSelection(); });
    // Column 3 holds the reversing check box. The other columns of this grid are read-only and
    // their changes need no answer.
    connect(gridParcels, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (item->column() == 3) ParcelsToggled(item->row());
    });
    connect(rgAreaMethod, &TRadioGroup::ItemIndexChanged, this, [this] { MethodChange(); });
    connect(gridLegal, &QTableWidget::itemChanged, this, [this] { LegalEdited(); });
    connect(gridLegal, &QTableWidget::currentCellChanged, this, [this] { LegalSelection(); });
}

// Gives -1 when nothing is chosen, which Replan takes as a reason to leave the plan empty.
int32_t TPolyCutForm::ChosenLayer(const QComboBox* box) const {
    return box->currentIndex() >= 0 ? box->currentData().toInt() : -1;
}

// Fills the inputs from the stored choices, then lets the current selection override the layers.
// The guard holds to the end, so no plan is made here: the caller has to run Replan afterwards to
// fill the grids and set the OK button.
void TPolyCutForm::Prepare(TMapDoc* doc) {
    TUpdating u(Updating);
    Doc = doc;
    if (!Doc) return;
    const TDialogChoices& ch = DialogChoices();
    auto fill = [](QComboBox* box, const std::vector<TLayerListItem>& items, int32_t chosen) {
        box->clear();
        for (const TLayerListItem& it : items) box->addItem(Q(it.Text), it.No);
        // findData gives -1 for a stored layer that is not in the list, which leaves the box
        // without a choice until the selection or the fallback to the first item sets one.
        box->setCurrentIndex(box->findData(chosen));
    };
    fill(cbSubj, LayersOfGeometry(*Doc->Template, {lgPolygon, lgAny}), ch.PolyCutSubjectLayer);
    fill(cbCut, LayersOfGeometry(*Doc->Template, {lgLine, lgAny}), ch.PolyCutCutLayer);
    const TMapObjArray selected = Doc->SelectedObjects();
    // The active layer wins if a selected polygon lies on it. Otherwise the first selected polygon
    // whose layer is in the list decides, and with no such polygon the stored layer stays.
    const bool activeHasPolygon = std::any_of(selected.begin(), selected.end(), [&](const TMapObject* o) {
        return IsPolygonObj(o) && o->Layer == Doc->ActiveLayer;
    });
    if (!activeHasPolygon) {
        for (const TMapObject* o : selected)
            if (IsPolygonObj(o) && cbSubj->findData(o->Layer) >= 0) {
                cbSubj->setCurrentIndex(cbSubj->findData(o->Layer));
                break;
            }
    } else if (cbSubj->findData(Doc->ActiveLayer) >= 0) {
        cbSubj->setCurrentIndex(cbSubj->findData(Doc->ActiveLayer));
    }
    bool lineFound = false;
    // Polygons are passed over here even though they can cut too: a selected polygon is taken as a
    // sign of what to divide, not of what to cut with.
    for (const TMapObject* o : selected) {
        const auto* p = dynamic_cast<const TPolyEnt*>(o);
        if (p && p->Kind != okPolygon && cbCut->findData(o->Layer) >= 0) {
            cbCut->setCurrentIndex(cbCut->findData(o->Layer));
            lineFound = true;
            break;
        }
    }
    if (!lineFound && cbCut->findData(Doc->ActiveLayer) >= 0)
        for (const TMapObject* o : selected) {
            const auto* p = dynamic_cast<const TPolyEnt*>(o);
            if (p && p->Kind != okPolygon && o->Layer == Doc->ActiveLayer) {
                cbCut->setCurrentIndex(cbCut->findData(Doc->ActiveLayer));
                break;
            }
        }
    // Comes after the stored choice and the selection have both had their turn, so the first layer
    // is only a last resort. An empty list keeps index -1.
    if (cbSubj->currentIndex() < 0 && cbSubj->count() > 0) cbSubj->setCurrentIndex(0);
    if (cbCut->currentIndex() < 0 && cbCut->count() > 0) cbCut->setCurrentIndex(0);
    edTol->setText(Q(ch.PolyCutTolerance));
    SetLegalAreaEditable(rgAreaMethod, true);
    chkDeleteCut->setChecked(ch.PolyCutDeleteLines);
    chkDeletePts->setChecked(ch.PolyCutDeletePoints);
    // The counts depend on the layers chosen above, and they enable or disable the two filter
    // boxes. Only then can the filters be ticked by default wherever there is something selected.
    UpdateSelectionCounts();
    chkSubjSel->setChecked(chkSubjSel->isEnabled());
    chkCutSel->setChecked(chkCutSel->isEnabled());
}

void TPolyCutForm::UpdateSelectionCounts() {
    if (!Doc) return;
    const int32_t subj = ChosenLayer(cbSubj), cut = ChosenLayer(cbCut);
    int ns = 0, nc = 0;
    for (const TMapObject* o : Doc->SelectedObjects()) {
        if (IsPolygonObj(o) && o->Layer == subj) ++ns;
        if (dynamic_cast<const TPolyEnt*>(o) && o->Layer == cut) ++nc;
    }
    // A filter without matching objects is unticked as well as disabled; left ticked, it would
    // make the object list empty with no way for the user to clear it.
    auto set = [](QCheckBox* box, int n) {
        box->setText(QString("csak a kijelöltek (%1)").arg(n));
        box->setEnabled(n > 0);
        if (n == 0) box->setChecked(false);
    };
    set(chkSubjSel, ns);
    set(chkCutSel, nc);
}

// Accepts a decimal comma or point and the range above 0 up to and including 1 metre: "0,05" gives
// 0.05, while "0", "1,5" and an empty text are refused.
bool TPolyCutForm::ReadTolerance(double& value) const {
    std::string text = Trim(edTol->text().toStdString());
    std::replace(text.begin(), text.end(), ',', '.');
    return TryStrToFloatInv(text, value) && value > 0 && value <= 1;
}

// Returns pointers to objects the document owns, in document order. The list is valid only as long
// as those objects exist, so it is built afresh for each planning.
TMapObjArray TPolyCutForm::SubjectObjects() const {
    TMapObjArray list;
    if (!Doc) return list;
    const int32_t layer = ChosenLayer(cbSubj);
    const bool onlySel = chkSubjSel->isChecked();
    for (const auto& o : Doc->Objects)
        if (IsPolygonObj(o.get()) && o->Layer == layer && (!onlySel || o->Selected)) list.push_back(o.get());
    return list;
}

TMapObjArray TPolyCutForm::CutObjects() const {
    TMapObjArray list;
    if (!Doc) return list;
    const int32_t layer = ChosenLayer(cbCut);
    const bool onlySel = chkCutSel->isChecked();
    // With the same layer in both boxes its polygons are the ones to be divided, so they must not
    // cut as well. On a different layer polygons stay in and cut along their boundary.
    const bool sameLayer = layer == ChosenLayer(cbSubj);
    for (const auto& o : Doc->Objects)
        if (dynamic_cast<const TPolyEnt*>(o.get()) && o->Layer == layer && (!onlySel || o->Selected) &&
            !(sameLayer && IsPolygonObj(o.get())))
            list.push_back(o.get());
    return list;
}

// Item i of the list stands for CoverLayers[i], so the two must be changed together; the double
// bound covers a moment when their lengths differ.
std::vector<int32_t> TPolyCutForm::TickedCoverLayers() const {
    std::vector<int32_t> layers;
    for (int i = 0; i < clbLayers->count() && i < int(CoverLayers.size()); ++i)
        if (clbLayers->item(i)->checkState() == Qt::Checked) layers.push_back(CoverLayers[size_t(i)]);
    return layers;
}

// Rebuilds the list only when the set or order of layers changes, so ordinary replanning leaves
// the ticks alone. The caller must hold the Updating guard, because adding checkable items raises
// itemChanged, which would start Replan again from within itself.
void TPolyCutForm::FillCoverLayers(const std::vector<int32_t>& layers) {
    if (layers == CoverLayers) return;
    // Saved before the list is cleared, while the items still match the old CoverLayers. Layers
    // that remain keep the user's tick this way.
    std::vector<std::pair<int32_t, bool>> before;
    for (int i = 0; i < clbLayers->count() && i < int(CoverLayers.size()); ++i)
        before.push_back({CoverLayers[size_t(i)], clbLayers->item(i)->checkState() == Qt::Checked});
    clbLayers->clear();
    const std::string& off = DialogChoices().PolyCutSwitchedOff;
    for (int32_t no : layers) {
        const TLayerDef* l = Doc->Template->LayerByNo(no);
        auto* item = new QListWidgetItem(Q(l ? l->name : std::to_string(no)), clbLayers);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A layer seen for the first time starts unticked if it is locked or stored as switched
        // off. The commas on both sides keep numbers apart: in ",3,12," layer 12 is found but
        // layer 2 is not. A tick remembered from the previous list overrides both.
        bool ticked = !(l && l->locked) && off.find("," + std::to_string(no) + ",") == std::string::npos;
        for (const auto& [n, t] : before)
            if (n == no) ticked = t;
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    CoverLayers = layers;
    lblLayers->setText(layers.empty() ? "Lefedő poligonok: nincsenek." : "Lefedő poligonok felosztása:");
}

// Makes the plan from scratch; manual choices survive because they are kept outside Plan, in the
// override and reversal lists. With no layer or a bad tolerance the plan stays empty, and the
// grids and the message are still refreshed to show that.
void TPolyCutForm::Replan() {
    if (Updating || !Doc) return;
    Plan = TCutPlan();
    chkDeletePts->setEnabled(chkDeleteCut->isChecked());
    double tol = 0;
    if (ChosenLayer(cbSubj) >= 0 && ReadTolerance(tol)) {
        const TMapObjArray subjects = SubjectObjects(), cutters = CutObjects();
        // This first pass runs without cover layers, because which layers cover the cut can be
        // asked only once the divided parcels are known.
        PlanCut(Plan, *Doc, subjects, cutters, {}, tol, ReversedParcels, &Overrides, ReversedBases);
        {
            TUpdating u(Updating);
            FillCoverLayers(CoveringLayersOfCut(*Doc, Plan.Parcels));
        }
        // Read after the list has been refreshed, so the second pass uses the ticks of the layers
        // that matter for this cut. Without any tick the first plan is already the final one.
        const std::vector<int32_t> ticked = TickedCoverLayers();
        if (!ticked.empty())
            PlanCut(Plan, *Doc, subjects, cutters, ticked, tol, ReversedParcels, &Overrides, ReversedBases);
    }
    UpdateLegalPanel();
    FillGrids();
    Validate();
}

// Must run before FillGrids and Validate, which read the legal areas and LegalMode set here. The
// typed areas are put in again each time, since a new plan does not contain them.
void TPolyCutForm::UpdateLegalPanel() {
    bool any = false;
    for (TCutParcel& p : Plan.Parcels) {
        if (const TMapObject* o = Doc->FindById(p.Id); o && HasLegalAreaField(*Doc, o)) any = true;
        if (auto it = LegalOverrides.find(p.Id); it != LegalOverrides.end()) p.LegalArea = it->second;
    }
    // The choice of method is available only if at least one divided parcel has a legal area
    // field. The guard keeps the switch from coming back through MethodChange.
    if (any != rgAreaMethod->isEnabled()) {
        TUpdating u(Updating);
        SetLegalAreaEditable(rgAreaMethod, any);
    }
    pnlLegal->setEnabled(rgAreaMethod->isEnabled());
    // 1 means that the legal area is distributed among the pieces, 0 that each piece gets its own
    // rounded technical area. A disabled choice counts as 0, whatever is ticked in it.
    Plan.LegalMode = rgAreaMethod->isEnabled() && IsLegalDistributionChosen(rgAreaMethod) ? 1 : 0;
}

// Writes Plan into the three grids and rebuilds RowParcel and LegalRows with them, so that later
// edits can be traced back from row to parcel. All of it runs under the guard, as every written
// cell raises itemChanged.
void TPolyCutForm::FillGrids() {
    TUpdating u(Updating);
    gridSeries->clearContents();
    gridSeries->setRowCount(std::max<int>(int(Plan.Series.size()), 1));
    // The empty row of a grid without rows takes no typing: nothing would keep it.
    if (Plan.Series.empty())
        for (int c = 0; c < gridSeries->columnCount(); ++c) SetCell(gridSeries, 0, c, "");
    for (size_t r = 0; r < Plan.Series.size(); ++r) {
        const TCutSeries& s = Plan.Series[r];
        std::vector<std::string> hrsz;
        for (int32_t i : s.Parcels) hrsz.push_back(Plan.Parcels[size_t(i)].Hrsz);
        std::string given;
        if (!s.Parcels.empty()) {
            const TCutParcel& first = Plan.Parcels[size_t(s.Parcels.front())];
            const TCutParcel& last = Plan.Parcels[size_t(s.Parcels.back())];
            const std::string a = first.NewHrsz.empty() ? "" : first.NewHrsz.front();
            const std::string b = last.NewHrsz.empty() ? "" : last.NewHrsz.back();
            // Shows the range from the first number of the first parcel to the last number of the
            // last one, or a single number if the two are equal or the last is missing.
            given = !a.empty() && !b.empty() && a != b ? a + " – " + b : a;
        }
        SetCell(gridSeries, int(r), 0, s.Base);
        SetCell(gridSeries, int(r), 1, Joined(hrsz, ", "));
        SetCell(gridSeries, int(r), 2, s.Current, true);
        SetCell(gridSeries, int(r), 3, given);
    }
    // Rows: series by series, then the parcels of no series.
    std::vector<int32_t> order;
    for (const TCutSeries& s : Plan.Series)
        for (int32_t i : s.Parcels) order.push_back(i);
    for (size_t i = 0; i < Plan.Parcels.size(); ++i)
        if (Plan.Parcels[i].Base.empty()) order.push_back(int32_t(i));
    gridParcels->clearContents();
    gridParcels->setRowCount(std::max<int>(int(order.size()), 1));
    // The first entry stands for the title row, so grid row r belongs to RowParcel[r + 1]. The
    // placeholder row of an empty grid gets no entry, and a click on its check box is therefore
    // ignored.
    RowParcel.assign(1, -1);
    LegalRows.clear();
    if (order.empty()) {
        for (int c = 0; c < gridParcels->columnCount(); ++c) SetCell(gridParcels, 0, c, "");
        auto* item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setText("0");
        gridParcels->setItem(0, 3, item);
    }
    for (size_t r = 0; r < order.size(); ++r) {
        const TCutParcel& p = Plan.Parcels[size_t(order[r])];
        RowParcel.push_back(order[r]);
        TLegalArray legal;
        if (Plan.LegalMode == 1) DistributePiecesLegalArea(legal, p.Plan.Pieces, p.LegalArea);
        std::vector<std::string> tech, diff, fin;
        for (size_t k = 0; k < p.Plan.Pieces.size(); ++k) {
            const int64_t t = RoundLegalArea(p.Plan.Pieces[k].Area);
            // Each piece has a technical area t and a final area l. If the pieces round to 600 and
            // 395 and a legal area of 1000 is shared as 603 and 397, the corrections are 3 and 2.
            // Without distribution l equals t and the corrections are 0.
            const int64_t l = Plan.LegalMode == 1 && k < legal.size() ? legal[k] : t;
            tech.push_back(std::to_string(t));
            diff.push_back(FormatSignedInt(l - t));
            fin.push_back(std::to_string(l));
        }
        const int row = int(r);
        SetCell(gridParcels, row, 0, p.Hrsz);
        SetCell(gridParcels, row, 1, Joined(tech, " + "), false, true);
        SetCell(gridParcels, row, 2, DirectionSourceText(p.DirectionSource));
        auto* item = new QTableWidgetItem(p.Reversed ? "1" : "0");
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(p.Reversed ? Qt::Checked : Qt::Unchecked);
        gridParcels->setItem(row, 3, item);
        SetCell(gridParcels, row, 4, Joined(p.NewHrsz, ", "));
        SetCell(gridParcels, row, 5, Joined(diff, ", "), false, true);
        SetCell(gridParcels, row, 6, Joined(fin, " + "), false, true);
        const TMapObject* o = Doc->FindById(p.Id);
        // Added in the same order as the rows of gridParcels, because LegalEdited passes these
        // records along with the grid to read the typed areas back.
        LegalRows.push_back({p.Id, p.Hrsz, IsPolygonObj(o) ? Doc->ObjectArea(o) : 0.0, p.LegalArea});
    }
    FillLegalAreaGrid(gridLegal, LegalRows);
    UpdateBlockSwap();
}

// Reversing the order needs at least two parcels in the series. The check against the series count
// also rules out the placeholder row.
void TPolyCutForm::UpdateBlockSwap() {
    const int row = gridSeries->currentRow();
    btnBlockSwap->setEnabled(row >= 0 && row < int(Plan.Series.size()) &&
                             Plan.Series[size_t(row)].Parcels.size() > 1);
}

// Valid is true only after the error checks have passed. OnPlanChanged is called for a faulty plan
// too, so a listener must look at Valid before it uses the plan.
void TPolyCutForm::Validate() {
    if (!Doc) return;
    Valid = false;
    FieldChanges.clear();
    size_t pieces = 0, covers = 0, refs = 0;
    for (const TCutParcel& p : Plan.Parcels) {
        pieces += p.Plan.Pieces.size();
        covers += p.Plan.Covers.size();
        refs += p.Plan.RefIds.size();
    }
    double tol = 0;
    std::string error;
    if (!ReadTolerance(tol)) {
        error = "Hibás tűrés (m, 0 és 1 között).";
    } else if (Plan.Parcels.empty()) {
        error = "Nincs kettévágott poligon (a vágó vonalláncnak a poligont teljesen át kell metszenie).";
        if (Plan.OnlyEntered > 0)
            error += " " + std::to_string(Plan.OnlyEntered) + " poligonba a vonal csak belemetsz.";
    } else {
        std::set<std::string> seen;
        for (const TCutParcel& p : Plan.Parcels)
            for (const std::string& n : p.NewHrsz) {
                // An empty new number is an error only if the parcel had a number to begin with;
                // unnumbered polygons may be cut freely. An empty Base means the old number could
                // not be split, otherwise the starting number of the series is at fault.
                if (n.empty() && !p.Hrsz.empty())
                    error = p.Base.empty()
                                ? "A(z) " + p.Hrsz + " helyrajzi szám nem bontható törzsszámra és alátörésre."
                                : "Hibás kezdő helyrajzi szám (" + p.Base +
                                      " sorozat): a / utáni rész pozitív egész legyen.";
                else if (!n.empty() && !seen.insert(n).second)
                    error = "A(z) " + n + " helyrajzi szám többször szerepel.";
            }
    }
    std::string warning;
    if (error.empty()) {
        std::set<std::string> numbers, reported;
        std::set<int32_t> split;
        for (const TCutParcel& p : Plan.Parcels) {
            split.insert(p.Id);
            numbers.insert(p.NewHrsz.begin(), p.NewHrsz.end());
        }
        // Pieces without a number leave an empty string in the set, which would match each object
        // on the layer that has no number either.
        numbers.erase(std::string());
        const int32_t layer = ChosenLayer(cbSubj);
        for (const auto& o : Doc->Objects) {
            // The divided parcels themselves are left out: a piece that takes over the number of
            // its own parcel is no clash. A clash with another object only warns and does not
            // block OK.
            if (!dynamic_cast<const TPolyEnt*>(o.get()) || o->Layer != layer || split.count(o->Id)) continue;
            const std::string h = Trim(Doc->GetFieldValue(o.get(), "HRSZ"));
            if (numbers.count(h) && reported.insert(h).second)
                warning = "Figyelem: a(z) " + h + " helyrajzi szám már létezik a térképen.";
        }
    }
    if (!error.empty()) {
        SetTextTone(lblInfo, ttError);
        lblInfo->setText(Q(error));
    } else {
        Valid = true;
        FieldChanges = PlanCutFieldChanges(*Doc, Plan.Parcels);
        int renumbered = 0;
        // Counts objects, not changes, by comparing neighbours: object ids 7, 7, 9 give 2. This
        // relies on the changes of one object standing next to each other.
        for (size_t i = 0; i < FieldChanges.size(); ++i)
            if (i == 0 || FieldChanges[i].ObjectId != FieldChanges[i - 1].ObjectId) ++renumbered;
        std::string text =
            std::to_string(Plan.Parcels.size()) + " poligon kettévágva: " + std::to_string(pieces) +
            " rész, " + std::to_string(covers) + " lefedő darab; " + std::to_string(refs) +
            " hivatkozó objektum (épület, EÖI, címkoordináta ...), ebből " + std::to_string(renumbered) +
            " átszámozva; " + std::to_string(Plan.CutLineIds.size()) + " vágó vonallánc.";
        if (Plan.OnlyEntered > 0)
            text += " " + std::to_string(Plan.OnlyEntered) + " poligonba a vonal csak belemetsz (kimarad).";
        if (rgAreaMethod->isEnabled() && !IsLegalDistributionChosen(rgAreaMethod)) {
            // The collector takes the difference between the legal areas and the rounded pieces: a
            // legal area of 1000 with pieces of 600 and 395 leaves 5. It may be negative, and zero
            // is not mentioned in the message.
            int64_t collector = 0;
            for (const TCutParcel& p : Plan.Parcels) {
                collector += p.LegalArea;
                for (const TDivPiece& piece : p.Plan.Pieces) collector -= RoundLegalArea(piece.Area);
            }
            if (collector != 0) text += " " + FormatMunicipalCollector(collector);
        }
        if (!Plan.Warnings.empty())
            warning += (warning.empty() ? "" : " ") + std::string("Figyelem: ") + Plan.Warnings;
        SetTextTone(lblInfo, warning.empty() ? ttPlain : ttWarning);
        if (!warning.empty()) text += " " + warning;
        lblInfo->setText(Q(text));
    }
    btnOK->setEnabled(Valid);
    if (OnPlanChanged) OnPlanChanged(*this);
}

void TPolyCutForm::InputChange() {
    if (!Updating) Replan();
}

void TPolyCutForm::LayerChange() {
    if (Updating) return;
    {
        // The guard is needed because the refresh may untick a filter, which would start a
        // planning of its own before the one below.
        TUpdating u(Updating);
        UpdateSelectionCounts();
    }
    Replan();
}

void TPolyCutForm::OptionChange() {
    if (!Updating) chkDeletePts->setEnabled(chkDeleteCut->isChecked());
}

// The geometry and the numbers do not depend on the method, so the existing plan is kept and only
// the areas are worked out again.
void TPolyCutForm::MethodChange() {
    if (Updating) return;
    RememberLegalMethod(rgAreaMethod);
    UpdateLegalPanel();
    FillGrids();
    Validate();
}

void TPolyCutForm::LegalEnter() {
    FocusLegalAreaColumn(gridLegal);
}
void TPolyCutForm::LegalSelection() {
    if (!Updating) FocusLegalAreaColumn(gridLegal);
}

// The typed areas go into LegalOverrides by parcel id, from where UpdateLegalPanel copies them
// into the plan. If nothing changed, the grids are not refilled.
void TPolyCutForm::LegalEdited() {
    if (Updating) return;
    bool changed = false;
    {
        TUpdating u(Updating);
        changed = ReadLegalAreaGrid(gridLegal, LegalRows, &LegalOverrides);
    }
    if (!changed) return;
    UpdateLegalPanel();
    FillGrids();
    Validate();
}

// Looks through all series, because the signal is connected without its cell. Only the numbering
// is redone, as a starting number does not alter the cut.
void TPolyCutForm::SeriesEdited() {
    if (Updating || !Doc) return;
    for (size_t r = 0; r < Plan.Series.size(); ++r) {
        const TCutSeries& s = Plan.Series[r];
        const QTableWidgetItem* item = gridSeries->item(int(r), 2);
        const std::string text = Trim(item ? item->text().toStdString() : std::string());
        if (text == s.Current) continue;
        // The old override goes first, so a series has at most one. Typing the default Start again
        // therefore just removes it, while base 120 with the text 120/5 is stored as "120=120/5".
        RemoveCutOverride(Overrides, s.Base);
        if (text != s.Start) Overrides.push_back(s.Base + "=" + text);
    }
    NumberCutPieces(*Doc, Plan, &Overrides);
    FillGrids();
    Validate();
}

void TPolyCutForm::CloseSeriesEditor() {
    EndCellEdit(gridSeries, true);
}

void TPolyCutForm::BlockSwapClick() {
    // Ends an open edit before anything is read, so a number still being typed is taken into the
    // overrides and not lost when Replan refills the grid.
    CloseSeriesEditor();
    const int row = gridSeries->currentRow();
    if (row < 0 || row >= int(Plan.Series.size())) return;
    // Copied by value, because Replan replaces Plan and its series. The name also serves to find
    // the row again afterwards.
    const std::string base = Plan.Series[size_t(row)].Base;
    auto it = std::find(ReversedBases.begin(), ReversedBases.end(), base);
    if (it != ReversedBases.end())
        ReversedBases.erase(it);
    else
        ReversedBases.push_back(base);
    Replan();
    for (size_t r = 0; r < Plan.Series.size(); ++r)
        if (Plan.Series[r].Base == base) {
            // The guard silences SeriesSelection here, which is why the button is updated
            // explicitly after the loop.
            TUpdating u(Updating);
            gridSeries->setCurrentCell(int(r), 0);
        }
    UpdateBlockSwap();
}

void TPolyCutForm::SeriesSelection() {
    if (!Updating) UpdateBlockSwap();
}

// Flips whether the parcel is in ReversedParcels, so a second click restores the derived
// direction. The id is stored and not the index, because indexes belong to one plan only.
void TPolyCutForm::ParcelsToggled(int row) {
    if (Updating) return;
    const size_t r = size_t(row) + 1; // RowParcel counts the title row
    if (r >= RowParcel.size() || RowParcel[r] < 0) return;
    const int32_t id = Plan.Parcels[size_t(RowParcel[r])].Id;
    auto it = std::find(ReversedParcels.begin(), ReversedParcels.end(), id);
    if (it != ReversedParcels.end())
        ReversedParcels.erase(it);
    else
        ReversedParcels.push_back(id);
    Replan();
}

void TPolyCutForm::StoreOptions() {
    TDialogChoices& ch = DialogChoices();
    ch.PolyCutSubjectLayer = ChosenLayer(cbSubj);
    ch.PolyCutCutLayer = ChosenLayer(cbCut);
    // The text is stored as typed, even if it is not a valid tolerance, and Prepare puts it back
    // unchanged.
    ch.PolyCutTolerance = edTol->text().toStdString();
    ch.PolyCutDeleteLines = chkDeleteCut->isChecked();
    ch.PolyCutDeletePoints = chkDeletePts->isChecked();
    RememberLegalMethod(rgAreaMethod);
    // Only the layers now in the list are updated; entries of other layers stay as they were
    // stored.
    for (int i = 0; i < clbLayers->count() && i < int(CoverLayers.size()); ++i) {
        const std::string key = std::to_string(CoverLayers[size_t(i)]) + ",";
        // Erasing starts after the found comma, so the separator remains for the next entry:
        // taking layer 3 out of ",3,5," leaves ",5,". Removing before adding keeps an unticked
        // layer from being listed twice.
        if (const size_t at = ch.PolyCutSwitchedOff.find("," + key); at != std::string::npos)
            ch.PolyCutSwitchedOff.erase(at + 1, key.size());
        if (clbLayers->item(i)->checkState() != Qt::Checked) ch.PolyCutSwitchedOff += key;
    }
}
