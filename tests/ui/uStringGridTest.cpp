// The grid's rows brought to new ones by row operations: the view keeps the current row and the
// selection on their rows through removals, insertions, rewrites and a new order, and many
// scattered changes end in one reset.
#include "ui/uStringGrid.h"

#include "support/TestQtApp.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads column 0 alone, which identifies a row because these grids have a single column.
std::vector<std::string> Texts(const TStringGridModel& m) {
    std::vector<std::string> r;
    for (int row = 0; row < m.RowCount(); ++row) r.push_back(m.Cell(row, 0));
    return r;
}

// Returns the text of the selected rows instead of their numbers, so a selection that stayed on a
// number while its row moved away shows up as a wrong letter.
std::vector<std::string> Selected(const TStringGridView& v) {
    std::vector<std::string> r;
    for (int row : v.SelectedDataRows()) r.push_back(v.Model()->Cell(row, 0));
    return r;
}

// Kept old rows by letter (A is row 0), new rows in lower case.
std::vector<TGridRowPlan> Plan(const std::string& rows, const std::string& rewritten = "") {
    std::vector<TGridRowPlan> plan;
    for (char c : rows) {
        TGridRowPlan p;
        if (c >= 'A' && c <= 'Z') {
            // The letter's distance from A is the old row number: 'C' gives 2.
            p.Old = c - 'A';
            // A kept row carries cells only when it is rewritten. With "CE" as the second
            // argument, C keeps Old 2 and gets the text "C'".
            if (rewritten.find(c) != std::string::npos) {
                p.HasCells = true;
                p.Cells = {std::string(1, c) + "'"};
            }
        } else {
            // Old stays at its default here, so the row has no predecessor and must bring its own
            // cells.
            p.HasCells = true;
            p.Cells = {std::string(1, c)};
        }
        plan.push_back(p);
    }
    return plan;
}

TEST(StringGridRearrange, RowsFollowWithTheCurrentRowAndTheSelection) {
    EnsureTestApplication();
    struct Case {
        const char* Name;
        const char* Plan;
        const char* Rewritten;
        std::vector<std::string> Rows;
        std::vector<std::string> Selection; // B and E selected before, C current
        const char* Current;
    };
    // In "AxCEFy" the letters B and D are missing, so those rows go; B takes its selection with it
    // and only E stays selected.
    const Case cases[] = {
        {"gone and new in place", "AxCEFy", "", {"A", "x", "C", "E", "F", "y"}, {"E"}, "C"},
        {"rewritten in place", "ABCDEF", "CE", {"A", "B", "C'", "D", "E'", "F"}, {"B", "E'"}, "C'"},
        {"a new order", "FAzBCDE", "C", {"F", "A", "z", "B", "C'", "D", "E"}, {"B", "E"}, "C'"},
        {"all gone", "", "", {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TStringGridView view;
        TStringGridModel& m = *view.Model();
        std::vector<TGridCells> rows;
        for (char letter = 'A'; letter <= 'F'; ++letter) rows.push_back({std::string(1, letter)});
        m.Reset({"betű"}, rows);
        view.SetCurrentDataRow(2);
        auto* sm = view.selectionModel();
        // ClearAndSelect discards whatever selection moving the current row made, so C is current
        // but not selected; the second call then adds E to B.
        sm->select(m.index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        sm->select(m.index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Set up after the filling Reset, so that one is not counted and zero means Rearrange
        // worked by row operations alone.
        QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
        m.Rearrange(Plan(c.Plan, c.Rewritten));
        EXPECT_EQ(Texts(m), c.Rows);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(Selected(view), c.Selection);
        // With no rows left there is no current row; the check for a negative number keeps Cell
        // from being asked for it.
        EXPECT_EQ(view.CurrentDataRow() >= 0 ? m.Cell(view.CurrentDataRow(), 0) : "", c.Current);
    }
}

TEST(StringGridRearrange, ManyScatteredChangesEndInOneReset) {
    EnsureTestApplication();
    TStringGridModel m;
    std::vector<TGridCells> rows;
    std::vector<TGridRowPlan> plan;
    std::vector<std::string> expected;
    // Rows 0 and 3 go, 1 and 2 stay, and "új 1" comes in between them. Over 400 rows that is 134
    // removals and 133 insertions, none next to another of its kind.
    for (int i = 0; i < 400; ++i) {
        rows.push_back({std::to_string(i)});
        if (i % 3 == 0) continue; // every third row goes
        plan.push_back({i, false, {}});
        expected.push_back(std::to_string(i));
        if (i % 3 == 1) {
            plan.push_back({-1, true, {"új " + std::to_string(i)}});
            expected.push_back("új " + std::to_string(i));
        }
    }
    m.Reset({"sor"}, rows);
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
    m.Rearrange(plan);
    // Exactly one: the changes must not be announced row by row, nor the model reset more than
    // once.
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(Texts(m), expected);
}

} // namespace
