// Figures of the topology checks: overlaps and gaps over a layer of 20,000 parcels in EOV
// coordinates (a 200 × 100 grid of 20 m squares, every seventh reaching 0.5 mm to 0.3 m into its
// neighbour and every eleventh falling short of it), and near points over 100,000 points of which
// one in fifty has a neighbour 5 mm away.
#include "checks/uCheckEngine.h"
#include "checks/uTopologyCheck.h"
#include "model/uMapDoc.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Builds synthetic parcels or points in memory and runs one topology check at a time on them
// through RunKind. Both layers are laid out from this corner.
constexpr double X0 = 650000, Y0 = 230000;

// The points go in first because the ring is made of the ids they get from AddObject. The ring
// does not repeat its first corner. Parcels share no points, so 20,000 of them add 100,000
// objects.
TPolyEnt* AddRect(TMapDoc& doc, double x0, double y0, double x1, double y1) {
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    TIdArray ids;
    for (TPt c : {TPt{x0, y0}, TPt{x1, y0}, TPt{x1, y1}, TPt{x0, y1}}) {
        auto p = std::make_unique<TMapPoint>();
        p->X = c.X;
        p->Y = c.Y;
        p->Layer = 6;
        ids.push_back(doc.AddObject(std::move(p))->Id);
    }
    poly->Rings.push_back(ids);
    poly->Layer = 1;
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
}

std::unique_ptr<TMapDoc> ParcelLayer() {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(nullptr);
    const double widths[] = {0.0005, 0.003, 0.05, 0.3};
    int n = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 100; ++j, ++n) {
            const double x = X0 + i * 20, y = Y0 + j * 20;
            double x1 = x + 20, y1 = y + 20;
            // Parcel 7 reaches 0.3 m into the one at i + 1, 14 reaches 0.05, 21 reaches 0.003 and
            // 28 reaches 0.0005. The last width lies under the 0.001 that the parcel benchmarks
            // pass as tol.
            if (n % 7 == 0) x1 += widths[n % 4];
            // Shortens the side towards j + 1, so one parcel can have both errors: n = 77 is 0.003
            // m too wide and 0.3 m too short.
            if (n % 11 == 0) y1 -= widths[(n / 11) % 4];
            AddRect(*doc, x, y, x1, y1);
        }
    return doc;
}

std::unique_ptr<TMapDoc> PointLayer() {
    auto doc = std::make_unique<TMapDoc>();
    doc->NewFromTemplate(nullptr);
    for (int i = 0; i < 100000; ++i) {
        auto p = std::make_unique<TMapPoint>();
        // Point 1 moves from 5 m to 0.005 m, next to point 0. As 400 is a multiple of 50, a moved
        // point is never the first of its row, so its partner is in the same row. This gives 2,000
        // pairs.
        p->X = X0 + (i % 400) * 5.0 + (i % 50 == 1 ? -4.995 : 0);
        p->Y = Y0 + (i / 400) * 5.0;
        p->No = std::to_string(i + 1);
        p->Layer = 6;
        doc->AddObject(std::move(p));
    }
    return doc;
}

void RunKind(benchmark::State& state, TMapDoc& doc, TCheckKind kind, const char* layers, double tol) {
    TCheckRule rule;
    rule.check = CheckKindInfos[size_t(kind)].Key;
    rule.layers = layers;
    size_t findings = 0;
    for (auto _ : state) {
        // Each pass starts with an empty list, whose allocation and release are timed too.
        TCheckIssueList issues;
        RunTopologyCheck(doc, rule, kind, tol, issues, false);
        findings = issues.size();
        benchmark::DoNotOptimize(issues.data());
    }
    state.counters["findings"] = double(findings);
}

void BM_Overlap20000Parcels(benchmark::State& state) {
    // Built once, before the timing loop starts, and kept until exit; the gap benchmark holds its
    // own copy.
    static const std::unique_ptr<TMapDoc> doc = ParcelLayer();
    RunKind(state, *doc, ckOverlap, "1", 0.001);
}

void BM_Gap20000Parcels(benchmark::State& state) {
    static const std::unique_ptr<TMapDoc> doc = ParcelLayer();
    RunKind(state, *doc, ckGap, "1", 0.001);
}

void BM_NearPoint100000Points(benchmark::State& state) {
    static const std::unique_ptr<TMapDoc> doc = PointLayer();
    // The 20 mm tolerance takes in the pairs 5 mm apart, while other grid neighbours stand metres
    // away.
    RunKind(state, *doc, ckNearPoint, "6", 0.02);
}

} // namespace

BENCHMARK(BM_Overlap20000Parcels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Gap20000Parcels)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_NearPoint100000Points)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
