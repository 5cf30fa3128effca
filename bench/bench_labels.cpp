// Figures for one label pass: greedy placement of 20,000 random boxes through the collision grid
// over a 4000 x 3000 pixel view, and area-label searches in a 300-vertex parcel with drawn lines.
#include "render/uLabelLayout.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {

TLabelBoxArray RandomBoxes(int n) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(0, 4000), y(0, 3000), w(10, 120), h(8, 20), a(-90, 90);
    TLabelBoxArray boxes;
    for (int i = 0; i < n; ++i) boxes.push_back(MakeLabelBox({x(rng), y(rng)}, w(rng), h(rng), a(rng)));
    return boxes;
}

void BM_GreedyGridPlacement(benchmark::State& state) {
    const TLabelBoxArray boxes = RandomBoxes(20000);
    TLabelBoxIndex idx({0, 0}, {4000, 3000}, 32);
    for (auto _ : state) {
        idx.Clear();
        for (const TLabelBox& b : boxes)
            if (!idx.Collides(b, 2)) idx.Add(b);
        benchmark::DoNotOptimize(idx.BoxCount);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(boxes.size()));
}
BENCHMARK(BM_GreedyGridPlacement)->Unit(benchmark::kMillisecond);

// A wavy parcel of 300 vertices about 600 pixels across, crossed by a few drawn lines.
struct Parcel {
    TRings Rings;
    TSegIndex Lines{32};
    Parcel() {
        TPtArray r;
        for (int i = 0; i < 300; ++i) {
            const double t = 2 * 3.14159265358979 * i / 300, rad = 300 + 40 * std::sin(9 * t);
            r.push_back({1000 + rad * std::cos(t), 800 + 0.6 * rad * std::sin(t)});
        }
        Rings = {r};
        Lines.AddPolyline(r, true);
        for (int k = -2; k <= 2; ++k) Lines.AddSegment({700, 800 + k * 60.0}, {1300, 800 + k * 70.0});
    }
};

void BM_PlaceAreaLabel(benchmark::State& state) {
    Parcel p;
    TLabelBox box;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            PlaceAreaLabel(p.Rings, 80, 14, {1000, 800}, nullptr, {}, true, box, &p.Lines));
}
BENCHMARK(BM_PlaceAreaLabel)->Unit(benchmark::kMillisecond);

void BM_BestAreaLabelBoxes(benchmark::State& state) {
    Parcel p;
    TLabelBoxArray boxes;
    for (auto _ : state) {
        BestAreaLabelBoxes(boxes, p.Rings, 80, 14, {1000, 800}, nullptr, true, &p.Lines, {}, {}, 40);
        benchmark::DoNotOptimize(boxes.data());
    }
}
BENCHMARK(BM_BestAreaLabelBoxes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
