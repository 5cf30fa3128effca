/*
 * Checks how a selection of object ids becomes places for symbols: CollectSymbolPlaces gives one
 * per point, CollectSegmentPlaces one per segment midpoint. SymbolExistsNear and TSymbolNearIndex
 * then tell whether a place already has the symbol, and AddSymbolObjects turns places into objects
 * as one undo step. ParseDecimalComma is tested apart from these, on plain text.
 */
#include "model/uSymbolize.h"

#include "model/uText.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

namespace {
class SymbolizeTest : public ::testing::Test {
protected:
    void SetUp() override { Doc.NewFromTemplate(nullptr); }
    // Makes an object with a single ring of point ids. The document owns it; the returned pointer
    // is for reading its id.
    TPolyEnt* PolyOf(TObjKind kind, const TIdArray& ids) {
        auto e = std::make_unique<TPolyEnt>(kind);
        e->Rings.push_back(ids);
        return static_cast<TPolyEnt*>(Doc.AddObject(std::move(e)));
    }
    TSymbolEnt* Symbol(const std::string& id, double x, double y, int32_t layer) {
        auto s = std::make_unique<TSymbolEnt>();
        s->Sym = id;
        s->X = x;
        s->Y = y;
        s->Layer = layer;
        return static_cast<TSymbolEnt*>(Doc.AddObject(std::move(s)));
    }
    TMapDoc Doc;
    TDocBuilder B{Doc};
};

TEST_F(SymbolizeTest, PointPlacesComeOncePerPointSelectedPointsFirst) {
    TMapPoint* a = B.Point(0, 0);
    TMapPoint* b = B.Point(10, 0);
    TMapPoint* c = B.Point(10, 10);
    c->Z = 5;
    c->HasZ = true;
    const TPolyEnt* tri = PolyOf(okPolygon, {a->Id, b->Id, c->Id});
    // The polygon is listed before c, yet c comes first because directly selected points go ahead
    // of points reached through an object. It is not repeated for the polygon, and the unknown id
    // 9999 is ignored, which leaves 3 places.
    const TSymPlaces places = CollectSymbolPlaces(Doc, {tri->Id, c->Id, 9999}, 30);
    ASSERT_EQ(places.size(), 3u);
    EXPECT_EQ(places[0].PointId, c->Id);
    EXPECT_TRUE(places[0].HasZ);
    EXPECT_EQ(places[0].Z, 5);
    EXPECT_EQ(places[1].PointId, a->Id);
    EXPECT_EQ(places[2].PointId, b->Id);
    for (const TSymPlace& p : places) EXPECT_EQ(p.Angle, 30);
}

TEST_F(SymbolizeTest, SegmentMidpointsCountSharedEdgesOnce) {
    TMapPoint* p[6];
    // Points 0 to 3 form the left square; 1, 2, 5 and 4 form the right one.
    const TPt at[6] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 0}, {20, 10}};
    for (int i = 0; i < 6; ++i) p[i] = B.Point(at[i].X, at[i].Y);
    p[1]->Z = 2, p[1]->HasZ = true;
    p[2]->Z = 4, p[2]->HasZ = true;
    // Two squares share the edge 1-2; the second walks it the other way.
    const TPolyEnt* left = PolyOf(okPolygon, {p[0]->Id, p[1]->Id, p[2]->Id, p[3]->Id});
    const TPolyEnt* right = PolyOf(okPolygon, {p[2]->Id, p[1]->Id, p[4]->Id, p[5]->Id});
    const TSymPlaces places = CollectSegmentPlaces(Doc, {left->Id, right->Id}, false, 0);
    // Four edges of the left square plus three of the right one, as 2-1 is the same edge as 1-2.
    ASSERT_EQ(places.size(), 7u);
    EXPECT_EQ(places[1].X, 10);
    EXPECT_EQ(places[1].Y, 5);
    EXPECT_TRUE(places[1].HasZ);
    // The mean of heights 2 and 4. Edge 0-1 has a height at one end only, so its midpoint gets
    // none.
    EXPECT_EQ(places[1].Z, 3);
    EXPECT_FALSE(places[0].HasZ);
    EXPECT_EQ(places[0].PointId, 0);

    // A polyline of three points has two midpoints, no closing one; a zero-length segment none.
    TMapPoint* twin = B.Point(20, 10.0000001);
    const TPolyEnt* line = PolyOf(okPolyline, {p[0]->Id, p[4]->Id, p[5]->Id, twin->Id});
    EXPECT_EQ(CollectSegmentPlaces(Doc, {line->Id}, false, 0).size(), 2u);
    const TPolyEnt* tri = PolyOf(okPolygon, {p[0]->Id, p[4]->Id, p[5]->Id});
    // A polygon also has its closing segment, here 5-0.
    EXPECT_EQ(CollectSegmentPlaces(Doc, {tri->Id}, false, 0).size(), 3u);
}

TEST_F(SymbolizeTest, AutoRotatedAnglesLieInHalfOpenCircle) {
    TMapPoint* o = B.Point(0, 0);
    // With Auto the given angle is added to the segment's direction, otherwise it is used alone.
    // The result is brought into the range above -180 up to and including 180: 90 + 100 = 190
    // gives -170, and 270 gives -90.
    const struct {
        TPt To;
        bool Auto;
        double Given;
        double Angle;
    } cases[] = {
        {{-10, 0}, true, 0, 180},   {{-10, -10}, true, 0, -135}, {{10, 0}, true, 90, 90},
        {{0, 10}, true, 100, -170}, {{10, 0}, false, 270, -90},  {{10, 10}, false, 45, 45},
    };
    for (const auto& c : cases) {
        // Objects of earlier rounds stay in the document, but only the new segment is selected.
        const TMapPoint* to = B.Point(c.To.X, c.To.Y);
        const TPolyEnt* seg = PolyOf(okPolyline, {o->Id, to->Id});
        const TSymPlaces places = CollectSegmentPlaces(Doc, {seg->Id}, c.Auto, c.Given);
        ASSERT_EQ(places.size(), 1u);
        EXPECT_NEAR(places[0].Angle, c.Angle, 1e-9) << c.To.X << " " << c.To.Y;
    }
}

TEST_F(SymbolizeTest, SkipTestMatchesSameIdOnSameLayerWithinDistance) {
    Symbol("S1", 0, 0, 3);
    Symbol("S1", 650000.0005, 230000, 3);
    Symbol("S2", 10, 10, 3);
    TMapPoint* p = B.Point(200, 200, 3);
    p->Sym = "S1"; // a point's own symbol is no symbol object
    // Layer -1 matches symbols on any layer, and ids are compared with letter case. The distance
    // is the straight-line one: at the large coordinates, offsets of 0.0005 and 0.0008 give about
    // 0.00094 and match, while 0.0005 and 0.0009 give about 0.00103 and do not, though each offset
    // alone is below 0.001.
    const struct {
        const char* Id;
        int32_t Layer;
        TSymPlace Place;
        bool Near;
    } cases[] = {
        {"S1", 3, {0.0005, 0.0005}, true},
        {"S1", 3, {0.001, 0}, true}, // inclusive
        {"S1", -1, {0.0005, 0.0005}, true},
        {"S1", 3, {0.0011, 0}, false},
        {"S1", 4, {0.0005, 0.0005}, false},
        {"s1", 3, {0.0005, 0.0005}, false},
        {"S1", 3, {10, 10}, false},
        {"S2", 3, {10, 10.001}, true},
        {"S1", 3, {200, 200}, false},
        {"S1", 3, {650000.001, 230000.0008}, true},
        {"S1", 3, {650000.001, 230000.0009}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Id) + " " + FormatFixedInv(c.Place.X, 6) + " " +
                     FormatFixedInv(c.Place.Y, 6));
        EXPECT_EQ(SymbolExistsNear(Doc, c.Id, c.Layer, c.Place, 0.001), c.Near);
        // The grid of one command run gives the scan's answers.
        EXPECT_EQ(TSymbolNearIndex(Doc, c.Id, 0.001).ExistsNear(c.Layer, c.Place), c.Near);
    }
}

TEST_F(SymbolizeTest, AddsSymbolObjectsInOneUndoStep) {
    B.Layer(5).geometry = lgSymbol;
    // In the first place 30 is the angle and 7 the height, which counts because the last value is
    // true.
    const TSymPlaces places{{1, 2, 30, 0, 7, true}, {3, 4, -90, 0, 0, false}};
    const size_t before = Doc.Objects.size();
    // An empty list must not leave an undo step that would undo nothing.
    EXPECT_EQ(AddSymbolObjects(Doc, {}, "S1", 5), 0);
    EXPECT_FALSE(Doc.CanUndo());
    EXPECT_EQ(AddSymbolObjects(Doc, places, "S1", 5), 2);
    ASSERT_EQ(Doc.Objects.size(), before + 2);
    EXPECT_EQ(Doc.UndoCaption(), "Jelkulcsozás");
    const auto* first = dynamic_cast<const TSymbolEnt*>(Doc.Objects[before].get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Sym, "S1");
    EXPECT_EQ(first->Layer, 5);
    EXPECT_EQ(first->Angle, 30);
    EXPECT_TRUE(first->HasZ);
    EXPECT_EQ(first->Z, 7);
    EXPECT_TRUE(SymbolExistsNear(Doc, "S1", 5, places[1], 0.001));
    // One Undo has to remove both objects.
    Doc.Undo();
    EXPECT_EQ(Doc.Objects.size(), before);
}

TEST(SymbolizeParseTest, DecimalComma) {
    const struct {
        const char* Text;
        bool Ok;
        double Value;
    } cases[] = {
        {" 12,5 ", true, 12.5}, {"-0.25", true, -0.25}, {"1,5,5", false, 0}, {"", false, 0}, {"x", false, 0}};
    for (const auto& c : cases) {
        double v = 0;
        EXPECT_EQ(ParseDecimalComma(c.Text, v), c.Ok) << c.Text;
        // After a failed parse the value is left unchecked.
        if (c.Ok) {
            EXPECT_EQ(v, c.Value);
        }
    }
}
} // namespace
