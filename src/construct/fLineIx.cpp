/*
 * Runs a tool window that collects elements to intersect with one base line and shows the
 * resulting points. A change of base line, items, mode, number or check boxes ends in Recompute,
 * which empties Rows and NewCount, lets OnRecompute fill them and sets the buttons by the outcome.
 * OnExecute is called on request while there are rows, and the form itself creates no points.
 * Mode, check boxes and position are kept in a static store, written by the first close event and
 * read by the next form's constructor.
 */
#include "construct/fLineIx.h"

#include "ui/uDesignedSize.h"
#include "ui/uQtText.h"
#include "ui/uWindowPos.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Remembered for the rest of the run once the window was closed.
struct TLineIxMemory {
    // False until a window has been closed once; the constructor uses the other fields only when
    // it is true.
    bool Closed = false;
    QPoint Pos;
    bool Whole = false, Connect1 = false, Connect2 = false;
};
TLineIxMemory& Memory() {
    static TLineIxMemory m;
    return m;
}

} // namespace

TLineIxForm::TLineIxForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
    setObjectName("LineIxForm");
    setWindowTitle("Egyenesek metszése");
    // Qt deletes the form once a close is accepted, so whatever must outlive it is held in
    // Memory().
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(true);
    SetDesignedSize(this, QSize(520, 340));
    auto* layout = new QVBoxLayout(this);
    lblHead = Named(new QLabel("1. egyenes:", this), "lblHead");
    QFont bold = lblHead->font();
    bold.setBold(true);
    lblHead->setFont(bold);
    lblHead->setWordWrap(true);
    layout->addWidget(lblHead);
    auto* mode = new QHBoxLayout;
    mode->addWidget(new QLabel("A kattintott elemek:", this));
    rbSeg = Named(new QRadioButton("a szakasz egyenese", this), "rbSeg");
    rbSeg->setToolTip("Az 1. egyenes és a kattintott szakaszok (vagy két pont) egyenesei metszenek; a "
                      "metszéspont a meghosszabbításon is lehet");
    rbWhole = Named(new QRadioButton("a teljes vonallánc / poligon (a szakaszain)", this), "rbWhole");
    rbWhole->setToolTip("Az 1. egyenes és a kattintott elemek vonalláncának / poligonjának minden szakasza "
                        "metsz (csak a valódi, szakaszokon belüli metszéspontok)");
    mode->addWidget(rbSeg);
    mode->addWidget(rbWhole);
    mode->addStretch(1);
    layout->addLayout(mode);
    auto* no = new QHBoxLayout;
    no->addWidget(new QLabel("Pontszám (egy új pontnál; üres: automatikus):", this));
    edNo = Named(new QLineEdit(this), "edNo");
    no->addWidget(edNo, 1);
    layout->addLayout(no);
    Grid = Named(new QTableWidget(0, 6, this), "Grid");
    Grid->setHorizontalHeaderLabels({"Pont", "Y (m)", "X (m)", "1. egyenes", "Metsző elem", "Helyzet"});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(Grid, 1);
    lblInfo = Named(new QLabel(this), "lblInfo");
    lblInfo->setWordWrap(true);
    layout->addWidget(lblInfo);
    chkConnect1 = Named(new QCheckBox("Bekötés az 1. egyenesbe (ha a metszéspont a szakaszán van)", this),
                        "chkConnect1");
    chkConnect2 = Named(new QCheckBox("Bekötés a metsző elemekbe (ha a metszéspont a szakaszukon van)", this),
                        "chkConnect2");
    layout->addWidget(chkConnect1);
    layout->addWidget(chkConnect2);
    auto* buttons = new QHBoxLayout;
    btnRemove = Named(new QPushButton("A sor elemének elvetése", this), "btnRemove");
    btnRemove->setToolTip(
        "A kijelölt sor metsző elemét kiveszi a listából (a térképen újra kattintva is kivehető)");
    btnOK = Named(new QPushButton("Metszéspontok létrehozása", this), "btnOK");
    btnOK->setToolTip(
        "A metszéspontok létrehozása; az 1. egyenes megmarad, a metsző elemek listája kiürül (a "
        "térképen: Enter / jobb gomb)");
    btnClose = Named(new QPushButton("Bezárás", this), "btnClose");
    buttons->addWidget(btnRemove);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnClose);
    layout->addLayout(buttons);
    // The remembered state is applied before the signals are connected, so restoring it does not
    // call Recompute on a half-built form.
    const TLineIxMemory& m = Memory();
    (m.Closed && m.Whole ? rbWhole : rbSeg)->setChecked(true);
    chkConnect1->setChecked(m.Closed && m.Connect1);
    chkConnect2->setChecked(m.Closed && m.Connect2);
    resize(620, 380);
    if (m.Closed)
        move(m.Pos);
    else if (parent)
        CentreOnWindow(this, parent->window());
    // The two radio buttons exclude each other, so each switch toggles rbWhole exactly once;
    // connecting rbSeg as well would recompute twice.
    connect(rbWhole, &QRadioButton::toggled, this, [this] { Recompute(); });
    connect(edNo, &QLineEdit::textChanged, this, [this] { Recompute(); });
    for (QCheckBox* c : {chkConnect1, chkConnect2})
        connect(c, &QCheckBox::toggled, this, [this] { Recompute(); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (!Rows.empty() && OnExecute) OnExecute(*this);
    });
    connect(btnRemove, &QPushButton::clicked, this, [this] { RemoveSelectedRow(); });
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
}

// Takes a copy of the line and the Id of its object, or 0 when it has none. Items picked for the
// previous base line are dropped by Reset.
void TLineIxForm::SetBaseline(const TBaseline& baseline) {
    Baseline = baseline;
    BaseId = baseline.Obj ? baseline.Obj->Id : 0;
    Reset();
}

void TLineIxForm::Reset() {
    Items.clear();
    Rows.clear();
    {
        // Clearing the box would otherwise fire textChanged and recompute once more before the
        // call below.
        const QSignalBlocker quiet(edNo);
        edNo->clear();
    }
    Recompute();
}

// The current mode goes into the toggle, so the same clicked line can be matched differently in
// segment mode and in whole mode.
bool TLineIxForm::ToggleItem(const TBaseline& line) {
    const bool added = ToggleLineIxItem(Items, line, WholeMode());
    Recompute();
    return added;
}

// Rows and NewCount are emptied first, so without a callback, or with one that finds nothing, both
// buttons go grey and no row of an earlier state survives.
void TLineIxForm::Recompute() {
    Rows.clear();
    NewCount = 0;
    if (OnRecompute) OnRecompute(*this);
    btnOK->setEnabled(!Rows.empty());
    btnRemove->setEnabled(!Rows.empty());
    // One typed number can name only one point, so the box is open only for exactly one new point;
    // with 0 or 2 it is disabled but keeps its text.
    edNo->setEnabled(NewCount == 1);
}

bool TLineIxForm::WholeMode() const {
    return rbWhole->isChecked();
}

// Relies on grid row i showing Rows[i]. The row leads to its first hit, the hit to an index in
// Items, and toggling a listed line takes it out. If a row has several hits, only the item of the
// first one is removed. No selection, a row past the end, a row without hits or an index outside
// Items changes nothing.
void TLineIxForm::RemoveSelectedRow() {
    const int row = Grid->currentRow();
    if (row < 0 || row >= static_cast<int>(Rows.size()) || Rows[static_cast<size_t>(row)].Hits.empty())
        return;
    const int32_t item = Rows[static_cast<size_t>(row)].Hits.front().Item;
    if (item >= 0 && item < static_cast<int32_t>(Items.size()))
        ToggleItem(Items[static_cast<size_t>(item)].Line);
}

// QDialog's own reject only hides the window, without a close event; going through close lets Esc
// store the choices and call OnClosed too.
void TLineIxForm::reject() {
    close();
}

void TLineIxForm::closeEvent(QCloseEvent* event) {
    // The flag limits the storing and the OnClosed call to the first close event, however many
    // follow.
    if (!Closing) {
        Closing = true;
        TLineIxMemory& m = Memory();
        m.Closed = true;
        // Its frame's corner, where move puts it back.
        m.Pos = WindowFrame(this).topLeft();
        m.Whole = rbWhole->isChecked();
        m.Connect1 = chkConnect1->isChecked();
        m.Connect2 = chkConnect2->isChecked();
        if (OnClosed) OnClosed(*this);
    }
    QDialog::closeEvent(event);
}
