/*
 * Drives the rule editor as a modal dialog on a document with four rules and checks what reaches
 * the template after OK. Answers to dialogs are queued before the call that opens them, and the
 * editing code runs inside such an answer, on the open form; a warning or an inner editor needs a
 * further answer queued from there. Grid rows count from 1 and the template's rules from 0, so
 * grid row 2 is R(1).
 */
#include "checks/fCheckRules.h"
#include "checks/CheckMap.h"

#include "data/fExprEdit.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"

#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

class CheckRulesDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        M.Doc.Name = "Próba";
        // The kinds alternate: r1 and r3 are minvertices, r2 and r4 are overlap, and Rule numbers
        // them 1 to 4.
        for (int i = 0; i < 4; ++i)
            M.Rule(i % 2 ? "overlap" : "minvertices").id = "r" + std::to_string(i + 1);
        M.Doc.SetModified(false);
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // Opens the dialog, lets edit change it, then presses OK (the dialog's own checks run).
    bool Edit(const std::function<void(TCheckRulesForm&)>& edit) {
        // The answer holds its own copy of edit and runs inside ShowCheckRulesDialog below; a form
        // of another type fails the test but is still answered, so the call can return.
        QueueModalAnswer([edit](QDialog& d) {
            auto* f = dynamic_cast<TCheckRulesForm*>(&d);
            EXPECT_NE(f, nullptr);
            if (f) edit(*f);
            return int(mrOK);
        });
        return ShowCheckRulesDialog(nullptr, &M.Doc);
    }
    // Presses OK expecting a refusal; the warning's text.
    static std::string RefusedOK(TCheckRulesForm& f) {
        std::string text;
        // Must be queued before the click, because the click returns only after the warning box
        // has been answered.
        QueueModalAnswer([&text](QDialog& d) {
            if (auto* box = dynamic_cast<QMessageBox*>(&d)) text = box->text().toStdString();
            return int(mrOK);
        });
        f.btnOK->click();
        EXPECT_NE(f.result(), QDialog::Accepted);
        return text;
    }
    // Looks the rule up at each call, since an accepted edit may replace the rule objects and a
    // kept reference would dangle.
    const TCheckRule& R(size_t i) const { return *M.Doc.Template->CheckRules[i]; }

    TCheckMap M;
};

} // namespace

TEST_F(CheckRulesDialog, OnlyARealChangeReplacesTheRules) {
    M.Doc.Template->CheckRules[1]->check = "futurekind";
    // The same address after OK shows that the list was left alone, not rebuilt with equal
    // contents.
    const TCheckRule* before = M.Doc.Template->CheckRules[0].get();
    EXPECT_FALSE(Edit([](TCheckRulesForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Ellenőrzési szabályok – Próba");
    }));
    EXPECT_EQ(M.Doc.Template->CheckRules[0].get(), before);
    EXPECT_FALSE(M.Doc.Modified);

    // A changed severity replaces them; the unknown key and the ids survive; no undo step.
    const std::string id = R(1).id;
    EXPECT_TRUE(Edit([](TCheckRulesForm& f) {
        EXPECT_EQ(f.G->Cell(crKind, 2), "futurekind");
        f.G->SetCell(crSeverity, 2, "Figyelmeztetés");
    }));
    EXPECT_TRUE(M.Doc.Modified);
    EXPECT_FALSE(M.Doc.CanUndo());
    EXPECT_FALSE(R(1).severity);
    EXPECT_EQ(R(1).check, "futurekind");
    EXPECT_EQ(R(1).id, id);
    EXPECT_TRUE(R(0).severity);

    // Cancel keeps everything.
    QueueModalAnswer(mrCancel);
    EXPECT_FALSE(ShowCheckRulesDialog(nullptr, &M.Doc));
}

TEST_F(CheckRulesDialog, DuplicateNumbersAndWrongFixesStopOK) {
    EXPECT_TRUE(Edit([](TCheckRulesForm& f) {
        // Row 3 already has number 3, so row 1 now clashes with it; the spaces in " 3 " below do
        // not make it a different number. The refusal names the later row and moves the grid to
        // its number cell.
        f.G->SetCell(crNo, 1, "3");
        f.G->SetCell(crNo, 3, " 3 ");
        f.G->SetCell(crName, 3, "Harmadik");
        EXPECT_EQ(RefusedOK(f), "A(z) 3 sorszám többször szerepel (Harmadik). A sorszám legyen egyedi; "
                                "üresen hagyva a program oszt ki újat.");
        EXPECT_EQ(f.G->Row(), 3);
        EXPECT_EQ(f.G->currentColumn(), int(crNo));
        f.G->SetCell(crNo, 3, "");
        f.G->SetCell(crFix, 2, "valami");
        const std::string text = RefusedOK(f);
        EXPECT_EQ(text.rfind("A(z) „" + f.G->Cell(crName, 2) + "” szabály javítása hibás: ", 0), 0u) << text;
        EXPECT_EQ(f.G->Row(), 2);
        EXPECT_EQ(f.G->currentColumn(), int(crFix));
        f.G->SetCell(crFix, 2, "delete");
    }));
    // The cleared number became the next free one.
    EXPECT_EQ(R(0).no, 3);
    // The rows held 3, 2, nothing and 4, so the empty one gets 5: one above the highest number,
    // not the unused 1.
    EXPECT_EQ(R(2).no, 5);
    EXPECT_EQ(R(1).fix, "delete");
}

TEST_F(CheckRulesDialog, BadCellsAreRepaired) {
    EXPECT_TRUE(Edit([](TCheckRulesForm& f) {
        // A decimal comma is accepted, so this becomes 0.25; the negative value and the word in
        // the next two rows both end as 0.
        f.G->SetCell(crTol, 1, "0,25");
        f.G->SetCell(crTol, 2, "-3");
        f.G->SetCell(crTol, 3, "sok");
        f.G->SetCell(crLayers, 1, "  ");
        f.G->SetCell(crNo, 2, "x");
        // An empty name is filled from the kind's caption, while the caption typed as the kind is
        // stored as its key, overlap.
        f.G->SetCell(crName, 2, "");
        f.G->SetCell(crKind, 2, "Átfedés");
        f.G->SetCell(crEnabled, 3, "0");
        f.G->SetCell(crNegate, 4, "1");
    }));
    EXPECT_EQ(R(0).tolerance, 0.25);
    EXPECT_EQ(R(1).tolerance, 0);
    EXPECT_EQ(R(2).tolerance, 0);
    EXPECT_EQ(R(0).layers, "*");
    EXPECT_EQ(R(1).no, 5);
    EXPECT_EQ(R(1).name, "Átfedés");
    EXPECT_EQ(R(1).check, "overlap");
    EXPECT_FALSE(R(2).enabled);
    EXPECT_TRUE(R(3).negate);
}

TEST_F(CheckRulesDialog, DefaultSetAppendsNumberedRulesWithNewIds) {
    EXPECT_TRUE(Edit([](TCheckRulesForm& f) {
        f.btnDefaults->click();
        // Six default rules follow the four existing ones, and the last of the ten becomes the
        // current row.
        EXPECT_EQ(f.G->Row(), 10);
        EXPECT_NE(f.lblHelp->text().toStdString().find("Okos felirat hibája:"), std::string::npos)
            << f.lblHelp->text().toStdString();
    }));
    ASSERT_EQ(M.Doc.Template->CheckRules.size(), 10u);
    std::set<std::string> ids;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(R(i).no, int32_t(i + 1));
        ids.insert(R(i).id);
    }
    EXPECT_EQ(ids.size(), 10u);
    EXPECT_EQ(R(4).check, "minvertices");
}

TEST_F(CheckRulesDialog, RowButtonsAndExpressionEditor) {
    TTableDef& t = M.Table("EPULET", {"MAGASSAG"});
    M.Layer(5, "Épület", t.id);
    M.Doc.Template->CheckRules[2]->layers = "5";
    EXPECT_TRUE(Edit([](TCheckRulesForm& f) {
        f.G->SetRow(3);
        std::vector<std::string> fields;
        QueueModalAnswer([&fields](QDialog& d) {
            auto* e = dynamic_cast<TExprEditForm*>(&d);
            EXPECT_NE(e, nullptr);
            if (!e) return int(mrCancel);
            for (int i = 0; i < e->lbFields->count(); ++i)
                fields.push_back(e->lbFields->item(i)->text().toStdString());
            e->memExpr->setPlainText("MAGASSAG > 3");
            return int(mrOK);
        });
        f.GButtonClick(crExpr, 3);
        ASSERT_FALSE(fields.empty());
        EXPECT_EQ(fields[0].rfind("MAGASSAG", 0), 0u);
        EXPECT_EQ(f.G->Cell(crExpr, 3), "MAGASSAG > 3");
        // The numbers travel with their rules: 1, 2, 3, 4 becomes 1, 3, 2, 4 here, then 1, 2, 4
        // after the deletion and 2, 1, 4 after row 1 moves down. The new rule gets 5, although 3
        // is free again.
        f.btnUpClick(); // row 3 moves to 2 and stays current
        EXPECT_EQ(f.G->Row(), 2);
        f.btnDel->click(); // the moved rule goes
        f.G->SetRow(1);
        f.btnDownClick();
        f.btnNew->click();
        EXPECT_EQ(f.G->Cell(crName, 4), "Kevés töréspont");
        EXPECT_EQ(f.G->Cell(crNo, 4), "5");
    }));
    ASSERT_EQ(M.Doc.Template->CheckRules.size(), 4u);
    EXPECT_EQ(R(0).no, 2);
    EXPECT_EQ(R(1).no, 1);
    EXPECT_EQ(R(2).no, 4);
    EXPECT_EQ(R(3).no, 5);
}
