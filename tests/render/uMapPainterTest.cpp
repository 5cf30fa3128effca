// The painter's set-up, colours and pens, and its primitives drawn into an image: line types
// with fitted dash patterns, decorations, gaps and parallels, fills, hatches, symbols and texts.
#include "render/uMapPainter.h"
#include "support/RenderTestUtil.h"

#include <QPainter>
#include <cmath>

namespace {
// Map (x, y) lands on pixel (4x, 200 - 4y); one paper millimetre is 4 pixels.
class PainterTest : public RenderTest {
protected:
    // The centre (25, 25) falls on pixel (100, 100), and map y grows upwards while pixel rows grow
    // downwards. The tests' pixel positions all follow from these numbers.
    void SetUp() override {
        Image = QImage(200, 200, QImage::Format_ARGB32);
        Image.fill(Qt::white);
        Vp.ClientWidth = 200;
        Vp.ClientHeight = 200;
        Vp.Zoom = 4;
        Vp.Center = {25, 25};
        Canvas = std::make_unique<QPainter>(&Image);
        Painter = std::make_unique<TMapPainter>(*Canvas, Vp);
        Painter->SetTemplate(&Tmpl);
    }
    // The painter goes before the canvas it was built on, and the canvas before Image, because a
    // QPainter has to end before its paint device is destroyed.
    void TearDown() override {
        Painter.reset();
        Canvas.reset();
    }
    // Ends the canvas, so a test may call this only after its last drawing through Painter. Later
    // drawing in the same test needs an image and painter of its own.
    QImage Picture() {
        Canvas->end();
        return Image;
    }
    TLineType& AddLineType(const std::string& id, const char* def) {
        auto lt = std::make_unique<TLineType>();
        lt->id = id;
        ParseLineTypeDef(*lt, def);
        Tmpl.LineTypes.push_back(std::move(lt));
        return *Tmpl.LineTypes.back();
    }
    // The returned reference stays good when further symbols are added, because the list holds
    // pointers and only those move. SymbolsAtTheirScale relies on this when it uses the ring again
    // after adding the dot. With size 0 the radius counts in millimetres as it stands: 0.5 at
    // scale 2 gives 0.5 * 2 * 4 = 4 pixels.
    TSymbol& AddCircleSymbol(const std::string& id, double r, double size, bool fill) {
        auto s = std::make_unique<TSymbol>();
        s->id = id;
        s->size = size;
        TSymElem e;
        e.kind = seCircle;
        e.r = r;
        e.fill = fill;
        s->Elems.push_back(e);
        Tmpl.Symbols.push_back(std::move(s));
        return *Tmpl.Symbols.back();
    }
    // Looks at the red channel alone. Black ink is dark, but a pure red fill has red 255 and reads
    // as light, just like the paper, which lets hatch lines be told from the red fills around
    // them.
    static bool Dark(const QImage& img, int x, int y) { return qRed(img.pixel(x, y)) < 128; }
    // Lengths of the dark runs along a row between two columns.
    static std::vector<int> DarkRuns(const QImage& img, int y, int x0, int x1) {
        std::vector<int> runs;
        int len = 0;
        for (int x = x0; x <= x1; ++x) {
            if (Dark(img, x, y))
                ++len;
            else if (len) {
                runs.push_back(len);
                len = 0;
            }
        }
        if (len) runs.push_back(len);
        return runs;
    }

    QImage Image;
    TViewport Vp;
    TTemplate Tmpl;
    std::unique_ptr<QPainter> Canvas;
    std::unique_ptr<TMapPainter> Painter;
};
} // namespace

TEST_F(PainterTest, SetUpColoursAndPens) {
    TViewport vp;
    vp.ClientWidth = 1000;
    vp.ClientHeight = 700;
    TMapPainter p(*Canvas, vp);
    // The clip rectangle is the client area widened by 50 pixels on each side.
    EXPECT_EQ(p.GetClipRect(), (TClipRect{-50, -50, 1050, 750}));
    EXPECT_EQ(p.CurrentTemplate(), nullptr);

    // At 96 dpi 0.18 mm is 0.68 pixels and 0.5 mm is 1.89. PenPixels rounds to whole pixels and
    // never goes below 1 here, even for zero or negative widths, while SetPen returns the
    // unrounded width, raised to 1 where it is thinner.
    EXPECT_EQ(p.PenPixels(0.18), 1);
    EXPECT_EQ(p.PenPixels(0), 1);
    EXPECT_EQ(p.PenPixels(-2), 1);
    EXPECT_DOUBLE_EQ(p.SetPen(0, 0.18), 1.0);
    EXPECT_EQ(p.PenPixels(0.5), 2);
    EXPECT_DOUBLE_EQ(p.SetPen(0, 0.5), float(0.5 * 96 / 25.4));
    vp.Dpi = 300;
    ChangeOptions(p, [&](TPaintOptions& o) { o.SizeFactor = 3.125; });
    // Unlimited, 1000 mm would be thousands of pixels at either resolution, so this value shows
    // the upper limit on pen width.
    EXPECT_EQ(p.PenPixels(1000), 156);

    TLayerDef layer;
    layer.printColor = 0x0000FF;
    layer.fillPrintColor = 0x00FF00;
    ChangeOptions(p, [&](TPaintOptions& o) {
        o.ColorMode = 3;
        o.Dimmed = true;
    });
    // Mode 3 gives black for strokes and fills alike. Neither the layer's print colours nor
    // dimming changes that.
    EXPECT_EQ(p.ResolveStrokeColor(&layer, 0x123456), 0u);
    EXPECT_EQ(p.FillColor(0x123456), 0u);
    ChangeOptions(p, [&](TPaintOptions& o) {
        o.ColorMode = 1;
        o.Dimmed = false;
    });
    EXPECT_EQ(p.StrokeColor(0x123456), 0u); // no current layer: black
    EXPECT_EQ(p.FillColor(0x123456), 0x123456u);
    // From here the layer's print colours replace the colour passed in. Without a layer the two
    // fall back differently: strokes turn black, fills keep their own colour.
    p.SetCurrentLayer(&layer);
    EXPECT_EQ(p.StrokeColor(0x123456), 0x0000FFu);
    EXPECT_EQ(p.FillColor(0x123456), 0x00FF00u);
    ChangeOptions(p, [&](TPaintOptions& o) {
        o.ColorMode = 0;
        o.Dimmed = true;
    });
    EXPECT_EQ(p.StrokeColor(0x000000), BlendColor(0, 0xFFFFFF, 0.6));
    ChangeOptions(p, [&](TPaintOptions& o) {
        o.Dimmed = false;
        o.ContrastOn = true;
    });
    // The same yellow is asked for on white and then on black. The results must differ, which
    // shows that the contrast correction depends on the background.
    const TColor onWhite = p.StrokeColor(0xFFFF00);
    ChangeOptions(p, [&](TPaintOptions& o) { o.Background = 0x000000; });
    EXPECT_NE(p.StrokeColor(0xFFFF00), onWhite);
    // Colours keep red in the lowest byte, so this is red mixed half and half with white: the red
    // byte stays FF and the two others rise from 00 to 80.
    EXPECT_EQ(BlendColor(0x0000FF, 0xFFFFFF, 0.5), 0x8080FFu);
}

TEST_F(PainterTest, OrderingRoutines) {
    // The result holds positions, not values: the ones stand at 1 and 3, the twos at 0 and 2, and
    // equal values keep their order.
    EXPECT_EQ(StableSortIndices({2, 1, 2, 1}), (std::vector<int32_t>{1, 3, 0, 2}));
    EXPECT_EQ(StableSortIndices({}), std::vector<int32_t>{});
    for (int level : {0, 5, 0}) {
        auto l = std::make_unique<TLayerDef>();
        l->drawLevel = level;
        Tmpl.Layers.push_back(std::move(l));
    }
    // Unlisted objects first, then C, A (equal levels: the earlier layer on top), then B.
    EXPECT_EQ(LayerDrawingOrder(&Tmpl), (std::vector<int32_t>{3, 2, 0, 1}));
    // The index one past the last layer stands for objects on no listed layer. That is 3 with
    // three layers and 0 without a template, so the order is never empty here.
    EXPECT_EQ(LayerDrawingOrder(nullptr), std::vector<int32_t>{0});
    // A segment's key is the same whichever end comes first, but a different first number keeps
    // two segments in the same place apart.
    EXPECT_EQ(MakeSegKey(7, {5, 5}, {1, 1}), MakeSegKey(7, {1, 1}, {5, 5}));
    EXPECT_FALSE(MakeSegKey(7, {5, 5}, {1, 1}) == MakeSegKey(8, {1, 1}, {5, 5}));
}

TEST_F(PainterTest, DashPatternIsFittedToTheLine) {
    AddLineType("dash", "1 -1");
    // 40 pixels, period 8: a half dash at each end and whole periods between.
    Painter->DrawLine({{5, 25}, {15, 25}}, false, "dash", 0, 0.18);
    // A square ring: a whole dash bent round every corner, a gap mid-side.
    Painter->DrawLine({{20, 5}, {30, 5}, {30, 15}, {20, 15}}, true, "dash", 0, 0.18);
    // A pattern shorter than 3 pixels a period is drawn solid.
    AddLineType("fine", "0.2 -0.2");
    Painter->DrawLine({{5, 40}, {15, 40}}, false, "fine", 0, 0.18);
    const QImage img = Picture();
    const std::vector<int> runs = DarkRuns(img, 100, 10, 70);
    // Dashes are centred on both ends and then 8 pixels apart: 20, 28, 36, 44, 52 and 60. The
    // line's ends cut the outer two in half, hence six runs with shorter ones at the edges.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_LT(runs.front(), runs[1]);
    EXPECT_LT(runs.back(), runs[1]);
    EXPECT_EQ(runs[1], runs[2]);
    for (int x : {20, 60}) EXPECT_TRUE(Dark(img, x, 100)) << x;
    for (auto [x, y] : {std::pair{80, 180}, {120, 180}, {120, 140}, {80, 140}}) EXPECT_TRUE(Dark(img, x, y));
    EXPECT_FALSE(Dark(img, 100, 180));
    EXPECT_FALSE(Dark(img, 120, 160));
    // The period is 0.4 mm, or 1.6 pixels. Solid from column 20 to column 60 makes one run of 41
    // pixels, both ends counted.
    EXPECT_EQ(DarkRuns(img, 40, 10, 70), std::vector<int>{41});
}

TEST_F(PainterTest, DecorationsGapsAndParallels) {
    AddCircleSymbol("ring", 0.5, 0, false);
    AddLineType("marked", "D(mid;fwd;S:ring;2;0;0;0;1)");
    // The symbol (radius 4 px) sits mid-line and the line is cut 5.2 px either side of it.
    Painter->DrawLine({{5, 25}, {45, 25}}, false, "marked", 0, 0.18);
    AddLineType("double", "P(2)");
    Painter->DrawLine({{10, 10}, {30, 10}, {30, 30}}, false, "double", 0, 0.18);
    const QImage img = Picture();
    EXPECT_TRUE(Dark(img, 90, 100));
    EXPECT_TRUE(Dark(img, 96, 100));
    EXPECT_TRUE(Dark(img, 100, 96));
    // The centre is light because the ring is not filled and the line is cut there. The next point
    // lies in the narrow space between the line's cut end at 94.8 and the ring's edge at 96.
    EXPECT_FALSE(Dark(img, 100, 100));
    EXPECT_FALSE(Dark(img, 95, 101));
    // The parallel 8 px to the left, mitred at the corner; the line itself as well.
    EXPECT_TRUE(Dark(img, 80, 152));
    EXPECT_TRUE(Dark(img, 112, 152));
    EXPECT_TRUE(Dark(img, 112, 120));
    EXPECT_TRUE(Dark(img, 80, 160));
    EXPECT_FALSE(Dark(img, 80, 156));
    EXPECT_FALSE(Dark(img, 116, 156));
}

TEST_F(PainterTest, FillsWithHolesTransparencyAndHatches) {
    const TScreenRings holed{{{10, 10}, {60, 10}, {60, 60}, {10, 60}},
                             {{25, 25}, {45, 25}, {45, 45}, {25, 45}}};
    Painter->FillRings(holed, 0x0000FF, 0);
    const TScreenRings square{{{70, 10}, {120, 10}, {120, 60}, {70, 60}}};
    Painter->FillRings(square, 0x0000FF, 50);
    // The last argument is transparency in percent: 0 covers, 50 mixes with what is below, and 100
    // leaves the paper white.
    Painter->FillRings({{{130, 10}, {180, 10}, {180, 60}, {130, 60}}}, 0x0000FF, 100);
    // With this option the colour itself is mixed with white before filling, so the result is the
    // exact 255, 128, 128. The other two half-transparent fills blend with the pixels below and
    // may land one unit away from 127.
    ChangeOptions(*Painter, [&](TPaintOptions& o) { o.BlendWithWhite = true; });
    Painter->FillRings({{{10, 70}, {60, 70}, {60, 120}, {10, 120}}}, 0x0000FF, 50);
    ChangeOptions(*Painter, [&](TPaintOptions& o) { o.BlendWithWhite = false; });
    // Raster mode blends through the raster's own filler.
    Painter->BeginFillRaster();
    ASSERT_TRUE(Painter->InRasterMode());
    Painter->FillRings({{{70, 70}, {120, 70}, {120, 120}, {70, 120}}}, 0x0000FF, 50);
    Painter->EndFillRaster();
    // Hatch lines every 2 mm (8 px) at 0 degrees, only inside the square map (10, 10)-(30, 30).
    auto hatch = std::make_unique<THatch>();
    hatch->Lines.push_back(THatchLine{0, 2, 0});
    // Hatches take map coordinates while FillRings takes pixels. This square covers pixels 40 to
    // 120 across and 80 to 160 down, so map y 20 and 18 put hatch lines on rows 120 and 128, with
    // row 124 empty between them.
    Painter->DrawHatch({{{10, 10}, {30, 10}, {30, 30}, {10, 30}}}, hatch.get(), 0, 0.13);
    const QImage img = Picture();
    EXPECT_EQ(img.pixel(15, 15), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(35, 35), qRgb(255, 255, 255));
    EXPECT_EQ(qRed(img.pixel(95, 35)), 255);
    EXPECT_NEAR(qGreen(img.pixel(95, 35)), 127, 1);
    EXPECT_EQ(img.pixel(155, 35), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(35, 95), qRgb(255, 128, 128));
    EXPECT_NEAR(qGreen(img.pixel(95, 95)), 127, 1);
    EXPECT_TRUE(Dark(img, 80, 120));
    EXPECT_TRUE(Dark(img, 80, 128));
    EXPECT_FALSE(Dark(img, 80, 124));
    EXPECT_FALSE(Dark(img, 30, 120));
    EXPECT_FALSE(Dark(img, 130, 120));
}

TEST_F(PainterTest, SymbolsAtTheirScale) {
    const TSymbol& ring = AddCircleSymbol("ring", 1, 2, false); // 2 mm across: radius 4 px at scale 1
    Painter->DrawSymbol(&ring, {50, 50}, 0, 1, 0, 0.18);
    Painter->DrawSymbol(&ring, {150, 50}, 0, 2, 0, 0.18);
    const TSymbol& tiny = AddCircleSymbol("dot", 0.05, 0, true);
    // The radius would be 0.05 * 4 = 0.2 pixels. The symbol still leaves a mark, and the
    // neighbouring pixel checked below shows that it does not spread.
    Painter->DrawSymbol(&tiny, {50, 150}, 0, 1, 0x0000FF, 0.18); // below 0.8 px: one pixel
    const QImage img = Picture();
    EXPECT_TRUE(Dark(img, 54, 50));
    EXPECT_FALSE(Dark(img, 50, 50));
    EXPECT_TRUE(Dark(img, 158, 50));
    EXPECT_FALSE(Dark(img, 154, 50));
    EXPECT_EQ(img.pixel(50, 150), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(51, 150), qRgb(255, 255, 255));
    EXPECT_DOUBLE_EQ(Painter->SymbolPixelScale(&ring, 2), 8);
}

TEST_F(PainterTest, TextsStayUprightAndWaitForTheRaster) {
    TLinePlace place;
    place.IsText = true;
    place.Text = "Ág";
    place.X = 25;
    place.Y = 25;
    place.Size = 5;
    // Text at 180 degrees would stand on its head, so it is turned back. The picture must equal
    // the one made below with angle 0, centred on the same pixel (100, 100).
    place.Angle = 180;
    Painter->DrawDecorations({place}, 0, 0.18);
    QImage upside = Picture();

    QImage plain(200, 200, QImage::Format_ARGB32);
    plain.fill(Qt::white);
    {
        QPainter c(&plain);
        TMapPainter p(c, Vp);
        TTextStyle style;
        style.height = 5;
        p.DrawText("Ág", {100, 100}, 0, &style, 1, 1, 0, 0);
    }
    EXPECT_EQ(DifferentShare(upside, plain, 0), 0.0);
    EXPECT_GT(DifferentShare(upside, QImage(plain).transformed(QTransform()), 0), -1.0);
    // Two blank pictures would also be equal, so this makes sure that the text left ink around its
    // anchor.
    int dark = 0;
    for (int y = 80; y < 120; ++y)
        for (int x = 80; x < 120; ++x) dark += Dark(plain, x, y);
    EXPECT_GT(dark, 20);

    QImage deferred(200, 200, QImage::Format_ARGB32);
    deferred.fill(Qt::white);
    {
        QPainter c(&deferred);
        TMapPainter p(c, Vp);
        TTextStyle style;
        style.height = 5;
        // In raster mode the text is held back until EndFillRaster. The white fill that follows
        // covers the whole image and would wipe out a text drawn at once; equality with the plain
        // picture proves that the text went on top.
        p.BeginFillRaster();
        p.DrawText("Ág", {100, 100}, 0, &style, 1, 1, 0, 0);
        EXPECT_EQ(p.DeferredTextCount(), 1);
        p.FillRings({{{0, 0}, {200, 0}, {200, 200}, {0, 200}}}, 0xFFFFFF, 0);
        p.EndFillRaster();
        EXPECT_EQ(p.DeferredTextCount(), 0);
    }
    EXPECT_EQ(DifferentShare(deferred, plain, 0), 0.0);
}

TEST_F(PainterTest, RotatedTextTurnsAboutItsAnchor) {
    TTextStyle style;
    style.height = 5;
    Painter->DrawText("IIIIIIII", {100, 100}, 90, &style, 0, 0, 0, 0);
    const QImage img = Picture();
    // Reading upwards from the anchor: ink above it, none to its right.
    int above = 0, right = 0;
    // The first count covers the 13 columns up to the anchor, over rows 61 to 95. The second runs
    // to the right along row 97, where the letters would lie if the text were not turned.
    for (int d = 5; d < 40; ++d) {
        for (int w = -12; w <= 0; ++w) above += Dark(img, 100 + w, 100 - d);
        right += Dark(img, 100 + d, 100 - 3);
    }
    EXPECT_GT(above, 20);
    EXPECT_EQ(right, 0);
}

TEST(PainterClipping, SegmentsAndPolygons) {
    const TClipRect rect{0, 0, 100, 50};
    struct Case {
        TScreenPt a, b;
        bool visible;
        TScreenPt ca, cb;
    } cases[] = {
        {{-50, 25}, {150, 25}, true, {0, 25}, {100, 25}},
        {{10, 10}, {20, 20}, true, {10, 10}, {20, 20}},
        {{-10, -10}, {-1, 60}, false, {}, {}},
        {{0, 60}, {100, 60}, false, {}, {}},              // parallel to an edge, outside
        {{100, 0}, {100, 50}, true, {100, 0}, {100, 50}}, // on the edge counts
        {{50, 100}, {50, -100}, true, {50, 50}, {50, 0}},
    };
    for (const Case& c : cases) {
        // The function moves the ends in place, so it gets copies. The clipped ends keep their
        // order: the last case runs upwards from (50, 100) and comes back as (50, 50) to (50, 0).
        TScreenPt a = c.a, b = c.b;
        EXPECT_EQ(ClipSegmentToRect(a, b, rect), c.visible);
        if (!c.visible) continue;
        EXPECT_EQ(a, c.ca);
        EXPECT_EQ(b, c.cb);
    }
    // A coordinate that is not a number makes the segment invisible instead of slipping through
    // the comparisons.
    TScreenPt n1{std::nan(""), 0}, n2{10, 10};
    EXPECT_FALSE(ClipSegmentToRect(n1, n2, rect));

    const TScreenPtArray tri{{-50, 25}, {50, -50}, {150, 25}};
    const TScreenPtArray clipped = ClipPolygonToRect(tri, rect);
    // The triangle's sloping sides pass above both upper corners of the rectangle, at y = -12.5,
    // so what remains is (0, 0) to (100, 25). That needs four corners; the test allows extra
    // points on the outline.
    EXPECT_GE(clipped.size(), 4u);
    for (const TScreenPt& p : clipped) {
        EXPECT_GE(p.X, 0);
        EXPECT_LE(p.X, 100);
        EXPECT_GE(p.Y, 0);
        EXPECT_LE(p.Y, 50);
    }
    EXPECT_TRUE(ClipPolygonToRect({}, rect).empty());
    // Both orientations of a convex clip polygon give the same square.
    const TScreenPtArray square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const TScreenPtArray big{{-5, -5}, {5, -5}, {5, 5}, {-5, 5}};
    const TScreenPtArray reversed(square.rbegin(), square.rend());
    for (const TScreenPtArray* clip : {&square, &reversed}) {
        const TScreenPtArray r = ClipPolygonConvex(big, *clip);
        double area = 0;
        for (size_t i = 0; i < r.size(); ++i)
            area += r[i].X * r[(i + 1) % r.size()].Y - r[(i + 1) % r.size()].X * r[i].Y;
        // The squares overlap from (0, 0) to (5, 5), an area of 25. The absolute value lets the
        // result run in either direction.
        EXPECT_DOUBLE_EQ(std::fabs(area) / 2, 25);
    }
}

TEST_F(PainterTest, HatchesWithUnusableNumbersEnd) {
    // Far-off offsets keep the lines' spacing (3.3e299 left the first line at -3.7e283, where adding
    // the step does not move it); steps that are no number of pixels draw nothing.
    struct {
        THatchLine Line;
        bool Drawn;
    } cases[] = {
        {{0, 3, 3.3e299}, true}, {{0, 2, -1e308}, true},        {{45, 2, 1e17}, true},
        {{0, 1e308, 0}, false},  {{0, std::nan(""), 0}, false}, {{1e300, 2, 0}, true},
    };
    int col = 0;
    for (const auto& c : cases) {
        THatch hatch;
        hatch.Lines.push_back(c.Line);
        // Each case has its own rectangle, 6 units wide and 2 from the next. The sixth ends at 2 +
        // 40 + 6 = 48, still inside the 50 units the image shows.
        const double x0 = 2 + col * 8;
        Painter->DrawHatch({{{x0, 2}, {x0 + 6, 2}, {x0 + 6, 20}, {x0, 20}}}, &hatch, 0, 0.13);
        ++col;
    }
    const QImage img = Picture();
    col = 0;
    for (const auto& c : cases) {
        // Along the middle column of the case's rectangle, map y 3 .. 19.
        const int x = int(4 * (5 + col * 8));
        int dark = 0;
        // Rows 124 to 188 lie one map unit inside the rectangle at both ends. Any ink counts,
        // because the exact rows are not part of what is tested.
        for (int y = 200 - 4 * 19; y <= 200 - 4 * 3; ++y) dark += Dark(img, x, y);
        if (c.Drawn) {
            EXPECT_GT(dark, 0) << col;
        } else {
            EXPECT_EQ(dark, 0) << col;
        }
        ++col;
    }
}

TEST_F(PainterTest, TextsAreLaidOutOnlyAsFarAsTheyCanBeSeen) {
    // 16 MB on one line, and 200,000 lines: both draw as their first screens' worth does.
    std::string line, lines;
    for (int i = 0; i < (16 << 20) / 26; ++i) line += "abcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < 200000; ++i) lines += "Hrsz 123/4\r\n";
    QImage cutByHand[2];
    for (int pass = 0; pass < 2; ++pass) {
        Image.fill(Qt::white);
        // The hand-made cuts keep 40000 characters and 12000 lines of 12 bytes, more than the
        // 30000 characters and 10000 lines that SplitTextLines lets through below. Both passes can
        // therefore lay out the same text.
        Painter->DrawText(pass ? line : line.substr(0, 40000), {5, 5}, 0, nullptr, 0, 2, 0, 0);
        Painter->DrawText(pass ? lines : lines.substr(0, 12 * 12000), {5, 100}, 0, nullptr, 0, 2, 0, 0);
        if (pass == 0) {
            // A deep copy, so filling and drawing again in the second pass cannot change it.
            cutByHand[0] = Image.copy();
            continue;
        }
        EXPECT_EQ(Image, cutByHand[0]);
    }

    // Cut at a character, not inside one; a carriage return stays only where the line was cut.
    const std::string wide(40000, 'x'), accents = "\xC3\xA1" + std::string(29999, 'x') + "\xC3\xA9\xC3\xA9";
    // The limit per line counts characters, not bytes. In the accented text the first letter takes
    // two bytes and is followed by 29999 single ones: 30000 characters in 30001 bytes, ending just
    // before the next accented letter.
    EXPECT_EQ(SplitTextLines(wide + "\r\nb"), (std::vector<std::string>{wide.substr(0, 30000), "b"}));
    EXPECT_EQ(SplitTextLines(accents).front(), accents.substr(0, 30001));
    EXPECT_EQ(SplitTextLines(lines).size(), 10000u);
    EXPECT_EQ(SplitTextLines("a\r\n\nb\r"), (std::vector<std::string>{"a", "", "b"}));
}
