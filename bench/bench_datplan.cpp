// Figures of the DAT take-over plan: a 500-parcel DAT change (250 parcels of a block each cut in
// two) against a working map of 50,000 parcels of 10 m × 10 m sharing their vertex points.
#include "bench/DatBenchMaps.h"
#include "eing/dat/uDatPlan.h"

#include <benchmark/benchmark.h>

namespace {

void BM_BuildDatChangePlan(benchmark::State& state) {
    static std::unique_ptr<TDatPlanMaps> maps = MakeDatBenchMaps();
    TDatChangePlan plan;
    for (auto _ : state) {
        plan = BuildDatChangePlan(&maps->Work, &maps->Dat, {});
        benchmark::DoNotOptimize(plan.Ok);
    }
    state.counters["workParcels"] = DatBenchCols * DatBenchRows;
    state.counters["datParcels"] = static_cast<double>(plan.Parcels.size());
    state.counters["ceasing"] = static_cast<double>(plan.Olds.size());
    state.counters["ok"] = plan.Ok ? 1 : 0;
}
BENCHMARK(BM_BuildDatChangePlan)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
