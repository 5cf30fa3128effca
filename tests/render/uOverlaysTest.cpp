// Overlays over a map built here: door and window marks, the selection with its vertex handles and
// highlighted texts, area outlines, and the change sketch's new and ceased pieces, bold new labels
// and new point numbers.
#include "render/TestMap.h"
#include "support/RenderTestUtil.h"

#include "model/uChangeDiff.h"

namespace {
constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Magenta = 0xFF00FF;

// Map (x, y) lands on pixel (4x, 300 - 4y); a paper millimetre is 4 pixels.
class OverlaysTest : public RenderTest {
protected:
    void SetUp() override {
        Vp.ClientWidth = 400;
        Vp.ClientHeight = 300;
        Vp.Zoom = 4;
        Vp.Center = {50, 37.5};
    }
    TViewport Vp;
    TTestMap M;
};

QRgb Rgb(TColor c) {
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
bool Is(const QImage& img, int x, int y, TColor c) {
    return (img.pixel(x, y) & 0xFFFFFF) == (Rgb(c) & 0xFFFFFF);
}
bool Dark(const QImage& img, int x, int y) {
    return qGray(img.pixel(x, y)) < 160;
}
int32_t CountColour(const QImage& img, TColor c, int x0 = 0, int y0 = 0, int x1 = 1 << 20, int y1 = 1 << 20) {
    int32_t n = 0;
    for (int y = std::max(0, y0); y < std::min(img.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) n += Is(img, x, y, c);
    return n;
}

TEST_F(OverlaysTest, DoorsAndWindowsGetTheirMarksAndOtherShapesNone) {
    M.AddLayer(1, Red).openingMark = "Door";
    M.AddLayer(2, Red).openingMark = "window";
    M.Poly(1, okPolygon, {TTestMap::Box(40, 30, 50, 32)});
    M.Poly(2, okPolygon, {TTestMap::Box(60, 30, 70, 32)});
    M.Poly(1, okPolygon, {TTestMap::Box(10, 30, 20, 32), TTestMap::Box(12, 30.5, 14, 31.5)});
    TTestPaint paint(Vp);
    paint.Painter.DrawGeometry(&M.Doc);
    const QImage& img = paint.Image;
    // The door line crosses the wall at x = 45 m and reaches 2 mm of paper beyond both faces.
    EXPECT_TRUE(Dark(img, 180, 166));
    EXPECT_TRUE(Dark(img, 180, 178));
    // The window: two lines along the wall at 35 % and 65 % of its thickness.
    EXPECT_TRUE(Dark(img, 260, 177));
    EXPECT_TRUE(Dark(img, 260, 175));
    EXPECT_FALSE(Dark(img, 260, 166));
    // The polygon with a hole is no opening: nothing crosses its wall.
    EXPECT_FALSE(Dark(img, 60, 166));
    EXPECT_FALSE(Dark(img, 60, 178));
}

TEST_F(OverlaysTest, SelectionHighlightsShapesAndTextsAndMergesCloseHandles) {
    M.AddLayer(1, Blue).labelField = "L";
    // Vertices 3 pixels apart share the first one's handle; 6 pixels apart get their own.
    TPolyEnt* line = M.Poly(1, okPolyline, {{{25, 50}, {25.75, 50}, {26.5, 50}, {60, 50}}});
    line->SetAttrValue("L", "VONAL");
    line->SetSelected(true);
    TTextEnt* text = M.Text(20, 20, "KIJELÖLT");
    text->SetSelected(true);
    M.Text(60, 20, "NEM");
    TTestPaint paint(Vp);
    ChangeOptions(paint.Painter, [&](TPaintOptions& o) { o.HideLabels = true; });
    paint.Painter.DrawSelection(&M.Doc);
    const QImage& img = paint.Image;
    // Handles of 9 pixels: the one at pixel 100 and the one at 106; none at 103.
    EXPECT_TRUE(Is(img, 96, 96, Magenta));
    EXPECT_TRUE(Is(img, 102, 104, Magenta));
    EXPECT_TRUE(Is(img, 110, 104, Magenta));
    EXPECT_FALSE(Is(img, 99, 98, Magenta));
    EXPECT_TRUE(Is(img, 100, 97, 0xFFFFFF)); // the handle is filled with the background
    // The selected text is drawn highlighted although labels are hidden; the other is not drawn,
    // nor is the line's layer label.
    EXPECT_GT(CountColour(img, Magenta, 75, 205, 130, 225), 10);
    EXPECT_EQ(CountColour(img, Magenta, 230, 200, 290, 230), 0);
    EXPECT_EQ(CountColour(img, Magenta, 150, 60, 230, 95), 0);
}

TEST_F(OverlaysTest, AreaOutlinesAreClosedRingsInTheirColour) {
    TTestPaint paint(Vp);
    paint.Painter.SetDocument(&M.Doc);
    paint.Painter.DrawAreaOutlines({TTestMap::Box(10, 10, 40, 40), {{50, 50}, {60, 60}}}, 0x008CFF, 3);
    const QImage& img = paint.Image;
    EXPECT_TRUE(Is(img, 100, 260, 0x008CFF));                    // bottom edge
    EXPECT_TRUE(Is(img, 40, 200, 0x008CFF));                     // the closing left edge
    EXPECT_TRUE(Is(img, 100, 200, 0xFFFFFF));                    // not filled
    EXPECT_EQ(CountColour(img, 0x008CFF, 190, 50, 250, 110), 0); // two points are no ring
}

// The change sketch: a current map, its initial state and the set of pieces between them.
class ChangeSketchTest : public OverlaysTest {
protected:
    void SetUp() override {
        OverlaysTest::SetUp();
        TLayerDef& l = M.AddLayer(1, Red, 0.25);
        l.lineType = "solid";
        AddLineType("dash", "2 -2");
        AddLineType("solid", "");
        M.Doc.Template->ChangeView.newLineWidth = 1;
    }
    void AddLineType(const std::string& id, const char* def) {
        auto lt = std::make_unique<TLineType>();
        lt->id = id;
        ParseLineTypeDef(*lt, def);
        M.Doc.Template->LineTypes.push_back(std::move(lt));
    }
    QImage Overlay() {
        TTestPaint paint(Vp);
        paint.Painter.SetDocument(&M.Doc);
        ChangeOptions(paint.Painter, [&](TPaintOptions& o) {
            o.ChangeSet = &Set;
            o.ChangeSetDoc = &M.Doc;
            o.BaselineDoc = Baseline.get();
        });
        paint.Painter.DrawChangeOverlay();
        return paint.Image;
    }
    TChangeSet Set;
    std::unique_ptr<TMapDoc> Baseline;
};

TEST_F(ChangeSketchTest, ANewPieceOnADashedLineContinuesTheDashesOfItsWholeSegment) {
    M.Doc.Template->Layers[0]->changeLineType = "dash";
    // The whole segment from x = 5 to 95 m, the new piece from 33 to 61 m (pixels 132 to 244).
    Set.NewSegs.push_back({{33, 40}, {61, 40}, {5, 40}, {95, 40}, 1, 999});
    const QImage piece = Overlay();
    Set.NewSegs = {{{5, 40}, {95, 40}, {5, 40}, {95, 40}, 1, 999}};
    const QImage whole = Overlay();
    int32_t dark = 0;
    for (int x = 0; x < 400; ++x) {
        const bool inPiece = x >= 134 && x <= 242;
        if (inPiece) {
            EXPECT_EQ(Dark(piece, x, 140), Dark(whole, x, 140)) << x;
        }
        if (x < 128 || x > 248) {
            EXPECT_FALSE(Dark(piece, x, 140)) << x;
        }
        dark += inPiece && Dark(piece, x, 140);
    }
    EXPECT_GT(dark, 30);
    EXPECT_LT(dark, 90); // dashed, not solid
    // Without the dash the piece is drawn on its own, solid: changeLineWidth 0 takes newLineWidth
    // (1 mm, 4 pixels).
    M.Doc.Template->Layers[0]->changeLineType = "solid";
    Set.NewSegs = {{{33, 40}, {61, 40}, {5, 40}, {95, 40}, 1, 999}};
    const QImage solid = Overlay();
    for (int x = 134; x <= 242; ++x) EXPECT_TRUE(Dark(solid, x, 140)) << x;
    EXPECT_TRUE(Dark(solid, 180, 138) && Dark(solid, 180, 141));
    EXPECT_FALSE(Dark(solid, 100, 140));
}

TEST_F(ChangeSketchTest, CeasedPiecesTakeTheirOldStyleOrTheirLayersAndCanShowOnlyASymbol) {
    Baseline = std::make_unique<TMapDoc>();
    TTestMap old;
    old.AddLayer(1, Blue, 0.25).lineType.clear();
    TPolyEnt* was = old.Poly(1, okPolyline, {{{10, 20}, {90, 20}}});
    Baseline->Template->Assign(*old.Doc.Template);
    auto copy = was->Clone();
    for (int32_t id : was->Rings[0]) Baseline->AddObject(old.Doc.FindById(id)->Clone());
    const int32_t oldId = Baseline->AddObject(std::move(copy))->Id;
    Set.CeasedSegs.push_back({{10, 20}, {90, 20}, {10, 20}, {90, 20}, 1, oldId});
    Set.CeasedSegs.push_back({{10, 60}, {90, 60}, {10, 60}, {90, 60}, 1, 4242}); // not in the baseline
    QImage img = Overlay();
    EXPECT_TRUE(Is(img, 200, 220, Blue)); // the old object's own colour
    EXPECT_TRUE(Is(img, 200, 60, Red));   // its layer's colour
    // Lines off, a symbol set: only the symbol, at the middle and turned along the piece.
    auto sym = std::make_unique<TSymbol>();
    sym->id = "x";
    sym->code = "77";
    sym->size = 4;
    TSymElem e;
    e.kind = seLine;
    e.x1 = -1;
    e.y1 = 0;
    e.x2 = 1;
    e.y2 = 0;
    sym->Elems.push_back(e);
    M.Doc.Template->Symbols.push_back(std::move(sym));
    M.Doc.Template->ChangeView.ceasedSymbol = "77";
    M.Doc.Template->ChangeView.drawCeasedLines = false;
    Set.CeasedSegs = {{{50, 10}, {50, 60}, {50, 10}, {50, 60}, 1, 4242}};
    img = Overlay();
    EXPECT_TRUE(Dark(img, 200, 160)); // the middle, along the vertical piece
    EXPECT_FALSE(Dark(img, 200, 250));
    EXPECT_FALSE(Dark(img, 195, 160)); // turned: no stroke across the piece
}

TEST_F(ChangeSketchTest, NewLabelsAreBoldAndNewPointNumbersTakeTheirColour) {
    TTemplate& t = *M.Doc.Template;
    t.PointLabels[plNo].show = true;
    t.PointLabels[plNo].size = 12;
    t.PointLabels[plNo].color = 0;
    t.ChangeView.newPointColor = int32_t(Blue);
    TMapPoint* fresh = M.Point(30, 40, 1, "15");
    TMapPoint* kept = M.Point(70, 40, 1, "16");
    TTextEnt* text = M.Text(20, 20, "új");
    Set.NewPoints.insert(fresh->Id);
    Set.NewLabels.insert(text->Id);
    TTestPaint paint(Vp);
    TMapPainter& p = paint.Painter;
    ChangeOptions(p, [&](TPaintOptions& o) {
        o.ChangeSet = &Set;
        o.ChangeSetDoc = &M.Doc;
    });
    EXPECT_TRUE(p.TextStyleForDraw(&M.Doc, text).bold);
    EXPECT_FALSE(p.TextStyleForDraw(&M.Doc, kept).bold);
    t.ChangeView.newTextBold = false;
    EXPECT_FALSE(p.TextStyleForDraw(&M.Doc, text).bold);
    p.DrawLabels(&M.Doc);
    EXPECT_GT(CountColour(paint.Image, Blue, 120, 130, 160, 160), 5);
    EXPECT_EQ(CountColour(paint.Image, Blue, 280, 130, 320, 160), 0);
    EXPECT_GT(CountColour(paint.Image, 0, 280, 130, 320, 160), 5);
}

TEST_F(ChangeSketchTest, TheSketchOfARecordedBaselineShowsNewLinesWideAndCeasedOnesInTheirOldPlace) {
    TPolyEnt* old = M.Poly(1, okPolyline, {{{10, 20}, {90, 20}}});
    M.Doc.RecordBaseline();
    M.Doc.RemoveObject(old);
    M.Poly(1, okPolyline, {{{10, 60}, {90, 60}}});
    Baseline = M.Doc.BaselineAsDocument();
    std::unique_ptr<TChangeSet> set = BuildChangeSet(*Baseline, M.Doc, {1}, {}, 0.001);
    ASSERT_EQ(set->NewSegs.size(), 1u);
    ASSERT_EQ(set->CeasedSegs.size(), 1u);
    TTestPaint paint(Vp);
    ChangeOptions(paint.Painter, [&](TPaintOptions& o) {
        o.ChangeSet = set.get();
        o.ChangeSetDoc = &M.Doc;
        o.BaselineDoc = Baseline.get();
    });
    paint.Painter.DrawGeometry(&M.Doc);
    const QImage& img = paint.Image;
    // The new line at pixel row 60 is 1 mm (4 pixels) wide, the ceased one at row 220 is drawn.
    int32_t rows = 0;
    for (int y = 50; y < 70; ++y) rows += Dark(img, 200, y);
    EXPECT_GE(rows, 4);
    EXPECT_TRUE(Dark(img, 200, 220));
}

} // namespace
