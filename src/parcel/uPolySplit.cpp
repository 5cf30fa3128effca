/*
 * Cuts a polygon along lines by building a planar graph and reading its faces. Ring and line
 * segments are divided at shared nodes, the stretches between nodes become edges, dead ends are
 * peeled off, and the remaining edges are walked in both directions to trace faces. Faces inside
 * the polygon, less its holes and any smaller faces within them, become the pieces. TSplitter runs
 * these steps once in a fixed order, as each fills arrays that later ones read. TNodeGrid and
 * TRingStrips spare searching the full lists. SplitPolygonByLines checks the input and empties the
 * outputs when clipping fails.
 */
#include "parcel/uPolySplit.h"

#include "model/uParentIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace {

struct TGSeg {
    TPt A;
    TPt B;
    int32_t Source = -1; // -1 a ring of the polygon, else the cutting line's index
};

// T is the position along the segment, 0 at A and 1 at B; sorting by it puts the nodes in order of
// travel.
struct THit {
    double T = 0;
    int32_t Node = 0;
};
using THitArray = std::vector<THit>;

// A stretch between two neighbouring nodes, stored once whatever its direction. Prune clears Alive
// instead of erasing the edge, so edge indices stay valid for the half-edges and for FInterior.
struct TGEdge {
    int32_t N1 = 0;
    int32_t N2 = 0;
    int32_t Source = -1;
    bool Alive = true;
};

bool Finite(TPt p) {
    return std::isfinite(p.X) && std::isfinite(p.Y);
}

TBBox SegBox(TPt a, TPt b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

bool InBox(TPt p, const TBBox& b) {
    return p.X >= b.MinX && p.X <= b.MaxX && p.Y >= b.MinY && p.Y <= b.MaxY;
}

// The edges of one closed ring in horizontal strips, so that the crossing-number test and the
// nearness test look at the edges of one band only. Both give exactly what PointInPolygon and
// DistPtPolyline (closed) give on the whole ring: the same edges, the same arithmetic.
class TRingStrips {
public:
    explicit TRingStrips(const TPtArray& ring) : FRing(ring) {
        const size_t n = ring.size();
        if (n == 0) return;
        const TBBox box = BoxOfPoints(ring);
        FMinY = box.MinY;
        // About four edges to a strip: 100 vertices give 25 strips, fewer than 8 give one.
        FCount = int32_t(std::clamp<size_t>(n / 4, 1, 4096));
        FHeight = (box.MaxY - box.MinY) / FCount;
        // A ring without height cannot be divided. With a single strip StripOf answers 0 and never
        // uses the zero height.
        if (!(FHeight > 0)) FCount = 1;
        FStrips.resize(size_t(FCount));
        for (size_t k = 0; k < n; ++k) {
            const TPt p = ring[k], q = ring[(k + 1) % n];
            const int32_t s0 = StripOf(std::min(p.Y, q.Y)), s1 = StripOf(std::max(p.Y, q.Y));
            // An edge is listed in each strip it passes through, so the strip of a given northing
            // holds the edges that can cross it.
            for (int32_t s = s0; s <= s1; ++s) FStrips[size_t(s)].push_back(int32_t(k));
        }
    }

    // Reads one strip only: an edge spanning several strips would otherwise flip the result more
    // than once.
    bool Inside(TPt p) const {
        const size_t n = FRing.size();
        if (n < 3) return false;
        bool inside = false;
        for (int32_t k : FStrips[size_t(StripOf(p.Y))]) {
            // PointInPolygon's pair for this edge: a the later vertex, b the earlier one.
            const TPt& a = FRing[(size_t(k) + 1) % n];
            const TPt& b = FRing[size_t(k)];
            // A vertex level with p counts for the edge going up from it but not for the one going
            // down: with p.Y 5, an edge from 5 to 8 counts and one from 5 to 2 does not.
            // Horizontal edges drop out, so the division below has no zero divisor.
            if ((p.Y < a.Y) != (p.Y < b.Y)) {
                const double x = (p.Y - a.Y) * (b.X - a.X) / (b.Y - a.Y) + a.X;
                if (p.X < x) inside = !inside;
            }
        }
        return inside;
    }

    bool Nearer(TPt p, double tol) const {
        const size_t n = FRing.size();
        if (n == 0) return false;
        if (n <= 2) return DistPtPolyline(p, FRing, true) < tol;
        // An edge nearer than tol must reach into the band from p.Y - tol to p.Y + tol. One listed
        // in two strips may be measured twice, which does not alter the answer.
        const int32_t s0 = StripOf(p.Y - tol), s1 = StripOf(p.Y + tol);
        for (int32_t s = s0; s <= s1; ++s)
            for (int32_t k : FStrips[size_t(s)]) {
                const TPt a = FRing[size_t(k)], b = FRing[(size_t(k) + 1) % n];
                if (!InBox(p, BoxInflate(SegBox(a, b), tol))) continue;
                if (DistPtSegment(p, a, b) < tol) return true;
            }
        return false;
    }

private:
    int32_t StripOf(double y) const {
        if (FCount <= 1) return 0;
        return GridCellOf(y - FMinY, FHeight, FCount);
    }

    const TPtArray& FRing;
    double FMinY = 0;
    double FHeight = 1;
    int32_t FCount = 1;
    std::vector<std::vector<int32_t>> FStrips{1};
};

// The rings of the polygon with their strips: inside ring 0 and in no hole.
class TPolygonTest {
public:
    // The strips refer to the rings instead of copying them, so the rings must outlive this
    // object.
    explicit TPolygonTest(const TPtRings& rings) {
        FStrips.reserve(rings.size());
        for (const TPtArray& r : rings) FStrips.emplace_back(r);
    }
    bool Inside(TPt p) const {
        // Needs at least one ring; SplitPolygonByLines turns away a polygon without any.
        if (!FStrips[0].Inside(p)) return false;
        for (size_t i = 1; i < FStrips.size(); ++i)
            if (FStrips[i].Inside(p)) return false;
        return true;
    }
    // Inside and at least tol from every ring.
    bool Interior(TPt p, double tol) const {
        if (!Inside(p)) return false;
        return std::none_of(FStrips.begin(), FStrips.end(),
                            [&](const TRingStrips& s) { return s.Nearer(p, tol); });
    }

private:
    std::vector<TRingStrips> FStrips;
};

// Node indices by position in a uniform grid, for the questions "which nodes lie in this box".
class TNodeGrid {
public:
    explicit TNodeGrid(const std::vector<TPt>& nodes) : FNodes(nodes) {
        std::vector<double> xs, ys;
        xs.reserve(nodes.size());
        ys.reserve(nodes.size());
        for (TPt p : nodes)
            if (!IsFar(p)) {
                xs.push_back(p.X);
                ys.push_back(p.Y);
            }
        FShape = GridShapeFor(xs, ys, 4, std::max<size_t>(xs.size(), 1));
        FCells.resize(size_t(FShape.Cols) * size_t(FShape.Rows));
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (IsFar(nodes[i]))
                FFar.push_back(int32_t(i));
            else
                FCells[CellIndex(Col(nodes[i].X), Row(nodes[i].Y))].push_back(int32_t(i));
        }
    }

    // The nodes inside the box, in ascending index order.
    void InBox(const TBBox& box, std::vector<int32_t>& out) const {
        out.clear();
        const int32_t c0 = Col(box.MinX), c1 = Col(box.MaxX), r0 = Row(box.MinY), r1 = Row(box.MaxY);
        for (int32_t r = r0; r <= r1; ++r)
            for (int32_t c = c0; c <= c1; ++c)
                for (int32_t i : FCells[CellIndex(c, r)])
                    if (::InBox(FNodes[size_t(i)], box)) out.push_back(i);
        for (int32_t i : FFar)
            if (::InBox(FNodes[size_t(i)], box)) out.push_back(i);
        // Cells are visited row by row and the far nodes last. Sorting makes the order independent
        // of the grid, which matters because the stable sort in BuildEdges settles equal positions
        // by order of arrival.
        std::sort(out.begin(), out.end());
    }

private:
    // The grid's shape takes no positions this far out (line ends far off the map); they are
    // looked at on every question instead.
    static bool IsFar(TPt p) { return !(std::fabs(p.X) < 1e11) || !(std::fabs(p.Y) < 1e11); }
    int32_t Col(double x) const { return GridCellOf(x - FShape.OriginX, FShape.Cell, FShape.Cols); }
    int32_t Row(double y) const { return GridCellOf(y - FShape.OriginY, FShape.Cell, FShape.Rows); }
    size_t CellIndex(int32_t c, int32_t r) const { return size_t(r) * size_t(FShape.Cols) + size_t(c); }

    const std::vector<TPt>& FNodes;
    TGridShape FShape;
    std::vector<std::vector<int32_t>> FCells;
    std::vector<int32_t> FFar;
};

// The whole computation; the public routine guards its outputs around it.
class TSplitter {
public:
    TSplitter(const TPtRings& rings, const TRingArray& lines, const TBBox& polyBox, double tol)
        : FRings(rings), FLines(lines), FTol(tol), FNodes(tol), FTest(rings) {
        FPolyBox = BoxInflate(polyBox, tol);
    }

    // Returns the number of pieces, or 1 with pieces left empty when the lines do not divide the
    // polygon; onlyEnters then tells whether a line still runs through the interior. usedLines
    // receives indices into the lines, not object ids, in order of first use.
    int32_t Run(int32_t sourceId, int32_t sourceLayer, TDivPieceArray& pieces, TDivSegArray& segs,
                bool& onlyEnters, TIdArray& usedLines) {
        BuildSegments();
        if (FSegs.size() == FBoundaryCount) return 1;
        MarkActive();
        // Corners and line ends must be nodes before the crossings are computed, so that a
        // crossing close to one of them snaps to it. NodesOnSegments follows because it needs the
        // full set of nodes.
        NodesOfEnds();
        Crossings();
        NodesOnSegments();
        BuildEdges();
        bool enters = false;
        // Dead ends count here: they enter the polygon without dividing it. The loop that fills
        // segs skips them, as Prune has cleared their Alive flag by then.
        for (size_t e = 0; e < FEdges.size() && !enters; ++e) enters = FEdges[e].Source >= 0 && Interior(e);
        Prune();
        SortHalfEdges();
        TraceFaces();
        BuildPieces(sourceId, sourceLayer, pieces);
        if (pieces.size() < 2) {
            pieces.clear();
            onlyEnters = enters;
            return 1;
        }
        OrderPieces(pieces);
        for (size_t e = 0; e < FEdges.size(); ++e) {
            const TGEdge& g = FEdges[e];
            if (!g.Alive || g.Source < 0 || !Interior(e)) continue;
            segs.push_back({Node(g.N1), Node(g.N2)});
            if (std::find(usedLines.begin(), usedLines.end(), g.Source) == usedLines.end())
                usedLines.push_back(g.Source);
        }
        return int32_t(pieces.size());
    }

private:
    TPt Node(int32_t i) const { return FNodes.Points()[size_t(i)]; }

    void AddSeg(TPt a, TPt b, int32_t source) {
        // Crossings divides by the segment length, so a segment must have one. This also swallows
        // the empty closing side of a ring whose last point repeats the first.
        if (PtDist(a, b) < 1e-9) return;
        FSegs.push_back({a, b, source});
    }

    void BuildSegments() {
        for (const TPtArray& ring : FRings)
            for (size_t i = 0; i < ring.size(); ++i) AddSeg(ring[i], ring[(i + 1) % ring.size()], -1);
        FBoundaryCount = FSegs.size();
        for (size_t l = 0; l < FLines.size(); ++l) {
            const TPtArray& line = FLines[l];
            for (size_t i = 0; i + 1 < line.size(); ++i) {
                const TPt a = line[i], b = line[i + 1];
                // A line vertex that is not finite costs just the segments that meet in it; the
                // rest of the line can still cut.
                if (!Finite(a) || !Finite(b) || !BoxesIntersect(SegBox(a, b), FPolyBox)) continue;
                AddSeg(a, b, int32_t(l));
            }
        }
        FBoxes.reserve(FSegs.size());
        for (const TGSeg& s : FSegs) FBoxes.push_back(BoxInflate(SegBox(s.A, s.B), FTol));
        FHits.resize(FSegs.size());
    }

    void MarkActive() {
        // A ring segment with no line segment near it is skipped by the later searches: it keeps
        // its two end nodes and becomes a single edge. Line segments stay active.
        FActive.assign(FSegs.size(), true);
        for (size_t j = 0; j < FBoundaryCount; ++j) {
            bool near = false;
            for (size_t i = FBoundaryCount; i < FSegs.size() && !near; ++i)
                near = BoxesIntersect(FBoxes[j], FBoxes[i]);
            FActive[j] = near;
        }
    }

    // A segment holds one hit per node: the first one counts.
    void AddHit(size_t seg, double t, int32_t node) {
        // The key holds the segment in its high half and the node in its low half. Ends are
        // entered first, so their exact 0 and 1 stand against a later computed position such as
        // 0.9998.
        if (!FHitKeys.insert((uint64_t(seg) << 32) | uint32_t(node)).second) return;
        FHits[seg].push_back({t, node});
    }

    void NodesOfEnds() {
        // Ring segments come first in FSegs and NodeOf prefers the lowest index, so a line end
        // close to a corner takes the corner's position, not the reverse.
        for (size_t s = 0; s < FSegs.size(); ++s) {
            AddHit(s, 0, FNodes.NodeOf(FSegs[s].A));
            AddHit(s, 1, FNodes.NodeOf(FSegs[s].B));
        }
    }

    // A line may stop short of, or run past, another by up to tol.
    void Crossings() {
        const size_t n = FSegs.size();
        for (size_t i = FBoundaryCount; i < n; ++i) {
            const TGSeg& si = FSegs[i];
            const double li = PtDist(si.A, si.B);
            for (size_t j = 0; j < n; ++j) {
                // With 4 ring segments and 2 line segments, i = 4 is paired with 0 to 3 and 5, and
                // i = 5 with 0 to 3. No pair comes twice, and ring segments are not crossed with
                // one another.
                if (j == i || !FActive[j] || (j >= FBoundaryCount && j < i)) continue;
                if (!BoxesIntersect(FBoxes[i], FBoxes[j])) continue;
                const TGSeg& sj = FSegs[j];
                TPt p;
                double ti = 0, tj = 0;
                if (!LineIntersection(si.A, si.B, sj.A, sj.B, p, ti, tj)) continue;
                const double lj = PtDist(sj.A, sj.B);
                // The tolerance is turned into a fraction of each length. With FTol 0.01 and a 10
                // m segment, ti may run from -0.001 to 1.001. A line stopping 5 mm short, measured
                // along itself, has ti 1.0005 and passes; its crossing is near enough to snap to
                // the line's end node, which so becomes a node of the other segment too.
                if (ti < -FTol / li || ti > 1 + FTol / li || tj < -FTol / lj || tj > 1 + FTol / lj) continue;
                const int32_t node = FNodes.NodeOf(p);
                AddHit(i, std::clamp(ti, 0.0, 1.0), node);
                AddHit(j, std::clamp(tj, 0.0, 1.0), node);
            }
        }
    }

    // Line ends that stop on or near a boundary, and boundary vertices on a line.
    void NodesOnSegments() {
        // The grid refers to the live node list, so no node may be added while it is in use; the
        // loop only adds hits for existing nodes.
        const TNodeGrid grid(FNodes.Points());
        std::vector<int32_t> near;
        for (size_t s = 0; s < FSegs.size(); ++s) {
            if (!FActive[s]) continue;
            grid.InBox(FBoxes[s], near);
            for (int32_t q : near) {
                double t = 0;
                // This also serves overlapping segments: each receives the other's ends as nodes,
                // so the shared stretch is divided alike in both and BuildEdges can merge it.
                if (DistPtSegment(Node(q), FSegs[s].A, FSegs[s].B, t) < FTol) AddHit(s, t, q);
            }
        }
    }

    void BuildEdges() {
        const uint64_t count = FNodes.Points().size();
        std::unordered_map<uint64_t, int32_t> byKey;
        for (size_t s = 0; s < FSegs.size(); ++s) {
            THitArray& hits = FHits[s];
            std::stable_sort(hits.begin(), hits.end(),
                             [](const THit& a, const THit& b) { return a.T < b.T; });
            for (size_t k = 0; k + 1 < hits.size(); ++k) {
                const int32_t n1 = hits[k].Node, n2 = hits[k + 1].Node;
                if (n1 == n2) continue;
                // The key ignores direction: with count 10, a stretch from 3 to 7 and one from 7
                // to 3 both give 3 * 10 + 7 = 37.
                const uint64_t key = uint64_t(std::min(n1, n2)) * count + uint64_t(std::max(n1, n2));
                // The first segment to yield an edge sets its source. Ring segments come first, so
                // a line running along the boundary adds no cut there, and of two coinciding lines
                // the one with the lower index is credited.
                const auto [it, fresh] = byKey.try_emplace(key, int32_t(FEdges.size()));
                if (fresh)
                    FEdges.push_back({n1, n2, FSegs[s].Source, true});
                else if (FSegs[s].Source < 0)
                    FEdges[size_t(it->second)].Source = -1; // it runs along the boundary
            }
        }
    }

    bool Interior(size_t e) {
        // Sized on first use, so FEdges must be complete by then. -1 means not yet tested; the
        // answer is kept because Run may ask twice for the same edge.
        if (FInterior.empty()) FInterior.assign(FEdges.size(), -1);
        if (FInterior[e] < 0) {
            // The midpoint stands for the whole stretch, since edges already end where they cross
            // a ring.
            const TPt mid = (Node(FEdges[e].N1) + Node(FEdges[e].N2)) * 0.5;
            FInterior[e] = FTest.Interior(mid, FTol) ? 1 : 0;
        }
        return FInterior[e] == 1;
    }

    // Dangling stretches, and lines wholly outside, go.
    void Prune() {
        // Peels from the loose ends inwards. If a line leaves the ring at node 8 and stops at 10
        // by way of 9, edge 9-10 goes first, 9 then has degree 1 and 8-9 follows; node 8 falls
        // from 3 to 2 and stays.
        const size_t nodes = FNodes.Points().size();
        std::vector<int32_t> degree(nodes, 0);
        std::vector<std::vector<int32_t>> at(nodes);
        for (size_t e = 0; e < FEdges.size(); ++e) {
            for (int32_t n : {FEdges[e].N1, FEdges[e].N2}) {
                ++degree[size_t(n)];
                at[size_t(n)].push_back(int32_t(e));
            }
        }
        std::vector<int32_t> leaves;
        for (size_t n = 0; n < nodes; ++n)
            if (degree[n] == 1) leaves.push_back(int32_t(n));
        while (!leaves.empty()) {
            const int32_t v = leaves.back();
            leaves.pop_back();
            // A queued node may have lost its last edge meanwhile: both ends of a lone edge are
            // queued, and the first one handled leaves the other with degree 0.
            if (degree[size_t(v)] != 1) continue;
            for (int32_t e : at[size_t(v)]) {
                TGEdge& g = FEdges[size_t(e)];
                if (!g.Alive) continue;
                g.Alive = false;
                const int32_t other = g.N1 == v ? g.N2 : g.N1;
                --degree[size_t(v)];
                if (--degree[size_t(other)] == 1) leaves.push_back(other);
                break;
            }
        }
    }

    // Edge e gives half-edge 2e from N1 to N2 and 2e + 1 back, so h ^ 1 is the same edge in the
    // opposite direction.
    int32_t StartOf(size_t h) const { return h % 2 == 0 ? FEdges[h / 2].N1 : FEdges[h / 2].N2; }
    int32_t EndOf(size_t h) const { return h % 2 == 0 ? FEdges[h / 2].N2 : FEdges[h / 2].N1; }

    // FOut lists the living half-edges that leave a node, counter-clockwise by angle; FPos is the
    // place of a half-edge in that list, or -1 when its edge was pruned. TraceFaces needs both to
    // find its next turn.
    void SortHalfEdges() {
        FOut.assign(FNodes.Points().size(), {});
        FPos.assign(FEdges.size() * 2, -1);
        for (size_t h = 0; h < FEdges.size() * 2; ++h)
            if (FEdges[h / 2].Alive) FOut[size_t(StartOf(h))].push_back(int32_t(h));
        for (size_t v = 0; v < FOut.size(); ++v) {
            auto& list = FOut[v];
            if (list.empty()) continue;
            std::vector<std::pair<double, int32_t>> keyed;
            keyed.reserve(list.size());
            for (int32_t h : list) {
                const TPt d = Node(EndOf(size_t(h))) - Node(int32_t(v));
                keyed.emplace_back(std::atan2(d.Y, d.X), h);
            }
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            for (size_t k = 0; k < keyed.size(); ++k) {
                list[k] = keyed[k].second;
                FPos[size_t(keyed[k].second)] = int32_t(k);
            }
        }
    }

    // Faces on the left of their half-edges; the clockwise walk around each component is dropped.
    void TraceFaces() {
        const size_t halves = FEdges.size() * 2;
        std::vector<char> visited(halves, 0);
        for (size_t h = 0; h < halves; ++h)
            if (!FEdges[h / 2].Alive) visited[h] = 1;
        // A face uses a half-edge at most once, so a walk longer than this cannot close and is
        // given up.
        const size_t maxSteps = 2 * FEdges.size() + 2;
        for (size_t h0 = 0; h0 < halves; ++h0) {
            if (visited[h0]) continue;
            TPtArray ring;
            size_t h = h0;
            bool closed = false;
            for (size_t step = 0; step < maxSteps; ++step) {
                visited[h] = 1;
                ring.push_back(Node(StartOf(h)));
                const int32_t v = EndOf(h);
                const int32_t k = FPos[h ^ 1];
                if (k < 0) break;
                const auto& list = FOut[size_t(v)];
                // Takes the neighbour clockwise from the way back, which keeps the face on the
                // left. Arriving eastwards at a node with exits south, east, north and west, the
                // way back is west at place 3, so place 2, north, is next. Adding the list size
                // wraps place 0 round to the last.
                h = size_t(list[(size_t(k) + list.size() - 1) % list.size()]);
                if (h == h0) {
                    closed = true;
                    break;
                }
            }
            // The area is signed, so the test drops clockwise walks along with slivers up to 1e-6
            // m². An untouched hole still yields a face of its own here; BuildPieces discards it
            // by its inside point.
            if (closed && ring.size() > 2 && PolygonArea(ring) > 1e-6) FFaces.push_back(std::move(ring));
        }
    }

    // The face's label point, unless that falls into a hole of the polygon that lies inside the
    // face untouched: then a point of the face's solid part, so that the face is not taken for
    // the hole and lost.
    TPt InsidePoint(const TPtArray& face) const {
        const TPt p = PolygonLabelPoint(face);
        if (FRings.size() < 2 || FTest.Inside(p)) return p;
        const TBBox box = BoxOfPoints(face);
        TPtRings solid{face};
        bool inNested = false;
        for (size_t h = 1; h < FRings.size(); ++h) {
            const TPtArray& hole = FRings[h];
            if (hole.size() < 3 || !BoxContainsBox(box, BoxOfPoints(hole)) || !PointInPolygon(hole[0], face))
                continue;
            solid.push_back(hole);
            inNested = inNested || PointInPolygon(p, hole);
        }
        TPt q = p;
        // The point is moved only if it fell into a hole nested in this face. Otherwise p is
        // returned even when it lies outside the polygon, and BuildPieces then drops the face.
        return inNested && PolygonInnerPoint(solid, p, q) ? q : p;
    }

    void BuildPieces(int32_t sourceId, int32_t sourceLayer, TDivPieceArray& pieces) {
        std::vector<size_t> inside;
        std::vector<TPt> label;
        std::vector<double> area;
        for (size_t f = 0; f < FFaces.size(); ++f) {
            const TPt p = InsidePoint(FFaces[f]);
            // Drops faces that lie in a hole or are enclosed by lines outside the polygon.
            if (!FTest.Inside(p)) continue;
            inside.push_back(f);
            label.push_back(p);
            area.push_back(std::fabs(PolygonArea(FFaces[f])));
        }
        // The inside faces by the easting of their inside points, to find the islands of a face.
        std::vector<size_t> byX(inside.size());
        for (size_t i = 0; i < byX.size(); ++i) byX[i] = i;
        std::stable_sort(byX.begin(), byX.end(), [&](size_t a, size_t b) { return label[a].X < label[b].X; });
        const Paths64 holes = RingsToPaths64(TPtRings(FRings.begin() + 1, FRings.end()));
        std::vector<size_t> islands;
        for (size_t d = 0; d < inside.size(); ++d) {
            const TPtArray& face = FFaces[inside[d]];
            const TBBox box = BoxOfPoints(face);
            // byX is sorted by easting, so the search starts at the face's west edge and ends past
            // its east edge instead of trying each pair of faces.
            auto first = std::lower_bound(byX.begin(), byX.end(), box.MinX,
                                          [&](size_t i, double x) { return label[i].X < x; });
            islands.clear();
            for (auto it = first; it != byX.end() && label[*it].X <= box.MaxX; ++it) {
                const size_t f = *it;
                if (f == d || !InBox(label[f], box) || !(area[f] < area[d])) continue;
                // A closed line that touches no ring forms a separate part of the graph, so the
                // face around it is traced without a gap. In a 100 m² square with a 4 m² loop
                // inside, the faces measure 100 and 4; subtracting the island leaves pieces of 96
                // and 4. Without this the pieces would overlap.
                if (PointInPolygon(label[f], face)) islands.push_back(f);
            }
            std::sort(islands.begin(), islands.end());
            Paths64 clips = holes;
            for (size_t f : islands) clips.push_back(CoordsToPath64(FFaces[inside[f]]));
            PolyTree64 tree;
            Paths64 open;
            ClipperTreeOp(ctDifference, frNonZero, {CoordsToPath64(face)}, false, clips, tree, open);
            // The difference can fall apart into several regions, so one face may give more than
            // one piece, or none.
            for (size_t i = 0; i < tree.Count(); ++i)
                CollectCutPieces(tree.Child(i), sourceId, sourceLayer, pieces);
        }
    }

    // North to south (northings within 1e-6 m equal), then west to east: not a strict weak order,
    // hence the stable insertion sort.
    static void OrderPieces(TDivPieceArray& pieces) {
        std::vector<TPt> label;
        for (const TDivPiece& p : pieces) label.push_back(PolygonLabelPoint(p.Outer));
        // With northings 0, 0.8e-6 and 1.6e-6 the first equals the second and the second equals
        // the third, yet the first and third differ. std::sort requires a consistent order and may
        // not be given this comparison.
        auto before = [](TPt a, TPt b) { return std::fabs(a.Y - b.Y) > 1e-6 ? a.Y > b.Y : a.X < b.X; };
        for (size_t i = 1; i < pieces.size(); ++i) {
            TDivPiece piece = std::move(pieces[i]);
            const TPt key = label[i];
            size_t j = i;
            for (; j > 0 && before(key, label[j - 1]); --j) {
                pieces[j] = std::move(pieces[j - 1]);
                label[j] = label[j - 1];
            }
            pieces[j] = std::move(piece);
            label[j] = key;
        }
        // Part is the 0-based place in the final order, so it can be set only after the sort.
        for (size_t i = 0; i < pieces.size(); ++i) pieces[i].Part = int32_t(i);
    }

    const TPtRings& FRings;
    const TRingArray& FLines;
    double FTol;
    TBBox FPolyBox;
    TCutNodes FNodes;
    TPolygonTest FTest;
    std::vector<TGSeg> FSegs;
    std::vector<TBBox> FBoxes;
    // Segments below this index in FSegs belong to the rings, those from it on to the lines.
    // FBoxes, FActive and FHits use the same indices.
    size_t FBoundaryCount = 0;
    std::vector<bool> FActive;
    std::vector<THitArray> FHits;
    std::unordered_set<uint64_t> FHitKeys;
    std::vector<TGEdge> FEdges;
    std::vector<int8_t> FInterior;
    std::vector<std::vector<int32_t>> FOut;
    std::vector<int32_t> FPos;
    std::vector<TPtArray> FFaces;
};

} // namespace

// lines and ids run in parallel, so an index from usedLines finds its object in ids. An object
// with several rings appears once per ring; objects that are not TPolyEnt are skipped.
void CollectCutLines(TRingArray& lines, const TMapDoc& doc, const TMapObjArray& objects, TIdArray& ids) {
    lines.clear();
    ids.clear();
    for (const TMapObject* o : objects) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(o);
        if (!poly) continue;
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            TPtArray ring = doc.RingCoords(poly, int32_t(r));
            if (ring.size() < 2) continue;
            // Line segments are taken between consecutive points only, so a polygon's closing side
            // must be written out.
            if (poly->GetKind() == okPolygon) ring.push_back(ring.front());
            lines.push_back(std::move(ring));
            ids.push_back(poly->Id);
        }
    }
}

int32_t SplitPolygonByLines(const TMapDoc& doc, const TPolyEnt* polygon, const TRingArray& lines,
                            double tolerance, TDivPieceArray& pieces, TDivSegArray& segs, bool& onlyEnters,
                            TIdArray& usedLines) {
    pieces.clear();
    segs.clear();
    onlyEnters = false;
    usedLines.clear();
    // Every early exit returns 1 with empty outputs, the same answer as for lines that miss the
    // polygon.
    if (!polygon || polygon->Rings.empty() || lines.empty()) return 1;
    TPtRings rings;
    for (size_t r = 0; r < polygon->Rings.size(); ++r) rings.push_back(doc.RingCoords(polygon, int32_t(r)));
    if (rings[0].size() < 3) return 1;
    // One ring coordinate that is not finite rejects the whole polygon, whereas in a line it only
    // loses segments.
    for (const TPtArray& ring : rings)
        if (!std::all_of(ring.begin(), ring.end(), Finite)) return 1;
    try {
        TSplitter splitter(rings, lines, doc.ObjectBounds(polygon), tolerance);
        return splitter.Run(polygon->Id, polygon->Layer, pieces, segs, onlyEnters, usedLines);
    } catch (const EClipError&) {
        // Run may have filled pieces before the failure; the outputs are emptied so that no
        // partial result accompanies the exception.
        pieces.clear();
        segs.clear();
        onlyEnters = false;
        usedLines.clear();
        throw;
    }
}

void CollectCutPieces(const PolyPath64& node, int32_t sourceId, int32_t sourceLayer, TDivPieceArray& pieces) {
    CollectDivPieces(node, sourceId, sourceLayer, 0, pieces);
}

// A cell is at least as wide as the tolerance, so points within it lie in the same or an adjoining
// cell and NodeOf can stop at nine cells. The lower bound keeps CellOf from dividing by zero.
TCutNodes::TCutNodes(double tolerance) : FTol(tolerance), FCell(std::max(tolerance, 1e-9)) {}

int64_t TCutNodes::CellOf(double v) const {
    // Far coordinates share the border cells; the distance test still decides.
    constexpr double Limit = 4.0e15;
    return int64_t(std::floor(std::clamp(v / FCell, -Limit, Limit)));
}

uint64_t TCutNodes::KeyOf(int64_t cx, int64_t cy) const {
    // Different cells may share a key. That merely adds candidates, which the distance test in
    // NodeOf rejects.
    return uint64_t(cx) * 0x9E3779B97F4A7C15ull ^ (uint64_t(cy) + 0x632BE59BD9B4E019ull);
}

int32_t TCutNodes::NodeOf(TPt p) {
    // The tolerance must be positive for segments to share nodes: at zero even equal points get
    // separate ones.
    if (FTol > 0) {
        const int64_t cx = CellOf(p.X), cy = CellOf(p.Y);
        int32_t best = std::numeric_limits<int32_t>::max();
        for (int64_t dy = -1; dy <= 1; ++dy)
            for (int64_t dx = -1; dx <= 1; ++dx) {
                const auto it = FCells.find(KeyOf(cx + dx, cy + dy));
                if (it == FCells.end()) continue;
                // The lowest index wins, not the nearest node, and a merged point is not stored.
                // With tolerance 0.01 on one axis, 0 becomes node 0, 0.008 joins it and 0.016
                // becomes node 1; 0.009 then goes to node 0 although node 1 is nearer.
                for (int32_t i : it->second)
                    if (i < best && PtDist(FPoints[size_t(i)], p) < FTol) best = i;
            }
        if (best != std::numeric_limits<int32_t>::max()) return best;
    }
    const int32_t index = int32_t(FPoints.size());
    FPoints.push_back(p);
    if (FTol > 0) FCells[KeyOf(CellOf(p.X), CellOf(p.Y))].push_back(index);
    return index;
}

// Applies the same rule as NodeOf, lowest index strictly within tol, by a plain scan; -1 if there
// is none or the list is empty.
int32_t FirstNodeWithin(const std::vector<TPt>& nodes, TPt p, double tol) {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (PtDist(nodes[i], p) < tol) return int32_t(i);
    return -1;
}
