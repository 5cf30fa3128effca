/*
 * Takes the angle tolerance and the largest shift for squaring polygons and polylines, and shows
 * the outcome in a grid that the owner fills. Both spin boxes lead through InputChange to
 * Recompute, which resets ResultCount, calls OnRecompute and enables btnOK by the count left
 * there. The constructor does not call Recompute, so the owner sets OnRecompute and then calls it
 * once before showing the dialog. MakeHeadLabel also serves the parallel dialog.
 */
#include "construct/fPolyOrtho.h"

#include "ui/uFloatSpinEdit.h"
#include "ui/uQtText.h"
#include "ui/uStringGrid.h"
#include "ui/uTypedBox.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QLabel* MakeHeadLabel(QWidget* parent, const char* name) {
    auto* label = Named(new QLabel(parent), name);
    // The font is copied, changed and set again, because a widget hands out its font as read-only;
    // size and family stay those of the label.
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setWordWrap(true);
    return label;
}

TPolyOrthoForm::TPolyOrthoForm(QWidget* parent) : QDialog(parent) {
    setObjectName("PolyOrthoForm");
    setWindowTitle("Poligon, vonallánc merőlegesítés");
    auto* layout = new QVBoxLayout(this);
    lblHead = MakeHeadLabel(this);
    layout->addWidget(lblHead);

    auto* form = new QFormLayout;
    lblTol = Named(new QLabel("Tűrés a derékszögtől (fok):", this), "lblTol");
    edTol = Named(new TFloatSpinEdit(this), "edTol");
    edTol->setRange(0.1, 45);
    edTol->setSingleStep(0.5);
    edTol->setDecimals(1);
    edTol->setValue(5);
    form->addRow(lblTol, edTol);
    lblMaxShift = Named(new QLabel("Legnagyobb elmozdulás (m, 0: nincs):", this), "lblMaxShift");
    edMaxShift = Named(new TFloatSpinEdit(this), "edMaxShift");
    // The range is widened before the value is set, since a spin box clamps to its current limits.
    // The lower limit 0 is a valid entry and means no shift limit, as the label says.
    edMaxShift->setRange(0, 1000);
    edMaxShift->setSingleStep(0.1);
    edMaxShift->setDecimals(3);
    edMaxShift->setValue(1);
    form->addRow(lblMaxShift, edMaxShift);
    layout->addLayout(form);

    Grid = Named(new TStringGridView(this), "Grid");
    Grid->Model()->Reset({"Objektum", "Derékszög", "Mozgó pont", "Max. elmozdulás (m)", "Megjegyzés"}, {});
    // The loop bound matches the five headings above; a new column needs both changed, or it would
    // not be made read-only here.
    for (int c = 0; c < 5; ++c) Grid->Model()->SetColumnReadOnly(c, true);
    Grid->setMinimumSize(620, 180);
    layout->addWidget(Grid, 1);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    lblFixed = Named(new QLabel("Nem mozdítható pontok: nincs", this), "lblFixed");
    layout->addWidget(lblFixed);

    auto* buttons = new QHBoxLayout;
    btnFixed = Named(new QPushButton("Nem mozdítható pontok kijelölése", this), "btnFixed");
    btnFixed->setToolTip("Az ablak bezárul: kattintson a térképen a nem mozduló pontokra (újra kattintva: "
                         "törlés), majd Enter / jobb gomb; a rájuk illeszkedő oldal körülöttük fordul el");
    btnFixed->setAutoDefault(false);
    buttons->addWidget(btnFixed);
    buttons->addStretch();
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    btnCancel->setAutoDefault(false);
    buttons->addWidget(btnCancel);
    btnOK = Named(new QPushButton("Merőlegesítés", this), "btnOK");
    btnOK->setDefault(true);
    buttons->addWidget(btnOK);
    layout->addLayout(buttons);

    // Connected after the starting values 5 and 1 are set, so those do not trigger a computation.
    connect(edTol, &QDoubleSpinBox::valueChanged, this, [this] { InputChange(); });
    connect(edMaxShift, &QDoubleSpinBox::valueChanged, this, [this] { InputChange(); });
    // The result 4 tells the owner to let the user pick points, apart from accepted (1) and
    // rejected (0).
    connect(btnFixed, &QPushButton::clicked, this, [this] { done(mrPickFixedPoints); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (btnOK->isEnabled() && TypedBoxesRead(this)) accept();
    });
}

void TPolyOrthoForm::Recompute() {
    // Zeroed first, so that a missing callback, or one that returns early without a plan, leaves
    // OK disabled instead of keeping the previous count.
    ResultCount = 0;
    if (OnRecompute) OnRecompute(*this);
    btnOK->setEnabled(ResultCount > 0);
}

void TPolyOrthoForm::InputChange() {
    Recompute();
}
