/*
 * Builds a constrained Delaunay triangulation of a point set and keeps the triangles inside an
 * outer ring and outside its holes. TriangulatePoints sorts the points so that successive ones lie
 * close together, translates the ring and pair indices to that order, runs a TCdt and translates
 * the triangles back. The TCdt starts from one huge triangle, inserts the points, forces the
 * constraints in by edge flips and then restores the Delaunay property around them, so the points
 * must be in before the constraints. These steps share the triangle table with its neighbour
 * links, one known triangle per vertex and the set of constrained edges.
 */
#include "surface/uTin.h"

#include "model/uText.h"
#include "surface/uPredicates.h"

#include <algorithm>
#include <cmath>

namespace {

// Hungarian messages: at least three points are needed; two constraint segments cross; the
// constraint segment cannot be inserted.
constexpr char MsgTooFew[] = "legalább három pont kell";
constexpr char MsgCrossing[] = "két kényszerszakasz metszi egymást";
constexpr char MsgNotInserted[] = "a kényszerszakasz nem illeszthető be";

// With Prev, steps round the corners of a triangle; the edge opposite corner k runs from Next(k)
// to Prev(k).
int32_t Next(int32_t k) {
    return k == 2 ? 0 : k + 1;
}
int32_t Prev(int32_t k) {
    return k == 0 ? 2 : k - 1;
}
int32_t Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
// Strictly on opposite sides: both signs known and different.
bool Opposite(double u, double v) {
    return Sign(u) * Sign(v) < 0;
}
double Orient(TPt a, TPt b, TPt c) {
    return OrientSign(a, b, c);
}
// The result is -1 when v is not a corner; callers that cannot be sure of the corner test for it.
int32_t CornerOf(const TTri& t, int32_t v) {
    for (int32_t j = 0; j < 3; ++j)
        if (t.V[j] == v) return j;
    return -1;
}

// Quicksort of the order by key: middle pivot, the smaller part by recursion, the larger by
// iteration, so that the depth stays logarithmic.
void SortByKey(TIdArray& order, std::vector<int64_t>& keys, int32_t lo, int32_t hi) {
    while (lo < hi) {
        int32_t i = lo, j = hi;
        // Both scans stop at keys equal to the pivot, which keeps them inside the range and splits
        // long runs of equal keys evenly. The sort is not stable: points of one cell may change
        // their relative order.
        const int64_t pivot = keys[(lo + hi) / 2];
        while (i <= j) {
            while (keys[i] < pivot) ++i;
            while (keys[j] > pivot) --j;
            if (i <= j) {
                std::swap(keys[i], keys[j]);
                std::swap(order[i], order[j]);
                ++i;
                --j;
            }
        }
        if (j - lo < hi - i) {
            SortByKey(order, keys, lo, j);
            lo = i;
        } else {
            SortByKey(order, keys, i, hi);
            hi = j;
        }
    }
}

} // namespace

// The same key for both directions of an edge: (7, 3) and (3, 7) both give 3 * 2^32 + 7 =
// 12884901895.
uint64_t EdgeKey(int32_t a, int32_t b) {
    const uint32_t lo = static_cast<uint32_t>(std::min(a, b));
    const uint32_t hi = static_cast<uint32_t>(std::max(a, b));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

// Each segment must have the other's ends strictly on opposite sides. An end lying on the other
// line gives sign 0, so touching and collinear segments do not cross.
bool SegmentsCrossPts(TPt a, TPt b, TPt c, TPt d) {
    return Opposite(Orient(a, b, c), Orient(a, b, d)) && Opposite(Orient(c, d, a), Orient(c, d, b));
}

bool IndexSegmentsCross(const TPtArray& pts, int32_t a, int32_t b, int32_t c, int32_t d) {
    if (a == c || a == d || b == c || b == d) return false;
    return SegmentsCrossPts(pts[a], pts[b], pts[c], pts[d]);
}

bool OnOpenSegment(const TPtArray& pts, int32_t a, int32_t b, int32_t p) {
    if (p == a || p == b) return false;
    const TPt ab = pts[b] - pts[a];
    const TPt ap = pts[p] - pts[a];
    // The cross product is the length of ab times the distance of p from the line, so the
    // tolerance is 1e-10 of the segment's length: 1e-8 for a segment of 100.
    if (std::fabs(Cross(ab, ap)) > 1e-10 * Dot(ab, ab)) return false;
    // Strictly between the ends, seen from both of them; when a and b coincide, the products are 0
    // and the answer is false.
    return Dot(ab, ap) > 0 && Dot(pts[a] - pts[b], pts[p] - pts[b]) > 0;
}

bool ContainsInt(int32_t value, const TIdArray& arr) {
    return std::find(arr.begin(), arr.end(), value) != arr.end();
}

void AppendInt(TIdArray& arr, int32_t value) {
    arr.push_back(value);
}

TIdArray SpatialOrder(const TPtArray& points) {
    const int32_t n = static_cast<int32_t>(points.size());
    TIdArray order(n);
    for (int32_t i = 0; i < n; ++i) order[i] = i;
    if (n <= 2) return order;
    const TBBox box = BoxOfPoints(points);
    // About four points per cell: 100 points give sqrt(25) = 5, a grid of 5 by 5 cells.
    const int64_t c = std::max<int64_t>(1, RoundHalfEven(std::sqrt(0.25 * n)));
    double w = box.MaxX - box.MinX, h = box.MaxY - box.MinY;
    // Points on one vertical or horizontal line have a box without width or height; the floor
    // keeps the cell size above zero for the divisions below.
    if (w <= 1e-9) w = 1e-9;
    if (h <= 1e-9) h = 1e-9;
    const double cw = w / static_cast<double>(c), ch = h / static_cast<double>(c);
    std::vector<int64_t> keys(n);
    for (int32_t i = 0; i < n; ++i) {
        // A point on the upper edge of the box would fall into row c, one past the last; the
        // minimum puts it into row c - 1, and likewise for columns.
        const int64_t row = std::min<int64_t>(c - 1, static_cast<int64_t>((points[i].Y - box.MinY) / ch));
        const int64_t col = std::min<int64_t>(c - 1, static_cast<int64_t>((points[i].X - box.MinX) / cw));
        // Odd rows run backwards so that the order does not jump across the box between rows. With
        // c = 5, the last cell of row 0 has key 4 and the cell above it, row 1 and column 4, has
        // key 5 + (4 - 4) = 5.
        keys[i] = row % 2 == 0 ? row * c + col : row * c + (c - 1 - col);
    }
    SortByKey(order, keys, 0, n - 1);
    return order;
}

// Sets up one counter-clockwise triangle far outside the box, whose corners take the indices FN to
// FN + 2. An index of FN or more therefore marks an artificial corner throughout the class.
TCdt::TCdt(const TPtArray& points) : FN(static_cast<int32_t>(points.size())) {
    const TBBox box = BoxOfPoints(points);
    const TPt centre = BoxCenter(box);
    double l = std::max(box.MaxX - box.MinX, box.MaxY - box.MinY);
    // Also catches a value that is not a number, since the comparison is then false.
    if (!(l > 0)) l = 1;
    // The points as given: the exact predicates decide on the very coordinates, and a shift would
    // round them.
    FPts.resize(FN + 3);
    std::copy(points.begin(), points.end(), FPts.begin());
    FPts[FN] = {centre.X - 30 * l, centre.Y - 30 * l};
    FPts[FN + 1] = {centre.X + 30 * l, centre.Y - 30 * l};
    FPts[FN + 2] = {centre.X, centre.Y + 30 * l};
    // -1 means that no triangle uses the vertex yet. It stays so for a point that InsertPoint
    // skips.
    FVertTri.assign(FN + 3, -1);
    // An insertion adds two triangles, so inserting each point once ends with at most 2 * FN + 1
    // and the table need not grow.
    FTris.resize(2 * static_cast<size_t>(FN) + 8);
    FTriCount = 0;
    const int32_t t = NewTri();
    SetTri(t, FN, FN + 1, FN + 2, -1, -1, -1);
    FLast = 0;
}

int32_t TCdt::NewTri() {
    // Growing moves the records, so a reference into FTris must not be held across this call;
    // InsertPoint works on copies for that reason.
    if (FTriCount == static_cast<int32_t>(FTris.size())) FTris.resize(2 * FTris.size() + 8);
    return FTriCount++;
}

// na, nb and nc lie opposite a, b and c. This writes one side of the links; a neighbour that
// pointed to another slot needs Repoint. The corners are entered in FVertTri, so after a split or
// flip each affected vertex again names a triangle that has it.
void TCdt::SetTri(int32_t t, int32_t a, int32_t b, int32_t c, int32_t na, int32_t nb, int32_t nc) {
    FTris[t] = TTri{{a, b, c}, {na, nb, nc}};
    FVertTri[a] = t;
    FVertTri[b] = t;
    FVertTri[c] = t;
}

void TCdt::Repoint(int32_t t, int32_t from, int32_t to) {
    // A negative neighbour is the outside of the huge triangle, which has no record to correct.
    if (t < 0) return;
    for (int32_t& nb : FTris[t].N)
        if (nb == from) {
            nb = to;
            return;
        }
}

int32_t TCdt::Locate(int32_t p) {
    const TPt pt = FPts[p];
    // The search starts at the triangle left by the last insertion; with the points in serpentine
    // order it is usually near.
    int32_t t = FLast >= 0 && FLast < FTriCount ? FLast : 0;
    // A bound on the walk, in case it circles; the plain scan after the loop then takes over.
    const int64_t limit = 4 * static_cast<int64_t>(FTriCount) + 100;
    int64_t moves = 0;
    while (moves <= limit) {
        const TTri& tr = FTris[t];
        // The walk goes on through one of the neighbours: their records load while this one is tested.
        for (const int32_t nb : tr.N)
            if (nb >= 0) __builtin_prefetch(&FTris[nb]);
        const TPt p0 = FPts[tr.V[0]], p1 = FPts[tr.V[1]], p2 = FPts[tr.V[2]];
        // The edges opposite corners 0, 1, 2 in turn, each from its first corner.
        int32_t beyond = -1;
        // Triangles are counter-clockwise, so a negative sign means that the point is beyond that
        // edge. A point exactly on an edge is not beyond it and counts as inside.
        if (OrientSign(p1, p2, pt) < 0)
            beyond = 0;
        else if (OrientSign(p2, p0, pt) < 0)
            beyond = 1;
        else if (OrientSign(p0, p1, pt) < 0)
            beyond = 2;
        if (beyond < 0) return t;
        const int32_t nb = FTris[t].N[beyond];
        // The walk has reached the outer border, and the border triangle is returned although the
        // point lies beyond it.
        if (nb < 0) return t;
        t = nb;
        ++moves;
    }
    for (int32_t s = 0; s < FTriCount; ++s) {
        bool inside = true;
        for (int32_t j = 0; j < 3 && inside; ++j) inside = OrientSign(V(s, j), V(s, j + 1), pt) >= 0;
        if (inside) return s;
    }
    return -1;
}

void TCdt::InsertPoint(int32_t i) {
    const int32_t t = Locate(i);
    if (t < 0) return;
    const TPt p = FPts[i];
    // A point within 1e-9 of a corner is left out. Its FVertTri entry stays -1, FindEdge finds no
    // edge at it, and a constraint that ends there fails.
    for (int32_t k = 0; k < 3; ++k)
        if (PtDist(p, V(t, k)) <= 1e-9) return;
    int32_t edge = -1;
    for (int32_t k = 0; k < 3; ++k) {
        const TPt b = V(t, k + 1), c = V(t, k + 2);
        const double s = Cross(c - b, p - b);
        const TPt bc = b - c;
        // The same relative tolerance as in OnOpenSegment: on the edge when the distance is at
        // most 1e-10 of the edge's length.
        if (Dot(bc, bc) * 1e-10 >= std::fabs(s)) edge = k;
    }
    // Copied, because NewTri may move the table and SetTri overwrites the slot.
    const TTri old = FTris[t];
    // On an inner edge b-c, both triangles beside it are split, giving four. Otherwise the
    // triangle is split into three.
    if (edge >= 0 && old.N[edge] >= 0) {
        const int32_t k = edge;
        const int32_t a = old.V[k], b = old.V[Next(k)], c = old.V[Prev(k)];
        const int32_t nCA = old.N[Next(k)], nAB = old.N[Prev(k)];
        const int32_t u = old.N[k];
        const TTri uo = FTris[u];
        // The neighbour runs along the shared edge in the opposite direction, so the corner after
        // b in it is g, the one off the edge.
        const int32_t j = Next(CornerOf(uo, b)); // u = (g, c, b)
        const int32_t g = uo.V[j];
        const int32_t nBG = uo.N[Next(j)], nGC = uo.N[Prev(j)];
        const int32_t h = NewTri();
        const int32_t l = NewTri();
        // The new point is corner 0 of each new triangle, because Legalize tests the edge opposite
        // corner 0.
        SetTri(t, i, a, b, nAB, u, h);
        SetTri(h, i, c, a, nCA, t, l);
        SetTri(u, i, b, g, nBG, l, t);
        SetTri(l, i, g, c, nGC, h, u);
        // The edges a-b and b-g stay with slots t and u, so their outer neighbours are already
        // right; c-a and g-c have moved to new slots.
        Repoint(nCA, t, h);
        Repoint(nGC, u, l);
        // A constrained edge that is split passes its constraint on to both halves.
        if (FConstrained.erase(EdgeKey(b, c)) != 0) {
            FConstrained.insert(EdgeKey(b, i));
            FConstrained.insert(EdgeKey(i, c));
        }
        FLast = t;
        Legalize(t);
        Legalize(h);
        Legalize(u);
        Legalize(l);
        return;
    }
    const int32_t a = old.V[0], b = old.V[1], c = old.V[2];
    const int32_t d = NewTri();
    const int32_t e = NewTri();
    SetTri(t, i, b, c, old.N[0], d, e);
    SetTri(d, i, c, a, old.N[1], e, t);
    SetTri(e, i, a, b, old.N[2], t, d);
    // The edge b-c stays with slot t, so its neighbour needs no change.
    Repoint(old.N[1], t, d);
    Repoint(old.N[2], t, e);
    FLast = t;
    Legalize(t);
    Legalize(d);
    Legalize(e);
}

// Flips edges opposite the newly inserted point until none has that point inside the circle of the
// triangle beyond it. Expects the point at corner 0 of t.
void TCdt::Legalize(int32_t t) {
    // One stack for every call: a point insertion legalises three or four times.
    std::vector<int32_t>& stack = FStack;
    stack.clear();
    stack.push_back(t);
    while (!stack.empty()) {
        const int32_t s = stack.back();
        stack.pop_back();
        const int32_t u = FTris[s].N[0];
        // Neither the outer border nor a constrained edge may be flipped.
        if (u < 0 || IsConstrained(FTris[s].V[1], FTris[s].V[2])) continue;
        const TTri& ut = FTris[u];
        if (!InCircle(ut.V[0], ut.V[1], ut.V[2], FTris[s].V[0])) continue;
        FlipEdge(s, 0);
        // FlipEdge puts the point at corner 0 of both triangles, so the two edges now facing it
        // are tested in the same way.
        stack.push_back(s);
        stack.push_back(u);
    }
}

bool TCdt::InCircle(int32_t a, int32_t b, int32_t c, int32_t d) const {
    // An artificial corner counts as outside any circle, so it gives no reason to flip an edge
    // between real points.
    if (d >= FN) return false;
    // Exact: a tolerance here left near-cocircular quadrilaterals (rectangles' corners after
    // rounding) with the wrong diagonal.
    return InCircleSign(FPts[a], FPts[b], FPts[c], FPts[d]) > 0;
}

// Turns t = (c, d, e) and h = (m, e, d) into t = (c, d, m) and h = (c, m, e), replacing the
// diagonal d-e by c-m. The neighbour must exist, and c, d, m, e must form a convex quadrilateral,
// or the new triangles would overlap or turn over. It does not look at constraints; the callers
// do.
void TCdt::FlipEdge(int32_t t, int32_t k) {
    const TTri to = FTris[t];
    const int32_t c = to.V[k], d = to.V[Next(k)], e = to.V[Prev(k)];
    const int32_t h = to.N[k];
    const TTri ho = FTris[h];
    const int32_t jd = CornerOf(ho, d);
    const int32_t j = Next(jd); // m follows d in h = (m, e, d)
    const int32_t m = ho.V[j];
    const int32_t hDM = ho.N[Next(j)], hME = ho.N[Prev(j)];
    const int32_t tEC = to.N[Next(k)], tCD = to.N[Prev(k)];
    SetTri(t, c, d, m, hDM, h, tCD);
    SetTri(h, c, m, e, hME, tEC, t);
    // The edge d-m has passed from h to t and e-c from t to h; the other two outer edges keep
    // their slots.
    Repoint(hDM, h, t);
    Repoint(tEC, t, h);
}

// Turns round a from its known triangle, one way and then the other, since the fan of an
// artificial corner is open. On success k is the corner opposite the edge: in the triangle (5, 8,
// 2) the edge 5-8 gives k = 2. On failure tri and k are not set.
bool TCdt::FindEdge(int32_t a, int32_t b, int32_t& tri, int32_t& k) const {
    const int32_t start = FVertTri[a];
    if (start < 0) return false;
    for (int32_t dir = 0; dir < 2; ++dir) {
        int32_t cur = start;
        for (int32_t steps = 0; steps <= FTriCount + 1; ++steps) {
            const TTri& t = FTris[cur];
            const int32_t ia = CornerOf(t, a);
            if (ia < 0) break;
            if (t.V[Next(ia)] == b) {
                tri = cur;
                k = Prev(ia);
                return true;
            }
            if (t.V[Prev(ia)] == b) {
                tri = cur;
                k = Next(ia);
                return true;
            }
            // Forward across a to the next corner (opposite the previous corner), backward the other way.
            const int32_t nb = dir == 0 ? t.N[Prev(ia)] : t.N[Next(ia)];
            if (nb < 0 || nb == start) break;
            cur = nb;
        }
    }
    return false;
}

// Collects the edges that a-b crosses, in order from a. It first turns round a to find the
// triangle through which the segment leaves, then goes from triangle to triangle. wkComplete means
// b was reached, wkVertex that a point lies on the segment, wkFailed that a constrained edge is in
// the way, and wkSilent that the walk came to no result and InsertPiece must search the whole
// table.
TCdt::TWalk TCdt::WalkCrossings(int32_t a, int32_t b, std::vector<TIntPair>& queue, int32_t& vertex,
                                std::string& message) const {
    const int32_t start = FVertTri[a];
    if (start < 0) return wkSilent;
    int32_t cur = start, edgeK = -1;
    for (int32_t steps = 0; steps < FTriCount; ++steps) {
        const TTri& t = FTris[cur];
        const int32_t ia = CornerOf(t, a);
        if (ia < 0) return wkSilent;
        const int32_t c = t.V[Next(ia)], d = t.V[Prev(ia)];
        if (OnOpenSegment(FPts, a, b, c)) {
            vertex = c;
            return wkVertex;
        }
        if (OnOpenSegment(FPts, a, b, d)) {
            vertex = d;
            return wkVertex;
        }
        if (IndexSegmentsCross(FPts, a, b, c, d)) {
            edgeK = ia;
            break;
        }
        const int32_t nb = t.N[Prev(ia)];
        if (nb < 0 || nb == start) return wkSilent;
        cur = nb;
    }
    if (edgeK < 0) return wkSilent;
    // Two constraints cannot cross, as a flip would destroy the first one, so a constrained edge
    // ends the walk with a message.
    auto push = [&](int32_t p, int32_t q) {
        queue.push_back({p, q});
        if (!IsConstrained(p, q)) return true;
        message = MsgCrossing;
        return false;
    };
    if (!push(FTris[cur].V[Next(edgeK)], FTris[cur].V[Prev(edgeK)])) return wkFailed;
    for (int32_t steps = 0; steps <= FTriCount; ++steps) {
        const int32_t nb = FTris[cur].N[edgeK];
        if (nb < 0) return wkSilent;
        const TTri& u = FTris[nb];
        int32_t j = -1;
        // The corner whose neighbour is the triangle just left lies opposite the edge of entry; it
        // is the next vertex to compare with the segment.
        for (int32_t q = 0; q < 3; ++q)
            if (u.N[q] == cur) j = q;
        if (j < 0) return wkSilent;
        const int32_t e = u.V[j];
        if (e == b) return wkComplete;
        if (OnOpenSegment(FPts, a, b, e)) {
            vertex = e;
            return wkVertex;
        }
        const int32_t before = u.V[Prev(j)], after = u.V[Next(j)];
        cur = nb;
        if (IndexSegmentsCross(FPts, a, b, before, e)) {
            // The edge from before to e lies opposite corner Next(j), so the walk leaves through
            // that one.
            edgeK = Next(j);
            if (!push(before, e)) return wkFailed;
        } else if (IndexSegmentsCross(FPts, a, b, e, after)) {
            edgeK = Prev(j);
            if (!push(e, after)) return wkFailed;
        } else {
            return wkSilent;
        }
    }
    return wkSilent;
}

bool TCdt::InsertPiece(int32_t a, int32_t b, int32_t& vertex, std::string& message) {
    vertex = -1;
    int32_t tri, k;
    // The edge is already there and needs nothing but its mark.
    if (FindEdge(a, b, tri, k)) {
        FConstrained.insert(EdgeKey(a, b));
        return true;
    }
    std::vector<TIntPair> queue;
    const TWalk walk = WalkCrossings(a, b, queue, vertex, message);
    if (walk == wkFailed) return false;
    // The crossings found so far are dropped: the caller splits the piece at the vertex and starts
    // again with both parts.
    if (walk == wkVertex) return true;
    if (walk == wkSilent) {
        // The slow way after a walk without result: first any point on the segment, then any edge
        // across it.
        for (int32_t i = 0; i < FN; ++i)
            if (OnOpenSegment(FPts, a, b, i)) {
                vertex = i;
                return true;
            }
        queue.clear();
        for (int32_t t = 0; t < FTriCount; ++t)
            for (int32_t j = 0; j < 3; ++j) {
                const int32_t p = FTris[t].V[j], q = FTris[t].V[Next(j)];
                // The two triangles of an inner edge hold it in opposite directions, so p < q
                // takes it once.
                if (p < q && IndexSegmentsCross(FPts, a, b, p, q)) {
                    if (IsConstrained(p, q)) {
                        message = MsgCrossing;
                        return false;
                    }
                    queue.push_back({p, q});
                }
            }
    }
    const size_t initial = queue.size();
    // An upper limit on the work: 4 crossings allow 50 * 14 + 10000 = 10700 steps.
    const size_t maxTaken = 50 * (initial + 10) + 10000;
    size_t pos = 0, taken = 0, putBack = 0;
    while (pos < queue.size()) {
        const TIntPair pair = queue[pos++];
        // putBack counts the pairs returned since the last flip; once it exceeds the pairs in the
        // queue, a full round has changed nothing and the loop gives up.
        if (++taken > maxTaken || putBack > queue.size() - pos + 1) {
            message = MsgNotInserted;
            return false;
        }
        // An earlier flip may have removed the edge already.
        if (!FindEdge(pair.A, pair.B, tri, k) || FTris[tri].N[k] < 0) continue;
        const int32_t c = FTris[tri].V[k];
        const TTri& u = FTris[FTris[tri].N[k]];
        int32_t g = u.V[0];
        for (int32_t v : u.V)
            if (v != pair.A && v != pair.B) g = v;
        const TPt pa = FPts[pair.A], pb = FPts[pair.B], pc = FPts[c], pg = FPts[g];
        // Flips only when the diagonals cross properly, that is, when the quadrilateral is
        // strictly convex. Otherwise the pair waits at the end of the queue until flips nearby
        // change its shape.
        if (Opposite(Orient(pc, pg, pa), Orient(pc, pg, pb)) &&
            Opposite(Orient(pa, pb, pc), Orient(pa, pb, pg))) {
            FlipEdge(tri, k);
            // The new diagonal may still cross the segment and then has to be flipped in its turn.
            if (IndexSegmentsCross(FPts, a, b, c, g)) queue.push_back({c, g});
            putBack = 0;
        } else {
            queue.push_back(pair);
            ++putBack;
        }
    }
    // With no crossing edge left, a-b should be an edge itself; it is marked only when it is
    // really found.
    if (FindEdge(a, b, tri, k)) {
        FConstrained.insert(EdgeKey(a, b));
        return true;
    }
    message = MsgNotInserted;
    return false;
}

bool TCdt::InsertConstraint(int32_t a, int32_t b, std::string& message) {
    // A work list in place of recursion: a long break line through many points would exhaust the
    // stack. The pieces are inserted in the order the recursion would take them.
    std::vector<TIntPair> work{{a, b}};
    while (!work.empty()) {
        const TIntPair piece = work.back();
        work.pop_back();
        // A repeated point in a ring, or a ring of one point, gives a piece without length, which
        // is skipped.
        if (piece.A == piece.B) continue;
        int32_t vertex = -1;
        if (!InsertPiece(piece.A, piece.B, vertex, message)) {
            if (message.empty()) message = MsgNotInserted;
            return false;
        }
        if (vertex >= 0) {
            // The far part goes in first so that the near part is taken first: splitting 0-9 at 4
            // leaves 0-4 on top.
            work.push_back({vertex, piece.B});
            work.push_back({piece.A, vertex});
        }
    }
    return true;
}

// Forcing constraints in leaves edges that break the circle rule; this flips them back where no
// constraint forbids it.
void TCdt::RestoreDelaunay() {
    // The sweeps run over every slot, but a triangle found good stays good until a flip rewrites it
    // or one of its neighbours: only those are looked at again, in the same slot order, so the flips
    // and their order are those of the plain sweeps.
    const int32_t count = FTriCount;
    const size_t words = (static_cast<size_t>(count) + 63) / 64;
    std::vector<uint64_t> dirty(words, ~0ull);
    // Clears the bits past the last triangle: for 70 triangles the second word keeps its low 6
    // bits, the value 63.
    if (count % 64 != 0) dirty.back() = (1ull << (count % 64)) - 1;
    auto mark = [&](int32_t t) {
        if (t >= 0) dirty[static_cast<size_t>(t) >> 6] |= 1ull << (t & 63);
    };
    // The first dirty slot at or after from, or count.
    auto next = [&](int32_t from) {
        size_t w = static_cast<size_t>(from) >> 6;
        if (w >= words) return count;
        // Hides the slots before from in its word: from = 70 looks at word 1 and drops bits 0 to
        // 5.
        uint64_t bits = dirty[w] & (~0ull << (from & 63));
        while (bits == 0) {
            if (++w == words) return count;
            bits = dirty[w];
        }
        return static_cast<int32_t>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits)));
    };
    // Ends at the first sweep without a flip; the fixed count bounds the work if that does not
    // happen.
    for (int32_t sweep = 0; sweep < 1001; ++sweep) {
        bool flipped = false;
        for (int32_t t = next(0); t < count; t = next(t + 1)) {
            // Cleared before the tests, so that a flip below can mark the slot again. A marked
            // slot ahead is met in this sweep, one behind in the next.
            dirty[static_cast<size_t>(t) >> 6] &= ~(1ull << (t & 63));
            // The neighbours of a slot a little ahead, read when the sweep gets there.
            if (t + 8 < count)
                for (const int32_t nb : FTris[t + 8].N)
                    if (nb >= 0) __builtin_prefetch(&FTris[nb]);
            for (int32_t k = 0; k < 3; ++k) {
                const TTri& tr = FTris[t];
                const int32_t u = tr.N[k];
                if (u < 0 || tr.V[k] >= FN) continue;
                const TTri& ut = FTris[u];
                // The corner of u off the shared edge, found as in FlipEdge.
                const int32_t m = ut.V[Next(CornerOf(ut, tr.V[Next(k)]))];
                if (m >= FN || !InCircle(tr.V[0], tr.V[1], tr.V[2], m)) continue;
                if (IsConstrained(tr.V[Next(k)], tr.V[Prev(k)])) continue;
                const TPt ck = FPts[tr.V[k]], pm = FPts[m];
                // The circle test does not replace this check: near-degenerate or overstretched
                // shapes must not be flipped into overturned triangles.
                if (Opposite(Orient(ck, pm, FPts[tr.V[Next(k)]]), Orient(ck, pm, FPts[tr.V[Prev(k)]]))) {
                    FlipEdge(t, k);
                    // The flip changed both triangles, and their neighbours now face other
                    // corners, so the verdicts on them no longer hold.
                    for (const int32_t s : {t, u}) {
                        mark(s);
                        for (const int32_t nb : FTris[s].N) mark(nb);
                    }
                    flipped = true;
                    break;
                }
            }
        }
        if (!flipped) break;
    }
}

bool TCdt::Triangulate(const TIdRings& rings, const TIntPairArray& pairs, TIdArray& triangles,
                       std::string& message) {
    triangles.clear();
    message.clear();
    for (int32_t i = 0; i < FN; ++i) InsertPoint(i);
    for (const TIdArray& ring : rings)
        for (size_t k = 0; k < ring.size(); ++k)
            if (!InsertConstraint(ring[k], ring[(k + 1) % ring.size()], message)) return false;
    for (const TIntPair& pair : pairs)
        if (!InsertConstraint(pair.A, pair.B, message)) return false;
    RestoreDelaunay();
    // Without rings nothing is collected: the result is true and triangles stays empty.
    if (rings.empty()) return true;
    TPtRings coords(rings.size());
    for (size_t r = 0; r < rings.size(); ++r)
        for (int32_t i : rings[r]) coords[r].push_back(FPts[i]);
    for (int32_t t = 0; t < FTriCount; ++t) {
        const TTri& tr = FTris[t];
        // Triangles with an artificial corner belong to the surroundings, not to the surface.
        if (tr.V[0] >= FN || tr.V[1] >= FN || tr.V[2] >= FN) continue;
        // Ring edges are edges of the triangulation, so a triangle does not straddle a ring and
        // its centroid decides for the whole of it.
        const TPt centroid = (FPts[tr.V[0]] + FPts[tr.V[1]] + FPts[tr.V[2]]) * (1.0 / 3.0);
        if (!PointInPolygon(centroid, coords[0])) continue;
        bool inHole = false;
        for (size_t r = 1; r < coords.size() && !inHole; ++r) inHole = PointInPolygon(centroid, coords[r]);
        if (inHole) continue;
        triangles.insert(triangles.end(), {tr.V[0], tr.V[1], tr.V[2]});
    }
    return true;
}

bool TriangulatePoints(const TPtArray& points, const TIdRings& rings, const TIntPairArray& pairs,
                       TIdArray& triangles, std::string& message) {
    triangles.clear();
    message.clear();
    const int32_t n = static_cast<int32_t>(points.size());
    if (n < 3) {
        message = MsgTooFew;
        return false;
    }
    const TIdArray order = SpatialOrder(points);
    TPtArray reordered(n);
    TIdArray inverse(n);
    for (int32_t k = 0; k < n; ++k) {
        // order leads from the new index to the caller's, inverse the other way. If order begins
        // with 2, the caller's point 2 becomes point 0, and order[0] = 2 leads back.
        reordered[k] = points[order[k]];
        inverse[order[k]] = k;
    }
    // An index that names no point cannot be a constraint end.
    auto translate = [&](int32_t i, int32_t& out) {
        if (i < 0 || i >= n) return false;
        out = inverse[i];
        return true;
    };
    TIdRings localRings(rings.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        localRings[r].resize(rings[r].size());
        for (size_t k = 0; k < rings[r].size(); ++k)
            if (!translate(rings[r][k], localRings[r][k])) {
                message = MsgNotInserted;
                return false;
            }
    }
    TIntPairArray localPairs(pairs.size());
    for (size_t k = 0; k < pairs.size(); ++k)
        if (!translate(pairs[k].A, localPairs[k].A) || !translate(pairs[k].B, localPairs[k].B)) {
            message = MsgNotInserted;
            return false;
        }
    TCdt cdt(reordered);
    const bool ok = cdt.Triangulate(localRings, localPairs, triangles, message);
    if (!ok) {
        triangles.clear();
        return false;
    }
    // Back to the caller's indices; the corner order, and with it the orientation, is kept.
    for (int32_t& v : triangles) v = order[v];
    return true;
}
