#include "exchange/dxf/uDxfFile.h"

#include <gtest/gtest.h>

TEST(DxfFile, AciToRgbFollowsTheAutoCadColourTable) {
    struct Case {
        int32_t index;
        const char* rrggbb;
    };
    const Case cases[] = {{1, "#FF0000"},   {7, "#000000"},   {8, "#808080"},   {9, "#C0C0C0"},
                          {10, "#FF0000"},  {11, "#FF7F7F"},  {12, "#CC0000"},  {20, "#FF3F00"},
                          {-1, "#FF0000"},  {0, "#000000"},   {256, "#000000"}, {250, "#333333"},
                          {255, "#FFFFFF"}, {249, "#4C262F"}, {130, "#00FFFF"}, {INT32_MIN, "#000000"}};
    for (const Case& c : cases) EXPECT_EQ(ColorToHex(AciToRgb(c.index)), c.rrggbb) << c.index;
    // red lands in the low byte
    EXPECT_EQ(AciToRgb(5), 0xFF0000u);
}
