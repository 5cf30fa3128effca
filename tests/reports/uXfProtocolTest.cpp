/*
 * Builds the report table of a planar transformation three times and checks it row by row.
 * FitTransformation fills params and stats from the point pairs, and BuildTransformProtocol turns
 * them into a TReportTable. The first table follows a failed fit, the second a good one, and the
 * third has no pairs, so that it can be held against the lines TransformationReport gives for the
 * same values.
 */
#include "reports/uXfProtocol.h"

#include "model/uClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A column past the end of a row gives "?", so a cell that isn't there can't pass for an empty
// one. The row isn't checked, so assert the row count first.
std::string Cell(const TReportTable& t, size_t row, size_t col) {
    return col < t.Rows[row].Cells.size() ? std::string(t.Rows[row].Cells[col].Text) : "?";
}

TEST(XfProtocol, RowsOfTheReportAndThePairs) {
    const TPinnedClock clock({2026, 12, 28, 6, 5, 0, 0});
    TXfPairs pairs(2);
    pairs[0] = {true, "1", "11", 0, 0, 10, 0};
    pairs[1] = {false, "2", "", 100, 0, 110, 1};
    TXfDef def;
    InitXfDef(def);
    TXfParams params;
    TXfStats stats;
    std::string message;
    ASSERT_FALSE(FitTransformation(pairs, def, params, stats, message)); // one enabled pair

    // Invalid parameters: the method line only, and pair rows without residuals.
    auto table = BuildTransformProtocol(params, stats, pairs, "térkép", "");
    EXPECT_EQ(table->Title, "Transzformáció");
    EXPECT_EQ(table->ColCount, 10);
    EXPECT_EQ(table->BorderMode, 0);
    // Title, then three lines (made, source, method), a spacer, two heading rows and two pairs: 9
    // rows, the pairs at 7 and 8. The empty target name adds no row.
    ASSERT_EQ(table->Rows.size(), 1u + 3u + 1u + 2u + 2u);
    EXPECT_EQ(Cell(*table, 0, 0), "Síkbeli transzformáció jegyzőkönyve");
    EXPECT_EQ(table->Rows[0].Cells[0].Span, 10);
    EXPECT_EQ(Cell(*table, 1, 0), "Készült");
    EXPECT_EQ(Cell(*table, 1, 4), "2026.12.28. 06:05");
    EXPECT_EQ(Cell(*table, 2, 0), "Forrás");
    EXPECT_EQ(Cell(*table, 2, 4), "térkép");
    EXPECT_EQ(Cell(*table, 3, 0), "Módszer");
    EXPECT_EQ(table->Rows[4].Kind, rkSpacer);
    EXPECT_EQ(Cell(*table, 5, 7), "Maradék hiba (m)");
    EXPECT_EQ(Cell(*table, 6, 9), "v");
    EXPECT_EQ(Cell(*table, 7, 0), "igen");
    EXPECT_EQ(Cell(*table, 8, 0), "nem");
    EXPECT_EQ(Cell(*table, 8, 2), "100.000");
    EXPECT_EQ(Cell(*table, 8, 9), "");

    // Valid parameters: residuals for every pair, disabled ones too; no pairs end after the lines.
    pairs[1].On = true;
    ASSERT_TRUE(FitTransformation(pairs, def, params, stats, message));
    table = BuildTransformProtocol(params, stats, pairs, "", "cél");
    EXPECT_EQ(Cell(*table, 2, 0), "Cél");
    EXPECT_EQ(Cell(*table, table->Rows.size() - 1, 9), "0.000");
    table = BuildTransformProtocol(params, stats, {}, "", "");
    TXfLines lines;
    TransformationReport(lines, params, stats);
    // With both names empty only the title and the date row stand before the lines; the spacer and
    // the pair headings are gone too.
    EXPECT_EQ(table->Rows.size(), 2u + lines.size());
    EXPECT_EQ(Cell(*table, table->Rows.size() - 1, 0), lines.back().Label);
}

} // namespace
