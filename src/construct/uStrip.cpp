/*
 * Builds buffer-zone polygons around lines, points and polygons, and parallels of closed rings.
 * BuildStripPolygons has ItemRings make raw rings for each item, with the clipping engine's offset
 * or, for flat-ended lines, from the two sides OffsetLineSide computes; these may overlap or cross
 * themselves. UnionToStripPolys unites them on the integer grid, and TakeOuter turns the result
 * tree back into polygons in metres. The union fills positive winding, so ring direction carries
 * meaning: outer rings must reach it positive and holes negative. OffsetPolygonRing sends its
 * parallel through the same union, then drops loops that lie too close.
 */
#include "construct/uStrip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace {

constexpr double MiterLimit = 2.0;
constexpr double ArcTolerance = 0.005; // m, also the densification of point circles
constexpr double InputDupDist = 1e-6;
constexpr double OutputDupDist = 1e-9;
constexpr double StraightAngle = 179.9999999;
constexpr double MinRingArea = 1e-6;
constexpr double SnapUnits = 2.5; // integer units: a zone vertex this close takes the input vertex
constexpr double RingSlack = 0.0001;
// A turn back as close to a full turn as a straight vertex is to no turn.
const double TurnBackSine = std::sin((180 - StraightAngle) * std::numbers::pi / 180);

TJoinType JoinOf(int32_t index) {
    return index == 1 ? jtRound : index == 2 ? jtSquare : jtMiter;
}

// Coincident points give a zero vector instead of a division by zero; the normal made from it is
// zero too.
TPt Unit(TPt a, TPt b) {
    const double len = PtDist(a, b);
    return len > 0 ? (b - a) * (1.0 / len) : TPt{};
}

TPt LeftNormal(TPt d) {
    return {-d.Y, d.X};
}

// Whether the line runs straight back at b. There the sine of the turn is rounding noise, so it
// counts as a turn back below a fixed angle or below what the coordinates' rounding can bend the
// legs by, whichever is larger: short legs far from the origin bend more.
bool TurnsBack(TPt a, TPt b, TPt c, TPt d0, TPt d1) {
    // Negated so that NaN leaves here too. A zero-length leg has a dot product of 0 and so returns
    // before the division by l0 * l1.
    if (!(Dot(d0, d1) < 0)) return false;
    const double l0 = PtDist(a, b), l1 = PtDist(b, c);
    const double rounding = RoundingReach({a, b, c}) * (l0 + l1) / (l0 * l1);
    return std::fabs(Cross(d0, d1)) <= std::max(TurnBackSine, rounding);
}

// Compares with the last kept point only: in a run of close points the first one stays.
void AppendApart(TPtArray& out, TPt p, double dist) {
    if (out.empty() || PtDist(out.back(), p) >= dist) out.push_back(p);
}

TPtArray WithoutDuplicates(const TPtArray& pts, double dist, bool closed) {
    TPtArray r;
    for (TPt p : pts) AppendApart(r, p, dist);
    if (closed && r.size() > 1 && PtDist(r.back(), r.front()) < dist) r.pop_back();
    return r;
}

// The input vertices on a grid of cells a little wider than the snap distance, so that a zone
// vertex looks at its own cell and the eight around it.
class TSnapGrid {
public:
    explicit TSnapGrid(const TStripLines& rings) {
        for (const TPtArray& r : rings)
            for (TPt p : r) Cells[Key(Cell(p.X * ClipScale), Cell(p.Y * ClipScale))].push_back(p);
    }
    // Back to metres, preferring the nearest ring vertex. The test is strict: at exactly 2.5 units
    // the plain conversion stands.
    TPt Back(const Point64& q) const {
        const TPt plain{double(q.x) / ClipScale, double(q.y) / ClipScale};
        const int64_t cx = Cell(double(q.x)), cy = Cell(double(q.y));
        double best = SnapUnits;
        TPt found = plain;
        for (int64_t i = cx - 1; i <= cx + 1; ++i)
            for (int64_t j = cy - 1; j <= cy + 1; ++j) {
                const auto it = Cells.find(Key(i, j));
                if (it == Cells.end()) continue;
                for (TPt p : it->second) {
                    const double d = std::hypot(p.X * ClipScale - double(q.x), p.Y * ClipScale - double(q.y));
                    if (d < best) {
                        best = d;
                        found = p;
                    }
                }
            }
        return found;
    }

private:
    // Cells are 5 units wide, twice the snap distance. A point at 12 lies in cell 2, and cells 1
    // to 3 span 5 to 20, which covers everything within 2.5 of it.
    static int64_t Cell(double units) { return static_cast<int64_t>(std::floor(units / (2 * SnapUnits))); }
    static uint64_t Key(int64_t x, int64_t y) {
        return (static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(y);
    }
    std::unordered_map<uint64_t, TPtArray> Cells;
};

// A tree ring back in metres; false when it is too small to keep.
bool RingBack(const Path64& path, const TSnapGrid& snap, TPtArray& ring) {
    ring.clear();
    for (const Point64& q : path) AppendApart(ring, snap.Back(q), OutputDupDist);
    if (ring.size() > 1 && PtDist(ring.back(), ring.front()) < OutputDupDist) ring.pop_back();
    return ring.size() > 2 && std::fabs(PolygonArea(ring)) >= MinRingArea;
}

void Orient(TPtArray& ring, bool clockwise) {
    if (IsClockwise(ring) != clockwise) std::reverse(ring.begin(), ring.end());
}

// The tree alternates outer rings, holes and the islands inside those holes. Each call makes one
// polygon of an outer ring and its holes, then recurses into the islands. A ring that RingBack
// rejects takes everything nested in it along.
void TakeOuter(const PolyPath64& node, const TSnapGrid& snap, int32_t sourceIndex, TStripPolyArray& result) {
    TStripPoly poly;
    poly.SourceIndex = sourceIndex;
    TPtArray ring;
    if (!RingBack(node.Polygon(), snap, ring)) return;
    Orient(ring, true);
    poly.Rings.push_back(std::move(ring));
    std::vector<const PolyPath64*> holes;
    for (size_t i = 0; i < node.Count(); ++i) {
        if (!RingBack(node.Child(i).Polygon(), snap, ring)) continue;
        Orient(ring, false);
        poly.Rings.push_back(std::move(ring));
        holes.push_back(&node.Child(i));
    }
    result.push_back(std::move(poly));
    for (const PolyPath64* hole : holes)
        for (size_t i = 0; i < hole->Count(); ++i) TakeOuter(hole->Child(i), snap, sourceIndex, result);
}

TPtArray Circle(TPt centre, double radius) {
    TPtArray c = ArcToPolyline(centre, radius, 0, 2 * std::numbers::pi, ArcTolerance);
    if (c.size() > 1) c.pop_back();
    return c;
}

TStripLines ItemRings(const TBufItem& item, const TStripParams& params, int32_t joinIndex, bool roundCaps,
                      bool inward) {
    const TPtArray& first = item.Lines.front();
    switch (item.Kind) {
    case buPolygon: {
        // Even-odd filling makes a ring inside another a hole whichever way it was drawn, so the
        // offset that follows can grow the area and shrink its holes.
        const Paths64 own = UnionEvenOdd(RingsToPaths64(item.Lines));
        return ClipperOffsetLines(own, JoinOf(joinIndex), etPolygon, inward ? -item.Width : item.Width);
    }
    case buPoint:
        return first.empty() ? TStripLines{} : TStripLines{Circle(first.front(), item.Width)};
    case buLine:
        break;
    }
    if (roundCaps) return ClipperOffsetLines({CoordsToPath64(first)}, JoinOf(joinIndex), etRound, item.Width);
    TStripParams p = params;
    p.LeftWidth = p.RightWidth = item.Width;
    TPtArray ring = LineStripPolygon(first, p);
    if (ring.empty()) return {};
    // LineStripPolygon goes forward on the left and back on the right, so a simple outline is
    // clockwise: (0,0) to (10,0) with width 1 gives (0,1), (10,1), (10,-1), (0,-1), area -20. The
    // positive-winding union would drop it unturned.
    if (Area(CoordsToPath64(ring)) < 0) std::reverse(ring.begin(), ring.end());
    return {ring};
}

} // namespace

// The paths are already in grid units but delta is in metres: 2 m becomes 20000 units, the arc
// tolerance 50.
TStripLines ClipperOffsetLines(const Paths64& paths, TJoinType joinType, TEndType endType, double delta) {
    const Paths64 out =
        InflatePaths(paths, delta * ClipScale, joinType, endType, MiterLimit, ArcTolerance * ClipScale);
    TStripLines lines;
    lines.reserve(out.size());
    for (const Path64& p : out) lines.push_back(Path64ToCoords(p, false));
    return lines;
}

// Gives one offset point per vertex, or two where a corner is cut. Neighbouring points must
// differ, since a zero-length leg has no direction; LineStripPolygon removes duplicates first.
TPtArray OffsetLineSide(const TPtArray& points, double distance, double cutAngle) {
    const size_t n = points.size();
    TPtArray out;
    if (n < 2) return out;
    const double a = distance;
    AppendApart(out, points[0] + LeftNormal(Unit(points[0], points[1])) * a, OutputDupDist);
    for (size_t j = 1; j + 1 < n; ++j) {
        const TPt d0 = Unit(points[j - 1], points[j]), d1 = Unit(points[j], points[j + 1]);
        const TPt n0 = LeftNormal(d0), n1 = LeftNormal(d1);
        // The angle between the legs, not the turn: 180 when straight, 90 at a right-angled
        // corner, 0 when turning back. The clamp keeps rounding from leaving acos's domain.
        const double theta = std::acos(std::clamp(-Dot(d0, d1), -1.0, 1.0)) * 180 / std::numbers::pi;
        const double t = Cross(d0, d1);
        const TPt p = points[j];
        if (theta > StraightAngle) {
            AppendApart(out, p + n1 * a, OutputDupDist);
            continue;
        }
        // A turn back has no inside between its legs: both sides pass round the turning point, so
        // both are outer there, with a break angle of 0, whichever way the rounding tipped t.
        const bool back = TurnsBack(points[j - 1], p, points[j + 1], d0, d1);
        // t > 0 is a left turn, whose outer side is the right one, where a is negative.
        const bool outer = back || (t > 0 && a < 0) || (t < 0 && a > 0);
        if (outer && cutAngle > (back ? 0 : theta) && std::fabs(a) > 0) {
            // w points outward along the bisector, and the cut runs across it at |a| from p; s0
            // and s1 slide along the offset lines to that cut. With p at the origin, d0 = (1,0),
            // d1 = (0,1), a = -1 and cutAngle 100, s0 is 0.414 and s1 is -0.414, giving (0.414,-1)
            // and (1,-0.414).
            TPt w = d0 - d1;
            const double wl = PtLen(w);
            w = wl < 1e-12 ? n0 : w * (1.0 / wl);
            const double s0 = (std::fabs(a) - a * Dot(n0, w)) / Dot(d0, w);
            const double s1 = (std::fabs(a) - a * Dot(n1, w)) / Dot(d1, w);
            AppendApart(out, p + n0 * a + d0 * s0, OutputDupDist);
            AppendApart(out, p + n1 * a + d1 * s1, OutputDupDist);
            continue;
        }
        if (back) { // the offset lines are parallel
            AppendApart(out, p + n1 * a, OutputDupDist);
            continue;
        }
        TPt x;
        double u = 0, v = 0;
        // Inner corners and uncut outer ones take the crossing of the two offset lines: the same
        // corner with a = 1 gives (-1,1).
        const TPt a0 = points[j - 1] + n0 * a, a1 = p + n0 * a, b0 = p + n1 * a, b1 = points[j + 1] + n1 * a;
        AppendApart(out, LineIntersection(a0, a1, b0, b1, x, u, v) ? x : p + n1 * a, OutputDupDist);
    }
    AppendApart(out, points[n - 1] + LeftNormal(Unit(points[n - 2], points[n - 1])) * a, OutputDupDist);
    return out;
}

TPtArray LineStripPolygon(const TPtArray& line, const TStripParams& params) {
    const double l = params.LeftWidth, r = params.RightWidth;
    if (!(l >= 0 && r >= 0 && l + r >= 1e-6)) return {};
    TPtArray pts = WithoutDuplicates(line, InputDupDist, false);
    if (pts.size() < 2) return {};
    if (params.Beyond) {
        const double e = (l + r) / 2;
        const size_t n = pts.size();
        const TPt first = Unit(pts[0], pts[1]), last = Unit(pts[n - 2], pts[n - 1]);
        pts[0] = pts[0] - first * e;
        pts[n - 1] = pts[n - 1] + last * e;
    }
    const TPtArray left = OffsetLineSide(pts, l, params.CutAngle);
    const TPtArray right = OffsetLineSide(pts, -r, params.CutAngle);
    TPtArray ring;
    for (TPt p : left) AppendApart(ring, p, OutputDupDist);
    for (auto it = right.rbegin(); it != right.rend(); ++it) AppendApart(ring, *it, OutputDupDist);
    if (ring.size() > 1 && PtDist(ring.back(), ring.front()) < OutputDupDist) ring.pop_back();
    if (ring.size() < 3) return {};
    return ring;
}

void UnionToStripPolys(const TStripLines& rings, int32_t sourceIndex, TStripPolyArray& result,
                       bool orientFirst) {
    // Built from the rings before they are rounded to the grid, so their unrounded coordinates can
    // come back.
    const TSnapGrid snap(rings);
    Paths64 subjects;
    for (const TPtArray& r : rings) {
        if (r.size() <= 2) continue;
        subjects.push_back(CoordsToPath64(r));
        if (orientFirst && Area(subjects.back()) < 0)
            std::reverse(subjects.back().begin(), subjects.back().end());
    }
    if (subjects.empty()) return;
    PolyTree64 tree;
    Paths64 open;
    // Positive filling keeps points with a winding above 0. A hole brings its outer ring's 1 down
    // to 0 and stays empty, unless another zone covers it.
    ClipperTreeOp(ctUnion, frPositive, subjects, false, {}, tree, open);
    for (size_t i = 0; i < tree.Count(); ++i) TakeOuter(tree.Child(i), snap, sourceIndex, result);
}

TStripPolyArray BuildStripPolygons(const TBufItemArray& items, const TStripParams& params, int32_t joinIndex,
                                   bool roundCaps, bool inward, bool merge) {
    std::vector<std::pair<int32_t, TStripLines>> groups;
    for (size_t i = 0; i < items.size(); ++i) {
        const TBufItem& item = items[i];
        if (!(item.Width > 0) || item.Lines.empty()) continue;
        TStripLines rings = ItemRings(item, params, joinIndex, roundCaps, inward);
        if (!rings.empty()) groups.emplace_back(static_cast<int32_t>(i), std::move(rings));
    }
    TStripPolyArray result;
    if (merge) {
        TStripLines all;
        for (auto& [index, rings] : groups) all.insert(all.end(), rings.begin(), rings.end());
        // A merged result names its source only when a single item yielded rings.
        UnionToStripPolys(all, groups.size() == 1 ? groups.front().first : -1, result, false);
    } else {
        for (const auto& [index, rings] : groups) UnionToStripPolys(rings, index, result, false);
    }
    return result;
}

TStripLines OffsetPolygonRing(const TPtArray& ring, double distance) {
    const TPtArray src = WithoutDuplicates(ring, InputDupDist, true);
    TStripLines result;
    if (src.size() <= 2) return result;
    TPtArray parallel = OffsetPolyline(src, true, distance);
    if (parallel.size() <= 2) return result;
    const TPt start = parallel.front();
    const bool clockwise = Area(CoordsToPath64(src)) < 0;
    // A clockwise parallel has negative winding and would vanish in the union; its direction is
    // restored below.
    if (clockwise) std::reverse(parallel.begin(), parallel.end());
    TStripPolyArray polys;
    UnionToStripPolys({parallel}, 0, polys, false);
    // The union alone keeps an inward parallel that has passed through itself: 6 m inside a 10 m
    // square the corners swap over into a 2 m square turning the same way. They lie 4 m from the
    // source, less than 5.9999, so the loop is dropped.
    const double least = std::fabs(distance) - RingSlack;
    for (TStripPoly& p : polys) {
        TPtArray outer = p.Rings.front();
        const bool apart = std::all_of(outer.begin(), outer.end(),
                                       [&](TPt v) { return DistPtPolyline(v, src, true) >= least; });
        if (!apart) continue;
        // The union starts and turns the ring as it likes; the new polygon's vertices follow the
        // source's, from the parallel of its first vertex on.
        if ((PolygonArea(outer) < 0) != clockwise) std::reverse(outer.begin(), outer.end());
        const auto first = std::min_element(outer.begin(), outer.end(), [start](TPt a, TPt b) {
            return PtDist(a, start) < PtDist(b, start);
        });
        std::rotate(outer.begin(), first, outer.end());
        result.push_back(std::move(outer));
    }
    return result;
}
