/*
 * Checks that a spin box for fractions reads a comma and a point alike and always shows a point,
 * under each locale of TestLocales. Each case sets up its locale first and builds the spin box
 * after it, then compares both value and text. Typed text and text set on the inner line edit must
 * give the same reading.
 */
#include "ui/uFloatSpinEdit.h"

#include "support/SpinTyping.h"
#include "support/TestLocale.h"
#include "support/TestQtApp.h"

#include <QLineEdit>
#include <gtest/gtest.h>

#include <string>

namespace {

class FloatSpinEditTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
};

TEST_P(FloatSpinEditTest, ShowsAPointAndReadsACommaOrAPointAlike) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    TFloatSpinEdit spin;
    spin.setRange(-360, 5000);
    spin.setDecimals(2);
    spin.setSingleStep(0.5);
    spin.setValue(18);
    EXPECT_EQ(spin.text(), "18.00");
    spin.setValue(1234.5);
    EXPECT_EQ(spin.text(), "1234.50"); // no group separator either

    // Typed text keeps its own digits and is not padded to two decimals: "12,5" shows as "12.5",
    // where setValue would give "12.50".
    const struct {
        const char* Typed;
        double Value;
        const char* Shown;
    } cases[] = {{"12.5", 12.5, "12.5"},
                 {"12,5", 12.5, "12.5"},
                 {"-3,25", -3.25, "-3.25"},
                 {",75", 0.75, ".75"},
                 {"4999.99", 4999.99, "4999.99"}};
    for (const auto& c : cases) {
        TypeIntoSpinBox(&spin, c.Typed);
        EXPECT_DOUBLE_EQ(spin.value(), c.Value) << c.Typed;
        EXPECT_EQ(spin.text().toStdString(), c.Shown) << c.Typed;
    }
    // A second decimal sign is no number: nothing is dropped, the value stays.
    for (const char* typed : {"1,2.3", "1.2,3"}) {
        // A value unlike anything typed, so 7.5 afterwards proves the rejected text left it alone.
        spin.setValue(7.5);
        TypeIntoSpinBox(&spin, typed);
        EXPECT_DOUBLE_EQ(spin.value(), 7.5) << typed;
        EXPECT_EQ(spin.text().toStdString(), "1.2.3") << typed;
    }
    // Steps and the range hold as before.
    TypeIntoSpinBox(&spin, "12,5");
    // 12.5 plus the step of 0.5 is 13, and stepping writes the text anew with both decimals.
    spin.stepUp();
    EXPECT_DOUBLE_EQ(spin.value(), 13);
    EXPECT_EQ(spin.text(), "13.00");
    TypeIntoSpinBox(&spin, "6000");
    EXPECT_LE(spin.value(), 5000);
    // The text the program sets is read the same way.
    spin.findChild<QLineEdit*>()->setText("7,25");
    EXPECT_DOUBLE_EQ(spin.value(), 7.25);
}

INSTANTIATE_TEST_SUITE_P(Locales, FloatSpinEditTest, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);
} // namespace
