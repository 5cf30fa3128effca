/*
 * Sets up one condominium template and creates level maps and their contents from it. The
 * constructor fills Tmpl, after which NewLevel gives the caller a separate map, while Level keeps
 * the map in Maps and links it to that list. The static helpers then draw units, rooms,
 * accessories and address points into whichever map they are given, using the layer numbers fixed
 * in the constructor.
 */
#pragma once
// A small condominium template with profile "tarsashaz" and level maps of it: EÖI units (layer
// 10, key HRSZ), rooms (layer 20), floor-area polygons (layer 30), accessories (layer 21) and
// address points (layer 40, coordinate step 0.01). The {eoiarea:…} rule sits on the EÖI table.
#include "model/uMapDoc.h"
#include "model/uPointCodes.h"
#include "model/uTemplate.h"

#include <initializer_list>
#include <memory>
#include <string>

struct TCondoMaps {
    explicit TCondoMaps(const std::string& rule = "{eoiarea:HRSZ:HELYISEG:30}") {
        Tmpl.name = "tarsashaz_proba";
        Tmpl.profile = "tarsashaz";
        TTableDef& eoi = Table("EOI", {"HRSZ", "SORSZAM", "NEV", "TERULET"});
        // An empty rule text leaves the unit table without an automatic rule, for tests that need
        // TERULET to have none.
        if (!rule.empty()) {
            auto r = std::make_unique<TAutoRule>();
            r->field = "TERULET";
            r->value = rule;
            eoi.Autos.push_back(std::move(r));
        }
        Table("HELYISEG", {"SORSZAM", "NEV"});
        Table("ALAPTERULET", {});
        Table("TARTOZEK", {"SORSZAM", "NEV", "EOI_HRSZ"});
        Table("CIMKOORDINATA", {"PONTSZAM"});
        Layer(10, "EOI", lgPolygon);
        Layer(20, "HELYISEG", lgPolygon);
        Layer(21, "TARTOZEK", lgPolygon);
        Layer(30, "ALAPTERULET", lgPolygon);
        Layer(40, "CIMKOORDINATA", lgPoint).coordStep = 0.01;
        auto levels = std::make_unique<TCodeList>();
        levels->id = "SZINT_NEV";
        // Code and text are the same, so a level name reads alike whether or not it is looked up.
        for (const char* n : {"pince", "földszint", "1. emelet"}) levels->AddCode(n, n);
        Tmpl.CodeLists.push_back(std::move(levels));
    }

    TTableDef& Table(const std::string& id, std::initializer_list<const char*> fields) {
        auto t = std::make_unique<TTableDef>();
        t->id = id;
        t->name = id;
        for (const char* f : fields) {
            auto fd = std::make_unique<TFieldDef>();
            fd->name = f;
            t->Fields.push_back(std::move(fd));
        }
        Tmpl.Tables.push_back(std::move(t));
        // The table is held through a pointer, so this reference stays valid when further tables
        // are added.
        return *Tmpl.Tables.back();
    }
    TLayerDef& Layer(int32_t no, const std::string& table, TLayerGeom geometry) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = table;
        l->table = table;
        l->geometry = geometry;
        Tmpl.Layers.push_back(std::move(l));
        return *Tmpl.Layers.back();
    }

    // A level map named by "SZINT"; floor "" leaves PADLOSZINT out.
    std::unique_ptr<TMapDoc> NewLevel(const std::string& name, const std::string& floor = {}) const {
        auto d = std::make_unique<TMapDoc>();
        // The map is given the address of Tmpl, so keep this object alive while a level map from
        // NewLevel is in use.
        d->NewFromTemplate(&Tmpl);
        d->Name = "szint " + name;
        d->Meta.SetValue("SZINT", name);
        if (!floor.empty()) d->Meta.SetValue("PADLOSZINT", floor);
        return d;
    }
    // Kept in Maps, which stands for the open-maps list.
    TMapDoc& Level(const std::string& name, const std::string& floor = {}) {
        Maps.push_back(NewLevel(name, floor));
        // Project points at the list inside this object, so the object must stay in place once a
        // level exists. Maps from NewLevel don't get this link here.
        Maps.back()->Project = &Maps;
        return *Maps.back();
    }

    static TPolyEnt* Rect(TMapDoc& d, int32_t layer, double x, double y, double w, double h,
                          std::initializer_list<std::pair<const char*, std::string>> fields) {
        auto e = std::make_unique<TPolyEnt>(okPolygon);
        TIdArray ids;
        // The corners are added before the polygon because its ring needs their ids. Each call
        // creates four new points, so adjoining rectangles share none.
        for (TPt c : {TPt{x, y}, TPt{x + w, y}, TPt{x + w, y + h}, TPt{x, y + h}}) {
            auto p = std::make_unique<TMapPoint>();
            p->X = c.X;
            p->Y = c.Y;
            ids.push_back(d.AddObject(std::move(p))->Id);
        }
        e->Rings.push_back(ids);
        e->Layer = layer;
        auto* poly = static_cast<TPolyEnt*>(d.AddObject(std::move(e)));
        // Fields are set through the document, after the polygon has been added to it.
        for (const auto& [name, value] : fields) d.SetFieldValue(poly, name, value);
        return poly;
    }
    static TPolyEnt* Eoi(TMapDoc& d, const std::string& key, const std::string& no, const std::string& name,
                         double x, double y, double w, double h) {
        // TERULET is left out on purpose of the call: it is the field the automatic rule is
        // attached to.
        return Rect(d, 10, x, y, w, h, {{"HRSZ", key}, {"SORSZAM", no}, {"NEV", name}});
    }
    static TPolyEnt* Room(TMapDoc& d, const std::string& no, const std::string& name, double x, double y,
                          double w, double h) {
        return Rect(d, 20, x, y, w, h, {{"SORSZAM", no}, {"NEV", name}});
    }
    static TPolyEnt* Accessory(TMapDoc& d, const std::string& no, const std::string& name,
                               const std::string& ref, double x, double y, double w, double h) {
        // The reference is stored as text without checking that a unit with that HRSZ exists, so a
        // dangling one can be built too.
        return Rect(d, 21, x, y, w, h, {{"SORSZAM", no}, {"NEV", name}, {"EOI_HRSZ", ref}});
    }
    static TMapPoint* Address(TMapDoc& d, const std::string& no, double x, double y,
                              const std::string& code = "5412") {
        auto p = std::make_unique<TMapPoint>();
        p->X = x;
        p->Y = y;
        // The number goes into the point's own No; the PONTSZAM field of its table isn't filled.
        p->No = no;
        p->Code = code;
        p->Layer = 40;
        return static_cast<TMapPoint*>(d.AddObject(std::move(p)));
    }

    TTemplate Tmpl;
    // Declared after Tmpl and therefore destroyed before it, so the kept maps go while their
    // template still exists.
    TMapDocList Maps;
};
