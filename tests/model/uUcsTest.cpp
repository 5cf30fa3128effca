/*
 * Tests user coordinate systems: setting one from two points, converting points both ways, the
 * geometry behind the drawing tools, copying a set, and its section in the map file. Bearings are
 * degrees counted clockwise from the second coordinate's axis, and they are normalised to the
 * range from 0 to 360. The file test writes a set, compares the XML and reads it back into a set
 * that already holds other data.
 */
#include "model/uUcs.h"
#include "model/uXml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace {
// The tolerance absorbs the rounding of sines and cosines at coordinates in the hundred thousands.
void ExpectPt(TPt a, TPt b) {
    EXPECT_NEAR(a.X, b.X, 1e-6);
    EXPECT_NEAR(a.Y, b.Y, 1e-6);
}
} // namespace

TEST(UcsTest, TwoPointsSetOriginAndPlusYAxis) {
    TUcsSet set;
    ASSERT_TRUE(set.ActivateByTwoPoints({0, 0}, {10, 17.3205081}));
    EXPECT_FALSE(set.IsWorld);
    // The line to the second point bears 30 degrees, since atan2(10, 17.32) is 30. It becomes the
    // local +Y axis, which lies 90 degrees past the stored bearing: 30 - 90 gives -60, kept as
    // 300. The point is 20 long, so locally it is (20, 0).
    EXPECT_NEAR(set.Active->Bearing, 300, 1e-6);
    EXPECT_NEAR(set.Active->PlusYBearing(), 30, 1e-6);
    ExpectPt(set.Active->WorldToLocal({10, 17.3205081}), {20, 0});
    EXPECT_EQ(set.ActiveName(), "AKTIV");

    TUcsSet other;
    other.Activate({5, 5}, 12, "A");
    // Points this close give no usable direction; the call fails and leaves the earlier active
    // system in place.
    EXPECT_FALSE(other.ActivateByTwoPoints({1, 1}, {1 + 1e-7, 1}));
    EXPECT_EQ(other.Active->Name, "A");
    EXPECT_EQ(other.Active->Bearing, 12);
}

TEST(UcsTest, LocalAndWorldAreInverse) {
    TUcs u;
    u.Origin = {100, 200};
    ExpectPt(u.WorldToLocal({103, 204}), {3, 4});
    ExpectPt(u.LocalToWorld({3, 4}), {103, 204});
    u.Bearing = 37.5;
    ExpectPt(u.LocalToWorld(u.WorldToLocal({650123.25, 240456.5})), {650123.25, 240456.5});
    ExpectPt(u.PlusXDir(),
             {std::sin(37.5 * std::numbers::pi / 180), std::cos(37.5 * std::numbers::pi / 180)});
    u.Bearing = 0;
    EXPECT_EQ(u.Description(), "origó Y=100 X=200, +Y irányszöge 90°");
}

TEST(UcsTest, DrawingToolGeometry) {
    ExpectPt(SnapToUcsAxes({0, 0}, {5, 2}, 0), {5, 0});
    ExpectPt(SnapToUcsAxes({0, 0}, {2, 5}, 0), {0, 5});
    // On a tie the second axis wins.
    ExpectPt(SnapToUcsAxes({0, 0}, {3, 3}, 0), {0, 3});
    EXPECT_NEAR(BearingDeg({0, 0}, {-1, 0}), 270, 1e-12);

    TPtArray c;
    ASSERT_TRUE(UcsRectFromCorners({0, 0}, {4, 3}, 0, c));
    ASSERT_EQ(c.size(), 4u);
    ExpectPt(c[0], {0, 0});
    ExpectPt(c[1], {0, 3});
    ExpectPt(c[2], {4, 3});
    ExpectPt(c[3], {4, 0});
    EXPECT_FALSE(UcsRectFromCorners({0, 0}, {4, 0}, 0, c));

    // The first two points fix the base and the third gives just the height, so its 3 along the
    // base is ignored.
    ASSERT_TRUE(RectFromThreePoints({0, 0}, {10, 0}, {3, 5}, c));
    ExpectPt(c[2], {10, 5});
    ExpectPt(c[3], {0, 5});
    EXPECT_FALSE(RectFromThreePoints({0, 0}, {10, 0}, {3, 0}, c));
    EXPECT_FALSE(RectFromThreePoints({1, 1}, {1, 1}, {3, 0}, c));
    // Even a refused call fills the array: both base points were (1, 1), so corner 2 is there too.
    ExpectPt(c[2], {1, 1});
}

TEST(UcsTest, SetAssignAndNames) {
    TUcsSet a;
    a.Items.push_back(std::make_unique<TUcs>());
    a.Items.back()->Name = "Épület";
    a.Activate({1, 2}, 370, "Épület");
    EXPECT_EQ(a.Active->Bearing, 10);
    EXPECT_EQ(a.IndexOfName("éPÜLET"), 0);
    EXPECT_EQ(a.IndexOfName("x"), -1);

    TUcsSet b;
    b.Assign(a);
    // Renaming the item in the source after the copy shows that Assign duplicates the stored
    // systems instead of sharing them.
    a.Items[0]->Name = "más";
    EXPECT_EQ(b.Items[0]->Name, "Épület");
    EXPECT_EQ(b.ActiveName(), "Épület");
    b.SetWorld();
    EXPECT_EQ(b.ActiveName(), "VILAG");
    b.Reset();
    EXPECT_TRUE(b.Items.empty());
}

TEST(UcsTest, MapFileSection) {
    struct TCase {
        bool World;
        int Stored;
        const char* Expect; // the section as written, "" for none
    } cases[] = {
        {true, 0, ""},
        {true, 1, "<UCSs><Ucs name=\"U0\" y=\"650000.1235\" x=\"240000\" bearing=\"12.12345679\"/></UCSs>"},
        {false, 1,
         "<UCSs><Active y=\"1\" x=\"2\" bearing=\"300\"/>"
         "<Ucs name=\"U0\" y=\"650000.1235\" x=\"240000\" bearing=\"12.12345679\"/></UCSs>"},
    };
    for (const TCase& c : cases) {
        TUcsSet set;
        if (!c.World) set.Activate({1, 2}, -60, "");
        for (int i = 0; i < c.Stored; ++i) {
            auto u = std::make_unique<TUcs>();
            u->Name = "U" + std::to_string(i);
            // Origins are written with up to four decimals and bearings with up to eight, which is
            // why the expected XML shows 650000.1235 and 12.12345679.
            u->Origin = {650000.123456, 240000};
            u->Bearing = 12.123456789;
            set.Items.push_back(std::move(u));
        }
        pugi::xml_document doc;
        pugi::xml_node root = doc.append_child("VELM");
        SaveUcsSection(set, root);
        std::ostringstream out;
        root.first_child().print(out, "", pugi::format_raw);
        EXPECT_EQ(out.str(), c.Expect);

        TUcsSet back;
        // The old content must vanish on loading, even in the first case, where the file has no
        // section at all.
        back.Activate({9, 9}, 9, "régi");
        back.Items.push_back(std::make_unique<TUcs>());
        LoadUcsSection(back, root);
        EXPECT_EQ(back.IsWorld, c.World);
        ASSERT_EQ(back.Items.size(), static_cast<size_t>(c.Stored));
        if (c.Stored) {
            EXPECT_EQ(back.Items[0]->Name, "U0");
        }
        if (!c.World) {
            EXPECT_EQ(back.Active->Bearing, 300);
        }
    }

    pugi::xml_document doc;
    std::string err;
    // Without an Active element the world system applies, and a negative bearing from the file is
    // normalised: -30 becomes 330.
    ASSERT_TRUE(ParseXml(doc, "<VELM><UCSs><Ucs bearing=\"-30\"/></UCSs></VELM>", err));
    TUcsSet set;
    LoadUcsSection(set, doc.document_element());
    ASSERT_EQ(set.Items.size(), 1u);
    EXPECT_EQ(set.Items[0]->Bearing, 330);
    EXPECT_TRUE(set.IsWorld);
}
