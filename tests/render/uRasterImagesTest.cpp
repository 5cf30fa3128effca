// Raster objects, TIN shading and vector images of the painter on the fill raster, SVG, EMF and
// plain canvases.
#include "model/uText.h"
#include "platform/uAsyncCalls.h"
#include "render/FrameTestMap.h"
#include "render/uEmfCanvas.h"
#include "render/uEmfReader.h"
#include "render/uPrintOut.h"
#include "render/uSvgCanvas.h"
#include "support/HalvedRaster.h"
#include "support/LeadingNumber.h"
#include "support/RenderTestUtil.h"

#include <QByteArray>
#include <QPainter>
#include <set>

namespace {
constexpr uint32_t Red = 0xFFFF0000, Blue = 0xFF0000FF, Green = 0xFF00C000;

// Map (x, y) lands on view pixel (4x, 300 - 4y) of a 400 x 300 view.
class RasterImagesTest : public RenderTest {
protected:
    void SetUp() override {
        Vp.ClientWidth = 400;
        Vp.ClientHeight = 300;
        Vp.Zoom = 4;
        Vp.Center = {50, 37.5};
        M.Layer(1);
        M.Layer(2, 0, 0.35, 5);
    }
    // A raster of one colour, 10 x 10 map units of 20 x 20 pixels with its top-left at (x, y).
    TRasterEnt* Raster(int32_t layer, const std::string& name, double x, double y, uint32_t color) {
        TFrameTestMap::PutImage(name, 20, 20, [color](int32_t, int32_t) { return color; });
        return M.Raster(layer, name, 20, 20, x, y, 0.5);
    }
    enum TTarget { tgPixels, tgSvg };
    // The fill raster as an image output uses it.
    QImage RenderPixels() {
        QImage img(400, 300, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter canvas(&img);
        TMapPainter p(canvas, Vp);
        Configure(p);
        ChangeOptions(p, [&](TPaintOptions& o) { o.RasterFills = true; });
        p.DrawRasters(&M.Doc);
        p.DrawGeometry(&M.Doc);
        return img;
    }
    std::string RenderSvg() {
        TSvgCanvas svg(400, 300, 100, 75);
        {
            QPainter canvas(&svg);
            TMapPainter p(canvas, Vp);
            Configure(p);
            p.DrawRasters(&M.Doc);
            p.FlushPendingRasters();
            p.DrawGeometry(&M.Doc);
        }
        return SaveSvgDocument(svg);
    }
    std::string RenderEmf() {
        TEmfCanvas emf(400, 300, {0, 0, 9999, 7499}, u"VELM");
        {
            QPainter canvas(&emf);
            TMapPainter p(canvas, Vp);
            Configure(p);
            ChangeOptions(p, [&](TPaintOptions& o) { o.BlendWithWhite = true; });
            p.DrawRasters(&M.Doc);
            p.FlushPendingRasters();
            p.DrawGeometry(&M.Doc);
        }
        return emf.CloseEnhMetaFile();
    }
    void Configure(TMapPainter& p) const {
        ChangeOptions(p, [&](TPaintOptions& o) {
            o.PrintDisplay = true;
            o.CompleteOutput = true;
            o.RasterWaitMs = WaitMs;
        });
    }

    int32_t WaitMs = 0; // images placed in the cache need no wait; real files do
    TViewport Vp;
    TFrameTestMap M;
};

struct TSvgImage {
    double X, Y, W, H;
    QImage Picture;
};

std::vector<TSvgImage> SvgImages(const std::string& svg) {
    std::vector<TSvgImage> out;
    for (size_t at = svg.find("<image"); at != std::string::npos; at = svg.find("<image", at + 1)) {
        auto attr = [&](const char* name) {
            const size_t a = svg.find(std::string(" ") + name + "=\"", at) + std::strlen(name) + 3;
            return LeadingNumber(svg.substr(a, svg.find('"', a) - a));
        };
        const size_t b = svg.find("base64,", at) + 7;
        const QByteArray bytes =
            QByteArray::fromBase64(QByteArray::fromStdString(svg.substr(b, svg.find('"', b) - b)));
        out.push_back({attr("x"), attr("y"), attr("width"), attr("height"), QImage::fromData(bytes, "PNG")});
    }
    return out;
}

// The picture's pixel over view pixel (x, y).
QRgb At(const TSvgImage& im, double x, double y) {
    return im.Picture.pixel(int((x - im.X) / im.W * im.Picture.width()),
                            int((y - im.Y) / im.H * im.Picture.height()));
}
} // namespace

TEST_F(RasterImagesTest, OverlappingRastersShareOneImageInDrawingOrder) {
    Raster(1, "/t/a", 10, 60, Red);   // view 40..80 x 60..100
    Raster(1, "/t/b", 15, 55, Blue);  // view 60..100 x 80..120: overlaps a
    Raster(1, "/t/c", 60, 30, Green); // apart
    const std::vector<TSvgImage> images = SvgImages(RenderSvg());
    ASSERT_EQ(images.size(), 2u);
    const TSvgImage& group = images[0];
    EXPECT_DOUBLE_EQ(group.X, 40);
    EXPECT_DOUBLE_EQ(group.Y, 60);
    EXPECT_DOUBLE_EQ(group.W, 60);
    EXPECT_DOUBLE_EQ(group.H, 60);
    EXPECT_EQ(At(group, 50, 70), Red);
    EXPECT_EQ(At(group, 70, 90), Blue);      // the later raster on top
    EXPECT_EQ(qAlpha(At(group, 90, 65)), 0); // inside the group, outside both rasters
    EXPECT_EQ(At(images[1], 250, 200), Green);

    const QImage img = RenderPixels();
    EXPECT_EQ(img.pixel(50, 70), Red); // on its diagonal: no placeholder over an image that is there
    EXPECT_EQ(img.pixel(70, 90), Blue);
    EXPECT_EQ(img.pixel(250, 200), Green);
    EXPECT_EQ(img.pixel(90, 65), qRgb(255, 255, 255));

    const std::string emf = RenderEmf();
    EXPECT_EQ(CountEmfRecords(emf, EMR_STRETCHDIBITS), 2);
    EXPECT_EQ(CountEmfRecords(emf, EMR_ALPHABLEND), 0);
}

TEST_F(RasterImagesTest, ClipRingsCutTheRasterAndLeaveTheRestTransparent) {
    TRasterEnt* r = Raster(1, "/t/a", 10, 60, Red); // view 40..80 x 60..100
    r->ClipRings = {{{0, 0}, {20, 0}, {0, 20}}};    // the upper left half, in pixels
    const std::vector<TSvgImage> images = SvgImages(RenderSvg());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(At(images[0], 45, 65), Red);
    EXPECT_EQ(qAlpha(At(images[0], 75, 95)), 0); // transparent, not white
    const QImage img = RenderPixels();
    EXPECT_EQ(img.pixel(45, 65), Red);
    EXPECT_EQ(img.pixel(75, 95), qRgb(255, 255, 255));
}

// The transparent colour is $RRGGBB as the panel and the map file hold it: it keys out exactly
// that colour, not the one with red and blue swapped.
TEST_F(RasterImagesTest, TransparentColourKeysOutThatColourAlone) {
    const struct {
        uint32_t Colour;
        int32_t Key;
        bool Shows;
    } cases[] = {
        {Red, 0xFF0000, false}, {Blue, 0xFF0000, true}, {Blue, 0x0000FF, false}, {Red, 0x0000FF, true}};
    double x = 10; // side by side: view columns 4x .. 4x + 40
    for (const auto& c : cases) {
        TRasterEnt* r = Raster(1, "/t/k" + FormatFixedInv(x, 6), x, 60, c.Colour);
        r->TransColor = c.Key;
        r->TransTol = 0;
        x += 22;
    }
    const QImage img = RenderPixels();
    x = 10;
    for (const auto& c : cases) {
        EXPECT_EQ(img.pixel(int(4 * x) + 10, 70), c.Shows ? c.Colour : qRgb(255, 255, 255)) << x;
        x += 22;
    }
}

// Real files through the loader: a PNG shows where its world file puts it, also clipped, and a
// raster whose file is missing draws as the crossed grey box.
TEST_F(RasterImagesTest, FilesShowWhereTheirWorldFilesPutThem) {
    WaitMs = 60000;
    TempDir dir;
    // 20 x 10 pixels of 0.5 map units from (10, 60): view 40..80 x 60..80, red then blue.
    const std::string png =
        TFrameTestMap::SavePngWithWorldFile((dir.Path / "kep.png").string(), 20, 10, Red, Blue, 10, 60, 0.5);
    TRasterEnt* r = M.FileRaster(1, png);
    ASSERT_EQ(r->W, 20);
    EXPECT_DOUBLE_EQ(r->C, 10);
    EXPECT_DOUBLE_EQ(r->F, 60);
    QImage img = RenderPixels();
    EXPECT_EQ(img.pixel(42, 62), Red);
    EXPECT_EQ(img.pixel(58, 78), Red);
    EXPECT_EQ(img.pixel(62, 62), Blue);
    EXPECT_EQ(img.pixel(78, 78), Blue);
    for (const auto& [x, y] : {std::pair{38, 70}, {82, 70}, {60, 58}, {60, 82}})
        EXPECT_EQ(img.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;

    // Clipped to its left half.
    ASSERT_TRUE(r->SetClipRings({{{10, 60}, {15, 60}, {15, 55}, {10, 55}}}));
    img = RenderPixels();
    EXPECT_EQ(img.pixel(50, 70), Red);
    EXPECT_EQ(img.pixel(70, 70), qRgb(255, 255, 255));

    // Without its file: the box and its diagonals in grey, nothing inside.
    r->ClipRings.clear();
    std::filesystem::rename(png, dir.Path / "elsewhere.png");
    img = RenderPixels();
    auto greyNear = [&](int x, int y) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QRgb p = img.pixel(x + dx, y + dy);
                if (qRed(p) < 200 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) return true;
            }
        return false;
    };
    EXPECT_TRUE(greyNear(60, 70));                     // where the diagonals cross
    EXPECT_TRUE(greyNear(40, 70));                     // the left edge
    EXPECT_EQ(img.pixel(60, 64), qRgb(255, 255, 255)); // between the diagonals
}

// A window's paint draws a full-resolution cut-out that is not decoded yet from the reduced level;
// once the loader has told, the window shows what a complete output shows at once.
TEST_F(RasterImagesTest, WindowShowsTheReducedLevelUntilTheLoaderTells) {
    TPixelArray full;
    const std::string file = std::string(VELM_TEST_FIXTURES_DIR) + "/raster/rgb_tiles_lzw_mm.tif";
    TRasterImage& img = PutHalvedTiff(RasterCache(), "/velm-test/halved.tif", file, full);
    // 37 x 23 pixels of 0.25 map units from (10, 60): one pixel per view pixel, view 40..77 x 60..83.
    M.Raster(1, "/velm-test/halved.tif", 37, 23, 10, 60, 0.25);
    RunAsyncCalls(); // notices of loads before this test
    int told = 0;
    RasterCache().OnImageLoaded = [&](TRasterCache&) { ++told; };
    const auto renderWindow = [&] {
        QImage out(400, 300, QImage::Format_ARGB32);
        out.fill(Qt::white);
        QPainter canvas(&out);
        TMapPainter p(canvas, Vp);
        Configure(p);
        ChangeOptions(p, [&](TPaintOptions& o) {
            o.CompleteOutput = false;
            o.SmoothRasters = true; // as a complete output draws
            o.RasterFills = true;
        });
        p.DrawRasters(&M.Doc);
        return out;
    };
    const QImage first = renderWindow();
    EXPECT_TRUE(RasterCache().WaitIdle(60000));
    RunAsyncCalls();
    EXPECT_EQ(told, 1);
    const QImage sharp = renderWindow();
    img.Source->ReleaseCache();
    const QImage complete = RenderPixels();
    EXPECT_TRUE(RasterCache().WaitIdle(60000));
    EXPECT_EQ(RunAsyncCalls(), 0); // the complete output asked the loader nothing
    RasterCache().OnImageLoaded = nullptr;
    EXPECT_EQ(sharp, complete);
    EXPECT_NE(first, complete);
    // The file's own pixels, as an image small enough for level 0 shows them.
    TFrameTestMap::PutImage("/velm-test/halved.tif", 37, 23,
                            [&](int32_t x, int32_t y) { return full[size_t(y) * 37 + x]; });
    EXPECT_EQ(RenderPixels(), complete);
}

TEST_F(RasterImagesTest, OrderThenLayerDrawingOrderThenDocument) {
    // Equal order: the layer drawn first (lower draw level) lies below.
    Raster(2, "/t/top", 10, 60, Blue);
    Raster(1, "/t/below", 10, 60, Red);
    EXPECT_EQ(RenderPixels().pixel(60, 80), Blue);
    EXPECT_EQ(At(SvgImages(RenderSvg())[0], 60, 80), Blue);
    // A lower order comes first whatever the layer.
    static_cast<TRasterEnt*>(M.Doc.Objects.front().get())->Order = -1;
    EXPECT_EQ(RenderPixels().pixel(60, 80), Red);
}

TEST_F(RasterImagesTest, BrokenAndUnlistedRastersDrawNoImage) {
    TRasterEnt* flat = Raster(1, "/t/flat", 10, 60, Red);
    flat->D = flat->A; // the image collapses onto a line
    flat->E = 0;
    flat->B = 0;
    Raster(99, "/t/unlisted", 60, 30, Green);
    EXPECT_TRUE(SvgImages(RenderSvg()).empty());
    const QImage img = RenderPixels();
    EXPECT_NE(img.pixel(250, 200), Green);
    const std::string emf = RenderEmf();
    EXPECT_EQ(CountEmfRecords(emf, EMR_STRETCHDIBITS), 0);
}

TEST_F(RasterImagesTest, VectorImagesKeepTheirResolutionLimits) {
    struct Case {
        double Dpi;
        int32_t OutputDpi, Side;
        int32_t Width;
    } cases[] = {
        {2540, 0, 18000, 2126},   // 300 dpi when the output names none
        {2540, 600, 18000, 4096}, // never more than 4096 pixels
        {2540, 600, 2540, 600},
        {96, 300, 500, 500}, // never finer than the view
    };
    for (const Case& c : cases) {
        TViewport vp;
        vp.Dpi = c.Dpi;
        QImage img(1, 1, QImage::Format_ARGB32);
        QPainter canvas(&img);
        TMapPainter p(canvas, vp);
        ChangeOptions(p, [&](TPaintOptions& o) { o.OutputDpi = c.OutputDpi; });
        int32_t w = 0, h = 0;
        double s = 0;
        ASSERT_TRUE(p.VectorImageSize({0, 0, c.Side, c.Side / 2}, w, h, s));
        EXPECT_EQ(w, c.Width) << c.Side;
        EXPECT_EQ(h, RoundHalfEven(c.Side / 2 * s)) << c.Side;
        EXPECT_FALSE(p.VectorImageSize({5, 5, 5, 9}, w, h, s));
    }
}

namespace {
// Two triangles of a 40 x 20 map-unit TIN at the lower left, shaded red to blue.
TTinEnt* TwoTriangles(TFrameTestMap& m, int32_t opacity) {
    return m.Tin(1, {{10, 5}, {50, 5}, {50, 25}, {10, 25}}, {0, 1, 2, 0, 2, 3},
                 {0xFF0000, 0x0000FF, 0x0000FF, 0xFF0000}, opacity);
}
} // namespace

TEST_F(RasterImagesTest, TinShadingOnEveryCanvas) {
    TTinEnt* tin = TwoTriangles(M, 100);
    const QImage img = RenderPixels();
    const QRgb left = img.pixel(44, 240), right = img.pixel(196, 240);
    EXPECT_GT(qRed(left), 200);
    EXPECT_LT(qBlue(left), 60);
    EXPECT_GT(qBlue(right), 200);
    EXPECT_EQ(img.pixel(20, 20), qRgb(255, 255, 255));

    const std::vector<TSvgImage> images = SvgImages(RenderSvg());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_GT(qRed(At(images[0], 44, 240)), 200);
    EXPECT_EQ(qAlpha(At(images[0], 44, 240)), 255);

    // On a metafile the image is blended with the TIN's alpha inside a clip of its triangles.
    tin->Opacity = 60;
    const std::string emf = RenderEmf();
    std::vector<uint32_t> order;
    for (const TEmfRecordView& r : WalkEmfRecords(emf))
        if (r.Type == EMR_SAVEDC || r.Type == EMR_SELECTCLIPPATH || r.Type == EMR_ALPHABLEND ||
            r.Type == EMR_RESTOREDC || r.Type == EMR_POLYPOLYGON16) {
            order.push_back(r.Type);
            if (r.Type == EMR_POLYPOLYGON16) {
                EXPECT_EQ(EmfU32(r.Data, 24), 2u); // both triangles
            }
            if (r.Type == EMR_ALPHABLEND) {
                EXPECT_EQ((EmfU32(r.Data, 40) >> 16) & 0xFF, 153u); // round(60 x 2.55)
            }
        }
    EXPECT_EQ(order, std::vector<uint32_t>(
                         {EMR_SAVEDC, EMR_POLYPOLYGON16, EMR_SELECTCLIPPATH, EMR_ALPHABLEND, EMR_RESTOREDC}));
}

TEST_F(RasterImagesTest, TinShadingIsSkippedWhereNothingMayShade) {
    struct Case {
        const char* Name;
        int32_t Opacity;
        TTinColorMode Color;
        bool Hatch;
        int32_t ColorMode;
        bool Shaded;
    } cases[] = {
        {"opacity 0", 0, tcHeight, false, 0, false},
        {"by layer with a hatch", 50, tcLayer, true, 0, false},
        {"black and white", 50, tcHeight, false, 3, false},
        {"by height", 50, tcHeight, false, 0, true},
    };
    for (const Case& c : cases) {
        TFrameTestMap m;
        TLayerDef& layer = c.Hatch ? m.HatchLayer(1, "h", 2) : m.Layer(1);
        (void)layer;
        TTinEnt* tin = TwoTriangles(m, c.Opacity);
        tin->Color = c.Color;
        m.KeepShade(tin);
        QImage img(400, 300, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter canvas(&img);
        TMapPainter p(canvas, Vp);
        ChangeOptions(p, [&](TPaintOptions& o) {
            o.RasterFills = true;
            o.ColorMode = c.ColorMode;
        });
        p.SetDocument(&m.Doc);
        TResolvedStyle style;
        m.Doc.ResolvedStyleOf(style, tin);
        EXPECT_EQ(p.DrawTinShading(tin, style), c.Shaded) << c.Name;
        p.EndFillRaster();
        canvas.end();
        if (c.Opacity == 0) {
            EXPECT_EQ(img.pixel(44, 240), qRgb(255, 255, 255)) << c.Name;
        }
    }
    // Opacity 0 through the whole pass: no shading and no flat fill either.
    TwoTriangles(M, 0)->Color = tcLayer;
    M.Doc.Template->Layers[0]->fill = fmColor;
    M.Doc.Template->Layers[0]->fillColor = 0x00FF00;
    EXPECT_EQ(RenderPixels().pixel(44, 240), qRgb(255, 255, 255));
}

TEST_F(RasterImagesTest, PlainCanvasShadesWithAtMost256Brushes) {
    // 20 x 15 squares of two triangles each, every vertex its own colour: far more than 256
    // triangle colours, so a coarser mask groups them.
    TPtArray pts;
    std::vector<uint32_t> colors;
    for (int32_t j = 0; j <= 15; ++j)
        for (int32_t i = 0; i <= 20; ++i) {
            pts.push_back({10 + 4.0 * i, 5 + 4.0 * j});
            colors.push_back(uint32_t(i * 12) << 16 | uint32_t(j * 16) << 8 |
                             uint32_t((i * 7 + j * 5) % 256));
        }
    std::vector<int32_t> tris;
    for (int32_t j = 0; j < 15; ++j)
        for (int32_t i = 0; i < 20; ++i) {
            const int32_t a = j * 21 + i;
            for (int32_t k : {a, a + 1, a + 22, a, a + 22, a + 21}) tris.push_back(k);
        }
    M.Tin(1, pts, tris, colors, 100);
    QImage img(400, 300, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter canvas(&img);
        TMapPainter p(canvas, Vp); // neither the fill raster nor a vector target
        p.DrawGeometry(&M.Doc);
    }
    std::set<QRgb> seen;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x) seen.insert(img.pixel(x, y));
    EXPECT_LE(seen.size(), 257u);
    EXPECT_GT(seen.size(), 64u);
    EXPECT_NE(img.pixel(200, 160), qRgb(255, 255, 255)); // the whole mesh is filled
}
