#include "model/uPointMerge.h"

#include "model/uModel.h"

#include <algorithm>
#include <utility>

namespace {
void NoteUser(std::unordered_map<int32_t, std::vector<TMapObject*>>& users, int32_t id, TMapObject* o) {
    std::vector<TMapObject*>& v = users[id];
    if (v.empty() || v.back() != o) v.push_back(o);
}
} // namespace

TPointMerger::TPointMerger(TMapDoc& doc) : Doc(doc) {
    // In list order, so that a refused merge names the first object in the way, as a walk would.
    for (const auto& owned : Doc.Objects) {
        TMapObject* o = owned.get();
        if (auto* poly = dynamic_cast<TPolyEnt*>(o)) {
            for (const TIdArray& ring : poly->Rings)
                for (int32_t id : ring) NoteUser(Users, id, o);
        } else if (auto* arc = dynamic_cast<TArcEnt*>(o)) {
            for (int32_t id : arc->Pts) NoteUser(Users, id, o);
        } else if (auto* tin = dynamic_cast<TTinEnt*>(o)) {
            for (int32_t id : tin->PointIds()) NoteUser(Users, id, o);
        }
    }
    // A line may come back to a point after others: the users of a point stay unique.
    for (auto& [id, v] : Users) {
        std::unordered_set<const TMapObject*> seen;
        std::erase_if(v, [&seen](const TMapObject* o) { return !seen.insert(o).second; });
    }
}

TPointMerger::~TPointMerger() {
    Finish();
}

bool TPointMerger::IsLive(const TMapPoint* p) const {
    return Doc.FindById(p->Id) == p && !DroppedSet.count(p->Id);
}

bool TPointMerger::Merge(TMapPoint* keep, TMapPoint* drop, TMapObject*& conflict) {
    conflict = nullptr;
    if (!keep || !drop || keep == drop) return false;
    // Both must be this document's points, or references would be rewritten to a stranger's id.
    if (!IsLive(keep) || !IsLive(drop)) return false;
    const int32_t k = keep->Id, d = drop->Id;
    const auto found = Users.find(d);
    static const std::vector<TMapObject*> none;
    const std::vector<TMapObject*>& users = found == Users.end() ? none : found->second;

    // 1. Check; nothing changes until every object passed.
    struct TCleaned {
        TPolyEnt* Poly;
        std::vector<TIdArray> Rings;
    };
    std::vector<TCleaned> cleaned;
    for (TMapObject* o : users) {
        if (auto* arc = dynamic_cast<TArcEnt*>(o)) {
            if (!arc->IsCircle() && arc->HasPoint(d) && arc->HasPoint(k)) {
                conflict = arc;
                return false;
            }
        } else if (auto* poly = dynamic_cast<TPolyEnt*>(o)) {
            if (!poly->HasPoint(d)) continue;
            TCleaned c{poly, {}};
            c.Rings.reserve(poly->Rings.size());
            for (const TIdArray& ring : poly->Rings) {
                TIdArray r = ring;
                std::replace(r.begin(), r.end(), d, k);
                r = NormalizeRing(r, poly->IsPolygon());
                if (!RingIsValid(r, poly->IsPolygon())) {
                    conflict = poly;
                    return false;
                }
                c.Rings.push_back(std::move(r));
            }
            cleaned.push_back(std::move(c));
        }
    }

    // 2. Apply. The objects that used drop are rewritten in place: the view index hears of them
    // through drop while they still name it.
    Doc.ObjectGeometryChanged(drop);
    for (TCleaned& c : cleaned) c.Poly->Rings = std::move(c.Rings);
    for (TMapObject* o : users) {
        if (auto* arc = dynamic_cast<TArcEnt*>(o))
            arc->ReplacePoint(d, k);
        else if (auto* tin = dynamic_cast<TTinEnt*>(o); tin && tin->HasPoint(d))
            tin->ReplacePoint(d, k);
    }
    if (found != Users.end()) {
        std::vector<TMapObject*> moved = std::move(found->second);
        Users.erase(found);
        std::vector<TMapObject*>& kept = Users[k];
        std::unordered_set<const TMapObject*> known(kept.begin(), kept.end());
        for (TMapObject* o : moved)
            if (known.insert(o).second) kept.push_back(o);
    }

    // 3. drop goes when the merger finishes; nothing refers to it any more.
    if (drop->Selected) keep->SetSelected(true);
    DroppedSet.insert(d);
    Dropped.push_back(d);
    Doc.SetModified(true);
    return true;
}

void TPointMerger::Finish() {
    if (Dropped.empty()) return;
    TIdArray ids = std::move(Dropped);
    Dropped.clear();
    DroppedSet.clear();
    Doc.RemoveObjectsByIds(ids);
}
