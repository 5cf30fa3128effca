// The squaring and area-fitting dialogs: one recompute per input change, the confirm button and the
// area-fit modes.
#include "construct/fAreaFit.h"
#include "construct/fPolyOrtho.h"

#include "support/CellEditor.h"
#include "support/TestQtApp.h"
#include "support/TestWait.h"
#include "ui/uStringGrid.h"

#include <QAbstractItemDelegate>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// Tells whether a cell is being edited, by looking for the line edit that the view puts into its
// viewport. A finished editor can stay there as a hidden child until Qt deletes it, so hidden ones
// do not count.
bool EditorOpen(TStringGridView* grid) {
    for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden()) return true;
    return false;
}

class FitFormsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
};

TEST_F(FitFormsTest, SquaringRecomputesOncePerChangeAndEnablesOkOnMoves) {
    TPolyOrthoForm form;
    int calls = 0, moves = 0;
    // The handler stands in for the dialog's owner. It reads moves by reference, so each test step
    // sets moves first and then changes an input, and the new count arrives with that recompute.
    form.OnRecompute = [&](TPolyOrthoForm& f) {
        ++calls;
        f.ResultCount = moves;
    };
    form.Recompute();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(form.btnOK->isEnabled());
    moves = 3;
    // A spin box signals only a real change, so the values set here must differ from the ones the
    // form starts with.
    form.edTol->setValue(2.5);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(form.btnOK->isEnabled());
    moves = 0;
    form.edMaxShift->setValue(0.4);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(form.btnOK->isEnabled());
    form.btnFixed->click();
    EXPECT_EQ(form.result(), mrPickFixedPoints);
}

class AreaFitFormTest : public FitFormsTest {
protected:
    // Built with the fixture object, which gtest creates after SetUpTestSuite, so the application
    // already exists.
    TAreaFitForm Form;
    int Calls = 0, Moves = 0;
    void SetUp() override {
        Form.Grid->Model()->Reset({"Poligon", "Terület (m²)", "Új terület (m²)", "Eltolás (m)", "Mozgó pont",
                                   "Max. elmozdulás (m)", "Megjegyzés"},
                                  {{"a", "100", "100"}, {"b", "50", "50"}});
        Form.Grid->Model()->SetColumnReadOnly(TAreaFitForm::colNewArea, false);
        // Hooked up after the grid is filled, so nothing done in SetUp is counted in Calls.
        Form.OnRecompute = [this](TAreaFitForm& f) {
            ++Calls;
            f.ResultCount = Moves;
            // The owner writes cells while it fills: that must not recompute again.
            f.Grid->Model()->SetCell(0, TAreaFitForm::colMsg, "x");
        };
    }
    bool NewAreaEditable() const {
        return Form.Grid->Model()->flags(Form.Grid->Model()->index(0, TAreaFitForm::colNewArea)) &
               Qt::ItemIsEditable;
    }
};

TEST_F(AreaFitFormTest, TotalModeLocksTheNewAreaColumn) {
    EXPECT_FALSE(Form.edTotal->isEnabled());
    EXPECT_TRUE(NewAreaEditable());
    Form.edTotal->setText("200");
    // The total does not matter yet in manual mode, so typing it triggers no recompute.
    EXPECT_EQ(Calls, 0);
    Moves = 2;
    Form.rbTotal->click();
    EXPECT_EQ(Calls, 1);
    EXPECT_TRUE(Form.edTotal->isEnabled());
    EXPECT_FALSE(NewAreaEditable());
    EXPECT_TRUE(Form.btnOK->isEnabled());
    Form.edTotal->setText("210");
    EXPECT_EQ(Calls, 2);
    Form.rbManual->click();
    EXPECT_EQ(Calls, 3);
    EXPECT_TRUE(NewAreaEditable());
    // A default button would be pressed by Enter and close the dialog while the user is typing in
    // a cell.
    EXPECT_FALSE(Form.btnOK->isDefault());
}

TEST_F(AreaFitFormTest, CellEditsRecomputeOnceAndResetClosesTheEditorFirst) {
    // setData with EditRole goes the way of a user's edit and counts, whereas the handler's own
    // SetCell does not add a second call.
    Form.Grid->Model()->setData(Form.Grid->Model()->index(1, TAreaFitForm::colNewArea), "60", Qt::EditRole);
    EXPECT_EQ(Calls, 1);

    Form.show();
    const QModelIndex cell = Form.Grid->Model()->index(0, TAreaFitForm::colNewArea);
    Form.Grid->setCurrentIndex(cell);
    Form.Grid->edit(cell);
    ASSERT_TRUE(EditorOpen(Form.Grid));
    // The text is left uncommitted on purpose: an editor still open during the reset could write
    // 999 over the restored 100.
    Form.Grid->viewport()->findChild<QLineEdit*>()->setText("999");
    bool editorOpenAtReset = true;
    Form.OnReset = [&](TAreaFitForm& f) {
        editorOpenAtReset = EditorOpen(f.Grid);
        f.rbManual->setChecked(true);
        f.Grid->Model()->SetCell(0, TAreaFitForm::colNewArea, "100");
    };
    Form.btnReset->click();
    EXPECT_FALSE(editorOpenAtReset);
    // One call for the cell edit and one for the whole reset, although the reset handler sets both
    // a radio button and a cell.
    EXPECT_EQ(Calls, 2);
    EXPECT_EQ(Form.Grid->Model()->Cell(0, TAreaFitForm::colNewArea), "100");
    EXPECT_FALSE(Form.btnOK->isEnabled());
}

TEST_F(AreaFitFormTest, EnterInANewAreaCellAppliesItAndKeepsTheDialogOpen) {
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form, TestWaitMs));
    TypeInCell(Form.Grid, 0, TAreaFitForm::colNewArea, "120");
    EXPECT_TRUE(Form.isVisible());
    EXPECT_EQ(Form.Grid->Model()->Cell(0, TAreaFitForm::colNewArea), "120");
    EXPECT_EQ(Calls, 1);
}

} // namespace
