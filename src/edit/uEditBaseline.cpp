// TEditTools: the direction measurement and the script point input that other parts of the program
// borrow the map for, and the baseline phases of the construction tools (12-20, 34).
#include "edit/uEditTools.h"

#include "edit/uEditSnapIndex.h"
#include "model/uMapDoc.h"
#include "model/uText.h"
#include "model/uViewport.h"
#include "platform/uAppSettings.h"

#include <cmath>
#include <numbers>

namespace {
// Degrees counter-clockwise from east; upright turns it into (-90, 90].
double Direction(TPt p, TPt q, bool upright) {
    // atan2 gives -180..180 degrees. The last two steps bring the angle into (-180, 180], so due
    // west comes out as 180 and not -180.
    double a = std::atan2(q.Y - p.Y, q.X - p.X) * 180 / std::numbers::pi;
    // Upright folds the left half-plane over: 135 becomes 315 and then -45, and -90 becomes 90.
    // The 1e-9 margins keep a vertical line at 90 when rounding puts it a hair to either side.
    if (upright && (a > 90.000000001 || a <= -89.999999999)) a += 180;
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

const char* const SecondPointPrompt = "Irány mérése: kattintson a második pontra (Esc / jobb gomb: mégse).";
const char* const ChooseObjectTitle = "Melyik objektummal dolgozik?";
} // namespace

// ---- direction measurement

void TEditTools::BeginDirectionMeasure(bool upright, bool allowSegment) {
    DirMeasuring = true;
    // The map the input began on; CheckInputMap cancels the measurement once another map is
    // active.
    InputMap = ActiveMap;
    DirFirstSet = false;
    DirMode = upright;
    DirAllowSegment = allowSegment;
    DirResultOk = false;
    // A drag in progress is dropped, so the coming clicks count as measurement input and not as
    // its continuation.
    ButtonDown = false;
    DragMode = 0;
    DragObject = nullptr;
    Prompt(allowSegment
               ? "Kattintson egy vonal / poligon szakaszára (annak iránya), vagy két pontra (az elsőre, "
                 "majd a másodikra; illesztés pontra működik); Esc / jobb gomb: mégse."
               : "Irány mérése: kattintson az első pontra (illesztés pontra működik); Esc / jobb gomb: "
                 "mégse.");
    NotifyStateChanged();
}

// The first point is set after BeginDirectionMeasure, because that call clears DirFirstSet.
// Segments are not allowed here: with a start point given, just the second point is wanted.
void TEditTools::BeginDirectionFromPoint(TPt first, bool upright) {
    BeginDirectionMeasure(upright, false);
    DirFirst = first;
    DirFirstSet = true;
    Prompt("Kattintson a második pontra (illesztés pontra működik); Esc / jobb gomb: mégse.");
}

// One click of the measurement. It either takes the direction of a whole segment at once, or
// stores the first point, or closes the measurement with the second point. The segment way is open
// just for the first click and when nothing is snapped, so a snapped point wins over the line it
// lies on.
void TEditTools::DirectionMeasureClick() {
    const TPt p = CursorPoint();
    if (!DirFirstSet && DirAllowSegment && !Snapped) {
        TPt a, b;
        if (SegmentNear(MouseX, MouseY, a, b) && PtDist(a, b) > 1e-6) {
            double t = 0;
            DistPtSegment(Viewport->ScreenToMap(MouseX, MouseY), a, b, t);
            // The direction runs from the end nearer to the click to the farther one. With a =
            // (0,0), b = (10,0) and a click at x = 8, t is 0.8, so the start is b and the
            // direction 180; in upright mode that becomes 0.
            DirSegA = t > 0.5 ? b : a;
            DirSegB = t > 0.5 ? a : b;
            DirResult = Direction(DirSegA, DirSegB, DirMode);
            EndDirectionMeasure(true);
            return;
        }
    }
    if (DirFirstSet) {
        // Two coincident points have no direction. The first point is kept and the measurement
        // stays open for another click.
        if (PtDist(p, DirFirst) < 1e-6) {
            Prompt("A két pont egybeesik; kattintson egy másik pontra.");
            return;
        }
        DirSegA = DirFirst;
        DirSegB = p;
        DirResult = Direction(DirFirst, p, DirMode);
        EndDirectionMeasure(true);
        return;
    }
    DirFirst = p;
    DirFirstSet = true;
    Prompt(SecondPointPrompt);
    NotifyStateChanged();
}

// Closes the measurement either way. DirResultOk is what tells a result from a cancel: DirResult
// and the two segment ends are not cleared, so after a cancel they may still hold an earlier
// measurement.
void TEditTools::EndDirectionMeasure(bool ok) {
    DirMeasuring = false;
    DirFirstSet = false;
    DirResultOk = ok;
    Prompt(ok ? "Mért irány: " + FormatFixedInv(DirResult, 3) + "°"
              : std::string("Irány mérése megszakítva."));
    NotifyStateChanged();
}

// ---- script point input

void TEditTools::BeginScriptPointInput(const std::string& prompt, bool hasRef, TPt ref) {
    ScriptInput = true;
    // As with the direction measurement, a change of the active map ends the input through
    // CheckInputMap.
    InputMap = ActiveMap;
    ScriptPrompt = prompt;
    ScriptHasRef = hasRef;
    ScriptRef = ref;
    ScriptResultOk = false;
    ButtonDown = false;
    DragMode = 0;
    DragObject = nullptr;
    Prompt(prompt + " (illesztés a beállítás szerint; Esc / jobb gomb: a szkript vége)");
    NotifyStateChanged();
}

// Takes the cursor point as the answer. The position is there whatever was hit, while the id and
// the height depend on the snap: a point gives its own height, a midpoint or perpendicular foot
// gets one from the segment, and other places have none.
void TEditTools::ScriptPointClick() {
    ScriptResult = CursorPoint();
    ScriptResultId = 0;
    ScriptResultZ = 0;
    ScriptResultHasZ = false;
    if (Snapped && SnapKind == 0) {
        if (const auto* p = dynamic_cast<const TMapPoint*>(SnapObject)) {
            // An id is meaningful just within its own map, so a point snapped in another map hands
            // over its height but leaves the id 0.
            if (SnapMap == ActiveMap) ScriptResultId = p->Id;
            ScriptResultZ = p->Z;
            ScriptResultHasZ = p->HasZ;
        }
    } else if (Snapped && (SnapKind == 1 || SnapKind == 2)) {
        double z = 0;
        // When SegmentHeight returns false the result stays without a height, which
        // ScriptResultHasZ reports; the 0 in ScriptResultZ is then no height.
        if (SegmentHeight(SnapSegNear, SnapSegFar, ScriptResult, z)) {
            ScriptResultZ = z;
            ScriptResultHasZ = true;
        }
    }
    EndScriptPointInput(true);
}

// Clearing ScriptHasRef stops the distance display of DirectionMovePrompt. After a cancel
// ScriptResultOk is false and ScriptResult must not be read as an answer.
void TEditTools::EndScriptPointInput(bool ok) {
    ScriptInput = false;
    ScriptHasRef = false;
    ScriptResultOk = ok;
    if (!ok) Prompt("Pontbekérés megszakítva.");
    NotifyStateChanged();
}

// Live text while the mouse moves; script input goes before a direction measurement. The direction
// shown is the raw one even in upright mode, so a line drawn due west reads 180 here and ends as
// 0.
void TEditTools::DirectionMovePrompt() {
    const TPt p = CursorPoint();
    if (ScriptInput && ScriptHasRef)
        Prompt(ScriptPrompt + " – távolság: " + FormatDecimal(PtDist(ScriptRef, p)) +
               " m (Esc / jobb gomb: a szkript vége)");
    else if (DirMeasuring && DirFirstSet && PtDist(DirFirst, p) > 1e-9)
        Prompt("Irány mérése: kattintson a második pontra (Esc: mégse). Irány: " +
               FormatFixedInv(Direction(DirFirst, p, false), 2) + "°");
}

// Cancels whatever input is pending when the active map is no longer the one it began on, so a
// point of one map is not combined with a click in another.
void TEditTools::CheckInputMap() {
    if (ActiveMap == InputMap) return;
    if (DirMeasuring) EndDirectionMeasure(false);
    if (ScriptInput) EndScriptPointInput(false);
}

// ---- baseline phases

bool TEditTools::IsBaselineTool() const {
    // Tools 12, 16 and 34 also come through BaselineClick but are left out here: they offer no
    // object to choose and may take a segment from any map, as coordinates.
    return Tool == 13 || Tool == 14 || Tool == 15 || Tool == 17 || Tool == 18 || Tool == 19 || Tool == 20;
}

// The active map is asked first and the first map with a hit wins, even if a later one has a
// nearer point. On a miss both the result and owner are null; callers compare owner with ActiveMap
// before they use the point's id.
TMapPoint* TEditTools::BaselinePointAt(TPt m, TMapDoc*& owner) {
    const double tol = PickTolerance();
    TEditMapList maps{ActiveMap};
    maps.insert(maps.end(), OtherMaps.begin(), OtherMaps.end());
    for (TMapDoc* map : maps) {
        if (!map) continue;
        if (TMapPoint* p = SnapIndex().NearestPoint(*map, m, tol, 0, SnapFrozen(*map))) {
            owner = map;
            return p;
        }
    }
    owner = nullptr;
    return nullptr;
}

// Decides in BaselineDone whether tool 14 must first collect points in phase 2 or can go on with
// the present selection.
bool TEditTools::SelectionHasPoint() const {
    if (!ActiveMap) return false;
    for (const auto& o : ActiveMap->Objects)
        if (o->Selected && o->GetKind() == okPoint) return true;
    return false;
}

// Handles a click by phase: 0 picks the start point or a whole segment, 1 the end point, 2 toggles
// the points to be projected, 3 picks the point a parallel goes through. A refused click leaves
// the phase as it is, so the user can simply try again.
void TEditTools::BaselineClick(int32_t x, int32_t y) {
    LastPickX = x;
    LastPickY = y;
    if (!ActiveMap) return;
    const TPt m = Viewport->ScreenToMap(x, y);
    TMapDoc* owner = nullptr;

    if (BaselinePhase == 2) {
        TMapPoint* p = BaselinePointAt(m, owner);
        std::string text;
        BaselinePrompt(text);
        // The selection worked on here is that of the active map, so a point found in another map
        // counts as a miss.
        if (!p || owner != ActiveMap) {
            Prompt("Itt nincs pont. " + text);
            return;
        }
        p->SetSelected(!p->Selected);
        NotifySelectionChanged();
        Prompt(text);
        return;
    }
    if (BaselinePhase == 3) {
        TMapPoint* p = nullptr;
        // A snapped point object comes first. With no snap at all, a point within the pick
        // tolerance will do; with a snap of another kind, the snap position itself is used and no
        // nearby point replaces it.
        if (Snapped && SnapKind == 0) p = dynamic_cast<TMapPoint*>(SnapObject);
        if (!p && !Snapped) p = BaselinePointAt(m, owner);
        if (p) {
            Baseline.Through = {p->X, p->Y};
            Baseline.ThroughText = p->No;
        } else if (Snapped) {
            Baseline.Through = SnapPoint;
            Baseline.ThroughText = SnapKind == 1   ? "felezőpont"
                                   : SnapKind == 2 ? "merőleges talppontja"
                                   : SnapKind == 3 ? "metszéspont"
                                                   : "illesztett pont";
        } else {
            std::string text;
            BaselinePrompt(text);
            Prompt("Itt nincs pont (vagy illesztési pont). " + text);
            return;
        }
        // ParallelReady makes BaselineDone hand the baseline over; without it tool 17 would be
        // sent back to phase 3.
        Baseline.ParallelReady = Baseline.ThroughGiven = true;
        ParallelFromDialog = false;
        BaselineDone();
        return;
    }

    TMapPoint* p = BaselinePointAt(m, owner);
    if (BaselinePhase == 1) {
        if (!p) {
            Prompt("Az alapvonal végpontja csak meglévő pont lehet.");
            return;
        }
        // A baseline shorter than 1e-6 m has no usable direction.
        if (PtDist({p->X, p->Y}, Baseline.A) < 1e-6) {
            Prompt("A végpont nem eshet egybe a kezdőponttal.");
            return;
        }
        // With no object chosen the end may be a point of any map, but its id is kept just for the
        // active map; 0 means coordinates alone.
        if (!Baseline.Obj) {
            Baseline.B = {p->X, p->Y};
            Baseline.PointIdB = owner == ActiveMap ? p->Id : 0;
            BaselineDone();
            return;
        }
        if (owner != ActiveMap) {
            Prompt("A végpontnak a kiválasztott objektum töréspontjának kell lennie.");
            return;
        }
        // In phase 1 the object comes from BaselineObjectChosen, whose candidates were filtered to
        // TPolyEnt, so the static cast holds.
        const auto* poly = static_cast<const TPolyEnt*>(Baseline.Obj);
        const bool closed = poly->GetKind() == okPolygon;
        for (size_t r = 0; r < poly->Rings.size(); ++r) {
            const TIdArray& ring = poly->Rings[r];
            const size_t n = ring.size();
            // A point can occur more than once in the rings, so each place of the start point is
            // tried against each place of the end point until a neighbouring pair turns up.
            for (size_t k = 0; k < n; ++k) {
                if (ring[k] != Baseline.PointIdA) continue;
                for (size_t l = 0; l < n; ++l) {
                    if (ring[l] != p->Id) continue;
                    // Neighbours follow each other in the ring, and in a polygon the last vertex
                    // also adjoins the first. With n = 4, k = 3 and l = 0 is forward, k = 0 and l
                    // = 3 backward; in an open line neither pair counts.
                    const bool forward = l == k + 1 || (closed && k == n - 1 && l == 0);
                    const bool backward = k == l + 1 || (closed && k == 0 && l == n - 1);
                    if (!forward && !backward) continue;
                    Baseline.B = {p->X, p->Y};
                    Baseline.PointIdB = p->Id;
                    Baseline.Ring = static_cast<int32_t>(r);
                    // A segment is numbered by its first vertex in ring order, whichever way it
                    // was picked: k = 2 and l = 1 give segment 1 with Reversed set.
                    Baseline.Segment = static_cast<int32_t>(forward ? k : l);
                    Baseline.Reversed = !forward;
                    BaselineDone();
                    return;
                }
            }
        }
        Prompt("Ez a pont nem a kiválasztott objektum szomszédos töréspontja.");
        return;
    }

    // Phase 0.
    Baseline.ParallelReady = false;
    // A new pick starts from nothing, otherwise the object, ids or through point of the previous
    // baseline would go along with the new one.
    Baseline.ThroughText.clear();
    Baseline.ThroughGiven = false;
    Baseline.Obj = nullptr;
    Baseline.Ring = Baseline.Segment = 0;
    Baseline.Reversed = false;
    Baseline.PointIdA = Baseline.PointIdB = 0;
    if (p) {
        Baseline.A = {p->X, p->Y};
        Baseline.PointIdA = owner == ActiveMap ? p->Id : 0;
        BaselinePhase = 1;
        // Tool 20 needs just two points here, so it does not ask which object the start point
        // belongs to.
        const bool offers = IsBaselineTool() && Tool != 20;
        BaselineCandidates.clear();
        if (offers && owner == ActiveMap)
            for (TMapObject* o : ActiveMap->ObjectsUsingPoint(p->Id)) {
                const TLayerDef* layer = ActiveMap->LayerOf(o);
                // Objects on hidden or locked layers are not offered; an object whose layer is not
                // found is.
                if (dynamic_cast<TPolyEnt*>(o) && (!layer || (layer->visible && !layer->locked)))
                    BaselineCandidates.push_back(o);
            }
        // The phase is already 1 and the prompt is left to BaselineObjectChosen, which the chooser
        // calls with the index. Without a handler the pick goes on with no object, to any existing
        // point.
        if (!BaselineCandidates.empty() && OnChooseObject) {
            OnChooseObject(ChooseObjectTitle, BaselineCandidates, true, x, y,
                           [this](int32_t index) { BaselineObjectChosen(index); });
            return;
        }
        std::string text;
        BaselinePrompt(text);
        Prompt(text);
        NotifyStateChanged();
        return;
    }

    // Segment search.
    const double tol = PickTolerance();
    BaselineCandidates.clear();
    CandidateSegs.clear();
    CandidateReversed.clear();
    CandidateEnds.clear();
    if (IsBaselineTool()) {
        std::vector<TSnapSeg> segs;
        // The index narrows the segments to the square of the tolerance around the click; the true
        // distance is tested below.
        SnapIndex().Candidates(*ActiveMap, {m.X - tol, m.Y - tol, m.X + tol, m.Y + tol},
                               SnapFrozen(*ActiveMap), segs);
        std::vector<double> best;
        for (const TSnapSeg& s : segs) {
            auto* poly = dynamic_cast<TPolyEnt*>(ActiveMap->FindById(s.ObjId));
            const TLayerDef* layer = poly ? ActiveMap->LayerOf(poly) : nullptr;
            if (!poly || (layer && (!layer->visible || layer->locked))) continue;
            const TMapPoint* pa = ActiveMap->FindPointById(s.IdA);
            const TMapPoint* pb = ActiveMap->FindPointById(s.IdB);
            if (!pa || !pb) continue;
            const TPt a{pa->X, pa->Y}, b{pb->X, pb->Y};
            if (PtDist(a, b) < 1e-9) continue;
            double t = 0;
            const double d = DistPtSegment(m, a, b, t);
            if (!(d < tol)) continue;
            // One entry per object, holding its nearest segment. The four candidate lists and best
            // share the index i, so they must grow together. With segments of one object at 0.4
            // and then 0.2 from the click, the second replaces the first; in the other order it is
            // skipped.
            size_t i = 0;
            while (i < BaselineCandidates.size() && BaselineCandidates[i] != poly) ++i;
            if (i == BaselineCandidates.size()) {
                BaselineCandidates.push_back(poly);
                CandidateSegs.emplace_back();
                CandidateReversed.push_back(false);
                CandidateEnds.emplace_back();
                best.push_back(tol);
            } else if (!(d < best[i])) {
                continue;
            }
            best[i] = d;
            CandidateSegs[i] = {s.Ring, s.Index};
            // Past the middle the click is nearer to b, which then becomes the start of the
            // baseline.
            CandidateReversed[i] = t > 0.5;
            CandidateEnds[i] = {a, b};
        }
    } else {
        // These tools take the segment from the first map that has one in reach, the active map
        // before the others, so there is at most one candidate and no question to ask.
        TEditMapList maps{ActiveMap};
        maps.insert(maps.end(), OtherMaps.begin(), OtherMaps.end());
        for (TMapDoc* map : maps) {
            TPolyEnt* obj = nullptr;
            int32_t ring = 0, segment = 0;
            TPt a, b;
            double t = 0;
            if (!map || !NearestSegment({map}, m, tol, false, 1e-9, obj, ring, segment, a, b, t)) continue;
            BaselineCandidates.push_back(obj);
            CandidateSegs.emplace_back(ring, segment);
            CandidateReversed.push_back(t > 0.5);
            CandidateEnds.emplace_back(a, b);
            break;
        }
    }
    if (BaselineCandidates.empty()) {
        Prompt("Kattintson meglévő pontra, vagy egy vonal / poligon szakaszára.");
        return;
    }
    // Without a chooser the first object found is taken, which need not be the nearest.
    if (BaselineCandidates.size() > 1 && OnChooseObject) {
        OnChooseObject("Melyik objektum szakasza?", BaselineCandidates, false, x, y,
                       [this](int32_t index) { BaselineSegmentChosen(index); });
        return;
    }
    BaselineSegmentChosen(0);
}

// An index of -2 or past the list gives up the pick and returns to phase 0. Other negative values
// mean no object: phase 1 goes on and the end may be any existing point.
void TEditTools::BaselineObjectChosen(int32_t index) {
    if (index == -2 || index >= static_cast<int32_t>(BaselineCandidates.size())) {
        BaselinePhase = 0;
    } else {
        Baseline.Obj = index >= 0 ? BaselineCandidates[static_cast<size_t>(index)] : nullptr;
    }
    std::string text;
    BaselinePrompt(text);
    Prompt(text);
    NotifyStateChanged();
}

// Turns the chosen candidate into a finished baseline. The ends are first filled in ring order and
// swapped at the end if needed, so that A is the end nearer to the click. An index outside the
// list drops the pick.
void TEditTools::BaselineSegmentChosen(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(BaselineCandidates.size())) {
        BaselinePhase = 0;
        std::string text;
        BaselinePrompt(text);
        Prompt(text);
        return;
    }
    const size_t i = static_cast<size_t>(index);
    TMapObject* obj = BaselineCandidates[i];
    Baseline.Ring = CandidateSegs[i].first;
    Baseline.Segment = CandidateSegs[i].second;
    Baseline.Reversed = CandidateReversed[i];
    Baseline.A = CandidateEnds[i].first;
    Baseline.B = CandidateEnds[i].second;
    Baseline.Obj = nullptr;
    Baseline.PointIdA = Baseline.PointIdB = 0;
    const auto* poly = dynamic_cast<const TPolyEnt*>(obj);
    // The candidate of another map gives coordinates only: its object and ids mean nothing here.
    if (poly && ActiveMap->FindById(poly->Id) == obj &&
        Baseline.Ring < static_cast<int32_t>(poly->Rings.size())) {
        const TIdArray& ring = poly->Rings[static_cast<size_t>(Baseline.Ring)];
        const size_t k = static_cast<size_t>(Baseline.Segment);
        if (k < ring.size()) {
            Baseline.Obj = obj;
            Baseline.PointIdA = ring[k];
            // The modulo closes a polygon: in a ring of 4, segment 3 runs from vertex 3 back to
            // vertex 0.
            Baseline.PointIdB = ring[(k + 1) % ring.size()];
        }
    }
    // Points and ids are swapped together to stay paired. Ring and Segment keep ring order, and
    // Reversed records the difference.
    if (Baseline.Reversed) {
        std::swap(Baseline.A, Baseline.B);
        std::swap(Baseline.PointIdA, Baseline.PointIdB);
    }
    BaselineDone();
}

// Sends a complete baseline where the tool needs it: kept for the measurement, paired with a
// reference, held for one more phase, or handed to OnBaselineReady. The phase goes to 0 first, so
// prompts already speak of the next pick; the branches for tools 17 and 14 then set it to 3 or 2.
void TEditTools::BaselineDone() {
    const TBaseline done = Baseline;
    BaselinePhase = 0;
    std::string text;
    auto prompt = [&] {
        BaselinePrompt(text);
        Prompt(text);
    };
    const bool pairing = Tool == 15 || Tool == 18 || Tool == 19;
    if (Tool == 34) {
        OrthoDimBaseline = done;
        OrthoDimActive = true;
        EmptyMeasurePoints();
        MeasureClosed = false;
        MeasureChanged();
    } else if (pairing && RefBaselineSet) {
        // The reference stays set, so each further baseline is paired with the same first one.
        NotifyStateChanged();
        if (OnBaselinePair) OnBaselinePair(RefBaseline, done);
        if (Tool == 15) prompt();
    } else if (pairing) {
        // The first baseline of a pairing tool becomes the reference and waits for the next pick.
        RefBaseline = done;
        RefBaselineSet = true;
        prompt();
        NotifyStateChanged();
        if (Tool == 15 && OnFirstLine) OnFirstLine(done);
    } else if (Tool == 17 && !done.ParallelReady) {
        // A parallel still needs a point or a distance. The second pass arrives with ParallelReady
        // set and falls through to the last branch.
        Baseline = done;
        BaselinePhase = 3;
        prompt();
        NotifyStateChanged();
    } else if (Tool == 14 && !SelectionHasPoint()) {
        Baseline = done;
        BaselinePhase = 2;
        prompt();
        NotifyStateChanged();
    } else {
        // The next pick's prompt first, so that the command's own report stays in the status bar.
        prompt();
        NotifyStateChanged();
        if (OnBaselineReady) OnBaselineReady(done);
    }
}

// Gives up the started pick but not the reference: tools 15, 18 and 19 go on asking for the second
// baseline.
void TEditTools::BaselineStepBack() {
    BaselinePhase = 0;
    std::string text;
    BaselinePrompt(text);
    Prompt(text);
    NotifyStateChanged();
}

// Enter or right click. True means it was used up here; false means there was nothing to finish in
// this state.
bool TEditTools::BaselineFinish() {
    if (Tool == 15 && RefBaselineSet && BaselinePhase == 0) {
        if (OnIntersect) OnIntersect(*this);
        return true;
    }
    if (Tool == 14 && BaselinePhase == 2) {
        // Tool 14 calls the handler directly, because BaselineDone would return to phase 2 if no
        // point is selected.
        const TBaseline done = Baseline;
        BaselinePhase = 0;
        std::string text;
        BaselinePrompt(text);
        Prompt(text);
        NotifyStateChanged();
        if (OnBaselineReady) OnBaselineReady(done);
        return true;
    }
    if (Tool == 17 && BaselinePhase == 3) {
        if (ParallelFromDialog) {
            ReturnToParallelDialog();
            return true;
        }
        // Ready but with no through point: the parallel is to be given by a distance.
        Baseline.ParallelReady = true;
        Baseline.ThroughGiven = false;
        Baseline.ThroughText.clear();
        BaselineDone();
        return true;
    }
    return false;
}

// Composes the text without showing it: the head names the tool, the tail says what the present
// phase expects. It reads the phase, the reference and the chosen object, so those must be set
// before the call.
void TEditTools::BaselinePrompt(std::string& text) {
    std::string head;
    const bool ref = RefBaselineSet;
    switch (Tool) {
    case 12:
        head = "Ortogonális mérés: ";
        break;
    case 34:
        head = "Ortogonális méretek, az alapvonal: ";
        break;
    case 16:
        head = "Ívmetszés: ";
        break;
    case 17:
        head = "Párhuzamos: ";
        break;
    case 20:
        head = "Távolság megírás: ";
        break;
    case 18:
    case 19:
        head = EditToolName(Tool) +
               (ref ? ", a forgatandó szakasz (a közelebbi vége marad a helyén): " : ", a referencia: ");
        break;
    case 14:
        head = "Vetítés: ";
        break;
    case 15:
        head = ref ? "Egyenesek metszése, a metsző elemek: " : "Egyenesek metszése, 1. egyenes: ";
        break;
    default:
        head = "Felosztás: ";
        break;
    }
    const std::string through =
        "kattintson a pontra (illesztés: felező-, metszéspont is), amelyen át a párhuzamos halad; ";
    // Phases 2 and 3 come first, then the tools with a reference waiting in phase 0; the last two
    // texts are what remains for a fresh start.
    std::string tail;
    if (BaselinePhase == 2)
        tail = "kattintson a vetítendő pontokra (újra kattintva kivehető); Enter / jobb gomb: kész.";
    else if (BaselinePhase == 3)
        tail = through + (ParallelFromDialog ? "vissza az ablakba: Esc / Enter / jobb gomb."
                                             : "Enter / jobb gomb: távolság megadása.");
    else if (Tool == 15 && ref && BaselinePhase == 0)
        tail =
            "kattintson a metsző szakaszokra / vonalláncokra (újra kattintva kivehető); létrehozás: Enter / "
            "jobb gomb, vége: Esc.";
    else if ((Tool == 18 || Tool == 19) && ref && BaselinePhase == 0)
        tail = "kattintson a következő szakaszra / pontra (Esc / jobb gomb: vége).";
    else if (BaselinePhase == 1)
        tail = Baseline.Obj ? "kattintson a kiválasztott objektum szomszédos töréspontjára (végpont)."
                            : "kattintson a végpontra (meglévő pont).";
    else if (Tool == 20)
        tail =
            "kattintson az első pontra (két pont között), vagy egy vonal / vonallánc / poligon szakaszára.";
    else
        tail =
            "kattintson a kezdőpontra (meglévő pont), vagy egy vonal / poligon szakaszára (a közelebbi vég a "
            "kezdőpont).";
    text = head + tail;
}
