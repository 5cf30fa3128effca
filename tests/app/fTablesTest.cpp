/*
 * Drives the table and code list editor dialog through its real entry point and checks what
 * reaches the template. A fixture fills a small template with tables, layers and a code list, and
 * queues an answer that the modal form picks up when it opens. That answer calls the form's
 * handlers and sets grid cells directly, then accepts or cancels. Prompts raised inside the form
 * take their answers from the same kind of queue, so each must be queued before the call that
 * opens the prompt. Results are read back from the template once the dialog has closed.
 */
#include "app/fTables.h"

#include "app/TemplateDialogUtil.h"
#include "model/uErrors.h"
#include "support/TestQtApp.h"
#include "ui/uEditGrid.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include <functional>

namespace {
// The tests share this starting template. Table ids are what layers refer to and the handlers
// check for duplicates, while the display name is separate and may be edited freely.
class TablesDialogTest : public TemplateDialogTest {
protected:
    void SetUp() override {
        TemplateDialogTest::SetUp();
        TTemplate& t = *Map.Template;
        TTableDef* parcels = AddTestTable(t, "FOLDRESZLET", {"HRSZ", "TERULET", "KOD", "MEGJ"});
        parcels->name = "Földrészletek";
        // KOD carries settings that reach beyond its name and type, so later tests can tell
        // whether a field kept them after being moved or renamed.
        parcels->Fields[2]->editor = "pointcode";
        parcels->Fields[2]->codeList = "KODOK";
        parcels->Fields[2]->bind = "point.code";
        parcels->Fields[2]->gmlName = "KOD_GML";
        auto rule = std::make_unique<TAutoRule>();
        rule->field = "TERULET";
        rule->value = "{area}";
        rule->when = awAlways;
        parcels->Autos.push_back(std::move(rule));
        AddTestTable(t, "EPULET", {"SZAM"});
        // Layer 1 and layer 2 point at different tables, which lets the delete test show that only
        // the layer of the deleted table is released.
        AddTestLayer(t, 1, "Földrészlet")->table = "FOLDRESZLET";
        AddTestLayer(t, 2, "Épület")->table = "EPULET";
        auto list = std::make_unique<TCodeList>();
        list->id = list->name = "KODOK";
        list->AddCode("1", "egy");
        t.CodeLists.push_back(std::move(list));
    }
    // Runs the dialog as the menu command will; edit works on the form, then OK or Cancel.
    bool Run(const std::function<void(TTablesForm&)>& edit, bool ok) {
        // The answer must be queued before ShowTablesDialog, which blocks until the form is
        // closed. OkClick is called by hand because returning mrOK alone does not press the
        // button; the cancel path skips it, so edits stay in the form.
        QueueModalAnswer([edit, ok](QDialog& d) {
            auto& form = static_cast<TTablesForm&>(d);
            edit(form);
            if (!ok) return static_cast<int>(mrCancel);
            form.OkClick();
            return static_cast<int>(mrOK);
        });
        return ShowTablesDialog(&Map);
    }
    static std::vector<std::string> Names(const TStringGrid* g) {
        std::vector<std::string> r;
        // Row 0 holds the headings, so data starts at row 1. Cell takes the column first, then the
        // row.
        for (int i = 1; i < g->RowCount(); ++i) r.push_back(g->Cell(0, i));
        return r;
    }
};

// Closes with Cancel, so Run must return false even though the form loaded its data.
TEST_F(TablesDialogTest, LoadsTheFirstTableAndTheHelpText) {
    std::string caption;
    ASSERT_FALSE(Run(
        [&](TTablesForm& f) {
            caption = f.windowTitle().toStdString();
            EXPECT_EQ(f.LbTables->item(0)->text().toStdString(), "FOLDRESZLET – Földrészletek");
            EXPECT_EQ(Names(f.GFields), (std::vector<std::string>{"HRSZ", "TERULET", "KOD", "MEGJ"}));
            EXPECT_EQ(f.GFields->Cell(1, 3), "string");
            EXPECT_EQ(f.GFields->Cell(2, 3), "0");
            EXPECT_EQ(f.GFields->Cell(3, 3), "KODOK");
            // The leading empty entry lets a field have no code list.
            EXPECT_EQ(f.GFields->PickList(3), (std::vector<std::string>{"", "KODOK"}));
            EXPECT_EQ(f.GAuto->Cell(2, 1), "always");
            EXPECT_EQ(f.GAuto->PickList(0), (std::vector<std::string>{"HRSZ", "TERULET", "KOD", "MEGJ"}));
            EXPECT_EQ(f.GItems->Cell(1, 1), "egy");
            const QString help = f.memAutoHelp->toPlainText();
            EXPECT_TRUE(help.startsWith(QString::fromUtf8("Érték: szöveg, benne {…} helyettesítőkkel.\n")));
            EXPECT_TRUE(help.endsWith(QString::fromUtf8(
                "ref – nem tölt ki, csak jelzi, hogy a mező {parent:TÁBLA:GEOBJ_ID} hivatkozás")));
            EXPECT_EQ(help.count('\n'), 24);
        },
        false));
    EXPECT_EQ(caption, "Adattáblák és kódlisták – Teszt");
}

// The same edits run twice, first cancelled and then accepted. The lambda captures nothing and
// queues its own input, so the second run starts from an unchanged template.
TEST_F(TablesDialogTest, EditsReachTheTemplateOnlyThroughOk) {
    const std::string before = TemplateText(Map);
    auto edit = [](TTablesForm& f) {
        QueueInput("Parcellák");
        f.RenTable();
        f.GFields->SetRow(3);
        // KOD moves from row 3 to row 2 and back, so the row numbers used below still refer to the
        // original order.
        f.FieldUp();
        f.FieldDown();
        f.AddField();
        // The new field lands in row 5 and gets the default name MEZO5. Its type is typed as the
        // Hungarian word and must still be read as a string.
        f.GFields->SetCell(1, 5, "Szöveg");
        f.AddField();
        // A field whose name is only spaces is dropped on OK, which is why five fields remain out
        // of six rows.
        f.GFields->SetCell(0, 6, "  ");
        f.GFields->SetCell(0, 3, "KOD2");
        f.GFields->SetCell(1, 1, "INTEGER");
        // Two rules are added but only row 3 is filled in. The untouched row 2 is dropped, so the
        // rule from row 3 ends up as Autos[1].
        f.AddAuto();
        f.AddAuto();
        f.GAuto->SetCell(0, 3, "HRSZ");
        f.GAuto->SetCell(1, 3, "{seq:FOLDRESZLET}");
        f.GAuto->SetCell(2, 3, "Fill");
        f.AddItem();
        // The code is trimmed on OK but its text is kept as typed, so this row becomes "2" with "
        // kettő ". The next row has a text but no code and is left out.
        f.GItems->SetCell(0, 2, " 2 ");
        f.GItems->SetCell(1, 2, " kettő ");
        f.AddItem();
        f.GItems->SetCell(1, 3, "nincs kódja");
    };
    EXPECT_FALSE(Run(edit, false));
    EXPECT_EQ(TemplateText(Map), before);

    EXPECT_TRUE(Run(edit, true));
    const TTableDef* t = Map.Template->TableByName("FOLDRESZLET");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Parcellák");
    // Renaming changed the display name only; the id stayed the same, so the layer link still
    // holds.
    EXPECT_EQ(Map.Template->LayerByNo(1)->table, "FOLDRESZLET");
    ASSERT_EQ(t->Fields.size(), 5u);
    std::vector<std::string> names;
    for (const auto& fd : t->Fields) names.push_back(fd->name);
    EXPECT_EQ(names, (std::vector<std::string>{"HRSZ", "TERULET", "KOD2", "MEGJ", "MEZO5"}));
    EXPECT_EQ(t->Fields[0]->type, ftInteger);
    EXPECT_EQ(t->Fields[4]->type, ftString);
    // The editor and GML name are kept by field name, so the renamed field lost them.
    EXPECT_EQ(t->Fields[2]->editor, "");
    EXPECT_EQ(t->Fields[2]->gmlName, "");
    EXPECT_EQ(t->Fields[2]->codeList, "KODOK");
    ASSERT_EQ(t->Autos.size(), 2u);
    EXPECT_EQ(t->Autos[1]->field, "HRSZ");
    EXPECT_EQ(t->Autos[1]->when, awFill);
    const TCodeList* l = Map.Template->CodeListByName("KODOK");
    ASSERT_EQ(l->Items.size(), 2u);
    EXPECT_EQ(l->Items[1], (TCodeItem{"2", " kettő "}));
}

// The grid shows neither the editor nor the GML name; a moved field keeps both.
TEST_F(TablesDialogTest, FieldMovesStopAtTheEndsAndKeepTheEditor) {
    EXPECT_TRUE(Run(
        [](TTablesForm& f) {
            // Moving up from the first row or down from the last does nothing. Otherwise the
            // selection follows the field: KOD goes from row 3 to row 4, and the second FieldDown
            // leaves it there.
            f.GFields->SetRow(1);
            f.FieldUp();
            EXPECT_EQ(f.GFields->Row(), 1);
            f.GFields->SetRow(3);
            f.FieldDown();
            EXPECT_EQ(f.GFields->Row(), 4);
            f.FieldDown();
            EXPECT_EQ(Names(f.GFields), (std::vector<std::string>{"HRSZ", "TERULET", "MEGJ", "KOD"}));
        },
        true));
    const TTableDef* t = Map.Template->TableByName("FOLDRESZLET");
    EXPECT_EQ(t->Fields[3]->name, "KOD");
    EXPECT_EQ(t->Fields[3]->editor, "pointcode");
    EXPECT_EQ(t->Fields[3]->gmlName, "KOD_GML");
}

TEST_F(TablesDialogTest, NewIdsAreCheckedAndDeletingATableFreesItsLayers) {
    std::vector<std::string> messages;
    EXPECT_TRUE(Run(
        [&](TTablesForm& f) {
            for (const char* bad : {"EPULET", "   "}) {
                // The input box opens before the message box, so the answers are queued in that
                // order. One id is already taken and the other is blank; both are refused with the
                // same message.
                QueueInput(bad);
                QueueMessage(messages);
                f.AddTable();
            }
            QueueInput("KODOK");
            QueueMessage(messages);
            f.AddList();
            EXPECT_EQ(f.LbTables->count(), 2);
            // The id is trimmed and also serves as the initial display name. The new table is
            // selected at once and has no fields, leaving only the heading row.
            QueueInput(" UJ ");
            f.AddTable();
            EXPECT_EQ(f.LbTables->currentItem()->text().toStdString(), "UJ – UJ");
            EXPECT_EQ(f.GFields->RowCount(), 1);
            f.AddField();
            QueueInput("LISTA");
            f.AddList();
            // A new code list must be offered in the field grid straight away, without reselecting
            // the table.
            EXPECT_EQ(f.GFields->PickList(3).back(), "LISTA");

            f.LbTables->setCurrentRow(1);
            f.TablesClick();
            // Answering No keeps all three tables. Answering Yes removes EPULET and leaves the
            // first table as the current one.
            QueueMessage(messages, mrNo);
            f.DelTable();
            EXPECT_EQ(f.LbTables->count(), 3);
            QueueMessage(messages, mrYes);
            f.DelTable();
            EXPECT_EQ(f.LbTables->count(), 2);
            EXPECT_EQ(f.FCurTable, 0);
            f.LbLists->setCurrentRow(0);
            // No message answer is queued here, since deleting a list asks nothing.
            f.DelList();
            EXPECT_EQ(f.LbLists->count(), 1);
        },
        true));
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "Üres vagy már létező azonosító.", "Üres vagy már létező azonosító.",
                            "Üres vagy már létező azonosító.",
                            "Törli a(z) EPULET táblát? A hozzá rendelt rétegek tábla nélkül maradnak.",
                            "Törli a(z) EPULET táblát? A hozzá rendelt rétegek tábla nélkül maradnak."}));
    EXPECT_EQ(Map.Template->TableByName("EPULET"), nullptr);
    EXPECT_EQ(Map.Template->LayerByNo(2)->table, "");
    EXPECT_EQ(Map.Template->LayerByNo(1)->table, "FOLDRESZLET");
    ASSERT_NE(Map.Template->TableByName("UJ"), nullptr);
    EXPECT_EQ(Map.Template->TableByName("UJ")->Fields[0]->name, "MEZO1");
    EXPECT_EQ(Map.Template->CodeListByName("KODOK"), nullptr);
    EXPECT_NE(Map.Template->CodeListByName("LISTA"), nullptr);
}

TEST_F(TablesDialogTest, MovingInTheListsSavesTheShownTableAndList) {
    EXPECT_TRUE(Run(
        [](TTablesForm& f) {
            f.GFields->SetCell(7, 1, "helyrajzi szám");
            // Changing the current row is enough to store the grid contents of the table being
            // left and load the other one. Coming back must show the edited description again.
            f.LbTables->setCurrentRow(1);
            EXPECT_EQ(f.GFields->Cell(0, 1), "SZAM");
            f.LbTables->setCurrentRow(0);
            EXPECT_EQ(f.GFields->Cell(7, 1), "helyrajzi szám");
            QueueInput("MASIK");
            f.AddList();
            // The row is added straight to the grid, without AddItem, so the code M can reach the
            // list only by being read from the grid when the selection moves away.
            f.GItems->SetRowCount(2);
            f.GItems->SetCell(0, 1, "M");
            f.LbLists->setCurrentRow(0);
            EXPECT_EQ(f.GItems->Cell(1, 1), "egy");
        },
        true));
    EXPECT_EQ(Map.Template->TableByName("FOLDRESZLET")->Fields[0]->description, "helyrajzi szám");
    ASSERT_EQ(Map.Template->CodeListByName("MASIK")->Items.size(), 1u);
}

TEST_F(TablesDialogTest, TestModeRunsWithoutInput) {
    const std::string before = TemplateText(Map);
    // Extra fields go into the last table so the unattended run has more to load and write back.
    // Comparing the two texts first proves that TemplateText shows fields; otherwise the final
    // comparison would prove little.
    TTableDef* t = Map.Template->Tables.back().get();
    for (const char* name : {"A", "B", "C"}) {
        auto fd = std::make_unique<TFieldDef>();
        fd->name = name;
        t->Fields.push_back(std::move(fd));
    }
    const std::string withFields = TemplateText(Map);
    EXPECT_NE(before, withFields);
    // No answer is queued: in this mode the dialog must finish by itself, report success and leave
    // the template text as it was.
    EXPECT_TRUE(ShowTablesDialog(&Map, true));
    EXPECT_EQ(TemplateText(Map), withFields);
}
} // namespace
