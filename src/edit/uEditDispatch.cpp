// TEditTools: the mouse and keyboard dispatch and what Enter and cancelling do. The generic
// machinery (panning, object drags, the selection frame, the right button, the keys) lives here;
// everything else goes to the handler of the current tool.
#include "edit/uEditTools.h"
#include "edit/uOpeningMark.h"

#include "model/uMapDoc.h"
#include "model/uText.h"
#include "model/uViewport.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {
// A press becomes a drag only when the cursor is more than 3 pixels away on one axis. The axes are
// tested separately, so a move of (3, 3) is still a click while (4, 0) is a drag.
constexpr int32_t DragThresholdPx = 3;
constexpr int32_t ShiftCtrl = 4;
// Any one of these bits makes KeyDown refuse Z and V.
constexpr int32_t ModifierBits = 1 | 2 | 4;

// The letter codes are those of the uppercase letters: R is 82, and a lowercase 114 would end in
// the default branch of KeyDown.
enum TKey : int32_t { kBackspace = 8, kEnter = 13, kEsc = 27, kSpace = 32, kR = 82, kV = 86, kZ = 90 };

bool IsXformTool(int32_t tool) {
    return tool == 9 || tool == 48 || tool == 49;
}

// The tools whose right button finishes the running command whatever their state.
bool RightButtonFinishes(int32_t tool) {
    // A tool listed here also needs its own case in FinishStep, otherwise the right button would
    // neither finish nor cancel it. Tools that finish only in a certain state belong in the
    // condition in RightButtonDown instead.
    switch (tool) {
    case 4:
    case 5:
    case 27:
    case 32:
    case 35:
    case 36:
    case 37:
    case 39:
    case 40:
    case 45:
    case 47:
    case 56:
    case 57:
    case 59:
    case 60:
    case 63:
    case 65:
    case 68:
    case 69:
    case 70:
    case 71:
    case 74:
    case 77:
    case 78:
    case 80:
    case 51:
    case 52:
    case 76:
        return true;
    default:
        return false;
    }
}

// A symbol laid along a segment of direction dirDeg keeps the side it had when the drag started.
double AngleAlong(double dirDeg, double startAngle) {
    // Direction 170 with a start angle of 0 differs by 170, more than 90, so the direction is
    // turned round to 350 and returned as -10.
    double a = dirDeg;
    // fmod keeps the sign of its argument and stays below 360 in size, so a single correction of
    // 360 either way gives the shortest turn. Direction -170 against a start of 170 gives -340,
    // then 20, and is not flipped.
    double diff = std::fmod(a - startAngle, 360.0);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
    if (std::abs(diff) > 90) a += 180;
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360;
    // The small tolerance keeps a 180 that rounding pushed up slightly from jumping to -180.
    if (a > 180.000000001) a -= 360;
    return a;
}
} // namespace

// ---- the mouse

void TEditTools::MouseDown(int32_t button, int32_t shift, int32_t x, int32_t y) {
    DropStalePending();
    LastShift = shift;
    // The press position is stored twice. DownX and DownY stay fixed for the drag threshold and
    // the frame corner, while MouseX and MouseY follow the cursor.
    DownX = MouseX = x;
    DownY = MouseY = y;
    ButtonDown = true;
    DragStarted = false;
    DragMode = 0;

    // Panning is decided before the map and the pending inputs are looked at, so it works without
    // an active map and in the middle of a measured direction or a script's point.
    if (button == 2 || (button == 0 && Tool == 1)) {
        DragMode = 1;
        return;
    }
    CheckInputMap();
    if (!ActiveMap) return;
    // These two inputs take the click away from the tool, whose own state is left as it is. The
    // right button ends them with false, and if both flags are set the direction measurement gets
    // the click.
    if (DirMeasuring || ScriptInput) {
        const bool measuring = DirMeasuring;
        if (button == 1) {
            if (measuring)
                EndDirectionMeasure(false);
            else
                EndScriptPointInput(false);
        } else if (button == 0) {
            // The click handlers below receive no coordinates, so the snap state has to be brought
            // up to the click position first.
            UpdateSnap(x, y);
            if (AskAmbiguousPoint(button, shift, x, y)) return;
            if (measuring)
                DirectionMeasureClick();
            else
                ScriptPointClick();
        }
        return;
    }
    if (button == 1) {
        RightButtonDown();
        return;
    }
    if (button != 0) return;
    UpdateSnap(x, y);
    if (AskAmbiguousPoint(button, shift, x, y)) return;
    if (ToolClick(x, y)) NotifyRedraw();
}

// The result tells MouseDown whether to redraw. It is false only when PolyToolClick refuses the
// first vertex for tools 3 to 5.
bool TEditTools::ToolClick(int32_t x, int32_t y) {
    switch (Tool) {
    case 0:
        SelectionMouseDown(x, y);
        break;
    case 1:
        break;
    case 2:
        PlacePoint();
        break;
    case 3:
    case 4:
    case 5:
        return PolyToolClick();
    case 21:
        // Nothing is taken over yet: MouseUp chooses between the frame and the single click by
        // whether a drag has started.
        DragMode = 2;
        break;
    case 64:
        if (OnTransformClick) OnTransformClick(Viewport->ScreenToMap(x, y), SnapDistance());
        NotifyStateChanged();
        break;
    default:
        FamilyClick(x, y);
        break;
    }
    return true;
}

// Each tool family answers its clicks here as it is built; until then such a click changes nothing.
void TEditTools::FamilyClick(int32_t x, int32_t y) {
    // The order of this chain matters. Tool 34 with OrthoDimActive has to reach MeasureClick
    // before the baseline branch, which also accepts 34. Tools 35 and 36 are caught only during a
    // fixed point pick; otherwise they fall through to VertexRingFlagClick, which has no case for
    // them.
    if (SelectionPhaseClick(x, y)) return;
    if (IsXformTool(Tool))
        XformClick(x, y);
    else if (Tool == 8)
        MoveClick(x, y);
    else if (Tool == 23)
        CopyClick(x, y);
    else if (Tool == 6)
        PlaceText();
    else if (Tool == 7)
        PlaceSymbol();
    else if (IsCircleArcTool())
        CircleArcClick();
    else if (IsRectangleTool())
        RectangleClick();
    else if (Tool == 33 || (Tool == 34 && OrthoDimActive))
        MeasureClick();
    else if ((Tool >= 12 && Tool <= 20) || Tool == 34)
        BaselineClick(x, y);
    else if ((Tool == 35 || Tool == 36) && FixedPointPick)
        FixedPointClick(x, y);
    else if (Tool == 58)
        UcsClick(x, y);
    else if ((Tool >= 27 && Tool <= 30) || Tool == 56 || Tool == 57 || Tool == 75)
        SplitMergeClick(x, y);
    else if (Tool == 79)
        BgShiftClick(x, y);
    else if (Tool == 50)
        BreakClick();
    else if (Tool == 51 || Tool == 52)
        TrimExtendClick(x, y);
    else if (Tool == 53 || Tool == 54)
        FilletClick(x, y);
    else if (Tool == 66)
        ToggleTinTriangle(x, y);
    else if (Tool == 67)
        TinSwapClick(x, y);
    else if (Tool == 72 || Tool == 73)
        ContourMarkClick(x, y);
    else if (Tool == 59 && PolyToolClick()) {
        // Reached only when the vertex was accepted. A refused click falls on to
        // VertexRingFlagClick, which ignores tool 59, so the message about the layer stays on
        // show.
        OrthoShapePrompt();
        NotifyStateChanged();
    } else
        VertexRingFlagClick(x, y);
}

void TEditTools::VertexRingFlagClick(int32_t x, int32_t y) {
    switch (Tool) {
    case 10:
        VertexInsertClick(x, y);
        break;
    case 11:
        VertexDeleteClick(x, y);
        break;
    case 76:
        // One tool, two clicks: the first goes to DetachClick, and once DetachPointId is set the
        // next one finishes. A click finishes with false, Enter with true.
        if (DetachPointId != 0)
            FinishDetach(false);
        else
            DetachClick(x, y);
        break;
    case 37:
        // The vertex is added directly, without the active layer check that PolyToolClick makes on
        // its first click.
        AddVertex();
        break;
    case 38:
        RemoveInnerRingClick(x, y);
        break;
    case 24:
        FlagClick(x, y);
        break;
    case 25:
        SwapFlagSideClick(x, y);
        break;
    case 26:
        RemoveFlagClick(x, y);
        break;
    case 22:
        ActiveLayerClick(x, y);
        break;
    default:
        break;
    }
}

// Only prepares a possible drag; the map is not changed here. Text and symbols can be grabbed
// while unselected, but a point has to be selected already, so pressing on an unselected point
// starts a selection frame instead. If the cursor does not move far enough, MouseUp treats both
// cases as a click.
void TEditTools::SelectionMouseDown(int32_t x, int32_t y) {
    TMapObject* target = SelectTarget(x, y, false);
    if (target && CanPick(target, LastShift)) {
        const TObjKind kind = target->GetKind();
        if (kind == okText || kind == okSymbol || (kind == okPoint && target->Selected)) {
            const auto* text = dynamic_cast<const TTextEnt*>(target);
            // The part is worked out at the press because it depends on where the text was
            // grabbed; a text without a flag gets 0.
            TextDragPart = text && text->Flagged ? FlagHitPart(text, Viewport->ScreenToMap(x, y)) : 0;
            DragObject = target;
            DragMode = kind == okPoint ? 3 : 4;
            return;
        }
    }
    DragMode = 2;
}

void TEditTools::RightButtonDown() {
    // The first right click closes an open measurement and keeps its points. Once closed, this
    // test no longer holds, and a further right click can reach CancelOperation, which empties
    // them.
    if (Tool == 33 && !MeasureClosed && !MeasurePoints.empty()) {
        FinishStep();
        return;
    }
    if (Tool == 34 && OrthoDimActive) {
        RestartOrthoDims();
        return;
    }
    if (BaselineFinish()) return;
    // Only one step is taken back here. CancelOperation would also drop the reference baseline and
    // call OnIntersectEnd.
    if (Tool == 15 && RefBaselineSet && BaselinePhase == 1) {
        BaselineStepBack();
        return;
    }
    // Tools 50, 53 and 54 count as finishing only after their first object is chosen; before that
    // the right button cancels. The transform tools finish only in phase 0, where the step accepts
    // the selection, and in later phases the right button abandons the transformation.
    const bool finishes = RightButtonFinishes(Tool) || Tool == 55 || (Tool == 50 && BreakObjectId != 0) ||
                          ((Tool == 53 || Tool == 54) && FilletFirstId != 0) || ContourLineMode() ||
                          (IsXformTool(Tool) && XformPhase == 0 && RotateObjectId == 0) ||
                          (Tool == 15 && RefBaselineSet && BaselinePhase == 0);
    if (finishes)
        FinishStep();
    else if (RotateObjectId != 0)
        EndObjectRotation(false);
    else
        CancelOperation();
}

void TEditTools::MouseMove(int32_t shift, int32_t x, int32_t y) {
    DropStalePending();
    // The offset since the last move has to be taken before MouseX and MouseY are overwritten,
    // because Pan works from it.
    const int32_t dx = x - MouseX, dy = y - MouseY;
    MouseX = x;
    MouseY = y;

    // DragStarted is set once per press and is not taken back when the cursor returns to where it
    // began, so such a gesture still ends as a drag.
    if (ButtonDown && !DragStarted &&
        (std::abs(x - DownX) > DragThresholdPx || std::abs(y - DownY) > DragThresholdPx)) {
        DragStarted = true;
        // The undo step is saved once, when the threshold is passed and before DragMove changes
        // the object. A plain click therefore leaves no undo step, and Abort can rely on the last
        // one being the state before the drag.
        if ((DragMode == 3 || DragMode == 4) && DragObject && ActiveMap) {
            // DragMove starts from this angle on every move instead of from the angle it set last
            // time.
            if (DragObject->GetKind() == okSymbol)
                DragSymbolAngle = static_cast<TSymbolEnt*>(DragObject)->Angle;
            CollectDragNeighbours();
            ActiveMap->PushUndo("Áthelyezés", false);
            // Dragging an unselected object makes it the only selected one; dragging a selected
            // object leaves the selection alone.
            if (!DragObject->Selected) {
                ActiveMap->ClearSelection();
                DragObject->SetSelected(true);
                NotifySelectionChanged();
            }
        }
    }

    // Leaves before snapping and the previews, so panning does not disturb the pending step of the
    // tool.
    if (DragMode == 1 && ButtonDown) {
        Viewport->Pan(dx, dy);
        NotifyRedraw();
        return;
    }
    if ((DragMode == 3 || DragMode == 4) && DragStarted && DragObject && ActiveMap) {
        DragMove(shift, x, y);
        return;
    }

    LastShift = shift;
    // While an object is being rotated the cursor only turns it: the tool previews and the prompts
    // below are skipped.
    if (RotateObjectId != 0) {
        TrackObjectRotation();
        NotifyRedraw();
        return;
    }
    // Several of the preview calls below take no coordinates, so the snap state has to be current
    // before they run.
    UpdateSnap(x, y);
    if (DirMeasuring || ScriptInput) {
        DirectionMovePrompt();
        NotifyStateChanged();
        return;
    }
    // The live previews of the break, detach, trim and measuring tools join here.
    if (FlagText) FlagFollowsCursor();
    if (DetachPointId != 0) DetachPreview();
    // A chosen copy source has its own preview. The preview shared with moving appears for tool 23
    // once the base is set, and for tool 8 only in the repeating phase.
    if (Tool == 23 && CopySourceId != 0)
        UpdateCopyPreview();
    else if ((Tool == 8 && MoveActive && MoveRepeat) || (Tool == 23 && CopyBaseSet))
        PreviewMoveCopy();
    if (IsXformTool(Tool) && XformPhase == 2) XformPreview();
    if (Tool == 46) OpeningMouseMove(x, y);
    if ((Tool == 33 && !MeasureClosed && !MeasurePoints.empty()) || (Tool == 34 && OrthoDimActive))
        MeasurePrompt();
    if (Tool == 50 && BreakObjectId != 0)
        BreakPreview();
    else if ((Tool == 51 || Tool == 52) && EdgesChosen == 1)
        TrimExtendPreview();
    else if ((Tool == 53 || Tool == 54) && FilletFirstId != 0)
        FilletPreviewMove();
    FigurePrompt();
    if (ContourLineMode() && !ContourLinePts.empty()) {
        UpdateContourLinePreview();
        NotifyRedraw();
    }
    NotifyStateChanged();
}

void TEditTools::DragMove(int32_t shift, int32_t x, int32_t y) {
    const bool point = DragObject->GetKind() == okPoint;
    // A dragged point lies under the cursor and would snap to itself, so it is left out of this
    // one search. The id goes back to 0 at once, so that later searches see the point again. For
    // text and symbols, a snap to the dragged object itself is dropped afterwards instead.
    SnapExcludeId = point ? DragObject->Id : 0;
    UpdateSnap(x, y);
    SnapExcludeId = 0;
    if (Snapped && SnapObject == DragObject) Snapped = false;
    TPt pos = CursorPoint();

    if (point) {
        auto* p = static_cast<TMapPoint*>(DragObject);
        p->X = pos.X;
        p->Y = pos.Y;
    } else if (auto* t = dynamic_cast<TTextEnt*>(DragObject)) {
        DragText(t, pos);
    } else if (auto* s = dynamic_cast<TSymbolEnt*>(DragObject)) {
        // Going back to the starting angle first keeps turns from adding up, and restores the
        // original direction as soon as the symbol leaves a line.
        s->Angle = DragSymbolAngle;
        if (!(shift & ShiftCtrl)) {
            TPt a, b;
            bool along = SnapSegment(a, b);
            // A nearby line is tried only when nothing was snapped. A symbol snapped to something
            // that gives no segment stays there with its starting angle.
            if (!along && !Snapped && SegmentNear(x, y, a, b)) {
                const TPt m = Viewport->ScreenToMap(x, y);
                const TPt d = b - a;
                const double len2 = Dot(d, d);
                // Puts the symbol at the foot of the perpendicular, held within the segment. With
                // a = (0, 0) and b = (10, 0), a cursor at (4, 3) gives 40 / 100 = 0.4 and the
                // position (4, 0); at (12, 1) the 1.2 is cut to 1 and gives (10, 0). A segment
                // without length gives a, which avoids dividing by zero.
                pos = len2 > 0 ? a + d * std::clamp(Dot(m - a, d) / len2, 0.0, 1.0) : a;
                along = true;
            }
            if (along) {
                const double dir = std::atan2(b.Y - a.Y, b.X - a.X) * 180 / std::numbers::pi;
                s->Angle = AngleAlong(dir, DragSymbolAngle);
                Prompt("Jelkulcs a vonalon, irány: " + FormatFixedInv(s->Angle, 2) +
                       "° (Ctrl: illesztés nélkül)");
            }
        }
        s->X = pos.X;
        s->Y = pos.Y;
    }
    ActiveMap->SetModified(true);
    NotifyRedraw();
}

void TEditTools::MouseUp(int32_t, int32_t shift, int32_t x, int32_t y) {
    // CancelOperation and DoubleClick clear ButtonDown, so the release that follows them is
    // ignored and does not pick an object.
    if (!ButtonDown) return;
    ButtonDown = false;
    if (DragMode == 2) {
        if (Tool == 21) {
            if (DragStarted)
                TakeOverFrame(DownX, DownY, x, y);
            else
                TakeOverClick(x, y);
        } else if (DragStarted) {
            FrameSelect(DownX, DownY, x, y, shift);
        } else {
            ClickPick(x, y, shift);
        }
    } else if ((DragMode == 3 || DragMode == 4) && DragObject) {
        // Without a drag the object was never moved, so the gesture counts as an ordinary pick.
        if (DragStarted)
            EndObjectDrag(x, y);
        else
            ClickPick(x, y, shift);
    }
    DragMode = 0;
    DragObject = nullptr;
    NotifyRedraw();
}

void TEditTools::EndObjectDrag(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    if (DragObject->GetKind() == okPoint) {
        // The drag is closed and the point kept in a local before EndPointDrop takes over, so
        // whatever that call sets off finds no drag in progress.
        DragMode = 0;
        auto* point = static_cast<TMapPoint*>(DragObject);
        DragObject = nullptr;
        EndPointDrop(point, x, y);
        return;
    }
    if (auto* t = dynamic_cast<TTextEnt*>(DragObject)) {
        // A flag dropped onto its own text would have no length, so the text goes back to being
        // unflagged.
        if (t->Flagged && PtDist({t->X, t->Y}, {t->FlagX, t->FlagY}) < 1e-6) t->Flagged = false;
    }
    // The height of a point at this place comes first, and a line is asked only if there is none.
    // The false allows a search through the lines of the map, not just the snapped one.
    if (!ActiveMap->TakeZFromPoint(DragObject, nullptr)) TakeHeightFromLine(DragObject, false);
    ActiveMap->SetModified(true);
    NotifyDocChanged();
}

void TEditTools::DoubleClick() {
    if (DirMeasuring || ScriptInput) return;
    // These tools take an open number of clicks, so a double click stands for Enter. For tools 4,
    // 5 and 37 the second click leaves no extra vertex, because AddVertex skips a repeated
    // position.
    if (Tool == 4 || Tool == 5 || Tool == 33 || Tool == 37 || ContourLineMode()) {
        FinishStep();
        return;
    }
    if (Tool != 0 || !ActiveMap) return;
    // The press is forgotten before the host is called, so the release after the double click
    // neither picks nor ends a drag.
    ButtonDown = false;
    DragMode = 0;
    DragObject = nullptr;
    DragStarted = false;
    TMapObject* obj = ObjectAt(ActiveMap, MouseX, MouseY);
    if (obj && OnEditObject) OnEditObject(obj);
}

// ---- the keys

bool TEditTools::KeyDown(int32_t key, int32_t shift) {
    // A measured direction and a script's point take clicks and Esc only; the tool underneath
    // waits for them to end.
    if ((DirMeasuring || ScriptInput) && key != kEsc) return false;
    DropStalePending();
    // A false result means the key was not used and nothing is redrawn. Used keys break out to the
    // common redraw at the end, except for an Esc level that has already reported.
    switch (key) {
    case kBackspace:
        if (Tool == 33 || Tool == 34) {
            if (!DropMeasurePoint()) return false;
            break;
        }
        if (Tool == 72 || Tool == 73) {
            if (ContourLinePts.empty()) return false;
            ContourLinePts.pop_back();
            UpdateContourLinePreview();
            ContourMarkPrompt();
            break;
        }
        if (Vertices.empty()) return false;
        Vertices.pop_back();
        // The radius belongs to a pair of vertices. With one of them gone it is dropped, so tool
        // 43 will ask for it again.
        if (Vertices.size() < 2) ArcRadiusSet = false;
        FigurePrompt();
        break;
    case kEnter:
        FinishStep();
        break;
    case kEsc:
        if (!EscKey()) return true;
        break;
    case kR:
        // The third transform tool, 48, does not take this key.
        if (!((Tool == 9 || Tool == 49) && XformPhase == 2)) return false;
        XformPhase = 3;
        ClearInput();
        XformPrompt();
        break;
    case kZ:
        // With a modifier held the key is refused, which leaves Ctrl+Z to the caller.
        if (Tool != 4 || (shift & ModifierBits) || Vertices.size() < 3) return false;
        CloseByKey();
        break;
    case kSpace:
        if (Tool != 50 || BreakObjectId == 0) return false;
        BreakOtherPart = !BreakOtherPart;
        BreakPreview();
        break;
    case kV:
        if (!(Tool == 72 || Tool == 73) || (shift & ModifierBits)) return false;
        ToggleContourMarkMode();
        break;
    default:
        return false;
    }
    NotifyRedraw();
    return true;
}

// One level per press; false when the level reported through its own callback.
bool TEditTools::EscStepBack() {
    // Unlike EscKey, this leaves the selection and the tool alone when there was no level to step
    // back.
    const int32_t level = EscLevel();
    if (level == 1) NotifyRedraw();
    return level != 0;
}

bool TEditTools::EscKey() {
    switch (EscLevel()) {
    case 1:
        return true;
    case 2:
        return false;
    default:
        break;
    }
    // Leaving the chosen edges of trim and extend keeps them selected.
    if (Vertices.empty() && !MoveActive && EdgesChosen == 0 && ActiveMap) {
        // Has to be decided before CancelOperation empties the fields tested here. With vertices
        // open, the first Esc drops them and keeps the selection, and the next one clears it.
        ActiveMap->ClearSelection();
        NotifySelectionChanged();
    }
    CancelOperation();
    return true;
}

// Carries out the step as well as naming it, so it must be called once per key press. The first
// matching state wins: 1 leaves the redraw to the caller, 2 means the called routine does its own
// reporting, and 0 means nothing was done.
int32_t TEditTools::EscLevel() {
    if (Tool == 46) {
        // The first Esc lets go of the locked wall and the next one ends the tool. Tool 46 always
        // returns 1 here, so Esc never takes it on to CancelOperation.
        if (OpeningWallLocked) {
            ResetOpening();
            if (OnOpeningRestart) OnOpeningRestart();
        } else if (OnOpeningEnd) {
            OnOpeningEnd();
        }
        return 1;
    }
    if (StairPhase > 0) {
        // Back to the outline; the selection stays.
        CancelOperation();
        return 1;
    }
    if (DirMeasuring) {
        EndDirectionMeasure(false);
        return 2;
    }
    if (ScriptInput) {
        EndScriptPointInput(false);
        return 2;
    }
    if (RotateObjectId != 0) {
        EndObjectRotation(false);
        return 2;
    }
    if (FixedPointPick) {
        EndFixedPointPick(false);
        return 2;
    }
    if (Tool == 17 && BaselinePhase == 3 && ParallelFromDialog) {
        ReturnToParallelDialog();
        return 2;
    }
    if (Tool == 15 && RefBaselineSet && BaselinePhase == 1) {
        BaselineStepBack();
        return 2;
    }
    // Both tests are needed: DragStarted stays set after the button is released, while DragMode
    // returns to 0. With the first alone, Esc would undo a drag that was already finished.
    if (DragStarted && (DragMode == 3 || DragMode == 4)) {
        // An object drag that already changed the map is reverted, not left half way.
        Abort();
        return 2;
    }
    return 0; // nothing of the tool's own to step back
}

// ---- Enter, cancelling, Esc of the host

void TEditTools::FinishStep() {
    // The step belongs to the tool under a measured direction or a script's point: its open step
    // would start the dialog that waits for the measuring.
    if (DirMeasuring || ScriptInput) return;
    if (IsXformTool(Tool)) {
        if (RotateObjectId != 0) return;
        // Enter accepts the selection and moves to phase 1; with nothing selected the phase stays
        // 0 and the user is only told so. In phase 2 it takes the typed input instead.
        if (XformPhase == 0) {
            if (ActiveMap && ActiveMap->SelectedCount() > 0) {
                XformPhase = 1;
                XformPrompt();
            } else {
                Prompt("Nincs kijelölt objektum.");
            }
        }
        if (XformPhase == 2) XformTyped();
        return;
    }
    if (BaselineFinish()) return;
    if (ContourLineMode()) {
        FinishContourMarkLine();
        return;
    }
    switch (Tool) {
    case 33:
        if (!MeasureClosed && !MeasurePoints.empty()) {
            MeasureClosed = true;
            MeasureChanged();
        }
        return;
    case 41:
        if (Vertices.size() == 1) AskCircleRadius();
        return;
    case 37:
        FinishInnerRing();
        return;
    case 76:
        FinishDetach(true);
        return;
    case 43:
        // ArcRadiusSet keeps Enter from asking again for a radius that is already known.
        if (Vertices.size() == 2 && !ArcRadiusSet) AskArcRadius();
        return;
    case 53:
    case 54:
        CancelOperation();
        return;
    case 50:
        if (BreakObjectId != 0) {
            BreakSecondSet = false;
            FinishBreakLine(MouseX, MouseY);
        }
        return;
    case 51:
    case 52:
        // Enter has two meanings here: first it takes the selected objects as edges, and once
        // edges are chosen it clears the selection and leaves the command.
        if (EdgesChosen == 0) {
            TakeSelectedEdges();
        } else if (ActiveMap) {
            ActiveMap->ClearSelection();
            NotifySelectionChanged();
            CancelModifyTools();
        }
        return;
    case 3:
    case 4:
    case 5:
    case 59:
        FinishPolyTool();
        return;
    default:
        break;
    }
    if (!ActiveMap) return;
    switch (Tool) {
    case 32:
        AreaMergeOpen();
        break;
    case 35:
    case 36:
        // Enter ends a running pick with true where Esc ends it with false; the fitting itself
        // opens only when no pick is running.
        if (FixedPointPick) {
            EndFixedPointPick(true);
        } else {
            OrthoFitOpen();
        }
        break;
    case 39:
    case 40:
        LabelOrSymboliseOpen();
        break;
    case 60:
        BatchEditOpen();
        break;
    case 63:
        DetailPointOpen();
        break;
    case 77:
        SubparcelOpen();
        break;
    case 78:
        EoiFromBuildingOpen();
        break;
    case 74:
        AreaLabelOpen();
        break;
    case 45:
        ZoneOpen();
        break;
    case 47:
        BoundaryAdjustOpen();
        break;
    case 65:
        TinCreateOpen();
        break;
    case 68:
    case 69:
    case 70:
    case 71:
    case 80:
        TinCommandOpen();
        break;
    case 55:
        StairOpen();
        break;
    case 46:
        if (OpeningWallLocked && OnOpeningDistance) OnOpeningDistance();
        break;
    case 27:
    case 28:
    case 29:
    case 30:
    case 56:
    case 57:
    case 75:
        SplitMergeSelected();
        break;
    default:
        break;
    }
}

// Ends every pending phase of the current tool; the families add the resets of their own phases.
// The selection, the snap result, a direction measurement and a script input stay.
void TEditTools::CancelOperation() {
    // The blocks below that show a prompt do so only while their own tool is current, so a phase
    // left over from another tool is reset silently.
    OpeningMarkOf(*this).On = false;
    CancelTinTools();
    if (FlagText) EndFlagging(false);
    if (DetachPointId != 0) {
        DetachPointId = 0;
        DetachIds.clear();
        ClearInput();
        if (Tool == 76) DetachPrompt();
    }
    Vertices.clear();
    CloseRequested = false;
    ArcRadiusSet = false;
    ToolMessage.clear();
    DragMode = 0;
    ButtonDown = false;
    // The map owns the object; this is only a borrowed pointer and must not outlast the drag.
    DragObject = nullptr;
    DragStarted = false;
    if (RotateObjectId != 0) EndObjectRotation(false);
    // A transformation source without its target is no pair: the next pick starts a new one.
    if (TransformPairOpen) {
        TransformPairOpen = false;
        if (Tool == 64) TransformPrompt();
    }
    if (XformPhase != 0) {
        XformPhase = 0;
        XformRefSet = false;
        ClearInput();
        if (IsXformTool(Tool)) XformPrompt();
    }
    if (CopySourceId != 0 || CopyBaseSet) {
        // The selection is dropped only if a copy source had been chosen; with just the base set
        // it stays.
        if (CopySourceId != 0 && ActiveMap) {
            ActiveMap->ClearSelection();
            NotifySelectionChanged();
        }
        CopySourceId = 0;
        CopySourcePreview.reset();
        CopyBaseSet = false;
        ClearInput();
        if (Tool == 23) ShowCopyPrompt();
    }
    if (!MeasurePoints.empty() || MeasureClosed || OrthoDimActive) {
        EmptyMeasurePoints();
        MeasureClosed = false;
        OrthoDimActive = false;
        // Called after the flags are reset, so a listener reading this object already sees the
        // dimensions as ended.
        if (OnOrthoDimsChanged) OnOrthoDimsChanged(*this);
        if (Tool == 33) MeasurePrompt();
    }
    if (BaselinePhase != 0 || RefBaselineSet) {
        // Read before the reset below, which would make it false and leave OnIntersectEnd
        // uncalled.
        const bool intersecting = Tool == 15 && RefBaselineSet;
        BaselinePhase = 0;
        RefBaselineSet = false;
        ParallelFromDialog = false;
        if (intersecting && OnIntersectEnd) OnIntersectEnd(*this);
        if ((Tool >= 12 && Tool <= 20) || Tool == 34) {
            std::string text;
            BaselinePrompt(text);
            Prompt(text);
        }
    }
    if (StairPhase != 0) {
        StairPhase = 0;
        ClearInput();
        if (Tool == 55) StairPrompt();
    }
    if (UcsOriginSet || BgShiftFirstSet) {
        UcsOriginSet = BgShiftFirstSet = false;
        if (Tool == 58) UcsPrompt();
        if (Tool == 79) BgShiftPrompt();
    }
    if (MoveActive) {
        ClearInput();
        // A move still in its first round drops the selection, a repeating one keeps it.
        // MoveRepeat must therefore be tested before it is cleared.
        if (!MoveRepeat && ActiveMap) {
            ActiveMap->ClearSelection();
            NotifySelectionChanged();
        }
        MoveActive = MoveRepeat = false;
    }
    CancelModifyTools();
}

bool TEditTools::IsBusy() const {
    // A new pending phase needs a term here as well as a reset in CancelOperation. Panning does
    // not count as busy, since mode 1 lies outside 2 to 4, and neither does a press that has not
    // passed the drag threshold.
    return !Vertices.empty() || !MeasurePoints.empty() || OrthoDimActive || UcsOriginSet || BgShiftFirstSet ||
           BaselinePhase != 0 || RefBaselineSet || XformPhase > 0 || MoveActive || CopyBaseSet ||
           CopySourceId != 0 || RotateObjectId != 0 || ModifyToolBusy() || StairPhase != 0 || FlagText ||
           DetachPointId != 0 || !ContourLinePts.empty() || TinSwapTin != 0 ||
           (DragStarted && DragMode >= 2 && DragMode <= 4);
}

void TEditTools::Abort() {
    // CancelOperation clears both fields, so the drag has to be noted first or the moved object
    // would stay where it is.
    const bool dragged = DragStarted && (DragMode == 3 || DragMode == 4);
    CancelOperation();
    ButtonDown = false;
    DragObject = nullptr;
    ClearInput();
    // Relies on MouseMove having saved an undo step when the drag began, so the last step is the
    // state before it.
    if (dragged && ActiveMap && ActiveMap->CanUndo()) {
        // The cancelled drag must not come back with redo.
        ActiveMap->RevertToLastUndo();
        // The restore replaced the objects the snap result pointed at.
        Snapped = false;
        SnapObject = nullptr;
        SnapMap = nullptr;
        NotifyDocChanged();
    }
    NotifyRedraw();
}
