// Breaking lines, polygons, arcs and circles at one or two places.
#include "edit/uModify.h"

#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPointMapper.h"

#include <algorithm>
#include <cmath>

namespace {

// Cuts a stretch out of a polyline, polygon, arc or circle, or splits an open one in two at a
// single place. The steps keep one order: the request is checked, vertices for the places are
// obtained, the object is rewritten or replaced, and its former points go to
// DeleteUnusedVertexPoints last, when their use can be judged. The returned number counts the
// pieces that remain; 0 means the break was refused. SubArcBulge and ArcPartPreview work on arc
// parameters that run from 0 to 1 over the sweep.
constexpr double SamePos = 1e-9;

// A place inside a segment gets a new vertex; a place on a vertex is that vertex.
int32_t VertexAt(TMapDoc& doc, const TPolyEnt* obj, const TPolyLoc& loc) {
    const TIdArray& ring = obj->Rings[0];
    const int32_t n = static_cast<int32_t>(ring.size());
    // The place is measured on obj's current ring, so callers ask for their vertices before they
    // replace that ring.
    if (loc.T > 0) return CreateVertexPoint(doc, PointAtLocation(doc, obj, loc), obj->Layer)->Id;
    return ring[static_cast<size_t>(((loc.Index % n) + n) % n)];
}

// Converts a length of 0.001 into a step of the arc parameter: an arc 10 long gives 0.0001. The
// floor of 1e-9 prevents a division by zero; a zero-length arc gets a huge tolerance, so BreakArc
// treats its places as end points and refuses.
double ArcTol(const TArcGeom& g) {
    return 0.001 / std::max(std::fabs(g.Sweep) * g.Radius, 1e-9);
}

// Opens the ring into one polyline that runs forward from b round to a. The stretch from a to b in
// ring order disappears, so swapping the two picks keeps the other part. With four vertices, a at
// 0.5 and b at 2.5, end is 0 + 4 and the ids become w, 3, 0, v.
int32_t BreakPolygon(TMapDoc& doc, TPolyEnt* obj, const TPolyLoc& a, bool twoPlaces, const TPolyLoc& b,
                     int32_t layerNo, std::string& msg) {
    if (obj->Rings.size() > 1) {
        msg = "Belső gyűrűs poligon nem szakítható meg (előbb távolítsa el a belső gyűrűt).";
        return 0;
    }
    if (!twoPlaces || std::fabs(PolylinePosition(a) - PolylinePosition(b)) < SamePos) {
        msg = "Poligon megszakításához két különböző hely kell.";
        return 0;
    }
    const TIdArray former = obj->Rings[0];
    const int32_t n = static_cast<int32_t>(former.size());
    const int32_t v = VertexAt(doc, obj, a);
    const int32_t w = VertexAt(doc, obj, b);
    TIdArray ids{w};
    int32_t end = a.Index;
    if (PolylinePosition(a) <= PolylinePosition(b)) end += n;
    for (int32_t k = b.Index + 1; k <= end; ++k) {
        if (k == end && a.T <= 0) continue; // the first place's own vertex is v
        ids.push_back(former[static_cast<size_t>(((k % n) + n) % n)]);
    }
    if (ids.back() != v) ids.push_back(v);
    if (ids.size() < 2) {
        msg = "A megmaradó rész túl rövid.";
        return 0;
    }
    // The new polyline is made from obj, so obj is removed afterwards, and the old vertices are
    // tested once it no longer holds them.
    doc.AddPolyFromPoints(obj, okPolyline, layerNo, ids);
    doc.RemoveObject(obj);
    doc.SetModified(true);
    DeleteUnusedVertexPoints(doc, former);
    return 1;
}

// With vertices 0 to 3, a single place at 1.5 gives {0, 1, v} and {v, 2, 3}, sharing v; places at
// 0.5 and 2.5 give {0, v} and {w, 3}. obj itself lives on as the first remaining part, and a
// second part becomes a new object.
int32_t BreakOpenPolyline(TMapDoc& doc, TPolyEnt* obj, const TPolyLoc& first, bool twoPlaces,
                          const TPolyLoc& second, std::string& msg) {
    const TIdArray former = obj->Rings[0];
    const int32_t n = static_cast<int32_t>(former.size());
    const bool two = twoPlaces && std::fabs(PolylinePosition(first) - PolylinePosition(second)) >= SamePos;
    TPolyLoc a = first, b = first;
    if (two) {
        a = PolylinePosition(first) <= PolylinePosition(second) ? first : second;
        b = PolylinePosition(first) <= PolylinePosition(second) ? second : first;
    }
    const double pa = PolylinePosition(a), pb = PolylinePosition(b), last = n - 1 - SamePos;
    if (!two && (pa <= SamePos || pa >= last)) {
        msg = "A vonallánc végpontjában nincs mit megszakítani.";
        return 0;
    }
    if (two && pa <= SamePos && pb >= last) {
        msg = "A két hely a vonallánc két vége: az egész vonallánc kimaradna (ehhez a Törlés való).";
        return 0;
    }
    TIdArray head(former.begin(), former.begin() + std::min(a.Index + 1, n));
    if (a.T > 0) head.push_back(VertexAt(doc, obj, a));
    // This vertex too must be made before Rings[0] is overwritten below, because VertexAt still
    // reads the old ring.
    TIdArray tail{two ? VertexAt(doc, obj, b) : head.back()};
    for (int32_t k = b.Index + 1; k < n; ++k) tail.push_back(former[static_cast<size_t>(k)]);

    int32_t count = 0;
    // One vertex is not a line: if the first place is the start vertex, head holds just that
    // vertex and obj takes the tail instead.
    if (head.size() >= 2) {
        obj->Rings[0] = head;
        count = 1;
        if (tail.size() >= 2) {
            doc.AddPolyFromPoints(obj, okPolyline, obj->Layer, tail);
            count = 2;
        }
    } else if (tail.size() >= 2) {
        obj->Rings[0] = tail;
        count = 1;
    }
    doc.AfterObjectChanged(obj, true);
    doc.SetModified(true);
    DeleteUnusedVertexPoints(doc, former);
    return count;
}

} // namespace

// layerNo applies to the polyline that replaces a polygon; pieces of an open polyline stay on its
// own layer. A null object or a ring of fewer than two vertices returns 0 with an empty msg.
int32_t BreakPolyline(TMapDoc& doc, TPolyEnt* obj, const TPolyLoc& first, bool twoPlaces,
                      const TPolyLoc& second, int32_t layerNo, std::string& msg) {
    msg.clear();
    if (!obj || obj->Rings.empty() || obj->Rings[0].size() < 2) return 0;
    if (obj->IsPolygon()) return BreakPolygon(doc, obj, first, twoPlaces, second, layerNo, msg);
    return BreakOpenPolyline(doc, obj, first, twoPlaces, second, msg);
}

// A bulge is the tangent of a quarter of the swept angle, signed like g.Sweep. On a half circle, 0
// to 1 gives tan(45°) = 1 and 0 to 0.5 gives tan(22.5°) = 0.414. Parameters beyond 1 or below 0
// work too, which circles and extensions rely on.
double SubArcBulge(const TArcGeom& g, double a, double b) {
    return std::tan((b - a) * g.Sweep / 4);
}

// Cloning keeps the source's other properties, while the id, the selection and GEOBJ_ID are
// cleared so that two objects do not share them. added stays usable after the move because it
// points at the object, not at the unique_ptr.
TArcEnt* AddArcPiece(TMapDoc& doc, const TArcEnt* arc, int32_t startId, int32_t endId, double bulge) {
    std::unique_ptr<TMapObject> c = arc->Clone();
    auto* added = static_cast<TArcEnt*>(c.get());
    added->Id = 0;
    added->SetSelected(false);
    added->Kind = okArc;
    added->Pts = {startId, endId};
    added->Bulge = bulge;
    added->Radius = 0;
    if (!added->GetAttrValue("GEOBJ_ID").empty()) added->SetAttrValue("GEOBJ_ID", "");
    doc.AddObject(std::move(c));
    doc.AfterObjectChanged(added, false);
    return added;
}

int32_t BreakArc(TMapDoc& doc, TArcEnt* arc, double s1, bool twoPlaces, double s2, std::string& msg) {
    msg.clear();
    TArcGeom g;
    if (!GetArcGeom(doc, arc, g)) {
        msg = "Az ív / kör adatai hibásak.";
        return 0;
    }
    const double tol = ArcTol(g);
    auto vertexAt = [&](double s) { return FindOrCreateVertexId(doc, ArcPointAt(g, s), arc->Layer); };

    if (g.IsCircle) {
        const double d = std::fabs(s1 - s2);
        // A difference near 1 is one place seen from both sides of the circle's start, such as 0
        // and 1.
        if (!twoPlaces || d < tol || std::fabs(d - 1) < tol) {
            msg = "Kör megszakításához két különböző hely kell.";
            return 0;
        }
        // The part from s1 forward to s2 is removed, so pick order counts. With 0.7 and 0.2, s2
        // becomes 1.2 and the arc kept runs from 1.2 to 1.7, half the circle.
        if (s1 >= s2) s2 += 1;
        const int32_t start = vertexAt(s2);
        const int32_t end = vertexAt(s1);
        const TIdArray centre = arc->Pts;
        arc->Kind = okArc;
        arc->Pts = {start, end};
        arc->Bulge = SubArcBulge(g, s2, s1 + 1);
        arc->Radius = 0;
        doc.AfterObjectChanged(arc, true);
        doc.SetModified(true);
        DeleteUnusedVertexPoints(doc, centre);
        return 1;
    }

    bool two = twoPlaces;
    // On an open arc the order of the picks does not matter, and two places closer than tol count
    // as one.
    if (two && s2 < s1) std::swap(s1, s2);
    if (two && s2 - s1 < tol) two = false;
    s1 = std::clamp(s1, 0.0, 1.0);
    if (two) s2 = std::clamp(s2, 0.0, 1.0);
    if (!two && (s1 <= tol || s1 >= 1 - tol)) {
        msg = "Az ív végpontjában nincs mit megszakítani.";
        return 0;
    }
    if (two && s1 <= tol && s2 >= 1 - tol) {
        msg = "A két hely az ív két vége: az egész ív kimaradna (ehhez a Törlés való).";
        return 0;
    }
    if (!two) s2 = s1;
    const TIdArray former = arc->Pts;
    const int32_t oldEnd = former[1];
    int32_t count = 1;
    if (s1 > tol) {
        const int32_t v1 = vertexAt(s1);
        arc->Pts = {former[0], v1};
        // g still describes the arc before the break, so this bulge and the ones below refer to
        // the original sweep even after arc has been altered.
        arc->Bulge = SubArcBulge(g, 0, s1);
        if (s2 < 1 - tol) {
            AddArcPiece(doc, arc, vertexAt(s2), oldEnd, SubArcBulge(g, s2, 1));
            count = 2;
        }
    } else {
        arc->Pts = {vertexAt(s2), oldEnd};
        arc->Bulge = SubArcBulge(g, s2, 1);
    }
    doc.AfterObjectChanged(arc, true);
    doc.SetModified(true);
    DeleteUnusedVertexPoints(doc, former);
    return count;
}

void ArcPartPreview(TPtArray& out, const TMapDoc& doc, const TArcEnt* arc, double a, double b) {
    out.clear();
    TArcGeom g;
    if (!GetArcGeom(doc, arc, g)) return;
    // On a circle 0.7 to 0.2 means 0.7 to 1.2, across the start, and equal values mean a full
    // turn.
    if (g.IsCircle && a >= b) b += 1;
    if (!g.IsCircle && a > b) std::swap(a, b);
    ArcToPoints(out, g, a, b);
}
