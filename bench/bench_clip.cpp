// Figures for the clipping bridge: the union of 10,000 adjacent parcels (a 100 x 100 grid of
// slightly irregular quadrilaterals sharing their edges, at EOV coordinates), as the change area
// and the overlay dissolve form it.
#include "model/uClipBridge.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <random>

namespace {
constexpr int GridSide = 100;
constexpr double Cell = 20.0;

// Grid nodes moved by up to 3 m, so that neighbours share exact vertices and no edge is straight.
const std::vector<TPtRings>& Parcels() {
    static const std::vector<TPtRings> parcels = [] {
        std::mt19937 gen(20240611);
        std::uniform_real_distribution<double> jitter(-3.0, 3.0);
        std::vector<TPt> nodes((GridSide + 1) * (GridSide + 1));
        for (int j = 0; j <= GridSide; ++j)
            for (int i = 0; i <= GridSide; ++i)
                nodes[j * (GridSide + 1) + i] = {650000 + i * Cell + jitter(gen),
                                                 250000 + j * Cell + jitter(gen)};
        auto node = [&](int i, int j) { return nodes[j * (GridSide + 1) + i]; };
        std::vector<TPtRings> r;
        r.reserve(GridSide * GridSide);
        for (int j = 0; j < GridSide; ++j)
            for (int i = 0; i < GridSide; ++i)
                r.push_back({{node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}});
        return r;
    }();
    return parcels;
}

double TotalArea(const TPtRings& rings) {
    double a = 0;
    for (const TPtArray& r : rings) a += PolygonArea(r);
    return a;
}

void BM_UnionPolygonRings(benchmark::State& state) {
    const std::vector<TPtRings>& parcels = Parcels();
    TPtRings result;
    for (auto _ : state) {
        result = UnionPolygonRings(parcels);
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["rings"] = double(result.size());
    state.counters["area_m2"] = TotalArea(result);
    state.SetItemsProcessed(state.iterations() * parcels.size());
}
BENCHMARK(BM_UnionPolygonRings)->Unit(benchmark::kMillisecond);

// The bare engine call on ready integer paths: one non-zero union of all parcels.
void BM_BooleanUnionPaths64(benchmark::State& state) {
    Paths64 all;
    for (const TPtRings& p : Parcels()) all.push_back(CoordsToPath64(p[0]));
    Paths64 out;
    for (auto _ : state) {
        ClipperBooleanOp(out, ctUnion, frNonZero, all, {});
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["rings"] = double(out.size());
    state.SetItemsProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_BooleanUnionPaths64)->Unit(benchmark::kMillisecond);

void BM_UnionTree(benchmark::State& state) {
    Paths64 all;
    for (const TPtRings& p : Parcels()) all.push_back(CoordsToPath64(p[0]));
    for (auto _ : state) {
        PolyTree64 tree;
        Paths64 open;
        ClipperTreeOp(ctUnion, frNonZero, all, false, {}, tree, open);
        benchmark::DoNotOptimize(tree.Count());
    }
    state.SetItemsProcessed(state.iterations() * all.size());
}
BENCHMARK(BM_UnionTree)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv) {
    double sum = 0;
    for (const TPtRings& p : Parcels()) sum += PolygonArea(p[0]);
    std::printf("10,000 parcels, sum of their areas %.4f m2\n", sum);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
