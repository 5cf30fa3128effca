/*
 * Checks how subparcels and quality classes with non-standard data are listed, what is proposed
 * for them, and how the map changes when the proposals are applied. The tests draw parcels on
 * layer 20, subparcels on 21 and classes on 23. List fills Items from the map, a test may then
 * edit an item's action, target, branch or class, and Apply works from those items, so List has to
 * come first. Results are read back from the fields and areas of the map objects.
 */
#include "eing/uSubStandard.h"

#include "eing/SubparcelDoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TStdDoc : TSubparcelDoc {
    TSubStdItemArray Items;
    std::string Message;
    void List(const TIdArray& filter = {}) { SettleSubStandard(Items, Doc, filter); }
    // The result points into Items and holds only until the next List. Null means that the object
    // was not listed.
    const TSubStdItem* Item(const TMapObject* o) const {
        for (const TSubStdItem& i : Items)
            if (i.Id == o->Id) return &i;
        return nullptr;
    }
    // The object must be in the list, as the null result of Item is not handled here. Casting
    // const away is allowed because Items itself is not const.
    TSubStdItem& Edit(const TMapObject* o) { return const_cast<TSubStdItem&>(*Item(o)); }
    bool Apply() { return ApplySubStandard(Doc, Items, Message); }
};

} // namespace

TEST(SubStandardList, WhatIsListedAndProposed) {
    TStdDoc t;
    t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "5"}, {"GEOBJ_ID", "P5"}});
    // Listed for its branch, although its OBJ_FELS is BE01: 1000001970 is not kept, and 4557 with
    // class 7545 is proposed instead.
    TPolyEnt* unknown = t.Rect(0, 0, 50, 50, 21, {{"OBJ_FELS", "BE01"}, {"MUVEL_AG", "1000001970"}});
    // Listed for its OBJ_FELS. Its branch 1100 and class 3 are usable and come back unchanged as
    // the proposal. It counts as a subparcel although BF02 is also found on layer 23 objects.
    TPolyEnt* odd =
        t.Rect(50, 0, 100, 50, 21, {{"OBJ_FELS", "BF02"}, {"MUVEL_AG", "1100"}, {"MIN_OSZT", "3"}});
    // BF01 with branch 1100 is in order, so this class stays off the list even though it has no
    // MIN_OSZT.
    t.Rect(0, 0, 100, 50, 23, {{"OBJ_FELS", "BF01"}, {"MUVEL_AG", "1100"}});
    t.Rect(200, 0, 300, 50, 20, {{"HRSZ", "6"}});
    // BETM decides the proposal here: the branch becomes 4557 even though 1100 by itself would be
    // kept.
    TPolyEnt* far = t.Rect(200, 0, 300, 50, 21, {{"OBJ_FELS", "BETM"}, {"MUVEL_AG", "1100"}});
    t.List();
    ASSERT_EQ(t.Items.size(), 3u);
    const TSubStdItem* u = t.Item(unknown);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->NewBranch, "4557");
    EXPECT_EQ(u->NewClass, "7545");
    const TSubStdItem* o = t.Item(odd);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->IsSubparcel);
    EXPECT_EQ(o->NewBranch, "1100");
    EXPECT_EQ(o->NewClass, "3");
    EXPECT_EQ(t.Item(far)->NewBranch, "4557"); // technical
    // A change area (parcel 5) leaves parcel 6's subparcel out.
    t.Doc.SetMapData("gmlGeobjIds", "P5");
    t.List();
    EXPECT_EQ(t.Items.size(), 2u);
    EXPECT_EQ(t.Item(far), nullptr);
    // A filter given by id gets its item listed even though the change area, still set, had just
    // left it out.
    t.List({far->Id});
    ASSERT_EQ(t.Items.size(), 1u);
}

TEST(SubStandardList, Receivers) {
    TStdDoc t;
    t.Rect(0, 0, 100, 100, 20, {{"HRSZ", "5"}});
    // The vertex at 0.0005 cuts a half-millimetre piece off the top edge, so that the thin strip
    // below has an edge in common with this ring.
    TPolyEnt* item = t.Ring({{0, 0}, {50, 0}, {50, 50}, {0.0005, 50}, {0, 50}}, 21,
                            {{"OBJ_FELS", "BE03"}, {"MUVEL_AG", "1100"}});
    TPolyEnt* side = t.Rect(50, 0, 100, 50, 21, {{"MUVEL_AG", "1100"}}); // shares 50 m
    t.Rect(50, 50, 100, 100, 21, {{"MUVEL_AG", "1100"}});                // one vertex only
    TPolyEnt* over = t.Rect(10, 10, 30, 30, 21, {{"MUVEL_AG", "1100"}}); // lies on it
    t.Ring({{0, 50}, {0.0005, 50}, {0.0005, 100}, {0, 100}}, 21);        // shares 0.5 mm
    t.List();
    const TSubStdItem* i = t.Item(item);
    ASSERT_NE(i, nullptr);
    // Only two of the four neighbours qualify. Touching at the vertex (50, 50) or along 0.5 mm is
    // not enough to receive the item.
    EXPECT_EQ(i->Candidates, (TIdArray{over->Id, side->Id}));
    ASSERT_EQ(i->Scores.size(), 2u);
    // An overlapping receiver scores at least OverlapScore, while a neighbour scores the length of
    // the shared edge, here 50. The best score comes first and becomes the proposed target.
    EXPECT_GE(i->Scores[0], OverlapScore);
    EXPECT_DOUBLE_EQ(i->Scores[1], 50);
    EXPECT_EQ(i->TargetId, over->Id);
}

TEST(SubStandardApply, TechnicalSubparcelTakesItsClassesAlong) {
    // Action 0 keeps the subparcel as an independent one, action 1 merges it into its receiver.
    // Each run needs a fresh map, because Apply changes it.
    for (int action : {0, 1}) {
        TStdDoc t;
        t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "5"}, {"JOGI_TERULET", "5000"}});
        TPolyEnt* tech =
            t.Rect(0, 0, 50, 50, 21,
                   {{"OBJ_FELS", "BETM"}, {"MUVEL_AG", "1100"}, {"ALATORES", "a"}, {"JOGI_TERULET", "2500"}});
        TPolyEnt* recv =
            t.Rect(50, 0, 100, 50, 21, {{"MUVEL_AG", "1200"}, {"ALATORES", "b"}, {"JOGI_TERULET", "2500"}});
        TPolyEnt* cls =
            t.Rect(0, 0, 50, 50, 23, {{"OBJ_FELS", "BFTM"}, {"MUVEL_AG", "1100"}, {"MIN_OSZT", "2"}});
        t.List();
        ASSERT_EQ(t.Items.size(), 2u);
        // The class lies on the technical subparcel and gets no decision of its own: it follows
        // whatever is chosen for tech.
        ASSERT_TRUE(t.Item(cls)->FollowsSubparcel);
        t.Edit(tech).Action = action;
        // Merging removes the object, so its id is kept for the lookup afterwards.
        const int32_t techId = tech->Id;
        ASSERT_TRUE(t.Apply()) << t.Message;
        if (action == 1) {
            // Merged: the receiver grows, its legal area adds up, the class keeps its object with the
            // receiver's branch, and the last subparcel of the parcel has no letter.
            EXPECT_EQ(t.Doc.FindById(techId), nullptr);
            EXPECT_NEAR(t.Doc.ObjectArea(recv), 5000, 1e-6);
            EXPECT_EQ(t.Field(recv, "JOGI_TERULET"), "5000");
            EXPECT_EQ(t.Field(recv, "ALATORES"), "");
            EXPECT_EQ(t.Field(cls, "MUVEL_AG"), "1200");
        } else {
            // Kept as independent, the subparcel exchanges branch 1100 for 4557. The class lying
            // on it follows, so its old class 2 gives way to 7545, while the letter stays.
            EXPECT_EQ(t.Field(tech, "OBJ_FELS"), "BE01");
            EXPECT_EQ(t.Field(tech, "MUVEL_AG"), "4557");
            EXPECT_EQ(t.Field(cls, "MUVEL_AG"), "4557");
            EXPECT_EQ(t.Field(cls, "MIN_OSZT"), "7545");
            EXPECT_EQ(t.Field(tech, "ALATORES"), "a");
        }
        EXPECT_EQ(t.Field(cls, "OBJ_FELS"), "BF01");
    }
}

TEST(SubStandardApply, LettersRenumbered) {
    TStdDoc t;
    TPolyEnt* parcel = t.Rect(0, 0, 30, 30, 20, {{"HRSZ", "5"}});
    TPolyEnt* a1 = t.Rect(0, 0, 30, 10, 21, {{"ALATORES", "a"}});
    TPolyEnt* a2 = t.Rect(0, 20, 30, 30, 21, {{"ALATORES", "a"}});
    TPolyEnt* f = t.Rect(0, 10, 30, 20, 21, {{"ALATORES", "f"}});
    TIdArray changed;
    // Of the letters a, a, f, the first a stays, the repeated one becomes b, and f moves up to c
    // so that no gap is left. FELIRAT follows the letter, and only objects whose letter changed
    // are reported.
    RenumberSubparcelLetters(changed, t.Doc, parcel);
    EXPECT_EQ(t.Field(a1, "ALATORES"), "a");
    EXPECT_EQ(t.Field(a2, "ALATORES"), "b"); // north first
    EXPECT_EQ(t.Field(f, "ALATORES"), "c");
    EXPECT_EQ(t.Field(f, "FELIRAT"), "c");
    EXPECT_EQ(changed, (TIdArray{a2->Id, f->Id}));
}

TEST(SubStandardApply, RefusalsAndValidation) {
    TStdDoc t;
    t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "5"}});
    TPolyEnt* big = t.B.Poly(okPolygon, {{{0, 0}, {60, 0}, {60, 50}, {0, 50}}}, 21);
    big->SetAttrValue("OBJ_FELS", "BE03");
    big->SetAttrValue("MUVEL_AG", "1100");
    big->SetAttrValue("HRSZ", "5");
    big->SetAttrValue("ALATORES", "a");
    big->SetAttrValue("MIN_OSZT", "2");
    // This one lies wholly inside big, so making big independent would leave nothing of it. Apply
    // refuses that and returns false with a message.
    t.Rect(10, 10, 40, 40, 21, {{"MUVEL_AG", "1200"}});
    t.List();
    ASSERT_NE(t.Item(big), nullptr);
    EXPECT_FALSE(t.Apply());
    EXPECT_EQ(t.Message,
              "Az önálló alrészlet teljesen lefed egy másik alrészletet: azt előbb törölje, vagy válassza "
              "a beolvasztást.");
    struct TCase {
        int action;
        int32_t target;
        const char* branch;
        const char* tail;
    } cases[] = {
        {1, 0, "1100", ": nincs szomszédos fogadó, csak önálló lehet."},
        {0, 0, "1000001970", ": válasszon művelési ágat."},
        {0, 0, "", ": válasszon művelési ágat."},
    };
    // Each case sets all three values, so nothing carries over from the case before. The item can
    // still be edited after the refusal, and the message names it by the HRSZ and ALATORES set
    // above.
    for (const TCase& c : cases) {
        TSubStdItem& i = t.Edit(big);
        i.Action = c.action;
        i.TargetId = c.target;
        i.NewBranch = c.branch;
        ValidateSubStandard(t.Message, t.Doc, t.Items);
        EXPECT_EQ(t.Message, std::string("A 5 hrsz-ú földrészlet a alrészlete") + c.tail);
    }
}

TEST(SubStandardApply, ZeroLegalAreaFromSiblings) {
    struct TCase {
        const char* donorLegal;
        const char* itemAfter;
        const char* donorAfter;
    } cases[] = {{"4000", "600", "3400"}, {"500", "300", "200"}};
    for (const TCase& c : cases) {
        TStdDoc t;
        t.Rect(0, 0, 50, 20, 20, {{"HRSZ", "5"}});
        TPolyEnt* item =
            t.Rect(0, 0, 30, 20, 21,
                   {{"OBJ_FELS", "BE03"}, {"MUVEL_AG", "1100"}, {"MIN_OSZT", "2"}, {"JOGI_TERULET", "0"}});
        TPolyEnt* donor = t.Rect(30, 0, 50, 20, 21, {{"MUVEL_AG", "1100"}, {"JOGI_TERULET", c.donorLegal}});
        t.List();
        ASSERT_TRUE(t.Apply()) << t.Message;
        EXPECT_EQ(t.Field(item, "JOGI_TERULET"), c.itemAfter) << c.donorLegal;
        EXPECT_EQ(t.Field(donor, "JOGI_TERULET"), c.donorAfter) << c.donorLegal;
    }
}

TEST(SubStandardApply, IndependentClassOfAnotherBranchBecomesASubparcel) {
    for (bool withSubparcel : {true, false}) {
        TStdDoc t;
        t.Rect(0, 0, 100, 50, 20, {{"HRSZ", "5"}, {"JOGI_TERULET", "5000"}});
        TPolyEnt* sub = withSubparcel
                            ? t.Rect(0, 0, 100, 50, 21, {{"MUVEL_AG", "1100"}, {"JOGI_TERULET", "5000"}})
                            : nullptr;
        TPolyEnt* c1 =
            t.Rect(0, 0, 70, 50, 23, {{"OBJ_FELS", "BF01"}, {"MUVEL_AG", "1100"}, {"MIN_OSZT", "2"}});
        TPolyEnt* c2 =
            t.Rect(70, 0, 100, 50, 23, {{"OBJ_FELS", "BF02"}, {"MUVEL_AG", "1100"}, {"MIN_OSZT", "3"}});
        t.List();
        ASSERT_EQ(t.Items.size(), 1u);
        TSubStdItem& item = t.Edit(c2);
        // With a subparcel of branch 1100 present, 1200 differs from it and forces a cut. Without
        // one, 1100 is enough to create a new subparcel.
        item.NewBranch = withSubparcel ? "1200" : "1100";
        item.NewClass = "1";
        ASSERT_TRUE(t.Apply()) << t.Message;
        const auto subs = t.OnLayer(21);
        ASSERT_EQ(subs.size(), 2u) << withSubparcel;
        TPolyEnt* west = subs[0];
        TPolyEnt* east = subs[1];
        // The order on the layer does not tell which piece is which, so the larger one, 70 m wide,
        // is taken as west.
        if (t.Doc.ObjectArea(west) < t.Doc.ObjectArea(east)) std::swap(west, east);
        if (withSubparcel) {
            EXPECT_EQ(west, sub);
        }
        // The widths 70 and 30 times the height 50 give 3500 and 1500, and the legal areas checked
        // below match them for subparcels and classes alike.
        EXPECT_NEAR(t.Doc.ObjectArea(west), 3500, 1e-6);
        EXPECT_NEAR(t.Doc.ObjectArea(east), 1500, 1e-6);
        EXPECT_EQ(t.Field(east, "MUVEL_AG"), item.NewBranch);
        // Without a subparcel the rest of the parcel is filled with one of its class's branch.
        EXPECT_EQ(t.Field(west, "MUVEL_AG"), "1100");
        EXPECT_EQ(t.Field(east, "OBJ_FELS"), "BE01");
        EXPECT_EQ(t.Field(east, "JOGI_TERULET"), "1500");
        EXPECT_EQ(t.Field(west, "JOGI_TERULET"), "3500");
        EXPECT_EQ(t.Field(west, "ALATORES"), "a");
        EXPECT_EQ(t.Field(east, "ALATORES"), "b");
        EXPECT_EQ(t.Field(c1, "JOGI_TERULET"), "3500");
        EXPECT_EQ(t.Field(c2, "JOGI_TERULET"), "1500");
        EXPECT_EQ(t.Field(c2, "OBJ_FELS"), "BF01");
        EXPECT_EQ(t.Field(c2, "MIN_OSZT"), "1");
    }
}
