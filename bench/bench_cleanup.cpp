// Figures of the map cleanup and the GML import report: the counting and the full cleanup of the
// synthetic 100,000-object map (SyntheticDoc.h) in which 5 % of the objects repeat another (one
// dictionary pass finds them), and the report over 50,000 objects appended as an import after the
// first half of the map.
#include "bench/SyntheticDoc.h"
#include "eing/uCleanup.h"
#include "eing/uEingPoints.h"
#include "eing/uGmlReport.h"
#include "model/uModel.h"

#include <benchmark/benchmark.h>

namespace {

// The synthetic map with every twentieth object repeated at its end.
std::unique_ptr<TMapDoc> MapWithDuplicates(int32_t objects) {
    TSyntheticDocOptions o;
    o.Objects = objects - objects / 20;
    o.PointLayer = DetailPointLayerNo;
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    const size_t n = doc.Objects.size();
    for (size_t i = 0; i < n; i += 20) {
        std::unique_ptr<TMapObject> copy = doc.Objects[i]->Clone();
        copy->Id = 0;
        copy->Selected = false;
        doc.AddObject(std::move(copy));
    }
    return std::move(s.Doc);
}

void BM_CountCleanKinds(benchmark::State& state) {
    static std::unique_ptr<TMapDoc> doc = MapWithDuplicates(100000);
    int32_t total = 0;
    for (auto _ : state) {
        total = CountCleanKinds(*doc).Total();
        benchmark::DoNotOptimize(total);
    }
    state.counters["objects"] = static_cast<double>(doc->Objects.size());
    state.counters["found"] = total;
}
BENCHMARK(BM_CountCleanKinds)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RunCleanup(benchmark::State& state) {
    int32_t removed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TMapDoc> doc = MapWithDuplicates(100000);
        state.ResumeTiming();
        removed = RunCleanup(*doc, AllCleanKinds).Total();
        benchmark::DoNotOptimize(removed);
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["removed"] = removed;
}
BENCHMARK(BM_RunCleanup)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GmlReport(benchmark::State& state) {
    static std::unique_ptr<TMapDoc> doc = MapWithDuplicates(100000);
    const int32_t first = static_cast<int32_t>(doc->Objects.size()) - 50000;
    TGmlReport r;
    for (auto _ : state) {
        r = BuildGmlReport(*doc, first);
        benchmark::DoNotOptimize(r.ObjectCount);
    }
    state.counters["imported"] = r.ObjectCount;
    state.counters["duplicates"] = r.DuplicateCount;
    state.counters["orphans"] = r.OrphanCount;
}
BENCHMARK(BM_GmlReport)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
