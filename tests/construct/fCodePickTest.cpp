// The code-list picker: typing filters by name (accents and letter case ignored) or by code, the
// caller's code is selected at the start, and only a confirmed row changes the code.
#include "construct/fCodePick.h"

#include "model/uPointCodes.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"
#include "ui/uStringGrid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Runs the picker on four entries in a fixed order. The tests refer to them by row, so A12 is row
// 2 and 3000 is row 3.
class CodePick : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureTestApplication();
        // Queued answers outlive a single test, so leftovers of an earlier one are dropped first.
        ClearModalAnswers();
        List.id = "TELEPULES_ID";
        for (const auto& [code, name] :
             std::vector<std::pair<const char*, const char*>>{{"1001", "Békéscsaba"},
                                                              {"1002", "Budapest"},
                                                              {"A12", "Őriszentpéter"},
                                                              {"3000", "Csabacsűd"}})
            List.AddCode(code, name);
    }
    void TearDown() override {
        // An answer still queued means that an expected dialog did not open. The check does not
        // stop the function, so the queue is emptied even then.
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // PickCode with the picker answered by answer.
    bool Pick(std::string& code, std::function<int(TCodePickForm&)> answer) {
        // The answer has to be queued before PickCode runs its dialog. A dialog of another type is
        // answered with cancel, so PickCode can still return after the failed check.
        QueueModalAnswer([answer](QDialog& d) {
            auto* f = dynamic_cast<TCodePickForm*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? answer(*f) : int(mrCancel);
        });
        return PickCode("Település választása", &List, code);
    }
    static std::vector<std::string> Names(const TCodePickForm& f) {
        std::vector<std::string> r;
        for (int i = 0; i < f.Grid->Model()->RowCount(); ++i) r.push_back(f.Grid->Model()->Cell(i, 0));
        return r;
    }
    TCodeList List;
};

TEST_F(CodePick, TypingFiltersByFoldedNameOrCode) {
    struct TCase {
        const char* Query;
        std::vector<std::string> Names;
        const char* Info;
    };
    // BEKES is matched without its blanks, case and accents and so finds Békéscsaba; csaba is
    // found at the end of one name and at the start of another.
    const TCase cases[] = {
        {"", {"Békéscsaba", "Budapest", "Őriszentpéter", "Csabacsűd"}, "Minden elem (4)"},
        {"  BEKES ", {"Békéscsaba"}, "Találatok: 1"},
        {"oriSZENT", {"Őriszentpéter"}, "Találatok: 1"},
        {"csaba", {"Békéscsaba", "Csabacsűd"}, "Találatok: 2"},
        {"csűd", {"Csabacsűd"}, "Találatok: 1"},
        {"a12", {"Őriszentpéter"}, "Találatok: 1"}, // a code in another letter case, in no name
        {"1002", {"Budapest"}, "Találatok: 1"},
        {"100", {}, "Nincs találat."}, // codes match whole, not in part
    };
    TCodePickForm f;
    f.Setup("Választás", List, "");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Query);
        // Setting the text filters at once, with no event loop in between, so the grid can be read
        // on the next line.
        f.edSearch->setText(QString::fromUtf8(c.Query));
        EXPECT_EQ(Names(f), c.Names);
        EXPECT_EQ(f.lblInfo->text().toStdString(), c.Info);
        EXPECT_EQ(f.btnOK->isEnabled(), !c.Names.empty());
        EXPECT_EQ(f.Grid->CurrentDataRow(), c.Names.empty() ? -1 : 0) << "the first match is chosen";
    }
}

TEST_F(CodePick, TheCallersCodeIsSelectedAndOnlyAConfirmedRowChangesIt) {
    std::string code = "A12";
    // The checks inside are EXPECT ones because a failing ASSERT returns without a value, which
    // does not compile in a lambda that returns int.
    EXPECT_TRUE(Pick(code, [](TCodePickForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Település választása");
        EXPECT_EQ(f.Grid->CurrentDataRow(), 2) << "the field's code";
        // Down from the search box moves the row; the last row is the limit.
        for (int i = 0; i < 3; ++i) {
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QCoreApplication::sendEvent(f.edSearch, &down);
        }
        // From row 2 the first press reaches row 3, and the other two leave it there.
        EXPECT_EQ(f.Grid->CurrentDataRow(), 3);
        return int(mrOK);
    }));
    EXPECT_EQ(code, "3000");

    const std::vector<std::function<int(TCodePickForm&)>> refusals = {
        [](TCodePickForm& f) {
            // The filter leaves Budapest chosen, yet cancelling must keep 1001.
            f.edSearch->setText("buda");
            return int(mrCancel);
        },
        [](TCodePickForm& f) {
            f.edSearch->setText("nincs ilyen");
            return int(mrOK); // "Kiválasztás" is disabled: nothing is chosen
        },
    };
    for (const auto& answer : refusals) {
        code = "1001";
        EXPECT_FALSE(Pick(code, answer));
        EXPECT_EQ(code, "1001");
    }
    EXPECT_FALSE(PickCode("Választás", nullptr, code)) << "no list, no window";
}

} // namespace
