// The whole-number fields of every form, typed into as on a Hungarian desktop and in the C locale:
// "10 000" reads 10000, a decimal comma or point rounds to the nearest whole, never the digits
// run together ("12,5" is no 125) and never a sign lost.
#include "app/fLayers.h"
#include "app/fSettings.h"
#include "app/fTransform.h"
#include "app/fWebMapEdit.h"
#include "app/fWebMapPick.h"
#include "construct/fParallel.h"
#include "exchange/dxf/fDxfImport.h"
#include "exchange/fPointImport.h"
#include "model/uMapDoc.h"
#include "parcel/fAreaDivide.h"
#include "support/SpinTyping.h"
#include "support/TestLocale.h"
#include "support/TestQtApp.h"
#include "support/TestSettingsFolder.h"
#include "surface/fContourCreate.h"
#include "ui/uDialogs.h"
#include "ui/uIntSpinEdit.h"

#include <QMessageBox>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Types texts into whole-number spin boxes as key presses and compares the value and the text they
// settle on, once for each locale in TestLocales. The first test builds the forms without showing
// them; the other two run ShowSettingsDialog and check what reached the map's template. That call
// blocks while its dialogs are open, so their answers are queued beforehand and used up in the
// order the dialogs appear. The queue is shared by the tests, so it is emptied around each one.
class IntFieldsTest : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override { ClearModalAnswers(); }
    // A failed ASSERT leaves a test halfway with answers still queued; dropping them here keeps
    // them from answering a later test's dialogs.
    void TearDown() override { ClearModalAnswers(); }
    TestSettingsFolder Settings;
};

TEST_P(IntFieldsTest, EveryFormsWholeNumberFieldsReadGroupsAndRoundFractions) {
    // The locale has to be in place before a form is built and its boxes are typed into, so a
    // locale that cannot be set ends the test here.
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    // Declared ahead of the table because the DXF import entry captures it by reference; the form
    // made from it is destroyed at the end of its loop turn, before dxf.
    TDxfImport dxf;
    // Fields lists boxes that must exist under these names, so that a renamed one is noticed. It
    // does not limit the typing: the loop below takes all spin boxes it finds, and an empty list
    // still demands at least one.
    const struct {
        const char* Form;
        std::function<std::unique_ptr<QWidget>()> Make;
        std::vector<const char*> Fields;
    } forms[] = {
        {"settings",
         [] { return std::make_unique<TSettingsForm>(nullptr); },
         {"seVertexMark", "seCrossSize", "seCrossWidth", "seSnapTol", "seDecimals", "seAutoSaveMin",
          "seMapScale"}},
        {"transformation", [] { return std::make_unique<TTransformForm>(nullptr); }, {"edDegree"}},
        {"web map source", [] { return std::make_unique<TWebMapEditForm>(); }, {"seZMin", "seZMax"}},
        {"web maps", [] { return std::make_unique<TWebMapPickForm>(); }, {"seOpacity", "seCacheMb"}},
        {"layers", [] { return std::make_unique<TLayersForm>(); }, {"seTransp"}},
        {"parallel", [] { return std::make_unique<TParallelForm>(); }, {"seCount"}},
        {"point import", [] { return std::make_unique<TPointImportForm>(); }, {"seSkip"}},
        {"DXF import", [&dxf] { return TDxfImportForm::CreateFor(dxf); }, {}},
        {"area division", [] { return std::make_unique<TAreaDivideForm>(); }, {}},
        {"contours", [] { return std::make_unique<TContourCreateForm>(); }, {"seMinor"}},
    };
    // Halves go to the even neighbour: "12,5" gives 12, "1 234,5" gives 1234 and "-1,5" gives -2.
    // The literal with the no-break space is split after \xA0, since the hex escape would
    // otherwise swallow the zeros that follow.
    const struct {
        const char* Typed;
        int Value;
    } cases[] = {
        {"10 000", 10000},
        {"10\xC2\xA0"
         "000",
         10000},
        {"2 500", 2500},
        {"12,5", 12},
        {"12.5", 12},
        {"2,7", 3},
        {"1 234,5", 1234},
        {"-0,25", 0},
        {"-1,5", -2},
        {"7", 7},
    };
    for (const auto& f : forms) {
        const std::unique_ptr<QWidget> form = f.Make();
        for (const char* name : f.Fields)
            EXPECT_NE(form->findChild<QSpinBox*>(name), nullptr) << f.Form << ": " << name;
        const QList<QSpinBox*> spins = form->findChildren<QSpinBox*>();
        EXPECT_FALSE(spins.isEmpty()) << f.Form;
        for (QSpinBox* spin : spins) {
            const std::string where = std::string(f.Form) + ": " + spin->objectName().toStdString();
            // A plain QSpinBox put on a form by mistake is caught here by its type, even if its
            // range lets few of the cases run.
            EXPECT_NE(dynamic_cast<TIntSpinEdit*>(spin), nullptr) << where;
            // A disabled widget takes no key presses, so a box that its form starts disabled would
            // keep its old value and fail the cases.
            spin->setEnabled(true);
            for (const auto& c : cases) {
                // Ranges differ from box to box. A box with a minimum of 0, for example, skips
                // "-1,5" but still gets "-0,25", which rounds to 0.
                if (c.Value < spin->minimum() || c.Value > spin->maximum()) continue;
                TypeIntoSpinBox(spin, QString::fromUtf8(c.Typed));
                QTest::keyClick(spin, Qt::Key_Return);
                EXPECT_EQ(spin->value(), c.Value) << where << ", typed " << c.Typed;
                // The text is rewritten as plain digits: "10 000" comes back as "10000", and
                // "-0,25" as "0" without its sign.
                EXPECT_EQ(spin->text(), QString::number(c.Value)) << where << ", typed " << c.Typed;
            }
            // Two different decimal signs after one another make no number in either reading, so
            // this text has no value to round to.
            ExpectUnreadTextRefused(form.get(), spin, "12,5.1", where);
        }
    }
}

// The map scale typed as it stands on every map sheet goes into the map through the dialog's OK.
TEST_P(IntFieldsTest, TheSettingsMapScaleTypedWithGroupsIsStored) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    const struct {
        const char* Typed;
        int32_t Stored;
    } cases[] = {{"10 000", 10000},
                 {"2\xC2\xA0"
                  "500",
                  2500},
                 {"4 000,4", 4000},
                 {"1234", 1234}};
    for (const auto& c : cases) {
        TMapDoc map;
        map.NewFromTemplate(nullptr);
        // None of the cases expects 1000, so a dialog that stores nothing fails the comparison
        // below.
        map.Template->mapScale = 1000;
        // Capturing c by reference is fine because the answer runs inside the ShowSettingsDialog
        // call of the same loop turn.
        QueueModalAnswer([&c](QDialog& d) {
            auto& form = dynamic_cast<TSettingsForm&>(d);
            TypeIntoSpinBox(form.seMapScale, QString::fromUtf8(c.Typed));
            return int(mrOK);
        });
        EXPECT_TRUE(ShowSettingsDialog(nullptr, map.Template.get(), map.DocumentBounds(), 1, nullptr));
        EXPECT_EQ(map.Template->mapScale, c.Stored) << c.Typed;
    }
}

// A map scale or line width that does not read is not stored as another value: OK names the box,
// the dialog comes back with the text as typed or pasted and marked, and once mended it is stored.
TEST_P(IntFieldsTest, TheSettingsRefuseABoxThatDoesNotReadAndShowItAgain) {
    TTestLocale locale(GetParam());
    ASSERT_TRUE(locale.Ok()) << GetParam() << " is not installed (scripts/setup.sh makes it)";
    const std::string scaleCaption = "Térkép méretaránya (jelkulcsok, feliratok, vonalminták mérete)";
    // Refusal is the whole message expected. For fseNewWidth it quotes the text with points for
    // commas, "12,5.1" as "12.5.1", while seMapScale keeps it as typed. The "7" does read, but
    // lies outside 0.05–5.00 and gets the message about the range.
    const struct {
        const char* Box;
        const char* Typed;
        bool Paste;
        std::string Refusal;
        const char* Mended;
        bool Cancel; // the second showing is cancelled instead
    } cases[] = {
        {"seMapScale", "1.234,5", false, "A(z) „" + scaleCaption + "” mező értéke nem olvasható: „1.234,5”.",
         "2 500", false},
        {"seMapScale", "12,5.1", true, "A(z) „" + scaleCaption + "” mező értéke nem olvasható: „12,5.1”.",
         "2 500", false},
        {"seMapScale", "10 000,5.1", false,
         "A(z) „" + scaleCaption + "” mező értéke nem olvasható: „10 000,5.1”.", "", true},
        {"seMapScale", "1:10 000", false,
         "A(z) „" + scaleCaption + "” mező értéke nem olvasható: „1:10 000”.", "2 500", false},
        {"fseNewWidth", "12,5.1", false,
         "A(z) „Új vonalak vastagsága (mm)” mező értéke nem olvasható: „12.5.1”.", "0,75", false},
        {"fseNewWidth", "1.234,5", true,
         "A(z) „Új vonalak vastagsága (mm)” mező értéke nem olvasható: „1.234.5”.", "0,75", false},
        {"fseNewWidth", "7", false,
         "A(z) „Új vonalak vastagsága (mm)” mező értéke a megengedett tartományon (0.05–5.00) kívül esik: "
         "„7”.",
         "0,75", false},
    };
    for (const auto& c : cases) {
        const std::string what = std::string(c.Box) + " " + c.Typed;
        TMapDoc map;
        map.NewFromTemplate(nullptr);
        // The starting 1000 and 0.5 differ from the mended 2500 and 0.75, so a stored value can be
        // told from an untouched one.
        map.Template->mapScale = 1000;
        map.Template->ChangeView.newLineWidth = 0.5;
        // Finds the box by name in whichever dialog is showing, so no pointer is kept from the
        // first showing to the second. QAbstractSpinBox is the base that fits both the
        // whole-number and the decimal box.
        const auto box = [&c](QDialog& d) { return d.findChild<QAbstractSpinBox*>(c.Box); };
        // First of three answers, in the order of the dialogs: the settings with the bad text, the
        // message box, then the settings again.
        QueueModalAnswer([&](QDialog& d) {
            c.Paste ? PasteIntoSpinBox(box(d), QString::fromUtf8(c.Typed))
                    : TypeIntoSpinBox(box(d), QString::fromUtf8(c.Typed));
            return int(mrOK);
        });
        std::string refusal;
        QueueModalAnswer([&refusal](QDialog& d) {
            refusal = dynamic_cast<QMessageBox&>(d).text().toStdString();
            return int(mrOK);
        });
        QueueModalAnswer([&](QDialog& d) {
            auto& form = dynamic_cast<TSettingsForm&>(d);
            QAbstractSpinBox* b = box(d);
            EXPECT_TRUE(MarkedUnread(b)) << what;
            EXPECT_EQ(b->text().toStdString(),
                      std::string(c.Box) == "fseNewWidth"
                          ? QString::fromUtf8(c.Typed).replace(',', '.').toStdString()
                          : c.Typed)
                << what;
            // The page holding the refused box must be the one in front, or the user would not see
            // the mark.
            EXPECT_EQ(form.Pages->currentWidget(), b->parentWidget()) << what;
            if (c.Cancel) return int(mrCancel);
            TypeIntoSpinBox(b, QString::fromUtf8(c.Mended));
            return int(mrOK);
        });
        // The result tells how the last showing ended: true once the mended text is accepted,
        // false after the cancel.
        EXPECT_EQ(ShowSettingsDialog(nullptr, map.Template.get(), map.DocumentBounds(), 1, nullptr),
                  !c.Cancel)
            << what;
        EXPECT_EQ(refusal, c.Refusal) << what;
        const bool scale = std::string(c.Box) == "seMapScale";
        // The box of the case may change and the other value must not: a mended scale gives 2500
        // with the width still 0.5, and the cancelled case leaves 1000 and 0.5.
        EXPECT_EQ(map.Template->mapScale, scale && !c.Cancel ? 2500 : 1000) << what;
        EXPECT_DOUBLE_EQ(map.Template->ChangeView.newLineWidth, !scale && !c.Cancel ? 0.75 : 0.5) << what;
        // Nothing left in the queue proves that all three dialogs did come up.
        EXPECT_EQ(PendingModalAnswers(), 0) << what;
        ClearModalAnswers();
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, IntFieldsTest, ::testing::ValuesIn(TestLocales),
                         TestLocaleName<::testing::TestParamInfo<const char*>>);
} // namespace
