// Inner rings of polygons: the checks a new hole must pass, adding and removing holes, and the
// points a removed hole leaves unused.
#include "edit/uModify.h"

#include "model/uMapDoc.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {
// Strictly on opposite sides both ways: touching ends and collinear overlaps are left to the distances.
bool CrossProperly(TPt a, TPt b, TPt c, TPt d) {
    // For a = (0, 0), b = (2, 2), c = (0, 2), d = (2, 0) the values are 4, -4, -4 and 4: c and d
    // lie on both sides of ab, and a and b on both sides of cd.
    const double d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    const double d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The index past the last vertex means the first one, which gives the closing edge. The ring must
// not be empty, and the callers make sure of that.
TPt Vertex(const TPtArray& ring, size_t i) {
    return ring[i % ring.size()];
}
} // namespace

// Segments that do not cross are nearest at an end of one of them, so four end-to-segment
// distances are enough.
double SegSegDistance(TPt a, TPt b, TPt c, TPt d) {
    if (CrossProperly(a, b, c, d)) return 0;
    return std::min(
        {DistPtSegment(c, a, b), DistPtSegment(d, a, b), DistPtSegment(a, c, d), DistPtSegment(b, c, d)});
}

// Tells whether the boundaries come closer than RingTol. A ring lying well inside the other does
// not touch it, so containment has to be tested separately. The inflated boxes spare distant rings
// the comparison of every edge pair.
bool RingsTouch(const TPtArray& r1, const TPtArray& r2) {
    if (r1.empty() || r2.empty()) return false;
    if (!BoxesIntersect(BoxInflate(BoxOfPoints(r1), RingTol), BoxInflate(BoxOfPoints(r2), RingTol)))
        return false;
    for (size_t i = 0; i < r1.size(); ++i)
        for (size_t j = 0; j < r2.size(); ++j)
            if (SegSegDistance(r1[i], Vertex(r1, i + 1), r2[j], Vertex(r2, j + 1)) < RingTol) return true;
    return false;
}

// Compares edges that are not neighbours, since neighbours share a vertex and would have distance
// 0. With four vertices the pairs are 0-2 and 1-3; a triangle has none, so its area alone decides.
bool RingIsSimple(const TPtArray& ring) {
    const size_t n = ring.size();
    if (n < 3 || std::abs(PolygonArea(ring)) < RingTol) return false;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // both end at the first vertex
            if (SegSegDistance(ring[i], Vertex(ring, i + 1), ring[j], Vertex(ring, j + 1)) < RingTol)
                return false;
        }
    return true;
}

// Tests the vertices, not the edges. An edge that crosses a notch of the outer ring between two
// inner vertices is found by RingsTouch in ValidateInnerRing.
bool RingInsidePolygon(const TMapDoc& doc, const TPolyEnt* polygon, const TPtArray& ring) {
    if (!polygon || polygon->Rings.empty()) return false;
    const TPtArray outer = doc.RingCoords(polygon, 0);
    if (outer.size() < 3 || ring.empty()) return false;
    if (!BoxContainsBox(BoxOfPoints(outer), BoxOfPoints(ring))) return false;
    for (TPt p : ring)
        if (!PointInPolygon(p, outer) || DistPtPolyline(p, outer, true) < RingTol) return false;
    return true;
}

// The order matters: RingIsSimple guarantees that ring[0] exists, and RingInsidePolygon rejects a
// null polygon before the loop reads it. Once two boundaries are known not to touch, a single
// vertex shows whether one ring lies inside the other.
bool ValidateInnerRing(const TMapDoc& doc, const TPolyEnt* polygon, const TPtArray& ring,
                       std::string& reason) {
    reason.clear();
    if (!RingIsSimple(ring)) {
        reason = "a belső gyűrű önmetsző vagy elfajuló";
        return false;
    }
    if (!RingInsidePolygon(doc, polygon, ring)) {
        reason = "a belső gyűrű nincs teljesen a poligon belsejében";
        return false;
    }
    for (size_t k = 0; k < polygon->Rings.size(); ++k) {
        const TPtArray other = doc.RingCoords(polygon, static_cast<int32_t>(k));
        if (other.size() < 3) continue;
        if (RingsTouch(ring, other)) {
            reason = k == 0 ? "a belső gyűrű érinti a poligon külső határát"
                            : "a belső gyűrű metsz / érint egy meglévő belső gyűrűt";
            return false;
        }
        if (k == 0) continue;
        if (PointInPolygon(ring[0], other)) {
            reason = "a belső gyűrű egy meglévő belső gyűrűben (a poligonon kívül) van";
            return false;
        }
        if (PointInPolygon(other[0], ring)) {
            reason = "a belső gyűrű egy meglévő belső gyűrűt tartalmaz";
            return false;
        }
    }
    return true;
}

// Stores the hole in the direction that is not clockwise, reversing ids if needed. The ring is
// neither validated nor reported to the document here, so the caller takes care of both.
void AddRingToPolygon(const TMapDoc& doc, TPolyEnt* polygon, TIdArray ids) {
    TPtArray coords;
    coords.reserve(ids.size());
    for (int32_t id : ids)
        if (const TMapPoint* p = doc.FindPointById(id)) coords.push_back({p->X, p->Y});
    if (IsClockwise(coords)) std::reverse(ids.begin(), ids.end());
    polygon->Rings.push_back(std::move(ids));
}

// Starts at 1 because ring 0 is the outer boundary; -1 means that p is in no hole.
int32_t InnerRingAt(const TMapDoc& doc, const TPolyEnt* polygon, TPt p) {
    for (size_t k = 1; k < polygon->Rings.size(); ++k) {
        const TPtArray ring = doc.RingCoords(polygon, static_cast<int32_t>(k));
        if (ring.size() >= 3 && PointInPolygon(p, ring)) return static_cast<int32_t>(k);
    }
    return -1;
}

// The lists run in parallel: rings[i] is the ring to be removed from polygons[i]. Must be called
// before the rings are erased, as it reads their ids. A point shared by the removed holes of two
// listed polygons is freed, but not if the outer ring of either uses it too.
TIdArray PointsFreedByRings(const TMapDoc& doc, const std::vector<TPolyEnt*>& polygons,
                            const std::vector<int32_t>& rings) {
    const std::unordered_set<const TMapObject*> listed(polygons.begin(), polygons.end());
    auto heldElsewhere = [&](int32_t id) {
        for (size_t i = 0; i < polygons.size(); ++i)
            for (size_t k = 0; k < polygons[i]->Rings.size(); ++k)
                if (static_cast<int32_t>(k) != rings[i] && IdInArray(polygons[i]->Rings[k], id)) return true;
        return false;
    };
    TIdArray freed;
    for (size_t i = 0; i < polygons.size() && i < rings.size(); ++i) {
        const int32_t r = rings[i];
        // An index out of range, such as the -1 from InnerRingAt, frees nothing, and heldElsewhere
        // then counts that polygon's rings as still holding their points.
        if (r < 0 || static_cast<size_t>(r) >= polygons[i]->Rings.size()) continue;
        for (int32_t id : polygons[i]->Rings[static_cast<size_t>(r)]) {
            if (IdInArray(freed, id) || heldElsewhere(id)) continue;
            const TMapObjArray users = doc.ObjectsUsingPoint(id);
            // A user outside the list keeps the point; a point without users passes and is freed.
            if (std::all_of(users.begin(), users.end(),
                            [&](const TMapObject* u) { return listed.count(u) > 0; }))
                freed.push_back(id);
        }
    }
    return freed;
}

// Ring 0 cannot be removed this way. Later rings move down by one, so when removing several, start
// with the highest index.
void DeleteRing(TPolyEnt* polygon, int32_t ring) {
    if (ring < 1 || static_cast<size_t>(ring) >= polygon->Rings.size()) return;
    polygon->Rings.erase(polygon->Rings.begin() + ring);
}
