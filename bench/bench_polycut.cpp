// Figures for cutting parcels along polylines on the synthetic 100,000-object cadastral map
// (SyntheticDoc.h): two east-west lines through the middle of two rows split 200 parcels, each
// covered by two lettered subparcels and crossed by a building. PlanCut against the 16 ms a dialog
// may take to answer a keystroke (the dialog re-plans on every change), and ExecuteCut against the
// undo snapshot the command pushes just before (both timed in the same rounds, the map put back
// after each).
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "parcel/uCutPlan.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int32_t SubLayer = 21;
constexpr int32_t BuildingLayer = 24;
constexpr int32_t LineLayer = 106;

TPolyEnt* AddRect(TMapDoc& doc, const TBBox& b, int32_t layer, int32_t pointLayer) {
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    TIdArray ids;
    for (TPt c : TPtArray{{b.MinX, b.MinY}, {b.MaxX, b.MinY}, {b.MaxX, b.MaxY}, {b.MinX, b.MaxY}}) {
        auto p = std::make_unique<TMapPoint>();
        p->X = c.X;
        p->Y = c.Y;
        p->Layer = pointLayer;
        ids.push_back(doc.AddObject(std::move(p))->Id);
    }
    poly->Rings = {ids};
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
}

TPolyEnt* AddLine(TMapDoc& doc, TPt a, TPt b, int32_t pointLayer) {
    auto poly = std::make_unique<TPolyEnt>(okPolyline);
    poly->Layer = LineLayer;
    for (TPt c : {a, b}) {
        auto p = std::make_unique<TMapPoint>();
        p->X = c.X;
        p->Y = c.Y;
        p->Layer = pointLayer;
        poly->Rings.resize(1);
        poly->Rings[0].push_back(doc.AddObject(std::move(p))->Id);
    }
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
}

} // namespace

int main() {
    TSyntheticDocOptions o;
    o.ParcelTable = "FOLDRESZLETEK";
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    AddCadastreTable(doc, "FOLDRESZLETEK", {"HRSZ", "GEOBJ_ID", "JOGI_TERULET"}, o.ParcelLayer, o.PointLayer);
    AddCadastreTable(doc, "ALRESZLETEK", {"HRSZ", "GEOBJ_ID", "ALATORES", "JOGI_TERULET"}, SubLayer,
                     o.PointLayer);
    AddCadastreTable(doc, "EPULETEK", {"HRSZ", "GEOBJ_ID", "FELIRAT"}, BuildingLayer, o.PointLayer);
    // The parcels' vertex layer, as a cadastral template defines it: the vertices the cut reuses
    // are already where they belong and need no move.
    auto pointLayer = std::make_unique<TLayerDef>();
    pointLayer->no = o.PointLayer;
    pointLayer->geometry = lgPoint;
    doc.Template->Layers.push_back(std::move(pointLayer));
    auto lineLayer = std::make_unique<TLayerDef>();
    lineLayer->no = LineLayer;
    lineLayer->geometry = lgLine;
    doc.Template->Layers.push_back(std::move(lineLayer));

    // 100 parcels in each of two rows, away from the map's edges.
    const int32_t perRow = 100, col0 = (s.Cols - perRow) / 2;
    TMapObjArray subjects, cutters;
    for (int32_t row : {s.Rows / 3, 2 * s.Rows / 3}) {
        const double y = o.Origin.Y + (row + 0.5) * o.ParcelH;
        for (int32_t i = col0; i < col0 + perRow; ++i) {
            TMapObject* parcel = doc.FindById(s.ParcelIds[size_t(row) * s.Cols + i]);
            subjects.push_back(parcel);
            const std::string hrsz = doc.GetFieldValue(parcel, "HRSZ");
            // Cadastral parcels carry their identifier: their objects are then sought map-wide.
            parcel->SetAttrValue("GEOBJ_ID", "FR" + std::to_string(parcel->Id));
            const double x = o.Origin.X + i * o.ParcelW;
            // Inside the jittered corners, so that both halves lie in the parcel.
            const double m = 2 * o.Jitter;
            AddRect(doc, {x + m, o.Origin.Y + row * o.ParcelH + m, x + o.ParcelW / 2, y + o.ParcelH / 2 - m},
                    SubLayer, o.PointLayer)
                ->SetAttrValue("ALATORES", "a");
            AddRect(doc,
                    {x + o.ParcelW / 2, o.Origin.Y + row * o.ParcelH + m, x + o.ParcelW - m,
                     y + o.ParcelH / 2 - m},
                    SubLayer, o.PointLayer)
                ->SetAttrValue("ALATORES", "b");
            TPolyEnt* house = AddRect(doc, {x + 5, y - 3, x + 12, y + 4}, BuildingLayer, o.PointLayer);
            house->SetAttrValue("HRSZ", hrsz);
            house->SetAttrValue("FELIRAT", "ház " + hrsz);
        }
        cutters.push_back(AddLine(doc, {o.Origin.X + col0 * o.ParcelW - 5, y},
                                  {o.Origin.X + (col0 + perRow) * o.ParcelW + 5, y}, o.PointLayer));
    }

    TCutPlan plan;
    auto planOnce = [&] { PlanCut(plan, doc, subjects, cutters, {SubLayer}, 0.001, {}, nullptr, {}); };
    const double planMs = TimeMs(1, planOnce);
    size_t pieces = 0, covers = 0;
    for (const TCutParcel& p : plan.Parcels) {
        pieces += p.Plan.Pieces.size();
        covers += p.Plan.Covers.size();
    }
    std::printf("map of %zu objects; plan: %zu split parcels, %zu pieces, %zu covering pieces, %zu series\n",
                doc.Objects.size(), plan.Parcels.size(), pieces, covers, plan.Series.size());
    std::printf("PlanCut %.3f ms, ratio to a 16 ms keystroke %.3f\n", planMs, planMs / 16.0);

    std::vector<double> pushMs, execMs;
    TCutCounts counts;
    int32_t made = 0;
    for (int round = 0; round < 5; ++round) {
        doc.ClearUndoRedo();
        const auto t0 = std::chrono::steady_clock::now();
        doc.PushUndo("Poligonok vágása vonallánccal", false);
        const auto t1 = std::chrono::steady_clock::now();
        made = ExecuteCut(doc, plan, 0.001, true, true, counts);
        const auto t2 = std::chrono::steady_clock::now();
        doc.RevertToLastUndo();
        pushMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        execMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    const double push = MedianOf(pushMs), exec = MedianOf(execMs);
    std::printf("ExecuteCut: %d new parcels, %d covering pieces, %d new points, %d lines deleted\n", made,
                counts.CoverPieces, counts.NewPoints, counts.LinesDeleted);
    std::printf("ExecuteCut %.3f ms, PushUndo snapshot %.3f ms, ratio %.3f\n", exec, push, exec / push);
    return 0;
}
