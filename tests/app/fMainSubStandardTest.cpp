// Settling sub-standard subparcels and quality classes through the main window's E-ING command: the
// dialog's own controls and buttons, its question and warning boxes, and the one undo step.
#include "app/MainFormFixture.h"
#include "app/fMain.h"

#include "eing/SubparcelDoc.h"
#include "eing/fSubStandard.h"
#include "ui/uRadioGroup.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test builds a small map, queues answers for the dialog and the boxes that follow it, then
// triggers the command, since those windows open and close inside the trigger. Checks on the
// dialog's controls run within the queued answer, while the form exists; checks on the map and its
// undo state run after the trigger returns. The object pointers set while building are shared by
// both stages.
class MainSubStandardTest : public MainFilesTest {
protected:
    // Parcel 5 with subparcel "a" (0–50, 1100) and the sub-standard "b" (50–100, BE03) that carries a
    // label; a square x over their common boundary; classes: "cq" BF02 in "a", "cb" BF02 in "b".
    void Build(bool codeList = true, bool subStandard = true) {
        Doc = std::make_unique<TSubparcelDoc>();
        // Without this first code list the dialog's branch box has nothing to offer, which the
        // last test relies on.
        if (!codeList) Doc->Doc.Template->CodeLists.erase(Doc->Doc.Template->CodeLists.begin());
        Doc->Doc.Template->exportFormat = "eing";
        Doc->Doc.Name = "szabvany";
        TSubparcelDoc& d = *Doc;
        d.Rect(0, 0, 100, 50, 20, {{"HRSZ", "5"}, {"JOGI_TERULET", "5000"}});
        A = d.Rect(0, 0, 50, 50, 21,
                   {{"HRSZ", "5"},
                    {"ALATORES", "a"},
                    {"OBJ_FELS", "BE01"},
                    {"MUVEL_AG", "1100"},
                    {"JOGI_TERULET", "2500"}});
        B = d.Rect(50, 0, 100, 50, 21,
                   {{"HRSZ", "5"},
                    {"ALATORES", "b"},
                    {"OBJ_FELS", subStandard ? "BE03" : "BE01"},
                    {"MUVEL_AG", "1100"},
                    {"JOGI_TERULET", "2500"}});
        Cq = d.Rect(0, 0, 20, 50, 23,
                    {{"HRSZ", "5"},
                     {"OBJ_FELS", subStandard ? "BF02" : "BF01"},
                     {"MUVEL_AG", "1100"},
                     {"MIN_OSZT", "3"}});
        Cb = d.Rect(50, 0, 100, 50, 23,
                    {{"HRSZ", "5"},
                     {"OBJ_FELS", subStandard ? "BF02" : "BF01"},
                     {"MUVEL_AG", "1100"},
                     {"MIN_OSZT", "2"}});
        auto t = std::make_unique<TTextEnt>();
        t->X = 80;
        t->Y = 40;
        t->Text = "kivett";
        t->Layer = 2;
        t->SetAttrValue("OBJ_FELS", "TX16");
        // The label stands at (80, 40), inside "b" and outside "a", so merging "b" is what brings
        // up the question about labelled objects.
        Label = static_cast<TTextEnt*>(d.Doc.AddObject(std::move(t)));
        Map = &d.Doc;
        // Ownership of the map moves to the window here. Map and the object pointers only refer
        // into it, and Doc stays in use afterwards for adding shapes and describing the map.
        Open(std::move(d.Owned));
        Form->SetActiveMap(Map);
    }
    void AddOverlapping() {
        // Spans x 45 to 55 across the boundary at x = 50, so half of its 10 x 10 area lies on "b".
        // Needs Build first, as it draws through Doc.
        X = Doc->Rect(45, 20, 55, 30, 21, {{"HRSZ", "5"}, {"OBJ_FELS", "BE01"}, {"MUVEL_AG", "1200"}});
    }
    // The command with its dialog answered by check, then the boxes that follow answered by after.
    void Command(std::function<int(TSubStandardForm&)> check, std::function<void()> after = {}) {
        // Queued before the trigger, and ahead of the answers that after adds, because answers are
        // used in the order the windows appear. A dialog of another type fails the test and is
        // cancelled.
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<TSubStandardForm*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
        if (after) after();
        Trigger("acSubStandard");
    }
    static std::string Cell(const QTableWidget* g, int row, int col) {
        const QTableWidgetItem* item = g->item(row, col);
        return item ? item->text().toStdString() : std::string();
    }
    // The index in FItems serves as the grid row too, so both must keep the same order. An object
    // that is not listed gives -1, which callers must not use as an index.
    static int RowOf(const TSubStandardForm& f, const TMapObject* o) {
        for (size_t i = 0; i < f.FItems.size(); ++i)
            if (f.FItems[i].Id == o->Id) return int(i);
        return -1;
    }
    static void Choose(QComboBox* combo, const std::string& code) {
        // Matches the code with its brackets at the end of the item text, so "3" finds "(3)" but
        // not "(13)".
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).endsWith(QString::fromStdString("(" + code + ")"))) {
                combo->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << "no item " << code;
    }

    std::unique_ptr<TSubparcelDoc> Doc;
    TMapDoc* Map = nullptr;
    TPolyEnt *A = nullptr, *B = nullptr, *Cq = nullptr, *Cb = nullptr, *X = nullptr;
    TTextEnt* Label = nullptr;
};

} // namespace

TEST_F(MainSubStandardTest, DialogDecisions) {
    Build();
    AddOverlapping();
    Command([this](TSubStandardForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Szabvány alatti objektumok rendezése");
        // The three are "b", "cq" and "cb"; "a" and x already carry BE01 and are not listed.
        EXPECT_EQ(f.FItems.size(), 3u);
        EXPECT_EQ(f.lblInfo->text().toStdString(),
                  "3 rendezendő objektum. A sorra kattintva a térkép az objektumra ugrik.");
        const int b = RowOf(f, B), cb = RowOf(f, Cb), cq = RowOf(f, Cq);
        f.Grid->selectRow(b);
        EXPECT_EQ(f.cbTarget->count(), 2);
        EXPECT_EQ(f.cbTarget->itemText(0).toStdString(),
                  "#" + std::to_string(X->Id) + " (átfedi: a folt rajta fekszik)");
        // The common boundary runs along x = 50 from y = 0 to 50, hence 50. Only the start of the
        // text is compared, so the rest of the item is left open.
        EXPECT_EQ(f.cbTarget->itemText(1).toStdString().rfind("a (közös határ 50", 0), 0u)
            << f.cbTarget->itemText(1).toStdString();
        EXPECT_FALSE(f.cbTarget->isEnabled());
        // The subparcel merged: its class follows it and cannot be decided alone.
        f.rgAction->SetItemIndex(1);
        EXPECT_TRUE(f.cbTarget->isEnabled());
        EXPECT_EQ(Cell(f.Grid, b, 5), "beolvasztás");
        EXPECT_EQ(Cell(f.Grid, cb, 5), "az alrészlettel");
        f.Grid->selectRow(cb);
        EXPECT_FALSE(f.pnlRow->isEnabled());
        f.Grid->selectRow(b);
        // Taking the merge back must also free the class row, which returns to its own decision.
        f.rgAction->SetItemIndex(0);
        EXPECT_EQ(Cell(f.Grid, cb, 5), "önálló");
        // A branch without classes sets "7545" and locks the class box.
        f.Grid->selectRow(cq);
        EXPECT_TRUE(f.cbClass->isEnabled());
        Choose(f.cbAg, "4557");
        EXPECT_EQ(f.FItems[size_t(cq)].NewClass, "7545");
        EXPECT_FALSE(f.cbClass->isEnabled());
        EXPECT_EQ(Cell(f.Grid, cq, 6), "kivett");
        Choose(f.cbAg, "1100");
        // Going back to a branch with classes clears "7545" instead of keeping it. The row is left
        // without a class, and that is what OK complains about below.
        EXPECT_EQ(f.FItems[size_t(cq)].NewClass, "");
        std::string text;
        // Has to be queued before the click, because the warning opens while the click is still
        // being handled.
        QueueModalAnswer([&text](QDialog& d) {
            if (auto* box = dynamic_cast<QMessageBox*>(&d)) text = box->text().toStdString();
            return int(mrOK);
        });
        f.btnOK->click();
        EXPECT_EQ(text,
                  "A 5 hrsz-ú földrészlet BF02 minőségi osztálya: nem kivett művelési ágnál 1–8. minőségi "
                  "osztály kell.");
        EXPECT_NE(f.result(), int(QDialog::Accepted));
        return int(mrCancel);
    });
    EXPECT_FALSE(Map->CanUndo());
}

TEST_F(MainSubStandardTest, MergeIsOneUndoStepAfterTheLabelQuestion) {
    Build();
    auto decide = [this](TSubStandardForm& f) {
        f.Grid->selectRow(RowOf(f, B));
        f.rgAction->SetItemIndex(1);
        // No target was picked by hand: without x on the map, "a" is the one proposed.
        EXPECT_EQ(f.FItems[size_t(RowOf(f, B))].TargetId, A->Id);
        f.Grid->selectRow(RowOf(f, Cq));
        Choose(f.cbClass, "3");
        return int(mrOK);
    };
    std::string question;
    // Answering no to the label question drops the whole command, so the second run starts from an
    // unchanged map.
    Command(decide, [&question] { QueueButtonAnswer("&Nem", &question); });
    EXPECT_FALSE(Map->CanUndo());
    EXPECT_EQ(question.rfind("Felirattal (pl. kivett megnevezéssel) bíró objektum olvad be", 0), 0u)
        << question;
    // Kept by value because the merge removes B, after which the pointer must not be followed.
    const int32_t bId = B->Id;
    Command(decide, [] { QueueButtonAnswer("&Igen"); });
    EXPECT_EQ(Map->UndoCaption(), "Szabvány alatti objektumok rendezése");
    // Counts "b", "cq" and also "cb", which had no decision of its own but went along with its
    // subparcel.
    EXPECT_EQ(Form->StatusPanelText(3), "Szabvány alatti objektumok rendezése: 3 objektum.");
    EXPECT_EQ(Map->FindById(bId), nullptr);
    // 2500 of "a" and 2500 of "b" give 5000, the whole parcel. With one subparcel left, its letter
    // is emptied too.
    EXPECT_NEAR(Map->ObjectArea(A), 5000, 1e-6);
    EXPECT_EQ(Map->GetFieldValue(A, "ALATORES"), "");
    EXPECT_EQ(Map->GetFieldValue(A, "JOGI_TERULET"), "5000");
    EXPECT_EQ(Map->GetFieldValue(Cq, "OBJ_FELS"), "BF01");
    EXPECT_EQ(Map->GetFieldValue(Label, "OBJ_FELS"), "TX16");
}

TEST_F(MainSubStandardTest, FailureRestoresTheMap) {
    Build();
    // "b" made independent lies over the whole square x: refused.
    X = Doc->Rect(60, 10, 70, 20, 21, {{"HRSZ", "5"}, {"OBJ_FELS", "BE01"}, {"MUVEL_AG", "1200"}});
    const std::string before = Doc->Describe();
    std::string text;
    // Returns mrOK without touching a row or pressing the button, so "b" keeps the independent
    // action it opened with and the refusal comes only when the changes are carried out.
    Command([](TSubStandardForm&) { return int(mrOK); }, [this, &text] { AnswerBox(text); });
    EXPECT_EQ(text,
              "Az önálló alrészlet teljesen lefed egy másik alrészletet: azt előbb törölje, vagy válassza a "
              "beolvasztást.");
    EXPECT_EQ(Doc->Describe(), before);
    // In self-test mode the same refusal arrives as an exception, with the command's name before
    // the message, instead of a box. The handler is called directly so that the exception reaches
    // the catch below.
    Form->FSelfTest = true;
    Form->FSelfTestSubStandardResult = mrOK;
    try {
        Form->MiSubStandard(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EVelmError& e) {
        EXPECT_EQ(
            std::string(e.what()).rfind("Szabvány alatti objektumok: Az önálló alrészlet teljesen lefed", 0),
            0u);
    }
    Form->FSelfTest = false;
    EXPECT_EQ(Doc->Describe(), before);
}

TEST_F(MainSubStandardTest, EmptyListAndMissingBranchList) {
    // With every object at BE01 or BF01 nothing is listed, so the command shows just a message box
    // and only that is queued.
    Build(true, false);
    std::string text;
    AnswerBox(text);
    Trigger("acSubStandard");
    EXPECT_EQ(
        text,
        "A térképen (a változási területen) nincs szabvány alatti, technikai vagy „Nem ismert” művelési "
        "ágú alrészlet, minőségi osztály.");
    EXPECT_EQ(Form->StatusPanelText(3), "Nincs szabvány alatti vagy technikai objektum.");
    // Without the branch list no branch can be chosen: that is named before b's missing class.
    Build(false);
    // Gives "cb" a class that does not suit its branch 1100, so two complaints are possible and
    // the text expected below shows which one comes first.
    Cb->SetAttrValue("MIN_OSZT", "7545");
    Command([&text](TSubStandardForm& f) {
        EXPECT_EQ(f.cbAg->count(), 0);
        QueueModalAnswer([&text](QDialog& d) {
            if (auto* box = dynamic_cast<QMessageBox*>(&d)) text = box->text().toStdString();
            return int(mrOK);
        });
        f.btnOK->click();
        EXPECT_NE(f.result(), int(QDialog::Accepted));
        return int(mrCancel);
    });
    EXPECT_EQ(text, "A 5 hrsz-ú földrészlet b alrészlete: válasszon művelési ágat.");
}
