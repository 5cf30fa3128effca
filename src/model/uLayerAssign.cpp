// TMapDoc: layer assignment: the defaults an object takes from its layer, moving an object to another layer
// with everything that follows from it, vertex points following their lines, which layer accepts
// which kind of object, and the layers a document uses by default.
#include "model/uLayerAssign.h"
#include "model/uAutoRules.h"

#include "model/uMapDoc.h"

#include "model/uTemplate.h"
#include "model/uText.h"

namespace {

const std::string ObjFelsField = "OBJ_FELS";

// Either mark is enough here, while ApplyLayerPointCode goes by the editor alone.
bool IsPointCodeField(const TFieldDef& f) {
    return SameTextAscii(f.editor, "pointcode") || SameTextAscii(f.bind, "point.code");
}

} // namespace

bool IsUnnumberedPointLayer(const TLayerDef* layer) {
    return layer && layer->geometry == lgPoint && Trim(layer->pointNo) == "-";
}

// Fills only what is still empty, so values the object already has survive a call. An object
// without a layer is left as it is.
void TMapDoc::ApplyLayerDefaults(TMapObject* obj) {
    const TLayerDef* layer = LayerOf(obj);
    if (!layer) return;
    const TTableDef* table = TableOf(obj);
    if (table && table->FieldByName(ObjFelsField) && obj->GetAttrValue(ObjFelsField).empty()) {
        std::string v;
        // The previous-value rule goes first; the layer's own default steps in only when that
        // yields nothing.
        if (TableHasPrevRule(table, ObjFelsField)) PrevFieldValue(v, obj, ObjFelsField);
        if (v.empty()) v = layer->defaultObjFels;
        if (!v.empty()) obj->SetAttrValue(ObjFelsField, v);
    }
    if (table && !layer->defaultPointCode.empty())
        for (const auto& f : table->Fields)
            if (IsPointCodeField(*f) && GetFieldValue(obj, f->name).empty())
                StoreFieldValue(obj, f->name, layer->defaultPointCode);
    if (auto* p = dynamic_cast<TMapPoint*>(obj); p && p->Sym.empty() && !layer->defaultSymbol.empty()) {
        // The default may name a symbol by code or by id. The code is tried first, and a name that
        // matches neither leaves Sym empty.
        const TSymbol* s = Template->SymbolWithCode(layer->defaultSymbol);
        if (!s) s = Template->SymbolById(layer->defaultSymbol);
        if (s) p->Sym = s->id;
    }
}

// Moves the object and brings its table, defaults, point number and rules in line with the new
// layer. The table is looked up before and after the change so that the two can be compared; the
// rules run last and so see the filled fields. For nullptr or the same layer nothing happens, not
// even a modified mark.
void TMapDoc::SetObjectLayer(TMapObject* obj, int32_t layerNo) {
    if (!obj || obj->Layer == layerNo) return;
    const TTableDef* oldTable = TableOf(obj);
    obj->Layer = layerNo;
    obj->Table.clear();
    MovePointCodeAttrs(obj);
    const TTableDef* newTable = TableOf(obj);
    // Removed so that the new layer's default takes its place below.
    if (!obj->GetAttrValue(ObjFelsField).empty() && newTable && newTable->FieldByName(ObjFelsField))
        obj->SetAttrValue(ObjFelsField, "");
    // Must precede the defaults, which fill only empty fields. Under an unchanged table the
    // carried-over values stay.
    if (newTable != oldTable) ClearPrevFields(obj);
    ApplyLayerDefaults(obj);
    if (auto* p = dynamic_cast<TMapPoint*>(obj); p && p->No.empty()) {
        p->No = NewPointNumber(layerNo);
    }
    RunAutoRules(obj, arEdited);
    SetModified(true);
}

// Gives the object the default point code of a layer other than its own. Unlike
// ApplyLayerDefaults, it stores the code without asking whether the field is empty.
void TMapDoc::ApplyLayerPointCode(TMapObject* obj, int32_t layerNo) {
    const TLayerDef* layer = Template->LayerByNo(layerNo);
    const TTableDef* table = TableOf(obj);
    if (!layer || !table || layer->defaultPointCode.empty() || obj->Layer == layerNo) return;
    const std::string& code = layer->defaultPointCode;
    for (const auto& f : table->Fields) {
        if (!SameTextAscii(f->editor, "pointcode")) continue;
        StoreFieldValue(obj, f->name, code);
        TPointCodeInfo info;
        if (!Template->MatchPointCode(table->id, code, info) || !info.rank || info.rank->objFels.empty())
            continue;
        // A value that does not fit the rank of the new code is emptied; a rank without objFels
        // was skipped above and leaves it alone.
        const std::string current = obj->GetAttrValue(ObjFelsField);
        if (!current.empty() && !CommaListHas(current, info.rank->objFels))
            obj->SetAttrValue(ObjFelsField, "");
    }
}

// Moves a point only if each object using it has the point's present layer as its vertex layer.
// One user that expects another layer keeps the point in place, and so does having no users, which
// the loop alone would let through.
bool TMapDoc::MovePointToVertexLayer(TMapPoint* point, int32_t layerNo) {
    if (!point) return false;
    const int32_t target = VertexLayerFor(layerNo);
    if (point->Layer == target || !Template->LayerByNo(target)) return false;
    const TMapObjArray users = ObjectsUsingPoint(point->Id);
    if (users.empty()) return false;
    for (const TMapObject* u : users)
        if (VertexLayerFor(u->Layer) != point->Layer) return false;
    SetObjectLayer(point, target);
    // The point is on the target layer by now, so this takes the code from layerNo and does
    // nothing if the two are the same. The rules run again because SetObjectLayer ran them before
    // this code was stored.
    ApplyLayerPointCode(point, layerNo);
    RunAutoRules(point, arEdited);
    return true;
}

// Works on the table the object has now, so SetObjectLayer calls it after changing the layer.
// Rules for fields which that table lacks are passed over.
void TMapDoc::ClearPrevFields(TMapObject* obj) {
    const TTableDef* table = TableOf(obj);
    if (!table) return;
    for (const auto& rule : table->Autos)
        if (rule->value.find("{prev:") != std::string::npos && table->FieldByName(rule->field))
            SetFieldValue(obj, rule->field, "");
}

bool TMapDoc::LayerAcceptsObject(const TLayerDef* layer, const TMapObject* obj) const {
    if (!layer || !obj) return false;
    // Tested before the switch, so such a layer also takes kinds the switch does not list.
    if (layer->geometry == lgAny) return true;
    switch (obj->GetKind()) {
    case okPoint:
        return layer->geometry == lgPoint;
    case okPolyline:
        return layer->geometry == lgLine;
    case okPolygon:
        return layer->geometry == lgPolygon;
    case okText:
        return layer->geometry == lgText;
    case okSymbol:
        return layer->geometry == lgSymbol;
    default:
        return false;
    }
}

// The first fitting layer in template order wins, and -1 remains where none fits.
void TMapDoc::PickDefaultLayers() {
    DefLineLayer = -1;
    DefPointLayer = -1;
    for (const auto& l : Template->Layers) {
        const bool lineLike = l->geometry == lgAny || l->geometry == lgLine || l->geometry == lgPolygon;
        if (lineLike && DefLineLayer < 0) DefLineLayer = l->no;
        if (l->geometry == lgPoint && DefPointLayer < 0) DefPointLayer = l->no;
    }
    // A point layer that some layer names for its vertices overrides the first pass. With point
    // layer 1, line layer 2 whose vertexLayer is 3, and point layer 3, DefPointLayer is first 1
    // and ends as 3.
    for (const auto& l : Template->Layers) {
        if (l->vertexLayer < 0) continue;
        const TLayerDef* v = Template->LayerByNo(l->vertexLayer);
        if (v && v->geometry == lgPoint) {
            DefPointLayer = v->no;
            break;
        }
    }
}

// An unnumbered layer that serves as another layer's vertex layer is preferred to one that is
// merely listed earlier; -1 if there is neither.
int32_t TMapDoc::UnnumberedPointLayer() const {
    for (const auto& l : Template->Layers)
        if (l->vertexLayer >= 0 && IsUnnumberedPointLayer(Template->LayerByNo(l->vertexLayer)))
            return l->vertexLayer;
    for (const auto& l : Template->Layers)
        if (IsUnnumberedPointLayer(l.get())) return l->no;
    return -1;
}

bool IsPlainVertexPoint(const TMapDoc& doc, const TMapObject* obj) {
    const auto* p = dynamic_cast<const TMapPoint*>(obj);
    if (!p || !p->No.empty()) return false;
    if (p->Code.empty()) return true;
    const TLayerDef* layer = doc.Template->LayerByNo(p->Layer);
    return layer && p->Code == layer->defaultPointCode && Trim(layer->pointNo) == "-";
}

int32_t DeleteUnusedVertexPoints(TMapDoc& doc, const std::vector<int32_t>& ids) {
    // One pass over the map for all of them: thinning a long line hands over many thousands.
    TIdArray plain;
    for (int32_t id : ids)
        if (TMapPoint* p = doc.FindPointById(id); p && IsPlainVertexPoint(doc, p)) plain.push_back(id);
    // Whether a line, arc or TIN still uses the points is decided in RemovePointsIfUnused, which
    // also counts a repeated id once.
    return plain.empty() ? 0 : doc.RemovePointsIfUnused(plain);
}
