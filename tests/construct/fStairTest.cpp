// The stair dialog: its checks of the typed values, the settings kept on the outline, the spiral
// mode's controls, the values remembered for the run and its buttons.
#include "construct/fStair.h"

#include "support/TestQtApp.h"
#include "ui/uRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>

namespace {

// The defaults used below are 40 for the steps, 42 for the walking line and 41 for the cut. Layer
// 9 is nobody's default, so finding it selected proves that it came from a loaded or remembered
// value.
const std::vector<TLayerListItem> Layers = {{"Fal", 9}, {"Szintáthidaló", 40}, {"Takart", 41}, {"Járó", 42}};

// The handler set here plays the dialog's owner: at each input change it reads the input, stores
// the verdict in FCanAccept and shows the message. A test can therefore set a box and look at
// Info() and btnOK right away.
class StairFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // The memory outlives a form, so it is cleared before the new one is made; otherwise the
        // values of an earlier test would come back.
        StairDialogMemory() = TStairDialogMemory();
        Form = std::make_unique<TStairForm>();
        Form->FillLayers(Layers, 40, 42, 41);
        // Installed after FillLayers, so Changes does not count the filling.
        Form->FOnInputChange = [this](TStairForm& f) {
            ++Changes;
            TStairInput in;
            std::string message;
            f.FCanAccept = f.ReadInput(in, message);
            f.lblInfo->setText(QString::fromStdString(message));
        };
    }
    std::string Info() const { return Form->lblInfo->text().toStdString(); }
    std::unique_ptr<TStairForm> Form;
    int Changes = 0;
};

TEST_F(StairFormTest, TypedValuesAreChecked) {
    // The width text is checked only while the automatic width is off.
    Form->chkAutoWidth->setChecked(false);
    struct {
        const char* steps;
        const char* width;
        const char* message;
    } cases[] = {
        {"0", "1", "A fokok száma 1 és 200 közötti egész szám."},
        {"201", "1", "A fokok száma 1 és 200 közötti egész szám."},
        {"1,5", "1", "A fokok száma 1 és 200 közötti egész szám."},
        {" 200 ", "0,1", "A karszélesség 0,2 és 10 m közötti szám."},
        {"12", "10.01", "A karszélesség 0,2 és 10 m közötti szám."},
        {"12", "", "A karszélesség 0,2 és 10 m közötti szám."},
        {"1", "0,2", ""},
        {"12", "10", ""},
    };
    // Both limits are inclusive: 1 and 200 steps, 0,2 and 10 m. Spaces around a number and a comma
    // or a point as decimal sign are accepted, but 1,5 is refused as a step count because it is
    // not whole.
    for (const auto& c : cases) {
        Form->edSteps->setText(c.steps);
        Form->edWidth->setText(c.width);
        EXPECT_EQ(Info(), c.message) << c.steps << " / " << c.width;
        // An empty message marks accepted input, so the same column also tells the expected state
        // of the button.
        EXPECT_EQ(Form->btnOK->isEnabled(), *c.message == 0) << c.steps << " / " << c.width;
    }
    // Reads what the last table row left in the boxes, 12 steps and 10 m, with both radio groups
    // still at their first item.
    TStairInput in;
    std::string message;
    ASSERT_TRUE(Form->ReadInput(in, message));
    EXPECT_EQ(in.Steps, 12);
    EXPECT_EQ(in.Width, 10);
    EXPECT_EQ(in.Turn, 0);
    EXPECT_TRUE(in.CounterClockwise);
    // From the start edge the width text is not looked at, and the input asks for the edge's length.
    Form->edWidth->setText("x");
    Form->chkAutoWidth->setChecked(true);
    Form->rgTurn->SetItemIndex(1);
    Form->rgDir->SetItemIndex(1);
    ASSERT_TRUE(Form->ReadInput(in, message)) << message;
    EXPECT_EQ(in.Width, 0);
    EXPECT_EQ(in.Turn, 1);
    EXPECT_FALSE(in.CounterClockwise);
    // No layer for the steps.
    Form->FillLayers({}, 40, 42, 41);
    // The step layer is required, so an empty list makes the reading fail; the walking line and
    // the cut are optional and simply get unchecked.
    EXPECT_FALSE(Form->ReadInput(in, message));
    EXPECT_EQ(message, "Válasszon réteget a fokvonalaknak.");
    EXPECT_FALSE(Form->chkWalk->isChecked());
    EXPECT_FALSE(Form->chkCut->isChecked());
}

TEST_F(StairFormTest, SettingsKeptOnTheOutline) {
    EXPECT_EQ(Form->StepLayer(), 40);
    EXPECT_EQ(Form->WalkLayer(), 42);
    EXPECT_EQ(Form->CutLayer(), 41);
    // A dash switches a line off, a number chooses its layer, and a width text turns the automatic
    // width off. The unknown key is skipped.
    Form->LoadOptions({{"SZEL", "1,2"},
                       {"JARO", "-"},
                       {"METSZES", "9"},
                       {"FOK", "16"},
                       {"FORDULO", "pihenő"},
                       {"IRANY", "cw"},
                       {"RETEG", "x"},
                       {"ISMERETLEN", "1"}});
    EXPECT_FALSE(Form->chkAutoWidth->isChecked());
    EXPECT_EQ(Form->edWidth->text().toStdString(), "1,2");
    EXPECT_FALSE(Form->chkWalk->isChecked());
    EXPECT_EQ(Form->WalkLayer(), -1);
    EXPECT_EQ(Form->CutLayer(), 9);
    EXPECT_EQ(Form->edSteps->text().toStdString(), "16");
    EXPECT_EQ(Form->rgTurn->ItemIndex(), 1);
    EXPECT_EQ(Form->rgDir->ItemIndex(), 1);
    EXPECT_EQ(Form->StepLayer(), 40); // a layer value that is no number changes nothing
    EXPECT_EQ(Changes, 0);            // loading runs no preview
    TStairOptions saved;
    // Saving writes seven keys in a fixed order, whatever order they were loaded in. The unknown
    // key is gone, the unusable layer x has become the current 40, and the switched-off line is a
    // dash again.
    Form->SaveOptions(saved);
    const TStairOptions expected = {{"FOK", "16"},   {"SZEL", "1,2"}, {"FORDULO", "pihenő"}, {"IRANY", "cw"},
                                    {"RETEG", "40"}, {"JARO", "-"},   {"METSZES", "9"}};
    EXPECT_EQ(saved, expected);
    // An empty width means the automatic one. The unknown turn value x falls back to the first
    // item, unlike a bad layer number, which leaves the selection as it was.
    Form->LoadOptions({{"SZEL", ""},
                       {"JARO", "42"},
                       {"METSZES", "41"},
                       {"FORDULO", "x"},
                       {"IRANY", "ccw"},
                       {"RETEG", "9"}});
    EXPECT_TRUE(Form->chkAutoWidth->isChecked());
    EXPECT_EQ(Form->WalkLayer(), 42);
    EXPECT_EQ(Form->CutLayer(), 41);
    EXPECT_EQ(Form->rgTurn->ItemIndex(), 0);
    EXPECT_EQ(Form->rgDir->ItemIndex(), 0);
    EXPECT_EQ(Form->StepLayer(), 9);
    Form->SaveOptions(saved);
    // The vector still held the first result, so finding the empty width at index 1 also shows
    // that saving replaces the old entries instead of appending to them.
    EXPECT_EQ(saved[1], (std::pair<std::string, std::string>("SZEL", "")));
}

TEST_F(StairFormTest, ACircleOutlineTurnsToTheSpiralControls) {
    for (bool spiral : {false, true}) {
        // The flag is set directly, so UpdateControls has to be called for the controls to follow
        // it. The automatic width is off because it would disable the width box by itself. The
        // spiral state comes last and stays for the check after the loop.
        Form->FSpiral = spiral;
        Form->chkAutoWidth->setChecked(false);
        Form->UpdateControls();
        EXPECT_EQ(Form->edWidth->isEnabled(), !spiral);
        EXPECT_EQ(Form->chkAutoWidth->isEnabled(), !spiral);
        EXPECT_EQ(Form->lblWidth->isEnabled(), !spiral);
        EXPECT_EQ(Form->rgTurn->isEnabled(), !spiral);
        EXPECT_EQ(Form->rgDir->isEnabled(), spiral);
    }
    // A spiral takes its width from the circle: the width text is not checked.
    Form->edWidth->setText("0,1");
    // The same 0,1 is refused for a straight stair.
    EXPECT_EQ(Info(), "");
}

TEST_F(StairFormTest, TheStartEdgeWidthAndTheRememberedValues) {
    // The edge width is shown with at most three decimals: 1.23456 becomes 1.235.
    Form->SetAutoWidth(1.23456);
    EXPECT_EQ(Form->edWidth->text().toStdString(), "1.235");
    Form->chkAutoWidth->setChecked(false);
    Form->edWidth->setText("2");
    Form->SetAutoWidth(0.8);
    EXPECT_EQ(Form->edWidth->text().toStdString(), "2"); // a typed width stays
    // The 0.8 was kept although the typed 2 hid it, and it appears as soon as the automatic width
    // is back on.
    Form->chkAutoWidth->setChecked(true);
    EXPECT_EQ(Form->edWidth->text().toStdString(), "0.8");
    Form->edSteps->setText("18");
    Form->chkAutoWidth->setChecked(false);
    Form->edWidth->setText("1.1");
    Form->rgTurn->SetItemIndex(1);
    Form->chkCut->setChecked(false);
    Form->cbLayer->setCurrentIndex(Form->cbLayer->findData(9));
    Form->RememberValues();
    TStairForm next;
    // The remembered layer 9 wins over the default 40 passed in here.
    next.FillLayers(Layers, 40, 42, 41);
    EXPECT_EQ(next.edSteps->text().toStdString(), "18");
    EXPECT_EQ(next.edWidth->text().toStdString(), "1.1");
    EXPECT_FALSE(next.chkAutoWidth->isChecked());
    EXPECT_EQ(next.rgTurn->ItemIndex(), 1);
    EXPECT_FALSE(next.chkCut->isChecked());
    EXPECT_EQ(next.StepLayer(), 9);
}

TEST_F(StairFormTest, Buttons) {
    Form->UpdateControls();
    EXPECT_TRUE(Form->btnOK->isEnabled());
    Form->edSteps->setText("0");
    EXPECT_FALSE(Form->btnOK->isEnabled());
    // The edges can be picked again even while the typed values are refused; here the step count
    // is still 0.
    Form->btnEdges->click();
    EXPECT_EQ(Form->result(), mrStairEdgesAgain);
}

} // namespace
