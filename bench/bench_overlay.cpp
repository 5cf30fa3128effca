// Figures for the overlay operations on a cadastral-sized layer pair: 5,000 parcels (a grid of
// 20 m squares) against 15,000 subparcels (three strips per parcel, shifted 2 m east so that every
// strip crosses a parcel boundary). RunOverlay for intersection and for union, each against its
// floor measured in the same run: one engine intersection per overlapping parcel-subparcel pair,
// the least any overlay of these layers has to do.
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "parcel/uOverlay.h"

#include <cstdio>

namespace {

constexpr int32_t ParcelLayer = 20;
constexpr int32_t SubLayer = 22;
constexpr int32_t PointLayer = 1;
constexpr int32_t Cols = 100, Rows = 50;
constexpr double Side = 20;
constexpr TPt Origin{650000, 240000};

void AddRect(TMapDoc& doc, double x0, double y0, double x1, double y1, int32_t layer) {
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    TIdArray ids;
    for (TPt c : TPtArray{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
        auto p = std::make_unique<TMapPoint>();
        p->X = c.X;
        p->Y = c.Y;
        p->Layer = PointLayer;
        ids.push_back(doc.AddObject(std::move(p))->Id);
    }
    poly->Rings = {ids};
    doc.AddObject(std::move(poly));
}

} // namespace

int main() {
    TMapDoc doc;
    for (int32_t no : {ParcelLayer, SubLayer, PointLayer}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->geometry = no == PointLayer ? lgPoint : lgPolygon;
        doc.Template->Layers.push_back(std::move(l));
    }
    for (int32_t r = 0; r < Rows; ++r)
        for (int32_t c = 0; c < Cols; ++c) {
            const double x = Origin.X + c * Side, y = Origin.Y + r * Side;
            AddRect(doc, x, y, x + Side, y + Side, ParcelLayer);
            for (int32_t k = 0; k < 3; ++k)
                AddRect(doc, x + 2 + k * Side / 3, y + 1, x + 2 + (k + 1) * Side / 3, y + Side - 1, SubLayer);
        }
    const TMapObjArray parcels = ObjectsOfLayerKinds(doc, ParcelLayer, false, OvOverlayKinds(ovUnion));
    const TMapObjArray subs = ObjectsOfLayerKinds(doc, SubLayer, false, OvOpInputKinds(ovUnion));
    std::printf("%zu parcels x %zu subparcels, %zu objects\n", parcels.size(), subs.size(),
                doc.Objects.size());

    // The floor: the engine's intersection of each overlapping pair, the paths made beforehand.
    std::vector<std::pair<Paths64, Rect64>> subPaths;
    for (TMapObject* a : subs) {
        Paths64 ap;
        bool open = false;
        ObjectToPaths64(doc, a, ap, open);
        const Rect64 box = GetBounds(ap);
        subPaths.emplace_back(std::move(ap), box);
    }
    std::vector<std::pair<const Paths64*, Paths64>> pairs;
    for (TMapObject* b : parcels) {
        Paths64 bp;
        bool open = false;
        ObjectToPaths64(doc, b, bp, open);
        const Rect64 bb = GetBounds(bp);
        for (const auto& [ap, box] : subPaths)
            if (BoxesOverlap64(box, bb)) pairs.emplace_back(&ap, bp);
    }
    size_t floorPieces = 0;
    auto floor = [&] {
        floorPieces = 0;
        for (const auto& [a, b] : pairs) {
            Paths64 out;
            ClipperBooleanOp(out, ctIntersection, frEvenOdd, *a, b);
            floorPieces += out.size();
        }
    };

    TOvPieceArray pieces;
    TOvCounts counts;
    const TOvGroupOptions options;
    size_t made[2] = {0, 0};
    const int32_t ops[2] = {ovIntersection, ovUnion};
    std::vector<double> floorMs, opMs[2];
    for (int round = 0; round < 3; ++round) {
        floorMs.push_back(TimeMs(TTimed{nullptr, floor}));
        for (int i = 0; i < 2; ++i) {
            opMs[i].push_back(TimeMs(
                TTimed{nullptr, [&] { RunOverlay(pieces, doc, ops[i], subs, &parcels, options, counts); }}));
            made[i] = pieces.size();
        }
    }
    const double f = MedianOf(floorMs);
    std::printf("floor: %zu overlapping pairs, %zu pieces, %.1f ms\n", pairs.size(), floorPieces, f);
    for (int i = 0; i < 2; ++i) {
        const double ms = MedianOf(opMs[i]);
        std::printf("RunOverlay %s: %zu pieces, %.1f ms, ratio to the floor %.2f\n",
                    OvOpCaption(ops[i]).c_str(), made[i], ms, ms / f);
    }
    // Writing the intersection's pieces as new objects, against the undo snapshot the command
    // takes just before.
    RunOverlay(pieces, doc, ovIntersection, subs, &parcels, options, counts);
    TOvApplyOptions apply;
    apply.TargetLayer = SubLayer;
    TOvApplyCounts written;
    std::vector<double> pushMs, applyMs;
    for (int round = 0; round < 3; ++round) {
        doc.ClearUndoRedo();
        pushMs.push_back(TimeMs(TTimed{nullptr, [&] { doc.PushUndo("Metszés", false); }}));
        applyMs.push_back(
            TimeMs(TTimed{nullptr, [&] { ApplyOverlayPieces(doc, pieces, &subs, apply, written); }}));
        doc.RevertToLastUndo();
    }
    const double push = MedianOf(pushMs), wrote = MedianOf(applyMs);
    std::printf("ApplyOverlayPieces: %d new objects, %d new points, %.1f ms, PushUndo %.1f ms, ratio %.2f\n",
                written.Created, written.NewPoints, wrote, push, wrote / push);
    return 0;
}
