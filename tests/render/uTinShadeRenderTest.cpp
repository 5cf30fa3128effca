// A shaded TIN drawn under its edges: the ramp's colours at the TIN's opacity, and a repaint of an
// unchanged TIN reuses its mesh.
#include "render/uMapPainter.h"
#include "support/RenderTestUtil.h"
#include "surface/uColorRamp.h"
#include "surface/uTinShade.h"

#include <QPainter>

namespace {

// Map (x, y) lands on pixel (4x, 300 - 4y); the TIN is flat at z = 5, so every vertex takes the
// ramp's middle colour.
class TinShadeRenderTest : public RenderTest {
protected:
    void SetUp() override {
        Vp.ClientWidth = 400;
        Vp.ClientHeight = 300;
        // 400 / 4 = 100 and 300 / 4 = 75 map units, centred on (50, 37.5), so the TIN's corners
        // fall on the picture's corners.
        Vp.Zoom = 4;
        Vp.Center = {50, 37.5};
        auto l = std::make_unique<TLayerDef>();
        l->no = 1;
        l->color = 0; // black edges
        l->lineWidth = 0.5;
        l->lineType.clear();
        Doc.Template->Layers.push_back(std::move(l));
        Doc.Template->PointLabels[plCircle].show = false;
        TIdArray ids;
        // The ids come out as (0, 0), (100, 0), (0, 75), (100, 75); the triangles below rely on
        // this order.
        for (double y : {0.0, 75.0})
            for (double x : {0.0, 100.0}) {
                auto p = std::make_unique<TMapPoint>();
                p->X = x;
                p->Y = y;
                p->Z = 5;
                p->HasZ = true;
                p->Layer = 1;
                ids.push_back(Doc.AddObject(std::move(p))->Id);
            }
        auto tin = std::make_unique<TTinEnt>();
        // Both triangles run counterclockwise and share the diagonal from the first point to the
        // last.
        tin->Tris = {ids[0], ids[1], ids[3], ids[0], ids[3], ids[2]};
        tin->Layer = 1;
        // Hillshading would change the colour with the light; without it the surface has the
        // ramp's plain colour.
        tin->Hillshade = false;
        tin->Opacity = 50;
        // The document owns the entity from here on; Tin only borrows it.
        Tin = static_cast<TTinEnt*>(Doc.AddObject(std::move(tin)));
    }
    QImage Render() {
        QImage img(400, 300, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter canvas(&img);
        TMapPainter painter(canvas, Vp);
        painter.DrawGeometry(&Doc);
        return img;
    }
    // A difference of 2 per channel allows for rounding in the blending.
    static bool Near(QRgb p, int r, int g, int b) {
        return std::abs(qRed(p) - r) <= 2 && std::abs(qGreen(p) - g) <= 2 && std::abs(qBlue(p) - b) <= 2;
    }

    TViewport Vp;
    TMapDoc Doc;
    TTinEnt* Tin = nullptr;
};

} // namespace

TEST_F(TinShadeRenderTest, RampColourUnderTheEdgesAtTheOpacity) {
    const uint32_t c = FindColorRamp(Tin->Palette)->ColorAt(0.5);
    const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
    for (int32_t opacity : {50, 100}) {
        Tin->Opacity = opacity;
        const QImage img = Render();
        const double a = opacity / 100.0;
        // The colour over white paper: a channel of 100 at half opacity gives 50 + 127.5, rounded
        // to 178.
        auto blend = [a](int v) { return int(std::lround(v * a + 255 * (1 - a))); };
        // The points lie on both sides of the diagonal, so each triangle is sampled: (300, 250) is
        // map (75, 12.5), below it, and (100, 80) is map (25, 55), above it.
        for (auto [x, y] : {std::pair{300, 250}, {100, 80}, {380, 20}})
            EXPECT_TRUE(Near(img.pixel(x, y), blend(r), blend(g), blend(b)))
                << opacity << " at " << x << "," << y << ": " << std::hex << img.pixel(x, y);
        // The diagonal edge (0, 0)-(100, 75) is drawn over the surface.
        EXPECT_EQ(qRed(img.pixel(200, 150)) < 60 && qGreen(img.pixel(200, 150)) < 60, true);
    }
    Tin->Opacity = 0;
    EXPECT_EQ(Render().pixel(300, 250), qRgb(255, 255, 255));
}

TEST_F(TinShadeRenderTest, RepaintsOfAnUnchangedTinReuseItsMesh) {
    Render();
    // The counter is not reset, so only its growth after the first drawing counts.
    const int64_t built = TinShadeBuildCount();
    Render();
    Render();
    EXPECT_EQ(TinShadeBuildCount(), built);
    // The height is changed straight on the point, with no notice to the TIN, and the next drawing
    // must still see that its mesh is out of date.
    Doc.FindPointById(Tin->Tris[0])->Z = 9;
    Render();
    EXPECT_EQ(TinShadeBuildCount(), built + 1);
}
