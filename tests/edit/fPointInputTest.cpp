/*
 * Checks the window for entering points by hand, from the text typed in its boxes to the point,
 * the undo step and the info line that result. Each add either makes one point with one undo step
 * or, when refused, leaves the map as it was. Message boxes are answered from a queue filled
 * before the add that opens them, and the fixture fails a test that leaves an answer unused.
 * Number reading is run once for each test locale, since the decimal comma and digit grouping must
 * not depend on the desktop's settings.
 */
#include "edit/fPointInput.h"

#include "model/uMapDoc.h"
#include "support/TestLocale.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Layer 1 takes points, 2 lines only, 3 everything; 3 is the default point layer.
class PointFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    PointFormTest() {
        ClearModalAnswers();
        Map.NewFromTemplate(nullptr);
        Map.Template->Layers.clear();
        for (auto [no, geom] : {std::pair{1, lgPoint}, std::pair{2, lgLine}, std::pair{3, lgAny}}) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->name = "r" + std::to_string(no);
            l->geometry = geom;
            Map.Template->Layers.push_back(std::move(l));
        }
        // The default is the last layer, not the first, so a form that simply preselected its
        // first entry would be noticed.
        Map.DefPointLayer = 3;
    }
    ~PointFormTest() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // The points come in map order, so with points being added at the end, back() is the newest
    // one.
    std::vector<TMapPoint*> Points() const {
        std::vector<TMapPoint*> r;
        for (const auto& o : Map.Objects)
            if (auto* p = dynamic_cast<TMapPoint*>(o.get())) r.push_back(p);
        return r;
    }
    // The order is number, Y, X, height, as surveyors write it: Y is the east value and X the
    // north value.
    void Type(TPointForm& f, const char* no, const char* y, const char* x, const char* z = "") {
        f.EdNo->setText(no);
        f.EdY->setText(y);
        f.EdX->setText(x);
        f.EdZ->setText(z);
    }
    // The next message box: its text is kept and the answer given.
    void AnswerBox(std::string& text, int result) {
        // The text is captured by reference and filled when the box opens, so the caller's string
        // must live until then. The result is copied. It is returned even if the dialog is of
        // another kind, which is reported as a failure and leaves the text empty.
        QueueModalAnswer([&text, result](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) text = box->text().toStdString();
            return result;
        });
    }
    TMapDoc Map;
};

// The north coordinate's label is a named control, so its caption can be checked, and it still
// labels its box.
TEST_F(PointFormTest, TheNorthLabelIsNamedAndLabelsItsBox) {
    TPointForm window(Map);
    const auto* label = window.findChild<QLabel*>("lblX");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "X (észak):");
    // The buddy link is what makes a label's shortcut move the focus to its box.
    EXPECT_EQ(label->buddy(), window.EdX);
}

TEST_F(PointFormTest, APointFromTypedCoordinatesIsOneUndoStep) {
    TPointForm form(Map);
    EXPECT_EQ(form.CbLayer->count(), 2); // the layers that take points
    EXPECT_EQ(form.CbLayer->currentData().toInt(), 3);
    std::vector<TMapPoint*> added;
    form.OnPointAdded = [&added](TMapPoint* p) { added.push_back(p); };
    Type(form, " 101 ", "650000.5", "240000", "112.25");
    form.btnAddClick();
    auto pts = Points();
    ASSERT_EQ(pts.size(), 1u);
    // The axes swap on storing: the Y box, 650000.5, goes into the point's X and the X box into
    // its Y. The info line keeps the surveyors' letters, with three decimals.
    EXPECT_EQ(pts[0]->X, 650000.5);
    EXPECT_EQ(pts[0]->Y, 240000);
    EXPECT_EQ(pts[0]->No, "101");
    EXPECT_TRUE(pts[0]->HasZ);
    EXPECT_EQ(pts[0]->Z, 112.25);
    EXPECT_EQ(pts[0]->Layer, 3);
    EXPECT_EQ(added, pts);
    EXPECT_EQ(Map.UndoStack.size(), 1u);
    EXPECT_EQ(Map.UndoCaption(), "Pont kézi bevitel");
    EXPECT_EQ(form.lblInfo->text().toStdString(), "Felvéve: 101  (Y=650000.500, X=240000.000)");
    EXPECT_EQ(form.EdY->text(), ""); // emptied for the next one

    // An empty number takes the layer's next one; an empty height box gives a point without one.
    form.CbLayer->setCurrentIndex(0);
    // Index 0 is layer 1, because layer 2 takes only lines and is not listed. The generated number
    // is checked just for being there and for matching the info line.
    Type(form, "", "10", "20", "");
    form.btnAddClick();
    pts = Points();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_FALSE(pts[1]->No.empty());
    EXPECT_FALSE(pts[1]->HasZ);
    EXPECT_EQ(pts[1]->Layer, 1);
    EXPECT_EQ(form.lblInfo->text().toStdString(), "Felvéve: " + pts[1]->No + "  (Y=10.000, X=20.000)");
    EXPECT_EQ(Map.UndoStack.size(), 2u);
}

TEST_F(PointFormTest, AUsedNumberAsksFirst) {
    TPointForm form(Map);
    Type(form, "5", "1", "1");
    // No answer is queued for this add, since the number is still free and no question is due.
    form.btnAddClick();
    // The refusal comes first, so both rounds start with one point: "no" leaves one point and one
    // undo step, "yes" makes two of each.
    for (const int answer : {int(mrNo), int(mrYes)}) {
        std::string question;
        AnswerBox(question, answer);
        // The trailing blank does not hide the clash with "5". The question quotes the box as
        // typed, hence the two spaces after the 5 in the expected text.
        Type(form, "5 ", "2", "2");
        form.btnAddClick();
        EXPECT_EQ(question, "Már létezik 5  pontszámú pont. Mégis felveszi?");
        EXPECT_EQ(Points().size(), answer == mrYes ? 2u : 1u);
        EXPECT_EQ(Map.UndoStack.size(), answer == mrYes ? 2u : 1u);
    }
}

// Numbers as surveyors write them, typed into the boxes and added with the window's own button, on
// a Hungarian desktop and in the C locale alike.
class PointFormTypingTest : public PointFormTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PointFormTypingTest, TypedNumbersAreStoredAsWrittenOrRefusedWithNothingAdded) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    const char* const nbsp = "\xC2\xA0";
    // The no-break space is joined on as a separate string. Written in one literal, its last hex
    // escape would swallow the zeros that follow, since a C++ hex escape runs on as long as hex
    // digits come.
    const std::string groupedY = std::string("650") + nbsp + "000,12";
    const struct Case {
        std::string Y, X, Z;
        // This field also decides whether an answer is queued for the row, so a row with a refusal
        // expects exactly one message box.
        const char* Refusal; // nullptr: the point is added
        double EastValue, NorthValue, Height;
        bool HasHeight;
    } cases[] = {
        {"650000.5", "240000", "", nullptr, 650000.5, 240000, 0, false},
        {"650 000,5", "240 000", "1 234,5", nullptr, 650000.5, 240000, 1234.5, true},
        {groupedY, " 240000,55 ", "112.25", nullptr, 650000.12, 240000.55, 112.25, true},
        {"650000", "240000", "-0,25", nullptr, 650000, 240000, -0.25, true},
        {"650000", "240000", "   ", nullptr, 650000, 240000, 0, false},
        {"650000", "240000", "123.4 m", "Hibás magasság.", 0, 0, 0, false},
        {"650000", "240000", "12,5.1", "Hibás magasság.", 0, 0, 0, false},
        {"650000", "240000", "magas", "Hibás magasság.", 0, 0, 0, false},
        {"650000", "240000", "1 2 3", "Hibás magasság.", 0, 0, 0, false},
        {"650000.5", "240000,5.1", "", "Hibás koordináta.", 0, 0, 0, false},
        {"65 0000", "240000", "", "Hibás koordináta.", 0, 0, 0, false},
        {"", "240000", "", "Hibás koordináta.", 0, 0, 0, false},
        {"abc", "1", "1", "Hibás koordináta.", 0, 0, 0, false},
        {"1.234,5", "1", "1 234,5", "Hibás koordináta.", 0, 0, 0, false},
    };
    // Blanks may group digits in threes, as in "650 000,5", but "65 0000" and "1 2 3" are refused.
    // So are a dot used for grouping, a second decimal sign and a unit after the number. A blank
    // height means no height, while a blank coordinate is an error. The points pile up in one map,
    // so counts are compared with those taken at the start of the row.
    for (const Case& c : cases) {
        const size_t before = Points().size();
        const size_t steps = Map.UndoStack.size();
        TPointForm form(Map);
        form.EdY->setText(QString::fromStdString(c.Y));
        form.EdX->setText(QString::fromStdString(c.X));
        form.EdZ->setText(QString::fromStdString(c.Z));
        std::string text;
        if (c.Refusal) AnswerBox(text, mrOK);
        // The real button is clicked here, so its connection to the handler is tested along with
        // the reading of numbers.
        form.btnAdd->click();
        const auto pts = Points();
        if (c.Refusal) {
            EXPECT_EQ(text, c.Refusal) << c.Y << " | " << c.X << " | " << c.Z;
            EXPECT_EQ(pts.size(), before) << c.Z;
            EXPECT_EQ(Map.UndoStack.size(), steps) << c.Z;
            // A refused add must not empty the boxes, which it does after a success, or the user
            // would have to type everything again.
            EXPECT_EQ(form.EdZ->text().toStdString(), c.Z); // the typed text stays for mending
            continue;
        }
        ASSERT_EQ(pts.size(), before + 1) << c.Y << " | " << c.X << " | " << c.Z;
        EXPECT_DOUBLE_EQ(pts.back()->X, c.EastValue) << c.Y;
        EXPECT_DOUBLE_EQ(pts.back()->Y, c.NorthValue) << c.X;
        EXPECT_EQ(pts.back()->HasZ, c.HasHeight) << c.Z;
        if (c.HasHeight) {
            EXPECT_DOUBLE_EQ(pts.back()->Z, c.Height) << c.Z;
        }
    }
}

// The whole table runs once per entry of TestLocales, and the name generator puts the locale into
// the test's name.
INSTANTIATE_TEST_SUITE_P(Locales, PointFormTypingTest, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);

TEST_F(PointFormTest, TheDialogRunsThroughTheModalRoad) {
    int added = 0;
    // The answer runs while the dialog is open and works its controls directly. Two adds in one
    // showing prove that adding does not close the window. No number is typed, so each point gets
    // the next free one and no question about a used number comes up.
    QueueModalAnswer([](QDialog& d) {
        auto& form = dynamic_cast<TPointForm&>(d);
        EXPECT_EQ(form.windowTitle(), "Pont kézi bevitele");
        for (const char* y : {"1", "2"}) {
            form.EdY->setText(y);
            form.EdX->setText("3");
            form.btnAdd->click();
        }
        form.btnClose->click();
        return int(mrCancel);
    });
    ShowPointInputDialog(Map, [&added](TMapPoint*) { ++added; });
    // The callback has to be called for each point as it is added, and each add is an undo step of
    // its own, not one step for the whole dialog.
    EXPECT_EQ(added, 2);
    EXPECT_EQ(Points().size(), 2u);
    EXPECT_EQ(Map.UndoStack.size(), 2u);
}
} // namespace
