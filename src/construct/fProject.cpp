/*
 * Offers three outcomes for projecting points onto a base: creating foot points, moving the points
 * there, or dimensioning them on a second tab. Changes on either tab reach InputChange and then
 * UpdateState, which settles which options exclude each other, calls OnPreview and decides on OK
 * from NewCount and the remaining checks. Updating blocks re-entry for the whole of that pass. The
 * dimension page can be absent, so its uses are guarded by a null test.
 */
#include "construct/fProject.h"

#include "construct/fDimPage.h"
#include "ui/uQtText.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TProjectForm::TProjectForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ProjectForm");
    setWindowTitle("Vetítés");
    auto* layout = new QVBoxLayout(this);
    pcPages = Named(new QTabWidget(this), "pcPages");
    layout->addWidget(pcPages);
    auto* page = new QWidget(pcPages);
    auto* pl = new QVBoxLayout(page);
    lblBase = Named(new QLabel("Alapvonal:", page), "lblBase");
    QFont bold = lblBase->font();
    bold.setBold(true);
    lblBase->setFont(bold);
    lblBase->setWordWrap(true);
    pl->addWidget(lblBase);
    rgScope = Named(new TRadioGroup("Vetítés",
                                    {"A kattintott szakasz egyenesére",
                                     "A teljes objektumra (minden pont a hozzá legközelebbi szakaszra)"},
                                    page),
                    "rgScope");
    rgScope->SetItemIndex(0);
    pl->addWidget(rgScope);
    Grid = Named(new QTableWidget(0, 4, page), "Grid");
    Grid->setHorizontalHeaderLabels({"Pont", "Abszcissza (m)", "Távolság (m)", "Talppont"});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    pl->addWidget(Grid, 1);
    lblInfo = Named(new QLabel(page), "lblInfo");
    lblInfo->setWordWrap(true);
    pl->addWidget(lblInfo);
    chkJoin = Named(new QCheckBox("Bekötés", page), "chkJoin");
    chkMove = Named(
        new QCheckBox("Áthelyezés: a pont (és a ráépülő objektumok töréspontja) a talppontba kerül", page),
        "chkMove");
    chkFootLine = Named(new QCheckBox("Vetítővonal: a pont és a talppont összekötése", page), "chkFootLine");
    cbFootLayer = Named(new QComboBox(page), "cbFootLayer");
    // Matches the unchecked chkFootLine at the start; UpdateState keeps the two in step
    // afterwards.
    cbFootLayer->setEnabled(false);
    for (QWidget* w : {static_cast<QWidget*>(chkJoin), static_cast<QWidget*>(chkMove),
                       static_cast<QWidget*>(chkFootLine), static_cast<QWidget*>(cbFootLayer)})
        pl->addWidget(w);
    pcPages->addTab(page, "Vetítés");
    DimPage = MakeDimPage(pcPages);
    if (DimPage) {
        pcPages->addTab(DimPage->PageWidget(), "Méretezés");
        // The page reports its changes here, so they pass through the same Updating guard as the
        // controls of the first tab.
        DimPage->SetChangeHandler([this] { InputChange(); });
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = Named(new QPushButton("OK", this), "btnOK");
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
    for (QCheckBox* c : {chkJoin, chkMove, chkFootLine})
        connect(c, &QCheckBox::toggled, this, [this] { InputChange(); });
    connect(cbFootLayer, &QComboBox::currentIndexChanged, this, [this] { InputChange(); });
    resize(560, 460);
}

// A disabled scope group means the line of the clicked segment, whatever item is selected in it.
bool TProjectForm::WholeObject() const {
    return rgScope->isEnabled() && rgScope->ItemIndex() == 1;
}

void TProjectForm::LoadDimDef(TTemplate* t) {
    if (DimPage) DimPage->LoadDef(t);
}

bool TProjectForm::MovePoints() const {
    return chkMove->isChecked();
}

// False without a dimension page, so a true answer also proves that DimPage may be used.
bool TProjectForm::WantsDims() const {
    return DimPage && DimPage->WantsDims();
}

// Repeats the exclusions of UpdateState, because a disabled check box can still be checked: with
// chkFootLine ticked and moving switched on, the result is -1 and no line layer is reported.
int32_t TProjectForm::FootLineLayer() const {
    if (MovePoints() || WantsDims() || !chkFootLine->isChecked() || cbFootLayer->currentIndex() < 0)
        return -1;
    return cbFootLayer->currentData().toInt();
}

void TProjectForm::InputChange() {
    if (!Updating) UpdateState();
}

void TProjectForm::UpdateState() {
    // Held until the end, preview included, so OnPreview may set controls of this form without
    // starting another pass.
    Updating = true;
    const bool move = MovePoints();
    // Availability is set before WantsDims is asked below, so the rest of the pass uses the page's
    // answer for the current mode. Moving is tested first, because its reason applies in either
    // scope.
    if (DimPage) {
        if (move)
            DimPage->SetAvailable(
                false, "Áthelyezéskor nincs méretezés (a Vetítés lapon kapcsolja ki az áthelyezést).");
        else
            DimPage->SetAvailable(!WholeObject(),
                                  "Méretezés csak a kattintott szakasz egyenesére vetítéskor készül.");
    }
    const bool dims = WantsDims();
    // Connecting lines are offered just when points are neither moved nor dimensioned. The layer
    // box depends on this result, so its line must come second.
    chkFootLine->setEnabled(!move && !dims);
    cbFootLayer->setEnabled(chkFootLine->isEnabled() && chkFootLine->isChecked());
    // Moving wins over dimensioning in the caption, the same precedence as above.
    btnOK->setText(move ? "Pontok áthelyezése" : dims ? "Méretezés" : "Talppontok létrehozása");
    // A count from an earlier pass must not survive: without a callback, or with nothing to
    // create, it stays 0 and OK is disabled.
    NewCount = 0;
    if (OnPreview) OnPreview(*this);
    bool ok = NewCount >= 1;
    // Read after the preview, so the warnings below are added to the text it wrote. Both may
    // appear in principle, but dims disables chkFootLine, so at most one is added per pass.
    QString info = lblInfo->text();
    if (chkFootLine->isEnabled() && chkFootLine->isChecked() && cbFootLayer->currentIndex() < 0) {
        ok = false;
        info += "\nVálasszon vonalat fogadó réteget a vetítővonalakhoz.";
    }
    TOrthoDimDef def;
    // dims is true just when DimPage exists, so the pointer needs no test here. The definition
    // read is used as a check of the typed values and then dropped.
    if (dims && !DimPage->ReadDef(def)) {
        ok = false;
        info += "\nMéretezés: hibás eltolás / túlfuttatás (térképi mm).";
    }
    lblInfo->setText(info);
    btnOK->setEnabled(ok);
    Updating = false;
}
