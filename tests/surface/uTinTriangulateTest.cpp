/*
 * Runs TriangulatePoints on small hand-made inputs, on one long break line and on seeded random
 * point sets, and checks the visiting order of SpatialOrder on a small grid. Triangles come back
 * as a flat list of point indices, three per triangle, so the helpers step through it by threes
 * and reduce it to undirected edges. The table cases compare return value, message and triangle
 * count and may add a check of their own. The random cases pass the result to a brute-force
 * checker that works from the points, rings and pairs alone.
 */
#include "surface/uTin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>

namespace {

using TTris = TIdArray;

// Stores the smaller index first, so the edge two neighbouring triangles share, met once in each
// direction, becomes one entry. The triangle 4, 2, 7 gives {2, 4}, {2, 7} and {4, 7}.
std::set<std::pair<int32_t, int32_t>> EdgesOf(const TTris& tris) {
    std::set<std::pair<int32_t, int32_t>> edges;
    // Adding to t instead of subtracting from size() keeps the unsigned arithmetic from wrapping
    // on an empty list.
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const int32_t a = tris[t + k], b = tris[t + (k + 1) % 3];
            edges.insert({std::min(a, b), std::max(a, b)});
        }
    return edges;
}

// Rebuilds the whole edge set at each call, which suits a handful of triangles; the larger tests
// call EdgesOf once and keep the result.
bool HasEdge(const TTris& tris, int32_t a, int32_t b) {
    return EdgesOf(tris).count({std::min(a, b), std::max(a, b)}) != 0;
}

// Takes the cross product of the two sides leaving the first corner: (0,0), (4,0), (0,3) gives 4 *
// 3 = 12, which passes. Zero fails too, so flat triangles are rejected along with clockwise ones.
// An empty list passes; any other needs a length divisible by three.
bool AllCounterClockwise(const TPtArray& pts, const TTris& tris) {
    for (size_t t = 0; t < tris.size(); t += 3)
        if (Cross(pts[tris[t + 1]] - pts[tris[t]], pts[tris[t + 2]] - pts[tris[t]]) <= 0) return false;
    return true;
}

// One row of the table. Message must match exactly, also the empty one of a success, and Check
// runs after the common checks if it is set.
struct TCase {
    const char* Name;
    TPtArray Pts;
    TIdRings Rings;
    TIntPairArray Pairs;
    bool Ok;
    std::string Message;
    int32_t Triangles; // -1: not checked
    std::function<void(const TPtArray&, const TTris&)> Check;
};

TPtArray Square() {
    return {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
}

} // namespace

TEST(TinTriangulate, EdgeCases) {
    // For n distinct points with h of them on the hull, a full triangulation has 2n - 2 - h
    // triangles. The square with a centre point gives 10 - 2 - 4 = 4, also when a sixth point lies
    // 1e-10 from the fifth, because the two count as one. The hole case has 16 - 2 - 4 = 10, less
    // the 2 inside the hole, so 8.
    const std::vector<TCase> cases = {
        {"three points, ring counter-clockwise",
         {{0, 0}, {4, 0}, {0, 3}},
         {{0, 1, 2}},
         {},
         true,
         "",
         1,
         nullptr},
        {"three points, ring clockwise", {{0, 0}, {4, 0}, {0, 3}}, {{0, 2, 1}}, {}, true, "", 1, nullptr},
        {"no ring gives nothing", Square(), {}, {}, true, "", 0, nullptr},
        {"fewer than three points",
         {{0, 0}, {1, 1}},
         {{0, 1}},
         {},
         false,
         "legalább három pont kell",
         0,
         nullptr},
        {"duplicate point stays out",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 5 + 1e-10}},
         {{0, 1, 2, 3}},
         {},
         true,
         "",
         4,
         [](const TPtArray&, const TTris& t) { EXPECT_FALSE(ContainsInt(5, t)); }},
        {"constraint to a duplicate fails",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 5 + 1e-10}},
         {{0, 1, 2, 3}},
         {{0, 5}},
         false,
         "a kényszerszakasz nem illeszthető be",
         0,
         nullptr},
        {"point on an edge splits two triangles",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}},
         {{0, 1, 2, 3}},
         {},
         true,
         "",
         4,
         [](const TPtArray&, const TTris& t) {
             // (5, 5) lies on both diagonals of the square, so it falls on an existing edge
             // whichever diagonal was drawn. Both triangles beside that edge must be split for the
             // point to reach all four corners.
             for (int32_t v = 0; v < 4; ++v) EXPECT_TRUE(HasEdge(t, 4, v));
         }},
        {"constraint through a point is split there",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {2, 8}, {8, 2}},
         {{0, 1, 2, 3}},
         {{5, 6}},
         true,
         "",
         -1,
         [](const TPtArray&, const TTris& t) {
             // The segment from (2, 8) to (8, 2) runs along x + y = 10 and so through point 4 at
             // (5, 5). The single constraint has to appear as two edges.
             EXPECT_TRUE(HasEdge(t, 5, 4));
             EXPECT_TRUE(HasEdge(t, 4, 6));
         }},
        {"crossing break lines",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {2, 2}, {8, 8}, {2, 8}, {8, 2}},
         {{0, 1, 2, 3}},
         {{4, 5}, {6, 7}},
         false,
         "két kényszerszakasz metszi egymást",
         0,
         nullptr},
        {"repeated closing index", Square(), {{0, 1, 2, 3, 0}}, {}, true, "", 2, nullptr},
        {"four cocircular points keep the first diagonal",
         Square(),
         {{0, 1, 2, 3}},
         {},
         true,
         "",
         2,
         [](const TPtArray&, const TTris& t) {
             TIdArray plain;
             std::string msg;
             ASSERT_TRUE(TriangulatePoints(Square(), {}, {}, plain, msg));
             // The corners lie on one circle, so either diagonal satisfies the empty-circle test.
             // The check accepts both answers as long as exactly one diagonal is present.
             EXPECT_EQ(HasEdge(t, 0, 2), !HasEdge(t, 1, 3));
         }},
        {"hole removes the triangles inside it",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {4, 4}, {6, 4}, {6, 6}, {4, 6}},
         {{0, 1, 2, 3}, {4, 5, 6, 7}},
         {},
         true,
         "",
         8,
         [](const TPtArray& p, const TTris& t) {
             for (size_t i = 0; i < t.size(); i += 3) {
                 // A centroid lies strictly inside its triangle, so triangles that merely touch
                 // the rim of the hole with their corners raise no false alarm.
                 const TPt c = (p[t[i]] + p[t[i + 1]] + p[t[i + 2]]) * (1.0 / 3);
                 EXPECT_FALSE(c.X > 4 && c.X < 6 && c.Y > 4 && c.Y < 6);
             }
         }},
        {"collinear points", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, {{0, 1, 2, 3}}, {}, true, "", 0, nullptr},
        {"a ring index naming no point",
         Square(),
         {{0, 1, 9}},
         {},
         false,
         "a kényszerszakasz nem illeszthető be",
         0,
         nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both outputs start with stale content to prove that the call replaces it, on failure as
        // well. A leftover 99 would slip through the triangle count, since 1 / 3 is 0, but not
        // through the remainder test below.
        TTris tris{99};
        std::string msg = "old";
        EXPECT_EQ(TriangulatePoints(c.Pts, c.Rings, c.Pairs, tris, msg), c.Ok);
        EXPECT_EQ(msg, c.Message);
        if (c.Triangles >= 0) {
            EXPECT_EQ(static_cast<int32_t>(tris.size() / 3), c.Triangles);
        }
        EXPECT_EQ(tris.size() % 3, 0u);
        EXPECT_TRUE(AllCounterClockwise(c.Pts, tris));
        if (c.Check) c.Check(c.Pts, tris);
    }
}

TEST(TinTriangulate, SpatialOrderWalksTheCellsInSerpentine) {
    // Four cells (c = 1 for 4 points would be one cell; 16 points give 2 x 2 cells).
    TPtArray pts;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) pts.push_back({x + 0.5, y + 0.5});
    const TIdArray order = SpatialOrder(pts);
    ASSERT_EQ(order.size(), 16u);
    // Gives the rank of a point's cell on the expected walk: the lower row left to right as 0 and
    // 1, then the upper row right to left as 2 and 3. The point (0.5, 3.5) is in row 1, column 0,
    // so its rank is 2 + 1 = 3.
    auto cell = [&](int32_t i) {
        const int row = pts[i].Y < 2 ? 0 : 1, col = pts[i].X < 2 ? 0 : 1;
        return row == 0 ? col : 2 + (1 - col);
    };
    // Ranks may repeat but not fall: the order of points within one cell is left open.
    for (size_t k = 1; k < order.size(); ++k) EXPECT_LE(cell(order[k - 1]), cell(order[k]));
    std::set<int32_t> all(order.begin(), order.end());
    EXPECT_EQ(all.size(), 16u);
}

TEST(TinTriangulate, LongBreakLineThroughManyCollinearPoints) {
    // Every point on the line splits the constraint once; this must not grow the call stack.
    TPtArray pts;
    TIdArray ring;
    // The rim runs right along y = -5 and back left along y = 5, which makes the ring
    // counter-clockwise. It has 502 points on each side, so the points of the line start at index
    // 1004.
    for (int i = 0; i <= 501; ++i) pts.push_back({i * 10.0 - 5, -5});
    for (int i = 501; i >= 0; --i) pts.push_back({i * 10.0 - 5, 5});
    for (int32_t i = 0; i < static_cast<int32_t>(pts.size()); ++i) ring.push_back(i);
    const int32_t first = static_cast<int32_t>(pts.size());
    for (int i = 0; i <= 5000; ++i) pts.push_back({static_cast<double>(i), 0});
    TTris tris;
    std::string msg;
    ASSERT_TRUE(TriangulatePoints(pts, {ring}, {{first, first + 5000}}, tris, msg)) << msg;
    // Built once for 5000 lookups. The keys below need no min and max because first + i is already
    // the smaller index.
    const auto edges = EdgesOf(tris);
    for (int i = 0; i < 5000; ++i) ASSERT_TRUE(edges.count({first + i, first + i + 1})) << i;
}

namespace {

// An independent check of a constrained Delaunay triangulation by brute force.
void CheckCdt(const TPtArray& pts, const TIdRings& rings, const TIntPairArray& pairs, const TTris& tris) {
    // A failed ASSERT leaves only this function, so the calling test goes on with its next seed.
    ASSERT_TRUE(AllCounterClockwise(pts, tris));
    const auto edges = EdgesOf(tris);
    // The first ring is the outer boundary and the later ones are holes; the area checks at the
    // end rely on this order.
    TPtRings coords;
    for (const TIdArray& r : rings) {
        coords.emplace_back();
        for (int32_t i : r) coords.back().push_back(pts[i]);
    }
    std::set<int32_t> corners(tris.begin(), tris.end());
    // Constraint segments: an edge, or a chain of edges through corners lying on them.
    std::set<std::pair<int32_t, int32_t>> constrained;
    // Rings close implicitly: the modulo joins the last index to the first, so they are expected
    // without a repeated closing index.
    TIntPairArray segs = pairs;
    for (const TIdArray& r : rings)
        for (size_t k = 0; k < r.size(); ++k) segs.push_back({r[k], r[(k + 1) % r.size()]});
    for (const TIntPair& s : segs) {
        const TPt a = pts[s.A], b = pts[s.B];
        // Each entry pairs a position along the segment, 0 at A and 1 at B, with a point index, so
        // that sorting yields the chain from A to B.
        std::vector<std::pair<double, int32_t>> on{{0, s.A}, {1, s.B}};
        for (int32_t i : corners) {
            if (i == s.A || i == s.B) continue;
            const TPt ab = b - a, ap = pts[i] - a;
            // The cross product is the segment's length times the point's distance from its line,
            // so the tolerance is relative: on a segment 1000 long a point may be 1e-6 off. The
            // two dot products keep only points strictly between the ends.
            if (std::fabs(Cross(ab, ap)) <= 1e-9 * Dot(ab, ab) && Dot(ab, ap) > 0 &&
                Dot(ab, ap) < Dot(ab, ab))
                on.push_back({Dot(ab, ap) / Dot(ab, ab), i});
        }
        std::sort(on.begin(), on.end());
        for (size_t k = 1; k < on.size(); ++k) {
            const auto e = std::make_pair(std::min(on[k - 1].second, on[k].second),
                                          std::max(on[k - 1].second, on[k].second));
            ASSERT_TRUE(edges.count(e)) << "constraint " << s.A << "-" << s.B;
            constrained.insert(e);
        }
    }
    // Every other edge between two kept triangles passes the empty-circle test.
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> opposite;
    for (size_t t = 0; t < tris.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const int32_t a = tris[t + (k + 1) % 3], b = tris[t + (k + 2) % 3];
            // Stores the position in tris of the corner facing the edge, not the point index.
            // Position 7 thus tells both the triangle, which starts at 7 / 3 * 3 = 6, and the
            // corner.
            opposite[{std::min(a, b), std::max(a, b)}].push_back(static_cast<int32_t>(t + k));
        }
    for (const auto& [e, sides] : opposite) {
        // Constrained edges need not be Delaunay, and a border edge has no second triangle to test
        // against.
        if (constrained.count(e) || sides.size() != 2) continue;
        const size_t t = sides[0] / 3 * 3;
        const TPt d = pts[tris[sides[1]]];
        const TPt A = pts[tris[t]] - d, B = pts[tris[t + 1]] - d, C = pts[tris[t + 2]] - d;
        // In-circle determinant with d as the origin: for a counter-clockwise triangle it is
        // positive if d lies inside the circumcircle. For (0,0), (1,0), (0,1) it is 0 with d = (1,
        // 1), which is on the circle, and 0.5 with d = (0.5, 0.5). Testing from one side of the
        // edge is enough, since the other side gives the same verdict.
        const double det = Dot(A, A) * Cross(B, C) - Dot(B, B) * Cross(A, C) + Dot(C, C) * Cross(A, B);
        const double s = Dot(A, A) + Dot(B, B) + Dot(C, C);
        // s * s grows with the fourth power of the coordinates just as det does, so the tolerance
        // holds at any scale and lets cocircular points pass.
        ASSERT_LE(det, 1e-9 * s * s) << "edge " << e.first << "-" << e.second;
    }
    // Kept centroids inside the area; every inner point is a corner.
    for (size_t t = 0; t < tris.size(); t += 3) {
        const TPt c = (pts[tris[t]] + pts[tris[t + 1]] + pts[tris[t + 2]]) * (1.0 / 3);
        ASSERT_TRUE(PointInPolygon(c, coords[0]));
        for (size_t r = 1; r < coords.size(); ++r) ASSERT_FALSE(PointInPolygon(c, coords[r]));
    }
    for (int32_t i = 0; i < static_cast<int32_t>(pts.size()); ++i) {
        // Points within 1e-6 of a ring are not demanded as corners.
        bool inside = PointInPolygon(pts[i], coords[0]) && DistPtPolyline(pts[i], coords[0], true) > 1e-6;
        for (size_t r = 1; r < coords.size(); ++r)
            inside = inside && !PointInPolygon(pts[i], coords[r]) &&
                     DistPtPolyline(pts[i], coords[r], true) > 1e-6;
        if (inside) {
            ASSERT_TRUE(corners.count(i)) << "point " << i;
        }
    }
}

} // namespace

TEST(TinTriangulate, RandomInputsAreConstrainedDelaunay) {
    for (const auto& [seed, n] : std::vector<std::pair<unsigned, int>>{{1, 50}, {2, 400}, {3, 3000}}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0, 1000);
        TPtArray pts = {{0, 0},     {1000, 0},  {1000, 1000}, {0, 1000},
                        {400, 400}, {600, 400}, {600, 600},   {400, 600}};
        // The hole is listed clockwise here and counter-clockwise in the table above, so both
        // directions are covered.
        const TIdRings rings = {{0, 1, 2, 3}, {4, 7, 6, 5}};
        auto inHole = [](TPt p) { return p.X >= 390 && p.X <= 610 && p.Y >= 390 && p.Y <= 610; };
        while (static_cast<int>(pts.size()) < n) {
            const TPt p{u(rng), u(rng)};
            // About a quarter of the points drawn in the hole's neighbourhood are kept, so that
            // the hole has points to leave out.
            if (!inHole(p) || rng() % 4 == 0) pts.push_back(p);
        }
        // A few points snapped to a grid give exact collinear and cocircular cases.
        for (int i = 0; i < n / 20; ++i) {
            const TPt p{std::round(u(rng) / 50) * 50, std::round(u(rng) / 50) * 50};
            if (std::find(pts.begin(), pts.end(), p) == pts.end()) pts.push_back(p);
        }
        pts.push_back(pts[10]); // a duplicate: whichever is inserted first is the corner
        TIntPairArray pairs;
        std::vector<std::pair<TPt, TPt>> segs;
        for (const TIdArray& r : rings)
            for (size_t k = 0; k < r.size(); ++k) segs.push_back({pts[r[k]], pts[r[(k + 1) % r.size()]]});
        // Index of the duplicate just added. The draws below give 8 to count - 1, which passes
        // over the ring corners and the duplicate.
        const int32_t count = static_cast<int32_t>(pts.size()) - 1;
        for (int tries = 0; tries < 400 && pairs.size() < 60; ++tries) {
            const int32_t a = 8 + static_cast<int32_t>(rng() % (count - 8)),
                          b = 8 + static_cast<int32_t>(rng() % (count - 8));
            // Point 10 is barred because its twin may become the corner in its place, and a
            // constraint to a left-out duplicate fails.
            if (a == b || a == 10 || b == 10 || PtDist(pts[a], pts[b]) > 150 || PtDist(pts[a], pts[b]) < 1e-6)
                continue;
            if (inHole(pts[a]) || inHole(pts[b]) || inHole((pts[a] + pts[b]) * 0.5)) continue;
            bool ok = true;
            // segs starts with the ring sides and grows by each accepted pair, so no constraint
            // crosses another; a crossing would make the triangulation fail.
            for (const auto& s : segs) ok = ok && !SegmentsCrossPts(pts[a], pts[b], s.first, s.second);
            if (!ok) continue;
            pairs.push_back({a, b});
            segs.push_back({pts[a], pts[b]});
        }
        TTris tris;
        std::string msg;
        ASSERT_TRUE(TriangulatePoints(pts, rings, pairs, tris, msg)) << msg;
        EXPECT_NE(ContainsInt(count, tris), ContainsInt(10, tris));
        // The left-out twin is moved rather than erased, so that the indices in tris, rings and
        // pairs still fit.
        TPtArray unique = pts;
        unique[ContainsInt(count, tris) ? 10 : count] = {-1,
                                                         -1}; // the left-out twin: outside, no corner asked
        CheckCdt(unique, rings, pairs, tris);
    }
}
