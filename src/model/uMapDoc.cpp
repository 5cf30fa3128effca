#include "model/uMapDoc.h"

#include "model/uCadastre.h"
#include "model/uDocQueries.h"
#include "model/uErrors.h"
#include "model/uObjClass.h"
#include "model/uParentIndex.h"
#include "model/uPointLookup.h"
#include "model/uPrintArea.h"
#include "model/uTemplate.h"
#include "model/uUcs.h"
#include "model/uViewIndex.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <unordered_set>

namespace {
int64_t DocumentCounter = 0;
} // namespace

TSnapshot::TSnapshot() = default;
TSnapshot::~TSnapshot() = default;

TMapDoc::TMapDoc() {
    Serial = ++DocumentCounter;
    AutoFill = true;
    Template = std::make_unique<TTemplate>();
    Cadastre = std::make_unique<TCadastre>();
    Ucs = std::make_unique<TUcsSet>();
    Visible = true;
    Clear();
}

TMapDoc::~TMapDoc() {
    for (TPointLookup* l : PointLookups) l->DocumentDestroyed();
    PointLookups.clear();
    // Indexes hold plain pointers into Objects: drop them first.
    PointNoNext.reset();
    PointNoSet.reset();
    ParentIndex.reset();
    ViewIndex.reset();
    UndoStack.clear();
    RedoStack.clear();
    IdIndex.Clear();
    Objects.clear();
}

void TMapDoc::Clear() {
    ResetParentIndex();
    ViewIndex.reset();
    TinNames.reset();
    IdIndex.Clear();
    Objects.clear();
    for (TPointLookup* l : PointLookups) l->Rebuild();
    Meta.Clear();
    PrintAreas.clear();
    Cadastre->Clear();
    Ucs->Reset();
    Baseline.reset();
    BaselineDate.clear();
    NewBaselineSerial();
    NextId = 1;
    SetModified(false);
    // New content: caches keyed by the counter (the edit tools' snapping scratch) must not
    // answer from the objects just freed.
    ++ChangeCounter;
    ++RestoreCounter;
    DefLineLayer = -1;
    DefPointLayer = -1;
    ClearUndoRedo(); // last, so that a listener finds the document cleared
}

void TMapDoc::PutModified(bool b) {
    if (Modified == b) return;
    Modified = b;
    if (OnModifiedChanged) OnModifiedChanged();
}

void TMapDoc::SetModified(bool b) {
    PutModified(b);
    if (b) ++ChangeCounter;
    // Saved midway through a command: the state a push found is no longer the one on disk.
    if (!b)
        for (TPushAside& aside : PushAsides) aside.Modified = true;
}

int32_t TMapDoc::NewObjectId() {
    // The largest int32 is never handed out: the id after it would not be one.
    if (NextId >= INT32_MAX) throw EVelmError("Nem adható új objektum: elfogytak az objektumazonosítók.");
    if (NextId < 1) NextId = 1;
    return NextId++;
}

TMapObject* TMapDoc::AddObject(std::unique_ptr<TMapObject> obj) {
    if (!obj) return nullptr;
    if (obj->Id < 1)
        obj->Id = NewObjectId();
    else if (obj->Id >= NextId)
        NextId = obj->Id == INT32_MAX ? INT32_MAX : obj->Id + 1;
    TMapObject* raw = obj.get();
    Objects.push_back(std::move(obj));
    IdIndex.Set(raw->Id, raw);
    if (TinNames)
        if (const auto* tin = As<TTinEnt>(raw)) TinNames->Note(tin);
    if (ParentIndex) ParentIndex->AddObject(raw);
    if (ViewIndex) ViewIndex->ObjectAdded(raw);
    SetModified(true);
    return raw;
}

int32_t TMapDoc::IndexOf(const TMapObject* obj) const {
    for (size_t i = 0; i < Objects.size(); ++i)
        if (Objects[i].get() == obj) return static_cast<int32_t>(i);
    return -1;
}

void TMapDoc::RemoveObject(TMapObject* obj) {
    if (!obj) return;
    const int32_t at = IndexOf(obj);
    if (at < 0) return; // not ours: nothing to free
    ResetParentIndex();
    if (ViewIndex) ViewIndex->ObjectRemoving(obj);
    if (IdIndex.Find(obj->Id) == obj) IdIndex.Erase(obj->Id);
    if (TinNames)
        if (const auto* tin = As<TTinEnt>(obj)) TinNames->Forget(tin);

    // The walks below run once per removed object, so they read each object's class the cheap way.
    if (auto* tin = As<TTinEnt>(obj)) {
        for (size_t i = Objects.size(); i-- > 0;) {
            if (i >= Objects.size()) continue;
            auto* c = As<TContourEnt>(Objects[i].get());
            if (c && c->TinId == tin->Id) RemoveObject(c);
        }
    }
    if (auto* pt = As<TMapPoint>(obj)) {
        const int32_t p = pt->Id;
        for (auto& o : Objects)
            if (auto* poly = As<TPolyEnt>(o.get())) poly->RemovePoint(p);
        for (size_t i = Objects.size(); i-- > 0;) {
            if (i >= Objects.size()) continue;
            auto* tin = As<TTinEnt>(Objects[i].get());
            if (!tin || !tin->HasPoint(p)) continue;
            tin->RemovePoint(p);
            if (tin->TriangleCount() == 0) RemoveObject(tin);
        }
        for (size_t i = Objects.size(); i-- > 0;) {
            if (i >= Objects.size()) continue;
            auto* arc = As<TArcEnt>(Objects[i].get());
            if (arc && arc->HasPoint(p)) RemoveObject(arc);
        }
    }
    // The cascades may have moved the object in the list.
    const int32_t now = IndexOf(obj);
    if (now >= 0) {
        if (!PointLookups.empty())
            if (auto* pt = As<TMapPoint>(obj))
                for (TPointLookup* l : PointLookups) l->DocumentRemovesPoint(pt);
        Objects.erase(Objects.begin() + now);
    }
    SetModified(true);
}

// What RemoveObject does one object at a time, for many in two passes over the list: the objects,
// the points leaving the rings of the lines and polygons that stay, the arcs and circles built on a
// removed point, the TIN triangles touching one (a TIN left without triangles goes), the contour
// sets of every TIN that goes.
void TMapDoc::RemoveObjectsByIds(const TIdArray& ids) {
    if (ids.size() < 2) {
        if (!ids.empty()) RemoveObject(FindById(ids[0]));
        return;
    }
    std::unordered_set<const TMapObject*> gone;
    std::unordered_set<int32_t> points, tins;
    for (int32_t id : ids)
        if (TMapObject* o = FindById(id); o && gone.insert(o).second) {
            if (o->GetKind() == okPoint) points.insert(id);
            if (dynamic_cast<TTinEnt*>(o)) tins.insert(id);
        }
    if (gone.empty()) return;
    for (auto& owned : Objects) {
        TMapObject* o = owned.get();
        if (points.empty() || gone.count(o)) continue;
        if (auto* poly = dynamic_cast<TPolyEnt*>(o)) {
            for (TIdArray& ring : poly->Rings)
                std::erase_if(ring, [&points](int32_t id) { return points.count(id) != 0; });
        } else if (auto* arc = dynamic_cast<TArcEnt*>(o)) {
            for (int32_t id : arc->Pts)
                if (points.count(id)) {
                    gone.insert(arc);
                    break;
                }
        } else if (auto* tin = dynamic_cast<TTinEnt*>(o)) {
            bool touched = false;
            for (int32_t id : tin->PointIds())
                if (points.count(id)) {
                    tin->RemovePoint(id);
                    touched = true;
                }
            if (touched && tin->TriangleCount() == 0 && gone.insert(tin).second) tins.insert(tin->Id);
        }
    }
    if (!tins.empty())
        for (auto& owned : Objects)
            if (auto* c = dynamic_cast<TContourEnt*>(owned.get()); c && tins.count(c->TinId)) gone.insert(c);

    ResetParentIndex();
    for (auto& owned : Objects) {
        TMapObject* o = owned.get();
        if (!gone.count(o)) continue;
        if (ViewIndex) ViewIndex->ObjectRemoving(o);
        if (IdIndex.Find(o->Id) == o) IdIndex.Erase(o->Id);
        if (TinNames)
            if (const auto* tin = As<TTinEnt>(o)) TinNames->Forget(tin);
        if (auto* pt = dynamic_cast<TMapPoint*>(o))
            for (TPointLookup* l : PointLookups) l->DocumentRemovesPoint(pt);
    }
    Objects.erase(
        std::remove_if(Objects.begin(), Objects.end(),
                       [&gone](const std::unique_ptr<TMapObject>& o) { return gone.count(o.get()) != 0; }),
        Objects.end());
    SetModified(true);
}

void TMapDoc::RemoveObjects(const TMapObjArray& objs) {
    TIdArray ids;
    ids.reserve(objs.size());
    for (const TMapObject* o : objs)
        if (o) ids.push_back(o->Id);
    RemoveObjectsByIds(ids);
}

void TMapDoc::RemoveUnusedPoints(const TIdArray& ids) {
    std::unordered_set<const TMapObject*> gone;
    for (int32_t id : ids) {
        TMapPoint* p = FindPointById(id);
        if (!p || !gone.insert(p).second) continue;
        if (ViewIndex) ViewIndex->ObjectRemoving(p);
        for (TPointLookup* l : PointLookups) l->DocumentRemovesPoint(p);
        IdIndex.Erase(id);
    }
    if (gone.empty()) return;
    ResetParentIndex();
    Objects.erase(
        std::remove_if(Objects.begin(), Objects.end(),
                       [&gone](const std::unique_ptr<TMapObject>& o) { return gone.count(o.get()) != 0; }),
        Objects.end());
    SetModified(true);
}

int32_t TMapDoc::RemovePointsIfUnused(const TIdArray& ids) {
    std::unordered_set<int32_t> left;
    for (int32_t id : ids)
        if (FindPointById(id)) left.insert(id);
    // One walk for all of them: the users of points are the lines, polygons, arcs and TINs.
    for (const auto& owned : Objects) {
        if (left.empty()) break;
        const TMapObject* o = owned.get();
        switch (ClassOf(o)) {
        case TObjClass::Poly:
            for (const TIdArray& ring : static_cast<const TPolyEnt*>(o)->Rings)
                for (int32_t id : ring) left.erase(id);
            break;
        case TObjClass::Arc:
            for (int32_t id : static_cast<const TArcEnt*>(o)->Pts) left.erase(id);
            break;
        case TObjClass::Tin:
            for (int32_t id : static_cast<const TTinEnt*>(o)->PointIds()) left.erase(id);
            break;
        default:
            break;
        }
    }
    TIdArray unused;
    for (int32_t id : ids)
        if (left.erase(id)) unused.push_back(id);
    RemoveUnusedPoints(unused);
    return static_cast<int32_t>(unused.size());
}

TMapObject* TMapDoc::FindById(int32_t id) const {
    return IdIndex.Find(id);
}

// Called for every vertex of every line: the cheap class check spares the dynamic_cast.
TMapPoint* TMapDoc::FindPointById(int32_t id) const {
    return As<TMapPoint>(FindById(id));
}

TPolyEnt* TMapDoc::FindPolyById(int32_t id) const {
    return As<TPolyEnt>(FindById(id));
}

void TMapDoc::RebuildIdIndex() {
    // The list was replaced: the view index and the TIN names start again from it at the next question.
    ViewIndex.reset();
    TinNames.reset();
    IdIndex.Clear();
    int32_t maxId = 0;
    for (const auto& o : Objects) maxId = std::max(maxId, o->Id);
    IdIndex.Reserve(maxId, Objects.size());
    for (auto& o : Objects) IdIndex.Set(o->Id, o.get());
}

TIdArray TMapDoc::ObjectPointIds(const TMapObject* obj) const {
    if (auto* arc = dynamic_cast<const TArcEnt*>(obj)) return arc->Pts;
    if (auto* tin = dynamic_cast<const TTinEnt*>(obj)) return tin->PointIds();
    if (auto* poly = dynamic_cast<const TPolyEnt*>(obj)) {
        TIdArray ids;
        for (const TIdArray& ring : poly->Rings) ids.insert(ids.end(), ring.begin(), ring.end());
        return ids;
    }
    return {};
}

TIdArray NormalizeRing(const TIdArray& ids, bool closed) {
    TIdArray r;
    r.reserve(ids.size());
    for (int32_t id : ids) {
        if (id == 0) continue;
        if (!r.empty() && r.back() == id) continue;
        r.push_back(id);
    }
    if (closed && r.size() > 1 && r.back() == r.front()) r.pop_back();
    return r;
}

bool RingIsValid(const TIdArray& ids, bool closed) {
    return closed ? ids.size() > 2 : ids.size() > 1;
}
