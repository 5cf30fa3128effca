// Working-map objects that belong to a ceasing or renewed parcel and follow the DAT parcel they now
// lie in, and the new numbers of those numbered within their parcel.
#include "eing/dat/uDatPieces.h"
#include "eing/dat/uDatPlan.h"
#include "eing/dat/uDatPlanBuilder.h"
#include "model/uText.h"
#include "parcel/uDivPlanFinish.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace {

// One object waiting for a new number. Number holds its old sequence number or the index of its
// old letter, so both passes of PlanChildRenumbering can share the same sorting.
struct TRenumber {
    int32_t Id = 0;
    int32_t OldIndex = 0;
    int64_t Number = 0;
};

// Objects from the same old parcel stay together, in their old numeric order. The pairs (OldIndex,
// Number) (1,2), (0,5), (0,3) become (0,3), (0,5), (1,2). Id settles ties, so the order of
// Plan.Refs has no influence on the new numbers.
void SortRenumbering(std::vector<TRenumber>& list) {
    std::stable_sort(list.begin(), list.end(), [](const TRenumber& a, const TRenumber& b) {
        if (a.OldIndex != b.OldIndex) return a.OldIndex < b.OldIndex;
        if (a.Number != b.Number) return a.Number < b.Number;
        return a.Id < b.Id;
    });
}

// Text that is no plain number, or that contains '$', yields the largest int64. Such an object
// sorts behind the numbered ones of its old parcel. Callers must test isNumber before using the
// value as a maximum.
int64_t NumberOf(const std::string& text, bool& isNumber) {
    int64_t v = 0;
    isNumber = text.find('$') == std::string::npos && TryStrToInt64(text, v);
    return isNumber ? v : std::numeric_limits<int64_t>::max();
}

} // namespace

// Needs Plan.Parcels, Plan.Olds, Plan.Addresses and Plan.SubsToDelete filled beforehand, the last
// by MatchDatSubsToMap, since all four decide which objects are left out.
void TDatPlanBuilder::CollectDatRefs() {
    TDivPlan divPlan;
    // Pieces are pushed in the order of Plan.Parcels, so a value in RefPieces is also an index
    // into Plan.Parcels.
    for (const TDatParcel& p : Plan.Parcels) divPlan.Pieces.push_back(p.Piece);
    for (size_t oi = 0; oi < Plan.Olds.size(); ++oi) {
        const TMapObject* old = Work->FindById(Plan.Olds[oi].Id);
        if (!dynamic_cast<const TPolyEnt*>(old)) continue;
        // Subparcels and quality classes already marked for deletion are handed over as
        // exceptions, because they need no new parcel.
        TMapObjArray leftOut;
        for (int32_t layer : {Plan.SubparcelLayer, Plan.QualityLayer}) {
            if (layer < 0) continue;
            for (TMapObject* c : PolygonsInsidePolygon(*Work, old, layer))
                if (IntArrayContains(c->Id, Plan.SubsToDelete)) leftOut.push_back(c);
        }
        CollectReferencingObjects(*Work, old, &leftOut, divPlan);
        for (size_t k = 0; k < divPlan.RefIds.size(); ++k) {
            const int32_t id = divPlan.RefIds[k];
            const int32_t piece = divPlan.RefPieces[k];
            // A negative piece means that no DAT parcel was found for the object. Old parcels
            // themselves are not followed either.
            if (piece < 0 || IntArrayContains(id, Plan.SubsToDelete) || DatOldIndex(Plan, id) >= 0) continue;
            // An object enters Plan.Refs once, so the first old parcel that yields it sets its
            // OldIndex. Map parcels continued by a DAT parcel and map objects already tied to a
            // DAT address are left out.
            if (std::any_of(Plan.Refs.begin(), Plan.Refs.end(),
                            [&](const TDatRef& r) { return r.ObjId == id; }) ||
                std::any_of(Plan.Parcels.begin(), Plan.Parcels.end(),
                            [&](const TDatParcel& p) { return p.OldId == id; }) ||
                std::any_of(Plan.Addresses.begin(), Plan.Addresses.end(),
                            [&](const TDatAddress& a) { return a.MapId == id; }))
                continue;
            Plan.Refs.push_back({id, static_cast<int32_t>(oi), piece});
        }
    }
}

// Finds objects in the change box whose FRSZ_ID names no parcel that stays, and pairs each with
// the DAT parcel under its inner point.
void TDatPlanBuilder::CollectFrszRefs() {
    std::unordered_set<std::string> kept;
    for (const TMapObject* m : MapParcels) {
        // A map parcel stays if it is not among the old ones at all, or is there without ceasing.
        const int32_t oi = DatOldIndex(Plan, m->Id);
        if (oi < 0 || !Plan.Olds[static_cast<size_t>(oi)].Ceases)
            kept.insert(Trim(Work->GetFieldValue(m, "GEOBJ_ID")));
    }
    std::unordered_set<int32_t> skip(Plan.SubsToDelete.begin(), Plan.SubsToDelete.end());
    for (const TDatAddress& a : Plan.Addresses)
        if (a.MapId != 0) skip.insert(a.MapId);
    // A building tied to a DAT building is skipped unless its operation is dbDelete; in that case
    // it goes through the same tests as other objects.
    for (const TDatBuilding& b : Plan.Buildings)
        if (b.MapId != 0 && b.Op != dbDelete) skip.insert(b.MapId);
    TMapObjArray near;
    Work->ObjectsInBox(ChangeBox, near);
    // ObjectsInBox answers in list order.
    for (const TMapObject* o : near) {
        if (o->Layer == Plan.ParcelLayer || skip.contains(o->Id) || !ObjectTableHasField(*Work, o, "FRSZ_ID"))
            continue;
        const std::string frsz = Trim(Work->GetFieldValue(o, "FRSZ_ID"));
        // An empty FRSZ_ID refers to nothing, and one found in kept still points to a parcel that
        // stays.
        if (frsz.empty() || kept.contains(frsz)) continue;
        TPt inner;
        if (!InnerPointOfObject(*Work, o, inner)) continue;
        const int32_t k = DatParcelAt(Plan, inner);
        if (k < 0) continue;
        // FrszRefIds and FrszRefParcels run in parallel, so both must grow together.
        Plan.FrszRefIds.push_back(o->Id);
        Plan.FrszRefParcels.push_back(k);
    }
}

// Appends ids not yet present and keeps those already there: rings {1,2,3} and {3,4} added to {2}
// give {2,1,3,4}. A null polygon adds nothing.
void AddPolygonPointIds(const TPolyEnt* polygon, TIdArray& ids) {
    if (!polygon) return;
    for (const TIdArray& ring : polygon->Rings)
        for (int32_t id : ring)
            if (!IntArrayContains(id, ids)) ids.push_back(id);
}

TFieldChangeArray PlanChildRenumbering(const TMapDoc& work, const TDatChangePlan& plan,
                                       const TIdArray& leaveAlone) {
    TFieldChangeArray changes;
    // Gives null for a ref whose object is gone, is in leaveAlone or has an OldIndex outside
    // plan.Olds. oldHrsz indexes plan.Olds unchecked, so call it only after this has accepted the
    // ref.
    const auto usable = [&](const TDatRef& r) -> const TMapObject* {
        const TMapObject* o = work.FindById(r.ObjId);
        return o && !IntArrayContains(r.ObjId, leaveAlone) && r.OldIndex >= 0 &&
                       r.OldIndex < static_cast<int32_t>(plan.Olds.size())
                   ? o
                   : nullptr;
    };
    const auto oldHrsz = [&](const TDatRef& r) { return plan.Olds[static_cast<size_t>(r.OldIndex)].Hrsz; };

    std::vector<const TTableDef*> tables;
    for (const TDatRef& r : plan.Refs) {
        const TMapObject* o = usable(r);
        const TTableDef* t = o ? work.TableOf(o) : nullptr;
        if (t && !SeqFieldOf(t, plan.ParcelTable).empty() &&
            std::find(tables.begin(), tables.end(), t) == tables.end())
            tables.push_back(t);
    }
    // Numbers run separately for each pair of table and DAT parcel, so objects of different tables
    // may carry the same number.
    for (const TTableDef* t : tables) {
        const std::string seq = SeqFieldOf(t, plan.ParcelTable);
        for (size_t j = 0; j < plan.Parcels.size(); ++j) {
            const TDatParcel& parcel = plan.Parcels[j];
            std::vector<TRenumber> list;
            int64_t top = 0;
            for (const TDatRef& r : plan.Refs) {
                const TMapObject* o = usable(r);
                if (!o || r.ParcelIndex != static_cast<int32_t>(j) || work.TableOf(o) != t) continue;
                bool isNumber = false;
                const int64_t n = NumberOf(Trim(work.GetFieldValue(o, seq)), isNumber);
                // Only objects coming from a parcel with another number are renumbered. Those
                // whose old parcel had this same Hrsz keep their number and merely raise top.
                if (oldHrsz(r) != parcel.Hrsz)
                    list.push_back({r.ObjId, r.OldIndex, n});
                else if (isNumber)
                    top = std::max(top, n);
            }
            if (list.empty()) continue;
            // A parcel that keeps its identity may have children that are not in plan.Refs, so
            // their highest number counts as well.
            if (ParcelKeepsIdentity(parcel))
                if (const TMapObject* m = work.FindById(parcel.OldId))
                    top = std::max(top, work.MaxFieldInBaselineChildren(m, t->id, seq));
            SortRenumbering(list);
            for (size_t k = 0; k < list.size(); ++k) {
                // Numbering goes on above the highest one in use: with top 4, two arrivals get 5
                // and 6. An object that already has its value causes no change.
                const std::string value = IntToStr(top + static_cast<int64_t>(k) + 1);
                if (Trim(work.GetFieldValue(work.FindById(list[k].Id), seq)) != value)
                    AddFieldChange(changes, list[k].Id, seq, value);
            }
        }
    }

    // The second pass does the same for subparcels lettered within their parcel, where the parcel
    // number changes along with the letter.
    for (size_t j = 0; j < plan.Parcels.size(); ++j) {
        const std::string& h = plan.Parcels[j].Hrsz;
        std::vector<TRenumber> list;
        std::unordered_set<int32_t> inList;
        for (const TDatRef& r : plan.Refs) {
            const TMapObject* o = usable(r);
            if (!o || r.ParcelIndex != static_cast<int32_t>(j) || oldHrsz(r) == h) continue;
            std::string letters;
            if (!LetterSubNumberOf(work, o, oldHrsz(r), letters)) continue;
            list.push_back({r.ObjId, r.OldIndex, UpperSubLetterIndex(letters)});
            inList.insert(r.ObjId);
        }
        if (list.empty()) continue;
        // Starting from -1 gives the first arrival index 0 when no letter is in use; with highest
        // index 2 it gets 3.
        int32_t top = -1;
        // All map objects are searched, not just the refs, so that a new letter cannot repeat one
        // already used under h.
        for (const auto& owned : work.Objects) {
            std::string letters;
            if (inList.contains(owned->Id) || !LetterSubNumberOf(work, owned.get(), h, letters)) continue;
            top = std::max(top, UpperSubLetterIndex(letters));
        }
        SortRenumbering(list);
        for (size_t k = 0; k < list.size(); ++k) {
            const TMapObject* o = work.FindById(list[k].Id);
            const std::string letter = UpperSubLetter(top + static_cast<int32_t>(k) + 1);
            if (Trim(work.GetFieldValue(o, "HRSZ")) != h) AddFieldChange(changes, o->Id, "HRSZ", h);
            if (work.GetFieldValue(o, "ALATORES") != letter)
                AddFieldChange(changes, o->Id, "ALATORES", letter);
            // The caption follows the letter, but only in tables that have a FELIRAT field.
            if (ObjectTableHasField(work, o, "FELIRAT") && work.GetFieldValue(o, "FELIRAT") != letter)
                AddFieldChange(changes, o->Id, "FELIRAT", letter);
        }
    }
    return changes;
}
