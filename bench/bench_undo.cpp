// Figures for whole-document undo on the synthetic 100,000-object cadastral map (SyntheticDoc.h):
// the first push onto empty stacks, a push after a one-point edit, a push onto a full stack, one
// undo and redo pair, the leader re-anchoring after a command that moved every point, and the heap
// that 100 one-point edits with a baseline keep, beside the heap of the document itself.
#include "bench/SyntheticDoc.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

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

// Bytes the heap holds now (glibc's count of allocated blocks).
double HeapBytes() {
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd); // small blocks and mapped large ones
}

void BM_FirstPushUndo(benchmark::State& state) {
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
BENCHMARK(BM_FirstPushUndo)->Unit(benchmark::kMillisecond);

// The push of an ordinary command: one point moved since the previous step.
void BM_PushUndo(benchmark::State& state) {
    TMapDoc& doc = Doc();
    doc.ClearUndoRedo();
    doc.PushUndo("Pont mozgatása", false);
    TMapPoint* p = nullptr;
    for (size_t i = doc.Objects.size() / 2; !p; ++i) p = dynamic_cast<TMapPoint*>(doc.Objects[i].get());
    for (auto _ : state) {
        state.PauseTiming();
        p->X += 0.01;
        state.ResumeTiming();
        doc.PushUndo("Pont mozgatása", false);
        state.PauseTiming();
        doc.DropLastUndo();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(doc.Objects.size()));
    doc.ClearUndoRedo();
}
BENCHMARK(BM_PushUndo)->Unit(benchmark::kMillisecond);

// A fresh map with a baseline, then 100 commands that each move another point: what the stacks
// hold against what the document (objects and baseline) holds.
void BM_HundredEditsMemory(benchmark::State& state) {
    const int32_t steps = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        const double start = HeapBytes();
        TSyntheticDoc s = MakeSyntheticDoc();
        TMapDoc& doc = *s.Doc;
        const double objects = HeapBytes() - start;
        doc.RecordBaseline();
        const double document = HeapBytes() - start;
        for (int32_t i = 0; i < steps; ++i) {
            doc.PushUndo("Pont mozgatása", false);
            doc.FindPointById(s.DetailIds[static_cast<size_t>(i) * 97 % s.DetailIds.size()])->X += 0.05;
        }
        doc.PushUndo("Kiinduló állapot rögzítése", true); // one step carries the baseline too
        doc.RecordBaseline();
        const double undo = HeapBytes() - start - document;
        state.counters["doc_MB"] = document / 1e6;
        state.counters["objects_MB"] = objects / 1e6;
        state.counters["undo_MB"] = undo / 1e6;
        state.counters["undo_per_doc"] = undo / document;
    }
}
BENCHMARK(BM_HundredEditsMemory)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PushUndoOnFullStack(benchmark::State& state) {
    TMapDoc& doc = Doc();
    doc.ClearUndoRedo();
    // Filled untimed: the steady state of a long session.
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
