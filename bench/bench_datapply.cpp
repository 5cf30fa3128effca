// Figures of applying a DAT take-over: the plan of bench_datplan (500 new parcels in place of 250
// ceasing ones, in a working map of 50,000 parcels) executed on the working map, against the time
// of building that plan. Each round starts from the same map: its undo step is taken and gone back
// to outside the timing.
#include "bench/DatBenchMaps.h"
#include "eing/dat/uDatApply.h"
#include "eing/dat/uDatPlan.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_ApplyDatChange(benchmark::State& state) {
    static std::unique_ptr<TDatPlanMaps> maps = MakeDatBenchMaps();
    TMapDoc& work = maps->Work;
    const auto planStart = std::chrono::steady_clock::now();
    const TDatChangePlan plan = BuildDatChangePlan(&work, &maps->Dat, {});
    const double planMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - planStart).count();
    TDatApplyCounts counts;
    double applyMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        work.PushUndo("Változások átvétele DAT-ból", false);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        ApplyDatChange(counts, work, maps->Dat, plan);
        applyMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        work.RevertToLastUndo();
        state.ResumeTiming();
    }
    applyMs /= static_cast<double>(state.iterations());
    state.counters["workParcels"] = DatBenchCols * DatBenchRows;
    state.counters["ok"] = plan.Ok ? 1 : 0;
    state.counters["parcelsNew"] = counts.ParcelsNew;
    state.counters["parcelsCeased"] = counts.ParcelsCeased;
    state.counters["pointsNew"] = counts.PointsNew;
    state.counters["planMs"] = planMs;
    state.counters["applyPerPlan"] = planMs > 0 ? applyMs / planMs : 0;
    state.counters["usPerNewParcel"] = counts.ParcelsNew > 0 ? 1000 * applyMs / counts.ParcelsNew : 0;
}
BENCHMARK(BM_ApplyDatChange)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
