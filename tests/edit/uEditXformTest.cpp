/*
 * Drives the edit tools through simulated clicks, keys and host answers, with snapping off, and
 * checks the effect on the document. With a selection an operation runs through XformPhase: 1
 * waits for the base point, 2 takes the mouse or a typed number; some tests set both directly and
 * read only XformParams. Where nothing is selected, tool 9 instead turns the clicked symbol live,
 * until a second click keeps the angle or Esc or the right button restores it.
 */
#include "edit/EditFixture.h"

#include <numbers>

namespace {

class EditXform : public EditFixture {
protected:
    EditXform() { Tools.SnapOn = false; }
    TPt Polar(double r, double deg) const {
        return {r * std::cos(deg * std::numbers::pi / 180), r * std::sin(deg * std::numbers::pi / 180)};
    }
};

TEST_F(EditXform, RotationAngleFromMouseAndReference) {
    struct TCase {
        double RefDeg;   // NAN: no reference
        double MouseDeg; // the mouse direction from the base
        double Angle;
    };
    // With a reference the angle is 120 - 30 = 90. Without one it is measured from the x axis and
    // brought within half a turn either way, so 200 becomes 200 - 360 = -160.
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
    // The typed 45° is the new direction, not the turn: the line rotates by 45 - ref, about 15°.
    // Using the measured ref instead of 30 allows the tight tolerance.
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
        // Set in both rounds: without the flag it must be ignored, giving 2.5 and not 2.5 / 5 =
        // 0.5; with it the factor is 10 / 5 = 2.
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
    // The axis is x = 0, the square's left side, so the copy spans x from -10 to 0 and the corners
    // (0, 0) and (0, 10) map onto themselves.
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

namespace {

// The document owns the symbol; Sym only points to it. It starts at 10°, an angle none of the
// moves produces, so a restored angle can be told from a new one.
class EditObjectRotation : public EditFixture {
protected:
    TSymbolEnt* Sym = nullptr;
    EditObjectRotation() {
        Tools.SnapOn = false;
        auto s = std::make_unique<TSymbolEnt>();
        s->Angle = 10;
        Sym = static_cast<TSymbolEnt*>(Doc.AddObject(std::move(s)));
    }
    void Move(TPt p, int32_t shift = 0) { Tools.MouseMove(shift, Sx(p), Sy(p)); }
};

TEST_F(EditObjectRotation, FollowsPointSideOrMouse) {
    AddPoint(Doc, {30, 30});
    AddSquare(Doc, {60, -40}, 80); // its left side runs from (60, -40) up to (60, 40)
    struct TCase {
        const char* Name;
        TPt Mouse;
        int32_t Shift;
        double Angle;
        const char* PromptStart;
    };
    // The side cases take the side's own direction, starting from the end nearer the mouse, and
    // not the bearing from the symbol. In the last case 143.13 / 15 is 9.54, which rounds to 10
    // steps, 150°.
    const TCase cases[] = {
        {"towards a point", {31, 31}, 0, 45, "Forgatás: 45° – a pont irányába"},
        {"a side, from its nearer lower end", {60, -20}, 0, 90, "Forgatás: 90° – a szakasszal"},
        {"a side, from its nearer upper end", {60, 20}, 0, 270, "Forgatás: 270° – a szakasszal"},
        {"the mouse", {-40, 30}, 0, 143.13010235415598, "Forgatás: 143.1° – kattintás"},
        {"the mouse in 15° steps", {-40, 30}, 1, 150, "Forgatás: 150° – kattintás"},
    };
    Tools.SetTool(9);
    ClickAt({0, 0});
    ASSERT_TRUE(Tools.IsRotatingObject());
    EXPECT_TRUE(Sym->Selected);
    EXPECT_EQ(Doc.UndoCaption(), "Elforgatás");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Move(c.Mouse, c.Shift);
        EXPECT_NEAR(Sym->Angle, c.Angle, 1e-9);
        // (31, 31) and the point (30, 30) both lie at 45°, so only the prompt shows that the point
        // was followed.
        EXPECT_EQ(Host.Prompts().back().rfind(c.PromptStart, 0), 0u) << Host.Prompts().back();
    }
    // Close to the symbol nothing changes.
    Move({2, 2});
    EXPECT_NEAR(Sym->Angle, 150, 1e-9);
    // The closing click keeps the last angle: measured from its own place it would give 45°.
    ClickAt({2, 2});
    EXPECT_FALSE(Tools.IsRotatingObject());
    EXPECT_NEAR(Sym->Angle, 150, 1e-9);
    EXPECT_FALSE(Sym->Selected);
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
    EXPECT_EQ(Host.Prompts().back(),
              "Elforgatás kész. Következő felirat / jelkulcs kattintással; Esc: vége.");
}

TEST_F(EditObjectRotation, EscAndRightButtonRestoreTheAngleWithoutAStep) {
    for (bool esc : {true, false}) {
        SCOPED_TRACE(esc);
        Tools.SetTool(9);
        ClickAt({0, 0});
        Move({0, 40});
        EXPECT_NEAR(Sym->Angle, 90, 1e-9);
        if (esc)
            Tools.KeyDown(27, 0);
        else
            Tools.MouseDown(1, 0, Sx({0, 40}), Sy({0, 40}));
        EXPECT_FALSE(Tools.IsRotatingObject());
        EXPECT_DOUBLE_EQ(Sym->Angle, 10);
        EXPECT_FALSE(Sym->Selected);
        // The first click already pushed the undo step, so cancelling has to take that back as
        // well.
        EXPECT_FALSE(Doc.CanUndo());
        EXPECT_EQ(Tools.XformPhase, 0);
    }
}

TEST_F(EditObjectRotation, AnUndoMeanwhileLeavesTheStepsAlone) {
    // An older step, then the rotation's own one, which the host's undo takes back.
    Doc.PushUndo("Pont", false);
    Tools.SetTool(9);
    ClickAt({0, 0});
    Move({0, 40});
    Doc.Undo();
    // The rotation's own step is already gone, so Esc must neither remove the older one nor clear
    // the redo list.
    Tools.KeyDown(27, 0);
    EXPECT_FALSE(Tools.IsRotatingObject());
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
    EXPECT_EQ(Doc.UndoCaption(), "Pont");
    EXPECT_EQ(Doc.RedoCaption(), "Elforgatás");
}

TEST_F(EditObjectRotation, RotationPreviewAlignsWithASideUnderTheMouse) {
    TPolyEnt* line = AddLine(Doc, {10, 0}, {20, 0});
    line->SetSelected(true);
    AddPoly(Doc, okPolyline, {{-40, 60}, {40, 20}}); // a side of direction -26.57° (or 153.43°)
    struct TCase {
        TPt Mouse;
        double Angle;
    };
    // From the base the mouse lies at 90° and 56.3°: the side direction within 90° of it.
    const TCase cases[] = {{{0, 40}, 153.43494882292202}, {{20, 30}, -26.565051177077986}};
    // From 90° the directions 153.43° and -26.57° are 63.4° and 116.6° away; from 56.3° they are
    // 97.1° and 82.9° away, so the choice flips.
    for (const TCase& c : cases) {
        Tools.SetTool(9);
        Tools.XformBase = {0, 0};
        Tools.XformPhase = 2;
        MouseAt(c.Mouse);
        TAffine t;
        std::string d;
        ASSERT_TRUE(Tools.XformParams(t, d));
        EXPECT_NEAR(Tools.XformValue, c.Angle, 1e-9);
    }
}

} // namespace
