// TEditTools: joining, exploding, converting and reversing lines, cutting and merging polygons
// (tools 27-30, 56, 57, 75). Objects travel between the steps by id and are checked again at each.
#include "edit/uEditTools.h"

#include "edit/uBatchEdit.h"
#include "edit/uModify.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "parcel/uAreaDivide.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// For these tools a click only toggles the selection, and the work starts when SplitMergeSelected
// passes the whole selection on. The other tools run at once on the clicked object.
bool IsJoinTool(int32_t tool) {
    return tool == 27 || tool == 56 || tool == 57;
}

std::string NothingHerePrompt(int32_t tool) {
    switch (tool) {
    case 27:
        return "Itt nincs (nem zárolt rétegen lévő) vonal / vonallánc.";
    case 30:
    case 57:
        return "Itt nincs (nem zárolt rétegen lévő) poligon.";
    case 56:
        return "Itt nincs (nem zárolt rétegen lévő) vonallánc / poligon.";
    default:
        return "Itt nincs (nem zárolt rétegen lévő) vonallánc.";
    }
}

std::string NothingSelectedPrompt(int32_t tool) {
    switch (tool) {
    case 27:
        return "Nincs kijelölt vonal / vonallánc (nem zárolt rétegen).";
    case 30:
        return "Nincs kijelölt poligon (nem zárolt rétegen). Poligon: kattintással.";
    case 56:
        return "Nincs kijelölt vonallánc / poligon (nem zárolt rétegen). Kijelölés: kattintással.";
    case 57:
        return "Nincs kijelölt poligon (nem zárolt rétegen). Poligonok: kattintással.";
    default:
        return "Nincs kijelölt vonallánc (nem zárolt rétegen). Vonallánc: kattintással.";
    }
}

// The geometries of the layer a converted object may stay on: 29 makes polygons, 30 polylines.
bool AcceptsConverted(int32_t tool, const TLayerDef* layer) {
    // A null layer is refused, so an object whose layer can't be found leads to the layer question
    // in SplitMergePrepare.
    return layer && (layer->geometry == lgAny || layer->geometry == (tool == 29 ? lgPolygon : lgLine));
}

// Keeps the order of first appearance. That order matters, because entry 0 of LayerChoices is
// taken when the host offers no layer chooser.
void AddOnce(std::vector<int32_t>& list, int32_t v) {
    if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

std::string LayerNameOf(const TMapDoc& doc, int32_t layerNo) {
    const TLayerDef* l = doc.Template->LayerByNo(layerNo);
    return l ? l->name : std::string();
}

} // namespace

void TEditTools::SplitMergeSelected() {
    if (!ActiveMap) return;
    const TMapObjArray selected = ActiveMap->SelectedObjects();
    SplitMergePrepare(TEditObjList(selected.begin(), selected.end()), MouseX, MouseY);
}

// The common gate of these tools, applied on click, in SplitMergePrepare, in MergeChooseKeeper and
// again in SplitMergeRun. The answer depends on the current Tool. An object without a layer
// definition is refused like one on a locked layer. The casts to TPolyEnt in SplitMergeRun rely on
// the kinds let through here.
bool TEditTools::SplitMergeSuitable(const TMapObject* obj) const {
    if (!ActiveMap || !obj) return false;
    const TLayerDef* layer = ActiveMap->LayerOf(obj);
    if (!layer || layer->locked) return false;
    const TObjKind kind = obj->GetKind();
    switch (Tool) {
    case 27:
    case 29:
    case 75:
        return kind == okPolyline;
    case 28:
        // A polyline of two vertices is already a single segment, so there is nothing to explode.
        return kind == okPolyline && static_cast<const TPolyEnt*>(obj)->VertexCount() > 2;
    case 30:
    case 57:
        return kind == okPolygon;
    case 56:
        return kind == okPolyline || kind == okPolygon;
    default:
        return false;
    }
}

void TEditTools::SplitMergeClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    CollectCandidates(x, y, {ActiveMap});
    std::erase_if(PickCandidates, [this](const TMapObject* o) { return !SplitMergeSuitable(o); });
    // The filter above shortens only PickCandidates. The parallel map list is rebuilt to the same
    // length, which is correct because the candidates were collected from the active map alone.
    PickCandidateMaps.assign(PickCandidates.size(), ActiveMap);
    if (PickCandidates.empty()) {
        Prompt(NothingHerePrompt(Tool));
        return;
    }
    // When the host offers no chooser, the first candidate is taken without asking.
    if (PickCandidates.size() > 1 && OnChooseObject) {
        OnChooseObject("Melyik objektum?", PickCandidates, false, x, y,
                       [this](int32_t index) { SplitMergeCandidateChosen(index); });
        return;
    }
    SplitMergeCandidateChosen(0);
}

// Reached directly with index 0 or from the host's chooser. An index outside the list, such as a
// cancelled choice, changes nothing.
void TEditTools::SplitMergeCandidateChosen(int32_t index) {
    if (!ActiveMap || index < 0 || index >= static_cast<int32_t>(PickCandidates.size())) return;
    TMapObject* obj = PickCandidates[static_cast<size_t>(index)];
    if (!IsJoinTool(Tool)) {
        SplitMergePrepare({obj}, MouseX, MouseY);
        return;
    }
    // A second click on the same object takes it out of the selection again.
    obj->SetSelected(!obj->Selected);
    const int32_t n = ActiveMap->SelectedCount();
    Prompt(Tool == 56 ? fmt::format("Szétvágáshoz kijelölve: {} objektum. Szétvágás: Enter / jobb gomb.", n)
                      : fmt::format("Egyesítéshez kijelölve: {} objektum. Egyesítés: Enter / jobb gomb.", n));
    NotifySelectionChanged();
    NotifyRedraw();
}

// Filters the objects, stores their ids and settles the target layer without opening an undo step.
// Tools 27 and 57 first try the operation out, so that the user isn't asked about layers for
// something that can't be done. The path then leads to SplitMergeRun, for tool 57 by way of
// MergeChooseKeeper. A layer number of -1 means that no layer was chosen.
void TEditTools::SplitMergePrepare(const TEditObjList& objects, int32_t x, int32_t y) {
    SplitMergeIds.clear();
    LayerChoices.clear();
    if (!ActiveMap) return;
    TMapDoc& map = *ActiveMap;
    TMapObjArray kept;
    for (TMapObject* o : objects)
        if (SplitMergeSuitable(o)) kept.push_back(o);
    if (kept.empty()) {
        Prompt(NothingSelectedPrompt(Tool));
        return;
    }
    // Ids are stored instead of pointers because the choosers answer through callbacks, and an
    // object may be gone by then. SplitMergeRun looks each one up again.
    for (const TMapObject* o : kept) SplitMergeIds.push_back(o->Id);

    std::string question;
    if (Tool == 27) {
        TIdArray chain;
        std::string error;
        // A trial run: only whether the chain is empty matters here. SplitMergeRun does the real
        // join from the objects themselves.
        map.JoinLines(chain, kept, error);
        if (chain.empty()) {
            SplitMergeIds.clear();
            Prompt("Az egyesítés nem végezhető el: " + error);
            return;
        }
        for (const TMapObject* o : kept) AddOnce(LayerChoices, o->Layer);
        if (LayerChoices.size() > 1)
            question = "A vonalak eltérő rétegen vannak – melyikre kerüljön a vonallánc?";
    } else if (Tool == 29 || Tool == 30) {
        // One object whose own layer can't take the result is enough to raise the question. The
        // answer is used only for such objects; the others stay on their layers.
        const bool ask = std::any_of(kept.begin(), kept.end(), [&](const TMapObject* o) {
            return !AcceptsConverted(Tool, map.LayerOf(o));
        });
        // The active layer goes in first, so it heads the list offered and is the default without
        // a chooser. AddOnce keeps it from being listed a second time in the loop below.
        const TLayerDef* active = map.Template->LayerByNo(map.ActiveLayer);
        if (active && !active->locked && AcceptsConverted(Tool, active)) LayerChoices.push_back(active->no);
        for (const auto& l : map.Template->Layers)
            if (!l->locked && AcceptsConverted(Tool, l.get())) AddOnce(LayerChoices, l->no);
        if (LayerChoices.empty()) {
            SplitMergeIds.clear();
            Prompt("Nincs alkalmas (nem zárolt) réteg.");
            return;
        }
        if (ask)
            question = Tool == 29 ? "A vonallánc rétege nem fogad poligont – melyik rétegre kerüljön?"
                                  : "A poligon rétege nem fogad vonalláncot – melyik rétegre kerüljön?";
    } else if (Tool == 56) {
        // Only the cutting polylines are required. Missing polygons are no error, because
        // SplitMergeRun then takes them from the whole map.
        if (std::none_of(kept.begin(), kept.end(),
                         [](const TMapObject* o) { return o->GetKind() == okPolyline; })) {
            SplitMergeIds.clear();
            Prompt("Poligonok szétvágása: nincs kijelölt vágó vonallánc. Vonallánc: kattintással.");
            return;
        }
    } else if (Tool == 57) {
        TDivPiece union_;
        std::string error;
        // A trial union, of which only success or failure is used. The merged shape is made again
        // in SplitMergeRun.
        if (!UnionPolygonPieces(map, kept, union_, error)) {
            SplitMergeIds.clear();
            Prompt("Az egyesítés nem végezhető el: " + error + ".");
            return;
        }
        for (const TMapObject* o : kept) AddOnce(LayerChoices, o->Layer);
        if (LayerChoices.size() > 1)
            question = "A poligonok eltérő rétegen vannak – melyikre kerüljön az egyesített poligon?";
    }

    if (!question.empty()) {
        if (OnChooseLayer)
            OnChooseLayer(question, LayerChoices, x, y,
                          [this](int32_t index) { SplitMergeLayerChosen(index); });
        else
            SplitMergeLayerChosen(0);
    } else if (Tool == 57) {
        MergeChooseKeeper(-1);
    } else {
        SplitMergeRun(-1);
    }
}

// An index outside the list means cancelled. The ids are dropped so that no later step can pick up
// the abandoned operation.
void TEditTools::SplitMergeLayerChosen(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(LayerChoices.size())) {
        Prompt(EditToolName(Tool) + ": megszakítva.");
        SplitMergeIds.clear();
        return;
    }
    const int32_t layer = LayerChoices[static_cast<size_t>(index)];
    if (Tool == 57)
        MergeChooseKeeper(layer);
    else
        SplitMergeRun(layer);
}

// Decides which polygon's data survive the merge. The default is the largest candidate, and the
// user is asked only when there are several candidates and their data differ. PickCandidates is
// refilled here because the chooser's index refers to it.
void TEditTools::MergeChooseKeeper(int32_t layerNo) {
    MergeLayer = layerNo;
    MergeKeepId = 0;
    PickCandidates.clear();
    if (!ActiveMap) return;
    TMapDoc& map = *ActiveMap;
    double bestArea = 0;
    for (int32_t id : SplitMergeIds) {
        TMapObject* o = map.FindById(id);
        // After a layer choice only polygons already on that layer may be kept. With -1 they all
        // qualify.
        if (!o || !SplitMergeSuitable(o) || (layerNo >= 0 && o->Layer != layerNo)) continue;
        PickCandidates.push_back(o);
        const double area = map.ObjectArea(o);
        // The strict comparison leaves the earlier polygon in place on a tie: with areas 120, 300
        // and 300 the second one is kept.
        if (MergeKeepId == 0 || area > bestArea) {
            MergeKeepId = id;
            bestArea = area;
        }
    }
    PickCandidateMaps.assign(PickCandidates.size(), ActiveMap);
    const TMapObjArray candidates(PickCandidates.begin(), PickCandidates.end());
    if (PickCandidates.size() > 1 && PolygonDataDiffer(map, candidates) && OnChooseObject) {
        OnChooseObject("A poligonok adatai eltérnek – melyik poligon adatai maradjanak meg?", PickCandidates,
                       false, MouseX, MouseY, [this](int32_t index) { MergeKeeperChosen(index); });
        return;
    }
    SplitMergeRun(layerNo);
}

// The callback carries only an index, so the layer chosen before is taken from MergeLayer.
void TEditTools::MergeKeeperChosen(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(PickCandidates.size())) {
        Prompt(EditToolName(Tool) + ": megszakítva.");
        SplitMergeIds.clear();
        return;
    }
    MergeKeepId = PickCandidates[static_cast<size_t>(index)]->Id;
    SplitMergeRun(MergeLayer);
}

// Carries out the prepared operation as one undo step. It resolves the ids again, runs the tool's
// case, and either takes the step back when there is no result or selects what was made and
// reports the counts.
void TEditTools::SplitMergeRun(int32_t layerNo) {
    if (!ActiveMap) return;
    TMapDoc& map = *ActiveMap;
    TMapObjArray objs;
    for (int32_t id : SplitMergeIds)
        if (TMapObject* o = map.FindById(id); o && SplitMergeSuitable(o)) objs.push_back(o);
    // Cleared before the work, so a second answer from the same chooser finds no objects and
    // returns at the next check.
    SplitMergeIds.clear();
    if (objs.empty()) return;

    // Read before anything is created: the selection loop below recognises new objects by an id at
    // or above this value.
    const int32_t firstNewId = map.NextId;
    int32_t processed = 0, results = 0, skipped = 0;
    std::string error;
    TIdArray resultIds;
    const std::string name = EditToolName(Tool);
    // The cases change the map directly, so the undo step has to be pushed before them. RevertStep
    // takes it back if nothing comes of it.
    map.PushUndo(name, false);

    switch (Tool) {
    case 27: {
        // No layer was chosen only when all objects shared one, so the first object's layer stands
        // for them all.
        if (layerNo < 0) layerNo = objs.front()->Layer;
        // The base is the first object on the target layer. If none is left there, the first
        // object of the list serves.
        const TMapObject* base = objs.front();
        for (const TMapObject* o : objs)
            if (o->Layer == layerNo) {
                base = o;
                break;
            }
        if (map.JoinLinesToPolyline(objs, base, layerNo, error)) {
            processed = static_cast<int32_t>(objs.size());
            results = 1;
        }
        break;
    }
    case 28:
        for (TMapObject* o : objs) {
            results += map.SplitIntoSegments(static_cast<TPolyEnt*>(o));
            ++processed;
        }
        break;
    case 29:
    case 30:
        for (TMapObject* o : objs) {
            // The chosen layer applies only where the object's own layer can't take the result.
            // With layer 5 chosen, a polyline on a layer of any geometry stays there, while one on
            // a line layer moves to 5.
            const int32_t target = layerNo < 0 || AcceptsConverted(Tool, map.LayerOf(o)) ? o->Layer : layerNo;
            auto* poly = static_cast<TPolyEnt*>(o);
            if (Tool == 29) {
                if (map.PolylineToPolygon(poly, target))
                    ++results;
                else
                    ++skipped;
            } else {
                results += map.PolygonToPolylines(poly, target);
            }
            ++processed;
        }
        break;
    case 56: {
        TMapObjArray lines, polygons;
        for (TMapObject* o : objs) (o->GetKind() == okPolyline ? lines : polygons).push_back(o);
        // With no polygon selected, every polygon on a visible, unlocked layer is offered for
        // cutting. Visibility is tested here because the user didn't point at these polygons.
        if (polygons.empty())
            for (const auto& o : map.Objects) {
                const TLayerDef* l = map.LayerOf(o.get());
                if (o->GetKind() == okPolygon && l && l->visible && !l->locked) polygons.push_back(o.get());
            }
        TSplitCounts counts;
        CutPolygonsByPolylines(resultIds, map, polygons, lines, counts);
        processed = counts.Cut;
        results = counts.Made;
        if (results == 0) error = "a vonalláncok egyetlen poligont sem vágnak ketté";
        break;
    }
    case 57: {
        // Falls back to the first polygon if the chosen one can no longer be found among the
        // objects.
        TMapObject* kept = objs.front();
        for (TMapObject* o : objs)
            if (o->Id == MergeKeepId) kept = o;
        if (layerNo < 0) layerNo = kept->Layer;
        processed = static_cast<int32_t>(objs.size());
        if (MergePolygons(map, objs, kept, layerNo, error)) {
            results = 1;
            // The kept polygon has an id from before this step, so the test for new ids would miss
            // it when the result is selected.
            resultIds.push_back(kept->Id);
        }
        break;
    }
    case 75:
        processed = results = SetRingOrientation(map, objs, 1);
        // Reversing creates no new objects, so the ids are listed to keep the lines selected.
        for (const TMapObject* o : objs) resultIds.push_back(o->Id);
        break;
    default:
        break;
    }

    // Without a result the undo step is taken back, so a failed attempt leaves no entry. A case
    // that gave no error text gets the general reason about too few distinct vertices.
    if (results == 0) {
        RevertStep();
        NotifyRedraw();
        Prompt(name + " nem végezhető el: " +
               (error.empty() ? "háromnál kevesebb különböző töréspont" : error) + ".");
        return;
    }
    map.ClearSelection();
    for (const auto& o : map.Objects) {
        const TObjKind kind = o->GetKind();
        // New objects of other kinds are left unselected, unless their ids are in resultIds.
        const bool made = (kind == okPolyline || kind == okPolygon) && o->Id >= firstNewId;
        if (made || std::find(resultIds.begin(), resultIds.end(), o->Id) != resultIds.end())
            o->SetSelected(true);
    }
    std::string text;
    switch (Tool) {
    case 27:
        text =
            fmt::format("{} objektum egyesítve egy vonalláncba ({}).", processed, LayerNameOf(map, layerNo));
        break;
    case 28:
        text = fmt::format("{} vonallánc szétvetve: {} vonal.", processed, results);
        break;
    case 29:
        text = fmt::format("{} poligon készült.", results);
        break;
    case 30:
        text = fmt::format("{} poligonból {} vonallánc készült.", processed, results);
        break;
    case 56:
        text = fmt::format("{} poligon szétvágva, {} új poligon.", processed, results);
        break;
    case 57:
        text = fmt::format("{} poligon egyesítve ({}).", processed, LayerNameOf(map, layerNo));
        break;
    default:
        text = fmt::format("{} vonallánc megfordítva.", processed);
        break;
    }
    // Only tool 29 counts skipped objects. Of three polylines with one refused, the text reports
    // two polygons made and one polyline left out.
    if (skipped > 0) text += fmt::format(" {} vonallánc kimaradt (háromnál kevesebb töréspont).", skipped);
    Prompt(text);
    NotifyDocChanged();
    NotifySelectionChanged();
}
