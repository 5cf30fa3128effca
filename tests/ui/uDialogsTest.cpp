#include "ui/uDialogs.h"
#include "app/AppTestUtil.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

class DialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override { ClearModalAnswers(); }
};

TEST_F(DialogsTest, MessageBoxHasHungarianButtonsAndMapsTheClickedOne) {
    struct TCase {
        TMsgButtons Buttons;
        const char* Click;
        int Expect;
    } cases[] = {{mbYes | mbNo, "&Nem", mrNo},
                 {mbYes | mbNo | mbCancel, "Mégse", mrCancel},
                 {mbYes | mbNo, "&Igen", mrYes},
                 {mbOK, "OK", mrOK}};
    for (const TCase& c : cases) {
        std::vector<std::string> captions;
        QueueModalAnswer([&](QDialog& d) {
            auto& box = dynamic_cast<QMessageBox&>(d);
            for (QAbstractButton* b : box.buttons()) {
                captions.push_back(b->text().toStdString());
                if (captions.back() == c.Click) b->click();
            }
            return static_cast<int>(mrNone);
        });
        EXPECT_EQ(MessageDlg(nullptr, "Kérdés?", mtConfirmation, c.Buttons), c.Expect) << c.Click;
        EXPECT_NE(std::find(captions.begin(), captions.end(), c.Click), captions.end());
    }
    // Closed without a button: "Mégse" when offered, else "Nem".
    QueueModalAnswer(mrNone);
    EXPECT_EQ(MessageDlg(nullptr, "x", mtWarning, mbYes | mbNo), mrNo);
    QueueModalAnswer(mrNone);
    EXPECT_EQ(MessageDlg(nullptr, "x", mtWarning, mbYes | mbNo | mbCancel), mrCancel);
}

TEST_F(DialogsTest, InputQueryKeepsTheValueWhenCancelled) {
    std::string value = "régi";
    QueueModalAnswer(mrCancel);
    EXPECT_FALSE(InputQuery(nullptr, "Cím", "Kérdés:", value));
    EXPECT_EQ(value, "régi");
    QueueModalAnswer(mrOK);
    EXPECT_TRUE(InputQuery(nullptr, "Cím", "Kérdés:", value));
    EXPECT_EQ(value, "régi");
    EXPECT_EQ(PendingModalAnswers(), 0);
}

namespace {
// A dialog that accepts only a non-empty name and says so in a box otherwise.
struct TCheckedDialog : QDialog {
    QLineEdit* Name = new QLineEdit(this);
    QPushButton* Ok = new QPushButton("OK", this);
    QPushButton* Cancel = new QPushButton("Mégse", this);
    int Checks = 0;
    explicit TCheckedDialog(const char* okName) {
        Ok->setObjectName(okName);
        connect(Ok, &QPushButton::clicked, this, [this] {
            ++Checks;
            if (Name->text().isEmpty())
                MessageDlg(this, "Adjon meg nevet.", mtError, mbOK);
            else
                accept();
        });
        connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    }
};
} // namespace

TEST_F(DialogsTest, QueuedOkPressesTheDialogsOwnButtonSoItsChecksRun) {
    std::vector<std::string> reported;
    SetUnansweredReporter([&](const std::string& caption) { reported.push_back(caption); });
    struct TUnset {
        ~TUnset() { SetUnansweredReporter(nullptr); }
    } unset;
    // Found by its name btnOK, or as the default button; the check's box takes the next answer.
    for (const char* okName : {"btnOK", ""}) {
        TCheckedDialog empty(okName);
        empty.Ok->setDefault(!*okName);
        QueueModalAnswer(mrOK);
        std::string shown;
        QueueModalAnswer([&](QDialog& d) {
            shown = dynamic_cast<QMessageBox&>(d).text().toStdString();
            return int(mrOK);
        });
        EXPECT_EQ(ExecModal(empty), mrCancel) << okName;
        EXPECT_EQ(empty.Checks, 1);
        EXPECT_EQ(shown, "Adjon meg nevet.");

        TCheckedDialog filled(okName);
        filled.Ok->setDefault(!*okName);
        QueueModalAnswer([&](QDialog&) {
            filled.Name->setText("Kert");
            return int(mrOK);
        });
        EXPECT_EQ(ExecModal(filled), mrOK) << okName;
        EXPECT_EQ(filled.Checks, 1);
    }
    // A button the user cannot press accepts nothing; an answer that pressed it is not pressed twice;
    // other answers are taken as they are.
    TCheckedDialog d("btnOK");
    d.Name->setText("Kert");
    d.Ok->setEnabled(false);
    QueueModalAnswer(mrOK);
    EXPECT_EQ(ExecModal(d), mrCancel);
    EXPECT_EQ(d.Checks, 0);
    d.Ok->setEnabled(true);
    QueueModalAnswer([&](QDialog&) {
        d.Ok->click();
        return int(mrOK);
    });
    EXPECT_EQ(ExecModal(d), mrOK);
    EXPECT_EQ(d.Checks, 1);
    QueueModalAnswer(mrCancel);
    EXPECT_EQ(ExecModal(d), mrCancel);
    EXPECT_EQ(d.Checks, 1);
    // A window the checks open with no answer left does not wait for a user; the reporter hears
    // that one alone.
    EXPECT_TRUE(reported.empty());
    TCheckedDialog unanswered("btnOK");
    QueueModalAnswer(mrOK);
    EXPECT_EQ(ExecModal(unanswered), mrCancel);
    EXPECT_EQ(PendingModalAnswers(), 0);
    EXPECT_EQ(reported, std::vector<std::string>{"VELM"});
}

// An output job shows no window: a box's text goes to standard error and the box counts as
// closed, a form is cancelled unshown, the error boxes are counted for the job's exit code, and a
// queued answer still goes first.
TEST_F(DialogsTest, UnattendedRunShowsNoWindowAndTellsTheBoxOnStandardError) {
    struct TCase {
        TMsgKind Kind;
        TMsgButtons Buttons;
        int Expect;
    } const cases[] = {{mtInformation, mbOK, mrOK},
                       {mtConfirmation, mbYes | mbNo, mrNo},
                       {mtConfirmation, mbYes | mbNo | mbCancel, mrCancel},
                       {mtWarning, mbOK, mrOK},
                       {mtError, mbOK, mrOK}};
    SetUnattended(true);
    for (const TCase& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(MessageDlg(nullptr, "Nincs kiinduló állapot.", c.Kind, c.Buttons), c.Expect) << c.Kind;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Nincs kiinduló állapot.\n");
    }
    EXPECT_EQ(UnattendedErrorBoxes(), 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(AskButtons(nullptr, "Mentés", "Menti?", {"Igen", "Nem", "Mégse"}, 2), 2);
    EXPECT_EQ(AskButtons(nullptr, "Mentés", "Menti?", {"Igen", "Nem"}), -1);
    std::string value = "régi";
    EXPECT_FALSE(InputQuery(nullptr, "Név", "A név:", value));
    EXPECT_EQ(value, "régi");
    QDialog form;
    form.setWindowTitle("Beállítások");
    EXPECT_EQ(ExecModal(form), mrCancel);
    EXPECT_FALSE(form.isVisible());
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find("Menti?"), std::string::npos) << told;
    EXPECT_NE(told.find("Beállítások"), std::string::npos) << told;
    QueueModalAnswer(mrYes);
    EXPECT_EQ(MessageDlg(nullptr, "Kérdés?", mtConfirmation, mbYes | mbNo), mrYes);
    SetUnattended(false);
    EXPECT_EQ(UnattendedErrorBoxes(), 0);
    EXPECT_FALSE(Unattended());
}
