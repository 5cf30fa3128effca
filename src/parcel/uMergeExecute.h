#pragma once
// Writing a merge plan into the map: the merged polygon continues the data source, the sources go,
// covering groups become kept, updated or new polygons, unused vertices of vanished boundaries go
// on request, and the objects of the sources get the new parcel number, re-pointed references,
// continued sequence numbers and letters. The caller pushes the undo step.
#include "model/uParcelRefs.h"
#include "parcel/uAreaMerge.h"

#include <unordered_set>

struct TMergeResult {
    TPolyEnt* Merged = nullptr; // owned by the document; null when nothing was done
    int32_t NewCovers = 0;
    int32_t UpdatedCovers = 0;
    int32_t Affected = 0;
    int32_t Renumbered = 0;
    int32_t NewPoints = 0;
    int32_t DeletedPoints = 0;
};

// The field writes that renumber and re-letter the affected objects; empty when the plan is not
// Ok. newHrsz empty means the proposed number.
void PlanMergeRenumbering(TFieldChangeArray& changes, const TMapDoc& doc, const TMergePlan& plan,
                          const std::string& newHrsz);
// Nothing is done (Merged stays null) when the plan is not Ok, its data source is gone or the
// merged polygon cannot be built; vertex points may then already have been made or moved, so the
// caller restores its snapshot.
void ExecuteMerge(TMergeResult& result, TMapDoc& doc, const TMergePlan& plan, const std::string& newHrsz,
                  bool deletePoints, double tolerance);
void UpdateMergedHrszAndRefs(TMapDoc& doc, TMapObject* obj, const std::string& newHrsz,
                             const TStrSet& oldHrszs, const TStrSet& oldGeobjIds,
                             const std::string& parcelTable, const std::string& newGeobjId);
// The piece's letter into ALATORES (and FELIRAT where the table has it) when the piece is lettered.
void ApplyGroupLetter(TMapDoc& doc, TMapObject* obj, const TDivPiece& piece);
// Every point id of every ring not yet in seen, appended in ring order and noted in seen.
void CollectRingPointIds(const TPolyEnt* polygon, std::vector<int32_t>& ids,
                         std::unordered_set<int32_t>& seen);
