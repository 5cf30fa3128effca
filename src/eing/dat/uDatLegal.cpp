/*
 * Works out the legal areas of a plan's parcels, subparcels and quality classes and stores them in
 * the plan. PrepareDatLegalAreas must come first: it links quality classes to the subparcels
 * holding them, fixes the areas of subs that are buildings, and picks the method.
 * ComputeDatLegalAreas builds on those links and can be repeated with other typed values, since it
 * clears its own results at the start. Totals flow downwards, from the old parcels to the new
 * ones, then to subparcels, then to quality classes. Sums that do not match are reported in
 * LegalWarnings rather than stopping the calculation.
 */
#include "eing/dat/uDatLegal.h"

#include "eing/dat/uDatPieces.h"
#include "model/uMapDoc.h"
#include "model/uParcelRefs.h"
#include "model/uText.h"
#include "parcel/uAreaDivide.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace {

// A building's area and a sub's may differ by this much for the sub to be the building (m²).
constexpr double BuildingAreaTol = 0.05;

} // namespace

// Without a table or an entry for the key the result is false and value is left untouched.
bool ManualLegalArea(const TDatManualLegal* manual, int32_t key, int64_t& value) {
    if (!manual) return false;
    const auto it = manual->find(key);
    if (it == manual->end()) return false;
    value = it->second;
    return true;
}

// Splits total over the listed subs. The first source that applies decides a sub's area: typed
// value, fixed building area, then the DAT value if that option is on. Subs with none of these
// share what is left in proportion to their drawn areas. With a total of 1000 and one sub typed as
// 300, the remaining subs share 700.
void DistributeToDatSubs(TDatChangePlan& plan, const TDatManualLegal* manual, int64_t total,
                         const std::vector<int32_t>& indices, const std::string& prefix) {
    if (indices.empty()) return;
    std::vector<int32_t> computed;
    std::vector<double> weights;
    int64_t fixed = 0;
    for (int32_t i : indices) {
        TDatSub& s = plan.Subs[static_cast<size_t>(i)];
        int64_t v = 0;
        if (ManualLegalArea(manual, s.LegalKey, v)) {
            s.Legal = v;
            s.LegalManual = true;
        } else if (s.FixedLegal >= 0) {
            s.Legal = s.FixedLegal;
        } else if (plan.Options.UseDatLegal && s.DatLegal >= 0) {
            s.Legal = s.DatLegal;
        } else {
            // Index and weight are added together, so that parts[k] below belongs to computed[k].
            computed.push_back(i);
            weights.push_back(s.Piece.Area);
            continue;
        }
        fixed += s.Legal;
    }
    if (!computed.empty()) {
        // The remainder is held at 0 when the fixed areas exceed the total. With 1200 fixed out of
        // 1000, 0 is handed out instead of -200, and the sum check below reports the excess.
        const TLegalArray parts = DistributeLegal(plan, std::max<int64_t>(0, total - fixed), weights);
        for (size_t k = 0; k < computed.size(); ++k)
            plan.Subs[static_cast<size_t>(computed[k])].Legal = parts[k];
    }
    // The sum is taken afresh over all listed subs because typed, fixed or DAT values need not add
    // up to total.
    int64_t sum = 0;
    for (int32_t i : indices) sum += plan.Subs[static_cast<size_t>(i)].Legal;
    if (sum != total)
        AddLegalWarning(plan,
                        fmt::format("{} jogi területének összege {} m², a befoglalóé {} m² (eltérés: {} m²).",
                                    prefix, sum, total, SignedIntText(sum - total)));
}

void AddLegalWarning(TDatChangePlan& plan, const std::string& text) {
    if (!plan.LegalWarnings.empty()) plan.LegalWarnings += "\r\n";
    plan.LegalWarnings += text;
}

TLegalArray DistributeLegal(const TDatChangePlan& plan, int64_t total, const std::vector<double>& weights) {
    TLegalArray parts;
    if (plan.Options.NearestHalf)
        DistributeNearestRounding(parts, total, weights);
    else
        DistributeLargestRemainder(parts, total, weights);
    return parts;
}

std::vector<int32_t> CollectDatSubs(const TDatChangePlan& plan, int32_t parcelIndex, int32_t layer,
                                    int32_t parentSub, int32_t oldSubId) {
    std::vector<int32_t> out;
    for (size_t i = 0; i < plan.Subs.size(); ++i) {
        const TDatSub& s = plan.Subs[i];
        if (s.ParcelIndex != parcelIndex || s.Layer != layer) continue;
        // Parent and old subparcel matter only for layers other than the subparcel layer; for
        // subparcels these two arguments are ignored.
        if (layer != plan.SubparcelLayer && (s.ParentSub != parentSub || s.OldSubId != oldSubId)) continue;
        out.push_back(static_cast<int32_t>(i));
    }
    return out;
}

// Sets FixedLegal for each sub whose shape coincides with a building, so that the sub gets the
// building's area instead of a share. Buildings arriving from the DAT map are tried first, then
// those staying in the working map.
void TakeBuildingLegalAreas(const TMapDoc& work, TDatChangePlan& plan) {
    const double tol = plan.Options.Tolerance;
    struct TKept {
        const TPolyEnt* Polygon;
        double Area;
    };
    std::vector<TKept> kept;
    if (plan.BuildingLayer >= 0)
        for (const auto& owned : work.Objects) {
            const TPolyEnt* p = FilledPolygonOf(owned.get());
            if (!p || p->Layer != plan.BuildingLayer) continue;
            // A building the plan modifies or deletes will not be there in its present form, so it
            // cannot fix an area. One marked Keep remains and does count.
            const bool replaced =
                std::any_of(plan.Buildings.begin(), plan.Buildings.end(), [&](const TDatBuilding& b) {
                    return (b.Op == dbModify || b.Op == dbDelete) && b.MapId == p->Id && !b.Keep;
                });
            if (!replaced) kept.push_back({p, work.ObjectArea(p)});
        }
    for (TDatSub& s : plan.Subs) {
        s.FixedLegal = -1;
        const auto dat =
            std::find_if(plan.Buildings.begin(), plan.Buildings.end(), [&](const TDatBuilding& b) {
                return b.Layer == plan.BuildingLayer && !b.IsLine && (b.Op == dbNew || b.Op == dbModify) &&
                       SamePieceShape(b.Piece, s.Piece, tol);
            });
        if (dat != plan.Buildings.end()) {
            s.FixedLegal = RoundLegalArea(dat->Area);
            continue;
        }
        for (const TKept& k : kept) {
            // The cheap area comparison comes first and spares building and comparing a piece for
            // most pairs: 120.00 and 120.04 go on to the shape test, 120.00 and 120.10 do not.
            if (std::fabs(k.Area - s.Piece.Area) > BuildingAreaTol ||
                !SamePieceShape(PieceFromPolygon(work, k.Polygon), s.Piece, tol))
                continue;
            const int64_t legal = GetLegalArea(work, k.Polygon);
            // A matching building without a legal area of at least 1 fixes nothing, and the sub is
            // computed like the others. The search still ends at this first match.
            if (legal >= 1) s.FixedLegal = legal;
            break;
        }
    }
}

// Resets everything derived from earlier runs, then fills in what ComputeDatLegalAreas reads. It
// needs the working map, which the later calculation does not.
void PrepareDatLegalAreas(const TMapDoc& work, TDatChangePlan& plan) {
    for (TDatSub& s : plan.Subs) {
        s.ParentSub = -1;
        s.OldSubId = 0;
        s.OldSubLegal = -1;
        s.FixedLegal = -1;
        s.Legal = -1;
        s.LegalManual = false;
    }
    for (TDatSub& q : plan.Subs) {
        if (q.Layer == plan.SubparcelLayer) continue;
        // A quality class is placed by one inner point instead of its whole outline, so slightly
        // differing boundaries do not matter.
        const TPt inner = InnerPointOfPiece(q.Piece);
        double best = MaxDouble;
        for (size_t i = 0; i < plan.Subs.size(); ++i) {
            const TDatSub& s = plan.Subs[i];
            if (s.ParcelIndex != q.ParcelIndex || s.Layer != plan.SubparcelLayer) continue;
            const double d = PointInDivPiece(inner, s.Piece) ? 0.0 : DistanceToDivPiece(inner, s.Piece);
            // Containment counts as distance 0; otherwise the nearest subparcel of the same parcel
            // is taken. On a tie the earlier one stays, and ParentSub remains -1 when the parcel
            // has no planned subparcel.
            if (d < best) {
                best = d;
                q.ParentSub = static_cast<int32_t>(i);
            }
        }
    }
    TakeBuildingLegalAreas(work, plan);

    if (plan.SubparcelLayer >= 0 && plan.QualityLayer >= 0) {
        for (TDatSub& q : plan.Subs) {
            if (q.Layer != plan.QualityLayer) continue;
            const TDatParcel& p = plan.Parcels[static_cast<size_t>(q.ParcelIndex)];
            // Only paired parcels without any planned subparcel go on: their quality classes may
            // lie in a working-map subparcel that remains. OldSubId therefore stays 0 wherever
            // ParentSub could be set.
            if (p.OldId == 0 || !CollectDatSubs(plan, q.ParcelIndex, plan.SubparcelLayer).empty()) continue;
            const TMapObject* old = work.FindById(p.OldId);
            if (!old) continue;
            const TPt inner = InnerPointOfPiece(q.Piece);
            for (const TMapObject* s : PolygonsInsidePolygon(work, old, plan.SubparcelLayer)) {
                const TPolyEnt* sp = FilledPolygonOf(s);
                if (!sp || IntArrayContains(s->Id, plan.SubsToDelete) ||
                    !PointInDivPiece(inner, PieceFromPolygon(work, sp)))
                    continue;
                q.OldSubId = s->Id;
                q.OldSubLegal = GetLegalArea(work, s);
                break;
            }
        }
    }

    bool outskirts = false, other = false;
    for (size_t i = 0; i < plan.Parcels.size(); ++i) {
        if (!IsParcelAffected(plan, static_cast<int32_t>(i))) continue;
        const std::string& f = plan.Parcels[i].Fekves;
        if (f == "3720")
            outskirts = true;
        else if (!f.empty())
            other = true;
    }
    // Method 0 is suggested only if "3720" occurs among the affected parcels and no other code
    // does. Blank codes count for neither side: "3720" with a blank gives 0, "3720" with "3719"
    // gives 1 and sets MixedFekves, and no code at all gives 1.
    plan.AutoMethod = outskirts && !other ? 0 : 1;
    plan.MixedFekves = outskirts && other;
    plan.Method = plan.Options.MethodChosen ? plan.Options.Method : plan.AutoMethod;
    if (plan.MixedFekves)
        AddDatWarning(
            plan, "Az érintett földrészletek között külterületi és bel- vagy zártkerti is van: válassza ki a "
                  "jogi terület számításának módszerét.");
}

// Computes in three stages: areas known in advance, the remaining parcels by the chosen method,
// then the subs inside each parcel. Keys of manual are DAT parcel ids and the LegalKey of subs.
void ComputeDatLegalAreas(TDatChangePlan& plan, const TDatManualLegal* manual) {
    plan.LegalWarnings.clear();
    plan.LegalBefore = 0;
    plan.LegalAfter = 0;
    plan.SubtractFailed = false;
    plan.ComputedParcels.clear();
    plan.BearerIndex = -1;
    for (TDatSub& s : plan.Subs) {
        s.Legal = -1;
        s.LegalManual = false;
    }
    if (!plan.Ok) return;
    for (const TDatOld& o : plan.Olds) plan.LegalBefore += o.Legal;

    int64_t fixed = 0;
    std::vector<double> weights;
    for (size_t i = 0; i < plan.Parcels.size(); ++i) {
        TDatParcel& p = plan.Parcels[i];
        p.Legal = -1;
        p.LegalManual = false;
        // Unaffected parcels keep -1, which excludes them from LegalAfter and from the
        // distribution to subs further down.
        if (!IsParcelAffected(plan, static_cast<int32_t>(i))) continue;
        int64_t v = 0;
        if (ManualLegalArea(manual, p.DatId, v)) {
            p.Legal = v;
            p.LegalManual = true;
        } else if (p.OldLegal >= 0 &&
                   (p.Op == dpSame || (plan.ChangeType == "epitmeny-eoi" && p.Op == dpModify))) {
            p.Legal = p.OldLegal; // a building change keeps the parcel's legal area
        } else if (plan.Options.UseDatLegal && p.DatLegal >= 0) {
            p.Legal = p.DatLegal;
        } else {
            plan.ComputedParcels.push_back(static_cast<int32_t>(i));
            weights.push_back(p.Piece.Area);
            continue;
        }
        fixed += p.Legal;
    }

    TIdArray& computed = plan.ComputedParcels;
    if (!computed.empty()) {
        // Plain distribution: the old total less the fixed areas is shared by drawn area. With
        // 1000 before and 200 fixed, the computed parcels share 800.
        if (plan.Method == 1 && !plan.Options.Subtract) {
            const TLegalArray parts =
                DistributeLegal(plan, std::max<int64_t>(0, plan.LegalBefore - fixed), weights);
            for (size_t k = 0; k < computed.size(); ++k)
                plan.Parcels[static_cast<size_t>(computed[k])].Legal = parts[k];
        } else {
            // Method 0 and subtraction both start from each parcel's own rounded area; subtraction
            // then corrects a single parcel, the bearer.
            for (int32_t i : computed) {
                TDatParcel& p = plan.Parcels[static_cast<size_t>(i)];
                p.Legal = RoundLegalArea(p.Piece.Area);
            }
            if (plan.Method == 1) {
                int32_t bearer = -1;
                // The chosen bearer is honoured only if it is among the computed parcels.
                // Otherwise the largest of them bears the difference, the first one on a tie.
                if (plan.Options.BearerId != 0)
                    for (int32_t i : computed)
                        if (plan.Parcels[static_cast<size_t>(i)].DatId == plan.Options.BearerId) bearer = i;
                if (bearer < 0)
                    for (int32_t i : computed)
                        if (bearer < 0 || plan.Parcels[static_cast<size_t>(i)].Piece.Area >
                                              plan.Parcels[static_cast<size_t>(bearer)].Piece.Area)
                            bearer = i;
                plan.BearerIndex = bearer;
                // The bearer gets what the others leave: 1000 before, 200 fixed and 310 for
                // another computed parcel give it 490. Its own rounded area is overwritten.
                int64_t value = plan.LegalBefore - fixed;
                for (int32_t i : computed)
                    if (i != bearer) value -= plan.Parcels[static_cast<size_t>(i)].Legal;
                TDatParcel& b = plan.Parcels[static_cast<size_t>(bearer)];
                // The warning is composed before value is set to 0, so it shows the real result,
                // which may be negative.
                if (value < 1) {
                    plan.SubtractFailed = true;
                    AddLegalWarning(
                        plan, fmt::format("Kivonásnál a {} hrsz-ú földrészlet jogi területe {} m² lenne: "
                                          "válasszon másik földrészletet, vagy másik módszert.",
                                          b.Hrsz, value));
                    value = 0;
                }
                b.Legal = value;
            }
        }
    }

    for (const TDatParcel& p : plan.Parcels)
        if (p.Legal >= 0) plan.LegalAfter += p.Legal;
    // Only method 1 has to preserve the total. Typed or DAT values can break the balance, so the
    // comparison is made on the final figures.
    if (plan.Method == 1 && plan.LegalAfter != plan.LegalBefore)
        AddLegalWarning(
            plan, fmt::format("Ráosztásnál a változás előtti és utáni jogi terület azonos: előtte {} m², "
                              "utána {} m² (eltérés: {} m²).",
                              plan.LegalBefore, plan.LegalAfter,
                              SignedIntText(plan.LegalAfter - plan.LegalBefore)));

    for (size_t m = 0; m < plan.Parcels.size(); ++m) {
        const TDatParcel& p = plan.Parcels[m];
        if (p.Legal < 0) continue;
        const int32_t mi = static_cast<int32_t>(m);
        const std::string& h = p.Hrsz;
        const std::vector<int32_t> subs = CollectDatSubs(plan, mi, plan.SubparcelLayer);
        // With no subparcels in the plan, the quality classes are grouped by the remaining
        // working-map subparcel that holds them; group 0 lies directly in the parcel.
        if (subs.empty()) {
            TIdArray groups;
            for (const TDatSub& s : plan.Subs)
                if (s.ParcelIndex == mi && s.Layer == plan.QualityLayer && s.Layer != plan.SubparcelLayer)
                    IntArrayAppend(groups, s.OldSubId);
            for (int32_t w : groups) {
                // Passing -1 as parent fits here, since a parcel without planned subparcels leaves
                // ParentSub at -1.
                const std::vector<int32_t> qs = CollectDatSubs(plan, mi, plan.QualityLayer, -1, w);
                if (qs.empty()) continue;
                // A group inside a remaining subparcel shares that subparcel's legal area, which
                // is the same in each member, so the first one supplies it. Group 0 shares the
                // parcel's area.
                if (w != 0)
                    DistributeToDatSubs(
                        plan, manual, plan.Subs[static_cast<size_t>(qs.front())].OldSubLegal, qs,
                        fmt::format("A {} hrsz-ú földrészlet megmaradó alrészletének minőségi "
                                    "osztályainak",
                                    h));
                else
                    DistributeToDatSubs(plan, manual, p.Legal, qs,
                                        fmt::format("A {} hrsz-ú földrészlet minőségi osztályainak", h));
            }
            continue;
        }
        // Subparcels must be settled before the loop below, because each A.Legal is the total for
        // the quality classes within it.
        DistributeToDatSubs(plan, manual, p.Legal, subs,
                            fmt::format("A {} hrsz-ú földrészlet alrészleteinek", h));
        for (int32_t a : subs) {
            const TDatSub& A = plan.Subs[static_cast<size_t>(a)];
            const std::vector<int32_t> qs = CollectDatSubs(plan, mi, plan.QualityLayer, a, 0);
            const std::string prefix =
                A.Letter.empty()
                    ? fmt::format("A {} hrsz-ú földrészlet alrészletének minőségi osztályainak", h)
                    : fmt::format("A {} hrsz-ú földrészlet „{}” alrészletének minőségi osztályainak", h,
                                  A.Letter);
            DistributeToDatSubs(plan, manual, A.Legal, qs, prefix);
        }
    }
}
