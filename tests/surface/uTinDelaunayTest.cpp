// The triangulation's predicates and its Delaunay property against CGAL's exact-predicates kernel:
// near-degenerate inputs where rounding decides, and building-like surveys rounded to millimetres.
#include "surface/uPredicates.h"
#include "surface/uTin.h"

#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;

K::Point_2 P(TPt p) {
    return {p.X, p.Y};
}

int32_t CgalOrient(TPt a, TPt b, TPt c) {
    return static_cast<int32_t>(CGAL::orientation(P(a), P(b), P(c)));
}

int32_t CgalInCircle(TPt a, TPt b, TPt c, TPt d) {
    return static_cast<int32_t>(CGAL::side_of_oriented_circle(P(a), P(b), P(c), P(d)));
}

double Mm(double v) {
    return std::round(v * 1000) / 1000;
}

// Four corners of a rectangle turned by angle, rounded to millimetres.
std::vector<TPt> Building(TPt centre, double w, double h, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    std::vector<TPt> r;
    for (const auto& [u, v] : {std::pair{-w, -h}, {w, -h}, {w, h}, {-w, h}})
        r.push_back({Mm(centre.X + (u * c - v * s) / 2), Mm(centre.Y + (u * s + v * c) / 2)});
    return r;
}

// The surveyed corners whose circle test lies below any fixed tolerance.
const TPtArray NearCircle = {
    {642329.944, 243266.978}, {642301.752, 243278.549}, {642305.086, 243261.977}, {642326.610, 243283.550}};

TEST(TinPredicates, SignsAgreeWithCgalWhereRoundingDecides) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-1, 1);
    for (int32_t i = 0; i < 20000; ++i) {
        // Three points almost on one line and four almost on one circle, a few units in the last
        // place away, at map coordinates.
        const TPt o{650000 + 1000 * u(rng), 240000 + 1000 * u(rng)};
        const TPt d{u(rng), u(rng)};
        const double t = 100 * u(rng);
        TPt c{o.X + t * d.X, o.Y + t * d.Y};
        const int32_t ulps = static_cast<int32_t>(4 * u(rng));
        for (int32_t k = 0; k < std::abs(ulps); ++k) c.X = std::nextafter(c.X, ulps > 0 ? 1e9 : -1e9);
        const TPt b{o.X + d.X, o.Y + d.Y};
        EXPECT_EQ(OrientSign(o, b, c), CgalOrient(o, b, c));

        const double r = 5 + 30 * std::fabs(u(rng));
        TPt q[4];
        for (TPt& p : q) {
            const double a = 3.14159265358979 * u(rng);
            p = {Mm(o.X + r * std::cos(a)), Mm(o.Y + r * std::sin(a))};
        }
        EXPECT_EQ(InCircleSign(q[0], q[1], q[2], q[3]), CgalInCircle(q[0], q[1], q[2], q[3]));
    }
    for (int32_t k = 0; k < 4; ++k) {
        const TPt a = NearCircle[k], b = NearCircle[(k + 1) % 4], c = NearCircle[(k + 2) % 4],
                  d = NearCircle[(k + 3) % 4];
        EXPECT_EQ(InCircleSign(a, b, c, d), CgalInCircle(a, b, c, d)) << k;
    }
    // On one line and on one circle exactly.
    EXPECT_EQ(OrientSign({650000, 240000}, {650001.25, 240001.25}, {650002.5, 240002.5}), 0);
    EXPECT_EQ(InCircleSign({650000, 240000}, {650010.5, 240000}, {650010.5, 240007.25}, {650000, 240007.25}),
              0);
}

TEST(TinPredicates, NearlyCocircularCornersGetTheDelaunayDiagonal) {
    TCdt cdt(NearCircle);
    for (int32_t k = 0; k < 4; ++k) {
        int32_t t[3] = {k, (k + 1) % 4, (k + 2) % 4};
        const int32_t d = (k + 3) % 4;
        if (CgalOrient(NearCircle[t[0]], NearCircle[t[1]], NearCircle[t[2]]) < 0) std::swap(t[1], t[2]);
        const bool inside =
            CgalInCircle(NearCircle[t[0]], NearCircle[t[1]], NearCircle[t[2]], NearCircle[d]) > 0;
        EXPECT_EQ(cdt.InCircle(t[0], t[1], t[2], d), inside) << k;
    }
}

// Every interior edge of a triangulation over the convex hull is locally Delaunay by CGAL's exact
// test, and every triangle turns counterclockwise.
void ExpectDelaunay(const TPtArray& pts) {
    const TPtArray hull = ConvexHull(pts);
    TIdArray ring;
    for (TPt h : hull)
        for (int32_t i = 0; i < static_cast<int32_t>(pts.size()); ++i)
            if (pts[i] == h) {
                ring.push_back(i);
                break;
            }
    TIdArray tris;
    std::string message;
    ASSERT_TRUE(TriangulatePoints(pts, {ring}, {}, tris, message)) << message;
    // Directed edge → the corner opposite it.
    std::map<std::pair<int32_t, int32_t>, int32_t> opposite;
    for (size_t t = 0; t < tris.size(); t += 3) {
        EXPECT_GT(CgalOrient(pts[tris[t]], pts[tris[t + 1]], pts[tris[t + 2]]), 0);
        for (int32_t k = 0; k < 3; ++k)
            opposite[{tris[t + k], tris[t + (k + 1) % 3]}] = tris[t + (k + 2) % 3];
    }
    int32_t interior = 0, bad = 0;
    for (const auto& [edge, c] : opposite) {
        const auto other = opposite.find({edge.second, edge.first});
        if (other == opposite.end() || edge.first > edge.second) continue;
        ++interior;
        bad += CgalInCircle(pts[edge.first], pts[edge.second], pts[c], pts[other->second]) > 0;
    }
    EXPECT_GT(interior, 0);
    EXPECT_EQ(bad, 0) << "of " << interior << " interior edges";
}

TEST(TinDelaunay, BuildingCornersRoundedToMillimetresAreDelaunay) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0, 1);
    for (int32_t run = 0; run < 4; ++run) {
        TPtArray pts = NearCircle;
        // Buildings on a loose grid, with stray detail points between them.
        for (int32_t i = 0; i < 40; ++i)
            for (int32_t j = 0; j < 40; ++j) {
                const TPt centre{642000 + 60.0 * i + 20 * u(rng), 243000 + 60.0 * j + 20 * u(rng)};
                for (TPt p : Building(centre, 8 + 20 * u(rng), 6 + 15 * u(rng), 3.14159 * u(rng)))
                    pts.push_back(p);
                if (u(rng) < 0.3) pts.push_back({Mm(centre.X + 30), Mm(centre.Y + 30 * u(rng))});
            }
        ExpectDelaunay(pts);
    }
}

} // namespace
