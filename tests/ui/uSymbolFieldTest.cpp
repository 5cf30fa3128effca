/*
 * Drives a line edit turned into a symbol field: opening the picker by mouse and keys, choosing,
 * clearing, and setting symbols from the program. The picker is modal, so a test queues its answer
 * first and then does what opens it; the queued function inspects the form, picks a row and
 * returns the result. A counter on textChanged, connected before the field is attached, tells user
 * changes from those the program makes. Three symbols serve all tests, one of them without a code.
 */
#include "ui/uSymbolField.h"
#include "render/fSymbolPick.h"
#include "ui/uDialogs.h"

#include "support/DotSymbols.h"
#include "support/TestQtApp.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {
// The field opens the picker that the application object hands down, as at the program's start.
class SymbolFieldTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    // The answer queue outlives a single test, so it is emptied both here and in TearDown; a
    // leftover answer would otherwise go to the next test's dialog.
    void SetUp() override {
        ClearModalAnswers();
        AddDotSymbol(Template, "KUT", "12", "Kút");
        AddDotSymbol(Template, "AKNA", "120", "Akna");
        AddDotSymbol(Template, "FA", "", "Fa");
        QObject::connect(&Box, &QLineEdit::textChanged, [this] { ++Changes; });
    }
    void TearDown() override { ClearModalAnswers(); }
    // The picker's next showing: look at it, choose a row by symbol id ("" the no-symbol row).
    void AnswerPicker(std::function<void(TSymbolPickForm&)> look, const char* chooseId, int result = mrOK) {
        // Captures by copy because the function runs only when the picker opens, after
        // AnswerPicker has returned. What the look function itself captures by reference must
        // still be alive then.
        QueueModalAnswer([=](QDialog& d) {
            auto& form = dynamic_cast<TSymbolPickForm&>(d);
            if (look) look(form);
            // A null chooseId skips the loop and leaves the row the picker chose itself, unlike
            // "", which looks for the row without a symbol.
            for (int32_t row = 0; chooseId && row < form.RowCount(); ++row) {
                const TSymbol* s = form.RowSymbol(row);
                // RowSymbol gives null for the no-symbol row, so that row matches only an empty
                // chooseId. When nothing matches, the current row is not touched.
                if (s ? s->id == chooseId : !*chooseId) form.SetCurrentRow(row);
            }
            return result;
        });
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
        // Sent straight to the box, so the window needs neither to be shown nor to have the focus.
        QKeyEvent press(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(&Box, &press);
    }
    // Declared before Box and so destroyed after it, since the attached field is given this
    // object's address.
    TTemplate Template;
    QLineEdit Box;
    int Changes = 0;
};

TEST_F(SymbolFieldTest, ClickButtonAndKeysOpenThePicker) {
    AttachSymbolField(&Box, &Template, "", false);
    EXPECT_TRUE(Box.isReadOnly());
    const struct {
        const char* Name;
        std::function<void()> Do;
        const char* Search;
    } ways[] = {
        {"click",
         [&] {
             QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton,
                                 Qt::NoButton, Qt::NoModifier);
             QCoreApplication::sendEvent(&Box, &release);
         },
         ""},
        {"button", [&] { Box.findChild<QAction*>("btnSymbolPick")->trigger(); }, ""},
        {"F4", [&] { Key(Qt::Key_F4); }, ""},
        {"Space", [&] { Key(Qt::Key_Space, Qt::NoModifier, " "); }, ""},
        {"Alt+Down", [&] { Key(Qt::Key_Down, Qt::AltModifier); }, ""},
        {"digit", [&] { Key(Qt::Key_1, Qt::NoModifier, "1"); }, "1"},
        {"letter", [&] { Key(Qt::Key_A, Qt::ShiftModifier, "A"); }, "A"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Name);
        // Start values that no picker could give: if the picker never opens, both comparisons
        // below fail instead of passing on the last round's results.
        std::string search = "not shown";
        int32_t rows = -1;
        AnswerPicker(
            [&](TSymbolPickForm& f) {
                search = f.edSearch->text().toStdString();
                rows = f.RowCount();
            },
            nullptr, mrCancel);
        // Cancelling each time leaves the field without a symbol, so every way starts from the
        // same state.
        way.Do();
        EXPECT_EQ(PendingModalAnswers(), 0);
        EXPECT_EQ(search, way.Search);
        // A typed digit is searched already: only the codes 12 and 120 hold a 1.
        EXPECT_EQ(rows, *way.Search ? 2 : 3);
    }
    ClearModalAnswers();
    Key(Qt::Key_Down); // without Alt the field keeps still
    Box.setEnabled(false);
    AnswerPicker(nullptr, nullptr, mrCancel);
    // A disabled field returns false without opening the picker, so the queued answer is still
    // there.
    EXPECT_FALSE(PickSymbolForField(&Box, ""));
    EXPECT_EQ(PendingModalAnswers(), 1);
}

TEST_F(SymbolFieldTest, ChangeFiresOnceAndOnlyForANewId) {
    AttachSymbolField(&Box, &Template, "(nincs)", false);
    EXPECT_EQ(Box.text().toStdString(), "(nincs)");
    // The box went from empty to "(nincs)", yet attaching did not count as a change.
    EXPECT_EQ(Changes, 0);
    AnswerPicker(nullptr, "AKNA");
    EXPECT_TRUE(PickSymbolForField(&Box, ""));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Box.text().toStdString(), "120 – Akna");
    EXPECT_EQ(SymbolFieldCode(&Box), "120");
    // The same symbol again: no change.
    AnswerPicker([](TSymbolPickForm& f) { EXPECT_EQ(f.SelectedSymbol()->id, "AKNA"); }, "AKNA");
    // True means the picker was accepted, not that the symbol changed; the counter stays at 1.
    EXPECT_TRUE(PickSymbolForField(&Box, ""));
    EXPECT_EQ(Changes, 1);
    // Cancel keeps the symbol; the program's own values never fire.
    AnswerPicker(nullptr, "KUT", mrCancel);
    EXPECT_FALSE(PickSymbolForField(&Box, ""));
    // Moves the field from AKNA to KUT with no signal, so the next step has a real change to make.
    SetSymbolFieldByCode(&Box, "12");
    EXPECT_EQ(SymbolFieldId(&Box), "KUT");
    EXPECT_EQ(Changes, 1);
    // Text is matched regardless of case, and unlike the setters this counts as a change.
    EXPECT_TRUE(ResolveSymbolFieldText(&Box, "akna"));
    EXPECT_EQ(SymbolFieldId(&Box), "AKNA");
    EXPECT_EQ(Changes, 2);
    EXPECT_FALSE(ResolveSymbolFieldText(&Box, "nincs ilyen"));
    // The no-symbol row of the picker clears the field.
    AnswerPicker(nullptr, "");
    EXPECT_TRUE(PickSymbolForField(&Box, ""));
    EXPECT_EQ(SymbolFieldSymbol(&Box), nullptr);
    // One more than before the failed lookup, so only the clearing was counted and "nincs ilyen"
    // added nothing.
    EXPECT_EQ(Changes, 3);
}

TEST_F(SymbolFieldTest, DeleteClearsOnlyAFieldThatOffersNone) {
    AttachSymbolField(&Box, &Template, "", false);
    SetSymbolFieldById(&Box, "KUT");
    Key(Qt::Key_Delete);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(SymbolFieldId(&Box), "KUT");
    // Attaching the same box again replaces its settings: with a none text, Delete may now clear
    // it.
    AttachSymbolField(&Box, &Template, "(nincs)", false);
    SetSymbolFieldById(&Box, "KUT");
    Key(Qt::Key_Delete);
    EXPECT_EQ(SymbolFieldId(&Box), "");
    EXPECT_EQ(Box.text().toStdString(), "(nincs)");
    Key(Qt::Key_Backspace);
    // Only Delete counted. Backspace found the field already empty, and neither setting KUT nor
    // attaching twice added to it.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(PendingModalAnswers(), 0);
}

TEST_F(SymbolFieldTest, UnknownIdsAndUncodedSymbolsShowNone) {
    // The last argument limits the field to symbols with a code, so FA is treated like an unknown
    // id below.
    AttachSymbolField(&Box, &Template, "(nincs)", true);
    EXPECT_TRUE(HasSymbolField(&Box));
    SetSymbolFieldById(&Box, "NINCS");
    EXPECT_EQ(Box.text().toStdString(), "(nincs)");
    SetSymbolFieldById(&Box, "FA"); // no code
    EXPECT_EQ(SymbolFieldSymbol(&Box), nullptr);
    AnswerPicker([](TSymbolPickForm& f) { EXPECT_EQ(f.RowCount(), 3); }, "KUT"); // none row and two coded
    EXPECT_TRUE(PickSymbolForField(&Box, ""));
    EXPECT_EQ(Box.text().toStdString(), "12 – Kút");
    AttachSymbolField(&Box, &Template, "", false);
    SetSymbolFieldById(&Box, "FA");
    // Without that limit FA is accepted, and with no code its name stands alone, without the dash.
    EXPECT_EQ(Box.text().toStdString(), "Fa");
    QLineEdit plain;
    EXPECT_FALSE(HasSymbolField(&plain));
    // On a line edit that was never attached the setter does nothing.
    SetSymbolFieldById(&plain, "KUT");
    EXPECT_TRUE(plain.text().isEmpty());
    EXPECT_EQ(SymbolDisplayText(nullptr), "");
}
} // namespace
