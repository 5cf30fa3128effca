/*
 * Drives the tool that cuts an inner ring into polygons (37) and the one that takes it out (38),
 * after checking the ring geometry routines on their own. The tests put corners straight into
 * Tools.Vertices and call FinishStep, or click inside a hole, then read the result from the
 * polygon's Rings, the document's objects and undo stack, and the prompts and questions recorded
 * by Host. Rings hold point ids, so the tests also follow what becomes of the corner points. A
 * refused step must leave the document alone and keep the entered vertices.
 */
#include "edit/EditFixture.h"
#include "edit/uModify.h"

#include <string>
#include <vector>

namespace {

class EditRings : public EditFixture {
protected:
    void SetUp() override {
        // Parcels go on layer 1, whose vertexLayer sends the corner points of a new ring to layer
        // 2, so a test can tell where they were put.
        AddLayer(Doc, 1).vertexLayer = 2;
        AddLayer(Doc, 2).geometry = lgPoint;
        Tools.SetTool(37);
        Host.Clear();
    }
    // Replaces the vertices without any mouse event, so neither snapping nor picking can shift a
    // corner. The caller still has to run FinishStep.
    void Enter(std::initializer_list<TPt> corners) {
        Tools.Vertices.clear();
        for (TPt c : corners) Tools.Vertices.push_back({c.X, c.Y});
    }
    // The hole of a 100 x 100 parcel centred on the origin, as the parcel's ring 1.
    TPolyEnt* ParcelWithHole(TPt lo, double side) {
        TPolyEnt* parcel = AddSquare(Doc, {-50, -50}, 100, 1);
        Tools.SetTool(37);
        Enter({lo, {lo.X + side, lo.Y}, {lo.X + side, lo.Y + side}, {lo.X, lo.Y + side}});
        Tools.FinishStep();
        // EXPECT, because an ASSERT cannot leave a function that returns a value.
        EXPECT_EQ(parcel->Rings.size(), 2u);
        // The step that cut the hole is dropped, so a later CanUndo or UndoCaption speaks for the
        // step under test.
        Doc.ClearUndoRedo();
        Host.Clear();
        return parcel;
    }
};

TEST(RingRoutines, DistancesAndSimplicity) {
    // The ends lie about 7.07 from the other segment, so zero comes out only if the crossing at
    // (5, 5) itself is detected.
    EXPECT_EQ(SegSegDistance({0, 0}, {10, 10}, {0, 10}, {10, 0}), 0); // a proper crossing
    EXPECT_DOUBLE_EQ(SegSegDistance({0, 0}, {10, 0}, {0, 1}, {10, 1}), 1);
    EXPECT_DOUBLE_EQ(SegSegDistance({0, 0}, {10, 0}, {10, 0}, {10, 5}), 0); // touching ends
    EXPECT_DOUBLE_EQ(SegSegDistance({0, 0}, {10, 0}, {12, 0}, {20, 0}), 2); // collinear, apart

    struct TCase {
        const char* Name;
        TPtArray Ring;
        bool Simple;
    };
    // The last ring has no true crossing: its corner (2, 0.00001) stops just above the edge from
    // (0, 0) to (4, 0), and that near contact is enough to make it not simple.
    const TCase cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        {"bow-tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}, false},
        {"two points", {{0, 0}, {1, 0}}, false},
        {"spike back onto an edge", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 0.00001}, {0, 4}}, false},
    };
    for (const TCase& c : cases) EXPECT_EQ(RingIsSimple(c.Ring), c.Simple) << c.Name;

    // A gap of 0.00005 counts as touching and one of 0.001 does not, so the tolerance lies
    // somewhere between them.
    EXPECT_TRUE(RingsTouch({{0, 0}, {2, 0}, {2, 2}}, {{2.00005, 0}, {3, 0}, {3, 3}}));
    EXPECT_FALSE(RingsTouch({{0, 0}, {2, 0}, {2, 2}}, {{2.001, 0}, {3, 0}, {3, 3}}));
}

TEST_F(EditRings, AHoleIsStoredCounterClockwiseOnNewVertexPoints) {
    for (const bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clicked clockwise" : "clicked counter-clockwise");
        Reset();
        Host.Clear();
        TPolyEnt* parcel = AddSquare(Doc, {-50, -50}, 100, 1);
        const size_t before = Doc.Objects.size();
        if (clockwise)
            Enter({{-10, -10}, {-10, 10}, {10, 10}, {10, -10}});
        else
            Enter({{-10, -10}, {10, -10}, {10, 10}, {-10, 10}});
        Tools.FinishStep();
        ASSERT_EQ(parcel->Rings.size(), 2u);
        // Positive area means counter-clockwise; clicks made clockwise would give a negative value
        // if they were stored as entered.
        EXPECT_GT(PolygonArea(Doc.RingCoords(parcel, 1)), 0);
        for (int32_t id : parcel->Rings[1]) EXPECT_EQ(Doc.FindPointById(id)->Layer, 2);
        EXPECT_EQ(Doc.Objects.size(), before + 4);
        EXPECT_EQ(LastPrompt(), "Belső gyűrű hozzáadva 1 poligonhoz.");
        EXPECT_EQ(Doc.UndoCaption(), "Belső gyűrű hozzáadása");
        EXPECT_EQ(Doc.UndoStack.size(), 1u);
        EXPECT_TRUE(Tools.Vertices.empty());
        EXPECT_TRUE(parcel->Selected);
        Doc.Undo();
        EXPECT_EQ(Doc.Objects.size(), before);
    }
}

TEST_F(EditRings, RefusalsKeepTheVerticesAndLeaveNoStep) {
    const std::string fix = " – javítsa (Backspace) vagy Esc.";
    const std::string selfCrossing =
        "A belső gyűrű önmetsző vagy elfajuló – javítsa (Backspace: az utolsó töréspont törlése) vagy Esc.";
    struct TCase {
        const char* Name;
        std::vector<TPt> Hole;
        std::string Prompt;
        double Dx = 0; // 100: in the U-shaped parcel
    };
    // The bow-tie and the collinear clicks sit between -30 and -20, clear of the hole around the
    // origin, so their own shape is what gets them refused.
    const TCase cases[] = {
        {"two vertices", {{0, 0}, {5, 0}}, "A belső gyűrűhöz legalább 3 töréspont kell."},
        {"a corner 0.00005 from the boundary",
         {{-10, -10}, {49.99995, -10}, {10, 10}},
         "A belső gyűrű nincs (nem zárolt rétegen lévő) poligon belsejében" + fix},
        {"an edge across the notch",
         {{5, 20}, {25, 20}, {25, 25}, {5, 25}},
         "Nem hozható létre: a belső gyűrű érinti a poligon külső határát" + fix,
         100},
        {"inside the hole",
         {{-2, -2}, {2, -2}, {2, 2}},
         "Nem hozható létre: a belső gyűrű egy meglévő belső "
         "gyűrűben (a poligonon kívül) van" +
             fix},
        {"around the hole",
         {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}},
         "Nem hozható létre: a belső gyűrű egy meglévő belső gyűrűt tartalmaz" + fix},
        {"crossing the hole",
         {{0, 0}, {20, 0}, {20, 20}},
         "Nem hozható létre: a belső gyűrű metsz / érint egy "
         "meglévő belső gyűrűt" +
             fix},
        {"bow-tie", {{-30, -30}, {-20, -20}, {-20, -30}, {-30, -20}}, selfCrossing},
        {"three collinear clicks", {{-30, -30}, {-25, -30}, {-20, -30}}, selfCrossing},
    };
    // A square parcel with a hole around the origin, and a U-shaped parcel apart from it.
    ParcelWithHole({-5, -5}, 10);
    // The notch runs from x = 110 to 120 above y = 10. Shifted by 100, the ring of the third case
    // has corners at x = 105 and 125, one pair in each arm, so testing corners alone would accept
    // it; its edges have to be checked against the boundary.
    AddPoly(Doc, okPolygon,
            {{100, 0}, {130, 0}, {130, 30}, {120, 30}, {120, 10}, {110, 10}, {110, 30}, {100, 30}}, 1);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A refusal keeps its vertices, so they would otherwise run into the next case.
        Tools.Vertices.clear();
        for (TPt p : c.Hole) Tools.Vertices.push_back({p.X + c.Dx, p.Y});
        const size_t objects = Doc.Objects.size(), vertices = Tools.Vertices.size();
        Tools.FinishStep();
        EXPECT_EQ(LastPrompt(), c.Prompt);
        EXPECT_EQ(Tools.Vertices.size(), vertices);
        EXPECT_EQ(Doc.Objects.size(), objects);
        EXPECT_FALSE(Doc.CanUndo());
    }
}

TEST_F(EditRings, OverlappingPolygonsTakeTheSelectedOneOrTheMenusChoice) {
    TPolyEnt* a = AddSquare(Doc, {-50, -50}, 100, 1);
    TPolyEnt* b = AddSquare(Doc, {-40, -40}, 100, 1);
    const TPt hole[] = {{-10, -10}, {10, -10}, {10, 10}};
    auto enter = [&] { Enter({hole[0], hole[1], hole[2]}); };

    b->SetSelected(true);
    enter();
    Tools.FinishStep();
    EXPECT_EQ(a->Rings.size(), 1u);
    EXPECT_EQ(b->Rings.size(), 2u);
    EXPECT_EQ(Host.Count("OnChooseItem"), 0);
    // Kept by id because the undo may replace the objects; the pointers are looked up again below.
    const int32_t aId = a->Id, bId = b->Id;
    Doc.Undo();
    a = static_cast<TPolyEnt*>(Doc.FindById(aId));
    b = static_cast<TPolyEnt*>(Doc.FindById(bId));
    // A selection left over would decide the target again and keep the menu from opening.
    Doc.ClearSelection();

    // Choices count from 0: the two polygons, then both at once (2), then cancel (3).
    Host.MenuChoice = 3; // "Mégsem"
    enter();
    Tools.FinishStep();
    ASSERT_EQ(Host.Count("OnChooseItem"), 1);
    EXPECT_EQ(Host.Last("OnChooseItem")->Text, "Belső gyűrű hozzáadása:");
    EXPECT_EQ(Host.Last("OnChooseItem")->Objects, (TEditObjList{a, b}));
    EXPECT_EQ(LastPrompt(),
              "Belső gyűrű hozzáadása: mégsem (a töréspontok megmaradtak; Enter: újra, Esc: elvetés).");
    EXPECT_EQ(Tools.Vertices.size(), 3u);
    EXPECT_FALSE(Doc.CanUndo());

    Host.MenuChoice = 2; // "Mindegyik (2)"
    // The corners are not entered again: the three vertices kept by the cancelled menu are used.
    Tools.FinishStep();
    ASSERT_EQ(a->Rings.size(), 2u);
    ASSERT_EQ(b->Rings.size(), 2u);
    // Both polygons name the same point ids, so the corners exist once and are shared.
    EXPECT_EQ(a->Rings[1], b->Rings[1]);
    EXPECT_EQ(LastPrompt(), "Belső gyűrű hozzáadva 2 poligonhoz.");
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
}

TEST_F(EditRings, RemovingAHoleOffersItsFreedPoints) {
    struct TCase {
        const char* Name;
        bool Shared, Answer;
        std::string Prompt;
    };
    const TCase cases[] = {
        {"yes", false, true, "Belső gyűrű eltávolítva 1 poligonból, 4 töréspont törölve."},
        {"no", false, false, "Belső gyűrű eltávolítva 1 poligonból."},
        {"shared by two, both chosen", true, true,
         "Belső gyűrű eltávolítva 2 poligonból, 4 töréspont törölve."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        TPolyEnt* parcel = ParcelWithHole({-5, -5}, 10);
        TPolyEnt* other = nullptr;
        if (c.Shared) {
            other = AddSquare(Doc, {-40, -40}, 100, 1);
            // The second square gets the same ids, so the four points are free once both polygons
            // lose the ring. Choice 2 below takes both; without this square no menu opens.
            other->Rings.push_back(parcel->Rings[1]);
        }
        const TIdArray holePoints = parcel->Rings[1];
        Tools.SetTool(38);
        Host.Clear();
        Host.ConfirmAnswer = c.Answer;
        Host.MenuChoice = 2;
        ClickAt({0, 0});
        ASSERT_EQ(Host.Count("OnConfirm"), 1);
        EXPECT_EQ(Host.Last("OnConfirm")->Text,
                  "A belső gyűrű 4 töréspontját más objektum nem használja.\rEzeket a pontokat is törli?");
        EXPECT_EQ(Host.Count("OnChooseItem"), c.Shared ? 1 : 0);
        EXPECT_EQ(parcel->Rings.size(), 1u);
        if (other) {
            EXPECT_EQ(other->Rings.size(), 1u);
        }
        for (int32_t id : holePoints) EXPECT_EQ(Doc.FindPointById(id) != nullptr, !c.Answer);
        EXPECT_EQ(LastPrompt(), c.Prompt);
        EXPECT_EQ(Doc.UndoCaption(), "Belső gyűrű eltávolítása");
        Doc.Undo();
        for (int32_t id : holePoints) EXPECT_NE(Doc.FindPointById(id), nullptr);
    }
}

TEST_F(EditRings, HolesOfLockedLayersAreNotOffered) {
    ParcelWithHole({-5, -5}, 10);
    Doc.Template->LayerByNo(1)->locked = true;
    Tools.SetTool(38);
    ClickAt({0, 0});
    EXPECT_EQ(LastPrompt(),
              "Itt nincs (nem zárolt rétegen lévő) poligon belső gyűrűje – a lyuk belsejébe kattintson.");
    EXPECT_FALSE(Doc.CanUndo());
    Tools.SetTool(37);
    // The triangle lies inside the parcel and clear of its hole, so the lock is what turns it
    // away.
    Enter({{20, 20}, {30, 20}, {30, 30}});
    Tools.FinishStep();
    EXPECT_EQ(
        LastPrompt(),
        "A belső gyűrű nincs (nem zárolt rétegen lévő) poligon belsejében – javítsa (Backspace) vagy Esc.");
}

} // namespace
