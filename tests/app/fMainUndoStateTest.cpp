// What "Visszavonás" and "Újra" give back beside the objects, on the sample map through the main
// window: no selection on layers hidden or locked since.
#include "app/SidePanelFixture.h"

#include <QAction>
#include <gtest/gtest.h>

#include <functional>

namespace {

class MainUndoStateTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        Map = OpenSampleMapOnScreen();
        ASSERT_NE(Map, nullptr);
        Form->ZoomAll();
        Form->FTools->SnapOn = false;
    }
    void Click(TPt p) {
        const QPoint s = Screen(p);
        Form->MapMouseMove(nullptr, 0, s.x(), s.y());
        Form->MapMouseDown(nullptr, 0, 0, s.x(), s.y());
        Form->MapMouseUp(nullptr, 0, 0, s.x(), s.y());
    }
    void Trigger(const char* action) {
        Form->UpdateAllActions();
        QAction* a = Form->Action(action);
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled()) << action;
        a->trigger();
    }
    TPt At(int32_t id) const {
        const TMapPoint* p = Map->FindPointById(id);
        return p ? TPt{p->X, p->Y} : TPt{NAN, NAN};
    }
    // Building 19 and the text "lakóház" selected and moved, the move undone; close locks or
    // hides layer 20, the buildings'; then redo and undo bring the move back and take it back
    // again, and Del deletes what they leave selected.
    void SelectionAfterClosing(const std::function<void()>& close) {
        Map->FindById(19)->SetSelected(true);
        Map->FindById(37)->SetSelected(true);
        Trigger("acToolMove");
        const TPt base = At(15);
        Click(base);
        Click(base + TPt{2, 0});
        ASSERT_EQ(Map->UndoCaption(), "Mozgatás");
        const TPt moved = At(15);
        ASSERT_NE(moved.X, base.X);
        Trigger("acUndo");
        ASSERT_TRUE(Map->FindById(19)->Selected); // an open layer's objects are selected again
        close();
        Trigger("acRedo");
        EXPECT_EQ(At(15).X, moved.X);
        EXPECT_FALSE(Map->FindById(19)->Selected);
        EXPECT_TRUE(Map->FindById(37)->Selected);
        Trigger("acUndo");
        EXPECT_EQ(At(15).X, base.X);
        ASSERT_FALSE(Map->FindById(19)->Selected); // else Del would ask about its corners
        EXPECT_TRUE(Map->FindById(37)->Selected);
        EXPECT_EQ(Map->SelectedCount(), 1);
        Trigger("acDelete");
        EXPECT_NE(Map->FindById(19), nullptr);
        EXPECT_EQ(Map->FindById(37), nullptr);
    }

    TMapDoc* Map = nullptr;
};

TEST_F(MainUndoStateTest, UndoAndRedoSelectNothingOnALayerLockedSince) {
    SelectionAfterClosing([this] {
        Map->ActiveLayer = 20;
        Trigger("acLayerLock");
        EXPECT_FALSE(Map->FindById(19)->Selected); // as the window keeps it
    });
}

TEST_F(MainUndoStateTest, UndoAndRedoSelectNothingOnALayerHiddenSince) {
    SelectionAfterClosing([this] { LayerRow(20)->setCheckState(0, Qt::Unchecked); });
}

} // namespace
