#include "edit/EditFixture.h"

#include <algorithm>

namespace {
constexpr int32_t Left = 0, Right = 1, Middle = 2;
constexpr int32_t Ctrl = 4;

class EditDispatch : public EditFixture {
protected:
    EditDispatch() {
        AddLayer(Doc, 1);
        Doc.ActiveLayer = 1;
        View.Scale = 1000;
    }
    void Click(TPt p, int32_t button = Left) {
        Tools.MouseDown(button, 0, Sx(p), Sy(p));
        Tools.MouseUp(button, 0, Sx(p), Sy(p));
    }
    TTextEnt* AddText(TPt p) {
        auto t = std::make_unique<TTextEnt>();
        t->Text = "HRSZ 12";
        t->X = p.X;
        t->Y = p.Y;
        t->Layer = 1;
        return static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    }
    TSymbolEnt* AddSymbol(TPt p, double angle) {
        auto s = std::make_unique<TSymbolEnt>();
        s->X = p.X;
        s->Y = p.Y;
        s->Angle = angle;
        s->Layer = 1;
        return static_cast<TSymbolEnt*>(Doc.AddObject(std::move(s)));
    }
};

TEST_F(EditDispatch, TheMiddleButtonPansWithAnyToolAndWithoutAMap) {
    for (int32_t tool : {0, 2, 5, 23}) {
        Tools.SetTool(tool);
        for (TMapDoc* map : {&Doc, static_cast<TMapDoc*>(nullptr)}) {
            Tools.ActiveMap = map;
            View.Center = {0, 0};
            Tools.MouseDown(Middle, 0, 100, 100);
            EXPECT_TRUE(Tools.IsPanning());
            Host.Clear();
            Tools.MouseMove(0, 110, 95);
            ExpectPt(View.Center, {-10, -5});
            EXPECT_EQ(Host.Names(), std::vector<std::string>{"OnRedraw"});
            Tools.MouseUp(Middle, 0, 110, 95);
            EXPECT_FALSE(Tools.IsPanning());
        }
    }
    Tools.ActiveMap = &Doc;
    EXPECT_TRUE(Doc.Objects.empty());
}

TEST_F(EditDispatch, TheRightButtonFinishesOrCancels) {
    Tools.SetTool(5);
    Click({0, 0});
    Click({50, 0});
    Click({50, 50});
    Click({60, 60}, Right);
    EXPECT_EQ(Doc.Objects.size(), 4u);
    EXPECT_EQ(Tools.PendingPointCount(), 0);

    Tools.SetTool(3);
    Click({-50, 0});
    ASSERT_EQ(Tools.PendingPointCount(), 1);
    Click({-60, 0}, Right);
    EXPECT_EQ(Tools.PendingPointCount(), 0);
    EXPECT_EQ(Doc.Objects.size(), 4u);

    Tools.SetTool(2);
    Click({-60, 0}, Right);
    EXPECT_EQ(Doc.Objects.size(), 4u);
}

TEST_F(EditDispatch, ADragStartsBeyondThreePixels) {
    TTextEnt* text = AddText({0, 0});
    const int32_t x = Sx({1, 1}), y = Sy({1, 1});
    Tools.MouseDown(Left, 0, x, y);
    EXPECT_EQ(Tools.DragMode, 4);
    Tools.MouseMove(0, x + 3, y - 3);
    EXPECT_FALSE(Tools.DragStarted);
    EXPECT_FALSE(Doc.CanUndo());
    ExpectPt({text->X, text->Y}, {0, 0});
    Host.Clear();
    Tools.MouseMove(0, x + 4, y);
    EXPECT_TRUE(Tools.DragStarted);
    EXPECT_EQ(Doc.UndoCaption(), "Áthelyezés");
    EXPECT_TRUE(text->Selected);
    EXPECT_EQ(Host.Count("OnSelectionChanged"), 1);
    ExpectPt({text->X, text->Y}, View.ScreenToMap(x + 4, y));
    EXPECT_TRUE(Tools.IsBusy());
    Host.Clear();
    Tools.MouseUp(Left, 0, x + 4, y);
    EXPECT_EQ(Host.Names(), (std::vector<std::string>{"OnDocChanged", "OnRedraw"}));
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
    EXPECT_FALSE(Tools.IsBusy());

    // A mouse-up without a mouse-down does nothing.
    Host.Clear();
    Tools.MouseUp(Left, 0, 5, 5);
    EXPECT_TRUE(Host.Calls.empty());
}

TEST_F(EditDispatch, ASymbolTurnsAlongASegmentUnlessCtrlIsHeld) {
    Tools.SnapOn = false;
    AddLine(Doc, {-80, -80}, {80, 80}, 1); // 45 degrees
    for (int32_t shift : {0, Ctrl}) {
        TSymbolEnt* sym = AddSymbol({30, -40}, 200);
        const int32_t x = Sx({30, -40}), y = Sy({30, -40});
        Tools.MouseDown(Left, shift, x, y);
        ASSERT_EQ(Tools.DragObject, sym);
        Host.Clear();
        Tools.MouseMove(shift, Sx({21, 19}), Sy({21, 19}));
        if (shift == 0) {
            // 45 + 180 keeps the side of 200 degrees, reduced to -180..180.
            EXPECT_NEAR(sym->Angle, -135, 1e-9);
            ExpectPt({sym->X, sym->Y}, {20, 20}, 1e-6);
            ASSERT_FALSE(Host.Prompts().empty());
            EXPECT_EQ(Host.Prompts().back(), "Jelkulcs a vonalon, irány: -135.00° (Ctrl: illesztés nélkül)");
        } else {
            EXPECT_EQ(sym->Angle, 200);
            ExpectPt({sym->X, sym->Y}, {21, 19}, 1e-6);
            EXPECT_TRUE(Host.Prompts().empty());
        }
        Tools.MouseUp(Left, shift, Sx({21, 19}), Sy({21, 19}));
        Doc.RemoveObject(sym);
    }
}

TEST_F(EditDispatch, ADroppedSymbolTakesTheHeightOfThePointBelow) {
    TMapPoint* p = AddPoint(Doc, {40, 40}, 1);
    p->Z = 112.25;
    p->HasZ = true;
    TSymbolEnt* sym = AddSymbol({0, 0}, 0);
    Tools.MouseDown(Left, 0, Sx({0, 0}), Sy({0, 0}));
    Tools.MouseMove(0, Sx({41, 39}), Sy({41, 39}));
    Tools.MouseUp(Left, 0, Sx({41, 39}), Sy({41, 39}));
    ExpectPt({sym->X, sym->Y}, {40, 40});
    EXPECT_TRUE(sym->HasZ);
    EXPECT_DOUBLE_EQ(sym->Z, 112.25);
    EXPECT_EQ(Doc.UndoCaption(), "Áthelyezés");
}

// The host's Esc (Abort) and an Esc that reaches KeyDown both revert the drag's own undo step.
TEST_F(EditDispatch, EscAfterADragRestoresTheMapForGood) {
    for (bool byHost : {true, false}) {
        SCOPED_TRACE(byHost);
        Doc.Clear();
        Doc.SetModified(true);
        TMapPoint* p = AddPoint(Doc, {0, 0}, 1);
        p->SetSelected(true);
        const int32_t id = p->Id;
        Tools.MouseDown(Left, 0, Sx({0, 0}), Sy({0, 0}));
        ASSERT_EQ(Tools.DragMode, 3);
        Tools.MouseMove(0, Sx({30, 30}), Sy({30, 30}));
        ExpectPt({p->X, p->Y}, {30, 30});
        EXPECT_TRUE(Tools.IsBusy());
        Host.Clear();
        if (byHost)
            Tools.Abort();
        else
            EXPECT_TRUE(Tools.KeyDown(27, 0));
        const TMapPoint* back = Doc.FindPointById(id);
        ASSERT_NE(back, nullptr);
        ExpectPt({back->X, back->Y}, {0, 0});
        EXPECT_TRUE(back->Selected);
        EXPECT_FALSE(Doc.CanUndo());
        EXPECT_FALSE(Doc.CanRedo());
        EXPECT_EQ(Host.Count("OnDocChanged"), 1);
        EXPECT_FALSE(Tools.IsBusy());
        // The gesture is over: a move or mouse-up changes nothing any more.
        Tools.MouseMove(0, Sx({50, 50}), Sy({50, 50}));
        Tools.MouseUp(Left, 0, Sx({50, 50}), Sy({50, 50}));
        ExpectPt({back->X, back->Y}, {0, 0});
    }
}

TEST_F(EditDispatch, ZClosesAPolylineOfThreeDistinctVertices) {
    Tools.SetTool(4);
    for (TPt p : std::initializer_list<TPt>{{-50, -50}, {50, -50}, {-49, -50}}) {
        // The third click lands within the snap distance of the first but only two came before.
        Click(p);
    }
    ASSERT_EQ(Tools.PendingPointCount(), 3);
    Host.Clear();
    EXPECT_TRUE(Tools.KeyDown('Z', 0));
    EXPECT_EQ(Host.Prompts(),
              std::vector<std::string>{"A zárt vonallánchoz legalább 3 különböző töréspont kell."});
    EXPECT_EQ(Tools.PendingPointCount(), 2);
    EXPECT_FALSE(Tools.KeyDown('Z', 0)); // fewer than three: not handled

    Click({0, 50});
    EXPECT_FALSE(Tools.KeyDown('Z', Ctrl));
    EXPECT_TRUE(Tools.KeyDown('Z', 0));
    ASSERT_EQ(Doc.Objects.size(), 4u);
    const auto* l = static_cast<TPolyEnt*>(Doc.Objects.back().get());
    EXPECT_TRUE(l->IsClosed());
    EXPECT_EQ(l->Rings[0].size(), 4u);
}

TEST_F(EditDispatch, EscCancelsInputBeforeItClearsTheSelection) {
    TMapPoint* p = AddPoint(Doc, {80, 80}, 1);
    p->SetSelected(true);
    Tools.SetTool(4);
    Click({0, 0});
    Click({20, 0});
    EXPECT_TRUE(Tools.IsBusy());
    EXPECT_TRUE(Tools.KeyDown(8, 0)); // Backspace drops the last vertex
    EXPECT_EQ(Tools.PendingPointCount(), 1);
    EXPECT_TRUE(Tools.KeyDown(27, 0));
    EXPECT_EQ(Tools.PendingPointCount(), 0);
    EXPECT_TRUE(p->Selected);
    EXPECT_FALSE(Tools.IsBusy());
    EXPECT_FALSE(Tools.KeyDown(8, 0));

    Tools.SetTool(0);
    Host.Clear();
    EXPECT_TRUE(Tools.KeyDown(27, 0));
    EXPECT_FALSE(p->Selected);
    EXPECT_EQ(Host.Count("OnSelectionChanged"), 1);
    EXPECT_FALSE(Tools.KeyDown('Q', 0));
}

TEST_F(EditDispatch, ADoubleClickEditsTheObjectUnderTheMouse) {
    TTextEnt* text = AddText({0, 0});
    Tools.SetTool(0);
    Click({60, 60});
    Host.Clear();
    Tools.DoubleClick();
    EXPECT_EQ(Host.Count("OnEditObject"), 0);

    Tools.MouseDown(Left, 0, Sx({1, 1}), Sy({1, 1}));
    Tools.MouseUp(Left, 0, Sx({1, 1}), Sy({1, 1}));
    Tools.MouseDown(Left, 0, Sx({1, 1}), Sy({1, 1}));
    Host.Clear();
    Tools.DoubleClick();
    ASSERT_EQ(Host.Count("OnEditObject"), 1);
    EXPECT_EQ(Host.Last("OnEditObject")->Objects, TEditObjList{text});
    EXPECT_FALSE(Tools.ButtonDown);
    EXPECT_EQ(Tools.DragMode, 0);

    // With the polyline tool the double click's second press adds nothing and finishes.
    Tools.SetTool(4);
    Click({-50, -50});
    Click({50, -50});
    Tools.MouseDown(Left, 0, Sx({50, -50}), Sy({50, -50}));
    Tools.MouseUp(Left, 0, Sx({50, -50}), Sy({50, -50}));
    Tools.DoubleClick();
    const auto* l = dynamic_cast<TPolyEnt*>(Doc.Objects.back().get());
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Rings[0].size(), 2u);
}

TEST_F(EditDispatch, AFrameDragSelectsAndAStillClickPicks) {
    TMapPoint* in = AddPoint(Doc, {10, 10}, 1);
    TMapPoint* out = AddPoint(Doc, {90, 90}, 1);
    Tools.MouseDown(Left, 0, Sx({0, 30}), Sy({0, 30}));
    EXPECT_EQ(Tools.DragMode, 2);
    Tools.MouseMove(0, Sx({30, 0}), Sy({30, 0}));
    EXPECT_TRUE(Tools.IsBusy());
    Tools.MouseUp(Left, 0, Sx({30, 0}), Sy({30, 0}));
    EXPECT_TRUE(in->Selected);
    EXPECT_FALSE(out->Selected);
    Click({90, 90});
    EXPECT_TRUE(out->Selected);
    EXPECT_FALSE(in->Selected);
}
} // namespace
