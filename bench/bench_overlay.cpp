// Figures for the overlay operations on a cadastral-sized layer pair: 5,000 parcels (a grid of
// 20 m squares) against 15,000 subparcels (three strips per parcel, shifted 2 m east so that every
// strip crosses a parcel boundary). RunOverlay for intersection and for union, each against its
// floor measured in the same run: one engine intersection per overlapping parcel-subparcel pair,
// the least any overlay of these layers has to do; and each beside GEOS, which the bench links and the
// program not: the intersection beside GEOSIntersection of the same overlapping pairs, the union
// beside GEOSUnaryUnion of both layers' polygons (which melts them into one area, where the overlay
// keeps every piece with its sources), each round's ratio printed.
//
//   bench_overlay [cols rows [write]]   parcels in a grid of cols x rows (default 100 x 50); with
//                                       "write", only the writing of the result is measured
#include "bench/BenchTiming.h"
#include "model/uMapDoc.h"
#include "parcel/uOverlay.h"

#include <geos_c.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int32_t ParcelLayer = 20;
constexpr int32_t SubLayer = 22;
constexpr int32_t PointLayer = 1;
int32_t Cols = 100, Rows = 50;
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

GEOSGeometry* ToGeos(GEOSContextHandle_t h, const TMapDoc& doc, const TMapObject* obj) {
    const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    if (!poly) return nullptr;
    std::vector<GEOSGeometry*> rings;
    for (size_t r = 0; r < poly->Rings.size(); ++r) {
        TPtArray pts = doc.RingCoords(poly, int32_t(r));
        if (pts.empty()) continue;
        if (pts.front().X != pts.back().X || pts.front().Y != pts.back().Y) pts.push_back(pts.front());
        GEOSCoordSequence* seq = GEOSCoordSeq_create_r(h, unsigned(pts.size()), 2);
        for (size_t i = 0; i < pts.size(); ++i) GEOSCoordSeq_setXY_r(h, seq, unsigned(i), pts[i].X, pts[i].Y);
        rings.push_back(GEOSGeom_createLinearRing_r(h, seq));
    }
    if (rings.empty()) return nullptr;
    return GEOSGeom_createPolygon_r(h, rings[0], rings.data() + 1, unsigned(rings.size() - 1));
}

std::string Rounds(const std::vector<double>& ours, const std::vector<double>& peer) {
    std::string s;
    for (size_t i = 0; i < ours.size(); ++i) s += " " + std::to_string(ours[i] / peer[i]).substr(0, 4);
    return s;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3) {
        Cols = std::atoi(argv[1]);
        Rows = std::atoi(argv[2]);
    }
    const bool onlyWrite = argc >= 4 && std::string(argv[3]) == "write";
    TMapDoc doc;
    for (int32_t no : {ParcelLayer, SubLayer, PointLayer}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->geometry = no == PointLayer ? lgPoint : lgPolygon;
        // As in the cadastral templates, the polygons keep their vertices on the point layer.
        if (no != PointLayer) l->vertexLayer = PointLayer;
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
    std::vector<std::pair<size_t, size_t>> pairIndex; // subparcel, parcel
    // The subparcels by their west side, so that a large grid is paired in time.
    std::vector<size_t> byLeft(subPaths.size());
    int64_t widest = 0;
    for (size_t i = 0; i < byLeft.size(); ++i) {
        byLeft[i] = i;
        widest = std::max(widest, subPaths[i].second.right - subPaths[i].second.left);
    }
    std::sort(byLeft.begin(), byLeft.end(),
              [&](size_t a, size_t b) { return subPaths[a].second.left < subPaths[b].second.left; });
    for (size_t j = 0; j < parcels.size(); ++j) {
        Paths64 bp;
        bool open = false;
        ObjectToPaths64(doc, parcels[j], bp, open);
        const Rect64 bb = GetBounds(bp);
        auto k = std::lower_bound(byLeft.begin(), byLeft.end(), bb.left - widest,
                                  [&](size_t i, int64_t x) { return subPaths[i].second.left < x; });
        for (; k != byLeft.end() && subPaths[*k].second.left <= bb.right; ++k) {
            const auto& [ap, box] = subPaths[*k];
            if (BoxesOverlap64(box, bb)) {
                pairs.emplace_back(&ap, bp);
                pairIndex.emplace_back(*k, j);
            }
        }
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

    // The peer's geometries, made beforehand as the floor's paths are.
    GEOSContextHandle_t geos = GEOS_init_r();
    std::vector<GEOSGeometry*> geosSubs, geosParcels;
    for (TMapObject* o : subs) geosSubs.push_back(ToGeos(geos, doc, o));
    for (TMapObject* o : parcels) geosParcels.push_back(ToGeos(geos, doc, o));
    size_t peerPieces = 0;
    double peerArea = 0;
    auto peerIntersection = [&] {
        peerPieces = 0;
        for (const auto& [i, j] : pairIndex)
            if (GEOSGeometry* g = GEOSIntersection_r(geos, geosSubs[i], geosParcels[j])) {
                peerPieces += GEOSisEmpty_r(geos, g) == 0 ? size_t(GEOSGetNumGeometries_r(geos, g)) : 0;
                GEOSGeom_destroy_r(geos, g);
            }
    };
    auto peerUnion = [&] {
        std::vector<GEOSGeometry*> all;
        for (GEOSGeometry* g : geosSubs) all.push_back(GEOSGeom_clone_r(geos, g));
        for (GEOSGeometry* g : geosParcels) all.push_back(GEOSGeom_clone_r(geos, g));
        GEOSGeometry* c =
            GEOSGeom_createCollection_r(geos, GEOS_MULTIPOLYGON, all.data(), unsigned(all.size()));
        GEOSGeometry* u = GEOSUnaryUnion_r(geos, c);
        GEOSArea_r(geos, u, &peerArea);
        GEOSGeom_destroy_r(geos, u);
        GEOSGeom_destroy_r(geos, c);
    };

    TOvPieceArray pieces;
    TOvCounts counts;
    const TOvGroupOptions options;
    size_t made[2] = {0, 0};
    const int32_t ops[2] = {ovIntersection, ovUnion};
    std::vector<double> floorMs, opMs[2], peerMs[2];
    for (int round = 0; round < (onlyWrite ? 0 : 3); ++round) {
        floorMs.push_back(TimeMs(TTimed{nullptr, floor}));
        for (int i = 0; i < 2; ++i) {
            opMs[i].push_back(TimeMs(
                TTimed{nullptr, [&] { RunOverlay(pieces, doc, ops[i], subs, &parcels, options, counts); }}));
            made[i] = pieces.size();
            peerMs[i].push_back(TimeMs(TTimed{nullptr, i == 0 ? std::function<void()>(peerIntersection)
                                                              : std::function<void()>(peerUnion)}));
        }
    }
    const double f = onlyWrite ? 0 : MedianOf(floorMs);
    if (!onlyWrite)
        std::printf("floor: %zu overlapping pairs, %zu pieces, %.1f ms\n", pairs.size(), floorPieces, f);
    for (int i = 0; i < 2 && !onlyWrite; ++i) {
        const double ms = MedianOf(opMs[i]);
        std::printf("RunOverlay %s: %zu pieces, %.1f ms, ratio to the floor %.2f\n",
                    OvOpCaption(ops[i]).c_str(), made[i], ms, ms / f);
        const double pms = MedianOf(peerMs[i]);
        if (i == 0)
            std::printf("  GEOSIntersection of the same pairs: %zu pieces, %.1f ms, ratio %.2f (rounds%s)\n",
                        peerPieces, pms, ms / pms, Rounds(opMs[i], peerMs[i]).c_str());
        else
            std::printf("  GEOSUnaryUnion of both layers: area %.0f m2, %.1f ms, ratio %.2f (rounds%s)\n",
                        peerArea, pms, ms / pms, Rounds(opMs[i], peerMs[i]).c_str());
    }
    for (GEOSGeometry* g : geosSubs) GEOSGeom_destroy_r(geos, g);
    for (GEOSGeometry* g : geosParcels) GEOSGeom_destroy_r(geos, g);
    GEOS_finish_r(geos);
    // Writing the intersection's pieces as new objects, against the undo snapshot the command
    // takes just before.
    RunOverlay(pieces, doc, ovIntersection, subs, &parcels, options, counts);
    TOvApplyOptions apply;
    apply.TargetLayer = SubLayer;
    TOvApplyCounts written;
    std::vector<double> pushMs, applyMs;
    for (int round = 0; round < 3; ++round) {
        doc.ClearUndoRedo();
        // The view's index of the map, as the window's painting after the revert leaves it.
        TMapObjArray inView;
        doc.ObjectsInBox(TBBox{0, 0, 0, 0}, inView);
        pushMs.push_back(TimeMs(TTimed{nullptr, [&] { doc.PushUndo("Metszés", false); }}));
        applyMs.push_back(
            TimeMs(TTimed{nullptr, [&] { ApplyOverlayPieces(doc, pieces, &subs, apply, written); }}));
        doc.RevertToLastUndo();
    }
    const double push = MedianOf(pushMs), wrote = MedianOf(applyMs);
    std::printf("ApplyOverlayPieces: %d new objects, %d new points, %.1f ms, PushUndo %.1f ms, ratio %.2f "
                "(rounds%s)\n",
                written.Created, written.NewPoints, wrote, push, wrote / push,
                Rounds(applyMs, pushMs).c_str());
    return 0;
}
