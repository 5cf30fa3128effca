/*
 * Edits the toolbar list as plain data and works out where the bars of a dock lie. List order is
 * the order along each dock, and a row exists only as a newRow mark on its first bar, so moving a
 * bar must hand that mark on. Normalizing rebuilds the list with one entry per known name; the
 * layout function works on sizes alone and needs no list.
 */
#include "platform/uToolbarPlaces.h"

#include "model/uText.h"

#include <algorithm>

bool IsVerticalDock(int32_t dock) {
    return dock == 2 || dock == 3;
}

void DefaultToolbarPlaces(TToolbarPlaces& list) {
    list.clear();
    for (const char* name : ToolbarNames)
        list.push_back({name, false, 0, std::string_view(name) == "tbDraw"});
}

int32_t IndexOfToolbarPlace(const TToolbarPlaces& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (SameTextAscii(list[i].name, name)) return static_cast<int32_t>(i);
    return -1;
}

int32_t IndexOfToolbarName(const std::string& name) {
    for (size_t i = 0; i < ToolbarNames.size(); ++i)
        if (SameTextAscii(ToolbarNames[i], name)) return static_cast<int32_t>(i);
    return -1;
}

void NormalizeToolbarPlaces(TToolbarPlaces& list) {
    TToolbarPlaces defaults;
    DefaultToolbarPlaces(defaults);
    if (list.empty()) {
        list = defaults;
        return;
    }
    TToolbarPlaces fixed;
    for (TToolbarPlace p : list) {
        const int32_t known = IndexOfToolbarName(p.name);
        // The first of several entries with the same name wins; later ones are dropped.
        if (known < 0 || IndexOfToolbarPlace(fixed, p.name) >= 0) continue;
        p.name = ToolbarNames[known];
        if (p.dock < 0 || p.dock > 3) p.dock = 0;
        fixed.push_back(p);
    }
    for (const TToolbarPlace& d : defaults)
        if (IndexOfToolbarPlace(fixed, d.name) < 0) fixed.push_back(d);
    list = std::move(fixed);
}

void DeleteToolbarPlace(TToolbarPlaces& list, int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(list.size())) list.erase(list.begin() + index);
}

void InsertToolbarPlace(TToolbarPlaces& list, int32_t index, const TToolbarPlace& place) {
    index = std::clamp(index, 0, static_cast<int32_t>(list.size()));
    list.insert(list.begin() + index, place);
}

void MoveToolbarPlace(TToolbarPlaces& list, const std::string& name, int32_t dock, const std::string& target,
                      bool after, bool newRow) {
    const int32_t from = IndexOfToolbarPlace(list, name);
    if (from < 0 || SameTextAscii(name, target)) return;
    TToolbarPlace place = list[from];
    DeleteToolbarPlace(list, from);
    // A row must not vanish with its first bar: the next bar of the old dock takes over the mark.
    // With A, B (newRow), C in one dock, moving B away leaves C beginning the second row.
    if (place.newRow)
        for (size_t i = static_cast<size_t>(from); i < list.size(); ++i)
            if (list[i].dock == place.dock) {
                list[i].newRow = true;
                break;
            }
    place.dock = dock;
    place.newRow = false;
    // Looked up only after the removal, which shifts the indexes of the bars behind.
    const int32_t to = target.empty() ? -1 : IndexOfToolbarPlace(list, target);
    if (newRow || to < 0 || list[to].dock != dock) {
        place.newRow = newRow;
        list.push_back(place);
    } else if (after) {
        InsertToolbarPlace(list, to + 1, place);
    } else {
        // Placed before a row's first bar, the moved bar becomes the row's start and the target
        // follows it in the same row.
        place.newRow = list[to].newRow;
        list[to].newRow = false;
        InsertToolbarPlace(list, to, place);
    }
    // The dock's first bar begins a row anyway, so it carries no mark.
    for (TToolbarPlace& p : list)
        if (p.dock == dock) {
            p.newRow = false;
            break;
        }
}

int32_t LayoutToolbarRows(const std::vector<TToolbarSize>& sizes, int32_t count, bool vertical, int32_t room,
                          std::vector<TToolbarPos>& positions) {
    count = std::clamp(count, 0, static_cast<int32_t>(sizes.size()));
    positions.assign(static_cast<size_t>(count), {});
    // d is the length used in the current row, e the offset of that row across the dock, c the
    // row's thickness so far. In a horizontal dock with room 100, bars of 60×20 and 50×30 land at
    // (0, 0) and (0, 20), and the result is 50.
    int32_t d = 0, e = 0, c = 0;
    for (int32_t i = 0; i < count; ++i) {
        const TToolbarSize& s = sizes[static_cast<size_t>(i)];
        const int32_t length = vertical ? s.h : s.w;
        const int32_t thickness = vertical ? s.w : s.h;
        // With d still 0 a bar stays where it is, so one longer than the room gets a row to itself
        // without an empty row before it.
        if (d > 0 && (s.newRow || d + length > room)) {
            e += c;
            c = 0;
            d = 0;
        }
        positions[static_cast<size_t>(i)] = vertical ? TToolbarPos{e, d} : TToolbarPos{d, e};
        c = std::max(c, thickness);
        d += length;
    }
    return e + c;
}
