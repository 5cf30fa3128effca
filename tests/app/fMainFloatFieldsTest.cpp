// The fractional number fields of every form, typed into as on a Hungarian desktop and in the C
// locale: "2,5" and "2.5" both read 2.5, and the field shows a point.
#include "app/fMain.h"
#include "app/fPrintArea.h"
#include "app/fSettings.h"
#include "construct/fPolyOrtho.h"
#include "data/fAdjacentArea.h"
#include "eing/dat/fDatChange.h"
#include "platform/uAsyncCalls.h"
#include "reports/office/fSheetData.h"
#include "support/SpinTyping.h"
#include "support/TestLocale.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "surface/fTinClean.h"
#include "surface/fView3D.h"
#include "ui/uDialogs.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The parameter is a locale name: each test body runs once for every entry of TestLocales and sets
// that locale itself before it builds a form.
class FloatFieldsTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    // Queued modal answers are cleared on both sides of a test, since one left behind by a test
    // that ended early would otherwise meet the next test's dialog.
    void SetUp() override { ClearModalAnswers(); }
    void TearDown() override { ClearModalAnswers(); }
    TestSettingsFolder Settings;
};

TEST_P(FloatFieldsTest, EveryFormsFractionalFieldsReadACommaOrAPointAndShowAPoint) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    const struct {
        const char* Form;
        std::function<std::unique_ptr<QWidget>()> Make;
        std::vector<const char*> Fields;
    } forms[] = {
        {"print window", [] { return std::make_unique<TPrintAreaForm>(); }, {"seW", "seH", "seRot"}},
        {"adjacent area", [] { return std::make_unique<TAdjacentAreaForm>(); }, {"seOverlap"}},
        {"settings", [] { return std::make_unique<TSettingsForm>(nullptr); }, {"fseNewWidth"}},
        {"drawing sheet",
         [] { return std::make_unique<TSheetDataForm>(nullptr); },
         {"seW", "seH", "seML", "seMR", "seMT", "seMB"}},
        {"DAT take-over", [] { return std::make_unique<TDatChangeForm>(); }, {"edSnapTol"}},
        {"polygon squaring", [] { return std::make_unique<TPolyOrthoForm>(); }, {"edTol", "edMaxShift"}},
        {"TIN cleaning",
         [] { return std::make_unique<TTinCleanForm>(); },
         {"seMinAngle", "seMinArea", "seMaxArea", "seMinEdge", "seMaxEdge", "seMaxSlope"}},
        {"3D view", [] { return std::make_unique<TView3DForm>(nullptr); }, {"seZExag"}},
    };
    for (const auto& f : forms) {
        const std::unique_ptr<QWidget> form = f.Make();
        // The names are checked apart from the loop below, which takes whatever boxes it finds:
        // with a field renamed or gone that loop could still pass, even on a form with no box at
        // all.
        for (const char* name : f.Fields)
            EXPECT_NE(form->findChild<QDoubleSpinBox*>(name), nullptr) << f.Form << ": " << name;
        for (QDoubleSpinBox* spin : form->findChildren<QDoubleSpinBox*>()) {
            const std::string where = std::string(f.Form) + ": " + spin->objectName().toStdString();
            EXPECT_FALSE(spin->text().contains(',')) << where << " shows " << spin->text().toStdString();
            spin->setEnabled(true); // the TIN cleaning fields wait for their check boxes
            // A box without decimals cannot hold 2.5; for it only the look of its text is checked.
            if (spin->decimals() == 0) continue;
            for (const char* typed : {"2,5", "2.5"}) {
                TypeIntoSpinBox(spin, typed);
                EXPECT_DOUBLE_EQ(spin->value(), 2.5) << where << ", typed " << typed;
                // Only the separator changes, no zeros are added: the print window's seW opens
                // with two decimals as 18.00, yet after typing it is expected to show 2.5 and not
                // 2.50.
                EXPECT_EQ(spin->text(), "2.5") << where << ", typed " << typed;
            }
            // Both separators at once: with the comma read as a point this becomes 12.5.1, which
            // is no number.
            ExpectUnreadTextRefused(form.get(), spin, "12,5.1", where);
        }
    }
}

TEST_P(FloatFieldsTest, ThePrintWindowsTypedSizeAndRotationGoIntoTheFrame) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    TMainForm form;
    auto m = std::make_unique<TMapDoc>();
    m->NewFromTemplate(nullptr);
    m->Name = "Nyomtatás";
    form.RegisterOpenedMap(std::move(m));
    // The actions are refreshed once the map is registered, because QAction::trigger does nothing
    // on a disabled action and no print window would then be found.
    form.UpdateAllActions();
    form.Action("acPrint")->trigger();
    TPrintAreaForm* print = form.PrintAreaForm();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->seW->text(), "18.00");
    TypeIntoSpinBox(print->seW, "12.5");
    TypeIntoSpinBox(print->seH, "20,5");
    TypeIntoSpinBox(print->seRot, "-7,5");
    // The frame holds ten times the typed size, 12.5 giving 125 and 20,5 giving 205, while the
    // rotation passes unscaled.
    EXPECT_DOUBLE_EQ(print->EditedFrame().Width, 125);
    EXPECT_DOUBLE_EQ(print->EditedFrame().Height, 205);
    EXPECT_DOUBLE_EQ(print->EditedFrame().Rotation, -7.5);
    print->close();
    // The form is a local: calls still queued for it are dropped before it is destroyed on leaving
    // the test.
    RemoveAsyncCalls(&form);
}

// Pasted numbers as a spreadsheet copies them go into the cleaning rules; a text that does not read
// or a number past the box's range is refused by the dialog's own button and leaves the rule as it was.
TEST_P(FloatFieldsTest, TinCleaningTakesPastedGroupsAndRefusesTheRest) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    const std::string caption = "Inaktiválás, ha a háromszög területe nagyobb mint (m²)";
    const struct {
        const char* Pasted;
        double MaxArea; // 0: refused
        // The refusal quotes the text with its comma already turned into a point, so 12,5.1 comes
        // back as 12.5.1; spaces stay as pasted. Empty means the value is accepted.
        std::string Refusal;
    } cases[] = {
        {"10 000", 10000, ""},
        {"650 123,45", 650123.45, ""},
        {"10\xC2\xA0"
         "000,5",
         10000.5, ""},
        {"12,5.1", 0, "A(z) „" + caption + "” mező értéke nem olvasható: „12.5.1”."},
        {"1.234,5", 0, "A(z) „" + caption + "” mező értéke nem olvasható: „1.234.5”."},
        {"2 000 000 000", 0,
         "A(z) „" + caption +
             "” mező értéke a megengedett tartományon (0.000–1000000000.000) kívül esik: „2 000 000 000”."},
    };
    for (const auto& c : cases) {
        TTinCleanForm form;
        TTinCleanRules rules;
        rules.MaxAreaOn = true;
        // A starting value that no case pastes, so a refused case shows that the rule kept its
        // 500.
        rules.MaxArea = 500;
        form.Prepare(rules, 1);
        PasteIntoSpinBox(form.seMaxArea, QString::fromUtf8(c.Pasted));
        std::string refusal;
        // Queued before the click because the message box runs modally inside it; the reference
        // cast throws std::bad_cast if some other dialog comes up.
        QueueModalAnswer([&refusal](QDialog& d) {
            refusal = dynamic_cast<QMessageBox&>(d).text().toStdString();
            return int(mrOK);
        });
        form.btnOK->click();
        // An accepted value raises no box, so the answer is still queued; it holds a reference to
        // this pass's refusal and must not survive into the next.
        if (refusal.empty()) ClearModalAnswers();
        EXPECT_EQ(refusal, c.Refusal) << c.Pasted;
        EXPECT_EQ(form.result() == QDialog::Accepted, c.Refusal.empty()) << c.Pasted;
        TTinCleanRules back;
        form.GetRules(back);
        EXPECT_DOUBLE_EQ(back.MaxArea, c.MaxArea > 0 ? c.MaxArea : 500) << c.Pasted;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, FloatFieldsTest, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);
} // namespace
