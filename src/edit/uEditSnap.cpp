// TEditTools: snapping, the cursor point, ortho mode and the segments near the mouse.
#include "edit/uEditSnapIndex.h"
#include "edit/uEditTools.h"

#include "model/uGeometry.h"
#include "model/uMapDoc.h"
#include "model/uUcs.h"
#include "model/uViewport.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double PickTolPx = 7;

// An object without a layer counts as visible.
bool Visible(const TMapDoc& map, const TMapObject* obj) {
    const TLayerDef* layer = map.LayerOf(obj);
    return !layer || layer->visible;
}
} // namespace

// The pixel setting is clamped before the division, so a setting of 40 at zoom 2 gives 30 / 2 = 15
// map units.
double TEditTools::SnapDistance() const {
    return std::clamp(SnapTolPx, 2, 30) / Viewport->Zoom;
}

double TEditTools::PickTolerance() const {
    return PickTolPx / Viewport->Zoom;
}

// Only midpoint (1) and perpendicular foot (2) snaps store a segment. After a point (0) or
// crossing (3) snap the stored ends may be left from an earlier one, so the call fails and leaves
// the outputs untouched.
bool TEditTools::SnapSegment(TPt& nearEnd, TPt& farEnd) const {
    if (!Snapped || (SnapKind != 1 && SnapKind != 2)) return false;
    nearEnd = SnapSegNear;
    farEnd = SnapSegFar;
    return true;
}

double TEditTools::ActiveBearing() const {
    if (!ActiveMap || !ActiveMap->Ucs || ActiveMap->Ucs->IsWorld || !ActiveMap->Ucs->Active) return 0;
    return ActiveMap->Ucs->Active->Bearing;
}

// The first mode that applies wins, so the order of the tests is part of the result. Script input
// and direction measuring answer even when their point is not set yet: they return false instead
// of falling through to the last vertex, and p has been written by then.
bool TEditTools::ReferencePoint(TPt& p) const {
    // The direction measurement, script input, move, detach, local-frame and measuring tools add
    // their reference points here as they come.
    if (DragStarted && (DragMode == 3 || DragMode == 4)) return false;
    if (ScriptInput) {
        p = ScriptRef;
        return ScriptHasRef;
    }
    if (DirMeasuring) {
        p = DirFirst;
        return DirFirstSet;
    }
    if (Tool == 33 && !MeasureClosed && !MeasurePoints.empty()) {
        p = MeasurePoints.back();
        return true;
    }
    if (BaselinePhase == 1) {
        p = Baseline.A;
        return true;
    }
    if (Tool == 58 && UcsOriginSet) {
        p = UcsOrigin;
        return true;
    }
    if (DetachPointId != 0) {
        p = DetachOrigin;
        return true;
    }
    if (!Vertices.empty()) {
        p = {Vertices.back().X, Vertices.back().Y};
        return true;
    }
    return false;
}

bool TEditTools::OrthoAnchor(TPt& p) const {
    // The base points of rotate, mirror, scale and copy join here with their tools.
    // Moving and copying go along the axes from their base point.
    if (Tool == 8 && MoveActive) {
        p = MoveBase;
        return true;
    }
    if (Tool == 23 && CopyBaseSet) {
        p = CopyBase;
        return true;
    }
    return ReferencePoint(p);
}

TPt TEditTools::CursorPoint() const {
    const TPt mouse = Viewport->ScreenToMap(MouseX, MouseY);
    // This case comes before the ortho test and needs two vertices to have a bearing. Even a
    // snapped point goes through the axes of the last segment, so the result can differ from
    // SnapPoint.
    if (Tool == 59 && Vertices.size() >= 2) {
        const TVertex& prev = Vertices[Vertices.size() - 2];
        const TVertex& last = Vertices.back();
        const TPt lastPt{last.X, last.Y};
        return SnapToUcsAxes(lastPt, Snapped ? SnapPoint : mouse, BearingDeg({prev.X, prev.Y}, lastPt));
    }
    // A snap takes precedence over ortho mode.
    if (Snapped) return SnapPoint;
    TPt anchor;
    if (OrthoOn && ActiveMap && OrthoAnchor(anchor)) return SnapToUcsAxes(anchor, mouse, ActiveBearing());
    return mouse;
}

// True lets the snap index ignore the map's change counter and keep its grid; a changed object
// list still forces a rebuild.
bool TEditTools::SnapFrozen(const TMapDoc& map) const {
    // While a point is dragged only the dragged point and its segments change, and the snap skips
    // them; a dragged text or symbol changes no point or segment.
    // Turning a single text or symbol changes no point or segment either.
    if (RotateObjectId != 0 && &map == ActiveMap) return true;
    if (!DragStarted) return false;
    if (DragMode == 4) return true;
    // The excluded id must be the dragged point, because a frozen grid still holds that point's
    // old position.
    return DragMode == 3 && &map == ActiveMap && DragObject && SnapExcludeId == DragObject->Id;
}

// Appends without clearing, so SegmentsNear can gather several maps into one pair of parallel
// arrays.
void TEditTools::CollectSegmentsNear(TMapDoc& map, TPt m, double dist, int32_t skipId, TPtArray& starts,
                                     TPtArray& ends) {
    std::vector<TSnapSeg> segs;
    SnapIndex().Candidates(map, {m.X - dist, m.Y - dist, m.X + dist, m.Y + dist}, SnapFrozen(map), segs);
    const TMapObject* obj = nullptr;
    bool visible = false;
    for (const TSnapSeg& s : segs) {
        if (skipId != 0 && (s.IdA == skipId || s.IdB == skipId)) continue;
        // Candidates arrive in object order, so the segments of one object share a single lookup
        // and visibility test.
        if (!obj || obj->Id != s.ObjId) {
            obj = map.FindById(s.ObjId);
            visible = obj && Visible(map, obj);
        }
        if (!visible) continue;
        const TMapPoint* a = map.FindPointById(s.IdA);
        const TMapPoint* b = map.FindPointById(s.IdB);
        if (!a || !b) continue;
        const TPt pa{a->X, a->Y}, pb{b->X, b->Y};
        // The box query is only coarse, so the real distance is tested here on live coordinates.
        // Dropping segments shorter than 1e-6 also keeps the division by Dot(ab, ab) in
        // SnapToSegments away from zero.
        if (PtDist(pa, pb) < 1e-6 || DistPtSegment(m, pa, pb) > dist) continue;
        starts.push_back(pa);
        ends.push_back(pb);
    }
}

void TEditTools::ForgetClosedMaps() {
    std::vector<const TMapDoc*> maps{ActiveMap};
    maps.insert(maps.end(), OtherMaps.begin(), OtherMaps.end());
    SnapIndex().KeepOnly(maps);
}

void TEditTools::SegmentsNear(TPt m, double dist, TPtArray& starts, TPtArray& ends) {
    starts.clear();
    ends.clear();
    if (!ActiveMap) return;
    ForgetClosedMaps();
    // The excluded id belongs to the active map; the other maps are asked with 0, which skips
    // nothing.
    CollectSegmentsNear(*ActiveMap, m, dist, SnapExcludeId, starts, ends);
    for (TMapDoc* other : OtherMaps)
        if (other) CollectSegmentsNear(*other, m, dist, 0, starts, ends);
}

void TEditTools::SetSnapSegment(TPt m, TPt a, TPt b) {
    const bool startNearer = PtDist(m, a) <= PtDist(m, b);
    SnapSegNear = startNearer ? a : b;
    SnapSegFar = startNearer ? b : a;
}

// Tries the forced point, then points, then segments, and stops at the first hit. The forced point
// ignores the distance and the individual mask bits, but still needs snapping on, an active map
// and a nonzero mask.
void TEditTools::UpdateSnap(int32_t x, int32_t y) {
    Snapped = false;
    SnapObject = nullptr;
    SnapMap = nullptr;
    if (!SnapOn || !ActiveMap || SnapMask == 0) return;
    const TPt m = Viewport->ScreenToMap(x, y);
    if (ForcedSnapPoint) {
        Snapped = true;
        SnapKind = 0;
        SnapPoint = {ForcedSnapPoint->X, ForcedSnapPoint->Y};
        SnapObject = ForcedSnapPoint;
        SnapMap = ForcedSnapMap;
        return;
    }
    const double d = SnapDistance();
    if (SnapMask & 1) {
        ForgetClosedMaps();
        TMapDoc* map = ActiveMap;
        TMapPoint* p = SnapIndex().NearestPoint(*ActiveMap, m, d, SnapExcludeId, SnapFrozen(*ActiveMap));
        // Other maps are asked only while no point is found, so an active-map point 5 units away
        // beats another map's point 1 unit away. The loop ends on a hit, which leaves map pointing
        // at the owner of p.
        for (size_t i = 0; !p && i < OtherMaps.size(); ++i)
            if ((map = OtherMaps[i])) p = SnapIndex().NearestPoint(*map, m, d, 0, SnapFrozen(*map));
        if (p) {
            Snapped = true;
            SnapKind = 0;
            SnapPoint = {p->X, p->Y};
            SnapObject = p;
            SnapMap = map;
            return;
        }
    }
    if (SnapMask & (2 | 4 | 8)) SnapToSegments(m, d);
}

void TEditTools::SnapToSegments(TPt m, double d) {
    TPtArray a, b;
    SegmentsNear(m, d, a, b);
    const size_t n = a.size();
    if (n == 0) return;
    auto snapAt = [&](int32_t kind, TPt p) {
        Snapped = true;
        SnapKind = kind;
        SnapPoint = p;
    };

    double best = d;
    if (SnapMask & 8) {
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                TPt p;
                double t = 0, u = 0;
                if (!LineIntersection(a[i], b[i], a[j], b[j], p, t, u)) continue;
                // The intersection is that of the extended lines, so it must be checked against
                // both segments.
                if (!CrossingOnSegment(a[j], b[j], a[i], b[i], t) ||
                    !CrossingOnSegment(a[i], b[i], a[j], b[j], u))
                    continue;
                const double dist = PtDist(p, m);
                if (dist <= best) {
                    snapAt(3, p);
                    best = dist;
                }
            }
    }
    if (SnapMask & 2) {
        for (size_t i = 0; i < n; ++i) {
            const TPt mid = (a[i] + b[i]) * 0.5;
            const double dist = PtDist(mid, m);
            // A midpoint must be strictly nearer to replace a crossing or an earlier midpoint;
            // with nothing snapped yet, one exactly at the limit still counts.
            if (dist < best || (!Snapped && dist <= best)) {
                snapAt(1, mid);
                SetSnapSegment(m, a[i], b[i]);
                best = dist;
            }
        }
    }
    // The perpendicular foot is a last resort, tried only when no crossing or midpoint was taken.
    if (!(SnapMask & 4) || Snapped) return;

    TPtArray refs;
    TPt ref;
    // ReferencePoint returns false during this drag, so the dragged point's neighbours serve as
    // references.
    if (DragStarted && DragMode == 3)
        refs = DragNeighbours;
    else if (ReferencePoint(ref))
        refs = {ref};
    if (refs.empty()) return;
    best = d;
    bool found = false;
    TPt foot, footA, footB;
    for (size_t i = 0; i < n; ++i) {
        const double segDist = DistPtSegment(m, a[i], b[i]);
        // Segments compete by their distance from the mouse, not by that of the foot, so the foot
        // itself may lie farther away than d.
        if (segDist > best) continue;
        const TPt ab = b[i] - a[i];
        bool produced = false;
        TPt segFoot;
        double footDist = 0;
        for (const TPt& r : refs) {
            // Projects r onto the unbounded line: for a segment from (0,0) to (10,0), r = (14,3)
            // gives the factor 140 / 100 = 1.4 and the foot (14,0), beyond the end.
            const TPt f = a[i] + ab * (Dot(r - a[i], ab) / Dot(ab, ab));
            // A reference already on the line is its own foot and gives no perpendicular.
            if (PtDist(f, r) <= 1e-6) continue;
            const double fd = PtDist(f, m);
            if (!produced || fd < footDist) {
                produced = true;
                segFoot = f;
                footDist = fd;
            }
        }
        // Leaving best unchanged here lets a farther segment with a usable foot still win.
        if (!produced) continue;
        found = true;
        foot = segFoot;
        footA = a[i];
        footB = b[i];
        best = segDist;
    }
    if (!found) return;
    snapAt(2, foot);
    SetSnapSegment(m, footA, footB);
}

// Leaves the list empty when the dragged object is not a point. Neighbours at the same position
// are kept once, even if their ids differ.
void TEditTools::CollectDragNeighbours() {
    DragNeighbours.clear();
    const auto* dragged = dynamic_cast<const TMapPoint*>(DragObject);
    if (!ActiveMap || !dragged) return;
    auto add = [&](int32_t id) {
        if (id == dragged->Id) return;
        const TMapPoint* p = ActiveMap->FindPointById(id);
        if (!p) return;
        const TPt q{p->X, p->Y};
        for (const TPt& known : DragNeighbours)
            if (PtDist(known, q) < 1e-6) return;
        DragNeighbours.push_back(q);
    };
    for (const auto& o : ActiveMap->Objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o.get());
        if (!poly) continue;
        for (const TIdArray& ring : poly->Rings) {
            const size_t n = ring.size();
            for (size_t i = 0; i < n; ++i) {
                if (ring[i] != dragged->Id) continue;
                // Only polygons wrap around: in the ring 5, 7, 9, dragging 5 gives 9 and 7 for a
                // polygon, but just 7 for an open line.
                if (i > 0)
                    add(ring[i - 1]);
                else if (poly->IsPolygon())
                    add(ring[n - 1]);
                if (i + 1 < n)
                    add(ring[i + 1]);
                else if (poly->IsPolygon())
                    add(ring[0]);
            }
        }
    }
}
