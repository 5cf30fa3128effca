// TEditTools: deleting the selection, and the move and copy tools.
#include "edit/uEditTools.h"
#include "edit/uModify.h"
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uPointMapper.h"
#include "model/uViewport.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace {

// Formats one count into a message. The format must hold exactly one %d, since a single int is
// passed, and snprintf cuts a result longer than 255 bytes.
std::string WithCount(const char* format, int32_t n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, static_cast<int>(n));
    return buf;
}

} // namespace

void TEditTools::ShowMovePrompt() {
    if (ActiveMap && ActiveMap->SelectedCount() > 0)
        Prompt("Mozgatás: a kijelölt objektumok – adja meg a bázispontot (bármely pont, a kijelöltek "
               "töréspontja is), majd a célpontot.");
    else
        Prompt("Mozgatás: kattintson a mozgatandó feliratra / jelkulcsra / pontra (vonalat, poligont előbb "
               "jelöljön ki), majd adja meg az új helyet.");
}

void TEditTools::ShowCopyPrompt() {
    if (ActiveMap && ActiveMap->SelectedCount() > 0)
        Prompt("Másolás: a kijelölt objektumok – adja meg a bázispontot (bármely pont, a kijelöltek "
               "töréspontja is), majd a célpont(ok)at.");
    else
        Prompt("Másolás: kattintson a másolandó feliratra / jelkulcsra (más objektumot előbb jelöljön ki).");
}

// Finds the single point that stands for an object. Returns false, leaving p unwritten, for
// objects with no such point, for example a polyline or an arc that is not a circle. Callers then
// need their own fallback, as MoveClick has with CursorPoint.
bool TEditTools::ObjectRefPoint(const TMapObject* obj, TPt& p) const {
    if (auto* t = dynamic_cast<const TTextEnt*>(obj)) {
        p = {t->X, t->Y};
    } else if (auto* s = dynamic_cast<const TSymbolEnt*>(obj)) {
        p = {s->X, s->Y};
    } else if (auto* pt = dynamic_cast<const TMapPoint*>(obj)) {
        p = {pt->X, pt->Y};
    } else if (auto* r = dynamic_cast<const TRasterEnt*>(obj)) {
        p = r->CornerMapPoint(0);
    } else if (auto* c = dynamic_cast<const TArcEnt*>(obj);
               c && c->IsCircle() && ActiveMap && !c->Pts.empty()) {
        // A circle stores its centre as the first id in Pts, so the position has to be looked up
        // in the active map and can fail if that point is not found.
        const TMapPoint* centre = ActiveMap->FindPointById(c->Pts[0]);
        if (!centre) return false;
        p = {centre->X, centre->Y};
    } else {
        return false;
    }
    return true;
}

// Differs from ObjectRefPoint only for a flagged text, which is held by its anchor instead of by
// the position of its lettering.
bool TEditTools::MoveRefPoint(const TMapObject* obj, TPt& p) const {
    if (auto* t = dynamic_cast<const TTextEnt*>(obj); t && t->Flagged) {
        p = t->AnchorPoint();
        return true;
    }
    return ObjectRefPoint(obj, p);
}

// Picks the base in order of precision: the snapped point, then the reference point of a selected
// object under the cursor, then the bare cursor position. Tool 23, the copy tool, takes a flagged
// text by its anchor; the move tool takes it by its text position.
TPt TEditTools::MoveBasePoint(int32_t x, int32_t y) {
    if (Snapped) return SnapPoint;
    int32_t nearCount = 0;
    for (TMapObject* o : HitCandidates(ActiveMap, x, y, nearCount)) {
        TPt p;
        if (o->Selected && (Tool == 23 ? MoveRefPoint(o, p) : ObjectRefPoint(o, p))) return p;
    }
    return Viewport->ScreenToMap(x, y);
}

// Runs the move in two clicks: the first fixes MoveBase and sets MoveActive, the second moves by
// the difference. With a selection already made, MoveRepeat keeps the tool going for more targets.
// Without one, the clicked text, symbol or point is selected for a single move and deselected
// afterwards.
void TEditTools::MoveClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    if (MoveActive) {
        ClearInput();
        const TPt target = CursorPoint();
        // Shown before the move because MoveSelectionBy may replace it with its own result, such
        // as a zero distance, detached points or merged points.
        Prompt(MoveRepeat
                   ? "Mozgatás kész. Következő célpont (a bázis az előző célpont); Esc / jobb gomb: vége."
                   : "Mozgatás kész. Következő felirat / jelkulcs / pont kattintással; Esc: vége.");
        // The vector runs from base to target: base (100, 50) and target (130, 45) give (30, -5).
        // In repeat mode (130, 45) becomes the next base, so a click at (140, 45) then moves by
        // (10, 0) only.
        MoveSelectionBy({target.X - MoveBase.X, target.Y - MoveBase.Y});
        if (MoveRepeat && ActiveMap->SelectedCount() > 0) {
            MoveBase = target;
        } else {
            MoveActive = MoveRepeat = false;
            ActiveMap->ClearSelection();
            NotifySelectionChanged();
        }
        return;
    }
    if (ActiveMap->SelectedCount() == 0) {
        TMapObject* obj = MoveTarget(x, y);
        const TObjKind kind = obj ? obj->GetKind() : okPoint;
        if (!obj || (kind != okText && kind != okSymbol && kind != okPoint)) {
            Prompt("Nincs mozgatható objektum a kurzor alatt. Kijelölés nélkül felirat, jelkulcs, pont "
                   "mozgatható; vonalat / poligont előbb jelöljön ki.");
            return;
        }
        obj->SetSelected(true);
        NotifySelectionChanged();
        // A drag id left from an earlier click would send this move to one part of that other
        // text, so it is cleared before the new object is examined.
        TextDragId = 0;
        if (!ObjectRefPoint(obj, MoveBase)) MoveBase = CursorPoint();
        if (auto* t = dynamic_cast<TTextEnt*>(obj); t && t->HasAnchorPoint()) {
            const TPt m = Viewport->ScreenToMap(x, y);
            int32_t part = 0;
            // The anchor is tested first and wins when both parts lie within the pick tolerance.
            // Part 1 is the anchor, part 2 the lettering of a flagged text. With neither close
            // enough, TextDragId stays 0 and the text moves as a whole.
            if (PtDist(m, t->AnchorPoint()) <= PickTolerance())
                part = 1;
            else if (t->Flagged && PtDist(m, {t->X, t->Y}) <= PickTolerance())
                part = 2;
            if (part != 0) {
                TextDragPart = part;
                TextDragId = t->Id;
                // The base becomes the grabbed part itself, so that part lands exactly on the
                // target point.
                MoveBase = part == 1 ? t->AnchorPoint() : TPt{t->X, t->Y};
            }
        }
        MoveRepeat = false;
        MoveActive = true;
        Prompt("Adja meg az új helyet (illesztés pontra működik). Esc: mégse");
        return;
    }
    MoveBase = MoveBasePoint(x, y);
    TextDragId = 0;
    MoveRepeat = MoveActive = true;
    Prompt("Mozgatás: adja meg a célpontot (illesztés pontra működik). Esc: mégse");
}

// Moves the selection by v as one undo step. There are two routes: a single part of one text when
// TextDragId is set, otherwise the whole selection through the affine mapper.
void TEditTools::MoveSelectionBy(TPt v) {
    if (!ActiveMap) return;
    TMapDoc& doc = *ActiveMap;
    const TMapObjArray selected = doc.SelectedObjects();
    if (selected.empty()) {
        Prompt("Nincs kijelölt objektum.");
        return;
    }
    if (v.X == 0 && v.Y == 0) {
        // Not even the mapper's detaching of shared points: the map stays as it is, the steps too.
        TextDragId = 0;
        Prompt("Mozgatás: a célpont azonos a bázisponttal, nem történt módosítás.");
        return;
    }
    // The id is used up before the lookup, so it can serve one move only. If it no longer names a
    // text, control falls through to the ordinary move of the selection.
    if (TextDragId != 0) {
        const int32_t id = TextDragId;
        TextDragId = 0;
        if (auto* t = dynamic_cast<TTextEnt*>(doc.FindById(id))) {
            doc.PushUndo("Mozgatás", false);
            if (TextDragPart == 1) {
                // Only the anchor shifts here; the lettering keeps its place. The other branch
                // does the reverse.
                t->FlagX += v.X;
                t->FlagY += v.Y;
            } else {
                t->X += v.X;
                t->Y += v.Y;
                RecomputeFlagSide(t);
                // Lettering dropped back onto its own anchor, within 1e-6 map units, stops being
                // flagged.
                if (PtDist({t->X, t->Y}, {t->FlagX, t->FlagY}) < 1e-6) t->Flagged = false;
            }
            // A point's height has priority; the line is consulted only when no point supplies
            // one.
            if (!doc.TakeZFromPoint(t, nullptr)) TakeHeightFromLine(t, false);
            doc.ObjectGeometryChanged(t);
            doc.SetModified(true);
            NotifyDocChanged();
            return;
        }
    }
    // Pushed before the first change, so that the mapper, the heights and the point merging below
    // share one step. ResolveCoincidentPoints relies on this: its RevertStep takes back the entire
    // move.
    doc.PushUndo("Mozgatás", false);
    TTransformResult result;
    RunAffineMapper(result, doc, selected, AffineTranslation(v), true);
    for (TMapObject* o : selected) TakeHeightFromLine(o, true);
    if (result.DetachedCount + result.NewPointCount > 0) {
        char buf[256];
        std::snprintf(
            buf, sizeof buf,
            "Mozgatás kész; a nem mozgatott objektumokkal közös pontok helyben maradtak (%d technikai "
            "pont levált, %d új pont).",
            static_cast<int>(result.DetachedCount), static_cast<int>(result.NewPointCount));
        Prompt(buf);
    }
    // Comes after the heights because it can merge points away or revert the step, after which the
    // pointers in selected must not be used.
    ResolveCoincidentPoints(result.PointIds, "Mozgatás");
    NotifyDocChanged();
}

// Handles four situations in this order: a chosen single source is copied to the click, a
// selection with a base is copied to the click, a selection without a base gets its base from the
// click, and with no selection the click looks for a text or symbol to use as the source.
void TEditTools::CopyClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    TMapDoc& doc = *ActiveMap;
    if (CopySourceId != 0) {
        // The source is held by id and looked up at every click, so one deleted in the meantime
        // ends the operation instead of leaving a dangling pointer.
        TMapObject* src = doc.FindById(CopySourceId);
        if (!src) {
            CancelOperation();
            return;
        }
        // CopyBase stays fixed between clicks. With base (10, 10), clicks at (15, 10) and (20, 10)
        // place copies 5 and 10 units from the source, not from each other.
        const TPt c = CursorPoint();
        doc.PushUndo("Másolás", false);
        if (TMapObject* copy =
                doc.CopyObjectFrom(doc, src, {c.X - CopyBase.X, c.Y - CopyBase.Y}, true, nullptr)) {
            if (!doc.TakeZFromPoint(copy, nullptr)) TakeHeightFromLine(copy, false);
            // The source stays the selected object, so the new copy must not join the selection.
            copy->SetSelected(false);
        }
        doc.SetModified(true);
        Prompt("Másolat kész. Kattintson a következő helyre; jobb gomb: új forrás, Esc: vége.");
        NotifyDocChanged();
        NotifySelectionChanged();
        return;
    }
    if (CopyBaseSet) {
        ClearInput();
        const TMapObjArray selected = doc.SelectedObjects();
        if (selected.empty()) {
            CancelOperation();
            return;
        }
        const TPt c = CursorPoint();
        doc.PushUndo("Másolás", false);
        // The copies are made first and then shifted by the mapper, so the originals are not among
        // the objects being transformed. Heights are read before the merge below, which can revert
        // the step and make the pointers in copies invalid.
        const TMapObjArray copies = CopyObjects(doc, selected);
        TTransformResult result;
        RunAffineMapper(result, doc, copies, AffineTranslation({c.X - CopyBase.X, c.Y - CopyBase.Y}), false);
        for (TMapObject* o : copies) TakeHeightFromLine(o, true);
        // The originals stay the selection, so every further click copies them from the same base.
        if (!MergeCopiedPoints(result, "Másolás")) return;
        Prompt("Másolat kész. Következő célpont kattintással; Esc / jobb gomb: vége.");
        NotifyDocChanged();
        NotifySelectionChanged();
        return;
    }
    if (doc.SelectedCount() > 0) {
        CopyBase = MoveBasePoint(x, y);
        CopyBaseSet = true;
        Prompt(
            "Másolás: adja meg a célpontot (illesztés pontra működik); több másolat egymás után; Esc / jobb "
            "gomb: vége.");
        // Draws the preview at once, without waiting for the next mouse movement.
        PreviewMoveCopy();
        return;
    }
    CollectCandidates(x, y, {ActiveMap});
    // Walks backwards so that an erase does not shift entries still to be visited. The two lists
    // run in parallel, so both lose the same index.
    for (size_t i = PickCandidates.size(); i-- > 0;) {
        const TObjKind k = PickCandidates[i]->GetKind();
        if (k != okText && k != okSymbol) {
            PickCandidates.erase(PickCandidates.begin() + static_cast<std::ptrdiff_t>(i));
            PickCandidateMaps.erase(PickCandidateMaps.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (PickCandidates.empty()) {
        Prompt("Itt nincs felirat / jelkulcs. Kijelölés nélkül felirat, jelkulcs másolható; más objektumot "
               "előbb "
               "jelöljön ki.");
        return;
    }
    // The menu appears only with several candidates and a handler to show it; otherwise the first
    // candidate is taken.
    if (PickCandidates.size() > 1 && OnChooseObject) {
        TIdArray ids;
        for (const TMapObject* o : PickCandidates) ids.push_back(o->Id);
        OnChooseObject("Melyik objektumot másolja?", PickCandidates, false, x, y, [this, ids](int32_t index) {
            // The candidates are found again by id: the map may have changed while the menu was open.
            PickCandidates.clear();
            PickCandidateMaps.clear();
            if (index >= 0 && index < static_cast<int32_t>(ids.size()) && ActiveMap)
                if (TMapObject* o = ActiveMap->FindById(ids[index])) {
                    PickCandidates.push_back(o);
                    PickCandidateMaps.push_back(ActiveMap);
                }
            // An index of -1 makes CopySourceChosen return without choosing, which covers both a
            // dismissed menu and an object that has vanished. A found object is the only entry,
            // hence index 0.
            CopySourceChosen(PickCandidates.empty() ? -1 : 0);
        });
        return;
    }
    CopySourceChosen(0);
}

// Makes a candidate the source for the following clicks. An index outside the list changes
// nothing.
void TEditTools::CopySourceChosen(int32_t index) {
    if (!ActiveMap || index < 0 || index >= static_cast<int32_t>(PickCandidates.size())) return;
    TMapObject* src = PickCandidates[index];
    CopySourceId = src->Id;
    // For a flagged text the base is its anchor, so each copy puts its anchor, not its lettering,
    // on the clicked place.
    if (!MoveRefPoint(src, CopyBase)) CopyBase = CursorPoint();
    ActiveMap->ClearSelection();
    src->SetSelected(true);
    NotifySelectionChanged();
    Prompt("Másolás (" + ObjKindName(src->GetKind()) +
           "): kattintson a másolat(ok) helyére (illesztés pontra); jobb gomb: új forrás, Esc: vége.");
    UpdateCopyPreview();
}

// Asks about each listed point that now coincides with a point outside the list, and merges the
// pair as answered. The caller must have pushed an undo step, since a cancelled question or a
// failed merge reverts the whole operation and returns false. It returns true when nothing
// coincides.
bool TEditTools::ResolveCoincidentPoints(const TIdArray& ids, const std::string& caption) {
    if (!ActiveMap) return false;
    TMapDoc& doc = *ActiveMap;
    int32_t pairs = 0;
    std::string keptNo;
    // One grid of the points outside the list instead of a scan of the map per moved point.
    TCoincidenceGrid grid(doc, std::unordered_set<int32_t>(ids.begin(), ids.end()), ids);
    for (int32_t id : ids) {
        // An id may no longer name a point, for instance after an earlier merge in this loop, so
        // it is looked up afresh and skipped if gone.
        TMapPoint* p = doc.FindPointById(id);
        if (!p) continue;
        TMapPoint* other = grid.Nearest(p);
        if (!other) continue;
        const int32_t answer = AskCoincidentPoint(p, other);
        // Answer 0 keeps the moved point and 1 the one already there; anything else abandons the
        // step, including pairs merged earlier in the loop.
        if (answer >= 2 || answer < 0) {
            RevertStep();
            NotifySelectionChanged();
            Prompt(caption + " elvetve (egybeeső pontok).");
            return false;
        }
        TMapPoint* kept = answer == 0 ? p : other;
        TMapPoint* dropped = answer == 0 ? other : p;
        // The grid holds only points outside the list, so just that kind has to be forgotten. It
        // is done before the merge, so that a later id is not matched to a dropped point.
        if (dropped == other) grid.Forget(other);
        // The numbers are copied now because the merge or the revert can remove the points they
        // belong to, and the failure message needs both.
        const std::string movedNo = p->No, otherNo = other->No;
        TMapObject* conflict = nullptr;
        if (!doc.MergePoints(kept, dropped, conflict)) {
            // The conflict's kind and id are read before RevertStep, which replaces the map's
            // objects and leaves the pointer invalid.
            const std::string kind = conflict ? ObjKindName(conflict->GetKind()) : std::string();
            const int conflictId = conflict ? conflict->Id : 0;
            RevertStep();
            NotifySelectionChanged();
            char buf[512];
            std::snprintf(
                buf, sizeof buf,
                "%s elvetve: a(z) %s és a(z) %s pont egyesítésével a(z) %s #%d töréspontjai elfogynának.",
                caption.c_str(), movedNo.c_str(), otherNo.c_str(), kind.c_str(), conflictId);
            Prompt(buf);
            return false;
        }
        keptNo = kept->No;
        ++pairs;
    }
    if (pairs > 0) {
        NotifySelectionChanged();
        if (pairs == 1)
            Prompt(caption + " kész; az egybeeső pontok egyesítve (megmaradt: " + keptNo + ").");
        else
            Prompt(caption + " kész; " + std::to_string(pairs) + " egybeeső pontpár egyesítve.");
    }
    return true;
}

// Merges the copies' coincident points without asking the user. On a conflict the copy step is
// reverted and false returned, so a caller must stop using its pointers to the copies.
bool TEditTools::MergeCopiedPoints(const TTransformResult& result, const std::string& caption) {
    if (!ActiveMap) return false;
    TMapObject* conflict = nullptr;
    if (MergeCoincidentPoints(*ActiveMap, result.PointIds, conflict)) return true;
    char buf[512];
    // The message is built before the revert because conflict points into the objects that the
    // revert replaces.
    std::snprintf(buf, sizeof buf, "%s elvetve: az egybeeső pontok egyesítésével a(z) %s #%d elfajulna.",
                  caption.c_str(), conflict ? ObjKindName(conflict->GetKind()).c_str() : "",
                  conflict ? static_cast<int>(conflict->Id) : 0);
    RevertStep();
    Prompt(buf);
    NotifySelectionChanged();
    return false;
}

// Deletes the selection, then the vertices it leaves unused, then lines and polygons left with too
// few vertices. Both questions come before the undo step, so a refusal of the first leaves map and
// undo history untouched. Without an OnConfirm handler nothing is asked and the deletion goes
// ahead.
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

    // Counts selected points on which unselected objects still depend, since deleting them alters
    // objects the user did not pick.
    int32_t shared = 0;
    for (const TMapObject* o : selected)
        if (o->GetKind() == okPoint && usedByUnselected.count(o->Id)) ++shared;
    if (shared > 0 && OnConfirm &&
        !Confirm(
            WithCount("%d kijelölt pont más (nem kijelölt) vonal, poligon, ív vagy kör pontja.", shared) +
            "\rTörlés esetén a töréspont kikerül a vonalakból / poligonokból, a rá épülő ívek / körök "
            "törlődnek. Folytatja?"))
        return false;

    // Collects unselected vertices that only the selected objects use. Plain ones go without a
    // question; those that IsPlainVertexPoint turns down are put to the user.
    TIdArray plain, identified;
    std::unordered_set<int32_t> listed;
    for (const TMapObject* o : selected)
        for (int32_t id : doc.ObjectPointIds(o)) {
            const TMapPoint* p = doc.FindPointById(id);
            // The insert into listed admits each id once: a vertex shared by two selected polygons
            // is counted and listed a single time.
            if (!p || p->Selected || usedByUnselected.count(id) || !listed.insert(id).second) continue;
            (IsPlainVertexPoint(doc, p) ? plain : identified).push_back(id);
        }
    // Refusing here only keeps these points; the deletion itself goes on, unlike a refusal of the
    // first question.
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
        // Usage is gathered again after the removal, so a listed point is freed only if no
        // remaining object refers to it.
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

    // Removing points can shorten lines that were not selected, so the whole map is checked. A
    // triangle that lost one vertex has 2, below the 3 a polygon needs, and goes; a polyline goes
    // below 2. They are collected first because removing objects during the walk would upset the
    // iterator.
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

// ---- which point is meant

bool TEditTools::ToolTakesPoints() const {
    // Tells AskAmbiguousPoint whether a click would use a point at all, so that no menu opens for
    // a click that ignores points.
    if (DirMeasuring || ScriptInput) return true;
    switch (Tool) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 33:
    case 34:
    case 37:
    case 41:
    case 42:
    case 43:
    case 44:
    case 58:
    case 59:
    case 61:
    case 62:
    case 79:
        return true;
    // With no move under way, the move tool falls to the final test: a click takes a base point
    // only if something is selected.
    case 8:
        if (MoveActive) return true;
        break;
    case 9:
    case 48:
    case 49:
        // Returns directly instead of reaching the selection test, so a selection alone is not
        // enough for these tools before their first phase has begun.
        return RotateObjectId == 0 && XformPhase > 0;
    case 23:
        if (CopyBaseSet || CopySourceId != 0) return true;
        break;
    default:
        if (Tool >= 12 && Tool <= 20) return true;
        break;
    }
    // Tool 76 takes points while a vertex is being detached; that state comes with the detach tool.
    return ActiveMap && ActiveMap->SelectedCount() > 0;
}

// Lists the points within snapping distance of m, the active map's first and then the other maps',
// each group nearest first. With a tolerance of 0.5, active points at 0.4 and 0.1 and a foreign
// one at 0.05 come out as 0.1, 0.4, 0.05. PointCandidateMaps names the map of each entry at the
// same index.
int32_t TEditTools::CollectPointCandidates(TPt m, int32_t excludedId) {
    PointCandidates.clear();
    PointCandidateMaps.clear();
    if (!ActiveMap) return 0;
    const double tol = SnapDistance();
    TEditMapList maps{ActiveMap};
    for (TMapDoc* other : OtherMaps)
        if (other && other != ActiveMap) maps.push_back(other);
    struct TNear {
        double Dist;
        TMapPoint* Point;
    };
    std::vector<TNear> found;
    for (TMapDoc* map : maps) {
        // Marks where the entries of earlier maps end. Only those are checked for duplicates, so
        // coincident points within one map both stay as separate choices, while a point repeated
        // in a later map is left out.
        const size_t earlier = PointCandidates.size();
        found.clear();
        for (const auto& o : map->Objects) {
            if (o->GetKind() != okPoint) continue;
            auto* p = static_cast<TMapPoint*>(o.get());
            // The excluded id is compared in the active map only, because the same number in
            // another map names a different point.
            if (map == ActiveMap && p->Id == excludedId) continue;
            const double d = PtDist(m, {p->X, p->Y});
            // Written as a negation so that a NaN distance is rejected too.
            if (!(d <= tol)) continue;
            bool seen = false;
            for (size_t i = 0; i < earlier && !seen; ++i) {
                const auto* q = static_cast<const TMapPoint*>(PointCandidates[i]);
                seen = PtDist({p->X, p->Y}, {q->X, q->Y}) <= 1e-6;
            }
            if (!seen) found.push_back({d, p});
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const TNear& a, const TNear& b) { return a.Dist < b.Dist; });
        for (const TNear& n : found) {
            PointCandidates.push_back(n.Point);
            PointCandidateMaps.push_back(map);
        }
    }
    return static_cast<int32_t>(PointCandidates.size());
}

namespace {
// A menu entry kept by its map and id: the menu may answer after the map changed.
struct TPointRef {
    TMapDoc* Map;
    int32_t Id;
};
// The candidates again from their ids, in the menu's order; a point that is gone, or whose map is no
// longer shown, leaves an empty entry.
void RefindPoints(TEditTools& tools, const std::vector<TPointRef>& refs) {
    tools.PointCandidates.clear();
    tools.PointCandidateMaps.clear();
    for (const TPointRef& r : refs) {
        // The map pointer is only compared until it is known to be shown; following it earlier
        // could reach a map that has been closed.
        const bool shown =
            r.Map == tools.ActiveMap ||
            std::find(tools.OtherMaps.begin(), tools.OtherMaps.end(), r.Map) != tools.OtherMaps.end();
        TMapPoint* p = shown && r.Map ? r.Map->FindPointById(r.Id) : nullptr;
        tools.PointCandidates.push_back(p);
        tools.PointCandidateMaps.push_back(p ? r.Map : nullptr);
    }
}

// Reads the id of each candidate, so it must run on a freshly collected list. After RefindPoints
// some entries may be null.
std::vector<TPointRef> PointRefs(const TEditTools& tools) {
    std::vector<TPointRef> refs;
    for (size_t i = 0; i < tools.PointCandidates.size(); ++i)
        refs.push_back({tools.PointCandidateMaps[i], tools.PointCandidates[i]->Id});
    return refs;
}
} // namespace

// Holds a click back when its snap could mean several points. True tells the caller that the click
// was taken and will be replayed after the choice. The test of ForcedSnapPoint keeps the replayed
// click from opening the menu again.
bool TEditTools::AskAmbiguousPoint(int32_t button, int32_t shift, int32_t x, int32_t y) {
    if (button != 0 || ForcedSnapPoint || !Snapped || SnapKind != 0 || !SnapObject || !OnChoosePoint ||
        !ToolTakesPoints())
        return false;
    const TPt m = Viewport->ScreenToMap(x, y);
    if (CollectPointCandidates(m, 0) < 2) return false;
    // The press is suspended, not finished; the replay delivers its own press and release.
    ButtonDown = false;
    ReplayButton = button;
    ReplayShift = shift;
    ReplayX = x;
    ReplayY = y;
    const std::vector<TPointRef> refs = PointRefs(*this);
    OnChoosePoint(PointCandidates, m, x, y, [this, refs](int32_t index) {
        RefindPoints(*this, refs);
        ReplayWithChosenPoint(index);
    });
    return true;
}

// Repeats the stored click with snapping forced to the chosen point. A dismissed menu or a point
// that has vanished drops the click.
void TEditTools::ReplayWithChosenPoint(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(PointCandidates.size()) || !PointCandidates[index]) {
        Prompt("A kattintás elmaradt (nem választott pontot).");
        NotifyRedraw();
        return;
    }
    // Clears the forced point on every way out, exceptions included; left set, it would keep
    // AskAmbiguousPoint from asking about later clicks.
    struct TForcedGuard {
        TEditTools& Tools;
        ~TForcedGuard() {
            Tools.ForcedSnapPoint = nullptr;
            Tools.ForcedSnapMap = nullptr;
        }
    } guard{*this};
    ForcedSnapPoint = static_cast<TMapPoint*>(PointCandidates[index]);
    ForcedSnapMap = PointCandidateMaps[index];
    MouseDown(ReplayButton, ReplayShift, ReplayX, ReplayY);
    MouseUp(ReplayButton, ReplayShift, ReplayX, ReplayY);
}

// ---- dropping a dragged point

void TEditTools::FinishPointDrag(TMapPoint* point) {
    if (!ActiveMap || !point) return;
    // The height is taken first because the merge that follows may drop this very point, or revert
    // the drag, and leave the pointer invalid.
    TakeHeightFromLine(point, false);
    ResolveCoincidentPoints({point->Id}, "Mozgatás");
    NotifyDocChanged();
}

// Completes a drag that was waiting for the point menu. The pending id is cleared at the start, so
// each exit leaves no drop pending.
void TEditTools::DropPointChosen(int32_t index) {
    const int32_t id = DropPointId;
    DropPointId = 0;
    // An undo while the menu was open replaced the map's objects, the dragged point with them.
    if (!PendingMapValid()) return;
    TMapPoint* point = ActiveMap->FindPointById(id);
    if (!point) return;
    if (index < 0 || index >= static_cast<int32_t>(PointCandidates.size()) || !PointCandidates[index]) {
        // The drag's own undo step is already on the stack, so reverting it puts the point back
        // where the drag began.
        RevertStep();
        NotifySelectionChanged();
        Prompt("Áthelyezés elvetve (nem választott pontot).");
        NotifyRedraw();
        return;
    }
    const auto* chosen = static_cast<const TMapPoint*>(PointCandidates[index]);
    // Copies the exact coordinates, so the two points truly coincide and FinishPointDrag can offer
    // to merge them. If the chosen point belongs to another map, only its position is used.
    point->X = chosen->X;
    point->Y = chosen->Y;
    ActiveMap->ObjectGeometryChanged(point);
    FinishPointDrag(point);
    NotifyRedraw();
}

// Called by the mouse-up of a point drag; the drag has pushed its undo step already.
void TEditTools::EndPointDrop(TMapPoint* point, int32_t x, int32_t y) {
    const TPt drop = Viewport->ScreenToMap(x, y);
    // The dragged point is excluded because it lies at the drop itself and would count as a
    // candidate. Fewer than two others leave nothing to choose, and the drag ends at once.
    if (SnapOn && (SnapMask & 1) && OnChoosePoint && CollectPointCandidates(drop, point->Id) >= 2) {
        // Kept as an id, since the menu may answer after the map's objects have been replaced.
        DropPointId = point->Id;
        const std::vector<TPointRef> refs = PointRefs(*this);
        OnChoosePoint(PointCandidates, drop, x, y, [this, refs](int32_t index) {
            RefindPoints(*this, refs);
            DropPointChosen(index);
        });
        return;
    }
    FinishPointDrag(point);
}

// ---- previews

void TEditTools::UpdateCopyPreview() {
    // Rebuilds the preview of a single source at the cursor. The old preview is discarded even
    // when the source is gone, so no stale picture remains.
    TMapObject* src = ActiveMap && CopySourceId != 0 ? ActiveMap->FindById(CopySourceId) : nullptr;
    ClearInput();
    CopySourcePreview.reset();
    if (!src) return;
    const TPt c = CursorPoint();
    const TPt d{c.X - CopyBase.X, c.Y - CopyBase.Y};
    // If guides can show the outline, no clone is needed; otherwise a shifted clone serves as the
    // picture and the document stays unchanged.
    if (AddOutlineGuides(src, AffineTranslation(d))) return;
    CopySourcePreview = src->Clone();
    if (auto* t = dynamic_cast<TTextEnt*>(CopySourcePreview.get())) {
        t->X += d.X;
        t->Y += d.Y;
        // The anchor shifts along with the lettering, so the previewed text keeps its layout.
        t->FlagX += d.X;
        t->FlagY += d.Y;
    } else if (auto* s = dynamic_cast<TSymbolEnt*>(CopySourcePreview.get())) {
        s->X += d.X;
        s->Y += d.Y;
    }
}

// Shows the selection shifted from the base of the active tool to the cursor: base (10, 10) with
// the cursor at (12, 15) previews a shift of (2, 5).
void TEditTools::PreviewMoveCopy() {
    const TPt base = Tool == 23 ? CopyBase : MoveBase;
    const TPt c = CursorPoint();
    PaintXformPreview(AffineTranslation({c.X - base.X, c.Y - base.Y}));
}

// ---- what pending steps hold across events

void TEditTools::MarkPendingMap() {
    // Records which map the pending steps refer to and how often it has been restored. A later
    // difference in either means that held pointers and ids may no longer fit.
    PendingSerial = ActiveMap ? ActiveMap->Serial : 0;
    PendingRestores = ActiveMap ? ActiveMap->RestoreCounter : 0;
}

bool TEditTools::PendingMapValid() const {
    return ActiveMap && ActiveMap->Serial == PendingSerial && ActiveMap->RestoreCounter == PendingRestores;
}

// Must run before pending state is used after a possible map change or undo. It discards what no
// longer fits and then records the current map, so the same change is not handled twice.
void TEditTools::DropStalePending() {
    if (!PendingMapValid()) {
        // The objects these name were freed or belong to another map: nothing of them is touched.
        RotateObjectId = 0;
        DropPointId = 0;
        CopySourcePreview.reset();
        if (FlagText) EndFlagging(false); // forgets the text without touching it
        // CancelOperation is called only if some step is really pending, so an idle tool is left
        // alone.
        if (CopySourceId != 0 || CopyBaseSet || MoveActive || XformPhase > 0 || BreakObjectId != 0 ||
            FilletFirstId != 0 || DetachPointId != 0)
            CancelOperation();
    }
    MarkPendingMap();
}

// Takes back the last undo step and records the map state anew, so that a revert made by the tools
// themselves is not mistaken for an outside change. Pointers to map objects obtained before the
// call must not be used after it.
void TEditTools::RevertStep() {
    if (!ActiveMap) return;
    ActiveMap->RevertToLastUndo();
    MarkPendingMap();
}
