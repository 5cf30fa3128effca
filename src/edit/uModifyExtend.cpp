// Extending open polylines and arcs to the nearest boundary object.
#include "edit/uModify.h"

#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPointMapper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Lengthens the end of an open polyline or arc nearer to the click until it meets the closest
// boundary object. The target functions find the meeting point without touching the document, and
// both the previews and the Extend functions use them, so what is drawn matches what is done. The
// Extend functions then get a map point for the target, rewrite the object, insert that point into
// a boundary line that was hit, and mark the document modified.
constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double Coincide = 0.001;

// The point the moving end goes to: a point already there, else the end itself when nothing else
// needs it where it is, else a new vertex point. moved: the end point itself was moved.
TMapPoint* PointForTarget(TMapDoc& doc, const TMapObject* obj, int32_t endId, TPt target, bool& moved) {
    moved = false;
    if (TMapPoint* p = doc.NearestPoint(target, Coincide, 0)) return p;
    TMapPoint* end = doc.FindPointById(endId);
    // Moving the end would drag along whatever else refers to it, so it is moved just when it is a
    // plain vertex point and obj is its sole user.
    if (end && IsPlainVertexPoint(doc, end)) {
        const TMapObjArray users = doc.ObjectsUsingPoint(endId);
        if (users.size() == 1 && users.front() == obj) {
            end->X = target.X;
            end->Y = target.Y;
            doc.ObjectGeometryChanged(end);
            moved = true;
            return end;
        }
    }
    return CreateVertexPoint(doc, target, obj->Layer);
}

// Inserting the point into the boundary's edge makes both objects hold one vertex at the junction.
// Boundaries on locked layers stay unchanged, and so do arcs, which have no edge to take a vertex.
void ShareWithHit(TMapDoc& doc, TMapObject* hit, const TMapPoint* p) {
    if (!hit || IsOnLockedLayer(doc, hit)) return;
    if (auto* line = dynamic_cast<TPolyEnt*>(hit)) InsertPointIntoEdge(doc, line, p);
}

} // namespace

bool PolylineExtendRay(const TMapDoc& doc, const TPolyEnt* obj, TPt click, bool& atEnd, TPt& g, TPt& e) {
    atEnd = false;
    if (!obj || obj->IsPolygon() || obj->Rings.empty()) return false;
    const TPtArray c = doc.RingCoords(obj, 0);
    const int32_t n = static_cast<int32_t>(c.size());
    if (n < 2) return false;
    const double x = PolylinePosOf(doc, obj, click);
    if (x < 0) return false;
    double before = 0;
    const int32_t whole = std::min(static_cast<int32_t>(x), n - 1);
    for (int32_t i = 0; i < whole; ++i) before += PtDist(c[i], c[i + 1]);
    // At the last vertex there is no further segment to take a fraction of, and c[whole + 1] would
    // lie outside the array.
    if (whole < n - 1) before += (x - whole) * PtDist(c[whole], c[whole + 1]);
    atEnd = before >= PolylineLength(c, false) - before;
    e = atEnd ? c[n - 1] : c[0];
    // The anchor: the nearest other point not on the end itself.
    int32_t k = atEnd ? n - 2 : 1;
    while (k >= 0 && k < n && PtDist(c[k], e) < 1e-9) k += atEnd ? -1 : 1;
    // Running off the array means that the vertices coincide with the end, so the line has no
    // direction to continue in.
    if (k < 0 || k >= n) return false;
    g = c[k];
    return PtDist(g, e) >= 1e-9;
}

bool PolylineExtendTarget(const TMapDoc& doc, const TPolyEnt* obj, const TMapObjList& edges, TPt click,
                          bool& atEnd, TPt& target, TMapObject*& hit) {
    hit = nullptr;
    TPt g, e;
    if (!PolylineExtendRay(doc, obj, click, atEnd, g, e)) return false;
    double best = std::numeric_limits<double>::max();
    bool found = false;
    auto consider = [&](double q, TPt p, TMapObject* by) {
        // A boundary that the end already touches is skipped, so extending again goes on to the
        // next one.
        if (q <= 1 || PtDist(p, e) < Coincide || q >= best) return;
        best = q;
        target = p;
        hit = by;
        found = true;
    };
    for (TMapObject* b : edges) {
        if (!b || b == obj) continue;
        const TObjKind kind = b->GetKind();
        if (kind == okArc || kind == okCircle) {
            TArcGeom ag;
            if (!GetArcGeom(doc, static_cast<const TArcEnt*>(b), ag)) continue;
            double q[2];
            const int32_t k = SegmentCircleParams(g, e, ag, ag.Radius, q[0], q[1]);
            for (int32_t i = 0; i < k; ++i) {
                const TPt p = g + (e - g) * q[i];
                // An arc boundary is reported with a null hit: it can stop the line but cannot
                // take the new point as a vertex.
                if (q[i] > 1 && PtDist(p, e) >= Coincide && IsOnArc(ag, p)) consider(q[i], p, nullptr);
            }
        } else if (kind == okPolyline || kind == okPolygon) {
            const auto* line = static_cast<const TPolyEnt*>(b);
            for (size_t r = 0; r < line->Rings.size(); ++r) {
                const TPtArray c = doc.RingCoords(line, static_cast<int32_t>(r));
                const size_t m = c.size();
                if (m < 2) continue;
                // A polygon ring has one more segment than a polyline, the one that closes it,
                // which is why the second vertex is taken modulo m.
                const size_t segs = line->IsPolygon() ? m : m - 1;
                for (size_t j = 0; j < segs; ++j) {
                    TPt p;
                    double q = 0, u = 0;
                    if (LineIntersection(g, e, c[j], c[(j + 1) % m], p, q, u) &&
                        CrossingOnSegment(g, e, c[j], c[(j + 1) % m], u))
                        consider(q, p, b);
                }
            }
        }
    }
    return found;
}

bool PolylineExtendPreview(const TMapDoc& doc, const TPolyEnt* obj, const TMapObjList& edges, TPt click,
                           TPt& from, TPt& target) {
    bool atEnd = false;
    TMapObject* hit = nullptr;
    if (!PolylineExtendTarget(doc, obj, edges, click, atEnd, target, hit)) return false;
    const TPtArray c = doc.RingCoords(obj, 0);
    // Taken from the same atEnd that chose the target, so the preview line starts at the end that
    // would really grow.
    from = atEnd ? c.back() : c.front();
    return true;
}

bool ExtendPolyline(TMapDoc& doc, TPolyEnt* obj, const TMapObjList& edges, TPt click, std::string& msg) {
    msg.clear();
    if (!obj || obj->IsPolygon()) {
        msg = "Csak vonallánc hosszabbítható meg.";
        return false;
    }
    bool atEnd = false;
    TPt target;
    TMapObject* hit = nullptr;
    if (!PolylineExtendTarget(doc, obj, edges, click, atEnd, target, hit)) {
        msg = "A vonallánc meghosszabbítása nem éri el a határoló objektumokat.";
        return false;
    }
    TIdArray& ring = obj->Rings[0];
    const int32_t endId = atEnd ? ring.back() : ring.front();
    bool moved = false;
    TMapPoint* p = PointForTarget(doc, obj, endId, target, moved);
    // If the end point itself was moved, the ring already holds the right id. Otherwise the old
    // end stays as an inner vertex and the new point goes outside it, at the back or at the front.
    if (!moved) {
        if (atEnd)
            ring.push_back(p->Id);
        else
            ring.insert(ring.begin(), p->Id);
    }
    doc.AfterObjectChanged(obj, true);
    ShareWithHit(doc, hit, p);
    doc.SetModified(true);
    return true;
}

// newStart and newEnd bound the added piece alone, in parameters of the unchanged arc: 1 to 1 +
// best at the end, -best to 0 at the start. g is filled for the caller, who needs it to turn those
// values into a bulge or into points.
bool ArcExtendTarget(const TMapDoc& doc, const TArcEnt* arc, const TMapObjList& edges, TPt click, TArcGeom& g,
                     bool& atEnd, double& newStart, double& newEnd, TPt& target, TMapObject*& hit) {
    hit = nullptr;
    atEnd = false;
    newStart = newEnd = 0;
    if (!arc || arc->IsCircle() || !GetArcGeom(doc, arc, g)) return false;
    atEnd = ArcParamClamped(g, click) >= 0.5;
    TCutList cuts;
    CollectArcCuts(cuts, doc, arc, g, edges, true);
    // The whole circle expressed in arc parameters: a quarter arc gives m = 4. A cut at 1.5 is
    // then 0.5 beyond the end, or 4 - 1.5 = 2.5 back from the start, and the free gap is m - 1 =
    // 3.
    const double m = TwoPi / std::fabs(g.Sweep);
    const double o = Coincide / std::max(std::fabs(g.Sweep) * g.Radius, 1e-9);
    double best = std::numeric_limits<double>::max();
    for (const TCutPoint& c : cuts) {
        const double l = atEnd ? c.Pos - 1 : m - c.Pos;
        // More than 1 mm beyond the end, never round onto the arc itself.
        if (!(l > o && l < m - 1 - o) || l >= best) continue;
        best = l;
        target = c.Pt;
        hit = c.Cutter;
    }
    if (best == std::numeric_limits<double>::max()) return false;
    newStart = atEnd ? 1 : -best;
    newEnd = atEnd ? 1 + best : 0;
    return true;
}

bool ExtendArc(TMapDoc& doc, TArcEnt* arc, const TMapObjList& edges, TPt click, std::string& msg) {
    msg.clear();
    if (!arc) return false;
    if (arc->IsCircle()) {
        msg = "Kör nem hosszabbítható meg.";
        return false;
    }
    TArcGeom g;
    bool atEnd = false;
    double s0 = 0, s1 = 0;
    TPt target;
    TMapObject* hit = nullptr;
    // g is taken here, before PointForTarget may move the end point, so the new bulge below is
    // reckoned from the original sweep.
    if (!ArcExtendTarget(doc, arc, edges, click, g, atEnd, s0, s1, target, hit)) {
        msg = "Az ív meghosszabbítása nem éri el a határoló objektumokat.";
        return false;
    }
    const size_t which = atEnd ? 1 : 0;
    const int32_t endId = arc->Pts[which];
    bool moved = false;
    TMapPoint* p = PointForTarget(doc, arc, endId, target, moved);
    // An arc has exactly two points, so the end is replaced, not added to as in a polyline.
    arc->Pts[which] = p->Id;
    const double l = s1 - s0;
    // A quarter arc extended by l = 0.5 sweeps 1.5 times 90°, so its bulge is tan(33.75°) = 0.668.
    // For the start, the sweep is counted from -l to 1, which leaves the far end in place.
    arc->Bulge = atEnd ? SubArcBulge(g, 0, 1 + l) : SubArcBulge(g, -l, 1);
    doc.AfterObjectChanged(arc, true);
    ShareWithHit(doc, hit, p);
    // When the end was moved, endId is still the arc's own point; otherwise the arc has let it go
    // and it may be unused.
    if (!moved) DeleteUnusedVertexPoints(doc, {endId});
    doc.SetModified(true);
    return true;
}

// A null object or another kind returns false with an empty msg, since both casts give null.
bool ExtendObject(TMapDoc& doc, TMapObject* obj, const TMapObjList& edges, TPt click, std::string& msg) {
    msg.clear();
    if (auto* p = dynamic_cast<TPolyEnt*>(obj)) return ExtendPolyline(doc, p, edges, click, msg);
    if (auto* a = dynamic_cast<TArcEnt*>(obj)) return ExtendArc(doc, a, edges, click, msg);
    return false;
}

void ExtendPreview(TPtArray& out, const TMapDoc& doc, const TMapObject* obj, const TMapObjList& edges,
                   TPt click) {
    out.clear();
    if (const auto* p = dynamic_cast<const TPolyEnt*>(obj)) {
        TPt from, to;
        if (PolylineExtendPreview(doc, p, edges, click, from, to)) out = {from, to};
    } else if (const auto* a = dynamic_cast<const TArcEnt*>(obj)) {
        TArcGeom g;
        bool atEnd = false;
        double s0 = 0, s1 = 0;
        TPt target;
        TMapObject* hit = nullptr;
        // Draws the added piece, not the lengthened arc; out stays empty when no boundary is
        // reached.
        if (ArcExtendTarget(doc, a, edges, click, g, atEnd, s0, s1, target, hit)) ArcToPoints(out, g, s0, s1);
    }
}
