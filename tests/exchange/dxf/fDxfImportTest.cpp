/*
 * Drives the DXF import dialog without a user. The fixture reads a small drawing from memory into
 * a TDxfImport, scans it and builds the form on it; the tests then set widgets and call the form's
 * handlers by hand. Code page, layer, kind and block edits show up in the import object at once,
 * while unit, scale and tolerance values are checked after OK. Modal boxes are answered from a
 * queue that has to be filled before the call that opens them.
 */
#include "exchange/dxf/fDxfImport.h"

#include "exchange/dxf/DxfTestSupport.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
// Code page 1250: "Árok" as a layer, "Kút" as a block name, "őz" as a text; 2-unit texts at EOV
// coordinates in metres.
std::string Sample() {
    // Layer FAL has colour -1: a negative colour number in DXF means a layer that is switched off,
    // which the layer grid must show.
    const std::string tables = "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nFAL\n62\n-1\n0\nLAYER\n2\n\xC1rok\n62\n3\n"
                               "0\nENDTAB\n";
    // The ATTDEF with tag PSZ makes this block show up as a point in the block grid; the block JEL
    // below has no attribute.
    const std::string attdefs = "0\nATTDEF\n2\nPSZ\n10\n0\n20\n0\n0\nCIRCLE\n10\n0\n20\n0\n40\n1\n";
    // The header names the code page the dialog must preselect. The HATCH at the end is there to
    // give the kinds grid a row that can't be switched on.
    return "0\nSECTION\n2\nHEADER\n9\n$DWGCODEPAGE\n3\nANSI_1250\n0\nENDSEC\n" +
           DxfDrawing({DxfBlock("K\xFAt", attdefs), DxfBlock("JEL", "0\nCIRCLE\n10\n0\n20\n0\n40\n1\n")},
                      {"0\nTEXT\n8\nFAL\n10\n650000\n20\n240000\n40\n2\n1\n\xF5z\n",
                       "0\nLINE\n8\nFAL\n10\n650000\n20\n240000\n11\n650100\n21\n240050\n",
                       "0\nINSERT\n8\n\xC1rok\n2\nJEL\n10\n650010\n20\n240010\n", "0\nHATCH\n8\nFAL\n"},
                      tables);
}

// Imp stands before Form, so the form is destroyed first and does not outlive the import object it
// works on.
struct TFormFixture {
    TDxfImport Imp;
    std::unique_ptr<TDxfImportForm> Form;
    TFormFixture() {
        // Qt needs an application object before the first widget is made.
        EnsureTestApplication();
        ReadDxfFile(Imp.Dxf, Sample());
        // The drawing came from a string, so the name is set by hand; the window title is expected
        // to show just its last part.
        Imp.Dxf.FileName = "/x/rajz.dwg";
        Imp.ScanDrawing();
        Form = TDxfImportForm::CreateFor(Imp);
    }
    std::vector<std::string> Samples() const {
        std::vector<std::string> r;
        for (int i = 0; i < Form->lbSamples->count(); ++i)
            r.push_back(Form->lbSamples->item(i)->text().toStdString());
        return r;
    }
    // OK with the message box answered; the message shown, empty when none.
    std::string Ok() {
        std::string msg;
        // The lambda holds a reference to the local msg, so it must not stay queued after this
        // function returns.
        QueueModalAnswer([&msg](QDialog& d) {
            msg = static_cast<QMessageBox&>(d).text().toStdString();
            return int(mrOK);
        });
        Form->OKClick();
        // No box was opened, so the queued answer is still waiting; left there, it would answer
        // the next dialog.
        if (msg.empty()) ClearModalAnswers();
        return msg;
    }
};
} // namespace

TEST(DxfImportForm, CodePageSamplesAndGrids) {
    TFormFixture f;
    TDxfImportForm& d = *f.Form;
    EXPECT_EQ(d.windowTitle().toStdString(), "DWG import – rajz.dwg");
    EXPECT_EQ(d.cbCodePage->currentText().toStdString(), "ANSI_1250 – közép-európai (magyar)");
    // The order matters below: index 0 is the layer name, 1 the text and 2 the block name.
    EXPECT_EQ(f.Samples(), (std::vector<std::string>{"Árok", "őz", "Kút"}));
    EXPECT_EQ(d.gLayers->item(1, 1)->text().toStdString(), "Árok");
    EXPECT_EQ(d.gLayers->item(0, 4)->text().toStdString(), "kikapcsolt");

    // The items carry the code page number as their data, so the item is found without its
    // caption.
    d.cbCodePage->setCurrentIndex(d.cbCodePage->findData(852));
    d.CodePageChange();
    EXPECT_EQ(f.Imp.Options.CodePage, 852);
    // Byte 0xC1 is Á in 1250 but another character in 852, so the sample must change, and both
    // grids must be decoded again along with it.
    EXPECT_NE(f.Samples()[0], "Árok");
    EXPECT_EQ(d.gLayers->item(1, 1)->text().toStdString(), f.Samples()[0]);
    EXPECT_EQ(d.gBlocks->item(0, 0)->text().toStdString(), f.Samples()[2]);

    // a code page outside the list gets its own item
    f.Imp.Options.CodePage = 874;
    auto other = TDxfImportForm::CreateFor(f.Imp);
    EXPECT_EQ(other->cbCodePage->currentText().toStdString(), "Kódlap 874");

    // layers and kinds toggle; an unsupported kind stays off
    d.ToggleRow(d.gLayers, 0);
    EXPECT_FALSE(f.Imp.LayerInfos[0]->Import);
    EXPECT_EQ(d.gLayers->item(0, 0)->text().toStdString(), "0");
    // The current cell is outside the Import column: Space acts on the row, whereas a mouse click
    // counts only in column 0.
    d.gLayers->setCurrentCell(0, 1);
    EXPECT_TRUE(d.GridKeyDown(d.gLayers, Qt::Key_Space));
    EXPECT_TRUE(f.Imp.LayerInfos[0]->Import);
    d.GridMouseUp(d.gLayers, 0, 1); // not the Import cell
    EXPECT_TRUE(f.Imp.LayerInfos[0]->Import);
    d.GridMouseUp(d.gLayers, 0, 0);
    EXPECT_FALSE(f.Imp.LayerInfos[0]->Import);
    d.LayersAll();
    int hatch = -1;
    for (int r = 0; r < d.gKinds->rowCount(); ++r)
        if (d.gKinds->item(r, 1)->text() == "HATCH") hatch = r;
    // Stops the test before -1 could be used as a row.
    ASSERT_GE(hatch, 0);
    d.ToggleRow(d.gKinds, hatch);
    EXPECT_EQ(d.gKinds->item(hatch, 0)->text().toStdString(), "0");
    EXPECT_FALSE(f.Imp.KindInfoFor("HATCH")->Import);

    // a block's mode and tags
    d.ShowBlockRow(0);
    EXPECT_EQ(d.gBlocks->item(0, 4)->text().toStdString(), "Pont (PSZ /  / )");
    EXPECT_TRUE(d.cbTagNo->isEnabled());
    // The mode is cast to a combo index, so the items must stay in the order of the TDxfBlockMode
    // values.
    d.cbMode->setCurrentIndex(static_cast<int>(TDxfBlockMode::bmSkip));
    d.BlockEdit();
    EXPECT_EQ(f.Imp.BlockInfos[0]->Mode, TDxfBlockMode::bmSkip);
    EXPECT_EQ(d.gBlocks->item(0, 4)->text().toStdString(), "Kihagyás");
    EXPECT_FALSE(d.cbTagNo->isEnabled());
}

TEST(DxfImportForm, UnitScaleAndValidation) {
    TFormFixture f;
    TDxfImportForm& d = *f.Form;
    EXPECT_EQ(d.cbUnit->currentText().toStdString(), "méter");
    EXPECT_EQ(d.cbScale->currentText().toStdString(), "1000");
    const std::string extent = d.lblExtent->text().toStdString();
    EXPECT_TRUE(extent.starts_with("A rajz mérete ezzel az egységgel: ")) << extent;

    // The form replaces its own scale suggestion when the unit changes: 1000 for metres, 50 for
    // millimetres, and 1000 again on return.
    d.cbUnit->setCurrentIndex(d.cbUnit->findText("milliméter"));
    d.UnitChange();
    EXPECT_EQ(d.cbScale->currentText().toStdString(), "50");
    EXPECT_FALSE(d.edUnit->isEnabled());
    EXPECT_EQ(d.edUnit->text().toStdString(), "0.001");
    d.cbUnit->setCurrentIndex(d.cbUnit->findText("méter"));
    d.UnitChange();
    EXPECT_EQ(d.cbScale->currentText().toStdString(), "1000");
    EXPECT_EQ(d.lblExtent->text().toStdString(), extent);
    // a scale the user typed stays
    d.cbScale->setEditText("750");
    d.cbUnit->setCurrentIndex(d.cbUnit->findText("milliméter"));
    d.UnitChange();
    EXPECT_EQ(d.cbScale->currentText().toStdString(), "750");

    struct TCase {
        std::function<void()> Set;
        std::string Message;
    };
    // The cases build on each other: a later one mends the previous wrong value before it sets its
    // own, so their order can't be changed.
    const std::vector<TCase> cases = {
        {[&] {
             d.cbUnit->setCurrentIndex(d.cbUnit->findText("egyéni szorzó"));
             d.UnitChange();
             d.edUnit->setText("0");
         },
         "Hibás mértékegység-szorzó (pozitív szám kell: egy rajzi egység hossza méterben)."},
        {[&] { d.edUnit->setText("abc"); },
         "Hibás mértékegység-szorzó (pozitív szám kell: egy rajzi egység hossza méterben)."},
        {[&] {
             d.edUnit->setText("0,002");
             d.cbScale->setEditText("0,5");
         },
         "Hibás méretarány."},
        {[&] {
             // A decimal comma is accepted: 500,0 passes here and ends as scale 500, so 0,5 was
             // refused for its size.
             d.cbScale->setEditText("500,0");
             d.edTol->setText("-1");
         },
         "Hibás egyesítési tűrés."},
        {[&] {
             d.edTol->setText("0");
             d.edArcErr->setText("0");
         },
         "Hibás ívközelítési eltérés (pozitív szám kell)."},
        {[&] {
             d.edArcErr->setText("5");
             d.LayersNone();
         },
         "Nincs kiválasztott réteg."},
    };
    for (const TCase& c : cases) {
        c.Set();
        // Moves away from the faulty page first, so that the jump back to it can be seen.
        d.Pages->setCurrentIndex(3);
        EXPECT_EQ(f.Ok(), c.Message);
        EXPECT_EQ(d.Pages->currentWidget(),
                  c.Message == "Nincs kiválasztott réteg." ? d.Pages->widget(1) : d.tsGeneral);
        EXPECT_NE(d.result(), QDialog::Accepted);
    }

    d.LayersUsed();
    d.chkPolygon->setChecked(false);
    d.edShx->setText("  ");
    EXPECT_EQ(f.Ok(), "");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    const TDxfImportOptions& o = f.Imp.Options;
    EXPECT_DOUBLE_EQ(o.UnitFactor, 0.002);
    EXPECT_DOUBLE_EQ(o.Scale, 500);
    EXPECT_DOUBLE_EQ(o.MergeTol, 0);
    // The field is in millimetres and the option in metres: 5 becomes 0.005.
    EXPECT_DOUBLE_EQ(o.ArcDeviation, 0.005);
    EXPECT_FALSE(o.ClosedAsPolygon);
    EXPECT_EQ(o.ShxFont, "Arial");
}

TEST(DxfImportForm, ShowReturnsTheAnswer) {
    EnsureTestApplication();
    TDxfImport imp;
    ReadDxfFile(imp.Dxf, DxfDrawing({}, {}));
    imp.ScanDrawing();
    QueueModalAnswer(mrCancel);
    EXPECT_FALSE(ShowDxfImportDialog(imp));
    // OK on a drawing without layers: the dialog's check says so and it is not accepted.
    std::string told;
    // Two answers are queued in the order the windows open: OK for the import dialog, then OK for
    // the message box its check raises.
    QueueModalAnswer(mrOK);
    QueueModalAnswer([&](QDialog& box) {
        told = dynamic_cast<QMessageBox&>(box).text().toStdString();
        return int(mrOK);
    });
    EXPECT_FALSE(ShowDxfImportDialog(imp));
    EXPECT_EQ(told, "Nincs kiválasztott réteg.");
    TDxfImport withLayers;
    ReadDxfFile(withLayers.Dxf, Sample());
    withLayers.ScanDrawing();
    QueueModalAnswer(mrOK);
    EXPECT_TRUE(ShowDxfImportDialog(withLayers));
    // Without blocks, extent or accented text, the form shows a placeholder in each of these three
    // places.
    auto form = TDxfImportForm::CreateFor(imp);
    EXPECT_EQ(form->lblExtent->text().toStdString(), "A rajz kiterjedése nem állapítható meg.");
    EXPECT_EQ(form->lblBlock->text().toStdString(), "(a fájlban nincs blokk)");
    EXPECT_EQ(form->lbSamples->item(0)->text().toStdString(), "(a fájlban nincs ékezetes szöveg)");
}
