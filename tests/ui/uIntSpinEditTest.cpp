#include "ui/uIntSpinEdit.h"

#include "support/SpinTyping.h"
#include "support/TestLocale.h"
#include "support/TestQtApp.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

class IntSpinEditTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
};

TEST_P(IntSpinEditTest, ReadsGroupedDigitsAndRoundsAFraction) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    TIntSpinEdit spin;
    spin.setRange(-50000, 50000);
    spin.setValue(12345);
    EXPECT_EQ(spin.text(), "12345"); // plain digits whatever the desktop groups

    const struct {
        const char* Typed;
        int Value;
    } cases[] = {
        {"10 000", 10000},
        {"10\xC2\xA0"
         "000",
         10000},
        {"10\xE2\x80\xAF"
         "000",
         10000},
        {"1234", 1234},
        {" 77 ", 77},
        {"-1 000", -1000},
        // A decimal comma or point rounds, halves to even; never the separator dropped.
        {"12,5", 12},
        {"12.5", 12},
        {"13,5", 14},
        {"12,7", 13},
        {"1 234,5", 1234},
        {"-0,25", 0},
        {"-1,5", -2},
        {"-2,6", -3},
    };
    for (const auto& c : cases) {
        spin.setValue(1);
        TypeIntoSpinBox(&spin, QString::fromUtf8(c.Typed));
        EXPECT_EQ(spin.value(), c.Value) << c.Typed;
        QTest::keyClick(&spin, Qt::Key_Return); // the text settles on the value
        EXPECT_EQ(spin.value(), c.Value) << c.Typed;
        EXPECT_EQ(spin.text(), QString::number(c.Value)) << c.Typed;
    }

    // Text that does not read as a number gives no value; the box keeps the one it had, and the
    // text stays in sight for the form to refuse.
    for (const char* typed : {"1 2 3", "12,5.1", "abc", "1 23", "4x2"}) {
        spin.setValue(321);
        spin.findChild<QLineEdit*>()->setText(QString::fromUtf8(typed));
        EXPECT_EQ(spin.value(), 321) << typed;
        QTest::keyClick(&spin, Qt::Key_Return);
        EXPECT_EQ(spin.value(), 321) << typed;
        EXPECT_EQ(spin.text(), QString::fromUtf8(typed)) << typed;
    }
}

TEST_P(IntSpinEditTest, KeepsItsRangeAndStep) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    TIntSpinEdit spin;
    spin.setRange(1, 5000);
    spin.setSingleStep(100);
    TypeIntoSpinBox(&spin, "2 500");
    EXPECT_EQ(spin.value(), 2500);
    spin.stepUp();
    EXPECT_EQ(spin.value(), 2600);
    EXPECT_EQ(spin.text(), "2600");
    // Past the maximum no digit is dropped: the box keeps its value and shows what was typed.
    TypeIntoSpinBox(&spin, "60000");
    EXPECT_EQ(spin.value(), 2600);
    EXPECT_EQ(spin.text(), "60000");
    TypeIntoSpinBox(&spin, "10 000");
    EXPECT_LE(spin.value(), 5000);
    // A fraction that rounds into the range is taken.
    TypeIntoSpinBox(&spin, "0,7");
    EXPECT_EQ(spin.value(), 1);
    // The text the program sets is read the same way.
    spin.findChild<QLineEdit*>()->setText("4 321");
    EXPECT_EQ(spin.value(), 4321);
}

INSTANTIATE_TEST_SUITE_P(Locales, IntSpinEditTest, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);
} // namespace
