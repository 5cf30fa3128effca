// The land-use structure of the DAT plan: subparcels and quality classes read, given to their
// parcels, dropped or made for a whole parcel, and compared with the working map.
#include "eing/dat/uDatPieces.h"
#include "eing/dat/uDatPlan.h"
#include "eing/dat/uDatPlanBuilder.h"
#include "model/uParcelRefs.h"
#include "model/uText.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// An empty value counts as inner area too, so such a parcel gets quality classes or a made
// subparcel only if the working map had them.
bool IsInnerArea(const std::string& fekves) {
    return fekves == "3719" || fekves.empty();
}

// The distinct non-empty land-use codes of the DAT quality classes that pass the test; false
// when they differ.
template <class Accept> bool CommonQualityLandUse(const TMapDoc& dat, Accept accept, std::string& code) {
    code.clear();
    for (const auto& owned : dat.Objects) {
        const TMapObject* o = owned.get();
        if (!dynamic_cast<const TPolyEnt*>(o) || !ObjectInTable(dat, o, "T_OBJ_ATTRBF")) continue;
        const std::string c = MuvelAgCode(dat.GetFieldValue(o, "MUVEL_AG"));
        if (c.empty() || !accept(o)) continue;
        // True does not mean that a code was found: no codes at all give true with an empty code.
        // Codes X, X give X and true, while X, Y give false.
        if (code.empty())
            code = c;
        else if (c != code) {
            // Cleared so that callers can store the code without looking at the result, which they
            // use for the warning.
            code.clear();
            return false;
        }
    }
    return true;
}

} // namespace

std::string DatSubLabel(const TMapDoc& dat, const TMapObject* obj, bool isSubparcel) {
    const std::string hrsz = DatHrszOf(dat, obj);
    return isSubparcel
               ? fmt::format("{} {} alrészlet", hrsz, Trim(dat.GetFieldValue(obj, "ALATOR")))
               : fmt::format("{} minőségi osztály ({})", hrsz, Trim(dat.GetFieldValue(obj, "MINOSEG_OSZT")));
}

// Returns indexes into Plan.Subs, which go stale once entries are erased there. Letters are
// compared without regard to ASCII case, and equal ones keep their order in the plan.
std::vector<int32_t> SubparcelsOfParcel(const TDatChangePlan& plan, int32_t parcelIndex) {
    std::vector<int32_t> subs;
    for (size_t i = 0; i < plan.Subs.size(); ++i)
        if (plan.Subs[i].ParcelIndex == parcelIndex && plan.Subs[i].Layer == plan.SubparcelLayer)
            subs.push_back(static_cast<int32_t>(i));
    std::stable_sort(subs.begin(), subs.end(), [&](int32_t a, int32_t b) {
        return LowerAscii(plan.Subs[static_cast<size_t>(a)].Letter) <
               LowerAscii(plan.Subs[static_cast<size_t>(b)].Letter);
    });
    return subs;
}

// Needs Plan.Parcels and Ceasing complete. The steps build on each other: read the DAT polygons,
// fill missing land use, note what the working map had, then drop quality classes or make
// subparcels accordingly.
void TDatPlanBuilder::ReadDatSubs() {
    // SubInfo runs parallel to Plan.Parcels and is reset here, so ParcelIndex can address both.
    SubInfo.assign(Plan.Parcels.size(), {});
    for (const auto& owned : Dat->Objects) {
        const TPolyEnt* poly = FilledPolygonOf(owned.get());
        if (!poly) continue;
        const bool isSub = ObjectInTable(*Dat, poly, "T_OBJ_ATTRBE");
        // A polygon found in both tables is taken as a subparcel.
        if (!isSub && !ObjectInTable(*Dat, poly, "T_OBJ_ATTRBF")) continue;
        TDatSub s;
        s.DatId = poly->Id;
        s.Piece = PieceFromPolygon(*Dat, poly);
        // The piece is snapped, given its neighbours' vertices and repaired before its inner point
        // is taken, so the parcel is sought with the shape that the plan will hold.
        SnapPieceToMap(s.Piece);
        InsertNeighbourVertices(s.Piece);
        if (!RepairDatPiece(s.Piece, DatSubLabel(*Dat, poly, isSub))) continue;
        s.ParcelIndex = DatParcelAt(Plan, InnerPointOfPiece(s.Piece));
        // If the inner point lies in no parcel, the parcel number decides. Should several parcels
        // share that number, the last one is taken.
        if (s.ParcelIndex < 0) {
            const std::string hrsz = DatHrszOf(*Dat, poly);
            for (size_t i = 0; i < Plan.Parcels.size(); ++i)
                if (Plan.Parcels[i].Hrsz == hrsz) s.ParcelIndex = static_cast<int32_t>(i);
        }
        if (s.ParcelIndex < 0) {
            AddDatWarning(Plan,
                          "A DAT egy alrészlete / minőségi osztálya egyik földrészletbe sem esik, kimarad.");
            continue;
        }
        s.ObjFels = Trim(Dat->GetFieldValue(poly, "OBJ_FELS"));
        s.MuvelAg = MuvelAgCode(Dat->GetFieldValue(poly, "MUVEL_AG"));
        s.DatLegal = ParseDatArea(Dat->GetFieldValue(poly, "TERULET"));
        s.LegalKey = s.DatId;
        TSubInfo& info = SubInfo[static_cast<size_t>(s.ParcelIndex)];
        if (isSub) {
            s.Layer = Plan.SubparcelLayer;
            s.Letter = Trim(Dat->GetFieldValue(poly, "ALATOR"));
            info.HasDatSub = true;
        } else {
            s.Layer = Plan.QualityLayer;
            s.MinOszt = MinOsztCode(Dat->GetFieldValue(poly, "MINOSEG_OSZT"));
            info.HasDatQuality = true;
        }
        Plan.Subs.push_back(std::move(s));
    }

    // A subparcel without land use takes the one of the quality classes inside it.
    for (TDatSub& s : Plan.Subs) {
        if (s.Layer != Plan.SubparcelLayer || !s.MuvelAg.empty()) continue;
        const TBBox box = BoxOfPoints(s.Piece.Outer);
        std::string code;
        // The search goes through the DAT objects rather than Plan.Subs, so quality classes that
        // found no place in the plan count too.
        const bool one = CommonQualityLandUse(
            *Dat,
            [&](const TMapObject* q) {
                TPt inner;
                // The box test comes first to spare the inner point search for distant quality
                // classes.
                return BoxesIntersect(Dat->ObjectBounds(q), box) && InnerPointOfObject(*Dat, q, inner) &&
                       PointInDivPiece(inner, s.Piece);
            },
            code);
        if (!one)
            AddDatWarning(
                Plan,
                fmt::format("A {} hrsz-ú földrészlet „{}” alrészletének a DAT-ban nincs művelési ága, és "
                            "többféle művelési ágú minőségi osztály esik bele: az alrészlet művelési "
                            "ága üres.",
                            Plan.Parcels[static_cast<size_t>(s.ParcelIndex)].Hrsz, s.Letter));
        s.MuvelAg = code;
    }

    // This must precede the next loop, which reads OldHadSub, OldHadQuality and OldSubCount. A
    // continued parcel notes into its own entry; ceasing ones pass -1 and are spread over the new
    // parcels by position.
    for (size_t i = 0; i < Plan.Parcels.size(); ++i)
        if (Plan.Parcels[i].OldId != 0)
            CollectOldSubInfo(Work->FindById(Plan.Parcels[i].OldId), static_cast<int32_t>(i));
    for (int32_t id : Ceasing) CollectOldSubInfo(Work->FindById(id), -1);

    for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
        const TDatParcel& p = Plan.Parcels[i];
        TSubInfo& info = SubInfo[i];
        const int32_t pi = static_cast<int32_t>(i);
        // Inner-area parcels get quality classes only where the working map already had them.
        if (Plan.QualityLayer < 0 || (IsInnerArea(p.Fekves) && !info.OldHadQuality)) {
            std::erase_if(Plan.Subs, [&](const TDatSub& s) {
                return s.ParcelIndex == pi && s.Layer == Plan.QualityLayer;
            });
            // Kept in step with Plan.Subs, from which the quality classes of this parcel have just
            // been erased.
            info.HasDatQuality = false;
        }
        // A subparcel is made only if there is a layer for it and the DAT gave none. In an inner
        // area the old map must have had one as well: with Fekves "3719" and OldHadSub false
        // nothing is made.
        if (Plan.SubparcelLayer < 0 || info.HasDatSub || (IsInnerArea(p.Fekves) && !info.OldHadSub)) continue;
        std::string code;
        const bool one = CommonQualityLandUse(
            *Dat,
            [&](const TMapObject* q) {
                TPt inner;
                return InnerPointOfObject(*Dat, q, inner) && DatParcelAt(Plan, inner) == pi;
            },
            code);
        // Differing DAT codes leave the land use empty. The old map is asked only when the DAT has
        // no code at all, and only with exactly one old subparcel, since OldSubMuvelAg holds just
        // the last one noted.
        if (!one)
            AddDatWarning(
                Plan,
                fmt::format("A {} hrsz-ú földrészleten a DAT-ban nincs alrészlet, de többféle művelési ág "
                            "van: az új alrészlet művelési ága üres.",
                            p.Hrsz));
        else if (code.empty() && p.OldId != 0 && info.OldSubCount == 1)
            code = info.OldSubMuvelAg;
        TDatSub s;
        s.Layer = Plan.SubparcelLayer;
        s.ParcelIndex = pi;
        // DatId 0 marks a subparcel made here; DatSubsDiffer relies on it and then does not
        // compare letters.
        s.DatId = 0;
        s.Piece = p.Piece;
        s.MuvelAg = code;
        s.DatLegal = -1;
        // Read entries use their own DAT id as key. The negated parcel id keeps made ones apart as
        // long as DAT ids are positive: parcel 12 gives -12.
        s.LegalKey = -p.DatId;
        Plan.Subs.push_back(std::move(s));
    }
}

// With parcelIndex 0 or above, everything found in the old parcel is noted for that one entry.
// With -1, each polygon is assigned by position among the parcels that have no OldId. A null old
// is ignored.
void TDatPlanBuilder::CollectOldSubInfo(const TMapObject* old, int32_t parcelIndex) {
    if (!old) return;
    for (int32_t layer : {Plan.SubparcelLayer, Plan.QualityLayer}) {
        if (layer < 0) continue;
        const bool isSub = layer == Plan.SubparcelLayer;
        for (const TMapObject* c : PolygonsInsidePolygon(*Work, old, layer)) {
            const auto note = [&](size_t i) {
                TSubInfo& info = SubInfo[i];
                if (!isSub) {
                    info.OldHadQuality = true;
                    return;
                }
                info.OldHadSub = true;
                ++info.OldSubCount;
                // Each further subparcel overwrites the land use, so it is meaningful only while
                // OldSubCount is 1.
                info.OldSubMuvelAg = Trim(Work->GetFieldValue(c, "MUVEL_AG"));
            };
            if (parcelIndex >= 0) {
                note(static_cast<size_t>(parcelIndex));
                continue;
            }
            TPt inner;
            const int32_t holder = InnerPointOfObject(*Work, c, inner) ? DatParcelAt(Plan, inner) : -1;
            const TPolyEnt* cp = FilledPolygonOf(c);
            const TDivPiece cover = cp ? PieceFromPolygon(*Work, cp) : TDivPiece{};
            for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
                // Continued parcels are passed over, because their entry describes their own old
                // parcel.
                if (Plan.Parcels[i].OldId != 0) continue;
                // Position is tested both ways. If an old subparcel is split among three new
                // parcels, its inner point lies in at most one of them; the others are found by
                // their own inner points lying inside the old polygon.
                if (static_cast<int32_t>(i) == holder ||
                    (cp && PointInDivPiece(InnerPointOfPiece(Plan.Parcels[i].Piece), cover)))
                    note(i);
            }
        }
    }
}

void TDatPlanBuilder::RemoveDatSubs(int32_t parcelIndex, int32_t layer) {
    std::erase_if(Plan.Subs,
                  [&](const TDatSub& s) { return s.ParcelIndex == parcelIndex && s.Layer == layer; });
}

// True as soon as the counts differ or some DAT entry has no counterpart among the covering map
// objects in shape and attributes.
bool TDatPlanBuilder::DatSubsDiffer(int32_t parcelIndex, int32_t layer, const TMapObjArray& covering) const {
    std::vector<const TDatSub*> subs;
    for (const TDatSub& s : Plan.Subs)
        if (s.ParcelIndex == parcelIndex && s.Layer == layer) subs.push_back(&s);
    if (subs.size() != covering.size()) return true;
    const bool subLayer = layer == Plan.SubparcelLayer;
    std::vector<TDivPiece> pieces;
    for (const TMapObject* c : covering) {
        const TPolyEnt* cp = FilledPolygonOf(c);
        // An object without a filled polygon still gets an empty piece, so that pieces[k] and
        // covering[k] belong together.
        pieces.push_back(cp ? PieceFromPolygon(*Work, cp) : TDivPiece{});
    }
    for (const TDatSub* s : subs) {
        const bool made = subLayer && s->DatId == 0;
        bool found = false;
        for (size_t k = 0; k < covering.size() && !found; ++k) {
            const TMapObject* c = covering[k];
            // Shapes may differ within the tolerance. A made subparcel without land use accepts
            // whatever the map has there. A quality class without MinOszt is compared by shape and
            // land use alone.
            found =
                SamePieceLoose(pieces[k], s->Piece, Plan.Options.Tolerance) &&
                ((made && s->MuvelAg.empty()) || Trim(Work->GetFieldValue(c, "MUVEL_AG")) == s->MuvelAg) &&
                (!subLayer || made || Trim(Work->GetFieldValue(c, "ALATORES")) == s->Letter) &&
                (subLayer || s->MinOszt.empty() || Trim(Work->GetFieldValue(c, "MIN_OSZT")) == s->MinOszt);
        }
        if (!found) return true;
    }
    return false;
}

// Runs after ReadDatSubs has completed Plan.Subs. Where an unchanged parcel has the same structure
// in both, the DAT entries are dropped and the map objects stay; otherwise the map objects are
// listed for deletion and the DAT entries remain to replace them.
void TDatPlanBuilder::MatchDatSubsToMap() {
    const auto toDelete = [&](const TMapObjArray& covering) {
        // The same polygon can turn up under more than one old parcel, so ids are checked before
        // they are added.
        for (const TMapObject* c : covering)
            if (!IntArrayContains(c->Id, Plan.SubsToDelete)) Plan.SubsToDelete.push_back(c->Id);
    };
    for (size_t i = 0; i < Plan.Parcels.size(); ++i) {
        const TDatParcel& p = Plan.Parcels[i];
        if (p.OldId == 0) continue;
        const TMapObject* old = Work->FindById(p.OldId);
        if (!old) continue;
        bool changedBefore = false;
        // The subparcel layer has to come first, because its result decides about the quality
        // layer through changedBefore.
        for (int32_t layer : {Plan.SubparcelLayer, Plan.QualityLayer}) {
            if (layer < 0) continue;
            const TMapObjArray covering = PolygonsInsidePolygon(*Work, old, layer);
            if (p.Op == dpSame) {
                // Once the subparcels of a parcel differ, its quality classes count as changed
                // without being compared, so both layers are replaced together.
                const bool changed = changedBefore || DatSubsDiffer(static_cast<int32_t>(i), layer, covering);
                if (!changed) {
                    RemoveDatSubs(static_cast<int32_t>(i), layer);
                    continue;
                }
                // The parcel itself is dpSame, so SubsChanged and the entry among the old parcels
                // record that its contents change nevertheless.
                SubsChanged = true;
                if (layer == Plan.SubparcelLayer) changedBefore = true;
                AddDatOld(old, false);
            }
            // Parcels with an OldId and an operation other than dpSame get here without any
            // comparison.
            toDelete(covering);
        }
    }
    // A ceasing parcel gives up everything in both layers; what the DAT has in its place is
    // already in Plan.Subs under the new parcels.
    for (int32_t id : Ceasing) {
        const TMapObject* old = Work->FindById(id);
        if (!old) continue;
        for (int32_t layer : {Plan.SubparcelLayer, Plan.QualityLayer})
            if (layer >= 0) toDelete(PolygonsInsidePolygon(*Work, old, layer));
    }
}
