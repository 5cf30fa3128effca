// The opening command through the main window: "Nyílászáró..." chooses tool 46 and opens its window;
// clicks and mouse moves on the map control pick the wall and place openings, each one undo step,
// with Esc releasing the wall before it ends the command.
#include "app/MainMapPickFixture.h"

#include "construct/fOpening.h"
#include "edit/uOpeningMark.h"
#include "support/FloorPlan.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Places doors and windows into the walls of a small floor plan and checks the tool, its window
// and the map together. A click near a wall face locks the wall and gives the window its face; the
// distance then comes from the mouse or from typing, and a click, Enter or the button creates the
// polygon. Without chaining, a placement releases the wall again. SetUp builds the layers and the
// plan, activates the map and sets the view, on which all mouse positions depend.
class MainOpeningTest : public MainMapPickTest {
protected:
    void SetUp() override {
        MainMapPickTest::SetUp();
        // The remembered dialog settings are shared by the tests, so they are reset to keep one
        // test's checkboxes from reaching the next.
        OpeningDialogMemory() = TOpeningDialogMemory();
        AddFloorPlanLayers(*Map->Template);
        for (int32_t l : {30, 31, 32}) Map->Template->LayerByNo(l)->vertexLayer = 8;
        AddFloorPlan(*Map, 8);
        Form->SetActiveMap(Map);
        // 2.8 is the middle of the south face, which runs from x = 0.3 to 5.3.
        View({2.8, 2.3}, 50);
    }
    // Null when no window is open, since qobject_cast passes null through. Tests ask again after
    // each step that may close the window instead of keeping the pointer.
    TOpeningForm* Window() const { return qobject_cast<TOpeningForm*>(Form->FOpeningForm.data()); }
    void MoveTo(TPt p) {
        const TScreenPt s = Form->FViewport->MapToScreen(p);
        Form->MapMouseMove(nullptr, 0, int(std::lround(s.X)), int(std::lround(s.Y)));
    }
    // Openings are recognised by layer number alone, so any other polygon on layer 30 or above
    // would be counted too.
    std::vector<TPolyEnt*> Openings() const {
        std::vector<TPolyEnt*> r;
        for (TPolyEnt* p : All<TPolyEnt>())
            if (p->Layer >= 30) r.push_back(p);
        return r;
    }
    TPtArray Corners(const TPolyEnt* p) const { return Map->RingCoords(p, 0); }
    // Corners are compared pairwise, so the starting corner and the direction matter as well. A
    // failed size check leaves only this helper, before the loop can index past the end.
    static void ExpectCorners(const TPtArray& actual, const TPtArray& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].X, expected[i].X, 1e-6) << i;
            EXPECT_NEAR(actual[i].Y, expected[i].Y, 1e-6) << i;
        }
    }
};

TEST_F(MainOpeningTest, TheMouseSlidesADoorAlongTheWallAndAClickPlacesIt) {
    Trigger("acCondoOpening");
    EXPECT_EQ(Form->Action("acCondoOpening")->text().toStdString(), "Nyílászáró...");
    EXPECT_EQ(Form->Action("acCondoStair")->text().toStdString(), "Lépcső...");
    EXPECT_EQ(Form->FTools->Tool, 46);
    TOpeningForm* f = Window();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(Form->FTools->OpeningMousePlacement);
    ClickAt({1, 0.31}); // the room's south face
    ASSERT_TRUE(Form->FTools->OpeningWallLocked);
    EXPECT_TRUE(f->HasFace);
    EXPECT_EQ(Status(),
              "Nyílászáró: mozgassa az egeret a falsíkon, kattintás: elhelyezés; Esc: másik falsík.");
    // 2.35 m from the corner: the near edge 0.45 before, in 5 cm steps.
    MoveTo({0.3 + 2.35, 0.5});
    // The door is 0.9 wide and centred on the mouse: 2.35 - 0.45 = 1.9. The mouse is 0.2 off the
    // face, which does not matter here.
    EXPECT_EQ(f->edDist->text().toStdString(), "1.9");
    EXPECT_TRUE(OpeningMarkOf(*Form->FTools).On);
    EXPECT_FALSE(Form->FTools->GuideSegments.empty());
    const size_t points = All<TMapPoint>().size();
    ClickAt({0.3 + 2.35, 0.5});
    const std::vector<TPolyEnt*> placed = Openings();
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->Layer, 30);
    // The near edge is at 0.3 + 1.9 = 2.2 and the far one at 2.2 + 0.9 = 3.1; the depth is the
    // wall, from y = 0.3 to 0.
    ExpectCorners(Corners(placed[0]), {{2.2, 0.3}, {3.1, 0.3}, {3.1, 0}, {2.2, 0}});
    EXPECT_EQ(All<TMapPoint>().size(), points + 4);
    EXPECT_EQ(Map->GetFieldValue(placed[0], "TIPUS"), "");
    EXPECT_EQ(Map->UndoCaption(), "Nyílászáró");
    EXPECT_EQ(Status(),
              "Nyílászáró: Ajtók elhelyezve (4 új pont). Következő: kattintás a falsíkra; Esc: a parancs "
              "vége.");
    // Without chaining the wall is released for the next one.
    EXPECT_FALSE(Form->FTools->OpeningWallLocked);
    EXPECT_FALSE(f->HasFace);
    EXPECT_FALSE(OpeningMarkOf(*Form->FTools).On);
    EXPECT_EQ(Form->FTools->Tool, 46);
}

TEST_F(MainOpeningTest, TypedDistancesChainAlongOneWallReusingItsPoints) {
    Trigger("acCondoOpening");
    TOpeningForm* f = Window();
    ASSERT_NE(f, nullptr);
    // Takes effect at once: the mouse no longer sets the distance, so the typed one stands.
    f->chkSlide->setChecked(false);
    EXPECT_FALSE(Form->FTools->OpeningMousePlacement);
    f->chkNext->setChecked(true);
    AddPoint(5.3 + 0.00005, 0); // within 0.1 mm of the first opening's outer corner
    ClickAt({4.8, 0.31});       // near the face's east corner: distances run westwards from it
    ASSERT_TRUE(f->HasFace);
    EXPECT_EQ(Status(), "Nyílászáró: adja meg a távolságot, Enter: elhelyezés; Esc: másik falsík.");
    f->edDist->setText("0");
    const size_t points = All<TMapPoint>().size();
    Key(13);
    ASSERT_EQ(Openings().size(), 1u);
    // Distance 0 starts at the room corner, 5.3, and runs west to 4.4. The last corner keeps the x
    // of the point added above, 5.30005: an existing point is reused where it lies, not moved.
    ExpectCorners(Corners(Openings()[0]), {{5.3, 0.3}, {4.4, 0.3}, {4.4, 0}, {5.30005, 0}});
    // Two of the four corners already had points, so only the two at x = 4.4 are new.
    EXPECT_EQ(All<TMapPoint>().size(), points + 2);
    EXPECT_EQ(Status(), "Nyílászáró: Ajtók elhelyezve (2 új pont). Következő ugyanezen a falsíkon, az előző "
                        "végétől; Esc: másik falsík.");
    // The wall stays; the next distance counts from the end of the first opening.
    EXPECT_TRUE(Form->FTools->OpeningWallLocked);
    // The typed 0 plus the width 0.9.
    EXPECT_NEAR(f->ChainOffset(), 0.9, 1e-9);
    f->edDist->setText("0.5");
    f->btnPlace->click();
    ASSERT_EQ(Openings().size(), 2u);
    // The typed 0.5 counts from the chain offset: 0.9 + 0.5 = 1.4, so the opening runs from 5.3 -
    // 1.4 = 3.9 to 3.
    ExpectCorners(Corners(Openings()[1]), {{3.9, 0.3}, {3, 0.3}, {3, 0}, {3.9, 0}});
    EXPECT_EQ(All<TMapPoint>().size(), points + 6);
    EXPECT_TRUE(Form->FTools->OpeningWallLocked);
    // Each opening was one undo step.
    Trigger("acUndo");
    // One undo takes away the second opening with its four points and leaves the first with its
    // two.
    EXPECT_EQ(Openings().size(), 1u);
    EXPECT_EQ(All<TMapPoint>().size(), points + 2);
}

TEST_F(MainOpeningTest, EscReleasesTheWallThenEndsTheCommand) {
    Trigger("acCondoOpening");
    ClickAt({1, 0.31});
    ASSERT_TRUE(Form->FTools->OpeningWallLocked);
    Key(27);
    EXPECT_FALSE(Form->FTools->OpeningWallLocked);
    EXPECT_EQ(Form->FTools->Tool, 46);
    ASSERT_NE(Window(), nullptr);
    // The window stays open after the first Esc and only loses its face.
    EXPECT_FALSE(Window()->HasFace);
    EXPECT_EQ(Status(), "Nyílászáró: kattintson a falsíkra; Esc: a parancs vége.");
    Key(27);
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(MainOpeningTest, ClosingTheWindowEndsTheTool) {
    Trigger("acCondoOpening");
    ASSERT_NE(Window(), nullptr);
    Window()->btnClose->click();
    // Closing the window and ending the tool go together, in either direction: Esc on the tool
    // closes the window too.
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Form->FTools->Tool, 0);
    // Choosing the tool again opens a new window.
    Trigger("acCondoOpening");
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(Window()->isVisible());
}

TEST_F(MainOpeningTest, AnEmptyTypeStaysEmptyWhateverTheRulesFill) {
    TTableDef* table = Map->Template->TableByName("NYILASZARO");
    auto rule = std::make_unique<TAutoRule>();
    rule->field = "TIPUS";
    rule->value = "ablak";
    // The template takes ownership of the rule, which has to be in place before the first opening
    // is made.
    table->Autos.push_back(std::move(rule));
    Trigger("acCondoOpening");
    TOpeningForm* f = Window();
    ASSERT_NE(f, nullptr);
    // The entries carry layer numbers as data, so the type is found by layer and not by its place
    // in the list.
    f->cbType->setCurrentIndex(f->cbType->findData(31));
    for (int kind : {0, 5}) { // "(jelölés nélkül)", then "középen billenő"
        f->cbKind->setCurrentIndex(kind);
        // The wall is picked again in each round, because the placement before it released the
        // wall.
        ClickAt({1, 0.31});
        ASSERT_TRUE(f->HasFace);
        f->btnPlace->click();
    }
    const std::vector<TPolyEnt*> placed = Openings();
    ASSERT_EQ(placed.size(), 2u);
    // The empty choice has to win over the rule, which would otherwise write "ablak" here.
    EXPECT_EQ(Map->GetFieldValue(placed[0], "TIPUS"), "");
    EXPECT_EQ(Map->GetFieldValue(placed[1], "TIPUS"), "középen billenő");
    // The rule does fill a polygon of the layer made otherwise.
    TPolyEnt* other = AddPoly(okPolygon, {{10, 10}, {11, 10}, {11, 11}}, 31);
    Map->ApplyLayerDefaults(other);
    Map->AfterObjectChanged(other, false);
    EXPECT_EQ(Map->GetFieldValue(other, "TIPUS"), "ablak");
}

TEST_F(MainOpeningTest, AFailedComputationLeavesTheMapAlone) {
    Trigger("acCondoOpening");
    TOpeningForm* f = Window();
    ASSERT_NE(f, nullptr);
    f->chkSlide->setChecked(false);
    ClickAt({1, 0.31});
    // 4.5 + 0.9 = 5.4, so the far edge would pass the end of the face by 0.4.
    f->edDist->setText("4.5"); // 0.9 wide: beyond the 5 m face
    EXPECT_FALSE(f->btnPlace->isEnabled());
    const size_t objects = Map->Objects.size();
    // Enter does not go through the disabled button, so this path has to refuse by itself; the
    // status then repeats the window's message.
    Key(13);
    EXPECT_EQ(Map->Objects.size(), objects);
    EXPECT_EQ(Status(), "Nyílászáró: " + f->lblInfo->text().toStdString());
    EXPECT_NE(Status().find("kilóg a falsíkból"), std::string::npos);
}

TEST_F(MainOpeningTest, TheWindowFollowsTheActiveMap) {
    Trigger("acCondoOpening");
    ClickAt({1, 0.31});
    ASSERT_NE(Window(), nullptr);
    auto second = std::make_unique<TMapDoc>();
    second->NewFromTemplate(nullptr);
    // The plain pointer is taken before the move hands ownership to the form.
    TMapDoc* other = second.get();
    Form->RegisterOpenedMap(std::move(second));
    ASSERT_NE(Window(), nullptr);
    // Registering the map also makes it active, and the open window switches to it, dropping the
    // face picked on the old map.
    EXPECT_EQ(Window()->Doc, other);
    EXPECT_FALSE(Window()->HasFace);
    // A map made without a template offers no opening types.
    EXPECT_EQ(Window()->cbType->count(), 0);
    // With no active map the window closes instead of staying open empty.
    Form->SetActiveMap(nullptr);
    EXPECT_EQ(Window(), nullptr);
}

} // namespace
