/*
 * Builds a rectangle-based land map inside a document that the caller owns. The constructor sets
 * up tables, layers and code lists in the document's template, and the shape methods then add
 * points and polygons that refer to them by layer number and table id. Polygon does the shared
 * work: RectRing creates the corner points first, and their ids form the rings. Returned pointers
 * refer to objects handed over to the document.
 */
#pragma once
// A small E-ING-like map for the report tests: parcels, subparcels and quality classes on their
// layers and tables, the land-use and quality-class code lists, and the change area in
// "gmlGeobjIds". Polygons are rectangles (x, y, width, height), optionally with rectangular holes.
#include "model/uPointCodes.h"
#include "support/DocBuilder.h"

#include <initializer_list>
#include <memory>
#include <string>

inline constexpr int32_t LayerParcels = 10;
inline constexpr int32_t LayerSubparcels = 11;
inline constexpr int32_t LayerQuality = 12;
inline constexpr int32_t LayerBuildings = 20;

struct TRect {
    double X = 0, Y = 0, W = 0, H = 0;
};

struct TCadastreMap {
    // Held by reference, so the document must outlive this object. It stands before B because
    // members are initialised in order and B is built from it.
    TMapDoc& Doc;
    TDocBuilder B{Doc};

    explicit TCadastreMap(TMapDoc& doc) : Doc(doc) {
        Doc.Name = "Kataszter";
        Doc.Template->exportFormat = "eing"; // the main window shows the area commands for E-ING maps
        Table("FOLDRESZLETEK", "Földrészletek", {"GEOBJ_ID", "HRSZ", "FEKVES", "MUVEL_AG", "FELIRAT"});
        Table("ALRESZLETEK", "Alrészletek", {"GEOBJ_ID", "ALATORES", "MUVEL_AG"});
        Table("TERMOFOLD_MINOSEGI_OSZTALYOK", "Minőségi osztályok", {"GEOBJ_ID", "MIN_OSZT", "MUVEL_AG"});
        Table("EPULETEK", "Épületek", {"GEOBJ_ID"});
        Layer(LayerParcels, "Földrészlet", "FOLDRESZLETEK");
        Layer(LayerSubparcels, "Alrészlet", "ALRESZLETEK");
        Layer(LayerQuality, "Minőségi osztály", "TERMOFOLD_MINOSEGI_OSZTALYOK");
        Layer(LayerBuildings, "Épület", "EPULETEK");
        CodeList("MUVEL_AG", {{"4561", ""}, {"4560", "R"}, {"4557", "kivett"}});
        // The two quality lists have no code in common, so a text found for Q3 can only come from
        // the short list and one for Q2 only from the other.
        CodeList("MIN_OSZT_ROVID", {{"Q3", "3"}, {"Q4", "4"}});
        CodeList("MIN_OSZT", {{"Q2", "2"}, {"Q5", "5"}});
    }

    void Table(const std::string& id, const std::string& name, std::initializer_list<const char*> fields) {
        TTableDef& t = B.Table(id);
        t.name = name;
        for (const char* f : fields) TDocBuilder::Field(t, f);
    }
    void Layer(int32_t no, const std::string& name, const std::string& table) {
        TLayerDef& l = B.Layer(no, table);
        l.name = name;
        l.geometry = lgPolygon;
    }
    void CodeList(const std::string& id, std::initializer_list<std::pair<const char*, const char*>> items) {
        // Each call appends a new list, even when the id is already present.
        auto list = std::make_unique<TCodeList>();
        list->id = id;
        for (const auto& [code, text] : items) list->AddCode(code, text);
        Doc.Template->CodeLists.push_back(std::move(list));
    }

    // A rectangle with rectangular holes, every corner a new point numbered from the running counter.
    TPolyEnt* Polygon(int32_t layer, const std::string& table, TRect outer,
                      std::initializer_list<TRect> holes = {}) {
        auto e = std::make_unique<TPolyEnt>(okPolygon);
        e->Rings.push_back(RectRing(outer));
        for (TRect h : holes) e->Rings.push_back(RectRing(h));
        e->Layer = layer;
        e->Table = table;
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
    TIdArray RectRing(TRect r) {
        TIdArray ids;
        // The ring goes round from the (X, Y) corner and doesn't repeat it at the end: {0, 0, 10,
        // 5} gives (0,0), (10,0), (10,5), (0,5). Holes run in the same direction as the outer
        // ring, and touching rectangles get separate points at a common corner.
        for (TPt c : {TPt{r.X, r.Y}, TPt{r.X + r.W, r.Y}, TPt{r.X + r.W, r.Y + r.H}, TPt{r.X, r.Y + r.H}}) {
            TMapPoint* pt = B.Point(c.X, c.Y);
            // The counter is raised before use, so the first point is "1" and numbers run on
            // across rings and polygons.
            pt->No = std::to_string(++PointNo);
            ids.push_back(pt->Id);
        }
        return ids;
    }

    TPolyEnt* Parcel(const std::string& hrsz, const std::string& geobjId, TRect outer,
                     std::initializer_list<TRect> holes = {}, const std::string& fekves = "3719") {
        TPolyEnt* p = Polygon(LayerParcels, "FOLDRESZLETEK", outer, holes);
        p->SetAttrValue("HRSZ", hrsz);
        p->SetAttrValue("GEOBJ_ID", geobjId);
        p->SetAttrValue("FEKVES", fekves);
        return p;
    }
    // GEOBJ_ID isn't set here, so a test that needs to refer to the subparcel by it must set it on
    // the returned object.
    TPolyEnt* Subparcel(const std::string& letter, const std::string& landUse, TRect outer) {
        TPolyEnt* p = Polygon(LayerSubparcels, "ALRESZLETEK", outer);
        p->SetAttrValue("ALATORES", letter);
        p->SetAttrValue("MUVEL_AG", landUse);
        return p;
    }
    TPolyEnt* Quality(const std::string& minOszt, const std::string& landUse, TRect outer) {
        TPolyEnt* p = Polygon(LayerQuality, "TERMOFOLD_MINOSEGI_OSZTALYOK", outer);
        p->SetAttrValue("MIN_OSZT", minOszt);
        p->SetAttrValue("MUVEL_AG", landUse);
        return p;
    }
    // The text is stored as given and isn't compared with the GEOBJ_ID values on the map.
    void ChangeArea(const std::string& ids) { Doc.Meta.SetValue("gmlGeobjIds", ids); }

    int32_t PointNo = 0;
};
