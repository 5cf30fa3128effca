#include "annotate/uAreaLabel.h"

#include "data/uSmartText.h"
#include "edit/uBatchEdit.h"

namespace {

// Another fixed text of the layer with the same text within 0.001 of t.
bool HasFixedTwin(const TMapDoc& doc, const TTextEnt* t) {
    for (const auto& o : doc.Objects) {
        const auto* u = dynamic_cast<const TTextEnt*>(o.get());
        if (!u || u == t || u->Layer != t->Layer || !u->Tmpl.empty() || u->Text != t->Text) continue;
        if (PtDist({u->X, u->Y}, {t->X, t->Y}) <= 0.001) return true;
    }
    return false;
}

} // namespace

int32_t ApplyAreaLabels(TMapDoc& doc, const TMapObjArray& objects, const std::string& tmpl, int32_t layer,
                        const std::string& style, bool smart, int32_t& skipped) {
    skipped = 0;
    int32_t created = 0;
    doc.PushUndo("Terület megírás", false);
    for (TMapObject* obj : objects) {
        auto* poly = dynamic_cast<TPolyEnt*>(obj);
        std::unique_ptr<TTextEnt> made = poly && poly->IsPolygon() && !poly->Rings.empty()
                                             ? CreateAreaSmartLabel(doc, poly, tmpl, layer, style)
                                             : nullptr;
        if (!made) {
            ++skipped;
            continue;
        }
        doc.ApplyLayerDefaults(made.get());
        made->Style = style;
        auto* text = static_cast<TTextEnt*>(doc.AddObject(std::move(made)));
        doc.AfterObjectChanged(text, false);
        text->Text = ExpandLabelSmartText(&doc, text);
        if (!smart) {
            text->Tmpl.clear();
            if (HasFixedTwin(doc, text)) {
                doc.RemoveObject(text);
                ++skipped;
                continue;
            }
        }
        ++created;
    }
    if (created == 0) doc.DropLastUndo();
    return created;
}
