// The opening window driven through its widgets: layers and types, the first and the remembered
// widths, the distance of a pick and of the mouse, the centre of the face, the chain along one face,
// the refused inputs and the choices kept for the rest of the run.
#include "construct/fOpening.h"

#include "model/uMapDoc.h"
#include "platform/uAppSettings.h"
#include "support/FloorPlan.h"
#include "support/TestQtApp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::string Text(const QLabel* l) {
    return l->text().toStdString();
}
std::string Text(const QLineEdit* e) {
    return e->text().toStdString();
}

class OpeningFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        OpeningDialogMemory() = TOpeningDialogMemory();
        AddFloorPlanLayers(*Doc.Template);
        AddFloorPlan(Doc, 2);
    }
    // A new window bound to the plan, the preview calls counted.
    std::unique_ptr<TOpeningForm> Open() {
        auto f = std::make_unique<TOpeningForm>();
        f->setAttribute(Qt::WA_DeleteOnClose, false);
        f->OnPreview = [this](TOpeningForm&) { ++Previews; };
        f->Setup(&Doc);
        return f;
    }
    static void ChooseLayer(TOpeningForm& f, int32_t no) {
        f.cbType->setCurrentIndex(f.cbType->findData(no));
    }
    TWallFace Face(TPt pick) {
        TWallFace face;
        EXPECT_TRUE(FindWallFace(Doc, pick, 0.1, face));
        return face;
    }
    // The room's south face (5 m), picked 0.3 m from its west corner, and its west face (4 m).
    TWallFace South() { return Face({0.6, 0.3}); }
    TWallFace West() { return Face({0.3, 1}); }

    TMapDoc Doc;
    int Previews = 0;
};

TEST_F(OpeningFormTest, ATemplateWithoutOpeningLayersPlacesNothing) {
    TMapDoc plain;
    TOpeningForm f;
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.Setup(&plain);
    EXPECT_EQ(f.cbType->count(), 0);
    EXPECT_EQ(Text(f.lblInfo), "A sablonban nincs nyílászáró réteg.");
    EXPECT_FALSE(f.btnPlace->isEnabled());
    EXPECT_EQ(f.SelectedTypeCode(), "");
}

TEST_F(OpeningFormTest, LayersTypesAndWidths) {
    auto f = Open();
    ASSERT_EQ(f->cbType->count(), 3);
    EXPECT_EQ(f->cbType->itemText(0).toStdString(), "30 – Ajtók");
    // A door layer: its one fixed type, 0.9 m the first time.
    EXPECT_EQ(f->SelectedLayerNo(), 30);
    ASSERT_EQ(f->cbKind->count(), 1);
    EXPECT_EQ(f->cbKind->itemText(0).toStdString(), "ajtó (a réteg szerint)");
    EXPECT_FALSE(f->cbKind->isEnabled());
    EXPECT_EQ(Text(f->edWidth), "0.9");
    EXPECT_EQ(f->SelectedTypeCode(), "door");
    EXPECT_TRUE(f->chkAuto->isEnabled());
    EXPECT_FALSE(f->edRoofHeight->isEnabled());
    // Openings typed per object: "(jelölés nélkül)" and the code list, "ajtó" chosen first.
    ChooseLayer(*f, 31);
    EXPECT_TRUE(f->cbKind->isEnabled());
    EXPECT_EQ(f->cbKind->count(), 8);
    EXPECT_EQ(f->cbKind->itemText(0).toStdString(), "(jelölés nélkül)");
    EXPECT_EQ(f->SelectedTypeLabel(), "ajtó");
    f->cbKind->setCurrentIndex(2);
    EXPECT_EQ(f->SelectedTypeCode(), "window");
    EXPECT_EQ(Text(f->edWidth), "1.2");
    // A roof layer: the top-hung type, 0.78 m, no wall thickness.
    ChooseLayer(*f, 32);
    EXPECT_EQ(f->SelectedTypeLabel(), "felső tengely mentén nyíló");
    EXPECT_EQ(Text(f->edWidth), "0.78");
    EXPECT_FALSE(f->chkAuto->isEnabled());
    EXPECT_FALSE(f->lblThick->isEnabled());
    EXPECT_FALSE(f->edThick->isEnabled());
    EXPECT_TRUE(f->edRoofHeight->isEnabled());
    EXPECT_TRUE(f->edRoofOffset->isEnabled());
    // The door layer's last width comes back with the next window of the run.
    ChooseLayer(*f, 30);
    f->edWidth->setText("1.05");
    f->btnClose->click();
    auto again = Open();
    EXPECT_EQ(again->SelectedLayerNo(), 30);
    EXPECT_EQ(Text(again->edWidth), "1.05");
}

TEST_F(OpeningFormTest, DistanceOfThePickAndOfTheMouse) {
    auto f = Open();
    // Width 1.2, picked 0.3 m from the corner: the edge would lie before the corner.
    f->edWidth->setText("1.2");
    for (auto [ref, shown] : {std::pair{0, "0"}, {1, "0.3"}}) {
        f->cbRef->setCurrentIndex(ref);
        f->SetWallFace(South());
        EXPECT_EQ(Text(f->edDist), shown) << ref;
    }
    // Sliding with width 1 on the 5 m face, to the near edge, in 5 cm steps.
    f->cbRef->setCurrentIndex(0);
    f->edWidth->setText("1");
    struct {
        double mouse;
        const char* dist;
    } slides[] = {{0.2, "0"}, {-3, "0"}, {4.8, "4"}, {9, "4"}, {2.37, "1.85"}, {2.5, "2"}};
    for (const auto& s : slides) {
        f->SlideTo(s.mouse);
        EXPECT_EQ(Text(f->edDist), s.dist) << s.mouse;
    }
    TPtArray c;
    std::string error;
    ASSERT_TRUE(f->ComputeCorners(c, error)) << error;
    EXPECT_NEAR(c[0].X, 2.3, 1e-9);
    EXPECT_NEAR(c[3].Y, 0, 1e-9); // the outline lies 0.3 behind the face
    EXPECT_TRUE(f->btnPlace->isEnabled());
    EXPECT_EQ(Text(f->lblInfo), "ajtó, " + FormatDecimal(1) + " m széles, a fal " + FormatDecimal(0.3) +
                                    " – " + FormatDecimal(0.3) + " m vastag.");
}

TEST_F(OpeningFormTest, TheMiddleOfTheFace) {
    auto f = Open();
    f->edWidth->setText("1");
    f->SetWallFace(West());
    f->chkCenter->setChecked(true);
    EXPECT_FALSE(f->edDist->isEnabled());
    EXPECT_FALSE(f->IsSlideMode());
    for (auto [ref, shown] : {std::pair{0, "1.5"}, {1, "2"}}) {
        f->cbRef->setCurrentIndex(ref);
        EXPECT_EQ(Text(f->edDist), shown) << ref;
        TPtArray c;
        std::string error;
        ASSERT_TRUE(f->ComputeCorners(c, error)) << error;
        EXPECT_NEAR(c[0].Y, 0.3 + 1.5, 1e-9) << ref;
    }
    f->SlideTo(3.5); // the mouse does not move a centred opening
    EXPECT_EQ(Text(f->edDist), "2");
}

TEST_F(OpeningFormTest, RefusedInputsShowInTheInformationLine) {
    auto f = Open();
    f->SetWallFace(South());
    struct {
        const char* name;
        int32_t layer;
        QLineEdit* TOpeningForm::*box;
        const char* text;
        std::string error;
    } cases[] = {
        {"width", 30, &TOpeningForm::edWidth, "x", "Hibás szélesség."},
        {"no width", 30, &TOpeningForm::edWidth, "0", "Hibás szélesség."},
        {"distance", 30, &TOpeningForm::edDist, "", "Hibás távolság."},
        {"beyond the face", 30, &TOpeningForm::edDist, "4.2",
         "A nyílás kilóg a falsíkból (0 – " + FormatDecimal(5) + " m)."},
        {"before the corner", 30, &TOpeningForm::edDist, "-0.1",
         "A nyílás kilóg a falsíkból (0 – " + FormatDecimal(5) + " m)."},
        {"thickness", 30, &TOpeningForm::edThick, "0", "Hibás falvastagság."},
        {"roof height", 32, &TOpeningForm::edRoofHeight, "0", "Hibás magasság."},
        {"roof offset", 32, &TOpeningForm::edRoofOffset, "-1", "Hibás távolság a falsíktól."},
        {"roof window beside the face", 32, &TOpeningForm::edDist, "4.5",
         "Az ablak kilóg a falsík mellől (0 – " + FormatDecimal(5) + " m)."},
    };
    for (const auto& c : cases) {
        ChooseLayer(*f, c.layer);
        f->chkAuto->setChecked(c.box != &TOpeningForm::edThick);
        f->edDist->setText("1");
        QLineEdit* box = (*f).*c.box;
        const QString before = box->text();
        box->setText(c.text);
        EXPECT_EQ(Text(f->lblInfo), c.error) << c.name;
        EXPECT_FALSE(f->btnPlace->isEnabled()) << c.name;
        box->setText(before);
        EXPECT_TRUE(f->btnPlace->isEnabled()) << c.name << ": " << Text(f->lblInfo);
    }
    // No outline behind the far room's wall: the thickness must be given.
    ChooseLayer(*f, 30);
    f->chkAuto->setChecked(true);
    f->SetWallFace(Face({21, 0}));
    EXPECT_EQ(Text(f->lblInfo), "Nincs szemközti falsík " + FormatDecimal(1.5) +
                                    " m-en belül: adja meg a "
                                    "falvastagságot.");
    EXPECT_FALSE(f->btnPlace->isEnabled());
    f->chkAuto->setChecked(false);
    f->edThick->setText("0.25");
    EXPECT_TRUE(f->btnPlace->isEnabled());
}

TEST_F(OpeningFormTest, ChainingAlongOneFace) {
    auto f = Open();
    f->chkNext->setChecked(true);
    f->SetWallFace(South());
    f->edDist->setText("1");
    TPtArray c;
    std::string error;
    ASSERT_TRUE(f->ComputeCorners(c, error));
    ASSERT_TRUE(f->ContinueOnFace());
    EXPECT_NEAR(f->ChainOffset(), 1.9, 1e-9);
    EXPECT_NE(Text(f->lblHead).find("(" + FormatDecimal(1.9) + " m a kezdősaroktól)"), std::string::npos)
        << Text(f->lblHead);
    f->edDist->setText("0.5");
    ASSERT_TRUE(f->ComputeCorners(c, error));
    EXPECT_NEAR(c[0].X, 0.3 + 1.9 + 0.5, 1e-9);
    // The slide counts from the chain too; the centre of the face ignores it.
    f->SlideTo(3.3 - 0.3);
    EXPECT_EQ(Text(f->edDist), "0.65");
    f->chkCenter->setChecked(true);
    EXPECT_EQ(f->ChainOffset(), 0);
    f->chkCenter->setChecked(false);
    // A new face starts without a chain; without the box a placement does not chain.
    f->SetWallFace(South());
    EXPECT_EQ(f->ChainOffset(), 0);
    f->chkNext->setChecked(false);
    EXPECT_FALSE(f->ContinueOnFace());
}

TEST_F(OpeningFormTest, TheChoicesLastTheRun) {
    bool modes = false;
    {
        auto f = Open();
        f->OnModeChanged = [&](TOpeningForm&) { modes = true; };
        ChooseLayer(*f, 31);
        f->cbKind->setCurrentIndex(5); // "középen billenő"
        f->cbRef->setCurrentIndex(1);
        f->chkSlide->setChecked(false);
        EXPECT_TRUE(modes);
        f->chkNext->setChecked(true);
        f->chkCenter->setChecked(true);
        f->edRoofHeight->setText(" 1.4 ");
        f->edRoofOffset->setText("0.2");
        f->move(123, 45);
        f->btnClose->click();
    }
    auto f = Open();
    EXPECT_EQ(f->SelectedLayerNo(), 31);
    EXPECT_EQ(f->SelectedTypeLabel(), "középen billenő");
    EXPECT_EQ(f->cbRef->currentIndex(), 1);
    EXPECT_FALSE(f->chkSlide->isChecked());
    EXPECT_TRUE(f->chkNext->isChecked());
    EXPECT_TRUE(f->chkCenter->isChecked());
    EXPECT_FALSE(f->edDist->isEnabled());
    EXPECT_EQ(Text(f->edRoofHeight), "1.4");
    EXPECT_EQ(Text(f->edRoofOffset), "0.2");
    EXPECT_EQ(f->pos(), QPoint(123, 45));
    EXPECT_TRUE(f->chkAuto->isChecked());
}

} // namespace
