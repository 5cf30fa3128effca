/*
 * Describes a picked side of a line or polygon as a baseline, walks the vertices along it,
 * projects points onto it and splices new points into rings. RingSegmentAt fills the baseline;
 * BaselineChain and ComputeProjection go back to the ring through Obj, Ring and Segment, so these
 * must stay in step with A and B. ComputeProjection reports SideIdx and SideDist in ring order
 * even for a reversed baseline, which is the form InsertRingPoints takes as Side and Dist. An
 * insertion shifts the later vertices, so side numbers taken before it may name other sides
 * afterwards.
 */
#include "construct/uBaseline.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "platform/uAppSettings.h"

#include <fmt/printf.h>

#include <cmath>
#include <memory>

namespace {

std::string CoordText(TPt p) {
    return fmt::sprintf("(%s; %s)", FormatDecimal(p.X), FormatDecimal(p.Y));
}

// Brings a negative index back into 0..n-1, since % keeps the sign of the dividend: Wrap(-1, 4) is
// (-1 + 4) % 4 = 3. n must be positive.
int32_t Wrap(int32_t i, int32_t n) {
    return ((i % n) + n) % n;
}

} // namespace

// The ring must exist and, unless it is empty, side must be one of its indices, because ids is
// read without a check. Coordinates are checked on their own and fall back to a default point.
void RingSegmentAt(const TMapDoc& map, TBaseline& b, TPolyEnt* poly, int32_t ring, int32_t side,
                   bool reversed) {
    const TPtArray c = map.RingCoords(poly, ring);
    const TIdArray& ids = poly->Rings[static_cast<size_t>(ring)];
    const auto n = static_cast<int32_t>(ids.size());
    // The last side closes the ring: with n = 4, side 3 ends at vertex 0. An empty ring must not
    // reach the modulo.
    const int32_t next = n > 0 ? (side + 1) % n : 0;
    b.A = side < static_cast<int32_t>(c.size()) ? c[static_cast<size_t>(side)] : TPt{};
    b.B = next < static_cast<int32_t>(c.size()) ? c[static_cast<size_t>(next)] : TPt{};
    b.PointIdA = n > 0 ? ids[static_cast<size_t>(side)] : 0;
    b.PointIdB = n > 0 ? ids[static_cast<size_t>(next)] : 0;
    b.Obj = poly;
    b.Ring = ring;
    b.Segment = side;
    b.Reversed = reversed;
    // Points and ids change places together, so PointIdA still belongs to A.
    if (reversed) {
        std::swap(b.A, b.B);
        std::swap(b.PointIdA, b.PointIdB);
    }
}

// With an object, indices and points run in parallel: points[k] is the coordinate of ring vertex
// indices[k]. An empty ring leaves both empty.
void BaselineChain(const TMapDoc& map, const TBaseline& b, bool whole, std::vector<int32_t>& indices,
                   TPtArray& points) {
    indices.clear();
    points.clear();
    const auto* poly = dynamic_cast<const TPolyEnt*>(b.Obj);
    if (!poly) {
        points = {b.A, b.B};
        return;
    }
    const TPtArray c = map.RingCoords(poly, b.Ring);
    const auto n = static_cast<int32_t>(c.size());
    if (n == 0) return;
    if (!whole || n <= 2) {
        const int32_t s = b.Segment % n, e = (b.Segment + 1) % n;
        indices = b.Reversed ? std::vector<int32_t>{e, s} : std::vector<int32_t>{s, e};
    } else if (poly->IsPolygon()) {
        // A reversed baseline has its A at vertex Segment + 1, so the walk starts there. For n = 4
        // and Segment 1 the indices are 1, 2, 3, 0, 1 forwards and 2, 1, 0, 3, 2 reversed.
        const int32_t s = b.Reversed ? (b.Segment + 1) % n : b.Segment % n;
        for (int32_t k = 0; k <= n; ++k) indices.push_back(b.Reversed ? Wrap(s - k, n) : (s + k) % n);
    } else {
        // An open line has no way round from its end to its start, so Segment plays no part; only
        // the direction follows the baseline.
        for (int32_t k = 0; k < n; ++k) indices.push_back(b.Reversed ? n - 1 - k : k);
    }
    for (int32_t i : indices) points.push_back(c[static_cast<size_t>(i)]);
}

// Takes the entries by value, so the caller's order survives the sorting. A ring number out of
// range does nothing.
void InsertRingPoints(TPolyEnt& poly, int32_t ring, TRingInsArray entries) {
    if (ring < 0 || static_cast<size_t>(ring) >= poly.Rings.size()) return;
    // Inserted from the back, so that every earlier index still points at its vertex; after one
    // vertex the farthest goes in first and ends up last.
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size(); ++j)
            if (entries[i].Side < entries[j].Side ||
                (entries[i].Side == entries[j].Side && entries[i].Dist < entries[j].Dist))
                std::swap(entries[i], entries[j]);
    TIdArray& ids = poly.Rings[static_cast<size_t>(ring)];
    for (const TRingIns& e : entries) {
        // Side + 1 is clamped to the ring: -1 puts the point in front, and the closing side n - 1
        // of a polygon appends it, between the last and the first vertex.
        const size_t at = std::min(ids.size(), static_cast<size_t>(std::max(0, e.Side + 1)));
        ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), e.PointId);
    }
}

// The map takes over ownership; the returned pointer is only borrowed. The layer is set first
// because ApplyLayerDefaults receives nothing but the object.
TPolyEnt* CreateLinkPolyline(TMapDoc& map, int32_t layer, const TIdArray& ids) {
    if (ids.size() < 2) return nullptr;
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    line->Layer = layer;
    line->Rings.push_back(ids);
    map.ApplyLayerDefaults(line.get());
    auto* added = static_cast<TPolyEnt*>(map.AddObject(std::move(line)));
    map.AfterObjectChanged(added, false);
    return added;
}

std::string PointLabelOf(const TMapDoc& map, int32_t id, TPt p) {
    if (id > 0)
        if (const TMapPoint* pt = map.FindPointById(id)) return pt->No;
    return CoordText(p);
}

// Scans the objects in map order, so among coinciding points the earliest gives the text, even an
// empty one.
std::string PointTextAt(const TMapDoc& map, TPt p) {
    for (const auto& o : map.Objects)
        if (const auto* pt = dynamic_cast<const TMapPoint*>(o.get()); pt && PtDist({pt->X, pt->Y}, p) < 1e-6)
            return pt->No;
    return CoordText(p);
}

std::string LayerCaptionOf(const TMapDoc& map, const TMapObject* obj) {
    if (const TLayerDef* l = map.Template ? map.Template->LayerByNo(obj->Layer) : nullptr) return l->name;
    return std::to_string(obj->Layer);
}

std::string BaselineCaption(const TMapDoc& map, const TBaseline& b) {
    const std::string a = PointLabelOf(map, b.PointIdA, b.A), e = PointLabelOf(map, b.PointIdB, b.B);
    const std::string len = FormatDecimal(PtDist(b.A, b.B));
    if (b.Obj)
        return fmt::sprintf("%s #%d [%s];  szakasz: %s → %s (%s m)", ObjKindName(b.Obj->GetKind()), b.Obj->Id,
                            LayerCaptionOf(map, b.Obj), a, e, len);
    return fmt::sprintf("Két pont között: %s → %s (%s m)", a, e, len);
}

// Takes out the nearest whole number of turns before comparing: 359.99999 and 0 give k = 1 and a
// difference of 0.00001, hence equal.
bool SameAngle(double a, double b) {
    const double k = std::round((a - b) / 360);
    return std::abs(a - b - 360 * k) < 1e-4;
}

// With whole, a point goes to the nearest side that holds its foot; if there is none, or without
// whole, it is projected onto the infinite line A-B. On a nearest side Abs and Ord follow the ring
// direction, so for a reversed baseline the sign of Ord is not that of A->B.
void ComputeProjection(const TMapDoc& map, TProjResArray& rows, const TBaseline& b, const TIdArray& ids,
                       bool whole) {
    rows.clear();
    const double len = PtDist(b.A, b.B);
    if (len < 1e-9) return;
    const auto* poly = dynamic_cast<const TPolyEnt*>(b.Obj);
    const TPtArray c = poly ? map.RingCoords(poly, b.Ring) : TPtArray{};
    const auto n = static_cast<int32_t>(c.size());
    const TPt u{(b.B.X - b.A.X) / len, (b.B.Y - b.A.Y) / len};
    auto sideLength = [&](int32_t j) {
        return PtDist(c[static_cast<size_t>(j)], c[static_cast<size_t>((j + 1) % n)]);
    };
    for (int32_t id : ids) {
        TProjRes r;
        r.Id = id;
        r.SideIdx = b.Segment;
        const TMapPoint* pt = map.FindPointById(id);
        // A missing point still gets a row, so rows[i] belongs to ids[i].
        r.Skip = pt == nullptr;
        if (!pt) {
            rows.push_back(r);
            continue;
        }
        const TPt p{pt->X, pt->Y};
        bool sideFound = false;
        if (whole && poly && n > 2) {
            int32_t best = -1;
            double bestDist = 0, bestT = 0;
            const int32_t sides = poly->IsPolygon() ? n : n - 1;
            for (int32_t j = 0; j < sides; ++j) {
                const TPt a = c[static_cast<size_t>(j)], e = c[static_cast<size_t>((j + 1) % n)];
                // A side without length has no direction, and its length is a divisor below.
                if (PtDist(a, e) < 1e-9) continue;
                double t = 0;
                const double d = DistPtSegment(p, a, e, t);
                if (t <= 0 || t >= 1) continue;
                // The strict comparison leaves a tie with the lower side number.
                if (best < 0 || d < bestDist) best = j, bestDist = d, bestT = t;
            }
            if (best >= 0) {
                sideFound = true;
                const TPt a = c[static_cast<size_t>(best)], e = c[static_cast<size_t>((best + 1) % n)];
                const double sl = PtDist(a, e);
                r.SideIdx = best;
                r.SideDist = bestT * sl;
                r.FootPt = {a.X + bestT * (e.X - a.X), a.Y + bestT * (e.Y - a.Y)};
                r.Abs = r.SideDist;
                // Cross product over side length: for the side (0, 0)-(10, 0) and p = (4, 3) it is
                // (10 * 3 - 0 * 4) / 10 = 3, to the left.
                r.Ord = ((e.X - a.X) * (p.Y - a.Y) - (e.Y - a.Y) * (p.X - a.X)) / sl;
                r.OnSeg = r.SideDist > 1e-4 && r.SideDist < sl - 1e-4;
            }
        }
        if (!sideFound) {
            const TPt d{p.X - b.A.X, p.Y - b.A.Y};
            r.Abs = d.X * u.X + d.Y * u.Y;
            r.Ord = d.Y * u.X - d.X * u.Y;
            r.FootPt = {b.A.X + r.Abs * u.X, b.A.Y + r.Abs * u.Y};
            r.OnSeg = r.Abs > 1e-4 && r.Abs < len - 1e-4;
            if (poly && n > 0) {
                r.SideIdx = b.Segment;
                // Measured from vertex Segment, which is B when reversed: a foot 3 m from A on a
                // reversed 10 m side has Abs 3 and SideDist 7.
                r.SideDist = PtDist(c[static_cast<size_t>(b.Segment % n)], r.FootPt);
            }
        }
        // A foot beyond the ends of A-B is no reason to skip; the row merely has OnSeg false.
        r.Skip = std::abs(r.Ord) < 1e-4 || PtDist(r.FootPt, b.A) < 1e-4 || PtDist(r.FootPt, b.B) < 1e-4;
        if (poly && n >= 1 && !r.Skip && r.OnSeg && r.SideIdx < n)
            r.Skip = r.SideDist < 1e-4 || r.SideDist > sideLength(r.SideIdx) - 1e-4;
        rows.push_back(r);
    }
}

TPtArray DistLabelSegments(const TMapDoc& map, const TBaseline& b, bool whole) {
    TPtArray pairs;
    const auto* poly = dynamic_cast<const TPolyEnt*>(b.Obj);
    if (!whole || !poly) {
        // Swapping a reversed baseline back restores the ring direction.
        if (poly && b.Reversed)
            pairs = {b.B, b.A};
        else
            pairs = {b.A, b.B};
        return pairs;
    }
    for (size_t r = 0; r < poly->Rings.size(); ++r) {
        const TPtArray p = map.RingCoords(poly, static_cast<int32_t>(r));
        const size_t n = p.size();
        const size_t sides = poly->IsPolygon() ? n : (n > 0 ? n - 1 : 0);
        for (size_t k = 0; k < sides && n > 1; ++k) {
            const TPt a = p[k], e = p[(k + 1) % n];
            if (PtDist(a, e) < 1e-6) continue;
            pairs.push_back(a);
            pairs.push_back(e);
        }
    }
    return pairs;
}

// Turns segment about its A until it is parallel or perpendicular to reference, keeps its length
// and returns the new end. Of the two opposite directions it takes the one nearer to the old: with
// reference (0, 0)-(10, 0) and segment (0, 0)-(-3, 4), the parallel end is (-5, 0). If either has
// no length, B comes back unchanged.
TPt TurnedSegmentEnd(const TBaseline& reference, const TBaseline& segment, bool perpendicular) {
    const double lRef = PtDist(reference.A, reference.B), l = PtDist(segment.A, segment.B);
    if (lRef < 1e-9 || l < 1e-9) return segment.B;
    TPt u = (reference.B - reference.A) * (1.0 / lRef);
    if (perpendicular) u = {-u.Y, u.X};
    if (Dot(segment.B - segment.A, u) < 0) u = u * -1.0;
    return segment.A + u * l;
}

// Adds a point without looking for one already there. Its defaults follow layer, while
// ApplyLayerPointCode is given the map's active layer, which may be a different one.
TMapPoint* AddNewPoint(TMapDoc& map, TPt at, int32_t layer, const std::string& number) {
    auto p = std::make_unique<TMapPoint>();
    p->X = at.X;
    p->Y = at.Y;
    p->No = number;
    p->Layer = layer;
    map.ApplyLayerDefaults(p.get());
    map.ApplyLayerPointCode(p.get(), map.ActiveLayer);
    auto* added = static_cast<TMapPoint*>(map.AddObject(std::move(p)));
    map.AfterObjectChanged(added, false);
    return added;
}
