// TEditTools: moving objects to the active layer (tool 22), one clicked object or the selection.
#include "edit/uEditTools.h"

#include "model/uMapDoc.h"

#include <fmt/format.h>

#include <string>

// Moves objects to the map's active layer, with one rule deciding for both ways of working. That
// rule answers with a refusal text, and an empty text means the object may go. A click gathers the
// candidates under the mouse, lets the user choose when there are several, and moves the chosen
// one by its index in PickCandidates. The selection is handled in one pass that counts the moved
// and the refused objects.
bool TEditTools::CanMoveToActiveLayer(const TMapObject* obj, std::string& refusal) const {
    refusal.clear();
    const TLayerDef* active = ActiveMap ? ActiveMap->Template->LayerByNo(ActiveMap->ActiveLayer) : nullptr;
    if (!active)
        refusal = "Nincs aktív réteg.";
    else if (active->locked)
        refusal = "Az aktív réteg (\"" + active->name + "\") zárolt.";
    else if (obj->Layer == active->no)
        refusal = "Az objektum már az aktív rétegen van.";
    else if (const TLayerDef* from = ActiveMap->LayerOf(obj); from && from->locked)
        // A selection may keep an object of a locked layer; locked layers are never changed.
        refusal = "Az objektum rétege (\"" + from->name + "\") zárolt.";
    else if (!ActiveMap->LayerAcceptsObject(active, obj))
        refusal = fmt::format("{} nem tehető a(z) \"{}\" rétegre ({}).", ObjKindName(obj->GetKind()),
                              active->name, LayerGeomName(active->geometry));
    // The result is derived from the text, so the two cannot disagree.
    return refusal.empty();
}

void TEditTools::ActiveLayerClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    CollectCandidates(x, y, {ActiveMap});
    if (PickCandidates.empty()) {
        Prompt("Itt nincs objektum.");
        return;
    }
    // Without a chooser the first candidate is taken, even when there are several.
    if (PickCandidates.size() > 1 && OnChooseObject) {
        OnChooseObject("Melyik objektumot teszi az aktív rétegbe?", PickCandidates, false, x, y,
                       [this](int32_t index) { MoveCandidateToActiveLayer(index); });
        return;
    }
    MoveCandidateToActiveLayer(0);
}

void TEditTools::MoveCandidateToActiveLayer(int32_t index) {
    // PickCandidates may have changed while the question was open, so the index is checked against
    // the present list.
    if (!ActiveMap || index < 0 || index >= static_cast<int32_t>(PickCandidates.size())) return;
    TMapDoc& doc = *ActiveMap;
    TMapObject* obj = PickCandidates[static_cast<size_t>(index)];
    // The answer may come after the map changed: a candidate no longer in it is left alone.
    if (doc.IndexOf(obj) < 0) return;
    std::string refusal;
    if (!CanMoveToActiveLayer(obj, refusal)) {
        Prompt(refusal);
        return;
    }
    // Pushed after the check, so a refused object leaves no undo step behind.
    doc.PushUndo("Aktív rétegbe", false);
    doc.SetObjectLayer(obj, doc.ActiveLayer);
    doc.ClearSelection();
    obj->SetSelected(true);
    doc.SetModified(true);
    const TLayerDef* layer = doc.LayerOf(obj);
    Prompt(
        fmt::format("{} áthelyezve: {}.", ObjKindName(obj->GetKind()), layer ? layer->name : std::string()));
    NotifyDocChanged();
    NotifySelectionChanged();
}

void TEditTools::MoveSelectionToActiveLayer() {
    if (!ActiveMap) return;
    TMapDoc& doc = *ActiveMap;
    int32_t moved = 0, skipped = 0;
    std::string firstRefusal;
    for (TMapObject* obj : doc.SelectedObjects()) {
        std::string refusal;
        if (!CanMoveToActiveLayer(obj, refusal)) {
            // The first reason stands for the rest. With three moved and two refused the prompt
            // gives 3, then 2 with that one reason in brackets.
            if (skipped++ == 0) firstRefusal = refusal;
            continue;
        }
        // One step for the whole selection, pushed when the first object is about to move.
        if (moved++ == 0) doc.PushUndo("Aktív rétegbe", false);
        doc.SetObjectLayer(obj, doc.ActiveLayer);
    }
    std::string text = fmt::format("Aktív rétegbe: {} objektum áthelyezve", moved);
    if (skipped > 0) text += fmt::format(", {} kimaradt ({})", skipped, firstRefusal);
    Prompt(text + ". További objektumok kattintással.");
    // The prompt above has already told the user why nothing moved; the map is not marked
    // modified.
    if (moved == 0) return;
    doc.SetModified(true);
    NotifyDocChanged();
    NotifySelectionChanged();
}
