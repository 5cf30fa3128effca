// A contour set drawn over its TIN: index and base contours on their layers, the height label with
// the line cut under it, and a slope tick pointing downhill.
#include "render/uMapPainter.h"
#include "support/RenderTestUtil.h"
#include "surface/uContour.h"

#include <QPainter>

namespace {
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000;

// Map (x, y) lands on pixel (4x, 300 - 4y); the TIN rises eastwards, z = x.
class ContourRenderTest : public RenderTest {
protected:
    void SetUp() override {
        Vp.ClientWidth = 400;
        Vp.ClientHeight = 300;
        Vp.Zoom = 4;
        Vp.Center = {50, 37.5};
        AddLayer(1, 0).visible = false; // the TIN's own layer
        AddLayer(2, Red);
        AddLayer(3, Blue);
        Doc.Template->PointLabels[plCircle].show = false;
        TIdArray ids;
        for (double y : {0.0, 75.0})
            for (double x : {0.0, 100.0}) {
                auto p = std::make_unique<TMapPoint>();
                p->X = x;
                p->Y = y;
                p->Z = x;
                p->HasZ = true;
                p->Layer = 1;
                ids.push_back(Doc.AddObject(std::move(p))->Id);
            }
        auto tin = std::make_unique<TTinEnt>();
        tin->Tris = {ids[0], ids[1], ids[3], ids[0], ids[3], ids[2]};
        tin->Layer = 1;
        const int32_t tinId = Doc.AddObject(std::move(tin))->Id;
        auto set = std::make_unique<TContourEnt>();
        set->TinId = tinId;
        set->Layer = 2;
        set->MinorLayer = 3;
        set->Start = 0;
        set->MajorStep = 20;
        set->MinorCount = 1;
        set->Decors = {{0, 40, 40.5, 37.5}, {1, 20, 20, 20}};
        Set = static_cast<TContourEnt*>(Doc.AddObject(std::move(set)));
    }
    TLayerDef& AddLayer(int32_t no, TColor color) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->color = int32_t(color);
        l->lineWidth = 0.5;
        l->lineType.clear();
        Doc.Template->Layers.push_back(std::move(l));
        return *Doc.Template->Layers.back();
    }
    QImage Render(bool labels) {
        QImage img(400, 300, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter canvas(&img);
        TMapPainter painter(canvas, Vp);
        painter.DrawGeometry(&Doc);
        if (labels) painter.DrawLabels(&Doc);
        return img;
    }
    static bool Is(const QImage& img, int x, int y, TColor c) {
        const QRgb p = img.pixel(x, y);
        return qRed(p) == int(c & 0xFF) && qGreen(p) == int((c >> 8) & 0xFF) &&
               qBlue(p) == int((c >> 16) & 0xFF);
    }
    static bool White(const QImage& img, int x, int y) { return img.pixel(x, y) == qRgb(255, 255, 255); }
    static bool Inked(const QImage& img, int x0, int y0, int x1, int y1) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (!White(img, x, y)) return true;
        return false;
    }

    TViewport Vp;
    TMapDoc Doc;
    TContourEnt* Set = nullptr;
};
} // namespace

TEST_F(ContourRenderTest, LinesLabelsAndTicks) {
    const QImage lines = Render(false);
    EXPECT_TRUE(Is(lines, 160, 60, Red));  // index contour 40 at x = 40
    EXPECT_TRUE(Is(lines, 80, 60, Red));   // index contour 20
    EXPECT_TRUE(Is(lines, 40, 60, Blue));  // base contour 10
    EXPECT_TRUE(Is(lines, 120, 60, Blue)); // base contour 30
    EXPECT_TRUE(White(lines, 100, 60));
    // The line is cut under its label, which the label pass then writes there.
    EXPECT_TRUE(White(lines, 160, 150));
    EXPECT_FALSE(Inked(lines, 150, 144, 170, 156));
    const QImage full = Render(true);
    EXPECT_TRUE(Inked(full, 150, 144, 170, 156));
    // The tick at (20, 20) points west, downhill, from the line.
    EXPECT_TRUE(Is(lines, 77, 220, Red));
    EXPECT_TRUE(White(lines, 83, 220));
    // With the base layer hidden only index contours remain.
    Doc.Template->LayerByNo(3)->visible = false;
    const QImage indexOnly = Render(false);
    EXPECT_TRUE(White(indexOnly, 40, 60));
    EXPECT_TRUE(Is(indexOnly, 160, 60, Red));
}
