/*
 * Tests the area label dialog and the functions behind it on a map with one rectangular parcel and
 * one unlocked text layer. Some tests fill the form directly and read its preview, others run the
 * whole dialog with an answer given in advance, and others call ApplyAreaLabels without a dialog.
 * Results are read from the texts in the document, its undo stack and the settings remembered in
 * DialogChoices.
 */
#include "annotate/fAreaLabel.h"

#include "annotate/SketchDoc.h"
#include "annotate/uAreaLabel.h"
#include "data/uSmartText.h"
#include "platform/uDialogChoices.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class AreaLabelDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // Queued answers and remembered settings outlive a single test, so both are reset before
        // the map is built; otherwise a test could start from what the one before it left.
        ClearModalAnswers();
        DialogChoices().AreaLabel = TAreaLabelSettings{};
        s.Style("terulet", 2.5);
        s.Layer(1, lgPoint);
        s.Layer(20, lgPolygon);
        s.Layer(30, lgText, "terulet");
        // A locked text layer that the form must leave out, which makes layer 30 the only choice.
        s.Layer(31, lgText)->locked = true;
        s.Doc.ActiveLayer = 20;
        // 10 x 20 m: 200 m².
        corner = s.Point(650010, 240020);
        parcel = s.Line({s.Point(650000, 240000), s.Point(650010, 240000), corner, s.Point(650000, 240020)},
                        20, true);
    }
    int32_t CountTexts() const {
        int32_t n = 0;
        // The cast gives null for objects of other kinds, so the comparison adds 1 for a text and
        // 0 for the rest.
        for (const auto& o : s.Doc.Objects) n += dynamic_cast<const TTextEnt*>(o.get()) != nullptr;
        return n;
    }
    // Searches from the end of the list, so it finds the text added last; null when the map has
    // none.
    TTextEnt* LastText() const {
        for (auto it = s.Doc.Objects.rbegin(); it != s.Doc.Objects.rend(); ++it)
            if (auto* t = dynamic_cast<TTextEnt*>(it->get())) return t;
        return nullptr;
    }
    TSketchDoc s;
    TMapPoint* corner = nullptr;
    TPolyEnt* parcel = nullptr;
};

} // namespace

TEST_F(AreaLabelDialog, PreviewAndChecks) {
    TAreaLabelForm f;
    f.Setup(&s.Doc, {parcel});
    EXPECT_EQ(f.lblHead->text().toStdString(), "1 poligon megírása");
    EXPECT_EQ(f.edTmpl->text().toStdString(), "{$area:0} m²");
    EXPECT_EQ(f.cbLayer->count(), 1); // the unlocked text layer only
    EXPECT_EQ(f.SelectedLayer(), 30);
    EXPECT_EQ(f.lblSample->text().toStdString(), "200 m²");
    EXPECT_TRUE(f.btnOK->isEnabled());
    EXPECT_EQ(f.lblInfo->text().toStdString(),
              "A felirat a poligon címkepontjába kerül, és a poligon változását követi.");
    f.chkSmart->setChecked(false);
    EXPECT_EQ(f.lblInfo->text().toStdString(),
              "A felirat a poligon címkepontjába kerül, a szövege a mostani értékkel rögzül.");

    struct TCase {
        const char* Template;
        const char* Message;
    };
    // One template names an unknown field, the other holds only spaces and counts as empty; each
    // must block the OK button and give its own message.
    for (const TCase& c : {TCase{"{NINCS_ILYEN_MEZO}",
                                 "A felirat egyik helykitöltője nem értékelhető ki (pl. nincs ilyen mező)."},
                           TCase{"   ", "Adja meg a felirat szövegét."}}) {
        f.edTmpl->setText(QString::fromUtf8(c.Template));
        EXPECT_FALSE(f.btnOK->isEnabled()) << c.Template;
        EXPECT_FALSE(f.CanApply()) << c.Template;
        EXPECT_EQ(f.lblInfo->text().toStdString(), c.Message);
    }
    f.edTmpl->setText("A & B");
    // The ampersand is doubled, as Qt writes a literal one where a single one would mark a
    // shortcut key.
    EXPECT_EQ(f.lblSample->text().toStdString(), "A && B");

    // Even when the answer is OK, settings that cannot apply change nothing.
    DialogChoices().AreaLabel.Template = "{NINCS_ILYEN_MEZO}";
    int32_t skipped = 0;
    // The form starts from the remembered template, so the unusable one reaches it without any
    // typing; -1 means that nothing was applied, even though the answer was mrOK.
    EXPECT_EQ(ShowAreaLabelDialog(s.Doc, {parcel}, skipped, mrOK), -1);
    EXPECT_EQ(CountTexts(), 0);
    EXPECT_FALSE(s.Doc.CanUndo());

    // With every layer locked no target is left, and the form reports -1 as its layer.
    for (auto& l : s.Doc.Template->Layers) l->locked = true;
    TAreaLabelForm none;
    none.Setup(&s.Doc, {parcel});
    EXPECT_EQ(none.SelectedLayer(), -1);
    EXPECT_EQ(none.lblInfo->text().toStdString(), "A térképen nincs feliratot fogadó (nem zárolt) réteg.");
    EXPECT_FALSE(none.btnOK->isEnabled());
}

TEST_F(AreaLabelDialog, LabelsOnceAndSkipsLabelledPolygons) {
    // Starts at a value no count can have, so the check below shows that the call has set it.
    int32_t skipped = -1;
    TMapPoint* stray = s.Point(0, 0);
    EXPECT_EQ(ShowAreaLabelDialog(s.Doc, {parcel, stray}, skipped, mrOK), 1);
    EXPECT_EQ(skipped, 1); // the point is no polygon
    TTextEnt* t = LastText();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Text, "200 m²");
    EXPECT_EQ(t->Layer, 30);
    // The stored template names the polygon's layer: {$area:0} typed in the form becomes
    // {20.$area:0} for a parcel on layer 20.
    EXPECT_EQ(t->Tmpl, "{20.$area:0} m²");
    EXPECT_EQ(s.Doc.UndoCaption(), "Terület megírás");
    EXPECT_EQ(s.Doc.UndoStack.size(), 1u);

    // The parcel has its label already, so the run returns 0, not the -1 of a dialog that was not
    // applied.
    EXPECT_EQ(ShowAreaLabelDialog(s.Doc, {parcel}, skipped, mrOK), 0);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(CountTexts(), 1);
    EXPECT_EQ(s.Doc.UndoStack.size(), 1u); // no step left for a run that made nothing

    // Fixed labels: the same fixed text at the same place is not written twice either.
    s.Layer(32, lgText);
    // The label on layer 30 does not count against layer 32, so a second one is made; being fixed,
    // it has no template.
    EXPECT_EQ(ApplyAreaLabels(s.Doc, {parcel}, "{$area:0} m²", 32, "", false, skipped), 1);
    EXPECT_TRUE(LastText()->Tmpl.empty());
    EXPECT_EQ(LastText()->Text, "200 m²");
    EXPECT_EQ(ApplyAreaLabels(s.Doc, {parcel}, "{$area:0} m²", 32, "", false, skipped), 0);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(CountTexts(), 2);
    EXPECT_EQ(s.Doc.UndoStack.size(), 2u);
}

TEST_F(AreaLabelDialog, SmartLabelFollowsTheVertexFixedOneKeepsItsText) {
    int32_t skipped = 0;
    ASSERT_EQ(ApplyAreaLabels(s.Doc, {parcel}, "{$area:0} m²", 30, "", true, skipped), 1);
    TTextEnt* smart = LastText();
    // The fixed label of a second layer of texts: the same polygon, a different layer.
    s.Layer(32, lgText);
    ASSERT_EQ(ApplyAreaLabels(s.Doc, {parcel}, "{$area:0} m²", 32, "", false, skipped), 1);
    TTextEnt* fixed = LastText();
    // The parallel sides are now 10 and 20 at a height of 20, so the area is (10 + 20) / 2 * 20 =
    // 300.
    corner->X += 10; // 10 x 20 becomes a trapezoid of 300 m²
    // The coordinate was written straight into the point, so the document is told of the change
    // before the labels are refreshed.
    s.Doc.AfterObjectChanged(corner, true);
    RefreshSmartLabels(&s.Doc);
    EXPECT_EQ(smart->Text, "300 m²");
    EXPECT_EQ(fixed->Text, "200 m²");
}

TEST_F(AreaLabelDialog, CancelKeepsTheRememberedSettings) {
    int32_t skipped = 0;
    // Stands in for the user: the function gets the open dialog, edits its fields and returns the
    // button pressed. The cast holds because ShowAreaLabelDialog opens a TAreaLabelForm.
    QueueModalAnswer([](QDialog& d) {
        auto& f = static_cast<TAreaLabelForm&>(d);
        f.edTmpl->setText("{$area:1} m²");
        f.chkSmart->setChecked(false);
        return int(mrOK);
    });
    EXPECT_EQ(ShowAreaLabelDialog(s.Doc, {parcel}, skipped), 1);
    // The :1 in the template asks for one decimal, hence 200.0.
    EXPECT_EQ(LastText()->Text, "200.0 m²");
    // Edits the template and then cancels, so the edit must not reach the remembered settings.
    QueueModalAnswer([](QDialog& d) {
        static_cast<TAreaLabelForm&>(d).edTmpl->setText("{$perimeter:2}");
        return int(mrCancel);
    });
    EXPECT_EQ(ShowAreaLabelDialog(s.Doc, {parcel}, skipped), -1);
    // None left over: both openings took their queued answer.
    EXPECT_EQ(PendingModalAnswers(), 0);
    const TAreaLabelSettings& r = DialogChoices().AreaLabel;
    EXPECT_EQ(r.Template, "{$area:1} m²");
    EXPECT_FALSE(r.Smart);
    EXPECT_EQ(r.LayerNo, 30);
    // A new form must start from the settings of the accepted run, not from the defaults or the
    // cancelled edit.
    TAreaLabelForm f;
    f.Setup(&s.Doc, {parcel});
    EXPECT_EQ(f.edTmpl->text().toStdString(), "{$area:1} m²");
    EXPECT_FALSE(f.chkSmart->isChecked());
}
