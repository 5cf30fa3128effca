// TEditTools: the vertex insert (10), delete (11) and detach (76) tools.
#include "edit/uEditTools.h"

#include "edit/uModify.h"
#include "model/uLayerAssign.h"
#include "model/uMapDoc.h"
#include "model/uViewport.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
// A null object counts as a point here, so it fails the test. Arcs and circles fail too, which is
// what lets callers cast to TPolyEnt after a true answer.
bool IsLineOrPolygon(const TMapObject* obj) {
    const TObjKind k = obj ? obj->GetKind() : okPoint;
    return k == okPolyline || k == okPolygon;
}

// An object without a layer counts as unlocked, the same reading as in IsEditableLine. Visibility
// is not looked at here.
bool LayerLocked(const TMapDoc& map, const TMapObject* obj) {
    const TLayerDef* layer = map.LayerOf(obj);
    return layer && layer->locked;
}

// The menu title naming the point by its number when it has one.
std::string PointTitle(const TMapPoint* p, const char* verb) {
    return p->No.empty() ? fmt::format("Töréspont {}:", verb)
                         : fmt::format("Töréspont ({}) {}:", p->No, verb);
}

// The side of a line or polygon nearest to p and closer than tol; the first of equally near ones.
struct TSideHit {
    int32_t Ring = -1;
    int32_t Side = -1; // from vertex Side to the next (a polygon's last side closes the ring)
    TPt A, B;
    int32_t IdA = 0, IdB = 0;
    double T = 0; // the foot of p along A-B
    double Dist = MaxDouble;
};

// Returns a hit with Ring -1 when no side qualifies. The tolerance doubles as the running minimum:
// with tol 5 and sides at distances 3, 4 and 3, the first lowers it to 3 and both others are then
// refused.
TSideHit NearestSide(const TMapDoc& doc, const TPolyEnt* poly, TPt p, double tol) {
    TSideHit hit;
    for (size_t r = 0; r < poly->Rings.size(); ++r) {
        const TIdArray& ids = poly->Rings[r];
        const TPtArray c = doc.RingCoords(poly, static_cast<int32_t>(r));
        // A ring with a missing point has no side whose place in the ring is known.
        if (c.size() < 2 || c.size() != ids.size()) continue;
        // A polygon has as many sides as points, an open line one fewer: 4 points give 4 sides or
        // 3. For the polygon's last side, j wraps from 3 + 1 to 0.
        const size_t sides = poly->IsPolygon() ? c.size() : c.size() - 1;
        for (size_t i = 0; i < sides; ++i) {
            const size_t j = (i + 1) % c.size();
            double t = 0;
            const double d = DistPtSegment(p, c[i], c[j], t);
            if (d >= tol) continue;
            tol = d;
            hit = {static_cast<int32_t>(r), static_cast<int32_t>(i), c[i], c[j], ids[i], ids[j], t, d};
        }
    }
    return hit;
}

// Counts over all rings together. For a line this total, not the length of one ring, decides in
// TidyAfterVertexLoss whether it survives.
int32_t PointCount(const TPolyEnt* poly) {
    size_t n = 0;
    for (const TIdArray& r : poly->Rings) n += r.size();
    return static_cast<int32_t>(n);
}

// What is left after a vertex went: an inner ring of fewer than 3 points is no hole any more; the
// object goes when its outline (or its line) is too short to stand.
bool TidyAfterVertexLoss(TPolyEnt* poly) {
    if (!poly->IsPolygon()) return PointCount(poly) >= 2;
    if (poly->Rings.empty() || poly->Rings[0].size() < 3) return false;
    // Runs from the last ring down to ring 1, so an erase does not shift the rings still to be
    // checked. With 3 rings the body sees k = 2, then k = 1; the outline at 0 was checked above
    // and is not erased.
    for (size_t k = poly->Rings.size(); k-- > 1;)
        if (poly->Rings[k].size() < 3)
            poly->Rings.erase(poly->Rings.begin() + static_cast<std::ptrdiff_t>(k));
    return true;
}
} // namespace

// Wider than IsLineOrPolygon, since arcs and circles pass as well, so a true answer does not prove
// that the object is a TPolyEnt. Hidden and locked layers both rule an object out; having no layer
// does not.
bool TEditTools::IsEditableLine(const TMapObject* obj) const {
    if (!ActiveMap || !obj) return false;
    const TObjKind k = obj->GetKind();
    if (k != okPolyline && k != okPolygon && k != okArc && k != okCircle) return false;
    const TLayerDef* layer = ActiveMap->LayerOf(obj);
    return !layer || (layer->visible && !layer->locked);
}

// With one item, or with no menu handler set, next runs at once on the whole list. Otherwise the
// handler receives it and may call it later, so whatever next needs must be kept in members, and
// the objects must be checked again by then.
void TEditTools::ChooseItemsThen(const std::string& title, const TEditObjList& list, int32_t x, int32_t y,
                                 const std::function<void(const TEditObjList&)>& next) {
    if (list.size() > 1 && OnChooseItem)
        OnChooseItem(title, list, x, y, next);
    else
        next(list);
}

// An empty list is how a menu reports that nothing was chosen. Callers must stop when this returns
// true; the message has then been shown.
bool TEditTools::ChoiceCancelled(const TEditObjList& chosen, const std::string& message) {
    if (!chosen.empty()) return false;
    Prompt(message);
    return true;
}

// ---- insert

void TEditTools::VertexInsertClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    TMapDoc& doc = *ActiveMap;
    const TPt p = Viewport->ScreenToMap(x, y);
    // These three arrays run in parallel: entry i holds the object, ring and side of candidate i.
    // They are cleared and filled together, and InsertVertexInto reads them with a single index.
    InsertObjIds.clear();
    InsertRings.clear();
    InsertSegs.clear();
    TSideHit best;
    const double pick = PickTolerance();
    // Only objects whose box comes within the tolerance can have a side that near.
    TMapObjArray near;
    doc.ObjectsInBox(BoxInflate(BoxOfPoints({p}), pick), near);
    TEditObjList candidates;
    for (TMapObject* o : near) {
        // IsEditableLine alone would let arcs and circles through, and the cast to TPolyEnt below
        // relies on their being gone.
        if (!IsLineOrPolygon(o) || !IsEditableLine(o)) continue;
        const TSideHit hit = NearestSide(doc, static_cast<const TPolyEnt*>(o), p, pick);
        if (hit.Ring < 0) continue;
        candidates.push_back(o);
        InsertObjIds.push_back(o->Id);
        InsertRings.push_back(hit.Ring);
        InsertSegs.push_back(hit.Side);
        // Each object keeps its own nearest side for the insertion, but the position and height of
        // the new vertex come from the single nearest side among them. The strict comparison keeps
        // the first of equals.
        if (hit.Dist < best.Dist) best = hit;
    }
    if (candidates.empty()) {
        Prompt("Nincs vonal / poligon oldal a kurzor közelében.");
        return;
    }
    InsertVertex = {};
    // A snapped point object is reused by its id, so the objects will share that point. An id has
    // meaning only within its own map, hence the SnapMap test; a snap on another map supplies
    // coordinates only.
    if (Snapped && SnapMap == ActiveMap && SnapObject && SnapObject->GetKind() == okPoint)
        InsertVertex.PointId = SnapObject->Id;
    // Without a snap the vertex falls on the side itself: A = (0, 0), B = (10, 0) and T = 0.3 give
    // (3, 0).
    const TPt pos = Snapped ? SnapPoint : best.A + (best.B - best.A) * best.T;
    InsertVertex.X = pos.X;
    InsertVertex.Y = pos.Y;
    // A reused point keeps its own height. Only a new one gets a height here, worked out from the
    // two end points of the nearest side.
    if (InsertVertex.PointId == 0)
        InsertVertex.HasZ = SegmentHeightBetween(doc.FindPointById(best.IdA), doc.FindPointById(best.IdB),
                                                 pos, InsertVertex.Z);
    if (!InsertVertex.HasZ) InsertVertex.Z = 0;
    ChooseItemsThen("Töréspont beszúrása:", candidates, x, y,
                    [this](const TEditObjList& chosen) { VertexInsertChosen(chosen); });
}

void TEditTools::VertexInsertChosen(const TEditObjList& chosen) {
    if (!ChoiceCancelled(chosen, "Töréspont beszúrás: mégsem.")) InsertVertexInto(chosen);
}

// Puts one and the same point id into each accepted object, so they share the vertex afterwards.
// It depends on the arrays and InsertVertex left by VertexInsertClick.
void TEditTools::InsertVertexInto(const TEditObjList& objects) {
    if (!ActiveMap) return;
    TMapDoc& doc = *ActiveMap;
    // The undo step is opened before VertexPointId and the ring edits so that it covers them. If
    // no object takes the vertex, RevertStep below takes the step back.
    doc.PushUndo("Töréspont beszúrás", false);
    const int32_t id = VertexPointId(InsertVertex, -1);
    int32_t received = 0;
    for (TMapObject* o : objects) {
        auto* poly = dynamic_cast<TPolyEnt*>(o);
        // The chosen list may be shorter than the candidates or in another order, so the place in
        // the parallel arrays is looked up by id. A failed cast gives -1, and the next test then
        // stops before poly is used.
        const int32_t at = poly ? IndexOfId(InsertObjIds, poly->Id) : -1;
        if (at < 0 || poly->HasPoint(id)) continue;
        const size_t r = static_cast<size_t>(InsertRings[at]), s = static_cast<size_t>(InsertSegs[at]);
        // The answer of a menu may come after the object changed.
        if (r >= poly->Rings.size() || s + 1 > poly->Rings[r].size()) continue;
        // Side s starts at vertex s, so the new id goes in at s + 1. For the closing side of a
        // 4-point polygon, s is 3 and the id is appended at 4, between the last point and the
        // first.
        poly->Rings[r].insert(poly->Rings[r].begin() + static_cast<std::ptrdiff_t>(s + 1), id);
        doc.ObjectGeometryChanged(poly);
        ++received;
    }
    if (received == 0) {
        RevertStep();
    } else {
        doc.SetModified(true);
    }
    Prompt(fmt::format("Töréspont beszúrva {} objektumba.", received));
    if (received > 0) NotifyDocChanged();
}

// ---- delete

void TEditTools::VertexDeleteClick(int32_t x, int32_t y) {
    // Finds the nearest point, gathers the lines and polygons using it, and then either acts on
    // the selected ones or asks. Arcs and circles using the point are passed over.
    if (!ActiveMap) return;
    const TMapPoint* point = ActiveMap->NearestPoint(Viewport->ScreenToMap(x, y), PickTolerance(), 0);
    if (!point) {
        Prompt("Nincs töréspont a kurzor közelében.");
        return;
    }
    TEditObjList users, selected;
    // Only affects the wording of the message when no changeable user is left.
    bool lockedUser = false;
    for (TMapObject* o : ActiveMap->ObjectsUsingPoint(point->Id)) {
        if (!IsLineOrPolygon(o)) continue;
        // Locked layers are never changed, whatever uses their points.
        if (LayerLocked(*ActiveMap, o)) {
            lockedUser = true;
            continue;
        }
        users.push_back(o);
        if (o->Selected) selected.push_back(o);
    }
    if (users.empty()) {
        Prompt(lockedUser ? "A pont nem töréspontja egyetlen (módosítható) vonalnak / poligonnak sem."
                          : "A pont nem töréspontja egyetlen vonalnak / poligonnak sem.");
        return;
    }
    // Carries the point over to DeleteVertexFrom, which may run later from the menu.
    VertexToolPointId = point->Id;
    // A selection among the users answers the question in advance: only those objects lose the
    // vertex and no menu opens.
    if (!selected.empty())
        DeleteVertexFrom(selected);
    else
        ChooseItemsThen(PointTitle(point, "törlése"), users, x, y,
                        [this](const TEditObjList& chosen) { VertexDeleteChosen(chosen); });
}

void TEditTools::VertexDeleteChosen(const TEditObjList& chosen) {
    if (!ChoiceCancelled(chosen, "Töréspont törlés: mégsem.")) DeleteVertexFrom(chosen);
}

void TEditTools::DeleteVertexFrom(const TEditObjList& objects) {
    if (!ActiveMap) return;
    TMapDoc& doc = *ActiveMap;
    // Ids are collected first and each object is looked up again in the loop, because the loop
    // itself can remove objects from the map.
    TIdArray ids;
    for (const TMapObject* o : objects) ids.push_back(o->Id);
    doc.PushUndo("Töréspont törlés", false);
    int32_t changed = 0;
    for (int32_t id : ids) {
        auto* poly = dynamic_cast<TPolyEnt*>(doc.FindById(id));
        // The conditions tested at the click are tested again, since a menu answer may arrive
        // after the map changed. Objects that no longer fit are skipped and not counted.
        if (!poly || !IsLineOrPolygon(poly) || !poly->HasPoint(VertexToolPointId) || LayerLocked(doc, poly))
            continue;
        poly->RemovePoint(VertexToolPointId);
        ++changed;
        // A 3-point line losing one point stays with 2, while a triangle left with 2 outline
        // points is removed whole. Both count as changed.
        if (TidyAfterVertexLoss(poly))
            doc.ObjectGeometryChanged(poly);
        else
            doc.RemoveObject(poly);
    }
    if (changed == 0) {
        RevertStep();
    } else {
        doc.SetModified(true);
    }
    Prompt(fmt::format("Töréspont törölve {} objektumból.", changed));
    if (changed > 0) NotifyDocChanged();
}

// ---- detach

void TEditTools::DetachPrompt() {
    // DetachPointId is the tool's phase: 0 waits for a shared point to be clicked, any other value
    // waits for that point's new place.
    Prompt(DetachPointId == 0
               ? "Töréspont leválasztás: kattintson a több objektum által használt (közös) töréspontra."
               : "Töréspont leválasztás: kattintson a töréspont új helyére (illesztés működik), vagy Enter / "
                 "jobb gomb: leválasztás helyben. Esc: mégse");
}

void TEditTools::DetachClick(int32_t x, int32_t y) {
    if (!ActiveMap) return;
    const TMapPoint* point = ActiveMap->NearestPoint(Viewport->ScreenToMap(x, y), PickTolerance(), 0);
    if (!point) {
        Prompt("Nincs töréspont a kurzor közelében.");
        return;
    }
    // Holds every user of the point, including those that may not be edited. The tests below
    // compare against this full list, because a locked or hidden object also stays on the point.
    const TMapObjArray users = ActiveMap->ObjectsUsingPoint(point->Id);
    TEditObjList editable, selected;
    for (TMapObject* o : users)
        if (IsEditableLine(o)) {
            editable.push_back(o);
            if (o->Selected) selected.push_back(o);
        }
    if (editable.empty()) {
        Prompt("A pont nem töréspontja egyetlen (módosítható) vonalnak / poligonnak sem.");
        return;
    }
    if (users.size() == 1 && IsPlainVertexPoint(*ActiveMap, point)) {
        Prompt("Töréspont leválasztás: a pontot csak egy objektum használja, nincs miről leválasztani.");
        return;
    }
    VertexToolPointId = point->Id;
    // Goes ahead without asking only if the selection is a true part of the users. With 3 users
    // and 1 selected it starts at once; with all 3 selected nobody would stay, so the menu asks.
    if (!selected.empty() && selected.size() < users.size())
        BeginDetach(selected);
    else
        ChooseItemsThen(PointTitle(point, "leválasztása"), editable, x, y,
                        [this](const TEditObjList& chosen) { DetachChosen(chosen); });
}

void TEditTools::DetachChosen(const TEditObjList& chosen) {
    if (ChoiceCancelled(chosen, "Töréspont leválasztás: mégsem.")) return;
    BeginDetach(chosen);
    NotifyRedraw();
}

void TEditTools::BeginDetach(const TEditObjList& objects) {
    if (!ActiveMap) return;
    const TMapPoint* point = ActiveMap->FindPointById(VertexToolPointId);
    if (!point) return;
    // A plain vertex point must keep at least one user. With users A and B, detaching A goes on,
    // while detaching both is refused. For a point that is not plain, this limit does not apply.
    if (IsPlainVertexPoint(*ActiveMap, point)) {
        const TMapObjArray users = ActiveMap->ObjectsUsingPoint(point->Id);
        const bool all = std::all_of(users.begin(), users.end(), [&](const TMapObject* u) {
            return std::find(objects.begin(), objects.end(), u) != objects.end();
        });
        if (all) {
            Prompt(
                "Töréspont leválasztás: legalább egy objektumnak a ponton kell maradnia (a pont a Mozgatás "
                "paranccsal helyezhető át).");
            return;
        }
    }
    DetachPointId = point->Id;
    DetachOrigin = {point->X, point->Y};
    DetachIds.clear();
    // The detach ends at a later click or key, so ids are stored instead of pointers and looked up
    // again on each use.
    for (const TMapObject* o : objects) DetachIds.push_back(o->Id);
    DetachPrompt();
    DetachPreview();
}

void TEditTools::DetachPreview() {
    ClearInput();
    if (DetachPointId == 0 || !ActiveMap) return;
    // Guides are only added from here on, so they are rebuilt from nothing on each call: a mark at
    // the old place, and lines from the neighbours to the cursor.
    GuidePoints.push_back(DetachOrigin);
    const TPt cursor = CursorPoint();
    auto guideFrom = [&](int32_t neighbour) {
        if (neighbour == DetachPointId) return;
        if (const TMapPoint* n = ActiveMap->FindPointById(neighbour))
            GuideSegments.push_back({{n->X, n->Y}, cursor, true, false, false});
    };
    for (int32_t id : DetachIds) {
        const auto* poly = dynamic_cast<const TPolyEnt*>(ActiveMap->FindById(id));
        if (!poly) continue;
        for (const TIdArray& ring : poly->Rings) {
            const size_t n = ring.size();
            for (size_t i = 0; i < n; ++i) {
                if (ring[i] != DetachPointId) continue;
                // The two ends of an open line have one neighbour each, while a polygon wraps
                // around. In a ring of 4 with i = 0 the previous index is (0 + 4 - 1) % 4 = 3;
                // adding n first keeps the unsigned index from going below zero.
                if (i > 0 || poly->IsPolygon()) guideFrom(ring[(i + n - 1) % n]);
                if (i + 1 < n || poly->IsPolygon()) guideFrom(ring[(i + 1) % n]);
            }
        }
    }
}

void TEditTools::FinishDetach(bool inPlace) {
    ClearInput();
    if (!ActiveMap) return;
    TMapDoc& doc = *ActiveMap;
    TMapPoint* point = doc.FindPointById(DetachPointId);
    TMapObjArray objs;
    for (int32_t id : DetachIds)
        if (TMapObject* o = doc.FindById(id)) objs.push_back(o);
    TPt target = CursorPoint();
    // The phase is reset before any of the exits below, so the tool is ready for the next point
    // however this ends. The point, objects and target had to be read before that.
    DetachPointId = 0;
    DetachIds.clear();
    if (!point || objs.empty()) {
        DetachPrompt();
        return;
    }
    // A target within 1e-6 of the old place counts as in place, and the exact old coordinates are
    // then used.
    if (inPlace || PtDist(target, {point->X, point->Y}) < 1e-6) {
        inPlace = true;
        target = {point->X, point->Y};
    }
    doc.PushUndo("Töréspont leválasztás", false);
    TMapPoint* fresh = DetachPointFor(doc, point, objs, target);
    if (!fresh) {
        RevertStep();
        DetachPrompt();
        return;
    }
    doc.SetModified(true);
    if (inPlace) {
        Prompt(fmt::format(
            "Töréspont leválasztva helyben ({} objektum saját pontot kapott; a két pont egybeesik). "
            "Következő töréspont kattintással; Esc: vége.",
            objs.size()));
    } else {
        Prompt(fmt::format(
            "Töréspont leválasztva és áthelyezve ({} objektum). Következő töréspont kattintással; "
            "Esc: vége.",
            objs.size()));
        // Only a moved point takes a height from a line and is checked for coinciding points. In
        // place, the new point is meant to lie on the old one, and a merge would undo the detach.
        TakeHeightFromLine(fresh, false);
        if (!ResolveCoincidentPoints({fresh->Id}, "Töréspont leválasztás")) {
            NotifyDocChanged();
            return;
        }
    }
    NotifyDocChanged();
}
