/*
 * Collects the options for drawing parallels and shows the verdict of a preview made elsewhere. A
 * change in an input goes through InputChange to UpdateControls, which adjusts the controls, calls
 * OnPreview and enables OK from Valid and the layer choice. The Updating flag holds back that path
 * while code sets several controls at once. FillPointLayers and RestoreState run under it and do
 * not refresh, so the caller has to call UpdateControls after them. While a through point is
 * picked on the map, SaveState and RestoreState carry the inputs from one showing of the dialog to
 * the next.
 */
#include "construct/fParallel.h"
#include "construct/fPolyOrtho.h"

#include "model/uSymbolize.h"
#include "model/uText.h"
#include "platform/uDialogChoices.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"
#include "ui/uTypedBox.h"
#include "ui/uWindowPos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

TParallelForm::TParallelForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ParallelForm");
    setWindowTitle("Párhuzamos");
    auto* layout = new QVBoxLayout(this);
    lblBase = MakeHeadLabel(this, "lblBase");
    layout->addWidget(lblBase);
    rgScope = Named(new TRadioGroup("Párhuzamos",
                                    {"A kattintott szakasszal (azonos hosszú vonal)",
                                     "A teljes objektummal (vonallánc / poligon párhuzamos másolata)"},
                                    this),
                    "rgScope");
    rgScope->SetItemIndex(0);
    layout->addWidget(rgScope);

    auto* grid = new QGridLayout;
    rbDist = Named(new QRadioButton("Távolságra (m, + bal, − jobb):", this), "rbDist");
    rbDist->setChecked(true);
    edDist = Named(new QLineEdit(this), "edDist");
    chkBoth = Named(new QCheckBox("mindkét oldalra", this), "chkBoth");
    grid->addWidget(rbDist, 0, 0);
    grid->addWidget(edDist, 0, 1);
    grid->addWidget(chkBoth, 0, 2);
    rbPoint = Named(new QRadioButton("Ponton át:", this), "rbPoint");
    lblPoint = Named(new QLabel("nincs választott pont", this), "lblPoint");
    btnPickPoint = Named(new QPushButton("Pont választása a térképen", this), "btnPickPoint");
    btnPickPoint->setToolTip(
        "Az ablak bezárul: kattintson a térképen a pontra, amelyen át a párhuzamos halad "
        "(Esc / Enter / jobb gomb: vissza változtatás nélkül)");
    // A push button in a dialog is auto-default and would take over Enter once focused; switching
    // that off here and on btnCancel keeps Enter with btnOK.
    btnPickPoint->setAutoDefault(false);
    grid->addWidget(rbPoint, 1, 0);
    grid->addWidget(lblPoint, 1, 1);
    grid->addWidget(btnPickPoint, 1, 2);
    lblLayer = Named(new QLabel("Az új objektum rétege:", this), "lblLayer");
    cbLayer = Named(new QComboBox(this), "cbLayer");
    grid->addWidget(lblLayer, 2, 0);
    grid->addWidget(cbLayer, 2, 1, 1, 2);
    chkPointsOnly = Named(new QCheckBox("Csak pontok (vonal / poligon nélkül)", this), "chkPointsOnly");
    chkPointsOnly->setToolTip("Csak a párhuzamos töréspontjai jönnek létre, a megadott pontrétegen (a már "
                              "meglévő pontok helyén nem keletkezik új)");
    grid->addWidget(chkPointsOnly, 3, 0, 1, 3);
    lblPointLayer = Named(new QLabel("Az új pontok rétege:", this), "lblPointLayer");
    cbPointLayer = Named(new QComboBox(this), "cbPointLayer");
    grid->addWidget(lblPointLayer, 4, 0);
    grid->addWidget(cbPointLayer, 4, 1, 1, 2);
    auto* count = Named(new QLabel("Darab:", this), "lblCount");
    seCount = Named(new TIntSpinEdit(this), "seCount");
    // The range is set before the value; the lower limit of 1 means Count never returns zero.
    seCount->setRange(1, 100);
    seCount->setValue(1);
    count->setBuddy(seCount);
    grid->addWidget(count, 5, 0);
    grid->addWidget(seCount, 5, 1);
    auto* z = Named(new QLabel("Magassági eltolás darabonként (m):", this), "lblZ");
    edZ = Named(new QLineEdit(this), "edZ");
    edZ->setToolTip("Üresen a töréspontok magasság nélkül jönnek létre; 0: az eredeti vonal magassága");
    grid->addWidget(z, 6, 0);
    grid->addWidget(edZ, 6, 1);
    layout->addLayout(grid);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    lblInfo->setMinimumWidth(420);
    layout->addWidget(lblInfo);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnCancel);
    btnOK = Named(new QPushButton("Létrehozás", this), "btnOK");
    btnOK->setDefault(true);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);

    // The signals are connected last, so the starting values set above do not run InputChange
    // while later controls do not exist yet.
    connect(rgScope, &TRadioGroup::ItemIndexChanged, this, [this] { InputChange(); });
    // The two buttons change together: one signal is enough.
    connect(rbDist, &QRadioButton::toggled, this, [this] { InputChange(); });
    for (QLineEdit* e : {edDist, edZ}) connect(e, &QLineEdit::textChanged, this, [this] { InputChange(); });
    for (QCheckBox* b : {chkBoth, chkPointsOnly})
        connect(b, &QCheckBox::toggled, this, [this] { InputChange(); });
    for (QComboBox* b : {cbLayer, cbPointLayer})
        connect(b, &QComboBox::currentIndexChanged, this, [this] { InputChange(); });
    connect(seCount, &QSpinBox::valueChanged, this, [this] { InputChange(); });
    // Closes with a result of its own, different from accepted (1) and rejected (0), so the caller
    // can tell a pick request from a decision.
    connect(btnPickPoint, &QPushButton::clicked, this, [this] { done(mrPickThrough); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // Besides the state of the button, TypedBoxesRead must agree before the dialog is
        // accepted; otherwise it stays open.
        if (btnOK->isEnabled() && TypedBoxesRead(this)) accept();
    });
}

// A disabled group counts as the clicked segment, even if its second item is still selected.
bool TParallelForm::WholeScope() const {
    return rgScope->isEnabled() && rgScope->ItemIndex() == 1;
}

bool TParallelForm::ThroughMode() const {
    return rbPoint->isChecked();
}

bool TParallelForm::Both() const {
    return chkBoth->isChecked();
}

int32_t TParallelForm::Count() const {
    return seCount->value();
}

// The sign is kept, since it tells the side: -2.5 passes because its size is 2.5, while 0 is
// refused. A refused near-zero number has already been written to value, so go by the return value
// and not by value.
bool TParallelForm::ReadDistance(double& value) const {
    return ParseDecimalComma(edDist->text().toStdString(), value) && std::fabs(value) > 1e-6;
}

// An empty or blank field is valid and means new vertices without height, whereas a typed 0 means
// the height of the base line. Both give value 0, so given is what separates them.
bool TParallelForm::ReadZStep(double& value, bool& given) const {
    value = 0;
    given = !Trim(edZ->text().toStdString()).empty();
    return !given || ParseDecimalComma(edZ->text().toStdString(), value);
}

// The item data holds the layer number, not the position in the list. An empty selection has no
// data, and toInt would turn that into 0, which is why it is answered with -1 first.
int32_t TParallelForm::ObjectLayer() const {
    return cbLayer->currentIndex() >= 0 ? cbLayer->currentData().toInt() : -1;
}

int32_t TParallelForm::PointLayer() const {
    return cbPointLayer->currentIndex() >= 0 ? cbPointLayer->currentData().toInt() : -1;
}

bool TParallelForm::PointsOnly() const {
    return chkPointsOnly->isChecked();
}

void TParallelForm::FillPointLayers(const std::vector<TLayerListItem>& layers, int32_t defaultLayer) {
    // Clearing and filling the box changes its current index, which would otherwise start a
    // preview on a half-filled list.
    Updating = true;
    cbPointLayer->clear();
    for (const TLayerListItem& l : layers) cbPointLayer->addItem(Q(l.Text), l.No);
    chkPointsOnly->setChecked(DialogChoices().ParallelPointsOnly);
    // The layer last used in the run comes first, then defaultLayer. If neither is in the list,
    // index stays -1, nothing is selected, and in points-only mode OK is disabled.
    int index = cbPointLayer->findData(DialogChoices().ParallelPointLayer);
    if (index < 0) index = cbPointLayer->findData(defaultLayer);
    cbPointLayer->setCurrentIndex(index);
    Updating = false;
}

void TParallelForm::SaveSessionDefaults() const {
    DialogChoices().ParallelPointsOnly = PointsOnly();
    // The layer is remembered just in points-only mode, where the user chooses it; otherwise
    // UpdateControls may have set it from the object layer. A missing selection does not overwrite
    // the earlier choice.
    if (PointsOnly() && PointLayer() >= 0) DialogChoices().ParallelPointLayer = PointLayer();
}

// Stores the raw texts, so half-typed or unreadable input comes back as it was, and layer numbers
// instead of list positions, so that a refilled list still finds them.
TParallelState TParallelForm::SaveState() const {
    TParallelState s;
    s.Valid = true;
    s.DistText = edDist->text().toStdString();
    s.Both = Both();
    s.ThroughMode = ThroughMode();
    s.PointsOnly = PointsOnly();
    s.Scope = rgScope->ItemIndex();
    s.ObjLayer = ObjectLayer();
    s.PointLayer = PointLayer();
    s.Count = Count();
    s.ZText = edZ->text().toStdString();
    // Its frame's corner, where move puts it back.
    const QPoint corner = WindowFrame(this).topLeft();
    s.Left = corner.x();
    s.Top = corner.y();
    return s;
}

// The layer boxes must be filled before this call, because the layers are looked up by number; one
// that is no longer listed leaves its box without a selection. Checking one radio button unchecks
// the other.
void TParallelForm::RestoreState(const TParallelState& s) {
    Updating = true;
    edDist->setText(Q(s.DistText));
    chkBoth->setChecked(s.Both);
    (s.ThroughMode ? rbPoint : rbDist)->setChecked(true);
    chkPointsOnly->setChecked(s.PointsOnly);
    rgScope->SetItemIndex(s.Scope);
    cbLayer->setCurrentIndex(cbLayer->findData(s.ObjLayer));
    cbPointLayer->setCurrentIndex(cbPointLayer->findData(s.PointLayer));
    seCount->setValue(s.Count);
    edZ->setText(Q(s.ZText));
    move(s.Left, s.Top);
    Updating = false;
}

void TParallelForm::UpdateControls() {
    // Setting cbPointLayer below fires its change signal, which would call this method again
    // without the flag.
    Updating = true;
    const bool dist = rbDist->isChecked(), pointsOnly = PointsOnly();
    edDist->setEnabled(dist);
    chkBoth->setEnabled(dist);
    lblPoint->setEnabled(!dist);
    lblLayer->setEnabled(!pointsOnly);
    cbLayer->setEnabled(!pointsOnly);
    lblPointLayer->setEnabled(pointsOnly);
    cbPointLayer->setEnabled(pointsOnly);
    // While objects are made, the point layer follows the object layer and its box is disabled; in
    // points-only mode the user's own choice is left alone.
    if (!pointsOnly && ObjectLayer() >= 0 && OnPointLayerFor)
        cbPointLayer->setCurrentIndex(cbPointLayer->findData(OnPointLayerFor(ObjectLayer())));
    btnOK->setText(pointsOnly ? "Pontok létrehozása" : "Létrehozás");
    Updating = false;
    // Cleared before the preview, so an earlier success cannot keep OK enabled when the callback
    // is unset or does not set Valid. Updating is already off here, so OnPreview must not change
    // the input controls, or it would start a nested pass.
    Valid = false;
    if (OnPreview) OnPreview(*this);
    // Just the layer for the current mode counts: a missing object layer does not block
    // points-only mode.
    const bool layer = (pointsOnly ? PointLayer() : ObjectLayer()) >= 0;
    btnOK->setEnabled(Valid && layer);
    // This has to follow the preview, which writes lblInfo. The line is added to the existing
    // text, so OnPreview must set that text afresh in each run or the lines would pile up.
    if (!layer)
        lblInfo->setText(lblInfo->text() + (pointsOnly ? "\nVálasszon réteget az új pontoknak."
                                                       : "\nVálasszon réteget az új objektumnak."));
}

void TParallelForm::InputChange() {
    if (!Updating) UpdateControls();
}
