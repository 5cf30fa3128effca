/*
 * Builds small map documents in memory: one struct holds a document with the builder that writes
 * into it, and its helpers add points, polygons, polylines and TINs. Points have to be added
 * first, because rings and triangles refer to them by id. A TIN entity and the separate build
 * options name the same point and break layers, so both see the same objects.
 */
#pragma once
// Small documents for the TIN tests: numbered points with or without heights, polygons and break
// lines by point ids, and TINs by id triples.
#include "model/uMapDoc.h"
#include "support/DocBuilder.h"
#include "surface/uTin.h"

#include <initializer_list>
#include <memory>
#include <string>

constexpr int32_t TinPointLayer = 1;
constexpr int32_t TinBreakLayer = 5;
constexpr int32_t TinAreaLayer = 6;

struct TTinDoc {
    TMapDoc Doc;
    // Bound to the Doc above, which must stay declared first, since members are constructed in
    // declaration order.
    TDocBuilder B{Doc};

    TTinDoc() {
        B.Layer(TinPointLayer);
        B.Layer(TinBreakLayer);
        B.Layer(TinAreaLayer);
    }

    int32_t P(double x, double y, double z, int32_t layer = TinPointLayer) {
        TMapPoint* p = B.Point(x, y, layer);
        p->HasZ = true;
        p->Z = z;
        p->No = "P" + std::to_string(p->Id);
        return p->Id;
    }
    // A technical vertex: no number, no code, no height.
    int32_t Bare(double x, double y, int32_t layer = TinPointLayer) { return B.Point(x, y, layer)->Id; }
    // Has a number but no height: unlike P, it sets neither HasZ nor Z.
    int32_t NoZ(double x, double y, int32_t layer = TinPointLayer) {
        TMapPoint* p = B.Point(x, y, layer);
        p->No = "N" + std::to_string(p->Id);
        return p->Id;
    }

    TPolyEnt* Poly(TObjKind kind, std::initializer_list<TIdArray> rings, int32_t layer) {
        auto e = std::make_unique<TPolyEnt>(kind);
        for (const TIdArray& r : rings) e->Rings.push_back(r);
        e->Layer = layer;
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
    TPolyEnt* Area(std::initializer_list<TIdArray> rings) { return Poly(okPolygon, rings, TinAreaLayer); }
    TPolyEnt* Break(TIdArray ids) { return Poly(okPolyline, {ids}, TinBreakLayer); }

    // The ids form a flat list, three per triangle; an empty list serves tests that need only a
    // named TIN.
    TTinEnt* Tin(TIdArray tris, TTinMode mode = tmPoints) {
        auto t = std::make_unique<TTinEnt>();
        t->Tris = std::move(tris);
        t->Mode = mode;
        t->BreakLayers = {TinBreakLayer};
        t->PointLayers = {TinPointLayer};
        return static_cast<TTinEnt*>(Doc.AddObject(std::move(t)));
    }
};

inline TTinBuildOptions TinOptions(TTinMode mode) {
    TTinBuildOptions o;
    o.Mode = mode;
    o.PointLayers = {TinPointLayer};
    o.BreakLayers = {TinBreakLayer};
    return o;
}
