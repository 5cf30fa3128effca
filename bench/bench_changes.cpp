// Figures for comparing a map with its initial state on the synthetic 100,000-object cadastral map
// (SyntheticDoc.h) after a survey moved the corners and renumbered one parcel in a hundred: the
// change states, the change set of the change sketch and the outline of a change area of 100
// parcels.
#include "bench/SyntheticDoc.h"
#include "model/uChangeArea.h"
#include "model/uChangeDiff.h"
#include "model/uChangeState.h"
#include "model/uTemplate.h"

#include <benchmark/benchmark.h>

namespace {
// A single changed map is built on the first call of Shared() and then read by three benchmarks,
// which compare it with its initial state in different ways. Shared() prepares the template and
// the identifiers, records the baseline, edits some parcels and finally extracts the baseline as a
// document of its own. Since the building happens before a benchmark enters its loop, it is not
// part of the measured time.
const TSyntheticDocOptions Options;

// S holds the edited map and Initial a separate document with the state before the edits; both
// live until the program ends.
struct TChangedMap {
    TSyntheticDoc S;
    std::unique_ptr<TMapDoc> Initial;
};

// The function-local static is initialised once, so all benchmarks see the same map and must leave
// it unchanged.
TChangedMap& Shared() {
    static TChangedMap m = [] {
        TChangedMap c{MakeSyntheticDoc(Options), nullptr};
        // The reference stays valid when c is returned, because the document is held by pointer
        // and does not move with the struct.
        TMapDoc& doc = *c.S.Doc;
        auto table = std::make_unique<TTableDef>();
        table->id = Options.ParcelTable;
        for (const char* name : {"GEOBJ_ID", "HRSZ"}) {
            auto f = std::make_unique<TFieldDef>();
            f->name = name;
            table->Fields.push_back(std::move(f));
        }
        doc.Template->Tables.push_back(std::move(table));
        for (int32_t no : {Options.PointLayer, Options.ParcelLayer, Options.TextLayer}) {
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            if (no == Options.ParcelLayer) l->labelField = "HRSZ";
            doc.Template->Layers.push_back(std::move(l));
        }
        std::string listed;
        for (size_t i = 0; i < c.S.ParcelIds.size(); ++i) {
            const std::string gid = "G" + std::to_string(i);
            doc.FindById(c.S.ParcelIds[i])->SetAttrValue("GEOBJ_ID", gid);
            // The change area is made of the first 100 parcels, G0 to G99, joined in one
            // comma-separated value.
            if (i < 100) listed += gid + ",";
        }
        doc.Meta.AddPair("gmlGeobjIds", listed);
        // Identifiers and the change area list are set before this point so that they belong to
        // the initial state; only the edits below may differ from it.
        doc.RecordBaseline();
        // Parcels 0, 100, 200 and so on are edited, so G0 is the only renumbered parcel inside the
        // listed change area. Its number gets "/9" appended, for example 12 becomes 12/9.
        for (size_t i = 0; i < c.S.ParcelIds.size(); i += 100) {
            TMapObject* p = doc.FindById(c.S.ParcelIds[i]);
            p->SetAttrValue("HRSZ", p->GetAttrValue("HRSZ") + "/9");
            // Rings hold point ids, so the shift applies to the point object itself, and any other
            // ring that refers to the same id changes shape too. The parcel needs at least three
            // points in its first ring.
            doc.FindPointById(static_cast<TPolyEnt*>(p)->Rings[0][2])->X += 0.5;
        }
        c.Initial = doc.BaselineAsDocument();
        return c;
    }();
    return m;
}

void BM_ChangeStates(benchmark::State& state) {
    TMapDoc& doc = *Shared().S.Doc;
    for (auto _ : state) {
        // The object is constructed anew in each pass, and States is read straight after
        // construction.
        TChangeStates cs(&doc);
        benchmark::DoNotOptimize(cs.States.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(doc.Objects.size()));
}
BENCHMARK(BM_ChangeStates)->Unit(benchmark::kMillisecond);

void BM_BuildChangeSet(benchmark::State& state) {
    TChangedMap& m = Shared();
    const TIntArray layers = {Options.ParcelLayer, Options.TextLayer}, points = {Options.PointLayer};
    // Kept outside the loop so that the count of the last pass can be reported.
    size_t segs = 0;
    for (auto _ : state) {
        const auto cs = BuildChangeSet(*m.Initial, *m.S.Doc, layers, points, 0.001);
        segs = cs->NewSegs.size();
        benchmark::DoNotOptimize(segs);
    }
    state.counters["newSegs"] = double(segs);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(m.S.Doc->Objects.size()));
}
BENCHMARK(BM_BuildChangeSet)->Unit(benchmark::kMillisecond);

void BM_ChangeAreaRings(benchmark::State& state) {
    TChangedMap& m = Shared();
    // Initial is passed as a plain pointer; Shared() keeps the ownership.
    for (auto _ : state) benchmark::DoNotOptimize(ChangeAreaRings(*m.S.Doc, m.Initial.get()).size());
}
BENCHMARK(BM_ChangeAreaRings)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
