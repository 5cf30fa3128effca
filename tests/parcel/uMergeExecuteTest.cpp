/*
 * Carries out merge plans on a small map and checks what is left in the document: the merged
 * parcel, the numbers and references of the objects in it, and the points of the vanished
 * boundary. TExec holds two parcels, and its Run makes the plan, sets the area method on it and
 * executes it, leaving the outcome in Result. The map is changed for good by a run, so the tests
 * build a new one for each scenario and save identifiers of objects that will go.
 */
#include "parcel/uMergeExecute.h"

#include "construct/uLegalArea.h"
#include "parcel/MergeDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both parcels measure 100 m², so area can't decide between them. They differ in land use, and
// only P123 has a KOZTERULET value, which shows whose data the merged parcel takes.
struct TExec : TMergeDoc {
    TPolyEnt* P123 = Parcel(0, 0, 10, 10, "123", {{"MUVEL_AG", "X"}, {"KOZTERULET", "k"}});
    TPolyEnt* P124 = Parcel(10, 0, 20, 10, "124", {{"MUVEL_AG", "Y"}});
    TMergePlan MergePlan;
    TMergeResult Result;

    // P124 is listed first on purpose: the result must still continue P123. A failed assertion
    // here leaves only Run and not the test that called it, so the tests check Result.Merged
    // before they use it.
    void Run(const std::string& newHrsz = "", const std::vector<int32_t>& layers = {}, int32_t method = 0,
             int64_t legal = 0, bool deletePoints = true) {
        MergePlan = Plan({P124, P123}, layers, std::vector<bool>(layers.size(), true));
        ASSERT_TRUE(MergePlan.Ok) << MergePlan.Error;
        // The area method and the legal total are settings of the finished plan, so they are set
        // between planning and execution.
        MergePlan.AreaMethod = method;
        MergePlan.LegalTotal = legal;
        ExecuteMerge(Result, Doc, MergePlan, newHrsz, deletePoints, 0.001);
    }
};

} // namespace

TEST(MergeExecute, MergedPolygonContinuesTheDataSource) {
    TExec t;
    // The identifiers are saved first because the merge removes both parcels, and their pointers
    // must not be followed afterwards.
    const int32_t id123 = t.P123->Id, id124 = t.P124->Id;
    t.Run();
    ASSERT_NE(t.Result.Merged, nullptr);
    TPolyEnt* m = t.Result.Merged;
    EXPECT_EQ(t.Doc.FindById(id123), nullptr);
    EXPECT_EQ(t.Doc.FindById(id124), nullptr);
    // Exactly one polygon is left on the parcel layer. It is a new object, as both old identifiers
    // are gone, but it carries on the GEOBJ_ID of P123.
    EXPECT_EQ(t.OnLayer(20), (std::vector<TPolyEnt*>{m}));
    EXPECT_TRUE(m->Selected);
    EXPECT_EQ(t.Field(m, "GEOBJ_ID"), "P123");
    EXPECT_EQ(t.Field(m, "HRSZ"), "123");
    EXPECT_EQ(t.Field(m, "MUVEL_AG"), "X");
    EXPECT_EQ(t.Field(m, "KOZTERULET"), "k");
    EXPECT_NEAR(t.Doc.ObjectArea(m), 200, 1e-9);
    EXPECT_EQ(t.Field(m, "JOGI_TERULET"), "200") << "technical method: the rounded area";
    EXPECT_TRUE(t.Doc.Modified);
}

TEST(MergeExecute, TypedNumberRenumbersEveryAffectedObject) {
    TExec t;
    TPolyEnt* sub = t.Rect(0, 0, 10, 10, 21, {{"HRSZ", "123"}, {"MUVEL_AG", "X"}, {"FR_REF", "P123"}});
    t.Rect(10, 0, 20, 10, 21, {{"HRSZ", "124"}, {"MUVEL_AG", "Y"}, {"FR_REF", "P124"}});
    // Two objects with the same old number 124: the house lies inside parcel 124, the other one 20
    // m east of the merged area. Position decides which of them is renumbered.
    TPolyEnt* house = t.Rect(12, 2, 14, 4, 24, {{"HRSZ", "124"}});
    TPolyEnt* far = t.Rect(40, 2, 42, 4, 24, {{"HRSZ", "124"}});
    t.Run("130", {21});
    ASSERT_NE(t.Result.Merged, nullptr);
    EXPECT_EQ(t.Field(t.Result.Merged, "HRSZ"), "130");
    EXPECT_EQ(t.Field(house, "HRSZ"), "130");
    EXPECT_EQ(t.Field(far, "HRSZ"), "124") << "outside the merged parcel, no reference";
    const std::vector<TPolyEnt*> subs = t.OnLayer(21);
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0], sub) << "kept: same object";
    for (const TPolyEnt* s : subs) {
        EXPECT_EQ(t.Field(s, "HRSZ"), "130");
        EXPECT_EQ(t.Field(s, "FR_REF"), "P123");
    }
    // The differing land uses keep the two subparcels apart, so they need letters: the one from
    // P123 gets a, the other b.
    EXPECT_EQ(t.Field(subs[0], "ALATORES") + t.Field(subs[1], "ALATORES"), "ab");
    // Both covering polygons were updated in place and none was created. The house is the single
    // affected object outside the covering layer.
    EXPECT_EQ(t.Result.UpdatedCovers, 2);
    EXPECT_EQ(t.Result.NewCovers, 0);
    EXPECT_EQ(t.Result.Affected, 1);
}

TEST(MergeExecute, KeptSubparcelsAreRenewedAndTheirReferencesFollow) {
    TExec t;
    TPolyEnt* s1 = t.Rect(0, 0, 10, 10, 21,
                          {{"HRSZ", "123"}, {"MUVEL_AG", "X"}, {"FR_REF", "P123"}, {"GEOBJ_ID", "S1"}});
    TPolyEnt* s2 = t.Rect(10, 0, 20, 10, 21,
                          {{"HRSZ", "124"}, {"MUVEL_AG", "Y"}, {"FR_REF", "P124"}, {"GEOBJ_ID", "S2"}});
    // A quality class that refers to the second subparcel by its identifier S2, which the merge
    // takes away.
    TPolyEnt* cls = t.Rect(10, 0, 20, 10, 23, {{"HRSZ", "124"}, {"AR_REF", "S2"}, {"MUVEL_AG", "Y"}});
    t.Run("", {21});
    ASSERT_NE(t.Result.Merged, nullptr);
    for (TPolyEnt* s : {s1, s2}) {
        // The map objects themselves stay, with their Id; what they lose is the GEOBJ_ID.
        ASSERT_NE(t.Doc.FindById(s->Id), nullptr);
        EXPECT_EQ(t.Field(s, "GEOBJ_ID"), "") << "renewed as a new object";
        EXPECT_EQ(t.Field(s, "HRSZ"), "123");
        // A new object's reference-time fields are filled again when referenced, never left on a
        // ceased parcel.
        EXPECT_EQ(t.Field(s, "FR_REF"), "");
    }
    EXPECT_EQ(t.Field(cls, "HRSZ"), "123");
    // Any value but the old one passes, including an empty one.
    EXPECT_NE(t.Field(cls, "AR_REF"), "S2") << "the ceased subparcel identifier is not kept";
}

TEST(MergeExecute, BuildingSequenceNumbersContinue) {
    // Parcel 123 has buildings 1 and 2, parcel 124 has its own 1. After the merge the two 1s would
    // clash, so the incoming building must take a new number.
    for (bool baseline : {false, true}) {
        TExec t;
        auto building = [&](double x, const char* no, const char* parcel) {
            return t.Rect(x, 2, x + 1, 3, 24, {{"SORSZ", no}, {"FR_REF", parcel}});
        };
        building(1, "1", "P123");
        building(3, "2", "P123");
        TPolyEnt* b124 = building(12, "1", "P124");
        if (baseline) {
            TPolyEnt* b5 = building(5, "5", "P123");
            // The baseline is recorded while building 5 still exists, and the building is removed
            // afterwards. In the other order its number would not be in the baseline and the case
            // would be like the first one.
            t.Doc.RecordBaseline();
            t.Doc.RemoveObject(b5);
        }
        t.Run();
        ASSERT_NE(t.Result.Merged, nullptr);
        // Without a baseline the highest number is 2, so the next is 3. With it the deleted 5
        // still counts as used, and the next is 6.
        EXPECT_EQ(t.Field(b124, "SORSZ"), baseline ? "6" : "3");
        EXPECT_EQ(t.Field(b124, "FR_REF"), "P123");
        EXPECT_EQ(t.Result.Renumbered, 1);
    }
}

TEST(MergeExecute, IndependentUnitsAreReletteredAndTheRenamedOneRenewed) {
    TExec t;
    TPolyEnt* u1 =
        t.Rect(2, 2, 4, 4, 25, {{"HRSZ", "123"}, {"ALATORES", "A"}, {"FELIRAT", "A"}, {"GEOBJ_ID", "U1"}});
    TPolyEnt* u2 =
        t.Rect(12, 2, 14, 4, 25, {{"HRSZ", "124"}, {"ALATORES", "A"}, {"FELIRAT", "A"}, {"GEOBJ_ID", "U2"}});
    TFieldChangeArray changes;
    // This plan only serves to list the changes beforehand; Run makes a new one for the same two
    // parcels.
    t.MergePlan = t.Plan({t.P123, t.P124});
    PlanMergeRenumbering(changes, t.Doc, t.MergePlan, "");
    // u1 already has letter A and number 123, so nothing changes on it. The three changes all fall
    // on u2, whose A is taken and whose number ceases.
    ASSERT_EQ(changes.size(), 3u);
    for (const TFieldChange& c : changes) EXPECT_EQ(c.ObjectId, u2->Id);
    t.Run();
    // Joining the fields checks three values at once: letter A, number 123 and identifier U1 are
    // as before. Below, BB123 is the new letter in both ALATORES and FELIRAT, then the new number.
    EXPECT_EQ(t.Field(u1, "ALATORES") + t.Field(u1, "HRSZ") + t.Field(u1, "GEOBJ_ID"), "A123U1");
    EXPECT_EQ(t.Field(u2, "ALATORES") + t.Field(u2, "FELIRAT") + t.Field(u2, "HRSZ"), "BB123");
    EXPECT_EQ(t.Field(u2, "GEOBJ_ID"), "");
}

TEST(MergeExecute, DeletesOnlyUnusedVerticesOfTheVanishedBoundary) {
    for (bool deletePoints : {false, true}) {
        TMergeDoc d;
        auto pt = [&](double x, double y) { return d.B.Point(x, y)->Id; };
        // The common boundary bends at k; a line elsewhere uses l, a point of the outer boundary.
        const int32_t a = pt(0, 0), b = pt(10, 0), c = pt(20, 0), e = pt(20, 10), f = pt(10, 10),
                      g = pt(0, 10);
        // The two bends of the common boundary. Both vanish from the outline, but the line drawn
        // below ends at j, so only k becomes unused.
        const int32_t k = pt(12, 5), j = pt(11, 7.5);
        auto poly = [&](TIdArray ids, const char* hrsz) {
            auto p = std::make_unique<TPolyEnt>(okPolygon);
            p->Layer = 20;
            p->Rings = {std::move(ids)};
            p->SetAttrValue("HRSZ", hrsz);
            return static_cast<TPolyEnt*>(d.Doc.AddObject(std::move(p)));
        };
        TPolyEnt* p1 = poly({a, b, k, j, f, g}, "1");
        // Uses the same point objects as the first parcel, in the opposite direction along the
        // common boundary, so the two share their vertices by identifier and not just by position.
        TPolyEnt* p2 = poly({b, c, e, f, j, k}, "2");
        auto line = std::make_unique<TPolyEnt>(okPolyline);
        line->Layer = 24;
        line->Rings = {{j, pt(30, 30)}};
        d.Doc.AddObject(std::move(line));
        TMergePlan plan = d.Plan({p1, p2});
        ASSERT_TRUE(plan.Ok) << plan.Error;
        TMergeResult result;
        ExecuteMerge(result, d.Doc, plan, "", deletePoints, 0.001);
        ASSERT_NE(result.Merged, nullptr);
        EXPECT_EQ(result.DeletedPoints, deletePoints ? 1 : 0);
        EXPECT_EQ(d.Doc.FindById(k) == nullptr, deletePoints);
        EXPECT_NE(d.Doc.FindById(j), nullptr) << "the line still uses it";
        EXPECT_EQ(result.NewPoints, 0);
        // The outline keeps a, b, c, e, f and g. The ends of the vanished boundary, b and f, stay
        // vertices although the sides run straight through them.
        EXPECT_EQ(result.Merged->Rings[0].size(), 6u);
    }
}

TEST(MergeExecute, LegalAreaByMethod) {
    TExec t;
    // With method 1 the given total of 1000 becomes the legal area, whatever the 200 m² measured
    // on the map.
    t.Run("", {}, 1, 1000);
    ASSERT_NE(t.Result.Merged, nullptr);
    EXPECT_EQ(GetLegalArea(t.Doc, t.Result.Merged), 1000);
}

TEST(MergeExecute, APlanThatIsNotOkChangesNothing) {
    TExec t;
    // A single parcel can't be merged, so this plan is not in order and executing it must leave
    // the number of objects as it was.
    TMergePlan plan = t.Plan({t.P123});
    const size_t before = t.Doc.Objects.size();
    TMergeResult result;
    ExecuteMerge(result, t.Doc, plan, "", true, 0.001);
    EXPECT_EQ(result.Merged, nullptr);
    EXPECT_EQ(t.Doc.Objects.size(), before);
    plan = t.Plan({t.P123, t.P124});
    // The plan is made while both parcels exist and one is removed before execution, so a plan can
    // be out of date by the time it is carried out.
    t.Doc.RemoveObject(t.P123);
    ExecuteMerge(result, t.Doc, plan, "", true, 0.001);
    EXPECT_EQ(result.Merged, nullptr) << "the data source is gone";
}
