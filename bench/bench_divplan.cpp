// Figures for executing a division plan on the synthetic 100,000-object cadastral map
// (SyntheticDoc.h): one parcel in the middle of the map divided into 10 strips, with two
// subparcels and two quality classes covering it, against the undo snapshot that the command
// pushes just before (both timed in the same rounds, the map put back after each).
#include "bench/BenchTiming.h"
#include "bench/SyntheticDoc.h"
#include "parcel/uDivPlanApply.h"
#include "parcel/uDivPlanFinish.h"

#include <chrono>
#include <cstdio>

namespace {

constexpr int32_t Parts = 10;
constexpr int32_t SubLayer = 21;
constexpr int32_t ClassLayer = 23;

TMapObject* AddCover(TMapDoc& doc, const TPtArray& parcelRing, const TBBox& box, int32_t layer,
                     const std::string& letter) {
    TPolyEnt* poly = AddCoverInBox(doc, parcelRing, box, layer);
    if (!letter.empty()) poly->SetAttrValue("ALATORES", letter);
    return poly;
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
    AddCadastreTable(doc, "ALRESZLETEK", {"HRSZ", "GEOBJ_ID", "ALATORES", "JOGI_TERULET"}, SubLayer,
                     o.PointLayer);
    AddCadastreTable(doc, "TERMOFOLD_MINOSEGI_OSZTALYOK", {"HRSZ", "GEOBJ_ID", "JOGI_TERULET"}, ClassLayer,
                     o.PointLayer);

    auto* parcel = static_cast<TPolyEnt*>(doc.FindById(s.ParcelIds[s.ParcelIds.size() / 2 + s.Cols / 2]));
    const TPtArray ring = doc.RingCoords(parcel, 0);
    const TBBox box = BoxInflate(BoxOfPoints(ring), 1);
    const double midX = (box.MinX + box.MaxX) / 2, midY = (box.MinY + box.MaxY) / 2;
    TMapObjArray covering{
        AddCover(doc, ring, {box.MinX, box.MinY, box.MaxX, midY}, SubLayer, "a"),
        AddCover(doc, ring, {box.MinX, midY, box.MaxX, box.MaxY}, SubLayer, "b"),
        AddCover(doc, ring, {box.MinX, box.MinY, midX, box.MaxY}, ClassLayer, ""),
        AddCover(doc, ring, {midX, box.MinY, box.MaxX, box.MaxY}, ClassLayer, ""),
    };

    // Ten strips from south to north.
    TDivPlan plan;
    Paths64 subject;
    bool isOpen = false;
    ObjectToPaths64(doc, parcel, subject, isOpen);
    const double h = (box.MaxY - box.MinY) / Parts;
    for (int32_t k = 0; k < Parts; ++k) {
        const TPtArray strip{{box.MinX, box.MinY + k * h},
                             {box.MaxX, box.MinY + k * h},
                             {box.MaxX, box.MinY + (k + 1) * h},
                             {box.MinX, box.MinY + (k + 1) * h}};
        PolyTree64 tree;
        Paths64 open;
        ClipperTreeOp(ctIntersection, frEvenOdd, subject, false, RingsToPaths64({strip}), tree, open);
        for (size_t n = 0; n < tree.Count(); ++n) CollectDivPieces(tree.Child(n), parcel, k, plan.Pieces);
    }
    // The dialogs finish the plan again at every change of their inputs.
    const double finishMs = TimeMs(1, [&] { FinishDivPlan(doc, parcel, &covering, plan); });
    if (!plan.Ok || plan.Pieces.size() != size_t(Parts)) {
        std::printf("plan not usable: %s (%zu pieces)\n", plan.Error.c_str(), plan.Pieces.size());
        return 1;
    }
    const std::string base = doc.GetFieldValue(parcel, "HRSZ");
    TNewHrszArray newHrsz;
    for (int32_t k = 0; k < Parts; ++k) newHrsz.push_back(base + "/" + std::to_string(k + 1));
    const int32_t parcelId = parcel->Id;

    // warm: the view index current and knowing which lines use which points, as in a map that is
    // being worked on; cold: right after an undo or a load, when the command's first change
    // builds that knowledge.
    std::vector<double> pushMs, applyMs, coldMs;
    int32_t made = 0, newPoints = 0, refs = 0, changed = 0;
    size_t objectsAfter = 0;
    TMapObjArray scratch;
    for (int round = 0; round < 14; ++round) {
        const bool warm = round % 3 != 2;
        doc.ClearUndoRedo();
        doc.ObjectsInBox(box, scratch);
        if (warm) {
            doc.ObjectGeometryChanged(doc.FindById(s.CornerIds[0]));
            doc.ObjectsInBox(box, scratch);
        }
        const auto t0 = std::chrono::steady_clock::now();
        doc.PushUndo("Területosztás", false);
        const auto t1 = std::chrono::steady_clock::now();
        made = ApplyDivPlan(doc, doc.FindById(parcelId), plan, newHrsz, 0.001, newPoints, refs, changed);
        const auto t2 = std::chrono::steady_clock::now();
        objectsAfter = doc.Objects.size();
        doc.RevertToLastUndo();
        const double apply = std::chrono::duration<double, std::milli>(t2 - t1).count();
        if (warm) {
            pushMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            applyMs.push_back(apply);
        } else {
            coldMs.push_back(apply);
        }
    }
    const double push = MedianOf(pushMs), apply = MedianOf(applyMs);
    std::printf("map of %zu objects; plan of %zu pieces and %zu covering pieces\n", doc.Objects.size(),
                plan.Pieces.size(), plan.Covers.size());
    std::printf("FinishDivPlan %.3f ms\n", finishMs);
    std::printf("ApplyDivPlan: %d parcels, %d new points, %zu objects after\n", made, newPoints,
                objectsAfter);
    std::printf("ApplyDivPlan %.3f ms, PushUndo snapshot %.3f ms, ratio %.3f\n", apply, push, apply / push);
    const double cold = MedianOf(coldMs);
    std::printf("ApplyDivPlan right after an undo %.3f ms, ratio %.3f\n", cold, cold / push);
    return 0;
}
