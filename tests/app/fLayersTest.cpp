/*
 * Drives the layers and styles dialog on a small template and checks what reaches the map. Most
 * tests queue an edit step, open the dialog and let the step work on the live form; OK or Apply
 * then turns the grid texts into template values, while Cancel drops what was not applied. A
 * layer's row is split between GLayersFix, with number and name, and the text buffer GLayers, and
 * the two must stay aligned; FRow is the row the controls show. The last tests call the text
 * conversions and self-test functions directly.
 */
#include "app/fLayers.h"

#include "app/TemplateDialogUtil.h"
#include "model/uErrors.h"
#include "render/uLineDeco.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"
#include "ui/uEditGrid.h"
#include "ui/uSymbolField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {
// The shared template has three layers that refer to each other and to styles, so that
// renumbering, deleting and writing back have links to keep or break.
class LayersDialogTest : public TemplateDialogTest {
protected:
    void SetUp() override {
        TemplateDialogTest::SetUp();
        TTemplate& t = *Map.Template;
        auto style = std::make_unique<TTextStyle>();
        style->id = "T1";
        t.TextStyles.push_back(std::move(style));
        for (const char* id : {"folytonos", "szaggatott"}) {
            auto lt = std::make_unique<TLineType>();
            lt->id = id;
            t.LineTypes.push_back(std::move(lt));
        }
        // The third value, 0.5, is an offset that the hatch page does not show. It is there to
        // prove that saving the page keeps it.
        auto hatch = std::make_unique<THatch>();
        hatch->id = "H45";
        hatch->Lines.push_back({45, 1, 0.5});
        t.Hatches.push_back(std::move(hatch));
        // s3 has no code on purpose: it sorts after the coded symbols and is exempt from the
        // checks on codes.
        for (const auto& [id, code] : {std::pair{"s1", "7"}, std::pair{"s2", "8"}, std::pair{"s3", ""}}) {
            auto s = std::make_unique<TSymbol>();
            s->id = id;
            s->code = code;
            s->name = std::string("Jel ") + id;
            t.Symbols.push_back(std::move(s));
        }
        AddTestLayer(t, 20, "Pontok")->geometry = lgPoint;
        TLayerDef* l21 = AddTestLayer(t, 21, "Vonalak");
        // A link from one layer to another, which has to follow when layer 20 gets a new number.
        l21->vertexLayer = 20;
        l21->geometry = lgPolygon;
        l21->fill = fmHatch;
        l21->hatch = "H45";
        auto rule = std::make_unique<TStyleRule>();
        rule->field = "OBJ_FELS";
        rule->value = "1*";
        rule->color = "#FF0000";
        l21->Rules.push_back(std::move(rule));
        AddTestLayer(t, 120, "Utolsó");
        for (const auto& l : t.Layers) l->export_ = "none";
        Map.ActiveLayer = 20;
        Map.DefPointLayer = 20;
    }
    // The map takes ownership of the point; the pointer returned is only for looking at it.
    TMapPoint* AddPoint(int32_t layer) {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = layer;
        return static_cast<TMapPoint*>(Map.AddObject(std::move(p)));
    }
    // Runs the dialog as the menu command will; edit works on the form, then OK or Cancel.
    bool Run(const std::function<void(TLayersForm&)>& edit, bool ok, int32_t layerNumber = -1,
             std::function<void(QObject*)> onApply = nullptr) {
        QueueModalAnswer([edit, ok](QDialog& d) {
            auto& form = static_cast<TLayersForm&>(d);
            edit(form);
            // OkClick may refuse the input. The form's result then stays Rejected, and the answer
            // below reports a cancel.
            if (ok) form.OkClick();
            return form.result() == QDialog::Accepted ? static_cast<int>(mrOK) : static_cast<int>(mrCancel);
        });
        // The return value does not simply repeat ok: it is also true when the close box question
        // saved the changes, and false when Apply was followed by Cancel.
        return ShowLayersDialog(&Map, false, std::move(onApply), layerNumber);
    }
    // Searches by the tag, which keeps the number the layer was loaded with, so a row is still
    // found after its number cell was retyped. Row 0 is the heading, hence the start at 1 and 0
    // for not found.
    static int RowOf(const TLayersForm& f, int32_t no) {
        for (int r = 1; r < f.GLayersFix->RowCount(); ++r)
            if (f.GLayersFix->RowTag(r) == no) return r;
        return 0;
    }
    std::vector<int32_t> ObjectLayers() const {
        std::vector<int32_t> r;
        for (const auto& o : Map.Objects) r.push_back(o->Layer);
        return r;
    }
    std::vector<int32_t> LayerNumbers() const {
        std::vector<int32_t> r;
        for (const auto& l : Map.Template->Layers) r.push_back(l->no);
        return r;
    }
};

TEST_F(LayersDialogTest, ControlsShowAndStoreTheBufferTexts) {
    ASSERT_FALSE(Run(
        [](TLayersForm& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Rétegek és stílusok – Teszt");
            const int row = RowOf(f, 21);
            f.SelectRow(row);
            EXPECT_EQ(f.FRow, row);
            EXPECT_TRUE(f.sbLayerProps->isEnabled());
            // The controls show Hungarian captions while the buffer holds the stored words, such
            // as "poligon" for "polygon". The label frame is an exception: its buffer cell holds
            // the caption.
            EXPECT_EQ(f.cbGeom->currentText().toStdString(), "poligon");
            EXPECT_EQ(f.cbFill->currentText().toStdString(), "sraffozással");
            EXPECT_EQ(f.cbVertex->currentText().toStdString(), "20");
            EXPECT_EQ(f.cbHatch->currentText().toStdString(), "H45");
            // A fill colour keeps a hatched fill.
            f.cbtnFillColor->SetColor(0x0000FF);
            f.FieldChange(f.cbtnFillColor);
            EXPECT_EQ(f.GLayers[row][lcFill], "hatch");
            // Colour numbers carry red in the lowest byte, so 0x0000FF is written as #FF0000.
            EXPECT_EQ(f.GLayers[row][lcFillColor], "#FF0000");

            f.cbGeom->setCurrentIndex(1);
            EXPECT_EQ(f.GLayers[row][lcGeom], "point");
            f.cbExport->setCurrentIndex(0);
            EXPECT_EQ(f.GLayers[row][lcExport], "eing");
            f.edLabel->setText("H");
            f.edLabel->setText("HR");
            EXPECT_EQ(f.GLayers[row][lcLabel], "HR");
            f.seTransp->setValue(40);
            EXPECT_EQ(f.GLayers[row][9], "40");
            f.cbLabelFrame->setCurrentIndex(3);
            EXPECT_EQ(f.GLayers[row][lcLabelFrame], "keret + kör");
            SetSymbolFieldValue(f.edSym, f.FTemplate->SymbolById("s2"), true);
            // The cell stores the symbol's code, 8, and not its id, s2.
            EXPECT_EQ(f.GLayers[row][lcSymbol], "8");

            // Another row and back: nothing typed is lost.
            const int first = RowOf(f, 20);
            // Moves the grid's own row instead of calling SelectRow, to check that the controls
            // follow the grid.
            f.GLayersFix->SetRow(first);
            EXPECT_EQ(f.FRow, first);
            EXPECT_EQ(f.cbGeom->currentText().toStdString(), "pont");
            EXPECT_EQ(f.edLabel->text().toStdString(), "");
            // A fill colour on a layer without fill switches it to colour fill.
            f.cbtnFillColor->SetColor(0x00FF00);
            f.FieldChange(f.cbtnFillColor);
            EXPECT_EQ(f.GLayers[first][lcFill], "color");
            EXPECT_EQ(f.cbFill->currentText().toStdString(), "színnel");
            f.GLayersFix->SetRow(row);
            EXPECT_EQ(f.edLabel->text().toStdString(), "HR");
            EXPECT_EQ(f.cbGeom->currentText().toStdString(), "pont");
            EXPECT_EQ(f.cbLabelFrame->currentText().toStdString(), "keret + kör");
            EXPECT_EQ(SymbolFieldCode(f.edSym), "8");
        },
        false));
}

TEST_F(LayersDialogTest, FillPrintColourFollowsItsCheckBox) {
    ASSERT_FALSE(Run(
        [](TLayersForm& f) {
            const int row = RowOf(f, 20);
            f.SelectRow(row);
            f.cbtnFillColor->SetColor(0x123456);
            f.FieldChange(f.cbtnFillColor);
            // The row is loaded again so that the disabled print colour button picks up the new
            // fill colour.
            f.LoadRow(row);
            // An empty column shows the fill colour on the disabled button.
            EXPECT_FALSE(f.chkFillPrintColor->isChecked());
            EXPECT_FALSE(f.cbtnFillPrintColor->isEnabled());
            EXPECT_EQ(f.cbtnFillPrintColor->Color(), 0x123456u);
            f.chkFillPrintColor->setChecked(true);
            EXPECT_TRUE(f.cbtnFillPrintColor->isEnabled());
            // Ticking the box stores the colour the button was showing, with its bytes reversed in
            // the text: 0x123456 becomes #563412. Clearing it empties the cell, which means the
            // fill colour applies again.
            EXPECT_EQ(f.GLayers[row][lcFillPrintColor], "#563412");
            f.chkFillPrintColor->setChecked(false);
            EXPECT_FALSE(f.cbtnFillPrintColor->isEnabled());
            EXPECT_EQ(f.GLayers[row][lcFillPrintColor], "");
        },
        false));
}

TEST_F(LayersDialogTest, AddDeleteAndMoveRowsKeepBothGridsAligned) {
    AddPoint(120);
    AddPoint(120);
    AddPoint(120);
    std::vector<std::string> messages;
    ASSERT_FALSE(Run(
        [&](TLayersForm& f) {
            f.BtnAddLayer();
            const int added = f.GLayersFix->RowCount() - 1;
            // One more than the highest number in the grid, 120.
            EXPECT_EQ(f.GLayersFix->Cell(0, added), "121");
            EXPECT_EQ(f.GLayersFix->Cell(1, added), "Új réteg");
            // This tag marks a row with no layer in the template yet. It lies outside the int32
            // range of layer numbers, so it cannot be taken for one.
            EXPECT_EQ(f.GLayersFix->RowTag(added), INT64_MIN);
            EXPECT_EQ(f.FRow, added);
            EXPECT_EQ(f.GLayers[added][lcTextStyle], "T1");
            EXPECT_EQ(f.GLayers[added][lcLineType], "folytonos");
            QueueMessage(messages);
            f.btnRulesClick();

            // A number cell that is not a number is passed over when the next free one is sought,
            // so the second new layer gets 121 again.
            f.GLayersFix->SetCell(0, added, "x");
            f.BtnAddLayer();
            EXPECT_EQ(f.GLayersFix->Cell(0, f.GLayersFix->RowCount() - 1), "121");
            f.BtnDelLayer();
            f.SelectRow(added);
            f.BtnDelLayer();
            // The heading and the three original layers. Both stores must shrink together, or
            // every later row would show another layer's values.
            EXPECT_EQ(f.GLayersFix->RowCount(), 4);
            EXPECT_EQ(f.GLayers.size(), 4u);

            const int last = RowOf(f, 120);
            f.SelectRow(last);
            // Queued before the delete, since the refusal is a modal message. The three points
            // added at the start are what blocks it.
            QueueMessage(messages);
            f.BtnDelLayer();
            EXPECT_EQ(f.GLayersFix->RowCount(), 4);

            f.BtnDown();
            EXPECT_EQ(f.FRow, last);
            f.SelectRow(1);
            // The first layer must stay at row 1; moving further would swap it with the heading.
            f.BtnUp();
            EXPECT_EQ(f.FRow, 1);
            // Typed just before the move: the label has to travel with the number, the name and
            // the tag, while row 1 receives the values of layer 21.
            f.edLabel->setText("elso");
            f.BtnDown();
            EXPECT_EQ(f.FRow, 2);
            EXPECT_EQ(f.GLayersFix->Cell(1, 2), "Pontok");
            EXPECT_EQ(f.GLayersFix->RowTag(2), 20);
            EXPECT_EQ(f.GLayers[2][lcLabel], "elso");
            EXPECT_EQ(f.GLayers[1][lcGeom], "polygon");
            EXPECT_EQ(f.GLayersFix->Cell(0, 0), "Sorszám");
        },
        false));
    EXPECT_EQ(messages,
              (std::vector<std::string>{"Új rétegnél a szabályok az OK (vagy Alkalmaz) után szerkeszthetők.",
                                        "A rétegen 3 objektum van, előbb ezeket törölje vagy helyezze át."}));
}

TEST_F(LayersDialogTest, ValidationFailuresChangeNothing) {
    AddPoint(20);
    // The whole template as text, so that a change anywhere in it is noticed, not only in the
    // field under test.
    const std::string before = TemplateText(Map);
    struct Case {
        std::function<void(TLayersForm&)> edit;
        const char* message;
    } cases[] = {
        {[](TLayersForm& f) { f.GLayersFix->SetCell(0, 3, "12a"); }, "Hibás rétegsorszám a(z) 3. sorban."},
        {[](TLayersForm& f) {
             f.GLayersFix->SetCell(0, 1, "20");
             f.GLayersFix->SetCell(0, 2, " 20");
         },
         "A rétegsorszámnak egyedinek kell lennie: 20"},
        {[](TLayersForm& f) { f.GSymbols->SetCell(1, 3, "7"); }, "Ismétlődő jelkulcs kód: 7"},
        {[](TLayersForm& f) { f.GSymbols->SetCell(1, 1, "7x"); },
         "A jelkulcs kódjának számnak kell lennie: s3 = 7x"},
        {[](TLayersForm& f) { f.GSymbols->SetCell(4, 2, "5.01"); },
         "Hibás jelkulcs vonalvastagság (0: a réteg szerinti, egyébként 0–5 mm): s1 = 5.01"},
        {[](TLayersForm& f) { f.GSymbols->SetCell(4, 3, "-0.1"); },
         "Hibás jelkulcs vonalvastagság (0: a réteg szerinti, egyébként 0–5 mm): s2 = -0.1"},
    };
    // All cases run on the same map, one after another, which works because a refused OK leaves it
    // as it was.
    for (const Case& c : cases) {
        std::vector<std::string> messages;
        QueueModalAnswer([&](QDialog& d) {
            auto& f = static_cast<TLayersForm&>(d);
            // Sorted by code, the codeless symbol last; moved first here: s3, s1, s2.
            EXPECT_EQ(f.GSymbols->Cell(0, 1), "s1");
            // Puts the symbols in the order s3, s1, s2, so a message that names the wrong row's
            // symbol is caught. For example, code 7 typed in row 3 goes to s2 and collides with
            // s1.
            f.GSymbols->MoveRow(3, 1);
            c.edit(f);
            QueueMessage(messages);
            f.OkClick();
            EXPECT_EQ(f.result(), QDialog::Rejected);
            return static_cast<int>(mrCancel);
        });
        EXPECT_FALSE(ShowLayersDialog(&Map));
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(TemplateText(Map), before);
        EXPECT_EQ(ObjectLayers(), std::vector<int32_t>{20});
        // The refusal must come before an undo step is taken, not only before the template is
        // written.
        EXPECT_TRUE(Map.UndoStack.empty());
    }
}

TEST_F(LayersDialogTest, StylePagesAreWrittenBackByTheirRules) {
    ASSERT_TRUE(Run(
        [](TLayersForm& f) {
            // Codes 7 and 07 differ as texts; an empty code is not checked.
            f.GSymbols->SetCell(1, 2, "07");
            // The upper limit of 5 mm is itself allowed; 5.01 is refused in the test above.
            f.GSymbols->SetCell(4, 1, "5");
            f.GSymbols->SetCell(3, 1, "-12");
            f.GSymbols->SetCell(2, 1, " Új név");
            // Text that is no number is not refused here but stored as width 0, meaning the width
            // of the layer.
            f.GSymbols->SetCell(4, 3, "abc");
            // BtnAddRow tells by the button it receives which grid gets the row: 1 for lines, 2
            // for styles, 3 for hatches.
            QPushButton* addStyle = f.findChild<QPushButton*>("btnAddRow2");
            f.BtnAddRow(addStyle);
            const int s = f.GStyles->RowCount() - 1;
            EXPECT_EQ(f.GStyles->Cell(1, s), "Arial");
            f.GStyles->SetCell(0, s, "T2");
            // Font and height are emptied to see the fallbacks on saving, Arial and 2.
            f.GStyles->SetCell(1, s, "");
            f.GStyles->SetCell(2, s, "");
            f.GStyles->SetCell(4, s, "1");
            f.BtnAddRow(f.findChild<QPushButton*>("btnAddRow1"));
            // This row gets a pattern but no name, and it must not appear among the stored line
            // types, which remain two.
            f.GLines->SetCell(2, f.GLines->RowCount() - 1, "1 -1");
            f.GLines->SetCell(0, 2, "pontvonal");
            f.GLines->SetCell(2, 2, "2 -1 0 -1");
            // Lines are separated by semicolons and read as angle/spacing. A missing or unreadable
            // spacing becomes 1 and an unreadable angle 0, so "30" gives 30 and 1, "x/y" gives 0
            // and 1, and "; ;" gives no line.
            struct Hatch {
                const char* id;
                const char* lines;
            } hatches[] = {{"H2", "45/1; 135/1"}, {"H3", "30"}, {"H4", "; ;"}, {"H5", "x/y"}};
            for (const Hatch& h : hatches) {
                f.BtnAddRow(f.findChild<QPushButton*>("btnAddRow3"));
                f.GHatches->SetCell(0, f.GHatches->RowCount() - 1, h.id);
                f.GHatches->SetCell(1, f.GHatches->RowCount() - 1, h.lines);
            }
        },
        true));
    const TTemplate& t = *Map.Template;
    EXPECT_EQ(t.SymbolById("s2")->code, "07");
    EXPECT_EQ(t.SymbolById("s1")->lineWidth, 5);
    EXPECT_EQ(t.SymbolById("s1")->size, -12);
    EXPECT_EQ(t.SymbolById("s1")->name, " Új név");
    EXPECT_EQ(t.SymbolById("s3")->lineWidth, 0);
    const TTextStyle* t2 = t.TextStyleById("T2");
    ASSERT_NE(t2, nullptr);
    EXPECT_EQ(t2->font, "Arial");
    EXPECT_EQ(t2->height, 2);
    EXPECT_TRUE(t2->bold);
    EXPECT_FALSE(t2->italic);
    ASSERT_EQ(t.LineTypes.size(), 2u);
    EXPECT_EQ(t.LineTypes[1]->id, "pontvonal");
    EXPECT_EQ(FormatLineTypeDef(*t.LineTypes[1]), "2 -1 0 -1");
    EXPECT_EQ(t.HatchByName("H2")->Lines, (std::vector<THatchLine>{{45, 1, 0}, {135, 1, 0}}));
    EXPECT_EQ(t.HatchByName("H3")->Lines, (std::vector<THatchLine>{{30, 1, 0}}));
    EXPECT_TRUE(t.HatchByName("H4")->Lines.empty());
    EXPECT_EQ(t.HatchByName("H5")->Lines, (std::vector<THatchLine>{{0, 1, 0}}));
    // The page shows no offsets; a hatch keeps its own.
    EXPECT_EQ(t.HatchByName("H45")->Lines, (std::vector<THatchLine>{{45, 1, 0.5}}));
}

TEST_F(LayersDialogTest, LayerColumnsAreNormalisedOnWriteBack) {
    struct Case {
        const char* typed;
        const char* stored;
    } pointNo[] = {{"max+10", "max + 10"}, {"szabad", "min + 1"}, {"min-3", "min + 0"}, {"max 0", "max + 1"}};
    // Each round saves to the same template, so it starts from the texts the round before has
    // normalised.
    for (const Case& c : pointNo) {
        ASSERT_TRUE(Run(
            [&](TLayersForm& f) {
                f.SelectRow(RowOf(f, 20));
                f.cbPointNo->setCurrentText(c.typed);
                // Only 21 may survive: 20 is the layer itself and x is not a number.
                f.edLabelBelow->setText("21; 20, x");
                // An unreadable width falls back to 0.18, whereas the negative change width below
                // becomes 0.
                f.edWidth->setText("abc");
                f.seTransp->setValue(100);
                f.cbLabelJustify->setCurrentIndex(2);
                f.cbExport->setCurrentIndex(-1);
                f.edChangeWidth->setText("-1");
            },
            true));
        const TLayerDef* l = Map.Template->LayerByNo(20);
        EXPECT_EQ(l->pointNo, c.stored) << c.typed;
        EXPECT_EQ(l->labelBelow, "21");
        EXPECT_EQ(l->lineWidth, 0.18);
        EXPECT_EQ(l->fillTransparency, 100);
        EXPECT_EQ(l->labelJustify, 2);
        EXPECT_EQ(l->export_, "none");
        EXPECT_EQ(l->changeLineWidth, 0);
    }
    // Rules and fields the dialog does not show stay with their layer.
    const TLayerDef* l21 = Map.Template->LayerByNo(21);
    ASSERT_EQ(l21->Rules.size(), 1u);
    EXPECT_EQ(l21->Rules[0]->value, "1*");
}

TEST_F(LayersDialogTest, RenumberingMovesObjectsAndReferences) {
    AddPoint(20);
    AddPoint(21);
    AddPoint(120);
    // No layer 5 exists in the template. Such an object must keep its number through any
    // renumbering.
    AddPoint(5);
    Map.PushUndo("Pontok", false);
    AddPoint(21);
    ASSERT_TRUE(Run(
        [](TLayersForm& f) {
            // The two numbers change places, so objects must be mapped from old to new in one
            // pass. Done one after the other, 20 to 21 and then 21 to 20, both groups would end on
            // layer 20.
            f.GLayersFix->SetCell(0, RowOf(f, 20), "21");
            f.GLayersFix->SetCell(0, RowOf(f, 21), "20");
            f.GLayersFix->SetCell(0, RowOf(f, 120), "-7");
        },
        true));
    EXPECT_EQ(ObjectLayers(), (std::vector<int32_t>{21, 20, -7, 5, 20}));
    EXPECT_EQ(LayerNumbers(), (std::vector<int32_t>{21, 20, -7}));
    // An undo taken before the renumbering finds its objects on the same layers.
    Map.Undo();
    // The point added after PushUndo is gone, and the other four carry the new numbers: the saved
    // state was renumbered along with the map.
    EXPECT_EQ(ObjectLayers(), (std::vector<int32_t>{21, 20, -7, 5}));
    // The line layer is now number 20, and its link follows the point layer to 21. The active and
    // the default point layer do the same.
    EXPECT_EQ(Map.Template->LayerByNo(20)->vertexLayer, 21);
    EXPECT_EQ(Map.Template->LayerByNo(20)->name, "Vonalak");
    EXPECT_EQ(Map.ActiveLayer, 21);
    EXPECT_EQ(Map.DefPointLayer, 21);

    ASSERT_TRUE(Run([](TLayersForm& f) { f.GLayersFix->SetCell(0, RowOf(f, -7), "-1000001"); }, true));
    EXPECT_EQ(ObjectLayers(), (std::vector<int32_t>{21, 20, -1000001, 5}));
}

TEST_F(LayersDialogTest, DeletingAnEmptyLayerRemovesIt) {
    ASSERT_TRUE(Run(
        [](TLayersForm& f) {
            f.SelectRow(RowOf(f, 120));
            // Layer 120 holds no objects here, so no message is queued and none may appear. The
            // selection falls back to the new last row.
            f.BtnDelLayer();
            EXPECT_EQ(f.FRow, 2);
        },
        true));
    EXPECT_EQ(LayerNumbers(), (std::vector<int32_t>{20, 21}));
}

TEST_F(LayersDialogTest, ApplyWritesAtOnceAndCancelKeepsIt) {
    int applied = 0;
    EXPECT_FALSE(Run(
        [](TLayersForm& f) {
            f.SelectRow(RowOf(f, 21));
            f.cbPointNo->setCurrentText("max+10");
            f.ApplyClick();
            EXPECT_EQ(f.FRow, RowOf(f, 21));
            // Apply loads the written values back into the controls, so the tidied text appears at
            // once while the row stays selected.
            EXPECT_EQ(f.cbPointNo->currentText().toStdString(), "max + 10");
            // Typed after Apply and then cancelled: it must not reach the template.
            f.GLayersFix->SetCell(1, 1, "Eldobva");
        },
        false, 21,
        [&](QObject* sender) {
            // The callback receives the form as its sender, and Apply calls it once; the Cancel
            // that follows does not call it again.
            EXPECT_NE(dynamic_cast<TLayersForm*>(sender), nullptr);
            ++applied;
        }));
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(Map.Template->LayerByNo(21)->pointNo, "max + 10");
    EXPECT_EQ(Map.Template->LayerByNo(20)->name, "Pontok");
}

TEST_F(LayersDialogTest, PreselectedLayerAndCloseBox) {
    std::vector<std::string> messages;
    // True although OK is not pressed: answering yes to the closing question saves the changes.
    EXPECT_TRUE(Run(
        [&](TLayersForm& f) {
            EXPECT_EQ(f.FRow, RowOf(f, 120));
            f.edLabel->setText("NEV");
            // Cancel keeps the dialog open with its changes, so the next attempt asks the same
            // question again.
            QueueMessage(messages, mrCancel);
            EXPECT_FALSE(f.FormCloseQuery());
            QueueMessage(messages, mrYes);
            EXPECT_TRUE(f.FormCloseQuery());
        },
        false, 120));
    EXPECT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Menti a rétegek és stílusok módosításait?");
    EXPECT_EQ(Map.Template->LayerByNo(120)->labelField, "NEV");
}

TEST_F(LayersDialogTest, TestModeAndTheOkButtonCheck) {
    const std::string before = TemplateText(Map);
    // Test mode returns by itself, with no answer queued, and has to leave the template untouched.
    EXPECT_TRUE(ShowLayersDialog(&Map, true));
    EXPECT_EQ(TemplateText(Map), before);

    QWidget w;
    w.resize(100, 80);
    // A window without an OK button is an error too, not a pass.
    EXPECT_THROW(CheckOkButtonInside(&w), EVelmError);
    auto* ok = new QPushButton("OK", &w);
    ok->setObjectName("BtnOK");
    // Starts at x 90 and is 30 wide, so its right edge is at 120 in a window 100 wide.
    ok->setGeometry(90, 10, 30, 20);
    w.show();
    try {
        CheckOkButtonInside(&w);
        ADD_FAILURE();
    } catch (const EVelmError& e) {
        EXPECT_STREQ(e.what(), "az OK gomb kilóg az ablakból: 90,10-120,30 (ablak 100x80)");
    }
    ok->setGeometry(10, 10, 30, 20);
    EXPECT_NO_THROW(CheckOkButtonInside(&w));
}

TEST_F(LayersDialogTest, SelfTestDrives) {
    // These functions report by text: empty means that all went well, anything else says what went
    // wrong.
    EXPECT_EQ(LayersDialogAddTextStyle(&Map, 21, "Uj"), "");
    const TTextStyle* s = Map.Template->TextStyleById("Uj");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->height, 1.5);
    EXPECT_TRUE(s->italic && s->underline && !s->bold);
    EXPECT_EQ(Map.Template->LayerByNo(21)->textStyle, "Uj");

    EXPECT_EQ(LayersDialogSelfTest(&Map), "nincs 101-es réteg");
    // The self-test works on layer 101 and gives up without it. The template is noted only after
    // this layer is added, so the comparison shows that the self-test puts back what it changes.
    AddTestLayer(*Map.Template, 101, "Teszt");
    const std::string before = TemplateText(Map);
    EXPECT_EQ(LayersDialogSelfTest(&Map), "");
    EXPECT_EQ(TemplateText(Map), before);
}

TEST(LayerBufferText, FramesListsAndRows) {
    struct Frame {
        const char* value;
        const char* caption;
    } frames[] = {{"box", "keret"},
                  {"CIRCLE", "kör (első sor)"},
                  {"box,circle", "keret + kör"},
                  {"box,circle,short", "keret + kör, szűken csak a kör"},
                  {"oval", "oval"}};
    // Known values are matched without regard to case; an unknown one such as oval passes through
    // unchanged, so it is not lost on saving.
    for (const Frame& f : frames) EXPECT_EQ(LabelFrameCaption(f.value), f.caption);
    EXPECT_EQ(LabelFrameValue("keret + kör"), "box,circle");
    EXPECT_EQ(LabelFrameValue("  "), "");
    EXPECT_EQ(LabelFrameValue(" oval "), "oval");
    // Both copies of 20 go, and so does x, which is no number.
    EXPECT_EQ(LayerListWithout("21; 20, x,20", 20), "21");
    EXPECT_EQ(LayerListWithout("", 1), "");

    TLayerDef l;
    // Values outside the known range are drawn to the nearest end: -3 shows as left and 7 as
    // right.
    l.labelJustify = -3;
    // -1 stands for not set in both of these fields and gives an empty cell, not the text -1.
    l.fillPrintColor = -1;
    l.vertexLayer = -1;
    TLayerRow row = LayerToRow(l);
    EXPECT_EQ(row[lcLabelJustify], "balra");
    EXPECT_EQ(row[lcFillPrintColor], "");
    EXPECT_EQ(row[lcVertex], "");
    l.labelJustify = 7;
    EXPECT_EQ(LayerToRow(l)[lcLabelJustify], "jobbra");
    // Written back and loaded again, a row gives the same layer.
    l.no = 5;
    l.labelJustify = 1;
    l.fillPrintColor = 0x0000FF;
    l.coordStep = 0.01;
    l.labelBelow = "3,4";
    l.defaultSymbol = "12";
    // The second pass starts from the result of the first. Comparing these two, and not the
    // hand-made layer, shows that saving an unchanged row again alters nothing.
    TTemplate once, twice;
    for (TTemplate* t : {&once, &twice}) {
        t->Layers.push_back(std::make_unique<TLayerDef>());
        t->Layers[0]->no = 5;
    }
    RowToLayer(LayerToRow(l), 5, *once.Layers[0]);
    RowToLayer(LayerToRow(*once.Layers[0]), 5, *twice.Layers[0]);
    EXPECT_EQ(TemplateToXmlText(twice), TemplateToXmlText(once));
    const TLayerDef& back = *once.Layers[0];
    EXPECT_EQ(back.labelJustify, 1);
    EXPECT_EQ(back.fillPrintColor, 0x0000FF);
    EXPECT_EQ(back.coordStep, 0.01);
    EXPECT_EQ(back.labelBelow, "3,4");
    TLayerRow sym = LayerToRow(l);
    // The cell may hold the code followed by a dash and the symbol's name; only the code, without
    // the blanks, is stored.
    sym[lcSymbol] = " 12 – Kör ";
    TLayerDef coded;
    RowToLayer(sym, 5, coded);
    EXPECT_EQ(coded.defaultSymbol, "12");
}
} // namespace
