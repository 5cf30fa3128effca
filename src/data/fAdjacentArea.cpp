/*
 * Asks on which side a new sheet joins the current one and how far the two overlap. An arrow
 * button is both choice and confirmation: Choose records the side in the hidden radio group and
 * clicks the hidden OK button, whose handler closes the dialog once the typed values can be read.
 * ShowAdjacentAreaDialog fills the form from its arguments and writes the results back only after
 * that.
 */
#include "data/fAdjacentArea.h"

#include "ui/uButtonRow.h"
#include "ui/uDialogs.h"
#include "ui/uFloatSpinEdit.h"
#include "ui/uTypedBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QPushButton* Arrow(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    // Its designed size, or its arrow's in the font in use.
    b->setFixedSize(QSize(36, 32).expandedTo(b->sizeHint()));
    return b;
}
} // namespace

TAdjacentAreaForm::TAdjacentAreaForm(QWidget* parent) : QDialog(parent) {
    setObjectName("AdjacentAreaForm");
    setWindowTitle("Csatlakozó nyomtatási terület");
    auto* root = new QVBoxLayout(this);

    // The side is kept in a hidden radio group; the arrows choose it.
    rgSide = new QGroupBox("Az új lap helye", this);
    rgSide->setObjectName("rgSide");
    auto* sides = new QVBoxLayout(rgSide);
    // The order fixes the side numbers: SideIndex returns the position here, and the arrow
    // handlers pass 0 to 3 to match.
    const char* names[] = {"jobbra", "balra", "fent", "lent"};
    for (int i = 0; i < 4; ++i) {
        rbSide[i] = new QRadioButton(QString::fromUtf8(names[i]), rgSide);
        sides->addWidget(rbSide[i]);
    }
    // One button is checked from the start; as radio buttons of one parent they exclude each
    // other, so checking another clears it.
    rbSide[0]->setChecked(true);
    rgSide->hide();
    root->addWidget(rgSide);

    Label1 = new QLabel("Az új lap helye:", this);
    Label1->setObjectName("Label1");
    root->addWidget(Label1);
    auto* arrows = new QGridLayout();
    btnUp = Arrow(this, "btnUp", "▲");
    btnDown = Arrow(this, "btnDown", "▼");
    btnRight = Arrow(this, "btnRight", "▶");
    btnLeft = Arrow(this, "btnLeft", "◀");
    arrows->addWidget(btnUp, 0, 1);
    arrows->addWidget(btnLeft, 1, 0);
    arrows->addWidget(btnRight, 1, 2);
    arrows->addWidget(btnDown, 2, 1);
    root->addLayout(arrows);

    auto* overlap = new QHBoxLayout();
    lblOverlap = new QLabel("Átfedés:", this);
    lblOverlap->setObjectName("lblOverlap");
    seOverlap = new TFloatSpinEdit(this);
    seOverlap->setObjectName("seOverlap");
    seOverlap->setDecimals(1);
    // The same limits serve both units: up to 50 % or 50 cm, which is 500 mm.
    seOverlap->setRange(0, 50);
    seOverlap->setValue(5);
    lblOverlap->setBuddy(seOverlap);
    seOverlap->setToolTip("A két lap közös sávja (a lap méretének százaléka, vagy cm a papíron)");
    cbUnit = new QComboBox(this);
    cbUnit->setObjectName("cbUnit");
    // ShowAdjacentAreaDialog relies on this order: index 0 is the percentage. Changing the unit
    // leaves the number as it is.
    cbUnit->addItems({"%", "cm"});
    overlap->addWidget(lblOverlap);
    overlap->addWidget(seOverlap);
    overlap->addWidget(cbUnit);
    root->addLayout(overlap);

    auto* buttons = new QHBoxLayout();
    btnOK = new QPushButton("OK", this);
    btnOK->setObjectName("btnOK");
    btnOK->hide();
    btnCancel = new QPushButton("Mégse", this);
    btnCancel->setObjectName("btnCancel");
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    // Only a side button makes the new area: Enter in the overlap box presses none.
    NoAutoDefaultButtons(this);

    connect(btnUp, &QPushButton::clicked, this, [this] { btnUpClick(); });
    connect(btnDown, &QPushButton::clicked, this, [this] { btnDownClick(); });
    connect(btnRight, &QPushButton::clicked, this, [this] { btnRightClick(); });
    connect(btnLeft, &QPushButton::clicked, this, [this] { btnLeftClick(); });
    // When the typed text cannot be read the dialog stays open, with the chosen side already set.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (TypedBoxesRead(this)) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

int32_t TAdjacentAreaForm::SideIndex() const {
    for (int32_t i = 0; i < 4; ++i)
        if (rbSide[i]->isChecked()) return i;
    return 0;
}

void TAdjacentAreaForm::SetSideIndex(int32_t side) {
    rbSide[std::clamp(side, 0, 3)]->setChecked(true);
}

void TAdjacentAreaForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TAdjacentAreaForm::FormShow() {
    btnCancel->setFocus();
}

// The side has to be set first, because click() runs the OK handler at once and may close the
// dialog.
void TAdjacentAreaForm::Choose(int32_t side) {
    SetSideIndex(side);
    btnOK->click();
}

void TAdjacentAreaForm::btnRightClick() {
    Choose(0);
}
void TAdjacentAreaForm::btnLeftClick() {
    Choose(1);
}
void TAdjacentAreaForm::btnUpClick() {
    Choose(2);
}
void TAdjacentAreaForm::btnDownClick() {
    Choose(3);
}

bool ShowAdjacentAreaDialog(int32_t& side, double& overlap, bool& percent) {
    TAdjacentAreaForm form(QApplication::activeWindow());
    form.SetSideIndex(side);
    form.cbUnit->setCurrentIndex(percent ? 0 : 1);
    // Millimetres are shown as centimetres: 25 comes up as 2.5 and returns as 25. The box holds
    // one decimal, so 12.34 mm returns as 12 even when nothing is edited.
    form.seOverlap->setValue(percent ? overlap : overlap / 10);
    if (ExecModal(form) != mrOK) return false;
    side = form.SideIndex();
    // The unit is read before the value, since the factor must follow the unit chosen on closing,
    // not the one passed in.
    percent = form.cbUnit->currentIndex() == 0;
    overlap = form.seOverlap->value() * (percent ? 1 : 10);
    return true;
}
