// Figures of the map checks on the synthetic 100,000-object cadastral map (SyntheticDoc.h) set up as
// an E-ING map (parcels on layer 1, detail points on layer 6, both exported): the default rule set
// with the E-ING data validation as the export runs them, the self-intersection sweep over one
// 100,000-vertex ring, and the planning of unique numbers over 50,000 detail points of which one in
// ten repeats another's number.
#include "bench/SyntheticDoc.h"
#include "checks/uCheckEngine.h"
#include "checks/uEingValidate.h"
#include "checks/uGeomChecks.h"
#include "eing/uEingPoints.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Three unrelated costs are measured here, each on input that is built once or outside the loop.
// For the export checks, MakeEing turns a generated map into one with the tables, layers and rules
// the checks look at, using the same options as the generator so that layer numbers agree. The
// ring sweep needs no document at all, and the number planning builds its own points and takes
// only the layers from these options.
TSyntheticDocOptions EingOptions(int32_t objects) {
    TSyntheticDocOptions o;
    o.Objects = objects;
    o.PointLayer = DetailPointLayerNo;
    o.ParcelLayer = 1;
    o.TextLayer = 3;
    return o;
}

// AddSyntheticLayers has to run first, because the results of LayerByNo are dereferenced without a
// check. The options must be those the document was generated with, or the layers named here would
// not match the objects.
void MakeEing(TMapDoc& doc, const TSyntheticDocOptions& o) {
    AddSyntheticLayers(doc, o);
    doc.Template->LayerByNo(o.ParcelLayer)->export_ = "eing";
    doc.Template->LayerByNo(o.ParcelLayer)->table = o.ParcelTable;
    doc.Template->LayerByNo(o.PointLayer)->export_ = "eing";
    doc.Template->LayerByNo(o.PointLayer)->table = "RESZLETPONTOK";
    doc.Template->LayerByNo(o.PointLayer)->coordStep = 0.01;
    // The first table name points into o.ParcelTable, which outlives the loop, and t->id is
    // assigned from it.
    for (auto [table, fields] :
         {std::pair{o.ParcelTable.c_str(), std::vector<const char*>{"GEOBJ_ID", "HRSZ"}},
          {"RESZLETPONTOK", {"GEOBJ_ID"}}}) {
        auto t = std::make_unique<TTableDef>();
        t->id = table;
        for (const char* name : fields) {
            auto f = std::make_unique<TFieldDef>();
            f->name = name;
            // The conversion to std::string makes this a comparison of text; two const char
            // pointers would compare addresses. Only the parcel table has HRSZ, so the point table
            // gets no required field.
            f->required = std::string(name) == "HRSZ";
            t->Fields.push_back(std::move(f));
        }
        doc.Template->Tables.push_back(std::move(t));
    }
    // The points are assigned to the table defined above, so that they and their layer name the
    // same one.
    for (const auto& obj : doc.Objects)
        if (obj->Layer == o.PointLayer) obj->Table = "RESZLETPONTOK";
    AddDefaultCheckRules(doc.Template->CheckRules);
    // The handler table is global, so this assignment holds for the whole process, not just for
    // this document.
    CheckKindHandlers[ckEingData] = RunEingDataRule;
}

void BM_ExportChecks(benchmark::State& state) {
    // The library may call the function several times to settle on an iteration count; the static
    // keeps the map from being rebuilt each time.
    static TSyntheticDoc s = [] {
        TSyntheticDoc d = MakeSyntheticDoc(EingOptions(100000));
        MakeEing(*d.Doc, EingOptions(100000));
        return d;
    }();
    size_t findings = 0;
    for (auto _ : state) {
        // A fresh list in each pass makes findings the result of one run, not a running total.
        TCheckIssueList issues;
        RunChecksWithEingData(*s.Doc, issues);
        findings = issues.size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["objects"] = double(s.Doc->Objects.size());
    state.counters["findings"] = double(findings);
}
BENCHMARK(BM_ExportChecks)->Unit(benchmark::kMillisecond);

void BM_SelfIntersectionsOfALongRing(benchmark::State& state) {
    // A wavy circle of 100,000 vertices with one crossing put in, as long boundaries of a
    // settlement outline carry.
    TPtArray ring;
    const int n = 100000;
    for (int i = 0; i < n; ++i) {
        // The radius swings by 3 m around 5000 m in 400 waves, which leaves 250 vertices to a wave
        // and about 0.3 m between neighbours.
        const double a = 2 * M_PI * i / n, r = 5000 + 3 * std::sin(a * 400);
        ring.push_back({650000 + r * std::cos(a), 230000 + r * std::sin(a)});
    }
    // The order becomes 9, 11, 10, 12. The curve bends one way here, so the edges 9-11 and 10-12
    // cross.
    std::swap(ring[10], ring[11]);
    int32_t count = 0;
    for (auto _ : state) {
        TPt first;
        // The braces build a polygon of one ring by copying the vertices, so that copy is included
        // in the measured time.
        PolygonSelfIntersections({ring}, 0.001, count, first);
        benchmark::DoNotOptimize(first);
    }
    state.counters["vertices"] = n;
    state.counters["places"] = count;
}
BENCHMARK(BM_SelfIntersectionsOfALongRing)->Unit(benchmark::kMillisecond);

void BM_MakePointNumbersUnique(benchmark::State& state) {
    static std::unique_ptr<TMapDoc> owned = [] {
        auto owned = std::make_unique<TMapDoc>();
        TMapDoc& d = *owned;
        // The object count of 3 has no bearing on the points, as only the layers are taken from
        // these options; the 50,000 points are added below.
        const TSyntheticDocOptions o = EingOptions(3);
        AddSyntheticLayers(d, o);
        auto t = std::make_unique<TTableDef>();
        t->id = "RESZLETPONTOK";
        t->Fields.push_back(std::make_unique<TFieldDef>());
        t->Fields.back()->name = "GEOBJ_ID";
        d.Template->Tables.push_back(std::move(t));
        for (int i = 0; i < 50000; ++i) {
            auto p = std::make_unique<TMapPoint>();
            p->Layer = DetailPointLayerNo;
            p->Table = "RESZLETPONTOK";
            // Points fill 250 columns and 200 rows at 2 m, so no two coincide and only their
            // numbers clash. The division in Y is an integer one: i = 251 lies in column 1, row 1.
            p->X = 650000 + (i % 250) * 2.0;
            p->Y = 230000 + (i / 250) * 2.0;
            // Indexes ending in 9 take the number of the point two before them: i = 7 gets 8, and
            // i = 9 gets 8 as well. This gives 5,000 repeated numbers.
            p->No = std::to_string(i % 10 == 9 ? i - 1 : i + 1);
            // Every third point has an identifier, so the repeats are mixed: the point with i = 9
            // has one, the one with i = 19 has none.
            if (i % 3 == 0) p->SetAttrValue("GEOBJ_ID", "G" + std::to_string(i));
            d.AddObject(std::move(p));
        }
        return owned;
    }();
    // The const reference means the planning cannot alter the numbers through it, so each pass
    // meets the same duplicates.
    const TMapDoc& doc = *owned;
    size_t planned = 0;
    for (auto _ : state) {
        planned = MakePointNumbersUnique(doc, nullptr).size();
        benchmark::DoNotOptimize(planned);
    }
    state.counters["points"] = 50000;
    state.counters["planned"] = double(planned);
}
BENCHMARK(BM_MakePointNumbersUnique)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
