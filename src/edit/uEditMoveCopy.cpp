// TEditTools: deleting the selection, and the move and copy tools.
#include "edit/uEditTools.h"
#include "edit/uModify.h"
#include "edit/uPointMapper.h"
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "render/uViewport.h"

#include <cstdio>
#include <unordered_set>

namespace {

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
        const TMapPoint* centre = ActiveMap->FindPointById(c->Pts[0]);
        if (!centre) return false;
        p = {centre->X, centre->Y};
    } else {
        return false;
    }
    return true;
}

bool TEditTools::MoveRefPoint(const TMapObject* obj, TPt& p) const {
    if (auto* t = dynamic_cast<const TTextEnt*>(obj); t && t->Flagged) {
        p = t->AnchorPoint();
        return true;
    }
    return ObjectRefPoint(obj, p);
}

TPt TEditTools::MoveBasePoint(int32_t x, int32_t y) {
    if (Snapped) return SnapPoint;
    int32_t nearCount = 0;
    for (TMapObject* o : HitCandidates(ActiveMap, x, y, nearCount)) {
        TPt p;
        if (o->Selected && (Tool == 23 ? MoveRefPoint(o, p) : ObjectRefPoint(o, p))) return p;
    }
    return Viewport->ScreenToMap(x, y);
}

void TEditTools::MoveClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    if (MoveActive) {
        ClearInput();
        const TPt target = CursorPoint();
        Prompt(MoveRepeat
                   ? "Mozgatás kész. Következő célpont (a bázis az előző célpont); Esc / jobb gomb: vége."
                   : "Mozgatás kész. Következő felirat / jelkulcs / pont kattintással; Esc: vége.");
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
        TextDragId = 0;
        if (!ObjectRefPoint(obj, MoveBase)) MoveBase = CursorPoint();
        if (auto* t = dynamic_cast<TTextEnt*>(obj); t && t->HasAnchorPoint()) {
            const TPt m = Viewport->ScreenToMap(x, y);
            int32_t part = 0;
            if (PtDist(m, t->AnchorPoint()) <= PickTolerance())
                part = 1;
            else if (t->Flagged && PtDist(m, {t->X, t->Y}) <= PickTolerance())
                part = 2;
            if (part != 0) {
                TextDragPart = part;
                TextDragId = t->Id;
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

void TEditTools::MoveSelectionBy(TPt v) {
    if (!ActiveMap) return;
    TMapDoc& doc = *ActiveMap;
    const TMapObjArray selected = doc.SelectedObjects();
    if (selected.empty()) {
        Prompt("Nincs kijelölt objektum.");
        return;
    }
    if (TextDragId != 0) {
        const int32_t id = TextDragId;
        TextDragId = 0;
        if (auto* t = dynamic_cast<TTextEnt*>(doc.FindById(id))) {
            doc.PushUndo("Mozgatás", false);
            if (TextDragPart == 1) {
                t->FlagX += v.X;
                t->FlagY += v.Y;
            } else {
                t->X += v.X;
                t->Y += v.Y;
                RecomputeFlagSide(t);
                if (PtDist({t->X, t->Y}, {t->FlagX, t->FlagY}) < 1e-6) t->Flagged = false;
            }
            if (!doc.TakeZFromPoint(t, nullptr)) TakeHeightFromLine(t, false);
            doc.ObjectGeometryChanged(t);
            doc.SetModified(true);
            NotifyDocChanged();
            return;
        }
    }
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
    ResolveCoincidentPoints(result.PointIds, "Mozgatás");
    NotifyDocChanged();
}

void TEditTools::CopyClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    TMapDoc& doc = *ActiveMap;
    if (CopySourceId != 0) {
        TMapObject* src = doc.FindById(CopySourceId);
        if (!src) {
            CancelOperation();
            return;
        }
        const TPt c = CursorPoint();
        doc.PushUndo("Másolás", false);
        if (TMapObject* copy =
                doc.CopyObjectFrom(doc, src, {c.X - CopyBase.X, c.Y - CopyBase.Y}, true, nullptr)) {
            if (!doc.TakeZFromPoint(copy, nullptr)) TakeHeightFromLine(copy, false);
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
        return;
    }
    int32_t nearCount = 0;
    PickCandidates = HitCandidates(ActiveMap, x, y, nearCount);
    for (size_t i = PickCandidates.size(); i-- > 0;) {
        const TObjKind k = PickCandidates[i]->GetKind();
        if (k != okText && k != okSymbol)
            PickCandidates.erase(PickCandidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (PickCandidates.empty()) {
        Prompt("Itt nincs felirat / jelkulcs. Kijelölés nélkül felirat, jelkulcs másolható; más objektumot "
               "előbb "
               "jelöljön ki.");
        return;
    }
    if (PickCandidates.size() > 1 && OnChooseObject) {
        TIdArray ids;
        for (const TMapObject* o : PickCandidates) ids.push_back(o->Id);
        OnChooseObject("Melyik objektumot másolja?", PickCandidates, false, x, y, [this, ids](int32_t index) {
            // The candidates are found again by id: the map may have changed while the menu was open.
            PickCandidates.clear();
            if (index >= 0 && index < static_cast<int32_t>(ids.size()) && ActiveMap)
                if (TMapObject* o = ActiveMap->FindById(ids[index])) PickCandidates.push_back(o);
            CopySourceChosen(PickCandidates.empty() ? -1 : 0);
        });
        return;
    }
    CopySourceChosen(0);
}

void TEditTools::CopySourceChosen(int32_t index) {
    if (!ActiveMap || index < 0 || index >= static_cast<int32_t>(PickCandidates.size())) return;
    TMapObject* src = PickCandidates[index];
    CopySourceId = src->Id;
    if (!MoveRefPoint(src, CopyBase)) CopyBase = CursorPoint();
    ActiveMap->ClearSelection();
    src->SetSelected(true);
    NotifySelectionChanged();
    Prompt("Másolás (" + ObjKindName(src->GetKind()) +
           "): kattintson a másolat(ok) helyére (illesztés pontra); jobb gomb: új forrás, Esc: vége.");
}

bool TEditTools::ResolveCoincidentPoints(const TIdArray& ids, const std::string& caption) {
    if (!ActiveMap) return false;
    TMapDoc& doc = *ActiveMap;
    int32_t pairs = 0;
    std::string keptNo;
    for (int32_t id : ids) {
        TMapPoint* p = doc.FindPointById(id);
        if (!p) continue;
        TMapPoint* other = doc.CoincidentPoint(p, ids);
        if (!other) continue;
        const int32_t answer = AskCoincidentPoint(p, other);
        if (answer >= 2 || answer < 0) {
            doc.RevertToLastUndo();
            NotifySelectionChanged();
            Prompt(caption + " elvetve (egybeeső pontok).");
            return false;
        }
        TMapPoint* kept = answer == 0 ? p : other;
        TMapPoint* dropped = answer == 0 ? other : p;
        const std::string movedNo = p->No, otherNo = other->No;
        TMapObject* conflict = nullptr;
        if (!doc.MergePoints(kept, dropped, conflict)) {
            const std::string kind = conflict ? ObjKindName(conflict->GetKind()) : std::string();
            const int conflictId = conflict ? conflict->Id : 0;
            doc.RevertToLastUndo();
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

bool TEditTools::MergeCopiedPoints(const TTransformResult& result, const std::string& caption) {
    if (!ActiveMap) return false;
    TMapObject* conflict = nullptr;
    if (MergeCoincidentPoints(*ActiveMap, result.PointIds, conflict)) return true;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%s elvetve: az egybeeső pontok egyesítésével a(z) %s #%d elfajulna.",
                  caption.c_str(), conflict ? ObjKindName(conflict->GetKind()).c_str() : "",
                  conflict ? static_cast<int>(conflict->Id) : 0);
    ActiveMap->RevertToLastUndo();
    Prompt(buf);
    NotifySelectionChanged();
    return false;
}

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

    int32_t shared = 0;
    for (const TMapObject* o : selected)
        if (o->GetKind() == okPoint && usedByUnselected.count(o->Id)) ++shared;
    if (shared > 0 && OnConfirm &&
        !Confirm(
            WithCount("%d kijelölt pont más (nem kijelölt) vonal, poligon, ív vagy kör pontja.", shared) +
            "\rTörlés esetén a töréspont kikerül a vonalakból / poligonokból, a rá épülő ívek / körök "
            "törlődnek. Folytatja?"))
        return false;

    TIdArray plain, identified;
    std::unordered_set<int32_t> listed;
    for (const TMapObject* o : selected)
        for (int32_t id : doc.ObjectPointIds(o)) {
            const TMapPoint* p = doc.FindPointById(id);
            if (!p || p->Selected || usedByUnselected.count(id) || !listed.insert(id).second) continue;
            (IsPlainVertexPoint(doc, p) ? plain : identified).push_back(id);
        }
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

// The which-point menu comes with the move tools; until then a click on several points takes the
// snapped one.
bool TEditTools::OfferPointChoice(int32_t, int32_t) {
    return false;
}

// Merging a dropped point with a point it landed on comes with the move tools; until then the
// point stays where it was dropped.
void TEditTools::CompletePointDrop() {
    NotifyDocChanged();
}
