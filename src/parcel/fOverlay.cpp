/*
 * Collects and checks the inputs of several overlay operations in one dialog, where Op decides
 * which controls count. Prepare fills the form but doesn't check it, so the caller has to start
 * the first CheckInput. After that the signals lead to LayerChange or InputChange, which refill
 * the dependent lists and call CheckInput. CheckInput clears OkFlag and, if the inputs are in
 * order, calls OnPreview; nothing here sets OkFlag to true, so that is left to the callback. While
 * Filling is true, the change handlers and CheckInput do nothing.
 */
#include "parcel/fOverlay.h"

#include "data/uTemplateCatalog.h"
#include "model/uTemplate.h"
#include "model/uText.h"
#include "platform/uDialogChoices.h"
#include "ui/fPointCode.h"
#include "ui/uGuarded.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Sets the flag for the length of a scope and puts back the earlier value, not false, so a nested
// use doesn't end the outer one too soon. It does so on early returns and exceptions as well. The
// flag must outlive the object, as only a reference is kept.
struct TFilling {
    bool& Flag;
    bool Old;
    explicit TFilling(bool& f) : Flag(f), Old(f) { Flag = true; }
    ~TFilling() { Flag = Old; }
};

const char* const AllLayersText = "(minden réteg)";
const char* const NoOverlayText = "(nincs – az A réteg egymást átfedő objektumai)";

// Gives -1 both for a box without a selection and for the extra first entry, which carries -1 as
// its data. A caller that has to tell the two apart looks at currentIndex.
int32_t LayerOfCombo(const QComboBox* box) {
    return box->currentIndex() >= 0 ? box->currentData().toInt() : -1;
}

// Clearing and filling change the current index and so send signals; callers hold Filling
// meanwhile and set the index they want afterwards.
void FillLayers(QComboBox* box, const TTemplate& t, const std::vector<TLayerGeom>& kinds, const char* first) {
    box->clear();
    if (first) box->addItem(QString::fromUtf8(first), -1);
    for (const TLayerListItem& it : LayersOfGeometry(t, kinds)) box->addItem(Q(it.Text), it.No);
}

QListWidget* MakeCheckList(QWidget* parent, const char* name) {
    auto* l = Named(new QListWidget(parent), name);
    l->setMaximumHeight(90);
    return l;
}

void AddChecked(QListWidget* list, const std::string& name, bool checked) {
    auto* item = new QListWidgetItem(Q(name), list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// The item text itself is the field name, so the captions in these lists must not be decorated.
std::vector<std::string> CheckedItems(const QListWidget* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked) names.push_back(list->item(i)->text().toStdString());
    return names;
}

// Splits at tabs and drops empty parts. For A, tab, tab, B, tab it gives A and B: the part between
// the two tabs has no length, and after the last tab start equals the size and the loop ends. A
// last part without a tab is kept.
std::vector<std::string> TabSeparated(const std::string& text) {
    std::vector<std::string> names;
    for (size_t start = 0, tab; start < text.size(); start = tab + 1) {
        tab = text.find('\t', start);
        if (tab == std::string::npos) tab = text.size();
        if (tab > start) names.push_back(text.substr(start, tab - start));
    }
    return names;
}

// The true asks for selected objects only, so this is the number shown beside the selection boxes.
int32_t CountSelected(const TMapDoc& doc, int32_t layer, TObjKindSet kinds) {
    return int32_t(ObjectsOfLayerKinds(doc, layer, true, kinds).size());
}

} // namespace

// Creates the controls of all operations once; Prepare then hides those the current one doesn't
// use.
TOverlayForm::TOverlayForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TOverlayForm");
    setWindowTitle(QString::fromUtf8("Téradat művelet"));
    resize(520, 560);
    auto* v = new QVBoxLayout(this);
    pcMain = Named(new QTabWidget(this), "pcMain");
    tsInput = Named(new QWidget(pcMain), "tsInput");
    tsResult = Named(new QWidget(pcMain), "tsResult");
    pcMain->addTab(tsInput, "Bemenet");
    pcMain->addTab(tsResult, QString::fromUtf8("Eredmény"));
    v->addWidget(pcMain, 1);

    auto* in = new QVBoxLayout(tsInput);
    lblA = Named(new QLabel("Bemeneti réteg (A):", tsInput), "lblA");
    cbA = Named(new QComboBox(tsInput), "cbA");
    cbA->setToolTip("Ezek az objektumok a művelet bemenetei; helyben végrehajtva ezek módosulnak");
    chkASel = Named(new QCheckBox("csak a kijelöltek", tsInput), "chkASel");
    lblB = Named(new QLabel("Átfedő réteg (B):", tsInput), "lblB");
    cbB = Named(new QComboBox(tsInput), "cbB");
    cbB->setToolTip("Az A objektumok ezekkel vetődnek össze (csak poligonok)");
    chkBSel = Named(new QCheckBox("csak a kijelöltek", tsInput), "chkBSel");
    for (QWidget* w : std::initializer_list<QWidget*>{lblA, cbA, chkASel, lblB, cbB, chkBSel})
        in->addWidget(w);

    pnlHull = Named(new QWidget(tsInput), "pnlHull");
    auto* hull = new QVBoxLayout(pnlHull);
    hull->setContentsMargins(0, 0, 0, 0);
    rgHullMode = Named(new TRadioGroup("Burok",
                                       {"Egy burok az összes objektum köré", "Objektumonként külön burok",
                                        "Mezőérték szerint csoportosítva"},
                                       pnlHull),
                       "rgHullMode");
    lblHullField = Named(new QLabel("Csoportosító mező:", pnlHull), "lblHullField");
    cbHullField = Named(new QComboBox(pnlHull), "cbHullField");
    hull->addWidget(rgHullMode);
    hull->addWidget(lblHullField);
    hull->addWidget(cbHullField);
    in->addWidget(pnlHull);

    pnlDissolve = Named(new QWidget(tsInput), "pnlDissolve");
    auto* dis = new QVBoxLayout(pnlDissolve);
    dis->setContentsMargins(0, 0, 0, 0);
    lblGroup =
        Named(new QLabel("Csak az azonos értékűek vonódnak össze (nincs kiválasztva: mind egy csoport):",
                         pnlDissolve),
              "lblGroup");
    lblGroup->setWordWrap(true);
    clbGroupFields = MakeCheckList(pnlDissolve, "clbGroupFields");
    dis->addWidget(lblGroup);
    dis->addWidget(clbGroupFields);
    in->addWidget(pnlDissolve);
    in->addStretch(1);

    auto* res = new QVBoxLayout(tsResult);
    pnlBFields = Named(new QWidget(tsResult), "pnlBFields");
    auto* bf = new QVBoxLayout(pnlBFields);
    bf->setContentsMargins(0, 0, 0, 0);
    lblBFields =
        Named(new QLabel("Az A és B közös részén a B objektumból átvett mezők:", pnlBFields), "lblBFields");
    clbBFields = MakeCheckList(pnlBFields, "clbBFields");
    bf->addWidget(lblBFields);
    bf->addWidget(clbBFields);
    res->addWidget(pnlBFields);
    pnlNumber = Named(new QWidget(tsResult), "pnlNumber");
    auto* num = new QVBoxLayout(pnlNumber);
    num->setContentsMargins(0, 0, 0, 0);
    rgNumbering = Named(new TRadioGroup("Sorszám a B poligonon belül (FELIRAT)",
                                        {"Nincs", "Római (I., II., ...)", "Arab (1., 2., ...)"}, pnlNumber),
                        "rgNumbering");
    // The three short choices side by side.
    delete rgNumbering->layout();
    // A widget can have only one layout, so the group's own one had to go before this one is set.
    // The radio buttons belong to the group widget and not to its layout, and so survive the
    // deletion.
    auto* numbering = new QHBoxLayout(rgNumbering);
    for (QRadioButton* b : rgNumbering->findChildren<QRadioButton*>()) numbering->addWidget(b);
    numbering->addStretch(1);
    num->addWidget(rgNumbering);
    res->addWidget(pnlNumber);
    rbInPlace =
        Named(new QRadioButton(
                  "Helyben: az A objektumok helyére (a legnagyobb darab megtartja az objektumot)", tsResult),
              "rbInPlace");
    rbInPlace->setToolTip(
        "Az A objektumok helyére a darabjaik kerülnek: a legnagyobb darab megtartja az "
        "objektumot (azonosító, adatok), a többi új objektum; a darab nélkül maradó A objektum "
        "törlődik");
    // Shares its parent with rbInPlace, and Qt therefore lets only one of the two be checked. The
    // numbering buttons have their own parent and don't interfere.
    rbTarget = Named(new QRadioButton("Új objektumok ezen a rétegen:", tsResult), "rbTarget");
    cbTarget = Named(new QComboBox(tsResult), "cbTarget");
    chkDeleteInputs =
        Named(new QCheckBox("a darabot adó bemeneti objektumok törlése", tsResult), "chkDeleteInputs");
    chkDeletePts =
        Named(new QCheckBox("a törölt / átalakított objektumok már nem használt töréspontjai is törlődnek",
                            tsResult),
              "chkDeletePts");
    lblMinArea =
        Named(new QLabel("Minimális terület (m², a kisebb darabok elmaradnak):", tsResult), "lblMinArea");
    edMinArea = Named(new QLineEdit(tsResult), "edMinArea");
    lblTol = Named(new QLabel("Meglévő pont használata, ha ennyin belül van (m):", tsResult), "lblTol");
    edTol = Named(new QLineEdit(tsResult), "edTol");
    chkPtNo =
        Named(new QCheckBox("Új pontok pontszáma ettől (a réteg beállítása helyett):", tsResult), "chkPtNo");
    chkPtNo->setToolTip(
        "Bekapcsolva az új töréspontok innen kapnak pontszámot, a térképen már használt számok "
        "kihagyásával; kikapcsolva a töréspontréteg alap pontszáma szerint");
    edPtNo = Named(new QLineEdit(tsResult), "edPtNo");
    chkPtCode =
        Named(new QCheckBox("Új pontok pontkódja (a réteg alap pontkódja helyett):", tsResult), "chkPtCode");
    chkPtCode->setToolTip("Bekapcsolva az új töréspontok ezt a pontkódot kapják; kikapcsolva a réteg alap "
                          "pontkódját");
    edPtCode = Named(new QLineEdit(tsResult), "edPtCode");
    btnPtCode = Named(new QPushButton("...", tsResult), "btnPtCode");
    btnPtCode->setToolTip("Pontkód összeállítása");
    // Each caption beside its box: one under the other, the page of the intersection (its B fields
    // and numbering shown) is taller than a laptop's screen at 125 %.
    res->addWidget(rbInPlace);
    auto* rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    rows->addWidget(rbTarget, 0, 0);
    rows->addWidget(cbTarget, 0, 1, 1, 2);
    rows->addWidget(chkDeleteInputs, 1, 0, 1, 3);
    rows->addWidget(chkDeletePts, 2, 0, 1, 3);
    rows->addWidget(lblMinArea, 3, 0);
    rows->addWidget(edMinArea, 3, 1, 1, 2);
    rows->addWidget(lblTol, 4, 0);
    rows->addWidget(edTol, 4, 1, 1, 2);
    rows->addWidget(chkPtNo, 5, 0);
    rows->addWidget(edPtNo, 5, 1, 1, 2);
    rows->addWidget(chkPtCode, 6, 0);
    rows->addWidget(edPtCode, 6, 1);
    rows->addWidget(btnPtCode, 6, 2);
    res->addLayout(rows);
    res->addStretch(1);

    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    v->addWidget(lblInfo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    btnOK = Named(new QPushButton("Végrehajtás", this), "btnOK");
    btnOK->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    v->addLayout(buttons);

    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // OkFlag is tested again here, so accepting depends on the last check and not just on the
    // state of the button.
    connect(btnOK, &QPushButton::clicked, this, Guarded(this, [this] {
                if (OkFlag) accept();
            }));
    connect(cbA, &QComboBox::currentIndexChanged, this, Guarded(this, [this] { LayerChange(); }));
    connect(cbB, &QComboBox::currentIndexChanged, this, Guarded(this, [this] { LayerChange(); }));
    // Limiting A to its selected objects can change which geometry goes in, and with it the
    // possible target layers, so this box takes the LayerChange way. The box of B affects no list
    // and only needs a new check.
    connect(chkASel, &QCheckBox::toggled, this, Guarded(this, [this] { LayerChange(); }));
    connect(chkBSel, &QCheckBox::toggled, this, Guarded(this, [this] { InputChange(chkBSel); }));
    connect(rgHullMode, &TRadioGroup::ItemIndexChanged, this,
            Guarded(this, [this] { InputChange(rgHullMode); }));
    connect(cbHullField, &QComboBox::currentIndexChanged, this,
            Guarded(this, [this] { InputChange(cbHullField); }));
    connect(clbGroupFields, &QListWidget::itemChanged, this,
            Guarded(this, [this] { InputChange(clbGroupFields); }));
    connect(rgNumbering, &TRadioGroup::ItemIndexChanged, this,
            Guarded(this, [this] { InputChange(rgNumbering); }));
    // Switching between the two radio buttons toggles both, so InputChange runs for each of them.
    connect(rbInPlace, &QRadioButton::toggled, this, Guarded(this, [this] { InputChange(rbInPlace); }));
    connect(rbTarget, &QRadioButton::toggled, this, Guarded(this, [this] { InputChange(rbTarget); }));
    connect(cbTarget, &QComboBox::currentIndexChanged, this,
            Guarded(this, [this] { InputChange(cbTarget); }));
    for (QCheckBox* c : {chkDeleteInputs, chkDeletePts, chkPtNo, chkPtCode})
        connect(c, &QCheckBox::toggled, this, Guarded(this, [this, c] { InputChange(c); }));
    for (QLineEdit* e : {edMinArea, edTol, edPtNo, edPtCode})
        connect(e, &QLineEdit::textChanged, this, Guarded(this, [this, e] { InputChange(e); }));
    connect(btnPtCode, &QPushButton::clicked, this, Guarded(this, [this] { btnPtCodeClick(); }));
}

int32_t TOverlayForm::ALayer() const {
    return LayerOfCombo(cbA);
}

// An operation without an overlay gets -1 whatever the hidden box still holds. For the union, -1
// can also be the user's choice of no overlay layer.
int32_t TOverlayForm::BLayer() const {
    return OvOpNeedsOverlay(Op) ? LayerOfCombo(cbB) : -1;
}

int32_t TOverlayForm::TargetLayer() const {
    return LayerOfCombo(cbTarget);
}

// The layer that receives the result: in place it is the A layer, otherwise the chosen target. The
// field lists, the vertex table and the lock check build on it.
int32_t TOverlayForm::DestLayer() const {
    return rbInPlace->isChecked() && OvOpAllowsInPlace(Op) ? ALayer() : TargetLayer();
}

// The order of the steps is bound: the layer boxes come first, then the selection boxes, then the
// target layers, which depend on the input objects, and last the fields, which depend on the
// target.
void TOverlayForm::Prepare(TMapDoc* doc, int32_t op) {
    TFilling f(Filling);
    Doc = doc;
    Op = op;
    setWindowTitle(Q(OvOpCaption(op)));
    if (!Doc) return;
    const TTemplate& t = *Doc->Template;
    const TDialogChoices& all = DialogChoices();
    // The clamp only keeps the array index in range; Op itself stays as it was passed.
    const TOverlayChoice& ch = all.Overlay[size_t(std::clamp(op, 0, OvOpCount - 1))];
    // The hull takes points, lines and polygons, from one layer or all of them; clipping,
    // difference and intersection take lines and polygons; the remaining operations take polygons.
    // Layers of mixed geometry are offered each time.
    if (op == ovHull)
        FillLayers(cbA, t, {lgPoint, lgLine, lgPolygon, lgAny}, AllLayersText);
    else if (op == ovClip || op == ovDifference || op == ovIntersection)
        FillLayers(cbA, t, {lgLine, lgPolygon, lgAny}, nullptr);
    else
        FillLayers(cbA, t, {lgPolygon, lgAny}, nullptr);
    const bool needsB = OvOpNeedsOverlay(op);
    lblB->setVisible(needsB);
    cbB->setVisible(needsB);
    chkBSel->setVisible(needsB);
    if (needsB) FillLayers(cbB, t, {lgPolygon, lgAny}, op == ovUnion ? NoOverlayText : nullptr);
    pnlHull->setVisible(op == ovHull);
    pnlDissolve->setVisible(op == ovDissolve);
    pnlBFields->setVisible(HasBFields());
    pnlNumber->setVisible(HasNumbering());
    rbInPlace->setEnabled(OvOpAllowsInPlace(op));
    chkDeleteInputs->setVisible(op != ovHull);
    chkDeletePts->setVisible(op != ovHull);

    // Selected objects on the active layer win over the remembered layer, and the first entry is
    // the last resort. A remembered -1 finds the entry for all layers where the hull offers it,
    // and nothing elsewhere.
    int a = cbA->findData(ch.ALayer);
    const int active = cbA->findData(Doc->ActiveLayer);
    if (active >= 0 && CountSelected(*Doc, Doc->ActiveLayer, OvOpInputKinds(op)) > 0) a = active;
    cbA->setCurrentIndex(a >= 0 ? a : (cbA->count() > 0 ? 0 : -1));
    if (needsB) {
        const int b = cbB->findData(ch.BLayer);
        cbB->setCurrentIndex(b >= 0 ? b : (cbB->count() > 0 ? 0 : -1));
    }

    const bool inPlace = ch.InPlace && OvOpAllowsInPlace(op);
    // Both buttons are set because Qt ignores unchecking the checked button of an exclusive pair;
    // it is the setChecked(true) on the other one that makes the switch.
    rbInPlace->setChecked(inPlace);
    rbTarget->setChecked(!inPlace);
    chkDeleteInputs->setChecked(ch.DeleteInputs);
    chkDeletePts->setChecked(ch.DeletePoints);
    edMinArea->setText(Q(ch.MinArea));
    edTol->setText(Q(ch.Tolerance));
    rgNumbering->SetItemIndex(all.OverlayNumbering);
    rgHullMode->SetItemIndex(all.OverlayHullMode);
    chkPtNo->setChecked(all.OverlayPointNoOn);
    // Without a remembered number the document's next free one is offered, so the box isn't empty
    // when the user ticks the option.
    edPtNo->setText(Q(all.OverlayPointNo.empty() ? Doc->NextFreePointNo() : all.OverlayPointNo));
    chkPtCode->setChecked(all.OverlayPointCodeOn);
    edPtCode->setText(Q(all.OverlayPointCode));

    UpdateSelectionCounts();
    // UpdateSelectionCounts has just enabled the boxes that have selected objects behind them, so
    // a selection is used by default. FillTargetLayers reads the box of A through InputObjects and
    // must come after this.
    chkASel->setChecked(chkASel->isEnabled());
    chkBSel->setChecked(chkBSel->isEnabled());
    FillTargetLayers();
    FillFieldLists();
    // An empty code box gets the destination layer's default code, which is known only after the
    // target list has been filled.
    if (edPtCode->text().trimmed().isEmpty())
        if (const TLayerDef* dest = t.LayerByNo(DestLayer())) edPtCode->setText(Q(dest->defaultPointCode));
    pcMain->setCurrentIndex(0);
}

// For A the index is tested and not the layer number, since -1 may stand for all layers there; for
// B, -1 means no layer. A box without selected objects is unticked as well as disabled, as a tick
// left on it would reduce the input to nothing.
void TOverlayForm::UpdateSelectionCounts() {
    const int32_t a = cbA->currentIndex() >= 0 ? CountSelected(*Doc, ALayer(), OvOpInputKinds(Op)) : 0;
    chkASel->setText(Q("csak a kijelöltek (" + std::to_string(a) + ")"));
    chkASel->setEnabled(a > 0);
    if (a == 0) chkASel->setChecked(false);
    const int32_t b = BLayer() >= 0 ? CountSelected(*Doc, BLayer(), OvOverlayKinds(Op)) : 0;
    chkBSel->setText(Q("csak a kijelöltek (" + std::to_string(b) + ")"));
    chkBSel->setEnabled(b > 0);
    if (b == 0) chkBSel->setChecked(false);
}

// Offers the layers that can hold the result. Input of lines alone gives line and mixed layers,
// lines together with other kinds give only mixed layers, and the rest, an empty input included,
// gives polygon and mixed layers. A hull is an area whatever its input.
void TOverlayForm::FillTargetLayers() {
    bool lines = false, areas = Op == ovHull;
    if (Op != ovHull)
        for (const TMapObject* o : InputObjects()) {
            // The conditional picks which of the two flags to set: polylines and arcs count as
            // lines, anything else as areas.
            const TObjKind k = o->GetKind();
            (k == okPolyline || k == okArc ? lines : areas) = true;
        }
    std::vector<TLayerGeom> kinds;
    if (lines && areas)
        kinds = {lgAny};
    else if (lines)
        kinds = {lgLine, lgAny};
    else
        kinds = {lgPolygon, lgAny};
    // Read before the refill, which empties the box. hadCurrent is needed because TargetLayer
    // returns -1 for an empty box as well.
    const int32_t current = TargetLayer();
    const bool hadCurrent = cbTarget->currentIndex() >= 0;
    FillLayers(cbTarget, *Doc->Template, kinds, nullptr);
    // Tried in turn: the target chosen so far, the one remembered for this operation, the A layer
    // and the first entry. An index of -1 remains only if the list is empty.
    int i = hadCurrent ? cbTarget->findData(current) : -1;
    if (i < 0)
        i = cbTarget->findData(DialogChoices().Overlay[size_t(std::clamp(Op, 0, OvOpCount - 1))].TargetLayer);
    if (i < 0) i = cbTarget->findData(ALayer());
    cbTarget->setCurrentIndex(i >= 0 ? i : (cbTarget->count() > 0 ? 0 : -1));
}

// Must run under Filling, as adding and ticking items sends the same signals as the user's clicks.
void TOverlayForm::FillFieldLists() {
    if (HasBFields()) {
        clbBFields->clear();
        // The fields on offer depend on both the destination and the B layer. Their ticks come
        // from CarryOverFields at each refill.
        for (const TCarryField& f : CarryOverFields(*Doc, DestLayer(), BLayer()))
            AddChecked(clbBFields, f.Name, f.Checked);
    }
    if (Op == ovDissolve) {
        // The ticks are read before the list is cleared, so a field that the new layer also has
        // stays ticked. The stored names are used only while the list is still empty.
        std::vector<std::string> remembered = CheckedItems(clbGroupFields);
        if (clbGroupFields->count() == 0) remembered = TabSeparated(DialogChoices().OverlayDissolveFields);
        clbGroupFields->clear();
        for (const std::string& name : EditableFieldsOfLayer(*Doc, ALayer()))
            AddChecked(clbGroupFields, name,
                       std::find(remembered.begin(), remembered.end(), name) != remembered.end());
    }
    if (Op == ovHull) {
        const QString current = cbHullField->currentText();
        cbHullField->clear();
        // With all layers chosen ALayer is -1, so there is no single layer to take fields from and
        // the box stays empty.
        if (ALayer() >= 0)
            for (const std::string& name : EditableFieldsOfLayer(*Doc, ALayer()))
                cbHullField->addItem(Q(name));
        int i = current.isEmpty() ? -1 : cbHullField->findText(current);
        if (i < 0) i = cbHullField->findText(Q(DialogChoices().OverlayHullField));
        cbHullField->setCurrentIndex(i >= 0 ? i : (cbHullField->count() > 0 ? 0 : -1));
    }
}

void TOverlayForm::LayerChange() {
    if (Filling || !Doc) return;
    {
        // The guard has to end before CheckInput, which would return at once under it.
        TFilling f(Filling);
        UpdateSelectionCounts();
        FillTargetLayers();
        FillFieldLists();
    }
    CheckInput();
}

void TOverlayForm::InputChange(QObject* sender) {
    if (Filling || !Doc) return;
    // These three controls can change the destination layer, and the B fields on offer depend on
    // it. Other inputs leave the lists alone and are only checked again.
    if (sender == rbInPlace || sender == rbTarget || sender == cbTarget) {
        TFilling f(Filling);
        FillFieldLists();
    }
    CheckInput();
}

std::string TOverlayForm::VertexTable() const {
    return VertexTableName(*Doc, DestLayer());
}

void TOverlayForm::btnPtCodeClick() {
    if (!Doc) return;
    std::string code = Trim(edPtCode->text().toStdString());
    // Setting a different text emits textChanged, so a picked code is checked through InputChange
    // like a typed one.
    if (PickPointCode(*Doc->Template, VertexTable(), code)) edPtCode->setText(Q(code));
}

// Fills in the remaining options even when the minimum area is wrong; that one becomes 0 and the
// result is false. Negative numbers fail, and NaN does too, as it compares false with 0.
bool TOverlayForm::ReadGroupOptions(TOvGroupOptions& options) const {
    options = TOvGroupOptions();
    const bool ok =
        TryReadTypedFloat(edMinArea->text().toStdString(), options.MinArea) && options.MinArea >= 0;
    if (!ok) options.MinArea = 0;
    // A group without a choice gives -1, which is raised to the first mode.
    options.HullMode = std::max(0, rgHullMode->ItemIndex());
    if (Op == ovDissolve)
        options.GroupFields = CheckedItems(clbGroupFields);
    else if (Op == ovHull && !cbHullField->currentText().isEmpty())
        options.GroupFields = {cbHullField->currentText().toStdString()};
    return ok;
}

// Stops at the first error and leaves its text in message. A StartNo of 0 and an empty PointCode
// mean that the option is off, or that it was wrong; the return value tells which.
bool TOverlayForm::ReadPointOptions(TOvApplyOptions& options, std::string& message) const {
    options.StartNo = 0;
    options.PointCode.clear();
    message.clear();
    if (chkPtNo->isChecked()) {
        int64_t n = 0;
        // Zero is refused like a negative number, since 0 already stands for no start number.
        if (TryStrToInt64(Trim(edPtNo->text().toStdString()), n) && n > 0)
            options.StartNo = n;
        else
            message = "Hibás kezdő pontszám (pozitív egész szám).";
    }
    if (message.empty() && chkPtCode->isChecked()) {
        const std::string code = Trim(edPtCode->text().toStdString());
        const std::string table = VertexTable();
        TPointCodeInfo info;
        // The code is matched against the template only if the vertex table has a code group.
        // Without one, any code that isn't blank is accepted as typed.
        if (code.empty())
            message = "Adja meg az új pontok pontkódját.";
        else if (Doc && Doc->Template->HasPointCodeGroup(table) &&
                 !Doc->Template->MatchPointCode(table, code, info))
            message = "A(z) " + code + " pontkód ezen a pontrétegen érvénytelen.";
        else
            options.PointCode = code;
    }
    return message.empty();
}

// Overwrites the whole structure, so a caller sets its own values afterwards. A tolerance that is
// no number or lies outside 0 to 1 is replaced by 0.001 and reported as false, so the structure
// stays usable.
bool TOverlayForm::ReadApplyOptions(TOvApplyOptions& options) const {
    options = TOvApplyOptions();
    double tol = 0;
    const bool tolOk =
        TryStrToFloatInv(edTol->text().toStdString(), tol) && std::isfinite(tol) && tol >= 0 && tol <= 1;
    options.Tolerance = tolOk ? tol : 0.001;
    std::string message;
    const bool pointsOk = ReadPointOptions(options, message);
    options.InPlace = rbInPlace->isChecked() && OvOpAllowsInPlace(Op);
    options.TargetLayer = TargetLayer();
    // Deleting the inputs goes only with new objects on a target layer; in place, the tick is
    // ignored. The hull never deletes, even if the hidden boxes are ticked.
    options.DeleteInputs = !options.InPlace && chkDeleteInputs->isChecked() && Op != ovHull;
    options.DeletePoints = chkDeletePts->isChecked() && Op != ovHull;
    if (HasBFields()) options.BFields = CheckedItems(clbBFields);
    options.Numbering = HasNumbering() ? std::max(0, rgNumbering->ItemIndex()) : 0;
    // The text of a point error is dropped here; CheckInput calls ReadPointOptions on its own
    // first to get it.
    return tolOk && pointsOk;
}

// Tests the index and not the layer number, because -1 is a valid choice when the hull takes all
// layers. With the box ticked only selected objects are returned.
TMapObjArray TOverlayForm::InputObjects() const {
    if (!Doc || cbA->currentIndex() < 0) return {};
    return ObjectsOfLayerKinds(*Doc, ALayer(), chkASel->isChecked(), OvOpInputKinds(Op));
}

TMapObjArray TOverlayForm::OverlayObjects() const {
    if (!Doc || BLayer() < 0) return {};
    return ObjectsOfLayerKinds(*Doc, BLayer(), chkBSel->isChecked(), OvOverlayKinds(Op));
}

// Brings the enabled state of the dependent controls in line, then finds the first wrong input.
// The order of the tests decides which message the user sees when several inputs are wrong.
void TOverlayForm::CheckInput() {
    if (Filling || !Doc) return;
    // Cleared before anything else, so a failed check, or a preview that doesn't confirm, leaves
    // the dialog unable to accept.
    OkFlag = false;
    const TTemplate& t = *Doc->Template;
    edPtNo->setEnabled(chkPtNo->isChecked());
    edPtCode->setEnabled(chkPtCode->isChecked());
    btnPtCode->setEnabled(chkPtCode->isChecked() && t.HasPointCodeGroup(VertexTable()));
    cbTarget->setEnabled(rbTarget->isChecked());
    chkDeleteInputs->setEnabled(rbTarget->isChecked());
    // Index 2 is the hull mode that groups by field value; the other two modes don't need the
    // field box.
    cbHullField->setEnabled(rgHullMode->ItemIndex() == 2);
    const TLayerDef* dest = t.LayerByNo(DestLayer());
    TOvGroupOptions group;
    TOvApplyOptions apply;
    std::string pointMessage;
    std::string message;
    // A missing B layer is an error except for the union, which can work on the overlaps within A.
    // The A and B comparison asks for a real B layer first, as -1 on both sides is not a clash.
    // The point options are read before ReadApplyOptions, so once that one fails, only the
    // tolerance can be the cause.
    if (cbA->currentIndex() < 0)
        message = "Nincs bemeneti réteg.";
    else if (OvOpNeedsOverlay(Op) && BLayer() < 0 && Op != ovUnion)
        message = "Nincs átfedő réteg.";
    else if (BLayer() >= 0 && BLayer() == ALayer())
        message = "A bemeneti és az átfedő réteg nem lehet ugyanaz.";
    else if (!dest)
        message = "Nincs megfelelő célréteg.";
    else if (dest->locked)
        message = "A(z) " + dest->DisplayName() + " réteg zárolt.";
    else if (!ReadGroupOptions(group))
        message = "Hibás minimális terület (m², ≥ 0).";
    else if (!ReadPointOptions(apply, pointMessage))
        message = pointMessage;
    else if (!ReadApplyOptions(apply))
        message = "Hibás tűrés (m, 0 és 1 között).";
    else if (Op == ovHull && rgHullMode->ItemIndex() == 2 && cbHullField->currentText().isEmpty())
        message = "Válasszon mezőt a csoportosításhoz.";
    // With an error the preview isn't asked for, and the message takes the place of its text.
    // Otherwise the callback gets the form and decides on OkFlag, which is read right after it.
    if (!message.empty())
        lblInfo->setText(Q(message));
    else if (OnPreview)
        OnPreview(*this);
    btnOK->setEnabled(OkFlag);
}

// Layers, deletions, minimum area and tolerance are kept separately for each operation, the point
// options in common for all of them.
void TOverlayForm::SaveChoices() const {
    TDialogChoices& all = DialogChoices();
    TOverlayChoice& ch = all.Overlay[size_t(std::clamp(Op, 0, OvOpCount - 1))];
    ch.ALayer = ALayer();
    if (OvOpNeedsOverlay(Op)) ch.BLayer = BLayer();
    ch.TargetLayer = TargetLayer();
    ch.InPlace = rbInPlace->isChecked();
    ch.DeleteInputs = chkDeleteInputs->isChecked();
    ch.DeletePoints = chkDeletePts->isChecked();
    ch.MinArea = edMinArea->text().toStdString();
    ch.Tolerance = edTol->text().toStdString();
    all.OverlayPointNoOn = chkPtNo->isChecked();
    // Stored only while the option is on, so the number remembered earlier survives a run without
    // it. The point code is handled the same way.
    if (all.OverlayPointNoOn) all.OverlayPointNo = Trim(edPtNo->text().toStdString());
    all.OverlayPointCodeOn = chkPtCode->isChecked();
    if (all.OverlayPointCodeOn) all.OverlayPointCode = Trim(edPtCode->text().toStdString());
    // Prepare sets the numbering and hull choices for every operation, also where their panels are
    // hidden, so each is stored only by the operation it belongs to.
    if (Op == ovIntersection) all.OverlayNumbering = rgNumbering->ItemIndex();
    if (Op == ovHull) {
        all.OverlayHullMode = rgHullMode->ItemIndex();
        all.OverlayHullField = cbHullField->currentText().toStdString();
    }
    if (Op == ovDissolve) {
        all.OverlayDissolveFields.clear();
        // Each name is closed by a tab, the last one too; TabSeparated skips the empty end when
        // FillFieldLists reads the text back.
        for (const std::string& name : CheckedItems(clbGroupFields)) all.OverlayDissolveFields += name + "\t";
    }
}
