// TEditTools: the selection phases of the dialog commands. A click toggles one suitable object,
// Enter (or the right button, or a double click) hands the suitable part of the selection to the
// command's callback; the stair, opening and transformation tools relay their clicks to the host.
#include "construct/uPolyOrtho.h"
#include "edit/uEditTools.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"
#include "surface/uTin.h"

#include <algorithm>

namespace {
// Accepts null. Both the kind and the type are checked, so callers may cast the object to
// TPolyEnt.
bool IsPolygon(const TMapObject* obj) {
    return obj && obj->GetKind() == okPolygon && dynamic_cast<const TPolyEnt*>(obj);
}
// True for open polylines as well as polygons; use IsPolygon where the shape must be closed.
bool IsPoly(const TMapObject* obj) {
    return dynamic_cast<const TPolyEnt*>(obj) != nullptr;
}
bool IsArc(const TMapObject* obj) {
    return dynamic_cast<const TArcEnt*>(obj) != nullptr;
}
// The kinds the batch edit dialog has a page for.
bool IsBatchEditable(const TMapObject* obj) {
    switch (obj->GetKind()) {
    case okPoint:
    case okText:
    case okSymbol:
    case okPolyline:
    case okPolygon:
    case okArc:
    case okCircle:
        return true;
    default:
        return false;
    }
}
// Stricter than the layer check of the ring tools: an object without a layer definition, or a map
// without a template, gives false. Visibility is not considered.
bool OnUnlockedLayer(const TMapDoc& map, const TMapObject* obj) {
    const TLayerDef* layer = map.Template ? map.Template->LayerByNo(obj->Layer) : nullptr;
    return layer && !layer->locked;
}

// The texts must match what SelectionToolClick accepts for each tool. Tools 39, 40 and 55 share
// the default text.
std::string NothingHere(int32_t tool) {
    switch (tool) {
    case 45:
        return "Itt nincs pont, vonal vagy poligon.";
    case 63:
        return "Itt nincs vonallánc vagy poligon.";
    case 74:
    case 77:
        return "Itt nincs poligon.";
    case 78:
        return "Itt nincs épület.";
    case 60:
        return "Itt nincs objektum.";
    default:
        return "Itt nincs pont, vonallánc vagy poligon.";
    }
}
} // namespace

bool IsUnlockedLayerPolygon(const TMapDoc& map, const TMapObject* obj) {
    return IsPolygon(obj) && OnUnlockedLayer(map, obj);
}

// Tool 35 takes whatever IsSquarable accepts, open polylines included; the other tools need a
// polygon. Clicking and opening both use this test, so they agree on what is suitable.
bool FitsPolygonTool(const TMapDoc& map, const TMapObject* obj, int32_t tool) {
    if (tool == 35) return obj && IsSquarable(obj) && OnUnlockedLayer(map, obj);
    return IsUnlockedLayerPolygon(map, obj);
}

bool IsPointOrPoly(const TMapObject* obj) {
    return dynamic_cast<const TMapPoint*>(obj) || IsPoly(obj);
}

bool IsPointPolyOrArc(const TMapObject* obj) {
    return IsPointOrPoly(obj) || IsArc(obj);
}

// Open polylines are let in because a stair may have a dividing line beside its outline. Of the
// arcs only full circles pass. StairOpen checks that a closed outline is among them.
bool IsStairOutlineCandidate(const TMapObject* obj) {
    return IsPoly(obj) || (IsArc(obj) && obj->GetKind() == okCircle);
}

// A building is a polygon that belongs to the active map's table with the id EPULETEK; without an
// active map nothing counts as one.
bool TEditTools::IsBuilding(const TMapObject* obj) const {
    if (!IsPolygon(obj) || !ActiveMap) return false;
    const TTableDef* table = ActiveMap->TableOf(obj);
    return table && table->id == "EPULETEK";
}

// ---- clicks

bool TEditTools::SelectionPhaseClick(int32_t x, int32_t y) {
    // Returns true when the click has been used up here and false when the caller should handle
    // it.
    switch (Tool) {
    case 31:
        AreaDivideClick(x, y);
        return true;
    case 32:
    case 65:
        PolygonPickClick(x, y);
        return true;
    case 35:
    case 36:
        // While a fixed point is being picked the click belongs to that step, so it must not
        // toggle a polygon.
        if (FixedPointPick) return false;
        PolygonPickClick(x, y);
        return true;
    case 47:
        BoundaryAdjustClick(x, y);
        return true;
    case 55:
        // In phase 0 clicks select the outline; after BeginStairTool they mark the start and end
        // edges.
        if (StairPhase == 0)
            SelectionToolClick(x, y);
        else
            StairEdgeClick(x, y);
        return true;
    case 39:
    case 40:
    case 45:
    case 60:
    case 63:
    case 74:
    case 77:
    case 78:
        SelectionToolClick(x, y);
        return true;
    case 68:
    case 69:
    case 70:
    case 71:
    case 80:
        TinPickClick(x, y);
        return true;
    case 46:
        OpeningClick(x, y);
        return true;
    default:
        return false;
    }
}

void TEditTools::SelectionToolClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    // Fills PickCandidates, which is then filtered in place. It stays a member because the menu
    // answers with an index into it.
    CollectCandidates(x, y, {ActiveMap});
    // Decides which objects the current tool can use. A tool routed here by SelectionPhaseClick
    // also needs a case in this list, or its clicks will find nothing.
    auto takes = [this](const TMapObject* o) {
        switch (Tool) {
        case 39:
        case 40:
        case 55:
            return Tool == 55 ? IsStairOutlineCandidate(o) : IsPointOrPoly(o);
        case 45:
            return IsPointPolyOrArc(o);
        case 60:
            return true;
        case 63:
            return IsPoly(o) || IsArc(o);
        case 74:
        case 77:
            return IsPolygon(o);
        case 78:
            return IsBuilding(o);
        default:
            return false;
        }
    };
    std::erase_if(PickCandidates, [&](const TMapObject* o) { return !takes(o); });
    // A point at the head of the list is taken without asking, so a click on a polygon corner
    // selects the point and no menu appears.
    if (PickCandidates.size() > 1 && PickCandidates.front()->GetKind() == okPoint) PickCandidates.resize(1);
    // The two lists run in parallel, so the map list has to be rebuilt after each filtering.
    PickCandidateMaps.assign(PickCandidates.size(), ActiveMap);
    if (PickCandidates.empty()) {
        Prompt(NothingHere(Tool));
        return;
    }
    // With no menu handler connected, the first candidate is taken.
    if (PickCandidates.size() == 1 || !OnChooseObject) {
        SelectionToolChosen(0);
        return;
    }
    OnChooseObject("Melyik objektumot jelöli ki?", PickCandidates, false, x, y,
                   [this](int32_t index) { SelectionToolChosen(index); });
}

// Receives the menu's answer. An index outside the list, such as a negative one, changes nothing.
void TEditTools::SelectionToolChosen(int32_t index) {
    if (!ActiveMap || index < 0 || static_cast<size_t>(index) >= PickCandidates.size()) return;
    TMapObject* obj = PickCandidates[static_cast<size_t>(index)];
    // The menu may have let the map change meanwhile.
    if (ActiveMap->FindById(obj->Id) != obj) return;
    obj->SetSelected(!obj->Selected);
    Prompt(EditToolName(Tool) + ": kijelölve: " + std::to_string(ActiveMap->SelectedCount()) +
           " objektum. Ablak: Enter / jobb gomb.");
    NotifySelectionChanged();
    NotifyRedraw();
}

// Click for the tools that work on polygons on unlocked layers. When several lie under the cursor,
// the layer is used to settle the choice, and the menu is shown if that does not help.
void TEditTools::PolygonPickClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    CollectCandidates(x, y, {ActiveMap});
    std::erase_if(PickCandidates,
                  [this](const TMapObject* o) { return !FitsPolygonTool(*ActiveMap, o, Tool); });
    // The layer of the objects already selected wins, then the active layer.
    int32_t preferred = -1;
    // The first suitable selected object in map order sets the preferred layer. The separate flag
    // means that no layer number has to be reserved for "none".
    bool hasPreferred = false;
    for (const auto& o : ActiveMap->Objects)
        if (o->Selected && FitsPolygonTool(*ActiveMap, o.get(), Tool)) {
            preferred = o->Layer;
            hasPreferred = true;
            break;
        }
    // With the selection on layer 5, active layer 2 and candidates on layers 2 and 7, the first
    // pass finds nothing and the second takes the one on layer 2. With candidates on 7 and 8
    // neither pass matches, and both go to the menu.
    const std::pair<bool, int32_t> passes[] = {{hasPreferred, preferred}, {true, ActiveMap->ActiveLayer}};
    for (const auto& pass : passes) {
        if (!pass.first) continue;
        const int32_t layer = pass.second;
        const auto it = std::find_if(PickCandidates.begin(), PickCandidates.end(),
                                     [layer](const TMapObject* o) { return o->Layer == layer; });
        if (it == PickCandidates.end()) continue;
        TMapObject* only = *it;
        // Narrowing to one entry skips the menu, even when a second candidate lies on the same
        // layer.
        PickCandidates = {only};
        break;
    }
    PickCandidateMaps.assign(PickCandidates.size(), ActiveMap);
    if (PickCandidates.empty()) {
        Prompt(Tool == 35 ? "Itt nincs (nem zárolt rétegen lévő) poligon vagy vonallánc."
                          : "Itt nincs (nem zárolt rétegen lévő) poligon.");
        return;
    }
    if (PickCandidates.size() > 1 && OnChooseObject) {
        const char* title = Tool == 35   ? "Melyik objektumot merőlegesíti?"
                            : Tool == 36 ? "Melyik poligon területét állítja?"
                            : Tool == 32 ? "Melyik poligont egyesíti?"
                                         : "Melyik poligont jelöli ki?";
        OnChooseObject(title, PickCandidates, false, x, y, [this](int32_t index) { ToggleCandidate(index); });
        return;
    }
    ToggleCandidate(0);
}

void TEditTools::BoundaryAdjustClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    CollectCandidates(x, y, {ActiveMap});
    TEditObjList lines;
    // Open polylines go before polygons here, since the new boundary usually runs over the parcels
    // and a polygon would be found beneath it. Only a click without a polyline falls through to
    // PolygonPickClick, which collects its candidates anew.
    for (TMapObject* o : PickCandidates)
        if (IsPoly(o) && !IsPolygon(o)) lines.push_back(o);
    if (lines.empty()) {
        PolygonPickClick(x, y);
        return;
    }
    PickCandidates = lines;
    PickCandidateMaps.assign(PickCandidates.size(), ActiveMap);
    if (PickCandidates.size() > 1 && OnChooseObject)
        OnChooseObject("Melyik vonalláncot jelöli ki?", PickCandidates, false, x, y,
                       [this](int32_t index) { ToggleCandidate(index); });
    else
        ToggleCandidate(0);
}

// Common last step of PolygonPickClick and BoundaryAdjustClick: switches the chosen object's
// selection and reports the new total. The total counts the whole selection, including objects the
// tool will leave out when it opens.
void TEditTools::ToggleCandidate(int32_t index) {
    if (!ActiveMap || index < 0 || static_cast<size_t>(index) >= PickCandidates.size()) return;
    TMapObject* obj = PickCandidates[static_cast<size_t>(index)];
    if (ActiveMap->FindById(obj->Id) != obj) return;
    obj->SetSelected(!obj->Selected);
    const std::string n = std::to_string(ActiveMap->SelectedCount());
    switch (Tool) {
    case 47:
        Prompt("Telekhatár-rendezéshez kijelölve: " + n + " objektum. Ablak: Enter / jobb gomb.");
        break;
    case 65:
        Prompt("TIN létrehozásához kijelölve: " + n + " poligon. Ablak: Enter / jobb gomb.");
        break;
    case 35:
    case 36:
        Prompt(EditToolName(Tool) + ": kijelölve: " + n + " objektum. Ablak: Enter / jobb gomb.");
        break;
    // Covers tool 32, the merge, which has no case of its own.
    default:
        Prompt("Egyesítéshez kijelölve: " + n + " objektum. Egyesítés: Enter / jobb gomb.");
        break;
    }
    NotifySelectionChanged();
    NotifyRedraw();
}

// Toggles the TIN under the cursor directly, without a menu. EditableTinAt gives null when there
// is none to use, and the triangle it reports is not needed here.
void TEditTools::TinPickClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    int32_t triangle = -1;
    TTinEnt* tin = EditableTinAt(Viewport->ScreenToMap(x, y), triangle);
    if (!tin) {
        Prompt("Itt nincs (nem zárolt, látható rétegen lévő) TIN.");
        return;
    }
    tin->SetSelected(!tin->Selected);
    Prompt(EditToolName(Tool) + ": kijelölve " + std::to_string(ActiveMap->SelectedCount()) +
           " objektum. Tovább: Enter / jobb gomb.");
    NotifySelectionChanged();
    NotifyRedraw();
}

// Unlike the other selection tools this one needs no Enter: the chosen polygon is passed on at
// once by AreaDivideChosen.
void TEditTools::AreaDivideClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    CollectCandidates(x, y, {ActiveMap});
    std::erase_if(PickCandidates,
                  [this](const TMapObject* o) { return !IsUnlockedLayerPolygon(*ActiveMap, o); });
    PickCandidateMaps.assign(PickCandidates.size(), ActiveMap);
    if (PickCandidates.empty()) {
        Prompt("Itt nincs (nem zárolt rétegen lévő) poligon.");
        return;
    }
    if (PickCandidates.size() > 1 && OnChooseObject) {
        OnChooseObject("Melyik poligont osztja fel?", PickCandidates, false, x, y,
                       [this](int32_t index) { AreaDivideChosen(index); });
        return;
    }
    AreaDivideChosen(0);
}

void TEditTools::AreaDivideChosen(int32_t index) {
    if (!ActiveMap || index < 0 || static_cast<size_t>(index) >= PickCandidates.size()) return;
    TMapObject* polygon = PickCandidates[static_cast<size_t>(index)];
    if (ActiveMap->FindById(polygon->Id) != polygon) return;
    // Dividing works on one polygon, so the earlier selection is replaced and not extended. The
    // selection is updated and announced before the callback runs, so the host sees the final
    // state.
    ActiveMap->ClearSelection();
    polygon->SetSelected(true);
    NotifySelectionChanged();
    NotifyRedraw();
    if (OnAreaDivide) OnAreaDivide(polygon);
}

// Starts the division with a polygon selected beforehand. Anything other than exactly one suitable
// object is ignored without a message.
void TEditTools::AreaDivideSelected() {
    if (!ActiveMap) return;
    const TMapObjArray sel = ActiveMap->SelectedObjects();
    if (sel.size() == 1 && IsUnlockedLayerPolygon(*ActiveMap, sel.front()) && OnAreaDivide)
        OnAreaDivide(sel.front());
}

// ---- open steps

namespace {
// The selection's objects that pass, in list order.
template <class F> TEditObjList Kept(const TMapDoc& map, F&& keep) {
    TEditObjList out;
    // The predicate runs once for each selected object. BoundaryAdjustOpen relies on this to count
    // parcels while filtering.
    for (TMapObject* o : map.SelectedObjects())
        if (keep(o)) out.push_back(o);
    return out;
}

// Fires the callback with the list (ours until it returns), or prompts when there are too few.
void OpenOrPrompt(TEditTools& tools, const TEditObjList& list, size_t atLeast, const std::string& prompt,
                  const std::function<void(const TEditObjList&)>& fire) {
    // Too few objects give a prompt and leave the tool and the selection as they are, so the user
    // can go on selecting. With enough objects but no callback connected, nothing happens.
    if (list.size() < atLeast) {
        tools.Prompt(prompt);
        return;
    }
    if (fire) fire(list);
}
} // namespace

void TEditTools::AreaMergeOpen() {
    if (!ActiveMap) return;
    OpenOrPrompt(
        *this,
        Kept(*ActiveMap, [this](const TMapObject* o) { return IsUnlockedLayerPolygon(*ActiveMap, o); }), 2,
        "Területegyesítés: jelöljön ki legalább két (nem zárolt rétegen lévő) poligont.", OnAreaMerge);
}

// Does nothing while a fixed point is being picked, matching SelectionPhaseClick. The filter
// follows the current tool, so a polyline that tool 35 keeps is left out for tool 36.
void TEditTools::OrthoFitOpen() {
    if (!ActiveMap || FixedPointPick) return;
    const std::string prompt =
        EditToolName(Tool) +
        (Tool == 35
             ? ": jelöljön ki legalább egy (nem zárolt rétegen lévő) poligont vagy legalább 3 töréspontú "
               "vonalláncot; ablak: Enter / jobb gomb."
             : ": jelöljön ki legalább egy (nem zárolt rétegen lévő) poligont; ablak: Enter / jobb gomb.");
    OpenOrPrompt(
        *this, Kept(*ActiveMap, [this](const TMapObject* o) { return FitsPolygonTool(*ActiveMap, o, Tool); }),
        1, prompt, OnOrthoFit);
}

// Shared by two tools: 40 goes to the symbol callback, any other to the point label callback.
// Layers are not checked, so objects on locked layers are passed on too.
void TEditTools::LabelOrSymboliseOpen() {
    if (!ActiveMap) return;
    OpenOrPrompt(
        *this, Kept(*ActiveMap, IsPointOrPoly), 1,
        EditToolName(Tool) +
            ": jelöljön ki legalább egy pontot, vonalláncot vagy poligont; ablak: Enter / jobb gomb.",
        Tool == 40 ? OnSymbolise : OnPointLabels);
}

void TEditTools::ZoneOpen() {
    if (!ActiveMap) return;
    OpenOrPrompt(*this, Kept(*ActiveMap, IsPointPolyOrArc), 1,
                 EditToolName(Tool) +
                     ": jelöljön ki legalább egy pontot, vonalat vagy poligont; ablak: Enter / jobb gomb.",
                 OnZone);
}

void TEditTools::BoundaryAdjustOpen() {
    if (!ActiveMap) return;
    size_t parcels = 0;
    // The lambda filters and counts in one pass. A polygon on a locked layer stays in the list but
    // is not counted as a parcel.
    const TEditObjList list = Kept(*ActiveMap, [this, &parcels](const TMapObject* o) {
        if (IsUnlockedLayerPolygon(*ActiveMap, o)) ++parcels;
        return IsPoly(o);
    });
    // Two polygons and one polyline are enough, while two polygons alone are refused because the
    // list must hold at least three objects.
    if (parcels < 2 || list.size() < 3) {
        Prompt("Telekhatár-rendezés: jelöljön ki legalább két szomszédos (nem zárolt rétegen lévő) poligont "
               "és az "
               "új határ vonalláncait; ablak: Enter / jobb gomb.");
        return;
    }
    if (OnBoundaryAdjust) OnBoundaryAdjust(list);
}

// Hands over the outline and any dividing lines together, provided at least one polygon or circle
// is among them. The phase is left at 0; BeginStairTool moves it on.
void TEditTools::StairOpen() {
    if (!ActiveMap || StairPhase != 0) return;
    const TEditObjList list = Kept(*ActiveMap, IsStairOutlineCandidate);
    const bool outline = std::any_of(list.begin(), list.end(), [](const TMapObject* o) {
        return o->GetKind() == okPolygon || o->GetKind() == okCircle;
    });
    if (!outline) {
        Prompt("Lépcső: jelölje ki a körvonalat (zárt poligon vagy kör); tovább: Enter / jobb gomb.");
        return;
    }
    if (OnStairStart) OnStairStart(list);
}

void TEditTools::BatchEditOpen() {
    if (!ActiveMap) return;
    OpenOrPrompt(*this, Kept(*ActiveMap, IsBatchEditable), 1,
                 "Csoportos módosítás: jelöljön ki legalább egy objektumot; ablak: Enter / jobb gomb.",
                 OnBatchEdit);
}

void TEditTools::DetailPointOpen() {
    if (!ActiveMap) return;
    OpenOrPrompt(
        *this, Kept(*ActiveMap, [](const TMapObject* o) { return IsPoly(o) || IsArc(o); }), 1,
        "Részletponttá alakítás: jelöljön ki legalább egy vonalláncot vagy poligont; ablak: Enter / jobb "
        "gomb.",
        OnToDetailPoints);
}

// Any selected polygon will do, even one on a locked layer, which PolygonPickClick would not
// accept by a click.
void TEditTools::TinCreateOpen() {
    if (!ActiveMap) return;
    OpenOrPrompt(*this, Kept(*ActiveMap, IsPolygon), 1,
                 "TIN létrehozása: jelölje ki a határoló poligont; ablak: Enter / jobb gomb.", OnTinCreate);
}

// Goes by type alone, so other selected objects are left out of the list without stopping the
// command.
void TEditTools::TinCommandOpen() {
    if (!ActiveMap) return;
    OpenOrPrompt(
        *this,
        Kept(*ActiveMap, [](const TMapObject* o) { return dynamic_cast<const TTinEnt*>(o) != nullptr; }), 1,
        EditToolName(Tool) + ": jelölje ki a TIN-t (kattintással), majd Enter / jobb gomb.", OnTinCommand);
}

void TEditTools::AreaLabelOpen() {
    if (!ActiveMap) return;
    OpenOrPrompt(*this, Kept(*ActiveMap, IsPolygon), 1,
                 "Terület megírás: jelöljön ki legalább egy poligont; ablak: Enter / jobb gomb.",
                 OnAreaLabels);
}

void TEditTools::SubparcelOpen() {
    if (!ActiveMap) return;
    OpenOrPrompt(
        *this, Kept(*ActiveMap, IsPolygon), 1,
        "Alrészlet kialakítása foltból: jelöljön ki legalább egy zárt poligont; ablak: Enter / jobb gomb.",
        OnSubparcels);
}

void TEditTools::EoiFromBuildingOpen() {
    if (!ActiveMap) return;
    // IsBuilding is a member that needs the active map, so it is wrapped in a lambda, unlike the
    // free predicates used elsewhere.
    TEditObjList list = Kept(*ActiveMap, [this](const TMapObject* o) { return IsBuilding(o); });
    // The letters follow the clicks: selection order, equal orders in list order.
    std::stable_sort(list.begin(), list.end(),
                     [](const TMapObject* a, const TMapObject* b) { return a->SelOrder < b->SelOrder; });
    OpenOrPrompt(*this, list, 1,
                 "EÖI kialakítása épületből: jelöljön ki legalább egy épületet; ablak: Enter / jobb gomb.",
                 OnEoiFromBuilding);
}

// ---- stairs

void TEditTools::StairPrompt() {
    // The text depends on the phase alone, so StairPhase must be set before the call.
    switch (StairPhase) {
    case 1:
        Prompt("Lépcső: kattintson a kezdő élre (az alsó fok; csigalépcsőnél a kör kezdőpontjára).");
        break;
    case 2:
        Prompt(
            "Lépcső: kattintson a záró élre (a felső fok; csigalépcsőnél a kör végpontjára). Esc: vissza.");
        break;
    default:
        Prompt(
            "Lépcső: kattintással jelölje ki a körvonalat (zárt poligon vagy kör) és az esetleges elválasztó "
            "vonalat / orsót; tovább: Enter / jobb gomb.");
        break;
    }
}

// Moves from selecting the outline to marking the edges. The next two clicks go to StairEdgeClick.
void TEditTools::BeginStairTool() {
    StairPhase = 1;
    ClearInput();
    StairPrompt();
    NotifyRedraw();
}

void TEditTools::StairEdgeClick(int32_t x, int32_t y) {
    const TPt m = Viewport->ScreenToMap(x, y);
    // The first click stores the start point, shows it as a guide point and waits for the second.
    if (StairPhase == 1) {
        StairStart = m;
        GuidePoints = {m};
        StairPhase = 2;
        StairPrompt();
        NotifyRedraw();
        return;
    }
    // The phase is reset before the callback, so a host that calls BeginStairTool from it does not
    // have its new phase overwritten. StairStart is read after ClearInput, which must therefore
    // leave it alone.
    StairPhase = 0;
    ClearInput();
    if (OnStairSide) OnStairSide(StairStart, m);
}

// ---- openings

bool TEditTools::FindWallEdge(int32_t x, int32_t y, TWallFace& wall) const {
    if (!ActiveMap) return false;
    const TPt m = Viewport->ScreenToMap(x, y);
    // The tolerance is the map length of 10 screen pixels. Measured as a distance between two
    // converted points, it holds at any zoom and rotation.
    const double tol = PtDist(m, Viewport->ScreenToMap(x + 10, y));
    return FindWallFace(*ActiveMap, m, tol, wall);
}

// Until a wall is locked the move looks for one and records whether it was found. Afterwards it
// reports how far along the wall the cursor is, if the mouse sets the placement.
void TEditTools::OpeningMouseMove(int32_t x, int32_t y) {
    if (!OpeningWallLocked) {
        OpeningWallHover = FindWallEdge(x, y, OpeningWall);
        return;
    }
    // The offset is projected on the wall direction, so distance from the wall does not matter.
    // With Corner (10, 5), Dir (1, 0) and the cursor at (13, 7) the value is 3; on the other side
    // of the corner it is negative.
    if (OpeningMousePlacement && OnOpeningMove)
        OnOpeningMove(Dot(Viewport->ScreenToMap(x, y) - OpeningWall.Corner, OpeningWall.Dir));
}

void TEditTools::OpeningClick(int32_t x, int32_t y) {
    // With the wall locked and the mouse placing the opening, the click fixes the distance and
    // does not look for a wall again.
    if (OpeningWallLocked && OpeningMousePlacement) {
        if (OnOpeningDistance) OnOpeningDistance();
        return;
    }
    const bool found = FindWallEdge(x, y, OpeningWall);
    // Without mouse placement a click searches afresh even when a wall is locked, so it can switch
    // to another wall, and a miss releases the lock.
    OpeningWallHover = OpeningWallLocked = found;
    if (!found) {
        Prompt("Nyílászáró: nincs falsík (helyiség vagy épület kontúr éle, mögötte fal) a kurzor közelében.");
        return;
    }
    if (OnOpeningPlace) OnOpeningPlace(OpeningWall);
}

// Clears the two flags only. OpeningWall keeps its old contents, which must not be used until a
// flag is set again.
void TEditTools::ResetOpening() {
    OpeningWallHover = false;
    OpeningWallLocked = false;
}

// ---- transformation pairs, line intersection

void TEditTools::TransformPrompt() {
    // Prompts only when the host handles transformation pairs; TransformPairOpen selects the
    // wording.
    if (OnTransformPairs) Prompt(TransformPairsText(TransformPairOpen));
}

void TEditTools::EndIntersection() {
    // Without a baseline there is nothing to end, so repeated calls send no notifications.
    if (!RefBaselineSet) return;
    RefBaselineSet = false;
    BaselinePhase = 0;
    // Tool 15 stays active after the intersection ends, so its prompt is built again, after the
    // baseline state has been reset.
    if (Tool == 15) {
        std::string text;
        BaselinePrompt(text);
        Prompt(text);
    }
    NotifyStateChanged();
    NotifyRedraw();
}
