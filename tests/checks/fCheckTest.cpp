/*
 * Runs the check window on a map with two overlapping squares and one overlap rule, and checks its
 * lists, reports and repair buttons. There is one window at a time: ShowMapCheck opens it or turns
 * it to another document, and CloseMapCheckFor closes it only if it shows the given one. Opening
 * already runs the check, so a test prepares map and rules before Show and calls RunCheck after
 * later rule changes. Answers to question and message boxes are queued before the click that opens
 * them, in the order in which the boxes appear.
 */
#include "checks/fCheck.h"
#include "checks/CheckMap.h"

#include "app/QueuedAnswers.h"
#include "model/uChangeState.h"
#include "model/uFiles.h"
#include "model/uText.h"
#include "support/FailingSaves.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"
#include "ui/uDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Items(const QComboBox* c) {
    std::vector<std::string> r;
    for (int i = 0; i < c->count(); ++i) r.push_back(c->itemText(i).toStdString());
    return r;
}

class CheckWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        M.Doc.Name = "terkep";
        M.Layer(1, "Földrészlet");
        // This square spans 0 to 10 and the next one 5 to 15 in both directions, so they share the
        // area from 5 to 10 and the rule gives exactly one finding.
        A = M.B.Square(0, 0, 10, 1);
        B = M.B.Square(5, 5, 10, 1);
        M.Rule("overlap", "1");
    }
    void TearDown() override {
        // The window points to M.Doc and its callback to this fixture, so it has to go before
        // either is destroyed.
        CloseMapCheckFor(&M.Doc);
        // Deletions put off with deleteLater wait for an event loop; sending them here finishes
        // them before the next test starts.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    TCheckForm* Show() {
        // Counts the window's change notices, so a test can tell that an edit was announced once.
        ShowMapCheck(&M.Doc, nullptr, nullptr, [this](QObject*) { ++Changed; });
        return CheckFormInstance();
    }

    TCheckMap M;
    TPolyEnt* A = nullptr;
    TPolyEnt* B = nullptr;
    int Changed = 0;
};

} // namespace

TEST_F(CheckWindow, ScopeListFollowsTheChangeArea) {
    TCheckForm* f = Show();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Items(f->cbScope), (std::vector<std::string>{"Teljes térkép", "Kijelölt objektumok"}));
    EXPECT_EQ(f->SelectedScope(), csWholeMap);
    EXPECT_EQ(f->lblInfo->text().toStdString(),
              "1 szabály: 1 hiba, 0 figyelmeztetés (dupla kattintás: ugrás)");
    EXPECT_EQ(f->windowTitle().toStdString(), "Ellenőrzés – terkep");
    f->cbScope->setCurrentIndex(1); // reruns on the selection: nothing selected
    EXPECT_EQ(f->lvIssues->topLevelItemCount(), 0);
    f->btnRun->click();
    EXPECT_EQ(f->SelectedScope(), csSelected);

    // A change map starts at the change area, and only one window exists.
    M.Doc.Meta.SetValue("gmlGeobjIds", "A1");
    CloseMapCheckFor(&M.Doc);
    TCheckForm* g = Show();
    EXPECT_EQ(Items(g->cbScope).size(), 3u);
    EXPECT_EQ(g->cbScope->currentText().toStdString(), "Változási terület");
    TCheckMap other;
    // Showing a second document reuses the window: the instance stays the same and only its Doc
    // changes. It must be closed again before the local map goes out of scope.
    ShowMapCheck(&other.Doc, nullptr, nullptr, nullptr);
    EXPECT_EQ(CheckFormInstance(), g);
    EXPECT_EQ(g->Doc, &other.Doc);
    CloseMapCheckFor(&M.Doc); // not shown: stays
    EXPECT_EQ(CheckFormInstance(), g);
    CloseMapCheckFor(&other.Doc);
    EXPECT_EQ(CheckFormInstance(), nullptr);
}

TEST_F(CheckWindow, NoEnabledRuleAndChangeTypes) {
    M.Doc.Template->CheckRules[0]->enabled = false;
    // Added in reverse order, so the list below shows sorting by name and not the template's
    // order.
    for (const char* id : {"B", "A"}) {
        auto c = std::make_unique<TChangeTypeDef>();
        c->id = id;
        c->name = std::string("Típus ") + id;
        M.Doc.Template->ChangeTypes.push_back(std::move(c));
    }
    TCheckForm* f = Show();
    EXPECT_EQ(f->lblInfo->text().toStdString(), "Nincs bekapcsolt ellenőrzési szabály (Szabályok...).");
    EXPECT_FALSE(f->btnCopy->isEnabled());
    EXPECT_FALSE(f->btnSave->isEnabled());
    EXPECT_EQ(Items(f->cbChangeType), (std::vector<std::string>{"Nincs megadva", "Típus A", "Típus B"}));
    f->cbChangeType->setCurrentIndex(2);
    EXPECT_EQ(GetChangeType(M.Doc), "B");
    EXPECT_EQ(Changed, 1);
    EXPECT_TRUE(M.Doc.CanUndo());
    // Writes to the document behind the window's back; the refresh call is what brings the new
    // type into the list.
    SetChangeType(M.Doc, "A");
    RefreshMapCheckChangeTypes(&M.Doc);
    EXPECT_EQ(f->cbChangeType->currentText().toStdString(), "Típus A");
}

// Rows are one line each and laid out as such: no row's text is measured to learn its height.
TEST_F(CheckWindow, RowsAreOneLineEach) {
    M.Doc.Template->LayerByNo(1)->name = "Föld-\r\nrészlet";
    TCheckForm* f = Show();
    EXPECT_TRUE(f->lvIssues->uniformRowHeights());
    ASSERT_EQ(f->lvIssues->topLevelItemCount(), 1);
    // Column 3 holds the message, after severity, number and rule. The CR LF pair in the layer
    // name must come out as one space, not two.
    const std::string shown = f->lvIssues->topLevelItem(0)->text(3).toStdString();
    EXPECT_NE(shown.find("Föld- részlet"), std::string::npos) << shown;
    EXPECT_EQ(shown.find_first_of("\r\n"), std::string::npos) << shown;
    std::string copied;
    f->IssueListText(copied, false, false);
    EXPECT_NE(copied.find("Föld- részlet"), std::string::npos);
}

TEST_F(CheckWindow, CopyAndSave) {
    // Spans 8 to 18 across and 0 to 10 up, so it overlaps both squares of the fixture; with their
    // own overlap that makes three pairs and three findings.
    M.B.Square(8, 0, 10, 1);
    TCheckForm* f = Show();
    ASSERT_EQ(f->lvIssues->topLevelItemCount(), 3);
    std::string all;
    // The second argument limits the text to the selected rows and the third chooses the quoted,
    // semicolon-separated form.
    f->IssueListText(all, false, false);
    EXPECT_EQ(all.rfind("Súlyosság\tSorszám\tSzabály\tÜzenet\r\n", 0), 0u);
    f->lvIssues->topLevelItem(0)->setSelected(true);
    f->lvIssues->topLevelItem(2)->setSelected(true);
    QTest::keyClick(f->lvIssues, Qt::Key_C, Qt::ControlModifier);
    const std::string copied = QApplication::clipboard()->text().toStdString();
    std::string two;
    f->IssueListText(two, true, false);
    EXPECT_EQ(copied, two);
    // Three line ends: the heading and the two selected rows.
    EXPECT_EQ(std::count(copied.begin(), copied.end(), '\n'), 3);
    f->lvIssues->clearSelection();
    f->btnCopy->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), all);

    TempDir dir;
    // The capital extension shows that the CSV form is chosen whatever the case of the letters.
    const fs::path txt = dir.Path / "jelentes.txt", csv = dir.Path / "jelentes.CSV";
    QueueFileAnswer(txt.string());
    f->btnSave->click();
    // The file starts with the UTF-8 byte order mark, which the clipboard text does not have.
    EXPECT_EQ(ReadAll(txt), "\xEF\xBB\xBF" + all);
    f->SaveReport(csv.string());
    std::string csvText;
    f->IssueListText(csvText, false, true);
    EXPECT_EQ(ReadAll(csv), "\xEF\xBB\xBF" + csvText);
    EXPECT_EQ(csvText.rfind("\"Súlyosság\";\"Sorszám\"", 0), 0u);
    // A failed save says why and keeps the earlier report.
    {
        TempCreationFails fails;
        std::string message;
        QueueFileAnswer(txt.string());
        QueueModalAnswer([&message](QDialog& d) {
            if (auto* box = dynamic_cast<QMessageBox*>(&d)) message = box->text().toStdString();
            return int(mrOK);
        });
        // The new name makes the next report differ from the saved one, so the unchanged file at
        // the end proves that the failed save did not touch it.
        M.Doc.Template->CheckRules[0]->name = "Más";
        f->RunCheck();
        f->btnSave->click();
        EXPECT_FALSE(message.empty());
    }
    EXPECT_EQ(ReadAll(txt), "\xEF\xBB\xBF" + all);
}

TEST_F(CheckWindow, FixAsksAppliesAsOneStepAndReports) {
    M.Doc.Template->CheckRules.clear();
    TTableDef& t = M.Table("T", {"NEV", "SORSZAM"});
    M.Layer(2, "Épület", t.id);
    TPolyEnt* gone = M.B.Square(50, 50, 5, 2, t.id);
    TPolyEnt* named = M.B.Square(70, 50, 5, 2, t.id);
    gone->SetAttrValue("SORSZAM", "1");
    named->SetAttrValue("SORSZAM", "2");
    // The two rules pick one object each: the first deletes the object numbered 1, the second
    // fills NEV of the object numbered 2.
    TCheckRule& del = M.Rule("expr", "2");
    del.expr = "SORSZAM = '1'";
    del.fix = "delete";
    TCheckRule& set = M.Rule("expr", "2");
    set.expr = "SORSZAM = '2'";
    set.fix = "NEV := 'X'";
    // After the fix the objects are looked up by id, as the deleted one is no longer in the
    // document and its pointer must not be used.
    const int32_t goneId = gone->Id, namedId = named->Id;
    TCheckForm* f = Show();
    ASSERT_TRUE(f->btnFix->isEnabled());
    std::string question, info;
    QueueModalAnswer([&question](QDialog& d) {
        question = static_cast<QMessageBox&>(d).text().toStdString();
        return int(mrYes);
    });
    QueueModalAnswer([&info](QDialog& d) {
        info = static_cast<QMessageBox&>(d).text().toStdString();
        return int(mrOK);
    });
    f->btnFix->click();
    EXPECT_EQ(question, "1 objektum mezője a szabály szerint módosul.\r\n1 objektum törlődik.\r\nFolytatja?");
    EXPECT_EQ(info, "0 poligon körüljárása megfordítva, 2 objektum javítva.");
    EXPECT_EQ(M.Doc.FindById(goneId), nullptr);
    EXPECT_EQ(M.Doc.FindById(namedId)->GetAttrValue("NEV"), "X");
    EXPECT_EQ(M.Doc.UndoCaption(), "Javítás (ellenőrzés)");
    EXPECT_EQ(M.Doc.UndoStack.size(), 1u);
    EXPECT_EQ(Changed, 1);

    // Fixes that all fail leave no undo step.
    M.Doc.Template->CheckRules.clear();
    TCheckRule& bad = M.Rule("expr", "2");
    bad.expr = "SORSZAM = '2'";
    // Table T has no NINCS field, so the only fix fails. The message then counts 0 repaired
    // objects, and the undo stack keeps just the step of the first part.
    bad.fix = "NINCS := 1";
    f->RunCheck();
    QueueModalAnswer(mrYes);
    QueueModalAnswer([&info](QDialog& d) {
        info = static_cast<QMessageBox&>(d).text().toStdString();
        return int(mrOK);
    });
    f->btnFix->click();
    EXPECT_EQ(
        info.rfind("0 poligon körüljárása megfordítva, 0 objektum javítva.\r\n1 tétel nem javítható (első: ",
                   0),
        0u)
        << info;
    EXPECT_EQ(M.Doc.UndoStack.size(), 1u);
}

TEST_F(CheckWindow, RenewClearsTheIdentifierAsOneStep) {
    M.Doc.Template->CheckRules.clear();
    TTableDef& t = M.Table("EPULETEK", {"GEOBJ_ID", "FELIRAT"});
    M.Layer(2, "Épület", t.id);
    TPolyEnt* house = M.B.Square(50, 50, 5, 2, t.id);
    house->SetAttrValue("GEOBJ_ID", "G1");
    house->SetAttrValue("FELIRAT", "a");
    // Recorded between the two values of FELIRAT: the later change from a to b is what makes the
    // house modified, and so a finding of the changestate rule that enables the button.
    M.Doc.RecordBaseline();
    const int32_t id = house->Id;
    M.Doc.SetFieldValue(M.Doc.FindById(id), "FELIRAT", "b");
    M.Rule("changestate", "2").expr = "state() = 'modified'";
    TCheckForm* f = Show();
    ASSERT_TRUE(f->btnRenew->isEnabled());
    std::string question, info;
    QueueModalAnswer([&question](QDialog& d) {
        question = static_cast<QMessageBox&>(d).text().toStdString();
        return int(mrYes);
    });
    QueueModalAnswer([&info](QDialog& d) {
        info = static_cast<QMessageBox&>(d).text().toStdString();
        return int(mrOK);
    });
    f->btnRenew->click();
    EXPECT_EQ(question.rfind("1 objektum újként (törölt + új pár) kerül a változási állományba", 0), 0u)
        << question;
    EXPECT_EQ(info, "1 objektum újként.");
    EXPECT_EQ(M.Doc.FindById(id)->GetAttrValue("GEOBJ_ID"), "");
    EXPECT_EQ(M.Doc.UndoCaption(), "Újként");
    EXPECT_EQ(Changed, 1);
    // The rerun no longer offers it.
    EXPECT_FALSE(f->btnRenew->isEnabled());
}
