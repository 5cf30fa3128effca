// The dense point list: which vertices it takes, where it adds points, how it numbers them, and
// that a plain Delaunay triangulation of the list holds every TIN edge.
#include "surface/uTinDense.h"

#include "model/uFiles.h"
#include "model/uMapDoc.h"
#include "support/TestTempDir.h"
#include "surface/TinDoc.h"
#include "surface/uTin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <unordered_set>

namespace {

// Whether some circle through p and q has no other point of pts strictly inside: its centre runs
// along the bisector, and every other point bounds that run from one side.
bool HasEmptyCircle(const TPtArray& pts, size_t p, size_t q) {
    const TPt a = pts[p], b = pts[q];
    // The two points must differ, since the normal is divided by their distance.
    const double len = std::hypot(b.X - a.X, b.Y - a.Y);
    const TPt m{(a.X + b.X) / 2, (a.Y + b.Y) / 2}, n{-(b.Y - a.Y) / len, (b.X - a.X) / len};
    const double r2 = (m.X - a.X) * (m.X - a.X) + (m.Y - a.Y) * (m.Y - a.Y);
    double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == p || i == q) continue;
        const double dx = pts[i].X - m.X, dy = pts[i].Y - m.Y;
        // With the centre at m + s·n, a point stays out of the circle when lhs >= 2·s·h, which
        // bounds s from above for h > 0 and from below for h < 0. Example: for p (0, 0) and q (2,
        // 0), the point (1, 1) gives s <= 0 and (1, -0.5) gives s >= 0.75, so no circle is empty.
        const double h = dx * n.X + dy * n.Y, lhs = dx * dx + dy * dy - r2;
        // The point is on the line through p and q, where moving the centre changes nothing: it is
        // harmful just when it lies between them, which makes lhs negative.
        if (std::fabs(h) < 1e-12) {
            if (lhs < -1e-9) return false;
        } else if (h > 0) {
            hi = std::min(hi, lhs / (2 * h));
        } else {
            lo = std::max(lo, lhs / (2 * h));
        }
    }
    // Four points on one circle give lo equal to hi; the slack keeps rounding from rejecting them.
    return lo <= hi + 1e-9;
}

// Position of p's projection on the line, 0 at a and 1 at b. It is not clamped, so callers can see
// that a point lies beyond an end.
double Along(TPt a, TPt b, TPt p) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    return ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / (dx * dx + dy * dy);
}
// Distance from the endless line, not from the segment; CheckEdges pairs it with Along to limit it
// to the edge.
double OffLine(TPt a, TPt b, TPt p) {
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    return std::fabs((p.X - a.X) * dy - (p.Y - a.Y) * dx) / std::hypot(dx, dy);
}

struct TEdgeCheck {
    int32_t Missing = 0;    // pieces not in the framed triangulation
    int32_t NoCircle = 0;   // pieces without an empty circle
    int32_t BadHeights = 0; // added points on the edge off its linear height
};

// Every TIN edge, cut at the dense points lying on it, checked piece by piece.
TEdgeCheck CheckEdges(const TMapDoc& doc, const TTinEnt& tin, const TTinDensePoints& dense) {
    // Same order as dense, so an index in tris or in the list on also picks the matching dense
    // point.
    TPtArray pts;
    for (const TTinDensePoint& p : dense) pts.push_back(p.Pt);
    TIdArray tris;
    std::string message;
    EXPECT_TRUE(TriangulateWithFrame(pts, tris, message)) << message;
    std::unordered_set<uint64_t> edges;
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
        for (int k = 0; k < 3; ++k) edges.insert(EdgeKey(tris[t + k], tris[t + (k + 1) % 3]));

    TEdgeCheck check;
    std::set<std::pair<int32_t, int32_t>> done;
    for (int32_t i = 0; i < tin.TriangleCount(); ++i) {
        TMapPoint* p[3];
        if (tin.IsTriangleOff(i) || !doc.TinTrianglePoints(&tin, i, p[0], p[1], p[2])) continue;
        for (int k = 0; k < 3; ++k) {
            const TMapPoint* u = p[k];
            const TMapPoint* v = p[(k + 1) % 3];
            // An inner edge belongs to two triangles. The ordered id pair lets it through once, so
            // its faults are not counted twice.
            if (!done.insert({std::min(u->Id, v->Id), std::max(u->Id, v->Id)}).second) continue;
            const TPt a{u->X, u->Y}, b{v->X, v->Y};
            std::vector<std::pair<double, int32_t>> on;
            for (size_t j = 0; j < dense.size(); ++j) {
                const double t = Along(a, b, pts[j]);
                // The slack at both ends lets the edge's own end points into the list, so the
                // outermost pieces are checked as well.
                if (t < -1e-9 || t > 1 + 1e-9 || OffLine(a, b, pts[j]) > 1e-6) continue;
                on.push_back({t, static_cast<int32_t>(j)});
                // Source points keep their surveyed height; an added one must lie on the straight
                // line between the ends. Halfway along an edge from 100 to 110 that is 105.
                if (!dense[j].Source && std::fabs(dense[j].Z - (u->Z + (v->Z - u->Z) * t)) > 1e-6)
                    ++check.BadHeights;
            }
            // Sorting by position makes neighbours in the list the two ends of one piece.
            std::sort(on.begin(), on.end());
            for (size_t j = 0; j + 1 < on.size(); ++j) {
                if (!edges.count(EdgeKey(on[j].second, on[j + 1].second))) ++check.Missing;
                if (!HasEmptyCircle(pts, on[j].second, on[j + 1].second)) ++check.NoCircle;
            }
        }
    }
    return check;
}

// Two triangles on a long thin quadrilateral whose TIN diagonal is not the Delaunay one.
struct TThinTin {
    TTinDoc T;
    TTinEnt* Tin;
    // With the default sizes the TIN's diagonal from a to c is 100 long, while b and d are 2
    // apart. The circle over a-c holds both of them, so a plain Delaunay triangulation would join
    // b and d instead.
    explicit TThinTin(double length = 100, double half = 1) {
        const int32_t a = T.P(0, 0, 100), b = T.P(length / 2, half, 104), c = T.P(length, 0, 110),
                      d = T.P(length / 2, -half, 106);
        Tin = T.Tin({a, c, b, a, d, c});
    }
};

TEST(TinDense, DelaunayTinTakesOneRoundAndWritesItsVerticesExactly) {
    TTinDoc t;
    // The circle through a, b and c has its centre at (5, 2.4375) and a radius of 5.5625; d is
    // 10.4375 away from the centre. The shared edge is Delaunay already and one round finds
    // nothing to split.
    const int32_t a = t.P(0, 0, 1), b = t.P(10, 0, 2.5), c = t.P(5, 8, 3.125), d = t.P(5, -8, 0);
    // The separator and the line break inside the texts would break up the record. The expected
    // line has a comma for the semicolon and one space each for CR and LF.
    t.Doc.FindPointById(c)->Code = "fa;bokor";
    t.Doc.FindPointById(c)->Desc = "két\r\nsor";
    TTinEnt* tin = t.Tin({a, b, c, a, d, b});
    std::string text;
    TTinDenseResult r;
    ASSERT_TRUE(DenseTinCsv(t.Doc, *tin, text, r)) << r.Error;
    EXPECT_EQ(r.Rounds, 1);
    EXPECT_EQ(r.AddedCount, 0);
    EXPECT_EQ(r.SourceCount, 4);
    EXPECT_EQ(r.UnsplitEdges, 0);
    EXPECT_EQ(text, "P1;0.0000;0.0000;1.0000;;\r\n"
                    "P2;10.0000;0.0000;2.5000;;\r\n"
                    "P3;5.0000;8.0000;3.1250;fa,bokor;két  sor\r\n"
                    "P4;5.0000;-8.0000;0.0000;;\r\n");
}

TEST(TinDense, VerticesInOneTenthMillimetreCellAreOnePoint) {
    TTinDoc t;
    // The triangles use five vertices, with a and a2 0.05 mm apart. The list must hold four and
    // report the fifth as merged.
    const int32_t a = t.P(0, 0, 1), a2 = t.P(0.00005, 0, 1), b = t.P(10, 0, 2), c = t.P(5, 8, 3),
                  d = t.P(5, -8, 0);
    TTinEnt* tin = t.Tin({a, b, c, a2, d, b});
    TTinDensePoints pts;
    TTinDenseResult r;
    ASSERT_TRUE(DensifyTin(t.Doc, *tin, pts, r)) << r.Error;
    EXPECT_EQ(r.MergedPoints, 1);
    EXPECT_EQ(r.SourceCount, 4);
    EXPECT_EQ(pts.size(), 4u);
}

TEST(TinDense, LongThinEdgesGetInterpolatedPointsAndEveryEdgeComesBack) {
    TThinTin thin;
    TTinDensePoints pts;
    TTinDenseResult r;
    ASSERT_TRUE(DensifyTin(thin.T.Doc, *thin.Tin, pts, r)) << r.Error;
    EXPECT_GT(r.AddedCount, 0);
    EXPECT_GT(r.Rounds, 1);
    EXPECT_EQ(r.UnsplitEdges, 0);
    // The source points come first and the added ones follow, so pts[r.SourceCount] is the first
    // added point. The name checks below depend on this order.
    ASSERT_EQ(pts.size(), static_cast<size_t>(r.SourceCount + r.AddedCount));
    // The TIN's diagonal carries added points.
    EXPECT_TRUE(std::any_of(pts.begin(), pts.end(),
                            [](const TTinDensePoint& p) { return !p.Source && std::fabs(p.Pt.Y) < 1e-9; }));
    const TEdgeCheck check = CheckEdges(thin.T.Doc, *thin.Tin, pts);
    EXPECT_EQ(check.Missing, 0);
    EXPECT_EQ(check.NoCircle, 0);
    EXPECT_EQ(check.BadHeights, 0);
    EXPECT_EQ(pts[r.SourceCount].Name, "100001");
    // The added points are numbered without gaps, so the last name follows from their count.
    EXPECT_EQ(pts.back().Name, std::to_string(100000 + r.AddedCount));
}

TEST(TinDense, NewNumbersStartAboveTheMapsNumbers) {
    struct TCase {
        std::string Largest;
        std::string FirstNew;
    };
    // New numbers start one above a power of ten that is at least 100000 and greater than the
    // map's largest number. So 99999 leaves 100000 as the base, while 100000 itself moves it to
    // 1000000; the spaces around that number are ignored.
    for (const TCase& c : {TCase{"99999", "100001"}, TCase{"123456", "1000001"}, TCase{" 100000 ", "1000001"},
                           TCase{"9223372036854775", "10000000000000001"}}) {
        TThinTin thin;
        // Numbers are compared across the whole map, because a new number must not repeat that of
        // a point outside the TIN either.
        thin.T.B.Point(500, 500, TinPointLayer)->No = c.Largest; // not in the TIN
        TTinDensePoints pts;
        TTinDenseResult r;
        ASSERT_TRUE(DensifyTin(thin.T.Doc, *thin.Tin, pts, r)) << r.Error;
        EXPECT_EQ(pts[r.SourceCount].Name, c.FirstNew) << c.Largest;
    }
    // A source point without a number is numbered like an added one.
    TThinTin thin;
    // Tris[1] is the second vertex met, hence pts[1] below. Its blank number uses up 100001 and
    // the first added point gets the next one.
    thin.T.Doc.FindPointById(thin.Tin->Tris[1])->No = "  ";
    TTinDensePoints pts;
    TTinDenseResult r;
    ASSERT_TRUE(DensifyTin(thin.T.Doc, *thin.Tin, pts, r)) << r.Error;
    EXPECT_EQ(pts[1].Name, "100001");
    EXPECT_EQ(pts[r.SourceCount].Name, "100002");
}

TEST(TinDense, NoRoomForNewNumbersAboveTheMapsNumbersFails) {
    TThinTin thin;
    thin.T.B.Point(500, 500, TinPointLayer)->No = "100000000000000000";
    TTinDensePoints pts;
    TTinDenseResult r;
    EXPECT_FALSE(DensifyTin(thin.T.Doc, *thin.Tin, pts, r));
    EXPECT_EQ(r.Error, "a sűrített pontok új pontszámai nem férnek el a 64 bites tartományban");
    // A refusal must not leave a partial list behind.
    EXPECT_TRUE(pts.empty());
    // Nothing to number: the list stands.
    TTinDoc t;
    const int32_t a = t.P(0, 0, 1), b = t.P(10, 0, 2), c = t.P(5, 8, 3);
    // The largest 64-bit number does no harm here: the single triangle needs no added point and
    // its three vertices have numbers of their own.
    t.B.Point(500, 500, TinPointLayer)->No = "9223372036854775807";
    EXPECT_TRUE(DensifyTin(t.Doc, *t.Tin({a, b, c}), pts, r)) << r.Error;
}

TEST(TinDense, SwitchedOffTrianglesAreIgnoredAndHeightlessOnesCounted) {
    TTinDoc t;
    const int32_t a = t.P(0, 0, 1), b = t.P(10, 0, 2), c = t.P(5, 8, 3), d = t.P(5, -8, 0);
    const int32_t far = t.P(100, 100, 5), n = t.NoZ(5, 20);
    TTinEnt* tin = t.Tin({a, b, c, a, d, b, c, b, far, b, n, c});
    // The flags run parallel to the triangles. The third, with far, is switched off and not
    // reported; the fourth, with the heightless n, is the one counted as skipped.
    tin->Off = {false, false, true, false};
    TTinDensePoints pts;
    TTinDenseResult r;
    ASSERT_TRUE(DensifyTin(t.Doc, *tin, pts, r)) << r.Error;
    EXPECT_EQ(r.SkippedTriangles, 1);
    EXPECT_EQ(r.SourceCount, 4);
    EXPECT_TRUE(std::none_of(pts.begin(), pts.end(), [&](const TTinDensePoint& p) {
        return p.Source && (p.Source->Id == far || p.Source->Id == n);
    }));

    TTinDenseResult none;
    // Now the heightless triangle is the only one switched on, so nothing can be written, yet it
    // is still counted.
    tin->Off = {true, true, true, false};
    EXPECT_FALSE(DensifyTin(t.Doc, *tin, pts, none));
    EXPECT_EQ(none.Error,
              "a TIN-nek nincs kiírható (bekapcsolt, minden csúcsán magassággal rendelkező) háromszöge");
    EXPECT_EQ(none.SkippedTriangles, 1);
}

TEST(TinDense, RoadLikeSurfaceHitsThePointLimit) {
    // A fan of long thin triangles from one corner to a row of points 2 cm beside its long edge:
    // every fan edge runs close past the row.
    TTinDoc t;
    TIdArray tris;
    const int32_t a = t.P(0, 0, 100), b = t.P(1000, 0, 100);
    int32_t prev = b;
    // Running from the far end towards a keeps the triangles counterclockwise: a, the previous
    // point, then the one 2 m nearer.
    for (int i = 499; i >= 1; --i) {
        const int32_t p = t.P(2.0 * i, 0.02, 101);
        tris.insert(tris.end(), {a, prev, p});
        prev = p;
    }
    TTinEnt* tin = t.Tin(tris);
    TTinDensePoints pts;
    TTinDenseResult r;
    EXPECT_FALSE(DensifyTin(t.Doc, *tin, pts, r));
    EXPECT_EQ(r.Error,
              "a felülethez túl sok (50000-nél több) sűrített pont kellene – sok keskeny háromszögnél "
              "(pl. útpálya-felület) a pontlista nem alkalmas; használjon háromszögeket tartalmazó "
              "formátumot");
    EXPECT_TRUE(pts.empty());
}

TEST(TinDense, SplitPositionsAndCircleTest) {
    TTinDensePoints pts(4);
    pts[0].Pt = {0, 0};
    pts[1].Pt = {1, 0};
    pts[2].Pt = {0.25, 0};
    pts[3].Pt = {0.5, 0};
    EXPECT_DOUBLE_EQ(DenseSplitParameter(pts, {0, 1, 0, 1}, false), 0.5);
    // With the flag set the cut moves off the middle to a repeatable place between 0.35 and 0.65.
    // Here the low ten bits are 159, which gives about 0.3966.
    const double off = DenseSplitParameter(pts, {0, 1, 0, 1}, true);
    EXPECT_DOUBLE_EQ(off, 0.35 + 0.3 * static_cast<double>((0 ^ 19349663) & 1023) / 1023);
    // The piece 0.25..1 of the edge 0..1 is anchored at its nearer end 1 and cut 0.512 m (a power
    // of two of millimetres) from it, whichever way the piece runs.
    EXPECT_DOUBLE_EQ(DenseSplitParameter(pts, {2, 1, 0, 1}, false), 1 - 0.512 / 0.75);
    EXPECT_DOUBLE_EQ(DenseSplitParameter(pts, {1, 2, 1, 0}, false), 0.512 / 0.75);

    // The circle has its centre at (1, 0) and radius 1. The result is the distance from the centre
    // less the radius: negative inside, and 2 - 1 = 1 for (3, 0).
    EXPECT_LT(CircumcircleExcess({0, 0}, {2, 0}, {1, 1}, {1, 0.5}), 0);
    EXPECT_NEAR(CircumcircleExcess({0, 0}, {2, 0}, {1, 1}, {3, 0}), 1, 1e-12);
    // Three points on a line have no circle; the answer is then 0, neither inside nor outside.
    EXPECT_EQ(CircumcircleExcess({0, 0}, {1, 0}, {2, 0}, {5, 5}), 0);

    TIdArray tris;
    std::string message;
    EXPECT_FALSE(TriangulateWithFrame({{0, 0}, {1, 1}}, tris, message));
    EXPECT_EQ(message, "legalább három pont kell");
}

TEST(TinDense, FileIsWrittenAtomicallyOrNotAtAll) {
    TThinTin thin;
    TempDir dir;
    TTinDenseResult r;
    const std::string path = (dir.Path / "lista.txt").string();
    ASSERT_TRUE(WriteTinDenseFile(thin.T.Doc, *thin.Tin, path, r)) << r.Error;
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    // One line break per point, the last line included.
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), r.SourceCount + r.AddedCount);
    // The folder does not exist, so the write has to fail and give a reason.
    EXPECT_FALSE(WriteTinDenseFile(thin.T.Doc, *thin.Tin, (dir.Path / "nincs" / "lista.txt").string(), r));
    EXPECT_FALSE(r.Error.empty());
}

} // namespace
