#include "ui/uDialogs.h"
#include "app/AppTestUtil.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <gtest/gtest.h>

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
