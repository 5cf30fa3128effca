// Figures for the document queries on a synthetic 100,000-object cadastral map (SyntheticDoc.h):
// the id lookup over every id, point lookup construction and queries, the full-scan nearest point for
// comparison, the content hash, the document bounds, and the parent index: its candidate build,
// batches of parent and adjacent questions, and parent questions without an index for comparison;
// the recomputation of derived data after a change, on the bare map and with an area rule on
// every parcel (the settled state, as after every command but the first).
#include "bench/SyntheticDoc.h"
#include "model/uParentIndex.h"
#include "model/uPointLookup.h"
#include "model/uTemplate.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {
const TSyntheticDocOptions Options;

TSyntheticDoc& SharedDoc() {
    static TSyntheticDoc s = MakeSyntheticDoc(Options);
    return s;
}

std::vector<TPt> QueryPoints(size_t n) {
    return NearestQueryPoints(SharedDoc(), Options, n);
}

void BM_FindByIdSweep(benchmark::State& state) {
    TMapDoc& doc = *SharedDoc().Doc;
    const int32_t last = doc.NextId - 1;
    for (auto _ : state) {
        int64_t found = 0;
        for (int32_t id = 1; id <= last; ++id) found += doc.FindById(id) != nullptr;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * last);
}
BENCHMARK(BM_FindByIdSweep)->Unit(benchmark::kMillisecond);

void BM_PointLookupBuild(benchmark::State& state) {
    TMapDoc& doc = *SharedDoc().Doc;
    for (auto _ : state) {
        TPointLookup lookup(doc);
        benchmark::DoNotOptimize(lookup.Count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(SharedDoc().CornerIds.size() +
                                                                      SharedDoc().DetailIds.size()));
}
BENCHMARK(BM_PointLookupBuild)->Unit(benchmark::kMillisecond);

// One query per item at the radius given in micrometres.
void BM_PointLookupNearest(benchmark::State& state) {
    const double r = static_cast<double>(state.range(0)) * 1e-6;
    TPointLookup lookup(*SharedDoc().Doc);
    const std::vector<TPt> q = QueryPoints(1 << 16);
    size_t k = 0;
    int64_t hits = 0;
    for (auto _ : state) {
        TMapPoint* p = lookup.NearestPoint(q[k], r);
        hits += p != nullptr;
        benchmark::DoNotOptimize(p);
        k = (k + 1) & (q.size() - 1);
    }
    state.counters["hit%"] = 100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PointLookupNearest)->Arg(100)->Arg(1000)->Arg(10000);

void BM_DocNearestPointScan(benchmark::State& state) {
    TMapDoc& doc = *SharedDoc().Doc;
    const std::vector<TPt> q = QueryPoints(256);
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.NearestPoint(q[k], 0.001, 0));
        k = (k + 1) & (q.size() - 1);
    }
}
BENCHMARK(BM_DocNearestPointScan)->Unit(benchmark::kMicrosecond);

void BM_ContentHash(benchmark::State& state) {
    TMapDoc& doc = *SharedDoc().Doc;
    for (auto _ : state) benchmark::DoNotOptimize(doc.ContentHash());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(doc.Objects.size()));
}
BENCHMARK(BM_ContentHash)->Unit(benchmark::kMillisecond);

void BM_DocumentBounds(benchmark::State& state) {
    TMapDoc& doc = *SharedDoc().Doc;
    for (auto _ : state) benchmark::DoNotOptimize(doc.DocumentBounds());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(doc.Objects.size()));
}
BENCHMARK(BM_DocumentBounds)->Unit(benchmark::kMillisecond);

// The synthetic map names its parcel table without defining it; the parent questions need it.
TMapDoc& DocWithParcelTable() {
    TMapDoc& doc = *SharedDoc().Doc;
    if (!doc.Template->TableByName(Options.ParcelTable)) {
        auto t = std::make_unique<TTableDef>();
        t->id = Options.ParcelTable;
        doc.Template->Tables.push_back(std::move(t));
    }
    return doc;
}

// Every parcel text and detail point: each lies in exactly one parcel.
TMapObjArray ParentQuestions() {
    TSyntheticDoc& s = SharedDoc();
    TMapObjArray objs;
    for (const TIdArray* ids : {&s.TextIds, &s.DetailIds})
        for (int32_t id : *ids) objs.push_back(s.Doc->FindById(id));
    return objs;
}

void BM_ParentIndexBuild(benchmark::State& state) {
    TMapDoc& doc = DocWithParcelTable();
    for (auto _ : state) {
        TParentIndexScope scope(doc);
        benchmark::DoNotOptimize(doc.ParentIndex->TableCands(Options.ParcelTable).Cands.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(SharedDoc().ParcelIds.size()));
}
BENCHMARK(BM_ParentIndexBuild)->Unit(benchmark::kMillisecond);

// One index for the batch, its build included.
void BM_ParentBatch(benchmark::State& state) {
    TMapDoc& doc = DocWithParcelTable();
    const TMapObjArray objs = ParentQuestions();
    for (auto _ : state) {
        TParentIndexScope scope(doc);
        for (const TMapObject* o : objs)
            benchmark::DoNotOptimize(doc.ParentPolygonOf(o, Options.ParcelTable));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(objs.size()));
}
BENCHMARK(BM_ParentBatch)->Unit(benchmark::kMillisecond);

// Each parcel against its neighbours: shared boundary lengths over the candidates near it.
void BM_AdjacentBatch(benchmark::State& state) {
    TMapDoc& doc = DocWithParcelTable();
    TMapObjArray parcels;
    for (int32_t id : SharedDoc().ParcelIds) parcels.push_back(doc.FindById(id));
    for (auto _ : state) {
        TParentIndexScope scope(doc);
        for (const TMapObject* o : parcels)
            benchmark::DoNotOptimize(doc.AdjacentPolygonOf(o, Options.ParcelTable));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(parcels.size()));
}
BENCHMARK(BM_AdjacentBatch)->Unit(benchmark::kMillisecond);

// Without an index every question scans the whole map.
void BM_ParentWithoutIndex(benchmark::State& state) {
    TMapDoc& doc = DocWithParcelTable();
    const TMapObjArray all = ParentQuestions();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.ParentPolygonOf(all[k], Options.ParcelTable));
        k = (k + 7919) % all.size();
    }
}
BENCHMARK(BM_ParentWithoutIndex)->Unit(benchmark::kMillisecond);

// A map of its own, so the rule's values do not reach the other figures.
TMapDoc& DocWithAreaRule() {
    static TSyntheticDoc s = [] {
        TSyntheticDoc d = MakeSyntheticDoc(Options);
        auto t = std::make_unique<TTableDef>();
        t->id = Options.ParcelTable;
        for (const char* name : {"HRSZ", "TERULET"}) {
            auto f = std::make_unique<TFieldDef>();
            f->name = name;
            t->Fields.push_back(std::move(f));
        }
        auto r = std::make_unique<TAutoRule>();
        r->field = "TERULET";
        r->value = "{area}";
        r->when = awAlways;
        t->Autos.push_back(std::move(r));
        d.Doc->Template->Tables.push_back(std::move(t));
        d.Doc->RecomputeDerived();
        return d;
    }();
    return *s.Doc;
}

void BM_RecomputeDerivedBare(benchmark::State& state) {
    TMapDoc& doc = *SharedDoc().Doc;
    for (auto _ : state) benchmark::DoNotOptimize(doc.RecomputeDerived());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(doc.Objects.size()));
}
BENCHMARK(BM_RecomputeDerivedBare)->Unit(benchmark::kMillisecond);

void BM_RecomputeDerivedAreaRule(benchmark::State& state) {
    TMapDoc& doc = DocWithAreaRule();
    int64_t changed = 0;
    for (auto _ : state) changed += doc.RecomputeDerived();
    state.counters["changed"] = static_cast<double>(changed);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(doc.Objects.size()));
}
BENCHMARK(BM_RecomputeDerivedAreaRule)->Unit(benchmark::kMillisecond);

void BM_BuildSyntheticDoc(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(MakeSyntheticDoc(Options).Doc->Objects.size());
    state.SetItemsProcessed(state.iterations() * Options.Objects);
}
BENCHMARK(BM_BuildSyntheticDoc)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
