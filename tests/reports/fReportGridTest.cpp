// The report grid reads its table as it draws: every cell as the table holds it, bold and aligned,
// spanning cells over their covered cells, spacer rows half high, columns as wide as their widest
// single cell in the grid's own font, and spans held only for the rows around those in sight.
#include "reports/fReportWindow.h"

#include "support/TestQtApp.h"
#include "support/TestWait.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The test framework runs SetUpTestSuite before it constructs a fixture, so the application exists
// by the time the member initialiser creates the widget. The grid has no parent and belongs to the
// unique_ptr; each test gets a new one.
struct ReportGridTest : ::testing::Test {
    static void SetUpTestSuite() { EnsureTestApplication(); }
    std::unique_ptr<TReportGrid> Grid{NewReportGrid(nullptr, "gridTest")};

    QVariant Look(int r, int c, int role) const { return Grid->model()->index(r, c).data(role); }
};

// Takes the font by value, so the caller's copy keeps its weight while bold and plain texts are
// measured from it in turn.
QFont Weighted(QFont f, bool bold) {
    f.setBold(bold);
    return f;
}

// Headings, a spanning title, numbers, a bold total with an export text, a spacer.
TReportTable Sample() {
    TReportTable t(4, 0);
    int32_t r = AddReportRow(t, rkData);
    // Right aligned and spanning 4 columns: the pair of properties that shows a spanning cell
    // being drawn from the left whatever its own alignment says.
    SetReportCell(t, r, 0, "1. Földrészlet, egy hosszú cím", caRight, true, "", 4);
    r = AddReportRow(t, rkHeading);
    const char* heads[] = {"Psz", "Y", "X", "Távolság"};
    for (int32_t c = 0; c < 4; ++c) SetReportCell(t, r, c, heads[c], caCenter, false);
    for (int32_t i = 0; i < 3; ++i) {
        r = AddReportRow(t, rkData);
        SetReportCell(t, r, 0, std::to_string(117 + i * 1000), caCenter, false);
        SetReportCell(t, r, 1, "650 1" + std::to_string(i) + "1,25", caRight, false);
        SetReportCell(t, r, 2, "230 000,5", caRight, false);
        // The middle row's last cell is empty but not covered, so it still counts as a cell start
        // with a font, an alignment and a span of 1.
        SetReportCell(t, r, 3, i == 1 ? "" : "11,111", caRight, false);
    }
    AddReportRow(t, rkSpacer);
    r = AddReportRow(t, rkData);
    // A span of 3 from column 0 covers columns 1 and 2. The text put into column 1 next stays in
    // the table but must not show in the grid.
    SetReportCell(t, r, 0, "Összesen", caLeft, true, "", 3);
    SetReportCell(t, r, 1, "takart", caLeft, false);
    // The export text differs from the shown one, so a grid that read the wrong field would give
    // 1234.56 instead of 1 234,56.
    SetReportCell(t, r, 3, "1 234,56", caRight, true, "1234.56");
    return t;
}

} // namespace

// Works out from the table itself what each cell should look like and compares the grid with it.
// The window is not shown here, so the spans and row heights have to be right straight after the
// fill.
TEST_F(ReportGridTest, ShowsEveryCellAsTheTableHoldsIt) {
    const TReportTable t = Sample();
    FillGridFromReport(Grid.get(), &t);
    ASSERT_EQ(Grid->rowCount(), ReportRowCount(t));
    ASSERT_EQ(Grid->columnCount(), 4);
    const QFont font = Grid->font();
    // 40 is the least width of a column. It grows to the widest text plus 16 where that is more,
    // so a column of short numbers may stay at 40.
    std::vector<int> widths(4, 40);
    for (int32_t r = 0; r < ReportRowCount(t); ++r) {
        const bool spacer = t.Rows[size_t(r)].Kind == rkSpacer;
        if (spacer)
            EXPECT_LT(Grid->rowHeight(r), Grid->verticalHeader()->defaultSectionSize()) << r;
        else
            EXPECT_EQ(Grid->rowHeight(r), Grid->verticalHeader()->defaultSectionSize()) << r;
        for (int32_t c = 0; c < 4; ++c) {
            const TReportCell cell = t.Rows[size_t(r)].Cells[size_t(c)];
            // Spacer rows and covered cells start nothing: their text must read as empty, and the
            // font, alignment and span checks are skipped for them.
            const bool start = !spacer && IsReportCellStart(t, r, c);
            EXPECT_EQ(Grid->CellText(r, c), start ? std::string(cell.Text) : std::string()) << r << " " << c;
            if (!start) continue;
            const bool bold = IsReportCellBold(t, r, c);
            EXPECT_EQ(Look(r, c, Qt::FontRole).value<QFont>().bold(), bold) << r << " " << c;
            const int align = Look(r, c, Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
            const TCellAlign drawn = cell.Span > 1 ? caLeft : cell.Align; // a title runs to the right
            EXPECT_EQ(align, drawn == caRight    ? Qt::AlignRight
                             : drawn == caCenter ? Qt::AlignHCenter
                                                 : Qt::AlignLeft);
            EXPECT_EQ(Grid->columnSpan(r, c), cell.Span) << r << " " << c;
            // Spanning texts are left out of the widths; otherwise the long title in row 0 would
            // stretch column 0 alone, although it has four columns to run over.
            if (cell.Span == 1)
                widths[size_t(c)] = std::max(
                    widths[size_t(c)],
                    QFontMetrics(Weighted(font, bold)).horizontalAdvance(QString::fromUtf8(cell.Text)) + 16);
        }
    }
    for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(Grid->columnWidth(c), widths[size_t(c)]) << c;
    EXPECT_TRUE(Grid->model()->headerData(0, Qt::Horizontal).toString().isEmpty()); // no title row

    // Without a table the grid falls back to a single empty cell, and a table without rows keeps
    // its columns over one empty row. The grid was full before, so this also shows that the old
    // content is gone.
    FillGridFromReport(Grid.get(), nullptr);
    EXPECT_EQ(Grid->rowCount(), 1);
    EXPECT_EQ(Grid->columnCount(), 1);
    EXPECT_EQ(Grid->CellText(0, 0), "");
    const TReportTable empty(3, 0);
    FillGridFromReport(Grid.get(), &empty);
    EXPECT_EQ(Grid->rowCount(), 1);
    EXPECT_EQ(Grid->columnCount(), 3);
    EXPECT_EQ(Grid->CellText(0, 2), "");
}

// Texts are measured once per form: those that differ in their digits alone only where the font
// gives them one width. Whatever the font, every width is the one the font measures.
TEST_F(ReportGridTest, TextWidthsAreTheFontsOwn) {
    // The samples aim at what breaks a width shared between texts of the same shape: 11 against
    // 77, letters before and after a digit where kerning may differ, a possible ligature in fi1,
    // characters of several bytes and a cut UTF-8 sequence. The literals with hex escapes are
    // split because a digit right after the escape would be read as part of it.
    const std::vector<std::string> texts = {"0",
                                            "1",
                                            "11",
                                            "1111",
                                            "77",
                                            "1 234 567,89",
                                            "-0,5",
                                            "650 123,45",
                                            "123/4",
                                            "0123",
                                            "G100123",
                                            "1.",
                                            "W1W",
                                            "1W",
                                            "T1",
                                            "1T",
                                            "Y7",
                                            "7Y",
                                            "V1",
                                            "1V",
                                            "f1",
                                            "fi1",
                                            "ő8",
                                            "Ő1",
                                            "12 345 m²",
                                            "1. Földrészlet",
                                            "Kerekített terület (m²)",
                                            "1\xC2\xA0"
                                            "234",
                                            "\xE2\x9C\x93"
                                            "12",
                                            "\xF0\x9F\x98\x80"
                                            "5",
                                            "\xC3"
                                            "1",
                                            "(2 db)",
                                            "Összesen: földrészlet (12 db)"};
    for (const char* family : {"", "DejaVu Sans", "Liberation Serif", "DejaVu Sans Mono", "Liberation Sans"})
        for (const bool bold : {false, true}) {
            QFont font = Grid->font();
            // An empty family keeps the grid's own font. A family that is not installed is
            // replaced by Qt, which does no harm, since both sides measure with the same font
            // object.
            if (*family) font.setFamily(family);
            font.setBold(bold);
            // A new set of widths for each family and weight, as kept widths hold for one font
            // only.
            TReportTextWidths widths(font);
            const QFontMetrics exact(font);
            for (int round = 0; round < 2; ++round) // measured, then from what was kept
                for (const std::string& s : texts)
                    EXPECT_EQ(widths.Width(s),
                              exact.horizontalAdvance(QString::fromUtf8(s.data(), qsizetype(s.size()))))
                        << family << " " << bold << " " << s;
        }
}

// A report of many rows holds the spans of the rows in sight; scrolled to its end, the end's spans
// are there and those of the top are given up.
TEST_F(ReportGridTest, SpansFollowTheRowsInSight) {
    TReportTable t(3, 0);
    // Makes 10,000 rows: even rows hold a title over all 3 columns, odd rows a number in column 2.
    // Row 0 therefore has a span of 3 and row 1 a span of 1.
    for (int32_t i = 0; i < 5000; ++i) {
        const int32_t r = AddReportRow(t, rkData);
        SetReportCell(t, r, 0, std::to_string(i + 1) + ". cím", caLeft, true, "", 3);
        SetReportCell(t, AddReportRow(t, rkData), 2, std::to_string(i), caRight, false);
    }
    FillGridFromReport(Grid.get(), &t);
    Grid->resize(400, 300);
    Grid->show();
    // Which rows are in sight depends on the laid-out viewport, so the spans are read after the
    // window is up.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Grid.get(), TestWaitMs));
    EXPECT_EQ(Grid->columnSpan(0, 0), 3);
    EXPECT_EQ(Grid->columnSpan(1, 0), 1);

    Grid->scrollToBottom();
    // repaint draws at once, while update would wait for the event loop; the spans are read on the
    // next lines.
    Grid->viewport()->repaint();
    // The very last row holds a number, so the last title is one above it: row 9998 of 10,000,
    // with the text of i = 4999.
    const int last = Grid->rowCount() - 2;
    EXPECT_EQ(Grid->columnSpan(last, 0), 3);
    EXPECT_EQ(Grid->CellText(last, 0), "5000. cím");
    EXPECT_EQ(Grid->columnSpan(0, 0), 1);

    Grid->scrollToTop();
    Grid->viewport()->repaint();
    EXPECT_EQ(Grid->columnSpan(0, 0), 3);
    EXPECT_EQ(Grid->columnSpan(last, 0), 1);
}
