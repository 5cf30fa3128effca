/*
 * Carries a finished merge plan into the map. The field changes are computed first, while the map
 * still shows the old parcels, and are written near the end, after polygons have been exchanged.
 * In between, the merged polygon is added, the sources are removed and the covering groups are
 * handled layer by layer. A growing set of ceased identifiers links these steps, so that
 * references met later are pointed at the merged parcel. Ring point ids are gathered before each
 * polygon goes, and the legal area is shared out last, over the polygons that then exist.
 */
#include "parcel/uMergeExecute.h"

#include "construct/uLegalArea.h"
#include "model/uChangeArea.h"
#include "model/uText.h"
#include "parcel/uMergeCover.h"

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <unordered_set>

namespace {

// Stands for a missing or unreadable sequence number. As the largest key it sorts behind the real
// numbers of the same source.
constexpr int64_t NoNumber = std::numeric_limits<int64_t>::max();

// Key holds the old sequence number in the first pass of PlanMergeRenumbering and the index of the
// old letter in the second.
struct TRenumberEntry {
    int32_t Id = 0;
    int32_t Source = 0;
    int64_t Key = 0;
    std::string Letters;
};

// By source, then old number or letter, then id: the ids differ, so the order is total.
void SortEntries(std::vector<TRenumberEntry>& entries) {
    // For example, (source 2, key 1), (source 1, no number), (source 1, key 5) sorts to source 1
    // key 5, source 1 no number, source 2 key 1.
    std::sort(entries.begin(), entries.end(), [](const TRenumberEntry& a, const TRenumberEntry& b) {
        if (a.Source != b.Source) return a.Source < b.Source;
        if (a.Key != b.Key) return a.Key < b.Key;
        return a.Id < b.Id;
    });
}

// The identifiers that cease, listed in order and looked up by value as they grow.
struct TCeasing {
    // ExecuteMerge has List filled directly and then copies it into Set; from then on additions
    // must go through Add, or the two drift apart.
    std::vector<std::string> List;
    TStrSet Set;
    void Add(const std::string& text) {
        if (!text.empty() && Set.insert(text).second) List.push_back(text);
    }
};

// A number of blanks alone counts as empty too. The result can still be empty when the plan
// proposes nothing, so callers test it before writing HRSZ.
std::string HrszOf(const std::string& newHrsz, const TMergePlan& plan) {
    const std::string t = Trim(newHrsz);
    return t.empty() ? plan.ProposedHrsz : t;
}

// Null covers three cases: no object with this id, an object of another type, and a TPolyEnt that
// is not a polygon.
TPolyEnt* PolygonById(const TMapDoc& doc, int32_t id) {
    auto* p = dynamic_cast<TPolyEnt*>(doc.FindById(id));
    return p && p->IsPolygon() ? p : nullptr;
}

void SetIfDifferent(TMapDoc& doc, TMapObject* obj, const std::string& field, const std::string& value) {
    if (doc.GetFieldValue(obj, field) != value) doc.SetFieldValue(obj, field, value);
}

} // namespace

void PlanMergeRenumbering(TFieldChangeArray& changes, const TMapDoc& doc, const TMergePlan& plan,
                          const std::string& newHrsz) {
    // Cleared before the Ok test, so a plan that is not Ok also leaves no changes from an earlier
    // call.
    changes.clear();
    if (!plan.Ok) return;
    const std::string hrsz = HrszOf(newHrsz, plan);
    struct TTaking {
        TMapObject* Obj;
        int32_t Source;
    };
    // Affected objects that still exist and belong to a source. AffectedIds and AffectedSource run
    // in parallel; a negative source index leaves the object out of the renumbering.
    std::vector<TTaking> taking;
    for (size_t i = 0; i < plan.AffectedIds.size() && i < plan.AffectedSource.size(); ++i)
        if (TMapObject* o = doc.FindById(plan.AffectedIds[i]); o && plan.AffectedSource[i] >= 0)
            taking.push_back({o, plan.AffectedSource[i]});

    // Sequence numbers continue after the data source's largest, its baseline included.
    std::vector<std::string> tables;
    for (const TTaking& t : taking)
        if (const TTableDef* table = doc.TableOf(t.Obj);
            table && !SeqFieldOf(table, plan.ParcelTable).empty())
            StrArrayAddUnique(tables, table->id);
    const TMapObject* dataSource = plan.SourceIds.empty() ? nullptr : doc.FindById(plan.SourceIds[0]);
    for (const std::string& name : tables) {
        // Each table is numbered by itself: c becomes the largest number in use at the first
        // source, and the objects of the other sources follow it.
        std::vector<TRenumberEntry> entries;
        int64_t c = 0;
        std::string f;
        for (const TTaking& t : taking) {
            const TTableDef* table = doc.TableOf(t.Obj);
            if (!table || table->id != name) continue;
            f = SeqFieldOf(table, plan.ParcelTable);
            int64_t v = 0;
            if (!TryStrToInt64(Trim(doc.GetFieldValue(t.Obj, f)), v)) v = NoNumber;
            // Objects of source 0 keep their numbers and merely raise c; an unreadable number must
            // not, or c would jump to the int64 maximum.
            if (t.Source == 0) {
                if (v != NoNumber) c = std::max(c, v);
            } else {
                entries.push_back({t.Obj->Id, t.Source, v, {}});
            }
        }
        if (!f.empty() && dataSource) c = std::max(c, doc.MaxFieldInBaselineChildren(dataSource, name, f));
        SortEntries(entries);
        for (size_t p = 0; p < entries.size(); ++p) {
            // With 1, 2 and 5 at the first source and a baseline maximum of 7, c is 7 and the
            // sorted entries get 8, 9 and so on. Entries that had no number get one as well.
            const std::string number = std::to_string(c + int64_t(p) + 1);
            if (Trim(doc.GetFieldValue(doc.FindById(entries[p].Id), f)) != number)
                AddFieldChange(changes, entries[p].Id, f, number);
        }
    }

    // Without a parcel number no letters can be assigned, but the sequence changes collected above
    // remain valid.
    if (hrsz.empty()) return;
    std::vector<TRenumberEntry> entries;
    // The highest letter index in use; -1 means none, so that numbering then starts at index 0.
    int32_t d = -1;
    std::unordered_set<int32_t> affected(plan.AffectedIds.begin(), plan.AffectedIds.end());
    for (const TTaking& t : taking) {
        if (size_t(t.Source) >= plan.SourceHrsz.size()) continue;
        std::string letters;
        if (!LetterSubNumberOf(doc, t.Obj, plan.SourceHrsz[size_t(t.Source)], letters)) continue;
        // Lettered objects of the first source keep their letter and change parcel number only;
        // those of the other sources are queued for a new letter.
        if (t.Source == 0) {
            d = std::max(d, UpperSubLetterIndex(letters));
            if (Trim(doc.GetFieldValue(t.Obj, "HRSZ")) != hrsz)
                AddFieldChange(changes, t.Obj->Id, "HRSZ", hrsz);
        } else {
            entries.push_back({t.Obj->Id, t.Source, UpperSubLetterIndex(letters), letters});
        }
    }
    // Objects outside the merge may already carry letters under the target number, so these raise
    // d too. Affected objects are skipped: they were counted above or are about to get a new
    // letter.
    for (const auto& o : doc.Objects) {
        std::string letters;
        if (!affected.contains(o->Id) && LetterSubNumberOf(doc, o.get(), hrsz, letters))
            d = std::max(d, UpperSubLetterIndex(letters));
    }
    SortEntries(entries);
    for (size_t p = 0; p < entries.size(); ++p) {
        const TMapObject* o = doc.FindById(entries[p].Id);
        // If the highest letter index in use is 2, the first two entries get the letters of
        // indexes 3 and 4.
        const std::string letters = UpperSubLetter(d + 1 + int32_t(p));
        if (Trim(doc.GetFieldValue(o, "HRSZ")) != hrsz) AddFieldChange(changes, o->Id, "HRSZ", hrsz);
        if (doc.GetFieldValue(o, "ALATORES") != letters) AddFieldChange(changes, o->Id, "ALATORES", letters);
        if (ObjectTableHasField(doc, o, "FELIRAT") && doc.GetFieldValue(o, "FELIRAT") != letters)
            AddFieldChange(changes, o->Id, "FELIRAT", letters);
    }
}

void ExecuteMerge(TMergeResult& result, TMapDoc& doc, const TMergePlan& plan, const std::string& newHrsz,
                  bool deletePoints, double tolerance) {
    result = TMergeResult();
    const TPolyEnt* dataSource = plan.Ok ? PolygonById(doc, plan.DataSourceId) : nullptr;
    if (!dataSource) return;
    const std::string hrsz = HrszOf(newHrsz, plan);
    TCeasing oldGeobjIds, oldHrszs;
    // Identifiers, the data source's GEOBJ_ID and the field changes are all read here, before the
    // sources are removed and HRSZ values are rewritten.
    CeasingIdentifiers(doc, plan, oldGeobjIds.List, oldHrszs.List);
    oldGeobjIds.Set.insert(oldGeobjIds.List.begin(), oldGeobjIds.List.end());
    oldHrszs.Set.insert(oldHrszs.List.begin(), oldHrszs.List.end());
    const std::string newGeobjId = Trim(doc.GetFieldValue(dataSource, "GEOBJ_ID"));
    TFieldChangeArray changes;
    PlanMergeRenumbering(changes, doc, plan, newHrsz);

    // Lettered objects of every source but the first, to be renewed after their changes are
    // written. They are found now because the test compares against the old parcel numbers, which
    // are replaced further down.
    std::vector<int32_t> letterObjects;
    for (size_t i = 0; i < plan.AffectedIds.size() && i < plan.AffectedSource.size(); ++i) {
        const int32_t s = plan.AffectedSource[i];
        const TMapObject* o = doc.FindById(plan.AffectedIds[i]);
        std::string letters;
        if (o && s > 0 && size_t(s) < plan.SourceHrsz.size() &&
            LetterSubNumberOf(doc, o, plan.SourceHrsz[size_t(s)], letters))
            letterObjects.push_back(o->Id);
    }

    // Data templates of groups made of replacement pieces only, taken before their containers go.
    std::map<size_t, std::unique_ptr<TPolyEnt>> templates;
    for (size_t g = 0; g < plan.Groups.size(); ++g) {
        const TMergeGroup& group = plan.Groups[g];
        if (group.HasReplacement && !group.Kept && group.Piece.SourceId == 0)
            templates[g] = CreateFilledPolygon(doc, group.Layer, doc.FindById(group.ReplContainerId),
                                               doc.FindById(group.ReplParcelId));
    }
    // Legal areas by object id, gathered only for area method 1; a null pointer switches off the
    // collecting below.
    std::unique_ptr<TAreaOverrides> overrides;
    if (plan.AreaMethod == 1) overrides = std::make_unique<TAreaOverrides>();

    int32_t newPoints = 0;
    std::unique_ptr<TPolyEnt> clone =
        ClonePolygonWithPiece(doc, dataSource, plan.Merged, tolerance, newPoints);
    if (!clone) return;
    ClearReferenceFields(doc, clone.get());
    if (!hrsz.empty() && ObjectTableHasField(doc, clone.get(), "HRSZ"))
        doc.SetFieldValue(clone.get(), "HRSZ", hrsz);
    auto* merged = static_cast<TPolyEnt*>(doc.AddObject(std::move(clone)));
    doc.AfterObjectChanged(merged, false);
    // Written after the add and its follow-up, so the merged polygon ends up with the data
    // source's identifier, the one that references are pointed at.
    if (!newGeobjId.empty() && ObjectTableHasField(doc, merged, "GEOBJ_ID"))
        doc.SetFieldValue(merged, "GEOBJ_ID", newGeobjId);
    merged->SetSelected(true);
    result.Merged = merged;

    // Candidates for deletion. seenPoints is shared by all polygons removed below, so a vertex on
    // a common boundary is listed once.
    std::vector<int32_t> pointIds;
    std::unordered_set<int32_t> seenPoints;
    // The sources go together: one pass over the map, not one for each.
    TMapObjArray sources;
    for (int32_t id : plan.SourceIds)
        if (TPolyEnt* s = PolygonById(doc, id)) {
            CollectRingPointIds(s, pointIds, seenPoints);
            sources.push_back(s);
        }
    // The source polygons must not be used past this point; whatever is needed from them has been
    // copied above.
    doc.RemoveObjects(sources);

    // The set yields layers in ascending order, so identifiers that cease on a lower layer are
    // already known when higher layers have their references re-pointed.
    std::set<int32_t> layers;
    for (const TMergeGroup& g : plan.Groups) layers.insert(g.Layer);
    for (int32_t layer : layers)
        for (size_t gi = 0; gi < plan.Groups.size(); ++gi) {
            const TMergeGroup& g = plan.Groups[gi];
            if (g.Layer != layer) continue;
            if (g.Kept) {
                TMapObject* kept = g.MemberIds.empty() ? nullptr : doc.FindById(g.MemberIds[0]);
                if (!kept) continue;
                if (overrides) (*overrides)[kept->Id] = double(GetLegalArea(doc, kept));
                UpdateMergedHrszAndRefs(doc, kept, hrsz, oldHrszs.Set, oldGeobjIds.Set, plan.ParcelTable,
                                        newGeobjId);
                ApplyGroupLetter(doc, kept, g.Piece);
                // Read ahead of the renewal, so that the old identifier is the one noted; later
                // groups and the affected objects then have references to it re-pointed.
                oldGeobjIds.Add(Trim(doc.GetFieldValue(kept, "GEOBJ_ID")));
                RenewObjectsAsNew(doc, {kept->Id});
                ++result.UpdatedCovers;
                continue;
            }
            const auto t = templates.find(gi);
            const TPolyEnt* tmpl =
                t != templates.end() ? t->second.get() : PolygonById(doc, g.Piece.SourceId);
            // A group without a template, or whose clone fails, is skipped before its members are
            // touched, so they stay in the map.
            if (!tmpl) continue;
            std::unique_ptr<TPolyEnt> made = ClonePolygonWithPiece(doc, tmpl, g.Piece, tolerance, newPoints);
            if (!made) continue;
            ClearReferenceFields(doc, made.get());
            RepointRefFieldsInSet(doc, made.get(), oldGeobjIds.Set, plan.ParcelTable, newGeobjId);
            if (!hrsz.empty() && ObjectTableHasField(doc, made.get(), "HRSZ"))
                doc.SetFieldValue(made.get(), "HRSZ", hrsz);
            ApplyGroupLetter(doc, made.get(), g.Piece);
            TMapObject* added = doc.AddObject(std::move(made));
            doc.AfterObjectChanged(added, false);
            ++result.NewCovers;
            // The new polygon takes over the legal area of its members plus the replacement share:
            // 50 with members of 300 and 420 gives 770. Each area is read before its member is
            // removed.
            double q = g.ReplLegalShare;
            for (int32_t id : g.MemberIds)
                if (TPolyEnt* m = PolygonById(doc, id)) {
                    q += double(GetLegalArea(doc, m));
                    CollectRingPointIds(m, pointIds, seenPoints);
                    doc.RemoveObject(m);
                }
            if (overrides) (*overrides)[added->Id] = q;
        }

    if (deletePoints) {
        // Freeing an unused point leaves every other point as used as it was: the unused ones go
        // in one pass.
        TIdArray unused;
        // Tested only now, when old polygons are gone and new ones are in place, so a vertex that
        // the new polygons still use is kept.
        for (int32_t id : pointIds)
            if (doc.FindPointById(id) && !doc.IsPointUsed(id)) unused.push_back(id);
        doc.RemoveUnusedPoints(unused);
        result.DeletedPoints = int32_t(unused.size());
    }

    // Some affected objects may have been removed above; the lookup passes over them. Affected
    // counts each object found, even if none of its fields changed.
    for (int32_t id : plan.AffectedIds)
        if (TMapObject* o = doc.FindById(id)) {
            UpdateMergedHrszAndRefs(doc, o, hrsz, oldHrszs.Set, oldGeobjIds.Set, plan.ParcelTable,
                                    newGeobjId);
            ++result.Affected;
        }
    result.Renumbered = ApplyFieldChanges(doc, changes);
    RenewObjectsAsNew(doc, letterObjects);
    // Method 1 shares out the plan's legal total using the areas collected per polygon; otherwise
    // the total is the rounded area of the merged shape and no overrides apply.
    if (plan.AreaMethod == 1)
        DistributeParcelLegalArea(doc, merged, plan.LegalTotal, overrides.get());
    else
        DistributeParcelLegalArea(doc, merged, RoundLegalArea(plan.Merged.Area), nullptr);
    result.NewPoints = newPoints;
    doc.SetModified(true);
}

// HRSZ changes only if its trimmed value is one of the ceased numbers, so an object under another
// number keeps it. References are re-pointed even when newHrsz is empty.
void UpdateMergedHrszAndRefs(TMapDoc& doc, TMapObject* obj, const std::string& newHrsz,
                             const TStrSet& oldHrszs, const TStrSet& oldGeobjIds,
                             const std::string& parcelTable, const std::string& newGeobjId) {
    if (!newHrsz.empty() && ObjectTableHasField(doc, obj, "HRSZ") &&
        oldHrszs.count(Trim(doc.GetFieldValue(obj, "HRSZ"))))
        SetIfDifferent(doc, obj, "HRSZ", newHrsz);
    RepointRefFieldsInSet(doc, obj, oldGeobjIds, parcelTable, newGeobjId);
}

void ApplyGroupLetter(TMapDoc& doc, TMapObject* obj, const TDivPiece& piece) {
    if (!piece.HasLetter) return;
    SetIfDifferent(doc, obj, "ALATORES", piece.Letter);
    if (ObjectTableHasField(doc, obj, "FELIRAT")) SetIfDifferent(doc, obj, "FELIRAT", piece.Letter);
}

// Passing the same seen set for several polygons joins their ids without repeats: rings 4, 7, 9
// and then 9, 7, 5 give 4, 7, 9, 5.
void CollectRingPointIds(const TPolyEnt* polygon, std::vector<int32_t>& ids,
                         std::unordered_set<int32_t>& seen) {
    if (!polygon) return;
    for (const TIdArray& ring : polygon->Rings)
        for (int32_t id : ring)
            if (seen.insert(id).second) ids.push_back(id);
}
