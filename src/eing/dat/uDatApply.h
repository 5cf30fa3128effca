#pragma once
// Applying a DAT take-over plan to the working map.
#include "eing/dat/uDatChange.h"

#include <cstdint>
#include <string>

class TMapDoc;

// What one take-over did; all zero when the plan is not Ok.
struct TDatApplyCounts {
    int32_t ParcelsNew = 0, ParcelsModified = 0, ParcelsDeleted = 0;
    int32_t PointsNew = 0, PointsDeleted = 0;
};

// Performs the take-over on map with the DAT map's texts and points. Shows nothing and pushes no
// undo step: the caller does both. Until the take-over is built it changes nothing.
void ApplyDatChange(TDatApplyCounts& counts, TMapDoc& map, const TMapDoc& datMap, const TDatChangePlan& plan);
// The result text shown after the take-over, lines joined by CR LF.
std::string DatApplySummaryText(const TDatApplyCounts& counts);
