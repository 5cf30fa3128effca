// Figures for whole-document undo on a 100,000-object map: one push (a deep copy of every object),
// one undo and redo pair, and the leader re-anchoring after a command that moved every point.
#include "uMapDoc.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {
constexpr int Side = 224; // 50,176 points on a 1 m grid at EOV coordinates

// 50,176 points, 22,000 lines, 11,000 parcels and 16,824 texts, half of them with leaders.
std::unique_ptr<TMapDoc> BuildDoc() {
    auto doc = std::make_unique<TMapDoc>();
    auto id = [](int i, int j) { return 1 + i * Side + j; };
    for (int i = 0; i < Side; ++i)
        for (int j = 0; j < Side; ++j) {
            auto p = std::make_unique<TMapPoint>();
            p->X = 650000 + j;
            p->Y = 250000 + i;
            p->No = std::to_string(id(i, j));
            p->Layer = 1;
            p->Attrs.AddPair("PONTSZAM", p->No);
            doc->AddObject(std::move(p));
        }
    for (int k = 0; k < 22000; ++k) {
        const int i = k % (Side - 1), j = (k / (Side - 1)) % (Side - 1);
        auto l = std::make_unique<TPolyEnt>(okPolyline);
        l->Layer = 2;
        l->Rings = {{id(i, j), id(i, j + 1), id(i + 1, j + 1)}};
        doc->AddObject(std::move(l));
    }
    for (int k = 0; k < 11000; ++k) {
        const int i = k % (Side - 1), j = (k / (Side - 1)) % (Side - 1);
        auto g = std::make_unique<TPolyEnt>(okPolygon);
        g->Layer = 3;
        g->Table = "FOLDRESZLET";
        g->Attrs.AddPair("HRSZ", std::to_string(k) + "/1");
        g->Attrs.AddPair("GEOBJ_ID", std::to_string(100000 + k));
        g->Rings = {{id(i, j), id(i, j + 1), id(i + 1, j + 1), id(i + 1, j)}};
        doc->AddObject(std::move(g));
    }
    for (int k = 0; doc->Objects.size() < 100000; ++k) {
        auto t = std::make_unique<TTextEnt>();
        const int i = k % Side, j = (k * 7) % Side;
        t->Text = std::to_string(k) + "/1";
        t->X = 650000 + j + 0.5;
        t->Y = 250000 + i + 0.5;
        t->Flagged = k % 2 == 0;
        t->FlagX = 650000 + j;
        t->FlagY = 250000 + i;
        t->Layer = 4;
        doc->AddObject(std::move(t));
    }
    return doc;
}

TMapDoc& Doc() {
    static std::unique_ptr<TMapDoc> doc = BuildDoc();
    return *doc;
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
        if (auto* p = dynamic_cast<TMapPoint*>(o.get())) p->X += 0.25;
        else if (auto* t = dynamic_cast<TTextEnt*>(o.get()); t && t->Flagged) anchors.emplace_back(t, TPt{t->FlagX, t->FlagY});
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
