// Figures of the take-over, the polygon cut and the vertex adoption, each beside a floor or peer
// measured in the same run (medians of rounds taken in turns):
//   - TakeOverObjects of 20,000 objects of another map (10,000 two-point lines chained through
//     shared vertices, and their 10,001 points) into the synthetic 100,000-object map, beside
//     copying the same objects with TMapDoc::CopyObjectFrom and one shared TPointLookup;
//   - CutPolygonsByPolylines over 1,000 parcels and 100 polylines, beside shapely splitting the same
//     parcels by the same lines (an STRtree of the lines, shapely.ops.split of each
//     parcel by each line it meets in turn);
//   - AdoptVertices over the 100,000 vertices of 25,000 foreign-vertex polylines, beside building a
//     TPointLookup over the same points.
//
//   bench_takeover
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "edit/uModify.h"
#include "edit/uTakeOver.h"
#include "edit/uVertexAdopt.h"
#include "model/uPointLookup.h"
#include "model/uText.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

namespace {

// Both numbers go through EnsureLayer, so a layer the template already has under that number is
// used as it stands, and a new one is made only when the number is free.
constexpr int32_t LineLayer = 5;
constexpr int32_t ForeignLayer = 6;

// An existing layer comes back unchanged, so g and name count only when the layer has to be made.
// The reference points at the heap object held by the template's list and stays good while further
// layers are appended. Callers set vertexLayer or export_ on it, which therefore also alters a
// layer that was there before.
TLayerDef& EnsureLayer(TMapDoc& doc, int32_t no, TLayerGeom g, const std::string& name) {
    if (TLayerDef* l = doc.Template->LayerByNo(no)) return *l;
    auto l = std::make_unique<TLayerDef>();
    l->no = no;
    l->geometry = g;
    l->name = name;
    doc.Template->Layers.push_back(std::move(l));
    return *doc.Template->Layers.back();
}

// Returns the id given by AddObject, which is what rings store in place of coordinates.
int32_t AddPt(TMapDoc& doc, TPt p, int32_t layer) {
    auto q = std::make_unique<TMapPoint>();
    q->X = p.X;
    q->Y = p.Y;
    q->Layer = layer;
    return doc.AddObject(std::move(q))->Id;
}

// The ids become the single ring in the order given. They must be ids of points in the same doc,
// because RingCoords later turns them into coordinates there.
TMapObject* AddLine(TMapDoc& doc, const TIdArray& ids, int32_t layer) {
    auto e = std::make_unique<TPolyEnt>(okPolyline);
    e->Layer = layer;
    e->Rings = {ids};
    return doc.AddObject(std::move(e));
}

// Builds the source map once and times both ways of bringing its objects into the same target. The
// object pointers lead into source, which restoring the target does not touch, so they serve all
// rounds.
void TakeOverFigures(TSyntheticDoc& s, const TSyntheticDocOptions& o) {
    TMapDoc& target = *s.Doc;
    EnsureLayer(target, LineLayer, lgLine, "Vonalak").vertexLayer = o.PointLayer;
    TMapDoc source;
    // The source starts from the target's own template, so a layer number means the same layer in
    // both maps.
    source.NewFromTemplate(target.Template.get());
    // Chains of lines 1.5 m apart, offset from the target's points so that nothing coincides.
    TMapObjArray objects;
    std::vector<TMapDoc*> maps;
    const int32_t perChain = 100, chains = 100;
    TMapObjArray points, lines;
    for (int32_t c = 0; c < chains; ++c) {
        // Zero stands for no previous point, so the very first point of all starts no line.
        int32_t prev = 0;
        for (int32_t i = 0; i <= perChain; ++i) {
            // Later chains make no first point but go on from the last vertex of the line before.
            // This gives 101 + 99 × 100 = 10,001 points and 100 × 100 = 10,000 lines. The joining
            // line runs back across the block: from x offset 153.3 to 4.8, about 148.5 m.
            if (c > 0 && i == 0) {
                prev = static_cast<TPolyEnt*>(lines.back())->Rings[0].back(); // chains joined end to start
                continue;
            }
            // For c = 2, i = 3 the point lies at the origin plus (3.3 + 4.5, 7.7 + 3 + 0.25) =
            // (7.8, 10.95). The 0.25 on odd points makes the chain a zigzag.
            const int32_t id =
                AddPt(source, {o.Origin.X + 3.3 + i * 1.5, o.Origin.Y + 7.7 + c * 1.5 + (i % 2) * 0.25},
                      o.PointLayer);
            points.push_back(source.FindById(id));
            if (prev != 0) lines.push_back(AddLine(source, {prev, id}, LineLayer));
            prev = id;
        }
    }
    // Lines go before points. Each point is also an end of some line, so the points listed later
    // test how already present vertices are met.
    for (TMapObject* l : lines) objects.push_back(l);
    for (TMapObject* p : points) objects.push_back(p);
    // Runs parallel to objects: entry k names the map that object k comes from.
    maps.assign(objects.size(), &source);
    const size_t base = target.Objects.size();

    TTakeCounts counts;
    size_t floorMade = 0;
    // The map is put back through its undo snapshot: deleting 20,000 objects one by one would
    // cost more than the take-over itself.
    bool pushed = false;
    // Both sides share this step and its flag, so whichever runs next starts from the same map.
    // The first call has nothing to take back; each later one reverts the round before, then
    // pushes a new snapshot for the next revert.
    auto restore = [&] {
        if (pushed) target.RevertToLastUndo();
        target.PushUndo("bench", false);
        pushed = true;
    };
    const auto [ours, floor] =
        MedianPairMs(5,
                     {restore,
                      [&] {
                          TMapObjArray created;
                          TakeOverObjects(counts, target, objects, maps, LineLayer, created);
                      }},
                     {restore, [&] {
                          TPointLookup lookup(target);
                          TPointNoIndexScope numbering(target);
                          for (TMapObject* l : lines) target.CopyObjectFrom(source, l, {0, 0}, true, &lookup);
                          for (TMapObject* p : points) {
                              // A point is copied only if the lookup finds none within 0.0001 of
                              // its place, so a vertex that is already there is not doubled.
                              const auto* q = static_cast<TMapPoint*>(p);
                              if (!lookup.NearestPoint({q->X, q->Y}, 0.0001))
                                  target.CopyObjectFrom(source, p, {0, 0}, true, &lookup);
                          }
                          // Has to be counted inside the round, since the next restore takes the
                          // objects away again.
                          floorMade = target.Objects.size() - base;
                      }});
    // Takes back the last round, which no restore follows.
    target.RevertToLastUndo();
    std::printf("TakeOverObjects %zu objects into %zu: %9.1f ms  %d taken | CopyObjectFrom + TPointLookup "
                "%9.1f ms  %zu made | ratio %.2f\n",
                objects.size(), base, ours, counts.Taken, floor, floorMade, floor > 0 ? ours / floor : 0.0);
    std::fflush(stdout);
}

// Reads a count n, then n polygon rows, then the lines, and prints the best time and the piece
// count for RunPythonPeer. Parsing stays outside the clock, building the tree inside. Each line
// splits all the parts left by the lines before it; a parcel no line meets counts as one piece.
constexpr const char* SplitPeer = R"PY(
import sys, time
from shapely import wkt
from shapely.ops import split
from shapely.strtree import STRtree
rows = open(sys.argv[1]).read().splitlines()
n = int(rows[0])
parcels = [wkt.loads(r) for r in rows[1:1 + n]]
lines = [wkt.loads(r) for r in rows[1 + n:]]
best, pieces = 1e300, 0
for _ in range(3):
    t0 = time.perf_counter()
    tree = STRtree(lines)
    pieces = 0
    for p in parcels:
        parts = [p]
        for line in tree.query(p):  # shapely 1.8: the geometries themselves
            parts = [g for part in parts for g in split(part, line).geoms]
        pieces += sum(1 for g in parts if g.area >= 0.001)  # dust is no land piece in either
    best = min(best, (time.perf_counter() - t0) * 1000)
print(best, pieces)
)PY";

// WKT wants a polygon ring to end on its first point, so close repeats it; this needs at least one
// point. The caller adds the outer brackets of POLYGON.
std::string RingWkt(const TPtArray& pts, bool close) {
    std::string s = "(";
    for (size_t i = 0; i < pts.size(); ++i)
        s += (i ? ", " : "") + FormatFloatInv(pts[i].X, 4) + " " + FormatFloatInv(pts[i].Y, 4);
    if (close) s += ", " + FormatFloatInv(pts[0].X, 4) + " " + FormatFloatInv(pts[0].Y, 4);
    return s + ")";
}

void CutFigures(TSyntheticDoc& s, const TSyntheticDocOptions& o) {
    TMapDoc& doc = *s.Doc;
    EnsureLayer(doc, LineLayer, lgLine, "Vonalak");
    // A block of 40 × 25 parcels, crossed by 60 north-south and 40 east-west lines at random places.
    const int32_t cols = 40, rows = 25, c0 = (s.Cols - cols) / 2, r0 = (s.Rows - rows) / 2;
    TIdArray parcelIds;
    // ParcelIds is read row by row, Cols entries to a row. The block sits in the middle of the map
    // and gives 40 × 25 = 1,000 ids.
    for (int32_t r = r0; r < r0 + rows; ++r)
        for (int32_t c = c0; c < c0 + cols; ++c) parcelIds.push_back(s.ParcelIds[size_t(r) * s.Cols + c]);
    const double x0 = o.Origin.X + c0 * o.ParcelW, x1 = x0 + cols * o.ParcelW;
    const double y0 = o.Origin.Y + r0 * o.ParcelH, y1 = y0 + rows * o.ParcelH;
    // The fixed seed repeats the same lines from run to run, which keeps figures comparable.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ux(x0 + 1, x1 - 1), uy(y0 + 1, y1 - 1);
    TIdArray lineIds;
    for (int32_t i = 0; i < 100; ++i) {
        TPt a, b;
        if (i < 60) {
            // Rounding to three decimals lets the four written by RingWkt carry the same position,
            // so both sides cut at the same place.
            const double x = std::round(ux(rng) * 1000) / 1000;
            // The ends reach 5 beyond the block, so no line stops inside a parcel.
            a = {x, y0 - 5};
            b = {x, y1 + 5};
        } else {
            const double y = std::round(uy(rng) * 1000) / 1000;
            a = {x0 - 5, y};
            b = {x1 + 5, y};
        }
        lineIds.push_back(
            AddLine(doc, {AddPt(doc, a, o.PointLayer), AddPt(doc, b, o.PointLayer)}, LineLayer)->Id);
    }

    const auto in = BenchFolder() / "cut.txt";
    {
        // The inner scope closes the stream, so the whole file is written before the peer opens
        // it.
        std::ofstream f(in);
        f << parcelIds.size() << "\n";
        for (int32_t id : parcelIds) {
            const auto* p = static_cast<const TPolyEnt*>(doc.FindById(id));
            f << "POLYGON (" << RingWkt(doc.RingCoords(p, 0), true) << ")\n";
        }
        for (int32_t id : lineIds)
            f << "LINESTRING "
              << RingWkt(doc.RingCoords(static_cast<const TPolyEnt*>(doc.FindById(id)), 0), false) << "\n";
    }
    const auto [peer, peerPieces] = RunPythonPeer(SplitPeer, in);

    TSplitCounts counts;
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        doc.PushUndo("bench", false);
        TMapObjArray polygons, polylines;
        // Only ids are kept between rounds; the pointers are fetched anew after each revert.
        for (int32_t id : parcelIds) polygons.push_back(doc.FindById(id));
        for (int32_t id : lineIds) polylines.push_back(doc.FindById(id));
        TIdArray ids;
        best = std::min(
            best, TimeMs({nullptr, [&] { CutPolygonsByPolylines(ids, doc, polygons, polylines, counts); }}));
        // Without this the next round would cut parcels that are already in pieces.
        doc.RevertToLastUndo();
    }
    std::printf(
        "CutPolygonsByPolylines %zu parcels, %zu lines: %9.1f ms  %d pieces | shapely split %9.1f ms  %ld "
        "pieces | ratio %.2f\n",
        parcelIds.size(), lineIds.size(), best, counts.Cut + counts.Made, peer, peerPieces,
        peer > 0 ? best / peer : 0.0);
}

void AdoptFigures() {
    // 25,000 four-vertex polylines whose 100,000 vertices lie on a plain point layer.
    TMapDoc doc;
    // With the layer list emptied, EnsureLayer makes all three layers with the geometry asked for.
    doc.Template->Layers.clear();
    // Layer 1 names layer 10 for its vertices, while the points below go on ForeignLayer, so every
    // vertex is a foreign one.
    EnsureLayer(doc, 1, lgLine, "Vonalak").vertexLayer = 10;
    EnsureLayer(doc, 10, lgPoint, "Részletpontok").export_ = "eing";
    EnsureLayer(doc, ForeignLayer, lgPoint, "Egyéb").export_ = "none";
    TMapObjArray lines;
    for (int32_t i = 0; i < 25000; ++i) {
        // Lines stand 250 to a row at a pitch of 8: i = 251 starts at (650008, 230008). Each is
        // 5.1 wide and 1.3 high, so neighbours share no point.
        const double x = 650000 + (i % 250) * 8.0, y = 230000 + (i / 250) * 8.0;
        TIdArray ids;
        for (int32_t k = 0; k < 4; ++k)
            ids.push_back(AddPt(doc, {x + k * 1.7, y + (k % 2) * 1.3}, ForeignLayer));
        lines.push_back(AddLine(doc, ids, 1));
    }
    TVertexAdoptItemArray plan;
    int32_t looked = 0;
    // No restore runs between rounds, so equal rounds depend on AdoptVertices leaving doc as it
    // was.
    const auto [ours, floor] = MedianPairMs(5, {nullptr, [&] { AdoptVertices(plan, doc, lines, ""); }},
                                            {nullptr, [&] {
                                                 TPointLookup lookup(doc);
                                                 looked = lookup.Count();
                                             }});
    std::printf("AdoptVertices %zu vertices: %9.1f ms  %zu rows | TPointLookup over %d points %9.1f ms | "
                "ratio %.2f\n",
                lines.size() * 4, ours, plan.size(), looked, floor, floor > 0 ? ours / floor : 0.0);
}

} // namespace

int main() {
    {
        TSyntheticDocOptions o;
        TSyntheticDoc s = MakeSyntheticDoc(o);
        TakeOverFigures(s, o);
    }
    {
        // A map of its own keeps the lines and layer settings of the take-over out of the cutting
        // figure.
        TSyntheticDocOptions o;
        TSyntheticDoc s = MakeSyntheticDoc(o);
        // As in the cadastral templates, the parcels keep their vertices on the point layer.
        EnsureLayer(*s.Doc, o.PointLayer, lgPoint, "Pontok");
        EnsureLayer(*s.Doc, o.ParcelLayer, lgPolygon, "Földrészletek").vertexLayer = o.PointLayer;
        CutFigures(s, o);
    }
    AdoptFigures();
    return 0;
}
