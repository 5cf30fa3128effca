#pragma once
// The legal area (JOGI_TERULET) of parcels, subparcels and quality classes: the official area in
// whole square metres, stored as decimal text. Every parcel operation rounds, reads, writes and
// spreads it through here. Areas are in m²; nothing here pushes an undo step or throws.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TMapDoc;
class TMapObject;

// One legal area per part.
using TLegalArray = std::vector<int64_t>;
// Object id → the area a spread uses instead of the object's geometric area (planned geometry
// that is not yet in the map).
using TAreaOverrides = std::unordered_map<int32_t, double>;
// Object id → a legal area typed into a dialog's grid, used instead of the stored value.
using TLegalOverrides = std::unordered_map<int32_t, int64_t>;

// Whole square metres, halves up: floor(area + 0.5).
int64_t RoundLegalArea(double area);
// The object's table exists and has the field JOGI_TERULET.
bool HasLegalAreaField(const TMapDoc& doc, const TMapObject* obj);
// The stored legal area; when it is not a plain decimal integer of 0 or more, the rounded
// technical area of a polygon-kind object, else 0. Never negative.
int64_t GetLegalArea(const TMapDoc& doc, const TMapObject* obj);
// Writes the value and protects it from the table's automatic rules.
void SetLegalArea(TMapDoc& doc, TMapObject* obj, int64_t value);
// Typed input: spaces inside are dropped ("12 345"); true for a decimal integer of 0 or more.
bool ParseLegalAreaText(std::string_view text, int64_t& value);

// Spreads total over the weights by the largest remainder; one part per weight. Weights that are
// not positive (or not numbers) get no share unless none is positive, then all share equally.
// When total is at least the number of parts, every part gets at least 1.
void DistributeLargestRemainder(TLegalArray& parts, int64_t total, const std::vector<double>& weights);
// Spreads total so that each part stays nearest to its target (same unit as total). The parts
// may fall short of the total when none can be lowered further.
void DistributeNearestRounding(TLegalArray& parts, int64_t total, const std::vector<double>& targets);

// Writes legalArea to the parcel and spreads it to its subparcels, then each subparcel's share
// to its quality classes (straight to the quality classes without subparcels). areaOverrides may
// be null.
void DistributeParcelLegalArea(TMapDoc& doc, TMapObject* parcel, int64_t legalArea,
                               const TAreaOverrides* areaOverrides);
// Spreads total over the objects by AreaForLegalShare and writes each share.
void DistributeOverObjects(TMapDoc& doc, TLegalArray& parts, int64_t total,
                           const std::vector<TMapObject*>& objects, const TAreaOverrides* areaOverrides);
// The override for the object's id when given, else the object's area.
double AreaForLegalShare(const TMapDoc& doc, const TMapObject* obj, const TAreaOverrides* areaOverrides);
