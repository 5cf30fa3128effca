// The subparcel-from-patch dialog driven through its widgets on the offscreen platform.
#include "eing/fSubparcelNew.h"

#include "eing/SubparcelDoc.h"
#include "support/TestQtApp.h"
#include "support/TestWait.h"
#include "ui/uDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SubparcelNewDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        SubparcelChoices() = TSubparcelChoices();
        D.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}, {"MUVEL_AG", "1100"}, {"GEOBJ_ID", "P12"}});
        Patch = D.Patch(10, 10, 40, 40);
    }
    void TearDown() override { ClearModalAnswers(); }
    static void ChooseClass(TSubparcelNewForm& f, int row, const std::string& code) {
        f.Grid->selectRow(row);
        for (int i = 0; i < f.cbClass->count(); ++i)
            if (TSubparcelNewForm::CodeOfItem(f.cbClass->itemText(i).toStdString()) == code)
                return f.cbClass->setCurrentIndex(i);
        ADD_FAILURE() << "no class " << code;
    }
    TSubparcelDoc D;
    TPolyEnt* Patch = nullptr;
};

} // namespace

TEST_F(SubparcelNewDialog, EnterInTheToleranceReplansAndOnlyAnUnchangedOneGoesOn) {
    TSubparcelNewForm f;
    f.Prepare(&D.Doc, {Patch});
    ASSERT_TRUE(f.Plan.Ok) << f.Plan.Message;
    // A warning box would wait for a click that never comes.
    QueueModalAnswer([](QDialog& d) {
        ADD_FAILURE() << d.windowTitle().toStdString();
        return int(mrCancel);
    });
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f, TestWaitMs));
    // A new tolerance and Enter: the plan is made again and shown, the dialog stays open.
    f.edTol->setFocus();
    f.edTol->selectAll();
    QTest::keyClicks(f.edTol, "0,5");
    QTest::keyClick(f.edTol, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());
    EXPECT_DOUBLE_EQ(f.Plan.Tolerance, 0.5);
    // Enter again once the rows have their classes, nothing changed: "Kialakítás", the default button,
    // accepts the plan.
    ChooseClass(f, 0, "2");
    ChooseClass(f, 1, "3");
    f.edTol->setFocus();
    QTest::keyClick(f.edTol, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
}
