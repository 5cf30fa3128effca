#include "edit/EditFixture.h"

#include <numbers>

namespace {

class EditXform : public EditFixture {
protected:
    EditXform() { Tools.SnapOn = false; }
    TPt Polar(double r, double deg) const {
        return {r * std::cos(deg * std::numbers::pi / 180), r * std::sin(deg * std::numbers::pi / 180)};
    }
    TPt At(int32_t id) const {
        const TMapPoint* p = Doc.FindPointById(id);
        return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
    }
};

TEST_F(EditXform, RotationAngleFromMouseAndReference) {
    struct TCase {
        double RefDeg;   // NAN: no reference
        double MouseDeg; // the mouse direction from the base
        double Angle;
    };
    const TCase cases[] = {{30, 120, 90}, {NAN, 200, -160}, {NAN, 45, 45}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.MouseDeg);
        Tools.SetTool(9);
        Tools.XformBase = {0, 0};
        Tools.XformPhase = 2;
        Tools.XformRefSet = !std::isnan(c.RefDeg);
        Tools.XformRef = Tools.XformRefSet ? c.RefDeg : 0;
        MouseAt(Polar(50, c.MouseDeg));
        TAffine t;
        std::string d;
        ASSERT_TRUE(Tools.XformParams(t, d));
        EXPECT_NEAR(Tools.XformValue, c.Angle, 0.2);
    }
}

TEST_F(EditXform, TypedDirectionAgainstAReference) {
    TPolyEnt* line = AddLine(Doc, {10, 0}, {20, 0});
    line->SetSelected(true);
    Tools.SetTool(9);
    EXPECT_EQ(Tools.XformPhase, 1);
    ClickAt({0, 0});
    Tools.KeyDown('R', 0);
    ClickAt(Polar(50, 30)); // a reference direction of 30°
    ClickAt(Polar(50, 30) + Polar(20, 30));
    ASSERT_EQ(Tools.XformPhase, 2);
    MouseAt(Polar(50, 60));
    Tools.MouseMove(0, Sx(Polar(50, 60)), Sy(Polar(50, 60)));
    const double ref = Tools.XformRef; // 30° within the pixel rounding of the clicks
    EXPECT_NEAR(ref, 30, 1.5);
    Host.NumberAnswer = 45;
    Tools.FinishStep();
    ASSERT_EQ(Host.Last("OnAskNumber")->Text.find("Elforgatás|Az új irány"), 0u);
    ExpectPt(At(line->Rings[0][0]), Polar(10, 45 - ref), 1e-9);
    EXPECT_EQ(Tools.XformPhase, 2); // the rotation continues
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
}

TEST_F(EditXform, ScaleFactorFromDistance) {
    View.Zoom = 10; // 2.5 units are 25 pixels
    for (bool withRef : {false, true}) {
        SCOPED_TRACE(withRef);
        Tools.SetTool(49);
        Tools.XformBase = {0, 0};
        Tools.XformPhase = 2;
        Tools.XformRefSet = withRef;
        Tools.XformRef = 5;
        MouseAt(withRef ? TPt{10, 0} : TPt{2.5, 0});
        TAffine t;
        std::string d;
        ASSERT_TRUE(Tools.XformParams(t, d));
        EXPECT_NEAR(Tools.XformValue, withRef ? 2 : 2.5, 1e-9);
    }
}

TEST_F(EditXform, MirroredCopyIsSelectedAndMerged) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10);
    sq->SetSelected(true);
    Host.ChoiceAnswer = 1;
    Tools.SetTool(48);
    ClickAt({0, -10});
    ClickAt({0, 10});
    ASSERT_EQ(Doc.UndoCaption(), "Tükrözött másolat");
    EXPECT_FALSE(sq->Selected);
    std::vector<TPolyEnt*> polys;
    for (const auto& o : Doc.Objects)
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get())) polys.push_back(p);
    ASSERT_EQ(polys.size(), 2u);
    EXPECT_TRUE(polys[1]->Selected);
    // The corners on the axis were merged into the originals.
    EXPECT_EQ(polys[1]->Rings[0].size(), 4u);
    int32_t sharedCorners = 0;
    for (int32_t id : polys[1]->Rings[0]) sharedCorners += sq->HasPoint(id);
    EXPECT_EQ(sharedCorners, 2);
    EXPECT_EQ(Tools.XformPhase, 0);
}

} // namespace
