/*
 * Lets the user pick which of six limits switch a triangle off, and carries the choice between a
 * TTinCleanRules and the widgets. Prepare loads the rules, GetRules writes them back, and neither
 * keeps a copy in the form. The tick boxes decide through OptChange which fields can be edited,
 * while done lets OK through only if FormCloseQuery finds a ticked limit.
 */
#include "surface/fTinClean.h"

#include "ui/uButtonRow.h"
#include "ui/uDialogs.h"
#include "ui/uFloatSpinEdit.h"
#include "ui/uQtText.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <fmt/printf.h>

namespace {
// Shared by the constructor and Prepare, which may put the number of selected TINs in front of it.
const char* const InfoText =
    "A kikapcsolt háromszögek a hálóban maradnak; a Felület › TIN háromszögek visszakapcsolása mindet "
    "visszakapcsolja.";

// The decimals come first because QDoubleSpinBox rounds its range and value to them. The range
// starts at 0, so a negative limit cannot be entered.
QDoubleSpinBox* Spin(QWidget* parent, const char* name, int decimals, double step, double max) {
    auto* s = Named(new TFloatSpinEdit(parent), name);
    s->setDecimals(decimals);
    s->setSingleStep(step);
    s->setRange(0, max);
    return s;
}
} // namespace

TTinCleanForm::TTinCleanForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TinCleanForm");
    setWindowTitle("TIN tisztítás");
    auto* root = new QVBoxLayout(this);
    auto* grid = new QGridLayout();
    // Box and Field are references to the form's own pointer members, so the loop below fills
    // those members through the table. That works on const rows too, since the constness of a row
    // does not reach what its references refer to.
    struct TRow {
        QCheckBox*& Box;
        QDoubleSpinBox*& Field;
        const char* BoxName;
        const char* Caption;
        const char* FieldName;
        int Decimals;
        double Step;
        double Max;
    };
    // The smallest angle of a triangle cannot exceed 60 degrees, as the three add up to 180, hence
    // that maximum. Slope is in percent and may well pass 100, which is 45 degrees.
    const TRow rows[] = {
        {cbMinAngle, seMinAngle, "cbMinAngle",
         "Inaktiválás, ha a háromszög legkisebb belső szöge kisebb (fok):", "seMinAngle", 3, 0.5, 60},
        {cbMinArea, seMinArea, "cbMinArea",
         "Inaktiválás, ha a háromszög területe kisebb mint (m²):", "seMinArea", 3, 0.1, 1e9},
        {cbMaxArea, seMaxArea, "cbMaxArea",
         "Inaktiválás, ha a háromszög területe nagyobb mint (m²):", "seMaxArea", 3, 10, 1e9},
        {cbMinEdge, seMinEdge, "cbMinEdge",
         "Inaktiválás, ha a háromszögnek van ennél rövidebb oldala (m):", "seMinEdge", 3, 0.1, 1e6},
        {cbMaxEdge, seMaxEdge, "cbMaxEdge",
         "Inaktiválás, ha a háromszögnek van ennél hosszabb oldala (m):", "seMaxEdge", 3, 1, 1e6},
        {cbMaxSlope, seMaxSlope, "cbMaxSlope",
         "Inaktiválás, ha a háromszög meredeksége nagyobb mint (%):", "seMaxSlope", 1, 10, 1e6},
    };
    int r = 0;
    for (const TRow& row : rows) {
        row.Box = Named(new QCheckBox(row.Caption, this), row.BoxName);
        row.Field = Spin(this, row.FieldName, row.Decimals, row.Step, row.Max);
        // The caption belongs to the check box, so the number field would otherwise have no name
        // for a screen reader.
        row.Field->setAccessibleName(QString::fromUtf8(row.Caption));
        grid->addWidget(row.Box, r, 0);
        grid->addWidget(row.Field, r, 1);
        // OptChange touches the widgets of every row and the two switches below, so no box may be
        // ticked before the constructor has made them all.
        connect(row.Box, &QCheckBox::toggled, this, [this] { OptChange(); });
        ++r;
    }
    root->addLayout(grid);
    cbOnlyBorder = Named(new QCheckBox("Inaktiválás csak akkor, ha a háromszög a felület szélén van", this),
                         "cbOnlyBorder");
    cbRecursive = Named(
        new QCheckBox("Rekurzív tisztítás (a kikapcsoltak mögötti, szélre kerülő háromszögek is)", this),
        "cbRecursive");
    connect(cbOnlyBorder, &QCheckBox::toggled, this, [this] { OptChange(); });
    root->addWidget(cbOnlyBorder);
    root->addWidget(cbRecursive);
    lblWarn = Named(new QLabel("Figyelem! A tisztítás lyukakat okozhat a felületben!", this), "lblWarn");
    QFont bold = lblWarn->font();
    bold.setBold(true);
    lblWarn->setFont(bold);
    root->addWidget(lblWarn);
    lblInfo = Named(new QLabel(InfoText, this), "lblInfo");
    lblInfo->setWordWrap(true);
    root->addWidget(lblInfo);
    AddOkCancelRow(this, root, "Tisztítás", btnOK, btnCancel);
    // New check boxes are unticked and have sent no signal yet; this call brings the fields into
    // the matching disabled state.
    OptChange();
}

// The fields clamp and round what they are given, so GetRules may return a slightly different
// number: a smallest angle of 75 comes back as 60, and an area of 0.12345 as 0.123.
void TTinCleanForm::Prepare(const TTinCleanRules& rules, int32_t tinCount) {
    cbMinAngle->setChecked(rules.MinAngleOn);
    seMinAngle->setValue(rules.MinAngle);
    cbMinArea->setChecked(rules.MinAreaOn);
    seMinArea->setValue(rules.MinArea);
    cbMaxArea->setChecked(rules.MaxAreaOn);
    seMaxArea->setValue(rules.MaxArea);
    cbMinEdge->setChecked(rules.MinEdgeOn);
    seMinEdge->setValue(rules.MinEdge);
    cbMaxEdge->setChecked(rules.MaxEdgeOn);
    seMaxEdge->setValue(rules.MaxEdge);
    cbMaxSlope->setChecked(rules.MaxSlopeOn);
    seMaxSlope->setValue(rules.MaxSlope);
    cbOnlyBorder->setChecked(rules.BorderOnly);
    cbRecursive->setChecked(rules.Recursive);
    // The text is set in both cases, so a count left from an earlier call goes away when a single
    // TIN is prepared.
    lblInfo->setText(tinCount > 1 ? Q(fmt::sprintf("%d kijelölt TIN. ", tinCount)) + InfoText
                                  : QString(InfoText));
    OptChange();
}

// Disabled widgets are read as well. An unticked rule hands back its number, and Recursive keeps
// its tick without BorderOnly, so a later Prepare with these rules shows the same state.
void TTinCleanForm::GetRules(TTinCleanRules& rules) const {
    rules.MinAngleOn = cbMinAngle->isChecked();
    rules.MinAngle = seMinAngle->value();
    rules.MinAreaOn = cbMinArea->isChecked();
    rules.MinArea = seMinArea->value();
    rules.MaxAreaOn = cbMaxArea->isChecked();
    rules.MaxArea = seMaxArea->value();
    rules.MinEdgeOn = cbMinEdge->isChecked();
    rules.MinEdge = seMinEdge->value();
    rules.MaxEdgeOn = cbMaxEdge->isChecked();
    rules.MaxEdge = seMaxEdge->value();
    rules.MaxSlopeOn = cbMaxSlope->isChecked();
    rules.MaxSlope = seMaxSlope->value();
    rules.BorderOnly = cbOnlyBorder->isChecked();
    rules.Recursive = cbRecursive->isChecked();
}

// Disabling a field leaves its value alone, so ticking the box again brings the former number
// back.
void TTinCleanForm::OptChange() {
    seMinAngle->setEnabled(cbMinAngle->isChecked());
    seMinArea->setEnabled(cbMinArea->isChecked());
    seMaxArea->setEnabled(cbMaxArea->isChecked());
    seMinEdge->setEnabled(cbMinEdge->isChecked());
    seMaxEdge->setEnabled(cbMaxEdge->isChecked());
    seMaxSlope->setEnabled(cbMaxSlope->isChecked());
    // The recursive switch concerns triangles that come to the edge once those before them are
    // off, so it is offered together with the border switch.
    cbRecursive->setEnabled(cbOnlyBorder->isChecked());
}

bool TTinCleanForm::FormCloseQuery() {
    // The border and recursive switches are left out on purpose: they only qualify the six limits
    // and select no triangle by themselves.
    for (const QCheckBox* b : {cbMinAngle, cbMinArea, cbMaxArea, cbMinEdge, cbMaxEdge, cbMaxSlope})
        if (b->isChecked()) return true;
    MessageDlg(this, "Jelöljön be legalább egy szabályt.", mtError, mbOK);
    return false;
}

// A refused OK returns before the base call, so the form stays open with its ticks; a cancel
// closes whatever is ticked.
void TTinCleanForm::done(int r) {
    if (r == QDialog::Accepted && !FormCloseQuery()) return;
    QDialog::done(r);
}
