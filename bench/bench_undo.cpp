// Figures for whole-document undo on the synthetic 100,000-object cadastral map (SyntheticDoc.h):
// one push (a deep copy of every object), a push onto a full stack, one undo and redo pair, and
// the leader re-anchoring after a command that moved every point.
#include "bench/SyntheticDoc.h"

#include <benchmark/benchmark.h>

namespace {

// Its own copy: undo replaces every object. Every other parcel label gets a leader to its
// south-west corner.
TMapDoc& Doc() {
    static TSyntheticDoc s = [] {
        TSyntheticDoc d = MakeSyntheticDoc();
        for (size_t k = 0; k < d.TextIds.size(); k += 2) {
            auto* t = static_cast<TTextEnt*>(d.Doc->FindById(d.TextIds[k]));
            const TMapPoint* c = d.Corner(static_cast<int32_t>(k) % d.Cols, static_cast<int32_t>(k) / d.Cols);
            t->Flagged = true;
            t->FlagX = c->X;
            t->FlagY = c->Y;
        }
        return d;
    }();
    return *s.Doc;
}

void BM_PushUndo(benchmark::State& state) {
    TMapDoc& doc = Doc();
    doc.ClearUndoRedo();
    for (auto _ : state) {
        doc.PushUndo("Pont mozgatása", false);
        state.PauseTiming();
        doc.DropLastUndo(); // keeps memory flat; the trim of a full stack is measured below
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(doc.Objects.size()));
}
BENCHMARK(BM_PushUndo)->Unit(benchmark::kMillisecond);

void BM_PushUndoOnFullStack(benchmark::State& state) {
    TMapDoc& doc = Doc();
    doc.ClearUndoRedo();
    // Filled untimed: the steady state of a long session, about 4 GB for this map.
    for (int i = 0; i < 100; ++i) doc.PushUndo("Pont mozgatása", false);
    for (auto _ : state) doc.PushUndo("Pont mozgatása", false); // each push frees the oldest step
    state.counters["steps"] = static_cast<double>(doc.UndoStack.size());
    doc.ClearUndoRedo();
}
BENCHMARK(BM_PushUndoOnFullStack)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_UndoRedo(benchmark::State& state) {
    TMapDoc& doc = Doc();
    doc.ClearUndoRedo();
    doc.PushUndo("Pont mozgatása", false);
    for (auto _ : state) {
        doc.Undo();
        doc.Redo();
    }
    doc.ClearUndoRedo();
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);

void BM_ReanchorTextLeaders(benchmark::State& state) {
    TMapDoc& doc = Doc();
    doc.ClearUndoRedo();
    doc.PushUndo("Eltolás", false);
    std::vector<std::pair<TTextEnt*, TPt>> anchors;
    for (auto& o : doc.Objects) {
        if (auto* p = dynamic_cast<TMapPoint*>(o.get()))
            p->X += 0.25;
        else if (auto* t = dynamic_cast<TTextEnt*>(o.get()); t && t->Flagged)
            anchors.emplace_back(t, TPt{t->FlagX, t->FlagY});
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(doc.ReanchorTextLeaders());
        state.PauseTiming();
        for (auto& [t, a] : anchors) t->FlagX = a.X, t->FlagY = a.Y;
        state.ResumeTiming();
    }
    state.counters["leaders"] = static_cast<double>(anchors.size());
    doc.Undo();
    doc.ClearUndoRedo();
}
BENCHMARK(BM_ReanchorTextLeaders)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
