/*
 * Builds a small control survey result by hand and checks the table that BuildCsReport makes from
 * it. Two pairs, one with heights and one without, and an unpaired control point go in; cell
 * texts, spans and the bold flag are then read back by row and column index. Any row added or
 * moved in the report therefore shifts the indexes used here.
 */
#include "reports/uCsReport.h"

#include "model/uModel.h"

#include <gtest/gtest.h>

namespace {

void Set(TMapPoint& p, const std::string& no, double x, double y) {
    p.No = no;
    p.X = x;
    p.Y = y;
}

} // namespace

TEST(CsReport, RowsStatisticsAndUnpairedList) {
    TMapPoint m1, c1, m2, c2, lone;
    Set(m1, "13", 100, 200);
    Set(c1, "54", 100.0302, 199.96);
    Set(m2, "14", 300, 400);
    Set(c2, "55", 300.0001, 400);
    Set(lone, "56", 0, 0);
    m1.HasZ = c1.HasZ = true;
    m1.Z = 10;
    c1.Z = 10.05;
    TCsResult r;
    r.Pairs.push_back({&m1, &c1, 0.0302, -0.04, 0.05, 0.0501, 0.0708, true});
    // The differences are control minus first, so c1.Y - m1.Y = 199.96 - 200 = -0.04. Here the
    // last flag is false: neither point has a height, and the zero height difference must not be
    // printed.
    r.Pairs.push_back({&m2, &c2, -0.0001, 0, 0, 0.0001, 0, false});
    r.Unpaired = {&lone};
    r.FirstCount = 2;
    r.CtrlCount = 3;
    auto t = BuildCsReport(r);
    ASSERT_EQ(t->Title, "Ellenőrző mérés");
    ASSERT_EQ(t->ColCount, 13);
    // Two heading rows, one row per pair, three statistics rows and two closing text rows give 9.
    ASSERT_EQ(t->Rows.size(), 2u + 2 + 3 + 2);
    EXPECT_EQ(t->Rows[0].Cells[8].Text, "Eltérések (m)");
    EXPECT_EQ(t->Rows[0].Cells[8].Span, 5);
    const auto& row1 = t->Rows[2].Cells;
    EXPECT_EQ(row1[0].Text, "13");
    EXPECT_EQ(row1[4].Text, "54");
    EXPECT_EQ(row1[8].Text, "0.030");
    EXPECT_EQ(row1[9].Text, "-0.040");
    EXPECT_EQ(row1[10].Text, "0.050");
    const auto& row2 = t->Rows[3].Cells;
    EXPECT_EQ(row2[8].Text, "0.000"); // no "-0.000"
    EXPECT_EQ(row2[3].Text, "");      // no height
    EXPECT_EQ(row2[10].Text, "");
    EXPECT_EQ(row2[12].Text, "");
    // dM statistics count only the pair with heights.
    EXPECT_EQ(t->Rows[4].Cells[0].Text, "Átlag: ∑d/n ");
    // 0.05 / 1; dividing by both pairs would print 0.025.
    EXPECT_EQ(t->Rows[4].Cells[10].Text, "0.050");
    EXPECT_TRUE(t->Rows[4].Cells[10].Bold);
    EXPECT_EQ(t->Rows[7].Cells[0].Text, "Párok száma: 2 (első mérés: 2, ellenőrző mérés: 3 pont)");
    EXPECT_EQ(t->Rows[8].Cells[0].Text, "Pár nélküli ellenőrző pontok: 56");
    EXPECT_EQ(t->Rows[8].Cells[0].Span, 13);
}
