#pragma once
// The control-survey comparison as the report table "Ellenőrző mérés": every pair with its
// coordinates and differences, the statistics of each difference and the counts.
#include "construct/uControlSurvey.h"
#include "reports/uReportTable.h"

#include <memory>

// Coordinates in the user-interface decimals, differences with 3; the caller owns the table.
std::unique_ptr<TReportTable> BuildCsReport(const TCsResult& result);
