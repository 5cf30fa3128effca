// Turning segments parallel or perpendicular to a reference through the main window: tools 18 and
// 19 from their actions, the reference and the segments picked by clicks on the map.
#include "app/MainConstructFixture.h"

#include "construct/uBaseline.h"

namespace {

class MainTurnSegmentTest : public MainConstructTest {
protected:
    TPolyEnt* AddRing(TObjKind kind, const TPtArray& pts) {
        auto poly = std::make_unique<TPolyEnt>(kind);
        poly->Layer = kind == okPolygon ? 10 : 9;
        poly->Rings.emplace_back();
        for (TPt p : pts) {
            TMapPoint* pt = PointAt(p);
            poly->Rings[0].push_back(pt ? pt->Id : AddPoint(p.X, p.Y)->Id);
        }
        return static_cast<TPolyEnt*>(Map->AddObject(std::move(poly)));
    }
    static void ExpectAt(const TMapPoint* p, TPt at) {
        EXPECT_NEAR(p->X, at.X, 1e-9);
        EXPECT_NEAR(p->Y, at.Y, 1e-9);
    }
};

TEST_F(MainTurnSegmentTest, TheFarEndMovesAndEverythingOnItFollows) {
    AddRing(okPolyline, {{0, 0}, {10, 0}});
    TPolyEnt* seg = AddRing(okPolyline, {{0, 5}, {3, 9}});
    TPolyEnt* back = AddRing(okPolyline, {{-10, 5}, {-13, 9}});
    TPolyEnt* roof = AddRing(okPolygon, {{3, 9}, {8, 12}, {1, 12}}); // shares the moving end
    TPolyEnt* upright = AddRing(okPolyline, {{-5, 10}, {-2, 14}});
    TMapPoint* end = Map->FindPointById(seg->Rings[0][1]);
    TMapPoint* backEnd = Map->FindPointById(back->Rings[0][1]);
    end->No = "2";
    Map->FindPointById(seg->Rings[0][0])->No = "1";
    View({-2, 5}, 8);
    Trigger("acParallelize");
    ASSERT_EQ(Form->FTools->Tool, 18);
    ClickAt({6, 0});     // the reference
    ClickAt({0.9, 6.2}); // near the end that stays
    ExpectAt(end, {5, 5});
    EXPECT_EQ(roof->Rings[0][0], end->Id);
    EXPECT_EQ(Status(),
              "Párhuzamosítás: a(z) 2 pont 4.472 m-rel elmozdult (a(z) 1 a helyén maradt). Következő "
              "szakasz, vagy Esc / jobb gomb: vége.");
    EXPECT_EQ(Map->UndoCaption(), "Párhuzamosítás");
    ClickAt({-10.9, 6.2}); // (-10; 5)-(-13; 9) keeps its general direction
    ExpectAt(backEnd, {-15, 5});
    EXPECT_EQ(Map->UndoStack.size(), 2u);
    ClickAt({2, 5}); // already parallel: no step
    EXPECT_EQ(Status(), "A szakasz már párhuzamos a referenciával. Következő szakasz, vagy Esc / jobb gomb: "
                        "vége.");
    EXPECT_EQ(Map->UndoStack.size(), 2u);

    Trigger("acPerpendicularize");
    ASSERT_EQ(Form->FTools->Tool, 19);
    ClickAt({6, 0});
    ClickAt({-4.1, 11.2});
    ExpectAt(Map->FindPointById(upright->Rings[0][1]), {-5, 15});
    EXPECT_EQ(Map->UndoCaption(), "Merőlegesítés");
    const int32_t endId = end->Id;
    Trigger("acUndo"); // the objects are replaced
    ExpectAt(Map->FindPointById(endId), {5, 5});
}

TEST_F(MainTurnSegmentTest, AMovingEndThatIsNoPointIsRefused) {
    AddRing(okPolyline, {{0, 0}, {10, 0}});
    Trigger("acParallelize");
    TBaseline ref, seg;
    ref.B = {10, 0};
    seg.A = {0, 5};
    seg.B = {3, 9}; // a line of another map: no point ids
    Form->ToolSegmentPicked(ref, seg);
    EXPECT_EQ(Status(), "A forgatandó szakasz mozduló végpontjának az aktív térkép pontjának kell lennie.");
    EXPECT_FALSE(Map->CanUndo());
}

} // namespace
