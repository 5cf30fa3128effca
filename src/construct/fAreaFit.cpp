/*
 * Runs the dialog for fitting polygons to given areas, leaving the calculation to callbacks. A
 * change of mode, total or grid cell leads to Recompute, where OnRecompute does the work and
 * writes its results back into the controls. Those writes raise the same signals as typing, so the
 * Filling flag makes the handlers ignore them. ResultCount, set by the callback, decides whether
 * OK is enabled.
 */
#include "construct/fAreaFit.h"

#include "construct/fPolyOrtho.h"
#include "ui/uButtonRow.h"
#include "ui/uQtText.h"
#include "ui/uStringGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Holds the filling flag for one write of the controls; nested writes keep the outer one.
class TFillingScope {
public:
    // Was takes the old value before the flag is raised. If a reset holds the flag and a nested
    // scope ends, the flag returns to true, not false, and the outer writes stay covered.
    explicit TFillingScope(bool& flag) : Flag(flag), Was(flag) { Flag = true; }
    ~TFillingScope() { Flag = Was; }
    // A copy would restore the flag a second time, possibly too early.
    TFillingScope(const TFillingScope&) = delete;
    TFillingScope& operator=(const TFillingScope&) = delete;

private:
    bool& Flag;
    bool Was;
};

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
// of them.
QPushButton* Button(QWidget* parent, const char* caption, const char* name) {
    auto* b = Named(new QPushButton(caption, parent), name);
    b->setAutoDefault(false);
    return b;
}

} // namespace

TAreaFitForm::TAreaFitForm(QWidget* parent) : QDialog(parent) {
    setObjectName("AreaFitForm");
    setWindowTitle("Területre állás");
    auto* layout = new QVBoxLayout(this);
    lblHead = MakeHeadLabel(this);
    const QFont bold = lblHead->font();
    layout->addWidget(lblHead);

    rbManual = Named(new QRadioButton("Területek kézi megadása", this), "rbManual");
    rbManual->setChecked(true);
    layout->addWidget(rbManual);
    auto* total = new QHBoxLayout;
    rbTotal = Named(new QRadioButton("Összterület megadása:", this), "rbTotal");
    rbTotal->setToolTip("Több poligonnál: a megadott összterület a jelenlegi területek arányában oszlik meg");
    total->addWidget(rbTotal);
    edTotal = Named(new QLineEdit(this), "edTotal");
    edTotal->setEnabled(false);
    total->addWidget(edTotal);
    lblTotalUnit = Named(new QLabel("m²", this), "lblTotalUnit");
    total->addWidget(lblTotalUnit);
    total->addStretch();
    layout->addLayout(total);

    Grid = Named(new TStringGridView(this), "Grid");
    Grid->Model()->Reset({"Poligon", "Terület (m²)", "Új terület (m²)", "Eltolás (m)", "Mozgó pont",
                          "Max. elmozdulás (m)", "Megjegyzés"},
                         {});
    // The new area is the one column open to typing; UpdateMode locks it as well in total mode.
    for (int c = colPoly; c <= colMsg; ++c) Grid->Model()->SetColumnReadOnly(c, c != colNewArea);
    Grid->setMinimumSize(760, 180);
    layout->addWidget(Grid, 1);
    lblSum = Named(new QLabel(this), "lblSum");
    lblSum->setFont(bold);
    layout->addWidget(lblSum);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    lblFixed = Named(new QLabel("Nem mozdítható pontok: nincs", this), "lblFixed");
    layout->addWidget(lblFixed);

    auto* buttons = new QHBoxLayout;
    btnReset = Button(this, "Alapértékek visszaállítása", "btnReset");
    btnReset->setToolTip(
        "Kézi megadás, az új területek és az összterület a jelenlegi (geometriából számított) értékek");
    buttons->addWidget(btnReset);
    btnFixed = Button(this, "Nem mozdítható pontok kijelölése", "btnFixed");
    btnFixed->setToolTip("Az ablak bezárul: kattintson a térképen a nem mozduló pontokra (újra kattintva: "
                         "törlés), majd Enter / jobb gomb; a rögzített végpontú oldalak helyben maradnak, a "
                         "többi tolódik");
    buttons->addWidget(btnFixed);
    buttons->addStretch();
    btnCancel = Button(this, "Mégse", "btnCancel");
    buttons->addWidget(btnCancel);
    // Not the default button: Enter belongs to the cell editor.
    btnOK = Button(this, "Területre állítás", "btnOK");
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);
    NoAutoDefaultButtons(this);

    // clicked comes from the user and not from setChecked, so code that switches the mode must
    // call UpdateMode itself.
    connect(rbManual, &QRadioButton::clicked, this, [this] { ModeChange(); });
    connect(rbTotal, &QRadioButton::clicked, this, [this] { ModeChange(); });
    connect(edTotal, &QLineEdit::textChanged, this, [this] { TotalChange(); });
    connect(Grid->Model(), &QAbstractItemModel::dataChanged, this, [this] { GridEditingDone(); });
    connect(btnReset, &QPushButton::clicked, this, [this] { btnResetClick(); });
    // Closes with a result of its own, so the caller can tell picking points from accepting or
    // cancelling.
    connect(btnFixed, &QPushButton::clicked, this, [this] { done(mrPickFixedPoints); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOK->isEnabled()) accept();
    });
}

void TAreaFitForm::Recompute() {
    // Zeroed first, so OK stays disabled when there is no callback or it reports no result.
    ResultCount = 0;
    if (OnRecompute) {
        // Without the flag, a cell written by the callback would raise dataChanged, and
        // GridEditingDone would start Recompute again from inside itself.
        TFillingScope filling(Filling);
        OnRecompute(*this);
    }
    btnOK->setEnabled(ResultCount > 0);
}

// Exactly one input is open at a time: the total field in total mode, the new-area column in
// manual mode.
void TAreaFitForm::UpdateMode() {
    const bool total = rbTotal->isChecked();
    edTotal->setEnabled(total);
    Grid->Model()->SetColumnReadOnly(colNewArea, total);
}

void TAreaFitForm::ModeChange() {
    if (Filling) return;
    UpdateMode();
    Recompute();
}

void TAreaFitForm::TotalChange() {
    // In manual mode the total is not an input, so a change to its text needs no recomputation.
    if (Filling || !rbTotal->isChecked()) return;
    Recompute();
}

void TAreaFitForm::GridEditingDone() {
    if (Filling) return;
    Recompute();
}

void TAreaFitForm::btnResetClick() {
    {
        // The typed text of an open editor would otherwise land after the reset.
        TFillingScope filling(Filling);
        // False discards the open editor's text, and this must happen before OnReset writes the
        // fresh values.
        Grid->CloseCellEditor(false);
        if (OnReset) OnReset(*this);
    }
    // OnReset may have switched the radio buttons without a clicked signal, so the input state is
    // matched to them before the single Recompute.
    UpdateMode();
    Recompute();
}
