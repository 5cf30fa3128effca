// TEditTools: the TIN triangle and contour-mark tools: a triangle switched off or on (66), the common
// edge of two neighbouring triangles swapped (67), and height labels (72) or slope ticks (73) put on
// contour lines by click or along a drawn polyline.
#include "edit/uEditTools.h"

#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uViewport.h"
#include "surface/uContour.h"
#include "surface/uTin.h"

#include <fmt/printf.h>

namespace {
const char* const NoTriangle = "Itt nincs (nem zárolt, látható rétegen lévő) TIN-háromszög.";

// An object whose layer can't be found counts as editable; only a hidden or locked layer excludes
// it.
bool Editable(const TMapDoc& map, const TMapObject& obj) {
    const TLayerDef* layer = map.Template ? map.Template->LayerByNo(obj.Layer) : nullptr;
    return !layer || (layer->visible && !layer->locked);
}

// The mark kind of the tool: 0 height labels, 1 slope ticks.
int32_t MarkKind(int32_t tool) {
    return tool == 73 ? 1 : 0;
}
} // namespace

// Searches from the end of the object list, so where TINs overlap the later one wins. On a null
// result the triangle is -1.
TTinEnt* TEditTools::EditableTinAt(TPt m, int32_t& triangle) const {
    triangle = -1;
    if (!ActiveMap) return nullptr;
    for (size_t i = ActiveMap->Objects.size(); i-- > 0;) {
        auto* tin = dynamic_cast<TTinEnt*>(ActiveMap->Objects[i].get());
        if (!tin || !Editable(*ActiveMap, *tin)) continue;
        triangle = FindTinTriangleAt(*ActiveMap, *tin, m);
        if (triangle >= 0) return tin;
    }
    return nullptr;
}

void TEditTools::ToggleTinTriangle(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    int32_t tri = -1;
    TTinEnt* tin = EditableTinAt(Viewport->ScreenToMap(x, y), tri);
    if (!tin) {
        Prompt(NoTriangle);
        return;
    }
    ActiveMap->PushUndo(EditToolName(66), false);
    // Off may be shorter than the triangle list. The added entries are false, meaning switched on,
    // and the existing ones keep their state. Without this the index below could run past the end.
    tin->Off.resize(static_cast<size_t>(tin->TriangleCount()), false);
    tin->Off[static_cast<size_t>(tri)] = !tin->Off[static_cast<size_t>(tri)];
    // The stored shading belongs to the earlier set of triangles, so it is dropped.
    tin->Shade.reset();
    ActiveMap->AfterObjectChanged(tin, true);
    ActiveMap->SetModified(true);
    // Triangles are counted from 0 inside and from 1 in the message: index 0 is shown as 1.
    Prompt(fmt::sprintf(tin->Off[static_cast<size_t>(tri)] ? "A háromszög kikapcsolva (%d. háromszög)."
                                                           : "A háromszög bekapcsolva (%d. háromszög).",
                        tri + 1));
    NotifyDocChanged();
}

void TEditTools::TinSwapPrompt() {
    Prompt(TinSwapTin != 0
               ? "TIN oldalcsere: kattintson a szomszédos háromszögre (a kiválasztottra újra "
                 "kattintva: elvetés)."
               : "TIN oldalcsere: kattintson az egyik háromszögre, majd a szomszédos háromszögre; a "
                 "közös oldal a négyszög másik átlójára cserélődik. Kilépés: Esc.");
}

// Works in two clicks. The first stores a TIN id and a triangle, the second tries the swap with a
// triangle of the same TIN. A TinSwapTin of 0 means nothing is chosen, and TinSwapTriangle has no
// meaning then.
void TEditTools::TinSwapClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    const TPt m = Viewport->ScreenToMap(x, y);
    TTinEnt* tin = nullptr;
    int32_t tri = -1;
    // The chosen TIN is asked first, so another one lying over it can't catch the second click. It
    // is looked up by id because it may have been deleted since.
    if (TinSwapTin != 0)
        if (auto* chosen = dynamic_cast<TTinEnt*>(ActiveMap->FindById(TinSwapTin))) {
            tri = FindTinTriangleAt(*ActiveMap, *chosen, m);
            if (tri >= 0) tin = chosen;
        }
    if (!tin) tin = EditableTinAt(m, tri);
    if (!tin) {
        Prompt(NoTriangle);
        return;
    }
    // With triangle 5 of TIN 12 chosen, a click on 5 again drops the choice, a click on a triangle
    // of TIN 20 becomes the new choice, and a click on triangle 8 of TIN 12 goes on to the swap.
    if (tin->Id != TinSwapTin || tri == TinSwapTriangle) {
        if (tin->Id == TinSwapTin) {
            TinSwapTin = 0;
        } else {
            TinSwapTin = tin->Id;
            TinSwapTriangle = tri;
        }
        TinSwapPrompt();
        NotifyRedraw();
        return;
    }
    // The swap is tried on a copy. A refusal therefore leaves the TIN untouched and needs no undo
    // step, and on success PushUndo still sees the state before the swap.
    std::unique_ptr<TTinEnt> clone(static_cast<TTinEnt*>(tin->Clone().release()));
    std::string refusal;
    if (FlipTinEdge(*ActiveMap, *clone, TinSwapTriangle, tri, refusal)) {
        ActiveMap->PushUndo(EditToolName(67), false);
        tin->Tris = clone->Tris;
        tin->Off = clone->Off;
        tin->Shade.reset();
        ActiveMap->AfterObjectChanged(tin, true);
        ActiveMap->SetModified(true);
        TinSwapTin = 0;
        NotifyDocChanged();
        Prompt("A közös oldal kicserélve. Folytatás: a következő háromszögpár; kilépés: Esc.");
    } else {
        // After a refusal the triangle just clicked becomes the chosen one, so the user can go on
        // from there to its neighbour.
        TinSwapTriangle = tri;
        Prompt("TIN oldalcsere: " + refusal + " Kattintson a kiválasztott háromszög szomszédjára.");
    }
    NotifyRedraw();
}

void TEditTools::ContourMarkPrompt() {
    const std::string n = EditToolName(Tool);
    if (ContourLineActive && !ContourLinePts.empty())
        Prompt(
            fmt::sprintf("%s (vonallánc mód): %d töréspont; befejezés: dupla kattintás / Enter / jobb gomb; "
                         "Backspace: az utolsó töréspont törlése; V: kézi mód; Esc: kilépés.",
                         n, int(ContourLinePts.size())));
    else if (ContourLineActive)
        Prompt(n + " (vonallánc mód): adja meg a vonallánc töréspontjait; a vonallánc minden szintvonal-"
                   "metszésébe kerül. V: kézi mód.");
    else
        Prompt(n + " (kézi mód): kattintson a szintvonalra – be / ki (a meglévő jelre kattintva is "
                   "kikapcsol). V: vonallánc mód.");
}

// The pointers belong to the active map and are in its list order. Callers use them at once and
// don't store them.
std::vector<TContourEnt*> TEditTools::EditableContourSets() const {
    std::vector<TContourEnt*> sets;
    if (!ActiveMap) return sets;
    for (const auto& obj : ActiveMap->Objects)
        if (auto* c = dynamic_cast<TContourEnt*>(obj.get()); c && Editable(*ActiveMap, *c)) sets.push_back(c);
    return sets;
}

// Points already drawn are discarded on every switch, so the line mode starts empty.
void TEditTools::ToggleContourMarkMode() {
    ContourLineActive = !ContourLineActive;
    ContourLinePts.clear();
    ClearInput();
    ContourMarkPrompt();
    NotifyRedraw();
}

// Rebuilds the preview from nothing each time. Three points give two fixed segments and one from
// the last point to the cursor.
void TEditTools::UpdateContourLinePreview() {
    GuideSegments.clear();
    if (ContourLinePts.empty()) return;
    for (size_t i = 0; i + 1 < ContourLinePts.size(); ++i)
        GuideSegments.push_back({ContourLinePts[i], ContourLinePts[i + 1], false, true, false});
    // The rubber band is the solid one.
    GuideSegments.push_back({ContourLinePts.back(), CursorPoint(), false, false, false});
}

// In line mode a click only adds a vertex, and the marks are made in FinishContourMarkLine. In
// manual mode it toggles one mark at once.
void TEditTools::ContourMarkClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    if (ContourLineActive) {
        const TPt p = CursorPoint();
        // A click on the same spot, as in a double click, doesn't add a second vertex.
        if (ContourLinePts.empty() || PtDist(p, ContourLinePts.back()) > 1e-9) ContourLinePts.push_back(p);
        UpdateContourLinePreview();
        ContourMarkPrompt();
        NotifyRedraw();
        return;
    }
    const std::string n = EditToolName(Tool);
    const TPt m = Viewport->ScreenToMap(x, y);
    // Turns one millimetre on the screen into the length used for the hit tests: with 4 pixels per
    // millimetre and a Zoom of 8 it is 0.5.
    const double unit = Viewport->MmToPixels(1) / Viewport->Zoom;
    const double tol = PickTolerance();
    const int32_t kind = MarkKind(Tool);
    const std::vector<TContourEnt*> sets = EditableContourSets();
    if (sets.empty()) {
        Prompt("Nincs (nem zárolt, látható rétegen lévő) szintvonalrajz.");
        return;
    }
    // Goes backwards, so the later set wins where several are hit, and only that one is changed.
    for (size_t i = sets.size(); i-- > 0;) {
        TContourEnt& set = *sets[i];
        // An existing mark is a hit even where the contour line itself is out of reach. Testing
        // first means the undo step is pushed only once a set has been hit.
        const bool hit = HitTestContourDecoration(*ActiveMap, set, kind, m, unit, tol) >= 0 ||
                         FindNearestContourLine(GetContourGeom(*ActiveMap, set), m, tol,
                                                ContourMinorLayerHidden(*ActiveMap, set)) >= 0;
        if (!hit) continue;
        ActiveMap->PushUndo(n, false);
        // The toggle either adds or removes, and comparing the number of marks before and after
        // tells which message to show.
        const size_t before = set.Decors.size();
        ToggleContourDecorationAt(*ActiveMap, set, kind, m, tol, unit);
        ActiveMap->SetModified(true);
        Prompt(n + (set.Decors.size() > before ? " (kézi mód): felvéve. V: vonallánc mód."
                                               : " (kézi mód): törölve. V: vonallánc mód."));
        NotifyDocChanged();
        NotifyRedraw();
        return;
    }
    Prompt(n + " (kézi mód): itt nincs szintvonal. V: vonallánc mód.");
}

// Adds marks to every editable contour set along the drawn line, as a single undo step. The points
// are kept if there are fewer than two, so drawing can continue.
void TEditTools::FinishContourMarkLine() {
    const std::string n = EditToolName(Tool);
    if (ContourLinePts.size() < 2) {
        Prompt(n + " (vonallánc mód): legalább két töréspont kell.");
        return;
    }
    int32_t total = 0;
    bool pushed = false;
    const double tol = PickTolerance();
    for (TContourEnt* set : EditableContourSets()) {
        // Whether a set changes is known only after the call, so its marks are copied first.
        const TContourDecorArray before = set->Decors;
        AddContourDecorationsAlongLine(*ActiveMap, *set, MarkKind(Tool), ContourLinePts, false, tol);
        const int32_t change = static_cast<int32_t>(set->Decors.size()) - static_cast<int32_t>(before.size());
        if (change == 0) continue;
        if (!pushed) {
            // The undo step must hold the state before the tool.
            TContourDecorArray after = set->Decors;
            // Only this set has to be put back, because the sets before it had no change in their
            // number of marks. Later sets are still untouched at this moment, so one push covers
            // them all.
            set->Decors = before;
            ActiveMap->PushUndo(n, false);
            set->Decors = std::move(after);
            pushed = true;
        }
        total += change;
    }
    ContourLinePts.clear();
    ClearInput();
    if (total != 0) {
        ActiveMap->SetModified(true);
        Prompt(fmt::sprintf("%s (vonallánc mód): %d felvéve. Következő vonallánc; V: kézi mód.", n, total));
        NotifyDocChanged();
    } else {
        Prompt(n + " (vonallánc mód): a vonallánc nem metszett szintvonalat (vagy már mindegyiken volt). "
                   "Következő vonallánc; V: kézi mód.");
    }
    NotifyRedraw();
}

// Drops a half-drawn line and a chosen triangle, whichever exist. A prompt is shown only if the
// tool it belongs to is the current one, so another tool's prompt isn't overwritten.
void TEditTools::CancelTinTools() {
    if (!ContourLinePts.empty()) {
        ContourLinePts.clear();
        ClearInput();
        if (Tool == 72 || Tool == 73) ContourMarkPrompt();
        NotifyRedraw();
    }
    if (TinSwapTin != 0) {
        TinSwapTin = 0;
        if (Tool == 67) TinSwapPrompt();
        NotifyRedraw();
    }
}
