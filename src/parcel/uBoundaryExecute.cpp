/*
 * Carries out a finished boundary adjustment plan on the map and works out the new numbers of the
 * objects that change parcel. Running numbers and letters are calculated as a list of field
 * changes while the map is still untouched, because they are read against the old parcel
 * assignment. Execution then swaps the parcel rings, builds the new covering polygons, removes the
 * old ones, repoints the followers and applies that list. Cut lines, neighbours, legal areas and
 * leftover points come last, since they depend on the final geometry. A plan that is not Ok
 * changes nothing.
 */
#include "parcel/uBoundaryExecute.h"

#include "construct/uLegalArea.h"
#include "model/uChangeArea.h"
#include "model/uText.h"
#include "parcel/uAreaMerge.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <tuple>

namespace {

// Sort key of one incoming object: Rank is the place of its old parcel in parcel number order,
// Number its old running number or letter index.
struct TRenumberEntry {
    int32_t Id;
    int32_t Rank;
    int64_t Number;
};

// Objects from the same old parcel stay together and keep their former order; Id settles equal
// numbers, so the result does not depend on selection order.
void SortEntries(std::vector<TRenumberEntry>& list) {
    std::stable_sort(list.begin(), list.end(), [](const TRenumberEntry& a, const TRenumberEntry& b) {
        return std::tie(a.Rank, a.Number, a.Id) < std::tie(b.Rank, b.Number, b.Id);
    });
}

// The whole trimmed text has to be a number: "12a" returns false although value may already hold
// 12, so callers must look at the result first.
bool ParseInt64(const std::string& text, int64_t& value) {
    const std::string t = Trim(text);
    if (t.empty()) return false;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size();
}

// Inverts the sorted index list: an order of {2, 0, 1} gives the ranks {1, 2, 0}, so rank[i] is
// the place of parcel i.
std::vector<int32_t> ParcelRanks(const TAdjPlan& plan) {
    std::vector<std::string> hrsz;
    for (const TAdjParcel& p : plan.Parcels) hrsz.push_back(p.Hrsz);
    std::vector<int32_t> order;
    SortIndexByHrsz(order, hrsz);
    std::vector<int32_t> rank(order.size(), 0);
    for (size_t k = 0; k < order.size(); ++k) rank[size_t(order[k])] = int32_t(k);
    return rank;
}

bool IsMovedEntry(const TAdjPlan& plan, size_t k) {
    return plan.MovedObjFrom[k] != plan.MovedObjTo[k];
}

// Objects that stay keep their numbers; incoming ones continue after the highest number in use,
// separately for each table and receiving parcel. With 4 as the highest, two incoming objects get
// 5 and 6.
void RenumberRunning(const TMapDoc& doc, const TAdjPlan& plan, const std::vector<int32_t>& rank,
                     TFieldChangeArray& changes) {
    std::vector<std::string> tables;
    for (int32_t id : plan.MovedObjIds) {
        const TMapObject* obj = doc.FindById(id);
        const TTableDef* t = obj ? doc.TableOf(obj) : nullptr;
        if (t && !SeqFieldOf(t, plan.ParcelTable).empty()) StrArrayAddUnique(tables, t->id);
    }
    for (const std::string& tableName : tables)
        for (size_t j = 0; j < plan.Parcels.size(); ++j) {
            // Starting from 0 makes the first incoming object number 1 when the parcel has none
            // yet.
            int64_t base = 0;
            std::string field;
            std::vector<TRenumberEntry> list;
            for (size_t k = 0; k < plan.MovedObjIds.size(); ++k) {
                if (plan.MovedObjTo[k] != int32_t(j)) continue;
                const TMapObject* obj = doc.FindById(plan.MovedObjIds[k]);
                const TTableDef* t = obj ? doc.TableOf(obj) : nullptr;
                if (!t || t->id != tableName) continue;
                field = SeqFieldOf(t, plan.ParcelTable);
                int64_t n = 0;
                const bool number = ParseInt64(doc.GetFieldValue(obj, field), n);
                // An object that stays in its parcel only raises the base and never enters the
                // list.
                if (plan.MovedObjFrom[k] == int32_t(j)) {
                    if (number) base = std::max(base, n);
                } else {
                    // Without a readable number the object goes behind the numbered ones of its
                    // old parcel.
                    list.push_back({obj->Id, rank[size_t(plan.MovedObjFrom[k])],
                                    number ? n : std::numeric_limits<int64_t>::max()});
                }
            }
            // The field is still empty when no listed object of this table ends up in parcel j.
            if (field.empty()) continue;
            if (const TMapObject* parcel = doc.FindById(plan.Parcels[j].Id))
                base = std::max(base, doc.MaxFieldInBaselineChildren(parcel, tableName, field));
            SortEntries(list);
            for (size_t k = 0; k < list.size(); ++k) {
                const std::string value = std::to_string(base + int64_t(k) + 1);
                if (Trim(doc.GetFieldValue(doc.FindById(list[k].Id), field)) != value)
                    AddFieldChange(changes, list[k].Id, field, value);
            }
        }
}

// Only objects that change parcel get a new letter. The letters continue after the highest one
// already used under the receiving parcel's number.
void RenumberLetters(const TMapDoc& doc, const TAdjPlan& plan, const std::vector<int32_t>& rank,
                     TFieldChangeArray& changes) {
    for (size_t j = 0; j < plan.Parcels.size(); ++j) {
        const std::string& hrsz = plan.Parcels[j].Hrsz;
        if (hrsz.empty()) continue;
        std::vector<TRenumberEntry> list;
        std::string letters;
        for (size_t k = 0; k < plan.MovedObjIds.size(); ++k) {
            if (plan.MovedObjTo[k] != int32_t(j) || !IsMovedEntry(plan, k)) continue;
            const TMapObject* obj = doc.FindById(plan.MovedObjIds[k]);
            // The object still carries its old parcel's number here, so the test uses that number
            // and not the new one.
            if (!obj ||
                !LetterSubNumberOf(doc, obj, plan.Parcels[size_t(plan.MovedObjFrom[k])].Hrsz, letters))
                continue;
            list.push_back({obj->Id, rank[size_t(plan.MovedObjFrom[k])], UpperSubLetterIndex(letters)});
        }
        if (list.empty()) continue;
        // With -1 the first incoming object gets letter index 0 if none is in use; with a highest
        // index of 1 it gets 2.
        int64_t highest = -1;
        for (const auto& o : doc.Objects) {
            // Incoming objects must not raise the limit with letters they are about to give up.
            if (std::any_of(list.begin(), list.end(), [&](const TRenumberEntry& e) { return e.Id == o->Id; }))
                continue;
            if (LetterSubNumberOf(doc, o.get(), hrsz, letters))
                highest = std::max<int64_t>(highest, UpperSubLetterIndex(letters));
        }
        SortEntries(list);
        for (size_t k = 0; k < list.size(); ++k) {
            const TMapObject* obj = doc.FindById(list[k].Id);
            const std::string letter = UpperSubLetter(int32_t(highest + int64_t(k) + 1));
            if (Trim(doc.GetFieldValue(obj, "HRSZ")) != hrsz) AddFieldChange(changes, obj->Id, "HRSZ", hrsz);
            if (doc.GetFieldValue(obj, "ALATORES") != letter)
                AddFieldChange(changes, obj->Id, "ALATORES", letter);
            if (ObjectTableHasField(doc, obj, "FELIRAT") && doc.GetFieldValue(obj, "FELIRAT") != letter)
                AddFieldChange(changes, obj->Id, "FELIRAT", letter);
        }
    }
}

void AddPointIds(const TMapDoc& doc, const TMapObject* obj, TIdArray& pointIds) {
    for (int32_t id : doc.ObjectPointIds(obj))
        if (!IntArrayContains(id, pointIds)) pointIds.push_back(id);
}

} // namespace

// Leaves the map as it is and returns the changes for the caller to apply; empty when the plan is
// not Ok.
TFieldChangeArray RenumberMovedObjects(const TMapDoc& doc, const TAdjPlan& plan) {
    TFieldChangeArray changes;
    if (!plan.Ok) return changes;
    const std::vector<int32_t> rank = ParcelRanks(plan);
    RenumberRunning(doc, plan, rank, changes);
    RenumberLetters(doc, plan, rank, changes);
    return changes;
}

TAdjCounts ExecuteBoundaryAdjust(TMapDoc& doc, const TAdjPlan& plan, double tolerance, bool deleteCutters,
                                 bool deletePoints) {
    TAdjCounts counts;
    if (!plan.Ok) return counts;
    // Ids above this belong to objects created during this run, which later separates new points
    // from old ones.
    const int32_t maxOldId = doc.NextId - 1;
    // Must come before any edit: once HRSZ is rewritten below, the letters could no longer be
    // matched to the old parcels.
    const TFieldChangeArray changes = RenumberMovedObjects(doc, plan);

    std::vector<std::string> oldGeobjIds;
    TIdArray pointIds;
    for (int32_t id : plan.CoverIds)
        if (const TMapObject* c = doc.FindById(id)) {
            const std::string g = Trim(doc.GetFieldValue(c, "GEOBJ_ID"));
            if (!g.empty()) StrArrayAddUnique(oldGeobjIds, g);
            AddPointIds(doc, c, pointIds);
        }
    // Collected now for the same reason, as the test needs the old HRSZ values.
    TIdArray letterMoved;
    std::string letters;
    for (size_t k = 0; k < plan.MovedObjIds.size(); ++k)
        if (plan.MovedObjFrom[k] != plan.MovedObjTo[k])
            if (const TMapObject* o = doc.FindById(plan.MovedObjIds[k]);
                o && LetterSubNumberOf(doc, o, plan.Parcels[size_t(plan.MovedObjFrom[k])].Hrsz, letters))
                letterMoved.push_back(o->Id);
    TMapObjArray sources, targets;

    {
        TPointNoIndexScope numbers(doc);
        for (const TAdjParcel& parcel : plan.Parcels) {
            if (!parcel.Changed) continue;
            auto* polygon = dynamic_cast<TPolyEnt*>(doc.FindById(parcel.Id));
            if (!polygon) continue;
            std::unique_ptr<TPolyEnt> clone =
                ClonePolygonWithPiece(doc, polygon, parcel.Piece, tolerance, counts.NewPoints);
            if (!clone) continue;
            // The old corner points have to be noted before the rings are replaced.
            AddPointIds(doc, polygon, pointIds);
            // The polygon itself stays and takes only the clone's rings, so its id and references
            // to it remain valid.
            polygon->Rings = std::move(clone->Rings);
            doc.ObjectGeometryChanged(polygon);
            doc.RunAutoRules(polygon, arRecompute);
            polygon->SetSelected(true);
            sources.push_back(polygon);
            targets.push_back(polygon);
            ++counts.ModifiedPolygons;
        }

        for (int32_t layer : plan.CoverLayers) {
            for (const TDivPiece& piece : plan.CoverPieces) {
                if (piece.Layer != layer) continue;
                const auto* old = dynamic_cast<const TPolyEnt*>(doc.FindById(piece.SourceId));
                if (!old) continue;
                std::unique_ptr<TPolyEnt> made =
                    ClonePolygonWithPiece(doc, old, piece, tolerance, counts.NewPoints);
                if (!made) continue;
                // The references copied from the old covering polygon are emptied first, then set
                // to the receiving parcel by RepointRefFields after the object is added.
                ClearReferenceFields(doc, made.get());
                const TAdjParcel& parcel = plan.Parcels[size_t(piece.Part)];
                if (!parcel.Hrsz.empty() && ObjectTableHasField(doc, made.get(), "HRSZ"))
                    doc.SetFieldValue(made.get(), "HRSZ", parcel.Hrsz);
                if (piece.HasLetter) {
                    doc.SetFieldValue(made.get(), "ALATORES", piece.Letter);
                    if (ObjectTableHasField(doc, made.get(), "FELIRAT"))
                        doc.SetFieldValue(made.get(), "FELIRAT", piece.Letter);
                }
                TMapObject* added = doc.AddObject(std::move(made));
                doc.AfterObjectChanged(added, false);
                RepointRefFields(doc, added, oldGeobjIds, plan.ParcelTable, parcel.GeobjId);
                targets.push_back(added);
                ++counts.NewCovers;
            }
            // Old covers go only after the layer's pieces are made, because each piece is cloned
            // from its old polygon.
            for (int32_t id : plan.CoverIds)
                if (TMapObject* c = doc.FindById(id); c && c->Layer == layer) doc.RemoveObject(c);
        }
    }
    // Takes the old covers whose layer is not among CoverLayers.
    for (int32_t id : plan.CoverIds)
        if (TMapObject* c = doc.FindById(id)) doc.RemoveObject(c);

    for (size_t k = 0; k < plan.MovedObjIds.size(); ++k) {
        TMapObject* obj = doc.FindById(plan.MovedObjIds[k]);
        if (!obj) continue;
        // Followers that stay may still refer to a removed covering polygon, so those ids are
        // replaced for them too; objects that move also give up their old parcel's id.
        std::vector<std::string> old = oldGeobjIds;
        const TAdjParcel& from = plan.Parcels[size_t(plan.MovedObjFrom[k])];
        const TAdjParcel& to = plan.Parcels[size_t(plan.MovedObjTo[k])];
        if (plan.MovedObjFrom[k] != plan.MovedObjTo[k]) {
            old.push_back(from.GeobjId);
            if (!from.Hrsz.empty() && !to.Hrsz.empty() && ObjectTableHasField(doc, obj, "HRSZ") &&
                Trim(doc.GetFieldValue(obj, "HRSZ")) == from.Hrsz)
                doc.SetFieldValue(obj, "HRSZ", to.Hrsz);
            ++counts.MovedObjects;
        }
        RepointRefFields(doc, obj, old, plan.ParcelTable, to.GeobjId);
    }
    counts.Renumbered = ApplyFieldChanges(doc, changes);
    RenewObjectsAsNew(doc, letterMoved);

    for (int32_t id : plan.UsedCutLines) {
        auto* line = dynamic_cast<TPolyEnt*>(doc.FindById(id));
        if (!line) continue;
        // A polygon that served as a cut line is no line of the new boundary: it stays.
        if (deleteCutters && !line->IsPolygon()) {
            AddPointIds(doc, line, pointIds);
            doc.RemoveObject(line);
            ++counts.DeletedLines;
        } else {
            targets.push_back(line);
        }
    }
    InsertNewPointsIntoNeighbours(doc, maxOldId, sources, targets, tolerance);

    for (const TAdjParcel& parcel : plan.Parcels) {
        if (!parcel.Changed) continue;
        TMapObject* polygon = doc.FindById(parcel.Id);
        if (!polygon) continue;
        // Method 1 relies on ComputeAdjustLegalAreas having filled LegalArea; before that it still
        // holds the starting value.
        const int64_t legal = plan.AreaMethod == 1 ? parcel.LegalArea : RoundLegalArea(parcel.Piece.Area);
        DistributeParcelLegalArea(doc, polygon, legal, nullptr);
    }
    if (deletePoints)
        for (int32_t id : pointIds) {
            // Points are judged last, when every user of them is final: new points and those still
            // in use stay.
            if (id > maxOldId || doc.IsPointUsed(id)) continue;
            if (TMapPoint* pt = doc.FindPointById(id)) {
                doc.RemoveObject(pt);
                ++counts.DeletedPoints;
            }
        }
    doc.SetModified(true);
    return counts;
}
