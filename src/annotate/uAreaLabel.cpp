#include "annotate/uAreaLabel.h"

#include "data/uSmartText.h"
#include "edit/uBatchEdit.h"

#include <cmath>

namespace {

constexpr double TwinReach = 0.001;

// Another fixed text of the layer with the same text within TwinReach of t: among the objects whose
// bounds meet a square a hair wider, so that no rounding of its edges loses one.
bool HasFixedTwin(const TMapDoc& doc, const TTextEnt* t) {
    const double r = TwinReach + 1e-9 * (1 + std::fabs(t->X) + std::fabs(t->Y));
    TMapObjArray near;
    if (std::isfinite(r)) doc.ObjectsInBox({t->X - r, t->Y - r, t->X + r, t->Y + r}, near);
    for (const TMapObject* o : near) {
        const auto* u = dynamic_cast<const TTextEnt*>(o);
        if (!u || u == t || u->Layer != t->Layer || !u->Tmpl.empty() || u->Text != t->Text) continue;
        if (PtDist({u->X, u->Y}, {t->X, t->Y}) <= TwinReach) return true;
    }
    return false;
}

} // namespace

int32_t ApplyAreaLabels(TMapDoc& doc, const TMapObjArray& objects, const std::string& tmpl, int32_t layer,
                        const std::string& style, bool smart, int32_t& skipped) {
    skipped = 0;
    int32_t created = 0;
    doc.PushUndo("Terület megírás", false);
    // Adding texts changes none of the points and polygons the placeholders are looked up among.
    TSmartLookup lookup(&doc);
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
        int32_t failed = 0;
        std::string first;
        text->Text = ExpandSmartText(&doc, text->Tmpl, text->AnchorPoint(), &lookup, nullptr, failed, first);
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
