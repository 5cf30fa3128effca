#include "edit/fPointInput.h"

#include "model/uMapDoc.h"
#include "support/TestQtApp.h"
#include "ui/uDialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {
// Layer 1 takes points, 2 lines only, 3 everything; 3 is the default point layer.
class PointFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    PointFormTest() {
        ClearModalAnswers();
        Map.NewFromTemplate(nullptr);
        Map.Template->Layers.clear();
        for (auto [no, geom] : {std::pair{1, lgPoint}, std::pair{2, lgLine}, std::pair{3, lgAny}}) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->name = "r" + std::to_string(no);
            l->geometry = geom;
            Map.Template->Layers.push_back(std::move(l));
        }
        Map.DefPointLayer = 3;
    }
    ~PointFormTest() override {
        EXPECT_EQ(PendingModalAnswers(), 0);
        ClearModalAnswers();
    }
    std::vector<TMapPoint*> Points() const {
        std::vector<TMapPoint*> r;
        for (const auto& o : Map.Objects)
            if (auto* p = dynamic_cast<TMapPoint*>(o.get())) r.push_back(p);
        return r;
    }
    void Type(TPointForm& f, const char* no, const char* y, const char* x, const char* z = "") {
        f.EdNo->setText(no);
        f.EdY->setText(y);
        f.EdX->setText(x);
        f.EdZ->setText(z);
    }
    // The next message box: its text is kept and the answer given.
    void AnswerBox(std::string& text, int result) {
        QueueModalAnswer([&text, result](QDialog& d) {
            auto* box = dynamic_cast<QMessageBox*>(&d);
            EXPECT_NE(box, nullptr);
            if (box) text = box->text().toStdString();
            return result;
        });
    }
    TMapDoc Map;
};

// The north coordinate's label is a named control, so its caption can be checked, and it still
// labels its box.
TEST_F(PointFormTest, TheNorthLabelIsNamedAndLabelsItsBox) {
    TPointForm window(Map);
    const auto* label = window.findChild<QLabel*>("lblX");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text().toStdString(), "X (észak):");
    EXPECT_EQ(label->buddy(), window.EdX);
}

TEST_F(PointFormTest, APointFromTypedCoordinatesIsOneUndoStep) {
    TPointForm form(Map);
    EXPECT_EQ(form.CbLayer->count(), 2); // the layers that take points
    EXPECT_EQ(form.CbLayer->currentData().toInt(), 3);
    std::vector<TMapPoint*> added;
    form.OnPointAdded = [&added](TMapPoint* p) { added.push_back(p); };
    Type(form, " 101 ", "650000.5", "240000", "112.25");
    form.btnAddClick();
    auto pts = Points();
    ASSERT_EQ(pts.size(), 1u);
    EXPECT_EQ(pts[0]->X, 650000.5);
    EXPECT_EQ(pts[0]->Y, 240000);
    EXPECT_EQ(pts[0]->No, "101");
    EXPECT_TRUE(pts[0]->HasZ);
    EXPECT_EQ(pts[0]->Z, 112.25);
    EXPECT_EQ(pts[0]->Layer, 3);
    EXPECT_EQ(added, pts);
    EXPECT_EQ(Map.UndoStack.size(), 1u);
    EXPECT_EQ(Map.UndoCaption(), "Pont kézi bevitel");
    EXPECT_EQ(form.lblInfo->text().toStdString(), "Felvéve: 101  (Y=650000.500, X=240000.000)");
    EXPECT_EQ(form.EdY->text(), ""); // emptied for the next one

    // An empty number takes the layer's next one; an unreadable height is left out.
    form.CbLayer->setCurrentIndex(0);
    Type(form, "", "10", "20", "magas");
    form.btnAddClick();
    pts = Points();
    ASSERT_EQ(pts.size(), 2u);
    EXPECT_FALSE(pts[1]->No.empty());
    EXPECT_FALSE(pts[1]->HasZ);
    EXPECT_EQ(pts[1]->Layer, 1);
    EXPECT_EQ(form.lblInfo->text().toStdString(), "Felvéve: " + pts[1]->No + "  (Y=10.000, X=20.000)");
    EXPECT_EQ(Map.UndoStack.size(), 2u);
}

TEST_F(PointFormTest, AUsedNumberAsksFirst) {
    TPointForm form(Map);
    Type(form, "5", "1", "1");
    form.btnAddClick();
    for (const int answer : {int(mrNo), int(mrYes)}) {
        std::string question;
        AnswerBox(question, answer);
        Type(form, "5 ", "2", "2");
        form.btnAddClick();
        EXPECT_EQ(question, "Már létezik 5  pontszámú pont. Mégis felveszi?");
        EXPECT_EQ(Points().size(), answer == mrYes ? 2u : 1u);
        EXPECT_EQ(Map.UndoStack.size(), answer == mrYes ? 2u : 1u);
    }
}

TEST_F(PointFormTest, ACoordinateWithACommaOrASpaceIsRefused) {
    TPointForm form(Map);
    const std::pair<const char*, const char*> bad[] = {
        {"650000.5", "240 000"},
        {"650000.5", "240000,5"},
        {"650000,5", "240000"},
        {"", "240000"},
        {"abc", "1"},
    };
    for (const auto& [y, x] : bad) {
        std::string text;
        AnswerBox(text, mrOK);
        Type(form, "", y, x);
        form.btnAddClick();
        EXPECT_EQ(text, "Hibás koordináta.") << y << " " << x;
    }
    EXPECT_TRUE(Points().empty());
    EXPECT_FALSE(Map.CanUndo());
}

TEST_F(PointFormTest, TheDialogRunsThroughTheModalRoad) {
    int added = 0;
    QueueModalAnswer([](QDialog& d) {
        auto& form = dynamic_cast<TPointForm&>(d);
        EXPECT_EQ(form.windowTitle(), "Pont kézi bevitele");
        for (const char* y : {"1", "2"}) {
            form.EdY->setText(y);
            form.EdX->setText("3");
            form.btnAdd->click();
        }
        form.btnClose->click();
        return int(mrCancel);
    });
    ShowPointInputDialog(Map, [&added](TMapPoint*) { ++added; });
    EXPECT_EQ(added, 2);
    EXPECT_EQ(Points().size(), 2u);
    EXPECT_EQ(Map.UndoStack.size(), 2u);
}
} // namespace
