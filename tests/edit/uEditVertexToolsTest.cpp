/*
 * Tests the tools that insert (10), delete (11) and detach (76) a vertex of lines and polygons.
 * Objects refer to points by id, so neighbours can share a point, and most cases turn on which of
 * the sharing objects a click changes. That is settled by the selection, by locked layers or by
 * the menu, whose answer is preset in Host.MenuChoice before the click. The tests then compare
 * rings, point ids, the last prompt and the undo stack.
 */
#include "edit/EditFixture.h"

#include <string>

namespace {

// Supplies two shared layouts, parcels with a common side and lines with a common end. Their
// pointers are refilled on each call, so after a Reset the layout has to be built again before
// they are used.
class EditVertex : public EditFixture {
protected:
    // Snapping is off by default here, so a click near a point is not moved onto it; the one test
    // about snapping turns it on.
    void SetUp() override { Tools.SnapOn = false; }
    // A polygon or line over existing points.
    TPolyEnt* Over(TObjKind kind, const TIdArray& ids) {
        auto e = std::make_unique<TPolyEnt>(kind);
        // The ids are taken as they are, so the new object shares these points instead of getting
        // its own at equal coordinates.
        e->Rings.push_back(ids);
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
    // Two parcels side by side sharing the side x = 0 from (0, -10) to (0, 10).
    TPolyEnt* Left = nullptr;
    TPolyEnt* Right = nullptr;
    void TwoParcels() {
        Left = AddPoly(Doc, okPolygon, {{-20, -10}, {0, -10}, {0, 10}, {-20, 10}});
        const TIdArray& l = Left->Rings[0];
        // Left uses the common side between ring positions 1 and 2. In Right the same points are
        // first and last, so there it is the side that closes the ring.
        Right = Over(okPolygon, {l[1], AddPoint(Doc, {20, -10})->Id, AddPoint(Doc, {20, 10})->Id, l[2]});
    }
    // Two lines meeting at the point Shared = (0, 0).
    TPolyEnt* A = nullptr;
    TPolyEnt* B = nullptr;
    int32_t Shared = 0;
    void TwoLines() {
        A = AddLine(Doc, {-20, 0}, {0, 0});
        // The common point is the last one of A and the first one of B, which is why later checks
        // read position 1 in A and 0 in B.
        Shared = A->Rings[0][1];
        B = Over(okPolyline, {Shared, AddPoint(Doc, {20, 5})->Id});
    }
};

TEST_F(EditVertex, ASharedSideTakesOneNewPointInTheChosenParcels) {
    struct TCase {
        const char* Name;
        int32_t Choice;
        bool IntoLeft, IntoRight;
        std::string Prompt;
    };
    // With two objects under the click, answer 0 takes the first, 2 takes both and 3 cancels.
    const TCase cases[] = {
        {"both", 2, true, true, "Töréspont beszúrva 2 objektumba."},
        {"the left one", 0, true, false, "Töréspont beszúrva 1 objektumba."},
        {"cancelled", 3, false, false, "Töréspont beszúrás: mégsem."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        Host.Clear();
        TwoParcels();
        // The shared side's ends have heights: the new vertex takes the one between them.
        for (const auto& [id, z] :
             {std::pair{Left->Rings[0][1], 100.0}, std::pair{Left->Rings[0][2], 110.0}}) {
            Doc.FindPointById(id)->Z = z;
            Doc.FindPointById(id)->HasZ = true;
        }
        Tools.SetTool(10);
        const size_t objects = Doc.Objects.size();
        Host.MenuChoice = c.Choice;
        ClickAt({0, 2});
        ASSERT_EQ(Host.Count("OnChooseItem"), 1);
        EXPECT_EQ(Host.Last("OnChooseItem")->Text, "Töréspont beszúrása:");
        EXPECT_EQ(LastPrompt(), c.Prompt);
        EXPECT_EQ(Left->Rings[0].size(), c.IntoLeft ? 5u : 4u);
        EXPECT_EQ(Right->Rings[0].size(), c.IntoRight ? 5u : 4u);
        // The bool adds 0 or 1: even when both parcels take the vertex, the document gains a
        // single point.
        EXPECT_EQ(Doc.Objects.size(), objects + (c.IntoLeft || c.IntoRight));
        EXPECT_EQ(Doc.CanUndo(), c.IntoLeft || c.IntoRight);
        if (c.IntoLeft) {
            const TPt p = At(Left->Rings[0][2]);
            EXPECT_NEAR(p.X, 0, 1e-9);
            // The click is rounded to a pixel, so Y may be off by up to 1, but X must be exact
            // because the vertex is placed on the side itself.
            EXPECT_NEAR(p.Y, 2, 1);
            const TMapPoint* added = Doc.FindPointById(Left->Rings[0][2]);
            EXPECT_TRUE(added->HasZ);
            // Height rises from 100 at y = -10 to 110 at y = 10, which is 105 + y / 2; at y = 2
            // that gives 106. The real Y of the vertex is used, so pixel rounding does no harm.
            EXPECT_NEAR(added->Z, 105 + p.Y / 2, 1e-9);
        }
        if (c.IntoRight) { // on the closing side
            // A vertex on the closing side goes to the end of the ring, at position 4, and the new
            // point is the last object added to the document.
            EXPECT_EQ(Right->Rings[0][4], Doc.Objects.back()->Id);
        }
        if (c.IntoLeft && c.IntoRight) {
            EXPECT_EQ(Left->Rings[0][2], Right->Rings[0][4]);
        }
    }
}

TEST_F(EditVertex, ASnappedVertexOfALineIsNotInsertedTwice) {
    Tools.SnapOn = true;
    TPolyEnt* line = AddPoly(Doc, okPolyline, {{-20, 0}, {0, 0}, {20, 0}});
    TPolyEnt* cross = AddLine(Doc, {0, -20}, {0, 20});
    Tools.SetTool(10);
    Host.MenuChoice = 2;
    const size_t objects = Doc.Objects.size();
    // The click snaps to (0, 0), which is already a vertex of line but only a place along cross.
    // So only cross changes, and it takes over the existing point without a new object.
    ClickAt({1, 1});
    EXPECT_EQ(LastPrompt(), "Töréspont beszúrva 1 objektumba.");
    EXPECT_EQ(line->Rings[0].size(), 3u);
    ASSERT_EQ(cross->Rings[0].size(), 3u);
    EXPECT_EQ(cross->Rings[0][1], line->Rings[0][1]);
    EXPECT_EQ(Doc.Objects.size(), objects);

    Host.Clear();
    ClickAt({50, 50});
    EXPECT_EQ(LastPrompt(), "Nincs vonal / poligon oldal a kurzor közelében.");
}

TEST_F(EditVertex, AShortSideTakesTheVertexWhereverTheMapLies) {
    // A 1.2 cm side seen at 0.1 mm a pixel, clicked near its middle.
    for (TPt at : MapPlacements) {
        SCOPED_TRACE(testing::Message() << at.X << ", " << at.Y);
        Reset();
        Host.Clear();
        const TPt a = at, b = at + TPt{0.012, -0.002};
        TPolyEnt* line = AddLine(Doc, a, b);
        // At 10000 pixels a metre the side is about 122 pixels long, and the view is centred on
        // its middle.
        View.Zoom = 10000;
        View.Center = at + TPt{0.006, -0.001};
        Tools.SetTool(10);
        ClickAt(View.Center);
        EXPECT_EQ(LastPrompt(), "Töréspont beszúrva 1 objektumba.");
        ASSERT_EQ(line->Rings[0].size(), 3u);
        const TPt v = At(line->Rings[0][1]);
        double t = 0;
        EXPECT_LT(DistPtSegment(v, a, b, t), 1e-9);
        // A share of 0.01 is about 0.12 mm here, a little over one pixel, so only the rounding of
        // the click is allowed for.
        EXPECT_NEAR(t, 0.5, 0.01);
    }
}

TEST_F(EditVertex, DeletingAVertexDeletesWhatIsTooShortButKeepsThePoint) {
    TPolyEnt* tri = AddPoly(Doc, okPolygon, {{-50, -50}, {-40, -50}, {-50, -40}});
    // Ids are saved first, because the objects themselves are gone after the clicks.
    const int32_t triId = tri->Id, corner = tri->Rings[0][1];
    TPolyEnt* line = AddLine(Doc, {30, 30}, {40, 30});
    const int32_t lineId = line->Id, end = line->Rings[0][0];
    Tools.SetTool(11);
    ClickAt({-40, -50});
    // Three corners less one leave two, too few for a polygon, so the whole object goes. The line
    // below goes likewise when only one point is left.
    EXPECT_EQ(Doc.FindById(triId), nullptr);
    EXPECT_NE(Doc.FindById(corner), nullptr);
    EXPECT_EQ(LastPrompt(), "Töréspont törölve 1 objektumból.");
    EXPECT_EQ(Doc.UndoCaption(), "Töréspont törlés");
    ClickAt({30, 30});
    EXPECT_EQ(Doc.FindById(lineId), nullptr);
    EXPECT_NE(Doc.FindById(end), nullptr);
    EXPECT_EQ(Doc.UndoStack.size(), 2u);

    Host.Clear();
    // The point is still there but no line uses it, so the message differs from that for an empty
    // place. Neither click adds an undo step.
    ClickAt({30, 30});
    EXPECT_EQ(LastPrompt(), "A pont nem töréspontja egyetlen vonalnak / poligonnak sem.");
    ClickAt({0, 90});
    EXPECT_EQ(LastPrompt(), "Nincs töréspont a kurzor közelében.");
    EXPECT_EQ(Doc.UndoStack.size(), 2u);
}

TEST_F(EditVertex, DeletingFromSharedLinesHonoursSelectionMenuAndLocks) {
    TwoLines();
    Doc.FindPointById(Shared)->No = "12";
    Tools.SetTool(11);

    Host.MenuChoice = 3;
    ClickAt({0, 0});
    EXPECT_EQ(Host.Last("OnChooseItem")->Text, "Töréspont (12) törlése:");
    EXPECT_EQ(LastPrompt(), "Töréspont törlés: mégsem.");
    EXPECT_FALSE(Doc.CanUndo());

    const int32_t aId = A->Id, bId = B->Id;
    // A selected line settles the choice, so no menu appears and only B loses the vertex.
    B->SetSelected(true);
    Host.Clear();
    ClickAt({0, 0});
    EXPECT_EQ(Host.Count("OnChooseItem"), 0);
    EXPECT_EQ(Doc.FindById(bId), nullptr); // two points less one is no line
    EXPECT_TRUE(static_cast<TPolyEnt*>(Doc.FindById(aId))->HasPoint(Shared));
    Doc.Undo();

    // A locked layer is never changed, also when its line shares the point.
    AddLayer(Doc, 1).locked = true;
    static_cast<TPolyEnt*>(Doc.FindById(aId))->Layer = 1;
    // With nothing selected, the lock alone must explain why no menu appears: only B may be
    // changed, so there is nothing to choose.
    Doc.ClearSelection();
    Host.Clear();
    ClickAt({0, 0});
    EXPECT_EQ(Host.Count("OnChooseItem"), 0);
    EXPECT_TRUE(static_cast<TPolyEnt*>(Doc.FindById(aId))->HasPoint(Shared));
    EXPECT_EQ(LastPrompt(), "Töréspont törölve 1 objektumból.");
}

TEST_F(EditVertex, DetachingGivesTheChosenLinesAPointOfTheirOwn) {
    struct TCase {
        const char* Name;
        bool Numbered;
        int32_t Choice; // 0 line A, 2 both
        bool InPlace;
        std::string Prompt;
    };
    const std::string next = " Következő töréspont kattintással; Esc: vége.";
    // All users may leave the point only if it has a number, as in the third case. A plain point
    // must keep at least one user, so the fourth case is refused with the same answer 2.
    const TCase cases[] = {
        {"plain, in place", false, 0, true,
         "Töréspont leválasztva helyben (1 objektum saját pontot kapott; a két pont egybeesik)." + next},
        {"plain, to a new place", false, 0, false,
         "Töréspont leválasztva és áthelyezve (1 objektum)." + next},
        {"numbered, every user, in place", true, 2, true,
         "Töréspont leválasztva helyben (2 objektum saját pontot kapott; a két pont egybeesik)." + next},
        {"plain, every user", false, 2, true,
         "Töréspont leválasztás: legalább egy objektumnak a ponton kell maradnia (a pont a Mozgatás "
         "paranccsal "
         "helyezhető át)."},
        {"cancelled", false, 3, true, "Töréspont leválasztás: mégsem."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Reset();
        TwoLines();
        if (c.Numbered) Doc.FindPointById(Shared)->No = "7";
        Tools.SetTool(76);
        Host.Clear();
        Host.MenuChoice = c.Choice;
        ClickAt({0, 0});
        // Nonzero once the objects are chosen and the tool waits for a place. Cancelled and
        // refused cases leave it at 0, so they skip the finishing step.
        if (Tools.DetachPointId != 0) {
            EXPECT_EQ(Tools.GuideSegments.size(), c.Choice == 0 ? 1u : 2u); // A's only neighbour
            if (c.InPlace && c.Numbered) {
                Tools.KeyDown(13, 0); // Enter
            } else if (c.InPlace) {
                // Finishes in place although the cursor is at (30, 30): the position of the right
                // click does not count.
                Tools.MouseDown(1, 0, Sx({30, 30}), Sy({30, 30})); // the right button
            } else {
                Tools.MouseMove(0, Sx({-10, 10}), Sy({-10, 10}));
                ClickAt({-10, 10});
            }
        }
        EXPECT_EQ(LastPrompt(), c.Prompt);
        EXPECT_EQ(Tools.DetachPointId, 0);
        EXPECT_TRUE(Tools.GuideSegments.empty());
        const int32_t aPoint = A->Rings[0][1], bPoint = B->Rings[0][0];
        // Only the success prompts contain this word; the refused and cancelled ones use another
        // form of it.
        const bool detached = c.Prompt.find("leválasztva") != std::string::npos;
        EXPECT_EQ(Doc.CanUndo(), detached);
        // The shared point itself never moves, even when the detached copy gets a new place.
        ExpectPt(At(Shared), {0, 0});
        if (!detached) {
            EXPECT_EQ(aPoint, Shared);
            EXPECT_EQ(bPoint, Shared);
            continue;
        }
        EXPECT_NE(aPoint, Shared);
        // B keeps the shared point when only A was chosen, and gets another one when both were.
        EXPECT_EQ(bPoint == Shared, c.Choice == 0);
        if (c.InPlace)
            ExpectPt(At(aPoint), {0, 0});
        else
            EXPECT_NEAR(At(aPoint).X, -10, 1);
    }
}

TEST_F(EditVertex, EscDropsAPendingDetach) {
    TwoLines();
    Tools.SetTool(76);
    Host.MenuChoice = 0;
    ClickAt({0, 0});
    ASSERT_NE(Tools.DetachPointId, 0);
    EXPECT_TRUE(Tools.IsBusy());
    // Esc drops the pending point but keeps the tool, which shows its starting prompt again.
    Tools.KeyDown(27, 0);
    EXPECT_EQ(Tools.DetachPointId, 0);
    EXPECT_TRUE(Tools.GuideSegments.empty());
    EXPECT_EQ(LastPrompt(),
              "Töréspont leválasztás: kattintson a több objektum által használt (közös) töréspontra.");
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(EditVertex, APlainPointOfOneLineHasNothingToDetach) {
    // The point has neither a number nor a second user, so the tool refuses at once and nothing is
    // left pending.
    AddLine(Doc, {-20, 0}, {0, 0});
    Tools.SetTool(76);
    Host.Clear();
    ClickAt({0, 0});
    EXPECT_EQ(LastPrompt(),
              "Töréspont leválasztás: a pontot csak egy objektum használja, nincs miről leválasztani.");
    EXPECT_EQ(Tools.DetachPointId, 0);
}

} // namespace
