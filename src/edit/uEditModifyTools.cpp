// TEditTools: the break (50), trim (51), extend (52), fillet (53) and chamfer (54) tools. The
// geometry is uModify's; here are the clicks, the previews, the prompts and the undo steps. Every
// question that runs per mouse move asks the map's spatial index for the objects near the place,
// never a scan of the whole map.
#include "edit/uEditTools.h"

#include "edit/uModify.h"
#include "model/uMapDoc.h"
#include "model/uTemplate.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double BoxMargin = 0.002; // beyond the 1 mm the geometry allows

bool IsLineKind(const TMapObject* o) {
    return o && (o->GetKind() == okPolyline || o->GetKind() == okPolygon);
}

bool IsArcKind(const TMapObject* o) {
    return o && (o->GetKind() == okArc || o->GetKind() == okCircle);
}

bool IsEdgeKind(const TMapObject* o) {
    return IsLineKind(o) || IsArcKind(o);
}

bool LayerShown(const TMapDoc& doc, const TMapObject* o) {
    const TLayerDef* l = doc.LayerOf(o);
    // An object without a layer counts as shown. Locked layers pass here and fail in
    // LayerPickable, so an object on one can serve as a cutting or boundary edge but cannot be
    // picked for changing.
    return !l || l->visible;
}

bool LayerPickable(const TMapDoc& doc, const TMapObject* o) {
    const TLayerDef* l = doc.LayerOf(o);
    return !l || (l->visible && !l->locked);
}

bool TakesLines(const TLayerDef* l) {
    // Here a missing layer means no, contrary to the two tests above, because the result has to
    // have a layer to go to.
    return l && (l->geometry == lgAny || l->geometry == lgLine);
}

TBBox BoxAround(TPt m, double r) {
    return {m.X - r, m.Y - r, m.X + r, m.Y + r};
}

TBBox BoxOf(TPt a, TPt b) {
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X), std::max(a.Y, b.Y)};
}

void AddDashed(std::vector<TGuideSegment>& segs, const TPtArray& pts) {
    // Starts at the second point, so an empty list or a single point adds nothing. Segments are
    // appended; earlier ones stay.
    for (size_t i = 1; i < pts.size(); ++i) segs.push_back({pts[i - 1], pts[i], true, false, false});
}

std::string WithName(int32_t tool, const std::string& text) {
    return EditToolName(tool) + ": " + text;
}

// The one object asked about, or the objects of the map whose bounds come within r of m.
TMapObjArray PlaceCandidates(const TMapDoc& map, int32_t onlyId, TPt m, double r) {
    TMapObjArray candidates;
    // With an id the object is returned however far it lies from m, so the callers still have to
    // test the distance themselves.
    if (onlyId != 0) {
        if (TMapObject* o = map.FindById(onlyId)) candidates.push_back(o);
    } else {
        map.ObjectsInBox(BoxAround(m, r), candidates);
    }
    return candidates;
}

} // namespace

// ---- break

bool TEditTools::PickBreakPlace(TPt m, TPolyEnt*& obj, TPolyLoc& loc, double& dist) {
    obj = nullptr;
    loc = {};
    dist = std::numeric_limits<double>::max();
    if (!ActiveMap) return false;
    const double tol = PickTolerance();
    // BreakObjectId is 0 until the first place is given, so the first click searches around the
    // mouse and the second stays on the chosen object.
    for (TMapObject* o : PlaceCandidates(*ActiveMap, BreakObjectId, m, 1.5 * tol)) {
        if (!IsLineKind(o) || !LayerPickable(*ActiveMap, o)) continue;
        auto* line = static_cast<TPolyEnt*>(o);
        TPolyLoc l;
        if (!LocateOnPolyline(*ActiveMap, line, m, tol, tol, l)) continue;
        const double d = PtDist(m, PointAtLocation(*ActiveMap, line, l)) - (o->Selected ? tol : 0);
        if (d < dist) {
            dist = d;
            obj = line;
            loc = l;
        }
    }
    return obj != nullptr;
}

// Finds the nearest pickable arc or circle and the place on it as a parameter, where 0 is the
// arc's start and 1 its end. Distance is first measured to the full circle; for an arc the
// parameter then decides whether the place is on the drawn part or in the gap.
bool TEditTools::PickArcPlace(TPt m, int32_t onlyId, bool noCircles, TArcEnt*& arc, double& param,
                              double& dist) {
    arc = nullptr;
    param = 0;
    dist = std::numeric_limits<double>::max();
    if (!ActiveMap) return false;
    const double tol = PickTolerance();
    // An arc's place lies within about two tolerances of the arc itself.
    for (TMapObject* o : PlaceCandidates(*ActiveMap, onlyId, m, 3 * tol)) {
        if (!IsArcKind(o) || !LayerPickable(*ActiveMap, o)) continue;
        auto* a = static_cast<TArcEnt*>(o);
        if (noCircles && a->IsCircle()) continue;
        TArcGeom g;
        if (!GetArcGeom(*ActiveMap, a, g)) continue;
        const double d = std::fabs(PtDist(m, g.Centre) - g.Radius);
        if (d > tol) continue;
        double s = ArcParamOf(g, m);
        if (!g.IsCircle) {
            // The tolerance as a share of the arc's length. A quarter arc of radius 10 is about
            // 15.7 long, so a tolerance of 0.5 gives roughly 0.032.
            const double t = tol / std::max(std::fabs(g.Sweep) * g.Radius, 1e-9);
            if (PtDist(m, ArcPointAt(g, 0)) <= tol)
                s = 0;
            else if (PtDist(m, ArcPointAt(g, 1)) <= tol)
                s = 1;
            else if (s > 1 + t) {
                // A full turn measures 2π/|Sweep| in parameters, which is 4 for a quarter arc.
                // With t = 0.032 a place at 3.99 lies just before the start and becomes 0, while
                // one at 2 is in the gap and is passed over.
                if (s < 2 * std::numbers::pi / std::fabs(g.Sweep) - t) continue;
                s = 0;
            }
            // What is left may exceed 1 by up to t, which still means the end.
            s = std::clamp(s, 0.0, 1.0);
        }
        if (d < dist) {
            dist = d;
            arc = a;
            param = s;
        }
    }
    return arc != nullptr;
}

// Handles both clicks of a break. Arcs and lines are searched separately and the nearer one wins;
// when a first place exists, both searches are limited to the object it lies on.
void TEditTools::BreakClick() {
    if (!ActiveMap) return;
    const TPt m = CursorPoint();
    TArcEnt* arc = nullptr;
    double param = 0, arcDist = 0, lineDist = 0;
    TPolyEnt* line = nullptr;
    TPolyLoc loc;
    const bool onArc = PickArcPlace(m, BreakObjectId, false, arc, param, arcDist);
    const bool onLine = PickBreakPlace(m, line, loc, lineDist);
    // The line's distance is measured again, because lineDist carries the selection bonus from
    // PickBreakPlace and cannot be compared with the arc's.
    if (onArc && (!onLine || arcDist < PtDist(m, PointAtLocation(*ActiveMap, line, loc)))) {
        BreakArcClick(arc, param);
        return;
    }
    if (!onLine) {
        Prompt(BreakObjectId != 0
                   ? "Megszakítás: a második helyet ugyanazon az objektumon adja meg (Esc: mégse)."
                   : "Megszakítás: kattintson egy vonallánc / poligon / ív / kör vonalára (töréspontra vagy "
                     "szakaszra).");
        return;
    }
    if (BreakObjectId != 0) {
        BreakLocB = loc;
        BreakSecondSet = true;
        // The mouse position is passed on for the layer question that a polygon may need.
        FinishBreakLine(MouseX, MouseY);
        return;
    }
    // Refused before any place is stored, so the tool still waits for its first click.
    if (line->IsPolygon() && line->Rings.size() > 1) {
        Prompt("Belső gyűrűs poligon nem szakítható meg (előbb távolítsa el a belső gyűrűt).");
        return;
    }
    BreakLocA = loc;
    StartBreakPlace(
        line, false,
        line->IsPolygon()
            ? "Megszakítás (poligon): kattintson a második helyre; a kimaradó rész szaggatottan "
              "látszik (Szóköz: a másik rész). Esc: mégse"
            : "Megszakítás: kattintson a második helyre (a köztük lévő rész kimarad), vagy Enter / "
              "jobb gomb: szétvágás ezen a helyen. Esc: mégse");
}

void TEditTools::StartBreakPlace(TMapObject* obj, bool onArc, const std::string& prompt) {
    // Between the clicks the object is held by its id and looked up again on use, since it may
    // have been deleted in the meantime. A nonzero id also marks that the first place is given.
    BreakObjectId = obj->Id;
    BreakOnArc = onArc;
    BreakSecondSet = false;
    BreakOtherPart = false;
    ActiveMap->ClearSelection();
    obj->SetSelected(true);
    NotifySelectionChanged();
    Prompt(prompt);
}

void TEditTools::BreakArcClick(TArcEnt* arc, double param) {
    if (BreakObjectId != 0) {
        BreakParamB = param;
        BreakSecondSet = true;
        DoBreakArc();
        return;
    }
    BreakParamA = param;
    StartBreakPlace(
        arc, true,
        arc->IsCircle()
            ? "Megszakítás (kör): kattintson a második helyre; a kimaradó rész szaggatottan látszik "
              "(Szóköz: a másik rész). Esc: mégse"
            : "Megszakítás (ív): kattintson a második helyre (a köztük lévő rész kimarad), vagy Enter / "
              "jobb gomb: szétvágás ezen a helyen. Esc: mégse");
}

// Ends a break with or without a second place. An open line or an arc can be cut in two at one
// place; a polygon needs two, because opening it at one place would leave no part out.
void TEditTools::FinishBreakLine(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    if (BreakOnArc) {
        DoBreakArc();
        return;
    }
    auto* obj = dynamic_cast<TPolyEnt*>(ActiveMap->FindById(BreakObjectId));
    // FindById or the cast may have given null; the break is then cancelled instead of working on
    // another object.
    if (!IsLineKind(obj)) {
        CancelOperation();
        return;
    }
    if (!obj->IsPolygon()) {
        DoBreakLine(obj->Layer);
        return;
    }
    if (!BreakSecondSet) {
        Prompt("Poligon megszakításához két hely kell: kattintson a második helyre.");
        return;
    }
    // What remains of a polygon is an open line, so its layer has to accept lines. If it does, the
    // layer is kept and nothing is asked.
    if (TakesLines(ActiveMap->LayerOf(obj))) {
        DoBreakLine(obj->Layer);
        return;
    }
    LayerChoices.clear();
    auto offer = [&](const TLayerDef* l) {
        if (!l || l->locked || !TakesLines(l)) return;
        // The active layer is offered first and comes up again in the template's list, hence the
        // search. With layer 3 active and layers 1, 2 and 3 suitable the choices are 3, 1, 2.
        if (std::find(LayerChoices.begin(), LayerChoices.end(), l->no) == LayerChoices.end())
            LayerChoices.push_back(l->no);
    };
    offer(ActiveMap->Template->LayerByNo(ActiveMap->ActiveLayer));
    for (const auto& l : ActiveMap->Template->Layers) offer(l.get());
    if (LayerChoices.empty()) {
        Prompt("Nincs vonalláncot fogadó (nem zárolt) réteg.");
        return;
    }
    if (!OnChooseLayer) {
        DoBreakLine(LayerChoices.front());
        return;
    }
    OnChooseLayer("A poligon rétege nem fogad vonalláncot – melyik rétegre kerüljön a maradék?", LayerChoices,
                  x, y, [this](int32_t index) { BreakToChosenLayer(index); });
}

void TEditTools::BreakToChosenLayer(int32_t index) {
    // An index outside the list is taken as no choice made, and the map is left as it is.
    if (index < 0 || index >= static_cast<int32_t>(LayerChoices.size())) {
        Prompt("Megszakítás: megszakítva.");
        return;
    }
    DoBreakLine(LayerChoices[static_cast<size_t>(index)]);
}

void TEditTools::DoBreakLine(int32_t layerNo) {
    if (!ActiveMap) return;
    auto* obj = dynamic_cast<TPolyEnt*>(ActiveMap->FindById(BreakObjectId));
    if (!IsLineKind(obj)) {
        CancelOperation();
        return;
    }
    TPolyLoc a = BreakLocA, b = BreakLocB;
    // The order of the two places selects the part: from a to b, or after the swap from b to a.
    // BreakPreview makes the same exchange, so the dashed part agrees with the result.
    if (BreakSecondSet && BreakOtherPart) std::swap(a, b);
    ActiveMap->ClearSelection();
    ActiveMap->PushUndo("Megszakítás", false);
    std::string msg;
    // EndBreak takes msg by reference and reads it in its body, after BreakPolyline has run as an
    // argument, so it sees the text written there.
    EndBreak(BreakPolyline(*ActiveMap, obj, a, BreakSecondSet, b, layerNo, msg), "vonallánc", msg);
}

// Common end of the line and arc breaks. The caller has already pushed the undo step; a count of
// zero or less means failure, and the step is taken back before the reason is shown. The break
// state is reset in both cases, so the next click starts afresh.
void TEditTools::EndBreak(int32_t count, const char* unit, const std::string& msg) {
    if (count > 0) {
        Prompt("Megszakítás kész: " + std::to_string(count) + " " + unit + ".");
        NotifyDocChanged();
    } else {
        RevertStep();
        Prompt("Megszakítás: " + msg);
    }
    ClearInput();
    BreakObjectId = 0;
    BreakOtherPart = false;
    BreakSecondSet = false;
    BreakOnArc = false;
    NotifySelectionChanged();
}

void TEditTools::DoBreakArc() {
    if (!ActiveMap) return;
    auto* arc = dynamic_cast<TArcEnt*>(ActiveMap->FindById(BreakObjectId));
    if (!IsArcKind(arc)) {
        CancelOperation();
        return;
    }
    if (arc->IsCircle() && !BreakSecondSet) {
        Prompt("Kör megszakításához két hely kell: kattintson a második helyre.");
        return;
    }
    double a = BreakParamA, b = BreakParamB;
    // Swapped for circles alone: an arc has one part between two places, a circle has two.
    if (BreakSecondSet && BreakOtherPart && arc->IsCircle()) std::swap(a, b);
    ActiveMap->ClearSelection();
    ActiveMap->PushUndo("Megszakítás", false);
    std::string msg;
    EndBreak(BreakArc(*ActiveMap, arc, a, BreakSecondSet, b, msg), "ív", msg);
}

void TEditTools::BreakPreview() {
    ClearInput();
    if (!ActiveMap || BreakObjectId == 0) return;
    const TPt m = CursorPoint();
    TPtArray pts;
    if (BreakOnArc) {
        TArcEnt* arc = nullptr;
        double p = 0, d = 0;
        // Within 1e-9 of the first place there is no part to show, and the list of points stays
        // empty.
        if (PickArcPlace(m, BreakObjectId, false, arc, p, d) && std::fabs(p - BreakParamA) >= 1e-9) {
            const bool other = BreakOtherPart && arc->IsCircle();
            ArcPartPreview(pts, *ActiveMap, arc, other ? p : BreakParamA, other ? BreakParamA : p);
        }
    } else {
        TPolyEnt* line = nullptr;
        TPolyLoc loc;
        double d = 0;
        if (PickBreakPlace(m, line, loc, d) &&
            std::fabs(PolylinePosition(loc) - PolylinePosition(BreakLocA)) >= 1e-9)
            PolylinePartBetween(pts, *ActiveMap, line, BreakOtherPart ? loc : BreakLocA,
                                BreakOtherPart ? BreakLocA : loc);
    }
    AddDashed(GuideSegments, pts);
    NotifyRedraw();
}

// ---- trim and extend

void TEditTools::TrimExtendPrompt() {
    const bool trim = Tool == 51;
    // EdgesChosen separates the two phases: at 0 clicks toggle the edges, afterwards they trim or
    // extend.
    if (EdgesChosen == 0) {
        Prompt(std::string(
                   trim ? "Levágás: jelölje ki a vágóéleket (vonal, vonallánc, poligon) kattintással"
                        : "Meghosszabbítás: jelölje ki a határoló objektumokat (vonal, vonallánc, poligon) "
                          "kattintással") +
               "; tovább: Enter / jobb gomb (kijelölés nélkül minden látható vonal / poligon).");
        return;
    }
    std::string text = EditToolName(Tool);
    text += EdgesAllVisible ? " (minden látható vonal / poligon)"
                            : " (" + std::to_string(EdgeIds.size()) + " objektum)";
    text +=
        trim
            ? ": kattintson a levágandó részre (a kimaradó rész szaggatottan látszik); Enter / jobb gomb: új "
              "vágóélek; Esc: vége"
            : ": kattintson a vonallánc meghosszabbítandó végéhez közel; Enter / jobb gomb: új határolók; "
              "Esc: "
              "vége";
    Prompt(text);
}

void TEditTools::TakeSelectedEdges() {
    if (!ActiveMap) return;
    EdgeIds.clear();
    for (const TMapObject* o : ActiveMap->SelectedObjects())
        if (IsEdgeKind(o)) EdgeIds.push_back(o->Id);
    EdgeOrder.clear();
    // EdgeIds keeps the order of the selection and EdgeOrder holds (id, index) pairs sorted by id
    // for quick lookup. Ids 40 and 12 give (12, 1) and (40, 0). The two lists have to be rebuilt
    // together.
    for (size_t i = 0; i < EdgeIds.size(); ++i) EdgeOrder.push_back({EdgeIds[i], static_cast<int32_t>(i)});
    std::sort(EdgeOrder.begin(), EdgeOrder.end());
    // Going on with no usable object selected means that the visible edges of the whole map take
    // part.
    EdgesAllVisible = EdgeIds.empty();
    EdgesChosen = 1;
    TrimExtendPrompt();
}

TEditObjList TEditTools::EdgeList() {
    TEditObjList list;
    if (!ActiveMap) return list;
    if (EdgesAllVisible) {
        for (const auto& o : ActiveMap->Objects)
            if (IsEdgeKind(o.get()) && LayerShown(*ActiveMap, o.get())) list.push_back(o.get());
        return list;
    }
    for (int32_t id : EdgeIds)
        if (TMapObject* o = ActiveMap->FindById(id); IsEdgeKind(o)) list.push_back(o);
    return list;
}

TEditObjList TEditTools::EdgesNear(const TBBox& box) {
    TEditObjList list;
    if (!ActiveMap) return list;
    TMapObjArray found;
    ActiveMap->ObjectsInBox(box, found);
    if (EdgesAllVisible) {
        for (TMapObject* o : found)
            if (IsEdgeKind(o) && LayerShown(*ActiveMap, o)) list.push_back(o);
        return list;
    }
    std::vector<std::pair<int32_t, TMapObject*>> chosen; // (index in EdgeIds, object)
    for (TMapObject* o : found) {
        if (!IsEdgeKind(o)) continue;
        // INT32_MIN sorts before any index stored with the id, so the search lands on the id's own
        // entry if it has one.
        const auto it =
            std::lower_bound(EdgeOrder.begin(), EdgeOrder.end(), std::make_pair(o->Id, INT32_MIN));
        if (it != EdgeOrder.end() && it->first == o->Id) chosen.push_back({it->second, o});
    }
    // The spatial index returns objects in its own order; sorting by position in EdgeIds restores
    // the order that EdgeList would give.
    std::sort(chosen.begin(), chosen.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& c : chosen) list.push_back(c.second);
    return list;
}

// Narrows the edges to those that can matter for this target, since the preview asks at every
// mouse move. Trimming needs the edges around the target itself, extending those along the way on
// which it would grow.
TEditObjList TEditTools::EdgesForTarget(const TMapObject* target, TPt click) {
    if (!ActiveMap || !target) return {};
    const TMapDoc& doc = *ActiveMap;
    if (Tool == 52) {
        if (const auto* arc = dynamic_cast<const TArcEnt*>(target)) {
            // An arc grows along its own circle.
            TArcGeom g;
            if (!GetArcGeom(doc, arc, g)) return {};
            return EdgesNear(BoxAround(g.Centre, g.Radius + BoxMargin));
        }
        const auto* line = dynamic_cast<const TPolyEnt*>(target);
        bool atEnd = false;
        TPt a, e;
        if (!line || !PolylineExtendRay(doc, line, click, atEnd, a, e)) return {};
        // Walk the line beyond its end in steps until a step holds a crossing; then the crossing's
        // stretch alone gives the nearest one. Nothing lies beyond the map's bounds.
        if (EdgeMapSerial != doc.Serial || EdgeMapChange != doc.ChangeCounter) {
            EdgeMapBounds = doc.DocumentBounds();
            EdgeMapSerial = doc.Serial;
            EdgeMapChange = doc.ChangeCounter;
        }
        const TBBox& mb = EdgeMapBounds;
        if (BoxIsEmpty(mb)) return {};
        const TPt u = UnitVector(e - a);
        // The farthest map corner, measured along the ray, limits the search. From (90, 50)
        // heading along +X in a map from 0 to 100 the corners give -90 and 10, so the reach is 10.
        // Zero or less means that nothing lies ahead.
        double reach = 0;
        for (TPt c :
             {TPt{mb.MinX, mb.MinY}, TPt{mb.MaxX, mb.MinY}, TPt{mb.MinX, mb.MaxY}, TPt{mb.MaxX, mb.MaxY}})
            reach = std::max(reach, Dot(c - e, u));
        if (reach <= 0) return {};
        reach += BoxMargin;
        // At most about 64 steps, and none shorter than 50 tolerances unless it is the last. With
        // a tolerance of 1, a reach of 6400 gives steps of about 100, while 640 gives steps of 50
        // and 13 of them.
        const double step = std::max(reach / 64, 50 * PickTolerance());
        for (double from = 0; from < reach; from += step) {
            const double to = std::min(from + step, reach);
            const TEditObjList near = EdgesNear(BoxInflate(BoxOf(e + u * from, e + u * to), BoxMargin));
            bool end = false;
            TPt target2;
            TMapObject* hit = nullptr;
            // A crossing beyond this step does not count yet: a long edge touching the box may be
            // met farther on, while a nearer one waits in a box not yet asked for.
            if (PolylineExtendTarget(doc, line, near, click, end, target2, hit) && PtDist(e, target2) <= to)
                return EdgesNear(BoxInflate(BoxOf(e, target2), BoxMargin));
        }
        return {};
    }
    return EdgesNear(BoxInflate(doc.ObjectBounds(target), BoxMargin));
}

TMapObject* TEditTools::PickTrimTarget(int32_t x, int32_t y) {
    if (!ActiveMap) return nullptr;
    const bool extend = Tool == 52;
    const TPt m = Viewport->ScreenToMap(x, y);
    TPolyEnt* line = nullptr;
    int32_t ring = 0, seg = 0;
    bool beyond = false;
    // A polygon has no end to extend, so it is let go here, and an arc close by can still be the
    // target.
    if (ActiveSegmentNear(x, y, line, ring, seg, beyond) && extend && line->IsPolygon()) line = nullptr;
    TArcEnt* arc = nullptr;
    double param = 0, arcDist = 0;
    // A circle has no end either, hence extend is passed as noCircles.
    PickArcPlace(m, 0, extend, arc, param, arcDist);
    if (line && arc) {
        const TPtArray c = ActiveMap->RingCoords(line, ring);
        // Both values are plain distances to the drawn shape. On a tie the line is taken.
        return arcDist < DistPtPolyline(m, c, line->IsPolygon()) ? static_cast<TMapObject*>(arc) : line;
    }
    return line ? static_cast<TMapObject*>(line) : arc;
}

void TEditTools::TrimExtendClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    const bool trim = Tool == 51;
    if (EdgesChosen == 0) {
        TMapObject* o = SelectTarget(x, y, false);
        if (!IsEdgeKind(o)) {
            Prompt(WithName(Tool, "itt nincs vonal / vonallánc / poligon / ív / kör."));
            return;
        }
        // In this phase the selection itself holds the choice; TakeSelectedEdges reads it when the
        // user goes on.
        o->SetSelected(!o->Selected);
        NotifySelectionChanged();
        TrimExtendPrompt();
        return;
    }
    TMapObject* target = PickTrimTarget(x, y);
    if (!target) {
        Prompt(trim
                   ? "Levágás: kattintson a levágandó vonallánc / poligon vonalára."
                   : "Meghosszabbítás: kattintson egy vonallánc vonalára a meghosszabbítandó végéhez közel.");
        return;
    }
    const std::string name = EditToolName(Tool);
    const TPt click = Viewport->ScreenToMap(x, y);
    // The preview gets its edges from the same call, so the click acts on what was shown dashed.
    const TEditObjList edges = EdgesForTarget(target, click);
    ActiveMap->PushUndo(name, false);
    std::string msg;
    const bool ok = trim ? TrimObject(*ActiveMap, target, edges, click, msg)
                         : ExtendObject(*ActiveMap, target, edges, click, msg);
    ClearInput();
    if (ok) {
        Prompt(name + " kész. Kattintson a következőre; Enter / jobb gomb: új élek; Esc: vége");
        NotifyDocChanged();
    } else {
        // The step was pushed before the geometry ran, so a failure has to take it back. The
        // prompt follows, to leave the reason on show.
        RevertStep();
        Prompt(name + ": " + msg);
    }
    NotifySelectionChanged();
}

void TEditTools::TrimExtendPreview() {
    // Has to come before AddDashed, which appends to the guide segments.
    ClearInput();
    if (!ActiveMap || EdgesChosen == 0) return;
    TMapObject* target = PickTrimTarget(MouseX, MouseY);
    if (target) {
        const TPt click = Viewport->ScreenToMap(MouseX, MouseY);
        const TEditObjList edges = EdgesForTarget(target, click);
        TPtArray pts;
        if (Tool == 51)
            TrimPreview(pts, *ActiveMap, target, edges, click);
        else
            ExtendPreview(pts, *ActiveMap, target, edges, click);
        AddDashed(GuideSegments, pts);
    }
    NotifyRedraw();
}

// ---- fillet and chamfer

void TEditTools::FilletPrompt() {
    if (Tool == 54) {
        Prompt(FilletFirstId == 0
                   ? "Letörés (távolság a csúcstól: " + FormatDecimal(ChamferDistance) +
                         " m): kattintson az első vonal / szakasz megtartandó részére (két külön vonal, vagy "
                         "egy "
                         "vonallánc / poligon két szomszédos szakasza)."
                   : "Letörés: kattintson a második vonal / szakasz megtartandó részére (utána a távolság "
                     "megadása). Esc / jobb gomb: mégse");
        return;
    }
    Prompt(
        FilletFirstId == 0
            ? "Lekerekítés (sugár: " + FormatDecimal(FilletRadius) +
                  " m; 0: összemetszés): kattintson az első vonal / szakasz megtartandó részére (két külön "
                  "vonal, vagy egy vonallánc két szomszédos szakasza)."
            : "Lekerekítés: kattintson a második vonal / szakasz megtartandó részére (utána a sugár "
              "megadása). "
              "Esc / jobb gomb: mégse");
}

bool TEditTools::PickFilletSegment(int32_t x, int32_t y, TFilletPick& pick) {
    pick = {};
    TPolyEnt* obj = nullptr;
    bool beyond = false;
    if (!ActiveSegmentNear(x, y, obj, pick.Ring, pick.Seg, beyond)) return false;
    pick.Obj = obj;
    // The raw mouse position, not a snapped one: it tells which side of the segment the user wants
    // to keep.
    pick.Pt = Viewport->ScreenToMap(x, y);
    return true;
}

// Rebuilds the first pick from its stored id, ring, segment and point. It gives false when there
// is none, when the object is gone or is no longer a line, or when the ring number does not fit it
// any more.
bool TEditTools::FirstFilletPick(TFilletPick& pick) {
    pick = {};
    if (!ActiveMap || FilletFirstId == 0) return false;
    auto* obj = dynamic_cast<TPolyEnt*>(ActiveMap->FindById(FilletFirstId));
    if (!IsLineKind(obj) || FilletFirstRing < 0 || FilletFirstRing >= static_cast<int32_t>(obj->Rings.size()))
        return false;
    pick = {obj, FilletFirstRing, FilletFirstSeg, FilletFirstPt};
    return true;
}

void TEditTools::FilletClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    TFilletPick second;
    if (!PickFilletSegment(x, y, second)) {
        Prompt(WithName(Tool, "kattintson egy vonal / vonallánc / poligon szakaszára."));
        return;
    }
    TFilletPick first;
    // When the first pick can no longer be rebuilt, this click takes its place as the first one.
    if (!FirstFilletPick(first)) {
        FilletFirstId = second.Obj->Id;
        FilletFirstRing = second.Ring;
        FilletFirstSeg = second.Seg;
        FilletFirstPt = second.Pt;
        ActiveMap->ClearSelection();
        second.Obj->SetSelected(true);
        NotifySelectionChanged();
        FilletPrompt();
        return;
    }
    // Two segments of one object are allowed; the same segment twice has no corner to work on.
    if (first.Obj == second.Obj && first.Ring == second.Ring && first.Seg == second.Seg) {
        Prompt(WithName(Tool, "a második szakasz nem lehet ugyanaz."));
        return;
    }
    ClearInput();
    const bool chamfer = Tool == 54;
    const std::string caption = chamfer ? "Letörés" : "Lekerekítés";
    // The last value used is offered again. Without an OnAskNumber handler it is applied without
    // asking.
    double value = chamfer ? ChamferDistance : FilletRadius;
    if (OnAskNumber &&
        !AskNumber(
            caption,
            chamfer ? "Távolság a csúcstól a vonalak mentén (m):" : "Sugár (m; 0: összemetszés):", value)) {
        CancelOperation();
        return;
    }
    // Tested before the value is stored, so a negative number does not become the next default.
    if (value < 0) {
        CancelOperation();
        Prompt(caption + ": az érték nem lehet negatív.");
        return;
    }
    (chamfer ? ChamferDistance : FilletRadius) = value;
    // The question may have run a nested loop: the picks are found again.
    if (!FirstFilletPick(first) || !PickFilletSegment(x, y, second)) {
        CancelOperation();
        return;
    }
    ActiveMap->PushUndo(caption, false);
    std::string msg;
    // Cleared before the geometry runs, so after success or failure the next click is a first
    // pick. The local first already holds what ApplyFillet needs.
    FilletFirstId = 0;
    if (ApplyFillet(*ActiveMap, first, second, chamfer ? 1 : 0, value, msg)) {
        ActiveMap->ClearSelection();
        NotifyDocChanged();
        NotifySelectionChanged();
        Prompt(caption + " kész. Kattintson a következő első szakaszra.");
    } else {
        ActiveMap->DropLastUndo();
        Prompt(caption + ": " + msg);
    }
}

void TEditTools::FilletPreviewMove() {
    ClearInput();
    TFilletPick first, second;
    if (!FirstFilletPick(first) || !PickFilletSegment(MouseX, MouseY, second)) {
        NotifyRedraw();
        return;
    }
    if (first.Obj == second.Obj && first.Ring == second.Ring && first.Seg == second.Seg) {
        NotifyRedraw();
        return;
    }
    TPtArray pts;
    std::string msg;
    const bool chamfer = Tool == 54;
    // The number is asked for after the second click, so the preview works with the last value
    // used.
    if (FilletPreview(*ActiveMap, first, second, chamfer ? 1 : 0, chamfer ? ChamferDistance : FilletRadius,
                      pts, msg)) {
        AddDashed(GuideSegments, pts);
        FilletPrompt();
    } else {
        // The reason already appears while the mouse is over an unsuitable second segment, before
        // the user clicks.
        Prompt(WithName(Tool, msg));
    }
    NotifyRedraw();
}

// ---- cancelling

void TEditTools::CancelModifyTools() {
    // Each block below acts when its tool has something pending, and shows a prompt when that tool
    // is still the current one, so the message of another tool is not overwritten.
    BreakOnArc = false;
    if (BreakObjectId != 0) {
        BreakObjectId = 0;
        BreakOtherPart = false;
        BreakSecondSet = false;
        ClearInput();
        if (Tool == 50) Prompt(EditToolFirstPrompt(50));
    }
    if (EdgesChosen != 0) {
        ClearInput();
        // Back to choosing edges: the ids, their sorted copy and the all-visible flag are dropped
        // together, as EdgesNear reads them as one set.
        EdgesChosen = 0;
        EdgeIds.clear();
        EdgeOrder.clear();
        EdgesAllVisible = false;
        if (Tool == 51 || Tool == 52) TrimExtendPrompt();
    }
    if (FilletFirstId != 0) {
        FilletFirstId = 0;
        ClearInput();
        if (Tool == 53 || Tool == 54) FilletPrompt();
    }
}
