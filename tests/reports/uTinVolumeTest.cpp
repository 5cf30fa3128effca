// Cut and fill volumes: closed forms, a brute-force reference for two TINs, the grid method's
// rules and the report's rows.
#include "reports/uTinVolume.h"
#include "reports/uReportPaint.h"
#include "support/TestQtApp.h"
#include "support/TestTempDir.h"
#include "surface/TinDoc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <random>

namespace {

// EOV-sized coordinates, so every product has to be formed relative to a local origin.
constexpr double E0 = 650000, N0 = 240000;

// An n x n grid of squares over [x0, x0 + n*step] x [y0, ...], two triangles each, heights z(x, y)
// relative to the grid's corner; jitter moves inner nodes at random.
TTinEnt* GridTin(TTinDoc& t, int n, double step, double x0, double y0,
                 const std::function<double(double, double)>& z, double jitter = 0, unsigned seed = 1,
                 bool flip = false) {
    // The seed makes the jittered net the same on each run. The exact positions do not matter to
    // the tests, as the reference is worked out from the same points.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-jitter, jitter);
    std::vector<int32_t> id(size_t((n + 1) * (n + 1)));
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) {
            // Nodes on the rim stay in place, so the outline remains an exact rectangle whatever
            // the jitter is.
            const bool inner = i > 0 && j > 0 && i < n && j < n;
            const double x = i * step + (inner ? u(rng) : 0), y = j * step + (inner ? u(rng) : 0);
            // Nodes are stored row by row, n + 1 in each: for n = 4 the node i = 2, j = 1 is at 1
            // * 5 + 2 = 7. The height is taken at the shifted position, so a plane stays a plane
            // under jitter.
            id[size_t(j * (n + 1) + i)] = t.P(x0 + x, y0 + y, z(x, y));
        }
    TIdArray tris;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const int32_t a = id[size_t(j * (n + 1) + i)], b = id[size_t(j * (n + 1) + i + 1)];
            const int32_t c = id[size_t((j + 1) * (n + 1) + i + 1)], d = id[size_t((j + 1) * (n + 1) + i)];
            // Chooses the diagonal of the square, b-d if flipped and a-c if not. Two nets over the
            // same squares then have crossing triangles instead of equal ones. The corners run
            // counterclockwise either way.
            if (flip)
                tris.insert(tris.end(), {a, b, d, b, c, d});
            else
                tris.insert(tris.end(), {a, b, c, a, c, d});
        }
    TTinEnt* tin = t.Tin(tris);
    tin->Name = "T" + std::to_string(t.Doc.Objects.size());
    return tin;
}

TTinVolResult Volume(const TTinVolSurface& base, const TTinVolSurface& ex, int32_t method = tvMethodExact,
                     double cell = 0) {
    TTinVolResult r;
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function with a result. After a failure the caller's checks still run on the returned r.
    EXPECT_TRUE(ComputeTinVolume(base, ex, method, cell, r)) << r.Error;
    return r;
}

// The tolerance is relative, but is not allowed below rel itself: 125 may differ by 1.25e-7, while
// for an expected value under 1 the limit stays 1e-9. Without that floor an expected 0 would allow
// no rounding at all.
void ExpectRel(double expected, double actual, double rel = 1e-9) {
    EXPECT_NEAR(expected, actual, std::max(std::fabs(expected), 1.0) * rel);
}

// The reference: every pair of triangles clipped with no index and no box tests, and the linear
// difference integrated over each piece by splitting it at the zero line.
struct TRef {
    // Both volumes are collected as positive numbers; Area is the plan area common to the two
    // TINs.
    double Fill = 0, Cut = 0, Area = 0;
};
using TP3 = std::array<double, 3>;
// Keeps the part of a convex polygon on the left of the line from a to b. Corners on the line are
// kept, and a new corner is made only where the signs strictly differ, so a corner touching the
// line is not doubled. With sides 3 and -1 the cut is at t = 3 / (3 + 1) = 0.75 of the way from p
// to q. New corners get height 0, which the caller replaces.
std::vector<TP3> ClipHalf(const std::vector<TP3>& poly, const TP3& a, const TP3& b) {
    std::vector<TP3> out;
    auto side = [&](const TP3& p) { return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]); };
    for (size_t i = 0; i < poly.size(); ++i) {
        const TP3& p = poly[i];
        const TP3& q = poly[(i + 1) % poly.size()];
        const double sp = side(p), sq = side(q);
        if (sp >= 0) out.push_back(p);
        if (sp * sq < 0) {
            const double t = sp / (sp - sq);
            out.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), 0});
        }
    }
    return out;
}
// Twice the signed area in plan: positive for a counterclockwise triangle, zero for corners in one
// line.
double Orient(const std::vector<TP3>& tri) {
    return (tri[1][0] - tri[0][0]) * (tri[2][1] - tri[0][1]) -
           (tri[2][0] - tri[0][0]) * (tri[1][1] - tri[0][1]);
}
// Takes every pair of triangles, which for the nets used here means 98 * 72 = 7056 pairs. Each
// examined triangle is clipped to the base triangle, the height difference is set at the corners
// of what is left, and the piece is integrated.
TRef BruteForce(const TMapDoc& doc, const TTinEnt& base, const TTinEnt& ex) {
    auto tri = [&](const TTinEnt& tin, int32_t i) {
        std::vector<TP3> v;
        for (int k = 0; k < 3; ++k) {
            const TMapPoint* p = doc.FindPointById(tin.Tris[size_t(3 * i + k)]);
            v.push_back({p->X - E0, p->Y - N0, p->Z});
        }
        // ClipHalf keeps the left side, so the base triangle must run counterclockwise. A
        // clockwise one would clip away its own inside.
        if (Orient(v) < 0) std::swap(v[1], v[2]);
        return v;
    };
    // Height of the triangle's plane at x, y, weighted by the areas opposite the corners. The
    // weights add up to 1, so the third follows from the other two. The triangle needs a plan
    // area, as d is the divisor.
    auto planeAt = [](const std::vector<TP3>& t, double x, double y) {
        const double d = Orient(t);
        const double l1 = ((t[1][0] - x) * (t[2][1] - y) - (t[2][0] - x) * (t[1][1] - y)) / d;
        const double l2 = ((t[2][0] - x) * (t[0][1] - y) - (t[0][0] - x) * (t[2][1] - y)) / d;
        return l1 * t[0][2] + l2 * t[1][2] + (1 - l1 - l2) * t[2][2];
    };
    TRef ref;
    for (int32_t i = 0; i < base.TriangleCount(); ++i)
        for (int32_t j = 0; j < ex.TriangleCount(); ++j) {
            const auto b = tri(base, i), e = tri(ex, j);
            std::vector<TP3> poly = e;
            // Three clips, one for each side of the base triangle, leave the common part, which
            // has at most six corners. The loop stops early once nothing with an area remains.
            for (int k = 0; k < 3 && poly.size() >= 3; ++k)
                poly = ClipHalf(poly, b[size_t(k)], b[size_t((k + 1) % 3)]);
            if (poly.size() < 3) continue;
            // Examined surface minus base, so a positive difference is fill. This also overwrites
            // the zero heights of the corners made by the clipping.
            for (TP3& p : poly) p[2] = planeAt(e, p[0], p[1]) - planeAt(b, p[0], p[1]);
            // The clipped piece is convex, so triangles drawn from its first corner cover it
            // without gaps or overlaps.
            for (size_t k = 1; k + 1 < poly.size(); ++k) {
                // A fan triangle with a linear difference: its positive and negative parts.
                const std::vector<TP3> ft = {poly[0], poly[k], poly[k + 1]};
                const double a = std::fabs(Orient(ft)) / 2;
                ref.Area += a;
                // The second pass turns the sign round, so the same steps that collect the fill
                // collect the cut as a positive volume.
                for (int sgn : {1, -1}) {
                    std::vector<TP3> part;
                    for (size_t m = 0; m < 3; ++m) {
                        const TP3& p = ft[m];
                        const TP3& q = ft[(m + 1) % 3];
                        const double vp = sgn * p[2], vq = sgn * q[2];
                        // The same clipping as in ClipHalf, with the height difference as the
                        // side. For corner values 2, -2, -2 the first pass leaves a triangle with
                        // half the side lengths, the second the remaining quadrilateral.
                        if (vp >= 0) part.push_back({p[0], p[1], vp});
                        if (vp * vq < 0) {
                            const double t = vp / (vp - vq);
                            part.push_back({p[0] + t * (q[0] - p[0]), p[1] + t * (q[1] - p[1]), 0});
                        }
                    }
                    // A prism with a sloping top has the volume of its base area times the mean of
                    // the three heights. With corner values 2, -2, -2 on 8 m² the fill part covers
                    // 2 m² at a mean of 2/3, so 4/3 m³.
                    double v = 0;
                    for (size_t m = 1; m + 1 < part.size(); ++m)
                        v += std::fabs(Orient({part[0], part[m], part[m + 1]})) / 2 *
                             (part[0][2] + part[m][2] + part[m + 1][2]) / 3;
                    (sgn > 0 ? ref.Fill : ref.Cut) += v;
                }
            }
        }
    return ref;
}

} // namespace

TEST(TinVolume, ClosedFormsAgainstALevelAndAnotherTin) {
    TTinDoc t;
    // A tilted plane z = x over 10 x 10 m, against the level 5: 125 m³ each way.
    TTinEnt* tilted = GridTin(t, 4, 2.5, E0, N0, [](double x, double) { return x; });
    TTinVolResult r = Volume(TTinVolSurface(5.0), {&t.Doc, tilted});
    // On the upper half, 50 m², the difference grows from 0 to 5, a mean of 2.5, which gives the
    // 125. The nodes are 2.5 m apart, so the zero line follows a row of nodes and no triangle is
    // split here.
    ExpectRel(125, r.FillVolume);
    ExpectRel(125, r.CutVolume);
    ExpectRel(100, r.TotalArea);
    ExpectRel(50, r.FillArea);
    ExpectRel(50, r.CutArea);
    EXPECT_DOUBLE_EQ(-5, r.MinDiff);
    EXPECT_DOUBLE_EQ(5, r.MaxDiff);
    EXPECT_EQ("", r.Warning);
    // Against the landed level volume of the same TIN.
    const TLevelVolume lv = TinLevelVolume(t.Doc, *tilted, 3.7);
    r = Volume(TTinVolSurface(3.7), {&t.Doc, tilted});
    ExpectRel(lv.Above, r.FillVolume);
    ExpectRel(lv.Below, r.CutVolume);

    // Two crossing planes, triangulated differently: difference 2x - 10, 250 m³ each way.
    TTinEnt* falling = GridTin(
        t, 3, 10.0 / 3, E0, N0, [](double x, double) { return 10 - x; }, 0, 1, true);
    r = Volume({&t.Doc, falling}, {&t.Doc, tilted});
    ExpectRel(250, r.FillVolume);
    ExpectRel(250, r.CutVolume);
    ExpectRel(100, r.TotalArea);
    // Both nets cover the same square, so the note about a partial overlap must not appear.
    EXPECT_EQ("", r.Warning);

    // A pyramid over a 20 m square, 6 m high: s²h/3 = 800 m³.
    const int32_t c0 = t.P(E0 + 100, N0, 0), c1 = t.P(E0 + 120, N0, 0), c2 = t.P(E0 + 120, N0 + 20, 0),
                  c3 = t.P(E0 + 100, N0 + 20, 0), apex = t.P(E0 + 110, N0 + 10, 6);
    // Four sides that share the apex. The rim lies exactly on the level 0, so there is no negative
    // difference and the cut is an exact zero.
    TTinEnt* pyramid = t.Tin({c0, c1, apex, c1, c2, apex, c2, c3, apex, c3, c0, apex});
    pyramid->Name = "gula";
    r = Volume(TTinVolSurface(0.0), {&t.Doc, pyramid});
    ExpectRel(800, r.FillVolume);
    EXPECT_EQ(0, r.CutVolume);
    ExpectRel(400, r.TotalArea);
    // The grid approaches it as the cells shrink.
    double last = 1e9;
    // The cells number 100, 1600 and 40000 over the square. Each error must be smaller than the
    // one before, and the last below 1.6 m³.
    for (double cell : {2.0, 0.5, 0.1}) {
        const TTinVolResult g = Volume(TTinVolSurface(0.0), {&t.Doc, pyramid}, tvMethodGrid, cell);
        const double err = std::fabs(g.FillVolume - 800);
        EXPECT_LT(err, last) << cell;
        last = err;
    }
    EXPECT_LT(last, 800 * 0.002);
}

TEST(TinVolume, TwoIrregularTinsEqualTheBruteForceReference) {
    TTinDoc t;
    // The wavy surface swings between 95 and 105 while the other stays near 101, so they cross and
    // both fill and cut occur. Each function gets coordinates relative to its own net's corner.
    auto hill = [](double x, double y) { return 100 + 3 * std::sin(x / 7) + 2 * std::cos(y / 5); };
    auto cut = [](double x, double y) { return 101 + 0.05 * x - 0.03 * y; };
    // The nets measure 35 m and 37.8 m and are shifted against each other, so they share a
    // rectangle of 31.9 x 33.6 m, and each has a part outside the other.
    TTinEnt* a = GridTin(t, 7, 5.0, E0, N0, hill, 1.4, 7);
    TTinEnt* b = GridTin(t, 6, 6.3, E0 + 3.1, N0 - 4.2, cut, 1.9, 11, true);
    // Run in both orders: swapping base and examined surface turns the sign of the difference, so
    // fill and cut change places while the common area stays.
    for (auto [base, ex] : {std::pair{a, b}, std::pair{b, a}}) {
        const TRef ref = BruteForce(t.Doc, *base, *ex);
        const TTinVolResult r = Volume({&t.Doc, base}, {&t.Doc, ex});
        ExpectRel(ref.Fill, r.FillVolume);
        ExpectRel(ref.Cut, r.CutVolume);
        ExpectRel(ref.Area, r.TotalArea);
        EXPECT_GT(r.FillVolume, 0);
        EXPECT_GT(r.CutVolume, 0);
        EXPECT_EQ("A két felület csak részben fedi egymást: a számítás a közös területre vonatkozik.",
                  r.Warning);
        // The grid method has no such note.
        EXPECT_EQ("", Volume({&t.Doc, base}, {&t.Doc, ex}, tvMethodGrid, 0.5).Warning);
    }
}

TEST(TinVolume, LevelsSplitsLeftOutTrianglesAndNotes) {
    TTinDoc t;
    // One triangle from z 0 to z 3, 50 m² in plan.
    const int32_t a = t.P(E0, N0, 0), b = t.P(E0 + 10, N0, 3), c = t.P(E0, N0 + 10, 0);
    // The height is 0.3 * x, counted from the corner, with a mean of (0 + 3 + 0) / 3 = 1. The
    // expected values below follow from this.
    TTinEnt* one = t.Tin({a, b, c});
    one->Name = "egy";
    // Above every point: only cut, the balance negative.
    TTinVolResult r = Volume(TTinVolSurface(10.0), {&t.Doc, one});
    EXPECT_EQ(0, r.FillArea);
    EXPECT_EQ(0, r.FillVolume);
    EXPECT_DOUBLE_EQ(r.TotalArea, r.CutArea);
    EXPECT_LT(r.Balance, 0);
    ExpectRel(50 * 9, r.CutVolume); // mean height 1
    // Crossing the level: split along the zero line, the plan area counted once.
    r = Volume(TTinVolSurface(1.5), {&t.Doc, one});
    // The height reaches 1.5 at x = 5. Beyond it lies a triangle with legs of 5 m, so 12.5 m²,
    // whose corners are 0, 0 and 1.5 above the level, a mean of 0.5.
    ExpectRel(50, r.TotalArea);
    ExpectRel(50, r.FillArea + r.CutArea);
    ExpectRel(12.5, r.FillArea); // the part with x > 5
    ExpectRel(12.5 * 0.5, r.FillVolume);
    // The balance does not depend on the split: 50 m² at a mean of 1 - 1.5 gives -25, from 6.25 of
    // fill and 31.25 of cut.
    ExpectRel(r.FillVolume - r.CutVolume, 50 * (1 - 1.5));

    // A heightless vertex and a zero-area triangle are left out and counted; a switched-off one is not.
    const int32_t nz = t.NoZ(E0 + 10, N0 + 10), d = t.P(E0 + 20, N0, 0), e = t.P(E0 + 30, N0, 0);
    const int32_t f = t.P(E0 + 10, N0 - 10, 1);
    // In order: a usable triangle, one with the heightless corner, one whose corners all lie on
    // the line N0, and one to be switched off.
    TTinEnt* mixed = t.Tin({a, b, c, b, nz, c, a, d, e, a, f, b});
    // One flag for each triangle, in the order of the list above; true switches it off. Three stay
    // enabled and one of them is used, which gives the 2 in the warning.
    mixed->Off = {false, false, false, true};
    mixed->Name = "vegyes";
    r = Volume(TTinVolSurface(0.0), {&t.Doc, mixed});
    EXPECT_EQ(1, r.Examined.UsedCount);
    EXPECT_EQ(3, r.Examined.EnabledCount);
    EXPECT_EQ("2 bekapcsolt háromszög kimaradt a számításból (magasság nélküli csúcs vagy nulla alapterületű "
              "háromszög).",
              r.Warning);
    const auto report = BuildVolumeReport(r);
    // With triangles left out the report has an extra row for the area really used. The report
    // without left-out triangles, checked further down, must not have it.
    EXPECT_TRUE(std::any_of(report->Rows.begin(), report->Rows.end(), [](const TReportRow& row) {
        return row.Cells[0].Text == "Számításba vett terület (m²)";
    }));

    // The same TIN on both sides.
    r = Volume({&t.Doc, one}, {&t.Doc, one});
    EXPECT_EQ(0, r.FillVolume);
    EXPECT_EQ(0, r.CutVolume);
    EXPECT_EQ("Az alap és a vizsgált felület ugyanaz a TIN.", r.Warning);

    // Two TINs that only touch along an edge.
    const int32_t g = t.P(E0 - 10, N0 + 10, 5);
    // Shares the edge a-c and lies wholly on its other side. The common area is zero, yet the
    // calculation still counts as successful and tells of it by a note.
    TTinEnt* touching = t.Tin({a, c, g});
    touching->Name = "szomszed";
    r = Volume({&t.Doc, touching}, {&t.Doc, one});
    EXPECT_EQ(0, r.TotalArea);
    EXPECT_EQ("A két felületnek nincs közös területe.", r.Warning);
}

// Each case has its own message, from a missing surface through a TIN without usable triangles to
// the grid's cell size. A surface without a document counts as not chosen even if it has a TIN. A
// TIN is refused by name when its triangles are all switched off or have no area.
TEST(TinVolume, FailuresComeInTheirOrder) {
    TTinDoc t;
    const int32_t a = t.P(E0, N0, 0), b = t.P(E0 + 10, N0, 3), c = t.P(E0, N0 + 10, 0);
    const int32_t d = t.P(E0 + 20, N0, 0), e = t.P(E0 + 30, N0, 0);
    TTinEnt* ok = t.Tin({a, b, c});
    ok->Name = "jo";
    TTinEnt* flat = t.Tin({a, d, e});
    flat->Name = "lapos";
    TTinEnt* off = t.Tin({a, b, c});
    off->Off = {true};
    off->Name = "ki";
    struct TCase {
        TTinVolSurface Base, Ex;
        int32_t Method;
        double Cell;
        const char* Error;
    };
    // The cell size 0 is refused for method 1, the grid, while the exact method is called with 0
    // throughout these tests. With 0.001 the 10 m extent needs 10000 cells each way, 100 million
    // in all and over the limit.
    const TCase cases[] = {
        {TTinVolSurface(0.0), {&t.Doc, nullptr}, 0, 0, "Nincs kiválasztva a vizsgált TIN."},
        {{nullptr, ok}, {&t.Doc, ok}, 0, 0, "Nincs kiválasztva az alap TIN."},
        {TTinVolSurface(0.0),
         {&t.Doc, off},
         0,
         0,
         "A(z) „ki” TIN-nek nincs bekapcsolt, magassággal bíró háromszöge."},
        {{&t.Doc, flat},
         {&t.Doc, ok},
         0,
         0,
         "A(z) „lapos” TIN-nek nincs bekapcsolt, magassággal bíró háromszöge."},
        {TTinVolSurface(0.0),
         {&t.Doc, flat},
         0,
         0,
         "A(z) „lapos” TIN-nek nincs bekapcsolt, magassággal bíró háromszöge."},
        {TTinVolSurface(0.0), {&t.Doc, ok}, 1, 0, "A cellaméret legyen nagyobb nullánál."},
        {TTinVolSurface(0.0),
         {&t.Doc, ok},
         1,
         0.001,
         "A rácsháló túl sűrű (10000 × 10000 cella, legfeljebb 16000000 lehet): nagyobb cellaméret kell."},
    };
    for (const TCase& k : cases) {
        // A new result for each case, so an error text cannot be left over from the case before.
        TTinVolResult r;
        EXPECT_FALSE(ComputeTinVolume(k.Base, k.Ex, k.Method, k.Cell, r)) << k.Error;
        EXPECT_EQ(k.Error, r.Error);
    }
}

TEST(TinVolume, GridCellsCountOnceAndAlignToTheMapGrid) {
    TTinDoc t;
    // A 3.6 m square of two triangles whose shared diagonal runs through cell centres.
    TTinEnt* sq = GridTin(t, 1, 3.6, E0, N0, [](double, double) { return 1; });
    TTinVolResult r = Volume(TTinVolSurface(0.0), {&t.Doc, sq}, tvMethodGrid, 1);
    // Centres at 0.5, 1.5, 2.5 and 3.5 fall inside 3.6 in both directions. Four of the 16 lie on
    // the shared diagonal and must be counted for one triangle, not for both or neither.
    EXPECT_EQ(16, r.CellsUsed);
    EXPECT_EQ(4, r.GridCols);
    EXPECT_EQ(4, r.GridRows);
    ExpectRel(16, r.FillVolume);
    // The area is counted in whole cells, hence 16 and not the 12.96 m² of the square.
    ExpectRel(16, r.TotalArea);

    // Moved by less than a cell: the cells stay on the map grid, so fewer centres fall inside.
    TTinEnt* moved = GridTin(t, 1, 3.6, E0 + 0.6, N0 + 0.6, [](double, double) { return 1; });
    r = Volume(TTinVolSurface(0.0), {&t.Doc, moved}, tvMethodGrid, 1);
    // The square now runs from 0.6 to 4.2 and touches the cells 0 to 4, which makes five columns.
    // The centres 0.5 and 4.5 are outside, so 3 x 3 cells count.
    EXPECT_EQ(5, r.GridCols);
    EXPECT_EQ(9, r.CellsUsed);

    // Exactly 16,000,000 cells are accepted.
    const int32_t a = t.P(E0 + 100, N0 + 100, 1), b = t.P(E0 + 4100, N0 + 100, 1),
                  c = t.P(E0 + 100, N0 + 4100, 1);
    TTinEnt* big = t.Tin({a, b, c});
    big->Name = "nagy";
    r = Volume(TTinVolSurface(0.0), {&t.Doc, big}, tvMethodGrid, 1);
    EXPECT_EQ(4000, r.GridCols);
    EXPECT_EQ(4000, r.GridRows);
}

// A tiny negative value rounds to zero and must read like zero, without a sign. Real negative
// values begin with the plain ASCII hyphen, a single byte, unlike the longer minus sign in the
// report's label.
TEST(TinVolume, VolumeTextsHaveNoNegativeZero) {
    EXPECT_EQ(FormatVolumeValue(0.0), FormatVolumeValue(-0.0001));
    EXPECT_EQ('-', FormatVolumeValue(-1.5)[0]);
}

TEST(TinVolume, ReportRowsForALevelAndATinBase) {
    TTinDoc t;
    t.Doc.Name = "terep";
    TTinEnt* tilted = GridTin(t, 2, 5, E0, N0, [](double x, double) { return x; });
    TTinEnt* flat = GridTin(t, 2, 5, E0, N0, [](double, double) { return 2; });
    // Lists the first cell of each row, with "-" for a spacer, so the order of the rows can be
    // compared in one step.
    auto labels = [](const TReportTable& tab) {
        std::vector<std::string> v;
        for (const TReportRow& row : tab.Rows)
            v.push_back(row.Kind == rkSpacer ? "-" : std::string(row.Cells[0].Text));
        return v;
    };
    // Finds the first row with the label and returns a copy of one cell: column 0 is the label, 1
    // the base and 2 the examined surface. An unknown label is reported as a failure and yields an
    // empty cell, so the remaining checks still run.
    auto cellOf = [](const TReportTable& tab, const std::string& label, int col) -> TReportCell {
        for (const TReportRow& row : tab.Rows)
            if (row.Cells[0].Text == label) return row.Cells[size_t(col)];
        ADD_FAILURE() << label;
        return {};
    };
    const auto level = BuildVolumeReport(Volume(TTinVolSurface(2.0), {&t.Doc, tilted}));
    EXPECT_EQ("Térfogatszámítás", level->Title);
    EXPECT_EQ((std::vector<std::string>{"Bemenő adatok",
                                        "Felület",
                                        "Térkép",
                                        "Szint magassága (m)",
                                        "Háromszögek",
                                        "Számításba vett háromszögek",
                                        "Pontok",
                                        "Legkisebb magasság (m)",
                                        "Legnagyobb magasság (m)",
                                        "Átlagos magasság (m)",
                                        "Vetületi terület (m²)",
                                        "-",
                                        "Számítás",
                                        "Módszer",
                                        "-",
                                        "Eredmény",
                                        "Számított terület (m²)",
                                        "Töltés területe (m²)",
                                        "Bevágás területe (m²)",
                                        "Legkisebb magasságkülönbség (m)",
                                        "Legnagyobb magasságkülönbség (m)",
                                        "Átlagos magasságkülönbség (m)",
                                        "Töltés (m³)",
                                        "Bevágás (m³)",
                                        "Egyenleg: töltés − bevágás (m³)"}),
              labels(*level));
    EXPECT_EQ("vízszintes szint", cellOf(*level, "Felület", 1).Text);
    EXPECT_EQ(caCenter, cellOf(*level, "Felület", 2).Align);
    // A level has no triangles, so its column stays blank instead of showing 0. The examined net
    // has 2 x 2 squares with two triangles each.
    EXPECT_EQ("", cellOf(*level, "Háromszögek", 1).Text);
    EXPECT_EQ("8", cellOf(*level, "Háromszögek", 2).Text);
    EXPECT_EQ(caRight, cellOf(*level, "Háromszögek", 2).Align);
    EXPECT_EQ("terep", cellOf(*level, "Térkép", 2).Text);
    EXPECT_EQ("geometriából (hasábok a szintig)", cellOf(*level, "Módszer", 2).Text);
    // The label stretches over two columns, but the covered cell remains in the row, so the value
    // is still found at index 2.
    EXPECT_EQ(2, cellOf(*level, "Módszer", 0).Span);
    EXPECT_TRUE(cellOf(*level, "Egyenleg: töltés − bevágás (m³)", 2).Bold);
    EXPECT_EQ(3u, level->Rows[0].Cells.size());
    EXPECT_TRUE(level->Rows[0].Cells[1].Bold);
    EXPECT_EQ(3, cellOf(*level, "Eredmény", 0).Span);

    // Two TINs by the grid method: there is no row for a level, nor one for the area used, as no
    // triangle was left out. Cells of 1 m over the 10 m square give 10 x 10, and all 100 centres
    // are inside.
    const auto grid = BuildVolumeReport(Volume({&t.Doc, flat}, {&t.Doc, tilted}, tvMethodGrid, 1));
    const std::vector<std::string> g = labels(*grid);
    EXPECT_EQ("Felület (TIN)", g[1]);
    EXPECT_EQ(g.end(), std::find(g.begin(), g.end(), "Szint magassága (m)"));
    EXPECT_EQ(g.end(), std::find(g.begin(), g.end(), "Számításba vett terület (m²)"));
    EXPECT_EQ("rácshálóval", cellOf(*grid, "Módszer", 2).Text);
    EXPECT_EQ("10 × 10", cellOf(*grid, "Rácsháló (oszlop × sor)", 2).Text);
    EXPECT_EQ("100", cellOf(*grid, "Számításba vett cellák", 2).Text);
    EXPECT_NE(g.end(), std::find(g.begin(), g.end(), "Közös terület (m²)"));
    EXPECT_EQ("geometriából (a háromszögek átfedése)",
              cellOf(*BuildVolumeReport(Volume({&t.Doc, flat}, {&t.Doc, tilted})), "Módszer", 2).Text);

    // Through every report output.
    EnsureTestApplication();
    const TempDir dir;
    for (const char* ext : {".svg", ".csv", ".rtf", ".html"}) {
        // The format follows from the extension, as nothing else is passed on. The size check
        // below shows just that each file has some content.
        const std::string file = (dir.Path / (std::string("terfogat") + ext)).string();
        SaveReportFile(*grid, file);
        EXPECT_GT(std::filesystem::file_size(file), 100u) << ext;
    }
    EXPECT_NE(std::string::npos, ReportTableToText(*grid).find("Közös terület (m²)"));
    EXPECT_NE(std::string::npos, ReportTableToHtml(*grid).find("rácshálóval"));
}

TEST(TinVolume, ViewSamplesCellCentresAndRasters) {
    TTinDoc t;
    TTinEnt* tilted = GridTin(t, 2, 5, E0, N0, [](double x, double) { return x; });
    const TTinVolView view(TTinVolSurface(1.0), {&t.Doc, tilted});
    ASSERT_TRUE(view.Ready);
    EXPECT_DOUBLE_EQ(E0, view.MinX);
    EXPECT_DOUBLE_EQ(N0 + 10, view.MaxY);
    double bz, ez;
    bool hb, he;
    // The exact method samples at the point itself, where the height equals x, so 2.3. The base is
    // a level and gives 1.
    view.SampleAt(E0 + 2.3, N0 + 4, tvMethodExact, 0, bz, ez, hb, he);
    ASSERT_TRUE(hb && he);
    EXPECT_NEAR(2.3, ez, 1e-9);
    EXPECT_EQ(1, bz);
    view.SampleAt(E0 + 2.3, N0 + 4, tvMethodGrid, 2, bz, ez, hb, he);
    EXPECT_NEAR(3, ez, 1e-9); // the centre of the cell 2..4
    // West of the net only the flag tells that there is no surface; the height is not looked at.
    view.SampleAt(E0 - 1, N0 + 4, tvMethodExact, 0, bz, ez, hb, he);
    EXPECT_FALSE(he);

    // 20 x 10 pixels over the map area at 2 px/m: the left half is outside the TIN.
    std::vector<float> diffs;
    std::vector<uint8_t> cov;
    view.SampleRaster(20, 10, E0 - 5, N0 + 10, 2, tvMethodExact, 0, diffs, cov);
    // One entry for each pixel, row by row from the top edge at N0 + 10 downwards, so the indexes
    // 0 and 19 are the ends of the top row.
    ASSERT_EQ(200u, cov.size());
    EXPECT_EQ(0, cov[0]);
    EXPECT_EQ(1, cov[19]);
    // Pixels are sampled at their centres. Pixel 19 covers 4.5 to 5 m, so its centre is 4.75, and
    // less the base level 1 the difference is 3.75.
    EXPECT_NEAR(5 - 0.25 - 1, diffs[19], 1e-5);
    std::vector<float> gd;
    std::vector<uint8_t> gc;
    view.SampleRaster(20, 10, E0 - 5, N0 + 10, 2, tvMethodGrid, 1, gd, gc);
    // The centres 4.25 and 4.75 both fall in the cell from 4 to 5, which is sampled at 4.5.
    EXPECT_EQ(gc[18], gc[19]);
    EXPECT_FLOAT_EQ(gd[18], gd[19]); // one grid cell, two pixels
    EXPECT_NEAR(4.5 - 1, gd[19], 1e-5);

    // A view whose examined side has nothing to show stays not ready and answers nothing.
    const TTinVolView none(TTinVolSurface(0.0), {&t.Doc, nullptr});
    EXPECT_FALSE(none.Ready);
    // The vectors still hold the first raster, with ones in the coverage, so the call must clear
    // them even when the view has nothing to draw.
    none.SampleRaster(4, 4, 0, 0, 1, 0, 0, diffs, cov);
    EXPECT_TRUE(std::all_of(cov.begin(), cov.end(), [](uint8_t c) { return c == 0; }));
}
