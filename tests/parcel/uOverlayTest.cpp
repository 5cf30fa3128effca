/*
 * Runs the overlay operations on small rectangles, lines and points whose results can be worked
 * out by hand, and checks the areas, order, owners and counters of the pieces. The tests that need
 * a map build it through TOverlayDoc, whose Run() picks the inputs by layer and operation, calls
 * RunOverlay and hands back the pieces. Roles follow from the layer alone: the same rectangle is
 * input on 22 and overlay on 20. The counters of the latest run stay in the fixture, so they must
 * be read before the next Run().
 */
#include "parcel/uOverlay.h"

#include "model/uTemplate.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Input on layer 22, overlay on layer 20, lines on 106, points on 1.
struct TOverlayDoc {
    TMapDoc Doc;
    TDocBuilder B{Doc};

    TOverlayDoc() {
        TTableDef& parcels = B.Table("FOLDRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "FELIRAT"}) TDocBuilder::Field(parcels, f);
        TTableDef& subs = B.Table("ALRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "ALAZON", "MUVEL", "FELIRAT"}) TDocBuilder::Field(subs, f);
        B.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
        B.Layer(22, "ALRESZLETEK").geometry = lgPolygon;
        B.Layer(106).geometry = lgLine;
        B.Layer(1).geometry = lgPoint;
    }
    TPolyEnt* Rect(double x0, double y0, double x1, double y1, int32_t layer) {
        return B.Poly(okPolygon, {{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}}, layer);
    }
    // The hull reads layer 1, the other operations layer 22. The arrays a and b are gone when this
    // returns, so callers work from the pieces and Counts.
    TOvPieceArray Run(int32_t op, const TOvGroupOptions& options = {}) {
        const TMapObjArray a = ObjectsOfLayerKinds(Doc, op == ovHull ? 1 : 22, false, OvOpInputKinds(op));
        const TMapObjArray b = ObjectsOfLayerKinds(Doc, 20, false, OvOverlayKinds(op));
        TOvPieceArray pieces;
        // The overlay pointer is null just for operations that take none. An empty layer 20 still
        // passes an empty array, which is how the self-union test asks for the layer with itself.
        RunOverlay(pieces, Doc, op, a, OvOpNeedsOverlay(op) ? &b : nullptr, options, Counts);
        return pieces;
    }
    // Replaced by each run, not summed: HullModes sees SkippedGroups go from 1 to 4 to 0.
    TOvCounts Counts;
};

double Sum(const TOvPieceArray& pieces) {
    double s = 0;
    for (const TOvPiece& p : pieces) s += p.Measure;
    return s;
}

} // namespace

TEST(Overlay, OperationTable) {
    EXPECT_EQ(OvOpCaption(ovSymDiff), "Szimmetrikus differencia");
    EXPECT_EQ(OvOpCaption(7), "");
    EXPECT_FALSE(OvOpNeedsOverlay(ovHull));
    EXPECT_FALSE(OvOpNeedsOverlay(ovDissolve));
    EXPECT_TRUE(OvOpNeedsOverlay(ovUnion));
    EXPECT_FALSE(OvOpAllowsInPlace(ovHull));
    EXPECT_TRUE(OvOpAllowsInPlace(ovDissolve));
    EXPECT_TRUE(KindInSet(OvOpInputKinds(ovHull), okPoint));
    EXPECT_FALSE(KindInSet(OvOpInputKinds(ovUnion), okPolyline));
    EXPECT_TRUE(KindInSet(OvOpInputKinds(ovClip), okArc));
    EXPECT_EQ(FormatSeqNo(14, true), "XIV.");
    EXPECT_EQ(FormatSeqNo(14, false), "14.");
}

// A polygon B that shares only an edge with A touches nothing, whatever the operation.
TEST(Overlay, EdgeContactIsNoOverlap) {
    struct TCase {
        int32_t Op;
        size_t Pieces;
        size_t Unchanged;
    };
    // A at x 0 to 10 and B at x 10 to 20 meet along x = 10. Difference keeps A, symmetric
    // difference and union keep both, and each kept piece is flagged as unchanged with its full
    // 100 m².
    for (const TCase& c : {TCase{ovClip, 0, 0}, TCase{ovDifference, 1, 1}, TCase{ovIntersection, 0, 0},
                           TCase{ovSymDiff, 2, 2}, TCase{ovUnion, 2, 2}}) {
        TOverlayDoc t;
        t.Rect(0, 0, 10, 10, 22);
        t.Rect(10, 0, 20, 10, 20);
        const TOvPieceArray pieces = t.Run(c.Op);
        SCOPED_TRACE(OvOpCaption(c.Op));
        ASSERT_EQ(pieces.size(), c.Pieces);
        size_t unchanged = 0;
        for (const TOvPiece& p : pieces) {
            unchanged += p.Unchanged;
            EXPECT_NEAR(p.Measure, 100, 1e-9);
            EXPECT_TRUE(IsClockwise(p.Outline));
        }
        EXPECT_EQ(unchanged, c.Unchanged);
    }
}

TEST(Overlay, DifferenceWithoutContactKeepsTheWholePolygonEvenBelowTheMinimum) {
    TOverlayDoc t;
    TPolyEnt* a = t.Rect(0, 0, 10, 10, 22);
    t.Rect(50, 0, 60, 10, 20);
    TOvGroupOptions o;
    // Ten times the polygon's area: an untouched polygon is exempt from the minimum, so it is
    // neither dropped nor counted as small.
    o.MinArea = 1000;
    TOvPieceArray pieces = t.Run(ovDifference, o);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(pieces[0].Unchanged);
    EXPECT_EQ(pieces[0].SourceId, a->Id);
    EXPECT_EQ(pieces[0].ReplacesId, a->Id);
    EXPECT_NEAR(pieces[0].Measure, 100, 1e-9);
    EXPECT_EQ(t.Counts.SmallCount, 0);
    // Clipped by the same far polygon it gives nothing at all.
    EXPECT_TRUE(t.Run(ovClip, o).empty());
}

TEST(Overlay, LinesGiveOpenPiecesAndDustVanishesUncounted) {
    TOverlayDoc t;
    // 20 m long, with 10 m inside the square and 5 m left over on either side, which gives one
    // clip piece and two difference pieces.
    const TPolyEnt* line = t.B.Poly(okPolyline, {{{-5, 5}, {15, 5}}}, 22);
    // Starts on B's edge and runs away from it: its inside part has no length.
    t.B.Poly(okPolyline, {{{10, 2}, {15, 2}}}, 22);
    t.Rect(0, 0, 10, 10, 20);
    TOvPieceArray clip = t.Run(ovClip);
    ASSERT_EQ(clip.size(), 1u);
    EXPECT_TRUE(clip[0].IsOpen);
    EXPECT_EQ(clip[0].SourceId, line->Id);
    EXPECT_NEAR(clip[0].Measure, 10, 1e-9);
    EXPECT_EQ(t.Counts.SmallCount, 0);
    const TOvPieceArray diff = t.Run(ovDifference);
    double length = 0;
    size_t ofLine = 0;
    for (const TOvPiece& p : diff) {
        EXPECT_TRUE(p.IsOpen);
        // The second line also survives the difference, so its length must stay out of this sum.
        if (p.SourceId == line->Id) length += p.Measure, ++ofLine;
    }
    EXPECT_EQ(ofLine, 2u);
    EXPECT_NEAR(length, 10, 1e-9);
    // The two-point line's anchor is its midpoint.
    EXPECT_NEAR(PieceAnchor(clip[0]).X, 5, 1e-9);
}

TEST(Overlay, TinyHolesAreDroppedAndNotSubtracted) {
    TOverlayDoc t;
    t.Rect(0, 0, 10, 10, 22);
    t.Rect(5, 5, 5.0005, 5.0005, 20); // 2.5e-7 m²
    t.Rect(2, 2, 3, 3, 20);           // 1 m²
    const TOvPieceArray pieces = t.Run(ovDifference);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_FALSE(pieces[0].Unchanged);
    ASSERT_EQ(pieces[0].Holes.size(), 1u);
    EXPECT_FALSE(IsClockwise(pieces[0].Holes[0]));
    // The tolerance tells the cases apart: subtracting the tiny square as well would give 99 −
    // 2.5e-7, which is off by more than 1e-9.
    EXPECT_NEAR(pieces[0].Measure, 99, 1e-9);
}

TEST(Overlay, IntersectionPiecesReadNorthToSouthThenWestToEast) {
    TOverlayDoc t;
    // Entered south-east first so that the order has to change.
    const int32_t se = t.Rect(10, 0, 20, 10, 22)->Id;
    const int32_t sw = t.Rect(0, 0, 10, 10, 22)->Id;
    const int32_t ne = t.Rect(10, 10, 20, 20, 22)->Id;
    const int32_t nw = t.Rect(0, 10, 10, 20, 22)->Id;
    t.Rect(100, 0, 110, 10, 22); // meets no overlay polygon
    const int32_t parcel = t.Rect(0, 0, 20, 20, 20)->Id;
    const TOvPieceArray pieces = t.Run(ovIntersection);
    ASSERT_EQ(pieces.size(), 4u);
    const int32_t expected[] = {nw, ne, sw, se};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(pieces[i].SourceId, expected[i]) << i;
        EXPECT_EQ(pieces[i].ReplacesId, expected[i]);
        EXPECT_EQ(pieces[i].OverlayId, parcel);
        EXPECT_EQ(pieces[i].SeqNo, int32_t(i + 1));
    }
    TOvPieceArray all = t.Run(ovIntersection);
    EXPECT_EQ(
        CountObjectsWithoutPiece(all, ObjectsOfLayerKinds(t.Doc, 22, false, OvOpInputKinds(ovIntersection))),
        1);
}

TEST(Overlay, SelfUnionGivesEachOverlapToTheEarlierPolygon) {
    TOverlayDoc t;
    const int32_t p1 = t.Rect(0, 0, 10, 10, 22)->Id;
    const int32_t p2 = t.Rect(5, 0, 15, 10, 22)->Id;
    const TOvPieceArray pieces = t.Run(ovUnion); // no polygon on layer 20: the layer with itself
    ASSERT_EQ(pieces.size(), 3u);
    // The overlap, x 5 to 10, goes to p1 because it was added first, so p2 keeps 50 of its 100 m²
    // and the areas add up to 150, not 200.
    const int32_t owners[] = {p1, p1, p2};
    const double west[] = {0, 5, 10};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pieces[i].SourceId, owners[i]) << i;
        EXPECT_EQ(pieces[i].ReplacesId, owners[i]);
        EXPECT_EQ(pieces[i].OverlayId, 0);
        EXPECT_NEAR(pieces[i].Measure, 50, 1e-9);
        EXPECT_NEAR(BoxOfPoints(pieces[i].Outline).MinX, west[i], 1e-9);
    }
}

TEST(Overlay, UnionWithAnOverlaySplitsAlongBothBoundaries) {
    TOverlayDoc t;
    const int32_t a = t.Rect(0, 0, 10, 10, 22)->Id;
    const int32_t b = t.Rect(5, 0, 15, 10, 20)->Id;
    const TOvPieceArray pieces = t.Run(ovUnion);
    ASSERT_EQ(pieces.size(), 3u);
    // A ∩ B first, then A − B, then B − A, which belongs to no input.
    EXPECT_EQ(pieces[0].SourceId, a);
    EXPECT_EQ(pieces[0].OverlayId, b);
    EXPECT_EQ(pieces[1].SourceId, a);
    EXPECT_EQ(pieces[1].OverlayId, 0);
    EXPECT_EQ(pieces[2].SourceId, 0);
    EXPECT_EQ(pieces[2].OverlayId, b);
    // No object of the input layer stands behind B − A, so there is nothing for this piece to
    // replace.
    EXPECT_EQ(pieces[2].ReplacesId, 0);
    EXPECT_NEAR(Sum(pieces), 150, 1e-9);
}

TEST(Overlay, DissolveMeltsTouchingPolygonsIntoTheLargestUnlessGroupsDiffer) {
    TOverlayDoc t;
    TPolyEnt* s1 = t.Rect(0, 0, 10, 10, 22);
    TPolyEnt* s2 = t.Rect(10, 0, 30, 20, 22);
    TPolyEnt* s3 = t.Rect(30, 0, 40, 10, 22);
    s1->SetAttrValue("MUVEL", "szántó");
    s2->SetAttrValue("MUVEL", "rét");
    s3->SetAttrValue("MUVEL", "szántó");
    TOvPieceArray one = t.Run(ovDissolve);
    ASSERT_EQ(one.size(), 1u);
    // s2 has 400 m² against 100 and 100, so the melted polygon takes its identity; MergedIds still
    // lists every member in the order they were added.
    EXPECT_EQ(one[0].ReplacesId, s2->Id);
    EXPECT_EQ(one[0].SourceId, s2->Id);
    EXPECT_EQ(one[0].MergedIds, (TIdArray{s1->Id, s2->Id, s3->Id}));
    EXPECT_NEAR(one[0].Measure, 600, 1e-9);
    TOvGroupOptions byUse;
    byUse.GroupFields = {"MUVEL"};
    const TOvPieceArray grouped = t.Run(ovDissolve, byUse);
    // s1 and s3 share a use but lie 20 m apart, so their group stays two pieces. The group of the
    // first polygon entered comes first here, not the alphabetically lower one.
    ASSERT_EQ(grouped.size(), 3u);
    EXPECT_EQ(grouped[0].GroupKey, "szántó");
    EXPECT_EQ(grouped[0].MergedIds, TIdArray{s1->Id});
    EXPECT_EQ(grouped[1].MergedIds, TIdArray{s3->Id});
    EXPECT_EQ(grouped[2].GroupKey, "rét");
    EXPECT_EQ(grouped[2].ReplacesId, s2->Id);
}

TEST(Overlay, HullModes) {
    TOverlayDoc t;
    for (TPt p : {TPt{0, 0}, TPt{1, 1}, TPt{2, 2}}) t.B.Point(p.X, p.Y, 1)->Code = "a";
    TOvGroupOptions all;
    EXPECT_TRUE(t.Run(ovHull, all).empty());
    // Three points on the line y = x span no area, so their group is skipped rather than counted
    // as small.
    EXPECT_EQ(t.Counts.SkippedGroups, 1);
    t.B.Point(2, 0, 1);
    const TOvPieceArray hull = t.Run(ovHull, all);
    ASSERT_EQ(hull.size(), 1u);
    EXPECT_TRUE(IsClockwise(hull[0].Outline));
    // The new point makes the triangle (0, 0), (2, 2), (2, 0) with 2 × 2 / 2 = 2 m²; (1, 1) lies
    // on its edge.
    EXPECT_NEAR(hull[0].Measure, 2, 1e-9);
    EXPECT_EQ(hull[0].SourceId, 0);
    // Per object: four single points, four skipped groups.
    TOvGroupOptions each;
    each.HullMode = 1;
    EXPECT_TRUE(t.Run(ovHull, each).empty());
    EXPECT_EQ(t.Counts.SkippedGroups, 4);
    TOvGroupOptions byField;
    // Grouping by field without naming a field yields no group at all, hence no piece and nothing
    // skipped.
    byField.HullMode = 2;
    EXPECT_TRUE(t.Run(ovHull, byField).empty());
    EXPECT_EQ(t.Counts.SkippedGroups, 0);
    TOvGroupOptions small;
    // Above the hull's 2 m²: this piece is dropped and, unlike dust, counted.
    small.MinArea = 5;
    EXPECT_TRUE(t.Run(ovHull, small).empty());
    EXPECT_EQ(t.Counts.SmallCount, 1);
}
