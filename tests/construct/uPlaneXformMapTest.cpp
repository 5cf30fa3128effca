/*
 * Runs fitted and hand-built plane transformations over small in-memory maps and checks what
 * moved, what was split or left in place, and what the counters report. Shift() goes through the
 * real fit, while Bent() fills the parameters directly to get a known curvature. Pairs are written
 * Y before X, and a pair's Y corresponds to the X member of map points, so a shift of (100, 50)
 * takes a point's X from 10 to 110. Later tests cover the warning counts before a run, and the
 * pairing of points by number.
 */
#include "construct/uPlaneXform.h"

#include "model/uModel.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TXfPair Pair(double sy, double sx, double ty, double tx, bool on = true) {
    TXfPair p;
    p.On = on;
    p.SrcY = sy;
    p.SrcX = sx;
    p.TgtY = ty;
    p.TgtX = tx;
    return p;
}

// A shift by (100, 50) as a fitted Helmert.
TXfParams Shift() {
    // Three pairs for a Helmert leave spare equations, but they agree on one pure translation, so
    // the fit reproduces it without residuals.
    TXfPairs pairs = {Pair(0, 0, 100, 50), Pair(1000, 0, 1100, 50), Pair(0, 1000, 100, 1050)};
    TXfDef def;
    InitXfDef(def);
    TXfParams params;
    TXfStats stats;
    std::string message;
    EXPECT_TRUE(FitTransformation(pairs, def, params, stats, message));
    return params;
}

// Degree 2 on the box 0..1000 that is the identity but for c·u² in Y.
TXfParams Bent(double c) {
    TXfParams p;
    p.Def.Method = xmPolynomial;
    p.Def.Degree = 2;
    p.Valid = true;
    p.SrcOrigin = p.TgtOrigin = {500, 500};
    p.Scale = 500;
    // The terms run 1, u, v, u² and so on, with u = (Y - 500) / 500. For Y = 1000 and c = 10, u is
    // 1 and the result is 500 + 500 + 10 = 1010.
    p.CoefY = {0, 500, 0, c, 0, 0};
    p.CoefX = {0, 0, 500, 0, 0, 0};
    return p;
}

// Identity pairs whose corners span the box 0..1000. There are six because that is the smallest
// number a degree 2 polynomial accepts.
const TXfPairs BoxPairs = {Pair(0, 0, 0, 0),       Pair(1000, 0, 1000, 0),   Pair(1000, 1000, 1000, 1000),
                           Pair(0, 1000, 0, 1000), Pair(500, 500, 500, 500), Pair(200, 700, 200, 700)};

TRasterEnt* AddRaster(TMapDoc& doc) {
    auto r = std::make_unique<TRasterEnt>();
    r->W = r->H = 10;
    EXPECT_TRUE(r->SetAffineFrom3Corners({100, 200}, {200, 200}, {100, 100}));
    // The map owns the raster from here on; the returned pointer is only a way to look at it.
    return static_cast<TRasterEnt*>(doc.AddObject(std::move(r)));
}

TEST(PlaneXformMap, WholeMapWithBaselineIsOneUndoStep) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* line = b.Poly(okPolyline, {{{10, 20}, {30, 40}}});
    doc.RecordBaseline();
    b.Point(5, 5);
    TXfRunResult result;
    RunTransformation(result, doc, Shift(), true, false, false);
    EXPECT_TRUE(result.WithBaseline);
    // The two line ends, the line and the later point make 4. The baseline's own objects move too
    // but are not in this count.
    EXPECT_EQ(result.ObjectCount, 4);
    EXPECT_EQ(doc.UndoStack.size(), 1u);
    const TMapPoint* p = doc.FindPointById(line->Rings[0][0]);
    EXPECT_NEAR(p->X, 110, 1e-9);
    EXPECT_NEAR(p->Y, 70, 1e-9);
    // Reads doc.Baseline afresh on each call, so it also works after the undo. If no point is
    // found it returns a default TPt, which matches neither 110 nor 10.
    auto baselinePoint = [&] {
        for (const auto& o : doc.Baseline->Objects)
            if (auto* bp = dynamic_cast<TMapPoint*>(o.get())) return TPt{bp->X, bp->Y};
        return TPt{};
    };
    EXPECT_NEAR(baselinePoint().X, 110, 1e-9);
    // The moved map is found by position.
    TMapObjArray hits;
    doc.ObjectsInBox({105, 65, 115, 75}, hits);
    EXPECT_FALSE(hits.empty());

    // The id is taken before the undo and the point is looked up again, so the check does not rely
    // on an old pointer surviving.
    const int32_t firstId = line->Rings[0][0];
    doc.Undo();
    const TMapPoint* back = doc.FindPointById(firstId);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->X, 10);
    EXPECT_EQ(baselinePoint().X, 10);

    // A run that finds nothing to move resets the count left in the reused result and adds no undo
    // step.
    TMapDoc empty;
    RunTransformation(result, empty, Shift(), true, false, false);
    EXPECT_EQ(result.ObjectCount, 0);
    EXPECT_TRUE(empty.UndoStack.empty());
}

TEST(PlaneXformMap, SelectionSplitsASharedEndPoint) {
    for (bool numbered : {false, true}) {
        SCOPED_TRACE(numbered);
        TMapDoc doc;
        TDocBuilder b{doc};
        TMapPoint* a = b.Point(0, 0);
        TMapPoint* shared = b.Point(10, 0);
        TMapPoint* c = b.Point(20, 0);
        if (numbered) shared->No = "7";
        // Builds the lines from existing point ids, so that both really refer to the same end
        // point.
        auto line = [&](TMapPoint* p, TMapPoint* q) {
            auto e = std::make_unique<TPolyEnt>(okPolyline);
            e->Rings = {{p->Id, q->Id}};
            return static_cast<TPolyEnt*>(doc.AddObject(std::move(e)));
        };
        TPolyEnt* moved = line(a, shared);
        TPolyEnt* kept = line(shared, c);
        moved->SetSelected(true);
        TXfRunResult result;
        RunTransformation(result, doc, Shift(), false, false, false);
        EXPECT_EQ(result.ObjectCount, 1);
        // The unselected line must keep the shared point at its place, so the moved line gets
        // another point at its end. The number decides only how that is counted: as a split vertex
        // without one, as a new point with one.
        EXPECT_EQ(result.SplitVertexPoints, numbered ? 0 : 1);
        EXPECT_EQ(result.NewPoints, numbered ? 1 : 0);
        EXPECT_EQ(kept->Rings[0][0], shared->Id);
        EXPECT_EQ(shared->X, 10);
        const TMapPoint* end = doc.FindPointById(moved->Rings[0][1]);
        ASSERT_NE(end, shared);
        EXPECT_NEAR(end->X, 110, 1e-9);
        EXPECT_NEAR(end->Y, 50, 1e-9);
    }
}

TEST(PlaneXformMap, RastersMoveOnlyUnderLinearMappings) {
    TMapDoc doc;
    TRasterEnt* raster = AddRaster(doc);
    TXfRunResult result;
    RunTransformation(result, doc, Bent(10), true, false, false);
    // A raster is placed by an affine, which cannot follow a quadratic term, so it stays where it
    // was and is counted as kept.
    EXPECT_EQ(result.RastersKept, 1);
    EXPECT_EQ(raster->CornerMapPoint(0).X, 100);
    RunTransformation(result, doc, Shift(), true, false, false);
    EXPECT_EQ(result.RastersKept, 0);
    raster = dynamic_cast<TRasterEnt*>(doc.Objects[0].get());
    EXPECT_NEAR(raster->CornerMapPoint(0).X, 200, 1e-9);
}

TEST(PlaneXformMap, RunawayAndOutsideChecks) {
    TBBox box{0, 0, 10, 10};
    EXPECT_EQ(DistanceOutsideBox(box, {10, 5}), 0);
    EXPECT_EQ(DistanceOutsideBox(box, {0, 0}), 0);
    // The point is 3 beyond one side and 4 beyond the other, so the distance is 5. Points on the
    // border, as above, are at 0.
    EXPECT_EQ(DistanceOutsideBox(box, {13, 14}), 5);

    // A polynomial: a point 5 km outside whose image lands 50 km away counts; points inside do not.
    TMapDoc doc;
    TDocBuilder b{doc};
    for (double y = 0; y <= 1000; y += 250)
        for (double x = 0; x <= 1000; x += 250) b.Point(y, x);
    const TXfParams bent = Bent(372);
    double far = 0;
    EXPECT_EQ(CountRunawayPoints(doc, true, bent, BoxPairs, far), 0);
    EXPECT_EQ(CountPointsOutsidePairs(doc, true, BoxPairs), 0);
    // u is 11 here, so Y becomes 500 + 5500 + 372 · 121 = 51012, which is 50012 outside the box
    // and just above the limit checked below.
    b.Point(6000, 500);
    EXPECT_EQ(CountRunawayPoints(doc, true, bent, BoxPairs, far), 1);
    EXPECT_GT(far, 50000);
    EXPECT_EQ(CountPointsOutsidePairs(doc, true, BoxPairs), 1);
    TXfPairs off = BoxPairs;
    for (TXfPair& p : off) p.On = false;
    EXPECT_EQ(CountRunawayPoints(doc, true, bent, off, far), 0);
    EXPECT_EQ(CountPointsOutsidePairs(doc, true, off), 0);

    // An affine fit along a narrow strip with unequal axis scales runs away from its Helmert twin;
    // a pair off the strip (spread 0.1 or more) stops the count.
    TXfPairs strip;
    const double across[] = {5, -5, 5, -5, 0};
    // The targets double X and keep Y, which an affine follows exactly while a Helmert settles
    // near scale 1. At X = 200 the two therefore differ by about 200.
    for (int i = 0; i < 5; ++i) strip.push_back(Pair(i * 75.0, across[i], i * 75.0, 2 * across[i]));
    EXPECT_LT(PairSpreadRatio(strip), 0.1);
    TXfDef affine;
    InitXfDef(affine);
    affine.Method = xmAffine;
    TXfParams params;
    TXfStats stats;
    std::string message;
    ASSERT_TRUE(FitTransformation(strip, affine, params, stats, message)) << message;
    TMapDoc map;
    TDocBuilder mb{map};
    mb.Point(150, 200);
    EXPECT_EQ(CountRunawayPoints(map, true, params, strip, far), 1);
    EXPECT_GT(far, 100);
    // This pair doubles X as well, so the fitted affine stays the same mapping; the count drops to
    // 0 because of the wider spread alone.
    strip.push_back(Pair(150, 120, 150, 240));
    EXPECT_GE(PairSpreadRatio(strip), 0.1);
    ASSERT_TRUE(FitTransformation(strip, affine, params, stats, message));
    EXPECT_EQ(CountRunawayPoints(map, true, params, strip, far), 0);
}

TEST(PlaneXformMap, ScopePointsCountEachPointOnce) {
    TMapDoc doc;
    TDocBuilder b{doc};
    b.Square(0, 0, 10);
    AddRaster(doc);
    auto text = std::make_unique<TTextEnt>();
    text->X = 3;
    text->Y = 4;
    doc.AddObject(std::move(text));
    // Four vertices of the square, four raster corners and one text position. The closing vertex
    // of the ring is not counted again.
    EXPECT_EQ(CollectScopePoints(doc, true).size(), 4u + 4u + 1u);
    EXPECT_TRUE(CollectScopePoints(doc, false).empty());
}

TEST(PlaneXformPairing, ByPointNumber) {
    TMapDoc active, other, third;
    TDocBuilder a{active}, o{other}, t{third};
    auto numbered = [](TDocBuilder& b, double y, double x, const char* no) { b.Point(y, x)->No = no; };
    numbered(a, 0, 0, "1");
    numbered(a, 10, 0, "2");
    numbered(a, 20, 0, "3");
    numbered(a, 30, 0, "4");
    numbered(o, 100, 0, "1");
    numbered(o, 110, 0, "2");
    numbered(t, 110.2, 0, "2"); // 0.2 m from other's 2
    numbered(t, 100.00005, 0, "1");
    // Must stay the last point added to this map, because the selection below reaches it through
    // Objects.back().
    numbered(o, 130, 0, "4");
    TXfPairs pairs;
    TXfNumberPairing r = PairPointsByNumber(pairs, active, {&other, &third}, false);
    // Numbers 1 and 4 are paired. The two targets of 1 differ by only 0.05 mm and count as one,
    // with the first map's 100 taken; those of 2 are 0.2 m apart and ambiguous; 3 has no target.
    EXPECT_EQ(r.Added, 2);
    EXPECT_EQ(r.Missing, 1);
    EXPECT_EQ(r.Ambiguous, 1);
    ASSERT_EQ(pairs.size(), 2u);
    EXPECT_EQ(pairs[0].SrcNo, "1");
    EXPECT_EQ(pairs[0].TgtY, 100);
    EXPECT_EQ(pairs[1].SrcNo, "4");
    r = PairPointsByNumber(pairs, active, {&other, &third}, false);
    EXPECT_EQ(r.Added, 0);
    EXPECT_EQ(pairs.size(), 2u);

    // Only the selected: a point takes part when it or its target is selected.
    TXfPairs chosen;
    other.Objects.back()->SetSelected(true); // the target of 4
    r = PairPointsByNumber(chosen, active, {&other}, true);
    EXPECT_EQ(r.Added, 1);
    // Number 3 still has no target, but it is not selected, so it is not reported as missing.
    EXPECT_EQ(r.Missing, 0);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].SrcNo, "4");
}

} // namespace
