/*
 * Asks how to divide a segment or a whole object, into equal parts or by a part length, and allows
 * acceptance only when the input is valid and the preview yields something to create. Input
 * changes pass through InputChange to UpdateState, which resets NewCount, calls OnPreview and then
 * decides on the button from what the handler left in NewCount. PartCount and PartLength each give
 * 0 outside their own mode, so at most one of them is non-zero. The constructor does not run
 * UpdateState, so the first call comes from the form's user or the first change.
 */
#include "construct/fDivide.h"

#include "model/uText.h"
#include "ui/uDesignedSize.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TDivideForm::TDivideForm(QWidget* parent) : QDialog(parent) {
    setObjectName("DivideForm");
    setWindowTitle("Felosztás");
    auto* layout = new QVBoxLayout(this);
    lblObj = Named(new QLabel("Objektum:", this), "lblObj");
    QFont bold = lblObj->font();
    bold.setBold(true);
    lblObj->setFont(bold);
    lblObj->setWordWrap(true);
    layout->addWidget(lblObj);
    rgScope =
        Named(new TRadioGroup("Felosztandó", {"A kattintott szakasz", "A teljes objektum"}, this), "rgScope");
    rgScope->SetItemIndex(0);
    layout->addWidget(rgScope);
    rgMode =
        Named(new TRadioGroup("Felosztás módja", {"Egyenlő részekre", "Adott hosszanként"}, this), "rgMode");
    rgMode->SetItemIndex(0);
    layout->addWidget(rgMode);
    auto* grid = new QGridLayout;
    lblCount = Named(new QLabel("Részek száma:", this), "lblCount");
    edCount = Named(new QLineEdit("2", this), "edCount");
    lblLength = Named(new QLabel("Részhossz (m):", this), "lblLength");
    edLength = Named(new QLineEdit(this), "edLength");
    grid->addWidget(lblCount, 0, 0);
    grid->addWidget(edCount, 0, 1);
    grid->addWidget(lblLength, 1, 0);
    grid->addWidget(edLength, 1, 1);
    layout->addLayout(grid);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    // Reserves two lines, so a message that wraps once does not push the controls below it.
    lblInfo->setMinimumHeight(2 * lblInfo->fontMetrics().height());
    layout->addWidget(lblInfo);
    chkJoin = Named(new QCheckBox("Bekötés", this), "chkJoin");
    layout->addWidget(chkJoin);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = Named(new QPushButton("Pontok létrehozása", this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOK->isEnabled()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(rgScope, &TRadioGroup::ItemIndexChanged, this, [this] { InputChange(); });
    connect(rgMode, &TRadioGroup::ItemIndexChanged, this, [this] { InputChange(); });
    for (QLineEdit* e : {edCount, edLength})
        connect(e, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(chkJoin, &QCheckBox::toggled, this, [this] { InputChange(); });
    SetDesignedSize(this, QSize(440, 0));
}

bool TDivideForm::WholeObject() const {
    return rgScope->isEnabled() && rgScope->ItemIndex() == 1;
}

// Gives 0 for anything unusable: "1", "-3" and "abc" all return 0, "5" returns 5.
int32_t TDivideForm::PartCount() const {
    if (rgMode->ItemIndex() != 0) return 0;
    int32_t n = 0;
    if (!TryStrToInt(Trim(edCount->text().toStdString()), n)) return 0;
    return n > 1 ? n : 0;
}

double TDivideForm::PartLength() const {
    if (rgMode->ItemIndex() != 1) return 0;
    double v = 0;
    // Written as !(v > 0) so that NaN is refused along with zero and negative lengths.
    if (!TryReadTypedFloat(edLength->text().toStdString(), v) || !(v > 0)) return 0;
    return v;
}

bool TDivideForm::IsValid() const {
    return PartCount() >= 1 || PartLength() > 0;
}

// An OnPreview handler that writes to the controls would otherwise start UpdateState again from
// within itself.
void TDivideForm::InputChange() {
    if (!Updating) UpdateState();
}

void TDivideForm::UpdateState() {
    Updating = true;
    const bool byCount = rgMode->ItemIndex() == 0;
    lblCount->setEnabled(byCount);
    edCount->setEnabled(byCount);
    lblLength->setEnabled(!byCount);
    edLength->setEnabled(!byCount);
    // Cleared before the preview, so a count left from earlier input cannot enable the button.
    NewCount = 0;
    const bool valid = IsValid();
    if (!valid)
        lblInfo->setText(byCount ? "A részek száma legalább 2 legyen." : "Adjon meg pozitív részhosszt.");
    // Called for invalid input too, after the hint is set, so a handler can tell by IsValid and
    // may replace the text.
    if (OnPreview) OnPreview(*this);
    btnOK->setEnabled(valid && NewCount > 0);
    Updating = false;
}
