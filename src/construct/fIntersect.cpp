/*
 * Builds a dialog that lists points in a read-only grid and lets the user accept them with one
 * button. Edits of the number box and both check boxes lead to Recompute, which clears NewCount,
 * lets OnRecompute work out the result and set the count again, and then switches OK by it. The
 * dialog calculates no intersection itself, so without a callback the count stays zero and a
 * Recompute leaves OK disabled.
 */
#include "construct/fIntersect.h"
#include "construct/fPolyOrtho.h"

#include "ui/uQtText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TIntersectForm::TIntersectForm(QWidget* parent) : QDialog(parent) {
    setObjectName("IntersectForm");
    setWindowTitle("Metszés");
    auto* layout = new QVBoxLayout(this);
    lblHead = MakeHeadLabel(this);
    layout->addWidget(lblHead);
    auto* noRow = new QHBoxLayout;
    lblNo = Named(new QLabel("Pontszám (üres: automatikus):", this), "lblNo");
    edNo = Named(new QLineEdit(this), "edNo");
    noRow->addWidget(lblNo);
    noRow->addWidget(edNo, 1);
    layout->addLayout(noRow);
    Grid = Named(new QTableWidget(0, 5, this), "Grid");
    Grid->setHorizontalHeaderLabels({"Pont", "Y (m)", "X (m)", "1. vonal / objektum", "2. vonal / objektum"});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    chkConnect1 = Named(new QCheckBox("Bekötés", this), "chkConnect1");
    chkConnect2 = Named(new QCheckBox("Bekötés", this), "chkConnect2");
    layout->addWidget(chkConnect1);
    layout->addWidget(chkConnect2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = Named(new QPushButton("Metszéspont létrehozása", this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // A Recompute that ended with no new point has disabled the button, and then the dialog is
        // not accepted.
        if (btnOK->isEnabled()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edNo, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(chkConnect1, &QCheckBox::toggled, this, [this] { InputChange(); });
    connect(chkConnect2, &QCheckBox::toggled, this, [this] { InputChange(); });
    resize(640, 380);
}

void TIntersectForm::Recompute() {
    // Cleared before the callback, so a callback that returns early without setting a count
    // disables OK instead of keeping the count from the previous input.
    NewCount = 0;
    if (OnRecompute) OnRecompute(*this);
    btnOK->setEnabled(NewCount > 0);
}

void TIntersectForm::InputChange() {
    Recompute();
}
