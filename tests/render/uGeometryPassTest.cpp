// The geometry pass over a map built here: layer order, fitted dashes, fills with holes, hatches,
// translucency, symbols at their scale, upright decoration texts, shared edges and the view margin.
#include "render/uMapPainter.h"
#include "render/uSvgCanvas.h"
#include "support/RenderTestUtil.h"

#include <QPainter>

namespace {
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00FF00, Yellow = 0x00FFFF;

// Map (x, y) lands on pixel (4x, 300 - 4y) of a 400 x 300 image; a paper millimetre is 4 pixels.
class GeometryPassTest : public RenderTest {
protected:
    void SetUp() override {
        Vp.ClientWidth = 400;
        Vp.ClientHeight = 300;
        Vp.Zoom = 4;
        Vp.Center = {50, 37.5};
        TTemplate& t = *Doc.Template;
        AddLayer(1, 0, Red, 2);
        AddLayer(2, 0, Blue, 2);
        AddLayer(3, 5, Green, 2);
        AddLayer(4, 0, 0, 0.18).fill = fmColor;
        t.Layers.back()->fillColor = Yellow;
        AddLayer(5, 0, 0, 0.18).fill = fmHatch;
        t.Layers.back()->hatch = "h";
        AddLayer(6, 0, 0, 0.18);
        TLayerDef& tr = AddLayer(7, 0, 0, 0.18);
        tr.fill = fmColor;
        tr.fillColor = Red;
        tr.fillTransparency = 50;
        AddLayer(8, 0, 0, 0.18).lineType = "dash";
        AddLayer(9, 0, 0, 0.18).lineType = "label";
        AddLineType("dash", "1 -1");
        AddLineType("label", "D(mid;fwd;T:Ág;5;0;0;0;1)");
        auto h = std::make_unique<THatch>();
        h->id = "h";
        h->Lines.push_back(THatchLine{0, 2, 0});
        t.Hatches.push_back(std::move(h));
        AddCircleSymbol("ring", 2);
        AddCircleSymbol("big", 30);
        t.PointLabels[plCircle].show = false; // no point marks on the vertices
    }
    TLayerDef& AddLayer(int32_t no, int32_t drawLevel, TColor color, double width) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->drawLevel = drawLevel;
        l->color = int32_t(color);
        l->lineWidth = width;
        l->lineType.clear();
        Doc.Template->Layers.push_back(std::move(l));
        return *Doc.Template->Layers.back();
    }
    void AddLineType(const std::string& id, const char* def) {
        auto lt = std::make_unique<TLineType>();
        lt->id = id;
        ParseLineTypeDef(*lt, def);
        Doc.Template->LineTypes.push_back(std::move(lt));
    }
    void AddCircleSymbol(const std::string& id, double size) {
        auto s = std::make_unique<TSymbol>();
        s->id = id;
        s->code = id;
        s->size = size;
        TSymElem e;
        e.kind = seCircle;
        e.r = 1;
        s->Elems.push_back(e);
        Doc.Template->Symbols.push_back(std::move(s));
    }
    int32_t Point(double x, double y, int32_t layer = 0, const std::string& sym = "") {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->Layer = layer;
        p->Sym = sym;
        return Doc.AddObject(std::move(p))->Id;
    }
    TPolyEnt* Poly(int32_t layer, int32_t kind, const std::vector<TPtArray>& rings) {
        auto poly = std::make_unique<TPolyEnt>(kind);
        poly->Layer = layer;
        for (const TPtArray& ring : rings) {
            TIdArray ids;
            for (const TPt& p : ring) ids.push_back(Point(p.X, p.Y));
            poly->Rings.push_back(ids);
        }
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(poly)));
    }
    static TPtArray Box(double x0, double y0, double x1, double y1) {
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    }
    QImage Render() {
        QImage img(400, 300, QImage::Format_ARGB32);
        img.fill(Qt::white);
        QPainter canvas(&img);
        TMapPainter painter(canvas, Vp);
        painter.DrawGeometry(&Doc);
        DrawnSegs = painter.DrawnSegmentCount();
        for (const TMapObjArray& list : painter.GetLayerLists())
            for (const TMapObject* obj : list) Listed += obj->Layer != 0;
        return img;
    }
    static bool Dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

    TViewport Vp;
    TMapDoc Doc;
    size_t DrawnSegs = 0;
    size_t Listed = 0;
};
} // namespace

TEST_F(GeometryPassTest, DrawsTheMapInLayerOrderWithItsStyles) {
    // Crossings: red over blue (equal draw levels, the earlier layer on top), green (level 5) over
    // red, red over a line of no template layer.
    Poly(1, okPolyline, {{{5, 65}, {25, 65}}});
    Poly(2, okPolyline, {{{15, 55}, {15, 75}}});
    Poly(3, okPolyline, {{{20, 55}, {20, 75}}});
    Poly(99, okPolyline, {{{10, 55}, {10, 75}}});
    Poly(4, okPolygon, {Box(30, 50, 50, 70), Box(36, 56, 44, 64)});
    Poly(5, okPolygon, {Box(55, 50, 75, 70)});
    Poly(7, okPolygon, {Box(80, 50, 95, 70)});
    Poly(8, okPolyline, {{{5, 30}, {15, 30}}});
    Poly(9, okPolyline, {{{45, 30}, {25, 30}}});
    Point(60, 20, 6, "ring");
    auto sym = std::make_unique<TSymbolEnt>();
    sym->X = 70;
    sym->Y = 20;
    sym->Sym = "ring";
    sym->Scale = 2;
    sym->Layer = 6;
    Doc.AddObject(std::move(sym));
    const QImage img = Render();

    EXPECT_EQ(img.pixel(60, 40), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(80, 40), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(40, 40), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(40, 30), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(60, 30), qRgb(0, 0, 255));

    EXPECT_EQ(img.pixel(130, 30), qRgb(255, 255, 0)); // even-odd: the hole stays open
    EXPECT_EQ(img.pixel(160, 60), qRgb(255, 255, 255));

    EXPECT_TRUE(Dark(img, 260, 60)); // hatch line at northing 60
    EXPECT_FALSE(Dark(img, 260, 64));
    EXPECT_FALSE(Dark(img, 310, 60)); // not beyond the polygon
    EXPECT_FALSE(Dark(img, 215, 60));

    EXPECT_EQ(qRed(img.pixel(350, 60)), 255); // 50 % red over white
    EXPECT_NEAR(qGreen(img.pixel(350, 60)), 127, 1);

    int runs = 0;
    for (int x = 10; x <= 70; ++x) runs += Dark(img, x, 180) && !Dark(img, x - 1, 180);
    EXPECT_EQ(runs, 6); // half dash, four dashes, half dash

    EXPECT_TRUE(Dark(img, 244, 220)); // radius 4 px
    EXPECT_FALSE(Dark(img, 240, 220));
    EXPECT_TRUE(Dark(img, 288, 220)); // scale 2: radius 8 px
    EXPECT_FALSE(Dark(img, 284, 220));

    // The decoration text of a right-to-left line reads upright.
    QImage ref(400, 300, QImage::Format_ARGB32);
    ref.fill(Qt::white);
    {
        QPainter c(&ref);
        TMapPainter p(c, Vp);
        TTextStyle style;
        style.height = 5;
        p.DrawText("Ág", {140, 180}, 0, &style, 1, 1, 0, 0);
    }
    int differ = 0, ink = 0;
    for (int y = 150; y < 210; ++y)
        for (int x = 115; x < 165; ++x) {
            if (y >= 178 && y <= 182) continue;
            differ += img.pixel(x, y) != ref.pixel(x, y);
            ink += Dark(ref, x, y);
        }
    EXPECT_EQ(differ, 0);
    EXPECT_GT(ink, 30);
    EXPECT_FALSE(Dark(img, 140, 180)); // the line is cut under the text
    EXPECT_TRUE(Dark(img, 104, 180));
}

TEST_F(GeometryPassTest, SharedEdgesOnceAndTheViewMargin) {
    // Two dashed squares sharing an edge: seven edge strokes, not eight.
    Poly(8, okPolygon, {Box(5, 5, 15, 15)});
    Poly(8, okPolygon, {Box(15, 5, 25, 15)});
    // A big symbol 9 map units (9 paper mm at 1:1000) left of the view is not touched even though
    // it would reach into it; one 7 units out is drawn.
    Point(-9, 60, 6, "big");
    Point(-7, 20, 6, "big");
    // Hidden layers take no part.
    Doc.Template->Layers[1]->visible = false;
    Poly(2, okPolyline, {{{50, 0}, {50, 75}}});
    const QImage img = Render();
    EXPECT_EQ(DrawnSegs, 7u);
    EXPECT_EQ(Listed, 3u);
    bool far = false, near = false;
    for (int y = 50; y <= 70; ++y)
        for (int x = 0; x < 40; ++x) far = far || Dark(img, x, y);
    for (int y = 210; y <= 230; ++y)
        for (int x = 0; x < 40; ++x) near = near || Dark(img, x, y);
    EXPECT_FALSE(far);
    EXPECT_TRUE(near);
    EXPECT_FALSE(Dark(img, 200, 150));
}

TEST_F(GeometryPassTest, AntialiasedRasterAndVectorCanvases) {
    Poly(4, okPolygon, {Box(30, 50, 50, 70), Box(36, 56, 44, 64)});
    Poly(1, okPolyline, {{{5, 5}, {95, 40}}});
    QImage img(400, 300, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter canvas(&img);
        TMapPainter painter(canvas, Vp);
        ChangeOptions(painter, [&](TPaintOptions& o) {
            o.Antialias = true;
            o.RasterFills = true;
        });
        painter.DrawGeometry(&Doc);
        EXPECT_FALSE(painter.InRasterMode());
    }
    EXPECT_EQ(img.pixel(130, 30), qRgb(255, 255, 0));
    EXPECT_EQ(img.pixel(160, 60), qRgb(255, 255, 255));
    int partial = 0; // edge pixels of the slanted red line are blended
    for (int x = 40; x < 360; ++x)
        for (int y = 0; y < 300; ++y) {
            const QRgb p = img.pixel(x, y);
            partial += qRed(p) == 255 && qGreen(p) > 20 && qGreen(p) < 235 && qBlue(p) == qGreen(p);
        }
    EXPECT_GT(partial, 100);

    TSvgCanvas svg(400, 300, 100, 75);
    {
        QPainter canvas(&svg);
        TMapPainter painter(canvas, Vp);
        ChangeOptions(painter, [&](TPaintOptions& o) {
            o.Antialias = true; // no raster on a vector canvas
            o.RasterFills = true;
        });
        painter.DrawGeometry(&Doc);
    }
    const std::string doc = SaveSvgDocument(svg);
    EXPECT_NE(doc.find("evenodd"), std::string::npos);
    EXPECT_EQ(doc.find("<image"), std::string::npos);
}

TEST_F(GeometryPassTest, HiddenEdgesAndMonochromeFills) {
    // A building (layer 10, hiding edges on layer 11) whose south edge lies on a parcel edge.
    TLayerDef& building = AddLayer(10, 0, Red, 0.5);
    building.hideEdgesOn = "11";
    AddLayer(11, 0, Blue, 0.18);
    Poly(11, okPolygon, {Box(10, 10, 40, 40)});
    Poly(10, okPolygon, {Box(15, 10, 25, 20)});
    // Monochrome: a colour fill turns white, a hatch black.
    Poly(4, okPolygon, {Box(50, 10, 70, 30)});
    Poly(5, okPolygon, {Box(75, 10, 95, 30)});
    QImage img(400, 300, QImage::Format_ARGB32);
    img.fill(Qt::white);
    {
        QPainter canvas(&img);
        TMapPainter painter(canvas, Vp);
        painter.DrawGeometry(&Doc);
        EXPECT_EQ(painter.GetHiddenEdgeCount(), 1);
    }
    EXPECT_EQ(img.pixel(80, 260), qRgb(0, 0, 255)); // the parcel's edge, not the building's
    EXPECT_EQ(img.pixel(60, 220), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(240, 220), qRgb(255, 255, 0));

    img.fill(qRgb(128, 128, 128));
    {
        QPainter canvas(&img);
        TMapPainter painter(canvas, Vp);
        ChangeOptions(painter, [&](TPaintOptions& o) { o.ColorMode = 3; });
        painter.DrawGeometry(&Doc);
    }
    EXPECT_EQ(img.pixel(240, 220), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(340, 220), qRgb(0, 0, 0)); // a hatch line at northing 20
    EXPECT_EQ(img.pixel(340, 222), qRgb(128, 128, 128));
    EXPECT_EQ(img.pixel(60, 220), qRgb(0, 0, 0));
}
