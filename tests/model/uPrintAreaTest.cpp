/*
 * Checks a print frame's geometry, its neighbours, its pixel sizes and its XML section. The centre
 * is in ground metres, width and height in paper millimetres, and the scale joins the two. The
 * file test writes a list, inspects the attributes, reads it back and then feeds in bad values.
 */
#include "model/uPrintArea.h"

#include "model/uXml.h"

#include <cmath>
#include <gtest/gtest.h>

TEST(PrintArea, CornersAndPaperPositionFollowRotation) {
    TPrintArea a;
    a.Center = {650000, 250000};
    a.Width = 200;
    a.Height = 100;
    a.Scale = 500;
    a.Rotation = 90;
    // Corners run counterclockwise from the bottom left. The first is (-50, -25) m from the
    // centre, which a quarter turn makes (25, -50).
    TPtArray c = a.GetCorners();
    ASSERT_EQ(c.size(), 4u);
    // Ground 100 x 50 m turned a quarter: bottom left lies south-east of the centre.
    EXPECT_NEAR(c[0].X, 650025, 1e-9);
    EXPECT_NEAR(c[0].Y, 249950, 1e-9);
    EXPECT_GT(PolygonArea(c), 0);
    // Paper coordinates start at the top left corner and grow downwards, in millimetres.
    TPt tl = a.MapToPaper(c[3]);
    EXPECT_NEAR(tl.X, 0, 1e-9);
    EXPECT_NEAR(tl.Y, 0, 1e-9);
    TPt br = a.MapToPaper(c[1]);
    EXPECT_NEAR(br.X, 200, 1e-9);
    EXPECT_NEAR(br.Y, 100, 1e-9);
}

TEST(PrintArea, AdjacentFrames) {
    TPrintArea a;
    a.Rotation = 90;
    auto right = CreateAdjacentArea(a, psRight, 10, false);
    EXPECT_EQ(right->Name, "Terület_J");
    EXPECT_NEAR(right->Center.X, 0, 1e-9);
    // A width of 180 m at 1:1000 less the overlap of 10 leaves a step of 170.
    EXPECT_NEAR(right->Center.Y, 170, 1e-9); // along the frame's own x axis
    a.Name = "A";
    EXPECT_EQ(CreateAdjacentArea(a, psBottom, 10, true)->Name, "A_L");
    double maxOverlap;
    EXPECT_TRUE(CheckAdjacentOverlap(a, psTop, 90, true, maxOverlap));
    // The limit is 90 percent of the 260 mm height, so 90 passes and 91 fails; a negative overlap
    // fails too.
    EXPECT_DOUBLE_EQ(maxOverlap, 234);
    EXPECT_FALSE(CheckAdjacentOverlap(a, psTop, 91, true, maxOverlap));
    EXPECT_FALSE(CheckAdjacentOverlap(a, psTop, -1, false, maxOverlap));
}

TEST(PrintArea, PixelsAndUprightAngles) {
    // A zero size still gives one pixel; 180 / 25.4 * 300 = 2125.98 rounds to 2126.
    EXPECT_EQ(MmToPixelsAtDpi(0, 300), 1);
    EXPECT_EQ(MmToPixelsAtDpi(180, 300), 2126);
    EXPECT_EQ(MmToPixelsAtDpi(260, 300), 3071);
    struct Case {
        double in, out;
    } cases[] = {{270, 90}, {-90, 90}, {90, 90}, {135, -45}, {0, 0}, {-30, -30}, {200, 20}};
    for (const Case& c : cases) EXPECT_NEAR(UprightFrameAngle(c.in), c.out, 1e-9) << c.in;
}

TEST(PrintArea, FileSectionRoundTrip) {
    TPrintAreaList list;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("VELM");
    WritePrintAreas(list, root);
    EXPECT_FALSE(FirstChild(root, "PrintAreas"));
    auto a = std::make_unique<TPrintArea>();
    a->Name = "Vázrajz";
    a->Center = {650123.45678, 250987.65432};
    a->Rotation = 12.3456789;
    a->View = "Változási vázrajz";
    list.push_back(std::move(a));
    list.push_back(std::make_unique<TPrintArea>());
    WritePrintAreas(list, root);
    pugi::xml_node first = FirstChild(FirstChild(root, "PrintAreas"), "Area");
    // The attribute y holds Center.X and x holds Center.Y, rounded to four decimals.
    EXPECT_EQ(GetAttr(first, "y"), "650123.4568");
    EXPECT_EQ(GetAttr(first, "x"), "250987.6543");
    EXPECT_EQ(GetAttr(first, "rot"), "12.345679");
    EXPECT_EQ(GetAttr(NextSibling(first, "Area"), "scale"), "1000");
    EXPECT_FALSE(NextSibling(first, "Area").attribute("view"));

    TPrintAreaList back;
    back.push_back(std::make_unique<TPrintArea>()); // replaced by reading
    ReadPrintAreas(back, root);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Name, "Vázrajz");
    EXPECT_EQ(back[0]->View, "Változási vázrajz");
    EXPECT_NEAR(back[0]->Center.X, 650123.4568, 1e-9);

    pugi::xml_document bad;
    std::string err;
    // Scales of 0 and -5 and the unreadable width fall back to the defaults, and the element Other
    // is passed over.
    ASSERT_TRUE(ParseXml(
        bad, "<VELM><PrintAreas><Area scale='0' w='x'/><Other/><Area scale='-5'/></PrintAreas></VELM>", err));
    ReadPrintAreas(back, bad.first_child());
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0]->Scale, 1000);
    EXPECT_EQ(back[0]->Width, 180);
    EXPECT_EQ(back[1]->Scale, 1000);
}
