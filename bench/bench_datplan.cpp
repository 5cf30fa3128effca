// Figures of the DAT take-over plan: a 500-parcel DAT change (250 parcels of a block each cut in
// two) against a working map of 50,000 parcels of 10 m × 10 m sharing their vertex points.
#include "eing/dat/uDatPlan.h"
#include "tests/support/DatPlanMaps.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int32_t Cols = 250, Rows = 200;         // 50,000 parcels
constexpr int32_t BlockCols = 25, BlockRows = 10; // 250 parcels cut in two: 500 DAT parcels
constexpr double Side = 10;

std::unique_ptr<TDatPlanMaps> MakeMaps() {
    auto m = std::make_unique<TDatPlanMaps>();
    for (int32_t r = 0; r < Rows; ++r)
        for (int32_t c = 0; c < Cols; ++c)
            m->WorkParcel(std::to_string(r * Cols + c + 1),
                          TDatPlanMaps::Rect(c * Side, r * Side, (c + 1) * Side, (r + 1) * Side));
    m->Baseline();
    const int32_t c0 = Cols / 2, r0 = Rows / 2;
    for (int32_t r = r0; r < r0 + BlockRows; ++r)
        for (int32_t c = c0; c < c0 + BlockCols; ++c) {
            const std::string base = std::to_string(r * Cols + c + 1);
            const double x = c * Side, y = r * Side;
            m->DatParcel(base + "/1", TDatPlanMaps::Rect(x, y, x + Side / 2, y + Side));
            m->DatParcel(base + "/2", TDatPlanMaps::Rect(x + Side / 2, y, x + Side, y + Side));
        }
    return m;
}

void BM_BuildDatChangePlan(benchmark::State& state) {
    static std::unique_ptr<TDatPlanMaps> maps = MakeMaps();
    TDatChangePlan plan;
    for (auto _ : state) {
        plan = BuildDatChangePlan(&maps->Work, &maps->Dat, {});
        benchmark::DoNotOptimize(plan.Ok);
    }
    state.counters["workParcels"] = Cols * Rows;
    state.counters["datParcels"] = static_cast<double>(plan.Parcels.size());
    state.counters["ceasing"] = static_cast<double>(plan.Olds.size());
    state.counters["ok"] = plan.Ok ? 1 : 0;
}
BENCHMARK(BM_BuildDatChangePlan)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
