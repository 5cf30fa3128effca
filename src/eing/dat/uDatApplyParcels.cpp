// The take-over steps of parcels, subparcels and quality classes, their references, new points and
// legal areas.
#include "construct/uLegalArea.h"
#include "eing/dat/uDatApplyRun.h"
#include "eing/dat/uDatPieces.h"
#include "eing/dat/uDatPlan.h"
#include "model/uText.h"

// Runs while the objects are still in the map, because the GEOBJ_ID values and candidate points
// can only be read before the deleting steps. Plan ids that are no longer found are skipped. A
// removed address contributes just its id: neither a GEOBJ_ID nor candidate points are noted for
// it.
void TDatApplyRun::CollectRemoved() {
    const auto note = [this](int32_t id) {
        const TMapObject* obj = Map.FindById(id);
        if (!obj) return;
        IntArrayAppend(Removed, id);
        StrArrayAddUnique(RemovedGeobjIds, Trim(Map.GetFieldValue(obj, "GEOBJ_ID")));
        AddCandidates(obj);
    };
    for (int32_t id : Plan.SubsToDelete) note(id);
    for (const TDatBuilding& b : Plan.Buildings)
        if (b.Op == dbDelete && !b.Keep) note(b.MapId);
    for (const TDatAddress& a : Plan.Addresses)
        if (a.Op == dbDelete && Map.FindById(a.MapId)) IntArrayAppend(Removed, a.MapId);
}

// Fills Renew with the referring objects whose old parcel does not live on in the parcel they now
// belong to. Needs Removed to be complete, since objects about to go are left out.
void TDatApplyRun::FindRenewed() {
    for (const TDatRef& r : Plan.Refs) {
        const TMapObject* obj = Map.FindById(r.ObjId);
        const TDatOld* old = OldAt(r.OldIndex);
        const TDatParcel* parcel = ParcelAt(r.ParcelIndex);
        if (!obj || !old || !parcel || IntArrayContains(r.ObjId, Removed) || KeepsOldParcel(*parcel, *old))
            continue;
        std::string letters;
        // Only the yes or no answer matters here; the letters are an output the call requires.
        bool renew = LetterSubNumberOf(Map, obj, old->Hrsz, letters);
        if (!renew) {
            const TTableDef* table = Map.TableOf(obj);
            // Second chance for objects the letter test turned down: the table must have an
            // ALATORES field, must not be ALRESZLETEK, and the object's HRSZ must still equal the
            // old parcel's number.
            renew = table && table->FieldByName("ALATORES") && table->id != "ALRESZLETEK" &&
                    Trim(Map.GetFieldValue(obj, "HRSZ")) == old->Hrsz;
        }
        if (renew && !IntArrayContains(r.ObjId, Renew)) Renew.push_back(r.ObjId);
    }
}

// Adds the planned points to the parcel vertex layer and does nothing when the template has no
// such layer. Where the map already has a point within Tol, that point stays as it is and the
// planned number, code and OBJ_FELS are dropped.
void TDatApplyRun::CreateNewPoints() {
    if (Plan.ParcelVertexLayer < 0) return;
    for (const TDatNewPoint& np : Plan.NewPoints) {
        const TPt at{np.X, np.Y};
        // Through the view index: a scan of the whole map per point would cost seconds in a large map.
        if (NearestPointNear(Map, at, Tol)) continue;
        auto made = std::make_unique<TMapPoint>();
        made->X = at.X;
        made->Y = at.Y;
        made->Layer = Plan.ParcelVertexLayer;
        Map.ApplyLayerDefaults(made.get());
        auto* p = static_cast<TMapPoint*>(Map.AddObject(std::move(made)));
        if (!np.Code.empty()) Map.SetPointCode(p, np.Code);
        SetIfDiffers(p, "OBJ_FELS", np.ObjFels);
        p->No = np.No;
        if (!np.No.empty()) Map.NotePointNo(np.No);
        Map.AfterObjectChanged(p, false);
        ++NewPoints;
    }
}

// Carries out each parcel's operation and records in ParcelObj, by plan index, which map object
// now stands for it; WriteParcelLegalAreas relies on that pairing. ParcelObj must already have one
// entry per planned parcel.
void TDatApplyRun::ApplyParcels() {
    for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
        const TDatParcel& p = Plan.Parcels[i];
        // The paired old parcel is the default result, with 0 for no pair. It holds for unchanged
        // and modified parcels and also remains when no copy could be made.
        ParcelObj[i] = p.OldId;
        if (p.Op == dpNew || p.Op == dpRenew) {
            // The new parcel is cloned from its source to inherit the attributes, so this has to
            // happen before RemoveCeasingParcels can take the source out of the map.
            const auto* source = dynamic_cast<const TPolyEnt*>(Map.FindById(p.SourceId));
            std::unique_ptr<TPolyEnt> copy =
                source ? ClonePolygonWithPiece(Map, source, p.Piece, Tol, NewPoints) : nullptr;
            if (!copy) continue;
            SetIfDiffers(copy.get(), "OBJ_FELS", p.ObjFels);
            SetIfDiffers(copy.get(), "FEKVES", p.Fekves);
            if (const TTableDef* table = Map.TableOf(copy.get()); table && table->FieldByName("HRSZ")) {
                // Cleared first so that the write is a change and the rules on HRSZ run.
                if (Map.GetFieldValue(copy.get(), "HRSZ") == p.Hrsz)
                    Map.SetFieldValue(copy.get(), "HRSZ", "");
                Map.SetFieldValue(copy.get(), "HRSZ", p.Hrsz);
            }
            // The map owns the polygon from here on and copy is empty, so the following lines work
            // through the returned pointer.
            TMapObject* added = Map.AddObject(std::move(copy));
            Map.AfterObjectChanged(added, false);
            added->SetSelected(true);
            ParcelObj[i] = added->Id;
            ChangedParcels.push_back(added->Id);
            ChangedShapes.push_back(added->Id);
            ++Counts.ParcelsNew;
        } else if (p.Op == dpModify) {
            auto* obj = dynamic_cast<TPolyEnt*>(Map.FindById(p.OldId));
            if (!obj) continue;
            // Remembered because the automatic rules run after the reshape may rewrite
            // JOGI_TERULET. For the EOI change type a non-blank value is put back, as such a
            // change must not alter the parcel's legal area.
            const std::string legalBefore = Map.GetFieldValue(obj, "JOGI_TERULET");
            if (!Reshape(obj, p.Piece)) continue;
            Map.RunAutoRules(obj, arRecompute);
            if (EoiType && !Trim(legalBefore).empty() &&
                Map.GetFieldValue(obj, "JOGI_TERULET") != legalBefore)
                Map.SetFieldValue(obj, "JOGI_TERULET", legalBefore);
            obj->SetSelected(true);
            ChangedParcels.push_back(obj->Id);
            ChangedShapes.push_back(obj->Id);
            ++Counts.ParcelsModified;
        }
    }
}

// Candidate points are collected from each object before it is removed, because obj must not be
// used afterwards.
void TDatApplyRun::RemoveCeasingParcels() {
    for (const TDatOld& old : Plan.Olds) {
        if (!old.Ceases) continue;
        TMapObject* obj = Map.FindById(old.Id);
        if (!obj) continue;
        AddCandidates(obj);
        Map.RemoveObject(obj);
        ++Counts.ParcelsCeased;
    }
}

// Handles one layer per call: planned subs of other layers and their SubObj entries are left
// alone. The new polygons are added first and the old ones of the same layer removed after, so
// ModelPolygon sees the layer with its old objects still present.
void TDatApplyRun::ApplySubs(int32_t layer) {
    const std::unique_ptr<TPolyEnt> model = ModelPolygon(layer);
    for (size_t k = 0; k < Plan.Subs.size(); ++k) {
        const TDatSub& s = Plan.Subs[k];
        if (s.Layer != layer) continue;
        std::unique_ptr<TPolyEnt> copy = ClonePolygonWithPiece(Map, model.get(), s.Piece, Tol, NewPoints);
        if (!copy) continue;
        TPolyEnt* c = copy.get();
        SetIfDiffers(c, "OBJ_FELS", s.ObjFels);
        if (const TDatParcel* parcel = ParcelAt(s.ParcelIndex)) SetIfDiffers(c, "HRSZ", parcel->Hrsz);
        // An empty letter leaves ALATORES and FELIRAT as they came from the model polygon.
        if (!s.Letter.empty()) {
            SetIfDiffers(c, "ALATORES", s.Letter);
            SetIfDiffers(c, "FELIRAT", s.Letter);
        }
        SetIfDiffers(c, "MUVEL_AG", s.MuvelAg);
        SetIfDiffers(c, "MIN_OSZT", s.MinOszt);
        TMapObject* added = Map.AddObject(std::move(copy));
        Map.AfterObjectChanged(added, false);
        ChangedShapes.push_back(added->Id);
        SubObj[k] = added->Id;
        ++Counts.SubsNew;
    }
    // SubsToDelete mixes the ids of several layers, hence the layer test; ids already gone are
    // skipped.
    for (int32_t id : Plan.SubsToDelete) {
        TMapObject* obj = Map.FindById(id);
        if (!obj || obj->Layer != layer) continue;
        Map.RemoveObject(obj);
        ++Counts.SubsCeased;
    }
}

// Moves references from old parcels to their successors. The ids to be replaced are those of all
// removed objects, plus the old parcel's own id when the new parcel does not carry it on.
void TDatApplyRun::RepointParcelRefs() {
    for (const TDatRef& r : Plan.Refs) {
        TMapObject* obj = Map.FindById(r.ObjId);
        const TDatOld* old = OldAt(r.OldIndex);
        const TDatParcel* parcel = ParcelAt(r.ParcelIndex);
        if (!obj || !old || !parcel) continue;
        std::vector<std::string> oldIds = RemovedGeobjIds;
        if (!KeepsOldParcel(*parcel, *old)) StrArrayAddUnique(oldIds, Trim(old->GeobjId));
        // The number is rewritten only if the object still shows the old one: with 12/3 becoming
        // 12/4, an object reading 12/3 gets 12/4, while one reading 15 keeps 15.
        if (!old->Hrsz.empty() && old->Hrsz != parcel->Hrsz && ObjectTableHasField(Map, obj, "HRSZ") &&
            Trim(Map.GetFieldValue(obj, "HRSZ")) == old->Hrsz)
            Map.SetFieldValue(obj, "HRSZ", parcel->Hrsz);
        RepointRefFields(Map, obj, oldIds, Plan.ParcelTable, KeptGeobjId(r.ParcelIndex));
    }
}

// The two plan arrays run in parallel, and the loop ends with the shorter one. Whatever FRSZ_ID
// the object holds now counts as the old id to replace.
void TDatApplyRun::RepointFrszRefs() {
    for (size_t i = 0; i < Plan.FrszRefIds.size() && i < Plan.FrszRefParcels.size(); ++i) {
        TMapObject* obj = Map.FindById(Plan.FrszRefIds[i]);
        if (!obj) continue;
        std::vector<std::string> oldIds;
        StrArrayAddUnique(oldIds, Trim(Map.GetFieldValue(obj, "FRSZ_ID")));
        RepointRefFields(Map, obj, oldIds, Plan.ParcelTable, KeptGeobjId(Plan.FrszRefParcels[i]));
    }
}

// Ids are turned into pointers only here, so objects removed since they were recorded drop out
// instead of leaving dangling pointers.
void TDatApplyRun::InsertIntoNeighbours() {
    const auto objects = [this](const TIdArray& ids) {
        TMapObjArray objs;
        for (int32_t id : ids)
            if (TMapObject* o = Map.FindById(id)) objs.push_back(o);
        return objs;
    };
    InsertNewPointsIntoNeighbours(Map, LastOldId, objects(ChangedParcels), objects(ChangedShapes), Tol);
}

void TDatApplyRun::WriteParcelLegalAreas() {
    for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
        const TDatParcel& p = Plan.Parcels[i];
        // A modified parcel under the EOI type does not count as changed, which matches
        // ApplyParcels keeping its legal area. A typed value that differs from the old one is
        // still written: with 480 before, a typed 500 is stored and a typed 480 is not.
        const bool changed = p.Op != dpSame && !(EoiType && p.Op == dpModify);
        const bool typed = p.LegalManual && p.Legal >= 0 && p.Legal != p.OldLegal;
        if (!changed && !typed) continue;
        auto* obj = dynamic_cast<TPolyEnt*>(Map.FindById(ParcelObj[i]));
        if (!obj) continue;
        // A plan value of 0 is a real area and is used; only a negative one falls back to the
        // rounded area of the piece.
        const int64_t legal = p.Legal >= 0 ? p.Legal : RoundLegalArea(PieceArea(p.Piece));
        DistributeParcelLegalArea(Map, obj, legal, nullptr);
    }
}

// Depends on ApplySubs having filled SubObj; 0 there means no polygon was made for that sub. A
// negative Legal is not written, a 0 is.
void TDatApplyRun::WriteSubLegalAreas() {
    for (size_t k = 0; k < Plan.Subs.size(); ++k) {
        TMapObject* obj = SubObj[k] ? Map.FindById(SubObj[k]) : nullptr;
        if (obj && Plan.Subs[k].Legal >= 0 && HasLegalAreaField(Map, obj))
            SetLegalArea(Map, obj, Plan.Subs[k].Legal);
    }
}
