/*
 * Checks how a division plan is completed once its parts are known. A test draws polygons, lines
 * or points into the document of TFinish, whose parcel is already split in two, and then runs
 * Finish, which fills the shared Plan. Results are read back from there: cut covering pieces from
 * Covers, assigned objects from RefIds and RefPieces, crossed buildings from CutBuildings and
 * Warning. Whatever a test needs on the map has to be drawn before Finish. Parts of two tests
 * instead put pieces straight into Plan.Covers and call MergeSmallCoverPieces alone.
 */
#include "parcel/uDivPlanFinish.h"

#include "model/uText.h"
#include "parcel/DivPlanDoc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// The split at x = 10 makes part 0 the western side and part 1 the eastern one in the expectations
// below. A further TFinish within a test is a fresh document with its own plan.
struct TFinish : TDivPlanDoc {
    TFinish() { ParcelSplitAt(10); }
    // A list written in braces at the call lives only until the calling statement ends, so its
    // address must not be used afterwards.
    void Finish(const TMapObjArray& covering) { FinishDivPlan(Doc, Parcel, &covering, Plan); }

    // The covering pieces of a source, as "part:letter:area" texts in Covers order.
    std::string CoversOf(const TMapObject* src) const {
        // A piece without a letter shows as two adjoining colons, as in "0::100.00"; a source that
        // got no piece gives an empty text.
        std::string s;
        for (const TDivPiece& c : Plan.Covers) {
            if (c.SourceId != src->Id) continue;
            s += (s.empty() ? "" : " ") + std::to_string(c.Part) + ":" + c.Letter + ":" +
                 FormatFixedInv(c.Area, 2);
        }
        return s;
    }
    int32_t PieceOf(const TMapObject* obj) const {
        // RefIds and RefPieces are parallel lists: entry k of one belongs to entry k of the other.
        // An object that is not listed gives -1, which no piece index can equal.
        for (size_t k = 0; k < Plan.RefIds.size(); ++k)
            if (Plan.RefIds[k] == obj->Id) return Plan.RefPieces[k];
        return -1;
    }
};

} // namespace

TEST(DivPlanFinish, CoveringPolygonsAreCutAlongThePieces) {
    TFinish t;
    TPolyEnt* whole = t.Rect(0, 0, 20, 10, 23);
    TPolyEnt* west = t.Rect(0, 0, 8, 10, 23);
    TMapPoint* notAPolygon = t.B.Point(5, 5, 1);
    // The first polygon spans the line and yields 100 m² on each side; the second ends at x = 8,
    // so it yields one piece of 80 m² and no empty one for part 1. The point in the list is passed
    // over without making the plan fail.
    t.Finish({whole, west, notAPolygon});
    ASSERT_TRUE(t.Plan.Ok);
    EXPECT_EQ(t.CoversOf(whole), "0::100.00 1::100.00");
    EXPECT_EQ(t.CoversOf(west), "0::80.00");
    for (const TDivPiece& c : t.Plan.Covers) {
        EXPECT_EQ(c.Layer, 23);
        // PolygonArea is signed here, so a negative value tells the direction of the ring.
        EXPECT_LT(PolygonArea(c.Outer), 0) << "clockwise";
    }
}

TEST(DivPlanFinish, SliverMergesIntoTheLargestTouchingPieceOfItsLayerAndPart) {
    TFinish t;
    // 0.4 m² of the first class falls east of the line.
    TPolyEnt* spill = t.Rect(0, 0, 10.04, 10, 23);
    // The small neighbour holds 1.96 × 10 = 19.6 m² and shares the edge x = 10.04 with the sliver,
    // so it grows to 20.00. The larger one begins at x = 12 and keeps its 80.
    TPolyEnt* small = t.Rect(10.04, 0, 12, 10, 23);
    TPolyEnt* large = t.Rect(12, 0, 20, 10, 23);
    TPolyEnt* sub = t.Rect(0, 0, 20, 10, 21); // another layer: never a partner
    t.Finish({spill, small, large, sub});
    ASSERT_TRUE(t.Plan.Ok);
    EXPECT_EQ(t.CoversOf(spill), "0::100.00");
    EXPECT_EQ(t.CoversOf(small), "1::20.00");
    EXPECT_EQ(t.CoversOf(large), "1::80.00") << "the larger piece does not touch the sliver";

    // Touching the larger one too, the sliver goes there.
    TFinish u;
    TPolyEnt* spill2 = u.Rect(0, 0, 10.04, 10, 23);
    // The two neighbours overlap between y 5 and 5.5, so their sizes differ while both touch the
    // sliver: 9.96 × 5 = 49.80 m² against 9.96 × 5.5 = 54.78 m². The southern one wins and ends at
    // 54.78 + 0.4 = 55.18.
    TPolyEnt* smallNorth = u.Rect(10.04, 5, 20, 10, 23);
    TPolyEnt* largeSouth = u.Rect(10.04, 0, 20, 5.5, 23);
    u.Finish({spill2, smallNorth, largeSouth});
    EXPECT_EQ(u.CoversOf(spill2), "0::100.00");
    EXPECT_EQ(u.CoversOf(smallNorth), "1::49.80");
    EXPECT_EQ(u.CoversOf(largeSouth), "1::55.18");

    // Alone on its layer and side, it stays.
    TFinish v;
    TPolyEnt* spill3 = v.Rect(0, 0, 10.04, 10, 23);
    // This polygon has a piece of 100 m² right beside the sliver, but on layer 21, so the sliver
    // of layer 23 has no partner.
    TPolyEnt* sub3 = v.Rect(0, 0, 20, 10, 21);
    v.Finish({spill3, sub3});
    EXPECT_EQ(v.CoversOf(spill3), "0::100.00 1::0.40");
}

TEST(DivPlanFinish, MergedOuterRingLosesStraightLineVerticesThatNothingHolds) {
    const struct {
        const char* name;
        bool mapPoint; // a map point at (10.04, 10)
        size_t vertices;
    } cases[] = {{"free vertices go", false, 4}, {"a map point holds its vertex", true, 5}};
    for (const auto& c : cases) {
        TFinish t;
        if (c.mapPoint) t.B.Point(10.04, 10, 1);
        // Together the pieces form the rectangle x 10..20, y 0..10, where (10.04, 0) and (10.04,
        // 10) lie in the middle of straight edges. Dropping both leaves 4 vertices; a map point on
        // the upper one keeps it, which makes 5.
        const TDivPiece east = TDivPlanDoc::Piece(10.04, 0, 20, 10, nullptr, 1);
        const TDivPiece sliver = TDivPlanDoc::Piece(10, 0, 10.04, 10, nullptr, 1);
        t.Plan.Covers = {sliver, east};
        MergeSmallCoverPieces(t.Doc, t.Plan);
        ASSERT_EQ(t.Plan.Covers.size(), 1u) << c.name;
        EXPECT_EQ(t.Plan.Covers[0].Outer.size(), c.vertices) << c.name;
        EXPECT_NEAR(t.Plan.Covers[0].Area, 100, 1e-6) << c.name;
    }

    // Where the corners are map points of the covering polygons, they stay.
    TFinish t;
    TPolyEnt* spill = t.Rect(0, 0, 10.04, 10, 23);
    TPolyEnt* east = t.Rect(10.04, 0, 20, 10, 23);
    t.Finish({spill, east});
    // Finding exactly one piece of this source here ensures that the loop below really meets a
    // ring to check.
    ASSERT_EQ(t.CoversOf(east), "1::100.00");
    for (const TDivPiece& c : t.Plan.Covers) {
        if (c.SourceId == east->Id) {
            // Four corners of the merged rectangle plus the two kept points at x = 10.04.
            EXPECT_EQ(c.Outer.size(), 6u);
        }
    }
}

TEST(DivPlanFinish, SubparcelLetters) {
    const struct {
        const char* name;
        const char* south;
        const char* north;
        TPt axis;
        const char* expectSouth;
        const char* expectNorth;
    } cases[] = {
        {"old letters kept in order", "a", "b", {0, 0}, "0:a:50.00 1:a:50.00", "0:b:50.00 1:b:50.00"},
        {"old order wins over position", "b", "a", {0, 0}, "0:b:50.00 1:b:50.00", "0:a:50.00 1:a:50.00"},
        {"no old letters: north first", "", "", {0, 0}, "0:b:50.00 1:b:50.00", "0:a:50.00 1:a:50.00"},
        {"unknown letters count as none", "A", "x", {0, 0}, "0:b:50.00 1:b:50.00", "0:a:50.00 1:a:50.00"},
        {"along the lettering axis", "", "", {0, 1}, "0:a:50.00 1:a:50.00", "0:b:50.00 1:b:50.00"},
    };
    for (const auto& c : cases) {
        TFinish t;
        // A zero axis stands for no preference, and letters then run from north to south. With (0,
        // 1) they follow the axis, so the southern piece comes first.
        t.Plan.LetterAxis = c.axis;
        TPolyEnt* south = t.Rect(0, 0, 20, 5, 21, {{"ALATORES", c.south}});
        TPolyEnt* north = t.Rect(0, 5, 20, 10, 21, {{"ALATORES", c.north}});
        // North is handed over first, so the cases where south gets "a" show that the order of the
        // list does not decide the letters.
        t.Finish({north, south});
        EXPECT_EQ(t.CoversOf(south), c.expectSouth) << c.name;
        EXPECT_EQ(t.CoversOf(north), c.expectNorth) << c.name;
    }

    // A new parcel with a single subparcel piece gets no letter; pieces west to east for equal
    // northings; classes without the field get none.
    TFinish t;
    // The old letter "c" is dropped, because this is the only subparcel piece in part 0.
    TPolyEnt* westOnly = t.Rect(0, 0, 10, 10, 21, {{"ALATORES", "c"}});
    TPolyEnt* eastA = t.Rect(10, 0, 15, 10, 21);
    TPolyEnt* eastB = t.Rect(15, 0, 20, 10, 21);
    TPolyEnt* cls = t.Rect(0, 0, 20, 10, 23);
    // The eastern pair is passed in reverse, yet eastA gets "a" since it lies further west.
    t.Finish({eastB, westOnly, eastA, cls});
    EXPECT_EQ(t.CoversOf(westOnly), "0::100.00");
    EXPECT_EQ(t.CoversOf(eastA), "1:a:50.00");
    EXPECT_EQ(t.CoversOf(eastB), "1:b:50.00");
    // HasLetter says that the layer carries a letter field, not that a letter was given: the piece
    // of westOnly has the flag set and an empty Letter.
    for (const TDivPiece& c : t.Plan.Covers) EXPECT_EQ(c.HasLetter, c.SourceId != cls->Id);
}

TEST(DivPlanFinish, CrossedBuildingGoesWithItsCentroidAndRaisesTheWarning) {
    TFinish t;
    // 30 % west of the line, 70 % east.
    TPolyEnt* building = t.Rect(7, 2, 17, 4, 24, {{"HRSZ", "123"}, {"FELIRAT", "Lakóház"}});
    TPolyEnt* inside = t.Rect(1, 1, 3, 3, 24, {{"HRSZ", "123"}, {"FELIRAT", "Kamra"}});
    TPolyEnt* other = t.Rect(1, 6, 3, 8, 24, {{"HRSZ", "999"}});
    // No covering polygons are passed, so buildings are assigned from the map and not from this
    // list.
    t.Finish({});
    ASSERT_TRUE(t.Plan.Ok);
    EXPECT_EQ(t.Plan.TableName, "FOLDRESZLETEK");
    // The centroid lies at x = 12, east of the line.
    EXPECT_EQ(t.PieceOf(building), 1);
    EXPECT_EQ(t.PieceOf(inside), 0);
    EXPECT_EQ(t.PieceOf(other), -1);
    // A building wholly on one side is assigned to its part but not reported as crossed.
    EXPECT_EQ(t.Plan.CutBuildings, TIdArray{building->Id});
    EXPECT_EQ(
        t.Plan.Warning,
        "Az osztóvonal 1 épületet metsz (Lakóház)! Új telekhatár csak különleges feltételek teljesülése "
        "esetén mehet át épületen – ellenőrizze. Az épület nem vágódik el, a súlypontja szerinti "
        "földrészlethez kerül.");

    // A building polyline goes to its longest share; without FELIRAT its GEOBJ_ID names it.
    TFinish u;
    // One metre of the wall lies west of x = 10 and five metres east of it, hence piece 1.
    TPolyEnt* wall = u.B.Poly(okPolyline, {{{9, 5}, {15, 5}}}, 24);
    wall->SetAttrValue("HRSZ", "123");
    wall->SetAttrValue("GEOBJ_ID", "E-9");
    u.Finish({});
    EXPECT_EQ(u.PieceOf(wall), 1);
    EXPECT_NE(u.Plan.Warning.find("1 épületet metsz (E-9)!"), std::string::npos) << u.Plan.Warning;
}

TEST(DivPlanFinish, SevenCrossedBuildingsNameFive) {
    TFinish t;
    for (int i = 1; i <= 7; ++i) {
        const std::string name = "E" + std::to_string(i);
        // Each building spans x = 10 at its own height, from y 1 to 7.5, so all seven are crossed.
        // The text behind c_str() stays valid because name outlives the call.
        t.Rect(9, i, 11.5, i + 0.5, 24, {{"HRSZ", "123"}, {"FELIRAT", name.c_str()}});
    }
    t.Finish({});
    // The list of ids is complete; only the names in the message stop at five.
    EXPECT_EQ(t.Plan.CutBuildings.size(), 7u);
    EXPECT_NE(t.Plan.Warning.find("Az osztóvonal 7 épületet metsz (E1, E2, E3, E4, E5 ...)! Új"),
              std::string::npos)
        << t.Plan.Warning;
}

TEST(DivPlanFinish, AddressPointsBelongByNumberNearThePiecesOrByReferenceAnywhere) {
    TFinish t;
    TPolyEnt* sub = t.Rect(0, 0, 20, 10, 21, {{"GEOBJ_ID", "S1"}});
    const struct {
        const char* name;
        TPt at;
        const char* hrsz;
        const char* ref;
        int32_t piece;
    } cases[] = {
        {"inside the eastern piece", {15, 5}, "123", "", 1},
        {"on the boundary", {20.0005, 5}, "123", "", 1},
        {"more than 1 mm outside", {20.002, 5}, "123", "", -1},
        {"another parcel number", {5, 5}, "124", "", -1},
        {"a letter sub-number", {5, 5}, "123/A", "", -1}, // CIMEK has no ALATORES: no sub-unit
        {"refers to the parcel far away", {-30, 5}, "", "P1", 0},
        {"refers to the subparcel", {50, 5}, "", "S1", 1},
        {"refers to another parcel", {5, 5}, "", "P2", -1},
    };
    // Filled in the order of the cases, so that one index links a point to its expected piece
    // after the single Finish run.
    std::vector<const TMapPoint*> points;
    for (const auto& c : cases)
        points.push_back(t.Address(c.at.X, c.at.Y, {{"HRSZ", c.hrsz}, {"FR_REF", c.ref}}));
    // The points with a reference lie 30 m outside the parcel, one to the west and one to the
    // east, and each goes to the piece on its side; the 1 mm limit applies to those matched by
    // number.
    t.Finish({sub});
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(t.PieceOf(points[i]), cases[i].piece) << cases[i].name;
    EXPECT_EQ(t.PieceOf(t.Parcel), -1);
    EXPECT_EQ(t.PieceOf(sub), -1) << "covering polygons are not referencing objects";
    EXPECT_TRUE(t.Plan.Warning.empty());
}

TEST(DivPlanFinish, RefusedCoordinatesMakeThePlanUnusableAndLeaveTheMapAlone) {
    TFinish t;
    TPolyEnt* bad = t.Rect(0, 0, 20, 10, 23);
    t.Doc.FindPointById(bad->Rings[0][1])->X = std::numeric_limits<double>::quiet_NaN();
    // Taken after the NaN is set, so equal hashes show that Finish itself changed nothing.
    const uint64_t before = t.Doc.ContentHash();
    // Set beforehand so that the false below can only come from Finish.
    t.Plan.Ok = true;
    t.Finish({bad});
    EXPECT_FALSE(t.Plan.Ok);
    EXPECT_FALSE(t.Plan.Error.empty());
    EXPECT_TRUE(t.Plan.Covers.empty());
    EXPECT_EQ(t.Doc.ContentHash(), before);

    // The steps called on their own keep the message too.
    TFinish u;
    u.Plan.Ok = true;
    TDivPiece sliver = TDivPlanDoc::Piece(0, 0, 0.5, 0.5, nullptr, 0);
    TDivPiece broken = TDivPlanDoc::Piece(0, 0.5, 5, 5, nullptr, 0);
    // The sliver of 0.25 m² touches this piece along y = 0.5 and would be merged into it. The
    // infinite coordinate makes that fail, and both pieces must then stay in Covers.
    broken.Outer[1].Y = std::numeric_limits<double>::infinity();
    u.Plan.Covers = {sliver, broken};
    MergeSmallCoverPieces(u.Doc, u.Plan);
    EXPECT_FALSE(u.Plan.Ok);
    EXPECT_EQ(u.Plan.Covers.size(), 2u);
}
