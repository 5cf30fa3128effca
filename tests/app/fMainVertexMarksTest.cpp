// The marks the map view draws on the vertices of a selected polygon: a square of the selection
// colour around each vertex, filled with the map background over the outline, sized by the
// settings, and none on an unselected polygon or in the middle of a side.
#include "app/MainEditFixture.h"
#include "platform/uAppSettings.h"

namespace {

class MainVertexMarksTest : public MainEditTest {
protected:
    void SetUp() override {
        MainEditTest::SetUp();
        Form->resize(900, 700);
        Form->show();
        Form->FViewport->Center = {1000, 1000};
        Form->FViewport->SetScale(1000);
        Form->RefreshView(false);
    }
    void TearDown() override {
        AppSettings.Colors.vertexMark = Kept;
        MainEditTest::TearDown();
    }
    // A triangle whose first side is horizontal on the screen, its vertices at these pixels.
    TPolyEnt* Triangle(const std::vector<QPoint>& pixels) {
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Layer = 9;
        poly->Rings.emplace_back();
        for (const QPoint& p : pixels) {
            const TPt at = Form->FViewport->ScreenToMap(p.x(), p.y());
            poly->Rings.back().push_back(AddPoint(at.X, at.Y)->Id);
        }
        return static_cast<TPolyEnt*>(Map->AddObject(std::move(poly)));
    }
    void Paint() {
        Form->RefreshView(false);
        Form->PaintMapToBuffer();
    }
    uint32_t At(QPoint p) const { return TBmpPixels(Form->FViewBuffer).GetPixel(p.x(), p.y()); }
    // The ring of pixels at distance d (Chebyshev) around c, its corners aside (they are smoothed):
    // all in colour.
    bool RingIs(QPoint c, int d, uint32_t colour) const {
        const TBmpPixels pixels(Form->FViewBuffer);
        for (int dx = -d; dx <= d; ++dx)
            for (int dy = -d; dy <= d; ++dy)
                if (std::max(std::abs(dx), std::abs(dy)) == d && (d == 0 || std::abs(dx) != std::abs(dy)) &&
                    pixels.GetPixel(c.x() + dx, c.y() + dy) != colour)
                    return false;
        return true;
    }
    // The square of side 2 half + 1 in the selection colour, its inside the background colour.
    bool MarkAt(QPoint c, int half) const {
        for (int d = 0; d < half; ++d)
            if (!RingIs(c, d, Background())) return false;
        return RingIs(c, half, Selection());
    }
    static uint32_t Selection() { return AppSettings.Colors.selection & 0xFFFFFF; }
    uint32_t Background() const { return Form->MapBackgroundColor() & 0xFFFFFF; }

    int32_t Kept = AppSettings.Colors.vertexMark;
};

TEST_F(MainVertexMarksTest, SelectedPolygonShowsSquaresOfTheSetSize) {
    const int cx = Form->FViewport->ClientWidth / 2, cy = Form->FViewport->ClientHeight / 2;
    ASSERT_GT(cx, 130);
    ASSERT_GT(cy, 110);
    const std::vector<QPoint> vertices = {{cx - 120, cy + 60}, {cx, cy - 100}, {cx + 120, cy + 60}};
    const QPoint middle(cx, cy + 60);
    TPolyEnt* poly = Triangle(vertices);
    AppSettings.Colors.vertexMark = 9;
    Paint();
    for (const QPoint& v : vertices) EXPECT_FALSE(MarkAt(v, 4)) << v.x();
    EXPECT_NE(At(middle), Selection());

    poly->SetSelected(true);
    for (const int size : {9, 15}) {
        AppSettings.Colors.vertexMark = size;
        Form->PaintMapToBuffer();
        const int half = size / 2;
        for (const QPoint& v : vertices) {
            EXPECT_TRUE(MarkAt(v, half)) << size << " at " << v.x() << "," << v.y();
            // Nothing of the square beyond its side (the outline of the polygon aside).
            EXPECT_NE(At(v + QPoint(0, -half - 1)), Selection()) << size;
        }
        // The horizontal side runs through its marks' fill; its middle is outline only.
        EXPECT_EQ(At(vertices[0] + QPoint(half + 3, 0)), Selection()) << size;
        EXPECT_FALSE(MarkAt(middle, half)) << size;
    }
}

} // namespace
