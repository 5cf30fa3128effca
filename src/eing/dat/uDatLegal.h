#pragma once
// Legal areas (whole m²) of the parcels, subparcels and quality classes a DAT take-over touches:
// distribution ("ráosztás") shares the legal area before the change in proportion to the technical
// areas; subtraction ("kivonás") gives rounded areas and lets one parcel bear the difference; the
// municipal collector ("községi gyűjtő") gives rounded areas. Each parcel's value is passed down to
// its subparcels and each subparcel's down to its quality classes.
#include "construct/uLegalArea.h"
#include "eing/dat/uDatChange.h"

#include <string>
#include <unordered_map>
#include <vector>

class TMapDoc;

// Legal areas typed in by the user: a parcel's DatId, or a sub's LegalKey → whole m².
using TDatManualLegal = std::unordered_map<int32_t, int64_t>;

// The method from the parcels' position and the land-use structure: which subparcel holds each
// quality class, which legal areas buildings and remaining subparcels fix.
void PrepareDatLegalAreas(const TMapDoc& work, TDatChangePlan& plan);
// FixedLegal of the subs that are exactly a building's outline.
void TakeBuildingLegalAreas(const TMapDoc& work, TDatChangePlan& plan);
// manual may be nullptr. Nothing but clearing happens when the plan is not Ok.
void ComputeDatLegalAreas(TDatChangePlan& plan, const TDatManualLegal* manual);
TLegalArray DistributeLegal(const TDatChangePlan& plan, int64_t total, const std::vector<double>& weights);
// Spreads total over the subs (indices in Subs): manual, fixed and DAT values first, the rest by
// area; a line of LegalWarnings, led by prefix, when the parts do not add up to the total.
void DistributeToDatSubs(TDatChangePlan& plan, const TDatManualLegal* manual, int64_t total,
                         const std::vector<int32_t>& indices, const std::string& prefix);
// The manual value under key; false when manual is nullptr or has none.
bool ManualLegalArea(const TDatManualLegal* manual, int32_t key, int64_t& value);
// The subs of the parcel on the layer in Subs order; on other layers than the subparcel layer only
// those with the given ParentSub and OldSubId.
std::vector<int32_t> CollectDatSubs(const TDatChangePlan& plan, int32_t parcelIndex, int32_t layer,
                                    int32_t parentSub = -1, int32_t oldSubId = 0);
void AddLegalWarning(TDatChangePlan& plan, const std::string& text);
