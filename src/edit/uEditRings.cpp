// TEditTools: adding holes to polygons (tool 37) and removing them (tool 38).
#include "edit/uEditTools.h"

#include "edit/uModify.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"

#include <fmt/format.h>

namespace {
// Drops entries that are not polygons. RemoveInnerRingFrom compares the sizes to find out whether
// any were dropped.
std::vector<TPolyEnt*> AsPolygons(const TEditObjList& list) {
    std::vector<TPolyEnt*> out;
    for (TMapObject* o : list)
        if (auto* p = dynamic_cast<TPolyEnt*>(o); p && p->IsPolygon()) out.push_back(p);
    return out;
}
} // namespace

// An object without a layer definition counts as editable.
bool TEditTools::IsEditablePolygon(const TMapDoc& map, const TMapObject* obj) const {
    const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    if (!poly || !poly->IsPolygon()) return false;
    const TLayerDef* layer = map.LayerOf(obj);
    return !layer || (layer->visible && !layer->locked);
}

// Checks the drawn vertices and offers the polygons that can take them as a hole. Each failure
// leaves Vertices as they are, apart from a dropped closing point, so the user can correct the
// ring and try again.
void TEditTools::FinishInnerRing() {
    if (!ActiveMap) return;
    // A last vertex placed on the first one would give the ring an edge of zero length, so it is
    // dropped. Four clicks ending on the start become a triangle.
    if (Vertices.size() > 1 &&
        PtDist({Vertices.back().X, Vertices.back().Y}, {Vertices.front().X, Vertices.front().Y}) < 1e-6)
        Vertices.pop_back();
    if (Vertices.size() < 3) {
        Prompt("A belső gyűrűhöz legalább 3 töréspont kell.");
        return;
    }
    TPtArray ring;
    for (const TVertex& v : Vertices) ring.push_back({v.X, v.Y});
    if (!RingIsSimple(ring)) {
        Prompt("A belső gyűrű önmetsző vagy elfajuló – javítsa (Backspace: az utolsó töréspont törlése) vagy "
               "Esc.");
        return;
    }
    // A polygon holding the ring holds its box: the view index gives the few worth testing.
    TMapObjArray near;
    ActiveMap->ObjectsInBox(BoxOfPoints(ring), near);
    TEditObjList candidates;
    bool anySelected = false;
    for (TMapObject* o : near)
        if (IsEditablePolygon(*ActiveMap, o) &&
            RingInsidePolygon(*ActiveMap, static_cast<TPolyEnt*>(o), ring)) {
            candidates.push_back(o);
            anySelected = anySelected || o->Selected;
        }
    // If some of the enclosing polygons are selected, the others are dropped; with none selected
    // all remain on offer.
    if (anySelected) std::erase_if(candidates, [](const TMapObject* o) { return !o->Selected; });

    TEditObjList valid;
    std::string firstReason;
    // Polygons that refuse the ring are left out quietly. The first reason is kept for the case
    // where none accepts it.
    for (TMapObject* o : candidates) {
        std::string reason;
        if (ValidateInnerRing(*ActiveMap, static_cast<TPolyEnt*>(o), ring, reason))
            valid.push_back(o);
        else if (firstReason.empty())
            firstReason = reason;
    }
    if (valid.empty()) {
        Prompt(candidates.empty()
                   ? "A belső gyűrű nincs (nem zárolt rétegen lévő) poligon belsejében – javítsa "
                     "(Backspace) vagy Esc."
                   : "Nem hozható létre: " + firstReason + " – javítsa (Backspace) vagy Esc.");
        return;
    }
    // The callback reads Vertices again and does not carry the ring along, so they must stay in
    // place until the choice is made.
    ChooseItemsThen("Belső gyűrű hozzáadása:", valid, MouseX, MouseY,
                    [this](const TEditObjList& chosen) { AddInnerRingTo(chosen); });
}

void TEditTools::AddInnerRingTo(const TEditObjList& list) {
    if (ChoiceCancelled(list, "Belső gyűrű hozzáadása: mégsem (a töréspontok megmaradtak; Enter: újra, Esc: "
                              "elvetés)."))
        return;
    if (!ActiveMap || Vertices.size() < 3) return;
    TMapDoc& doc = *ActiveMap;
    // The answer may come after the map changed: only polygons that still take the ring get it.
    TPtArray ring;
    for (const TVertex& v : Vertices) ring.push_back({v.X, v.Y});
    std::vector<TPolyEnt*> polygons;
    std::string reason;
    // One reason string serves the whole loop, so the message below shows what the last validation
    // put there.
    for (TPolyEnt* p : AsPolygons(list))
        if (doc.IndexOf(p) >= 0 && IsEditablePolygon(doc, p) && ValidateInnerRing(doc, p, ring, reason))
            polygons.push_back(p);
    if (polygons.empty()) {
        Prompt("Nem hozható létre: " + reason + " – javítsa (Backspace) vagy Esc.");
        return;
    }
    // The undo step comes before VertexPointId, so that points made for the ring belong to the
    // same step.
    doc.PushUndo("Belső gyűrű hozzáadása", false);
    TIdArray ids;
    {
        // The inner block ends the scope object's life right after the points are made, before the
        // polygons are changed.
        const TPointNoIndexScope numbers(doc);
        // The ids are made once, with the first polygon's layer, and given to every chosen
        // polygon, so their holes share the same points.
        for (const TVertex& v : Vertices) ids.push_back(VertexPointId(v, polygons.front()->Layer));
    }
    doc.ClearSelection();
    for (TPolyEnt* p : polygons) {
        AddRingToPolygon(doc, p, ids);
        doc.ObjectGeometryChanged(p);
        p->SetSelected(true);
    }
    doc.SetModified(true);
    // The drawn ring is discarded only now that it has been added.
    Vertices.clear();
    Prompt(fmt::format("Belső gyűrű hozzáadva {} poligonhoz.", polygons.size()));
    NotifyDocChanged();
    NotifySelectionChanged();
}

void TEditTools::RemoveInnerRingClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    // Kept in a member because the choice may be answered later; RemoveInnerRingFrom uses it to
    // find the ring again.
    RingClickPoint = Viewport->ScreenToMap(x, y);
    TMapObjArray near;
    ActiveMap->ObjectsInBox(BoxOfPoints({RingClickPoint}), near);
    TEditObjList candidates;
    // Ring 0 is the outer boundary, so only an index above 0 means that the click fell into a
    // hole.
    for (TMapObject* o : near)
        if (IsEditablePolygon(*ActiveMap, o) &&
            InnerRingAt(*ActiveMap, static_cast<TPolyEnt*>(o), RingClickPoint) > 0)
            candidates.push_back(o);
    if (candidates.empty()) {
        Prompt("Itt nincs (nem zárolt rétegen lévő) poligon belső gyűrűje – a lyuk belsejébe kattintson.");
        return;
    }
    ChooseItemsThen("Belső gyűrű eltávolítása:", candidates, x, y,
                    [this](const TEditObjList& chosen) { RemoveInnerRingFrom(chosen); });
}

// Works all or nothing: if one listed object is not an editable polygon of this map, or has no
// hole at the clicked point any more, nothing is removed.
void TEditTools::RemoveInnerRingFrom(const TEditObjList& list) {
    if (ChoiceCancelled(list, "Belső gyűrű eltávolítása: mégsem.")) return;
    if (!ActiveMap) return;
    TMapDoc& doc = *ActiveMap;
    const std::vector<TPolyEnt*> polygons = AsPolygons(list);
    if (polygons.size() != list.size()) return;
    std::vector<int32_t> rings;
    for (TPolyEnt* p : polygons) {
        if (doc.IndexOf(p) < 0 || !IsEditablePolygon(doc, p)) return;
        rings.push_back(InnerRingAt(doc, p, RingClickPoint));
        if (rings.back() < 1) return;
    }
    // Worked out while the rings still exist, and for all polygons together, so a point shared by
    // the removed holes can be judged as a whole.
    TIdArray freed = PointsFreedByRings(doc, polygons, rings);
    // Answering no empties the list: the rings still go but their points stay. The question comes
    // before the undo step and the first change.
    if (!freed.empty() &&
        !Confirm(fmt::format("A belső gyűrű {} töréspontját más objektum nem használja.", freed.size()) +
                 "\rEzeket a pontokat is törli?"))
        freed.clear();
    doc.PushUndo("Belső gyűrű eltávolítása", false);
    for (size_t i = 0; i < polygons.size(); ++i) {
        DeleteRing(polygons[i], rings[i]);
        doc.ObjectGeometryChanged(polygons[i]);
    }
    // Has to follow the ring removal, because until then the rings still use these points.
    const int32_t deleted = doc.RemovePointsIfUnused(freed);
    doc.SetModified(true);
    Prompt(freed.empty() ? fmt::format("Belső gyűrű eltávolítva {} poligonból.", polygons.size())
                         : fmt::format("Belső gyűrű eltávolítva {} poligonból, {} töréspont törölve.",
                                       polygons.size(), deleted));
    NotifyDocChanged();
}
