/*
 * Carries out a division plan on the map document in two stages. The first only reads: it works
 * out which sequence numbers and letter sub-numbers of the referencing objects must change, as a
 * list of field changes. The second edits: new parcels are cloned from the old one, covering
 * polygons are replaced by their pieces, references and numbers are rewritten, the listed changes
 * are applied, new points go into the new edges and legal areas are spread. The list must be made
 * before the first edit, because it is derived from the old numbers.
 */
#include "parcel/uDivPlanApply.h"

#include "construct/uLegalArea.h"
#include "model/uChangeArea.h"
#include "model/uParentIndex.h"
#include "model/uText.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <set>
#include <unordered_set>

namespace {

// Null means that the piece gets no new number: a negative index, one past the end or an empty
// entry. The pointer looks into the caller's array, so it lasts only as long as that array is
// unchanged.
const std::string* NewHrszOf(const TNewHrszArray& newHrsz, int32_t piece) {
    if (piece < 0 || size_t(piece) >= newHrsz.size() || newHrsz[size_t(piece)].empty()) return nullptr;
    return &newHrsz[size_t(piece)];
}

// The whole trimmed text must be consumed, so "12" gives 12, while "12a", an empty text and a
// number too big for 64 bits all give the maximum and sort last.
int64_t SeqValue(const std::string& text) {
    const std::string t = Trim(text);
    int64_t v = 0;
    const char* end = t.data() + t.size();
    auto [p, ec] = std::from_chars(t.data(), end, v);
    // Values that are not whole numbers go after all others.
    return !t.empty() && ec == std::errc() && p == end ? v : std::numeric_limits<int64_t>::max();
}

// An object with its sort key: the old sequence number in one planner, the letter index in the
// other. Obj must be set, since the sort reads its Id on equal keys.
struct TRefItem {
    const TMapObject* Obj = nullptr;
    int64_t Key = 0;
};

// The id decides between equal keys, so duplicates and values that are not numbers still get a
// repeatable order from std::sort, which is not stable.
void SortByKeyThenId(std::vector<TRefItem>& items) {
    std::sort(items.begin(), items.end(), [](const TRefItem& a, const TRefItem& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Obj->Id < b.Obj->Id;
    });
}

// The objects of each new parcel numbered 1, 2, 3 … by their {seq:} field, in their old order.
void PlanSequenceChanges(const TMapDoc& doc, const TDivPlan& plan, TFieldChangeArray& changes) {
    // Tables are gathered first because each one is numbered on its own within a piece: two tables
    // with objects in the same new parcel both start at 1.
    std::vector<std::string> tables;
    for (int32_t id : plan.RefIds) {
        const TMapObject* obj = doc.FindById(id);
        const TTableDef* table = obj ? doc.TableOf(obj) : nullptr;
        if (table && !SeqFieldOf(table, plan.TableName).empty()) StrArrayAddUnique(tables, table->id);
    }
    for (const std::string& tableId : tables) {
        const std::string field = SeqFieldOf(doc.Template->TableByName(tableId), plan.TableName);
        for (size_t piece = 0; piece < plan.Pieces.size(); ++piece) {
            std::vector<TRefItem> items;
            // RefIds and RefPieces are parallel; the double bound stops at the shorter one.
            for (size_t k = 0; k < plan.RefIds.size() && k < plan.RefPieces.size(); ++k) {
                const TMapObject* obj = doc.FindById(plan.RefIds[k]);
                if (!obj || plan.RefPieces[k] != int32_t(piece)) continue;
                const TTableDef* table = doc.TableOf(obj);
                if (!table || table->id != tableId) continue;
                items.push_back({obj, SeqValue(doc.GetFieldValue(obj, field))});
            }
            SortByKeyThenId(items);
            for (size_t j = 0; j < items.size(); ++j) {
                const std::string number = IntToStr(int64_t(j) + 1);
                // Objects with old numbers 5 and 9 in one piece become 1 and 2. One that already
                // holds its number yields no change, so it is not counted as changed later.
                if (Trim(doc.GetFieldValue(items[j].Obj, field)) != number)
                    AddFieldChange(changes, items[j].Obj->Id, field, number);
            }
        }
    }
}

// Letter sub-numbers (123/A) of the objects going to one new parcel, moved under its number.
void PlanLetterChanges(const TMapDoc& doc, const TDivPlan& plan, const std::string& oldHrsz,
                       const std::string& newHrsz, int32_t piece, const std::unordered_set<int32_t>& refSet,
                       TFieldChangeArray& changes) {
    std::vector<TRefItem> items;
    std::string letters;
    for (size_t k = 0; k < plan.RefIds.size() && k < plan.RefPieces.size(); ++k) {
        const TMapObject* obj = doc.FindById(plan.RefIds[k]);
        if (!obj || plan.RefPieces[k] != piece || !LetterSubNumberOf(doc, obj, oldHrsz, letters)) continue;
        items.push_back({obj, UpperSubLetterIndex(letters)});
    }
    if (items.empty()) return;
    // Letters already taken under the new number by objects that are not being moved. Without the
    // refSet test, a piece that keeps the old number would see its own objects as a clash.
    std::set<int32_t> used;
    for (const auto& owned : doc.Objects)
        if (!refSet.contains(owned->Id) && LetterSubNumberOf(doc, owned.get(), newHrsz, letters))
            used.insert(UpperSubLetterIndex(letters));
    SortByKeyThenId(items);
    // One clash shifts the whole group, so the objects keep their order among themselves. With
    // indices 0 and 2 used and 0 and 1 arriving, after is 2 and the arrivals get 3 and 4. With no
    // clash, each keeps its own index, gaps included.
    const bool clash = std::any_of(items.begin(), items.end(),
                                   [&](const TRefItem& it) { return used.contains(int32_t(it.Key)); });
    const int64_t after = used.empty() ? -1 : *used.rbegin();
    for (size_t j = 0; j < items.size(); ++j) {
        const TMapObject* obj = items[j].Obj;
        const std::string code = UpperSubLetter(int32_t(clash ? after + int64_t(j) + 1 : items[j].Key));
        if (Trim(doc.GetFieldValue(obj, "HRSZ")) != newHrsz)
            AddFieldChange(changes, obj->Id, "HRSZ", newHrsz);
        // Compared untrimmed, unlike HRSZ above, so a letter stored with stray spaces is rewritten
        // too.
        if (doc.GetFieldValue(obj, "ALATORES") != code) AddFieldChange(changes, obj->Id, "ALATORES", code);
        if (ObjectTableHasField(doc, obj, "FELIRAT") && doc.GetFieldValue(obj, "FELIRAT") != code)
            AddFieldChange(changes, obj->Id, "FELIRAT", code);
    }
}

void SetHrszIfAny(TMapDoc& doc, TMapObject* obj, const std::string* hrsz) {
    if (hrsz && ObjectTableHasField(doc, obj, "HRSZ")) doc.SetFieldValue(obj, "HRSZ", *hrsz);
}

// The covering polygons replaced by their pieces, layer by layer; the layers done.
std::vector<int32_t> ReplaceCoveringPolygons(TMapDoc& doc, const TDivPlan& plan, const TNewHrszArray& newHrsz,
                                             double tolerance, int32_t& newPoints) {
    // Collected while the sources still exist, as their layer can't be looked up once they are
    // removed. The set also drops repeats and fixes an ascending layer order.
    std::set<int32_t> layerSet;
    for (const TDivPiece& c : plan.Covers)
        if (const TMapObject* src = doc.FindById(c.SourceId)) layerSet.insert(src->Layer);
    for (int32_t layer : layerSet) {
        std::vector<int32_t> sources;
        for (const TDivPiece& c : plan.Covers) {
            auto* src = dynamic_cast<TPolyEnt*>(doc.FindById(c.SourceId));
            if (!src || src->Layer != layer) continue;
            // Noted once per source and before the clone is tried, so a covering polygon is
            // removed even if one of its pieces yields no polygon.
            if (std::find(sources.begin(), sources.end(), src->Id) == sources.end())
                sources.push_back(src->Id);
            std::unique_ptr<TPolyEnt> clone = ClonePolygonWithPiece(doc, src, c, tolerance, newPoints);
            if (!clone) continue;
            // Clearing comes before the number and letter are written, so it can't wipe them.
            ClearReferenceFields(doc, clone.get());
            SetHrszIfAny(doc, clone.get(), NewHrszOf(newHrsz, c.Part));
            // HasLetter with an empty Letter still writes, and so blanks the letter copied from
            // the source: a new parcel with a single lettered piece gets none.
            if (c.HasLetter) {
                doc.SetFieldValue(clone.get(), "ALATORES", c.Letter);
                if (ObjectTableHasField(doc, clone.get(), "FELIRAT"))
                    doc.SetFieldValue(clone.get(), "FELIRAT", c.Letter);
            }
            doc.AfterObjectChanged(doc.AddObject(std::move(clone)), false);
        }
        // Removal waits until every piece of the layer is cloned, because several pieces may copy
        // from the same source.
        for (int32_t id : sources)
            if (TMapObject* src = doc.FindById(id)) doc.RemoveObject(src);
    }
    return {layerSet.begin(), layerSet.end()};
}

// New vertex points into the edges of the new polygons. Beyond the points of the new parcels,
// those that only the covering pieces brought (where a dividing line meets a covering edge) go
// into the new parcels' edges too: otherwise a parcel and its subparcels would not share that
// boundary point. The new polygons are the last ones of the list, so only they are walked.
void InsertNewPoints(TMapDoc& doc, int32_t minId, int32_t parcelLayer,
                     const std::vector<int32_t>& coverLayers, double tolerance) {
    TMapObjArray fresh;
    for (size_t i = doc.Objects.size(); i-- > 0;) {
        TMapObject* o = doc.Objects[i].get();
        // Stopping here, not skipping, relies on new objects being appended: with minId 500, the
        // backward walk ends at the first object numbered 500 or less.
        if (o->Id <= minId) break;
        const bool onLayers = o->Layer == parcelLayer || std::find(coverLayers.begin(), coverLayers.end(),
                                                                   o->Layer) != coverLayers.end();
        if (onLayers && (o->GetKind() == okPolygon || o->GetKind() == okPolyline)) fresh.push_back(o);
    }
    // The walk ran backwards; this restores the order of creation.
    std::reverse(fresh.begin(), fresh.end());
    InsertNewPointsIntoNeighbours(doc, minId, fresh, fresh, tolerance);
}

} // namespace

// Reads the document only. Sequence numbers need no parcel number, so they are planned even for a
// null parcel or one with a blank HRSZ; letters are then left out.
TFieldChangeArray PlanReferenceFieldChanges(const TMapDoc& doc, const TMapObject* parcel,
                                            const TDivPlan& plan, const TNewHrszArray& newHrsz) {
    TFieldChangeArray changes;
    if (!plan.Ok) return changes;
    PlanSequenceChanges(doc, plan, changes);
    const std::string oldHrsz = parcel ? Trim(doc.GetFieldValue(parcel, "HRSZ")) : std::string();
    if (oldHrsz.empty()) return changes;
    // Holds the references of all pieces, not just the current one, since objects bound for
    // another piece are moving as well.
    const std::unordered_set<int32_t> refSet(plan.RefIds.begin(), plan.RefIds.end());
    for (size_t i = 0; i < plan.Pieces.size(); ++i)
        if (const std::string* h = NewHrszOf(newHrsz, int32_t(i)))
            PlanLetterChanges(doc, plan, oldHrsz, *h, int32_t(i), refSet, changes);
    return changes;
}

int32_t ApplyDivPlan(TMapDoc& doc, TMapObject* parcel, const TDivPlan& plan, const TNewHrszArray& newHrsz,
                     double tolerance, int32_t& newPoints, int32_t& updatedRefs, int32_t& changedObjects) {
    // Zeroed before the checks, so an early return leaves no stale counts with the caller.
    newPoints = updatedRefs = changedObjects = 0;
    auto* source = dynamic_cast<TPolyEnt*>(parcel);
    if (!plan.Ok || !source) return 0;
    // Every object made from here on has a greater id.
    const int32_t minId = doc.NextId - 1;
    const int32_t parcelLayer = source->Layer;
    const std::string oldHrsz = Trim(doc.GetFieldValue(source, "HRSZ"));

    // Gathered now because the parcel and the covering polygons are gone by the time references
    // are re-pointed.
    std::vector<std::string> oldGeobjIds;
    StrArrayAddUnique(oldGeobjIds, Trim(doc.GetFieldValue(source, "GEOBJ_ID")));
    for (const TDivPiece& c : plan.Covers)
        if (const TMapObject* src = doc.FindById(c.SourceId))
            StrArrayAddUnique(oldGeobjIds, Trim(doc.GetFieldValue(src, "GEOBJ_ID")));
    std::erase(oldGeobjIds, std::string());

    // Must precede every edit: later the old numbers are overwritten, and new covering pieces
    // could count as letters already in use.
    const TFieldChangeArray changes = PlanReferenceFieldChanges(doc, source, plan, newHrsz);
    // Kept as ids from the old state, since after renumbering the same test would no longer find
    // these objects.
    std::vector<int32_t> letterIds;
    if (!oldHrsz.empty()) {
        std::string letters;
        for (int32_t id : plan.RefIds)
            if (const TMapObject* obj = doc.FindById(id);
                obj && LetterSubNumberOf(doc, obj, oldHrsz, letters))
                letterIds.push_back(id);
    }

    // Numbering each new vertex point would otherwise scan every point of the map.
    TPointNoIndexScope numbers(doc);
    int32_t made = 0;
    // Parallel to the pieces; 0 marks a piece that made no parcel, and the legal area loop skips
    // it.
    std::vector<int32_t> newParcels(plan.Pieces.size(), 0);
    for (size_t i = 0; i < plan.Pieces.size(); ++i) {
        std::unique_ptr<TPolyEnt> clone =
            ClonePolygonWithPiece(doc, source, plan.Pieces[i], tolerance, newPoints);
        if (!clone) continue;
        SetHrszIfAny(doc, clone.get(), NewHrszOf(newHrsz, int32_t(i)));
        TMapObject* added = doc.AddObject(std::move(clone));
        doc.AfterObjectChanged(added, false);
        added->SetSelected(true);
        newParcels[i] = added->Id;
        ++made;
    }
    // Every clone copies from the source, so it goes only after the last piece. The local pointers
    // are then cleared; the caller's own pointer must not be used afterwards.
    doc.RemoveObject(source);
    parcel = source = nullptr;

    const std::vector<int32_t> coverLayers =
        ReplaceCoveringPolygons(doc, plan, newHrsz, tolerance, newPoints);

    for (size_t k = 0; k < plan.RefIds.size(); ++k) {
        TMapObject* obj = doc.FindById(plan.RefIds[k]);
        if (!obj) continue;
        RepointRefFields(doc, obj, oldGeobjIds, plan.TableName, "");
        const std::string* h = k < plan.RefPieces.size() ? NewHrszOf(newHrsz, plan.RefPieces[k]) : nullptr;
        // Only an exact match is renumbered here: with old number 123, a value of 123/A is left to
        // the planned changes.
        if (!oldHrsz.empty() && h && ObjectTableHasField(doc, obj, "HRSZ") &&
            Trim(doc.GetFieldValue(obj, "HRSZ")) == oldHrsz)
            doc.SetFieldValue(obj, "HRSZ", *h);
        ++updatedRefs;
    }
    // Applied after the loop above, so a planned HRSZ has the last word.
    changedObjects = ApplyFieldChanges(doc, changes);
    RenewObjectsAsNew(doc, letterIds);
    // Needs both the new parcels and the new covering pieces in place, as each may bring points
    // the other lacks.
    InsertNewPoints(doc, minId, parcelLayer, coverLayers, tolerance);

    // The geometry is final here: one parent index serves every new parcel's spread.
    TParentIndexScope parents(doc);
    for (size_t i = 0; i < plan.Pieces.size(); ++i) {
        TMapObject* newParcel = newParcels[i] ? doc.FindById(newParcels[i]) : nullptr;
        if (!newParcel) continue;
        // In mode 1 a piece without an entry in Legal falls back to its rounded area: with two
        // entries and three pieces, the third uses its own Area.
        const int64_t legal = plan.LegalMode == 1 && i < plan.Legal.size()
                                  ? plan.Legal[i]
                                  : RoundLegalArea(plan.Pieces[i].Area);
        DistributeParcelLegalArea(doc, newParcel, legal, nullptr);
    }
    // Set even when made is 0, because the old parcel has been removed by then.
    doc.SetModified(true);
    return made;
}
