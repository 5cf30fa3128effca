/*
 * Builds the dialog that turns typed abscissas and ordinates into points along the baseline A–B.
 * Setup loads the baseline and template, and edits then pass through InputChange to Recalc, which
 * rebuilds the rows from the widgets, sets whether OK is enabled and calls the preview. Rows,
 * Factor, BaseLength and BadRows are derived state, overwritten by each Recalc, so a lasting
 * change has to go through the widgets. RunOrthoDialog wraps this in a modal run, copies the
 * outcome out and writes to the template only after OK.
 */
#include "construct/fOrtho.h"

#include "construct/fDimPage.h"
#include "data/uTemplateCatalog.h"
#include "model/uText.h"
#include "platform/uAppSettings.h"
#include "ui/uDialogs.h"
#include "ui/uEditTable.h"
#include "ui/uQtText.h"

#include <fmt/printf.h>

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const char* const NoEndLength = "(nincs megadva: nincs javítás)";
const char* const BadEndLength = "hibás végméret";

// A cell that was never filled has no item, so a null item reads as empty text, the same as a
// blank cell.
std::string CellText(const QTableWidget* g, int row, int col) {
    const QTableWidgetItem* item = g->item(row, col);
    return item ? Trim(item->text().toStdString()) : std::string();
}
} // namespace

bool ParseLocalNumber(const std::string& text, double& value) {
    return TryReadTypedFloat(text, value);
}

TOrthoForm::TOrthoForm(QWidget* parent) : QDialog(parent) {
    setObjectName("OrthoForm");
    setWindowTitle("Ortogonális mérés");
    auto* layout = new QVBoxLayout(this);
    pcPages = Named(new QTabWidget(this), "pcPages");
    layout->addWidget(pcPages);
    auto* page = new QWidget(pcPages);
    auto* pl = new QVBoxLayout(page);
    lblBase = Named(new QLabel(page), "lblBase");
    lblBase->setWordWrap(true);
    pl->addWidget(lblBase);
    auto* endRow = new QHBoxLayout;
    endRow->addWidget(new QLabel("Végméret (mért hossz, m):", page));
    edEndLength = Named(new QLineEdit(page), "edEndLength");
    endRow->addWidget(edEndLength);
    lblEndInfo = Named(new QLabel(NoEndLength, page), "lblEndInfo");
    endRow->addWidget(lblEndInfo, 1);
    pl->addLayout(endRow);
    auto* layerRow = new QHBoxLayout;
    layerRow->addWidget(new QLabel("Az új pontok rétege:", page));
    cbLayer = Named(new QComboBox(page), "cbLayer");
    layerRow->addWidget(cbLayer, 1);
    pl->addLayout(layerRow);
    lblHelp = Named(new QLabel("Abszcissza: az alapvonal mentén, a kezdőponttól. Ordináta: merőlegesen, + az "
                               "alapvonal irányától balra, − jobbra. Üres pontszám: automatikus számozás. "
                               "Végméret esetén az abszcisszák arányosan javulnak (az ordináta nem).",
                               page),
                    "lblHelp");
    lblHelp->setWordWrap(true);
    pl->addWidget(lblHelp);
    Grid = Named(new TEditTable(8, 3, page), "Grid");
    Grid->setHorizontalHeaderLabels({"Pontszám", "Abszcissza (m)", "Ordináta (m)"});
    Grid->horizontalHeader()->setStretchLastSection(true);
    // Key presses on the grid go through eventFilter first, so Tab can append rows instead of
    // following the table's own navigation.
    Grid->installEventFilter(this);
    pl->addWidget(Grid, 1);
    pcPages->addTab(page, "Pontok");
    // The page may be nullptr, so each use of DimPage is guarded by a test.
    DimPage = MakeDimPage(pcPages);
    if (DimPage) {
        pcPages->addTab(DimPage->PageWidget(), "Méretezés");
        DimPage->SetChangeHandler([this] { InputChange(); });
    }
    lblResult = Named(new QLabel(this), "lblResult");
    lblResult->setWordWrap(true);
    layout->addWidget(lblResult);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = Named(new QPushButton("OK", this), "btnOK");
    btnOK->setDefault(true);
    btnCancel = Named(new QPushButton("Mégse", this), "btnCancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // Moving the current cell commits an open cell editor.
        Grid->setCurrentIndex(QModelIndex());
        // Committing the editor may have changed a cell, so the button state is worked out again
        // before it decides whether the dialog is accepted.
        Recalc();
        if (btnOK->isEnabled()) accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(edEndLength, &QLineEdit::textChanged, this, [this] { InputChange(); });
    connect(cbLayer, &QComboBox::currentIndexChanged, this, [this] { InputChange(); });
    connect(Grid, &QTableWidget::itemChanged, this, [this] { InputChange(); });
    resize(520, 480);
}

void TOrthoForm::Setup(TPt a, TPt b, const std::string& textA, const std::string& textB, TTemplate* tmpl) {
    // Filling the combo box emits change signals; the flag makes InputChange ignore them until the
    // baseline, template and layers are all in place, and one Recalc at the end does the work.
    Filling = true;
    A = a;
    B = b;
    Template = tmpl;
    if (DimPage) {
        if (tmpl) DimPage->LoadDef(tmpl);
        // Index 1 is the dimension page, because the points page is added first; inserting a tab
        // before it would hide the wrong one.
        pcPages->setTabVisible(1, tmpl != nullptr);
    }
    cbLayer->clear();
    if (tmpl) {
        for (const TLayerListItem& item :
             LayersOfGeometry(*tmpl, {lgPoint, lgAny}, tmpl->OrthoDim.pointLayer))
            cbLayer->addItem(Q(item.Text), item.No);
        // findData gives -1 when the stored layer is not in the list, which clears the selection
        // and leads to the search below.
        cbLayer->setCurrentIndex(cbLayer->findData(tmpl->OrthoDim.pointLayer));
        // Falls back to the first listed layer whose geometry is lgPoint. If there is none,
        // nothing is selected and Recalc keeps OK disabled.
        if (cbLayer->currentIndex() < 0)
            for (int i = 0; i < cbLayer->count(); ++i)
                if (const TLayerDef* l = tmpl->LayerByNo(cbLayer->itemData(i).toInt());
                    l && l->geometry == lgPoint) {
                    cbLayer->setCurrentIndex(i);
                    break;
                }
    }
    cbLayer->setEnabled(tmpl != nullptr);
    lblBase->setText(Q(fmt::sprintf("Alapvonal: %s → %s,  számított hossz: %s m", textA, textB,
                                    FormatDecimal(PtDist(a, b)))));
    Filling = false;
    Recalc();
}

int32_t TOrthoForm::SelectedPointLayer() const {
    return cbLayer->currentIndex() < 0 ? -1 : cbLayer->currentData().toInt();
}

bool TOrthoForm::WantsDims() const {
    return DimPage && DimPage->WantsDims();
}

void TOrthoForm::InputChange() {
    if (!Filling) Recalc();
}

// Reads everything afresh from the widgets. Bad input does not stop it: the valid rows are still
// computed and previewed, and only OK is disabled.
void TOrthoForm::Recalc() {
    const double len = PtDist(A, B);
    Factor = 1;
    BaseLength = len;
    const std::string endText = Trim(edEndLength->text().toStdString());
    bool endBad = false;
    double end = 0;
    if (endText.empty()) {
        lblEndInfo->setText(NoEndLength);
    } else if (!ParseLocalNumber(endText, end) || end <= 0) {
        lblEndInfo->setText(BadEndLength);
        endBad = true;
    } else {
        // With a computed length of 20 m and a measured end of 25 m the factor is 0.8, so a typed
        // abscissa of 10 becomes 8. The test for end <= 0 above keeps this division defined.
        Factor = len / end;
        BaseLength = end;
        lblEndInfo->setText(Q(
            fmt::sprintf("eltérés: %s m,  szorzó: %s", FormatDecimal(len - end), FormatFloatInv(Factor, 6))));
    }
    Rows.clear();
    BadRows = 0;
    for (int r = 0; r < Grid->rowCount(); ++r) {
        const std::string absText = CellText(Grid, r, 1), ordText = CellText(Grid, r, 2);
        // A row holding only a point number counts as blank and is skipped, so indexes in Rows
        // need not match grid rows.
        if (absText.empty() && ordText.empty()) continue;
        double x = 0, y = 0;
        // One empty value counts as 0: an ordinate alone gives a point square to the baseline at
        // A.
        if ((!absText.empty() && !ParseLocalNumber(absText, x)) ||
            (!ordText.empty() && !ParseLocalNumber(ordText, y))) {
            ++BadRows;
            continue;
        }
        TOrthoRow row;
        row.Number = CellText(Grid, r, 0);
        row.MeasuredAbscissa = x;
        row.Abscissa = x * Factor;
        row.Ordinate = y;
        // Abscissa already includes Factor, so it must not be scaled again here. Foot is the same
        // abscissa with ordinate 0, the point's foot on the baseline.
        row.Pt = OrthoToPoint(A, B, row.Abscissa, row.Ordinate, 1.0);
        row.Foot = OrthoToPoint(A, B, row.Abscissa, 0, 1.0);
        Rows.push_back(row);
    }
    // The text labels Pt.X as Y and Pt.Y as X; keep that pairing when editing the formats.
    std::string info;
    if (BadRows > 0)
        info = fmt::sprintf("%d pont számítható, %d hibás sor (javítsa vagy törölje).",
                            static_cast<int>(Rows.size()), BadRows);
    else if (!Rows.empty())
        info = fmt::sprintf("%d pont, utolsó: Y = %s, X = %s", static_cast<int>(Rows.size()),
                            FormatDecimal(Rows.back().Pt.X), FormatDecimal(Rows.back().Pt.Y));
    else
        info = "Adja meg legalább egy pont abszcisszáját / ordinátáját.";
    bool ok = !Rows.empty() && BadRows == 0 && !endBad;
    // The layer box is enabled only with a template, so without one a missing layer does not block
    // OK.
    if (cbLayer->isEnabled() && cbLayer->currentIndex() < 0) {
        ok = false;
        info += "\nVálassza ki az új pontok rétegét.";
    }
    // The definition is read just to check the page's input and is then dropped; RunOrthoDialog
    // stores it after OK.
    TOrthoDimDef def;
    if (WantsDims() && !DimPage->ReadDef(def)) {
        ok = false;
        info += "\nMéretezés: hibás eltolás / túlfuttatás (térképi mm).";
    }
    lblResult->setText(Q(info));
    btnOK->setEnabled(ok);
    // Called last, when the results and the button state are settled. It also runs with no rows or
    // with bad ones, so the callback must accept an empty Rows.
    if (OnPreview) OnPreview(*this);
}

bool TOrthoForm::GridKeyDown(int key, bool shift) {
    if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return false;
    // With no current cell Qt reports -1, which is raised to 0 here.
    int row = std::max(0, Grid->currentRow()), col = std::max(0, Grid->currentColumn());
    if (key == Qt::Key_Tab && !shift) {
        if (++col >= Grid->columnCount()) {
            col = 0;
            // In a grid of 8 rows, Tab in row 7, column 2 moves to row 8, column 0, which is
            // inserted first.
            if (++row >= Grid->rowCount()) Grid->insertRow(Grid->rowCount());
        }
    } else {
        if (--col < 0) {
            // Shift+Tab in the first cell stays put, but the key still counts as handled.
            if (row == 0) return true;
            col = Grid->columnCount() - 1;
            --row;
        }
    }
    Grid->setCurrentCell(row, col);
    // Editing needs an item, so an empty cell gets one first; the table takes ownership of it.
    Grid->editItem(Grid->item(row, col) ? Grid->item(row, col) : [&] {
        Grid->setItem(row, col, new QTableWidgetItem);
        return Grid->item(row, col);
    }());
    Recalc();
    return true;
}

bool TOrthoForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (GridKeyDown(key->key(), key->modifiers() & Qt::ShiftModifier)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

TOrthoDialogResult RunOrthoDialog(TPt a, TPt b, const std::string& textA, const std::string& textB,
                                  TTemplate* tmpl, std::function<void(TOrthoForm&)> preview,
                                  QWidget* parent) {
    TOrthoDialogResult r;
    r.BaseLength = PtDist(a, b);
    TOrthoForm form(parent);
    form.OnPreview = std::move(preview);
    form.Setup(a, b, textA, textB, tmpl);
    // On cancel the result holds no rows, Ok is false, BaseLength is the computed distance and the
    // template is untouched.
    if (ExecModal(form) != mrOK) return r;
    form.Recalc();
    r.Rows = form.Rows;
    r.Ok = !form.Rows.empty() && form.BadRows == 0;
    r.WantsDims = form.WantsDims();
    r.BaseLength = form.BaseLength;
    if (tmpl) {
        // This assignment must come before the layer check, which can only raise the flag; in
        // reverse order it would overwrite a true set by a changed layer.
        r.TemplateChanged = form.DimPage && form.DimPage->StoreDef(tmpl);
        const int32_t layer = form.SelectedPointLayer();
        if (layer != tmpl->OrthoDim.pointLayer) {
            tmpl->OrthoDim.pointLayer = layer;
            r.TemplateChanged = true;
        }
    }
    return r;
}
