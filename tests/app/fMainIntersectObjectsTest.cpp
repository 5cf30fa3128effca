// The crossings of the selected lines and polygons through the main window: "Objektumok
// metszéspontjai..." from the "Rajz" menu, its window answered through its own buttons.
#include "app/MainConstructFixture.h"

#include "construct/fIntersect.h"

#include <fmt/format.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Draws lines and polygons straight into the map, selects them, queues an answer for the
// intersection window and triggers the menu action. While the window is open the answer checks its
// table, texts and buttons; after it closes the tests check the map, the status line and the undo
// stack. The answer must be queued before the trigger, which does not come back until the window
// is closed.
class MainIntersectObjectsTest : public MainConstructTest {
protected:
    // A corner that falls on an existing point takes that point's id, so objects given the same
    // coordinates share a vertex. Polygons go on layer 10 and lines on layer 9. A polygon's ring
    // is not closed by repeating its first corner.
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
    void Select(const std::vector<TMapObject*>& objects) {
        Map->ClearSelection();
        for (TMapObject* o : objects) o->SetSelected(true);
    }
    // A missing cell reads as empty text, so a table with too few rows fails a comparison instead
    // of crashing on a null item.
    static std::string Cell(TIntersectForm& f, int row, int col) {
        const QTableWidgetItem* item = f.Grid->item(row, col);
        return item ? item->text().toStdString() : std::string();
    }
};

// The line at x = 2 crosses the square at (2, 0) and (2, 10), and the short line ends on it at (5,
// 0). That makes three rows but one new point: near lies 0.00005 from the second crossing, and the
// third is the short line's own end.
TEST_F(MainIntersectObjectsTest, CrossingsReuseVerticesAndPointsAndConnectInOneUndoStep) {
    TPolyEnt* square = AddRing(okPolygon, {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // The ids are copied before the command runs, because connecting inserts new ones into these
    // rings.
    const TIdArray ring = square->Rings[0];
    TPolyEnt* through = AddRing(okPolyline, {{2, -3}, {2, 13}});
    const TIdArray line = through->Rings[0];
    TPolyEnt* ending = AddRing(okPolyline, {{5, -5}, {5, 0}}); // ends on the square's side
    TMapPoint* near = AddPoint(2, 10.00005);                   // unrelated, within 1e-4 of a crossing
    near->No = "77";
    Select({square, through, ending, near});
    const size_t before = Map->Objects.size();
    AnswerWith<TIntersectForm>([&](TIntersectForm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Objektumok metszéspontjai");
        // Four objects are selected, but the lone point is not counted among those to intersect.
        EXPECT_EQ(f.lblHead->text().toStdString(), "3 kijelölt objektum metszéspontjai");
        EXPECT_TRUE(f.edNo->isHidden());
        EXPECT_TRUE(f.chkConnect2->isHidden());
        EXPECT_EQ(f.btnOK->text().toStdString(), "Metszéspontok létrehozása");
        EXPECT_EQ(f.lblInfo->text().toStdString(), "3 metszéspont: 1 új pont, 2 meglévő pontra esik.");
        EXPECT_EQ(f.Grid->rowCount(), 3);
        EXPECT_EQ(Cell(f, 0, 1), "2.000");
        EXPECT_EQ(Cell(f, 0, 2), "0.000");
        EXPECT_FALSE(Cell(f, 0, 0).empty());
        EXPECT_EQ(Cell(f, 0, 3), fmt::format("Poligon #{} (szakaszon)", square->Id));
        EXPECT_EQ(Cell(f, 0, 4), fmt::format("Vonallánc #{} (szakaszon)", through->Id));
        EXPECT_EQ(Cell(f, 1, 0), "77 (meglévő)");
        EXPECT_EQ(Cell(f, 2, 4), fmt::format("Vonallánc #{} (töréspont)", ending->Id));
        EXPECT_EQ(Form->FTools->GuidePoints.size(), 3u);
        EXPECT_EQ(f.NewCount, 1);
        f.chkConnect1->setChecked(true);
        // With connecting on, the two rows that fall on existing points count as work too, so
        // NewCount goes from 1 to 3.
        EXPECT_EQ(f.NewCount, 3);
        return int(mrOK);
    });
    Trigger("acIntersectObjects");
    EXPECT_EQ(PendingModalAnswers(), 0);
    TMapPoint* fresh = PointAt({2, 0});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Map->Objects.size(), before + 1);
    const int32_t end = ending->Rings[0][1];
    // New vertices stand in the order they are met along the ring: x = 2 and x = 5 on the bottom
    // side, then near on the top side, which runs back from (10, 10) to (0, 10).
    EXPECT_EQ(square->Rings[0], (TIdArray{ring[0], fresh->Id, end, ring[1], ring[2], near->Id, ring[3]}));
    EXPECT_EQ(through->Rings[0], (TIdArray{line[0], fresh->Id, near->Id, line[1]}));
    // The short line already has its end as a vertex, so it must not get the same point twice.
    EXPECT_EQ(ending->Rings[0].size(), 2u);
    EXPECT_EQ(Map->SelectedCount(), 3);
    EXPECT_EQ(Status(), "Metszés: 1 új pont, bekötve.");
    EXPECT_EQ(Map->UndoCaption(), "Objektumok metszéspontjai");
    EXPECT_EQ(Map->UndoStack.size(), 1u);
    EXPECT_TRUE(Form->FTools->GuidePoints.empty());
    Trigger("acUndo");
    EXPECT_EQ(Map->Objects.size(), before);
}

TEST_F(MainIntersectObjectsTest, SharedVerticesEndsAndTripleCrossings) {
    struct Case {
        const char* name;
        std::vector<std::pair<TObjKind, TPtArray>> objects;
        int rows;
        int fresh;
    };
    // The cases share one map and lie 100 units apart, so objects left from an earlier case do not
    // meet later ones. Three lines through one point cross in three pairs but give one row; an end
    // on a side gives a row with no new point.
    const std::vector<Case> cases = {
        {"shared vertex", {{okPolyline, {{0, 0}, {5, 5}}}, {okPolyline, {{5, 5}, {10, 0}}}}, 0, 0},
        {"vertices within 1e-4",
         {{okPolyline, {{100, 0}, {105, 5}}}, {okPolyline, {{105.00005, 5}, {110, 0}}}},
         0,
         0},
        {"not extended", {{okPolyline, {{200, 0}, {204, 0}}}, {okPolyline, {{205, -1}, {205, 1}}}}, 0, 0},
        {"three through one point",
         {{okPolyline, {{300, -5}, {300, 5}}},
          {okPolyline, {{295, 0}, {305, 0}}},
          {okPolyline, {{296, -4}, {304, 4}}}},
         1,
         1},
        {"end on a side",
         {{okPolygon, {{400, 0}, {410, 0}, {410, 10}, {400, 10}}}, {okPolyline, {{405, -5}, {405, 0}}}},
         1,
         0},
    };
    for (const Case& c : cases) {
        std::vector<TMapObject*> objects;
        for (const auto& [kind, pts] : c.objects) objects.push_back(AddRing(kind, pts));
        Select(objects);
        AnswerWith<TIntersectForm>([&](TIntersectForm& f) {
            EXPECT_EQ(f.Grid->rowCount(), c.rows) << c.name;
            if (c.rows == 0) {
                EXPECT_EQ(f.lblInfo->text().toStdString(),
                          "A kijelölt objektumoknak nincs metszéspontja (a közös töréspontokon kívül).")
                    << c.name;
            }
            // Without connecting, a crossing on an existing point leaves nothing to create, so the
            // row of "end on a side" alone does not enable OK.
            EXPECT_EQ(f.btnOK->isEnabled(), c.fresh > 0) << c.name;
            f.chkConnect1->setChecked(true);
            EXPECT_EQ(f.btnOK->isEnabled(), c.rows > 0) << c.name; // connecting alone is worth doing
            return int(mrCancel);
        });
        Trigger("acIntersectObjects");
    }
    // All the windows above were cancelled, ticked box included, so nothing may have reached the
    // undo stack.
    EXPECT_FALSE(Map->CanUndo());
    // Fewer than two lines or polygons: the message only.
    Select({All<TPolyEnt>().front(), All<TMapPoint>().front()});
    std::string text;
    AnswerBox(text);
    Trigger("acIntersectObjects");
    EXPECT_EQ(text, "Jelöljön ki legalább két vonalat / vonalláncot / poligont.");
}

} // namespace
