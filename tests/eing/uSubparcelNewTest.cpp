/*
 * Checks how patches drawn on the map are turned into new subparcels. The first tests cover the
 * geometry: snapping a ring to boundaries, judging rings and slivers, cleaning a piece.
 * PlanSubparcels then produces a plan whose rows stand for the resulting subparcels and can be
 * edited, and ValidateSubparcelPlan checks those rows. ExecuteSubparcels carries the plan out on
 * the map, so a test first calls Make, then fills in what the rows lack, then calls Run. The plan
 * refers to map objects by id, so the map must not change in between.
 */
#include "eing/uSubparcelNew.h"

#include "eing/SubparcelDoc.h"
#include "model/uChangeState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Compares the two coordinates separately with a tiny margin, because snapped points are computed
// and may differ from the expected ones in the last digits.
bool Has(const TPtArray& pts, TPt p) {
    for (TPt q : pts)
        if (std::fabs(q.X - p.X) < 1e-9 && std::fabs(q.Y - p.Y) < 1e-9) return true;
    return false;
}

// Area is filled in by hand, as the sliver test is called on the piece directly, without a
// cleaning step before it.
TDivPiece RectPiece(double w, double h) {
    TDivPiece p;
    p.Outer = {{0, 0}, {0, h}, {w, h}, {w, 0}};
    p.Area = w * h;
    return p;
}

const TPtRings Square10 = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};

struct TPlanDoc : TSubparcelDoc {
    TSnPlan Plan;
    // Replaces the whole plan, so row pointers and references taken earlier no longer hold. A
    // tolerance of 1.0 applies unless a test needs a tighter one.
    void Make(const TMapObjArray& patches, double tol = 1.0) { Plan = PlanSubparcels(Doc, patches, tol); }
    std::vector<std::string> Letters() const {
        std::vector<std::string> out;
        for (const TSnRow& r : Plan.Rows) out.push_back(r.Letter);
        return out;
    }
    // Gives the first new row or null; the pointer is good until the next Make.
    const TSnRow* NewRow() const {
        for (const TSnRow& r : Plan.Rows)
            if (r.IsNew) return &r;
        return nullptr;
    }
};

} // namespace

TEST(SubparcelSnap, VertexLandsOnCornerOrEdgeWithinTolerance) {
    struct TCase {
        TPt v;
        double tol;
        TPt expected;
    } cases[] = {
        {{10.24, 10.32}, 1.0, {10, 10}},       // 0.4 m from the corner
        {{10.24, 10.32}, 0.3, {10.24, 10.32}}, // neither corner nor edge within 0.3 m
        {{5, 10.25}, 0.3, {5, 10}},            // the edge's foot
    };
    for (const TCase& c : cases) {
        // The other two vertices lie more than 30 m from the square, so only c.v can be moved by
        // these tolerances.
        const TPtArray ring{c.v, {30, 40}, {-20, 40}};
        const TPtArray out = SnapRingToBoundaries(ring, Square10, c.tol);
        EXPECT_TRUE(Has(out, c.expected)) << c.v.X << " " << c.v.Y << " tol " << c.tol;
    }
}

TEST(SubparcelSnap, BoundaryFollowedWithinToleranceForwardFirst) {
    // A bend of 0.2 m in the bottom edge is taken in at 0.5 m, not at 0.1 m.
    const TPtRings bent = {{{0, 0}, {5, 0.2}, {10, 0}, {10, 10}, {0, 10}}};
    // At 0.5 m the first two vertices snap to (0, 0) and (10, 0), being about 0.11 and 0.07 m
    // away. The bend lies 0.2 m off the line between them and is inserted. The lower two vertices
    // are 5 m off and stay.
    const TPtArray patch{{0.1, -0.05}, {9.95, 0.05}, {10, -5}, {0, -5}};
    EXPECT_EQ(SnapRingToBoundaries(patch, bent, 0.5),
              (TPtArray{{0, 0}, {5, 0.2}, {10, 0}, {10, -5}, {0, -5}}));
    // The first two vertices are about 0.05 m from the nearest edge, beyond 0.04, so nothing snaps
    // and the ring keeps its four vertices.
    EXPECT_EQ(SnapRingToBoundaries(patch, bent, 0.04).size(), 4u);
    // A diagonal chord: both walks pass one corner; the forward one wins.
    const TPtArray diag{{0, 0}, {10, 10}, {-20, 20}};
    EXPECT_EQ(SnapRingToBoundaries(diag, Square10, 8), (TPtArray{{0, 0}, {10, 0}, {10, 10}, {-20, 20}}));
    // A ring that would collapse is given back unchanged.
    const TPtArray tiny{{0.1, 0.1}, {0.2, 0.1}, {0.1, 0.2}};
    EXPECT_EQ(SnapRingToBoundaries(tiny, Square10, 1), tiny);
}

TEST(SubparcelPieces, ValidityWords) {
    struct TCase {
        TPtRings rings;
        const char* word;
    } cases[] = {
        {{{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, "önmetsző"},
        {{{{0, 0}, {10, 0}}}, "elfajuló"},
        {{{{0, 0}, {10, 0.0005}, {20, 0}}}, "elfajuló"},
        {{{{0, 0}, {0.1, 0}, {0.1, 0.04}, {0, 0.04}}}, "elfajuló"},
        {{}, "elfajuló"},
        {Square10, ""},
    };
    for (const TCase& c : cases) {
        TPt where;
        EXPECT_EQ(CheckRingsValid(c.rings, where), c.word);
    }
}

TEST(SubparcelPieces, Slivers) {
    struct TCase {
        TDivPiece piece;
        double tol;
        bool sliver;
    } cases[] = {
        {RectPiece(1, 0.9), 0.0, true},
        {RectPiece(100, 0.5), 0.5, true},
        {RectPiece(100, 0.5), 0.4, false},
        {RectPiece(10, 10), 1.0, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsSliverPiece(c.piece, c.tol), c.sliver) << c.piece.Area << " " << c.tol;
}

TEST(SubparcelPieces, CleanPieceKeepsMapPointsAndThreeVertices) {
    TSubparcelDoc d;
    TDivPiece piece;
    // (5, 0) lies on the straight bottom edge and is dropped, which leaves four vertices. The area
    // of 100 is worked out by the cleaning, since nothing sets it here.
    piece.Outer = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 0}};
    CleanPiece(d.Doc, piece);
    EXPECT_EQ(piece.Outer.size(), 4u);
    EXPECT_DOUBLE_EQ(piece.Area, 100);
    // A map point 0.1 mm from that vertex is enough to keep it, so boundaries stay tied to points
    // that exist on the map.
    d.B.Point(5, 0.0001, 1);
    piece.Outer = {{0, 0}, {0, 10}, {10, 10}, {10, 0}, {5, 0}};
    CleanPiece(d.Doc, piece);
    EXPECT_EQ(piece.Outer.size(), 5u);
    // All three vertices are in line, yet none is removed: a ring is not reduced below three.
    piece.Outer = {{0, 0}, {3, 0}, {6, 0}};
    CleanPiece(d.Doc, piece);
    EXPECT_EQ(piece.Outer.size(), 3u);
}

TEST(SubparcelPlan, Stops) {
    TPlanDoc t;
    TPolyEnt* parcel = t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}});
    TPolyEnt* sub = t.Rect(0, 0, 100, 50, 21);
    t.Make({parcel, sub});
    EXPECT_FALSE(t.Plan.Ok);
    // rfind with start position 0 tests whether the message begins with this text, so the rest of
    // it may vary.
    EXPECT_EQ(t.Plan.Message.rfind("Jelöljön ki legalább egy zárt poligont (foltot)", 0), 0u);
    t.Make({t.Patch(500, 500, 520, 520)});
    EXPECT_EQ(t.Plan.Message, "A folt nem esik földrészletre.");
    // 0.6 m² inside the parcel is lost, and then no parcel gets a subparcel.
    t.Make({t.Patch(99.4, 49, 110, 60)}, 0.1);
    EXPECT_FALSE(t.Plan.Ok);
    EXPECT_NEAR(t.Plan.LostArea, 0.6, 1e-6);
    EXPECT_EQ(t.Plan.Message.rfind("A foltok nem fednek le", 0), 0u);
}

TEST(SubparcelPlan, ParcelWithoutSubparcelsOverlapAndTwoParcels) {
    TPlanDoc t;
    t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}, {"MUVEL_AG", "1100"}});
    TPolyEnt* a = t.Patch(10, 10, 40, 40);
    TPolyEnt* b = t.Patch(30, 10, 60, 40);
    t.Make({a, b});
    ASSERT_TRUE(t.Plan.Ok) << t.Plan.Message;
    ASSERT_EQ(t.Plan.Rows.size(), 3u);
    EXPECT_TRUE(IsParcelRemainder(t.Plan.Rows[0]));
    EXPECT_EQ(t.Letters(), (std::vector<std::string>{"a", "b", "c"}));
    // The patches overlap between x = 30 and 40. The first one keeps its full 900, and the second
    // gets 900 - 300 = 600. The rest of the parcel is a row too and comes first.
    EXPECT_EQ(t.Plan.Rows[1].PatchId, a->Id);
    EXPECT_NEAR(t.Plan.Rows[1].Area, 900, 1e-6);
    EXPECT_NEAR(t.Plan.Rows[2].Area, 600, 1e-6);
    EXPECT_EQ(t.Plan.Warnings, "");

    TPlanDoc one;
    one.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}});
    one.Rect(100, 0, 200, 50, 20, {{"HRSZ", "13"}});
    // The patch lies in parcel 12 alone, so the neighbouring parcel adds no rows.
    one.Make({one.Patch(10, 10, 40, 40)});
    ASSERT_TRUE(one.Plan.Ok);
    EXPECT_EQ(one.Letters(), (std::vector<std::string>{"a", "b"}));
    one.Make({one.Patch(80, 10, 120, 40)});
    ASSERT_TRUE(one.Plan.Ok) << one.Plan.Message;
    EXPECT_NE(
        one.Plan.Warnings.find("A foltok 2 földrészletet érintenek: mindegyiken külön alrészlet jön létre."),
        std::string::npos)
        << one.Plan.Warnings;
}

TEST(SubparcelPlan, CutSubparcelKeepsItsLetterOnTheLargerPiece) {
    TPlanDoc t;
    t.Rect(0, 0, 90, 50, 20, {{"HRSZ", "7"}});
    t.Rect(0, 0, 30, 50, 21, {{"ALATORES", "a"}});
    t.Rect(30, 0, 60, 50, 21, {{"ALATORES", "b"}});
    TPolyEnt* c = t.Rect(60, 0, 90, 50, 21, {{"ALATORES", "c"}});
    // The strip cuts c into 10 by 50 = 500 and 15 by 50 = 750, with 250 going to the new
    // subparcel. It sticks out of the parcel by 10 m at both ends, which RunOutCount reports.
    t.Make({t.Patch(70, -10, 75, 60)});
    ASSERT_TRUE(t.Plan.Ok) << t.Plan.Message;
    ASSERT_EQ(t.Plan.Rows.size(), 5u);
    // The 750 piece stays c, the 500 piece becomes d, and the new one gets f, because e is not
    // used as a subparcel letter.
    EXPECT_EQ(t.Letters(), (std::vector<std::string>{"a", "b", "c", "d", "f"}));
    EXPECT_TRUE(t.Plan.Rows[2].KeepsIdentity);
    EXPECT_NEAR(t.Plan.Rows[2].Area, 750, 1e-6);
    EXPECT_EQ(t.Plan.Rows[3].SubparcelId, c->Id);
    EXPECT_NEAR(t.Plan.Rows[3].Area, 500, 1e-6);
    EXPECT_EQ(t.Plan.CutSubparcelIds, (TIdArray{c->Id}));
    EXPECT_GT(t.Plan.Parcels[0].RunOutCount, 0);
}

TEST(SubparcelPlan, NarrowRemainderMergesIntoTheNewSubparcel) {
    TPlanDoc t;
    t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}});
    // What is left is a triangle 0.5 m wide at the bottom and 50 m high, 12.5 m² in all. Its mean
    // width is 0.25 m, under the tolerance of 0.4, while the vertex at 99.5 is 0.5 m from the
    // corner and does not snap to it.
    TPolyEnt* patch = t.B.Poly(okPolygon, {{{0, 0}, {99.5, 0}, {100, 50}, {0, 50}}}, 35);
    t.Make({patch}, 0.4);
    ASSERT_TRUE(t.Plan.Ok) << t.Plan.Message;
    EXPECT_EQ(t.Plan.MergedSliverCount, 1);
    EXPECT_NEAR(t.Plan.MergedSliverArea, 12.5, 1e-6);
    ASSERT_EQ(t.Plan.Rows.size(), 1u);
    EXPECT_NEAR(t.Plan.Rows[0].Area, 5000, 1e-6);
    // With the sliver merged in, one subparcel fills the whole parcel, and a single subparcel
    // carries no letter.
    EXPECT_EQ(t.Plan.Rows[0].Letter, "");
}

TEST(SubparcelPlan, QualityClassTakeOver) {
    struct TCase {
        const char* subAg;
        const char* agAfter;
        const char* classAfter;
    } cases[] = {{"1100", "1100", "2"}, {"", "1100", ""}};
    // The new row gets branch 1100 either way, from the class if the subparcel has none. Class 2
    // is taken over only when the subparcel's own branch agrees with that of the class; an empty
    // branch leaves the class open.
    for (const TCase& c : cases) {
        TPlanDoc t;
        t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}});
        t.Rect(0, 0, 100, 50, 21, {{"MUVEL_AG", c.subAg}});
        t.Rect(0, 0, 100, 50, 23, {{"MUVEL_AG", "1100"}, {"MIN_OSZT", "2"}});
        t.Make({t.Patch(10, 10, 40, 40)});
        ASSERT_TRUE(t.Plan.Ok) << t.Plan.Message;
        const TSnRow* row = t.NewRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->QualAg, "1100");
        EXPECT_EQ(row->QualPairCount, 1);
        EXPECT_EQ(row->Ag, c.agAfter);
        EXPECT_EQ(row->QualClass, c.classAfter) << c.subAg;
        EXPECT_EQ(t.Plan.CutQualIds.size(), 1u);
    }
}

TEST(SubparcelPlan, ValidationMessages) {
    TPlanDoc t;
    t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}, {"MUVEL_AG", "1100"}});
    t.Make({t.Patch(10, 10, 40, 40)});
    ASSERT_TRUE(t.Plan.Ok);
    EXPECT_EQ(
        ValidateSubparcelPlan(t.Plan),
        "A 12 hrsz-ú földrészlet maradék „a” alrészlete: válasszon minőségi osztályt (a földrészletnek nincs "
        "minőségi osztálya).");
    // An empty result means that the plan may be carried out. From here on each edit breaks one
    // rule: first a repeated letter, then one that is not allowed for subparcels.
    t.Plan.Rows[0].QualClass = "1";
    t.Plan.Rows[1].QualClass = "2";
    EXPECT_EQ(ValidateSubparcelPlan(t.Plan), "");
    t.Plan.Rows[1].Letter = "a";
    EXPECT_EQ(ValidateSubparcelPlan(t.Plan), "A 12 hrsz-ú földrészlet: a(z) „a” betűjel kétszer szerepel.");
    t.Plan.Rows[1].Letter = "e";
    EXPECT_NE(ValidateSubparcelPlan(t.Plan).find("nem alrészlet-betűjel"), std::string::npos);
}

// ---- execution

namespace {

struct TExecDoc : TPlanDoc {
    TSnCounts Counts;
    std::string Message;
    // Run uses the plan as it stands, including edits made to its rows, and leaves the outcome in
    // Counts and Message.
    bool Run(bool deletePatches = true, bool deletePoints = true, bool join = false) {
        return ExecuteSubparcels(Doc, Plan, deletePatches, deletePoints, join, Counts, Message);
    }
    int32_t CountOn(int32_t layer) const { return int32_t(OnLayer(layer).size()); }
};

} // namespace

TEST(SubparcelExecute, PatchInOneSubparcelAndClass) {
    TExecDoc t;
    TPolyEnt* parcel =
        t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}, {"GEOBJ_ID", "P"}, {"JOGI_TERULET", "5000"}});
    TPolyEnt* sub = t.Rect(0, 0, 100, 50, 21, {{"MUVEL_AG", "1100"}, {"GEOBJ_ID", "S"}, {"HRSZ", "12"}});
    TPolyEnt* cls = t.Rect(0, 0, 100, 50, 23,
                           {{"MUVEL_AG", "1100"}, {"MIN_OSZT", "2"}, {"GEOBJ_ID", "C"}, {"HRSZ", "12"}});
    t.Make({t.Patch(10, 10, 40, 40)});
    ASSERT_TRUE(t.Plan.Ok) << t.Plan.Message;
    TSnRow& fresh = t.Plan.Rows[1];
    ASSERT_TRUE(fresh.IsNew);
    // Editing the row before Run decides what the new objects get: branch 1200 goes to the
    // subparcel, and class 3 to the new class drawn with it.
    fresh.Ag = "1200";
    fresh.QualClass = "3";
    ASSERT_TRUE(t.Run()) << t.Message;
    EXPECT_EQ(t.CountOn(21), 2);
    EXPECT_EQ(t.CountOn(23), 2);
    EXPECT_EQ(t.Counts.NewSubparcels, 1);
    EXPECT_EQ(t.Counts.NewQualities, 1);
    // The cut objects are not replaced: the same subparcel and class live on with 5000 - 900 =
    // 4100.
    EXPECT_EQ(t.Doc.FindById(sub->Id), sub);
    EXPECT_EQ(t.Doc.FindById(cls->Id), cls);
    EXPECT_NEAR(t.Doc.ObjectArea(sub), 4100, 1e-6);
    EXPECT_NEAR(t.Doc.ObjectArea(cls), 4100, 1e-6);
    // A changed shape costs the subparcel its GEOBJ_ID. The parcel's boundary did not change, so
    // it keeps its own.
    EXPECT_EQ(t.Field(sub, "GEOBJ_ID"), "");
    EXPECT_EQ(t.Field(sub, "ALATORES"), "a");
    EXPECT_EQ(t.Field(parcel, "GEOBJ_ID"), "P");
    for (TPolyEnt* p : t.OnLayer(21))
        if (p != sub) {
            EXPECT_EQ(t.Field(p, "ALATORES"), "b");
            EXPECT_EQ(t.Field(p, "MUVEL_AG"), "1200");
            EXPECT_EQ(t.Field(p, "OBJ_FELS"), "BE01");
            EXPECT_EQ(t.Field(p, "JOGI_TERULET"), "900");
        }
    for (TPolyEnt* p : t.OnLayer(23))
        if (p != cls) {
            EXPECT_EQ(t.Field(p, "MIN_OSZT"), "3");
        }
    // The legal area of 5000 is divided as 4100 and 900, so the sum still matches the parcel.
    EXPECT_EQ(t.Field(sub, "JOGI_TERULET"), "4100");
    EXPECT_TRUE(t.Counts.ChangeTypeSet);
    EXPECT_EQ(GetChangeType(t.Doc), "muvelesi-ag");
    EXPECT_EQ(t.Counts.DeletedPatches, 1);
    EXPECT_TRUE(t.OnLayer(35).empty());
}

TEST(SubparcelExecute, CoveredSubparcelGoesAndLettersChange) {
    TExecDoc t;
    // Legal areas as the distribution gives them: only the letters change.
    t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}, {"JOGI_TERULET", "5000"}});
    t.Rect(0, 0, 30, 50, 21,
           {{"ALATORES", "a"}, {"MUVEL_AG", "1100"}, {"GEOBJ_ID", "A"}, {"JOGI_TERULET", "1500"}});
    TPolyEnt* b =
        t.Rect(30, 0, 60, 50, 21,
               {{"ALATORES", "b"}, {"MUVEL_AG", "1100"}, {"GEOBJ_ID", "B"}, {"JOGI_TERULET", "1500"}});
    TPolyEnt* f =
        t.Rect(60, 0, 100, 50, 21,
               {{"ALATORES", "f"}, {"MUVEL_AG", "1100"}, {"GEOBJ_ID", "F"}, {"JOGI_TERULET", "2000"}});
    TPolyEnt* a = t.OnLayer(21)[0];
    // The patch has exactly the outline of a, so nothing of that subparcel remains and its object
    // is removed rather than cut.
    t.Make({t.Patch(0, 0, 30, 50)});
    ASSERT_TRUE(t.Plan.Ok) << t.Plan.Message;
    for (TSnRow& r : t.Plan.Rows)
        if (r.IsNew) r.QualClass = "1";
    // Read the id now, as the object is gone after Run.
    const int32_t aId = a->Id;
    ASSERT_TRUE(t.Run()) << t.Message;
    EXPECT_EQ(t.Doc.FindById(aId), nullptr);
    EXPECT_EQ(t.CountOn(21), 3);
    EXPECT_EQ(t.Field(b, "GEOBJ_ID"), "B");
    EXPECT_EQ(t.Field(b, "ALATORES"), "b");
    // With the old a gone, that letter is free and f takes it, while b is left alone. A new letter
    // alone is enough to clear GEOBJ_ID, even though the shape is the same.
    EXPECT_EQ(t.Field(f, "ALATORES"), "a");
    EXPECT_EQ(t.Field(f, "GEOBJ_ID"), "");
}

TEST(SubparcelExecute, JoiningTheParcelBoundary) {
    for (bool join : {false, true}) {
        TExecDoc t;
        TPolyEnt* parcel = t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}, {"MUVEL_AG", "1100"}});
        TPolyEnt* sub = t.Rect(0, 0, 100, 50, 21, {{"MUVEL_AG", "1100"}});
        // The patch crosses the parcel's bottom and top edges at x = 40 and 60, giving four
        // crossing points. Joining puts them into the parcel ring, 4 + 4 = 8 vertices; without it
        // the ring stays at 4.
        t.Make({t.Patch(40, -10, 60, 60)});
        ASSERT_TRUE(t.Plan.Ok) << t.Plan.Message;
        for (TSnRow& r : t.Plan.Rows)
            if (r.IsNew) r.QualClass = "1";
        ASSERT_TRUE(t.Run(true, true, join)) << t.Message;
        EXPECT_EQ(parcel->Rings[0].size(), join ? 8u : 4u) << join;
        EXPECT_TRUE(t.Doc.FindById(sub->Id));
    }
}

TEST(SubparcelExecute, ChangeTypeOnlyWhenEmptyAndKnown) {
    struct TCase {
        const char* before;
        bool known;
        bool set;
        const char* after;
    } cases[] = {{"", true, true, "muvelesi-ag"}, {"egyeb", true, false, "egyeb"}, {"", false, false, ""}};
    for (const TCase& c : cases) {
        TExecDoc t;
        if (!c.known) t.Doc.Template->ChangeTypes.clear();
        // Only a non-empty value is stored, so in the other cases the map has no entry set by the
        // test.
        if (*c.before) t.Doc.SetMapData("changeType", c.before);
        // With branch 4557 the plan runs without a class being chosen on any row, unlike the 1100
        // plans above, where the tests fill in QualClass.
        t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}, {"MUVEL_AG", "4557"}});
        t.Make({t.Patch(10, 10, 40, 40)});
        ASSERT_TRUE(t.Plan.Ok) << t.Plan.Message;
        ASSERT_TRUE(t.Run()) << t.Message;
        EXPECT_EQ(t.Counts.ChangeTypeSet, c.set);
        EXPECT_EQ(GetChangeType(t.Doc), c.after);
        EXPECT_EQ(t.CountOn(23), 2); // the remainder's and the new subparcel's "7545" class
    }
}

TEST(SubparcelExecute, PatchPointOfALineSurvives) {
    TExecDoc t;
    t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}, {"MUVEL_AG", "4557"}});
    // Snapped onto the parcel's corners and edges, the new subparcel uses none of the patch's points.
    TPolyEnt* patch = t.Patch(50.2, -0.3, 100.3, 50.3);
    // A copy of the ids, because Run deletes the patch together with its ring.
    const TIdArray patchPoints = patch->Rings[0];
    auto line = std::make_unique<TPolyEnt>(okPolyline);
    // The line shares the first patch point, which must survive for that reason. The other points
    // have no user left after the patch is deleted, so they go.
    line->Rings.push_back({patchPoints[0], t.B.Point(0, -20, 1)->Id});
    line->Layer = 35;
    t.Doc.AddObject(std::move(line));
    t.Make({patch});
    ASSERT_TRUE(t.Plan.Ok);
    ASSERT_TRUE(t.Run()) << t.Message;
    EXPECT_NE(t.Doc.FindById(patchPoints[0]), nullptr);
    for (size_t i = 1; i < patchPoints.size(); ++i) EXPECT_EQ(t.Doc.FindById(patchPoints[i]), nullptr);
}

TEST(SubparcelExecute, FailureAfterPartialWorkIsUndoneBySnapshot) {
    TExecDoc t;
    t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "12"}});
    t.Rect(0, 0, 50, 50, 21, {{"ALATORES", "a"}, {"MUVEL_AG", "1100"}});
    TPolyEnt* b = t.Rect(50, 0, 100, 50, 21, {{"ALATORES", "b"}, {"MUVEL_AG", "1100"}});
    t.Make({t.Patch(10, 10, 40, 40)});
    ASSERT_TRUE(t.Plan.Ok);
    for (TSnRow& r : t.Plan.Rows)
        if (r.IsNew) r.QualClass = "1";
    // The plan still refers to b by id, so Run fails only when it looks for the missing object,
    // with part of the work already done.
    t.Doc.RemoveObject(b);
    const std::string before = t.Describe();
    // The snapshot is taken by the caller, before Run. A failed Run leaves its partial changes in
    // the map, and going back to this snapshot is what removes them.
    t.Doc.PushUndo("Alrészlet kialakítása foltból", false);
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Message, "A meglévő alrészlet nem található.");
    EXPECT_NE(t.Describe(), before);
    t.Doc.RevertToLastUndo();
    EXPECT_EQ(t.Describe(), before);
    // A plan that fails validation changes nothing.
    t.Plan.Rows[0].Letter = "x";
    EXPECT_FALSE(t.Run());
    EXPECT_EQ(t.Describe(), before);
}
