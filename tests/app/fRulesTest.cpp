/*
 * Puts queued answers into modal dialogs and checks what they leave in the template. A callback
 * queued before a dialog opens receives that dialog, edits its grids and returns the result code,
 * so each test runs as one straight sequence. The first tests cover the rules dialog alone: how
 * cells are read, what a cancel leaves and what the cell buttons open. The last one edits tables
 * and layers too, then compares the map with its saved and reloaded copy.
 */
#include "app/fRules.h"

#include "app/TemplateDialogUtil.h"
#include "app/fLayers.h"
#include "app/fTables.h"
#include "render/fSymbolPick.h"
#include "support/TestTempDir.h"
#include "ui/uEditGrid.h"

#include <QColorDialog>
#include <QComboBox>
#include <QPushButton>
#include <cstdlib>
#include <functional>

namespace {
// Gives each test a template with one symbol and layer 3 holding one rule, so grid row 1 is that
// rule and row 0 the header.
class RulesDialogTest : public TemplateDialogTest {
protected:
    void SetUp() override {
        TemplateDialogTest::SetUp();
        auto s = std::make_unique<TSymbol>();
        s->id = "fa";
        s->code = "12";
        s->name = "Fa";
        Map.Template->Symbols.push_back(std::move(s));
        Layer = AddTestLayer(*Map.Template, 3, "Épület");
        auto r = std::make_unique<TStyleRule>();
        r->field = "OBJ_FELS";
        r->value = "1*";
        r->lineWidth = 0.5;
        r->fillTransparency = 30;
        r->symbol = "fa";
        Layer->Rules.push_back(std::move(r));
    }
    // Returns the dialog's verdict. The answer must be queued first, because ShowRulesDialog
    // returns only after the dialog is finished. The cast is unchecked, so the next modal dialog
    // has to be the rules form.
    bool Run(const std::function<void(TRulesForm&)>& edit, bool ok) {
        QueueModalAnswer([edit, ok](QDialog& d) {
            edit(static_cast<TRulesForm&>(d));
            return ok ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
        });
        return ShowRulesDialog(nullptr, Map.Template.get(), *Layer, {"folytonos"}, {"T1"}, {"H1"});
    }
    // Points into Map.Template, which keeps the layer; the tests read the results of an accepted
    // dialog through it.
    TLayerDef* Layer = nullptr;
};

TEST_F(RulesDialogTest, CellsAreReadByTheirColumnRules) {
    struct Case {
        const char* width;
        const char* transparency;
        double storedWidth;
        // An empty cell is stored as -1, which differs from a typed 0. Transparency is held to
        // 0..100, so 150 gives 100 and -5 gives 0, and the unreadable "x" also gives 0. The width
        // takes a comma or a point as decimal sign.
        int32_t storedTransparency;
    } cases[] = {{"", "150", -1, 100}, {"0", "-5", 0, 0}, {"1,5", "x", 1.5, 0}, {"0.25", "", 0.25, -1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Run(
            [&](TRulesForm& f) {
                f.btnRuleNewClick();
                const int r = f.G->RowCount() - 1;
                EXPECT_EQ(f.G->Cell(0, r), "OBJ_FELS");
                // The surrounding blanks are trimmed, so " MEZO " is stored as "MEZO".
                f.G->SetCell(0, r, " MEZO ");
                f.G->SetCell(4, r, c.width);
                f.G->SetCell(9, r, c.transparency);
                f.btnRuleNewClick();
                // A row with a blank field is left out on OK even though its value cell is filled,
                // hence two rules below and not three.
                f.G->SetCell(0, f.G->RowCount() - 1, "   ");
                f.G->SetCell(1, f.G->RowCount() - 1, "dropped");
            },
            true));
        ASSERT_EQ(Layer->Rules.size(), 2u);
        const TStyleRule& r = *Layer->Rules[1];
        EXPECT_EQ(r.field, "MEZO");
        EXPECT_EQ(r.value, "");
        EXPECT_EQ(r.lineWidth, c.storedWidth) << c.width;
        EXPECT_EQ(r.fillTransparency, c.storedTransparency) << c.transparency;
        // Takes the case's rule off again, so the next case also finds its new rule at index 1.
        Layer->Rules.pop_back();
    }
}

TEST_F(RulesDialogTest, LoadShowsTheRulesAndCancelKeepsThem) {
    const std::string before = TemplateText(Map);
    EXPECT_FALSE(Run(
        [](TRulesForm& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Megjelenítési szabályok – Épület");
            EXPECT_EQ(f.G->Cell(4, 1), "0.5");
            EXPECT_EQ(f.G->Cell(9, 1), "30");
            EXPECT_EQ(f.G->Cell(10, 1), "fa");
            // Each list starts with an empty entry to clear the cell. The columns don't follow the
            // argument order: the hatches, passed last, are in column 7 and "T1" is in column 8.
            EXPECT_EQ(f.G->PickList(3), (std::vector<std::string>{"", "folytonos"}));
            EXPECT_EQ(f.G->PickList(7), (std::vector<std::string>{"", "H1"}));
            EXPECT_EQ(f.G->PickList(8), (std::vector<std::string>{"", "T1"}));
            f.btnRuleNewClick();
            // Deletes the loaded rule, not the new one; the header and the new row remain, which
            // makes 2.
            f.G->SetRow(1);
            f.btnRuleDelClick();
            EXPECT_EQ(f.G->RowCount(), 2);
        },
        false));
    // The row added and the row deleted lived in the grid only, so a cancel leaves the template
    // text identical.
    EXPECT_EQ(TemplateText(Map), before);
}

TEST_F(RulesDialogTest, ButtonCellsOpenThePickers) {
    ASSERT_TRUE(Run(
        [](TRulesForm& f) {
            // The picker's none entry empties the symbol cell.
            QueueModalAnswer([](QDialog& d) {
                auto& pick = static_cast<TSymbolPickForm&>(d);
                for (int i = 0; i < pick.RowCount(); ++i)
                    if (!pick.RowSymbol(i)) pick.SetCurrentRow(i);
                return static_cast<int>(mrOK);
            });
            // Blocks until the picker is answered, so its answer has to be in the queue already.
            f.GButtonClick(10, 1);
            EXPECT_EQ(f.G->Cell(10, 1), "");
            QueueModalAnswer([](QDialog& d) {
                static_cast<QColorDialog&>(d).setCurrentColor(QColor(0x12, 0x34, 0x56));
                return static_cast<int>(mrOK);
            });
            f.GButtonClick(6, 1);
            EXPECT_EQ(f.G->Cell(6, 1), "#123456");
            QueueModalAnswer(mrCancel);
            // A cancelled picker leaves the cell as it was, here empty.
            f.GButtonClick(2, 1);
            EXPECT_EQ(f.G->Cell(2, 1), "");
        },
        true));
    EXPECT_EQ(Layer->Rules[0]->symbol, "");
    EXPECT_EQ(Layer->Rules[0]->fillColor, "#123456");
}

// Every section edited in the two dialogs, then the map through its file.
TEST_F(RulesDialogTest, EditedTemplateSurvivesTheMapFile) {
    // An object on layer 3 shows later whether renumbering the layer carries its objects along.
    auto p = std::make_unique<TMapPoint>();
    p->Layer = 3;
    Map.AddObject(std::move(p));
    AddTestLayer(*Map.Template, 4, "Kerítés");
    QueueModalAnswer([](QDialog& d) {
        auto& f = static_cast<TTablesForm&>(d);
        QueueInput("EPULET");
        f.AddTable();
        f.AddField();
        f.AddField();
        f.GFields->SetCell(1, 2, "decimal");
        f.GFields->SetCell(2, 2, "1");
        f.AddAuto();
        f.GAuto->SetCell(0, 1, "MEZO1");
        f.GAuto->SetCell(1, 1, "{layer.no}");
        QueueInput("ANYAG");
        f.AddList();
        f.AddItem();
        f.GItems->SetCell(0, 1, "T");
        f.GItems->SetCell(1, 1, "tégla");
        f.GFields->SetCell(3, 1, "ANYAG");
        f.OkClick();
        return static_cast<int>(mrOK);
    });
    ASSERT_TRUE(ShowTablesDialog(&Map));
    QueueModalAnswer([](QDialog& d) {
        auto& f = static_cast<TLayersForm&>(d);
        // Swaps the two layer numbers: row 1 goes from 3 to 4 and row 2 from 4 to 3. Both rows
        // read 4 for a moment, so the numbers can't be judged before OK.
        f.GLayersFix->SetCell(0, 1, "4");
        f.GLayersFix->SetCell(0, 2, "3");
        f.SelectRow(1);
        f.cbTable->setCurrentText("EPULET");
        f.BtnAddRow(f.findChild<QPushButton*>("btnAddRow1"));
        f.GLines->SetCell(0, 1, "szaggatott");
        f.GLines->SetCell(2, 1, "2 -1 P(1)");
        f.BtnAddRow(f.findChild<QPushButton*>("btnAddRow2"));
        f.GStyles->SetCell(0, 1, "Felirat");
        f.BtnAddRow(f.findChild<QPushButton*>("btnAddRow3"));
        f.GHatches->SetCell(0, 1, "H1");
        f.GHatches->SetCell(1, 1, "45/1.5; 135/1.5");
        f.GSymbols->SetCell(3, 1, "3.5");
        // Queued from inside the layers dialog's own answer, as btnRulesClick opens the rules
        // dialog on top of it.
        QueueModalAnswer([](QDialog& r) {
            auto& rules = static_cast<TRulesForm&>(r);
            rules.btnRuleNewClick();
            rules.G->SetCell(1, 2, "2, 3*");
            // Names the line style entered above in this same dialog, before the layers dialog has
            // been accepted.
            rules.G->SetCell(3, 2, "szaggatott");
            return static_cast<int>(mrOK);
        });
        f.btnRulesClick();
        f.OkClick();
        // Passes on what OkClick decided, so a refused OK comes out as a cancel and fails the
        // assertion below.
        return f.result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
    });
    ASSERT_TRUE(ShowLayersDialog(&Map));
    // The point followed its layer from 3 to 4, and that layer has the SetUp rule plus the new
    // one.
    ASSERT_EQ(Map.Objects.front()->Layer, 4);
    ASSERT_EQ(Map.Template->LayerByNo(4)->Rules.size(), 2u);
    ASSERT_NE(Map.Template->HatchByName("H1"), nullptr);

    TempDir dir;
    const std::string first = (dir.Path / "a.velm").string();
    const std::string second = (dir.Path / "b.velm").string();
    Map.SaveMapXml(first);
    TMapDoc loaded;
    loaded.LoadMapXml(first);
    EXPECT_EQ(TemplateText(loaded), TemplateText(Map));
    loaded.SaveMapXml(second);
    // Saving the loaded map again must give the same bytes, which also covers what the template
    // text doesn't show, such as the objects.
    EXPECT_EQ(ReadAll(second), ReadAll(first));
    // Needs xmllint on the path; it exits with 0 if the file is well formed.
    EXPECT_EQ(std::system(("xmllint --noout '" + first + "'").c_str()), 0);
}
} // namespace
