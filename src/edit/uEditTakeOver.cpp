// TEditTools: taking objects over from the other visible maps (tool 21), and the candidates under a
// click that the take-over shares with the copy, layer, split and merge tools.
#include "edit/uEditTools.h"

#include "edit/uTakeOver.h"
#include "exchange/uWktTable.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "model/uViewport.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

const char* const TakeOverCaption = "Átvétel";

// Gives 0 for objects that aren't TPolyEnt, so the difference of two such totals is 0 and no
// dropped segments are reported for them.
int32_t VertexTotal(const TMapObject* obj) {
    auto* p = dynamic_cast<const TPolyEnt*>(obj);
    return p ? p->VertexCount() : 0;
}

void SelectOnly(TMapDoc& doc, const TMapObjArray& objs) {
    doc.ClearSelection();
    for (TMapObject* o : objs) o->SetSelected(true);
}

} // namespace

// Fills PickCandidates and PickCandidateMaps in step: the same index gives an object and the map
// it lies in. Code that removes from one must treat the other alike. If one map has only an area
// hit and another has two near hits, just those two are returned.
void TEditTools::CollectCandidates(int32_t x, int32_t y, const TEditMapList& maps) {
    PickCandidates.clear();
    PickCandidateMaps.clear();
    // A near hit in any map wins over an area hit in another.
    std::vector<TEditObjList> areaHits(maps.size());
    for (size_t i = 0; i < maps.size(); ++i) {
        int32_t nearCount = 0;
        TEditObjList hits = HitCandidates(maps[i], x, y, nearCount);
        // HitCandidates puts the near hits first and gives their number in nearCount; from there
        // on the list holds area hits. The iterator stays valid because hits isn't changed before
        // its last use.
        const auto split = hits.begin() + nearCount;
        PickCandidates.insert(PickCandidates.end(), hits.begin(), split);
        PickCandidateMaps.insert(PickCandidateMaps.end(), static_cast<size_t>(nearCount), maps[i]);
        areaHits[i].assign(split, hits.end());
    }
    // Area hits are used only when no map had a near hit. They are added map by map in the order
    // of maps.
    if (!PickCandidates.empty()) return;
    for (size_t i = 0; i < maps.size(); ++i) {
        PickCandidates.insert(PickCandidates.end(), areaHits[i].begin(), areaHits[i].end());
        PickCandidateMaps.insert(PickCandidateMaps.end(), areaHits[i].size(), maps[i]);
    }
}

// The click position is kept for the layer question, which TakeOverCandidate may ask only after
// the object has been chosen.
void TEditTools::TakeOverClick(int32_t x, int32_t y) {
    TakeOverX = x;
    TakeOverY = y;
    CollectCandidates(x, y, OtherMaps);
    // Runs backwards, so that erasing an entry doesn't shift those still to be checked. Both lists
    // lose the same index.
    for (size_t i = PickCandidates.size(); i-- > 0;)
        if (PickCandidates[i]->GetKind() == okContour) {
            PickCandidates.erase(PickCandidates.begin() + static_cast<std::ptrdiff_t>(i));
            PickCandidateMaps.erase(PickCandidateMaps.begin() + static_cast<std::ptrdiff_t>(i));
        }
    if (PickCandidates.empty()) {
        Prompt("Itt nincs átvehető objektum (csak látható, nem aktív térképről lehet átvenni).");
        return;
    }
    if (PickCandidates.size() > 1 && OnChooseObject) {
        OnChooseObject("Melyik objektumot veszi át?", PickCandidates, false, x, y,
                       [this](int32_t index) { TakeOverCandidate(index); });
        return;
    }
    TakeOverCandidate(0);
}

// Tries the ways of taking an object over in a fixed order: an existing counterpart is only
// selected, then come the layer of the same name, the active layer as it is, the active layer with
// conversion, and last the other unlocked layers that accept the object. The first way that
// applies ends the search, even if it then fails.
void TEditTools::TakeOverCandidate(int32_t index) {
    if (!ActiveMap || index < 0 || index >= static_cast<int32_t>(PickCandidates.size())) return;
    TMapDoc& map = *ActiveMap;
    TMapObject* obj = PickCandidates[static_cast<size_t>(index)];
    TMapDoc& source = *PickCandidateMaps[static_cast<size_t>(index)];

    // Checked before any change, so taking the same object a second time makes neither a duplicate
    // nor an undo step.
    if (TMapObject* present = map.FindCounterpart(source, obj)) {
        map.ClearSelection();
        present->SetSelected(true);
        Prompt("Ez az objektum már megvan az aktív térképen (kijelölve).");
        NotifySelectionChanged();
        NotifyRedraw();
        return;
    }

    if (const TLayerDef* same = SameNamedLayer(map, source, obj)) {
        // A locked layer of the same name ends the attempt. The object isn't diverted to another
        // layer.
        if (same->locked) {
            Prompt("A cél réteg (\"" + same->name + "\") zárolt.");
            return;
        }
        map.PushUndo(TakeOverCaption, false);
        // The undo step is already open here, so a null copy has to be followed by RevertStep.
        TMapObject* copy = map.CopyObjectFrom(source, obj, {0, 0}, true, nullptr);
        if (!copy) {
            RevertStep();
            Prompt("Átvétel: az objektum nem vehető át (a nulla hosszú szakaszai nélkül elfajulna).");
            return;
        }
        SelectOnly(map, {copy});
        map.SetModified(true);
        // The copy may have fewer vertices than its source: 12 in the source and 10 in the copy
        // are reported as 2 zero-length segments left out.
        const int32_t dropped = VertexTotal(obj) - VertexTotal(copy);
        const std::string kind = ObjKindName(copy->GetKind());
        Prompt(dropped > 0 ? fmt::format("Átvéve: {} ({}), {} nulla hosszú szakasz nélkül.", kind, same->name,
                                         dropped)
                           : fmt::format("Átvéve: {} ({}).", kind, same->name));
        NotifyDocChanged();
        NotifySelectionChanged();
        return;
    }

    // The layer chooser returns an index into LayerChoices, so the object's own index has to be
    // remembered separately for TakeOverIntoLayer.
    TakeOverIndex = index;
    const TLayerDef* active = map.Template->LayerByNo(map.ActiveLayer);
    if (active && !active->locked && map.LayerAcceptsObject(active, obj)) {
        TakeOverIntoLayer(active->no);
        return;
    }
    // Reached only when the active layer doesn't take the object as it is. The conversion loses
    // the attributes, which the message says.
    if (active && !active->locked && ConvertibleLayer(active, obj)) {
        map.PushUndo(TakeOverCaption, false);
        TMapObjArray created;
        const int32_t n = TakeConverted(map, source, obj, active->no, &created, nullptr);
        if (n == 0) {
            RevertStep();
            Prompt("Átvétel: a vonallánc nem alakítható poligonná (legalább három töréspont és 0-nál nagyobb "
                   "terület kell).");
            return;
        }
        SelectOnly(map, created);
        map.SetModified(true);
        Prompt(obj->GetKind() == okPolygon
                   ? fmt::format("Átvéve: poligon {} zárt vonalláncként ({}; attribútumok nélkül).", n,
                                 active->name)
                   : fmt::format("Átvéve: vonallánc poligonként ({}; attribútumok nélkül).", active->name));
        NotifyDocChanged();
        NotifySelectionChanged();
        return;
    }

    LayerChoices.clear();
    // Only layers that accept the object unconverted are listed, each number once. A single match
    // is used without asking.
    for (const auto& l : map.Template->Layers)
        if (!l->locked && map.LayerAcceptsObject(l.get(), obj) &&
            std::find(LayerChoices.begin(), LayerChoices.end(), l->no) == LayerChoices.end())
            LayerChoices.push_back(l->no);
    if (LayerChoices.empty()) {
        Prompt(fmt::format("Átvétel: az aktív térképen nincs {} fogadó (nem zárolt) réteg.",
                           ObjKindName(obj->GetKind())));
    } else if (LayerChoices.size() == 1) {
        TakeOverIntoLayer(LayerChoices.front());
    } else if (OnChooseLayer) {
        OnChooseLayer("Az aktív réteg nem fogadja – melyik rétegre kerüljön?", LayerChoices, TakeOverX,
                      TakeOverY, [this](int32_t i) { TakeOverLayerChosen(i); });
    }
}

// An index outside the list is a cancelled choice. Nothing has been changed by then, so there is
// nothing to undo.
void TEditTools::TakeOverLayerChosen(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(LayerChoices.size()))
        TakeOverIntoLayer(LayerChoices[static_cast<size_t>(index)]);
}

// Called directly or from the chooser's callback, so the map, the remembered index and the layer
// are all checked here again. TakeOverIndex refers to PickCandidates, which must not be refilled
// between the question and the answer.
void TEditTools::TakeOverIntoLayer(int32_t layerNo) {
    if (!ActiveMap || TakeOverIndex < 0 || TakeOverIndex >= static_cast<int32_t>(PickCandidates.size()))
        return;
    TMapDoc& map = *ActiveMap;
    TMapObject* obj = PickCandidates[static_cast<size_t>(TakeOverIndex)];
    TMapDoc& source = *PickCandidateMaps[static_cast<size_t>(TakeOverIndex)];
    const TLayerDef* layer = map.Template->LayerByNo(layerNo);
    if (!layer || layer->locked || !map.LayerAcceptsObject(layer, obj)) return;

    TMapObject* copy = nullptr;
    const TObjKind kind = obj->GetKind();
    // Texts, symbols and rasters are copied as objects and then moved to the layer. Other kinds go
    // through their WKT geometry.
    if (kind == okText || kind == okSymbol || kind == okRaster) {
        map.PushUndo(TakeOverCaption, false);
        copy = map.CopyObjectFrom(source, obj, {0, 0}, false, nullptr);
        if (copy) map.SetObjectLayer(copy, layerNo);
    } else {
        TWktGeomArray geoms;
        std::string error;
        // Done before PushUndo, so this failure can return without reverting anything.
        if (!TakeOverGeometry(source, obj, geoms, error)) {
            Prompt("Átvétel: az objektum geometriája nem vehető át (" + error + ").");
            return;
        }
        map.PushUndo(TakeOverCaption, false);
        const TMapObjArray made =
            PasteWktGeometries(map, geoms, layerNo, layerNo, layerNo, layerNo, nullptr, &source, nullptr);
        if (!made.empty()) copy = made.front();
    }
    if (!copy) {
        RevertStep();
        Prompt("Átvétel: az objektum nem vehető át.");
        return;
    }
    SelectOnly(map, {copy});
    map.SetModified(true);
    const std::string what = ObjKindName(copy->GetKind());
    Prompt(
        copy->GetKind() == okPoint
            ? fmt::format("Átvéve: {} ({}; más sablonú térképről, a megfeleltethető adataival).", what,
                          layer->name)
            : fmt::format("Átvéve: {} ({}; más sablonú térképről, attribútumok nélkül).", what, layer->name));
    NotifyDocChanged();
    NotifySelectionChanged();
}

// Takes over everything the dragged frame catches, as one undo step. Dragging to the right, from x
// 100 to 300, takes only objects wholly inside; dragging to the left also takes those the frame
// merely touches.
void TEditTools::TakeOverFrame(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!ActiveMap) return;
    TMapDoc& map = *ActiveMap;
    // The corners are in ring order and converted one by one, so the frame remains a proper
    // quadrilateral when the view is rotated.
    const TPtArray frame = {Viewport->ScreenToMap(x1, y1), Viewport->ScreenToMap(x2, y1),
                            Viewport->ScreenToMap(x2, y2), Viewport->ScreenToMap(x1, y2)};
    // In a rotated view this box is larger than the frame itself. It serves for the quick tests,
    // and the frame's own shape decides below.
    const TBBox frameBox = BoxOfPoints(frame);
    const bool window = x2 >= x1;
    const bool rotated = Viewport->Rotation != 0;

    TMapObjArray objects;
    std::vector<TMapDoc*> maps;
    for (TMapDoc* other : OtherMaps) {
        if (!other || other == &map) continue;
        // The view index gives the objects whose boxes meet the frame's, in list order.
        TMapObjArray near;
        other->ObjectsInBox(frameBox, near);
        for (TMapObject* obj : near) {
            const TObjKind kind = obj->GetKind();
            if (kind == okContour || (SkipRasters && kind == okRaster)) continue;
            // An object without a layer definition isn't skipped; only a layer known to be hidden
            // excludes it.
            if (const TLayerDef* l = other->LayerOf(obj); l && !l->visible) continue;
            const TBBox box = other->ObjectBounds(obj);
            if (BoxIsEmpty(box)) continue;
            // For a window in an unrotated view the box test is enough. When the view is rotated,
            // or when touching counts, the object is also tested against the frame.
            const bool inside =
                window ? BoxContainsBox(frameBox, box) && (!rotated || InsideFrame(obj, frame, box, other))
                       : BoxesIntersect(frameBox, box) && TouchesFrame(obj, frame, box, other);
            if (!inside) continue;
            // The two lists grow together, so that each object is passed on with the map it came
            // from.
            objects.push_back(obj);
            maps.push_back(other);
        }
    }
    if (objects.empty()) {
        Prompt("Az ablakban nincs átvehető objektum (csak látható, nem aktív térképről lehet átvenni).");
        return;
    }
    map.PushUndo(TakeOverCaption, false);
    TTakeCounts counts;
    TMapObjArray created;
    TakeOverObjects(counts, map, objects, maps, map.ActiveLayer, created);
    if (counts.Taken > 0) {
        SelectOnly(map, created);
        map.SetModified(true);
    } else {
        // If everything was already present or skipped, the undo step is taken back and the
        // selection stays as it was.
        RevertStep();
    }
    // The parts with a zero count are left out. With 5 taken, 2 of them converted, and 1 present,
    // the text gives 5, then 2 in brackets, then 1.
    std::string text = fmt::format("Átvétel: {} objektum átvéve", counts.Taken);
    if (counts.Converted > 0) text += fmt::format(" ({} átalakítva)", counts.Converted);
    if (counts.Present > 0) text += fmt::format(", {} már megvolt", counts.Present);
    if (counts.Skipped > 0) text += fmt::format(", {} kimaradt (az aktív réteg nem fogadja)", counts.Skipped);
    Prompt(text + ".");
    if (counts.Taken > 0) {
        NotifyDocChanged();
        NotifySelectionChanged();
    }
}
