// The template dialogs driven through their widgets found by name, as the self-test drives them:
// every named control is there and each button reaches its handler.
#include "app/TemplateDialogUtil.h"
#include "app/fLayers.h"
#include "app/fLineTypeEdit.h"
#include "app/fRules.h"
#include "app/fTables.h"
#include "ui/uEditGrid.h"

#include <QListWidget>
#include <QPushButton>

namespace {
// Each test queues a callback before it calls the function that shows its dialog, because that
// call does not come back until the dialog is answered. Inside the callback the helpers find
// widgets by object name, click them in a fixed order and check the grids between clicks. The
// callback then turns the dialog's own result into the modal answer, and the test reads the
// template afterwards to see what was written back. The base fixture fails a test that leaves a
// queued answer unused.
class TemplateDialogWidgetsTest : public TemplateDialogTest {
protected:
    // The search is recursive, so controls deep inside tab pages count too. EXPECT rather than
    // ASSERT lets one run report every missing name.
    static void ExpectNamed(const QWidget& form, const std::vector<const char*>& names) {
        for (const char* name : names) EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    }
    // ASSERT returns from this helper only: after a missing button the test is marked as failed,
    // but the calling callback goes on with its next step.
    static void Click(const QWidget& form, const char* name) {
        auto* b = form.findChild<QPushButton*>(name);
        ASSERT_NE(b, nullptr) << name;
        b->click();
    }
    // Matches both type and name, so a widget of that name but another class gives null as well.
    // ASSERT cannot be used in a function that returns a value, hence the EXPECT.
    template <class T> static T* Child(const QWidget& form, const char* name) {
        T* w = form.findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
};

TEST_F(TemplateDialogWidgetsTest, TablesDialog) {
    AddTestTable(*Map.Template, "T", {"A", "B"});
    QueueModalAnswer([](QDialog& d) {
        ExpectNamed(d, {"btnCancel",   "BtnOK",          "Pages",        "tsTables",   "tsLists",
                        "btnTableNew", "btnTableRename", "btnTableDel",  "LbTables",   "btnFieldNew",
                        "btnFieldDel", "btnFieldUp",     "btnFieldDown", "GFields",    "btnAutoNew",
                        "btnAutoDel",  "GAuto",          "memAutoHelp",  "btnListNew", "btnListDel",
                        "LbLists",     "btnItemNew",     "btnItemDel",   "GItems"});
        auto* fields = Child<TStringGrid>(d, "GFields");
        // Row 0 is not a data row: A is in row 1 and B in row 2. Moving row 2 up puts B in row 1,
        // and the next new field lands in row 3.
        fields->SetRow(2);
        Click(d, "btnFieldUp");
        EXPECT_EQ(fields->Cell(0, 1), "B");
        Click(d, "btnFieldNew");
        EXPECT_EQ(fields->Cell(0, 3), "MEZO3");
        Click(d, "btnFieldDel");
        Click(d, "btnAutoNew");
        EXPECT_EQ(Child<TStringGrid>(d, "GAuto")->Cell(2, 1), "create");
        // The name prompt opens while btnListNew is being clicked, so its answer has to be queued
        // first, from within the answer of the outer dialog.
        QueueInput("L");
        Click(d, "btnListNew");
        Click(d, "btnItemNew");
        Child<TStringGrid>(d, "GItems")->SetCell(0, 1, "k");
        Click(d, "BtnOK");
        // Only an accepted dialog counts as OK. If BtnOK did not accept it, mrCancel goes back
        // instead.
        return d.result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
    });
    ASSERT_TRUE(ShowTablesDialog(&Map));
    EXPECT_EQ(Map.Template->Tables[0]->Fields[0]->name, "B");
    EXPECT_EQ(Map.Template->Tables[0]->Autos.size(), 0u); // a rule without a field is dropped
    EXPECT_EQ(Map.Template->CodeListByName("L")->Items.size(), 1u);
}

TEST_F(TemplateDialogWidgetsTest, LayersDialog) {
    AddTestLayer(*Map.Template, 1, "Egy");
    AddTestLayer(*Map.Template, 2, "Kettő");
    std::vector<std::string> messages;
    int applied = 0;
    // Taken before the dialog runs, to show later that adding and deleting a row again leaves the
    // number of text styles as it was.
    const size_t styles = Map.Template->TextStyles.size();
    QueueModalAnswer([&](QDialog& d) {
        ExpectNamed(d, {"Pages",
                        "GLayersFix",
                        "sbLayerProps",
                        "chkLocked",
                        "cbGeom",
                        "cbTable",
                        "cbExport",
                        "cbtnColor",
                        "cbLType",
                        "edWidth",
                        "cbFill",
                        "cbtnFillColor",
                        "seTransp",
                        "cbHatch",
                        "edFillLevel",
                        "edDrawLevel",
                        "cbTStyle",
                        "edLabel",
                        "edLabelBelow",
                        "edLabelAvoid",
                        "chkLabelInView",
                        "cbLabelJustify",
                        "cbLabelFrame",
                        "edHideEdges",
                        "edObjFels",
                        "edSym",
                        "edPointCode",
                        "cbPointNo",
                        "cbVertex",
                        "edStep",
                        "chkChange",
                        "cbChangeLType",
                        "edChangeWidth",
                        "edChangeHide",
                        "chkPrint",
                        "cbtnPrintColor",
                        "chkFillPrint",
                        "cbtnFillPrintColor",
                        "chkFillPrintColor",
                        "chkLabelShow",
                        "BtnAddLayer",
                        "BtnDelLayer",
                        "BtnUp",
                        "BtnDown",
                        "btnRules",
                        "GLines",
                        "GStyles",
                        "GHatches",
                        "GSymbols",
                        "BtnOK",
                        "BtnApply",
                        "btnCancel"});
        auto* grid = Child<TStringGrid>(d, "GLayersFix");
        Click(d, "BtnAddLayer");
        EXPECT_EQ(grid->Cell(0, 3), "3");
        // Must stand before btnRules, which is expected to bring up a message box while the newly
        // added layer is current. The count of one message is checked after the dialog.
        QueueMessage(messages);
        Click(d, "btnRules");
        // The order goes from 1, 2, 3 to 1, 3, 2 and back, then layer 3 is deleted. Three rows
        // remain: row 0 and the two original layers.
        Click(d, "BtnUp");
        EXPECT_EQ(grid->Cell(0, 2), "3");
        Click(d, "BtnDown");
        Click(d, "BtnDelLayer");
        EXPECT_EQ(grid->RowCount(), 3);
        // Row 1 holds layer 1, so moving it down gives 2, 1. That is why the first layer of the
        // template has number 2 at the end.
        grid->SetRow(1);
        Click(d, "BtnDown");
        Click(d, "BtnApply");
        Click(d, "btnAddRow3");
        Child<TStringGrid>(d, "GHatches")->SetCell(0, 1, "H");
        Click(d, "btnAddRow2");
        Click(d, "btnDelRow2");
        Click(d, "BtnOK");
        return d.result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
    });
    ASSERT_TRUE(ShowLayersDialog(&Map, false, [&](QObject*) { ++applied; }));
    // Apply and OK were both clicked, yet the callback may run only once in total.
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Map.Template->Layers[0]->no, 2);
    EXPECT_NE(Map.Template->HatchByName("H"), nullptr);
    EXPECT_EQ(Map.Template->TextStyles.size(), styles);
}

TEST_F(TemplateDialogWidgetsTest, RulesDialog) {
    TLayerDef* layer = AddTestLayer(*Map.Template, 1, "Egy");
    QueueModalAnswer([](QDialog& d) {
        ExpectNamed(d, {"G", "btnRuleNew", "btnRuleDel", "btnCancel", "btnOK"});
        // Two rules added and one deleted leave exactly one, whose field is already filled with
        // OBJ_FELS although nothing was typed.
        Click(d, "btnRuleNew");
        Click(d, "btnRuleNew");
        Click(d, "btnRuleDel");
        Click(d, "btnOK");
        return d.result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
    });
    ASSERT_TRUE(ShowRulesDialog(nullptr, Map.Template.get(), *layer, {}, {}, {}));
    ASSERT_EQ(layer->Rules.size(), 1u);
    EXPECT_EQ(layer->Rules[0]->field, "OBJ_FELS");
}

TEST_F(TemplateDialogWidgetsTest, LineTypeEditor) {
    TLineType lt;
    lt.id = "v";
    QueueModalAnswer([](QDialog& d) {
        ExpectNamed(d, {"edId",      "edDesc",     "edText",     "lblInfo",    "btnOk",      "btnCancel",
                        "pbPreview", "gPat",       "cbPatKind",  "edPatLen",   "edPatSym",   "edPatText",
                        "edPatSize", "edPatWidth", "edPatDX",    "edPatDY",    "gDeco",      "cbDecoAt",
                        "cbDecoDir", "rgDecoKind", "edDecoSym",  "edDecoText", "edDecoSize", "edDecoWidth",
                        "edDecoDX",  "edDecoDY",   "chkDecoGap", "gPar",       "edParDist"});
        // The order matters: two pattern elements are added, moved about and one deleted, leaving
        // one; two parallels less one leave one, with the distance 1 it was created with; the
        // single decoration is added and removed, leaving none.
        for (const char* b : {"btnPatAdd", "btnPatAdd", "btnPatDown", "btnPatUp", "btnPatDel", "btnParAdd",
                              "btnParAdd", "btnParDel", "btnDecoAdd", "btnDecoDel"})
            Click(d, b);
        Click(d, "btnOk");
        return d.result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
    });
    ASSERT_TRUE(EditLineType(Map.Template.get(), lt));
    EXPECT_EQ(lt.Elems.size(), 1u);
    EXPECT_EQ(lt.Parallels, std::vector<double>{1});
    EXPECT_TRUE(lt.Decos.empty());
}
} // namespace
