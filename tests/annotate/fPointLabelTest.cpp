/*
 * Drives the point label form against a small in-memory sketch, setting its widgets directly
 * instead of simulating clicks. The tests follow the form from its first defaults through
 * validation to its output: label text, smart template, placement options and text entity format.
 * The last test checks what a later form gets back through the shared dialog choices. Each form is
 * opened through the fixture's Open, which supplies the callback that OK depends on.
 */
#include "annotate/fPointLabel.h"

#include "annotate/SketchDoc.h"
#include "platform/uDialogChoices.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PointLabelDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        // The remembered settings live outside the form and the fixture, so without this reset a
        // test would start from values saved by an earlier one.
        DialogChoices().PointLabel = TPointLabelSettings{};
        s.Style("kicsi", 1.8)->italic = true;
        s.Style("nagy", 3);
        // A point layer cannot take labels: the form's layer list is expected to hold only 7 and
        // 8.
        s.Layer(1, lgPoint);
        s.Layer(7, lgText, "kicsi");
        // Has no style of its own, so while it is selected the label height comes from the default
        // of 2 mm, not from "kicsi" or "nagy".
        s.Layer(8, lgAny);
        s.Doc.ActiveLayer = 8;
    }
    void Open(TPointLabelForm& f) {
        // Stands in for the preview computation that marks the form valid. It is assigned before
        // Setup, so OK is already enabled when Open returns.
        f.OnChange = [](TPointLabelForm* form) { form->Valid = true; };
        // In the attribute box index 0 is "(nincs)", so these fields are at 1 and 2. The quote in
        // the second name exercises the escaping in the template.
        f.Setup(&s.Doc, {"HRSZ", "a\"b"});
    }
    TSketchDoc s;
};

} // namespace

TEST_F(PointLabelDialog, FirstOpenDefaults) {
    TPointLabelForm f;
    Open(f);
    EXPECT_TRUE(f.chkNo->isChecked());
    for (QCheckBox* c :
         {f.chkCode, f.chkDesc, f.chkY, f.chkX, f.chkZ, f.chkOneLine, f.chkSmart, f.chkRotate, f.chkAllFlag})
        EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
    for (QCheckBox* c : {f.chkMirror, f.chkAutoFlag, f.chkSkipDup})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(f.cbPrec->currentText(), "2");
    EXPECT_EQ(f.Precision(), 2);
    EXPECT_EQ(f.edAngle->text(), "0");
    EXPECT_EQ(f.edDX->text(), "1");
    EXPECT_EQ(f.edDY->text(), "0.5");
    EXPECT_EQ(f.cbAnchor->currentText().toStdString(), "bal alsó");
    EXPECT_EQ(f.cbAttr->currentText(), "(nincs)");
    EXPECT_EQ(f.cbStyle->currentText().toStdString(), "(réteg szerint)");
    EXPECT_EQ(f.cbLayer->count(), 2); // the text and the any-geometry layers
    EXPECT_EQ(f.LayerNo(), 8);        // the document's current layer
    EXPECT_EQ(f.StyleName(), "");
    EXPECT_TRUE(f.btnOK->isEnabled());
}

TEST_F(PointLabelDialog, ValidityRules) {
    struct TCase {
        const char* Name;
        std::function<void(TPointLabelForm&)> Change;
        const char* Message; // nullptr: valid
    };
    const TCase cases[] = {
        {"empty boxes mean 0",
         [](TPointLabelForm& f) { f.edAngle->clear(), f.edDX->clear(), f.edDY->clear(); }, nullptr},
        {"comma accepted", [](TPointLabelForm& f) { f.edAngle->setText("12,5"); }, nullptr},
        {"bad angle", [](TPointLabelForm& f) { f.edAngle->setText("x"); }, "Hibás forgatási szög (fok)."},
        {"bad offset", [](TPointLabelForm& f) { f.edDY->setText("1..2"); }, "Hibás eltolás (térképi mm)."},
        {"no content", [](TPointLabelForm& f) { f.chkNo->setChecked(false); },
         "Válassza ki a felirat tartalmát."},
        {"a field alone",
         [](TPointLabelForm& f) {
             f.chkNo->setChecked(false);
             f.cbAttr->setCurrentIndex(1);
         },
         nullptr},
        {"no layer", [](TPointLabelForm& f) { f.cbLayer->setCurrentIndex(-1); },
         "Válasszon réteget a feliratoknak."},
    };
    for (const TCase& c : cases) {
        // A fresh form for each case keeps one case's change from affecting the next.
        TPointLabelForm f;
        Open(f);
        // Empties the message left by opening, so the text compared below must come from the
        // change itself.
        f.lblInfo->clear();
        c.Change(f);
        EXPECT_EQ(f.btnOK->isEnabled(), c.Message == nullptr) << c.Name;
        if (c.Message) {
            EXPECT_EQ(f.lblInfo->text().toStdString(), c.Message) << c.Name;
        }
    }
    TPointLabelForm f;
    Open(f);
    f.chkAllFlag->setChecked(true);
    EXPECT_FALSE(f.chkMirror->isEnabled());
    EXPECT_FALSE(f.chkAutoFlag->isEnabled());
    f.OnChange = nullptr; // nobody computed a preview: OK stays off
    // Removing the callback triggers nothing by itself. This call also shows that a Valid set by
    // earlier callbacks does not carry over.
    f.Validate();
    EXPECT_FALSE(f.btnOK->isEnabled());
}

TEST_F(PointLabelDialog, TextsTemplatesOptionsAndFormat) {
    TPointLabelForm f;
    Open(f);
    // The padded name must come out as "12", and 650000.126 as 650000.13 with the default two
    // decimals.
    TMapPoint* p = s.Point(650000.126, 240000.5, " 12 ");
    p->Code = "K";
    p->SetAttrValue("a\"b", "x");
    f.chkCode->setChecked(true);
    f.chkY->setChecked(true);
    f.chkZ->setChecked(true); // no height: no part
    f.cbAttr->setCurrentIndex(2);
    std::string text;
    f.LabelText(*p, text);
    EXPECT_EQ(text, "12\nK\nY=650000.13\nx");
    // The text still holds the label from above, so the empty result proves that the call clears
    // it while the smart option is off.
    f.SmartTemplate(*p, text);
    EXPECT_EQ(text, "");
    f.chkSmart->setChecked(true);
    f.chkOneLine->setChecked(true);
    f.SmartTemplate(*p, text);
    // The precision goes into the placeholder as ":2", the quote in the field name is doubled, and
    // Z is left out because the point has no height yet.
    EXPECT_EQ(text, "{$name} {$code} Y={$y:2} {\"a\"\"b\"}");
    p->HasZ = true;
    p->Z = 101.5;
    f.LabelText(*p, text);
    EXPECT_EQ(text, "12 K Y=650000.13 Z=101.50 x");

    f.edAngle->setText("30");
    f.edDX->setText("2");
    f.cbAnchor->setCurrentIndex(5); // "jobb közép"
    TPtLabelOptions o;
    // The factor 0.5 scales lengths but not the angle: DX 2 becomes 1, the untouched DY 0.5
    // becomes 0.25, and the height 2 becomes 1.
    f.BuildOptions(o, 0.5);
    EXPECT_EQ(o.Angle, 30);
    EXPECT_EQ(o.DX, 1);
    EXPECT_EQ(o.DY, 0.25);
    EXPECT_EQ(o.HAlign, 2);
    EXPECT_EQ(o.VAlign, 1);
    EXPECT_EQ(o.Height, 1); // the layer's default style height 2 mm
    EXPECT_EQ(o.Clearance, 0.3);
    EXPECT_TRUE(o.Mirror && o.AutoLeader && !o.Rotate && !o.AllLeader);

    // Layer 7's style is italic: the box follows it, and the text keeps no format of its own.
    f.cbLayer->setCurrentIndex(f.cbLayer->findData(7));
    EXPECT_TRUE(f.chkItalic->isChecked());
    EXPECT_DOUBLE_EQ(f.TextHeight(), 1.8);
    TTextEnt t;
    t.HAlign = 2;
    f.ApplyToText(t);
    EXPECT_EQ(t.Layer, 7);
    EXPECT_EQ(t.Angle, 30);
    EXPECT_EQ(t.Just, 2);
    EXPECT_FALSE(t.TextFormat.Own);
    // Bold now differs from the style, so the text gets a format of its own. That format is
    // complete: italic and the height 1.8 are carried over from the style.
    f.chkBold->setChecked(true);
    f.ApplyToText(t);
    EXPECT_TRUE(t.TextFormat.Own);
    EXPECT_TRUE(t.TextFormat.Bold && t.TextFormat.Italic);
    EXPECT_DOUBLE_EQ(t.TextFormat.Height, 1.8);
}

TEST_F(PointLabelDialog, ValuesComeBackAfterOkButNotAfterCancel) {
    // The form is destroyed when each run ends, so values can reach the next form only through
    // SaveSettings.
    auto run = [&](std::function<void(TPointLabelForm&)> change, int answer) {
        TPointLabelForm f;
        Open(f);
        // Must be queued before ExecModal, which consumes it. Capturing by reference works because
        // both the form and the change outlive that call.
        QueueModalAnswer([&](QDialog&) {
            change(f);
            return answer;
        });
        if (ExecModal(f) == mrOK) f.SaveSettings();
    };
    run(
        [](TPointLabelForm& f) {
            f.chkX->setChecked(true);
            f.cbPrec->setCurrentIndex(3);
            f.edAngle->setText("45");
            f.cbStyle->setCurrentIndex(2);
            f.cbLayer->setCurrentIndex(f.cbLayer->findData(7));
            f.cbAnchor->setCurrentIndex(4);
            f.chkRotate->setChecked(true);
            // Ticked after the style and layer are chosen, because changing the layer can set the
            // format boxes anew.
            f.chkUnderline->setChecked(true);
            f.cbAttr->setCurrentIndex(1);
        },
        mrOK);
    // Changes three of the saved values and cancels; the checks below must still find X ticked,
    // the angle 45 and underline on.
    run(
        [](TPointLabelForm& f) {
            f.chkX->setChecked(false);
            f.edAngle->setText("90");
            f.chkUnderline->setChecked(false);
        },
        mrCancel);
    TPointLabelForm f;
    Open(f);
    EXPECT_TRUE(f.chkX->isChecked());
    EXPECT_EQ(f.Precision(), 3);
    EXPECT_EQ(f.edAngle->text(), "45");
    EXPECT_EQ(f.StyleName(), "nagy");
    EXPECT_EQ(f.LayerNo(), 7);
    EXPECT_EQ(f.cbAnchor->currentIndex(), 4);
    EXPECT_TRUE(f.chkRotate->isChecked());
    EXPECT_TRUE(f.chkUnderline->isChecked()); // the stored format wins over the style's
    EXPECT_EQ(f.cbAttr->currentText(), "HRSZ");
    // Both queued answers were used; a run that never reached its dialog would leave one behind.
    EXPECT_EQ(PendingModalAnswers(), 0);
}
