/*
 * Turns the vertex points of chosen objects into points of their vertex layer in two steps, first
 * a plan and then its execution. AdoptVertices reads the map and writes rows; ApplyAdoptPlan works
 * from those rows alone and looks the points up again by id, since the map may have changed in
 * between. One planning run shares a table of point users and one position index per target layer.
 * Points planned to move enter that index at once, so later rows may refer to earlier ones and the
 * row order has to be kept.
 */
#include "edit/uVertexAdopt.h"

#include "checks/uVertexLayers.h"
#include "model/uModel.h"
#include "model/uTemplate.h"
#include "model/uText.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_set>

namespace {

// Equal to the cell width that CellOf's factor 1000 gives. A larger tolerance would need a wider
// search than the 3 × 3 cells of FindIndexedPoint, so change the two together.
constexpr double AdoptTol = 0.001;
const std::string ObjFelsField = "OBJ_FELS";

// An unknown layer number and a layer without a table both give an empty string, which the callers
// take as having no code table.
std::string LayerTable(const TMapDoc& doc, int32_t layerNo) {
    const TLayerDef* l = doc.Template->LayerByNo(layerNo);
    return l ? l->table : std::string();
}

// An empty table matches nothing here, whereas IsAdoptCodeValid accepts any code for it. The
// callers read info only after a true result.
bool CodeMatches(const TMapDoc& doc, const std::string& table, const std::string& code,
                 TPointCodeInfo& info) {
    return !table.empty() && doc.Template->MatchPointCode(table, code, info);
}

// Without a comma find gives npos, and min turns that into the whole text: "1,2,3" gives "1", "4"
// gives "4", an empty list an empty string.
std::string FirstListItem(const std::string& list) {
    return Trim(std::string_view(list).substr(0, std::min(list.find(','), list.size())));
}

// Halves to even, as the grid of the stored plans always rounded; -0 and +0 are one cell.
double CellOf(double v) {
    // In the default rounding mode a scaled 2.5 goes to 2 and 3.5 to 4.
    const double c = std::nearbyint(v * 1000);
    // THash works on the bits of the double, where -0 and +0 differ although they compare equal;
    // equal keys have to hash alike. -0.0002 scales to -0.2, rounds to -0 and becomes 0.0 here.
    return c == 0 ? 0.0 : c;
}

// The lines, polygons, arcs and circles using each point, in document order, made in one pass
// when a planning run first asks: KeepObjectsWithVertexLayer looks through the whole map per point.
class TUsers {
public:
    // The table keeps bare object pointers and is not refreshed, so it may serve only while the
    // map's object list stays as it is.
    explicit TUsers(const TMapDoc& doc) : Doc(doc) {}
    // KeepObjectsWithVertexLayer's answer.
    TMapObjArray OnVertexLayer(const TMapPoint* point, int32_t layerNo) {
        if (!Built) Build();
        TMapObjArray users;
        // The vertex layer is tested per request and not in Build, because one point can be used
        // by objects whose layers lead to different vertex layers.
        if (const auto it = ById.find(point->Id); it != ById.end())
            for (TMapObject* o : it->second)
                if (Doc.VertexLayerFor(o->Layer) == layerNo) users.push_back(o);
        return users;
    }

private:
    void Build() {
        Built = true;
        for (const auto& o : Doc.Objects) {
            TIdArray ids;
            CollectVertexIds(o.get(), ids);
            for (int32_t id : ids) {
                TMapObjArray& list = ById[id];
                // An object may list the same id twice, as a closed ring can. Objects are visited
                // one after the other, so a repeat can only be the last entry of the list.
                if (list.empty() || list.back() != o.get()) list.push_back(o.get());
            }
        }
    }
    const TMapDoc& Doc;
    bool Built = false;
    std::unordered_map<int32_t, TMapObjArray> ById;
};

// A move changes just the point, so its own layer and the target decide. A replacement rewrites
// the objects using the point, so their layers count too. The users come through a function
// because finding them is costly and the earlier tests often settle the answer.
bool Blocked(const TMapDoc& doc, const TMapPoint* point, int32_t targetLayer, bool replaces,
             const std::function<TMapObjArray()>& users) {
    if (!point) return false;
    if (IsLayerLocked(doc, point->Layer) || IsLayerLocked(doc, targetLayer)) return true;
    if (!replaces) return false;
    const TMapObjArray u = users();
    return std::any_of(u.begin(), u.end(), [&](const TMapObject* o) { return IsLayerLocked(doc, o->Layer); });
}

} // namespace

TLayerPointIndex::TKey TLayerPointIndex::KeyOf(TPt p) {
    return {CellOf(p.X), CellOf(p.Y)};
}

size_t TLayerPointIndex::THash::operator()(const TKey& k) const {
    const uint64_t a = std::bit_cast<uint64_t>(k.X);
    const uint64_t b = std::bit_cast<uint64_t>(k.Y);
    // Shifting a before adding it makes the mix unsymmetric, so that swapped X and Y do not simply
    // give the same value.
    return std::hash<uint64_t>()(a ^ (b + 0x9E3779B97F4A7C15ull + (a << 6) + (a >> 2)));
}

void TLayerPointIndex::Enter(TPt p, int32_t pointId) {
    Ids[KeyOf(p)] = pointId;
}

// 0 means no point, so a point with the id 0 could not be found through the index.
int32_t TLayerPointIndex::At(const TKey& k) const {
    const auto it = Ids.find(k);
    return it == Ids.end() ? 0 : it->second;
}

// A layer number unknown to the template counts as not locked.
bool IsLayerLocked(const TMapDoc& doc, int32_t layerNo) {
    const TLayerDef* l = doc.Template->LayerByNo(layerNo);
    return l && l->locked;
}

bool IsAdoptionBlocked(const TMapDoc& doc, const TMapPoint* point, int32_t targetLayer, bool replaces) {
    // Looks through the whole map when replaces is set; a run over many points uses the prepared
    // TUsers table instead.
    return Blocked(doc, point, targetLayer, replaces,
                   [&] { return KeepObjectsWithVertexLayer(doc, point, targetLayer); });
}

std::unique_ptr<TLayerPointIndex> BuildLayerPointIndex(const TMapDoc& doc, int32_t layerNo) {
    auto index = std::make_unique<TLayerPointIndex>();
    for (const auto& o : doc.Objects)
        if (auto* p = dynamic_cast<const TMapPoint*>(o.get()); p && p->Layer == layerNo)
            index->Enter({p->X, p->Y}, p->Id);
    return index;
}

int32_t FindIndexedPoint(const TMapDoc& doc, const TLayerPointIndex& index, TPt position) {
    const TLayerPointIndex::TKey q = TLayerPointIndex::KeyOf(position);
    // A near point can lie across a cell border: 10.0004 falls into cell 10000 and 10.0006 into
    // 10001, though they are 0.0002 apart. The first hit in scan order is returned, which need not
    // be the nearest.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int32_t id = index.At({q.X + dx, q.Y + dy});
            if (id == 0) continue;
            // The cell proves only rough nearness, as a point in a corner cell can be more than 2
            // mm away, so the true distance is measured on the point itself.
            const TMapPoint* p = doc.FindPointById(id);
            if (p && std::hypot(p->X - position.X, p->Y - position.Y) <= AdoptTol) return id;
        }
    return 0;
}

TPointCodeRank* FindRankEntry(const TMapDoc& doc, const std::string& table, const std::string& rankCode,
                              TPointCodeGroup*& group) {
    group = nullptr;
    for (const auto& g : doc.Template->PointCodes) {
        if (!g->HasTable(table)) continue;
        // A group that has the table but not the rank does not end the search; a later group with
        // the same table may hold it.
        for (const auto& r : g->Ranks)
            if (r->code == rankCode) {
                group = g.get();
                return r.get();
            }
    }
    return nullptr;
}

// The code is rank, stab and kind in a row. Stab and kind come from the default codes of the
// users' layers, are then fitted to what the rank allows, and the whole is matched once more. An
// empty result comes with a note.
std::string ComposeAdoptPointCode(const TMapDoc& doc, const TMapObjArray& users, const std::string& table,
                                  const std::string& rankCode, std::string& note) {
    note.clear();
    TPointCodeGroup* group = nullptr;
    const TPointCodeRank* entry = FindRankEntry(doc, table, rankCode, group);
    if (!entry) {
        note = "ismeretlen rendűség";
        return {};
    }
    const std::string defaultStab = group->Stabs.empty() ? std::string() : group->Stabs.front().code;
    std::string stab, kind, otherStab;
    bool haveKind = false, haveOther = false;
    for (const TMapObject* u : users) {
        const TLayerDef* l = doc.Template->LayerByNo(u->Layer);
        TPointCodeInfo info;
        if (!l || !CodeMatches(doc, table, l->defaultPointCode, info)) continue;
        // The smallest kind in string order wins and brings its stab along; on a tie the earlier
        // user's stab stays.
        if (!haveKind || info.kind < kind) {
            kind = info.kind;
            stab = info.stab;
            haveKind = true;
        }
        if (!haveOther && info.stab != defaultStab) {
            otherStab = info.stab;
            haveOther = true;
        }
    }
    // A differing stab outweighs the default one. With default "1", users giving stab "1" kind "2"
    // and stab "3" kind "5" yield kind "2" with stab "3".
    if (stab == defaultStab && haveOther) stab = otherStab;
    if (stab.empty()) stab = defaultStab;
    if (!haveKind && !group->Kinds.empty()) kind = group->Kinds.back().code;
    // A part the rank does not allow is replaced by the first item of the rank's own list. note
    // holds one text, so the kind's correction overwrites the stab's.
    if (!group->StabCharAllowed(entry, stab)) {
        stab = FirstListItem(entry->stab);
        note = "a rendűséghez kötött állandósítás";
    }
    if (!group->KindCharAllowed(entry, kind)) {
        kind = FirstListItem(entry->kind);
        note = "a rendűséghez kötött jelleg";
    }
    const std::string code = rankCode + stab + kind;
    TPointCodeInfo info;
    if (!CodeMatches(doc, table, code, info)) {
        note = "nem képezhető érvényes pontkód";
        return {};
    }
    return code;
}

std::string DefaultAdoptRank(const TMapDoc& doc, const TMapObjArray& objects) {
    // The objects vote through their layers' default codes, but only those whose vertex layer is
    // this one and whose code matches its table.
    const int32_t layer = ForeignVertexLayer(doc, objects);
    const std::string table = LayerTable(doc, layer);
    if (table.empty()) return {};
    std::map<std::string, int32_t> counts; // ordinal order breaks ties towards the smaller code
    for (const TMapObject* o : objects) {
        const TLayerDef* l = o ? doc.Template->LayerByNo(o->Layer) : nullptr;
        TPointCodeInfo info;
        if (!l || doc.VertexLayerFor(o->Layer) != layer ||
            !CodeMatches(doc, table, l->defaultPointCode, info))
            continue;
        ++counts[info.rank->code];
    }
    std::string best;
    int32_t bestCount = 0;
    for (const auto& [code, n] : counts)
        if (n > bestCount) {
            best = code;
            bestCount = n;
        }
    if (bestCount > 0) return best;
    for (const auto& g : doc.Template->PointCodes)
        if (g->HasTable(table) && !g->Ranks.empty()) return g->Ranks.front()->code;
    return {};
}

void AdoptVertices(TVertexAdoptItemArray& plan, const TMapDoc& doc, const TMapObjArray& objects,
                   const std::string& rankCode) {
    plan.clear();
    std::unordered_set<int32_t> handled;
    std::unordered_map<int32_t, std::unique_ptr<TLayerPointIndex>> indexes;
    TUsers users(doc);
    for (const TMapObject* obj : objects) {
        if (!obj) continue;
        TIdArray ids;
        CollectVertexIds(obj, ids);
        for (int32_t id : ids) {
            if (handled.count(id)) continue;
            const TMapPoint* point = doc.FindPointById(id);
            int32_t target = -1;
            if (!point || !IsForeignVertexPoint(doc, point, obj->Layer, target)) continue;
            // Entered only once the point proves foreign: a point in its place for one object may
            // still be foreign for a later object on another layer.
            handled.insert(id);
            // A reference into the map, so the index built below is stored for the next vertex
            // with the same target.
            std::unique_ptr<TLayerPointIndex>& index = indexes[target];
            if (!index) index = BuildLayerPointIndex(doc, target);

            TVertexAdoptItem row;
            row.PointId = id;
            row.TargetLayer = target;
            row.PointNumber = point->No;
            row.OldCode = point->Code;
            row.SourceLayer = point->Layer;
            row.ExistingPointId = FindIndexedPoint(doc, *index, {point->X, point->Y});
            const std::string table = LayerTable(doc, target);
            TPointCodeInfo info;
            if (Blocked(doc, point, target, row.ExistingPointId != 0,
                        [&] { return users.OnVertexLayer(point, target); })) {
                // A locked row names no replacement, and its point is not entered in the index, so
                // no later row can rely on it.
                row.ExistingPointId = 0;
                row.Skip = row.Locked = true;
                row.Note = "zárolt réteg, kimarad";
            } else if (row.ExistingPointId != 0) {
                row.Action = 1;
                row.Note = "meglévő pontra cserélődik";
                if (const TMapPoint* e = doc.FindPointById(row.ExistingPointId))
                    row.Note += " (" + e->No + ")";
            } else {
                if (CodeMatches(doc, table, point->Code, info)) {
                    row.CodeKept = true;
                    row.NewCode = point->Code;
                    row.Note = "a pontkód marad";
                } else {
                    // An empty code with a note is a possible answer; the point is then moved with
                    // the code it has.
                    row.NewCode = ComposeAdoptPointCode(doc, users.OnVertexLayer(point, target), table,
                                                        rankCode, row.Note);
                }
                // A later vertex at this place is planned as a replacement by this point.
                index->Enter({point->X, point->Y}, id);
            }
            plan.push_back(std::move(row));
        }
    }
}

std::string AdoptObjFelsValue(const TMapDoc& doc, const TVertexAdoptItem& row) {
    return doc.Template->PointCodeObjFels(LayerTable(doc, row.TargetLayer), row.NewCode, "", true);
}

bool IsAdoptCodeValid(const TMapDoc& doc, const TVertexAdoptItem& row, const std::string& code) {
    const std::string table = LayerTable(doc, row.TargetLayer);
    TPointCodeInfo info;
    return table.empty() || doc.Template->MatchPointCode(table, code, info);
}

int32_t ApplyAdoptPlan(TMapDoc& doc, const TVertexAdoptItemArray& plan) {
    int32_t applied = 0;
    for (const TVertexAdoptItem& row : plan) {
        if (row.Skip || row.Locked) continue;
        TMapPoint* point = doc.FindPointById(row.PointId);
        if (!point) continue;
        if (row.Action == 1) {
            const TMapPoint* existing = doc.FindPointById(row.ExistingPointId);
            // The existing point may itself be one planned to move by an earlier row. If that row
            // was left out, the point is not on the target layer and this row is passed over.
            if (!existing || existing->Layer != row.TargetLayer) continue;
            for (TMapObject* o : KeepObjectsWithVertexLayer(doc, point, row.TargetLayer)) {
                if (auto* p = dynamic_cast<TPolyEnt*>(o))
                    p->ReplacePoint(point->Id, existing->Id);
                else if (auto* a = dynamic_cast<TArcEnt*>(o))
                    a->ReplacePoint(point->Id, existing->Id);
                doc.ObjectGeometryChanged(o);
            }
        } else {
            // The layer goes first, so that code, table and field are dealt with for the point in
            // its new place; the rules run last and see the finished values.
            doc.SetObjectLayer(point, row.TargetLayer);
            if (!row.NewCode.empty()) doc.SetPointCode(point, row.NewCode);
            const TTableDef* table = doc.TableOf(point);
            const std::string objFels = AdoptObjFelsValue(doc, row);
            // The field is written only when the table has it and the value is non-empty and
            // differs from the present one.
            if (table && table->FieldByName(ObjFelsField) && !objFels.empty() &&
                objFels != doc.GetFieldValue(point, ObjFelsField))
                doc.SetFieldValue(point, ObjFelsField, objFels);
            doc.RunAutoRules(point, arRefresh);
        }
        ++applied;
    }
    if (applied > 0) doc.SetModified(true);
    return applied;
}
