// Figures for planning a merge of 50 adjacent parcels (a block of 10 × 5) on the synthetic
// 100,000-object cadastral map (SyntheticDoc.h), each parcel covered by two subparcels whose land
// uses alternate so that some merge across parcel boundaries and some stay. The dialog plans again
// at every change of its inputs, so this is the wait after each click; the undo snapshot the
// command pushes is timed in the same rounds as the floor.
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "parcel/uAreaMerge.h"

#include <cstdio>

namespace {

constexpr int32_t SubLayer = 21;
constexpr int32_t BlockCols = 10;
constexpr int32_t BlockRows = 5;

void AddCover(TMapDoc& doc, const TPtArray& parcelRing, const TBBox& box, const std::string& use) {
    AddCoverInBox(doc, parcelRing, box, SubLayer)->SetAttrValue("MUVEL_AG", use);
}

} // namespace

int main() {
    TSyntheticDocOptions o;
    o.ParcelTable = "FOLDRESZLETEK";
    TSyntheticDoc s = MakeSyntheticDoc(o);
    TMapDoc& doc = *s.Doc;
    auto points = std::make_unique<TLayerDef>();
    points->no = o.PointLayer;
    points->geometry = lgPoint;
    doc.Template->Layers.push_back(std::move(points));
    AddCadastreTable(doc, "FOLDRESZLETEK", {"HRSZ", "GEOBJ_ID", "JOGI_TERULET"}, o.ParcelLayer, o.PointLayer);
    AddCadastreTable(doc, "ALRESZLETEK", {"HRSZ", "GEOBJ_ID", "ALATORES", "MUVEL_AG"}, SubLayer,
                     o.PointLayer);
    doc.Template->TableByName("ALRESZLETEK")->FieldByName("MUVEL_AG")->required = true;

    // The block of parcels in the middle of the map, each split into a southern and a northern
    // subparcel at its own middle.
    TMapObjArray parcels;
    const int32_t col0 = s.Cols / 2 - BlockCols / 2, row0 = s.Rows / 2 - BlockRows / 2;
    for (int32_t r = 0; r < BlockRows; ++r)
        for (int32_t c = 0; c < BlockCols; ++c) {
            auto* parcel =
                static_cast<TPolyEnt*>(doc.FindById(s.ParcelIds[size_t((row0 + r) * s.Cols + col0 + c)]));
            const TPtArray ring = doc.RingCoords(parcel, 0);
            const TBBox box = BoxInflate(BoxOfPoints(ring), 1);
            const double midY = (box.MinY + box.MaxY) / 2;
            AddCover(doc, ring, {box.MinX, box.MinY, box.MaxX, midY}, (c + r) % 2 ? "1" : "2");
            AddCover(doc, ring, {box.MinX, midY, box.MaxX, box.MaxY}, "3");
            parcels.push_back(parcel);
        }

    std::vector<int32_t> layers;
    CollectCoveringLayers(layers, doc, parcels, 2);
    TMergePlan plan;
    std::vector<double> planMs, pushMs;
    for (int round = 0; round < 7; ++round) {
        planMs.push_back(TimeMs({nullptr, [&] {
                                     PlanMerge(plan, doc, parcels, layers, {true, true}, false);
                                 }}));
        pushMs.push_back(
            TimeMs({[&] { doc.ClearUndoRedo(); }, [&] { doc.PushUndo("Területegyesítés", false); }}));
    }
    doc.ClearUndoRedo();
    if (!plan.Ok) {
        std::printf("plan not usable: %s\n", plan.Error.c_str());
        return 1;
    }
    size_t kept = 0;
    for (const TMergeGroup& g : plan.Groups) kept += g.Kept;
    const double ms = MedianOf(planMs), push = MedianOf(pushMs);
    std::printf("map of %zu objects; %zu parcels merged into %.1f m², %zu covering layer(s)\n",
                doc.Objects.size(), plan.SourceIds.size(), plan.Merged.Area, layers.size());
    std::printf("covering groups: %zu (%zu kept), %zu affected objects, %d replacement pieces\n",
                plan.Groups.size(), kept, plan.AffectedIds.size(), plan.ReplacementCount);
    std::printf("PlanMerge %.3f ms, PushUndo snapshot %.3f ms, ratio %.3f\n", ms, push, ms / push);
    return 0;
}
