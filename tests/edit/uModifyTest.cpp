/*
 * Checks polyline and arc location, point insertion, clean-up of unused points and the merging of
 * coincident points. Coordinates are in metres, and many cases sit just inside and just outside a
 * 1 mm tolerance. The document tests look objects up again by id after the call, because an
 * operation may remove points. A merge also rewrites the rings of lines that used the merged
 * point, so both the surviving points and the rings are compared.
 */
#include "edit/uModify.h"
#include "edit/EditFixture.h"
#include "model/uPointMapper.h"

#include <numbers>

namespace {

using Modify = EditFixture;

TEST_F(Modify, LocateOnPolyline) {
    // A vertex at (10, 0), then a zero-length segment, then two segments equally far from (15, 5).
    TPolyEnt* l = AddPoly(Doc, okPolyline, {{0, 0}, {10, 0}, {10, 0}, {20, 0}, {20, 10}});
    struct TCase {
        TPt P;
        double SegTol, VtxTol;
        bool Found;
        // Index is the vertex a segment starts from and T the fraction along it. (10.0005, 0) is
        // 0.0005 into the 10 m segment from vertex 2, so T is 0.00005; the zero-length segment
        // from vertex 1 is passed over.
        int32_t Index;
        double T;
    };
    const TCase cases[] = {
        {{10, 0}, 0, 0, true, 1, 0},            // a vertex whatever the segment tolerance
        {{10.0005, 0}, 1, 0, true, 2, 0.00005}, // vertex tolerance 0: only exact coincidence
        {{5, 1}, 2, 0, true, 0, 0.5},
        {{5, 1}, 0.5, 0, false, 0, 0},
        {{15, -5}, 100, 0, true, 2, 0.5},
        {{19, 1}, 100, 0, true, 3, 0.1}, // equal distance 1: the later segment
        {{25, 0}, 100, 0, false, 0, 0},  // beyond the open end
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.P.X << "," << c.P.Y);
        TPolyLoc loc;
        ASSERT_EQ(LocateOnPolyline(Doc, l, c.P, c.SegTol, c.VtxTol, loc), c.Found);
        // A miss has no Index or T to compare.
        if (!c.Found) continue;
        EXPECT_EQ(loc.Index, c.Index);
        EXPECT_NEAR(loc.T, c.T, 1e-9);
    }
    TPolyEnt* two = AddLine(Doc, {0, 0}, {10, 0});
    // Index and fraction are combined into one number, with -1 for a point past the end. (2.5, 3)
    // is 3 m off the line and still gets 2.5 / 10 = 0.25.
    EXPECT_EQ(PolylinePosOf(Doc, two, {12, 0}), -1);
    EXPECT_DOUBLE_EQ(PolylinePosOf(Doc, two, {2.5, 3}), 0.25);
}

TEST_F(Modify, ArcParametersAndPreview) {
    TArcGeom g;
    g.Radius = 10;
    g.Start = 0;
    g.Sweep = std::numbers::pi / 2;
    const double mm = 0.001 / 10; // one millimetre of arc as an angle
    // Each end has 1 mm of slack measured along the arc: 0.9 mm before the start is accepted, 1.2
    // mm is not.
    EXPECT_TRUE(IsOnArc(g, {10 * std::cos(-0.9 * mm), 10 * std::sin(-0.9 * mm)}));
    EXPECT_FALSE(IsOnArc(g, {10 * std::cos(-1.2 * mm), 10 * std::sin(-1.2 * mm)}));
    const double end = g.Sweep;
    EXPECT_TRUE(IsOnArc(g, {10 * std::cos(end + 0.9 * mm), 10 * std::sin(end + 0.9 * mm)}));
    EXPECT_FALSE(IsOnArc(g, {10 * std::cos(end + 1.2 * mm), 10 * std::sin(end + 1.2 * mm)}));
    EXPECT_NEAR(ArcParamOf(g, {0, 10}), 1, 1e-12);
    g.IsCircle = true;
    // Sweep is still a quarter turn here, yet the opposite side counts: for a circle the sweep
    // does not limit the angle.
    EXPECT_TRUE(IsOnArc(g, {-10, 0}));

    TPtArray pts;
    ArcToPoints(pts, g, 0.5, 0.5001);
    // Even a tiny range yields both of its ends.
    EXPECT_EQ(pts.size(), 2u);
    ArcToPoints(pts, g, 0, 1);
    // 46 points bound 45 chords, 2 degrees each over the 90 degree sweep.
    EXPECT_EQ(pts.size(), 46u);
    ExpectPt(pts.back(), {0, 10});
    double t1 = 0, t2 = 0;
    EXPECT_EQ(SegmentCircleParams({-20, 0}, {20, 0}, g, 10, t1, t2), 2);
    // The line enters the circle at x = -10, (-10 + 20) / 40 = 0.25 of its length, and leaves at x
    // = 10; the smaller parameter comes first. A tangent counts as one hit.
    EXPECT_DOUBLE_EQ(t1, 0.25);
    EXPECT_DOUBLE_EQ(t2, 0.75);
    EXPECT_EQ(SegmentCircleParams({-20, 10}, {20, 10}, g, 10, t1, t2), 1);
    EXPECT_EQ(SegmentCircleParams({-20, 11}, {20, 11}, g, 10, t1, t2), 0);
}

TEST_F(Modify, InsertPointIntoEdgeOnlyStrictlyInsideAndOnce) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10);
    TMapPoint* onClosing = AddPoint(Doc, {0, 5.0005});
    TMapPoint* nearEnd = AddPoint(Doc, {10.0005, -0.0005});
    // About 0.7 mm from the corner (10, 0), so it counts as that corner and not as the inside of
    // an edge.
    EXPECT_FALSE(InsertPointIntoEdge(Doc, sq, nearEnd));
    ASSERT_TRUE(InsertPointIntoEdge(Doc, sq, onClosing));
    // A ring does not repeat its first vertex, so the closing edge runs from the last to the first
    // one and a point on it is appended at the back.
    EXPECT_EQ(sq->Rings[0].back(), onClosing->Id);
    EXPECT_FALSE(InsertPointIntoEdge(Doc, sq, onClosing));
    EXPECT_EQ(sq->Rings[0].size(), 5u);
}

TEST_F(Modify, DeleteUnusedVertexPointsKeepsIdentifiedAndUsedPoints) {
    TMapPoint* plain = AddPoint(Doc, {0, 0});
    TMapPoint* numbered = AddPoint(Doc, {1, 0});
    numbered->No = "5";
    TMapPoint* coded = AddPoint(Doc, {2, 0});
    coded->Code = "KO";
    TPolyEnt* line = AddLine(Doc, {3, 0}, {4, 0});
    // The ids are copied up front because plain is gone after the call. 999 belongs to no object
    // and must simply be passed over.
    const TIdArray ids{plain->Id, numbered->Id, coded->Id, line->Rings[0][0], 999};
    EXPECT_EQ(DeleteUnusedVertexPoints(Doc, ids), 1);
    EXPECT_EQ(Doc.FindById(ids[0]), nullptr);
    for (size_t i = 1; i < 4; ++i) EXPECT_NE(Doc.FindById(ids[i]), nullptr) << i;
}

TEST_F(Modify, MergeCoincidentPointsWithinOneMillimetre) {
    struct TCase {
        TPt Old;
        double Dx;
        bool Merged;
    };
    // 0.0995 / 0.1005 put the two points into neighbouring cells.
    const TCase cases[] = {
        {{100.0995, 5}, 0.0009, true},       {{100.0995, 5}, 0.0011, false},
        {{-100.0995, -5}, 0.0009, true},     {{-100.0995, -5}, -0.0011, false},
        {{1e7 + 0.0005, 1e7}, 0.0009, true}, {{-1e7, -1e7 - 0.0005}, 0.0011, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Old.X << " " << c.Dx);
        Doc.Clear();
        TMapPoint* old = AddPoint(Doc, c.Old);
        TMapPoint* fresh = AddPoint(Doc, {c.Old.X + c.Dx, c.Old.Y});
        const int32_t freshId = fresh->Id;
        TMapObject* conflict = nullptr;
        // The result is true even for points too far apart to merge; false is reserved for a
        // refused merge.
        EXPECT_TRUE(MergeCoincidentPoints(Doc, {freshId}, conflict));
        EXPECT_EQ(Doc.FindById(freshId) == nullptr, c.Merged);
        EXPECT_NE(Doc.FindById(old->Id), nullptr);
    }
}

TEST_F(Modify, MergeCoincidentPointsEarlierPointWinsAndLinesFollow) {
    TMapPoint* first = AddPoint(Doc, {0.0004, 0});
    TMapPoint* second = AddPoint(Doc, {0, 0});
    TPolyEnt* line = AddLine(Doc, {0.0008, 0}, {10, 0});
    const int32_t freshId = line->Rings[0][0];
    TMapObject* conflict = nullptr;
    // The line's end is 0.4 mm from first and 0.8 mm from second, so both are within reach. Second
    // survives beside first because only listed ids are merged away.
    EXPECT_TRUE(MergeCoincidentPoints(Doc, {freshId}, conflict));
    EXPECT_EQ(line->Rings[0][0], first->Id);
    EXPECT_NE(Doc.FindById(second->Id), nullptr);
}

TEST_F(Modify, MergeCoincidentPointsStopsAtTheFirstRefusalInListOrder) {
    TMapPoint* a = AddPoint(Doc, {0, 0});
    TMapPoint* b = AddPoint(Doc, {10, 0});
    TMapPoint* c = AddPoint(Doc, {20, 0});
    AddPoint(Doc, {30, 0});
    TPolyEnt* kept = AddLine(Doc, {0, 0.0005}, {10, 0.0005});
    TPolyEnt* squeezed = AddLine(Doc, {20, 0.0003}, {20, -0.0003}); // both ends land on c
    // Has a partner at (30, 0), so its survival below shows that the merging stopped before
    // reaching it.
    TMapPoint* late = AddPoint(Doc, {30, 0.0002});
    const TIdArray fresh = {kept->Rings[0][0], kept->Rings[0][1], squeezed->Rings[0][0],
                            squeezed->Rings[0][1], late->Id};
    Doc.FindById(fresh[0])->SetSelected(true);
    TMapObject* conflict = nullptr;
    EXPECT_FALSE(MergeCoincidentPoints(Doc, fresh, conflict));
    EXPECT_EQ(conflict, squeezed);
    // The merges before the refused one are made, the later ones are not.
    EXPECT_EQ(kept->Rings[0], (TIdArray{a->Id, b->Id}));
    // The selection of the merged point passes to the point that replaces it.
    EXPECT_TRUE(a->Selected);
    EXPECT_EQ(squeezed->Rings[0], (TIdArray{c->Id, fresh[3]}));
    // Indexes 0 to 2 were merged; 3 was refused, since squeezed would have had c at both ends, and
    // 4 was not reached.
    for (size_t i = 0; i < fresh.size(); ++i) EXPECT_EQ(Doc.FindById(fresh[i]) != nullptr, i >= 3) << i;
}

} // namespace
