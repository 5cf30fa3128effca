/*
 * Turns arcs and polylines into numeric places that editing code can compare and cut at, and keeps
 * the vertex points of the document unique. An arc is first reduced to a TArcGeom by GetArcGeom,
 * and the other arc functions work on that alone, with parameter 0 at its start and 1 at its end.
 * Polyline places go through TPolyLoc or the single number Index + T, both measured on ring 0.
 * Merging runs in two passes: TCoincidenceGrid pairs new points with older ones, the objects are
 * asked which pair they refuse first, and only then is the document changed.
 */
#include "edit/uModify.h"

#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uModel.h"
#include "model/uPointLookup.h"
#include "model/uPointMapper.h"
#include "model/uTemplate.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
constexpr double Coincide = 0.001;

} // namespace

// The lower limit on Sweep matters to ArcParamOf and IsOnArc, which divide by it. Use g only when
// this returns true.
bool GetArcGeom(const TMapDoc& doc, const TArcEnt* arc, TArcGeom& g) {
    g = {};
    if (!arc) return false;
    g.IsCircle = arc->IsCircle();
    return doc.ArcGeometry(arc, g.Centre, g.Radius, g.Start, g.Sweep) && std::fabs(g.Sweep) > 1e-12;
}

// Rounds down, so negative angles wrap upwards: -pi/2 has floor(-0.25) = -1 and becomes 3*pi/2.
double NormalizeAngle(double a) {
    double r = a - std::floor(a / TwoPi) * TwoPi;
    // For a tiny negative angle the sum rounds to exactly 2*pi, which would fall outside the
    // half-open range.
    if (r >= TwoPi) r = 0;
    return r;
}

TPt ArcPointAt(const TArcGeom& g, double s) {
    const double a = g.Start + s * g.Sweep;
    return {g.Centre.X + g.Radius * std::cos(a), g.Centre.Y + g.Radius * std::sin(a)};
}

// The result is never negative: a point before the start counts as far past the end. On an arc
// from angle 0 with sweep pi/2, the point at pi/4 gives 0.5, the one at pi gives 2, and one just
// before the start nearly 4. Negative sweeps are measured clockwise, so the parameter still grows
// from start to end.
double ArcParamOf(const TArcGeom& g, TPt p) {
    const double a = std::atan2(p.Y - g.Centre.Y, p.X - g.Centre.X);
    return g.Sweep > 0 ? NormalizeAngle(a - g.Start) / g.Sweep : NormalizeAngle(g.Start - a) / -g.Sweep;
}

// Compares the angle only; the distance of p from the circle plays no part, so p should already
// lie on it.
bool IsOnArc(const TArcGeom& g, TPt p) {
    if (g.IsCircle) return true;
    // Turns the 0.001 of arc length into a parameter: radius 10 and sweep pi/2 give a length of
    // about 15.7, so tol is about 0.000064.
    const double tol = Coincide / std::max(std::fabs(g.Sweep) * g.Radius, 1e-9);
    const double s = ArcParamOf(g, p);
    // The second test catches points just before the start, whose parameter has wrapped round to
    // nearly a full turn.
    return s <= 1 + tol || s >= TwoPi / std::fabs(g.Sweep) - tol;
}

// Samples evenly from s1 to s2, both included, and runs backwards when s2 is smaller. A part
// turning 1 radian needs ceil(28.65) = 29 steps, hence 30 points.
void ArcToPoints(TPtArray& out, const TArcGeom& g, double s1, double s2) {
    out.clear();
    const double count = std::ceil(std::fabs((s2 - s1) * g.Sweep) / 0.03490658503988659);
    // At least two points keep the division by n - 1 valid even when s1 equals s2; the cap keeps
    // the cast within int32_t.
    const int32_t n = count > 0 ? static_cast<int32_t>(std::min(count, 1e6)) + 1 : 2;
    out.reserve(n);
    for (int32_t i = 0; i < n; ++i) out.push_back(ArcPointAt(g, s1 + i * (s2 - s1) / (n - 1)));
}

// Solves the quadratic for the distance from g.Centre being r; g.Radius is not used. From (0,0) to
// (10,0) with centre (5,0) and r = 3, disc is 3600 and the parameters are 0.2 and 0.8. t1 is never
// above t2, and neither is limited to 0..1.
int32_t SegmentCircleParams(TPt p0, TPt p1, const TArcGeom& g, double r, double& t1, double& t2) {
    t1 = t2 = 0;
    const double dx = p1.X - p0.X, dy = p1.Y - p0.Y, a = dx * dx + dy * dy;
    if (a < 1e-18) return 0;
    const double ox = p0.X - g.Centre.X, oy = p0.Y - g.Centre.Y;
    const double b = 2 * (ox * dx + oy * dy), c = ox * ox + oy * oy - r * r;
    double disc = b * b - 4 * a * c;
    // A tangent line can come out slightly negative by rounding; it is kept as one touching point.
    // The limit is scaled by a * r * r because disc grows with both.
    if (disc < -1e-12 * a * r * r) return 0;
    disc = std::max(disc, 0.0);
    const double sq = std::sqrt(disc);
    t1 = (-b - sq) / (2 * a);
    t2 = (-b + sq) / (2 * a);
    return sq >= 1e-12 ? 2 : 1;
}

bool CircleCrossingOnSegment(TPt p0, TPt p1, const TArcGeom& g, double r, double t) {
    const TPt d = p1 - p0;
    const double l = PtLen(d), rho = RoundingReach({p0, p1, g.Centre});
    // The rounding moves the crossing across the circle; along the segment that is over the cosine
    // of its angle to the radius, but where the segment grazes the circle no more than the half
    // chord that so small a shift can cut.
    const double along = std::fabs(Dot(d, p0 + d * t - g.Centre));
    const double graze = std::sqrt(2 * r * rho) + rho;
    // along equals l * r times the cosine, so the first term is rho over the cosine: at 60 degrees
    // the reach is twice rho.
    const double reach = along > 0 ? std::min(rho * l * r / along, graze) : graze;
    return WithinSegment(t, l, reach);
}

// Intersects the full circles, so callers still have to check each point against the arcs' extents
// with IsOnArc. Concentric circles give 0, even when they are identical.
int32_t ArcCircleIntersections(const TArcGeom& g1, const TArcGeom& g2, TPt& p1, TPt& p2) {
    if (PtDist(g1.Centre, g2.Centre) < 1e-9) return 0;
    if (!CircleIntersection(g1.Centre, g2.Centre, g1.Radius, g2.Radius, p1, p2)) return 0;
    return PtDist(p1, p2) >= 1e-9 ? 2 : 1;
}

bool IsOnLockedLayer(const TMapDoc& doc, const TMapObject* obj) {
    const TLayerDef* l = obj ? doc.LayerOf(obj) : nullptr;
    return l && l->locked;
}

// Vertices take precedence: the first one within vtxTol wins, even if a segment or a later vertex
// is nearer. Otherwise the nearest segment within segTol is taken, and at equal distance the later
// one.
bool LocateOnPolyline(const TMapDoc& doc, const TPolyEnt* obj, TPt pt, double segTol, double vtxTol,
                      TPolyLoc& loc) {
    loc = {};
    if (!obj || obj->Rings.empty()) return false;
    const TPtArray c = doc.RingCoords(obj, 0);
    const size_t n = c.size();
    if (n < 2) return false;
    for (size_t i = 0; i < n; ++i)
        if (PtDist(c[i], pt) <= vtxTol) {
            loc = {static_cast<int32_t>(i), 0};
            return true;
        }
    // A polygon has one more segment, from the last vertex back to the first; its Index is n - 1.
    const size_t segs = obj->IsPolygon() ? n : n - 1;
    double best = segTol;
    bool found = false;
    for (size_t j = 0; j < segs; ++j) {
        const TPt a = c[j], b = c[(j + 1) % n];
        const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
        if (l2 < 1e-18) continue;
        const double t = ((pt.X - a.X) * dx + (pt.Y - a.Y) * dy) / l2;
        // Only feet strictly inside a segment count, so a place beyond a line's end or outside a
        // corner can be found through the vertex pass alone.
        if (!(t > 0 && t < 1)) continue;
        const double d = PtDist(pt, {a.X + t * dx, a.Y + t * dy});
        if (d <= best) {
            best = d;
            loc = {static_cast<int32_t>(j), t};
            found = true;
        }
    }
    return found;
}

double PolylinePosition(const TPolyLoc& loc) {
    return loc.Index + loc.T;
}

// Indexes wrap round in both directions: with 4 vertices, -1 means vertex 3, and Index 3 with T =
// 0.5 lies midway between vertices 3 and 0.
TPt PointAtLocation(const TMapDoc& doc, const TPolyEnt* obj, const TPolyLoc& loc) {
    if (!obj || obj->Rings.empty()) return {};
    const TPtArray c = doc.RingCoords(obj, 0);
    const int32_t n = static_cast<int32_t>(c.size());
    if (n == 0) return {};
    const TPt a = c[((loc.Index % n) + n) % n];
    if (loc.T <= 0) return a;
    const TPt b = c[(((loc.Index + 1) % n) + n) % n];
    return {a.X + (b.X - a.X) * loc.T, a.Y + (b.Y - a.Y) * loc.T};
}

// With no limit on the segment distance, a far point is projected onto the nearest segment. It
// gives -1 when its foot is strictly inside no segment and it does not coincide exactly with a
// vertex.
double PolylinePosOf(const TMapDoc& doc, const TPolyEnt* obj, TPt pt) {
    TPolyLoc loc;
    if (!LocateOnPolyline(doc, obj, pt, std::numeric_limits<double>::max(), 0, loc)) return -1;
    return PolylinePosition(loc);
}

// Treats coords as an open line, without a closing segment. Positions outside 0..n-1 extrapolate
// the first or last segment.
TPt PointAtPos(const TPtArray& coords, double x) {
    const int32_t n = static_cast<int32_t>(coords.size());
    if (n == 0) return {};
    if (n == 1) return coords[0];
    // Stopping at n - 2 keeps i + 1 valid: with 3 points, x = 2 gives i = 1 and a factor of 1,
    // which is the last point.
    const int32_t i = std::clamp(static_cast<int32_t>(std::trunc(x)), 0, n - 2);
    const TPt a = coords[i], b = coords[i + 1];
    return {a.X + (b.X - a.X) * (x - i), a.Y + (b.Y - a.Y) * (x - i)};
}

// Expects from <= to. The vertices are taken strictly between the two, so an end falling on a
// vertex is not doubled: 0.5 to 2 gives the point at 0.5, vertex 1 and vertex 2.
void PolylinePartByPos(TPtArray& out, const TMapDoc& doc, const TPolyEnt* obj, double from, double to) {
    out.clear();
    if (!obj || obj->Rings.empty()) return;
    const TPtArray c = doc.RingCoords(obj, 0);
    if (c.empty()) return;
    out.push_back(PointAtPos(c, from));
    for (size_t i = 0; i < c.size(); ++i)
        if (from < static_cast<double>(i) && static_cast<double>(i) < to) out.push_back(c[i]);
    out.push_back(PointAtPos(c, to));
}

// On an open line the places may come in either order and the part follows the ring. On a polygon
// the order matters: the part runs forward from a0 to b0, through the closing segment if need be,
// and equal places give the whole way round.
void PolylinePartBetween(TPtArray& out, const TMapDoc& doc, const TPolyEnt* obj, const TPolyLoc& a0,
                         const TPolyLoc& b0) {
    out.clear();
    if (!obj || obj->Rings.empty()) return;
    const TPtArray c = doc.RingCoords(obj, 0);
    const int32_t n = static_cast<int32_t>(c.size());
    if (n < 2) return;
    TPolyLoc a = a0, b = b0;
    if (!obj->IsPolygon() && PolylinePosition(a) > PolylinePosition(b)) std::swap(a, b);
    out.push_back(PointAtLocation(doc, obj, a));
    // When b is a vertex, the final push adds it, so the loop stops one earlier.
    int32_t e = b.T <= 0 ? b.Index - 1 : b.Index;
    if (obj->IsPolygon()) {
        // Adding n carries the loop past the closing segment. With 4 vertices, a = 3.5 and b = 1,
        // e goes from 0 to 4, and the loop adds vertex 0 between the two ends.
        if (PolylinePosition(a) >= PolylinePosition(b)) e += n;
        for (int32_t i = a.Index + 1; i <= e; ++i) out.push_back(c[((i % n) + n) % n]);
    } else {
        for (int32_t i = a.Index + 1; i <= e && i < n; ++i) out.push_back(c[i]);
    }
    out.push_back(PointAtLocation(doc, obj, b));
}

bool InsertPointIntoEdge(TMapDoc& doc, TPolyEnt* obj, const TMapPoint* point) {
    if (!obj || !point || obj->HasPoint(point->Id)) return false;
    const TPt p{point->X, point->Y};
    for (TIdArray& ring : obj->Rings) {
        const size_t n = ring.size();
        if (n < 2) continue;
        const size_t segs = obj->IsPolygon() ? n : n - 1;
        for (size_t j = 0; j < segs; ++j) {
            const TMapPoint* a = doc.FindPointById(ring[j]);
            const TMapPoint* b = doc.FindPointById(ring[(j + 1) % n]);
            if (!a || !b) continue;
            double t = 0;
            if (DistPtSegment(p, {a->X, a->Y}, {b->X, b->Y}, t) <= Coincide && t > 0 && t < 1) {
                // On a polygon's closing edge j + 1 equals n, so the id is appended. Returning
                // straight after matters, since n and segs no longer fit the ring.
                ring.insert(ring.begin() + static_cast<std::ptrdiff_t>(j + 1), point->Id);
                doc.SetModified(true);
                doc.ObjectGeometryChanged(obj);
                return true;
            }
        }
    }
    return false;
}

int32_t IndexOfId(const TIdArray& ids, int32_t id) {
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) return static_cast<int32_t>(i);
    return -1;
}

// layerNo applies only to a newly created point; a reused one stays on its own layer.
int32_t FindOrCreateVertexId(TMapDoc& doc, TPt pt, int32_t layerNo) {
    if (const TMapPoint* p = doc.NearestPoint(pt, Coincide, 0)) return p->Id;
    return CreateVertexPoint(doc, pt, layerNo)->Id;
}

TCoincidenceGrid::TCoincidenceGrid(const TMapDoc& doc, const std::unordered_set<int32_t>& skip,
                                   const TIdArray& around) {
    // The cells that can hold a point within 1 mm of one asked about; the map's other points stay out.
    for (int32_t id : around)
        if (const TMapPoint* p = doc.FindPointById(id)) {
            const int64_t cx = TPointLookup::Cell(p->X), cy = TPointLookup::Cell(p->Y);
            for (int64_t dx = -1; dx <= 1; ++dx)
                for (int64_t dy = -1; dy <= 1; ++dy) Keys.push_back({cx + dx, cy + dy});
        }
    // CellIndex searches by bisection and Start has one slot per key, so the keys must be sorted
    // and unique.
    std::sort(Keys.begin(), Keys.end());
    Keys.erase(std::unique(Keys.begin(), Keys.end()), Keys.end());
    if (Keys.empty()) return;
    std::vector<int32_t> cellOf; // per entry of Points
    for (const auto& o : doc.Objects) {
        if (o->GetKind() != okPoint) continue;
        auto* p = static_cast<TMapPoint*>(o.get());
        const int32_t k = CellIndex({TPointLookup::Cell(p->X), TPointLookup::Cell(p->Y)});
        if (k < 0 || skip.count(p->Id)) continue;
        cellOf.push_back(k);
        Points.push_back(p);
    }
    // Counting sort by cell; within a cell the document order stays.
    Start.assign(Keys.size() + 1, 0);
    // Counts go one slot to the right so that the running sum gives the starts. For cells {2, 0,
    // 2} and 3 keys, Start becomes {0, 1, 1, 3} and Items {1, 0, 2}.
    for (int32_t k : cellOf) ++Start[static_cast<size_t>(k) + 1];
    for (size_t k = 1; k < Start.size(); ++k) Start[k] += Start[k - 1];
    Items.resize(Points.size());
    std::vector<int32_t> fill(Start.begin(), Start.end() - 1);
    for (size_t i = 0; i < cellOf.size(); ++i)
        Items[static_cast<size_t>(fill[cellOf[i]]++)] = static_cast<int32_t>(i);
}

int32_t TCoincidenceGrid::CellIndex(TCell c) const {
    auto it = std::lower_bound(Keys.begin(), Keys.end(), c);
    return it != Keys.end() && *it == c ? static_cast<int32_t>(it - Keys.begin()) : -1;
}

// Looks through the 3 x 3 cells round p. better decides only between two points within reach, and
// its indexes are places in Points, hence document order.
template <typename Better> TMapPoint* TCoincidenceGrid::Find(const TMapPoint* p, Better better) const {
    const int64_t cx = TPointLookup::Cell(p->X), cy = TPointLookup::Cell(p->Y);
    int32_t best = -1;
    double bestDist = 0;
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy) {
            const int32_t k = CellIndex({cx + dx, cy + dy});
            if (k < 0) continue;
            for (int32_t n = Start[static_cast<size_t>(k)]; n < Start[static_cast<size_t>(k) + 1]; ++n) {
                const int32_t i = Items[static_cast<size_t>(n)];
                const TMapPoint* q = Points[static_cast<size_t>(i)];
                if (!q || q == p) continue;
                const double d = PtDist({q->X, q->Y}, {p->X, p->Y});
                // The neighbouring cells reach farther than the tolerance, so the true distance
                // still has to be checked.
                if (d <= Coincide && (best < 0 || better(d, i, bestDist, best))) {
                    best = i;
                    bestDist = d;
                }
            }
        }
    return best < 0 ? nullptr : Points[static_cast<size_t>(best)];
}

TMapPoint* TCoincidenceGrid::Earliest(const TMapPoint* p) const {
    return Find(p, [](double, int32_t i, double, int32_t best) { return i < best; });
}

// The tie needs the index, because cells are visited in grid order, not document order.
TMapPoint* TCoincidenceGrid::Nearest(const TMapPoint* p) const {
    return Find(p, [](double d, int32_t i, double bestDist, int32_t best) {
        return d < bestDist || (d == bestDist && i < best);
    });
}

// Finds the cell from p's present coordinates, so call it before p is moved or deleted. The slot
// is only emptied: erasing it would shift the indexes held in Items.
void TCoincidenceGrid::Forget(const TMapPoint* p) {
    const int32_t k = CellIndex({TPointLookup::Cell(p->X), TPointLookup::Cell(p->Y)});
    if (k < 0) return;
    for (int32_t n = Start[static_cast<size_t>(k)]; n < Start[static_cast<size_t>(k) + 1]; ++n)
        if (Points[static_cast<size_t>(Items[static_cast<size_t>(n)])] == p)
            Points[static_cast<size_t>(Items[static_cast<size_t>(n)])] = nullptr;
}

namespace {
// Keep is the older point, Drop the new one. A pair's index in the list is its turn in the
// merging, and upto is compared with it.
struct TMergePair {
    TMapPoint* Keep;
    TMapPoint* Drop;
};

void AddPairsOf(const TIdArray& ids, const std::unordered_map<int32_t, size_t>& pairOf,
                std::vector<size_t>& found) {
    for (int32_t id : ids)
        if (auto it = pairOf.find(id); it != pairOf.end()) found.push_back(it->second);
}

// The pairs whose dropped point an object names, in pair order.
std::vector<size_t> PairsOf(const TMapObject* o, const std::unordered_map<int32_t, size_t>& pairOf) {
    std::vector<size_t> found;
    if (auto* poly = dynamic_cast<const TPolyEnt*>(o))
        for (const TIdArray& ring : poly->Rings) AddPairsOf(ring, pairOf, found);
    else if (auto* arc = dynamic_cast<const TArcEnt*>(o))
        AddPairsOf(arc->Pts, pairOf, found);
    else if (auto* tin = dynamic_cast<const TTinEnt*>(o))
        AddPairsOf(tin->PointIds(), pairOf, found);
    // Ring order need not be pair order, and the users of this list stop at the first index that
    // reaches upto. A point held by several rings would otherwise appear more than once.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

// Merges the pairs before `upto` into the object's rings one by one, as TMapDoc::MergePoints does;
// the index of the first pair that would leave a ring invalid, or upto.
size_t MergeIntoRings(std::vector<TIdArray>& rings, bool closed, const std::vector<size_t>& pairs,
                      const std::vector<TMergePair>& merges, size_t upto) {
    for (size_t i : pairs) {
        if (i >= upto) break;
        const int32_t d = merges[i].Drop->Id, k = merges[i].Keep->Id;
        // Built aside and taken over only when all rings are valid, so a refused pair leaves no
        // ring half changed.
        std::vector<TIdArray> next;
        next.reserve(rings.size());
        for (const TIdArray& ring : rings) {
            TIdArray r = ring;
            std::replace(r.begin(), r.end(), d, k);
            r = NormalizeRing(r, closed);
            if (!RingIsValid(r, closed)) return i;
            next.push_back(std::move(r));
        }
        rings = std::move(next);
    }
    return upto;
}

// The first pair that would give an open arc both ends on one point, or upto.
size_t FirstArcConflict(TIdArray pts, const std::vector<size_t>& pairs, const std::vector<TMergePair>& merges,
                        size_t upto) {
    for (size_t i : pairs) {
        if (i >= upto) break;
        const int32_t d = merges[i].Drop->Id, k = merges[i].Keep->Id;
        if (std::find(pts.begin(), pts.end(), k) != pts.end()) return i;
        std::replace(pts.begin(), pts.end(), d, k);
    }
    return upto;
}
} // namespace

bool MergeCoincidentPoints(TMapDoc& doc, const TIdArray& newIds, TMapObject*& conflict) {
    conflict = nullptr;
    if (newIds.empty()) return true;
    // New points are kept out of the grid, so two of them close together are not merged with each
    // other, though both may go into the same older point.
    const std::unordered_set<int32_t> fresh(newIds.begin(), newIds.end());
    const TCoincidenceGrid grid(doc, fresh, newIds);
    // Only older points absorb, and an older point is never absorbed itself, so every pair can be
    // found before any is merged.
    std::vector<TMergePair> merges;
    std::unordered_map<int32_t, size_t> pairOf;
    for (int32_t id : newIds) {
        TMapPoint* p = doc.FindPointById(id);
        // Unknown ids and ids listed twice are passed over.
        if (!p || pairOf.count(id)) continue;
        if (TMapPoint* older = grid.Earliest(p)) {
            pairOf[id] = merges.size();
            merges.push_back({older, p});
        }
    }
    if (merges.empty()) return true;

    // 1. The first pair that one of the objects refuses, and that object (the earliest in the list).
    size_t upto = merges.size();
    // upto only shrinks, so later objects are tested just against the pairs still standing. If one
    // object refuses pair 3 and a later one pair 1, the later one becomes the conflict and only
    // pair 0 is merged. On the same pair the earlier object stays.
    for (const auto& o : doc.Objects) {
        size_t refused = upto;
        if (auto* arc = dynamic_cast<TArcEnt*>(o.get())) {
            // A circle is not asked, and neither is a TIN below: they never refuse a pair.
            if (!arc->IsCircle()) refused = FirstArcConflict(arc->Pts, PairsOf(arc, pairOf), merges, upto);
        } else if (auto* poly = dynamic_cast<TPolyEnt*>(o.get())) {
            if (const std::vector<size_t> pairs = PairsOf(poly, pairOf); !pairs.empty()) {
                std::vector<TIdArray> rings = poly->Rings;
                refused = MergeIntoRings(rings, poly->IsPolygon(), pairs, merges, upto);
            }
        }
        if (refused < upto) {
            upto = refused;
            conflict = o.get();
        }
    }

    // 2. The pairs before it are merged.
    for (size_t i = 0; i < upto; ++i) doc.ObjectGeometryChanged(merges[i].Drop);
    for (const auto& o : doc.Objects) {
        if (auto* arc = dynamic_cast<TArcEnt*>(o.get())) {
            for (size_t i : PairsOf(arc, pairOf))
                if (i < upto) arc->ReplacePoint(merges[i].Drop->Id, merges[i].Keep->Id);
        } else if (auto* poly = dynamic_cast<TPolyEnt*>(o.get())) {
            const std::vector<size_t> pairs = PairsOf(poly, pairOf);
            // The result can be ignored: the first pass has already run these same pairs on a copy
            // without a refusal.
            if (!pairs.empty()) MergeIntoRings(poly->Rings, poly->IsPolygon(), pairs, merges, upto);
        } else if (auto* tin = dynamic_cast<TTinEnt*>(o.get())) {
            for (size_t i : PairsOf(tin, pairOf))
                if (i < upto) tin->ReplacePoint(merges[i].Drop->Id, merges[i].Keep->Id);
        }
    }
    TIdArray dropped;
    for (size_t i = 0; i < upto; ++i) {
        // The older point takes over the selection, which would otherwise vanish with the dropped
        // one.
        if (merges[i].Drop->Selected) merges[i].Keep->SetSelected(true);
        dropped.push_back(merges[i].Drop->Id);
    }
    // Must come last: the dropped points count as unused only once no object names them, and the
    // loops above still read them through merges.
    doc.RemoveUnusedPoints(dropped);
    return upto == merges.size();
}
