#pragma once
// A list window's rows following a change of its map without being made anew: each row carries
// its object's id, a print that sums up what the row shows and the object's place in the map's
// order when the row was made. After a change the window lists the objects that pass its filters,
// in the map's order, with their prints; only the rows whose prints differ are made again, rows
// of objects gone are removed and new ones inserted, and the order is worked out again only where
// a row's sort key changed, a row came, or the map's order moved. So one edit on a map of 200,000
// objects touches the rows of the objects it changed.
#include "model/uGeometry.h"
#include "ui/uStringGrid.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The rows' own data, parallel to the grid's rows.
struct TGridRowKeys {
    TIdArray Ids;
    std::vector<uint64_t> Prints;
    std::vector<int32_t> Walks;
    void Clear() {
        Ids.clear();
        Prints.clear();
        Walks.clear();
    }
};

// An object the window lists now, in the map's order.
struct TGridFound {
    int32_t Id = 0;
    uint64_t Print = 0;
};

using TGridRowOrder = std::function<std::vector<int32_t>(const std::vector<const TGridCells*>& cells)>;

struct TGridFollowWays {
    // The cells of found[i]'s row.
    std::function<TGridCells(size_t i)> Cells;
    // A row whose cells changed from before to now must find a new place.
    std::function<bool(const TGridCells& now, const TGridCells& before)> Moves;
    // The order of the rows to come: indexes into cells, which stand in the map's order.
    TGridRowOrder Order;
    // The order is worked out over the whole list (a natural sort that is not transitive for mixed
    // keys): a row gone may move the others.
    bool WholeListOrder = false;
};

// The rows as built: found in the map's order and order as Ways.Order gave it.
void SetGridRowKeys(TGridRowKeys& keys, const std::vector<TGridFound>& found,
                    const std::vector<int32_t>& order);
// A list built anew: rows (parallel to found, in the map's order) put in their order, the keys
// set to them; the rows to hand to the grid.
std::vector<TGridCells> OrderGridRows(std::vector<TGridCells> rows, const std::vector<TGridFound>& found,
                                      const TGridRowOrder& order, TGridRowKeys& keys);
// Brings the model's rows and keys to found.
void FollowGridRows(TStringGridModel& model, TGridRowKeys& keys, const std::vector<TGridFound>& found,
                    const TGridFollowWays& ways);

// FNV-1a over the pieces' hashes, numbers by their bits: a row's print.
class TRowPrint {
public:
    void Add(std::string_view s);
    void Add(double v);
    void Add(uint64_t v) { Mix(v); }
    uint64_t Value() const { return H; }

private:
    void Mix(uint64_t v) {
        H = (H ^ v) * 1099511628211ULL;
        H ^= H >> 29;
    }
    uint64_t H = 14695981039346656037ULL;
};
