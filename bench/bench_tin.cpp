// The terrain engine: triangulating 10^5 and 10^6 points with 1,000 constraint segments; building a
// TIN from a 50,000-point map with 2,000 break lines beside its floor, the triangulation of the
// same points and segments alone; cleaning and statistics of a TIN of about 200,000 triangles.
//
//   bench_tin
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "surface/uTin.h"

#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr double X0 = 650000, Y0 = 200000, Side = 10000;

// Random points in the square, then segments each inside its own grid cell (so none cross), whose
// ends are appended to the points; the square's corners are the ring.
struct TInput {
    TPtArray Pts;
    TIdRings Rings;
    TIntPairArray Pairs;
};

TInput MakeInput(int n, int segments, unsigned seed) {
    TInput in;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    in.Pts = {{X0, Y0}, {X0 + Side, Y0}, {X0 + Side, Y0 + Side}, {X0, Y0 + Side}};
    in.Rings = {{0, 1, 2, 3}};
    while (static_cast<int>(in.Pts.size()) < n - 2 * segments)
        in.Pts.push_back({X0 + Side * u(rng), Y0 + Side * u(rng)});
    int g = 1;
    while (g * g < segments) ++g;
    const double cell = Side / g;
    for (int s = 0; s < segments; ++s) {
        const double cx = X0 + (s % g) * cell, cy = Y0 + (s / g) * cell;
        const int32_t a = static_cast<int32_t>(in.Pts.size());
        in.Pts.push_back({cx + cell * (0.1 + 0.3 * u(rng)), cy + cell * (0.1 + 0.8 * u(rng))});
        in.Pts.push_back({cx + cell * (0.6 + 0.3 * u(rng)), cy + cell * (0.1 + 0.8 * u(rng))});
        in.Pairs.push_back({a, a + 1});
    }
    return in;
}

double Triangulate(const TInput& in, size_t& triangles) {
    TIdArray tris;
    std::string msg;
    const double ms = TimeMs(1, [&] {
        if (!TriangulatePoints(in.Pts, in.Rings, in.Pairs, tris, msg))
            std::printf("failed: %s\n", msg.c_str());
    });
    triangles = tris.size() / 3;
    return ms;
}

int32_t AddPoint(TMapDoc& doc, TPt p, double z) {
    auto pt = std::make_unique<TMapPoint>();
    pt->X = p.X;
    pt->Y = p.Y;
    pt->Z = z;
    pt->HasZ = true;
    pt->Layer = 1;
    pt->No = "1";
    return doc.AddObject(std::move(pt))->Id;
}

} // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    for (int n : {100000, 1000000}) {
        const TInput in = MakeInput(n, 1000, 7);
        size_t tris = 0;
        const double ms = Triangulate(in, tris);
        std::printf("triangulate %d points, 1000 segments: %.1f ms, %zu triangles\n", n, ms, tris);
    }

    // The map: every point a numbered point with a height, every segment a break line.
    const TInput in = MakeInput(50000, 2000, 11);
    TMapDoc doc;
    TIdArray ids;
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> z(100, 200);
    for (TPt p : in.Pts) ids.push_back(AddPoint(doc, p, z(rng)));
    auto area = std::make_unique<TPolyEnt>(okPolygon);
    area->Rings = {{ids[0], ids[1], ids[2], ids[3]}};
    area->Layer = 6;
    const TMapObject* poly = doc.AddObject(std::move(area));
    for (const TIntPair& s : in.Pairs) {
        auto line = std::make_unique<TPolyEnt>(okPolyline);
        line->Rings = {{ids[s.A], ids[s.B]}};
        line->Layer = 5;
        doc.AddObject(std::move(line));
    }
    TTinBuildOptions options;
    options.Mode = tmBreaklines;
    options.PointLayers = {1};
    options.BreakLayers = {5};
    TTinBuildResult result;
    const double buildMs = TimeMs(1, [&] { BuildTinFromPolygon(doc, poly, options, result); });
    size_t floorTris = 0;
    const double floorMs = Triangulate(in, floorTris);
    std::printf("build TIN 50000 points, 2000 break lines: %.1f ms (%zu triangles, %d used), triangulation "
                "alone %.1f ms, ratio %.2f\n",
                buildMs, result.Triangles.size() / 3, result.BreaklinesUsed, floorMs, buildMs / floorMs);

    // About 200,000 triangles: 100,000 points.
    const TInput big = MakeInput(100000, 0, 5);
    TMapDoc bigDoc;
    TIdArray bigIds;
    for (TPt p : big.Pts) bigIds.push_back(AddPoint(bigDoc, p, z(rng)));
    auto bigArea = std::make_unique<TPolyEnt>(okPolygon);
    bigArea->Rings = {{bigIds[0], bigIds[1], bigIds[2], bigIds[3]}};
    const TMapObject* bigPoly = bigDoc.AddObject(std::move(bigArea));
    options.Mode = tmPoints;
    BuildTinFromPolygon(bigDoc, bigPoly, options, result);
    auto tinObj = std::make_unique<TTinEnt>();
    tinObj->Tris = result.Triangles;
    TTinEnt* tin = static_cast<TTinEnt*>(bigDoc.AddObject(std::move(tinObj)));
    const TTinCleanRules rules; // the start-up rules
    int32_t off = 0;
    const double cleanMs = TimeMs(1, [&] {
        tin->Off.clear();
        off = CleanTin(bigDoc, *tin, rules);
    });
    TTinStats st;
    const double statMs = TimeMs(1, [&] { ComputeTinStatistics(st, bigDoc, *tin); });
    std::printf("CleanTin %d triangles: %.1f ms (%d off); ComputeTinStatistics: %.1f ms\n",
                tin->TriangleCount(), cleanMs, off, statMs);
    return 0;
}
