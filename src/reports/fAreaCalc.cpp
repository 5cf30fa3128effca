/*
 * Computes areas for the parcels of the change area or for the selected polygons and lists them as
 * a report in a grid. Prepare picks the mode and binds the document, then RefreshReport reads the
 * mode box, runs the calculation, makes Table from it and fills the grid. A change of the mode box
 * comes back to RefreshReport through OptionChange. ShowAreaCalcDialog runs the window modally.
 */
#include "reports/fAreaCalc.h"

#include "platform/uFreedMemory.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TAreaCalcForm::TAreaCalcForm(QWidget* parent) : TReportForm(parent, "AreaCalcForm") {
    setWindowTitle("Területszámítás");
    SaveFileName = "teruletszamitas";
    auto* scope = new QHBoxLayout();
    lblScope = new QLabel("Objektumok:", this);
    lblScope->setObjectName("lblScope");
    cbScope = new QComboBox(this);
    cbScope->setObjectName("cbScope");
    cbScope->addItems({"A változási terület földrészletei", "A kijelölt poligonok"});
    cbScope->setToolTip(
        "A változási terület földrészletei (az adatszolgáltatásban kért földrészletek) az "
        "alrészleteikkel és a minőségi osztályaikkal, vagy a kijelölt zárt poligonok (bármely "
        "rétegről). Ha van kijelölt poligon, ez az alapértelmezés");
    lblScope->setBuddy(cbScope);
    scope->addWidget(lblScope);
    scope->addWidget(cbScope);
    scope->addStretch(1);
    OptionsBox->addLayout(scope);
    gridCalc = NewReportGrid(this, "gridCalc");
    GridBox->addWidget(gridCalc);
    resize(760, 560);
    btnClose->setDefault(true);
    // Connected after the items are added, because filling an empty combo box already changes its
    // index.
    connect(cbScope, &QComboBox::currentIndexChanged, this, [this] { OptionChange(); });
}

void TAreaCalcForm::Prepare(TMapDoc* doc) {
    Doc = nullptr; // the mode box's change does not compute before the document is bound
    cbScope->setCurrentIndex(doc && HasSelectedAreaPolygon(*doc) ? 1 : 0);
    Doc = doc;
    // setCurrentIndex signals nothing when the index stays the same, so the report is computed
    // here explicitly.
    RefreshReport();
}

void TAreaCalcForm::OptionChange() {
    RefreshReport();
}

void TAreaCalcForm::RefreshReport() {
    if (!Doc) return;
    Table.reset();
    if (!Calc) Calc = std::make_unique<TAreaCalc>();
    Calc->Mode = cbScope->currentIndex();
    Calc->Compute(*Doc);
    Table = AreaCalcReport(*Calc);
    FillGridFromReport(gridCalc, Table.get());
    // Title rows span the table; column 0 takes their width so that they read in one piece.
    QFont bold = gridCalc->font();
    bold.setBold(true);
    TReportTextWidths widths(bold);
    // Starts from the present width, so the column can only grow: at 120, a spanning title 300
    // wide makes it 316.
    int32_t w = gridCalc->columnWidth(0);
    for (size_t r = 0; r < Table->Rows.size(); ++r)
        if (Table->Rows.Kind(r) != rkSpacer && Table->Rows.Span(r, 0) > 1)
            w = std::max(w, widths.Width(Table->Rows.Cell(r, 0).Text) + 16);
    gridCalc->setColumnWidth(0, w);
    ShowWarnings(Calc->MessageText());
    setWindowTitle(
        QString::fromStdString("Területszámítás – " + std::to_string(Calc->Items.size()) + " objektum"));
}

void ShowAreaCalcDialog(TMapDoc* doc) {
    {
        // The inner block destroys the form, with its calculation and table, before the freed
        // memory is returned.
        TAreaCalcForm form(QApplication::activeWindow());
        form.Prepare(doc);
        ExecModal(form);
    }
    // The computation of a whole map leaves a small block for every ring behind.
    ReturnFreedMemory();
}
