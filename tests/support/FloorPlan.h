#pragma once
// A floor plan for the opening tests: layer 1 building outlines, layer 2 rooms, and the opening
// layers 30 (doors), 31 (openings typed per object from the TIPUS code list) and 32 (roof
// windows). The plan: an outline 5.6 x 4.6 round a room 5 x 4 behind walls 0.3 thick, and a room
// far east with no outline behind its walls.
#include "model/uMapDoc.h"
#include "model/uPointCodes.h"
#include "model/uTemplate.h"

#include <memory>
#include <string>

inline void AddFloorPlanLayers(TTemplate& t) {
    t.profile = "tarsashaz"; // a condominium template: its menu shows
    t.openingOutline = "1";
    t.openingRooms = "2";
    auto codes = std::make_unique<TCodeList>();
    codes->id = "NYILASZARO_TIPUS";
    for (const char* c : {"ajtó", "ablak", "átjáró", "felső tengely mentén nyíló", "középen billenő",
                          "oldalt nyíló (balra)", "oldalt nyíló (jobbra)"})
        codes->AddCode(c, "");
    t.CodeLists.push_back(std::move(codes));
    auto table = std::make_unique<TTableDef>();
    table->id = "NYILASZARO";
    auto field = std::make_unique<TFieldDef>();
    field->name = "TIPUS";
    field->codeList = "NYILASZARO_TIPUS";
    table->Fields.push_back(std::move(field));
    t.Tables.push_back(std::move(table));
    struct {
        int32_t no;
        const char* name;
        const char* mark;
        TLayerGeom geometry;
    } layers[] = {{1, "Épület", "", lgPolygon},
                  {2, "Helyiség", "", lgPolygon},
                  {30, "Ajtók", "door", lgPolygon},
                  {31, "Nyílászárók", "wall", lgPolygon},
                  {32, "Tetőablakok", "roof", lgPolygon}};
    for (const auto& l : layers) {
        auto layer = std::make_unique<TLayerDef>();
        layer->no = l.no;
        layer->name = l.name;
        layer->openingMark = l.mark;
        layer->geometry = l.geometry;
        if (l.no >= 30) layer->table = "NYILASZARO";
        t.Layers.push_back(std::move(layer));
    }
}

inline TPolyEnt* AddPlanPolygon(TMapDoc& doc, int32_t layer, const TPtArray& ring, int32_t pointLayer) {
    auto poly = std::make_unique<TPolyEnt>(okPolygon);
    poly->Layer = layer;
    TIdArray ids;
    for (TPt p : ring) {
        auto pt = std::make_unique<TMapPoint>();
        pt->X = p.X;
        pt->Y = p.Y;
        pt->Layer = pointLayer;
        ids.push_back(doc.AddObject(std::move(pt))->Id);
    }
    poly->Rings.push_back(ids);
    return static_cast<TPolyEnt*>(doc.AddObject(std::move(poly)));
}

// The room's south face runs from (0.3, 0.3) 5 m east, its west face from there 4 m north.
inline void AddFloorPlan(TMapDoc& doc, int32_t pointLayer) {
    AddPlanPolygon(doc, 1, {{0, 0}, {5.6, 0}, {5.6, 4.6}, {0, 4.6}}, pointLayer);
    AddPlanPolygon(doc, 2, {{0.3, 0.3}, {5.3, 0.3}, {5.3, 4.3}, {0.3, 4.3}}, pointLayer);
    AddPlanPolygon(doc, 2, {{20, 0}, {25, 0}, {25, 4}, {20, 4}}, pointLayer);
}
