/*
 * Tests tool 8, which moves, and tool 23, which copies, each with a start click followed by target
 * clicks. Moves chain from the last target, while copies are measured from one base. Special care
 * goes to points: shared ones are split, coincident ones merged or refused. The last test shows
 * that a pending step is forgotten once its source or map is no longer current.
 */
#include "edit/EditFixture.h"

namespace {

class EditMoveCopy : public EditFixture {
protected:
    EditMoveCopy() { Tools.SnapOn = false; }
};

TEST_F(EditMoveCopy, MovedSelectionSplitsSharedPointsAndChainsTargets) {
    TPolyEnt* a = AddLine(Doc, {0, 0}, {10, 0});
    const int32_t shared = a->Rings[0][1];
    auto l = std::make_unique<TPolyEnt>(okPolyline);
    // Rings store point ids, so using the same id makes both lines share the point at (10, 0).
    l->Rings.push_back({shared, AddPoint(Doc, {20, 0})->Id});
    TPolyEnt* b = static_cast<TPolyEnt*>(Doc.AddObject(std::move(l)));
    a->SetSelected(true);
    Tools.SetTool(8);
    ClickAt({0, 0});
    ClickAt({0, 30});
    EXPECT_NE(
        Host.Prompts().end(),
        std::find(Host.Prompts().begin(), Host.Prompts().end(),
                  "Mozgatás kész; a nem mozgatott objektumokkal közös pontok helyben maradtak (1 technikai "
                  "pont levált, 0 új pont)."));
    // The unselected line keeps the shared point in place, and the moved line gets a point of its
    // own at (10, 30).
    ExpectPt(At(shared), {10, 0});
    EXPECT_EQ(b->Rings[0][0], shared);
    ExpectPt(At(a->Rings[0][1]), {10, 30});
    // The next target is measured from the previous one.
    ClickAt({0, 40});
    ExpectPt(At(a->Rings[0][0]), {0, 40});
    EXPECT_TRUE(a->Selected);
    // Two targets made two steps, so two undos empty the stack.
    Doc.Undo();
    Doc.Undo();
    EXPECT_FALSE(Doc.CanUndo());
}

TEST_F(EditMoveCopy, DroppedOnAnExistingPoint) {
    struct TCase {
        int32_t Answer;
        bool Moved;
        const char* KeptNo;
    };
    // Answer 1 keeps the number of the point already there, 0 keeps the moved point's number, and
    // 2 calls the move off.
    const TCase cases[] = {{1, true, "E"}, {0, true, "M"}, {2, false, ""}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Answer);
        Doc.Clear();
        // Emptying the stack as well makes the later count of one step cover the move alone.
        Doc.ClearUndoRedo();
        TMapPoint* moved = AddPoint(Doc, {0, 0});
        moved->No = "M";
        TMapPoint* existing = AddPoint(Doc, {30, 0});
        existing->No = "E";
        const int32_t movedId = moved->Id;
        Host.CoincidentAnswer = c.Answer;
        Tools.SetTool(8);
        ClickAt({0, 0});
        ClickAt({30, 0});
        if (!c.Moved) {
            ExpectPt(At(movedId), {0, 0});
            EXPECT_FALSE(Doc.CanUndo());
            EXPECT_EQ(LastPrompt(), "Mozgatás elvetve (egybeeső pontok).");
            continue;
        }
        int32_t points = 0;
        std::string no;
        for (const auto& o : Doc.Objects)
            if (auto* p = dynamic_cast<TMapPoint*>(o.get())) {
                ++points;
                no = p->No;
            }
        // Both accepted answers merge the two points into one.
        EXPECT_EQ(points, 1);
        EXPECT_EQ(no, c.KeptNo);
        EXPECT_EQ(Doc.UndoStack.size(), 1u);
    }
}

TEST_F(EditMoveCopy, FlaggedTextMovesOnePart) {
    auto t = std::make_unique<TTextEnt>();
    // The text is at 20 and its anchor at 0, far enough apart for a click to pick one of them.
    t->X = 20;
    t->FlagX = 0;
    t->Flagged = true;
    t->Text = "x";
    auto* text = static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    Tools.SetTool(8);
    ClickAt({0, 0}); // the anchor
    ClickAt({0, 10});
    EXPECT_DOUBLE_EQ(text->FlagY, 10);
    EXPECT_DOUBLE_EQ(text->X, 20);
    EXPECT_TRUE(text->Flagged);
    ClickAt({20, 0}); // the text, dropped on its anchor
    ClickAt({0, 10});
    // The anchor was moved to (0, 10) before, so text and anchor now coincide and the flag is
    // dropped.
    ExpectPt({text->X, text->Y}, {0, 10});
    EXPECT_FALSE(text->Flagged);
}

TEST_F(EditMoveCopy, CopiesFromOneBaseMergeSilently) {
    TPolyEnt* a = AddLine(Doc, {0, 0}, {10, 0});
    // The first copy's second end lands exactly here, at (10, 0) shifted by 20, and must reuse
    // this point.
    TMapPoint* there = AddPoint(Doc, {10, 20});
    a->SetSelected(true);
    Host.CoincidentAnswer = 2; // never asked for copies
    Tools.SetTool(23);
    ClickAt({0, 0});
    ClickAt({0, 20});
    ClickAt({0, 40});
    std::vector<TPolyEnt*> lines;
    for (const auto& o : Doc.Objects)
        if (auto* p = dynamic_cast<TPolyEnt*>(o.get())) lines.push_back(p);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]->Rings[0][1], there->Id);
    // Measured from the base at (0, 0), the offset is 40, whatever the previous target was.
    ExpectPt(At(lines[2]->Rings[0][0]), {0, 40});
    EXPECT_EQ(Host.Count("OnCoincidentPoint"), 0);
    EXPECT_EQ(Doc.UndoStack.size(), 2u);
    EXPECT_EQ(Doc.UndoCaption(), "Másolás");
}

TEST_F(EditMoveCopy, PreviewsFollowTheMouse) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10);
    sq->SetSelected(true);
    Tools.SetTool(23);
    ClickAt({0, 0});
    Tools.MouseMove(0, Sx({5, 20}), Sy({5, 20}));
    // The selection shifted by the cursor's offset from the base: four thin sides.
    ASSERT_EQ(Tools.GuideSegments.size(), 4u);
    ExpectPt(Tools.GuideSegments[0].A, {5, 20});
    // The last side ends where the first began, so the outline is closed.
    ExpectPt(Tools.GuideSegments[3].B, {5, 20});
    EXPECT_TRUE(Tools.GuideSegments[0].Thin);

    // A single text source: a shifted clone follows the mouse; Esc drops it.
    Doc.ClearSelection();
    // Selecting the tool again with nothing selected makes the next click choose the source as
    // well as the base.
    Tools.SetTool(23);
    auto t = std::make_unique<TTextEnt>();
    t->X = 50;
    t->Text = "T";
    auto* text = static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    ClickAt({50, 0});
    ASSERT_EQ(Tools.CopySourceId, text->Id);
    Tools.MouseMove(0, Sx({60, 30}), Sy({60, 30}));
    auto* ghost = dynamic_cast<TTextEnt*>(Tools.CopySourcePreview.get());
    ASSERT_NE(ghost, nullptr);
    ExpectPt({ghost->X, ghost->Y}, {60, 30});
    // The original stays where it is while its clone is shown elsewhere.
    ExpectPt({text->X, text->Y}, {50, 0});
    Tools.KeyDown(27, 0);
    EXPECT_EQ(Tools.CopySourcePreview, nullptr);
    EXPECT_EQ(Tools.CopySourceId, 0);
}

TEST_F(EditMoveCopy, APendingCopyIsDroppedWhenItsMapIsUndone) {
    auto t = std::make_unique<TTextEnt>();
    t->Text = "T";
    const int32_t textId = Doc.AddObject(std::move(t))->Id;
    Tools.SetTool(23);
    ClickAt({0, 0});
    ClickAt({0, 30}); // one copy
    ASSERT_EQ(Tools.CopySourceId, textId);
    Doc.Undo();
    // The state is checked after a mouse move, which has to cope with a source that was pending
    // when the map was undone.
    Tools.MouseMove(0, Sx({0, 40}), Sy({0, 40}));
    EXPECT_EQ(Tools.CopySourceId, 0);
    EXPECT_EQ(Tools.CopySourcePreview, nullptr);
    const size_t objects = Doc.Objects.size();
    ClickAt({0, 40}); // a new start: no copy of the forgotten source
    // If the old source were still held, this click would have added a copy.
    EXPECT_EQ(Doc.Objects.size(), objects);

    // A transform waiting for its angle is dropped when another map becomes the active one.
    AddLine(Doc, {10, 0}, {20, 0})->SetSelected(true);
    Tools.SetTool(9);
    ClickAt({0, 0});
    ASSERT_EQ(Tools.XformPhase, 2);
    TMapDoc other;
    Tools.ActiveMap = &other;
    // As with the undo above, the next mouse move finds the changed map and resets the phase.
    Tools.MouseMove(0, Sx({0, 40}), Sy({0, 40}));
    EXPECT_EQ(Tools.XformPhase, 0);
}

} // namespace
