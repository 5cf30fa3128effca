// Figures for planning an area division, which the division dialog repeats on every change of its
// inputs: a 2,000-vertex parcel with two subparcels and two quality classes covering it, divided
// into 10 parts of equal area, against the 16 ms within which a dialog should answer a keystroke.
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "parcel/uDivideEngine.h"

#include <cmath>
#include <cstdio>
#include <numbers>

int main() {
    constexpr int32_t Vertices = 2000, Parts = 10, PointLayer = 1, ParcelLayer = 20;
    TMapDoc doc;
    auto points = std::make_unique<TLayerDef>();
    points->no = PointLayer;
    points->geometry = lgPoint;
    doc.Template->Layers.push_back(std::move(points));
    AddCadastreTable(doc, "FOLDRESZLETEK", {"HRSZ", "GEOBJ_ID", "JOGI_TERULET"}, ParcelLayer, PointLayer);
    AddCadastreTable(doc, "ALRESZLETEK", {"HRSZ", "GEOBJ_ID", "ALATORES", "JOGI_TERULET"}, 21, PointLayer);
    AddCadastreTable(doc, "TERMOFOLD_MINOSEGI_OSZTALYOK", {"HRSZ", "GEOBJ_ID", "JOGI_TERULET"}, 23,
                     PointLayer);

    // A wavy round parcel of about 3 ha around an EOV position, clockwise.
    TPtArray ring;
    auto parcel = std::make_unique<TPolyEnt>(okPolygon);
    parcel->Layer = ParcelLayer;
    TIdArray ids;
    for (int32_t i = 0; i < Vertices; ++i) {
        const double a = -2 * std::numbers::pi * i / Vertices;
        const double r = 100 + 3 * std::sin(17 * a);
        const TPt p{650000 + r * std::cos(a), 200000 + r * std::sin(a)};
        ring.push_back(p);
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        pt->Layer = PointLayer;
        ids.push_back(doc.AddObject(std::move(pt))->Id);
    }
    parcel->Rings = {ids};
    TPolyEnt* p = static_cast<TPolyEnt*>(doc.AddObject(std::move(parcel)));
    p->SetAttrValue("HRSZ", "123");
    const TBBox box = BoxInflate(BoxOfPoints(ring), 1);
    const double midX = (box.MinX + box.MaxX) / 2, midY = (box.MinY + box.MaxY) / 2;
    const TMapObjArray covering{
        AddCoverInBox(doc, ring, {box.MinX, box.MinY, box.MaxX, midY}, 21),
        AddCoverInBox(doc, ring, {box.MinX, midY, box.MaxX, box.MaxY}, 21),
        AddCoverInBox(doc, ring, {box.MinX, box.MinY, midX, box.MaxY}, 23),
        AddCoverInBox(doc, ring, {midX, box.MinY, box.MaxX, box.MaxY}, 23),
    };
    const double area = ParcelArea(doc, p);
    const TAreaArray parts(Parts, area / Parts);
    const TPt a = ring[0], b = ring[Vertices / 4];

    TDivPlan plan;
    std::vector<double> times;
    for (int round = 0; round < 9; ++round)
        times.push_back(
            TimeMs({nullptr,
                    [&] { DividePolygonByArea(plan, doc, p, a, b, dmParallel, false, parts, &covering); }}));
    if (!plan.Ok || plan.Pieces.size() != size_t(Parts)) {
        std::printf("plan not usable: %s\n", plan.Error.c_str());
        return 1;
    }
    const double ms = MedianOf(times);
    std::printf(
        "division plan, %d vertices, %zu covering polygons, %d parts: %.2f ms (%zu covering pieces)\n",
        Vertices, covering.size(), Parts, ms, plan.Covers.size());
    std::printf("ratio to the 16 ms of a keystroke answer: %.2f\n", ms / 16.0);
    return 0;
}
