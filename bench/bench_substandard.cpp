// Figures for building the settling list of sub-standard objects on a large E-ING map: 20,000
// parcels in a grid, each split into two subparcels with one quality class each; every 50th
// subparcel and every 70th class carries a sub-standard code. The floor is one parent lookup per
// polygon under one parent index, which the list cannot do with less.
#include "bench/BenchTiming.h"
#include "eing/uSubStandard.h"
#include "model/uParentIndex.h"
#include "tests/support/DocBuilder.h"

#include <cstdio>
#include <map>

namespace {

constexpr int32_t Cols = 200, Rows = 100;
constexpr double Side = 20, X0 = 650000, Y0 = 200000;

// Doc is held by reference, so the document has to outlive the grid.
struct TGrid {
    TMapDoc& Doc;
    TDocBuilder B{Doc};
    std::map<std::pair<int32_t, int32_t>, int32_t> Points; // half-side units
    int32_t Point(int32_t i, int32_t j) {
        // A new key starts with id 0 and gets the created point's id at once; a later call with
        // the same pair returns that id, so polygons meeting at a corner share one point.
        auto [it, added] = Points.try_emplace({i, j}, 0);
        if (added) it->second = B.Point(X0 + i * Side / 2, Y0 + j * Side / 2, 1)->Id;
        return it->second;
    }
    // The ring names each corner once, without repeating the first at the end. The document owns
    // the polygon; the returned pointer only serves to set attributes.
    TPolyEnt* Rect(int32_t i0, int32_t j0, int32_t i1, int32_t j1, int32_t layer) {
        auto e = std::make_unique<TPolyEnt>(okPolygon);
        e->Rings.push_back({Point(i0, j0), Point(i1, j0), Point(i1, j1), Point(i0, j1)});
        e->Layer = layer;
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
};

} // namespace

int main() {
    TMapDoc doc;
    TGrid g{doc, TDocBuilder{doc}, {}};
    // These names recur as the layers' second argument below and in the parent lookups, so they
    // have to stay the same.
    for (const char* t : {"FOLDRESZLETEK", "ALRESZLETEK", "TERMOFOLD_MINOSEGI_OSZTALYOK"}) {
        TTableDef& table = g.B.Table(t);
        for (const char* f :
             {"GEOBJ_ID", "HRSZ", "JOGI_TERULET", "MUVEL_AG", "MIN_OSZT", "OBJ_FELS", "ALATORES"})
            TDocBuilder::Field(table, f);
    }
    g.B.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
    g.B.Layer(21, "ALRESZLETEK").geometry = lgPolygon;
    g.B.Layer(23, "TERMOFOLD_MINOSEGI_OSZTALYOK").geometry = lgPolygon;
    g.B.Layer(1).geometry = lgPoint;
    int32_t subNo = 0, classNo = 0;
    for (int32_t c = 0; c < Cols; ++c)
        for (int32_t r = 0; r < Rows; ++r) {
            // Doubled because a parcel is two half-sides wide: c = 3, r = 4 gives i = 6, j = 8, so
            // X runs from 650060 to 650080 and HRSZ is 305.
            const int32_t i = 2 * c, j = 2 * r;
            g.Rect(i, j, i + 2, j + 2, 20)->SetAttrValue("HRSZ", std::to_string(c * Rows + r + 1));
            for (int32_t half = 0; half < 2; ++half) {
                // Each half is 10 m by 20 m. Their common edge at i + 1 ends in points that the
                // parcel's own ring does not contain.
                TPolyEnt* s = g.Rect(i + half, j, i + half + 1, j + 2, 21);
                s->SetAttrValue("ALATORES", half ? "b" : "a");
                s->SetAttrValue("MUVEL_AG", "1100");
                // Counting runs across parcels, so 800 of the 40,000 subparcels get BE03.
                s->SetAttrValue("OBJ_FELS", ++subNo % 50 == 0 ? "BE03" : "BE01");
                // The class asks for the same four corners as its subparcel and so reuses its
                // point ids.
                TPolyEnt* q = g.Rect(i + half, j, i + half + 1, j + 2, 23);
                q->SetAttrValue("MUVEL_AG", "1100");
                q->SetAttrValue("MIN_OSZT", "2");
                q->SetAttrValue("OBJ_FELS", ++classNo % 70 == 0 ? "BF02" : "BF01");
            }
        }
    TSubStdItemArray items;
    const auto [listMs, floorMs] = MedianPairMs(
        3, {nullptr, [&] { SettleSubStandard(items, doc, {}); }},
        {nullptr, [&] {
             TParentIndexScope scope(doc);
             // Parcels are skipped as the top level, which leaves 80,000 lookups a round.
             for (const auto& o : doc.Objects)
                 if (o->Layer == 21 || o->Layer == 23)
                     doc.ParentPolygonOf(o.get(), o->Layer == 21 ? "FOLDRESZLETEK" : "ALRESZLETEK");
         }});
    std::printf("settling list: %d parcels, %d subparcels, %d classes -> %d items\n", Cols * Rows, subNo,
                classNo, int(items.size()));
    std::printf("  list %.1f ms, parent lookups of every polygon %.1f ms, ratio %.2f\n", listMs, floorMs,
                floorMs > 0 ? listMs / floorMs : 0.0);
    return 0;
}
