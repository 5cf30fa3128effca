/*
 * Checks the frame that edits a template's orthogonal dimension settings: LoadDef fills the
 * controls, ReadDef turns them back into a definition, and StoreDef writes that into the template
 * and tells whether anything changed. The tests follow this round trip with plain, out-of-range
 * and invalid values, and with layers that are gone or of another kind. They also cover the
 * enabling box, whose state passes to later frames through the global LastDimsEnabled, and the
 * loading of defaults from a catalogued template. Message boxes are answered from a queue, which
 * must be filled before the call that opens them. A last test covers the yes/no question helper.
 */
#include "edit/fOrthoDim.h"

#include "support/TemplateFolders.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"
#include "ui/uSymbolField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The name repeats the number, so layer 2 appears in the lists as "2 – R2".
void AddLayer(TTemplate& t, int32_t no, TLayerGeom geom) {
    auto l = std::make_unique<TLayerDef>();
    l->no = no;
    l->name = "R" + std::to_string(no);
    l->geometry = geom;
    t.Layers.push_back(std::move(l));
}

// The definition refers to symbols by code, not by id: arrowRight "101" means the symbol with id
// "s1".
void AddSymbol(TTemplate& t, const char* id, const char* code) {
    auto s = std::make_unique<TSymbol>();
    s->id = id;
    s->code = code;
    s->name = std::string("Jel ") + code;
    t.Symbols.push_back(std::move(s));
}

class OrthoDimFrameTest : public TemplateFoldersTest {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        TemplateFoldersTest::SetUp();
        ClearModalAnswers();
        // This global outlives each frame. It is reset before and after a test, or a box stored as
        // ticked would show up ticked in the next test's frame.
        LastDimsEnabled = false;
        tmpl.name = "Felmérés";
        AddLayer(tmpl, 1, lgAny);
        AddLayer(tmpl, 2, lgSymbol);
        AddLayer(tmpl, 3, lgLine);
        AddLayer(tmpl, 4, lgText);
        AddLayer(tmpl, 5, lgPoint);
        AddSymbol(tmpl, "s1", "101");
        AddSymbol(tmpl, "s2", "102");
        TOrthoDimDef& d = tmpl.OrthoDim;
        d.arrowRight = "101";
        d.perpSymbol = "102";
        d.arrowLayer = 2;
        d.baseLayer = 3;
        d.absLayer = 4;
        d.footLayer = 5;
        // The template has no layer 9. That is deliberate: a store must carry this value through
        // unchanged, unlike a missing layer held by one of the layer boxes, which becomes -1.
        d.pointLayer = 9;
        d.offset = 1.5;
        d.prec = 1;
        // The frame lives in a dialog of its own, as in its hosts.
        host = std::make_unique<QDialog>();
        // The dialog owns the frame as its Qt parent, so this raw pointer is valid just as long as
        // host is.
        frame = new TOrthoDimFrame(host.get());
        new QVBoxLayout(host.get());
        host->layout()->addWidget(frame);
    }
    void TearDown() override {
        // The frame goes with its dialog here, while tmpl, which it was loaded from, is still
        // alive.
        host.reset();
        LastDimsEnabled = false;
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        TemplateFoldersTest::TearDown();
    }
    TTemplate tmpl;
    std::unique_ptr<QDialog> host;
    TOrthoDimFrame* frame = nullptr;
};

std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
}

} // namespace

TEST_F(OrthoDimFrameTest, LoadsTheTemplateAndReadsItBackUnchanged) {
    frame->LoadDef(&tmpl);
    // Each list starts with "(nincs)" for no layer, then has the layers of its own kind and those
    // that take anything. Layer 1 is lgAny and so appears in all four lists checked.
    EXPECT_EQ(Items(frame->cbArrowLayer), (std::vector<std::string>{"(nincs)", "1 – R1", "2 – R2"}));
    EXPECT_EQ(Items(frame->cbBaseLayer), (std::vector<std::string>{"(nincs)", "1 – R1", "3 – R3"}));
    EXPECT_EQ(Items(frame->cbFootLayer), (std::vector<std::string>{"(nincs)", "1 – R1", "5 – R5"}));
    EXPECT_EQ(Items(frame->cbOrdLayer), (std::vector<std::string>{"(nincs)", "1 – R1", "4 – R4"}));
    EXPECT_TRUE(HasSymbolField(frame->edArrowRight));
    EXPECT_EQ(SymbolFieldCode(frame->edArrowRight), "101");
    EXPECT_EQ(SymbolFieldCode(frame->edArrowLeft), "");
    EXPECT_EQ(frame->cbPrec->currentIndex(), 1);
    EXPECT_EQ(frame->edOffset->text().toStdString(), "1.5");
    TOrthoDimDef read;
    ASSERT_TRUE(frame->ReadDef(read));
    EXPECT_EQ(read, tmpl.OrthoDim);
    // False means that nothing differed, so opening the frame and storing at once does not count
    // as a change.
    EXPECT_FALSE(frame->StoreDef(&tmpl));
}

TEST_F(OrthoDimFrameTest, OutOfRangeValuesAndMissingLayers) {
    tmpl.OrthoDim.prec = 5;
    tmpl.OrthoDim.lineLayer = 77; // the template no longer has it
    frame->LoadDef(&tmpl);
    // The number of decimals is cut to the highest choice, so 5 shows as 2.
    EXPECT_EQ(frame->cbPrec->currentText().toStdString(), "2");
    EXPECT_EQ(frame->cbLineLayer->currentText().toStdString(), "(nincs)");
    // The store reports a change although no control was touched, because the cut value and the
    // dropped layer now differ from the template's.
    ASSERT_TRUE(frame->StoreDef(&tmpl));
    EXPECT_EQ(tmpl.OrthoDim.lineLayer, -1);
    EXPECT_EQ(tmpl.OrthoDim.prec, 2);
    EXPECT_EQ(tmpl.OrthoDim.pointLayer, 9);
}

TEST_F(OrthoDimFrameTest, AHeldLayerOfAnotherKindStaysOfferedAndStored) {
    tmpl.OrthoDim.arrowLayer = 3; // a line layer where symbol layers are listed
    tmpl.OrthoDim.footLayer = 4;  // a text layer where point layers are listed
    frame->LoadDef(&tmpl);
    EXPECT_EQ(Items(frame->cbArrowLayer),
              (std::vector<std::string>{"(nincs)", "1 – R1", "2 – R2", "3 – R3"}));
    // The odd layer is added just to the box that holds it. The perpendicular symbol's list takes
    // the same kind of layer but does not get layer 3.
    EXPECT_EQ(Items(frame->cbPerpLayer), (std::vector<std::string>{"(nincs)", "1 – R1", "2 – R2"}));
    // The added layer goes in by number, 4 between 1 and 5, not at the end.
    EXPECT_EQ(Items(frame->cbFootLayer), (std::vector<std::string>{"(nincs)", "1 – R1", "4 – R4", "5 – R5"}));
    EXPECT_EQ(frame->cbArrowLayer->currentData().toInt(), 3);
    EXPECT_EQ(frame->cbFootLayer->currentData().toInt(), 4);
    EXPECT_FALSE(frame->StoreDef(&tmpl));
}

TEST_F(OrthoDimFrameTest, OffsetsChangeTheTemplateOnlyWhenValidAndDifferent) {
    frame->LoadDef(&tmpl);
    const struct {
        const char *offset, *overrun;
        bool valid, changes;
        double stored;
    } cases[] = {
        {"1.5000000001", "3", true, false, 1.5}, {" 1,6 ", "3", true, true, 1.6},
        {"-1", "3", false, false, 1.6},          {"abc", "3", false, false, 1.6},
        {"1.6", "", false, false, 1.6},          {"0", "3", true, true, 0},
    };
    // The rows share one template, so each starts from what the last one stored. 1.5000000001 is
    // too close to 1.5 to count as a change, and " 1,6 " is stored as 1.6. The next three rows are
    // refused and leave 1.6, the third of them for its empty overrun although its offset is good.
    // Zero is valid, while -1 is not.
    for (const auto& c : cases) {
        frame->edOffset->setText(c.offset);
        frame->edOverrun->setText(c.overrun);
        TOrthoDimDef d;
        EXPECT_EQ(frame->ReadDef(d), c.valid) << c.offset;
        EXPECT_EQ(frame->StoreDef(&tmpl), c.changes) << c.offset;
        EXPECT_DOUBLE_EQ(tmpl.OrthoDim.offset, c.stored) << c.offset;
    }
}

TEST_F(OrthoDimFrameTest, EnablingFollowsTheBoxAvailabilityAndTheLastStore) {
    int changes = 0;
    frame->OnDefChange = [&changes] { ++changes; };
    frame->LoadDef(&tmpl);
    // Filling the controls from code must not be reported as an edit by the user.
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(frame->chkEnabled->isChecked());
    EXPECT_FALSE(frame->WantsDims());
    EXPECT_FALSE(frame->cbPrec->isEnabled());
    frame->chkEnabled->setChecked(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(frame->WantsDims());
    for (const char* name : {"edArrowRight", "edArrowLeft", "edPerp", "edExt", "cbArrowLayer", "cbPerpLayer",
                             "cbExtLayer", "cbBaseLayer", "cbLineLayer", "cbFootLayer", "cbAbsLayer",
                             "cbOrdLayer", "cbPrec", "edOffset", "edOverrun", "btnDefaults"})
        EXPECT_TRUE(frame->findChild<QWidget*>(name)->isEnabled()) << name;

    frame->SetAvailable(false, "Nincs alapvonal.");
    // Dimensions are wanted only when the box is ticked and the frame is available. The tick
    // itself survives the unavailable spell, as the last check of this test shows.
    EXPECT_FALSE(frame->WantsDims());
    // The host dialog is not shown, so isVisible would be false in any case. isHidden tells
    // whether the label itself was hidden.
    EXPECT_FALSE(frame->lblNote->isHidden());
    EXPECT_EQ(frame->lblNote->text().toStdString(), "Nincs alapvonal.");
    for (QWidget* w : frame->findChildren<QWidget*>())
        if (qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)) {
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        }
    frame->SetAvailable(true, "");
    EXPECT_TRUE(frame->lblNote->isHidden());

    // Only a store carries the box over to the next frame of the run.
    EXPECT_FALSE(TOrthoDimFrame().chkEnabled->isChecked());
    // The frame built just before is unticked although this one is ticked. The store is what hands
    // the state on, even with no dimension setting edited.
    frame->StoreDef(&tmpl);
    EXPECT_TRUE(TOrthoDimFrame().chkEnabled->isChecked());
}

TEST_F(OrthoDimFrameTest, DefaultsComeFromTheCataloguedTemplate) {
    int changes = 0;
    frame->OnDefChange = [&changes] { ++changes; };
    frame->LoadDef(&tmpl);
    std::string shown;
    // No template of this name is in the test's folders yet, so the first click ends in a message
    // box. The cast relies on that box being a QMessageBox.
    QueueModalAnswer([&shown](QDialog& box) {
        shown = static_cast<QMessageBox&>(box).text().toStdString();
        return mrOK;
    });
    frame->DefaultsClick();
    EXPECT_EQ(shown, "Nincs „Felmérés” nevű sablon: az alapértékek nem tölthetők be.");
    EXPECT_EQ(changes, 0);

    // The saved copy differs from tmpl in offset, right arrow and base layer, so values seen
    // afterwards can be told apart from those already loaded.
    TTemplate onDisk;
    onDisk.Assign(tmpl);
    onDisk.OrthoDim.offset = 2.25;
    onDisk.OrthoDim.arrowRight = "102";
    onDisk.OrthoDim.baseLayer = 1;
    onDisk.SaveToFile((factory / "felmeres.velms").string());
    const TOrthoDimDef before = tmpl.OrthoDim;
    frame->DefaultsClick();
    EXPECT_EQ(changes, 1);
    // Loading defaults fills the controls and reports one change, but the template stays as it was
    // until StoreDef is called.
    EXPECT_EQ(tmpl.OrthoDim, before);
    EXPECT_EQ(frame->edOffset->text().toStdString(), "2.25");
    EXPECT_EQ(SymbolFieldCode(frame->edArrowRight), "102");
    EXPECT_EQ(frame->cbBaseLayer->currentData().toInt(), 1);
    EXPECT_TRUE(frame->StoreDef(&tmpl));
    EXPECT_EQ(tmpl.OrthoDim.offset, 2.25);
}

TEST(AskYesNoTest, TrueOnlyForYes) {
    EnsureTestApplication();
    ClearModalAnswers();
    // Cancel must count as no, so that closing the question does not start the action asked about.
    for (auto [answer, expected] :
         {std::pair{mrYes, true}, std::pair{mrNo, false}, std::pair{mrCancel, false}}) {
        QueueModalAnswer(answer);
        EXPECT_EQ(AskYesNo("Folytatja?"), expected);
    }
}
