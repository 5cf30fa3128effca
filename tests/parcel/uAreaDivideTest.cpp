/*
 * Checks the steps of dividing a parcel one by one: letter codes, turning clipping results into
 * pieces, merging and measuring pieces, finding covering layers, cloning a polygon onto document
 * points, passing new points to neighbours, emptying reference fields and sharing out the legal
 * area. Pieces are built straight from coordinates, map objects through a TDocBuilder on a
 * document of the test's own, so the tests share no state. Ring direction matters throughout: a
 * piece has a clockwise outer ring, for which PolygonArea is negative, and counter-clockwise
 * holes, for which it is positive. The neighbour tests also depend on order, because an id taken
 * before the new points are made separates old objects from new ones.
 */
#include "parcel/uAreaDivide.h"

#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A counter-clockwise (clipping-engine) rectangle in integer units of 0.1 mm.
Path64 Rect(double x0, double y0, double x1, double y1) {
    // A side of 10 m becomes 100,000 units here, so the smallest rectangle with an area is 0.0001
    // m by 0.0001 m.
    return CoordsToPath64({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Works on its own copy, so the caller's path keeps its order. Turning the point order round flips
// the direction, which makes a hole, or a clockwise outer ring, out of Rect.
Path64 Reversed(Path64 p) {
    std::reverse(p.begin(), p.end());
    return p;
}

// Stores the rings as they are given and does not turn them, so the caller must list the outer
// ring clockwise and the holes counter-clockwise. The area is net and independent of direction: a
// 30 x 30 ring with a 10 x 10 hole gives 900 - 100 = 800. Holes must lie inside the outer ring and
// apart from each other for that to hold.
TDivPiece Piece(const TPtArray& outer, const TRingArray& holes = {}) {
    TDivPiece p;
    p.Outer = outer;
    p.Holes = holes;
    p.Area = std::fabs(PolygonArea(outer));
    for (const TPtArray& h : holes) p.Area -= std::fabs(PolygonArea(h));
    return p;
}

// A clockwise square piece.
TDivPiece SquarePiece(double x0, double y0, double side) {
    return Piece({{x0, y0}, {x0, y0 + side}, {x0 + side, y0 + side}, {x0 + side, y0}});
}

} // namespace

// The codes use 18 letters and skip some, e among them, so index 4 is f and index 17 is z. There
// is no zero digit: 18 one-letter codes are followed by 18 x 18 = 324 two-letter ones, which puts
// zz at 18 + 324 - 1 = 341 and aaa at 342. A negative index gives an empty code.
TEST(AreaDivideLetters, CodesAndTheirInverse) {
    const struct {
        int32_t Index;
        const char* Code;
    } cases[] = {{-1, ""},   {0, "a"},   {4, "f"},   {5, "g"},    {17, "z"},   {18, "aa"},
                 {19, "ab"}, {35, "az"}, {36, "ba"}, {341, "zz"}, {342, "aaa"}};
    for (const auto& c : cases) EXPECT_EQ(SubparcelLetter(c.Index), c.Code) << c.Index;
    for (int32_t i = 0; i <= 341; ++i) EXPECT_EQ(SubparcelLetterIndex(SubparcelLetter(i)), i);
    // The inverse stops at two letters: aaa is refused although index 342 produces it, so the
    // round trip above ends at 341. Capitals, the skipped letter e and a trailing space are
    // refused too, not corrected.
    for (const char* text : {"aaa", "", "A", "e", "ae", "a ", "zzz"})
        EXPECT_EQ(SubparcelLetterIndex(text), -1) << text;
}

TEST(AreaDividePieces, ResultNodeTurnsToClockwiseOuterAndCounterClockwiseHoles) {
    PolyTree64 tree;
    PolyPath64& outer = tree.AddChild(Rect(0, 0, 10, 10));
    // Nesting decides the role of a ring: a child of an outer ring is a hole in it.
    outer.AddChild(Reversed(Rect(2, 2, 4, 4)));           // 4 m²
    outer.AddChild(Reversed(Rect(6, 6, 6.05, 6.01)));     // 0.0005 m²: dust
    outer.AddChild(Reversed(Rect(7, 7, 7.0001, 7.0001))); // one square unit

    TPtArray ring;
    TRingArray holes;
    double area = 0;
    ASSERT_TRUE(PolyPathToRings(outer, ring, holes, area));
    EXPECT_LT(PolygonArea(ring), 0);
    ASSERT_EQ(holes.size(), 1u);
    EXPECT_GT(PolygonArea(holes[0]), 0);
    // The two dropped holes are not subtracted either: 100 - 4 = 96, where taking off the dust as
    // well would give 95.9995.
    EXPECT_NEAR(area, 96, 1e-9);

    // An outer ring that comes back clockwise is kept clockwise.
    PolyPath64& cw = tree.AddChild(Reversed(Rect(20, 0, 30, 10)));
    ASSERT_TRUE(PolyPathToRings(cw, ring, holes, area));
    EXPECT_LT(PolygonArea(ring), 0);
    EXPECT_NEAR(area, 100, 1e-9);

    // Points within 1e-9 m are one point: a ring of two distinct points is no ring.
    PolyPath64& flat = tree.AddChild({{0, 0}, {10, 0}, {10, 0}});
    EXPECT_FALSE(PolyPathToRings(flat, ring, holes, area));
    // A refusal resets the area, which still held 100 from the call before.
    EXPECT_EQ(area, 0);
}

TEST(AreaDividePieces, IslandsComeBeforeThePieceAroundThem) {
    TMapDoc doc;
    TDocBuilder b{doc};
    // Supplies the id and the layer, 7, that the pieces must take over; its shape has no part in
    // the result.
    TPolyEnt* source = b.Square(0, 0, 1, 7);

    PolyTree64 tree;
    PolyPath64& outer = tree.AddChild(Rect(0, 0, 10, 10));
    PolyPath64& hole = outer.AddChild(Reversed(Rect(2, 2, 8, 8)));
    hole.AddChild(Rect(4, 4, 6, 6));
    hole.AddChild(Rect(7, 7, 7.02, 7.02)); // 0.0004 m²: no piece
    TDivPieceArray pieces;
    CollectDivPieces(outer, source, 3, pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(pieces[0].Area, 4, 1e-9);
    // 100 - 36 = 64. The tiny island at (7, 7) lies in the hole and is not added back to the piece
    // around it.
    EXPECT_NEAR(pieces[1].Area, 64, 1e-9);
    EXPECT_EQ(pieces[1].Holes.size(), 1u);
    for (const TDivPiece& p : pieces) {
        EXPECT_EQ(p.SourceId, source->Id);
        EXPECT_EQ(p.Layer, 7);
        EXPECT_EQ(p.Part, 3);
        // The flag is checked apart from the text because an empty letter can also be an assigned
        // one, as with the melted subparcel in the boundary adjustment tests.
        EXPECT_FALSE(p.HasLetter);
        EXPECT_TRUE(p.Letter.empty());
    }
}

TEST(AreaDividePieces, MergeNeedsOneCommonPolygon) {
    TDivPiece a = SquarePiece(0, 0, 10);
    a.SourceId = 5;
    a.Letter = "b";
    a.HasLetter = true;
    TDivPiece merged;
    ASSERT_TRUE(MergeDivPieces(a, SquarePiece(10, 0, 10), merged));
    EXPECT_NEAR(merged.Area, 200, 1e-9);
    EXPECT_LT(PolygonArea(merged.Outer), 0);
    // Source id and letter are those of the first argument, so the order of the arguments matters
    // to a caller.
    EXPECT_EQ(merged.SourceId, 5);
    EXPECT_EQ(merged.Letter, "b");

    // Touching at one corner only: two polygons.
    EXPECT_FALSE(MergeDivPieces(a, SquarePiece(10, 10, 10), merged));

    // A frame and a square beside it: the union keeps the frame's hole.
    TDivPiece frame = Piece({{0, 0}, {0, 30}, {30, 30}, {30, 0}}, {{{10, 10}, {20, 10}, {20, 20}, {10, 20}}});
    ASSERT_TRUE(MergeDivPieces(frame, SquarePiece(30, 0, 10), merged));
    ASSERT_EQ(merged.Holes.size(), 1u);
    EXPECT_NEAR(merged.Area, 900 - 100 + 100, 1e-9);
    EXPECT_GT(PolygonArea(merged.Holes[0]), 0);

    // Failure has two forms: false when the union is not one polygon, and EClipError when a
    // coordinate is not a number.
    TDivPiece bad = SquarePiece(0, 0, 10);
    bad.Outer[1].Y = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(MergeDivPieces(a, bad, merged), EClipError);
}

// A hole counts as outside, and the distance from a point in it is measured to the hole's edge:
// (5, 5) is 1 m from the 4 to 6 square. The nearest edge to (5, -3) runs from the last corner (10,
// 0) back to the first, so leaving out the closing edge would give a larger distance.
TEST(AreaDividePieces, PointTests) {
    const TDivPiece p = Piece({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{{4, 4}, {6, 4}, {6, 6}, {4, 6}}});
    EXPECT_TRUE(PointInDivPiece({2, 2}, p));
    EXPECT_FALSE(PointInDivPiece({5, 5}, p));
    EXPECT_FALSE(PointInDivPiece({12, 5}, p));
    EXPECT_DOUBLE_EQ(DistanceToDivPiece({5, 5}, p), 1);  // to the hole
    EXPECT_DOUBLE_EQ(DistanceToDivPiece({12, 5}, p), 2); // to the outer ring
    EXPECT_DOUBLE_EQ(DistanceToDivPiece({5, -3}, p), 3); // the closing edge counts
    // Without rings there is no edge to measure. The largest value keeps such a piece from winning
    // a search for the nearest one.
    EXPECT_EQ(DistanceToDivPiece({0, 0}, TDivPiece{}), MaxDouble);
}

TEST(AreaDivideCovering, InsidePolygonsAndCoveringLayers) {
    TMapDoc doc;
    TDocBuilder b{doc};
    b.Layer(20).geometry = lgPolygon;
    b.Layer(21).geometry = lgPolygon;
    b.Layer(22).geometry = lgLine;
    b.Layer(23).geometry = lgAny;
    b.Layer(24).geometry = lgPolygon;
    TPolyEnt* parcel = b.Poly(
        okPolygon, {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{40, 40}, {41, 40}, {41, 41}, {40, 41}}}, 20);
    // 21: two halves, 99 % of the parcel between them.
    TPolyEnt* a = b.Poly(okPolygon, {{{0, 0}, {100, 0}, {100, 50}, {0, 50}}}, 21);
    // The halves hold 5000 + 4901 = 9901 m² against the parcel's 9999, just over 99 %.
    TPolyEnt* c = b.Poly(okPolygon, {{{0, 50}, {100, 50}, {100, 99.01}, {0, 99.01}}}, 21);
    b.Poly(okPolyline, {{{1, 1}, {2, 2}, {3, 1}}}, 21);              // not a polygon
    b.Square(40.2, 40.2, 0.5, 21);                                   // in the parcel's hole
    b.Poly(okPolygon, {{{50, 50}, {100.02, 50}, {100.02, 60}}}, 21); // beyond the grown box
    b.Square(200, 200, 5, 21);                                       // elsewhere
    // 22 holds a covering set but is a line layer; 23 covers 98 %, 24 covers all.
    b.Square(0, 0, 100, 22);
    b.Poly(okPolygon, {{{0, 0}, {100, 0}, {100, 98.01}, {0, 98.01}}}, 23);
    // Sticks out 5 mm on each side and still counts as inside, while the 2 cm overrun on layer 21
    // does not.
    b.Square(-0.005, -0.005, 100.01, 24);

    EXPECT_EQ(PolygonsInsidePolygon(doc, parcel, 21), (TMapObjArray{a, c}));
    // The parcel's own layer 20 is not reported, although the parcel covers itself.
    EXPECT_EQ(CoveringLayers(doc, parcel, 99), (std::vector<int32_t>{21, 24}));
    // The last argument limits how many layers come back and is no percentage: with 1 the list
    // ends after layer 21, although 24 covers the parcel as well.
    EXPECT_EQ(CoveringLayers(doc, parcel, 1), (std::vector<int32_t>{21}));
    EXPECT_DOUBLE_EQ(ParcelArea(doc, parcel), 9999);

    // Three corners on one line enclose no area, so no covered share can be formed, and the answer
    // is an empty list.
    TPolyEnt* flat = b.Poly(okPolygon, {{{0, 0}, {100, 0}, {50, 0}}}, 20);
    EXPECT_TRUE(CoveringLayers(doc, flat, 99).empty());
}

TEST(AreaDivideClone, SharedPointsNewPointsAndNoRepeatedIds) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* source = b.Square(0, 0, 10, 0, "FOLDRESZLETEK");
    source->SetAttrValue("GEOBJ_ID", "123");
    source->SetAttrValue("HRSZ", "12/3");
    source->SetSelected(true);
    const size_t before = doc.Objects.size();

    // Within the tolerance of the square's corners, the second and third coordinate on one point.
    int32_t fresh = 0;
    // The piece runs clockwise and the source square counter-clockwise, so after corner 0 comes
    // the source's corner 3, (0, 10). Five coordinates give four ids because two of them snap to
    // that corner.
    TDivPiece p = Piece({{0.0004, 0}, {0, 10.0003}, {0.0002, 10}, {5, 10}, {5, 0}});
    std::unique_ptr<TPolyEnt> clone = ClonePolygonWithPiece(doc, source, p, 0.001, fresh);
    ASSERT_TRUE(clone);
    EXPECT_EQ(fresh, 2); // (5, 10) and (5, 0)
    // The document grows by the two new points alone. The clone belongs to the caller, is not yet
    // an object of the document and therefore has id 0.
    EXPECT_EQ(doc.Objects.size(), before + 2);
    ASSERT_EQ(clone->Rings.size(), 1u);
    const TIdArray& ids = clone->Rings[0];
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_EQ(ids[0], source->Rings[0][0]);
    EXPECT_EQ(ids[1], source->Rings[0][3]);
    EXPECT_EQ(clone->Id, 0);
    EXPECT_FALSE(clone->Selected);
    EXPECT_EQ(clone->Table, "FOLDRESZLETEK");
    EXPECT_EQ(clone->GetAttrValue("HRSZ"), "12/3");
    // The identifier must not appear on two objects, so it is emptied while the other attributes
    // are copied.
    EXPECT_EQ(clone->GetAttrValue("GEOBJ_ID"), "");

    // A ring whose last coordinate snaps onto its first closes without repeating it.
    fresh = 0;
    clone = ClonePolygonWithPiece(doc, source, Piece({{0, 0}, {0, 10}, {10, 10}, {0.0001, 0.0001}}), 0.001,
                                  fresh);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Rings[0].size(), 3u);
    EXPECT_EQ(fresh, 0);

    // Unusable rings give no clone and make no point.
    const size_t now = doc.Objects.size();
    TDivPiece nan = SquarePiece(20, 20, 5);
    nan.Outer[2].X = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(ClonePolygonWithPiece(doc, source, nan, 0.001, fresh));
    EXPECT_FALSE(ClonePolygonWithPiece(doc, source, Piece({{0, 0}, {0.0002, 0}, {10, 10}}), 0.001, fresh));
    // The corners (20, 20) and (20, 25) would have been new points, so the unchanged count shows
    // that a refused ring leaves none behind.
    EXPECT_EQ(doc.Objects.size(), now);

    // A hole that collapses is left out; the outer ring stays.
    clone = ClonePolygonWithPiece(
        doc, source, Piece({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{{3, 3}, {3.0001, 3}, {3, 3.0001}}}), 0.001,
        fresh);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->Rings.size(), 1u);
}

TEST(AreaDivideNeighbours, NewPointsGoIntoEdgesButNotAtEndsOrAcrossOpenEnds) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* square = b.Square(0, 0, 10);
    TPolyEnt* open = b.Poly(okPolyline, {{{0, 0}, {0, -10}, {10, -10}, {10, 0}}});
    // Taken after the neighbours and before the points, since ids from here on count as new. Taken
    // later, it would leave the points below out.
    const int32_t minId = doc.NewObjectId();
    TMapPoint* mid = b.Point(5, 0.0004);      // on the square's bottom edge and between the open line's ends
    TMapPoint* corner = b.Point(10.0005, 10); // on the square's corner: not inserted
    TMapPoint* side = b.Point(10, -5);        // on the open line's last edge
    TPolyEnt* changed = static_cast<TPolyEnt*>(doc.AddObject([&] {
        auto e = std::make_unique<TPolyEnt>(okPolygon);
        // Built from ids so that the polygon uses the very points made above, which the neighbours
        // must then share.
        e->Rings = {{mid->Id, corner->Id, side->Id}};
        return e;
    }()));

    // One insertion in each neighbour: mid into the square's edge from (0, 0) to (10, 0), side
    // into the line's edge from (10, -10) to (10, 0). An open line has no edge from its last point
    // to its first, so mid stays out of it.
    EXPECT_EQ(InsertNewPointsIntoNeighbours(doc, minId, {changed}, {square, open, changed}, 0.001), 2);
    EXPECT_EQ(square->Rings[0].size(), 5u);
    EXPECT_EQ(square->Rings[0][1], mid->Id);
    ASSERT_EQ(open->Rings[0].size(), 5u);
    EXPECT_EQ(open->Rings[0][3], side->Id);
    EXPECT_FALSE(open->HasPoint(mid->Id));
    // A second run finds the points in place.
    EXPECT_EQ(InsertNewPointsIntoNeighbours(doc, minId, {changed}, {square, open}, 0.001), 0);
}

TEST(AreaDivideNeighbours, OnLayersTakesNewObjectsAndTheExtraList) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TPolyEnt* old21 = b.Square(0, 0, 10, 21);
    TPolyEnt* listed = b.Square(0, -10, 10, 30);
    const int32_t minId = doc.NewObjectId();
    b.Poly(okPolygon, {{{2, 10}, {5, 0}, {8, 10}}}, 20);                       // a new parcel
    TPolyEnt* fresh21 = b.Poly(okPolygon, {{{0, 20}, {10, 20}, {5, 10}}}, 21); // a new neighbour: (5, 10)
    const TMapObjArray extra{listed};
    // The count of 1 is the listed square alone. The extra list lets an old object take part that
    // would otherwise be passed over, whatever its layer.
    EXPECT_EQ(InsertNewPointsOnLayers(doc, minId, 20, {21}, &extra, 0.001), 1);
    EXPECT_EQ(listed->Rings[0].size(), 5u); // (5, 0) into the listed square's top edge
    EXPECT_EQ(old21->Rings[0].size(), 4u);  // (2, 10) and (8, 10) lie on it, but it is old and not listed
    EXPECT_EQ(fresh21->Rings[0].size(), 3u);
    // Without layers and without a list nothing can receive a point; a null list is allowed.
    EXPECT_EQ(InsertNewPointsOnLayers(doc, minId, 20, {}, nullptr, 0.001), 0);
}

TEST(AreaDivideReferences, ClearReferenceFieldsEmptiesOnlyReferences) {
    TMapDoc doc;
    TDocBuilder b{doc};
    TTableDef& t = b.Table("EPULETEK");
    for (const char* f : {"FR_ID", "SZOM_ID", "HRSZ"}) TDocBuilder::Field(t, f);
    TDocBuilder::AutoRule(t, "FR_ID", "{parent:FOLDRESZLETEK:GEOBJ_ID}");
    TDocBuilder::AutoRule(t, "SZOM_ID", "{adjacent:FOLDRESZLETEK:GEOBJ_ID}");
    // Follows the same parent as FR_ID but copies its number, not its identifier, so it is plain
    // data and must survive. The field that a rule reads decides, not the parent link.
    TDocBuilder::AutoRule(t, "HRSZ", "{parent:FOLDRESZLETEK:HRSZ}");
    TPolyEnt* house = b.Square(1, 1, 2, 0, "EPULETEK");
    house->SetAttrValue("FR_ID", "77");
    house->SetAttrValue("SZOM_ID", "78");
    house->SetAttrValue("HRSZ", "12");
    ClearReferenceFields(doc, house);
    EXPECT_EQ(doc.GetFieldValue(house, "FR_ID"), "");
    EXPECT_EQ(doc.GetFieldValue(house, "SZOM_ID"), "");
    EXPECT_EQ(doc.GetFieldValue(house, "HRSZ"), "12");
}

TEST(AreaDivideLegal, PiecesShareTheTotalByTheirAreas) {
    TDivPieceArray pieces(3);
    pieces[0].Area = 500.2;
    pieces[1].Area = 300.7;
    pieces[2].Area = 199.1;
    // Four old entries for three pieces: the result must be resized, not filled in place.
    TLegalArray legal{9, 9, 9, 9};
    // The areas add up to 1000, so the shares of 1001 are 500.70, 301.00 and 199.30. As whole
    // numbers they are 501, 301 and 199, which again make 1001.
    DistributePiecesLegalArea(legal, pieces, 1001);
    EXPECT_EQ(legal, (TLegalArray{501, 301, 199}));
    DistributePiecesLegalArea(legal, {}, 10);
    EXPECT_TRUE(legal.empty());
}
