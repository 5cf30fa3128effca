/*
 * Drives the text form through its widgets against a small map held in memory, and checks both
 * what the form shows and what it writes back. The fixture owns the map and a separate text
 * object; a test calls Setup, changes widgets as a user would, then compares the text after
 * ApplyToText. The measuring test runs the whole dialog function instead, where queued answers act
 * in place of the user. That queue outlives a single test, so the fixture empties it at both ends
 * and fails a test that leaves an answer unused.
 */
#include "edit/fTextEdit.h"

#include "model/uMapDoc.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {
// A map with point 17 at (10, 20), a polygon layer 20, a point layer 30 and the text style "kicsi".
class TextFormTest : public ::testing::Test {
protected:
    // Qt widgets need an application object, so it has to exist before the first form is
    // constructed.
    static void SetUpTestSuite() { EnsureTestApplication(); }
    TextFormTest() {
        ClearModalAnswers();
        Map.NewFromTemplate(nullptr);
        // Dropping the template's own layers makes the entries of the data menu depend only on the
        // two layers added here: one for polygons, one for points and none for lines.
        Map.Template->Layers.clear();
        for (auto [no, name, geom] : {std::tuple{20, "épület", lgPolygon}, std::tuple{30, "pont", lgPoint}}) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->name = name;
            l->geometry = geom;
            Map.Template->Layers.push_back(std::move(l));
        }
        auto style = std::make_unique<TTextStyle>();
        style->id = "kicsi";
        style->font = "Liberation Serif";
        style->height = 1.5;
        style->bold = true;
        Map.Template->TextStyles.push_back(std::move(style));
        auto p = std::make_unique<TMapPoint>();
        p->X = 10;
        p->Y = 20;
        p->No = "17";
        p->Layer = 30;
        // The point lies exactly where Text stands, which is what lets {$name} give 17 in the
        // tests.
        Map.AddObject(std::move(p));
        Text.X = 10;
        Text.Y = 20;
        Text.Text = "régi";
    }
    ~TextFormTest() override {
        // An answer still pending means that a dialog the test counted on did not open.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    TMapDoc Map;
    TTextEnt Text;
};

TEST_F(TextFormTest, AngleButtonsTurnByFortyFiveDegreesWithinAHalfTurn) {
    TTextForm form;
    form.Setup(Map, Text, true);
    // Results wrap by a full turn: 170 + 45 = 215 becomes -145, and -170 - 45 = -215 becomes 145.
    // The upper end belongs to the range, so 135 + 45 stays 180. Unreadable text counts as 0, and
    // a decimal comma is read but written back as a point: 12,5 - 45 gives -32.5.
    const struct {
        const char* Before;
        QPushButton* TTextForm::*Button;
        const char* After;
    } cases[] = {
        {"170", &TTextForm::btnAnglePlus, "-145"}, {"-170", &TTextForm::btnAngleMinus, "145"},
        {"180", &TTextForm::btnAngle0, "0"},       {"abc", &TTextForm::btnAnglePlus, "45"},
        {"135", &TTextForm::btnAnglePlus, "180"},  {"12,5", &TTextForm::btnAngleMinus, "-32.5"},
    };
    for (const auto& c : cases) {
        form.EdAngle->setText(c.Before);
        (form.*c.Button)->click();
        EXPECT_EQ(form.EdAngle->text().toStdString(), c.After) << c.Before;
    }
}

TEST_F(TextFormTest, ASmartTextShowsItsResultOrWhyItCannot) {
    TTextForm form;
    form.Setup(Map, Text, true);
    EXPECT_EQ(form.lblResult->text(), "");
    // $y prints the X member: the point has X 10 and Y 20, and one decimal gives 10.0. The line
    // break becomes " / " because the result is shown on a single line.
    form.EdText->setPlainText("P{$name}\nY={$y:1}");
    EXPECT_EQ(form.lblResult->text().toStdString(), "= P17 / Y=10.0");
    const QColor grey = form.lblResult->palette().color(QPalette::WindowText);
    EXPECT_NE(grey, QColor(Qt::red));
    EXPECT_EQ(form.lblResult->toolTip(), form.lblResult->text());

    // The form was set up before this move, so the expected failure depends on the form reading
    // the position from Text at each evaluation, not from a copy taken in Setup.
    Text.X = Text.Y = 500; // nothing lies at the reference point now
    form.EdText->setPlainText("{$name}");
    // rfind with start 0 tests only the beginning, so the reason after the prefix may be worded
    // freely but, as the next line checks, not be empty.
    EXPECT_EQ(form.lblResult->text().toStdString().rfind("Nem értékelhető: ", 0), 0u);
    EXPECT_GT(form.lblResult->text().size(), QString("Nem értékelhető: ").size());
    EXPECT_EQ(form.lblResult->palette().color(QPalette::WindowText), QColor(Qt::red));
    // It can still be confirmed: the template is stored.
    form.ApplyToText(Text);
    EXPECT_EQ(Text.Tmpl, "{$name}");
    form.EdText->setPlainText("sima");
    EXPECT_EQ(form.lblResult->text(), "");
    form.ApplyToText(Text);
    EXPECT_EQ(Text.Tmpl, "");
    EXPECT_EQ(Text.Text, "sima");
}

TEST_F(TextFormTest, TheDataMenuInsertsPlaceholders) {
    TTextForm form;
    form.Setup(Map, Text, true);
    form.EdText->setPlainText("");
    QStringList captions;
    for (QAction* a : form.pmData->actions())
        if (!a->isSeparator()) captions << a->text();
    EXPECT_EQ(captions,
              QStringList({"Pontszám", "Pontkód", "Leírás", "Y koordináta", "X koordináta", "Magasság",
                           "Terület (m²)", "Kerület (m)", "Vonal hossza (m)", "Leírás..."}));
    // Gives null both for an unknown caption and for an entry that has no submenu; hence the
    // ASSERT before the first use.
    auto sub = [&form](const char* caption) -> QMenu* {
        for (QAction* a : form.pmData->actions())
            if (a->text() == caption) return a->menu();
        return nullptr;
    };
    ASSERT_NE(sub("Terület (m²)"), nullptr);
    // Only layer 20 is offered, since the point layer 30 has no area.
    ASSERT_EQ(sub("Terület (m²)")->actions().size(), 1);
    EXPECT_EQ(sub("Terület (m²)")->actions()[0]->text(), "20 épület");
    EXPECT_TRUE(sub("Kerület (m)")->isEnabled());
    EXPECT_FALSE(sub("Vonal hossza (m)")->isEnabled()); // no line layer

    sub("Terület (m²)")->actions()[0]->trigger();
    for (QAction* a : form.pmData->actions())
        if (a->text() == "Y koordináta") a->trigger();
    sub("Kerület (m)")->actions()[0]->trigger();
    // The area entry brings its unit along and the coordinate entry its "Y=" label, while the
    // perimeter entry inserts the bare placeholder.
    EXPECT_EQ(form.EdText->toPlainText().toStdString(), "{20.$area:0} m²Y={$y:2}{20.$perimeter:2}");
    form.EdText->clear();
    form.pmSymbol->actions()[4]->trigger();
    EXPECT_EQ(form.EdText->toPlainText().toStdString(), "°");
}

TEST_F(TextFormTest, TheHiddenFlagSwitchTurnsALeftFlagIntoARightAlignedText) {
    Text.Flagged = true;
    Text.FlagLeft = true;
    Text.FlagX = 10;
    Text.FlagY = 20;
    {
        TTextForm form;
        form.Setup(Map, Text, true);
        EXPECT_TRUE(form.ChkHidden->isEnabled());
        form.ChkHidden->setChecked(true);
        form.ApplyToText(Text);
    }
    EXPECT_FALSE(Text.Flagged);
    EXPECT_TRUE(Text.FlagHidden);
    EXPECT_EQ(Text.HAlign, 2);
    EXPECT_EQ(Text.VAlign, 0);
    EXPECT_EQ(Text.Just, 2);
    {
        // The first form is already destroyed, so the second can learn of the hidden flag only
        // from what was stored in Text.
        TTextForm form;
        form.Setup(Map, Text, true);
        EXPECT_TRUE(form.ChkHidden->isChecked());
        form.ChkHidden->setChecked(false);
        form.ApplyToText(Text);
    }
    EXPECT_TRUE(Text.Flagged);
    EXPECT_FALSE(Text.FlagHidden);
    EXPECT_TRUE(Text.FlagLeft);

    TTextEnt plain;
    TTextForm form;
    form.Setup(Map, plain, true);
    EXPECT_FALSE(form.ChkHidden->isEnabled()); // a text without a flag point
}

TEST_F(TextFormTest, ContentPlacementAndStyleAreWrittenBack) {
    Text.Style = "kicsi";
    Text.HAlign = 1;
    Text.VAlign = 2;
    TTextForm form;
    form.Setup(Map, Text, true);
    // The anchor index is VAlign * 3 + HAlign: 2 * 3 + 1 = 7. Index 5, chosen below, splits back
    // into VAlign 1 and HAlign 2.
    EXPECT_EQ(form.CbAnchor->currentIndex(), 7);
    EXPECT_EQ(form.CbStyle->currentText(), "kicsi");
    EXPECT_EQ(form.CbFont->currentText(), "Liberation Serif"); // the style's values, not editable
    EXPECT_EQ(form.EdH->text(), "1.5");
    EXPECT_TRUE(form.ChkB->isChecked());
    EXPECT_FALSE(form.EdH->isEnabled());
    EXPECT_FALSE(form.btnOK->isDefault());

    // Only the end of the whole text is trimmed, blank lines included; the two spaces that close
    // the first line stay.
    form.EdText->setPlainText("első  \nmásodik   \n\n  \n");
    form.CbAnchor->setCurrentIndex(5);
    form.CbJust->setCurrentIndex(2);
    form.EdAngle->setText("12.25");
    form.CbStyle->setCurrentIndex(0); // "(réteg szerint)"
    form.ApplyToText(Text);
    EXPECT_EQ(Text.Text, "első  \nmásodik");
    EXPECT_EQ(Text.Style, "");
    EXPECT_EQ(Text.HAlign, 2);
    EXPECT_EQ(Text.VAlign, 1);
    EXPECT_EQ(Text.Just, 2);
    EXPECT_EQ(Text.Angle, 12.25);
    EXPECT_FALSE(Text.TextFormat.Own);

    form.ChkCustom->setChecked(true);
    EXPECT_TRUE(form.EdH->isEnabled());
    // An unreadable height does not stop the write: the own format is stored with height 2.
    form.EdH->setText("x");
    form.ChkI->setChecked(true);
    form.ApplyToText(Text);
    EXPECT_TRUE(Text.TextFormat.Own);
    EXPECT_EQ(Text.TextFormat.Height, 2); // unreadable
    EXPECT_TRUE(Text.TextFormat.Italic);
}

TEST_F(TextFormTest, EnterMakesANewLineAndCtrlEnterConfirms) {
    TTextForm form;
    form.Setup(Map, Text, true);
    form.show();
    form.EdText->setPlainText("a");
    form.EdText->moveCursor(QTextCursor::End);
    // The event goes straight to the editor, where Enter must be told apart by its modifier. A
    // result of 0 equals QDialog::Rejected, so the first check proves only that plain Enter did
    // not accept.
    auto press = [&form](Qt::KeyboardModifiers mods) {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, mods);
        QCoreApplication::sendEvent(form.EdText, &key);
    };
    press(Qt::NoModifier);
    EXPECT_EQ(form.EdText->toPlainText(), "a\n");
    EXPECT_EQ(form.result(), 0);
    press(Qt::ControlModifier);
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(form.EdText->toPlainText(), "a\n");
}

TEST_F(TextFormTest, TheFormatModeKeepsTheContent) {
    TSymbolEnt symbol;
    TTextForm form;
    form.Setup(Map, symbol, false);
    EXPECT_EQ(form.windowTitle(), "Felirat / címke formázása");
    EXPECT_TRUE(form.pnlText->isHidden());
    // Index 0 is the entry without a style, so 1 is the first style of the template.
    form.CbStyle->setCurrentIndex(1);
    form.ApplyToText(symbol);
    EXPECT_EQ(symbol.Style, "kicsi");
}

TEST_F(TextFormTest, MeasuringClosesAndReopensTheDialogWithItsContents) {
    int previews = 0;
    bool lose = false;
    // lose is captured by reference, so the later part of the test can switch the same callback to
    // reporting a lost map.
    auto measure = [&lose](double& angle, bool& mapLost) {
        angle = 33.3333333;
        mapLost = lose;
        return true;
    };
    auto preview = [&previews](TMapObject* copy) {
        // ASSERT macros leave the function with a plain return, so this lambda has to return void.
        ASSERT_NE(dynamic_cast<TTextEnt*>(copy), nullptr);
        ++previews;
    };
    // The two answers serve two showings: the first types a text and asks for the measurement, the
    // second finds that text again with the angle filled in. The angle passes through the field
    // with three decimals, so 33.3333333 is stored as 33.333.
    QueueModalAnswer([](QDialog& d) {
        auto& form = dynamic_cast<TTextForm&>(d);
        EXPECT_TRUE(form.btnAngleMeasure->isVisibleTo(&form));
        form.EdText->setPlainText("mért");
        form.btnAngleMeasure->click();
        return int(mrCancel); // what a closed window reports; the result tells the measurement
    });
    QueueModalAnswer([](QDialog& d) {
        auto& form = dynamic_cast<TTextForm&>(d);
        EXPECT_EQ(form.EdText->toPlainText(), "mért");
        EXPECT_EQ(form.EdAngle->text(), "33.333");
        return int(mrOK);
    });
    EXPECT_TRUE(ShowTextEditDialog(Map, Text, true, measure, preview));
    EXPECT_EQ(Text.Text, "mért");
    EXPECT_EQ(Text.Angle, 33.333);
    EXPECT_GT(previews, 0);

    // The map went away during the measurement: cancelled, nothing written.
    lose = true;
    // One answer is enough here, because a lost map must not bring the dialog up again.
    QueueModalAnswer([](QDialog& d) {
        dynamic_cast<TTextForm&>(d).EdText->setPlainText("elveszett");
        return TextMeasureResult;
    });
    EXPECT_FALSE(ShowTextEditDialog(Map, Text, true, measure, preview));
    EXPECT_EQ(Text.Text, "mért");

    // Without a measure callback there is no "Mér".
    QueueModalAnswer([](QDialog& d) {
        auto& form = dynamic_cast<TTextForm&>(d);
        EXPECT_FALSE(form.btnAngleMeasure->isVisibleTo(&form));
        return int(mrCancel);
    });
    EXPECT_FALSE(ShowTextEditDialog(Map, Text, true, nullptr, nullptr));
}
} // namespace
