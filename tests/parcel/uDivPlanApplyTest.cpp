/*
 * Divides one 20 x 10 parcel and checks the document after the plan is applied. The fixture splits
 * the parcel into a western and an eastern piece, finishing completes the plan with any covering
 * polygons, and applying replaces the old parcel by the numbered new ones. Objects on the parcel
 * then take over the new numbers, letters and sequence numbers. Some tests run finishing and
 * applying separately so that they can change the plan in between. The old parcel is deleted on
 * the way, so afterwards it is looked up by its saved id.
 */
#include "parcel/uDivPlanApply.h"

#include "construct/uLegalArea.h"
#include "parcel/DivPlanDoc.h"
#include "parcel/uDivPlanFinish.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

struct TApply : TDivPlanDoc {
    // One number for each of the two pieces, in piece order: 123/1 goes west and 123/2 east.
    TNewHrszArray NewHrsz{"123/1", "123/2"};
    int32_t ParcelId = 0;
    // Start at -1, a value no count can have, so an output that was not written shows up.
    int32_t NewPoints = -1, UpdatedRefs = -1, ChangedObjects = -1;

    explicit TApply(double splitAt = 10) {
        ParcelSplitAt(splitAt);
        ParcelId = Parcel->Id;
    }
    // Finishes the plan with the covering polygons and executes it.
    int32_t Apply(const TMapObjArray& covering = {}) {
        FinishDivPlan(Doc, Parcel, &covering, Plan);
        EXPECT_TRUE(Plan.Ok) << Plan.Error;
        return Execute();
    }
    // Applies the plan as it stands, so a test can alter it or finish it in its own way first.
    int32_t Execute() {
        return ApplyDivPlan(Doc, Parcel, Plan, NewHrsz, 0.001, NewPoints, UpdatedRefs, ChangedObjects);
    }
    std::vector<TPolyEnt*> OnLayer(int32_t layer) const {
        std::vector<TPolyEnt*> out;
        for (const auto& o : Doc.Objects)
            if (o->Layer == layer && o->GetKind() == okPolygon)
                out.push_back(static_cast<TPolyEnt*>(o.get()));
        return out;
    }
    // "HRSZ/ALATORES/FELIRAT" of each polygon on the layer, in document order.
    std::string Numbers(int32_t layer) const {
        std::string s;
        for (const TPolyEnt* p : OnLayer(layer))
            s += (s.empty() ? "" : " ") + Field(p, "HRSZ") + "/" + Field(p, "ALATORES") + "/" +
                 Field(p, "FELIRAT");
        return s;
    }
};

} // namespace

TEST(DivPlanApply, ParcelBecomesTwoNewSelectedParcels) {
    TApply t;
    TPolyEnt* building = t.Rect(12, 2, 16, 4, 24, {{"HRSZ", "123"}, {"FR_REF", "P1"}, {"GEOBJ_ID", "B-1"}});
    // New objects get higher ids, which tells the new parcels from a reused old one.
    const int32_t lastId = t.Doc.NextId - 1;
    ASSERT_EQ(t.Apply(), 2);
    EXPECT_EQ(t.Doc.FindById(t.ParcelId), nullptr);
    const std::vector<TPolyEnt*> parcels = t.OnLayer(20);
    ASSERT_EQ(parcels.size(), 2u);
    for (const TPolyEnt* p : parcels) {
        EXPECT_GT(p->Id, lastId);
        EXPECT_TRUE(p->Selected);
        EXPECT_EQ(t.Field(p, "GEOBJ_ID"), "");
        EXPECT_EQ(t.Field(p, "JOGI_TERULET"), "100");
    }
    EXPECT_EQ(t.Field(parcels[0], "HRSZ"), "123/1");
    EXPECT_EQ(t.Field(parcels[1], "HRSZ"), "123/2");
    EXPECT_NEAR(t.Doc.ObjectArea(parcels[0]), 100, 1e-9);
    EXPECT_EQ(t.Field(building, "HRSZ"), "123/2");
    EXPECT_EQ(t.Field(building, "FR_REF"), "") << "the new parcels have no GEOBJ_ID yet";
    EXPECT_EQ(t.Field(building, "GEOBJ_ID"), "B-1") << "no letter object: not renewed";
    // The two ends of the dividing line, (10, 0) and (10, 10).
    EXPECT_EQ(t.NewPoints, 2);
    EXPECT_EQ(t.UpdatedRefs, 1);
    EXPECT_TRUE(t.Doc.Modified);
}

TEST(DivPlanApply, PlanThatIsNotOkChangesNothing) {
    TApply t;
    t.Plan.Ok = false;
    const uint64_t before = t.Doc.ContentHash();
    // Preset to 9 so that the zero sum below proves the outputs are reset even when nothing is
    // done.
    t.NewPoints = t.UpdatedRefs = t.ChangedObjects = 9;
    EXPECT_EQ(t.Execute(), 0);
    EXPECT_EQ(t.NewPoints + t.UpdatedRefs + t.ChangedObjects, 0);
    EXPECT_EQ(t.Doc.ContentHash(), before);
    EXPECT_TRUE(PlanReferenceFieldChanges(t.Doc, t.Parcel, t.Plan, t.NewHrsz).empty());
}

TEST(DivPlanApply, PieceWithoutRingMakesNoParcelButTheParcelGoes) {
    TApply t;
    // Set by hand, without finishing, so that the broken pieces below reach the execution.
    t.Plan.Ok = true;
    // Two points enclose no area, so this piece can make no parcel.
    t.Plan.Pieces[1].Outer = {{10, 0}, {20, 0}};
    t.Plan.Pieces.push_back(TDivPlanDoc::Piece(0, 0, 1, 1, t.Parcel, 2));
    // The third piece has enough points but one coordinate is not a number, and it must be dropped
    // as well.
    t.Plan.Pieces[2].Outer[1].Y = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(t.Execute(), 1) << "the caller compares the count with the pieces";
    EXPECT_EQ(t.Doc.FindById(t.ParcelId), nullptr);
    ASSERT_EQ(t.OnLayer(20).size(), 1u);
    EXPECT_EQ(t.Field(t.OnLayer(20)[0], "HRSZ"), "123/1");
}

TEST(DivPlanApply, LetterSubNumbersMoveUnderTheNewParcelNumber) {
    const struct {
        const char* name;
        const char* taken; // a letter under 123/2 outside the plan, or none
        const char* expected;
    } cases[] = {{"free letters are kept", nullptr, "A B"},
                 {"a used letter shifts them past the largest used", "A", "B C"},
                 {"other used letters leave them alone", "C", "A B"}};
    for (const auto& c : cases) {
        TApply t;
        TPolyEnt* a = t.Rect(12, 2, 14, 4, 24, {{"HRSZ", "123"}, {"ALATORES", "A"}, {"GEOBJ_ID", "B-A"}});
        // Here the letter stands in HRSZ. After the move it must be in ALATORES, with the plain
        // parcel number in HRSZ.
        TPolyEnt* b = t.Rect(15, 2, 17, 4, 24, {{"HRSZ", "123/B"}, {"GEOBJ_ID", "B-B"}});
        // Lies far outside the parcel and is not moved, but its letter is taken under 123/2. A
        // clashes with the incoming A, so both letters shift past it to B and C; C clashes with
        // neither.
        if (c.taken) t.Rect(100, 0, 102, 2, 24, {{"HRSZ", "123/2"}, {"ALATORES", c.taken}});
        t.Apply();
        EXPECT_EQ(t.Field(a, "ALATORES") + " " + t.Field(b, "ALATORES"), c.expected) << c.name;
        EXPECT_EQ(t.Field(a, "FELIRAT") + " " + t.Field(b, "FELIRAT"), c.expected) << c.name;
        EXPECT_EQ(t.Field(a, "HRSZ") + " " + t.Field(b, "HRSZ"), "123/2 123/2") << c.name;
        EXPECT_EQ(t.Field(a, "GEOBJ_ID") + t.Field(b, "GEOBJ_ID"), "")
            << c.name << ": renewed as new objects";
    }
}

TEST(DivPlanApply, SequenceNumbersRestartInEachNewParcel) {
    TApply t;
    // The four points at x = 15 fall in the eastern parcel and are counted from 1 in the order of
    // their old numbers: 1, 3, 5, then x, which is no number and comes last. The point at x = 5 is
    // alone in the western parcel and gets 1.
    const struct {
        TPt at;
        const char* before;
        const char* after;
    } cases[] = {{{15, 2}, "3", "2"},
                 {{15, 4}, "1", "1"},
                 {{15, 6}, "5", "3"},
                 {{15, 8}, "x", "4"},
                 {{5, 5}, "7", "1"}};
    std::vector<TMapPoint*> points;
    for (const auto& c : cases)
        points.push_back(t.Address(c.at.X, c.at.Y, {{"HRSZ", "123"}, {"SORSZ", c.before}}));
    FinishDivPlan(t.Doc, t.Parcel, nullptr, t.Plan);
    const TFieldChangeArray planned = PlanReferenceFieldChanges(t.Doc, t.Parcel, t.Plan, t.NewHrsz);
    // Four and not five, because the point numbered 1 keeps its number.
    EXPECT_EQ(planned.size(), 4u);
    EXPECT_EQ(t.Field(points[0], "SORSZ"), "3") << "planning changes nothing";
    t.Execute();
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(t.Field(points[i], "SORSZ"), cases[i].after) << i;
    EXPECT_EQ(t.ChangedObjects, 4);
    // All five points get a new parcel number, including the one whose sequence number stays.
    EXPECT_EQ(t.UpdatedRefs, 5);
    EXPECT_EQ(t.Field(points[4], "HRSZ"), "123/1");
}

TEST(DivPlanApply, CoveringPolygonsFollowTheirPiecesAndShareTheNewVertices) {
    TApply t;
    TPolyEnt* south =
        t.Rect(0, 0, 20, 5, 21, {{"HRSZ", "123"}, {"ALATORES", "a"}, {"GEOBJ_ID", "S1"}, {"FR_REF", "P1"}});
    TPolyEnt* north = t.Rect(0, 5, 20, 10, 21, {{"HRSZ", "123"}, {"ALATORES", "b"}, {"GEOBJ_ID", "S2"}});
    // Both polygons are replaced, so their ids are kept for the lookups after execution.
    const int32_t southId = south->Id, northId = north->Id;
    ASSERT_EQ(t.Apply({south, north}), 2);
    EXPECT_EQ(t.Doc.FindById(southId), nullptr);
    EXPECT_EQ(t.Doc.FindById(northId), nullptr);
    // Each half is cut in two at x = 10. Both new parcels hold a piece of a and a piece of b, so
    // the letters can stay.
    EXPECT_EQ(t.Numbers(21), "123/1/a/a 123/2/a/a 123/1/b/b 123/2/b/b");
    for (const TPolyEnt* s : t.OnLayer(21)) {
        EXPECT_EQ(t.Field(s, "GEOBJ_ID"), "");
        EXPECT_EQ(t.Field(s, "FR_REF"), "");
        // Each covering piece is 10 x 5.
        EXPECT_EQ(t.Field(s, "JOGI_TERULET"), "50");
        EXPECT_FALSE(s->Selected);
    }
    // The covering pieces made a point where the dividing line meets their common edge; both new
    // parcels have it in their edge along the line.
    const TMapPoint* middle = t.Doc.NearestPoint({10, 5}, 1e-6, 0);
    ASSERT_NE(middle, nullptr);
    for (const TPolyEnt* p : t.OnLayer(20)) {
        EXPECT_TRUE(p->HasPoint(middle->Id)) << t.Field(p, "HRSZ");
        // Four corners and the middle point. It lies on the straight edge, so the area below stays
        // 100.
        EXPECT_EQ(p->Rings[0].size(), 5u);
        EXPECT_NEAR(t.Doc.ObjectArea(p), 100, 1e-9);
    }
    // The two ends of the dividing line and the middle point. A copy for each polygon would raise
    // the count.
    EXPECT_EQ(t.NewPoints, 3);
}

TEST(DivPlanApply, LegalAreas) {
    const struct {
        const char* name;
        int32_t mode;
        const char* expected;
    } cases[] = {{"rounded technical areas", 0, "70 130"}, {"the initial legal area spread", 1, "70 131"}};
    for (const auto& c : cases) {
        TApply t(7);
        // One more than the technical area of 200, so the two modes give different results. Spread
        // in proportion, 201 x 70 / 200 = 70.35 gives 70 and 201 x 130 / 200 = 130.65 gives 131,
        // which again add up to 201.
        t.Parcel->SetAttrValue("JOGI_TERULET", "201");
        // Covers the whole parcel, so each new parcel ends up with exactly one class piece.
        TPolyEnt* cls = t.Rect(0, 0, 20, 10, 23);
        // Finished first without covering polygons. The legal areas are then spread over the
        // pieces, and the second finish below adds the class polygon with the chosen mode already
        // set.
        FinishDivPlan(t.Doc, t.Parcel, nullptr, t.Plan);
        t.Plan.LegalMode = c.mode;
        DistributePiecesLegalArea(t.Plan.Legal, t.Plan.Pieces, GetLegalArea(t.Doc, t.Parcel));
        t.Plan.Covers.clear();
        TMapObjArray covering{cls};
        FinishDivPlan(t.Doc, t.Parcel, &covering, t.Plan);
        t.Execute();
        const std::vector<TPolyEnt*> parcels = t.OnLayer(20);
        ASSERT_EQ(parcels.size(), 2u) << c.name;
        EXPECT_EQ(t.Field(parcels[0], "JOGI_TERULET") + " " + t.Field(parcels[1], "JOGI_TERULET"), c.expected)
            << c.name;
        // Each new parcel's single quality class takes its parcel's legal area.
        const std::vector<TPolyEnt*> classes = t.OnLayer(23);
        ASSERT_EQ(classes.size(), 2u) << c.name;
        EXPECT_EQ(t.Field(classes[0], "JOGI_TERULET") + " " + t.Field(classes[1], "JOGI_TERULET"), c.expected)
            << c.name;
    }
}
