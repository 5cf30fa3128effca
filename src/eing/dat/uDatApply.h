#pragma once
// Applying a DAT take-over plan to the working map.
#include "eing/dat/uDatChange.h"

#include <cstdint>
#include <string>

class TMapDoc;

// What one take-over did; all zero when the plan is not Ok.
struct TDatApplyCounts {
    int32_t ParcelsNew = 0, ParcelsModified = 0, ParcelsCeased = 0;
    int32_t SubsNew = 0, SubsCeased = 0;
    int32_t BuildingsNew = 0, BuildingsModified = 0, BuildingsCeased = 0;
    int32_t AccessoriesNew = 0, AccessoriesCeased = 0;
    int32_t FencesNew = 0, FencesCeased = 0;
    int32_t TerrainNew = 0, TerrainCeased = 0;
    int32_t AuxVertices = 0;
    int32_t EoiNew = 0, EoiModified = 0, EoiCeased = 0;
    int32_t EoiBuildingLegal = 0;
    int32_t AddressesNew = 0, AddressesMoved = 0, AddressesCeased = 0;
    int32_t TextsNew = 0;
    int32_t PointsNew = 0, PointsDeleted = 0;
    int32_t Renumbered = 0;
};

// Performs the take-over on map with the DAT map's texts and points. Shows nothing and pushes no
// undo step: the caller does both, and goes back to its step when this throws (an error of a
// service midway leaves map partly changed). Entries whose objects vanished or are of another
// class are passed over; a plan that is not Ok changes nothing.
void ApplyDatChange(TDatApplyCounts& counts, TMapDoc& map, const TMapDoc& datMap, const TDatChangePlan& plan);
// What the plan will do, lines joined by "; "; empty when it does nothing.
std::string DatPlanSummaryText(const TDatChangePlan& plan);
// The result text shown after the take-over, lines joined by CR LF.
std::string DatApplySummaryText(const TDatApplyCounts& counts);
