// Cut and fill between two TINs of about 100,000 triangles each: the exact overlap of every pair
// of triangles and the 1 m grid, against a level for scale; the dialog's picture raster of
// 1,000 x 700 pixels by both methods. No peer computes the same figures: the level volume of the
// same TIN by the landed prism sum stands as the floor of one pass over the triangles.
//
//   bench_tin_volume
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "reports/uTinVolume.h"
#include "surface/uTin.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

namespace {

constexpr double X0 = 650000, Y0 = 200000, Side = 2000;

TTinEnt* MakeTin(TMapDoc& doc, unsigned seed, double dx, double (*height)(double, double)) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0, 1);
    const double x0 = X0 + dx;
    TPtArray pts = {{x0, Y0}, {x0 + Side, Y0}, {x0 + Side, Y0 + Side}, {x0, Y0 + Side}};
    while (pts.size() < 50000) pts.push_back({x0 + Side * u(rng), Y0 + Side * u(rng)});
    TIdArray tris;
    std::string msg;
    TriangulatePoints(pts, {{0, 1, 2, 3}}, {}, tris, msg);
    TIdArray ids;
    for (TPt p : pts) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        pt->Z = height((p.X - X0) / Side, (p.Y - Y0) / Side);
        pt->HasZ = true;
        ids.push_back(doc.AddObject(std::move(pt))->Id);
    }
    auto tin = std::make_unique<TTinEnt>();
    for (int32_t i : tris) tin->Tris.push_back(ids[size_t(i)]);
    return static_cast<TTinEnt*>(doc.AddObject(std::move(tin)));
}

double Terrain(double x, double y) {
    return 100 + 30 * std::sin(x * 6) * std::cos(y * 5) + 20 * x;
}

double Design(double x, double y) {
    return 105 + 10 * x - 5 * y;
}

} // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    TMapDoc doc;
    TTinEnt* terrain = MakeTin(doc, 3, 0, Terrain);
    TTinEnt* design = MakeTin(doc, 5, 150, Design);
    std::printf("TINs: %d and %d triangles over %.0f x %.0f m\n", terrain->TriangleCount(),
                design->TriangleCount(), Side, Side);
    const TTinVolSurface base(&doc, design), ex(&doc, terrain), level(100.0);
    TTinVolResult r;
    const double floorMs = TimeMs(3, [&] { TinLevelVolume(doc, *terrain, 100); });
    const double levelMs = TimeMs(3, [&] { ComputeTinVolume(level, ex, tvMethodExact, 0, r); });
    std::printf("exact against a level: %.1f ms (landed level prisms %.1f ms, ratio %.2f)\n", levelMs,
                floorMs, levelMs / floorMs);
    const double exactMs = TimeMs(3, [&] { ComputeTinVolume(base, ex, tvMethodExact, 0, r); });
    std::printf(
        "exact TIN against TIN: %.1f ms (%.2f × one level pass): fill %.1f m³, cut %.1f m³, common %.0f m²\n",
        exactMs, exactMs / floorMs, r.FillVolume, r.CutVolume, r.TotalArea);
    const double gridMs = TimeMs(3, [&] { ComputeTinVolume(base, ex, tvMethodGrid, 1, r); });
    std::printf("1 m grid TIN against TIN: %.1f ms (%.2f × one level pass): %d x %d cells, fill %.1f m³, cut "
                "%.1f m³\n",
                gridMs, gridMs / floorMs, r.GridCols, r.GridRows, r.FillVolume, r.CutVolume);

    const TTinVolView view(base, ex);
    std::vector<float> diffs;
    std::vector<uint8_t> covered;
    const double scale = 1000 / (view.MaxX - view.MinX);
    for (int method : {tvMethodExact, tvMethodGrid}) {
        const double ms = TimeMs(3, [&] {
            view.SampleRaster(1000, 700, view.MinX, view.MaxY, scale, method,
                              method == tvMethodGrid ? 5.0 : 0.0, diffs, covered);
        });
        std::printf("picture raster 1000 x 700, %s: %.1f ms\n", method == tvMethodGrid ? "5 m grid" : "exact",
                    ms);
    }
}
