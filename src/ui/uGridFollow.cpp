/*
 * Brings a grid's rows into line with the objects a window lists now, asking for cells only where
 * a row is new or its print differs. Each pass reads the keys left by the one before, so the model
 * and its TGridRowKeys must change together, row for row. FollowGridRows plans against the old
 * rows, then settles the order, and changes the model only at the end.
 */
#include "ui/uGridFollow.h"

#include "model/uDenseIdMap.h"

#include <algorithm>
#include <cstring>
#include <string_view>

void TRowPrint::Add(std::string_view s) {
    // std::hash is sure to repeat only within one run, so prints serve for comparing, not for
    // storing.
    Mix(std::hash<std::string_view>{}(s));
}

void TRowPrint::Add(double v) {
    // The bits count, not the value: 0.0 and -0.0 give different prints.
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Mix(bits);
}

void SetGridRowKeys(TGridRowKeys& keys, const std::vector<TGridFound>& found,
                    const std::vector<int32_t>& order) {
    keys.Clear();
    keys.Ids.reserve(order.size());
    keys.Prints.reserve(order.size());
    keys.Walks.reserve(order.size());
    for (int32_t i : order) {
        keys.Ids.push_back(found[static_cast<size_t>(i)].Id);
        keys.Prints.push_back(found[static_cast<size_t>(i)].Print);
        keys.Walks.push_back(i);
    }
}

std::vector<TGridCells> OrderGridRows(std::vector<TGridCells> rows, const std::vector<TGridFound>& found,
                                      const TGridRowOrder& order, TGridRowKeys& keys) {
    std::vector<const TGridCells*> cells;
    cells.reserve(rows.size());
    for (const TGridCells& c : rows) cells.push_back(&c);
    // The order is taken while rows still holds its cells, since the pointers lead into it. With
    // at = {2, 0, 1}, found[2] comes first and Walks becomes 2, 0, 1.
    const std::vector<int32_t> at = order(cells);
    std::vector<TGridCells> sorted;
    sorted.reserve(rows.size());
    for (int32_t p : at) sorted.push_back(std::move(rows[static_cast<size_t>(p)]));
    SetGridRowKeys(keys, found, at);
    return sorted;
}

void FollowGridRows(TStringGridModel& model, TGridRowKeys& keys, const std::vector<TGridFound>& found,
                    const TGridFollowWays& ways) {
    const size_t rows = keys.Ids.size();
    int32_t maxId = 0;
    for (int32_t id : keys.Ids) maxId = std::max(maxId, id);
    TDenseIdMap<int32_t> rowOf(-1);
    rowOf.Reserve(maxId, rows);
    for (size_t r = 0; r < rows; ++r) rowOf.Set(keys.Ids[r], static_cast<int32_t>(r));
    std::vector<char> seen(rows, 0);
    std::vector<TGridRowPlan> plans(found.size());
    bool reorder = false, changed = false;
    for (size_t i = 0; i < found.size(); ++i) {
        TGridRowPlan& p = plans[i];
        p.Old = rowOf.Find(found[i].Id);
        // An id found twice takes its old row once; the second gets a new row.
        if (p.Old < 0 || seen[static_cast<size_t>(p.Old)]) {
            p.Old = -1;
            p.HasCells = true;
            p.Cells = ways.Cells(i);
            reorder = changed = true;
            continue;
        }
        seen[static_cast<size_t>(p.Old)] = 1;
        if (keys.Prints[static_cast<size_t>(p.Old)] == found[i].Print) continue;
        changed = true;
        p.HasCells = true;
        p.Cells = ways.Cells(i);
        reorder = reorder || ways.Moves(p.Cells, model.Row(p.Old));
    }
    const bool removed = std::find(seen.begin(), seen.end(), 0) != seen.end();
    if (!changed && !removed) return;
    // Rows of equal keys stand in the map's order: where that order moved, the rows are sorted again.
    int32_t lastWalk = -1;
    for (size_t i = 0; i < found.size() && !reorder; ++i)
        if (plans[i].Old >= 0) {
            // Kept rows, taken in found's order, must show rising old places: 0, 2, 1 sets reorder
            // at the 1.
            const int32_t walk = keys.Walks[static_cast<size_t>(plans[i].Old)];
            reorder = walk < lastWalk;
            lastWalk = walk;
        }
    reorder = reorder || (removed && ways.WholeListOrder);
    std::vector<int32_t> order; // for each row to come, its index in found
    if (reorder) {
        std::vector<const TGridCells*> cells(found.size());
        for (size_t i = 0; i < found.size(); ++i)
            cells[i] = plans[i].HasCells ? &plans[i].Cells : &model.Row(plans[i].Old);
        order = ways.Order(cells);
    } else {
        // The rows that stay keep their places; no row came.
        std::vector<int32_t> foundOfRow(rows, -1);
        // Every Old is valid here, as a new row would have set reorder. Old ids 7, 4, 9 with found
        // 9, 7 give foundOfRow {1, -1, 0} and order {1, 0}.
        for (size_t i = 0; i < found.size(); ++i)
            foundOfRow[static_cast<size_t>(plans[i].Old)] = static_cast<int32_t>(i);
        for (size_t r = 0; r < rows; ++r)
            if (seen[r]) order.push_back(foundOfRow[r]);
    }
    SetGridRowKeys(keys, found, order);
    std::vector<TGridRowPlan> plan;
    plan.reserve(order.size());
    // Plans are moved only now: cells pointed into them while the order was worked out.
    for (int32_t i : order) plan.push_back(std::move(plans[static_cast<size_t>(i)]));
    model.Rearrange(std::move(plan));
}
