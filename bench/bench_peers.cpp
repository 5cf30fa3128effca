// The engine beside its peers on the same generated data, in one run: each line gives the project's
// figure, the peer's, their ratio and the growth k (time ∝ size^k) from the previous size tenfold
// smaller. Peers: GEOS through its C API (STRtree nearest and build, unary_union) and SQLite
// (count(*) ... WHERE on a table of the same rows). Every figure is the median of five rounds, taken
// in turns with the peer's. The filter section ends with a surveyor's map of 100,000 parcels beside
// SQLite on their rows, each of three rounds printed.
//
//   bench_peers [section ...] [--max N]     sections: nearest parent union filter paint (default all)
//   sizes 10,000, 100,000 and 1,000,000 objects (--max caps them)
#include "bench/SyntheticDoc.h"
#include "data/uFieldExpr.h"
#include "data/uSelectExpr.h"
#include "model/uClipBridge.h"
#include "model/uParentIndex.h"
#include "model/uPointLookup.h"
#include "model/uTemplate.h"
#include "render/uMapPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <geos_c.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {
double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double TimeMs(const std::function<void()>& f) {
    const double s = NowMs();
    f();
    return NowMs() - s;
}

// Medians of five rounds of f and of g, in milliseconds, taken in turns so that a busy machine weighs
// on both alike.
// Each round's ratio of the last pair measured, in the order taken.
std::string LastRounds;

std::pair<double, double> MedianMs(const std::function<void()>& f, const std::function<void()>& g) {
    constexpr int Rounds = 5;
    double a[Rounds], b[Rounds];
    LastRounds.clear();
    for (int i = 0; i < Rounds; ++i) {
        a[i] = TimeMs(f);
        b[i] = TimeMs(g);
        char r[16];
        std::snprintf(r, sizeof r, " %.2f", a[i] / b[i]);
        LastRounds += r;
    }
    std::sort(a, a + Rounds);
    std::sort(b, b + Rounds);
    return {a[Rounds / 2], b[Rounds / 2]};
}

double MedianMs(const std::function<void()>& f) {
    return MedianMs(f, [] {}).first;
}

// Figures by line name and size, for the growth column.
std::map<std::string, std::map<int32_t, std::pair<double, double>>> Seen;

void Report(const std::string& what, int32_t size, double project, double peer, const char* unit) {
    auto& bySize = Seen[what];
    std::string growth = "";
    // Against the size before, about tenfold smaller: k = log(t2 / t1) / log(n2 / n1).
    auto prev = bySize.lower_bound(size);
    if (prev != bySize.begin() && (--prev)->second.first > 0 && prev->second.second > 0) {
        const double n = std::log10(double(size) / prev->first);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f / %.2f", std::log10(project / prev->second.first) / n,
                      std::log10(peer / prev->second.second) / n);
        growth = buf;
    }
    bySize[size] = {project, peer};
    std::printf("%-34s %9d  %12.3f %s  %12.3f %s  %7.2f  %s\n", what.c_str(), size, project, unit, peer, unit,
                project / peer, growth.c_str());
    std::fflush(stdout);
}

struct TGeos {
    GEOSContextHandle_t H = GEOS_init_r();
    ~TGeos() { GEOS_finish_r(H); }
};

TSyntheticDocOptions OptionsFor(int32_t objects) {
    TSyntheticDocOptions o;
    o.Objects = objects;
    return o;
}

std::vector<TMapPoint*> PointsOf(const TMapDoc& doc) {
    std::vector<TMapPoint*> pts;
    for (const auto& o : doc.Objects)
        if (auto* p = dynamic_cast<TMapPoint*>(o.get())) pts.push_back(p);
    return pts;
}

// ---- nearest point and the index builds

GEOSGeometry* GeosPolygon(TGeos& g, const TPtArray& ring) {
    GEOSCoordSequence* cs = GEOSCoordSeq_create_r(g.H, static_cast<unsigned>(ring.size() + 1), 2);
    for (size_t k = 0; k <= ring.size(); ++k)
        GEOSCoordSeq_setXY_r(g.H, cs, static_cast<unsigned>(k), ring[k % ring.size()].X,
                             ring[k % ring.size()].Y);
    return GEOSGeom_createPolygon_r(g.H, GEOSGeom_createLinearRing_r(g.H, cs), nullptr, 0);
}

int DistanceOfItems(const void* a, const void* b, double* d, void*) {
    const auto* p = static_cast<const TMapPoint*>(a);
    const auto* q = static_cast<const TMapPoint*>(b);
    *d = std::hypot(p->X - q->X, p->Y - q->Y);
    return 1;
}

struct TPointTree {
    TGeos& G;
    GEOSSTRtree* Tree = nullptr;
    std::vector<GEOSGeometry*> Geoms;
    TPointTree(TGeos& g, const std::vector<TMapPoint*>& pts) : G(g) {
        Tree = GEOSSTRtree_create_r(G.H, 10);
        Geoms.reserve(pts.size());
        for (TMapPoint* p : pts) {
            Geoms.push_back(GEOSGeom_createPointFromXY_r(G.H, p->X, p->Y));
            GEOSSTRtree_insert_r(G.H, Tree, Geoms.back(), p);
        }
    }
    const TMapPoint* Nearest(const TMapPoint& q) const {
        GEOSGeometry* g = GEOSGeom_createPointFromXY_r(G.H, q.X, q.Y);
        auto* r = static_cast<const TMapPoint*>(
            GEOSSTRtree_nearest_generic_r(G.H, Tree, &q, g, DistanceOfItems, nullptr));
        GEOSGeom_destroy_r(G.H, g);
        return r;
    }
    ~TPointTree() {
        GEOSSTRtree_destroy_r(G.H, Tree);
        for (GEOSGeometry* g : Geoms) GEOSGeom_destroy_r(G.H, g);
    }
};

void NearestAndBuilds(TGeos& g, int32_t size) {
    const TSyntheticDocOptions o = OptionsFor(size);
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    const std::vector<TMapPoint*> pts = PointsOf(doc);

    const auto [build, treeBuild] = MedianMs([&] { TPointLookup l(doc); },
                                             [&] {
                                                 TPointTree t(g, pts);
                                                 TMapPoint q;
                                                 t.Nearest(q); // the tree is built at its first query
                                             });
    Report("point lookup build", size, build, treeBuild, "ms");

    TPointLookup lookup(doc);
    TPointTree tree(g, pts);
    tree.Nearest(TMapPoint());
    const std::vector<TPt> qs = NearestQueryPoints(s, o, 1 << 16);
    std::vector<TMapPoint> qp(qs.size());
    for (size_t k = 0; k < qs.size(); ++k) {
        qp[k].X = qs[k].X;
        qp[k].Y = qs[k].Y;
    }
    std::vector<const TMapPoint*> peerAnswer(qs.size());
    for (double r : {0.01, 0.1, 1.0}) {
        const auto [ms, peer] = MedianMs(
            [&] {
                for (const TPt& q : qs) lookup.NearestPoint(q, r);
            },
            [&] {
                for (size_t k = 0; k < qs.size(); ++k) peerAnswer[k] = tree.Nearest(qp[k]);
            });
        // The same answer wherever the tree's nearest lies within the radius (equal distances aside).
        size_t disagree = 0;
        for (size_t k = 0; k < qs.size(); ++k) {
            const TMapPoint* a = lookup.NearestPoint(qs[k], r);
            const TMapPoint* b = peerAnswer[k];
            const double db = std::hypot(b->X - qs[k].X, b->Y - qs[k].Y);
            const double da = a ? std::hypot(a->X - qs[k].X, a->Y - qs[k].Y) : -1;
            if ((db <= r) != (a != nullptr) || (a && da != db)) ++disagree;
        }
        char what[64];
        std::snprintf(what, sizeof what, "nearest within %g m (us)", r);
        Report(what, size, ms * 1000 / double(qs.size()), peer * 1000 / double(qs.size()), "us");
        if (disagree) std::printf("  !! %zu answers differ from the tree's\n", disagree);
    }
}

// The parent index against an STRtree of the same parcels' envelopes.
void ParentBuild(TGeos& g, int32_t size) {
    const TSyntheticDocOptions o = OptionsFor(size);
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    auto t = std::make_unique<TTableDef>();
    t->id = o.ParcelTable;
    doc.Template->Tables.push_back(std::move(t));
    std::vector<GEOSGeometry*> polys;
    for (int32_t id : s.ParcelIds)
        polys.push_back(GeosPolygon(g, doc.RingCoords(static_cast<const TPolyEnt*>(doc.FindById(id)), 0)));
    const auto [parent, peerParent] = MedianMs(
        [&] {
            TParentIndexScope scope(doc);
            doc.ParentIndex->TableCands(o.ParcelTable);
        },
        [&] {
            GEOSSTRtree* tr = GEOSSTRtree_create_r(g.H, 10);
            for (GEOSGeometry* p : polys) GEOSSTRtree_insert_r(g.H, tr, p, p);
            TMapPoint q;
            GEOSGeometry* qg = GEOSGeom_createPointFromXY_r(g.H, 0, 0);
            GEOSSTRtree_query_r(
                g.H, tr, qg, [](void*, void*) {}, nullptr);
            GEOSGeom_destroy_r(g.H, qg);
            GEOSSTRtree_destroy_r(g.H, tr);
        });
    for (GEOSGeometry* p : polys) GEOSGeom_destroy_r(g.H, p);
    Report("parent index build", size, parent, peerParent, "ms");
}

// ---- union of adjacent parcels

// A square grid of `size` parcels over shared corners moved by up to 3 m (centimetres), so that
// neighbours share exact vertices and no edge is straight.
std::vector<TPtRings> GridParcels(int32_t size) {
    const int32_t n = static_cast<int32_t>(std::lround(std::sqrt(double(size))));
    std::mt19937 gen(20240611);
    std::uniform_real_distribution<double> jitter(-3.0, 3.0);
    std::vector<TPt> nodes(static_cast<size_t>(n + 1) * (n + 1));
    for (int32_t j = 0; j <= n; ++j)
        for (int32_t i = 0; i <= n; ++i)
            nodes[static_cast<size_t>(j) * (n + 1) + i] = {
                std::round((650000 + i * 20 + jitter(gen)) * 100) / 100,
                std::round((250000 + j * 20 + jitter(gen)) * 100) / 100};
    auto node = [&](int32_t i, int32_t j) { return nodes[static_cast<size_t>(j) * (n + 1) + i]; };
    std::vector<TPtRings> r;
    for (int32_t j = 0; j < n; ++j)
        for (int32_t i = 0; i < n; ++i)
            r.push_back({{node(i, j), node(i + 1, j), node(i + 1, j + 1), node(i, j + 1)}});
    return r;
}

void Union(TGeos& g, int32_t size) {
    const std::vector<TPtRings> parcels = GridParcels(size);
    TPtRings result;
    const double ms = MedianMs([&] { result = UnionPolygonRings(parcels); });
    double area = 0;
    for (const TPtArray& r : result) area += PolygonArea(r);
    std::vector<GEOSGeometry*> polys;
    for (const TPtRings& p : parcels) polys.push_back(GeosPolygon(g, p[0]));
    GEOSGeometry* all = GEOSGeom_createCollection_r(g.H, GEOS_MULTIPOLYGON, polys.data(),
                                                    static_cast<unsigned>(polys.size()));
    double peerArea = 0;
    const double peer = MedianMs([&] {
        GEOSGeometry* u = GEOSUnaryUnion_r(g.H, all);
        GEOSArea_r(g.H, u, &peerArea);
        GEOSGeom_destroy_r(g.H, u);
    });
    GEOSGeom_destroy_r(g.H, all);
    Report("union of parcels", static_cast<int32_t>(parcels.size()), ms, peer, "ms");
    std::printf("  rings %zu, area %.2f m2 (peer %.2f m2)\n", result.size(), area, peerArea);
}

// ---- a filter condition

// The condition of bench_expr over points of table T (A, B, C, N), and the same rows in SQLite (N an
// integer column, C never set), counted by count(*) ... WHERE in memory.
const char* const FilterCondition =
    "(A = 'x' AND length(B) > 0 AND N IN (1, 2, 3)) OR (upper(A) LIKE 'Y%' AND round(N * 1.5, 1) >= 2) OR "
    "coalesce(C, 'z') <> 'z'";

void Filter(TGeos&, int32_t size) {
    TMapDoc doc;
    AddFilterTable(doc);
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE t (fid INTEGER PRIMARY KEY, A TEXT, B TEXT, C TEXT, N INTEGER); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t (A, B, N) VALUES (?, ?, ?)", -1, &ins, nullptr);
    for (int32_t i = 0; i < size; ++i) {
        const std::string a = i % 3 == 0 ? "x" : "y", b = "érték " + std::to_string(i);
        AddFilterRow(doc, i);
        sqlite3_bind_text(ins, 1, a.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 2, b.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(ins, 3, i % 5);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const TTableDef* table = doc.Template->TableByName("T");
    // Held as its callers hold it (a check's text), not made again from the literal for each object.
    const std::string condition = FilterCondition;
    const std::string sql = std::string("SELECT count(*) FROM t WHERE ") + FilterCondition;
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &q, nullptr);
    int32_t holds = 0, peerHolds = 0;
    auto peerRun = [&] {
        sqlite3_reset(q);
        if (sqlite3_step(q) == SQLITE_ROW) peerHolds = sqlite3_column_int(q, 0);
    };
    const auto [ms, peer] = MedianMs(
        [&] {
            TExprCache cache(&doc);
            std::string error;
            holds = 0;
            for (const auto& o : doc.Objects)
                holds += EvalCheckCondition(&doc, table, o.get(), condition, &cache, error) == 0;
        },
        peerRun);
    const std::string conditionRounds = LastRounds;
    // The whole-map attribute filter as its command runs it: the condition checked, every object's
    // table and layer, the ids of the rows that hold.
    TIdArray ids;
    const auto [full, peer3] = MedianMs(
        [&] {
            std::string message;
            SelectByExpression(doc, nullptr, condition, ids, message);
        },
        peerRun);
    const std::string fullRounds = LastRounds;
    const auto [withRead, peer2] = MedianMs(
        [&] {
            TExprCache cache(&doc);
            std::string read, error;
            for (const auto& o : doc.Objects)
                EvalCheckCondition(&doc, table, o.get(), condition, &cache, error, read);
        },
        peerRun);
    sqlite3_finalize(q);
    sqlite3_close(db);
    Report("filter condition", size, ms, peer, "ms");
    Report("filter with the values read", size, withRead, peer2, "ms");
    Report("full attribute filter", size, full, peer3, "ms");
    std::printf("  %d rows hold (full filter %zu, peer %d); rounds%s, with the values read%s, full%s\n",
                holds, ids.size(), peerHolds, conditionRounds.c_str(), LastRounds.c_str(),
                fullRounds.c_str());
}

// ---- the filter on a surveyor's map

// 400 x 250 parcels of 40 x 150 m over shared corners, their table FOLDRESZLETEK (HRSZ such as
// "1234/5", TERULET with two decimals about 6,000 m²) found by their layer; each parcel's number as a
// text in it; on every third parcel a building of table EPULETEK (the parcel's HRSZ) over four corners
// of its own; loose detail points to 294,218 points in all. Objects in the order a drawn map has
// them: the corners, then each parcel with its text and its building, then the detail points.
constexpr int32_t ParcelCols = 400, ParcelRows = 250, MapPoints = 294218;

struct TParcelMap {
    std::unique_ptr<TMapDoc> Doc = std::make_unique<TMapDoc>();
    const TTableDef* Parcels = nullptr;
    std::vector<TMapObject*> ParcelObjs;
    std::vector<std::string> Hrsz, Terulet; // by parcel, as in their lines
};

TParcelMap MakeParcelMap() {
    constexpr int32_t PointLayer = 1, ParcelLayer = 2, TextLayer = 3, BuildingLayer = 4;
    constexpr double W = 40, H = 150, X0 = 650000, Y0 = 230000;
    TParcelMap m;
    TMapDoc& doc = *m.Doc;
    AddCadastreTable(doc, "FOLDRESZLETEK", {"HRSZ", "TERULET"}, ParcelLayer, PointLayer);
    AddCadastreTable(doc, "EPULETEK", {"HRSZ"}, BuildingLayer, PointLayer);
    for (int32_t no : {PointLayer, TextLayer}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        doc.Template->Layers.push_back(std::move(l));
    }
    m.Parcels = doc.Template->TableByName("FOLDRESZLETEK");
    std::mt19937 rng(20261230);
    std::uniform_real_distribution<double> jitter(-0.4, 0.4), inside(0.05, 0.95);
    std::normal_distribution<double> area(6100, 400);
    int64_t pointNo = 0, points = 0;
    auto addPoint = [&](double x, double y) {
        auto p = std::make_unique<TMapPoint>();
        p->Layer = PointLayer;
        p->X = std::round(x * 100) / 100;
        p->Y = std::round(y * 100) / 100;
        p->No = std::to_string(++pointNo);
        ++points;
        return doc.AddObject(std::move(p))->Id;
    };
    std::vector<int32_t> corner;
    for (int32_t j = 0; j <= ParcelRows; ++j)
        for (int32_t i = 0; i <= ParcelCols; ++i) {
            const bool border = i == 0 || j == 0 || i == ParcelCols || j == ParcelRows;
            corner.push_back(
                addPoint(X0 + i * W + (border ? 0 : jitter(rng)), Y0 + j * H + (border ? 0 : jitter(rng))));
        }
    auto cornerId = [&](int32_t i, int32_t j) {
        return corner[static_cast<size_t>(j) * (ParcelCols + 1) + i];
    };
    for (int32_t k = 0; k < ParcelCols * ParcelRows; ++k) {
        const int32_t i = k % ParcelCols, j = k / ParcelCols;
        const std::string hrsz =
            std::to_string(1000 + k) + (k % 5 >= 2 ? "/" + std::to_string(k % 3 + 1) : std::string());
        char terulet[32];
        std::snprintf(terulet, sizeof terulet, "%.2f", std::round(area(rng) * 100) / 100);
        auto poly = std::make_unique<TPolyEnt>(okPolygon);
        poly->Layer = ParcelLayer;
        poly->Rings = {{cornerId(i, j), cornerId(i + 1, j), cornerId(i + 1, j + 1), cornerId(i, j + 1)}};
        poly->SetAttrValue("HRSZ", hrsz);
        poly->SetAttrValue("TERULET", terulet);
        m.ParcelObjs.push_back(doc.AddObject(std::move(poly)));
        m.Hrsz.push_back(hrsz);
        m.Terulet.push_back(terulet);
        auto text = std::make_unique<TTextEnt>();
        text->Layer = TextLayer;
        text->X = X0 + (i + 0.5) * W;
        text->Y = Y0 + (j + 0.5) * H;
        text->Text = hrsz;
        doc.AddObject(std::move(text));
        if (k % 3 != 0) continue;
        const double bx = X0 + i * W + 10, by = Y0 + j * H + 20;
        auto building = std::make_unique<TPolyEnt>(okPolygon);
        building->Layer = BuildingLayer;
        building->Rings = {
            {addPoint(bx, by), addPoint(bx + 12, by), addPoint(bx + 12, by + 10), addPoint(bx, by + 10)}};
        building->SetAttrValue("HRSZ", hrsz);
        doc.AddObject(std::move(building));
    }
    while (points < MapPoints) {
        const int32_t i = static_cast<int32_t>(rng() % ParcelCols),
                      j = static_cast<int32_t>(rng() % ParcelRows);
        addPoint(X0 + (i + inside(rng)) * W, Y0 + (j + inside(rng)) * H);
    }
    doc.SetModified(false);
    return m;
}

const char* const ParcelCondition = "(HRSZ LIKE '1%' AND TERULET > 6000) OR (length(HRSZ) > 6 AND "
                                    "round(TERULET * 1.5, 1) >= 9000) OR HRSZ IN ('2000', '2001/1')";

// The attribute filter on that map beside SQLite on a table of its parcels' values, in three rounds,
// each figure the median of three runs taken in turns with the others: the selection over the
// parcels' table and over the whole map, the condition evaluated parcel by parcel, and SQLite's
// count(*) and its fetch of the rows' ids.
void ParcelMapFilter() {
    TParcelMap m = MakeParcelMap();
    TMapDoc& doc = *m.Doc;
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, "CREATE TABLE p (fid INTEGER PRIMARY KEY, HRSZ TEXT, TERULET REAL); BEGIN", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO p (fid, HRSZ, TERULET) VALUES (?, ?, ?)", -1, &ins, nullptr);
    for (size_t k = 0; k < m.Hrsz.size(); ++k) {
        sqlite3_bind_int64(ins, 1, static_cast<sqlite3_int64>(k));
        sqlite3_bind_text(ins, 2, m.Hrsz[k].c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(ins, 3, std::strtod(m.Terulet[k].c_str(), nullptr));
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    const std::string condition = ParcelCondition;
    sqlite3_stmt *count = nullptr, *fetch = nullptr;
    sqlite3_prepare_v2(db, ("SELECT count(*) FROM p WHERE " + condition).c_str(), -1, &count, nullptr);
    sqlite3_prepare_v2(db, ("SELECT fid FROM p WHERE " + condition).c_str(), -1, &fetch, nullptr);

    TIdArray oneTable, wholeMap;
    std::vector<int64_t> fetched;
    int32_t evalHolds = 0, peerCount = 0;
    std::string message;
    const std::function<void()> runs[] = {
        [&] { SelectByExpression(doc, m.Parcels, condition, oneTable, message); },
        [&] { SelectByExpression(doc, nullptr, condition, wholeMap, message); },
        [&] {
            TExprCache cache(&doc);
            TExprValue v;
            std::string error;
            evalHolds = 0;
            for (TMapObject* o : m.ParcelObjs)
                evalHolds += EvalObjectExpr(&doc, m.Parcels, o, condition, &cache, v, error) && v.IsTrue();
        },
        [&] {
            sqlite3_reset(count);
            if (sqlite3_step(count) == SQLITE_ROW) peerCount = sqlite3_column_int(count, 0);
        },
        [&] {
            sqlite3_reset(fetch);
            fetched.clear();
            while (sqlite3_step(fetch) == SQLITE_ROW) fetched.push_back(sqlite3_column_int64(fetch, 0));
        },
    };
    constexpr size_t Figures = std::size(runs);
    std::printf("parcel map: %zu objects, %zu parcels; %s\n", doc.Objects.size(), m.ParcelObjs.size(),
                ParcelCondition);
    std::printf("  %-6s %14s %14s %14s %12s %12s   %s\n", "round", "one table ms", "whole map ms",
                "per parcel ms", "count(*) ms", "fetch ms",
                "one table / count, whole map / count, per parcel / count, one "
                "table / fetch");
    for (int32_t round = 1; round <= 3; ++round) {
        double ms[Figures][3];
        for (int32_t r = 0; r < 3; ++r)
            for (size_t f = 0; f < Figures; ++f) ms[f][r] = TimeMs(runs[f]);
        double med[Figures];
        for (size_t f = 0; f < Figures; ++f) {
            std::sort(ms[f], ms[f] + 3);
            med[f] = ms[f][1];
        }
        std::printf("  %-6d %14.2f %14.2f %14.2f %12.2f %12.2f   %.2f  %.2f  %.2f  %.2f\n", round, med[0],
                    med[1], med[2], med[3], med[4], med[0] / med[3], med[1] / med[3], med[2] / med[3],
                    med[0] / med[4]);
        std::fflush(stdout);
    }
    sqlite3_finalize(count);
    sqlite3_finalize(fetch);
    sqlite3_close(db);
    // The same parcels, in the same order, as SQLite's rows.
    TIdArray peerIds;
    for (int64_t fid : fetched) peerIds.push_back(m.ParcelObjs[static_cast<size_t>(fid)]->Id);
    size_t buildings = 0;
    for (int32_t id : wholeMap) buildings += doc.TableOf(doc.FindById(id)) != m.Parcels;
    std::printf("  %zu parcels hold (peer %d, per parcel %d), whole map %zu (%zu of them buildings)\n",
                oneTable.size(), peerCount, evalHolds, wholeMap.size(), buildings);
    if (oneTable != peerIds || evalHolds != peerCount || wholeMap.size() - buildings != oneTable.size())
        std::printf("  !! the selection differs from SQLite's rows\n");
}

// ---- the view

// A 1:4000 window (1400 x 1000 pixels, aliased) in the middle of the map, against the same window of
// the 100,000-object map: the cost should follow what is in view, not the map's size. The first
// paint, which builds the view index, is given apart.
double PaintMs(TSyntheticDoc& s, const TSyntheticDocOptions& o, size_t& drawn) {
    TViewport vp;
    vp.ClientWidth = 1400;
    vp.ClientHeight = 1000;
    vp.SetScale(4000);
    vp.Center = BoxCenter(s.Extent(o));
    QImage image(1400, 1000, QImage::Format_ARGB32);
    return MedianMs([&] {
        image.fill(Qt::white);
        QPainter canvas(&image);
        TMapPainter painter(canvas, vp);
        painter.DrawGeometry(s.Doc.get());
        drawn = 0;
        for (const auto& list : painter.GetLayerLists()) drawn += list.size();
    });
}

double PaintReference = 0;

void Paint(TGeos&, int32_t size) {
    const TSyntheticDocOptions o = OptionsFor(size);
    TSyntheticDoc s = MakeSyntheticDoc(o);
    for (int32_t no : {o.PointLayer, o.ParcelLayer, o.TextLayer}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        s.Doc->Template->Layers.push_back(std::move(l));
    }
    TBBox all = s.Extent(o);
    TMapObjArray everything;
    const double first = NowMs();
    s.Doc->ObjectsInBox(all, everything);
    const double build = NowMs() - first;
    size_t drawn = 0;
    const double ms = PaintMs(s, o, drawn);
    if (size == 100000) PaintReference = ms;
    // What finding the view's objects cost before the index: every object's bounds, each paint.
    size_t meet = 0;
    const TBBox mid = BoxInflate(
        TBBox{BoxCenter(all).X - 350, BoxCenter(all).Y - 250, BoxCenter(all).X + 350, BoxCenter(all).Y + 250},
        32);
    const double walk = MedianMs([&] {
        meet = 0;
        for (const auto& obj : s.Doc->Objects) meet += BoxesIntersect(s.Doc->ObjectBounds(obj.get()), mid);
    });
    std::printf(
        "  (%zu objects in view; view index built in %.1f ms; a walk over every object's bounds %.1f ms)\n",
        drawn, build, walk);
    if (PaintReference > 0)
        Report("paint 1:4000 vs the 100k map", size, ms, PaintReference, "ms");
    else
        std::printf("%-34s %9d  %12.3f ms\n", "paint 1:4000", size, ms);
}

struct TSection {
    const char* Name;
    void (*Run)(TGeos&, int32_t);
    int32_t MaxSize;
    void (*Once)() = nullptr; // after the sizes, on a map of its own
};
} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    std::vector<std::string> wanted;
    int32_t maxSize = 1000000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--max") == 0 && i + 1 < argc)
            maxSize = std::atoi(argv[++i]);
        else
            wanted.push_back(argv[i]);
    }
    const TSection sections[] = {
        {"nearest", NearestAndBuilds, 1000000},
        {"parent", ParentBuild, 1000000},
        {"union", Union, 100000},
        {"filter", Filter, 1000000, ParcelMapFilter},
        {"paint", Paint, 1000000},
    };
    TGeos g;
    std::printf("%-34s %9s  %15s  %15s  %7s  %s\n", "what", "objects", "project", "peer", "ratio",
                "growth project / peer");
    for (const TSection& sec : sections) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), sec.Name) == wanted.end()) continue;
        for (int32_t size = 10000; size <= std::min(maxSize, sec.MaxSize); size *= 10) sec.Run(g, size);
        if (sec.Once) sec.Once();
    }
    return 0;
}
