/*
 * Tests the manager form for named coordinate systems, mostly by calling its handlers on a form
 * that is never shown. Changes are made to the form's own working set, which holds the stored
 * systems beside a separate active one. Input and message boxes get their answers from a queue,
 * filled in the order the boxes will open. The last test goes through the modal entry point to
 * check when the working set is copied back to the caller.
 */
#include "app/fUcs.h"
#include "app/AppTestUtil.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Answers an input box with a text.
void AnswerInput(const std::string& text) {
    QueueModalAnswer([text](QDialog& d) {
        auto* box = dynamic_cast<QInputDialog*>(&d);
        // EXPECT is used because ASSERT returns no value and cannot appear in a lambda that
        // returns int. The check on the next line then keeps a wrong dialog type from being
        // dereferenced.
        EXPECT_NE(box, nullptr);
        if (box) box->setTextValue(QString::fromStdString(text));
        return static_cast<int>(mrOK);
    });
}

// Answers a message box and records its text.
void AnswerMessage(int result, std::string* text) {
    QueueModalAnswer([result, text](QDialog& d) {
        auto* box = dynamic_cast<QMessageBox*>(&d);
        EXPECT_NE(box, nullptr);
        // The text pointer may be null when the wording does not matter. Otherwise the string must
        // outlive the queued answer, which is run later.
        if (box && text) *text = box->text().toStdString();
        return result;
    });
}

// Appends directly to the set, past the form's name checks, and leaves the active system alone.
// The form needs RefreshView afterwards to show it.
void AddStored(TUcsSet& set, const std::string& name, TPt origin, double bearing) {
    auto u = std::make_unique<TUcs>();
    u->Name = name;
    u->Origin = origin;
    u->Bearing = bearing;
    set.Items.push_back(std::move(u));
}
} // namespace

class UcsFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // The queue outlives a single test, so answers left by an earlier one are removed before
        // the form is created.
        ClearModalAnswers();
        Form = std::make_unique<TUcsForm>();
    }
    void TearDown() override {
        // A leftover answer means that an expected dialog never opened.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    std::unique_ptr<TUcsForm> Form;
};

TEST_F(UcsFormTest, WidgetsCarryTheirNames) {
    for (const char* n : {"lbActive", "Grid", "btnSave", "btnActivate", "btnRename", "btnDelete", "btnWorld",
                          "btnOK", "btnCancel"})
        EXPECT_NE(Form->findChild<QWidget*>(n), nullptr) << n;
}

TEST_F(UcsFormTest, RefreshShowsSystemsAndEnablesCommands) {
    Form->RefreshView();
    EXPECT_EQ(Form->lbActive->text().toStdString(), "Aktív FKR: VILAG (a térkép koordináta-rendszere)");
    EXPECT_FALSE(Form->btnSave->isEnabled());
    EXPECT_FALSE(Form->btnDelete->isEnabled());
    EXPECT_EQ(Form->SelectedIndex(), -1);

    // Coordinates are shown with at most three decimals and no padding: 650000.12345 becomes
    // 650000.123. The bearing shown is not the stored number either, as 300 appears as 30 in both
    // the grid and the label.
    AddStored(Form->Work, "A", {650000.12345, 240000}, 0);
    AddStored(Form->Work, "B", {1, 2}, 300);
    Form->Work.Activate({1, 2}, 300, "");
    Form->RefreshView();
    ASSERT_EQ(Form->Grid->rowCount(), 2);
    EXPECT_EQ(Form->Grid->item(0, 1)->text().toStdString(), "650000.123");
    EXPECT_EQ(Form->Grid->item(1, 3)->text().toStdString(), "30");
    EXPECT_EQ(Form->SelectedIndex(), 0);
    EXPECT_EQ(Form->lbActive->text().toStdString(), "Aktív FKR: AKTIV – origó Y=1 X=2, +Y irányszöge 30°");
    EXPECT_TRUE(Form->btnSave->isEnabled());
    // SelectRow counts from 1 because of the heading row, while SelectedIndex counts from 0 and
    // gives -1 when nothing is selected. The selection must survive a refresh.
    Form->SelectRow(2);
    Form->RefreshView();
    EXPECT_EQ(Form->SelectedIndex(), 1);
}

TEST_F(UcsFormTest, SaveRefusesReservedNamesAndAsksBeforeOverwriting) {
    Form->Work.Activate({10, 20}, 45, "");
    AddStored(Form->Work, "Telek", {0, 0}, 0);
    Form->RefreshView();

    std::string msg;
    // Names are trimmed and compared without regard to letter case, so this input matches the
    // reserved VILAG.
    AnswerInput("  vilag ");
    AnswerMessage(mrOK, &msg);
    Form->btnSaveClick();
    EXPECT_EQ(msg, "Adjon meg egy nevet (a VILAG és az AKTIV foglalt).");
    EXPECT_EQ(Form->Work.Items.size(), 1u);

    AnswerInput("telek");
    AnswerMessage(mrNo, &msg);
    Form->btnSaveClick();
    EXPECT_EQ(msg, "Már van „telek” nevű FKR. Felülírja?");
    // Refusing the overwrite leaves both the stored system and the still unnamed active one
    // untouched.
    EXPECT_EQ(Form->Work.Items[0]->Bearing, 0);
    EXPECT_EQ(Form->Work.Active->Name, "");

    AnswerInput("telek");
    AnswerMessage(mrYes, nullptr);
    Form->btnSaveClick();
    EXPECT_EQ(Form->Work.Items.size(), 1u);
    EXPECT_EQ(Form->Work.Items[0]->Bearing, 45);
    // Overwriting replaces the entry in place and takes the newly typed spelling, so Telek becomes
    // telek and the count stays at one.
    EXPECT_EQ(Form->Work.Items[0]->Name, "telek");

    AnswerInput(" Épület ");
    Form->btnSaveClick();
    ASSERT_EQ(Form->Work.Items.size(), 2u);
    EXPECT_EQ(Form->Work.Items[1]->Name, "Épület");
    EXPECT_EQ(Form->Work.Active->Name, "Épület");
    EXPECT_EQ(Form->SelectedIndex(), 1);

    QueueModalAnswer(mrCancel); // a cancelled input box changes nothing
    Form->btnSaveClick();
    EXPECT_EQ(Form->Work.Items.size(), 2u);
}

TEST_F(UcsFormTest, ActivateRenameDeleteAndWorld) {
    AddStored(Form->Work, "A", {1, 2}, 10);
    AddStored(Form->Work, "B", {3, 4}, 20);
    Form->RefreshView();
    Form->SelectRow(2);
    // A double click activates the selected row, here B.
    Form->GridDblClick();
    EXPECT_FALSE(Form->Work.IsWorld);
    EXPECT_EQ(Form->Work.ActiveName(), "B");
    EXPECT_EQ(Form->Work.Active->Bearing, 20);

    std::string msg;
    Form->SelectRow(2);
    // Differs from the stored A only in letter case, so it counts as taken and the rename is
    // refused.
    AnswerInput("a");
    AnswerMessage(mrOK, &msg);
    Form->btnRenameClick();
    EXPECT_EQ(msg, "Ez a név nem használható (üres, foglalt, vagy már van ilyen nevű FKR).");
    AnswerInput("b"); // its own name in other letter case is allowed
    Form->btnRenameClick();
    EXPECT_EQ(Form->Work.Items[1]->Name, "b");
    // The active system came from this entry, so its name follows the rename.
    EXPECT_EQ(Form->Work.Active->Name, "b");

    Form->SelectRow(2);
    AnswerMessage(mrNo, &msg);
    Form->btnDeleteClick();
    EXPECT_EQ(msg, "Törli a(z) „b” FKR-t a tárolt FKR-ek közül? (Az aktív FKR nem változik.)");
    EXPECT_EQ(Form->Work.Items.size(), 2u);
    AnswerMessage(mrYes, nullptr);
    Form->btnDeleteClick();
    EXPECT_EQ(Form->Work.Items.size(), 1u);
    // Deleting the stored entry takes the name from the active system, which is then reported as
    // AKTIV, but its origin stays in force.
    EXPECT_EQ(Form->Work.ActiveName(), "AKTIV");
    EXPECT_EQ(Form->Work.Active->Origin, (TPt{3, 4}));

    Form->btnWorldClick();
    EXPECT_TRUE(Form->Work.IsWorld);
}

TEST_F(UcsFormTest, ManagerWritesBackOnlyOnOK) {
    TUcsSet set;
    AddStored(set, "A", {1, 2}, 10);
    QueueModalAnswer([](QDialog& d) {
        // Casting to a reference throws if another kind of dialog opens, so the test cannot go on
        // with the wrong form. No row is selected by hand, because the form opens with the first
        // one selected.
        auto& form = dynamic_cast<TUcsForm&>(d);
        form.btnActivateClick();
        return static_cast<int>(mrCancel);
    });
    EXPECT_FALSE(ShowUcsManager(set));
    // The activation happened in the form's working set only, so cancelling leaves the caller's
    // set in the world system.
    EXPECT_TRUE(set.IsWorld);

    QueueModalAnswer([](QDialog& d) {
        auto& form = dynamic_cast<TUcsForm&>(d);
        form.btnActivateClick();
        return static_cast<int>(mrOK);
    });
    EXPECT_TRUE(ShowUcsManager(set));
    EXPECT_EQ(set.ActiveName(), "A");
}
