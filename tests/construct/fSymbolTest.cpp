// The symbol placement dialog through ShowSymbolForm: its modes, the requests that close it for a
// pick on the map, the angle buttons and what it writes into the symbol.
#include "construct/fSymbol.h"

#include "model/uMapDoc.h"
#include "model/uTemplateSymbology.h"
#include "support/DocBuilder.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"
#include "ui/uRadioGroup.h"
#include "ui/uSymbolField.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Drives a modal dialog without a user. A test first queues one answer for each expected showing,
// then calls Show, which returns when ShowSymbolForm is done; the outcome is read from Symbol and
// the own flag.
class SymbolFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        // The queued answers and the remembered choices outlive a test, so both are cleared before
        // and after each one.
        ClearModalAnswers();
        ForgetSymbolFormChoices();
        Map.Template->Layers.clear();
        B.Layer(2).geometry = lgPoint;
        B.Layer(3).geometry = lgSymbol;
        B.Layer(4).geometry = lgAny;
        for (const char* id : {"s1", "s2"}) {
            auto s = std::make_unique<TSymbol>();
            s->id = id;
            // s1 gets code 12 and s2 gets code 13. Both have the same name, so only the code and
            // the id tell them apart.
            s->code = id[1] == '1' ? "12" : "13";
            s->name = "Fa";
            Map.Template->Symbols.push_back(std::move(s));
        }
        Symbol.Sym = "s1";
        Symbol.Layer = 3;
    }
    void TearDown() override {
        // An answer left over means that the dialog was shown fewer times than the test expected.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
        ForgetSymbolFormChoices();
    }
    // The next showing of the dialog: check runs on it and closes it; its result is the answer.
    static void Answer(std::function<void(TSymbolForm&)> check) {
        // The check is captured by value because it runs later, when Answer has long returned.
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<TSymbolForm*>(&d);
            EXPECT_NE(f, nullptr);
            // A wrong dialog fails the test but is still answered with a cancel, so the call that
            // waits for it can return.
            if (!f) return int(mrCancel);
            check(*f);
            // A check may close the form with a button or a request, and that result is passed on.
            // Zero means it closed nothing, which counts as a cancel.
            return f->result() != 0 ? f->result() : int(mrCancel);
        });
    }
    static std::string Text(const QLabel* l) { return l->text().toStdString(); }
    static std::string Text(const QLineEdit* e) { return e->text().toStdString(); }
    bool Show(TMapPoint* point, bool isNew, bool& own, const TSymbolAngleMeasure& measure = nullptr,
              const TSymbolPointsPick& pick = nullptr) {
        return ShowSymbolForm(Map, Symbol, point, isNew, own, false, {}, {}, measure, pick, nullptr);
    }

    TMapDoc Map;
    // Bound to Map, so it must stay declared after it.
    TDocBuilder B{Map};
    TSymbolEnt Symbol;
};

TEST_F(SymbolFormTest, AClickedPointOffersItsOwnSymbolWithoutAngleAndLayer) {
    TMapPoint* p = B.Point(5, 5, 2);
    p->No = "17";
    Symbol.X = Symbol.Y = 5;
    // Given a non-zero angle so that the 0 after OK shows that the point's own symbol drops it.
    Symbol.Angle = 30;
    Answer([](TSymbolForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Jelkulcs elhelyezése");
        // The third button is mode 2, the point's own symbol; it can be chosen because a point is
        // passed to Show.
        EXPECT_TRUE(f.rgMode->findChildren<QRadioButton*>()[2]->isEnabled());
        f.rgMode->SetItemIndex(2);
        EXPECT_EQ(Text(f.lblInfo), "A(z) 17 pont jelkulcsa lesz (a pont jele, irány nélkül).");
        EXPECT_FALSE(f.EdAngle->isEnabled());
        EXPECT_FALSE(f.cbLayer->isEnabled());
        EXPECT_FALSE(f.btnAnglePlus->isEnabled());
        f.btnOK->click();
    });
    bool own = false;
    ASSERT_TRUE(Show(p, true, own));
    EXPECT_TRUE(own);
    EXPECT_EQ(Symbol.Angle, 0);
    EXPECT_EQ(Symbol.Sym, "s1");

    // Without a point the mode cannot be chosen; a cancel writes nothing.
    Answer([](TSymbolForm& f) {
        EXPECT_FALSE(f.rgMode->findChildren<QRadioButton*>()[2]->isEnabled());
        f.btnCancel->click();
    });
    own = false;
    // The first showing set the angle to 0, so it is set again to make an unwanted write after the
    // cancel visible.
    Symbol.Angle = 30;
    EXPECT_FALSE(Show(nullptr, true, own));
    EXPECT_EQ(Symbol.Angle, 30);
}

TEST_F(SymbolFormTest, TwoPointModeAsksTheMapAndFallsBackWhenThePickIsCancelled) {
    Symbol.X = 1;
    Symbol.Y = 2;
    struct Pick {
        bool ok;
        TPt a, b;
    };
    // Cancelled, two points closer than 1e-6 m, then a real pair.
    const Pick picks[] = {{false, {}, {}}, {true, {0, 0}, {0, 5e-7}}, {true, {0, 0}, {0, 10}}};
    int picked = 0;
    // Stands in for picking on the map and hands out the next prepared pair at each call. The
    // place it receives must still be 1, 2 each time, so a failed pick may not move the symbol.
    auto pick = [&](bool fromPlace, TPt& place, TPt& start, TPt& end) {
        EXPECT_TRUE(fromPlace);
        EXPECT_EQ(place, (TPt{1, 2}));
        const Pick& p = picks[picked++];
        start = p.a;
        end = p.b;
        return p.ok;
    };
    // Three showings, one for each pick: choosing mode 1 closes the form with a request, the pick
    // runs, and the dialog is shown again.
    for (int i = 0; i < 3; ++i)
        Answer([i](TSymbolForm& f) {
            EXPECT_EQ(f.PositionMode(), 0) << i; // back at the place after each failed pick
            f.rgMode->SetItemIndex(1);
            EXPECT_EQ(f.result(), TSymbolForm::mrPickFromPlace);
        });
    Answer([](TSymbolForm& f) {
        EXPECT_EQ(f.PositionMode(), 1);
        EXPECT_EQ(Text(f.EdAngle), "90");
        // rfind with position 0 tests only the beginning of the text, so the coordinates after it
        // are left out of the comparison.
        EXPECT_EQ(Text(f.lblPos).rfind("Két pont között, a felezőpontban: Y=", 0), 0u) << Text(f.lblPos);
        f.btnOK->click();
    });
    bool own = false;
    ASSERT_TRUE(Show(nullptr, true, own, nullptr, pick));
    EXPECT_EQ(picked, 3);
    EXPECT_FALSE(own);
    // The symbol moves from 1, 2 to the midpoint of 0, 0 and 0, 10, which is 0, 5, and the
    // direction between the points gives 90 degrees.
    EXPECT_EQ(Symbol.X, 0);
    EXPECT_EQ(Symbol.Y, 5);
    EXPECT_EQ(Symbol.Angle, 90);

    // The mode is remembered: the next new symbol asks for its points before the dialog shows.
    picked = 2;
    Symbol.X = 1;
    Symbol.Y = 2;
    Answer([](TSymbolForm& f) {
        EXPECT_TRUE(f.HasTwoPoints());
        f.btnOK->click();
    });
    ASSERT_TRUE(Show(nullptr, true, own, nullptr, pick));
    EXPECT_EQ(picked, 3);
}

TEST_F(SymbolFormTest, DirectionsAndAngleButtonsStayWithinAHalfTurn) {
    TSymbolForm form;
    // The form is used directly, without ShowSymbolForm, so no answer is queued.
    form.Prepare(&Map, Symbol, nullptr, true, false);
    struct Dir {
        TPt to;
        const char* angle;
    } const dirs[] = {{{0, 10}, "90"}, {{-10, 0}, "180"}, {{0, -10}, "-90"}, {{10, 10}, "45"}};
    // Angles run counterclockwise from the positive X axis; the opposite direction is given as
    // 180, not -180.
    for (const Dir& d : dirs) {
        form.SetTwoPoints({0, 0}, d.to);
        EXPECT_EQ(Text(form.EdAngle), d.angle);
    }
    struct Press {
        const char* typed;
        QPushButton* button;
        const char* shown;
    } const presses[] = {{"350", form.btnAnglePlus, "35"},
                         {"-170", form.btnAngleMinus, "145"},
                         {"12,5", form.btnAngle0, "0"},
                         {"180", form.btnAnglePlus, "-135"}};
    // The buttons turn by 45 degrees and bring the result back into the half turn: 350 + 45 = 395
    // shows as 35, -170 - 45 = -215 as 145, and 180 + 45 = 225 as -135.
    for (const Press& p : presses) {
        form.EdAngle->setText(p.typed);
        p.button->click();
        EXPECT_EQ(Text(form.EdAngle), p.shown) << p.typed;
    }
    // The range leaves out -180 and includes 180, so each direction has just one number.
    EXPECT_EQ(NormalizeAngle180(-180), 180);
}

TEST_F(SymbolFormTest, CaptionTextsAndTheIdInTheLastBrackets) {
    const TSymbol& s = *Map.Template->SymbolById("s1");
    EXPECT_EQ(FormatSymbolCaption(s), "12 – Fa [s1]");
    struct Case {
        const char* text;
        const char* id;
    } const cases[] = {{"12 – Fa [s1]", "s1"}, {"3 – Fa [nagy] [s2]", "s2"}, {"Fa", ""}, {"Fa ] [x", ""}};
    // A name may contain brackets itself, so the last pair decides: [nagy] is skipped and s2 is
    // found. Brackets in the wrong order give no id.
    for (const Case& c : cases) EXPECT_EQ(SymbolIdOfCaption(c.text), c.id) << c.text;
}

TEST_F(SymbolFormTest, EditingKeepsThePlaceAndWritesCodeAngleAndLayer) {
    Symbol.X = 3;
    Symbol.Y = 4;
    Symbol.Angle = 10;
    Answer([](TSymbolForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Jelkulcs módosítása");
        EXPECT_TRUE(f.rgMode->isHidden());
        EXPECT_TRUE(f.btnPickPoints->isHidden());
        EXPECT_NE(Text(f.lblPos).find("(marad; áthelyezés: Mozgatás)"), std::string::npos);
        EXPECT_EQ(Text(f.EdAngle), "10");
        // Measuring closes the dialog as well; it is shown again with the new angle, hence the
        // second answer.
        f.btnAngleMeasure->click();
    });
    Answer([](TSymbolForm& f) {
        EXPECT_EQ(Text(f.EdAngle), "10.5"); // the measured 370.5 shown within a half turn
        SetSymbolFieldById(f.edSymbol, "s2");
        f.cbLayer->setCurrentIndex(f.cbLayer->findData(4));
        f.btnOK->click();
    });
    bool own = false;
    // Plays the measurement on the map: it writes the angle through the reference and returns true
    // for success.
    ASSERT_TRUE(Show(nullptr, false, own, [](double& a) {
        a = 370.5;
        return true;
    }));
    EXPECT_EQ(Symbol.X, 3);
    EXPECT_EQ(Symbol.Y, 4);
    EXPECT_EQ(Symbol.Sym, "s2");
    EXPECT_EQ(Symbol.Angle, 10.5);
    EXPECT_EQ(Symbol.Layer, 4);
}

// Hidden alone would leave the placement reachable; a form made again for a new symbol offers it.
TEST_F(SymbolFormTest, EditingDisablesThePlacementChoice) {
    TSymbolForm form;
    form.Prepare(&Map, Symbol, nullptr, false, false);
    EXPECT_FALSE(form.rgMode->isEnabled());
    EXPECT_FALSE(form.btnPickPoints->isEnabled());
    // The same form is prepared again, so the call has to undo what editing had switched off.
    form.Prepare(&Map, Symbol, nullptr, true, false);
    EXPECT_TRUE(form.rgMode->isEnabled());
}

} // namespace
