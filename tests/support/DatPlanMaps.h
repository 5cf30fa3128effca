/*
 * Prepares two documents with different table and field names for the same kinds of land objects,
 * so that data can be compared or carried between them. The constructor fills both templates;
 * tests then draw with WorkParcel, DatParcel, Poly and AddText. Polygon corners go through Vertex,
 * which remembers the points of each document by coordinate and returns the existing id for a
 * repeated corner. Baseline is called between drawing the starting state and making the changes
 * under test.
 */
#pragma once
// A working map on a small E-ING-like template and a DAT map on a template whose export format is
// "dat", for the tests of the DAT take-over. Polygons share their vertex points as the maps of a
// cadastre do: a corner given twice is one point.
#include "eing/dat/uDatChange.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

struct TDatPlanMaps {
    // Layer numbers of the working map.
    static constexpr int32_t WPoints = 6, WParcels = 20, WSubs = 21, WQuality = 23, WBuildings = 8, WEoi = 19,
                             WAddress = 52, WTexts = 2;
    // Layer numbers of the DAT map.
    static constexpr int32_t DAddress = 1, DPoints = 3, DInner = 20, DOuter = 21, DSubs = 22, DQuality = 23,
                             DEoi = 24, DBuildings = 30, DTexts = 50;

    TMapDoc Work;
    TMapDoc Dat;
    // One index for each document, from exact coordinates to point id. Ids belong to their own
    // document and mustn't be mixed.
    std::map<std::pair<double, double>, int32_t> WorkPts, DatPts;

    TDatPlanMaps() {
        TTemplate& w = *Work.Template;
        // Defaults come first, so that the profile, export format, tables and layers below are
        // laid over them.
        w.SetDefaults();
        w.profile = "eing";
        w.exportFormat = "eing28";
        Table(w, "RESZLETPONTOK", {});
        Table(w, "FOLDRESZLETEK", {"GEOBJ_ID", "HRSZ", "FEKVES", "JOGI_TERULET"});
        Table(w, "ALRESZLETEK", {"GEOBJ_ID", "HRSZ", "ALATORES", "MUVEL_AG", "JOGI_TERULET"});
        Table(w, "TERMOFOLD_MINOSEGI_OSZTALYOK",
              {"GEOBJ_ID", "HRSZ", "MIN_OSZT", "MUVEL_AG", "JOGI_TERULET"});
        TTableDef& b = Table(w, "EPULETEK", {"GEOBJ_ID", "HRSZ", "SORSZAM", "JOGI_TERULET"});
        // Of the tables here, only the working map's buildings get an automatic rule; the DAT
        // building number EP_SORSZ has none.
        AutoRule(b, "SORSZAM", "{seq:FOLDRESZLETEK}");
        Table(w, "EGYEB_ONALLO_INGATLANOK_FELULETSZERU",
              {"GEOBJ_ID", "HRSZ", "ALATORES", "FELIRAT", "JOGI_TERULET"});
        Table(w, "CIMKOORDINATA", {"HRSZ", "HAZSZAM"});
        Table(w, "FELIRATOK", {"OBJ_FELS", "FELIRAT"});
        Layer(w, WPoints, "RESZLETPONTOK", lgPoint);
        // The last argument names the layer for the vertices, the same one on which Vertex creates
        // the points of this document.
        Layer(w, WParcels, "FOLDRESZLETEK", lgPolygon, WPoints);
        Layer(w, WSubs, "ALRESZLETEK", lgPolygon, WPoints);
        Layer(w, WQuality, "TERMOFOLD_MINOSEGI_OSZTALYOK", lgPolygon, WPoints);
        Layer(w, WBuildings, "EPULETEK", lgPolygon, WPoints);
        Layer(w, WEoi, "EGYEB_ONALLO_INGATLANOK_FELULETSZERU", lgPolygon, WPoints);
        Layer(w, WAddress, "CIMKOORDINATA", lgPoint);
        Layer(w, WTexts, "FELIRATOK", lgText);

        TTemplate& d = *Dat.Template;
        d.SetDefaults();
        d.exportFormat = "dat";
        d.profile = "dat";
        Table(d, "T_OBJ_ATTRAD", {"PONTSZAM"});
        Table(d, "T_OBJ_ATTRAC", {"PONTSZAM", "OBJ_FELS"});
        // Inner and outer parcels have separate tables with the same fields, so DatParcel can fill
        // either in the same way.
        for (const char* t : {"T_OBJ_ATTRBC", "T_OBJ_ATTRBD"})
            Table(d, t, {"OBJ_FELS", "HELYR_SZAM", "FEKVES", "TERULET"});
        Table(d, "T_OBJ_ATTRBE", {"OBJ_FELS", "HELYR_SZAM", "ALATOR", "MUVEL_AG", "TERULET"});
        Table(d, "T_OBJ_ATTRBF", {"OBJ_FELS", "HELYR_SZAM", "ALATOR", "MUVEL_AG", "MINOSEG_OSZT", "TERULET"});
        Table(d, "T_OBJ_ATTRBG", {"OBJ_FELS", "HELYR_SZAM", "ALATOR_EOI", "TERULET"});
        Table(d, "T_OBJ_ATTRCA", {"OBJ_FELS", "EP_SORSZ"});
        Table(d, "T_FELIRAT", {"FELIRAT", "TABLA_NEV", "JELLEG_KOD"});
        Layer(d, DAddress, "T_OBJ_ATTRAD", lgPoint);
        Layer(d, DPoints, "T_OBJ_ATTRAC", lgPoint);
        Layer(d, DInner, "T_OBJ_ATTRBC", lgPolygon, DPoints);
        Layer(d, DOuter, "T_OBJ_ATTRBD", lgPolygon, DPoints);
        Layer(d, DSubs, "T_OBJ_ATTRBE", lgPolygon, DPoints);
        Layer(d, DQuality, "T_OBJ_ATTRBF", lgPolygon, DPoints);
        Layer(d, DEoi, "T_OBJ_ATTRBG", lgPolygon, DPoints);
        Layer(d, DBuildings, "T_OBJ_ATTRCA", lgPolygon, DPoints);
        Layer(d, DTexts, "T_FELIRAT", lgText);
    }

    static TTableDef& Table(TTemplate& t, const std::string& id, std::initializer_list<const char*> fields) {
        auto table = std::make_unique<TTableDef>();
        table->id = id;
        table->name = id;
        for (const char* f : fields) {
            auto def = std::make_unique<TFieldDef>();
            def->name = f;
            table->Fields.push_back(std::move(def));
        }
        t.Tables.push_back(std::move(table));
        return *t.Tables.back();
    }
    static void AutoRule(TTableDef& table, const std::string& field, const std::string& value) {
        auto r = std::make_unique<TAutoRule>();
        r->field = field;
        r->value = value;
        table.Autos.push_back(std::move(r));
    }
    // The default of -1 is for layers that name no vertex layer, here the point and text layers.
    static void Layer(TTemplate& t, int32_t no, const std::string& table, TLayerGeom geometry,
                      int32_t vertexLayer = -1) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = table;
        l->table = table;
        l->geometry = geometry;
        l->vertexLayer = vertexLayer;
        t.Layers.push_back(std::move(l));
    }

    // Adds a point without entering it in WorkPts or DatPts. A polygon corner later given at the
    // same place therefore gets a second point; use Vertex where the point should be shared.
    static TMapPoint* AddPoint(TMapDoc& doc, TPt p, int32_t layer, const std::string& no = {}) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        pt->No = no;
        pt->Layer = layer;
        return static_cast<TMapPoint*>(doc.AddObject(std::move(pt)));
    }
    int32_t Vertex(TMapDoc& doc, TPt p) {
        // The document is recognised by address, and anything other than Work is treated as Dat,
        // so only these two may be passed.
        auto& pts = &doc == &Work ? WorkPts : DatPts;
        // Coordinates are compared exactly, without tolerance: corners at 10 and 10.001 become two
        // points. Squares from 0 to 10 and from 10 to 20 along X, with the same Y range, share two
        // corners and have six points together.
        const auto key = std::make_pair(p.X, p.Y);
        const auto it = pts.find(key);
        if (it != pts.end()) return it->second;
        const int32_t id = AddPoint(doc, p, &doc == &Work ? WPoints : DPoints)->Id;
        pts[key] = id;
        return id;
    }
    // A polygon (or a line) from rings of corners, with its attributes.
    TPolyEnt* Poly(TMapDoc& doc, int32_t layer, std::initializer_list<TPtArray> rings,
                   std::initializer_list<std::pair<const char*, std::string>> attrs = {}, bool line = false) {
        auto e = std::make_unique<TPolyEnt>(line ? okPolyline : okPolygon);
        for (const TPtArray& ring : rings) {
            TIdArray ids;
            for (TPt c : ring) ids.push_back(Vertex(doc, c));
            e->Rings.push_back(ids);
        }
        e->Layer = layer;
        // Attributes are set while the object is still outside the document, so it is complete
        // when added.
        for (const auto& [name, value] : attrs) e->SetAttrValue(name, value);
        return static_cast<TPolyEnt*>(doc.AddObject(std::move(e)));
    }
    // Takes two opposite corners, not a width and height: (10, 0, 20, 5) is 10 wide and 5 high.
    static TPtArray Rect(double x0, double y0, double x1, double y1) {
        return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    }
    TPolyEnt* WorkParcel(const std::string& hrsz, TPtArray ring, const std::string& legal = {}) {
        // The identifier is derived from the lot number, so "12" gets GEOBJ_ID "G12", and equal
        // lot numbers also get equal identifiers. There is just one ring; a parcel with a hole
        // needs Poly.
        return Poly(Work, WParcels, {std::move(ring)},
                    {{"HRSZ", hrsz}, {"GEOBJ_ID", "G" + hrsz}, {"JOGI_TERULET", legal}});
    }
    TPolyEnt* DatParcel(const std::string& hrsz, TPtArray ring, const std::string& fekves = {},
                        const std::string& terulet = {}) {
        // Only "2" selects the outer layer. Any other value, including the empty default, puts the
        // parcel on the inner one, while the field keeps the text given.
        return Poly(Dat, fekves == "2" ? DOuter : DInner, {std::move(ring)},
                    {{"HELYR_SZAM", hrsz}, {"FEKVES", fekves}, {"TERULET", terulet}});
    }
    TTextEnt* AddText(TMapDoc& doc, int32_t layer, TPt at, const std::string& text,
                      std::initializer_list<std::pair<const char*, std::string>> attrs) {
        auto t = std::make_unique<TTextEnt>();
        t->X = at.X;
        t->Y = at.Y;
        // The text goes into the object itself; a FELIRAT field is filled only if it is among the
        // attributes.
        t->Text = text;
        t->Layer = layer;
        for (const auto& [name, value] : attrs) t->SetAttrValue(name, value);
        return static_cast<TTextEnt*>(doc.AddObject(std::move(t)));
    }
    // The working map as it stands becomes its state before the change.
    void Baseline() { Work.RecordBaseline(); }
};
