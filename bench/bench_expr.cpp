// Figures for the expression language: one check condition evaluated over 100,000 objects, compiled
// once through the run's cache and, for comparison, compiled again for every object; and a smart-label
// refresh over 20,000 texts, each naming the point it stands on and the parcel polygon around it.
#include "bench/SyntheticDoc.h"
#include "data/uFieldExpr.h"
#include "data/uSmartText.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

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
        AddFilterTable(*d);
        for (int i = 0; i < ObjectCount; ++i) AddFilterRow(*d, i);
        return d;
    }();
    return *doc;
}

int RunCondition(TExprCache* cache) {
    TMapDoc& doc = Doc();
    int holds = 0;
    std::string error, read;
    for (const auto& o : doc.Objects)
        if (EvalCheckCondition(&doc, doc.TableOf(o.get()), o.get(), Condition, cache, error, read) == 0)
            ++holds;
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

constexpr int LabelCount = 20000;

// 100 x 200 parcels of 10 m on layer 20, a numbered point with a height and a smart label in each.
TMapDoc& LabelDoc() {
    static std::unique_ptr<TMapDoc> doc = [] {
        auto d = std::make_unique<TMapDoc>();
        auto layer = std::make_unique<TLayerDef>();
        layer->no = 20;
        d->Template->Layers.push_back(std::move(layer));
        auto addPoint = [&](double x, double y) {
            auto p = std::make_unique<TMapPoint>();
            p->X = x;
            p->Y = y;
            return static_cast<TMapPoint*>(d->AddObject(std::move(p)));
        };
        for (int i = 0; i < LabelCount; ++i) {
            double x = 650000 + (i % 100) * 10.0, y = 250000 + (i / 100) * 10.0;
            TIdArray ring;
            for (TPt c : {TPt{x, y}, TPt{x, y + 10}, TPt{x + 10, y + 10}, TPt{x + 10, y}})
                ring.push_back(addPoint(c.X, c.Y)->Id);
            auto poly = std::make_unique<TPolyEnt>(okPolygon);
            poly->Rings = {ring};
            poly->Layer = 20;
            d->AddObject(std::move(poly));
            TMapPoint* p = addPoint(x + 5, y + 5);
            p->No = std::to_string(i + 1);
            p->Z = 100 + i * 0.01;
            p->HasZ = true;
            auto t = std::make_unique<TTextEnt>();
            t->X = x + 5;
            t->Y = y + 5;
            t->Tmpl = "{$name}\nZ={$z:2}\nT={20.$area:0} m\xC2\xB2";
            d->AddObject(std::move(t));
        }
        return d;
    }();
    return *doc;
}

void BM_RefreshSmartLabels(benchmark::State& state) {
    LabelDoc();
    RefreshSmartLabels(&LabelDoc());
    // The usual refresh: after a change, with most labels already showing their values.
    for (auto _ : state) benchmark::DoNotOptimize(RefreshSmartLabels(&LabelDoc()));
    state.SetItemsProcessed(state.iterations() * LabelCount);
}
BENCHMARK(BM_RefreshSmartLabels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
