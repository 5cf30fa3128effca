// Figures for the inner-loop geometry: area and containment on a 1,000,000-vertex ring at EOV
// coordinates, and box queries and nearness tests on a segment index of 1,000,000 segments.
#include "model/uGeometry.h"
#include "model/uSegIndex.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

namespace {
constexpr int VertexCount = 1000000;

// Built on the first call and then shared, so a benchmark that fetches it before its timing loop
// keeps the million sine and cosine steps out of its figure.
const TPtArray& BigRing() {
    static const TPtArray ring = [] {
        TPtArray r(VertexCount);
        for (int i = 0; i < VertexCount; ++i) {
            const double a = 2 * 3.14159265358979 * i / VertexCount;
            // The radius swings between 950 and 1050 in 37 waves; i = 0 gives the vertex (651000,
            // 250000). The last vertex does not repeat the first.
            const double rad = 1000 + 50 * std::sin(37 * a);
            r[i] = {650000 + rad * std::cos(a), 250000 + rad * std::sin(a)};
        }
        return r;
    }();
    return ring;
}

TSegIndex& BigIndex() {
    static TSegIndex idx = [] {
        TSegIndex i(25);
        i.AddPolyline(BigRing(), true);
        return i;
    }();
    return idx;
}

void BM_PolygonArea(benchmark::State& state) {
    const TPtArray& ring = BigRing();
    for (auto _ : state) benchmark::DoNotOptimize(PolygonArea(ring));
    state.SetItemsProcessed(state.iterations() * VertexCount);
}
BENCHMARK(BM_PolygonArea)->Unit(benchmark::kMillisecond);

void BM_PointInPolygon(benchmark::State& state) {
    const TPtArray& ring = BigRing();
    // About 22 from the centre, far below the smallest radius of 950, so the point is inside.
    TPt p{650010, 250020};
    for (auto _ : state) benchmark::DoNotOptimize(PointInPolygon(p, ring));
    state.SetItemsProcessed(state.iterations() * VertexCount);
}
BENCHMARK(BM_PointInPolygon)->Unit(benchmark::kMillisecond);

void BM_SegIndexBuild(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh index each iteration, so its construction and destruction are timed too.
        TSegIndex idx(25);
        idx.AddPolyline(BigRing(), true);
        benchmark::DoNotOptimize(idx.Count);
    }
    state.SetItemsProcessed(state.iterations() * VertexCount);
}
BENCHMARK(BM_SegIndexBuild)->Unit(benchmark::kMillisecond);

void BM_SegIndexQuery(benchmark::State& state) {
    TSegIndex& idx = BigIndex();
    // The fixed seed restarts the same sequence of angles at every call.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> angle(0, 6.283185307179586);
    TIntArray ids;
    for (auto _ : state) {
        const double a = angle(rng);
        // Centred on the mean radius, not on the ring itself: at a crest of 1050 the box reaches
        // at most about 1028, so no part of the ring lies in it.
        const TPt c{650000 + 1000 * std::cos(a), 250000 + 1000 * std::sin(a)};
        idx.Query(ids, TBBox{c.X - 20, c.Y - 20, c.X + 20, c.Y + 20});
        benchmark::DoNotOptimize(ids.data());
    }
}
BENCHMARK(BM_SegIndexQuery);

void BM_SegIndexNearAny(benchmark::State& state) {
    TSegIndex& idx = BigIndex();
    std::mt19937 rng(11);
    // The square covers the whole ring, but only about 0.2 % of its points lie within 0.5 of the
    // line, so this mostly times misses.
    std::uniform_real_distribution<double> coord(-1100, 1100);
    for (auto _ : state)
        benchmark::DoNotOptimize(idx.NearAny({650000 + coord(rng), 250000 + coord(rng)}, 0.5));
}
BENCHMARK(BM_SegIndexNearAny);
} // namespace

BENCHMARK_MAIN();
