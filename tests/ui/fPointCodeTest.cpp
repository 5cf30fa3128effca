/*
 * Drives the point code chooser through PickPointCode on a template with one known group. Each
 * test queues answers that run on the shown modal form, where they change fields, check texts and
 * return mrOK or mrCancel; afterwards the test checks the result and the code string. A code is
 * the rank, stabilisation and kind written one after another, such as "1az". Tear-down fails a
 * test whose queued answer was not used, which catches a form that did not open.
 */
#include "ui/fPointCode.h"

#include "app/AppTestUtil.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "ui/uDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// One group for the detail points: ranks "1" (every part) and "2" (stabilisation "a", kinds "x"
// and "z" only).
void AddDetailGroup(TTemplate& t) {
    auto g = std::make_unique<TPointCodeGroup>();
    g->name = "Részletpontok";
    g->tables = "RESZLETPONTOK, EGYEB";
    g->kindName = "Jelleg";
    // stab and kind limit what the rank admits: "*" or an empty string admits everything, a comma
    // list only its members. The form shows the "a,b" of fels as "a / b".
    auto rank = [](const char* code, const char* name, const char* stab, const char* kind, const char* fels) {
        auto r = std::make_unique<TPointCodeRank>();
        r->code = code, r->name = name, r->stab = stab, r->kind = kind, r->objFels = fels;
        return r;
    };
    g->Ranks.push_back(rank("1", "Első rendű", "*", "", "a,b"));
    g->Ranks.push_back(rank("2", "Másodrendű", "a", "x,z", ""));
    g->Stabs = {{"a", "kő"}, {"b", "cső"}};
    g->Kinds = {{"x", "határpont"}, {"y", "törés"}, {"z", "egyéb"}};
    // Matches rank 1 with any stabilisation and kind. Rank 2 has no entry, so its meaning shows no
    // symbol key.
    g->SymbolItems.push_back({"1", "*", "*", "PK1"});
    t.PointCodes.push_back(std::move(g));
}

class PointCodeFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ClearModalAnswers();
        // The fixture, and Doc with it, is made anew for each test, so the groups do not pile up.
        AddDetailGroup(*Doc.Template);
    }
    void TearDown() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    // Opens the chooser on code for table; check runs on the shown form and answers it.
    bool Pick(const std::string& table, std::string& code, std::function<int(TPointCodeForm&)> check) {
        // The answer must be queued before the call, because PickPointCode returns only after the
        // form has closed. A dialog of another type is cancelled, so the test fails instead of
        // waiting for input.
        QueueModalAnswer([check](QDialog& d) {
            auto* f = dynamic_cast<TPointCodeForm*>(&d);
            EXPECT_NE(f, nullptr);
            return f ? check(*f) : int(mrCancel);
        });
        return PickPointCode(*Doc.Template, table, code);
    }
    static std::string Text(const QComboBox* c) { return c->currentText().toStdString(); }
    static std::string Code(const TPointCodeForm& f) { return f.edCode->text().toStdString(); }
    static std::string Meaning(const TPointCodeForm& f) { return f.lblMeaning->text().toStdString(); }

    TMapDoc Doc;
};

TEST_F(PointCodeFormTest, ComposingFromThePartsAndKeepingWhatTheNewRankAdmits) {
    std::string code;
    EXPECT_TRUE(Pick("RESZLETPONTOK", code, [](TPointCodeForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Pontkód összeállítása");
        EXPECT_EQ(Text(f.cbGroup), "Részletpontok");
        EXPECT_EQ(f.lblKind->text().toStdString(), "Jelleg:");
        // The first rank, the first stabilisation and the last kind.
        EXPECT_EQ(Code(f), "1az");
        EXPECT_EQ(Meaning(f), "Első rendű; kő; egyéb\nOBJ_FELS: a / b    jelkulcs: PK1");
        f.cbKind->setCurrentIndex(0);
        EXPECT_EQ(Code(f), "1ax");
        // Rank 2 admits "a" and "x": both stay.
        f.cbRank->setCurrentIndex(1);
        EXPECT_EQ(f.cbStab->count(), 1);
        EXPECT_EQ(f.cbKind->count(), 2);
        EXPECT_EQ(Code(f), "2ax");
        f.cbRank->setCurrentIndex(0);
        f.cbStab->setCurrentIndex(1);
        f.cbKind->setCurrentIndex(1); // "y"
        EXPECT_EQ(Code(f), "1by");
        // Rank 2 admits neither: the first stabilisation and the last kind.
        f.cbRank->setCurrentIndex(1);
        // "1by" loses both parts: rank 2 admits neither "b" nor "y", so the defaults "a" and "z"
        // step in.
        EXPECT_EQ(Code(f), "2az");
        return int(mrOK);
    }));
    EXPECT_EQ(code, "2az");
}

TEST_F(PointCodeFormTest, ATypedCodeSelectsItsPartsWithoutBeingRewritten) {
    std::string code = "1ax";
    EXPECT_TRUE(Pick("EGYEB", code, [](TPointCodeForm& f) {
        EXPECT_EQ(Text(f.cbStab), "a – kő");
        // The leading space stays in the field as typed, is ignored when the parts are looked up,
        // and is gone from the code returned.
        f.edCode->setText(" 2az");
        EXPECT_EQ(Code(f), " 2az");
        EXPECT_EQ(Text(f.cbRank), "2 – Másodrendű");
        EXPECT_EQ(Text(f.cbStab), "a – kő");
        EXPECT_EQ(Text(f.cbKind), "z – egyéb");
        // No second line: rank 2 has neither an OBJ_FELS list nor a symbol entry.
        EXPECT_EQ(Meaning(f), "Másodrendű; kő; egyéb");
        return int(mrOK);
    }));
    EXPECT_EQ(code, "2az");
}

TEST_F(PointCodeFormTest, UnchangedTextAndCancelReturnFalse) {
    std::string code = "1ax";
    // The return value tells whether the code changed, not whether OK was pressed.
    EXPECT_FALSE(Pick("RESZLETPONTOK", code, [](TPointCodeForm&) { return int(mrOK); }));
    EXPECT_FALSE(Pick("RESZLETPONTOK", code, [](TPointCodeForm& f) {
        f.edCode->setText("1bx");
        return int(mrCancel);
    }));
    EXPECT_EQ(code, "1ax");
    // Emptied: "(nincs pontkód)" and a change.
    EXPECT_TRUE(Pick("RESZLETPONTOK", code, [](TPointCodeForm& f) {
        f.edCode->clear();
        EXPECT_EQ(Meaning(f), "(nincs pontkód)");
        // An empty code is valid, unlike a wrong one, so a point's code can be removed.
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrOK);
    }));
    EXPECT_EQ(code, "");
}

TEST_F(PointCodeFormTest, AnInvalidCodeKeepsOkDisabledUntilCorrected) {
    std::string code = "2bx"; // rank 2 admits no "b"
    EXPECT_TRUE(Pick("RESZLETPONTOK", code, [](TPointCodeForm& f) {
        EXPECT_EQ(Code(f), "2bx");
        EXPECT_EQ(Meaning(f), "Érvénytelen pontkód ennél a pontfajtánál.");
        EXPECT_EQ(f.lblMeaning->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_FALSE(f.btnOK->isEnabled());
        // A code that cannot be split into admitted parts leaves the part lists empty rather than
        // showing a misleading choice.
        EXPECT_EQ(f.cbRank->count(), 0);
        EXPECT_EQ(f.cbStab->count(), 0);
        f.edCode->setText("2ax");
        EXPECT_TRUE(f.btnOK->isEnabled());
        return int(mrOK);
    }));
    EXPECT_EQ(code, "2ax");
    // A pressed OK on an invalid code accepts nothing.
    code = "9";
    // The answer ends the dialog with mrOK although the button is disabled, so PickPointCode
    // itself has to turn the code down.
    EXPECT_FALSE(Pick("RESZLETPONTOK", code, [](TPointCodeForm&) { return int(mrOK); }));
    EXPECT_EQ(code, "9");
}

TEST_F(PointCodeFormTest, ATableNoGroupListsLeavesOnlyTyping) {
    std::string code;
    EXPECT_FALSE(Pick("FOLDRESZLETEK", code, [](TPointCodeForm& f) {
        EXPECT_EQ(f.cbGroup->count(), 0);
        EXPECT_EQ(f.cbRank->count(), 0);
        EXPECT_EQ(f.cbKind->count(), 0);
        EXPECT_EQ(Meaning(f), "–");
        f.edCode->setText("1ax");
        // The same code is valid for the tables of the group; here no group lists the table, so
        // nothing can match.
        EXPECT_EQ(Meaning(f), "Érvénytelen pontkód ennél a pontfajtánál.");
        // Restores the starting text, so OK counts as no change and the call returns false.
        f.edCode->setText("");
        return int(mrOK);
    }));
    EXPECT_EQ(code, "");
}
} // namespace
