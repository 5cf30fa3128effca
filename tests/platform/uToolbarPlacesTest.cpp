/*
 * Checks the pure list and geometry functions behind toolbar placement, without any window. A list
 * is flattened to one line of text, so order, dock, row start and hidden state are compared at
 * once. Normalizing repairs a stored list, moving edits a default one, and the layout turns bar
 * sizes into positions.
 */
#include "platform/uToolbarPlaces.h"

#include <gtest/gtest.h>

namespace {
// "name:dock" with "+" for a row start and "-" for hidden, in list order.
std::string Text(const TToolbarPlaces& list) {
    std::string r;
    for (const TToolbarPlace& p : list)
        r += (p.newRow ? "+" : "") + std::string(p.hidden ? "-" : "") + p.name + ":" +
             std::to_string(p.dock) + " ";
    return r;
}

// Ten bars in dock 0, with tbDraw opening the second row; the cases below are read against this
// order.
const std::string Default = "tbFile:0 tbEdit:0 tbView:0 tbInfo:0 tbSnap:0 +tbDraw:0 tbModify:0 tbLabel:0 "
                            "tbRaster:0 tbSurface:0 ";
} // namespace

TEST(ToolbarPlaces, NormalizeRepairsNamesDocksAndGaps) {
    struct Case {
        TToolbarPlaces in;
        std::string out;
    };
    // In the second case TBSURFACE is matched without regard to case and gets its proper spelling,
    // and its later duplicate and the unknown tbNope are dropped. Docks 7 and -1 are out of range
    // and become 0. The missing bars follow in default order, tbDraw with its row start.
    const Case cases[] = {
        {{}, Default},
        {{{"TBSURFACE", true, 2, true},
          {"tbNope", false, 1, false},
          {"tbsurface", false, 1, false},
          {"tbEdit", false, 7, false},
          {"tbFile", false, -1, false}},
         "+-tbSurface:2 tbEdit:0 tbFile:0 tbView:0 tbInfo:0 tbSnap:0 +tbDraw:0 tbModify:0 tbLabel:0 "
         "tbRaster:0 "},
    };
    for (const Case& c : cases) {
        TToolbarPlaces list = c.in;
        NormalizeToolbarPlaces(list);
        EXPECT_EQ(Text(list), c.out);
    }
    EXPECT_TRUE(IsVerticalDock(2) && IsVerticalDock(3) && !IsVerticalDock(0) && !IsVerticalDock(1));
    EXPECT_EQ(IndexOfToolbarName("TBDRAW"), 5);
    EXPECT_EQ(IndexOfToolbarName("tbX"), -1);
}

TEST(ToolbarPlaces, MoveKeepsRowStarts) {
    struct Case {
        const char *name, *target;
        int32_t dock;
        bool after, newRow;
        std::string out;
    };
    // A bar put in front of a row's first bar takes over the row start, and when tbDraw leaves,
    // tbModify inherits it. A bar dropped on itself or an unknown name changes nothing, even with
    // another dock given.
    const Case cases[] = {
        {"tbInfo", "tbDraw", 0, false, false,
         "tbFile:0 tbEdit:0 tbView:0 tbSnap:0 +tbInfo:0 tbDraw:0 tbModify:0 tbLabel:0 tbRaster:0 "
         "tbSurface:0 "},
        {"tbDraw", "", 2, false, false,
         "tbFile:0 tbEdit:0 tbView:0 tbInfo:0 tbSnap:0 +tbModify:0 tbLabel:0 tbRaster:0 tbSurface:0 "
         "tbDraw:2 "},
        {"tbFile", "tbDraw", 0, true, false,
         "tbEdit:0 tbView:0 tbInfo:0 tbSnap:0 +tbDraw:0 tbFile:0 tbModify:0 tbLabel:0 tbRaster:0 "
         "tbSurface:0 "},
        {"tbSurface", "tbEdit", 0, false, true,
         "tbFile:0 tbEdit:0 tbView:0 tbInfo:0 tbSnap:0 +tbDraw:0 tbModify:0 tbLabel:0 tbRaster:0 "
         "+tbSurface:0 "},
        {"tbSurface", "tbEdit", 1, false, false,
         "tbFile:0 tbEdit:0 tbView:0 tbInfo:0 tbSnap:0 +tbDraw:0 tbModify:0 tbLabel:0 tbRaster:0 "
         "tbSurface:1 "},
        {"tbDraw", "TBDRAW", 1, false, false, Default},
        {"tbNone", "tbDraw", 1, false, false, Default},
    };
    for (const Case& c : cases) {
        TToolbarPlaces list;
        DefaultToolbarPlaces(list);
        MoveToolbarPlace(list, c.name, c.dock, c.target, c.after, c.newRow);
        EXPECT_EQ(Text(list), c.out) << c.name << " -> " << c.target;
    }
}

TEST(ToolbarPlaces, LayoutWrapsRows) {
    std::vector<TToolbarPos> pos;
    // Two bars fill 200 of the 250, so the third wraps. The row heights are 30 and 28, giving 58.
    EXPECT_EQ(LayoutToolbarRows({{100, 30}, {100, 26}, {100, 28}}, 3, false, 250, pos), 58);
    EXPECT_EQ(pos, (std::vector<TToolbarPos>{{0, 0}, {100, 0}, {0, 30}}));
    // Vertically, the flagged bar opens a second column at x = 30. The columns are 30 and 25 wide,
    // giving 55.
    EXPECT_EQ(LayoutToolbarRows({{30, 100}, {20, 50, true}, {25, 300}}, 3, true, 1000, pos), 55);
    EXPECT_EQ(pos, (std::vector<TToolbarPos>{{0, 0}, {30, 0}, {30, 50}}));
    // a bar longer than the room still gets a row of its own
    EXPECT_EQ(LayoutToolbarRows({{400, 10}, {400, 10}}, 2, false, 250, pos), 20);
    // A count of 0 ignores the bar passed in and clears the old positions.
    EXPECT_EQ(LayoutToolbarRows({{400, 10}}, 0, false, 250, pos), 0);
    EXPECT_TRUE(pos.empty());
}
