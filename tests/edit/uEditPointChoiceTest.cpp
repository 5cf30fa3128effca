/*
 * Checks what the tools do when several points or objects lie under one click or drop: how
 * candidates are collected and ordered, and how the answer from the menu is applied. Host plays
 * the user, with MenuChoice as the menu's answer and CoincidentAnswer as the reply to the merge
 * question, and both must be set before the mouse event that asks. Candidates come with a parallel
 * list of maps, entry for entry. The table-driven tests clear Doc and Host at the start of each
 * case, so counts and undo steps belong to that case alone.
 */
#include "edit/EditFixture.h"

#include <optional>

namespace {

class EditPointChoice : public EditFixture {
protected:
    TMapDoc Other;
    int32_t PointCount() const {
        int32_t n = 0;
        for (const auto& o : Doc.Objects) n += o->GetKind() == okPoint;
        return n;
    }
    // A drag of the selection tool from one map point to another, in steps of a few pixels.
    void Drag(TPt from, TPt to) {
        Tools.MouseDown(0, 0, Sx(from), Sy(from));
        for (int i = 1; i <= 4; ++i) {
            // Dividing by 4.0 keeps the fractions. From (0, 0) to (30, 0) the moves stop at 7.5,
            // 15, 22.5 and 30, so the last one is already at the drop.
            const TPt p = from + (to - from) * (i / 4.0);
            Tools.MouseMove(0, Sx(p), Sy(p));
        }
        Tools.MouseUp(0, 0, Sx(to), Sy(to));
    }
};

TEST_F(EditPointChoice, CandidatesByMapAndDistanceEachPlaceOnce) {
    AddPoint(Doc, {3, 0});
    AddPoint(Doc, {1, 0});
    const int32_t excluded = AddPoint(Doc, {0, 1})->Id;
    AddPoint(Doc, {40, 0});  // beyond the snap distance of 7 pixels
    AddPoint(Other, {1, 0}); // the same place as an active-map candidate
    AddPoint(Other, {0, -2});
    Tools.OtherMaps = {&Other};
    ASSERT_EQ(Tools.CollectPointCandidates({0, 0}, excluded), 3);
    std::vector<TPt> places;
    for (TMapObject* o : Tools.PointCandidates) {
        auto* p = static_cast<TMapPoint*>(o);
        places.push_back({p->X, p->Y});
    }
    // The active map comes first, and distance orders the points only within a map: (0, -2) is
    // nearer than (3, 0) but follows it. The second point at (1, 0) is dropped as a duplicate
    // place.
    const std::vector<TPt> expected = {{1, 0}, {3, 0}, {0, -2}};
    for (size_t i = 0; i < expected.size(); ++i) ExpectPt(places[i], expected[i]);
    EXPECT_EQ(Tools.PointCandidateMaps, (TEditMapList{&Doc, &Doc, &Other}));
}

TEST_F(EditPointChoice, ClickOverTwoPointsReplaysWithTheChosenOne) {
    struct TCase {
        std::optional<int32_t> Choice;
        bool Moved;
    };
    // Choice 1 is a zero-based index and takes the second point; -2 stands for leaving the menu
    // without choosing.
    for (const TCase c : {TCase{1, true}, TCase{-2, false}}) {
        SCOPED_TRACE(c.Moved);
        Doc.Clear();
        Host.Clear();
        // Set in each case because the moved case turns snapping off before its second click.
        Tools.SnapOn = true;
        TPolyEnt* line = AddLine(Doc, {0, 0}, {40, 40});
        TMapPoint* near = AddPoint(Doc, {40, 0});
        AddPoint(Doc, {42, 0});
        line->SetSelected(true);
        Tools.SetTool(8);
        Host.MenuChoice = c.Choice;
        ClickAt({41, 0}); // snapped to the nearer point, but two lie there
        ASSERT_EQ(Host.Count("OnChoosePoint"), 1);
        EXPECT_EQ(Host.Last("OnChoosePoint")->Objects.size(), 2u);
        if (!c.Moved) {
            EXPECT_EQ(LastPrompt(), "A kattintás elmaradt (nem választott pontot).");
            EXPECT_FALSE(Tools.MoveActive);
            continue;
        }
        // The base is the point chosen second in the menu (42, 0), not the snapped one.
        ExpectPt(Tools.MoveBase, {42, 0});
        // The chosen point serves the replayed click only and must not linger for the next one.
        EXPECT_EQ(Tools.ForcedSnapPoint, nullptr);
        Host.MenuChoice.reset();
        // With snapping off the target is exactly (42, 10), so the shift from the base is (0, 10)
        // and the line's first vertex goes from (0, 0) to (0, 10). The unselected point at (40, 0)
        // stays.
        Tools.SnapOn = false;
        ClickAt({42, 10});
        ExpectPt(At(line->Rings[0][0]), {0, 10});
        ExpectPt(At(near->Id), {40, 0});
    }
}

TEST_F(EditPointChoice, DroppedPointMergesOrIsTakenBack) {
    struct TCase {
        const char* Name;
        bool TwoThere;
        std::optional<int32_t> Choice;
        TPt Expected; // where the dragged point's place ends up
        int32_t Points;
    };
    const TCase cases[] = {
        {"one point there: merged after the question", false, {}, {30, 0}, 1},
        {"two points there, the second chosen", true, 1, {31, 0}, 2},
        {"two points there, no choice: the drag is undone", true, -2, {0, 0}, 3},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Doc.Clear();
        Host.Clear();
        TMapPoint* dragged = AddPoint(Doc, {0, 0});
        dragged->No = "D";
        // Kept by value because the merge may remove the dragged point, and the pointer must not
        // be used after that.
        const int32_t draggedId = dragged->Id;
        AddPoint(Doc, {30, 0})->No = "A";
        if (c.TwoThere) AddPoint(Doc, {31, 0})->No = "B";
        dragged->SetSelected(true);
        Tools.SetTool(0);
        Host.MenuChoice = c.Choice;
        Host.CoincidentAnswer = 1; // the existing point stays
        Drag({0, 0}, {30, 0});
        EXPECT_EQ(Host.Count("OnChoosePoint"), c.TwoThere ? 1 : 0);
        EXPECT_EQ(PointCount(), c.Points);
        // Three points are left only when the drop was taken back. The dragged point still exists
        // then and can be looked up by its id; after a merge the survivor is searched for by
        // place.
        if (c.Points == 3) {
            ExpectPt(At(draggedId), c.Expected);
            EXPECT_EQ(LastPrompt(), "Áthelyezés elvetve (nem választott pontot).");
            EXPECT_FALSE(Doc.CanUndo());
            continue;
        }
        EXPECT_EQ(Host.Count("OnCoincidentPoint"), 1);
        // The drag and the merge together make a single undo step.
        EXPECT_EQ(Doc.UndoStack.size(), 1u);
        EXPECT_EQ(Doc.UndoCaption(), "Áthelyezés");
        bool found = false;
        for (const auto& o : Doc.Objects)
            if (auto* p = dynamic_cast<TMapPoint*>(o.get());
                p && p->X == c.Expected.X && p->Y == c.Expected.Y)
                found = true;
        EXPECT_TRUE(found);
    }
}

TEST_F(EditPointChoice, NearHitsOfAnyMapWinOverAreaHits) {
    AddSquare(Doc, {-50, -50}, 100); // the click lies inside it
    TMapPoint* p = AddPoint(Other, {2, 0});
    // The square's edges are 50 units away, so the active map offers an area hit only. The other
    // map's point, 2 units away, beats it although its map is listed second.
    Tools.CollectCandidates(Sx({0, 0}), Sy({0, 0}), {&Doc, &Other});
    ASSERT_EQ(Tools.PickCandidates, (TEditObjList{p}));
    EXPECT_EQ(Tools.PickCandidateMaps, (TEditMapList{&Other}));
    // Here the point is about 20 units away and no longer near, so the square around the click is
    // returned.
    Tools.CollectCandidates(Sx({0, 20}), Sy({0, 20}), {&Doc, &Other});
    ASSERT_EQ(Tools.PickCandidates.size(), 1u);
    EXPECT_EQ(Tools.PickCandidates[0]->GetKind(), okPolygon);
    EXPECT_EQ(Tools.PickCandidateMaps, (TEditMapList{&Doc}));
}

} // namespace
