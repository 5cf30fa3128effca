/*
 * Fills a borrowed document for a test: geometry goes in through AddObject, definitions are
 * appended straight to the template's lists. The helpers allocate an item, set the few members
 * given as arguments, hand over ownership and return the stored item, so a test can go on setting
 * the rest. Layer and Table need Doc.Template to be set; Field, AutoRule and Rule extend a
 * definition that one of those two returned.
 */
#pragma once
// Small documents for the model tests: points, lines and polygons by coordinates, layers,
// tables and their fill rules in the template.
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <initializer_list>
#include <memory>
#include <string>

struct TDocBuilder {
    // Held by reference, so the document must outlive the builder.
    TMapDoc& Doc;

    TMapPoint* Point(double x, double y, int32_t layer = 0) {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        p->Layer = layer;
        return static_cast<TMapPoint*>(Doc.AddObject(std::move(p)));
    }

    // Each ring is given by its corner coordinates; every corner becomes a new point.
    TPolyEnt* Poly(TObjKind kind, std::initializer_list<std::initializer_list<TPt>> rings, int32_t layer = 0,
                   const std::string& table = {}) {
        auto e = std::make_unique<TPolyEnt>(kind);
        for (const auto& ring : rings) {
            TIdArray ids;
            // Each point is added before the polygon, because the ring stores the Id read from the
            // added point. The polygon's layer is not passed on: corner points stay on layer 0.
            for (TPt c : ring) ids.push_back(Point(c.X, c.Y)->Id);
            e->Rings.push_back(ids);
        }
        e->Layer = layer;
        e->Table = table;
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }

    TPolyEnt* Square(double x0, double y0, double side, int32_t layer = 0, const std::string& table = {}) {
        // Square(10, 20, 5) gives the corners (10,20), (15,20), (15,25), (10,25); the first is not
        // repeated to close the ring.
        return Poly(okPolygon, {{{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}}}, layer,
                    table);
    }

    TLayerDef& Layer(int32_t no, const std::string& table = {}) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->table = table;
        Doc.Template->Layers.push_back(std::move(l));
        // The list holds pointers, so this reference stays valid when later calls make the list
        // grow. A number already in use is not checked for.
        return *Doc.Template->Layers.back();
    }

    TTableDef& Table(const std::string& id) {
        auto t = std::make_unique<TTableDef>();
        t->id = id;
        Doc.Template->Tables.push_back(std::move(t));
        return *Doc.Template->Tables.back();
    }

    static TFieldDef& Field(TTableDef& table, const std::string& name, const std::string& bind = {}) {
        auto f = std::make_unique<TFieldDef>();
        f->name = name;
        f->bind = bind;
        table.Fields.push_back(std::move(f));
        return *table.Fields.back();
    }

    static TAutoRule& AutoRule(TTableDef& table, const std::string& field, const std::string& value,
                               TAutoWhen when = awCreate) {
        auto r = std::make_unique<TAutoRule>();
        r->field = field;
        r->value = value;
        r->when = when;
        table.Autos.push_back(std::move(r));
        return *table.Autos.back();
    }

    static TStyleRule& Rule(TLayerDef& layer, const std::string& field, const std::string& value) {
        auto r = std::make_unique<TStyleRule>();
        r->field = field;
        r->value = value;
        layer.Rules.push_back(std::move(r));
        return *layer.Rules.back();
    }
};
