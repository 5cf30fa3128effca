/*
 * Lays out a transformation record as a ten-column table: a title, label and value rows, then one
 * row per point pair. The label rows come from the caller's texts and from TransformationReport,
 * so the parameter wording is decided there. Without pairs the table ends after the label rows.
 */
#include "reports/uXfProtocol.h"

#include "model/uClock.h"
#include "platform/uAppSettings.h"

std::unique_ptr<TReportTable> BuildTransformProtocol(const TXfParams& params, const TXfStats& stats,
                                                     const TXfPairs& pairs, const std::string& sourceText,
                                                     const std::string& targetText) {
    auto table = std::make_unique<TReportTable>(10, 0);
    TReportTable& t = *table;
    t.Title = "Transzformáció";
    int32_t r = AddReportRow(t, rkHeading);
    SetReportCell(t, r, 0, "Síkbeli transzformáció jegyzőkönyve", caCenter, true, "", 10);
    // Splits the ten columns 4 + 6: the label spans 0 to 3 and the value 4 to 9. Both spans must
    // still add up to the width if the column count changes.
    auto info = [&t](const std::string& label, const std::string& value) {
        const int32_t row = AddReportRow(t, rkData);
        SetReportCell(t, row, 0, label, caLeft, false, "", 4);
        SetReportCell(t, row, 4, value, caLeft, false, "", 6);
    };
    info("Készült", FormatDateTime("yyyy.mm.dd. hh:nn", NowLocal()));
    if (!sourceText.empty()) info("Forrás", sourceText);
    if (!targetText.empty()) info("Cél", targetText);
    TXfLines lines;
    TransformationReport(lines, params, stats);
    for (const TXfLine& l : lines) info(l.Label, l.Value);
    if (pairs.empty()) return table;

    AddReportRow(t, rkSpacer);
    r = AddReportRow(t, rkHeading);
    // The group headings span 1 + 3 + 3 + 3 columns, so they start at 0, 1, 4 and 7 and must stay
    // above the matching titles in the next row.
    SetReportCell(t, r, 0, "", caCenter, true);
    SetReportCell(t, r, 1, "Forrás", caCenter, true, "", 3);
    SetReportCell(t, r, 4, "Cél", caCenter, true, "", 3);
    SetReportCell(t, r, 7, "Maradék hiba (m)", caCenter, true, "", 3);
    r = AddReportRow(t, rkHeading);
    const char* const titles[] = {"Be", "Psz", "Y", "X", "Psz", "Y", "X", "vY", "vX", "v"};
    for (int32_t c = 0; c < 10; ++c) SetReportCell(t, r, c, titles[c], caCenter, true);
    for (const TXfPair& p : pairs) {
        r = AddReportRow(t, rkData);
        SetReportCell(t, r, 0, p.On ? "igen" : "nem", caCenter, false);
        SetReportCell(t, r, 1, p.SrcNo, caLeft, false);
        SetReportCell(t, r, 2, FormatDecimal(p.SrcY), caRight, false);
        SetReportCell(t, r, 3, FormatDecimal(p.SrcX), caRight, false);
        SetReportCell(t, r, 4, p.TgtNo, caLeft, false);
        SetReportCell(t, r, 5, FormatDecimal(p.TgtY), caRight, false);
        SetReportCell(t, r, 6, FormatDecimal(p.TgtX), caRight, false);
        // Residuals mean nothing without a valid transformation, so columns 7 to 9 stay unset
        // while the coordinates are still listed.
        if (!params.Valid) continue;
        SetReportCell(t, r, 7, FormatDecimal(p.VY), caRight, false);
        SetReportCell(t, r, 8, FormatDecimal(p.VX), caRight, false);
        SetReportCell(t, r, 9, FormatDecimal(p.V), caRight, false);
    }
    return table;
}
