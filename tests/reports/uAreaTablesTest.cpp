/*
 * Turns hand-filled area reports into report tables and checks their column plan, row order, sums
 * and number texts. No map is involved: a helper makes the parcels, the tests set the report's
 * options, and cells are then read by row and column. The expected row numbers depend on which
 * heading rows are present, so a change in the headings shifts the positions below them.
 */
#include "reports/uAreaTables.h"

#include <gtest/gtest.h>

namespace {

TAreaParcel Parcel(const std::string& hrsz, int32_t legal, int32_t rounded, int lines,
                   const std::string& location = "belterület") {
    TAreaParcel p;
    p.Hrsz = hrsz;
    p.Location = location;
    p.LegalArea = legal;
    p.RoundedArea = rounded;
    p.AkTotal = 1.5;
    p.AkComputed = true;
    p.LandUses = "szántó";
    p.RightsText = "I. jog";
    for (int i = 0; i < lines; ++i) {
        TAreaLine l;
        l.Kind = i == 0 ? 0 : 2;
        l.Hrsz = i == 0 ? hrsz : "";
        l.LandUse = "szántó";
        l.QualityClass = i == 0 ? "" : std::to_string(i);
        l.LegalArea = legal;
        l.RoundedArea = rounded;
        l.AkText = "1.50";
        l.Rights = i == 0 ? "I. jog" : "";
        p.Lines.push_back(l);
    }
    return p;
}

// A position past the end gives a marker text, so a missing cell fails the comparison without a
// read outside the table. Positions must not be negative.
std::string Text(const TReportTable& t, int32_t row, int32_t col) {
    if (row >= int32_t(t.Rows.size()) || col >= int32_t(t.Rows[size_t(row)].Cells.size())) return "<none>";
    return std::string(t.Rows[size_t(row)].Cells[size_t(col)].Text);
}

int32_t Span(const TReportTable& t, int32_t row, int32_t col) {
    return t.Rows[size_t(row)].Cells[size_t(col)].Span;
}

} // namespace

// A side has 6 columns. On the after side the final layout adds 2, and rights and note add 1 each,
// so both sides in full make 6 + 6 + 2 + 1 + 1 = 16. The after title spans its side except the
// note, 9 of 10.
TEST(AreaTables, ColumnPlanFollowsSidesFinalRightsAndNote) {
    const struct {
        int32_t States;
        bool Baseline, Final, Rights, Note;
        int32_t Cols, AfterSpan;
    } cases[] = {
        {1, false, false, false, false, 6, 6},
        {1, false, false, true, true, 8, 7},
        {2, true, true, true, true, 16, 9},
        {2, false, false, true, false, 7, 7}, // no baseline: the after side alone
        {0, true, true, true, true, 6, 0},    // the before side never takes the final layout
    };
    for (const auto& c : cases) {
        TAreaReport r;
        r.States = c.States;
        r.HasBaseline = c.Baseline;
        r.Final = c.Final;
        r.ShowRights = c.Rights;
        r.ShowNote = c.Note;
        const auto t = BuildAreaTable(r);
        EXPECT_EQ(t->ColCount, c.Cols) << c.States << c.Final << c.Rights << c.Note;
        EXPECT_EQ(t->Title, c.Final ? "Végleges területszámítás" : "Területkimutatás");
        // The after side starts at 6 only when the before side is drawn as well, which takes both
        // states and a baseline.
        const int32_t afterStart = c.States == 2 && c.Baseline ? 6 : 0;
        if (c.AfterSpan > 0) {
            EXPECT_EQ(Text(*t, 0, afterStart), "Változás utáni állapot");
            EXPECT_EQ(Span(*t, 0, afterStart), c.AfterSpan);
        } else {
            EXPECT_EQ(Text(*t, 1, 4), "Terület");
        }
        // No common location: title, column titles, sub-titles, numbers, totals.
        ASSERT_EQ(t->Rows.size(), 5u);
        for (int32_t col = 0; col < c.Cols; ++col) EXPECT_EQ(Text(*t, 3, col), std::to_string(col + 1));
    }
}

TEST(AreaTables, FinalSidesRowsPairedLocationsAndTheCollector) {
    TAreaReport r;
    r.States = 2;
    r.HasBaseline = true;
    r.Final = true;
    r.Scope = 0;
    r.Before = {Parcel("1", 1000, 1000, 3)};
    r.After = {Parcel("2", 600, 590, 2), Parcel("03", 425, 430, 3, "külterület")};
    r.After[1].AkIncomplete = true;
    const auto t = BuildAreaTable(r);
    ASSERT_EQ(t->ColCount, 16);
    // The before side's parcels share a location: its row comes second, empty on the mixed side.
    EXPECT_EQ(Text(*t, 1, 0), "belterület");
    EXPECT_EQ(Text(*t, 1, 6), "");
    EXPECT_EQ(Text(*t, 2, 6), "Hrsz");
    EXPECT_EQ(Text(*t, 2, 10), "Előzetes terület");
    EXPECT_EQ(Text(*t, 2, 11), "Javítás");
    EXPECT_EQ(Text(*t, 2, 12), "Végleges terület");
    EXPECT_EQ(Text(*t, 2, 13), "AK");
    EXPECT_EQ(Text(*t, 2, 14), "Szolgalmi és egyéb jogok");
    EXPECT_EQ(Text(*t, 2, 15), "Megjegyzés");
    EXPECT_EQ(Text(*t, 3, 11), "ha.m²");
    EXPECT_EQ(Text(*t, 4, 15), "16");
    // The after side mixes two locations: headings at each change; 3 before lines beside 7 after.
    const int32_t first = 5;
    EXPECT_EQ(Text(*t, first, 0), "1");
    EXPECT_EQ(Text(*t, first, 4), "0.1000");
    EXPECT_EQ(Text(*t, first, 6), "belterület");
    EXPECT_EQ(Span(*t, first, 6), 8);
    EXPECT_EQ(Text(*t, first + 1, 6), "2");
    EXPECT_EQ(Text(*t, first + 1, 10), "0.0590");
    // The correction is the legal area less the rounded one: 600 - 590 = 10 m², or 0.0010 ha. For
    // 03 below it is 425 - 430 = -5 m².
    EXPECT_EQ(Text(*t, first + 1, 11), "0.0010");
    EXPECT_EQ(Text(*t, first + 1, 12), "0.0600");
    EXPECT_EQ(Text(*t, first + 1, 14), "I. jog");
    EXPECT_EQ(Text(*t, first + 3, 6), "külterület");
    EXPECT_EQ(Text(*t, first + 3, 0), "");
    EXPECT_EQ(Text(*t, first + 4, 11), "-0.0005");
    // Collector: 1000 - 1025 = -25 m² lowers the after totals to the before ones.
    const int32_t collector = first + 7;
    ASSERT_EQ(int32_t(t->Rows.size()), collector + 2);
    EXPECT_EQ(Text(*t, collector, 6), "Községi gyűjtő");
    EXPECT_EQ(Text(*t, collector, 10), "-0.0025");
    EXPECT_EQ(Text(*t, collector, 11), "0.0000");
    EXPECT_EQ(Text(*t, collector, 12), "-0.0025");
    EXPECT_EQ(Text(*t, collector, 13), "-");
    const int32_t total = collector + 1;
    EXPECT_EQ(Text(*t, total, 0), "Összesen:");
    EXPECT_EQ(Text(*t, total, 4), "0.1000");
    EXPECT_EQ(Text(*t, total, 5), "1.50");
    // The preliminary total is 590 + 430 - 25 = 995 m²; the final one is 600 + 425 - 25 = 1000 m²,
    // equal to the before side.
    EXPECT_EQ(Text(*t, total, 10), "0.0995");
    EXPECT_EQ(Text(*t, total, 12), "0.1000");
    EXPECT_EQ(Text(*t, total, 13), "-") << "an incomplete parcel hides the AK total";

    // With this detail a parcel takes one row however many lines it has, so 2 and 03 sit in rows 5
    // and 6. Leaving the final layout removes two columns, which moves the rights from 14 to 12.
    r.Detail = 1;
    r.Final = false;
    r.After[1].Location = "belterület";
    const auto simple = BuildAreaTable(r);
    EXPECT_EQ(Text(*simple, 0, 6), "Változás utáni állapot");
    EXPECT_EQ(Text(*simple, 1, 0), "belterület") << "a common-location row";
    EXPECT_EQ(Text(*simple, 5, 6), "2");
    EXPECT_EQ(Text(*simple, 6, 6), "03");
    EXPECT_EQ(Text(*simple, 6, 8), "szántó");
    EXPECT_EQ(Text(*simple, 6, 12), "I. jog");
}

TEST(AreaTables, BuiltUpRatioAndRights) {
    EXPECT_EQ(HectareText(12345), "1.2345");
    EXPECT_EQ(HectareText(75), "0.0075");
    EXPECT_EQ(HectareText(-12), "-0.0012");
    EXPECT_EQ(BuiltPercentText(125, 1000), "12,5%");
    // A plot area of zero gives an empty text, as no ratio exists for it.
    EXPECT_EQ(BuiltPercentText(10, 0), "");
    TAreaReport r;
    r.States = 1;
    r.After = {Parcel("2", 1000, 1000, 1), Parcel("3", 0, 0, 1)};
    r.After[0].BuildingArea = 125;
    // The object id decides the last column: 0 shows as entered by hand, 7 as taken from the map.
    // An area of 0 shows as blank.
    r.Rights = {{0, 0, "2", "II.", "vezetékjog", "Áram Zrt.", 0},
                {7, -1, "2", "I.", "szolgalmi jog", "", 40}};
    const auto built = BuildBuiltTable(r);
    ASSERT_EQ(built->ColCount, 4);
    EXPECT_EQ(Text(*built, 3, 3), "12,5%");
    EXPECT_EQ(Text(*built, 4, 3), "");
    EXPECT_EQ(Text(*built, 5, 0), "Összesen");
    EXPECT_EQ(Text(*built, 5, 1), "1000");
    EXPECT_EQ(Text(*built, 5, 3), "12,5%");
    const auto rights = BuildRightsTable(r);
    ASSERT_EQ(rights->Rows.size(), 3u);
    EXPECT_EQ(Text(*rights, 1, 3), "");
    EXPECT_EQ(Text(*rights, 1, 5), "kézi");
    EXPECT_EQ(Text(*rights, 2, 3), "40");
    EXPECT_EQ(Text(*rights, 2, 5), "térkép");
}
