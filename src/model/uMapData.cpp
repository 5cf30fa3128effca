// TMapDoc: map data (the values of the template's map table), maps built from the layers of another, the
// refresh of computed texts, and the layer that receives the vertex points of new lines.
#include "model/uMapDoc.h"

#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <unordered_set>

namespace {

bool IsSharedMapField(const TTemplate& t, const std::string& name) {
    const TTableDef* table = t.TableByName(t.mapTable);
    const TFieldDef* field = table ? table->FieldByName(name) : nullptr;
    return field && field->shared;
}

} // namespace

// A shared field is passed on to the other open documents, but only if this document is itself
// listed in the project. Rules, texts and the modified mark are handled here for those others
// alone.
void TMapDoc::SetMapData(const std::string& name, const std::string& value) {
    Meta.SetValue(name, value);
    if (!IsSharedMapField(*Template, name)) return;
    const bool listed = Project && std::any_of(Project->begin(), Project->end(),
                                               [this](const auto& d) { return d.get() == this; });
    if (!listed) return;
    for (TMapDoc* d : OtherOpenDocs()) {
        // A document that already has the value is not marked modified.
        if (d->Meta.Value(name) == value) continue;
        d->Meta.SetValue(name, value);
        d->RunAutoRulesAll();
        d->RefreshSmartTexts();
        d->SetModified(true);
    }
}

int32_t TMapDoc::InitFromDocument(TMapDoc& source, const std::string& layerMask) {
    NewFromTemplate(source.Template.get());
    if (const TTableDef* mapTable = source.Template->TableByName(source.Template->mapTable))
        for (const auto& f : mapTable->Fields) {
            const std::string v = source.Meta.Value(f->name);
            if (!v.empty()) Meta.SetValue(f->name, v);
        }

    // Ids are collected before anything is copied, since a line may stand ahead of its points in
    // the list. The set also keeps a vertex shared by two lines from being copied twice.
    std::unordered_set<int32_t> ids;
    for (const auto& o : source.Objects) {
        if (!LayerListMatches(o->Layer, layerMask)) continue;
        ids.insert(o->Id);
        // Lines, arcs and TINs bring their vertices along; a contour set does not bring its TIN.
        for (int32_t id : source.ObjectPointIds(o.get())) ids.insert(id);
    }
    int32_t count = 0;
    for (const auto& o : source.Objects) {
        if (!ids.count(o->Id)) continue;
        std::unique_ptr<TMapObject> c = o->Clone();
        c->SetSelected(false);
        AddObject(std::move(c));
        ++count;
    }
    // AddObject only moves NextId past the copied ids: if the highest is 40 and the source stands
    // at 100, this raises 41 to 100.
    NextId = std::max(NextId, source.NextId);
    RefreshSmartTexts();
    // Each AddObject has set the flag already; this clears it when nothing matched the mask.
    SetModified(count > 0);
    return count;
}

namespace {
// One hook for all documents; while it is null, RefreshSmartTexts does nothing and returns false.
TSmartTextRefresh SmartTextRefresh = nullptr;
} // namespace

void SetSmartTextRefresh(TSmartTextRefresh refresh) {
    SmartTextRefresh = refresh;
}

bool TMapDoc::RefreshSmartTexts() {
    return SmartTextRefresh && SmartTextRefresh(this);
}

// Tries the layer's own vertexLayer if it exists and can take points, then DefPointLayer, and
// finally hands back layerNo unchanged, even if no such layer exists.
int32_t TMapDoc::VertexLayerFor(int32_t layerNo) const {
    if (const TLayerDef* layer = Template->LayerByNo(layerNo); layer && layer->vertexLayer >= 0) {
        const TLayerDef* v = Template->LayerByNo(layer->vertexLayer);
        if (v && (v->geometry == lgAny || v->geometry == lgPoint)) return v->no;
    }
    if (Template->LayerByNo(DefPointLayer)) return DefPointLayer;
    return layerNo;
}

int32_t TMapDoc::DefaultVertexLayer() const {
    return VertexLayerFor(DefLineLayer);
}
