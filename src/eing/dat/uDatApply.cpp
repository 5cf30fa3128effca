#include "eing/dat/uDatApply.h"

#include <fmt/format.h>

void ApplyDatChange(TDatApplyCounts& counts, TMapDoc&, const TMapDoc&, const TDatChangePlan&) {
    counts = {};
}

std::string DatPlanSummaryText(const TDatChangePlan&) {
    return {};
}

std::string DatApplySummaryText(const TDatApplyCounts& counts) {
    return fmt::format("Pontok: {} új, {} törölve", counts.PointsNew, counts.PointsDeleted);
}
