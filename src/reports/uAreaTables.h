#pragma once
// The three tables of a built area statement: the statement itself (before and after the change
// side by side: parcel number, subparcel letter, land use, quality class, area in ha.m², AK),
// the built-up ratio and the rights. Every cell is framed; the caller owns the tables.
#include "reports/uAreaReport.h"
#include "reports/uReportTable.h"

#include <memory>
#include <string>

std::unique_ptr<TReportTable> BuildAreaTable(const TAreaReport& report);
std::unique_ptr<TReportTable> BuildBuiltTable(const TAreaReport& report);
std::unique_ptr<TReportTable> BuildRightsTable(const TAreaReport& report);
// One side's lines as printed: location headings where the location changes, one line per
// parcel when simplified; without rights every line's rights text is empty.
TAreaLineArray FlattenLines(const TAreaReport& report, const TAreaParcelArray& parcels, bool withRights);
// The location shared by every parcel; empty when they differ or there are none.
std::string CommonLocation(const TAreaParcelArray& parcels);
// m² as hectares with four decimals: 12345 gives "1.2345", -12 gives "-0.0012".
std::string HectareText(int64_t m2);
// Building area to area in per cent, one decimal with a comma ("12,5%"); empty for no area.
std::string BuiltPercentText(int64_t building, int64_t area);
