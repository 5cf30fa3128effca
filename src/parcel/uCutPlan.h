#pragma once
// Cutting parcel polygons along polylines: the plan (which polygons split into which pieces, the
// order of the pieces, their new parcel numbers from one number series per base number, the
// covering polygons and referencing objects that follow, the warnings) built without touching the
// map, and its execution. Every split parcel carries a division plan, finished and executed by the
// division's own steps; buildings are never cut.
#include "model/uParcelRefs.h"
#include "parcel/uAreaDivide.h"
#include "parcel/uDivPlanApply.h"

#include <cstdint>
#include <string>
#include <vector>

using TStringArray = std::vector<std::string>;

struct TCutParcel {
    int32_t Id = 0;
    std::string Hrsz;            // trimmed
    std::string Base;            // empty when Hrsz cannot be split
    TDivPlan Plan;               // LetterAxis is Direction, negated when Reversed
    TStringArray NewHrsz;        // parallel to Plan.Pieces; empty entries when no number could be given
    TPt Direction;               // unit vector along which the new numbers increase
    int32_t DirectionSource = 2; // 0 neighbours, 1 subparcel letters, 2 north to south
    bool Reversed = false;
    int64_t LegalArea = 0; // whole m²
};
using TCutParcelArray = std::vector<TCutParcel>;

struct TCutSeries {
    std::string Base;
    TIdArray Parcels; // indices into TCutPlan::Parcels, in numbering order
    bool HasTrend = false;
    TPt Trend;
    bool Reversed = false;
    std::string Start;   // base + "/" + (largest existing sub-number + 1)
    std::string Current; // the start actually used
};
using TCutSeriesArray = std::vector<TCutSeries>;

struct TCutPlan {
    TCutParcelArray Parcels;
    TCutSeriesArray Series;
    int32_t OnlyEntered = 0; // polygons a line enters without splitting them
    std::string Warnings;
    TIdArray CutLineIds;   // cutting objects that split at least one parcel, each once
    int32_t LegalMode = 0; // 1: the parcels' legal areas are distributed over their pieces
};

struct TCutCounts {
    int32_t NewParcels = 0;
    int32_t CoverPieces = 0;
    int32_t NewPoints = 0;
    int32_t RefsUpdated = 0;
    int32_t Renumbered = 0;
    int32_t LinesDeleted = 0;
    int32_t PointsDeleted = 0;
};

// Start overrides: one "base=start" line per series whose start was typed.
using TCutOverrides = std::vector<std::string>;
// The value of the line named name, trimmed; false when there is none.
bool CutOverrideValue(const TCutOverrides& overrides, const std::string& name, std::string& value);
// Removes the line named name; true when there was one.
bool RemoveCutOverride(TCutOverrides& overrides, const std::string& name);

// Never throws: polygons the clipping bridge refuses are left unsplit.
void PlanCut(TCutPlan& plan, const TMapDoc& doc, const TMapObjArray& subjects, const TMapObjArray& cutObjects,
             const std::vector<int32_t>& coverLayers, double tolerance, const TIdArray& reversedParcels,
             const TCutOverrides* overrides, const TStringArray& reversedBases);
// The largest sub-number written after base ("base/sub") on the layer's lines and polygons; 0
// when there is none. The division proposes its start number from it.
int64_t LargestSubNumber(const TMapDoc& doc, int32_t layer, const std::string& base);
// The direction in which the parcel numbers around the parcel increase; the result is its source.
int32_t NumberingDirection(const TMapDoc& doc, const TPolyEnt* parcel, TPt& direction);
// The direction in which the sub-numbers of base increase on the layer.
bool SubNumberTrend(const TMapDoc& doc, int32_t layer, const std::string& base, TPt& trend);
// Sorts the pieces along the direction (or the trend when that spreads them more) and sets Part.
void OrderCutPieces(TDivPieceArray& pieces, TPt direction, bool hasTrend, TPt trend, bool reversed);
void BuildCutSeries(const TMapDoc& doc, TCutPlan& plan, const TStringArray& reversedBases);
void NumberCutPieces(const TMapDoc& doc, TCutPlan& plan, const TCutOverrides* overrides);
std::vector<int32_t> CoveringLayersOfCut(const TMapDoc& doc, const TCutParcelArray& parcels);
TFieldChangeArray PlanCutFieldChanges(const TMapDoc& doc, const TCutParcelArray& parcels);
std::string DirectionSourceText(int32_t source);

// The caller pushed one undo step and cleared the selection. Stops at the first parcel that made
// fewer new parcels than its plan has pieces (the parcel is then already gone): shortParcel gets
// its number (or "#id" without one) and the caller must revert its undo step. Cutting polygons are
// never deleted; they keep their place and receive the new vertices. The number of new parcels.
int32_t ExecuteCut(TMapDoc& doc, const TCutPlan& plan, double tolerance, bool deleteLines, bool deletePoints,
                   TCutCounts& counts, std::string* shortParcel = nullptr);
