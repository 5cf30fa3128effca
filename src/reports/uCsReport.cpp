/*
 * Lays out the result of a control survey as one table: a row for each pair of points with their
 * differences, then three rows of statistics, the point counts and, if there are any, the unpaired
 * control points. The pairing is taken ready from the TCsResult. The five differences share one
 * index, 0 to 4, for CsPairValue, CsStatistics and the columns from 8 on, so their order has to
 * match the headings.
 */
#include "reports/uCsReport.h"

#include "platform/uAppSettings.h"

#include <cstdio>

namespace {

// Four columns for each of the two points and five for the differences; the spans of the first
// heading row add up to the same 13.
constexpr int32_t Cols = 13;

// The point's X goes under the heading Y and its Y under X. Without a height the fourth cell stays
// empty, so it is not mistaken for zero.
void PointCells(TReportTable& t, int32_t row, int32_t col, const TMapPoint* p) {
    SetReportCell(t, row, col, p->No, caLeft, false);
    SetReportCell(t, row, col + 1, FormatDecimal(p->X), caRight, false);
    SetReportCell(t, row, col + 2, FormatDecimal(p->Y), caRight, false);
    if (p->HasZ) SetReportCell(t, row, col + 3, FormatDecimal(p->Z), caRight, false);
}

std::string Diff(double v) {
    return FormatDecimals(v, 3);
}

// The format must take exactly three int values; text longer than the buffer is cut off by
// snprintf.
std::string Printf(const char* fmt, int a, int b, int c) {
    char buf[200];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

} // namespace

std::unique_ptr<TReportTable> BuildCsReport(const TCsResult& result) {
    auto t = std::make_unique<TReportTable>(Cols, 0);
    TReportTable& table = *t;
    table.Title = "Ellenőrző mérés";
    int32_t row = AddReportRow(table, rkHeading);
    SetReportCell(table, row, 0, "Első mérés", caCenter, true, "", 4);
    SetReportCell(table, row, 4, "Ellenőrző mérés", caCenter, true, "", 4);
    SetReportCell(table, row, 8, "Eltérések (m)", caCenter, true, "", 5);
    row = AddReportRow(table, rkHeading);
    const char* heads[Cols] = {"Psz", "Y", "X", "M", "Psz", "Y", "X", "M", "dY", "dX", "dM", "d2D", "d3D"};
    for (int32_t c = 0; c < Cols; ++c) SetReportCell(table, row, c, heads[c], caCenter, true);

    for (const TCsPair& p : result.Pairs) {
        row = AddReportRow(table, rkData);
        PointCells(table, row, 0, p.Meas);
        PointCells(table, row, 4, p.Ctrl);
        for (int32_t k = 0; k < 5; ++k) {
            double v = 0;
            // A difference that is not available for the pair leaves its cell empty.
            if (CsPairValue(p, k, v)) SetReportCell(table, row, 8 + k, Diff(v), caRight, false);
        }
    }

    const char* labels[3] = {"Átlag: ∑d/n ", "Középhiba: √(∑d²/n)", "Egy mérés középhibája: √(∑d²/2n)"};
    TCsStats stats[5];
    for (int32_t k = 0; k < 5; ++k) CsStatistics(stats[k], result.Pairs, k);
    for (int32_t s = 0; s < 3; ++s) {
        row = AddReportRow(table, rkData);
        SetReportCell(table, row, 0, labels[s], caRight, true, "", 8);
        for (int32_t k = 0; k < 5; ++k) {
            // With no values behind it, a statistic is left blank instead of being shown as zero.
            if (stats[k].Count == 0) continue;
            const double v = s == 0 ? stats[k].Mean : (s == 1 ? stats[k].Rms : stats[k].Rms1);
            SetReportCell(table, row, 8 + k, Diff(v), caRight, true);
        }
    }

    row = AddReportRow(table, rkData);
    // The cast matches the %d in the format, because size() returns a wider unsigned type.
    SetReportCell(table, row, 0,
                  Printf("Párok száma: %d (első mérés: %d, ellenőrző mérés: %d pont)",
                         static_cast<int>(result.Pairs.size()), result.FirstCount, result.CtrlCount),
                  caLeft, false, "", Cols);
    if (!result.Unpaired.empty()) {
        std::string list;
        for (const TMapPoint* p : result.Unpaired) list += (list.empty() ? "" : ", ") + p->No;
        row = AddReportRow(table, rkData);
        SetReportCell(table, row, 0, "Pár nélküli ellenőrző pontok: " + list, caLeft, false, "", Cols);
    }
    return t;
}
