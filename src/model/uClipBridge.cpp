/*
 * Runs polygon clipping, union and offsetting on the Clipper library, with map coordinates scaled
 * by ClipScale to 64-bit integers. An engine call takes one shift from ShiftFor for all its
 * inputs, works on shifted paths inside RunEngine, which turns engine faults into EClipError, and
 * shifts the results back. Closed results arrive flat and are nested here when a tree is wanted,
 * while cut lines are taken from the engine's tree and turned to run like the input. The overlap,
 * length and many-polygon union functions build on these calls and take and give map units.
 */
#include "model/uClipBridge.h"

#include "model/uMapDoc.h"
#include "model/uText.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace cl = ClipperLib;

namespace {
const char* const MsgBadCoord = "Érvénytelen koordináta a poligonműveletben (nem szám, vagy túl nagy).";
const char* const MsgFailed = "A poligonművelet nem sikerült.";

// Beyond this the engine refuses coordinates; below LoRange it computes in plain 64-bit products
// instead of 128-bit ones, several times faster.
constexpr int64_t HiRange = cl::hiRange;
constexpr int64_t LoRange = cl::loRange;
// In map units: on the way back from the engine, neighbouring points closer than this become one.
constexpr double MinPointDist = 1e-9;

// EOV coordinates at 0.1 mm are about 6.5e9 units, beyond the engine's fast range. Moving the
// origin to the middle of the input's box is exact and keeps a district-sized job in that range.
struct TShift {
    // In engine units: subtracted on the way in and added again on the way out.
    int64_t dx = 0;
    int64_t dy = 0;
};

// Subjects and clips go in together because they must share one shift; separate shifts would move
// them against each other.
TShift ShiftFor(std::initializer_list<const Paths64*> sets) {
    int64_t minX = std::numeric_limits<int64_t>::max(), minY = minX;
    int64_t maxX = std::numeric_limits<int64_t>::min(), maxY = maxX;
    for (const Paths64* s : sets)
        for (const Path64& p : *s)
            for (const Point64& q : p) {
                minX = std::min(minX, q.x);
                maxX = std::max(maxX, q.x);
                minY = std::min(minY, q.y);
                maxY = std::max(maxY, q.y);
            }
    // With no point in any set the minimum is still above the maximum, and no shift is needed.
    if (minX > maxX) return {};
    // The limit applies to the coordinates before shifting. This also keeps differences of two
    // coordinates within 64 bits in the code that works on the results.
    if (minX < -HiRange || minY < -HiRange || maxX > HiRange || maxY > HiRange) throw EClipError(MsgBadCoord);
    if (minX >= -LoRange && minY >= -LoRange && maxX <= LoRange && maxY <= LoRange) return {};
    // Any integer shift is exact, so the middle need not be. With minX = 6000000000 and maxX =
    // 6600000000, dx is 6300000000 and x runs from -300000000 to 300000000 in the engine.
    return {(minX >> 1) + (maxX >> 1), (minY >> 1) + (maxY >> 1)};
}

cl::Path ToEngine(const Path64& p, TShift s) {
    cl::Path r;
    r.reserve(p.size());
    for (const Point64& q : p) r.emplace_back(q.x - s.dx, q.y - s.dy);
    return r;
}

cl::Paths ToEngine(const Paths64& ps, TShift s) {
    cl::Paths r;
    r.reserve(ps.size());
    for (const Path64& p : ps) r.push_back(ToEngine(p, s));
    return r;
}

Path64 FromEngine(const cl::Path& p, TShift s) {
    Path64 r;
    r.reserve(p.size());
    for (const cl::IntPoint& q : p) r.push_back({q.X + s.dx, q.Y + s.dy});
    return r;
}

// A switch and not a cast, so the numeric order of the two enumerations need not agree. The return
// after the switch serves values outside the enumeration; the three functions below follow the
// same pattern.
cl::ClipType EngineClip(TClipType t) {
    switch (t) {
    case ctIntersection:
        return cl::ctIntersection;
    case ctUnion:
        return cl::ctUnion;
    case ctDifference:
        return cl::ctDifference;
    case ctXor:
        return cl::ctXor;
    }
    return cl::ctIntersection;
}

cl::PolyFillType EngineFill(TFillRule f) {
    switch (f) {
    case frEvenOdd:
        return cl::pftEvenOdd;
    case frNonZero:
        return cl::pftNonZero;
    case frPositive:
        return cl::pftPositive;
    case frNegative:
        return cl::pftNegative;
    }
    return cl::pftEvenOdd;
}

cl::JoinType EngineJoin(TJoinType j) {
    switch (j) {
    case jtMiter:
        return cl::jtMiter;
    case jtRound:
        return cl::jtRound;
    case jtSquare:
        return cl::jtSquare;
    }
    return cl::jtMiter;
}

// etPolygon offsets the filled area, etJoined takes the ring as a closed line and gives a band
// along it, and the other three leave the ends open and differ in their caps.
cl::EndType EngineEnd(TEndType e) {
    switch (e) {
    case etPolygon:
        return cl::etClosedPolygon;
    case etJoined:
        return cl::etClosedLine;
    case etButt:
        return cl::etOpenButt;
    case etSquare:
        return cl::etOpenSquare;
    case etRound:
        return cl::etOpenRound;
    }
    return cl::etClosedPolygon;
}

// The engine reports range faults by exception and internal faults by a false result.
template <class F> void RunEngine(F f) {
    // The callable must return whether the engine succeeded; for engine calls without such an
    // answer it returns true. Exceptions other than the engine's own pass through unchanged.
    bool ok = false;
    try {
        ok = f();
    } catch (const cl::clipperException&) {
        throw EClipError(MsgBadCoord);
    }
    if (!ok) throw EClipError(MsgFailed);
}

void FillEngine(cl::Clipper& c, const Paths64& subjects, bool subjectsOpen, const Paths64& clips, TShift s) {
    // Keeps vertices that lie on a straight edge, such as (5,0) between (0,0) and (10,0). It has
    // to be set before AddPaths, which already drops such points while it builds its edges.
    c.PreserveCollinear(true);
    RunEngine([&] {
        c.AddPaths(ToEngine(subjects, s), cl::ptSubject, !subjectsOpen);
        if (!clips.empty()) c.AddPaths(ToEngine(clips, s), cl::ptClip, true);
        // The result of AddPaths is left out on purpose: it is false when no path was usable, and
        // degenerate input should lead to an empty answer, not to an error.
        return true;
    });
}

// Squared distance from a point to a segment. For the segment (0,0)-(10,0), the point (5,3) gives
// t = 0.5 and 9, while (13,4) gives t = 1.3, clamped to 1, and 9 + 16 = 25. A segment of zero
// length counts as the point a.
double SegDist2(double px, double py, double ax, double ay, double bx, double by) {
    const double vx = bx - ax, vy = by - ay;
    const double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? ((px - ax) * vx + (py - ay) * vy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const double dx = px - (ax + t * vx), dy = py - (ay + t * vy);
    return dx * dx + dy * dy;
}

// The engine hands cut lines back in either direction. A piece of a line runs the way the line
// does: its first proper segment is compared with the nearest segment of the input lines.
void OrientLikeInput(Path64& out, const Paths64& lines) {
    size_t k = 1;
    while (k < out.size() && out[k] == out[k - 1]) ++k;
    // The points all coincide or there are fewer than two, so there is no direction to correct.
    if (k >= out.size()) return;
    const Point64 a = out[k - 1], b = out[k];
    // The middle of the piece is measured, because its ends may lie on a vertex shared by two
    // input segments that run in different directions.
    double best = std::numeric_limits<double>::max();
    bool reverse = false;
    for (const Path64& line : lines)
        for (size_t i = 1; i < line.size(); ++i) {
            const Point64 p = line[i - 1], q = line[i];
            // Relative to p, so that the doubles stay small and exact at map coordinates.
            const double mx = double(a.x - p.x) + double(b.x - a.x) / 2;
            const double my = double(a.y - p.y) + double(b.y - a.y) / 2;
            const double d = SegDist2(mx, my, 0, 0, double(q.x - p.x), double(q.y - p.y));
            if (d < best) {
                best = d;
                // A negative dot product means opposite directions. For the input (0,0) to (10,0)
                // and the piece (8,0) to (2,0) it is -6 * 10 = -60, so the piece is turned to run
                // from 2 to 8. On equal distances the first segment found decides.
                reverse = double(b.x - a.x) * double(q.x - p.x) + double(b.y - a.y) * double(q.y - p.y) < 0;
            }
        }
    if (reverse) std::reverse(out.begin(), out.end());
}

void CopyTree(const cl::PolyNode& from, PolyPath64& to, TShift s, const Paths64& openInputs,
              Paths64& openSolution) {
    for (const cl::PolyNode* child : from.Childs) {
        // Open paths go to the separate list and get no node in the tree. They are shifted back
        // first, because openInputs holds unshifted coordinates.
        if (child->IsOpen()) {
            Path64 p = FromEngine(child->Contour, s);
            OrientLikeInput(p, openInputs);
            openSolution.push_back(std::move(p));
            continue;
        }
        // Recursing into the reference from AddChild works because each node is a heap object of
        // its own and does not move when its parent gains more children.
        CopyTree(*child, to.AddChild(FromEngine(child->Contour, s)), s, openInputs, openSolution);
    }
}

// 1 inside, 0 outside, -1 on the boundary; exact on integers.
int PointInPath(Point64 pt, const Path64& path) {
    const size_t n = path.size();
    if (n < 3) return 0;
    int result = 0;
    Point64 ip = path[0];
    // The loop runs to n inclusive so that the closing edge back to path[0] is tested as well.
    for (size_t i = 1; i <= n; ++i) {
        const Point64 next = i == n ? path[0] : path[i];
        // On the boundary if pt is the edge's end point, or if the edge is horizontal at the
        // height of pt and its ends lie on either side of it.
        if (next.y == pt.y && (next.x == pt.x || (ip.y == pt.y && ((next.x > pt.x) == (ip.x < pt.x)))))
            return -1;
        // An edge counts when exactly one of its ends has a smaller y than pt. A vertex at the
        // height of pt is thus counted once where the ring passes through and twice or not at all
        // where it turns back.
        if ((ip.y < pt.y) != (next.y < pt.y)) {
            const auto side = [&] {
                // The factors can be nearly 64 bits wide, so their product needs 128 bits to stay
                // exact.
                return __int128(ip.x - pt.x) * (next.y - pt.y) - __int128(next.x - pt.x) * (ip.y - pt.y);
            };
            // The ray runs towards larger x. An edge wholly to the right crosses it for certain,
            // one wholly to the left does not, and the cross product is needed only for the rest.
            if (ip.x >= pt.x) {
                if (next.x > pt.x)
                    result = 1 - result;
                else {
                    const __int128 d = side();
                    if (d == 0) return -1;
                    if ((d > 0) == (next.y > ip.y)) result = 1 - result;
                }
            } else if (next.x > pt.x) {
                const __int128 d = side();
                if (d == 0) return -1;
                // For pt (0,0) and the edge (-1,-1) to (3,1), d = -1 * 1 - 3 * -1 = 2. It is
                // positive and the edge runs towards larger y, so the crossing, at x = 1, lies to
                // the right and the result flips.
                if ((d > 0) == (next.y > ip.y)) result = 1 - result;
            }
        }
        ip = next;
    }
    return result;
}

// Result rings never cross, so the first vertex off the other ring's boundary decides.
bool RingInside(const Path64& inner, const Path64& outer) {
    for (const Point64& p : inner) {
        const int r = PointInPath(p, outer);
        if (r >= 0) return r == 1;
    }
    // Reached when every vertex lies on the outer ring, as with (2,0), (4,2), (2,4), (0,2) in the
    // square from 0 to 4. The middle of the first edge, (3,1), is inside and decides.
    for (size_t i = 0; i < inner.size(); ++i) {
        const Point64 a = inner[i], b = inner[(i + 1) % inner.size()];
        const int r = PointInPath({a.x + (b.x - a.x) / 2, a.y + (b.y - a.y) / 2}, outer);
        if (r >= 0) return r == 1;
    }
    // Vertices and edge middles all lie on the boundary, so the rings are not nested. An empty
    // inner ring also ends here.
    return false;
}

// Touching sides still count as inside. This cheap test spares most distant pairs the walk round
// the ring.
bool BoxInside(const Rect64& in, const Rect64& out) {
    return in.left >= out.left && in.right <= out.right && in.top >= out.top && in.bottom <= out.bottom;
}

// The engine's own tree building slows down with the square of its intermediate rings (minutes for
// a union of ten thousand parcels), so closed results come flat and are nested here: each ring's
// parent is the smallest larger ring that holds it. Children come largest first.
void NestRings(Paths64 rings, PolyPath64& root) {
    const size_t n = rings.size();
    std::vector<double> area(n);
    std::vector<Rect64> box(n);
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) {
        // Holes have a negative area, so the absolute value is what orders rings by size.
        area[i] = std::fabs(Area(rings[i]));
        box[i] = {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(),
                  std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()};
        for (const Point64& q : rings[i])
            box[i] = {std::min(box[i].left, q.x), std::min(box[i].top, q.y), std::max(box[i].right, q.x),
                      std::max(box[i].bottom, q.y)};
        order[i] = i;
    }
    // Largest first means that any possible parent already has its node when a ring is placed.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return area[a] > area[b]; });
    std::vector<PolyPath64*> node(n, nullptr);
    for (size_t k = 0; k < n; ++k) {
        const size_t i = order[k];
        PolyPath64* parent = &root;
        // Candidates come in falling size, so a later hit with a smaller area lies deeper. With
        // nested rings of area 100, 40 and 10, the last one takes 100 first and then 40 as its
        // parent.
        double parentArea = std::numeric_limits<double>::max();
        for (size_t m = 0; m < k; ++m) {
            const size_t j = order[m];
            if (area[j] < parentArea && BoxInside(box[i], box[j]) &&
                RingInside(rings[i], node[j]->Polygon())) {
                parent = node[j];
                parentArea = area[j];
            }
        }
        node[i] = &parent->AddChild(std::move(rings[i]));
    }
}

// The path holding the lowest point (largest y, then smallest x) decides the orientation of a
// polygon offset's input, as the offsetter itself decides it.
bool LowestPathIsNegative(const Paths64& paths) {
    const Path64* lowest = nullptr;
    Point64 bot{};
    for (const Path64& p : paths) {
        // Paths with fewer than three points have no orientation and are passed over. If none is
        // left, the answer is false.
        if (p.size() < 3) continue;
        for (const Point64& q : p)
            if (!lowest || q.y > bot.y || (q.y == bot.y && q.x < bot.x)) {
                lowest = &p;
                bot = q;
            }
    }
    return lowest && Area(*lowest) < 0;
}
} // namespace

// Tree nodes

bool PolyPath64::IsHole() const {
    // Counts the levels between this node and the root: children of the root are outer rings,
    // their children holes, and the children of those are islands again. The root itself is not a
    // hole.
    bool hole = false;
    for (const PolyPath64* p = FParent; p && p->FParent; p = p->FParent) hole = !hole;
    return FParent && hole;
}

double PolyPath64::Area() const {
    return ::Area(FPolygon);
}

// The reference stays valid while more children are added, since the list holds pointers to the
// nodes. CopyTree and NestRings depend on that.
PolyPath64& PolyPath64::AddChild(Path64 path) {
    auto child = std::make_unique<PolyPath64>();
    child->FParent = this;
    child->FPolygon = std::move(path);
    FChilds.push_back(std::move(child));
    return *FChilds.back();
}

// Conversions

Point64 CoordToPoint64(TPt p) {
    const double x = p.X * ClipScale, y = p.Y * ClipScale;
    // The comparison is written in the negative so that NaN, which fails every comparison, is
    // refused along with values that are too large.
    if (!(std::fabs(x) <= double(HiRange)) || !(std::fabs(y) <= double(HiRange)))
        throw EClipError(MsgBadCoord);
    return {RoundHalfEven(x), RoundHalfEven(y)};
}

Path64 CoordsToPath64(const TPtArray& points) {
    Path64 r;
    r.reserve(points.size());
    for (TPt p : points) r.push_back(CoordToPoint64(p));
    return r;
}

// Points that follow each other at the same place are merged, and a closed path loses a last point
// that repeats the first. The result can have fewer than three points, or none.
TPtArray Path64ToCoords(const Path64& path, bool closed) {
    TPtArray r;
    r.reserve(path.size());
    for (const Point64& q : path) {
        const TPt p{double(q.x) / ClipScale, double(q.y) / ClipScale};
        if (!r.empty() && PtDist(p, r.back()) < MinPointDist) continue;
        r.push_back(p);
    }
    if (closed && r.size() > 1 && PtDist(r.back(), r.front()) < MinPointDist) r.pop_back();
    return r;
}

TPtArray ReversePoints(const TPtArray& points) {
    return TPtArray(points.rbegin(), points.rend());
}

Paths64 RingsToPaths64(const TPtRings& rings) {
    Paths64 r;
    r.reserve(rings.size());
    for (const TPtArray& ring : rings) r.push_back(CoordsToPath64(ring));
    return r;
}

TPtRings Paths64ToRings(const Paths64& paths) {
    TPtRings r;
    r.reserve(paths.size());
    for (const Path64& p : paths) r.push_back(Path64ToCoords(p, true));
    return r;
}

// On false the paths are empty and isOpen is false, so nothing is left from an earlier call. A
// null object is answered with false too.
bool ObjectToPaths64(const TMapDoc& doc, const TMapObject* obj, Paths64& paths, bool& isOpen) {
    paths.clear();
    isOpen = false;
    if (const auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        // A polygon gives all its rings, holes included, in one set. Their role comes from the
        // fill rule of the later operation, not from their order here.
        if (poly->Kind == okPolygon) {
            for (size_t r = 0; r < poly->Rings.size(); ++r)
                paths.push_back(CoordsToPath64(doc.RingCoords(poly, int32_t(r))));
            return true;
        }
        if (poly->Kind == okPolyline) {
            // A polyline has its points in ring 0 and is passed on as a line, not as an area.
            paths.push_back(CoordsToPath64(doc.RingCoords(poly, 0)));
            isOpen = true;
            return true;
        }
        return false;
    }
    if (const auto* arc = dynamic_cast<const TArcEnt*>(obj)) {
        paths.push_back(CoordsToPath64(doc.ArcPoints(arc, 0.001)));
        // A full circle is a closed area; any other arc is an open line.
        isOpen = !arc->IsCircle();
        return true;
    }
    return false;
}

// Measures

double Area(const Path64& path) {
    if (path.size() < 3) return 0;
    // Relative to the first vertex: map coordinates in units would lose the small area's digits.
    const Point64 o = path.front();
    double a = 0;
    // The shoelace sum, with j one vertex behind i so that the closing edge comes first. (0,0),
    // (4,0), (4,3) add up to 12 and give 6; the same ring in reverse gives -6.
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
        const double xj = double(path[j].x - o.x), yj = double(path[j].y - o.y);
        const double xi = double(path[i].x - o.x), yi = double(path[i].y - o.y);
        a += xj * yi - xi * yj;
    }
    return a / 2;
}

// The sum is signed: an outer ring of 100 and a hole of -20 give 80. This holds for engine
// results, whose holes run against their outer rings, but not for raw rings of arbitrary
// direction.
double Area(const Paths64& paths) {
    double a = 0;
    for (const Path64& p : paths) a += Area(p);
    return a;
}

// Without any point the box comes back inverted, with left greater than right, so a caller that
// needs a real box must pass at least one point.
Rect64 GetBounds(const Paths64& paths) {
    Rect64 r{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(),
             std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()};
    for (const Path64& p : paths)
        for (const Point64& q : p) {
            r.left = std::min(r.left, q.x);
            r.right = std::max(r.right, q.x);
            r.top = std::min(r.top, q.y);
            r.bottom = std::max(r.bottom, q.y);
        }
    return r;
}

// Boxes that merely touch count as overlapping. UnionCascade needs this, because parcels with a
// common border must still go through the engine to lose it.
bool BoxesOverlap64(const Rect64& a, const Rect64& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Engine calls

void ClipperBooleanOp(Paths64& solution, TClipType clipType, TFillRule fillRule, const Paths64& subjects,
                      const Paths64& clips) {
    // The solution is emptied before the inputs are read, so it must not be the same object as
    // subjects or clips. After an exception it is left empty.
    solution.clear();
    const TShift s = ShiftFor({&subjects, &clips});
    cl::Clipper c;
    FillEngine(c, subjects, false, clips, s);
    cl::Paths out;
    RunEngine(
        [&] { return c.Execute(EngineClip(clipType), out, EngineFill(fillRule), EngineFill(fillRule)); });
    solution.reserve(out.size());
    for (const cl::Path& p : out) solution.push_back(FromEngine(p, s));
}

void ClipperTreeOp(TClipType clipType, TFillRule fillRule, const Paths64& subjects, bool subjectsOpen,
                   const Paths64& clips, PolyTree64& tree, Paths64& openSolution) {
    tree.Clear();
    openSolution.clear();
    if (!subjectsOpen) {
        Paths64 flat;
        ClipperBooleanOp(flat, clipType, fillRule, subjects, clips);
        // The flat result loses the nesting, and NestRings restores it from the geometry.
        NestRings(std::move(flat), tree);
        return;
    }
    // Lines come back only through the engine's tree, which stays small with line subjects.
    const TShift s = ShiftFor({&subjects, &clips});
    cl::Clipper c;
    FillEngine(c, subjects, subjectsOpen, clips, s);
    cl::PolyTree out;
    RunEngine(
        [&] { return c.Execute(EngineClip(clipType), out, EngineFill(fillRule), EngineFill(fillRule)); });
    // Line pieces go to openSolution and closed rings, if there are any, into the tree. The
    // unshifted subjects serve as the reference for the direction of the lines.
    CopyTree(out, tree, s, subjects, openSolution);
}

// Brings one polygon's rings into a standard form: a ring within a ring becomes a hole whatever
// its direction. A square of area 100 with one of 16 inside, both counter-clockwise, comes back
// with a signed area of 84.
Paths64 UnionEvenOdd(const Paths64& paths) {
    Paths64 r;
    ClipperBooleanOp(r, ctUnion, frEvenOdd, paths, {});
    return r;
}

Paths64 AppendPaths(const Paths64& a, const Paths64& b) {
    Paths64 r;
    r.reserve(a.size() + b.size());
    r.insert(r.end(), a.begin(), a.end());
    r.insert(r.end(), b.begin(), b.end());
    return r;
}

Paths64 InflatePaths(const Paths64& paths, double delta, TJoinType joinType, TEndType endType,
                     double miterLimit, double arcTolerance) {
    // delta and arcTolerance are in engine units here. For etPolygon a positive delta grows the
    // area and a negative one shrinks it.
    const TShift s = ShiftFor({&paths});
    cl::ClipperOffset co(miterLimit, arcTolerance);
    cl::Paths out;
    RunEngine([&] {
        co.AddPaths(ToEngine(paths, s), EngineJoin(joinType), EngineEnd(endType));
        // Execute of the offsetter returns nothing, so reaching the next line counts as success.
        co.Execute(out, delta);
        return true;
    });
    // The offsetter always answers with positive outer rings; a clockwise input keeps its
    // orientation here.
    const bool reverse = endType == etPolygon && LowestPathIsNegative(paths);
    Paths64 r;
    r.reserve(out.size());
    for (const cl::Path& p : out) {
        r.push_back(FromEngine(p, s));
        // Reversing every ring alike keeps the holes opposite to their outer rings.
        if (reverse) std::reverse(r.back().begin(), r.back().end());
    }
    return r;
}

void ClipperBooleanOp(TPtRings& solution, TClipType clipType, TFillRule fillRule, const TPtRings& subjects,
                      const TPtRings& clips) {
    // The result is built in a local and assigned at the end, so here the solution may be the same
    // object as an input and keeps its old content if the engine throws.
    Paths64 out;
    ClipperBooleanOp(out, clipType, fillRule, RingsToPaths64(subjects), RingsToPaths64(clips));
    solution = Paths64ToRings(out);
}

TPtRings InflatePaths(const TPtRings& paths, double delta, TJoinType joinType, TEndType endType,
                      double miterLimit, double arcTolerance) {
    // delta and arcTolerance are lengths and are scaled; miterLimit is a ratio and is passed on
    // unchanged.
    return Paths64ToRings(InflatePaths(RingsToPaths64(paths), delta * ClipScale, joinType, endType,
                                       miterLimit, arcTolerance * ClipScale));
}

// Shared geometry operations

namespace {
// The position of (x, y) along a Hilbert curve over a 2^16 grid: neighbours on the curve are
// neighbours in the plane, so runs of the order are compact groups.
uint64_t HilbertKey(uint32_t x, uint32_t y) {
    uint64_t d = 0;
    for (uint32_t s = 1u << 15; s > 0; s >>= 1) {
        const uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
        // The quadrants are numbered along the curve: (0,0) is 0, (0,1) is 1, (1,1) is 2 and (1,0)
        // is 3. Each is worth s * s cells, so x = 32768, y = 0 adds 3 * 2^30 in the first step.
        d += uint64_t(s) * s * ((3 * rx) ^ ry);
        if (ry == 0) {
            // Mirroring and swapping turn the lower quadrants so that the curve in one ends next
            // to where the next begins. The masks drop the bits already used, which keeps the
            // subtraction from going below zero.
            if (rx == 1) {
                x = s - 1 - (x & (s - 1));
                y = s - 1 - (y & (s - 1));
            }
            std::swap(x, y);
        }
    }
    return d;
}

struct TUnionPart {
    // Box must be the bounds of Paths, since the cascade decides by the boxes alone whether two
    // parts can be joined without the engine.
    Paths64 Paths;
    Rect64 Box;
    bool Merged = false; // the paths are an engine union's answer
};

// Parts lo .. hi - 1 in spatial order, united in halves: each engine call sees two neighbouring,
// already united regions, so its cost follows their outlines and not the whole input's.
TUnionPart UnionCascade(std::vector<TUnionPart>& parts, size_t lo, size_t hi) {
    // The range must not be empty. The part is moved out, so the caller's vector is used up by the
    // call.
    if (hi - lo == 1) return std::move(parts[lo]);
    // With five parts the halves are 0-1 and 2-4. The recursion depth grows with the logarithm of
    // the count.
    const size_t mid = lo + (hi - lo) / 2;
    TUnionPart a = UnionCascade(parts, lo, mid), b = UnionCascade(parts, mid, hi);
    if (a.Paths.empty()) return b;
    if (b.Paths.empty()) return a;
    TUnionPart r;
    r.Box = {std::min(a.Box.left, b.Box.left), std::min(a.Box.top, b.Box.top),
             std::max(a.Box.right, b.Box.right), std::max(a.Box.bottom, b.Box.bottom)};
    if (!BoxesOverlap64(a.Box, b.Box)) {
        // Apart: nothing to unite; the answer is both.
        r.Paths = std::move(a.Paths);
        r.Paths.insert(r.Paths.end(), std::make_move_iterator(b.Paths.begin()),
                       std::make_move_iterator(b.Paths.end()));
        // The joined result counts as merged only if both halves came from an engine union.
        // Otherwise the caller passes the whole once more.
        r.Merged = a.Merged && b.Merged;
        return r;
    }
    // The non-zero rule fills the overlap of two parts, where the winding is 2; even-odd would cut
    // it out. Holes survive because they run against their outer rings.
    ClipperBooleanOp(r.Paths, ctUnion, frNonZero, AppendPaths(a.Paths, b.Paths), {});
    r.Merged = true;
    return r;
}
} // namespace

TPtRings UnionPolygonRings(const std::vector<TPtRings>& polygons) {
    std::vector<TUnionPart> parts;
    parts.reserve(polygons.size());
    Rect64 all{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max(),
               std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::min()};
    for (const TPtRings& rings : polygons) {
        // A polygon without rings adds nothing (the engine would refuse the empty call).
        if (rings.empty()) continue;
        TUnionPart part;
        // Each polygon is normalised by itself first. If all raw rings went in together under
        // even-odd, overlapping polygons would cancel each other.
        part.Paths = UnionEvenOdd(RingsToPaths64(rings));
        // A polygon without area leaves no rings and drops out here, so the parts given to the
        // cascade are not empty.
        if (part.Paths.empty()) continue;
        part.Box = GetBounds(part.Paths);
        all = {std::min(all.left, part.Box.left), std::min(all.top, part.Box.top),
               std::max(all.right, part.Box.right), std::max(all.bottom, part.Box.bottom)};
        parts.push_back(std::move(part));
    }
    if (parts.empty()) return {};
    // Spatial order of the parts' box centres, as a cascaded union groups its input.
    const double w = std::max(double(all.right - all.left), 1.0),
                 h = std::max(double(all.bottom - all.top), 1.0);
    std::vector<std::pair<uint64_t, size_t>> order(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const Rect64& b = parts[i].Box;
        // The centre is formed from distances to the corner of the common box and comes out
        // between 0 and 1. A centre of 0.5 becomes 32767 on the grid of the curve.
        const double cx = (double(b.left - all.left) + double(b.right - all.left)) / 2 / w;
        const double cy = (double(b.top - all.top) + double(b.bottom - all.top)) / 2 / h;
        order[i] = {HilbertKey(static_cast<uint32_t>(std::clamp(cx, 0.0, 1.0) * 65535),
                               static_cast<uint32_t>(std::clamp(cy, 0.0, 1.0) * 65535)),
                    i};
    }
    // Parts with the same key fall back on their index, so the order, and with it the result, does
    // not vary between runs.
    std::sort(order.begin(), order.end());
    std::vector<TUnionPart> sorted;
    sorted.reserve(parts.size());
    for (const auto& [key, i] : order) sorted.push_back(std::move(parts[i]));
    TUnionPart united = UnionCascade(sorted, 0, sorted.size());
    // Parts apart from each other, or a single one, still pass the engine once, as one union of all
    // parts would answer.
    if (!united.Merged) {
        Paths64 out;
        ClipperBooleanOp(out, ctUnion, frNonZero, united.Paths, {});
        united.Paths = std::move(out);
    }
    return Paths64ToRings(united.Paths);
}

namespace {
// The even-odd rule lets holes count as holes in both inputs, whichever way their rings run.
Paths64 IntersectRings(const TPtRings& a, const TPtRings& b) {
    Paths64 out;
    ClipperBooleanOp(out, ctIntersection, frEvenOdd, RingsToPaths64(a), RingsToPaths64(b));
    return out;
}
} // namespace

double PolygonOverlapArea(const TPtRings& ringsA, const TPtRings& ringsB) {
    if (ringsA.empty() || ringsB.empty()) return 0;
    // The area is in square engine units, so the scale is divided out twice.
    return std::fabs(Area(IntersectRings(ringsA, ringsB))) / (ClipScale * ClipScale);
}

bool PolygonsOverlap(const TPtRings& ringsA, const TPtRings& ringsB) {
    if (ringsA.empty() || ringsB.empty()) return false;
    // A common border has no area, so neighbours that merely touch do not overlap. A piece must
    // exceed one square engine unit to count, and the first such piece ends the search.
    for (const Path64& p : IntersectRings(ringsA, ringsB))
        if (std::fabs(Area(p)) > 1) return true;
    return false;
}

bool RingSetsOverlap(const TPtRings& ringsA, const TPtRings& ringsB, double share) {
    const double common = PolygonOverlapArea(ringsA, ringsB);
    if (common <= 1e-8) return false;
    // The areas are taken after a union, so holes are subtracted whatever the direction of the
    // rings.
    const double a = std::fabs(Area(UnionEvenOdd(RingsToPaths64(ringsA)))) / (ClipScale * ClipScale);
    const double b = std::fabs(Area(UnionEvenOdd(RingsToPaths64(ringsB)))) / (ClipScale * ClipScale);
    // The smaller area is the measure: with areas 100 and 20 and a share of 0.5, the common part
    // must exceed 10.
    return common > share * std::min(a, b);
}

bool SubstantialOverlap(const TPtRings& ringsA, const TPtRings& ringsB, double width) {
    const double area = PolygonOverlapArea(ringsA, ringsB);
    if (area <= 1e-8) return false;
    const double p = std::min(RingsPerimeter(ringsA), RingsPerimeter(ringsB));
    // The overlap must be larger than a strip of the given width along the smaller perimeter. Two
    // squares of side 10 with width 0.1 need more than 40 * 0.1 = 4, so a sliver of 10 by 0.3 does
    // not count.
    return p * width < area;
}

double RingsPerimeter(const TPtRings& rings) {
    double sum = 0;
    for (const TPtArray& ring : rings)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) sum += PtDist(ring[j], ring[i]);
    return sum;
}

double LengthInsidePolygon(const TPtArray& path, const TPtRings& rings) {
    if (path.size() < 2 || rings.empty()) return 0;
    PolyTree64 tree;
    Paths64 open;
    // The path goes in as an open line and comes back as the pieces within the polygon, with holes
    // left out. A line from (0,0) to (10,0) through a rectangle spanning x from 2 to 6 gives 4.
    ClipperTreeOp(ctIntersection, frEvenOdd, {CoordsToPath64(path)}, true, RingsToPaths64(rings), tree, open);
    double units = 0;
    for (const Path64& p : open)
        for (size_t i = 1; i < p.size(); ++i)
            units += std::hypot(double(p[i].x - p[i - 1].x), double(p[i].y - p[i - 1].y));
    return units / ClipScale;
}

std::vector<TMapObject*> ObjectsOfLayerKinds(const TMapDoc& doc, int32_t layer, bool selectedOnly,
                                             TObjKindSet kinds) {
    std::vector<TMapObject*> res;
    for (const auto& o : doc.Objects) {
        // A negative layer stands for all layers. The pointers returned stay owned by the document
        // and come in its object order.
        if (layer >= 0 && o->Layer != layer) continue;
        if (!KindInSet(kinds, o->GetKind())) continue;
        if (selectedOnly && !o->Selected) continue;
        res.push_back(o.get());
    }
    return res;
}
