/*
 * Checks what the symbolizing form offers, remembers and refuses, using a map whose layers and
 * symbols are cleared so that each test adds just what it needs. Inputs are kept outside the form:
 * RememberInputs stores them and the Setup of a later form takes them up, which is why the fixture
 * forgets them before and after each test. The validation test reads the info label and counts how
 * often the preview callback runs.
 */
#include "app/fSymbolize.h"

#include "support/TestQtApp.h"
#include "ui/uRadioGroup.h"
#include "ui/uSymbolField.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>

namespace {
class SymbolizeFormTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureTestApplication(); }
    void SetUp() override {
        ForgetSymbolizeInputs();
        // Comes before the two clears, which reach through Map.Template.
        Map.NewFromTemplate(nullptr);
        Map.Template->Layers.clear();
        Map.Template->Symbols.clear();
    }
    void TearDown() override { ForgetSymbolizeInputs(); }
    void AddSymbol(const std::string& id, const std::string& code) {
        auto s = std::make_unique<TSymbol>();
        s->id = id;
        s->code = code;
        s->name = id;
        Map.Template->Symbols.push_back(std::move(s));
    }
    void AddLayer(int32_t no, TLayerGeom geometry) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = "R" + std::to_string(no);
        l->geometry = geometry;
        Map.Template->Layers.push_back(std::move(l));
    }
    std::string Info(const TSymbolizeForm& f) const { return f.lblInfo->text().toStdString(); }
    TMapDoc Map;
};

TEST_F(SymbolizeFormTest, SetupOffersTheFirstSymbolAndTheSymbolLayers) {
    AddSymbol("B", "20");
    AddSymbol("A", "3");
    AddLayer(1, lgPoint);
    AddLayer(2, lgSymbol);
    AddLayer(3, lgAny);
    Map.ActiveLayer = 3;
    TSymbolizeForm form;
    form.Setup(&Map);
    // A was added second, so the choice does not follow insertion. Comparing the codes as plain
    // text would put "20" before "3" and pick B.
    EXPECT_EQ(form.SymbolId(), "A");
    // The point layer is left out; the symbol layer and the one for any geometry remain. The
    // active layer, 3, is preselected although 2 comes first.
    ASSERT_EQ(form.cbLayer->count(), 2);
    EXPECT_EQ(form.TargetLayer(), 3);
    EXPECT_EQ(form.PlaceMode(), 0);
    EXPECT_TRUE(form.chkAutoRotate->isChecked() && form.chkSkipDup->isChecked());

    // What the user chose comes back in the next dialog of the run.
    SetSymbolFieldById(form.edSymbol, "B");
    form.rgPlace->SetItemIndex(1);
    form.edAngle->setText("12,5");
    form.cbLayer->setCurrentIndex(0);
    form.RememberInputs();
    TSymbolizeForm again;
    again.Setup(&Map);
    EXPECT_EQ(again.SymbolId(), "B");
    EXPECT_EQ(again.PlaceMode(), 1);
    EXPECT_EQ(again.TargetLayer(), 2);
    double angle = 0;
    EXPECT_TRUE(again.ReadAngle(angle));
    EXPECT_EQ(angle, 12.5);
    // A blank angle is valid and means 0; it must overwrite the 12.5 still in the variable.
    again.edAngle->setText("  ");
    EXPECT_TRUE(again.ReadAngle(angle));
    EXPECT_EQ(angle, 0);
}

TEST_F(SymbolizeFormTest, ValidationMessagesComeInTheirOrder) {
    TSymbolizeForm form;
    int previews = 0;
    // Setting Ok is what lets the OK button become enabled, and the counter shows whether
    // validation got as far as the preview.
    form.OnPreview = [&](TSymbolizeForm& f) {
        ++previews;
        f.Ok = true;
    };
    form.Setup(&Map); // no symbol and no layer
    form.edAngle->setText("x");
    // Symbol, angle and layer are all wrong here, and the missing symbol is reported first.
    EXPECT_EQ(Info(form), "Válasszon jelkulcsot.");
    AddSymbol("A", "1");
    form.Setup(&Map);
    form.edAngle->setText("x");
    EXPECT_EQ(Info(form), "Hibás forgatási szög (fok).");
    form.edAngle->setText("45");
    EXPECT_EQ(Info(form), "Nincs jelkulcsot fogadó réteg.");
    EXPECT_FALSE(form.btnOK->isEnabled());
    EXPECT_EQ(previews, 0);
    // The points' own symbol needs no layer, no angle and no rotation.
    form.rgKind->SetItemIndex(1);
    // The map still has no layer, yet validation now passes and the preview runs exactly once.
    EXPECT_EQ(previews, 1);
    EXPECT_TRUE(form.btnOK->isEnabled());
    EXPECT_TRUE(form.SetsOwnSymbol());
    EXPECT_FALSE(form.edAngle->isEnabled() || form.cbLayer->isEnabled() || form.btnMeasure->isEnabled());
    EXPECT_FALSE(form.chkAutoRotate->isEnabled());
    // Midpoints always get symbol objects.
    form.rgPlace->SetItemIndex(1);
    // The kind is still set to the points' own symbol, but the midpoint setting overrides it, so
    // the missing layer blocks the form again.
    EXPECT_FALSE(form.SetsOwnSymbol());
    EXPECT_FALSE(form.rgKind->isEnabled());
    EXPECT_TRUE(form.chkAutoRotate->isEnabled());
    EXPECT_EQ(Info(form), "Nincs jelkulcsot fogadó réteg.");
    EXPECT_FALSE(form.btnOK->isEnabled());
}
} // namespace
