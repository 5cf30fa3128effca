// The distance-label dialog as label factory and settings editor, and the orthogonal grid's keys.
#include "construct/fDistLabel.h"
#include "construct/fOrtho.h"

#include "model/uMapDoc.h"
#include "support/DocBuilder.h"
#include "support/TestQtApp.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The map gets one text layer, 5, and one line layer, 6. Labels go on text layers, so the layer a
// form picks is predictable.
class DistLabelFormTest : public ::testing::Test {
protected:
    // Form is a widget and a fixture member, so it is built before SetUp runs; the application
    // must therefore exist before the first fixture object.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // This state is shared beyond one form, so it is reset to keep settings saved by one test
        // out of the next.
        DistLabelDefaults() = TDistLabelDefaults();
        Map.Template->Layers.clear();
        B.Layer(5).geometry = lgText;
        B.Layer(6).geometry = lgLine;
        auto style = std::make_unique<TTextStyle>();
        style->id = "Dőlt";
        style->italic = true;
        Map.Template->TextStyles.push_back(std::move(style));
    }
    std::unique_ptr<TTextEnt> Label(TPt a, TPt b) {
        auto t = std::make_unique<TTextEnt>();
        Form.MakeLabel(*t, a, b);
        return t;
    }
    TMapDoc Map;
    TDocBuilder B{Map};
    TDistLabelForm Form;
};

TEST_F(DistLabelFormTest, FixedAnchorsAndTheReadableTurn) {
    Form.Setup(Map, false);
    EXPECT_EQ(Form.LayerNo(), 5);
    // Entries 1 to 9 run row by row: k = 6 gives HAlign 5 % 3 = 2 and VAlign 5 / 3 = 1.
    for (int k = 1; k <= 9; ++k) {
        Form.cbAnchor->setCurrentIndex(k);
        const auto t = Label({0, 0}, {10, 0});
        EXPECT_EQ(t->HAlign, (k - 1) % 3) << k;
        EXPECT_EQ(t->VAlign, (k - 1) / 3) << k;
        EXPECT_EQ(t->Just, t->HAlign) << k;
    }
    Form.cbAnchor->setCurrentIndex(0);
    // Westward: turned to read upright, the offset still above the text as read (south here).
    auto west = Label({10, 0}, {0, 0});
    EXPECT_NEAR(west->Angle, 0, 1e-9);
    EXPECT_DOUBLE_EQ(west->Y, 0.5);
    Form.chkReadable->setChecked(false);
    west = Label({10, 0}, {0, 0});
    // 180 and -180 are the same direction, so the sign is ignored.
    EXPECT_NEAR(std::abs(west->Angle), 180, 1e-9);
    EXPECT_DOUBLE_EQ(west->Y, -0.5);
    // A blank offset is 0 and valid.
    Form.edOffset->setText("  ");
    EXPECT_DOUBLE_EQ(Label({0, 0}, {10, 0})->Y, 0);
}

TEST_F(DistLabelFormTest, StyleFlagsComeFromTheStyleAndAnOwnFormatOnlyWhenTheyDiffer) {
    Form.Setup(Map, false);
    EXPECT_FALSE(Form.chkItalic->isChecked());
    EXPECT_FALSE(Label({0, 0}, {1, 0})->TextFormat.Own);
    Form.cbStyle->setCurrentIndex(1);
    EXPECT_TRUE(Form.chkItalic->isChecked());
    EXPECT_EQ(Label({0, 0}, {1, 0})->Style, "Dőlt");
    // The checked flags equal those of the style, so the label needs no format of its own. Once
    // bold differs below, the own format carries italic as well.
    EXPECT_FALSE(Label({0, 0}, {1, 0})->TextFormat.Own);
    Form.chkBold->setChecked(true);
    const auto own = Label({0, 0}, {1, 0});
    EXPECT_TRUE(own->TextFormat.Own);
    EXPECT_TRUE(own->TextFormat.Bold);
    EXPECT_TRUE(own->TextFormat.Italic);
    // Saved flags win over the style at the next opening.
    Form.SaveSettings();
    // A second form is needed because the widgets of Form already hold the values; here they have
    // to come from the saved settings.
    TDistLabelForm next;
    next.Setup(Map, false);
    EXPECT_TRUE(next.chkBold->isChecked());
    EXPECT_EQ(next.StyleName(), "Dőlt");
}

TEST_F(DistLabelFormTest, AffixPresetsShowTheBaseLengthAtTheChosenPrecision) {
    Form.BaseLength = 12.345;
    Form.Setup(Map, false);
    // Precision index 0 shows no decimals, so 12.345 appears as 12 in the presets and in the
    // label.
    Form.cbPrec->setCurrentIndex(0);
    EXPECT_EQ(Form.lblAffixNum->text().toStdString(), "12");
    EXPECT_EQ(Form.cbAffix->itemText(1).toStdString(), "12-");
    EXPECT_EQ(Form.cbAffix->itemText(3).toStdString(), "(12)");
    Form.cbAffix->setCurrentIndex(4);
    EXPECT_EQ(Label({0, 0}, {12.345, 0})->Text, "[12]");
    Form.edSuffix->setText("x");
    // An opening bracket with x as suffix matches no preset, so the choice moves to index 7.
    Form.AffixEdit();
    EXPECT_EQ(Form.cbAffix->currentIndex(), 7); // "Egyéni"
}

TEST_F(DistLabelFormTest, ValidationMessagesAndTheSettingsOnlyButton) {
    Form.SettingsOnly = true;
    Form.Setup(Map, false);
    Form.Validate();
    EXPECT_EQ(Form.btnOK->text().toStdString(), "OK");
    EXPECT_TRUE(Form.btnOK->isEnabled());
    // Changing the text validates the form again without a call to Validate.
    Form.edOffset->setText("fél");
    EXPECT_FALSE(Form.btnOK->isEnabled());
    EXPECT_EQ(Form.lblInfo->text().toStdString(), "Hibás eltolás (méter, + föl, − le).");
    Form.edOffset->setText("1,5");
    EXPECT_TRUE(Form.btnOK->isEnabled());
    Form.edOffset->setText("-1.5");
    EXPECT_TRUE(Form.btnOK->isEnabled());
    Map.Template->LayerByNo(5)->locked = true;
    // Layer 6 holds lines, so with 5 locked no layer is left to choose and LayerNo is -1.
    TDistLabelForm locked;
    locked.Setup(Map, false);
    locked.Validate();
    EXPECT_EQ(locked.LayerNo(), -1);
    EXPECT_EQ(locked.lblInfo->text().toStdString(), "Válasszon réteget a feliratoknak.");
}

TEST(OrthoGridTest, TabWalksTheCellsAndAppendsARowPastTheEnd) {
    EnsureTestApplication();
    TOrthoForm form;
    form.Setup({0, 0}, {0, 10}, "A", "B", nullptr);
    EXPECT_FALSE(form.cbLayer->isEnabled());
    const int rows = form.Grid->rowCount();
    // Column 2 is the last one, so Tab from the last row has to add a row.
    form.Grid->setCurrentCell(rows - 1, 2);
    EXPECT_TRUE(form.GridKeyDown(Qt::Key_Tab, false));
    EXPECT_EQ(form.Grid->rowCount(), rows + 1);
    EXPECT_EQ(form.Grid->currentRow(), rows);
    EXPECT_EQ(form.Grid->currentColumn(), 0);
    EXPECT_TRUE(form.GridKeyDown(Qt::Key_Backtab, true));
    EXPECT_EQ(form.Grid->currentRow(), rows - 1);
    EXPECT_EQ(form.Grid->currentColumn(), 2);
    form.Grid->setCurrentCell(0, 0);
    // Nothing comes before the first cell: the key still counts as handled and the row stays 0.
    EXPECT_TRUE(form.GridKeyDown(Qt::Key_Backtab, true));
    EXPECT_EQ(form.Grid->currentRow(), 0);
    double v = 0;
    // Outer blanks and a decimal comma are accepted, but a trailing letter makes the whole parse
    // fail.
    EXPECT_TRUE(ParseLocalNumber(" 99,5 ", v));
    EXPECT_DOUBLE_EQ(v, 99.5);
    EXPECT_FALSE(ParseLocalNumber("9x", v));
}

} // namespace
