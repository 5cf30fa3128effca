// TEditTools: deleting the selection, and the move and copy tools.
#include "edit/uEditTools.h"
#include "edit/uPointMapper.h"
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"

#include <cstdio>
#include <unordered_set>

namespace {

std::string WithCount(const char* format, int32_t n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, static_cast<int>(n));
    return buf;
}

} // namespace

void TEditTools::ShowMovePrompt() {
    Prompt({});
}

void TEditTools::ShowCopyPrompt() {
    Prompt({});
}

bool TEditTools::DeleteSelected(const std::string& caption) {
    if (!ActiveMap || DirMeasuring || ScriptInput) return false;
    TMapDoc& doc = *ActiveMap;
    const TMapObjArray selected = doc.SelectedObjects();
    if (selected.empty()) return false;

    // Who uses which point, learned in one pass so that a large selection costs no more than the map.
    std::unordered_set<int32_t> usedByUnselected, usedBySelected;
    for (const auto& o : doc.Objects) {
        const TIdArray ids = doc.ObjectPointIds(o.get());
        (o->Selected ? usedBySelected : usedByUnselected).insert(ids.begin(), ids.end());
    }

    int32_t shared = 0;
    for (const TMapObject* o : selected)
        if (o->GetKind() == okPoint && usedByUnselected.count(o->Id)) ++shared;
    if (shared > 0 && OnConfirm &&
        !Confirm(
            WithCount("%d kijelölt pont más (nem kijelölt) vonal, poligon, ív vagy kör pontja.", shared) +
            "\rTörlés esetén a töréspont kikerül a vonalakból / poligonokból, a rá épülő ívek / körök "
            "törlődnek. Folytatja?"))
        return false;

    TIdArray plain, identified;
    std::unordered_set<int32_t> listed;
    for (const TMapObject* o : selected)
        for (int32_t id : doc.ObjectPointIds(o)) {
            const TMapPoint* p = doc.FindPointById(id);
            if (!p || p->Selected || usedByUnselected.count(id) || !listed.insert(id).second) continue;
            (IsPlainVertexPoint(doc, p) ? plain : identified).push_back(id);
        }
    if (!identified.empty() && OnConfirm &&
        !Confirm(WithCount("A törlendő vonalak / poligonok %d (pontszámmal / pontkóddal rendelkező) "
                           "töréspontját más objektum nem használja.",
                           static_cast<int32_t>(identified.size())) +
                 "\rEzeket a pontokat is törli?"))
        identified.clear();

    doc.PushUndo(caption, false);
    doc.RemoveObjects(selected);

    TIdArray leftOver = plain;
    leftOver.insert(leftOver.end(), identified.begin(), identified.end());
    if (!leftOver.empty()) {
        std::unordered_set<int32_t> stillUsed;
        for (const auto& o : doc.Objects) {
            const TIdArray ids = doc.ObjectPointIds(o.get());
            stillUsed.insert(ids.begin(), ids.end());
        }
        TMapObjArray freed;
        for (int32_t id : leftOver)
            if (TMapPoint* p = doc.FindPointById(id); p && !stillUsed.count(id)) freed.push_back(p);
        doc.RemoveObjects(freed);
    }

    TMapObjArray degenerate;
    for (auto it = doc.Objects.rbegin(); it != doc.Objects.rend(); ++it) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(it->get());
        if (!poly || (poly->Kind != okPolygon && poly->Kind != okPolyline)) continue;
        size_t n = 0;
        for (const TIdArray& ring : poly->Rings) n += ring.size();
        if (n < (poly->IsPolygon() ? 3u : 2u)) degenerate.push_back(it->get());
    }
    doc.RemoveObjects(degenerate);
    doc.SetModified(true);
    NotifyDocChanged();
    NotifySelectionChanged();
    return true;
}

// The which-point menu comes with the move tools; until then a click on several points takes the
// snapped one.
bool TEditTools::OfferPointChoice(int32_t, int32_t) {
    return false;
}

// Merging a dropped point with a point it landed on comes with the move tools; until then the
// point stays where it was dropped.
void TEditTools::CompletePointDrop() {
    NotifyDocChanged();
}
