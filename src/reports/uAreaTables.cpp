/*
 * Turns a built area statement into tables of text cells. PlanOf first fixes which columns each
 * side takes, and the cell helpers place their texts relative to a side's first column, so the
 * offsets used for titles, lines and totals have to change together. FlattenLines gives each side
 * a flat list of lines, and the area table pairs the two lists by position, not by parcel. The
 * report is only read here and must already be filled by BuildAreaReport.
 */
#include "reports/uAreaTables.h"

#include "model/uText.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Where a side stands: its first column and whether it is the eight-column final layout.
struct TSide {
    // -1 means the side is not shown; the columns derived from it are usable only from 0 up.
    int32_t Start = -1;
    bool Final = false;
    int32_t Width() const { return Final ? 8 : 6; }
    int32_t AkCol() const { return Start + Width() - 1; }
};

// Column plan of the statement table. A column of -1 is absent, and callers test for that before
// writing to it. The default of 6 columns fits the before side standing alone, which never has the
// final layout.
struct TPlan {
    TSide Before, After;
    int32_t RightsCol = -1, NoteCol = -1, Cols = 6;
};

// Columns are handed out from left to right, so the rights and note columns follow the after side
// and exist only with it. With both sides, the final layout, rights and note, the after side
// starts at 6 and takes 8, rights get 14, the note 15, and the table has 16 columns.
TPlan PlanOf(const TAreaReport& r) {
    TPlan p;
    if (r.BeforeShown()) p.Before.Start = 0;
    if (r.AfterShown()) {
        p.After.Start = r.BeforeShown() ? 6 : 0;
        p.After.Final = r.Final;
        int32_t next = p.After.Start + p.After.Width();
        if (r.ShowRights) p.RightsCol = next++;
        if (r.ShowNote) p.NoteCol = next++;
        p.Cols = next;
    }
    return p;
}

void Cell(TReportTable& t, int32_t row, int32_t col, const std::string& text, TCellAlign align, bool bold,
          int32_t span = 1) {
    SetReportCell(t, row, col, text, align, bold, "", span);
}

std::string Ak2(double v) {
    return FormatFixedInv(v, 2);
}

// The area columns of a side: legal area alone, or technical, correction and legal on a final side.
void AreaCells(TReportTable& t, int32_t row, const TSide& s, int64_t technical, int64_t legal, bool bold) {
    // The correction is legal minus technical and can be negative: technical 1250 and legal 1234
    // print as 0.1250, -0.0016 and 0.1234.
    if (s.Final) {
        Cell(t, row, s.Start + 4, HectareText(technical), caRight, bold);
        Cell(t, row, s.Start + 5, HectareText(legal - technical), caRight, bold);
        Cell(t, row, s.Start + 6, HectareText(legal), caRight, bold);
    } else {
        Cell(t, row, s.Start + 4, HectareText(legal), caRight, bold);
    }
}

void LineCells(TReportTable& t, int32_t row, const TSide& s, const TAreaLine& l) {
    // A location heading carries its text in LandUse and spans the whole side; the return keeps
    // the ordinary cells from being written into that span.
    if (l.Kind == 3) {
        Cell(t, row, s.Start, l.LandUse, caCenter, true, s.Width());
        return;
    }
    const bool main = l.Kind == 0;
    Cell(t, row, s.Start, l.Hrsz, caCenter, main);
    Cell(t, row, s.Start + 1, l.Sub, caCenter, false);
    Cell(t, row, s.Start + 2, l.LandUse, caCenter, false);
    Cell(t, row, s.Start + 3, l.QualityClass, caCenter, false);
    AreaCells(t, row, s, l.RoundedArea, l.LegalArea, main);
    Cell(t, row, s.AkCol(), l.AkText, caRight, false);
}

// Sums in 64 bits, as the parcels' 32-bit areas can add up to more than 32 bits hold. The
// collector goes into the technical and the legal sum alike, so the correction between them does
// not change.
void TotalCells(TReportTable& t, int32_t row, const TSide& s, const TAreaParcelArray& parcels,
                int64_t collector) {
    int64_t technical = 0, legal = 0;
    double ak = 0;
    bool computed = false, incomplete = false;
    for (const TAreaParcel& p : parcels) {
        technical += p.RoundedArea;
        legal += p.LegalArea;
        ak += p.AkTotal;
        computed = computed || p.AkComputed;
        incomplete = incomplete || p.AkIncomplete;
    }
    Cell(t, row, s.Start, "Összesen:", caLeft, true, 4);
    AreaCells(t, row, s, technical + collector, legal + collector, true);
    // One missing AK on the side turns the total into "-", since a partial sum would look like a
    // full one. A side without any computed AK, an empty one included, also gets "-" and not zero.
    Cell(t, row, s.AkCol(), computed && !incomplete ? Ak2(ak) : "-", caRight, true);
}

// The subparcel title covers the three columns that SideSubTitles names one by one in the row
// below.
void SideTitles(TReportTable& t, int32_t row, const TSide& s) {
    Cell(t, row, s.Start, "Hrsz", caCenter, true);
    Cell(t, row, s.Start + 1, "Alrészlet", caCenter, true, 3);
    if (s.Final) {
        Cell(t, row, s.Start + 4, "Előzetes terület", caCenter, true);
        Cell(t, row, s.Start + 5, "Javítás", caCenter, true);
        Cell(t, row, s.Start + 6, "Végleges terület", caCenter, true);
    } else {
        Cell(t, row, s.Start + 4, "Terület", caCenter, true);
    }
    Cell(t, row, s.AkCol(), "AK", caCenter, true);
}

void SideSubTitles(TReportTable& t, int32_t row, const TSide& s) {
    Cell(t, row, s.Start + 1, "jel", caCenter, true);
    Cell(t, row, s.Start + 2, "műv. ág", caCenter, true);
    Cell(t, row, s.Start + 3, "min. o.", caCenter, true);
    Cell(t, row, s.Start + 4, "ha.m²", caCenter, true);
    if (s.Final) {
        Cell(t, row, s.Start + 5, "ha.m²", caCenter, true);
        Cell(t, row, s.Start + 6, "ha.m²", caCenter, true);
    }
}

int64_t SumOf(const TAreaParcelArray& parcels, int32_t TAreaParcel::*field) {
    int64_t s = 0;
    for (const TAreaParcel& p : parcels) s += p.*field;
    return s;
}

} // namespace

std::string HectareText(int64_t m2) {
    // Adding 1 before negating keeps the lowest int64_t value from overflowing; the 1 is put back
    // in unsigned arithmetic. For -12 this gives 11 + 1 = 12.
    const uint64_t a = m2 < 0 ? uint64_t(-(m2 + 1)) + 1 : uint64_t(m2);
    std::string frac = std::to_string(a % 10000);
    // Without the padding to four digits, 10012 m² would read 1.12 instead of 1.0012.
    frac.insert(0, 4 - frac.size(), '0');
    return (m2 < 0 ? "-" : "") + std::to_string(a / 10000) + "." + frac;
}

std::string BuiltPercentText(int64_t building, int64_t area) {
    // This also keeps a zero divisor out of the ratio below.
    if (area <= 0) return {};
    std::string s = FormatFixedInv(double(building) / double(area) * 100, 1);
    std::replace(s.begin(), s.end(), '.', ',');
    return s + "%";
}

std::string CommonLocation(const TAreaParcelArray& parcels) {
    if (parcels.empty()) return {};
    for (const TAreaParcel& p : parcels)
        if (p.Location != parcels.front().Location) return {};
    return parcels.front().Location;
}

TAreaLineArray FlattenLines(const TAreaReport& report, const TAreaParcelArray& parcels, bool withRights) {
    TAreaLineArray out;
    bool mixed = false;
    for (const TAreaParcel& p : parcels) mixed = mixed || p.Location != parcels.front().Location;
    for (size_t i = 0; i < parcels.size(); ++i) {
        const TAreaParcel& p = parcels[i];
        // Headings appear only when the side has more than one location; a single shared one is
        // printed by BuildAreaTable in its own heading row. Each parcel is compared with the one
        // before it and nothing is regrouped, so locations A, A, B, A give three headings.
        if (mixed && (i == 0 || p.Location != parcels[i - 1].Location)) {
            TAreaLine h;
            h.Kind = 3;
            h.LandUse = p.Location;
            out.push_back(h);
        }
        if (report.Detail == 1) {
            TAreaLine l;
            l.Kind = 0;
            l.Hrsz = p.Hrsz;
            l.LandUse = p.LandUses;
            l.LegalArea = p.LegalArea;
            l.RoundedArea = p.RoundedArea;
            l.Ak = p.AkTotal;
            l.AkText = p.AkComputed ? Ak2(p.AkTotal) : "-";
            l.Rights = p.RightsText;
            out.push_back(l);
        } else {
            out.insert(out.end(), p.Lines.begin(), p.Lines.end());
        }
    }
    // The lines are copies, so clearing them leaves the report's rights texts in place.
    if (!withRights)
        for (TAreaLine& l : out) l.Rights.clear();
    return out;
}

std::unique_ptr<TReportTable> BuildAreaTable(const TAreaReport& report) {
    const TPlan p = PlanOf(report);
    auto t = std::make_unique<TReportTable>(p.Cols, 0);
    TReportTable& tab = *t;
    tab.Title = report.Final ? "Végleges területszámítás" : "Területkimutatás";
    const bool before = p.Before.Start >= 0, after = p.After.Start >= 0;

    int32_t row = AddReportRow(tab, rkHeading);
    if (before) Cell(tab, row, 0, "Változás előtti állapot", caCenter, true, 6);
    // The after title also covers the rights column when there is one, but not the note column.
    if (after)
        Cell(tab, row, p.After.Start, "Változás utáni állapot", caCenter, true,
             p.After.Width() + (p.RightsCol >= 0 ? 1 : 0));

    const std::string locBefore = before ? CommonLocation(report.Before) : "";
    const std::string locAfter = after ? CommonLocation(report.After) : "";
    // The row is left out when neither side has a location to show; when only one has, the other
    // side's cell is empty.
    if (!locBefore.empty() || !locAfter.empty()) {
        row = AddReportRow(tab, rkHeading);
        if (before) Cell(tab, row, 0, locBefore, caCenter, true, 6);
        if (after) Cell(tab, row, p.After.Start, locAfter, caCenter, true, p.After.Width());
    }

    row = AddReportRow(tab, rkHeading);
    if (before) SideTitles(tab, row, p.Before);
    if (after) SideTitles(tab, row, p.After);
    if (p.RightsCol >= 0) Cell(tab, row, p.RightsCol, "Szolgalmi és egyéb jogok", caCenter, true);
    if (p.NoteCol >= 0) Cell(tab, row, p.NoteCol, "Megjegyzés", caCenter, true);

    row = AddReportRow(tab, rkHeading);
    if (before) SideSubTitles(tab, row, p.Before);
    if (after) SideSubTitles(tab, row, p.After);

    row = AddReportRow(tab, rkHeading);
    for (int32_t c = 0; c < p.Cols; ++c) Cell(tab, row, c, std::to_string(c + 1), caCenter, true);

    const TAreaLineArray l1 = before ? FlattenLines(report, report.Before, false) : TAreaLineArray{};
    const TAreaLineArray l2 = after ? FlattenLines(report, report.After, true) : TAreaLineArray{};
    // Line j of both sides shares a row only by position. With 3 lines before and 5 after there
    // are 5 rows, and the before side writes nothing in the last two.
    for (size_t j = 0; j < std::max(l1.size(), l2.size()); ++j) {
        row = AddReportRow(tab, rkData);
        if (j < l1.size()) LineCells(tab, row, p.Before, l1[j]);
        if (j < l2.size()) {
            LineCells(tab, row, p.After, l2[j]);
            if (p.RightsCol >= 0) Cell(tab, row, p.RightsCol, l2[j].Rights, caLeft, false);
        }
    }

    // The collector is the area before minus the area after, so it stands on the after side and
    // brings that side's total up to the other: 1000 before and 950 after give 50. A negative
    // difference is printed too, as only zero is skipped.
    const int32_t collector = MunicipalCollector(report);
    if (collector != 0 && after) {
        row = AddReportRow(tab, rkData);
        Cell(tab, row, p.After.Start, "Községi gyűjtő", caLeft, false, 4);
        if (p.After.Final) {
            Cell(tab, row, p.After.Start + 4, HectareText(collector), caRight, false);
            Cell(tab, row, p.After.Start + 5, HectareText(0), caRight, false);
            Cell(tab, row, p.After.Start + 6, HectareText(collector), caRight, false);
        } else {
            Cell(tab, row, p.After.Start + 4, HectareText(collector), caRight, false);
        }
        Cell(tab, row, p.After.AkCol(), "-", caRight, false);
    }

    row = AddReportRow(tab, rkData);
    if (before) TotalCells(tab, row, p.Before, report.Before, 0);
    if (after) TotalCells(tab, row, p.After, report.After, collector);
    return t;
}

std::unique_ptr<TReportTable> BuildBuiltTable(const TAreaReport& report) {
    // States 0 shows the before side and any other value the after side, so at least one side is
    // present and a table of four columns is never left without one.
    const bool before = report.BeforeShown(), after = report.AfterShown();
    const int32_t bs = before ? 0 : -1, as = after ? (before ? 4 : 0) : -1;
    auto t = std::make_unique<TReportTable>(before && after ? 8 : 4, 0);
    TReportTable& tab = *t;
    tab.Title = "Beépítettség";
    // Pairs each side's first column with its parcels, so the loops below treat one or two sides
    // alike. The pointers refer to the report's own arrays.
    std::vector<std::pair<int32_t, const TAreaParcelArray*>> sides;
    if (before) sides.emplace_back(bs, &report.Before);
    if (after) sides.emplace_back(as, &report.After);

    int32_t row = AddReportRow(tab, rkHeading);
    if (before) Cell(tab, row, bs, "Változás előtti állapot", caCenter, true, 4);
    if (after) Cell(tab, row, as, "Változás utáni állapot", caCenter, true, 4);
    row = AddReportRow(tab, rkHeading);
    for (const auto& [c, ps] : sides) {
        Cell(tab, row, c, "Helyrajzi szám", caCenter, true);
        Cell(tab, row, c + 1, "Terület", caCenter, true);
        Cell(tab, row, c + 2, "Épületek", caCenter, true);
        Cell(tab, row, c + 3, "Beépítettség", caCenter, true);
    }
    row = AddReportRow(tab, rkHeading);
    for (const auto& [c, ps] : sides) {
        Cell(tab, row, c + 1, "m²", caCenter, true);
        Cell(tab, row, c + 2, "m²", caCenter, true);
        Cell(tab, row, c + 3, "%", caCenter, true);
    }
    size_t n = 0;
    for (const auto& [c, ps] : sides) n = std::max(n, ps->size());
    for (size_t j = 0; j < n; ++j) {
        row = AddReportRow(tab, rkData);
        for (const auto& [c, ps] : sides) {
            if (j >= ps->size()) continue;
            const TAreaParcel& p = (*ps)[j];
            Cell(tab, row, c, p.Hrsz, caCenter, false);
            Cell(tab, row, c + 1, std::to_string(p.LegalArea), caRight, false);
            Cell(tab, row, c + 2, std::to_string(p.BuildingArea), caRight, false);
            Cell(tab, row, c + 3, BuiltPercentText(p.BuildingArea, p.LegalArea), caRight, false);
        }
    }
    row = AddReportRow(tab, rkData);
    for (const auto& [c, ps] : sides) {
        // The total ratio comes from the summed areas, not from an average of the parcels' ratios:
        // 100 of 1000 and 100 of 200 make 200 of 1200, so "16,7%".
        const int64_t legal = SumOf(*ps, &TAreaParcel::LegalArea),
                      built = SumOf(*ps, &TAreaParcel::BuildingArea);
        Cell(tab, row, c, "Összesen", caCenter, true);
        Cell(tab, row, c + 1, std::to_string(legal), caRight, true);
        Cell(tab, row, c + 2, std::to_string(built), caRight, true);
        Cell(tab, row, c + 3, BuiltPercentText(built, legal), caRight, true);
    }
    return t;
}

std::unique_ptr<TReportTable> BuildRightsTable(const TAreaReport& report) {
    auto t = std::make_unique<TReportTable>(6, 0);
    TReportTable& tab = *t;
    tab.Title = "Jogok";
    int32_t row = AddReportRow(tab, rkHeading);
    // One title for each of the six columns created above; the loop and the cell numbers below
    // rely on that count.
    const char* titles[] = {"Hrsz", "Azonosító", "Megnevezés", "Terület (m²)", "Jogosult", "Forrás"};
    for (int32_t c = 0; c < 6; ++c) Cell(tab, row, c, titles[c], caCenter, true);
    for (const TAreaRight& r : report.Rights) {
        row = AddReportRow(tab, rkData);
        Cell(tab, row, 0, r.Hrsz, caCenter, false);
        Cell(tab, row, 1, r.Roman, caCenter, false);
        Cell(tab, row, 2, r.Name, caLeft, false);
        // An area of 0 means that none was given, so the cell is blank and shows no number.
        Cell(tab, row, 3, r.Area >= 1 ? std::to_string(r.Area) : "", caRight, false);
        Cell(tab, row, 4, r.Holder, caLeft, false);
        Cell(tab, row, 5, r.ObjId >= 1 ? "térkép" : "kézi", caCenter, false);
    }
    return t;
}
