// Figures for planning a boundary adjustment, which the dialog repeats at every change of its
// inputs: ten parcels in a row with wavy 500-vertex boundaries, each covered by one subparcel, and
// nine new boundary lines that move a strip of every parcel to its eastern neighbour.
#include "bench/BenchTiming.h"
#include "parcel/uBoundaryAdjust.h"
#include "tests/support/DocBuilder.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t Parcels = 10;
constexpr int32_t EdgeVertices = 125; // per side, so a ring holds about 500
constexpr double Width = 40, Height = 120;
constexpr double X0 = 650000, Y0 = 200000;

// The shared wavy boundary between parcels k - 1 and k, south to north.
TPtArray Boundary(int32_t k) {
    TPtArray pts;
    for (int32_t i = 0; i <= EdgeVertices; ++i) {
        const double y = Height * i / EdgeVertices;
        const double wave = (k == 0 || k == Parcels) ? 0 : 0.3 * std::sin(y * 0.7 + k);
        pts.push_back({X0 + k * Width + wave, Y0 + y});
    }
    return pts;
}

TIdArray PointIds(TDocBuilder& b, const TPtArray& pts) {
    TIdArray ids;
    for (TPt p : pts) ids.push_back(b.Point(p.X, p.Y, 1)->Id);
    return ids;
}

TPolyEnt* AddRing(TMapDoc& doc, const TIdArray& ring, int32_t layer, const std::string& table) {
    auto e = std::make_unique<TPolyEnt>(okPolygon);
    e->Rings.push_back(ring);
    e->Layer = layer;
    e->Table = table;
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(e)));
}

} // namespace

int main() {
    TMapDoc doc;
    TDocBuilder b{doc};
    TTableDef& parcels = b.Table("FOLDRESZLETEK");
    for (const char* f : {"GEOBJ_ID", "HRSZ", "JOGI_TERULET"}) TDocBuilder::Field(parcels, f);
    TTableDef& subs = b.Table("ALRESZLETEK");
    for (const char* f : {"GEOBJ_ID", "HRSZ", "ALATORES", "MUVEL_AG"}) TDocBuilder::Field(subs, f);
    b.Layer(20, "FOLDRESZLETEK").geometry = lgPolygon;
    b.Layer(21, "ALRESZLETEK").geometry = lgPolygon;
    b.Layer(1, "").geometry = lgPoint;
    b.Layer(106, "").geometry = lgAny;

    std::vector<TIdArray> sides;
    for (int32_t k = 0; k <= Parcels; ++k) sides.push_back(PointIds(b, Boundary(k)));
    TMapObjArray selection;
    for (int32_t k = 0; k < Parcels; ++k) {
        // West side south to north, then the north edge, the east side back, the south edge.
        TIdArray ring = sides[size_t(k)];
        TPtArray north, south;
        for (int32_t i = 1; i < EdgeVertices; ++i) {
            north.push_back({X0 + k * Width + Width * i / EdgeVertices, Y0 + Height});
            south.push_back({X0 + (k + 1) * Width - Width * i / EdgeVertices, Y0});
        }
        for (int32_t id : PointIds(b, north)) ring.push_back(id);
        for (auto it = sides[size_t(k) + 1].rbegin(); it != sides[size_t(k) + 1].rend(); ++it)
            ring.push_back(*it);
        for (int32_t id : PointIds(b, south)) ring.push_back(id);
        TPolyEnt* parcel = AddRing(doc, ring, 20, "FOLDRESZLETEK");
        parcel->SetAttrValue("HRSZ", std::to_string(100 + k));
        parcel->SetAttrValue("GEOBJ_ID", "P" + std::to_string(k));
        AddRing(doc, ring, 21, "ALRESZLETEK")->SetAttrValue("MUVEL_AG", "X");
        selection.push_back(parcel);
    }
    for (int32_t k = 1; k < Parcels; ++k) {
        const double x = X0 + k * Width - 2;
        selection.push_back(b.Poly(okPolyline, {{{x, Y0}, {x, Y0 + Height}}}, 106));
    }

    TAdjPlan plan;
    const double ms = TimeMs(5, [&] { plan = PlanBoundaryAdjust(doc, selection, {21}, 0.001); });
    if (!plan.Ok) {
        std::printf("plan not usable: %s\n", plan.Error.c_str());
        return 1;
    }
    std::printf("boundary adjustment plan: %d parcels of about %d vertices, %zu cover pieces, %d moved "
                "pieces: %.1f ms per plan\n",
                Parcels, 4 * EdgeVertices, plan.CoverPieces.size(), plan.MovedAtoms, ms);
    return 0;
}
