/*
 * Drives the dialog that plans EÖI units from selected buildings through its widgets and reads the
 * outcome from labels, grid cells and Plan(). The fixture puts two buildings on parcel "7", and
 * its destructor fails a test that leaves a queued modal answer unused. Grid->Cell takes the
 * column before the row, and data starts at row 1, so Plan().Rows[0] is shown in row 1.
 */
#include "eing/fEoiFromBuilding.h"

#include "support/EoiBuildingMap.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"
#include "ui/uEditGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using M = TEoiBuildingMap;

class EoiFromBuildingDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    M Maps;
    TMapDoc& Doc = Maps.Work;
    TPolyEnt* A = nullptr;
    TPolyEnt* B = nullptr;
    EoiFromBuildingDialog() {
        ClearModalAnswers();
        Maps.WorkParcel("7", M::Rect(0, 0, 100, 100));
        A = Maps.Building(M::Rect(10, 10, 20, 20), "1");
        B = Maps.Building(M::Rect(30, 10, 40, 20), "2");
    }
    ~EoiFromBuildingDialog() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    static std::string Text(const QLabel* l) { return l->text().toStdString(); }
};

TEST_F(EoiFromBuildingDialog, ShowsThePlanAndTheKindsAndTakesTypedLetters) {
    TEoiFromBuildingForm f;
    f.Prepare(&Doc, {A, B});
    EXPECT_EQ(Text(f.lblInfo),
              "2 épületből lesz EÖI, 1 földrészleten. A betűjel a földrészlet kezdő alátörésétől a "
              "kijelölés sorrendjében halad, a meglévő EÖI-k betűjelei kimaradnak.");
    EXPECT_EQ(f.Grid->Cell(0, 1), "7");
    EXPECT_EQ(f.Grid->Cell(1, 2), "2.ép");
    // The first building spans 10 to 20 on both axes, so its area is 10 * 10 = 100.
    EXPECT_EQ(f.Grid->Cell(2, 1), "100");
    EXPECT_EQ(f.Grid->Cell(3, 2), "B");
    EXPECT_EQ(Text(f.lblStart), "Kezdő alátörés a(z) 7 hrsz-ú földrészleten:");
    ASSERT_EQ(f.cbObjFels->count(), 2);
    EXPECT_EQ(f.cbObjFels->currentText().toStdString(), "üzlet (EC02)"); // the layer's default
    f.cbObjFels->setCurrentIndex(0);
    EXPECT_EQ(f.Plan().ObjFels, "EC01");
    // A new starting letter re-letters the whole plan in selection order: K for the first
    // building, L for the second.
    f.edStart->setText("K");
    EXPECT_EQ(f.Grid->Cell(3, 1), "K");
    EXPECT_EQ(f.Grid->Cell(3, 2), "L");
    EXPECT_EQ(f.edLetter->text().toStdString(), "K");
    f.edStart->setText("Q"); // ignored
    EXPECT_EQ(f.Grid->Cell(3, 1), "K");
    // The typed letter is trimmed and upper-cased before it reaches the plan, so " m" becomes "M".
    f.edLetter->setText(" m");
    EXPECT_EQ(f.Plan().Rows[0].Letter, "M");
    EXPECT_EQ(f.Grid->Cell(3, 1), "M");
}

TEST_F(EoiFromBuildingDialog, AllSkippedIsRedWithOkDisabled) {
    // x from 300 to 310 is beyond the parcel, which ends at 100.
    TPolyEnt* outside = Maps.Building(M::Rect(300, 10, 310, 20), "9");
    TEoiFromBuildingForm f;
    f.Prepare(&Doc, {outside});
    EXPECT_EQ(Text(f.lblInfo), "A kijelölt épületekből nem alakítható ki EÖI: nem esik földrészletre.");
    EXPECT_EQ(f.lblInfo->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_FALSE(f.btnOK->isEnabled());
    EXPECT_FALSE(f.edLetter->isEnabled());
    EXPECT_EQ(f.Grid->Cell(4, 1), "kimarad: nem esik földrészletre");
}

TEST_F(EoiFromBuildingDialog, PresetModesAnswerWithoutShowingAndChangeNoMap) {
    // The hash taken before the three calls shows that even an accepted dialog only plans and
    // leaves the map unchanged.
    const uint64_t before = Doc.ContentHash();
    std::unique_ptr<TEoiFromBuildingForm> form;
    EXPECT_TRUE(ShowEoiFromBuildingDialog(&Doc, {A, B}, form, mrOK));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Plan().Rows.size(), 2u);
    EXPECT_FALSE(ShowEoiFromBuildingDialog(&Doc, {A, B}, form, mrCancel));
    // A queued OK presses the dialog's own button, so its checks run.
    QueueModalAnswer([](QDialog& d) {
        auto& f = static_cast<TEoiFromBuildingForm&>(d);
        // The second building already has B, so this OK raises a warning, whose answer has to be
        // queued before the button is pressed.
        f.edLetter->setText("B");
        QueueModalAnswer(mrOK); // the duplicate-letter warning
        return int(mrOK);
    });
    EXPECT_FALSE(ShowEoiFromBuildingDialog(&Doc, {A, B}, form, 0));
    EXPECT_EQ(Doc.ContentHash(), before);
}

} // namespace
