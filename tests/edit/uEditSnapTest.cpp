/*
 * Checks how a mouse position becomes the point a tool will use: first the search for something to
 * snap to, then the constraint to the axes. SnapAt fills Tools.SnapKind, SnapPoint and the related
 * fields, and CursorPoint returns the snapped point, the constrained point or the plain mouse
 * point. SnapMask has one bit for each kind: 1 for points (kind 0), 2 for midpoints (1), 4 for
 * perpendicular feet (2) and 8 for crossings (3). The closing tests compare the gathered segments
 * with a plain scan and follow the search through edits and a drag.
 */
#include "edit/EditFixture.h"

#include "model/uUcs.h"

#include <random>

namespace {
using EditSnap = EditFixture;

TEST_F(EditSnap, EqualPointsSnapToTheEarlierOne) {
    TMapPoint* first = AddPoint(Doc, {3, 0});
    AddPoint(Doc, {-3, 0});
    SnapAt({0, 0});
    ASSERT_TRUE(Tools.Snapped);
    EXPECT_EQ(Tools.SnapKind, 0);
    EXPECT_EQ(Tools.SnapObject, first);
    EXPECT_EQ(Tools.SnapMap, &Doc);
    ExpectPt(Tools.SnapPoint, {3, 0});
}

TEST_F(EditSnap, TheActiveMapWinsOverANearerPointOfAnotherMap) {
    TMapDoc other;
    Tools.OtherMaps = {&other};
    // 6 away against 1, both within reach: the map comes before the distance.
    TMapPoint* far = AddPoint(Doc, {6, 0});
    TMapPoint* nearOther = AddPoint(other, {1, 0});
    SnapAt({0, 0});
    EXPECT_EQ(Tools.SnapObject, far);
    EXPECT_EQ(Tools.SnapMap, &Doc);
    // Beyond the tolerance in the active map: the other map's point.
    Doc.RemoveObject(far);
    SnapAt({0, 0});
    EXPECT_EQ(Tools.SnapObject, nearOther);
    EXPECT_EQ(Tools.SnapMap, &other);
}

TEST_F(EditSnap, HiddenLayersKeepTheirPointsButNotTheirSegments) {
    AddLayer(Doc, 5).visible = false;
    TMapPoint* hidden = AddPoint(Doc, {2, 0}, 5);
    SnapAt({0, 0});
    EXPECT_EQ(Tools.SnapObject, hidden);

    Doc.RemoveObject(hidden);
    // Midpoints alone: the line's midpoint (0, 1) is 1 away, so its hidden layer is the reason it
    // is passed over.
    Tools.SnapMask = 2;
    AddLine(Doc, {-10, 1}, {10, 1}, 5);
    SnapAt({0, 0});
    EXPECT_FALSE(Tools.Snapped);
    // Visibility is read at each question, not when the segments were gathered.
    Doc.Template->LayerByNo(5)->visible = true;
    SnapAt({0, 0});
    EXPECT_TRUE(Tools.Snapped);
    EXPECT_EQ(Tools.SnapKind, 1);
}

TEST_F(EditSnap, EqualMidpointsGoToTheFirstCollected) {
    Tools.SnapMask = 2;
    // Both midpoints, (4, 0) and (-4, 0), are 4 away from the mouse, so the order of collection
    // decides.
    AddLine(Doc, {4, -10}, {4, 10});
    AddLine(Doc, {-4, -10}, {-4, 10});
    SnapAt({0, 0});
    ASSERT_TRUE(Tools.Snapped);
    EXPECT_EQ(Tools.SnapKind, 1);
    ExpectPt(Tools.SnapPoint, {4, 0});
    // Ends at equal distance from the mouse: the start counts as nearer.
    ExpectPt(Tools.SnapSegNear, {4, -10});
    ExpectPt(Tools.SnapSegFar, {4, 10});
    TPt n, f;
    EXPECT_TRUE(Tools.SnapSegment(n, f));
}

TEST_F(EditSnap, IntersectionsCountOnlyOnBothSegments) {
    Tools.SnapMask = 8;
    AddLine(Doc, {-5, -5}, {5, 5});
    AddLine(Doc, {-5, 5}, {5, -5});
    SnapAt({2, 0});
    ASSERT_TRUE(Tools.Snapped);
    EXPECT_EQ(Tools.SnapKind, 3);
    ExpectPt(Tools.SnapPoint, {0, 0});

    TMapDoc apart;
    Tools.ActiveMap = &apart;
    // Extended, these two would meet at (0, 0), as near to the mouse as the crossing above, but
    // neither segment reaches back past x = 1.
    AddLine(apart, {1, 1}, {5, 5});
    AddLine(apart, {1, -1}, {5, -5});
    SnapAt({2, 0});
    EXPECT_FALSE(Tools.Snapped);
}

TEST_F(EditSnap, ACrossingAtTheEndOfAShortSegmentWhereverTheMapLies) {
    // A 1.2 cm cutting edge starting on the middle of a 1.2 cm line; an edge starting 1e-6 m off
    // the line crosses it nowhere.
    Tools.SnapMask = 8;
    for (const double off : {0.0, 1e-6})
        for (TPt at : MapPlacements) {
            SCOPED_TRACE(testing::Message() << "off " << off << " at " << at.X << ", " << at.Y);
            TMapDoc doc;
            Tools.ActiveMap = &doc;
            View.Center = at;
            auto p = [&](TPt v) { return TPt{at.X + v.X, at.Y + v.Y}; };
            AddLine(doc, p({0, 0}), p({0.012, -0.002}));
            // The shift runs along the cutting edge's own direction: the edge stays on the same
            // carrier line but starts short of the other segment. Far from the origin doubles get
            // coarser, and the crossing test has to keep this gap apart from rounding.
            const TPt start = TPt{0.006, -0.001} + TPt{0.007, 0.01} * (off / std::hypot(0.007, 0.01));
            AddLine(doc, p(start), p({0.013, 0.009}));
            SnapAt(p({0.006, -0.001}));
            EXPECT_EQ(Tools.Snapped, off == 0);
            if (Tools.Snapped) {
                EXPECT_EQ(Tools.SnapKind, 3);
                ExpectPt(Tools.SnapPoint, p({0.006, -0.001}), 1e-8);
            }
        }
}

TEST_F(EditSnap, TheFootNeedsAReferencePointAndMayLieBeyondTheSegment) {
    Tools.SnapMask = 4;
    AddLine(Doc, {0, 0}, {10, 0});
    SnapAt({9, 1});
    EXPECT_FALSE(Tools.Snapped);

    // The foot of (20, 5) on the line is (20, 0), about 11 from the mouse. What has to be in reach
    // is the segment, 1 away, not the foot itself.
    Tools.Vertices = {{20, 5}};
    SnapAt({9, 1});
    ASSERT_TRUE(Tools.Snapped);
    EXPECT_EQ(Tools.SnapKind, 2);
    ExpectPt(Tools.SnapPoint, {20, 0});
    ExpectPt(Tools.SnapSegNear, {10, 0});
    ExpectPt(Tools.SnapSegFar, {0, 0});
    // A reference already on the line gives no foot.
    Tools.Vertices = {{30, 0}};
    SnapAt({9, 1});
    EXPECT_FALSE(Tools.Snapped);
}

TEST_F(EditSnap, APointBeatsEveryOtherKind) {
    Tools.SnapMask = 15;
    AddLine(Doc, {-5, -5}, {5, 5});
    AddLine(Doc, {-5, 5}, {5, -5});
    // The point is 5 away and the crossing 1, yet kind comes before distance. The line ends (5, 5)
    // and (5, -5) are points as well, but at 6.4.
    TMapPoint* p = AddPoint(Doc, {6, 0});
    SnapAt({1, 0});
    EXPECT_EQ(Tools.SnapObject, p);
    // Without the point bit the crossing, and a midpoint at equal distance does not replace it.
    Tools.SnapMask = 2 | 8;
    SnapAt({1, 0});
    EXPECT_EQ(Tools.SnapKind, 3);
}

TEST_F(EditSnap, ToleranceIsClampedToTwoToThirtyPixels) {
    const std::pair<int32_t, double> cases[] = {{50, 30}, {30, 30}, {7, 7}, {2, 2}, {1, 2}, {0, 2}, {-5, 2}};
    for (const auto& [px, expected] : cases) {
        Tools.SnapTolPx = px;
        EXPECT_DOUBLE_EQ(Tools.SnapDistance(), expected) << px;
    }
    View.Zoom = 4;
    // The last case left SnapTolPx at -5, so 2 pixels at zoom 4 make 0.5 map units. PickTolerance
    // does not follow that setting: 1.75 units are 7 pixels.
    EXPECT_DOUBLE_EQ(Tools.SnapDistance(), 0.5);
    EXPECT_DOUBLE_EQ(Tools.PickTolerance(), 1.75);
    View.Zoom = 1;
    AddPoint(Doc, {29, 0});
    Tools.SnapTolPx = 50;
    SnapAt({0, 0});
    EXPECT_TRUE(Tools.Snapped);
    Tools.SnapTolPx = 28;
    SnapAt({0, 0});
    EXPECT_FALSE(Tools.Snapped);
}

TEST_F(EditSnap, NothingWithSnappingOffOrWithoutAMap) {
    AddPoint(Doc, {1, 0});
    Tools.SnapOn = false;
    SnapAt({0, 0});
    EXPECT_FALSE(Tools.Snapped);
    Tools.SnapOn = true;
    Tools.SnapMask = 0;
    SnapAt({0, 0});
    EXPECT_FALSE(Tools.Snapped);
}

TEST_F(EditSnap, AForcedPointIsTakenAsItIs) {
    TMapDoc other;
    TMapPoint* p = AddPoint(other, {50, 50});
    Tools.ForcedSnapPoint = p;
    // The point is about 71 away and its map is not in OtherMaps; forcing bypasses both the
    // distance and the list of maps searched.
    Tools.ForcedSnapMap = &other;
    SnapAt({0, 0});
    EXPECT_EQ(Tools.SnapObject, p);
    EXPECT_EQ(Tools.SnapMap, &other);
    ExpectPt(Tools.SnapPoint, {50, 50});
}

TEST_F(EditSnap, ADraggedPointIsExcludedWithItsSegments) {
    Tools.SnapMask = 1 | 2;
    TPolyEnt* line = AddLine(Doc, {-10, 0}, {10, 0});
    TMapPoint* dragged = Doc.FindPointById(line->Rings[0][0]);
    Tools.SnapExcludeId = dragged->Id;
    SnapAt({-10, 0});
    EXPECT_FALSE(Tools.Snapped);
    Tools.SnapExcludeId = 0;
    SnapAt({-10, 0});
    EXPECT_EQ(Tools.SnapObject, dragged);
}

TEST_F(EditSnap, DragNeighboursWrapInPolygonsOnly) {
    TPolyEnt* sq = AddSquare(Doc, {0, 0}, 10);
    TMapPoint* corner = Doc.FindPointById(sq->Rings[0][0]);
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    // Built by hand so that the polyline shares the square's corner id. As an end of the polyline
    // it has one neighbour there, while in the polygon corner 0 wraps round to (0, 10).
    line->Rings = {{corner->Id, AddPoint(Doc, {-5, 0})->Id}};
    Doc.AddObject(std::move(line));
    Tools.DragObject = corner;
    Tools.CollectDragNeighbours();
    ASSERT_EQ(Tools.DragNeighbours.size(), 3u);
    ExpectPt(Tools.DragNeighbours[0], {0, 10});
    ExpectPt(Tools.DragNeighbours[1], {10, 0});
    ExpectPt(Tools.DragNeighbours[2], {-5, 0});
    Tools.DragObject = sq;
    Tools.CollectDragNeighbours();
    EXPECT_TRUE(Tools.DragNeighbours.empty());
}

TEST_F(EditSnap, OrthoConstrainsFromTheAnchorInTheActiveFrame) {
    Tools.OrthoOn = true;
    Tools.Vertices = {{0, 0}};
    MouseAt({10, 10});
    ExpectPt(Tools.CursorPoint(), {0, 10});
    MouseAt({10, 3});
    ExpectPt(Tools.CursorPoint(), {10, 0});

    Doc.Ucs->Activate({0, 0}, 30, "helyi");
    MouseAt({20, 7});
    const TPt c = Tools.CursorPoint();
    const double s = std::sin(30 * std::numbers::pi / 180), k = std::cos(30 * std::numbers::pi / 180);
    // These are the components of the cursor along the two axes of the turned frame; one of them
    // is zero exactly when the cursor lies on an axis.
    const double alongX = c.X * s + c.Y * k, alongY = c.X * k - c.Y * s;
    EXPECT_TRUE(std::fabs(alongX) < 1e-9 || std::fabs(alongY) < 1e-9);
    // The mouse at (20, 7) projects to about 16.06 on one axis and 13.82 on the other, so a length
    // above 15 shows that the longer projection, the nearer axis, was taken.
    EXPECT_GT(PtLen(c), 15);

    // Ortho off, or nothing to constrain from: the mouse point.
    Tools.OrthoOn = false;
    ExpectPt(Tools.CursorPoint(), {20, 7});
    Tools.OrthoOn = true;
    Tools.Vertices.clear();
    ExpectPt(Tools.CursorPoint(), {20, 7});
}

// The target of a move or a copy keeps to the axes from its base point, and only with ortho on.
TEST_F(EditSnap, OrthoConstrainsMoveAndCopyTargetsFromTheirBase) {
    // From the base (5, 2) the mouse at (7, 10) is 2 across and 8 up, so x is held and the target
    // is (5, 10).
    const struct {
        int32_t Tool;
        bool Ortho;
        TPt Expected;
    } cases[] = {{8, true, {5, 10}}, {23, true, {5, 10}}, {8, false, {7, 10}}, {23, false, {7, 10}}};
    for (const auto& c : cases) {
        Tools.SetTool(c.Tool);
        Tools.OrthoOn = c.Ortho;
        Tools.MoveActive = c.Tool == 8;
        Tools.MoveBase = {5, 2};
        Tools.CopyBaseSet = c.Tool == 23;
        Tools.CopyBase = {5, 2};
        MouseAt({7, 10});
        ExpectPt(Tools.CursorPoint(), c.Expected);
    }
}

TEST_F(EditSnap, ASnappedPointIsNeverConstrained) {
    Tools.OrthoOn = true;
    Tools.Vertices = {{0, 0}};
    AddPoint(Doc, {9, 8});
    MouseAt({10, 10});
    Tools.UpdateSnap(Tools.MouseX, Tools.MouseY);
    ExpectPt(Tools.CursorPoint(), {9, 8});
}

TEST_F(EditSnap, TheOrthoShapeFollowsItsLastSideWithOrthoOff) {
    Tools.SetTool(59);
    // The last side ends at (10, 0) and runs along x. From there (15, 3) is 5 along and 3 across,
    // giving (15, 0); (11, 6) is 1 along and 6 across, giving (10, 6). One vertex makes no side,
    // so the mouse is then free.
    Tools.Vertices = {{0, 0}, {10, 0}};
    MouseAt({15, 3});
    ExpectPt(Tools.CursorPoint(), {15, 0});
    MouseAt({11, 6});
    ExpectPt(Tools.CursorPoint(), {10, 6});
    Tools.Vertices = {{0, 0}};
    ExpectPt(Tools.CursorPoint(), {11, 6});
}

// The plain scan over every line and polygon that the segment grid must agree with.
void PlainSegmentsNear(const std::vector<TMapDoc*>& maps, TPt m, double d, int32_t exclude, TPtArray& a,
                       TPtArray& b) {
    // Results come out by map, then object, then ring edge, and the grid has to reproduce that
    // order too.
    for (size_t k = 0; k < maps.size(); ++k) {
        const TMapDoc& map = *maps[k];
        for (const auto& o : map.Objects) {
            const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
            const TLayerDef* layer = poly ? map.LayerOf(poly) : nullptr;
            if (!poly || (layer && !layer->visible)) continue;
            for (const TIdArray& ring : poly->Rings)
                for (size_t i = 0; i < ring.size(); ++i) {
                    if (i + 1 == ring.size() && !poly->IsPolygon()) break;
                    const int32_t ia = ring[i], ib = ring[(i + 1) % ring.size()];
                    // An id means something within its own map, so the exclusion applies to the
                    // active map at index 0 alone.
                    if (k == 0 && exclude != 0 && (ia == exclude || ib == exclude)) continue;
                    const TMapPoint* pa = map.FindPointById(ia);
                    const TMapPoint* pb = map.FindPointById(ib);
                    if (!pa || !pb) continue;
                    const TPt sa{pa->X, pa->Y}, sb{pb->X, pb->Y};
                    if (PtDist(sa, sb) < 1e-6 || DistPtSegment(m, sa, sb) > d) continue;
                    a.push_back(sa);
                    b.push_back(sb);
                }
        }
    }
}

TEST_F(EditSnap, TheSegmentGridAnswersAsThePlainScan) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-100, 100), len(-30, 30);
    TMapDoc other;
    AddLayer(Doc, 2).visible = false;
    for (TMapDoc* map : {&Doc, &other})
        for (int32_t i = 0; i < 300; ++i) {
            const TPt p{coord(rng), coord(rng)};
            const int32_t layer = i % 7 == 0 ? 2 : 0;
            if (i % 3 == 0)
                AddPoly(*map, okPolygon, {p, p + TPt{len(rng), len(rng)}, p + TPt{len(rng), len(rng)}},
                        layer);
            else
                AddPoly(*map, okPolyline, {p, p + TPt{len(rng), len(rng)}, p + TPt{len(rng), 0}}, layer);
        }
    Tools.OtherMaps = {&other};
    auto compare = [&](int32_t exclude) {
        Tools.SnapExcludeId = exclude;
        for (int32_t q = 0; q < 200; ++q) {
            const TPt m{coord(rng), coord(rng)};
            const double d = std::uniform_real_distribution<double>(0.1, 25)(rng);
            TPtArray a, b, ea, eb;
            Tools.SegmentsNear(m, d, a, b);
            PlainSegmentsNear({&Doc, &other}, m, d, exclude, ea, eb);
            // Order matters as well as content, because equal midpoints go to the first collected.
            ASSERT_EQ(a, ea);
            ASSERT_EQ(b, eb);
        }
    };
    compare(0);
    compare(Doc.Objects[5]->Id);
    // Edits are seen once the map is marked modified: points move, objects come and go.
    for (const auto& o : Doc.Objects)
        if (auto* p = dynamic_cast<TMapPoint*>(o.get())) p->X += 3;
    // The coordinates were written directly into the points, so the grid learns of the shift
    // through this call.
    Doc.SetModified(true);
    compare(0);
    // The test makes no SetModified call of its own this time: removing and adding have to be
    // noticed without it.
    Doc.RemoveObject(Doc.Objects[40].get());
    AddLine(Doc, {-50, -50}, {50, 50});
    compare(0);
}
} // namespace

namespace {
// While a point is dragged the scratch is not rebuilt on every move; the dragged point is still
// never snapped to and every other point is found where it is.
TEST_F(EditSnap, ADragKeepsTheScratchAndStillSkipsTheDraggedPoint) {
    TMapPoint* dragged = AddPoint(Doc, {0, 0});
    TMapPoint* other = AddPoint(Doc, {5, 0});
    Tools.SnapMask = 1 | 2;
    AddLine(Doc, {-20, 20}, {20, 20});
    // A first search before the drag, so there is a scratch to be kept.
    SnapAt({50, 50});
    Tools.DragObject = dragged;
    Tools.DragMode = 3;
    Tools.DragStarted = true;
    Tools.SnapExcludeId = dragged->Id;
    // The dragged point sits exactly under the mouse at each stop and would win at distance 0 if
    // it were not skipped. At (0.5, 0) the other point is 4.5 away, at (4, 1) about 1.4; at (30,
    // 30) nothing is in reach.
    for (TPt to : {TPt{30, 30}, TPt{0.5, 0}, TPt{4, 1}}) {
        dragged->X = to.X;
        dragged->Y = to.Y;
        Doc.SetModified(true);
        SnapAt(to);
        EXPECT_EQ(Tools.SnapObject, PtDist(to, {5, 0}) <= 7 ? other : nullptr) << to.X;
    }
    SnapAt({0, 19});
    EXPECT_EQ(Tools.SnapKind, 1);
    Tools.DragStarted = false;
    Tools.DragMode = 0;
    Tools.SnapExcludeId = 0;
    // Once the drag is over, the point must be found where it was dropped, although the search
    // skipped it until now.
    SnapAt({4, 1});
    EXPECT_EQ(Tools.SnapObject, dragged);
}
} // namespace
