/*
 * Compares layer numbers and export settings from the template to tell whether a point used as a
 * vertex fits its object. IsForeignVertexPoint holds that rule; the counting and the searching
 * routine feed it the ids gathered by CollectVertexIds, looked up in the document. The other
 * routines list point codes and filter the users of a point. The document is only read and no
 * state is kept between calls.
 */
#include "checks/uVertexLayers.h"

#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <unordered_set>

std::string LayerNameByNo(const TMapDoc& doc, int32_t layerNo) {
    const TLayerDef* l = doc.Template->LayerByNo(layerNo);
    return l ? l->name : std::string();
}

std::string LayerExportKey(const TMapDoc& doc, int32_t layerNo) {
    const TLayerDef* l = doc.Template->LayerByNo(layerNo);
    return l ? LowerAscii(Trim(l->export_)) : std::string();
}

bool IsForeignVertexPoint(const TMapDoc& doc, const TMapPoint* point, int32_t objectLayer,
                          int32_t& vertexLayer) {
    vertexLayer = -1;
    if (!point) return false;
    vertexLayer = doc.VertexLayerFor(objectLayer);
    const TLayerDef* v = doc.Template->LayerByNo(vertexLayer);
    if (!v || v->geometry != lgPoint || vertexLayer == point->Layer || vertexLayer == objectLayer)
        return false;
    // With " GML " on the point's layer and "gml" on the vertex layer both keys are "gml" and the
    // point fits. Two layers set to "none" do not match each other: the point is foreign.
    const std::string k = LayerExportKey(doc, point->Layer);
    return k.empty() || k == "none" || k != LayerExportKey(doc, vertexLayer);
}

void CollectVertexIds(const TMapObject* obj, TIdArray& ids) {
    if (auto* p = dynamic_cast<const TPolyEnt*>(obj)) {
        for (const TIdArray& ring : p->Rings) ids.insert(ids.end(), ring.begin(), ring.end());
    } else if (auto* a = dynamic_cast<const TArcEnt*>(obj)) {
        ids.insert(ids.end(), a->Pts.begin(), a->Pts.end());
    }
}

int32_t CountForeignVertexPoints(const TMapDoc& doc, const TMapObject* obj) {
    if (!obj) return 0;
    TIdArray ids;
    CollectVertexIds(obj, ids);
    std::unordered_set<int32_t> seen;
    int32_t n = 0;
    int32_t vertexLayer = -1;
    // insert().second is false for an id already met, so a ring 5, 6, 7, 5 counts point 5 once.
    for (int32_t id : ids)
        if (seen.insert(id).second &&
            IsForeignVertexPoint(doc, doc.FindPointById(id), obj->Layer, vertexLayer))
            ++n;
    return n;
}

int32_t ForeignVertexLayer(const TMapDoc& doc, const TMapObjArray& objects) {
    for (const TMapObject* obj : objects) {
        if (!obj) continue;
        TIdArray ids;
        CollectVertexIds(obj, ids);
        int32_t vertexLayer = -1;
        // No set of seen ids is needed, as the first hit ends the search and vertexLayer then
        // holds that hit's layer.
        for (int32_t id : ids)
            if (IsForeignVertexPoint(doc, doc.FindPointById(id), obj->Layer, vertexLayer)) return vertexLayer;
    }
    return -1;
}

void ListLayerPointCodes(const TMapDoc& doc, int32_t layerNo, std::vector<std::string>& codes,
                         std::vector<std::string>& captions) {
    codes.clear();
    captions.clear();
    const TLayerDef* layer = doc.Template->LayerByNo(layerNo);
    if (!layer || layer->name.empty()) return;
    // Templates list table ids in their groups; older ones wrote the layer's name there.
    const std::string table = Trim(layer->table);
    for (const auto& g : doc.Template->PointCodes) {
        // A layer without a table is matched by its name alone; an empty table never reaches
        // HasTable.
        if (!(!table.empty() && g->HasTable(table)) && !g->HasTable(layer->name)) continue;
        for (const auto& r : g->Ranks) {
            // The first spelling wins: after "A1" a later "a1" is dropped together with its name,
            // which keeps codes and captions parallel.
            const bool listed = std::any_of(codes.begin(), codes.end(),
                                            [&](const std::string& c) { return SameTextAscii(c, r->code); });
            if (listed) continue;
            codes.push_back(r->code);
            captions.push_back(r->code + " \u2013 " + r->name);
        }
    }
}

TMapObjArray KeepObjectsWithVertexLayer(const TMapDoc& doc, const TMapPoint* point, int32_t layerNo) {
    if (!point) return {};
    TMapObjArray users = doc.ObjectsUsingPoint(point->Id);
    std::erase_if(users, [&](const TMapObject* o) {
        const bool lineLike = dynamic_cast<const TPolyEnt*>(o) || dynamic_cast<const TArcEnt*>(o);
        return !lineLike || doc.VertexLayerFor(o->Layer) != layerNo;
    });
    return users;
}
