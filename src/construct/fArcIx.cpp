/*
 * Runs the dialog that turns distances measured from two base points into intersection points.
 * Edits in the grid or the end-length field reach Recompute through InputChange; it rebuilds Rows,
 * BadCount and Factor from the texts, sets the OK button and calls the preview. Filling suppresses
 * this while the form writes cells itself. RunArcIntersectionDialog sets the callback before
 * Setup, so the first preview comes before the dialog is shown.
 */
#include "construct/fArcIx.h"
#include "construct/fPolyOrtho.h"

#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"
#include "ui/uQtText.h"

#include <fmt/printf.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const char* const NoEnd = "(nincs megadva: nincs javítás)";
const char* const BadEnd = "hibás végméret";
constexpr int ColNo = 0, ColA = 1, ColB = 2, ColSide = 3;
} // namespace

TArcIxForm::TArcIxForm(QWidget* parent) : QDialog(parent) {
    setObjectName("ArcIxForm");
    setWindowTitle("Ívmetszés");
    auto* layout = new QVBoxLayout(this);
    lblBase = MakeHeadLabel(this, "lblBase");
    layout->addWidget(lblBase);
    auto* endRow = new QHBoxLayout;
    lblEnd = Named(new QLabel("Végméret (mért hossz, m):", this), "lblEnd");
    endRow->addWidget(lblEnd);
    edEnd = Named(new QLineEdit(this), "edEnd");
    endRow->addWidget(edEnd);
    lblDiff = Named(new QLabel(NoEnd, this), "lblDiff");
    endRow->addWidget(lblDiff, 1);
    layout->addLayout(endRow);
    lblHelp =
        Named(new QLabel("Az új pont az A ponttól és a B ponttól mért távolságok metszéspontja. Oldal: az "
                         "A → B iránytól balra / jobbra (mindkettő: két pont). Üres pontszám: "
                         "automatikus számozás. Végméret esetén a távolságok arányosan javulnak.",
                         this),
              "lblHelp");
    lblHelp->setWordWrap(true);
    layout->addWidget(lblHelp);
    Grid = Named(new TStringGrid(this), "Grid");
    Grid->SetColumns({"Pontszám", "Távolság A-tól (m)", "Távolság B-től (m)", "Oldal"});
    Grid->SetColKind(ColSide, gcPick);
    Grid->SetPickList(ColSide, {"bal", "jobb", "mindkettő"});
    // The count includes title row 0, so 9 gives eight input rows; loops over the data start at 1.
    Grid->SetRowCount(9);
    Grid->horizontalHeader()->setStretchLastSection(true);
    // The filter lets GridKeyDown handle Tab before the grid applies its own key handling.
    Grid->installEventFilter(this);
    layout->addWidget(Grid, 1);
    lblResult = Named(new QLabel(this), "lblResult");
    lblResult->setWordWrap(true);
    layout->addWidget(lblResult);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = Named(new QPushButton("Pontok létrehozása", this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    // An open cell editor may hold text not yet in the grid. It is committed and recomputed first,
    // which can disable the button, so the state is tested again before accepting.
    connect(btnOK, &QPushButton::clicked, this, [this] {
        Grid->EndEdit();
        Recompute();
        if (btnOK->isEnabled()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edEnd, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(Grid, &QTableWidget::itemChanged, this, [this] { InputChange(); });
    resize(560, 440);
}

// Filling keeps the default sides from causing a recomputation per cell; the single Recompute at
// the end covers them all. Sides already filled in are kept.
void TArcIxForm::Setup(TPt a, TPt b, const std::string& textA, const std::string& textB) {
    Filling = true;
    PtA = a;
    PtB = b;
    lblBase->setText(Q(fmt::sprintf("Alappontok: A = %s, B = %s,  számított távolság: %s m", textA, textB,
                                    FormatDecimal(PtDist(a, b)))));
    for (int r = 1; r < Grid->RowCount(); ++r)
        if (Trim(Grid->Cell(ColSide, r)).empty()) Grid->SetCell(ColSide, r, "bal");
    Filling = false;
    Recompute();
}

void TArcIxForm::InputChange() {
    if (!Filling) Recompute();
}

// Rebuilds everything from the current texts, so it can be called at any time and leaves nothing
// from an earlier run.
void TArcIxForm::Recompute() {
    const double len = PtDist(PtA, PtB);
    Factor = 1;
    bool endBad = false;
    const std::string endText = Trim(edEnd->text().toStdString());
    double end = 0;
    if (endText.empty()) {
        lblDiff->setText(NoEnd);
    } else if (!ParseArcDistance(endText, end) || end <= 0) {
        lblDiff->setText(BadEnd);
        endBad = true;
    } else {
        // With a computed base of 100.00 and a measured one of 100.20, Factor is about 0.998, and
        // a measured 50.10 is used as 50.00.
        Factor = len / end;
        lblDiff->setText(Q(
            fmt::sprintf("eltérés: %s m,  szorzó: %s", FormatDecimal(len - end), FormatFloatInv(Factor, 6))));
    }
    Rows.clear();
    BadCount = 0;
    for (int r = 1; r < Grid->RowCount(); ++r) {
        const std::string a = Trim(Grid->Cell(ColA, r)), b = Trim(Grid->Cell(ColB, r));
        // A row without distances is skipped even if it has a number or side; a row with just one
        // distance counts as bad.
        if (a.empty() && b.empty()) continue;
        double da = 0, db = 0;
        // The order matters: AddArcIxRows runs only after both distances have parsed and are
        // positive. Its refusal makes the row bad as well.
        if (!ParseArcDistance(a, da) || !ParseArcDistance(b, db) || da <= 0 || db <= 0 ||
            !AddArcIxRows(Rows, PtA, PtB, Trim(Grid->Cell(ColNo, r)), da * Factor, db * Factor,
                          ArcIxSideOf(Grid->Cell(ColSide, r))))
            ++BadCount;
    }
    std::string info;
    if (BadCount > 0)
        info = fmt::sprintf(
            "%d pont számítható, %d hibás sor (a körök nem metszik egymást, vagy hibás távolság).",
            static_cast<int>(Rows.size()), BadCount);
    else if (Rows.empty())
        info = "Adja meg a távolságokat az A és a B ponttól.";
    else
        info = fmt::sprintf("%d pont, utolsó: Y = %s, X = %s", static_cast<int>(Rows.size()),
                            FormatDecimal(Rows.back().Y), FormatDecimal(Rows.back().X));
    lblResult->setText(Q(info));
    btnOK->setEnabled(!Rows.empty() && BadCount == 0 && !endBad);
    // Called last, so the callback sees finished results; it also runs with no rows, when an
    // earlier preview may need clearing.
    if (OnPreview) OnPreview(*this);
}

// Returns true when the key is used up. Shift+Tab may arrive as Key_Backtab or as Key_Tab with
// shift, and both go backwards.
bool TArcIxForm::GridKeyDown(int key, bool shift) {
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return false;
    Grid->EndEdit();
    // With no current cell the walk starts from the first input row and column 0.
    int row = std::max(1, Grid->Row()), col = std::max(0, Grid->currentColumn());
    if (key == Qt::Key_Tab && !shift) {
        if (++col >= Grid->ColCount()) {
            col = 0;
            if (++row >= Grid->RowCount()) {
                // The new row's "bal" is written under Filling because Recompute follows below
                // anyway.
                Filling = true;
                Grid->SetCell(ColSide, Grid->AppendRow(), "bal");
                Filling = false;
            }
        }
    } else if (--col < 0) {
        // At the first cell the key is still consumed, so the focus stays in the grid.
        if (row <= 1) return true;
        col = Grid->ColCount() - 1;
        --row;
    }
    // Row counts the title row but setCurrentCell does not, hence the minus one.
    Grid->setCurrentCell(row - 1, col);
    Recompute();
    return true;
}

bool TArcIxForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (GridKeyDown(key->key(), key->modifiers() & Qt::ShiftModifier)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool RunArcIntersectionDialog(TPt a, TPt b, const std::string& textA, const std::string& textB,
                              std::function<void(TArcIxForm&)> preview, TArcIxRows& rows, QWidget* parent) {
    // Cleared first, so a cancelled dialog leaves rows empty.
    rows.clear();
    TArcIxForm form(parent);
    form.OnPreview = std::move(preview);
    form.Setup(a, b, textA, textB);
    if (ExecModal(form) != mrOK) return false;
    form.Grid->EndEdit();
    form.Recompute();
    rows = form.Rows;
    return !rows.empty() && form.BadCount == 0;
}
