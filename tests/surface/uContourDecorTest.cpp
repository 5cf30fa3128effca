#include "surface/uContour.h"

#include "model/uTemplate.h"
#include "model/uTemplateSymbology.h"
#include "surface/TinDoc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int32_t IndexLayer = 10;
constexpr int32_t MinorLayerNo = 11;

// A ramp rising eastwards, z = x on 0..40, with index contours every 10 and base contours every 2.
struct TRamp {
    TTinDoc T;
    TTinEnt* Tin = nullptr;
    TContourEnt* Set = nullptr;
    TIdArray Ids;

    TRamp() {
        T.B.Layer(IndexLayer);
        T.B.Layer(MinorLayerNo);
        for (int32_t r = 0; r <= 2; ++r)
            for (int32_t c = 0; c <= 4; ++c) Ids.push_back(T.P(c * 10.0, r * 10.0, c * 10.0));
        TIdArray tris;
        for (int32_t r = 0; r < 2; ++r)
            for (int32_t c = 0; c < 4; ++c) {
                const int32_t a = Ids[size_t(r * 5 + c)], b = Ids[size_t(r * 5 + c + 1)];
                const int32_t d = Ids[size_t(r * 5 + c + 5)], e = Ids[size_t(r * 5 + c + 6)];
                tris.insert(tris.end(), {a, b, e, a, e, d});
            }
        Tin = T.Tin(tris);
        auto s = std::make_unique<TContourEnt>();
        s->TinId = Tin->Id;
        s->Layer = IndexLayer;
        s->MinorLayer = MinorLayerNo;
        s->Start = 0;
        s->MajorStep = 10;
        s->MinorCount = 4;
        s->Smooth = false;
        Set = static_cast<TContourEnt*>(T.Doc.AddObject(std::move(s)));
    }
    TContourGeom& Geom() { return *GetContourGeom(T.Doc, *Set); }
};

void ExpectPts(const TPtArray& got, const TPtArray& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].X, want[i].X, 1e-9) << i;
        EXPECT_NEAR(got[i].Y, want[i].Y, 1e-9) << i;
    }
}

} // namespace

TEST(ContourCache, RebuildsLinesOnlyWhenTheSurfaceChanges) {
    TRamp r;
    ASSERT_EQ(r.Geom().Lines.size(), 20u); // 2 .. 40, the last along the east border
    EXPECT_EQ(ContourSourceTin(r.T.Doc, *r.Set), r.Tin);
    EXPECT_EQ(FindContourOfTin(r.T.Doc, *r.Tin), r.Set);
    // A marker in the cached lines shows whether they were traced again.
    r.Geom().Lines[0].Level = -999;
    AddContourDecoration(*r.Set, 0, 10, {10.5, 5});
    r.Set->MinorLayer = IndexLayer;
    ASSERT_EQ(r.Geom().DecoObjects.size(), 1u);
    EXPECT_EQ(r.Geom().Lines[0].Level, -999);
    // A point height changes: the cache as it stands until the next currency check.
    r.T.Doc.FindPointById(r.Ids[2])->Z = 25;
    r.T.Doc.SetModified(true);
    EXPECT_EQ(CachedContourGeom(r.T.Doc, *r.Set)->Lines[0].Level, -999);
    EXPECT_EQ(r.Geom().Lines[0].Level, 2);
    // Without its TIN the set has nothing.
    r.Set->TinId = 0;
    EXPECT_TRUE(r.Geom().Lines.empty());
    EXPECT_TRUE(r.Geom().DecoObjects.empty());
}

TEST(ContourCache, SkipsTheStampWhileTheDocumentStandsAndRebuildsAfterEditsAndUndo) {
    TRamp r;
    ASSERT_FALSE(r.Geom().Lines.empty());
    r.T.Doc.PushUndo("magasság", false);
    // Nothing changed: the marker survives, and a height changed behind the document's back
    // stays unseen, which shows the full stamp was not taken.
    r.Geom().Lines[0].Level = -999;
    r.T.Doc.FindPointById(r.Ids[2])->Z = 25;
    EXPECT_EQ(r.Geom().Lines[0].Level, -999);
    // Through the edit road the counter moves and the lines are traced again.
    r.T.Doc.SetModified(true);
    EXPECT_EQ(r.Geom().Lines[0].Level, 2);
    // A counter move with the surface unchanged keeps the lines: the stamp still decides.
    r.Geom().Lines[0].Level = -999;
    r.T.Doc.SetModified(true);
    EXPECT_EQ(r.Geom().Lines[0].Level, -999);
    // The set's own parameters count even without a counter move.
    r.Set->MajorStep = 5;
    EXPECT_NE(r.Geom().Lines[0].Level, -999);
    r.Set->MajorStep = 10;
    const size_t edited = r.Geom().Lines.size();
    // Undo brings back the old heights in new objects; the set found again is traced anew.
    r.T.Doc.Undo();
    TContourEnt* set = nullptr;
    for (const auto& obj : r.T.Doc.Objects)
        if (auto* c = dynamic_cast<TContourEnt*>(obj.get())) set = c;
    ASSERT_TRUE(set);
    const TContourGeom* g = GetContourGeom(r.T.Doc, *set);
    ASSERT_EQ(g->Lines.size(), 20u);
    EXPECT_EQ(g->Lines[0].Level, 2);
    EXPECT_TRUE(edited != 20u || r.T.Doc.FindPointById(r.Ids[2])->Z == 20);
    EXPECT_DOUBLE_EQ(r.T.Doc.FindPointById(r.Ids[2])->Z, 20);
}

TEST(ContourCache, GeneratedLabelsAndTicks) {
    TRamp r;
    AddContourDecoration(*r.Set, 0, 10, {10.5, 5}); // index label
    AddContourDecoration(*r.Set, 1, 4, {3, 12});    // base tick
    AddContourDecoration(*r.Set, 0, 5, {5, 5});     // no line at 5
    AddContourDecoration(*r.Set, 0, 20, {20, 40});  // more than 10 from its line
    const TContourGeom& g = r.Geom();
    ASSERT_EQ(g.DecoObjects.size(), 2u);
    EXPECT_EQ(r.Set->Decors.size(), 4u);
    EXPECT_EQ(g.DecoIndex, (std::vector<int32_t>{0, 1}));
    const auto* label = dynamic_cast<const TTextEnt*>(g.DecoObjects[0].get());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Id, 0);
    EXPECT_EQ(label->Layer, IndexLayer);
    EXPECT_EQ(label->Text, "10");
    EXPECT_DOUBLE_EQ(label->X, 10);
    EXPECT_DOUBLE_EQ(label->Y, 5);
    EXPECT_DOUBLE_EQ(label->Angle, -90); // runs south, higher ground east on its left: top uphill
    EXPECT_EQ(label->HAlign * 100 + label->VAlign * 10 + label->Just, 111);
    const auto* tick = dynamic_cast<const TSymbolEnt*>(g.DecoObjects[1].get());
    ASSERT_TRUE(tick);
    EXPECT_EQ(tick->Layer, MinorLayerNo);
    EXPECT_EQ(tick->Sym, "Esestuske");
    EXPECT_TRUE(tick->HasZ);
    EXPECT_DOUBLE_EQ(tick->Z, 4);
    // The tick's stroke (0, -1.2) turned by the line's angle points west, downhill.
    const TSymbol* sym = FindSymbolOrBuiltin(r.T.Doc, tick->Sym);
    ASSERT_TRUE(sym);
    EXPECT_EQ(sym, BuiltinSlopeTickSymbol());
    EXPECT_EQ(sym->code, "2107");
    const TPt stroke = PtRotate({sym->Elems[0].x2, sym->Elems[0].y2}, tick->Angle / 57.29577951308232);
    EXPECT_LT(stroke.X, -1.1);
    EXPECT_EQ(FindSymbolOrBuiltin(r.T.Doc, "Nincs"), nullptr);
    auto own = std::make_unique<TSymbol>();
    own->id = "Esestuske";
    TSymbol* ownPtr = own.get();
    r.T.Doc.Template->Symbols.push_back(std::move(own));
    EXPECT_EQ(FindSymbolOrBuiltin(r.T.Doc, "Esestuske"), ownPtr);
}

TEST(ContourCache, HeightTexts) {
    const std::pair<double, const char*> cases[] = {{250.00049, "250"}, {-0.5, "-0.5"},   {123.4, "123.4"},
                                                    {100.0, "100"},     {99.9996, "100"}, {0.0005, "0"},
                                                    {0.0015, "0.002"}};
    for (const auto& [z, text] : cases) EXPECT_EQ(FormatContourHeight(z), text) << z;
}

TEST(ContourCache, MinorLayerHiddenAndNearestLine) {
    TRamp r;
    EXPECT_FALSE(ContourMinorLayerHidden(r.T.Doc, *r.Set)); // shown
    r.T.Doc.Template->LayerByNo(MinorLayerNo)->visible = false;
    EXPECT_TRUE(ContourMinorLayerHidden(r.T.Doc, *r.Set));
    r.Set->MinorLayer = 77; // no such layer
    EXPECT_FALSE(ContourMinorLayerHidden(r.T.Doc, *r.Set));
    r.Set->MinorLayer = IndexLayer;
    r.T.Doc.Template->LayerByNo(IndexLayer)->visible = false;
    EXPECT_FALSE(ContourMinorLayerHidden(r.T.Doc, *r.Set)); // its own layer
    EXPECT_EQ(FindNearestContourLine(nullptr, {3, 5}, 5, false), -1);
    const TContourGeom& g = r.Geom();
    const int32_t i = FindNearestContourLine(&g, {3, 5}, 5, false);
    ASSERT_GE(i, 0);
    EXPECT_EQ(g.Lines[size_t(i)].Level, 4);
    const int32_t j = FindNearestContourLine(&g, {3, 5}, 8, true);
    ASSERT_GE(j, 0);
    EXPECT_EQ(g.Lines[size_t(j)].Level, 10);
    EXPECT_EQ(FindNearestContourLine(&g, {3, 5}, 5, true), -1);
}

TEST(ContourDecor, ClicksToggleLabels) {
    TRamp r;
    const double scale = 0.5, tol = 0.3;
    // Near the 10 line: a label at its nearest point.
    ASSERT_TRUE(ToggleContourDecorationAt(r.T.Doc, *r.Set, 0, {10.2, 5}, tol, scale));
    ASSERT_EQ(r.Set->Decors.size(), 1u);
    EXPECT_EQ(r.Set->Decors[0], (TContourDecor{0, 10, 10, 5}));
    // A click on the label removes it.
    EXPECT_EQ(HitTestContourDecoration(r.T.Doc, *r.Set, 0, {10.4, 5.3}, scale, tol), 0);
    EXPECT_EQ(HitTestContourDecoration(r.T.Doc, *r.Set, 0, {10.4, 5.3}, 0, tol), -1);
    EXPECT_EQ(HitTestContourDecoration(r.T.Doc, *r.Set, 1, {10.4, 5.3}, scale, tol), -1);
    EXPECT_TRUE(ToggleContourDecorationAt(r.T.Doc, *r.Set, 0, {10.4, 5.3}, tol, scale));
    EXPECT_TRUE(r.Set->Decors.empty());
    // Too far from every line.
    EXPECT_FALSE(ToggleContourDecorationAt(r.T.Doc, *r.Set, 0, {11, 5}, tol, scale));
    EXPECT_TRUE(r.Set->Decors.empty());
    // With the base contours hidden only index lines take decorations.
    r.T.Doc.Template->LayerByNo(MinorLayerNo)->visible = false;
    EXPECT_FALSE(ToggleContourDecorationAt(r.T.Doc, *r.Set, 1, {4.1, 5}, tol, scale));
    EXPECT_TRUE(ToggleContourDecorationAt(r.T.Doc, *r.Set, 1, {19.9, 15}, tol, scale));
    ASSERT_EQ(r.Set->Decors.size(), 1u);
    EXPECT_EQ(r.Set->Decors[0].Z, 20);
    // The tick is hit along its stroke, which points downhill (west).
    EXPECT_EQ(HitTestContourDecoration(r.T.Doc, *r.Set, 1, {20 - 1.2 * scale + 0.01, 15}, scale, 0.01), 0);
    EXPECT_EQ(HitTestContourDecoration(r.T.Doc, *r.Set, 1, {20 + 0.5, 15}, scale, 0.01), -1);
}

TEST(ContourDecor, DrawnLineDecoratesEachCrossingOnce) {
    TRamp r;
    r.T.Doc.Template->LayerByNo(MinorLayerNo)->visible = false;
    // Crosses the 10 line twice, 6 apart, and the 20 line once.
    const TPtArray line = {{5, 2}, {22, 2}, {22, 8}, {5, 8}};
    EXPECT_EQ(AddContourDecorationsAlongLine(r.T.Doc, *r.Set, 0, line, false, 0.5), 4);
    EXPECT_EQ(AddContourDecorationsAlongLine(r.T.Doc, *r.Set, 0, line, false, 0.5), 0);
    EXPECT_EQ(r.Set->Decors.size(), 4u);
    // Crossings within the tolerance of each other count once.
    TRamp near;
    EXPECT_EQ(AddContourDecorationsAlongLine(near.T.Doc, *near.Set, 1, {{9, 2}, {11, 2}, {11, 2.4}, {9, 2.4}},
                                             false, 0.5),
              1);
    EXPECT_EQ(AddContourDecorationsAlongLine(near.T.Doc, *near.Set, 1, {{9, 2}}, false, 0.5), 0);
}

TEST(ContourGaps, CutsAroundLabelBoxes) {
    auto box = [](double x, double y, double hw, double hh) { return TContourGap{{x, y}, 0, hw, hh}; };
    const TPtArray open = {{0, 0}, {10, 0}, {20, 0}};
    TContourPieces pieces;
    ASSERT_TRUE(SplitContourAroundLabels(open, false, {box(10, 0, 2, 1)}, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ExpectPts(pieces[0], {{0, 0}, {8, 0}});
    ExpectPts(pieces[1], {{12, 0}, {20, 0}});
    ASSERT_TRUE(SplitContourAroundLabels(open, false, {box(0, 0.5, 3, 1)}, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    ExpectPts(pieces[0], {{3, 0}, {10, 0}, {20, 0}});
    EXPECT_TRUE(SplitContourAroundLabels({{0, 0}, {1, 0}}, false, {box(0.5, 0, 5, 1)}, pieces));
    EXPECT_TRUE(pieces.empty());
    // A box over a ring's first point leaves one piece once around the rest.
    const TPtArray ring = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ASSERT_TRUE(SplitContourAroundLabels(ring, true, {box(5, 0, 1, 1), box(0, 0, 2, 1)}, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    ExpectPts(pieces[0], {{2, 0}, {4, 0}});
    ExpectPts(pieces[1], {{6, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}});
    ASSERT_TRUE(SplitContourAroundLabels(ring, true, {box(0, 0, 2, 1)}, pieces));
    ASSERT_EQ(pieces.size(), 1u);
    ExpectPts(pieces[0], {{2, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 1}});
    // Ignored boxes: flat, empty or beside the line.
    EXPECT_FALSE(SplitContourAroundLabels(open, false, {box(10, 0, 0, 1), box(10, 0, 2, 0), box(10, 3, 2, 1)},
                                          pieces));
    EXPECT_TRUE(pieces.empty());
    EXPECT_FALSE(SplitContourAroundLabels(open, false, {}, pieces));
    // A turned box cuts along its own axis.
    ASSERT_TRUE(SplitContourAroundLabels(open, false, {TContourGap{{10, 0}, 90, 1, 3}}, pieces));
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].back().X, 7, 1e-9);
}

TEST(ContourGaps, LabelBoxFromItsTextStyle) {
    TRamp r;
    TTextEnt t;
    t.X = 1;
    t.Y = 2;
    t.Angle = 30;
    t.Text = "12.5";
    t.Layer = IndexLayer;
    EXPECT_DOUBLE_EQ(EstimateTextWidthEm("-1,a"), 0.333 + 0.556 + 0.278 + 0.6);
    const TContourGap g = ContourLabelGap(r.T.Doc, t, 0.5); // default style height 2: H = 1
    const double w = (3 * 0.556 + 0.278) * 1.4;
    EXPECT_DOUBLE_EQ(g.HalfWidth, w / 2 + 0.3);
    EXPECT_DOUBLE_EQ(g.HalfHeight, 0.5 + 0.3);
    EXPECT_EQ(g.Angle, 30);
    EXPECT_EQ(g.Centre, (TPt{1, 2}));
}
