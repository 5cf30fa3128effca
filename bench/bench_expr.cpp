// Figures for the expression language: one check condition evaluated over 100,000 objects, compiled
// once through the run's cache and, for comparison, compiled again for every object.
#include "uFieldExpr.h"
#include "uMapDoc.h"
#include "uTemplate.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int ObjectCount = 100000;
const std::string Condition =
    "(A = 'x' AND length(B) > 0 AND N IN (1, 2, 3)) OR (upper(A) LIKE 'Y%' AND round(N * 1.5, 1) >= 2) OR "
    "coalesce(C, 'z') <> 'z'";

TMapDoc& Doc() {
    static std::unique_ptr<TMapDoc> doc = [] {
        auto d = std::make_unique<TMapDoc>();
        auto t = std::make_unique<TTableDef>();
        t->id = "T";
        for (const char* n : {"A", "B", "C", "N"}) {
            auto f = std::make_unique<TFieldDef>();
            f->name = n;
            t->Fields.push_back(std::move(f));
        }
        d->Template->Tables.push_back(std::move(t));
        for (int i = 0; i < ObjectCount; ++i) {
            auto p = std::make_unique<TMapPoint>();
            p->X = 650000 + i % 1000;
            p->Y = 250000 + i / 1000;
            p->Table = "T";
            p->SetAttrValue("A", i % 3 == 0 ? "x" : "y");
            p->SetAttrValue("B", "érték " + std::to_string(i));
            p->SetAttrValue("N", std::to_string(i % 5));
            d->AddObject(std::move(p));
        }
        return d;
    }();
    return *doc;
}

int RunCondition(TExprCache* cache) {
    TMapDoc& doc = Doc();
    int holds = 0;
    std::string error, read;
    for (const auto& o : doc.Objects)
        if (EvalCheckCondition(&doc, doc.TableOf(o.get()), o.get(), Condition, cache, error, read) == 0) ++holds;
    return holds;
}

void BM_ConditionCompiledOnce(benchmark::State& state) {
    Doc();
    for (auto _ : state) {
        TExprCache cache(&Doc());
        benchmark::DoNotOptimize(RunCondition(&cache));
    }
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_ConditionCompiledOnce)->Unit(benchmark::kMillisecond);

void BM_ConditionCompiledPerObject(benchmark::State& state) {
    Doc();
    for (auto _ : state) benchmark::DoNotOptimize(RunCondition(nullptr));
    state.SetItemsProcessed(state.iterations() * ObjectCount);
}
BENCHMARK(BM_ConditionCompiledPerObject)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
