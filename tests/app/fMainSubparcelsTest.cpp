// Subparcels from patches through the main window: tool 77 hands the selected patch to the command,
// the dialog's own controls and buttons are used, and the execution is one undo step.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "eing/SubparcelDoc.h"
#include "eing/fSubparcelNew.h"
#include "platform/uDialogChoices.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Build comes first, then Run. The first Run moves the map's ownership into the main window, while
// Doc, Map, Parcel and Patch go on pointing at it, so the tests can still read the layers after
// the command. A second Build starts a new map beside the one already open.
class MainSubparcelsTest : public MainFilesTest {
protected:
    void SetUp() override {
        MainFilesTest::SetUp();
        // Both choice stores outlive a test: ToleranceEdits leaves a tolerance of 0.3 behind, and
        // the next test expects the dialog to start at 1. Assigning fresh values keeps the tests
        // independent of their order.
        DialogChoices() = TDialogChoices();
        SubparcelChoices() = TSubparcelChoices();
    }
    // Parcel 12 (100 × 50 m, branch 1100, no subparcels) and a patch inside it.
    void Build(bool legalField = true, double px0 = 10, double px1 = 40) {
        Doc = std::make_unique<TSubparcelDoc>();
        // The field goes from every table before any object is made, so the parcel never carries a
        // legal area. remove_if only moves the kept fields forward; erase then drops the tail.
        if (!legalField)
            for (auto& t : Doc->Doc.Template->Tables) {
                auto& f = t->Fields;
                f.erase(std::remove_if(f.begin(), f.end(),
                                       [](const auto& d) { return d->name == "JOGI_TERULET"; }),
                        f.end());
            }
        Doc->Doc.Template->exportFormat = "eing";
        Doc->Doc.Name = "alreszlet";
        Parcel = Doc->Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}, {"MUVEL_AG", "1100"}, {"GEOBJ_ID", "P12"}});
        // With the defaults the patch is 30 × 30 m, the 900 shown in the preview. Passing 300 and
        // 320 puts it beyond the parcel's right edge at 100, which makes the plan fail.
        Patch = Doc->Patch(px0, 10, px1, 40);
        Map = &Doc->Doc;
    }
    // Opens the map, selects the patch and starts tool 77, whose dialog check answers.
    void Run(std::function<int(TSubparcelNewForm&)> check) {
        // Owned is given away here, so this block runs once for each Build.
        if (Doc->Owned) {
            Open(std::move(Doc->Owned));
            Form->SetActiveMap(Map);
            Map->ActiveLayer = 35;
        }
        // The answer has to be queued before the trigger, because the dialog is modal and the
        // check runs while trigger() is still on the stack. Another kind of dialog fails the test
        // and is cancelled instead of being read through a null pointer.
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<TSubparcelNewForm*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
        // The patch must be the only selected object. Selected is set directly on it, so the
        // actions are refreshed by hand before the tool's enabled state is read.
        Map->ClearSelection();
        Patch->Selected = true;
        Form->UpdateAllActions();
        QAction* a = Form->Action("acToolSubparcelNew");
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
    // A cell without an item reads as an empty string, the same as a cell with empty text.
    static std::string Cell(const QTableWidget* g, int row, int col) {
        const QTableWidgetItem* item = g->item(row, col);
        return item ? item->text().toStdString() : std::string();
    }
    // Items are matched by the code taken out of their text, so the wording after it doesn't
    // matter. Changing the index sends the combo's signal, and the form reacts as it would to a
    // user. An unknown code is reported, but the test goes on.
    static void Choose(QComboBox* combo, const std::string& code) {
        for (int i = 0; i < combo->count(); ++i)
            if (TSubparcelNewForm::CodeOfItem(combo->itemText(i).toStdString()) == code) {
                combo->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << code;
    }

    std::unique_ptr<TSubparcelDoc> Doc;
    TMapDoc* Map = nullptr;
    TPolyEnt* Parcel = nullptr;
    TPolyEnt* Patch = nullptr;
};

} // namespace

TEST_F(MainSubparcelsTest, ToolMakesSubparcelsInOneUndoStep) {
    Build();
    Run([this](TSubparcelNewForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Alrészlet kialakítása foltból");
        // The preview: the new subparcel's four edges and its letter.
        EXPECT_EQ(Form->FTools->GuideSegments.size(), 4u);
        EXPECT_EQ(Form->FTools->GuideLabels, (std::vector<std::string>{"b"}));
        EXPECT_EQ(f.edTol->text().toStdString(), "1");
        EXPECT_EQ(f.Grid->rowCount(), 2);
        EXPECT_EQ(Cell(f.Grid, 0, 2), "maradék (új alrészlet)");
        EXPECT_EQ(Cell(f.Grid, 1, 2), "új");
        EXPECT_EQ(Cell(f.Grid, 1, 1), "b");
        EXPECT_EQ(Cell(f.Grid, 1, 3), "szántó");
        EXPECT_EQ(Cell(f.Grid, 1, 6), "900");
        EXPECT_EQ(f.Grid->currentRow(), 1); // the first new row
        EXPECT_TRUE(f.btnOK->isEnabled());
        // Classes for both rows, chosen in the dialog; the new row becomes grassland.
        Choose(f.cbAg, "1200");
        // The combos edit the selected grid row, here row 1. The branch is chosen before the class
        // because it decides whether a class can be given at all, as branch 4557 shows in
        // ToleranceEdits.
        Choose(f.cbClass, "3");
        EXPECT_EQ(Cell(f.Grid, 1, 4), "3. osztály");
        f.Grid->selectRow(0);
        EXPECT_TRUE(f.cbClass->isEnabled());
        EXPECT_FALSE(f.edLetter->text().isEmpty());
        Choose(f.cbClass, "2");
        return int(mrOK);
    });
    EXPECT_EQ(Map->UndoCaption(), "Alrészlet kialakítása foltból");
    EXPECT_TRUE(Form->FTools->GuideSegments.empty());
    const auto subs = Doc->OnLayer(21);
    // The parcel had no subparcels, so the remainder counts as new too: one patch gives two
    // subparcels, and with one class each, two class polygons. The patch itself is used up.
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(Doc->OnLayer(23).size(), 2u);
    EXPECT_TRUE(Doc->OnLayer(35).empty());
    EXPECT_EQ(
        Form->StatusPanelText(3),
        "Alrészlet kialakítása foltból: 2 új alrészlet, 2 új minőségi osztály; 0 új töréspont, 0 a meglévő "
        "határokba szúrva; 1 folt, 0 töréspont törölve. A térkép változástípusa: művelési ág, minőségi "
        "osztály változása.");
    // A single Undo has to empty the layer again, which proves that both subparcels were made in
    // one step.
    Map->Undo();
    EXPECT_TRUE(Doc->OnLayer(21).empty());
}

TEST_F(MainSubparcelsTest, ToleranceEdits) {
    Build();
    Run([](TSubparcelNewForm& f) {
        for (const char* bad : {"0", "150", "x"}) {
            f.edTol->setText(bad);
            // setText does not emit editingFinished, so the test sends it, as Enter or leaving the
            // field would. Zero, 150 and a text that is no number each bring back the last good
            // value, 1.
            emit f.edTol->editingFinished();
            EXPECT_EQ(f.edTol->text().toStdString(), "1") << bad;
            EXPECT_DOUBLE_EQ(f.Tolerance, 1.0);
        }
        f.edTol->setText("0,5");
        emit f.edTol->editingFinished();
        EXPECT_DOUBLE_EQ(f.Tolerance, 0.5);
        EXPECT_DOUBLE_EQ(f.Plan.Tolerance, 0.5);
        // Typed, not confirmed: the button re-plans and the dialog stays.
        f.edTol->setText("0,3");
        f.btnOK->click();
        EXPECT_DOUBLE_EQ(f.Plan.Tolerance, 0.3);
        EXPECT_NE(f.result(), int(QDialog::Accepted));
        // A duplicate letter: the box names it and the dialog stays.
        f.Grid->selectRow(0);
        Choose(f.cbClass, "2");
        f.Grid->selectRow(1);
        // Row 0, the remainder, already has the letter a, so typing it into row 1 makes the
        // duplicate.
        f.edLetter->setText("a");
        std::string text;
        // This answer is queued while the subparcel dialog is itself still open. The box comes up
        // and is answered inside click(), so the captured text is filled when click() returns.
        QueueModalAnswer([&text](QDialog& d) {
            if (auto* box = dynamic_cast<QMessageBox*>(&d)) text = box->text().toStdString();
            return int(mrOK);
        });
        f.btnOK->click();
        EXPECT_EQ(text, "A 12 hrsz-ú földrészlet: a(z) „a” betűjel kétszer szerepel.");
        EXPECT_NE(f.result(), int(QDialog::Accepted));
        // A branch without classes.
        Choose(f.cbAg, "4557");
        EXPECT_EQ(Cell(f.Grid, 1, 4), "nem értelmezett");
        EXPECT_FALSE(f.cbClass->isEnabled());
        return int(mrCancel);
    });
    // Cancelling makes no subparcel, yet the last accepted tolerance is remembered for the next
    // time.
    EXPECT_DOUBLE_EQ(SubparcelChoices().Tolerance, 0.3);
    EXPECT_EQ(Form->StatusPanelText(3), "Alrészlet kialakítása foltból: mégse.");
    EXPECT_EQ(Doc->OnLayer(21).size(), 0u);
}

TEST_F(MainSubparcelsTest, FailedPlanAndNoLegalField) {
    Build(false, 300, 320);
    Run([](TSubparcelNewForm& f) {
        EXPECT_EQ(f.lblInfo->text().toStdString(), "A folt nem esik földrészletre.");
        EXPECT_EQ(f.lblInfo->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_FALSE(f.btnOK->isEnabled());
        return int(mrCancel);
    });
    Build(false);
    // The stored choice is set before the dialog opens with its legal area controls disabled. It
    // must still be 1 afterwards: a group the user could not touch may not overwrite it.
    DialogChoices().LegalMethodChoice = 1;
    Run([](TSubparcelNewForm& f) {
        EXPECT_TRUE(f.Plan.Ok);
        EXPECT_FALSE(f.pnlLegal->isEnabled());
        EXPECT_FALSE(f.rgAreaMethod->isEnabled());
        EXPECT_EQ(Cell(f.Grid, 1, 6), "");
        return int(mrCancel);
    });
    EXPECT_EQ(DialogChoices().LegalMethodChoice, 1);
}
