/*
 * Collects what to place, where, at what angle and on which layer, and keeps OK disabled until the
 * inputs hold together. Setup loads the fields from the file-wide Remembered record and the given
 * map; RememberInputs writes them back when the caller asks. Every input signal ends in Validate,
 * which checks the fields in turn and then leaves the verdict to OnPreview. The caller sets
 * OnPreview, calls Setup, and then needs a Validate call to bring the message and the OK button up
 * to date.
 */
#include "app/fSymbolize.h"

#include "data/uTemplateCatalog.h"
#include "model/uSymbolize.h"
#include "model/uText.h"
#include "ui/uDesignedSize.h"
#include "ui/uRadioGroup.h"
#include "ui/uSymbolField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The inputs carried from one dialog to the next. PlaceMode and Kind are radio button indexes. The
// angle is kept as typed text, so it returns exactly as the user left it.
struct TSymbolizeInputs {
    std::string SymbolId;
    int PlaceMode = 0;
    int Kind = 0;
    std::string AngleText = "0";
    bool AutoRotate = true;
    bool SkipDup = true;
    int32_t LayerNo = -1; // none
};
TSymbolizeInputs Remembered;

QString U(const char* s) {
    return QString::fromUtf8(s);
}
} // namespace

void ForgetSymbolizeInputs() {
    Remembered = TSymbolizeInputs{};
}

TSymbolizeForm::TSymbolizeForm(QWidget* parent) : QDialog(parent) {
    setObjectName("SymbolizeForm");
    setWindowTitle(U("Jelkulcsozás"));
    SetDesignedSize(this, QSize(540, 444));
    lblHead = new QLabel(U("Objektumok:"), this);
    lblHead->setObjectName("lblHead");
    QFont bold = lblHead->font();
    bold.setBold(true);
    lblHead->setFont(bold);
    lblSymbol = new QLabel(U("Jelkulcs:"), this);
    lblSymbol->setObjectName("lblSymbol");
    edSymbol = new QLineEdit(this);
    edSymbol->setObjectName("edSymbol");
    edSymbol->setToolTip(
        U("Választás kereső ablakban: kattintás, F4, ill. a kód / név begépelése (pl. 12, Enter)"));
    rgPlace = new TRadioGroup(U("Hely"),
                              {U("A kijelölt pontokon és a vonalláncok / poligonok töréspontjain"),
                               U("A vonalláncok / poligonok szakaszainak felezőpontjain")},
                              this);
    rgPlace->setObjectName("rgPlace");
    rgKind = new TRadioGroup(
        U("Jelkulcs módja (pontokon)"),
        {U("Új jelkulcs objektum a ponton (forgatható)"), U("A pont saját jelkulcsa (irány nélkül)")}, this);
    rgKind->setObjectName("rgKind");
    lblAngle = new QLabel(U("Forgatási szög (fok, K-től balra forgatva):"), this);
    lblAngle->setObjectName("lblAngle");
    edAngle = new QLineEdit(this);
    edAngle->setObjectName("edAngle");
    btnMeasure = new QPushButton(U("Lemér"), this);
    btnMeasure->setObjectName("btnMeasure");
    btnMeasure->setToolTip(
        U("Az ablak bezárul: kattintson két pontra (vagy egy vonalra) a térképen; utána az "
          "ablak újra megnyílik"));
    chkAutoRotate =
        new QCheckBox(U("Felezőpontokon a szakasz irányába forgatva (a megadott szög ehhez adódik)"), this);
    chkAutoRotate->setObjectName("chkAutoRotate");
    lblLayer = new QLabel(U("Réteg:"), this);
    lblLayer->setObjectName("lblLayer");
    cbLayer = new QComboBox(this);
    cbLayer->setObjectName("cbLayer");
    cbLayer->setMaxVisibleItems(30);
    chkSkipDup = new QCheckBox(U("Ahol már van ugyanilyen jelkulcs, oda nem kerül újabb"), this);
    chkSkipDup->setObjectName("chkSkipDup");
    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    btnCancel = new QPushButton(U("Mégse"), this);
    btnCancel->setObjectName("btnCancel");
    btnOK = new QPushButton(U("Létrehozás"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblHead);
    auto* symbolRow = new QHBoxLayout;
    symbolRow->addWidget(lblSymbol);
    symbolRow->addWidget(edSymbol, 1);
    layout->addLayout(symbolRow);
    layout->addWidget(rgPlace);
    layout->addWidget(rgKind);
    auto* angleRow = new QHBoxLayout;
    angleRow->addWidget(lblAngle);
    angleRow->addWidget(edAngle, 1);
    angleRow->addWidget(btnMeasure);
    layout->addLayout(angleRow);
    layout->addWidget(chkAutoRotate);
    auto* layerRow = new QHBoxLayout;
    layerRow->addWidget(lblLayer);
    layerRow->addWidget(cbLayer, 1);
    layout->addLayout(layerRow);
    layout->addWidget(chkSkipDup);
    layout->addWidget(lblInfo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);

    // One handler serves all inputs, because a change in one can enable or disable others and
    // alter the preview.
    auto change = [this] { InputChange(); };
    connect(edSymbol, &QLineEdit::textChanged, this, change);
    connect(rgPlace, &TRadioGroup::ItemIndexChanged, this, change);
    connect(rgKind, &TRadioGroup::ItemIndexChanged, this, change);
    connect(edAngle, &QLineEdit::textChanged, this, change);
    connect(chkAutoRotate, &QCheckBox::toggled, this, change);
    connect(cbLayer, &QComboBox::currentIndexChanged, this, change);
    connect(chkSkipDup, &QCheckBox::toggled, this, change);
    connect(btnMeasure, &QPushButton::clicked, this, [this] { btnMeasureClick(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TSymbolizeForm::Setup(TMapDoc* map) {
    // Filling the fields fires their change signals. While Loading is set Validate returns at
    // once, so OnPreview never sees a half-filled dialog.
    Loading = true;
    Map = map;
    const TTemplate* t = map ? map->Template.get() : nullptr;
    AttachSymbolField(edSymbol, t, "", false);
    SetSymbolFieldById(edSymbol, Remembered.SymbolId);
    // The remembered id may be empty or belong to another map's template. If the field then
    // resolves to no symbol, the first one in sorted order is taken; a template without symbols
    // leaves the field unresolved and Validate asks for a choice.
    if (!SymbolFieldSymbol(edSymbol) && t) {
        const TSymbolArray sorted = t->SortedSymbols();
        if (!sorted.empty()) SetSymbolFieldSymbol(edSymbol, sorted.front());
    }
    rgPlace->SetItemIndex(Remembered.PlaceMode);
    rgKind->SetItemIndex(Remembered.Kind);
    edAngle->setText(QString::fromStdString(Remembered.AngleText));
    chkAutoRotate->setChecked(Remembered.AutoRotate);
    chkSkipDup->setChecked(Remembered.SkipDup);
    cbLayer->clear();
    if (t)
        for (const TLayerListItem& item : LayersOfGeometry(*t, {lgSymbol, lgAny}))
            cbLayer->addItem(QString::fromStdString(item.Text), item.No);
    // The layer is looked up by number, not by row, since another map can list other layers. With
    // layers 3 and 7 in the box, a remembered 5 and active layer 7, the first search gives -1 and
    // the second gives row 1. If neither is listed the first row is used, and an empty box stays
    // at -1.
    int index = cbLayer->findData(Remembered.LayerNo);
    if (index < 0 && map) index = cbLayer->findData(map->ActiveLayer);
    if (index < 0 && cbLayer->count() > 0) index = 0;
    cbLayer->setCurrentIndex(index);
    Loading = false;
}

void TSymbolizeForm::RememberInputs() {
    Remembered.SymbolId = SymbolId();
    Remembered.PlaceMode = PlaceMode();
    Remembered.Kind = rgKind->ItemIndex() < 0 ? 0 : rgKind->ItemIndex();
    Remembered.AngleText = edAngle->text().toStdString();
    Remembered.AutoRotate = chkAutoRotate->isChecked();
    Remembered.SkipDup = chkSkipDup->isChecked();
    // With no layer to choose from, the earlier number is kept, so it can be found again in a map
    // that has it.
    if (TargetLayer() != -1) Remembered.LayerNo = TargetLayer();
}

std::string TSymbolizeForm::SymbolId() const {
    return SymbolFieldId(edSymbol);
}

int TSymbolizeForm::PlaceMode() const {
    return rgPlace->ItemIndex() < 0 ? 0 : rgPlace->ItemIndex();
}

bool TSymbolizeForm::SetsOwnSymbol() const {
    // The kind only counts for points. If the second kind is still selected when the place
    // switches to segment midpoints, this returns false and new symbol objects with angle and
    // layer apply.
    return PlaceMode() == 0 && rgKind->ItemIndex() == 1;
}

bool TSymbolizeForm::ReadAngle(double& angle) const {
    const std::string text = edAngle->text().toStdString();
    if (Trim(text).empty()) {
        angle = 0;
        return true;
    }
    return ParseDecimalComma(text, angle);
}

int32_t TSymbolizeForm::TargetLayer() const {
    return cbLayer->currentIndex() < 0 ? -1 : cbLayer->currentData().toInt();
}

void TSymbolizeForm::Validate() {
    if (Loading) return;
    // Ok starts false on each run and only OnPreview can set it. A failed check, or no OnPreview
    // at all, therefore leaves the OK button disabled.
    Ok = false;
    const bool ownSymbol = SetsOwnSymbol();
    rgKind->setEnabled(PlaceMode() == 0);
    // A point's own symbol has no direction and needs no target layer, so these inputs are
    // switched off and the layer check below is skipped for it.
    edAngle->setEnabled(!ownSymbol);
    btnMeasure->setEnabled(!ownSymbol);
    cbLayer->setEnabled(!ownSymbol);
    chkAutoRotate->setEnabled(PlaceMode() == 1);
    double angle = 0;
    const TTemplate* t = Map ? Map->Template.get() : nullptr;
    if (!t || !SymbolFieldSymbol(edSymbol))
        lblInfo->setText(U("Válasszon jelkulcsot."));
    else if (!ReadAngle(angle))
        lblInfo->setText(U("Hibás forgatási szög (fok)."));
    else if (!ownSymbol && TargetLayer() == -1)
        lblInfo->setText(U("Nincs jelkulcsot fogadó réteg."));
    else {
        // The text is cleared first so that an old error does not linger and OnPreview can write
        // its own message.
        lblInfo->clear();
        if (OnPreview) OnPreview(*this);
    }
    btnOK->setEnabled(Ok);
}

void TSymbolizeForm::InputChange() {
    Validate();
}

void TSymbolizeForm::btnMeasureClick() {
    // Closes the dialog with a code that differs from both accept and reject, so the caller can
    // tell a measuring request from OK and Cancel. Fields are not saved here; they come back in a
    // later Setup only if RememberInputs was called.
    done(SymbolizeMeasureResult);
}
