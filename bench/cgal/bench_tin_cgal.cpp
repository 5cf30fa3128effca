// Our constrained Delaunay triangulation beside CGAL's Constrained_Delaunay_triangulation_2 on the
// exact-predicates kernel: the same 10^6 general-position points with the same 1,000 constraint
// segments, in the same run. Prints both times, the ratio (ours over CGAL's) and whether the two
// edge sets agree. Built only where CGAL's headers are installed; the program never links CGAL.
//
//   bench_tin_cgal
#include "bench/BenchTiming.h"
#include "surface/uTin.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>

#include <cstdio>
#include <random>
#include <set>

namespace {

using K = CGAL::Exact_predicates_inexact_constructions_kernel;
using Vb = CGAL::Triangulation_vertex_base_with_info_2<int32_t, K>;
using Fb = CGAL::Constrained_triangulation_face_base_2<K>;
using Tds = CGAL::Triangulation_data_structure_2<Vb, Fb>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<K, Tds, CGAL::No_constraint_intersection_tag>;

} // namespace

int main() {
    const int n = 1000000, segments = 1000;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0, 1);
    const double x0 = 650000, y0 = 200000, side = 10000;
    TPtArray pts;
    while (static_cast<int>(pts.size()) < n - 2 * segments)
        pts.push_back({x0 + side * u(rng), y0 + side * u(rng)});
    int g = 1;
    while (g * g < segments) ++g;
    const double cell = side / g;
    TIntPairArray pairs;
    for (int s = 0; s < segments; ++s) {
        const double cx = x0 + (s % g) * cell, cy = y0 + (s / g) * cell;
        const int32_t a = static_cast<int32_t>(pts.size());
        pts.push_back({cx + cell * (0.1 + 0.3 * u(rng)), cy + cell * (0.1 + 0.8 * u(rng))});
        pts.push_back({cx + cell * (0.6 + 0.3 * u(rng)), cy + cell * (0.1 + 0.8 * u(rng))});
        pairs.push_back({a, a + 1});
    }

    // Ours without a ring returns no triangles, so the edge sets are compared on a run with the
    // convex hull as the area: every triangle's centroid lies inside it.
    const TPtArray hull = ConvexHull(pts);
    TIdArray ring;
    for (TPt h : hull)
        for (int32_t i = 0; i < static_cast<int32_t>(pts.size()); ++i)
            if (pts[i] == h) {
                ring.push_back(i);
                break;
            }
    TIdArray tris;
    std::string msg;
    const double oursMs = TimeMs(1, [&] {
        if (!TriangulatePoints(pts, {ring}, pairs, tris, msg)) std::printf("ours failed: %s\n", msg.c_str());
    });
    Cdt cdt;
    const double cgalMs = TimeMs(1, [&] {
        cdt.clear();
        std::vector<std::pair<K::Point_2, int32_t>> in;
        in.reserve(pts.size());
        for (int32_t i = 0; i < static_cast<int32_t>(pts.size()); ++i)
            in.push_back({{pts[i].X, pts[i].Y}, i});
        cdt.insert(in.begin(), in.end());
        std::vector<Cdt::Vertex_handle> handle(pts.size());
        for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) handle[v->info()] = v;
        for (const TIntPair& p : pairs) cdt.insert_constraint(handle[p.A], handle[p.B]);
    });
    std::set<uint64_t> ours, theirs;
    for (size_t t = 0; t < tris.size(); t += 3)
        for (int k = 0; k < 3; ++k) ours.insert(EdgeKey(tris[t + k], tris[t + (k + 1) % 3]));
    for (auto e = cdt.finite_edges_begin(); e != cdt.finite_edges_end(); ++e) {
        const auto f = e->first;
        const int i = e->second;
        theirs.insert(EdgeKey(f->vertex(f->cw(i))->info(), f->vertex(f->ccw(i))->info()));
    }
    std::printf("1e6 points, %d segments: ours %.1f ms, CGAL %.1f ms, ratio %.2f; edges %zu / %zu, %s\n",
                segments, oursMs, cgalMs, oursMs / cgalMs, ours.size(), theirs.size(),
                ours == theirs ? "edge sets agree" : "edge sets differ");
    return 0;
}
