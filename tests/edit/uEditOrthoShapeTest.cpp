/*
 * Drives the right-angled shape tool with mouse positions and typed side lengths, then checks the
 * vertices, the prompts and the finished entity. The usual path is Base, which clicks the first
 * side, then Side, which points the mouse and adds one vertex at a typed distance, then a closing
 * call. Vertices stay pending in Tools until a closing succeeds; the shape then appears in Doc as
 * one entity with one undo step. Prompts are compared word for word, so a changed message breaks
 * these tests.
 */
#include "edit/EditFixture.h"

#include <algorithm>

namespace {
// The base line runs from (0, 0) to (10, 0) on layer 1, which takes everything.
class EditOrthoShape : public EditFixture {
protected:
    EditOrthoShape() {
        AddLayer(Doc, 1).name = "mind";
        TLayerDef& locked = AddLayer(Doc, 2);
        locked.name = "zárt";
        locked.locked = true;
        Doc.ActiveLayer = 1;
    }
    // The two clicks give A and B, so two vertices are pending afterwards.
    void Base(bool area) {
        Tools.OrthoShapeIsArea = area;
        Tools.SetTool(59);
        ClickAt({0, 0});
        ClickAt({10, 0});
    }
    // A typed side towards the mouse at p.
    bool Side(TPt mouse, double d) {
        MouseAt(mouse);
        return Tools.AddOrthoSide(d);
    }
    // Needs at least one pending vertex, because back() on an empty list is undefined.
    TPt LastVertex() const { return {Tools.Vertices.back().X, Tools.Vertices.back().Y}; }
    // Null means either no polyline or polygon at all or more than one, so a non-null result also
    // shows that nothing was created twice.
    TPolyEnt* Only() const {
        TPolyEnt* found = nullptr;
        int n = 0;
        for (const auto& o : Doc.Objects)
            if (auto* p = dynamic_cast<TPolyEnt*>(o.get())) found = p, ++n;
        return n == 1 ? found : nullptr;
    }
    std::string LastPrompt() const {
        const auto p = Host.Prompts();
        return p.empty() ? std::string() : p.back();
    }
};

TEST_F(EditOrthoShape, TypedSidesTurnByTheMouseAndThePerpendicularClosingNeedsNoCorner) {
    Tools.SetTool(59);
    EXPECT_EQ(Tools.OrthoShapeStatus(), "Kattintson az alapvonal kezdőpontjára (A).");
    EXPECT_EQ(LastPrompt(),
              "Ortogonális alakzat: Kattintson az alapvonal kezdőpontjára (A). Utána az irány "
              "egérrel, a távolság az ablakban (Enter) vagy kattintással; Enter / jobb gomb: kész.");
    Base(true);
    MouseAt({10, 8});
    // Direction words are relative to the last side. After the base, which runs along (1, 0), the
    // direction (0, 1) is left; once the side up to (10, 5) exists, the same (0, 1) is forward.
    EXPECT_EQ(Tools.OrthoDirectionWord({0, 1}), "balra");
    EXPECT_EQ(Tools.OrthoShapeStatus(),
              "2 töréspont; az utolsó oldal 10.000 m. Irány: balra (egérrel 8.000 m).");
    ASSERT_TRUE(Side({10, 8}, 5));
    ExpectPt(LastVertex(), {10, 5});
    EXPECT_EQ(Tools.OrthoDirectionWord({0, 1}), "előre");
    EXPECT_EQ(Tools.OrthoDirectionWord({0, -1}), "hátra");
    EXPECT_EQ(Tools.OrthoDirectionWord({1, 0}), "jobbra");
    EXPECT_EQ(Tools.OrthoDirectionWord({0, 0}), "");
    ASSERT_TRUE(Side({-5, 6}, 10)); // left of (10, 5), a little forward: held on the perpendicular
    ExpectPt(LastVertex(), {0, 5});
    Host.Clear();
    // The last vertex (0, 5) already stands straight above the start, so the closing side is
    // perpendicular to the base and the ring keeps its 4 vertices.
    EXPECT_TRUE(Tools.CloseOrthoShape(true));
    TPolyEnt* shape = Only();
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetKind(), okPolygon);
    EXPECT_EQ(shape->Rings[0].size(), 4u);
    EXPECT_EQ(Doc.UndoStack.size(), 1u);
    EXPECT_EQ(Host.Count("OnShapeCreated"), 1);
    // With position 0, rfind can match only at the very start, so this checks that the prompt
    // begins by asking for a new base line.
    EXPECT_EQ(LastPrompt().rfind("Ortogonális alakzat: Kattintson az alapvonal kezdőpontjára (A).", 0), 0u);
    EXPECT_FALSE(Tools.OrthoDirHintSet);
}

// A last side of 9.95 ends at (0.05, 5), 0.05 m off the perpendicular through the start, and is
// accepted. One of 9.5 ends at (0.5, 5), is refused, and leaves all 4 vertices pending.
TEST_F(EditOrthoShape, AParallelLastSideClosesOnlyWithinATenthOfAMetre) {
    const struct {
        double Last;
        bool Closes;
        const char* Message;
    } cases[] = {
        {9.95, true, "Ortogonális alakzat lezárva; a záró oldal eltérése a merőlegestől: 0.050 m."},
        {9.5, false,
         "Derékszögben nem zárható: az utolsó oldal párhuzamos az első oldallal, a kezdőpont 0.500 m-re van "
         "a "
         "merőlegestől (adjon meg még egy oldalt)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Last);
        Reset();
        Base(true);
        Side({10, 8}, 5);
        Side({-5, 5}, c.Last);
        EXPECT_EQ(Tools.CloseOrthoShape(true), c.Closes);
        EXPECT_EQ(LastPrompt(), c.Message);
        EXPECT_EQ(Only() != nullptr, c.Closes);
        EXPECT_EQ(Tools.PendingPointCount(), c.Closes ? 0 : 4);
        Tools.CancelOperation();
    }
}

// The vertices are (0, 0), (10, 0) and (10, 5) in each case. A closed polyline has one id more
// than its corners and a polygon does not, so plain closing gives 4 against 3, and the
// perpendicular one, with its added corner, 5 against 4. Enter leaves a polyline open but still
// yields a polygon for an area.
TEST_F(EditOrthoShape, TheKindAndTheClosingGiveTheShape) {
    const struct {
        bool Area;
        int Closing; // 0 "Kész", 1 "Lezárás", 2 "Merőleges lezárás"
        TObjKind Kind;
        size_t Ids; // the first ring's ids
        bool Closed;
    } cases[] = {
        {false, 0, okPolyline, 3, false}, {false, 1, okPolyline, 4, true}, {true, 1, okPolygon, 3, true},
        {true, 0, okPolygon, 3, true},    {false, 2, okPolyline, 5, true}, {true, 2, okPolygon, 4, true},
    };
    for (const auto& c : cases) {
        // Tens stand for the area flag and units for the closing, so 12 is an area closed
        // perpendicularly.
        SCOPED_TRACE(c.Area * 10 + c.Closing);
        Reset();
        Base(c.Area);
        Side({10, 8}, 5);
        if (c.Closing == 0)
            Tools.KeyDown(13, 0);
        else
            EXPECT_TRUE(Tools.CloseOrthoShape(c.Closing == 2));
        TPolyEnt* shape = Only();
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(shape->GetKind(), c.Kind);
        EXPECT_EQ(shape->Rings[0].size(), c.Ids);
        if (c.Kind == okPolyline) {
            EXPECT_EQ(shape->IsClosed(), c.Closed);
        }
        if (c.Closing == 2) { // the corner at (0, 5) was added
            const TPtArray ring = Doc.RingCoords(shape, 0);
            EXPECT_TRUE(std::any_of(ring.begin(), ring.end(), [](TPt p) {
                return PtDist(p, {0, 5}) < 1e-9;
            }));
        }
        EXPECT_EQ(Doc.UndoStack.size(), 1u);
    }
}

TEST_F(EditOrthoShape, RefusalsChangeNothing) {
    Tools.SetTool(59);
    EXPECT_FALSE(Tools.AddOrthoSide(5));
    EXPECT_EQ(LastPrompt(), "Ortogonális alakzat: előbb adja meg az alapvonalat (A, B).");
    Base(true);
    EXPECT_FALSE(Side({10, 8}, 0));
    EXPECT_EQ(LastPrompt(), "A távolságnak pozitívnak kell lennie.");
    EXPECT_FALSE(Side({10, 0}, 5)); // the mouse on the last vertex, no earlier typed side
    EXPECT_EQ(LastPrompt(),
              "Mutassa az irányt az egérrel (előre, hátra, balra, jobbra), majd adja meg a távolságot.");
    EXPECT_FALSE(Tools.CloseOrthoShape(false));
    EXPECT_EQ(LastPrompt(), "A lezáráshoz legalább 3 töréspont kell.");
    EXPECT_EQ(Tools.PendingPointCount(), 2);

    // A layer locked meanwhile refuses the finish: the added corner and the closing request go.
    Side({10, 8}, 5);
    Doc.ActiveLayer = 2;
    Tools.OrthoShapeIsArea = false;
    // The perpendicular closing needs (0, 5) as a fourth vertex; a count of 3 afterwards shows
    // that it was taken back.
    EXPECT_FALSE(Tools.CloseOrthoShape(true));
    EXPECT_EQ(Tools.PendingPointCount(), 3);
    EXPECT_FALSE(Tools.CloseRequested);
    EXPECT_TRUE(Doc.Objects.empty());
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(EditOrthoShape, AMouseOnTheLastVertexReusesTheLastTypedDirectionUntilABackStep) {
    Base(false);
    ASSERT_TRUE(Side({10, 8}, 5));
    ASSERT_TRUE(Side({10, 5}, 2)); // the mouse rests on (10, 5): on along the same direction
    ExpectPt(LastVertex(), {10, 7});
    MouseAt({10, 7});
    EXPECT_EQ(Tools.OrthoShapeStatus(), "4 töréspont; az utolsó oldal 2.000 m. Irány: előre.");
    // Removes (10, 7) and forgets the typed direction with it, so the next side with the mouse on
    // (10, 5) has no direction to follow.
    Tools.DropOrthoVertex();
    EXPECT_EQ(Tools.PendingPointCount(), 3);
    EXPECT_FALSE(Tools.OrthoDirHintSet);
    EXPECT_FALSE(Side({10, 5}, 2)); // the mouse on the last vertex again
    EXPECT_EQ(Tools.OrthoShapeStatus(),
              "3 töréspont; az utolsó oldal 5.000 m. Mutassa az irányt az egérrel.");
}
} // namespace
