// The break, trim, extend, fillet and chamfer tools through the main window: a map built in the
// test, the tools chosen through their actions, clicks and keys sent to the map control.
#include "app/SidePanelFixture.h"
#include "model/uMapDoc.h"

#include <QAction>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives the break, trim, extend, fillet and chamfer tools with pixel events sent straight to the
// form's map handlers. Tests draw in small local coordinates; Line adds Base to them and At takes
// it off again. Show has to follow the drawing and precede the first click, because Pixel converts
// through the viewport that ZoomAll has fitted. Results are read from the rings, the undo stack
// and the status text.
constexpr TPt Base{650000, 240000};

class MainModifyToolsTest : public SidePanelTest {
protected:
    void SetUp() override {
        SidePanelTest::SetUp();
        Map = OpenMap("vágás", 1);
        // With snapping on, a click could be pulled to a nearby vertex instead of counting where
        // it falls.
        Form->FTools->SnapOn = false;
    }
    // Points go in first because the ring stores their ids. The map owns the result; the returned
    // pointer is only borrowed.
    TPolyEnt* Line(std::initializer_list<TPt> pts) {
        auto e = std::make_unique<TPolyEnt>(okPolyline);
        TIdArray ids;
        for (TPt p : pts) {
            auto m = std::make_unique<TMapPoint>();
            m->X = Base.X + p.X;
            m->Y = Base.Y + p.Y;
            m->Layer = 1;
            ids.push_back(Map->AddObject(std::move(m))->Id);
        }
        e->Rings.push_back(ids);
        e->Layer = 1;
        return static_cast<TPolyEnt*>(Map->AddObject(std::move(e)));
    }
    void Show() {
        Form->ZoomAll();
        QCoreApplication::processEvents();
    }
    // Rounding to whole pixels shifts a click by up to half a pixel, so tests check computed
    // intersections, not clicked positions.
    void Pixel(TPt p, int32_t& x, int32_t& y) const {
        const auto s = Form->FViewport->MapToScreen(Base + p);
        x = static_cast<int32_t>(std::lround(s.X));
        y = static_cast<int32_t>(std::lround(s.Y));
    }
    void Click(TPt p) {
        int32_t x, y;
        Pixel(p, x, y);
        Form->MapMouseMove(nullptr, 0, x, y);
        Form->MapMouseDown(nullptr, 0, 0, x, y);
        Form->MapMouseUp(nullptr, 0, 0, x, y);
    }
    void Move(TPt p) {
        int32_t x, y;
        Pixel(p, x, y);
        Form->MapMouseMove(nullptr, 0, x, y);
    }
    void Key(int32_t key) { Form->MapKeyDown(nullptr, key, 0); }
    // Action states are refreshed first, since a disabled QAction ignores trigger().
    void Choose(const char* action) {
        Form->UpdateAllActions();
        Form->Action(action)->trigger();
    }
    std::string Status() const { return Form->FStatusPanels[3]->text().toStdString(); }
    size_t Count(TObjKind kind) const {
        size_t n = 0;
        for (const auto& o : Map->Objects) n += o->GetKind() == kind;
        return n;
    }
    // An unknown id gives NaN, which fails every EXPECT_NEAR instead of passing by chance.
    TPt At(int32_t id) const {
        const TMapPoint* p = Map->FindPointById(id);
        return p ? TPt{p->X - Base.X, p->Y - Base.Y} : TPt{NAN, NAN};
    }
    TMapDoc* Map = nullptr;
};

TEST_F(MainModifyToolsTest, BreakTrimAndExtend) {
    Line({{0, 0}, {100, 0}});
    TPolyEnt* target = Line({{0, 50}, {100, 50}});
    TPolyEnt* cutter = Line({{70, 30}, {70, 70}});
    TPolyEnt* shortLine = Line({{0, 90}, {40, 90}});
    Line({{80, 80}, {80, 100}});
    Show();

    Choose("acToolBreak");
    ASSERT_EQ(Form->FTools->Tool, 50);
    Click({30, 0});
    // Enter in place of a second point splits the line at the single clicked position, hence two
    // polylines.
    Key(13);
    EXPECT_EQ(Status(), "Megszakítás kész: 2 vonallánc.");
    EXPECT_EQ(Map->UndoCaption(), "Megszakítás");

    Choose("acToolTrim");
    ASSERT_EQ(Form->FTools->Tool, 51);
    // Enter without picking an edge still lets the line at x = 70 act as cutter.
    Key(13);
    Move({90, 50});
    EXPECT_FALSE(Form->FTools->GuideSegments.empty());
    // The click at x = 90 removes the part from 70 to 100, so the target keeps two vertices and
    // ends at 70.
    Click({90, 50});
    EXPECT_EQ(Map->UndoCaption(), "Levágás");
    ASSERT_EQ(target->Rings[0].size(), 2u);
    EXPECT_NEAR(At(target->Rings[0][1]).X, 70, 1e-9);
    EXPECT_EQ(cutter->Rings[0].size(), 3u);

    Choose("acToolExtend");
    ASSERT_EQ(Form->FTools->Tool, 52);
    Key(13);
    // The click at 38 is near the end at 40, so that end grows to the line at x = 80.
    Click({38, 90});
    EXPECT_EQ(Map->UndoCaption(), "Meghosszabbítás");
    EXPECT_NEAR(At(shortLine->Rings[0].back()).X, 80, 1e-9);
    EXPECT_EQ(Map->UndoStack.size(), 3u);
}

TEST_F(MainModifyToolsTest, FilletAndChamferAskThroughTheHost) {
    Line({{0, 0}, {100, 0}, {100, 100}});
    TPolyEnt* a = Line({{0, 150}, {60, 150}});
    TPolyEnt* b = Line({{100, 160}, {100, 200}});
    Show();

    Choose("acToolFillet");
    ASSERT_EQ(Form->FTools->Tool, 53);
    Click({50, 0});
    std::string asked;
    // The answer is queued before the second click, because that click opens the question.
    AnswerInput("10", &asked);
    Click({100, 50});
    EXPECT_EQ(asked, "Sugár (m; 0: összemetszés):");
    EXPECT_EQ(Count(okArc), 1u);
    EXPECT_EQ(Map->UndoCaption(), "Lekerekítés");
    EXPECT_EQ(Status(), "Lekerekítés kész. Kattintson a következő első szakaszra.");

    Choose("acToolChamfer");
    ASSERT_EQ(Form->FTools->Tool, 54);
    Click({30, 150});
    AnswerInput("5");
    // The two lines do not touch; extended, they meet at (100, 150). Going back 5 on each gives
    // (95, 150) and (100, 155), so the first line gains a vertex and ends on the second line's
    // first point.
    Click({100, 180});
    EXPECT_EQ(Map->UndoCaption(), "Letörés");
    ASSERT_EQ(a->Rings[0].size(), 3u);
    EXPECT_EQ(a->Rings[0].back(), b->Rings[0].front());
    EXPECT_NEAR(At(b->Rings[0].front()).Y, 155, 1e-9);
}

TEST_F(MainModifyToolsTest, EscHalfWayLeavesTheMapAsItWas) {
    Line({{0, 0}, {100, 0}});
    Line({{0, 50}, {100, 50}, {100, 100}});
    Show();
    const uint64_t before = Map->ContentHash();
    Choose("acToolBreak");
    Click({30, 0});
    Move({60, 0});
    Key(32);
    Key(27);
    EXPECT_EQ(Form->FTools->Tool, 0);
    EXPECT_EQ(Map->ContentHash(), before);
    EXPECT_FALSE(Map->CanUndo());

    Choose("acToolFillet");
    Click({50, 50});
    Move({100, 70});
    Key(27);
    EXPECT_EQ(Map->ContentHash(), before);
    EXPECT_FALSE(Map->CanUndo());
    // Zero means that no first segment is remembered.
    EXPECT_EQ(Form->FTools->FilletFirstId, 0);
}

} // namespace
