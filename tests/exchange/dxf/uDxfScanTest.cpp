/*
 * Checks what the scan of a drawing works out before any import: the suggested unit and scale, the
 * median text height, and for each block its use, import mode and attribute tags. Small drawings
 * are built as text, then read and scanned by one helper. The helper sets no options, so the tests
 * see the scan's suggestions untouched.
 */
#include "exchange/dxf/uDxfImport.h"

#include "exchange/dxf/DxfTestSupport.h"
#include "model/uText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
std::string Point(double x, double y) {
    return "0\nPOINT\n10\n" + FormatFixedInv(x, 6) + "\n20\n" + FormatFixedInv(y, 6) + "\n";
}
std::string Text(double x, double y, double h) {
    return "0\nTEXT\n10\n" + FormatFixedInv(x, 6) + "\n20\n" + FormatFixedInv(y, 6) + "\n40\n" +
           FormatFixedInv(h, 6) + "\n1\nx\n";
}
// Only the x factor is written; the other factors are left to the reader's defaults.
std::string Insert(const std::string& block, double sx) {
    return "0\nINSERT\n2\n" + block + "\n10\n1\n20\n1\n41\n" + FormatFixedInv(sx, 6) + "\n";
}

struct TScanned {
    TDxfImport Imp;
    explicit TScanned(const std::string& text) {
        ReadDxfFile(Imp.Dxf, text);
        Imp.ScanDrawing();
    }
};
} // namespace

// Unit and scale hang together, as the scale follows from the text height in metres. The expected
// values fit 500 times that height, rounded to a usual scale: 2.5 gives 1250 and 1000, 0.35 gives
// 175 and 200, 3 gives 1500 and 2000.
TEST(DxfScan, UnitAndScaleSuggestions) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Entities;
        double Unit, Scale, Median;
    };
    const std::vector<TCase> cases = {
        {"millimetres at EOV",
         {Point(650000000, 240000000), Point(650010000, 240020000), Text(650000000, 240000000, 2500)},
         0.001,
         1000,
         2500},
        {"metres near the origin", {Point(1, 1), Point(30, 40), Text(5, 5, 2.5)}, 1.0, 1000, 2.5},
        {"median 1 gives 500", {Text(1, 1, 1.0)}, 1.0, 500, 1.0},
        {"median 0.35 gives 200", {Text(1, 1, 0.35)}, 1.0, 200, 0.35},
        {"even count takes the upper middle",
         {Text(1, 1, 4), Text(1, 1, 1), Text(1, 1, 3), Text(1, 1, 2)},
         1.0,
         2000,
         3},
        // 2500 m texts are implausible in metres; in millimetres they are 2.5 m
        {"text heights decide without votes", {Text(10, 10, 2500), Point(20, 20)}, 0.001, 1000, 2500},
        {"no texts and no points", {}, 1.0, 1000, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TScanned s(DxfDrawing({}, c.Entities));
        EXPECT_DOUBLE_EQ(s.Imp.MedianTextHeight, c.Median);
        EXPECT_DOUBLE_EQ(s.Imp.SuggestedUnit, c.Unit);
        EXPECT_DOUBLE_EQ(s.Imp.Options.UnitFactor, c.Unit);
        EXPECT_DOUBLE_EQ(s.Imp.SuggestedScale, c.Scale);
        EXPECT_DOUBLE_EQ(s.Imp.Options.Scale, c.Scale);
    }
    // The text of height 0 is left out of the count and the median, which would otherwise be
    // distorted. A unit of 0 falls back to 1000; a unit of 100 makes the text 35 m high.
    TScanned s(DxfDrawing({}, {Text(1, 1, 0.35), Text(2, 2, 0)}));
    EXPECT_EQ(s.Imp.TextCount, 1);
    EXPECT_DOUBLE_EQ(s.Imp.SuggestScale(0), 1000);
    EXPECT_DOUBLE_EQ(s.Imp.SuggestScale(100), 20000); // c = 17500
}

TEST(DxfScan, BlocksGetModesTagsAndScales) {
    std::string big;
    for (int i = 0; i < 250; ++i) big += "0\nLINE\n10\n0\n20\n0\n11\n" + std::to_string(i + 1) + "\n21\n1\n";
    const std::string attdefs = "0\nATTDEF\n2\nPONTSZÁM\n10\n0\n20\n0\n0\nATTDEF\n2\nKÓD\n10\n0\n20\n0\n"
                                "0\nATTDEF\n2\nMag\n10\n0\n20\n0\n";
    std::vector<std::string> entities;
    // Five inserts at 0.5 and two at -1.0 under a lower-case name: the names must be joined
    // without regard to case to reach 7, and 0.5 is the factor of the majority.
    for (int i = 0; i < 5; ++i) entities.push_back(Insert("JEL", 0.5));
    for (int i = 0; i < 2; ++i) entities.push_back(Insert("jel", -1.0));
    entities.push_back(Insert("*U7", 1));
    entities.push_back(Insert("NAGY", 1));
    const std::string line = "0\nLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";
    TScanned s(DxfDrawing({DxfBlock("*Model_Space", line), DxfBlock("JEL", line), DxfBlock("*D1", line),
                           DxfBlock("*U7", line), DxfBlock("XREF", line, "70\n4\n10\n0\n20\n0\n"),
                           DxfBlock("PONT", attdefs), DxfBlock("NAGY", big), DxfBlock("URES", line)},
                          entities));
    std::vector<std::string> names;
    for (const auto& b : s.Imp.BlockInfos) names.push_back(b->Block->Name);
    // The model space block, *D1 and the external reference (flag 4 in group 70) are not offered.
    // *U7 stays although its name also starts with a star, and URES stays although nothing inserts
    // it.
    EXPECT_EQ(names, (std::vector<std::string>{"JEL", "*U7", "PONT", "NAGY", "URES"}));

    const TDxfBlockInfo* jel = s.Imp.BlockInfoFor("JEL");
    EXPECT_EQ(jel->InsertCount, 7);
    EXPECT_DOUBLE_EQ(jel->InsertScale, 0.5);
    EXPECT_EQ(jel->Mode, TDxfBlockMode::bmSymbol);
    EXPECT_EQ(s.Imp.BlockInfoFor("URES")->InsertCount, 0);
    EXPECT_DOUBLE_EQ(s.Imp.BlockInfoFor("URES")->InsertScale, 1.0);

    const TDxfBlockInfo* pont = s.Imp.BlockInfoFor("PONT");
    EXPECT_EQ(pont->Mode, TDxfBlockMode::bmPoint);
    EXPECT_EQ(pont->NumberTag, "PONTSZÁM");
    // The drawing writes this tag as Mag; tags are stored in upper case. No attribute fits a
    // description, so that tag stays empty.
    EXPECT_EQ(pont->HeightTag, "MAG");
    EXPECT_EQ(pont->CodeTag, "KÓD");
    EXPECT_EQ(pont->DescTag, "");

    EXPECT_EQ(s.Imp.BlockInfoFor("NAGY")->ElementCount, 250);
    EXPECT_EQ(s.Imp.BlockInfoFor("NAGY")->Mode, TDxfBlockMode::bmExplode);
}
