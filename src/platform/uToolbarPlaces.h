#pragma once
// The toolbar layout as a list (AppSettings.ToolbarPlaces): the ten toolbars in their docks, in
// order along each dock, each row begun by a place with newRow. Names compare without ASCII case.
#include "platform/uAppSettings.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr std::array<const char*, 10> ToolbarNames = {"tbFile",   "tbEdit",   "tbView",   "tbInfo",
                                                             "tbSnap",   "tbDraw",   "tbModify", "tbLabel",
                                                             "tbRaster", "tbSurface"};

// Docks: 0 top, 1 bottom, 2 left, 3 right.
bool IsVerticalDock(int32_t dock);
// The ten toolbars in ToolbarNames order, shown, in the top dock; only "tbDraw" begins a row.
void DefaultToolbarPlaces(TToolbarPlaces& list);
int32_t IndexOfToolbarPlace(const TToolbarPlaces& list, const std::string& name);
int32_t IndexOfToolbarName(const std::string& name);
// Unknown and repeated names dropped, names spelled as in ToolbarNames, bad docks to 0, missing
// toolbars appended with their defaults; an empty list becomes the default layout.
void NormalizeToolbarPlaces(TToolbarPlaces& list);
void DeleteToolbarPlace(TToolbarPlaces& list, int32_t index);
void InsertToolbarPlace(TToolbarPlaces& list, int32_t index, const TToolbarPlace& place);
// Moves the toolbar into dock, in front of (or after) target; with newRow, an empty target, a
// target missing or in another dock it goes to the end of the list. Rows keep their starts.
void MoveToolbarPlace(TToolbarPlaces& list, const std::string& name, int32_t dock, const std::string& target,
                      bool after, bool newRow);

struct TToolbarSize {
    int32_t w = 0, h = 0;
    bool newRow = false;
};
struct TToolbarPos {
    int32_t x = 0, y = 0;
    bool operator==(const TToolbarPos&) const = default;
};
// Places count bars along a dock of the given room (its length in pixels), wrapping into a new row
// when a bar has newRow or would pass the room; positions are (along, across) for a horizontal dock
// and (across, along) for a vertical one. Returns the dock's thickness.
int32_t LayoutToolbarRows(const std::vector<TToolbarSize>& sizes, int32_t count, bool vertical, int32_t room,
                          std::vector<TToolbarPos>& positions);
