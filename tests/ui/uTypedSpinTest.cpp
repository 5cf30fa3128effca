// The two number boxes of the toolkit read a typed or pasted text as a whole, on a Hungarian desktop
// and in the C locale alike: a number is the box's value, anything else leaves the value as it was
// before it was typed, stays in sight marked, and the form's accepting command refuses it.
#include "ui/uButtonRow.h"
#include "ui/uDialogs.h"
#include "ui/uFloatSpinEdit.h"
#include "ui/uIntSpinEdit.h"
#include "ui/uTypedBox.h"

#include "support/SpinTyping.h"
#include "support/TestLocale.h"
#include "support/TestQtApp.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>

namespace {

class TypedSpinTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override { ClearModalAnswers(); }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
};

const QString Nbsp = QString(QChar(0x00A0));
const QString NarrowNbsp = QString(QChar(0x202F));

// The fifteen forms a surveyor types; a whole-number box rounds the number, halves to even.
const struct {
    QString Typed;
    bool Reads;
    double Fraction;
    int Whole;
} Forms[] = {
    {"10 000", true, 10000, 10000},
    {"1 234,5", true, 1234.5, 1234},
    {"12,5", true, 12.5, 12},
    {"12.5", true, 12.5, 12},
    {"-0,25", true, -0.25, 0},
    {"1.234,5", false, 0, 0},
    {" 12,5 ", true, 12.5, 12},
    {"12,5 m", false, 0, 0},
    {"", false, 0, 0},
    {"10" + Nbsp + "000", true, 10000, 10000},
    {"10" + NarrowNbsp + "000", true, 10000, 10000},
    {"+12,5", true, 12.5, 12},
    {"650 123,45", true, 650123.45, 650123},
    {"12,5.1", false, 0, 0},
    {"1:10 000", false, 0, 0},
};

TEST_P(TypedSpinTest, TheFifteenFormsReadAlikeInBothBoxesTypedAndPasted) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    for (const bool paste : {false, true}) {
        for (const auto& f : Forms) {
            const std::string what = (paste ? "pasted „" : "typed „") + f.Typed.toStdString() + "”";
            TIntSpinEdit whole;
            whole.setRange(-1000000, 1000000000);
            whole.setValue(77);
            TFloatSpinEdit fraction;
            fraction.setRange(-1000000, 10000000);
            fraction.setDecimals(2);
            fraction.setValue(7.5);
            for (QAbstractSpinBox* box :
                 {static_cast<QAbstractSpinBox*>(&whole), static_cast<QAbstractSpinBox*>(&fraction)})
                paste ? PasteIntoSpinBox(box, f.Typed) : TypeIntoSpinBox(box, f.Typed);
            // The fraction box shows a typed comma as the point it reads.
            QString shown = f.Typed;
            EXPECT_EQ(whole.text(), shown) << what;
            EXPECT_EQ(fraction.text(), shown.replace(',', '.')) << what;
            EXPECT_EQ(whole.value(), f.Reads ? f.Whole : 77) << what;
            EXPECT_DOUBLE_EQ(fraction.value(), f.Reads ? f.Fraction : 7.5) << what;
            for (const TTypedNumberBox* box : {static_cast<const TTypedNumberBox*>(&whole),
                                               static_cast<const TTypedNumberBox*>(&fraction)})
                EXPECT_EQ(box->TypedProblem(), f.Reads ? "" : "nem olvasható") << what;
            EXPECT_EQ(MarkedUnread(&whole), !f.Reads) << what;
            EXPECT_EQ(MarkedUnread(&fraction), !f.Reads) << what;
            // Enter settles a number into the box's own form and leaves anything else as it was.
            QTest::keyClick(&whole, Qt::Key_Return);
            QTest::keyClick(&fraction, Qt::Key_Return);
            EXPECT_EQ(whole.text(), f.Reads ? QString::number(f.Whole) : f.Typed) << what;
            EXPECT_EQ(fraction.text(), f.Reads ? QString::number(f.Fraction, 'f', 2) : shown) << what;
            EXPECT_EQ(whole.value(), f.Reads ? f.Whole : 77) << what;
        }
    }
}

TEST_P(TypedSpinTest, AHalfTypedPrefixIsNeverTheValue) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    QWidget window;
    auto* scale = new TIntSpinEdit(&window);
    scale->setRange(1, 100000000);
    scale->setValue(1000);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(scale);
    layout->addWidget(other);
    const auto activate = [](QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w, TestWaitMs);
    };
    ASSERT_TRUE(activate(&window));
    QSignalSpy changes(scale, &QSpinBox::valueChanged);
    // The value follows each text that reads and falls back when the text stops reading: never a
    // value left behind by a prefix ("1" of "1.234,5", "12" of "12,5.1", "110 000" of "1:10 000").
    for (const char* typed : {"1.234,5", "12,5.1", "10 000,5.1", "1:10 000", "0"}) {
        scale->setFocus();
        TypeIntoSpinBox(scale, typed);
        EXPECT_EQ(scale->value(), 1000) << typed;
        EXPECT_EQ(scale->text().toStdString(), typed) << typed;
        EXPECT_TRUE(MarkedUnread(scale)) << typed;
        // The text stays in sight through Enter, leaving the box and showing the window again.
        QTest::keyClick(scale, Qt::Key_Return);
        other->setFocus();
        window.hide();
        ASSERT_TRUE(activate(&window));
        EXPECT_EQ(scale->text().toStdString(), typed) << typed;
        EXPECT_EQ(scale->value(), 1000) << typed;
        EXPECT_TRUE(MarkedUnread(scale)) << typed;
    }
    EXPECT_EQ(scale->TypedProblem(), "a megengedett tartományon (1–100000000) kívül esik"); // "0"
    EXPECT_EQ(changes.last().at(0).toInt(), 1000);

    // A number typed and left is the one to go back to.
    scale->setFocus();
    TypeIntoSpinBox(scale, "2 500");
    other->setFocus();
    EXPECT_EQ(scale->text(), "2500");
    EXPECT_FALSE(MarkedUnread(scale));
    scale->setFocus();
    TypeIntoSpinBox(scale, "25x");
    EXPECT_EQ(scale->value(), 2500);
    // A value set by the program, a step and being disabled show the value again, unmarked.
    scale->setValue(4000);
    EXPECT_EQ(scale->text(), "4000");
    window.repaint();
    EXPECT_FALSE(MarkedUnread(scale));
    TypeIntoSpinBox(scale, "x");
    scale->stepUp();
    EXPECT_EQ(scale->value(), 4001);
    EXPECT_EQ(scale->text(), "4001");
    TypeIntoSpinBox(scale, "x");
    scale->setEnabled(false);
    EXPECT_EQ(scale->text(), "4001");
    EXPECT_FALSE(MarkedUnread(scale));

    // The fraction box: a number out of the range keeps the value, no keystroke dropped.
    auto* shift = new TFloatSpinEdit(&window);
    shift->setRange(0, 1000);
    shift->setDecimals(3);
    shift->setValue(1);
    layout->addWidget(shift);
    for (const char* typed : {"1 234,5", "650 123,45"}) {
        TypeIntoSpinBox(shift, typed);
        EXPECT_DOUBLE_EQ(shift->value(), 1) << typed;
        EXPECT_EQ(shift->text().toStdString(), QString(typed).replace(',', '.').toStdString()) << typed;
        EXPECT_EQ(shift->TypedProblem(), "a megengedett tartományon (0.000–1000.000) kívül esik") << typed;
    }
    // More decimals than the box keeps round to them, as a set value does.
    TypeIntoSpinBox(shift, "0,12345");
    EXPECT_DOUBLE_EQ(shift->value(), 0.123);
    EXPECT_TRUE(shift->TypedProblem().empty());
}

// A dialog's OK refuses while a box in use does not read: the error box names the box by its label,
// its page comes forward and the focus goes to it. Hidden and disabled boxes do not count.
TEST_P(TypedSpinTest, TheAcceptingButtonRefusesABoxThatDoesNotRead) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    QDialog dialog;
    auto* root = new QVBoxLayout(&dialog);
    auto* pages = new QTabWidget(&dialog);
    auto* first = new QWidget;
    auto* second = new QWidget;
    pages->addTab(first, "Első");
    pages->addTab(second, "Második");
    auto* firstForm = new QFormLayout(first);
    auto* hidden = new TIntSpinEdit(first);
    firstForm->addRow("Rejtett:", hidden);
    auto* disabled = new TFloatSpinEdit(first);
    firstForm->addRow("Tiltott:", disabled);
    auto* secondForm = new QFormLayout(second);
    auto* degree = new TIntSpinEdit(second);
    degree->setRange(2, 5);
    secondForm->addRow("&Fok:", degree);
    root->addWidget(pages);
    QPushButton *ok = nullptr, *cancel = nullptr;
    AddOkCancelRow(&dialog, root, "OK", ok, cancel);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, TestWaitMs));
    pages->setCurrentIndex(0);

    PasteIntoSpinBox(hidden, "x");
    hidden->hide();
    PasteIntoSpinBox(disabled, "x");
    disabled->setEnabled(false);
    PasteIntoSpinBox(degree, "7");
    EXPECT_EQ(FirstUnreadTypedBox(&dialog), degree);
    EXPECT_EQ(TypedBoxCaption(degree), "Fok");
    std::string message;
    QueueModalAnswer([&message](QDialog& box) {
        message = dynamic_cast<QMessageBox&>(box).text().toStdString();
        return int(mrOK);
    });
    ok->click();
    EXPECT_EQ(message, "A(z) „Fok” mező értéke a megengedett tartományon (2–5) kívül esik: „7”.");
    EXPECT_FALSE(dialog.result() == QDialog::Accepted);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(pages->currentWidget(), second);
    EXPECT_TRUE(degree->hasFocus());

    TypeIntoSpinBox(degree, "3");
    ok->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(degree->value(), 3);
}

INSTANTIATE_TEST_SUITE_P(Locales, TypedSpinTest, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);
} // namespace
