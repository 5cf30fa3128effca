// Figures for the parent index on a settlement-sized map at EOV coordinates: a grid of parcels on
// shared corner points, one building inside each parcel and one boundary line along each parcel row.
// Measured: the candidate build of one table, a parent batch over every building, the same
// questions without an index (one scan each, on a smaller map), and an adjacent batch.
#include "uMapDoc.h"
#include "uParentIndex.h"
#include "uTemplate.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int32_t ParcelLayer = 1, BuildingLayer = 2, LineLayer = 3;

struct TGridDoc {
    TMapDoc Doc;
    TMapObjArray Buildings;
    TMapObjArray Lines;

    // n × n parcels of 20 m, each holding a 6 m building.
    explicit TGridDoc(int n) {
        for (auto [no, table] : {std::pair{ParcelLayer, "FOLDRESZLET"}, {BuildingLayer, "EPULET"}, {LineLayer, ""}}) {
            auto t = std::make_unique<TTableDef>();
            t->id = table;
            if (*table) Doc.Template->Tables.push_back(std::move(t));
            auto l = std::make_unique<TLayerDef>();
            l->no = no;
            l->table = table;
            Doc.Template->Layers.push_back(std::move(l));
        }
        const double x0 = 650000, y0 = 230000, side = 20;
        std::vector<int32_t> corner((n + 1) * (n + 1));
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) corner[j * (n + 1) + i] = Point(x0 + i * side, y0 + j * side);
        auto at = [&](int i, int j) { return corner[j * (n + 1) + i]; };
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                Poly(okPolygon, {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, ParcelLayer);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                const double bx = x0 + i * side + 7, by = y0 + j * side + 7;
                Buildings.push_back(Poly(okPolygon,
                                         {Point(bx, by), Point(bx + 6, by), Point(bx + 6, by + 6), Point(bx, by + 6)},
                                         BuildingLayer));
            }
        // Lines along the south edge of each parcel row, covering two parcels each.
        for (int j = 0; j < n; ++j)
            for (int i = 0; i + 2 <= n; i += 2) Lines.push_back(Poly(okPolyline, {at(i, j), at(i + 1, j), at(i + 2, j)}, LineLayer));
        Doc.SetModified(false);
    }

    int32_t Point(double x, double y) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        return Doc.AddObject(std::move(p))->Id;
    }

    TMapObject* Poly(TObjKind kind, TIdArray ring, int32_t layer) {
        auto e = std::make_unique<TPolyEnt>(kind);
        e->Rings = {std::move(ring)};
        e->Layer = layer;
        return Doc.AddObject(std::move(e));
    }
};

TGridDoc& Grid(int n) {
    static std::unique_ptr<TGridDoc> doc;
    static int built = 0;
    if (built != n) {
        doc = std::make_unique<TGridDoc>(n);
        built = n;
    }
    return *doc;
}

void BM_CandidateBuild(benchmark::State& state) {
    TGridDoc& g = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        g.Doc.BeginParentIndex();
        benchmark::DoNotOptimize(g.Doc.ParentIndex->TableCands("FOLDRESZLET").Cands.size());
        g.Doc.EndParentIndex();
    }
    state.counters["parcels"] = static_cast<double>(state.range(0) * state.range(0));
}
BENCHMARK(BM_CandidateBuild)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_ParentBatch(benchmark::State& state) {
    TGridDoc& g = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        g.Doc.BeginParentIndex();
        for (const TMapObject* b : g.Buildings) benchmark::DoNotOptimize(g.Doc.ParentPolygonOf(b, "FOLDRESZLET"));
        g.Doc.EndParentIndex();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g.Buildings.size()));
}
BENCHMARK(BM_ParentBatch)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

// Without an index each question scans every polygon: kept small, it shows what the index saves.
void BM_ParentScanWithoutIndex(benchmark::State& state) {
    TGridDoc& g = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const TMapObject* b : g.Buildings) benchmark::DoNotOptimize(g.Doc.ParentPolygonOf(b, "FOLDRESZLET"));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g.Buildings.size()));
}
BENCHMARK(BM_ParentScanWithoutIndex)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_AdjacentBatch(benchmark::State& state) {
    TGridDoc& g = Grid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        g.Doc.BeginParentIndex();
        for (const TMapObject* l : g.Lines) benchmark::DoNotOptimize(g.Doc.AdjacentPolygonOf(l, "FOLDRESZLET"));
        g.Doc.EndParentIndex();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(g.Lines.size()));
}
BENCHMARK(BM_AdjacentBatch)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
