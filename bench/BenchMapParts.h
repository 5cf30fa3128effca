/*
 * Assembles small maps in one document: points become objects first, polygons then refer to them
 * by id, and tables and layers are appended to the template the document already holds.
 */
#pragma once
// Parts of the benches' made maps: points, axis-parallel rectangles, tables and layers added to
// a map's own template.
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

struct TBenchMapParts {
    TMapDoc Doc;

    int32_t Point(double x, double y) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        return Doc.AddObject(std::move(p))->Id;
    }
    // The ring holds point ids, not coordinates, so its points must be in Doc already. Doc owns
    // the polygon; the returned pointer is only for further changes to it.
    TPolyEnt* Polygon(TIdArray ring, int32_t layer, const char* table) {
        auto p = std::make_unique<TPolyEnt>(okPolygon);
        p->Rings.push_back(std::move(ring));
        p->Layer = layer;
        p->Table = table;
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(p)));
    }
    // The braces evaluate left to right, so points get added in ring order: Rect(0, 0, 10, 5) adds
    // (0,0), (10,0), (10,5), (0,5). Adjacent rectangles share no points.
    TPolyEnt* Rect(double x, double y, double w, double h, int32_t layer, const char* table) {
        return Polygon({Point(x, y), Point(x + w, y), Point(x + w, y + h), Point(x, y + h)}, layer, table);
    }
    void Table(const char* id, std::initializer_list<const char*> fields) {
        auto t = std::make_unique<TTableDef>();
        t->id = id;
        for (const char* f : fields) {
            auto fd = std::make_unique<TFieldDef>();
            fd->name = f;
            t->Fields.push_back(std::move(fd));
        }
        Doc.Template->Tables.push_back(std::move(t));
    }
    void Layer(int32_t no, const char* table, TLayerGeom geometry = lgAny) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->table = table;
        l->geometry = geometry;
        Doc.Template->Layers.push_back(std::move(l));
    }
};
