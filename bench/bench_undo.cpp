// Figures for whole-document undo on the synthetic 100,000-object cadastral map (SyntheticDoc.h):
// the first push onto empty stacks, a push after a one-point edit, a push onto a full stack, one
// undo and redo pair, the leader re-anchoring after a command that moved every point, the heap
// that 100 one-point edits with a baseline keep, beside the heap of the document itself, and 60
// whole-map moves of a 50,000-object map beside the stacks' memory budget.
#include "bench/SyntheticDoc.h"
#include "model/uPointMapper.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <vector>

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
// 60 whole-map moves on a fresh map of range(0) objects, as the move command makes them (push,
// then the translation of every object): the steps kept, their heap as glibc counts it (what
// letting them go gives back) and the stacks' own estimate (and the time of one such count over
// all steps) beside their budget and the map; undo walks back through every step kept, each
// checked against the coordinates it had.
void BM_WholeMapMovesBudget(benchmark::State& state) {
    constexpr int Moves = 60;
    for (auto _ : state) {
        const double start = HeapBytes();
        TSyntheticDocOptions o;
        o.Objects = static_cast<int32_t>(state.range(0));
        TSyntheticDoc s = MakeSyntheticDoc(o);
        TMapDoc& doc = *s.Doc;
        const double map = HeapBytes() - start;
        auto sums = [&doc] {
            double x = 0;
            for (const auto& obj : doc.Objects)
                if (auto* p = dynamic_cast<const TMapPoint*>(obj.get()))
                    x += p->X;
                else if (auto* t = dynamic_cast<const TTextEnt*>(obj.get()))
                    x += t->X;
            return x;
        };
        std::vector<double> before;
        double pushMs = 0;
        for (int i = 0; i < Moves; ++i) {
            before.push_back(sums());
            const auto t0 = std::chrono::steady_clock::now();
            doc.PushUndo("Mozgatás", false);
            pushMs +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            TMapObjArray all;
            for (auto& obj : doc.Objects) all.push_back(obj.get());
            TTransformResult moved;
            RunAffineMapper(moved, doc, all, AffineTranslation({0.25, 0.5}), true);
        }
        const auto w0 = std::chrono::steady_clock::now();
        const double estimate = static_cast<double>(doc.UndoStacksBytes());
        const double walkMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - w0).count();
        const size_t kept = doc.UndoStack.size();
        size_t exact = 0;
        for (size_t k = 0; k < kept; ++k) {
            doc.Undo();
            exact += sums() == before[before.size() - 1 - k];
        }
        // The steps now wait on the redo stack: what letting them go gives back is what they held.
        const double held = HeapBytes();
        doc.ClearUndoRedo();
        const double stacks = held - HeapBytes();
        state.counters["map_MB"] = map / 1e6;
        state.counters["walk_ms"] = walkMs;
        state.counters["steps_kept"] = static_cast<double>(kept);
        state.counters["undone_exact"] = static_cast<double>(exact);
        state.counters["stacks_MB"] = stacks / 1e6;
        state.counters["estimate_MB"] = estimate / 1e6;
        state.counters["budget_MB"] = static_cast<double>(doc.UndoBudget()) / 1e6;
        state.counters["stacks_per_budget"] = stacks / static_cast<double>(doc.UndoBudget());
        state.counters["push_ms"] = pushMs / Moves;
    }
}
BENCHMARK(BM_WholeMapMovesBudget)->Arg(50000)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
