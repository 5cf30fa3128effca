// The TIN creation, cleaning and contour dialogs on their own: what they show for a document, what
// they hand back, and the refusals of their OK button.
#include "support/DocBuilder.h"
#include "support/TestQtApp.h"
#include "surface/TinDoc.h"
#include "surface/fContourCreate.h"
#include "surface/fTinClean.h"
#include "surface/fTinCreate.h"
#include "surface/fTinImport.h"
#include "ui/uDialogs.h"
#include "ui/uRadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <tuple>

namespace {

// Modal boxes take their answers from a queue filled beforehand. Each test starts with that queue
// empty, and one that leaves an answer unused fails in TearDown, which then clears the queue so
// that nothing reaches the next test.
class TinDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override { ClearModalAnswers(); }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // Presses OK; the text of the error box it raised, empty when the dialog accepted.
    static std::string PressOK(QDialog& form, QPushButton* ok) {
        std::string text;
        // Queued before the click, because click() returns only once a modal box raised by it has
        // closed. The lambda writes to the local text, so it must have run or been dropped before
        // this function returns.
        QueueModalAnswer([&text](QDialog& d) {
            if (auto* box = dynamic_cast<QMessageBox*>(&d)) text = box->text().toStdString();
            return int(mrOK);
        });
        // A form may be pressed several times in a test; without the reset an earlier acceptance
        // would still stand in result().
        form.setResult(0);
        ok->click();
        // No box came up, so the queued answer is still waiting and TearDown would count it as
        // pending. This empties the whole queue, including answers a test queued itself.
        if (text.empty()) ClearModalAnswers();
        // Checks both directions: a refusal without a message fails, and so does a message
        // followed by acceptance.
        EXPECT_EQ(form.result() == QDialog::Accepted, text.empty()) << text;
        return text;
    }
    static std::string Item(const QListWidget* list, int i) { return list->item(i)->text().toStdString(); }
};

// Points on 1, a line on 2, and the layers a TIN may go to: 3, 4 and 5 of any geometry.
struct TCreateDoc : TTinDoc {
    TCreateDoc() {
        auto& layers = Doc.Template->Layers;
        // Drops the layers made by the base constructor, so that just the five below are on offer.
        layers.clear();
        for (auto [no, name, geom] : {std::tuple{1, "Pontok", lgPoint},
                                      {2, "Vonalak", lgLine},
                                      {3, "Tin réteg", lgAny},
                                      {4, "Terep TIN", lgAny},
                                      {5, "Egyéb", lgAny}}) {
            TLayerDef& l = B.Layer(no);
            l.name = name;
            l.geometry = geom;
        }
        P(0, 0, 1);
        P(1, 0, 1);
        Bare(2, 2, 5); // a technical vertex does not make its layer a point layer
        const int32_t a = P(0, 1, 1, 2), b = P(1, 1, 1, 2);
        Poly(okPolyline, {{a, b}}, 2);
        // Layer 5 has no TIN in its name, so choosing by name (4) and falling back to the active
        // layer (5) give different results.
        Doc.ActiveLayer = 5;
    }
};

TEST_F(TinDialogsTest, CreationDialogFillsFromTheDocument) {
    TCreateDoc d;
    // With "TIN 1" taken, the proposed name has to move on to "TIN 2".
    d.Tin({})->Name = "TIN 1";
    TTinCreateForm form;
    // The second argument is the number of boundary polygons; the later call with 3 changes the
    // info text.
    form.Prepare(d.Doc, 1);
    EXPECT_EQ(form.windowTitle().toStdString(), "TIN létrehozása");
    EXPECT_EQ(form.edName->text().toStdString(), "TIN 2");
    // Index 0 is the boundary mode, 1 the points mode, and 2 the one that uses break layers.
    EXPECT_EQ(form.rgMode->ItemIndex(), 1);
    ASSERT_EQ(form.clbPoints->count(), 1); // layer 2 holds points too, but is a line layer
    EXPECT_EQ(Item(form.clbPoints, 0), "1 – Pontok");
    EXPECT_EQ(form.clbPoints->item(0)->checkState(), Qt::Checked);
    ASSERT_EQ(form.clbBreak->count(), 1);
    EXPECT_EQ(Item(form.clbBreak, 0), "2 – Vonalak");
    EXPECT_EQ(form.clbBreak->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(form.clbBreak->isEnabled());
    EXPECT_EQ(form.cbTarget->count(), 3);
    EXPECT_EQ(form.cbTarget->currentText().toStdString(), "4 – Terep TIN"); // the last one named TIN
    EXPECT_EQ(form.TargetLayer(), 4);
    EXPECT_EQ(form.chkSelOnly->text().toStdString(),
              "Csak a kijelölt pontok és törésvonalak (0 pont, 0 vonallánc kijelölve)");
    EXPECT_FALSE(form.chkSelOnly->isEnabled());
    // rfind with position 0 can match only at the very start, so this compares the prefix and
    // leaves the rest of the text free.
    EXPECT_EQ(form.lblInfo->text().toStdString().rfind("A határoló poligon pontjai", 0), 0u);

    // Without a layer named TIN in any letter case the active layer is the target; the prefix names the
    // polygons.
    d.Doc.Template->LayerByNo(3)->name = "Felület";
    d.Doc.Template->LayerByNo(4)->name = "Terep";
    // The first object is the point at (0, 0), which the document's constructor added before the
    // TIN; hence one point and no polyline in the label.
    d.Doc.Objects[0]->SetSelected(true);
    form.Prepare(d.Doc, 3);
    EXPECT_EQ(form.TargetLayer(), 5);
    EXPECT_EQ(form.chkSelOnly->text().toStdString(),
              "Csak a kijelölt pontok és törésvonalak (1 pont, 0 vonallánc kijelölve)");
    EXPECT_TRUE(form.chkSelOnly->isEnabled());
    EXPECT_EQ(
        form.lblInfo->text().toStdString().rfind(
            "3 határoló poligon: mindegyikből külön TIN készül, a továbbiak neve sorszámot kap. A határoló",
            0),
        0u);

    // The mode decides what is enabled and what the options carry.
    form.chkSelOnly->setChecked(true);
    // Ticked while the list is disabled in points mode: the options must leave the layer out
    // because of the mode, then carry it once the mode is 2.
    form.clbBreak->item(0)->setCheckState(Qt::Checked);
    TTinBuildOptions o;
    form.GetOptions(o);
    EXPECT_EQ(o.Mode, tmPoints);
    EXPECT_EQ(o.PointLayers, TIdArray{1});
    EXPECT_TRUE(o.BreakLayers.empty());
    EXPECT_TRUE(o.SelOnly);
    EXPECT_EQ(o.SelPoints, TIdArray{d.Doc.Objects[0]->Id});
    form.rgMode->SetItemIndex(2);
    EXPECT_TRUE(form.clbBreak->isEnabled());
    form.GetOptions(o);
    EXPECT_EQ(o.BreakLayers, TIdArray{2});
    form.rgMode->SetItemIndex(0);
    EXPECT_FALSE(form.clbPoints->isEnabled());
    EXPECT_FALSE(form.chkSelOnly->isEnabled());
    // The same o is filled again, so the empty lists also show that GetOptions clears what an
    // earlier mode left there.
    form.GetOptions(o);
    EXPECT_EQ(o.Mode, tmBoundary);
    EXPECT_TRUE(o.PointLayers.empty());
    EXPECT_FALSE(o.SelOnly);
    EXPECT_TRUE(o.SelPoints.empty());
}

TEST_F(TinDialogsTest, CreationDialogRefusals) {
    // Set spoils the prepared form or its document before OK is pressed; Error is the exact
    // message, empty where the dialog should accept.
    struct TCase {
        const char* Name;
        std::function<void(TCreateDoc&, TTinCreateForm&)> Set;
        std::string Error;
    };
    const TCase cases[] = {
        {"name", [](TCreateDoc&, TTinCreateForm& f) { f.edName->setText("  "); }, "Adja meg a TIN nevét."},
        {"taken", [](TCreateDoc&, TTinCreateForm& f) { f.edName->setText(" Meglévő "); },
         "Ilyen nevű TIN már van a térképen: Meglévő"},
        {"target",
         [](TCreateDoc& d, TTinCreateForm& f) {
             for (auto& l : d.Doc.Template->Layers)
                 if (l->geometry == lgAny) l->geometry = lgPolygon;
             // Prepare has already run on the unchanged layers, so it runs again to fill the form
             // without any lgAny layer.
             f.Prepare(d.Doc, 1);
         },
         "A TIN csak bármilyen geometriájú („any”) rétegre kerülhet; a sablonban nincs ilyen réteg."},
        {"break", [](TCreateDoc&, TTinCreateForm& f) { f.rgMode->SetItemIndex(2); },
         "Jelöljön ki legalább egy törésvonal-réteget."},
        {"fine", [](TCreateDoc&, TTinCreateForm& f) { f.edName->setText("Új"); }, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCreateDoc d;
        // The "taken" case types this name with spaces around it: names are trimmed before they
        // are compared, and the message quotes the trimmed form.
        d.Tin({})->Name = "Meglévő";
        TTinCreateForm form;
        form.Prepare(d.Doc, 1);
        c.Set(d, form);
        EXPECT_EQ(PressOK(form, form.btnOK), c.Error);
    }
}

TEST_F(TinDialogsTest, CleaningDialogFieldsEnablingAndRefusal) {
    TTinCleanForm form;
    struct TField {
        QDoubleSpinBox* Spin;
        int Decimals;
        double Step, Max;
    };
    const TField fields[] = {{form.seMinAngle, 3, 0.5, 60}, {form.seMinArea, 3, 0.1, 1e9},
                             {form.seMaxArea, 3, 10, 1e9},  {form.seMinEdge, 3, 0.1, 1e6},
                             {form.seMaxEdge, 3, 1, 1e6},   {form.seMaxSlope, 1, 10, 1e6}};
    for (const TField& f : fields) {
        SCOPED_TRACE(f.Spin->objectName().toStdString());
        EXPECT_EQ(f.Spin->decimals(), f.Decimals);
        EXPECT_DOUBLE_EQ(f.Spin->singleStep(), f.Step);
        EXPECT_DOUBLE_EQ(f.Spin->minimum(), 0);
        EXPECT_DOUBLE_EQ(f.Spin->maximum(), f.Max);
    }
    // Only the slope rule and BorderOnly are set here; the expectations that the angle field is
    // enabled and the largest area field disabled rest on the defaults of TTinCleanRules.
    TTinCleanRules rules;
    rules.MaxSlopeOn = true;
    rules.MaxSlope = 120;
    rules.BorderOnly = false;
    form.Prepare(rules, 2);
    EXPECT_EQ(form.lblInfo->text().toStdString().rfind("2 kijelölt TIN. A kikapcsolt", 0), 0u);
    EXPECT_TRUE(form.seMinAngle->isEnabled());
    EXPECT_FALSE(form.seMaxArea->isEnabled());
    EXPECT_FALSE(form.cbRecursive->isEnabled());
    form.cbMaxArea->setChecked(true);
    // The recursive option is available only while cleaning is limited to the border, so this tick
    // enables it.
    form.cbOnlyBorder->setChecked(true);
    EXPECT_TRUE(form.seMaxArea->isEnabled());
    EXPECT_TRUE(form.cbRecursive->isEnabled());
    // A new struct receives the form's state: the area and border switches set by hand, the slope
    // rule carried over from rules.
    TTinCleanRules back;
    form.GetRules(back);
    EXPECT_TRUE(back.MaxAreaOn && back.MaxSlopeOn && back.BorderOnly);
    EXPECT_DOUBLE_EQ(back.MaxSlope, 120);
    EXPECT_DOUBLE_EQ(back.MaxEdge, rules.MaxEdge);

    for (QCheckBox* b :
         {form.cbMinAngle, form.cbMinArea, form.cbMaxArea, form.cbMinEdge, form.cbMaxEdge, form.cbMaxSlope})
        b->setChecked(false);
    // The border option is still ticked at this point, but it does not count as a rule.
    EXPECT_EQ(PressOK(form, form.btnOK), "Jelöljön be legalább egy szabályt.");
    form.cbMinEdge->setChecked(true);
    EXPECT_EQ(PressOK(form, form.btnOK), "");
}

TEST_F(TinDialogsTest, ContourDialogShowsTheStepAndLevelCount) {
    TTinDoc d;
    for (auto [no, name] : {std::pair{7, "Szintvonal, alap"}, {8, "SZINTVONAL, fő"}, {9, "Egyéb"}})
        d.B.Layer(no).name = name;
    int32_t major = 0, minor = 0;
    // Names decide, in any letter case: the capitalised "fő" layer becomes the major one and
    // "alap" the minor, while the 9 passed in is used for neither.
    FindContourLayers(d.Doc, 9, major, minor);
    EXPECT_EQ(major, 8);
    EXPECT_EQ(minor, 7);
    TContourCreateForm form;
    form.Setup(d.Doc, "Terep", 98.7, 103.2, major, minor);
    EXPECT_EQ(form.lblTinValue->text().toStdString(), "Terep");
    EXPECT_EQ(form.lblZValue->text().toStdString(), "98.700 – 103.200 m");
    // The lowest height rounded down to the interval: 98.7 with 1 gives 98.
    EXPECT_DOUBLE_EQ(form.StartHeight(), 98);
    EXPECT_DOUBLE_EQ(form.MajorInterval(), 1);
    EXPECT_EQ(form.MinorCount(), 4);
    EXPECT_TRUE(form.Smoothing());
    // Four minor lines split the 1 m interval into steps of 0.2. Counted from 98, the first level
    // within the heights is number 4 (98.8) and the last number 26 (103.2), so 26 - 4 + 1 = 23;
    // the level equal to the highest point counts.
    EXPECT_EQ(form.lblStep->text().toStdString(), "Alapszintköz: 0.200 m; szintvonalak száma: 23");
    EXPECT_EQ(form.MajorLayer(), 8);
    EXPECT_EQ(form.MinorLayer(), 7);

    // Spaces around the number and a decimal comma are both accepted.
    form.edStart->setText(" 98,5 ");
    form.edMajor->setText("2,5");
    EXPECT_DOUBLE_EQ(form.StartHeight(), 98.5);
    EXPECT_DOUBLE_EQ(form.MajorInterval(), 2.5);
    // Text that is no number yields NaN, and the label shows dashes instead of a computed step.
    form.edMajor->setText("x");
    EXPECT_TRUE(std::isnan(form.MajorInterval()));
    EXPECT_EQ(form.lblStep->text().toStdString(), "Alapszintköz: – ; szintvonalak száma: –");

    form.Setup(d.Doc, "Terep", 90, 100, major, minor);
    // The step is 0.001 / 100 = 0.00001, shown as 0.000; over 10 m that makes about a million
    // levels.
    form.SetValues(90, 0.001, 99);
    EXPECT_EQ(form.lblStep->text().toStdString(), "Alapszintköz: 0.000 m; túl sok szintvonal");
    EXPECT_EQ(PressOK(form, form.btnOK),
              "Túl sok szintvonal: növelje a főszintvonalak távolságát, vagy csökkentse az alapszintvonalak "
              "számát.");
    // A step of 0.2 over 10 m gives 51 levels, which is accepted.
    form.SetValues(90, 1, 4);
    EXPECT_EQ(PressOK(form, form.btnOK), "");
}

TEST_F(TinDialogsTest, ContourDialogRefusals) {
    TTinDoc d; // layers 1, 5 and 6, all of any geometry
    TContourCreateForm form;
    form.Setup(d.Doc, "T", 0, 10, 5, 5);
    EXPECT_EQ(form.MajorLayer(), 5);
    form.edStart->setText("abc");
    EXPECT_EQ(PressOK(form, form.btnOK), "Hibás kezdő magasság: abc");
    // The start is made valid again so that only the interval is wrong; zero is refused as well as
    // text.
    form.edStart->setText("0");
    form.edMajor->setText("0");
    EXPECT_EQ(PressOK(form, form.btnOK), "A főszintvonalak távolsága pozitív szám: 0");

    for (auto& l : d.Doc.Template->Layers) l->geometry = lgLine;
    // Setup runs again after the geometry change, as the layer lists are filled there; with no
    // lgAny layer left the box is empty and the layer reads as -1.
    form.Setup(d.Doc, "T", 0, 10, 5, 5);
    EXPECT_EQ(form.cbMajorLayer->count(), 0);
    EXPECT_EQ(form.MajorLayer(), -1);
    EXPECT_EQ(PressOK(form, form.btnOK),
              "A szintvonalrajz csak bármilyen geometriájú („any”) rétegre kerülhet; a sablonban nincs ilyen "
              "réteg.");
}

TEST_F(TinDialogsTest, FloorToStep) {
    EXPECT_DOUBLE_EQ(FloorToStep(98.7, 1), 98);
    // Rounds towards minus infinity, not towards zero.
    EXPECT_DOUBLE_EQ(FloorToStep(-0.5, 1), -1);
    // 7.3 / 2.5 is 2.92, so two whole steps fit: 5.
    EXPECT_DOUBLE_EQ(FloorToStep(7.3, 2.5), 5);
    // A zero step or a NaN height has no multiple to round to; the result is 0 instead of NaN.
    EXPECT_DOUBLE_EQ(FloorToStep(7.3, 0), 0);
    EXPECT_DOUBLE_EQ(FloorToStep(std::nan(""), 1), 0);
}

} // namespace

// Shown as it opens over its owner, the import dialog gives each label the height its text needs,
// the wrapped note included.
TEST_F(TinDialogsTest, ImportDialogOpensTallEnoughForItsLabels) {
    TTinDoc t;
    QWidget owner;
    TTinImportForm f(&owner);
    f.Prepare(t.Doc, "/tmp/felmeres.2dm");
    f.show();
    // Pending show and layout events have to run first, or the heights below would not be the
    // final ones.
    QApplication::processEvents();
    for (QLabel* label : {f.lblFile, f.lblName, f.lblTarget, f.lblPoints})
        EXPECT_GE(label->height(), label->sizeHint().height()) << label->objectName().toStdString();
    // The note wraps, so the height it needs depends on its actual width; sizeHint, used for the
    // other labels, does not take that width into account.
    EXPECT_GE(f.lblInfo->height(), f.lblInfo->heightForWidth(f.lblInfo->width()));
    f.hide();
}
