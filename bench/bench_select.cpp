// Selection figures on the synthetic 100,000-object map, each beside a peer or floor measured in the
// same run (medians of rounds taken in turns):
//   - SelectByExpression with one condition, beside a bare loop of EvalCheckCondition over the same
//     objects with one cache;
//   - SelectByLocation with 100 reference parcels (relations 0 and 4) and with one 1,000-vertex
//     reference polygon over a quarter of the map (relation 0), beside shapely (the system python3:
//     an STRtree of the objects and prepared reference geometries, tree and preparation included);
//   - SelectByRelation (relation 4: the parcel texts within 25 m of the selected points) from 10,000
//     selected corner points, beside as many TPointLookup::NearestPoint queries of that radius.
//
//   bench_select
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "data/uFieldExpr.h"
#include "data/uSelectExpr.h"
#include "model/uPointLookup.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>

namespace {

constexpr const char* Peer = R"PY(
import sys, time
from shapely import wkt
from shapely.strtree import STRtree
from shapely.prepared import prep
lines = open(sys.argv[1]).read().splitlines()
relation, dist, nref = int(lines[0]), float(lines[1]), int(lines[2])
refs = [wkt.loads(l) for l in lines[3:3 + nref]]
objs = [wkt.loads(l) for l in lines[3 + nref:]]
best = 1e300
for _ in range(3):
    t0 = time.perf_counter()
    tree = STRtree(objs)
    index = {id(g): i for i, g in enumerate(objs)}
    found = set()
    for r in refs:
        if relation == 0:
            p = prep(r)
            for g in tree.query(r):
                if p.contains(g): found.add(index[id(g)])
        else:
            p = prep(r.buffer(dist, 8))
            for g in tree.query(r.buffer(dist, 8)):
                if r.distance(g) <= dist: found.add(index[id(g)])
    best = min(best, (time.perf_counter() - t0) * 1000)
print(best, len(found))
)PY";

std::string Wkt(const TMapDoc& doc, const TMapObject* o) {
    TLocGeom g;
    if (!BuildLocGeom(doc, o, g)) return "";
    std::ostringstream s;
    s.precision(12);
    auto ring = [&](const TPtArray& pts, bool close) {
        for (size_t i = 0; i < pts.size(); ++i) s << (i ? ", " : "") << pts[i].X << " " << pts[i].Y;
        if (close) s << ", " << pts[0].X << " " << pts[0].Y;
    };
    if (g.Rings[0].size() == 1) {
        s << "POINT (";
        ring(g.Rings[0], false);
        s << ")";
    } else if (g.IsArea) {
        s << "POLYGON (";
        for (size_t r = 0; r < g.Rings.size(); ++r) {
            s << (r ? ", (" : "(");
            ring(g.Rings[r], true);
            s << ")";
        }
        s << ")";
    } else {
        s << "LINESTRING (";
        ring(g.Rings[0], false);
        s << ")";
    }
    return s.str();
}

// shapely's best time in ms and its count, for the same references and the non-reference objects.
std::pair<double, long> ShapelyMs(const TMapDoc& doc, const TIdArray& refs, int relation, double dist) {
    const auto in = BenchFolder() / "select.txt";
    std::ofstream f(in);
    f << relation << "\n" << dist << "\n" << refs.size() << "\n";
    std::unordered_set<int32_t> refSet(refs.begin(), refs.end());
    for (int32_t id : refs) f << Wkt(doc, doc.FindById(id)) << "\n";
    for (const auto& o : doc.Objects)
        if (!refSet.contains(o->Id))
            if (std::string w = Wkt(doc, o.get()); !w.empty()) f << w << "\n";
    f.close();
    return RunPythonPeer(Peer, in);
}

void Location(const char* what, TMapDoc& doc, const TIdArray& refs, int relation, double dist) {
    TIdArray ids;
    std::string msg;
    const double ms = TimeMs(1, [&] { SelectByLocation(doc, nullptr, refs, relation, dist, ids, msg); });
    const auto [peer, n] = ShapelyMs(doc, refs, relation, dist);
    std::printf("SelectByLocation %-44s %9.1f ms  %6zu found | shapely %9.1f ms  %6ld found | ratio %.2f\n",
                what, ms, ids.size(), peer, n, peer > 0 ? ms / peer : 0.0);
}

} // namespace

int main() {
    TSyntheticDocOptions opt;
    TSyntheticDoc s = MakeSyntheticDoc(opt);
    TMapDoc& doc = *s.Doc;
    auto t = std::make_unique<TTableDef>();
    t->id = opt.ParcelTable;
    auto f = std::make_unique<TFieldDef>();
    f->name = "HRSZ";
    t->Fields.push_back(std::move(f));
    doc.Template->Tables.push_back(std::move(t));
    std::printf("map: %zu objects, %zu parcels\n", doc.Objects.size(), s.ParcelIds.size());

    const std::string cond = "HRSZ LIKE '1%/2'";
    TIdArray ids;
    std::string msg;
    size_t floorCount = 0;
    const auto [ours, floor] = MedianPairMs(
        5, {nullptr, [&] { SelectByExpression(doc, nullptr, cond, ids, msg); }},
        {nullptr, [&] {
             TExprCache cache(&doc);
             std::string error;
             floorCount = 0;
             for (const auto& o : doc.Objects)
                 if (EvalCheckCondition(&doc, doc.TableOf(o.get()), o.get(), cond, &cache, error) == 0)
                     ++floorCount;
         }});
    std::printf("SelectByExpression %-42s %9.1f ms  %6zu found | EvalCheckCondition loop %7.1f ms  %6zu | "
                "ratio %.2f\n",
                ("\"" + cond + "\"").c_str(), ours, ids.size(), floor, floorCount, ours / floor);

    TIdArray hundred;
    for (size_t i = 0; i < 100; ++i) hundred.push_back(s.ParcelIds[(i * 331) % s.ParcelIds.size()]);
    Location("100 parcels, relation 0 (inside)", doc, hundred, 0, 0);
    Location("100 parcels, relation 4 (within 5 m)", doc, hundred, 4, 5);

    // A 1,000-vertex polygon over a quarter of the map, on points of a hidden layer of its own.
    const TBBox ext = s.Extent(opt);
    const double cx = (ext.MinX + ext.MaxX) / 2, cy = (ext.MinY + ext.MaxY) / 2;
    const double r = (ext.MaxX - ext.MinX) * std::sqrt(0.25 / std::numbers::pi);
    auto big = std::make_unique<TPolyEnt>(okPolygon);
    big->Layer = 99;
    big->Rings.emplace_back();
    for (int i = 0; i < 1000; ++i) {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = 99;
        const double a = 2 * std::numbers::pi * i / 1000;
        p->X = cx + r * std::cos(a) + 0.003;
        p->Y = cy + r * std::sin(a) + 0.007;
        big->Rings[0].push_back(doc.AddObject(std::move(p))->Id);
    }
    const int32_t bigId = doc.AddObject(std::move(big))->Id;
    Location("one 1,000-vertex polygon (quarter), relation 0", doc, {bigId}, 0, 0);

    TIdArray points(s.CornerIds.begin(), s.CornerIds.begin() + 10000);
    TPointLookup lookup(doc);
    size_t hits = 0;
    const auto [rel, look] =
        MedianPairMs(5, {nullptr, [&] { SelectByRelation(ids, doc, nullptr, points, 4, 25); }},
                     {nullptr, [&] {
                          hits = 0;
                          for (int32_t id : points) {
                              const TMapPoint* p = doc.FindPointById(id);
                              if (lookup.NearestPoint({p->X + 10, p->Y + 20}, 25)) ++hits;
                          }
                      }});
    std::printf("SelectByRelation 10,000 points, relation 4 %27.1f ms  %6zu found | 10,000 TPointLookup "
                "queries %5.1f ms "
                "| ratio %.2f\n",
                rel, ids.size(), look, rel / look);
    return 0;
}
