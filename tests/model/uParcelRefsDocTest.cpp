/*
 * Checks how a parcel's number and identifier reach the objects that hang on it: finding letter
 * sub-numbers, repointing references, and carrying changes to the copies children keep. Each test
 * builds a fresh document from one fixture, whose auto rules say which fields refer to a parcel
 * and which copy from it. Squares with chosen attributes are then placed, one call is made, and
 * the fields are read back. A copy follows only while it still matches the parent's old value, so
 * most tests pair a following object with one that was typed over.
 */
#include "model/uParcelRefs.h"

#include "support/DocBuilder.h"

#include <gtest/gtest.h>

namespace {

// Parcels (layer 20) and buildings (layer 24, locked copy 25) that refer to their parcel by
// GEOBJ_ID and copy its parcel number; subparcels (21) the same without letter sub-numbers.
struct TRefsDoc {
    TMapDoc Doc;
    // Built on Doc, so it must stay declared after it: members are initialised in declaration
    // order.
    TDocBuilder B{Doc};

    // Static, so a test can also add a rule to a template after the fixture is built.
    static void Rule(TTableDef& t, const std::string& field, const std::string& value, TAutoWhen when) {
        auto r = std::make_unique<TAutoRule>();
        r->field = field;
        r->value = value;
        r->when = when;
        t.Autos.push_back(std::move(r));
    }

    TRefsDoc() {
        TTableDef& parcel = B.Table("FOLDRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ"}) TDocBuilder::Field(parcel, f);
        TTableDef& sub = B.Table("ALRESZLETEK");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "FR_REF", "SORSZ"}) TDocBuilder::Field(sub, f);
        Rule(sub, "FR_REF", "{parent:FOLDRESZLETEK:GEOBJ_ID}", awRef);
        Rule(sub, "HRSZ", "{parent:FOLDRESZLETEK:HRSZ}", awChange);
        // The spaces and the lower-case field name are part of the test: SeqFieldOf must still
        // match this rule to "HRSZ".
        Rule(sub, "SORSZ", " {SEQ:hrsz} ", awCreate);
        TTableDef& building = B.Table("EPULET");
        for (const char* f : {"GEOBJ_ID", "HRSZ", "ALATORES", "FR_REF", "FR_HRSZ"})
            TDocBuilder::Field(building, f);
        Rule(building, "FR_REF", "{parent:FOLDRESZLETEK:GEOBJ_ID}", awRef);
        Rule(building, "HRSZ", "{parent:FOLDRESZLETEK:HRSZ}", awChange);
        // A second copy of the same parcel number. HRSZ may carry a letter ("12/A") while this one
        // holds the bare "12", and both must follow one change.
        Rule(building, "FR_HRSZ", "{parent:FOLDRESZLETEK:HRSZ}", awChange);
        B.Layer(20, "FOLDRESZLETEK");
        B.Layer(21, "ALRESZLETEK");
        B.Layer(24, "EPULET");
        B.Layer(25, "EPULET").locked = true;
    }

    // Squares start at y = 0, so x0 and side alone decide whether an object lies inside a parcel.
    // That matters for objects without a reference.
    TPolyEnt* Obj(double x0, double side, int32_t layer,
                  std::initializer_list<std::pair<const char*, const char*>> attrs) {
        TPolyEnt* p = B.Square(x0, 0, side, layer);
        for (const auto& [n, v] : attrs) p->SetAttrValue(n, v);
        return p;
    }
};

} // namespace

TEST(ParcelRefsDoc, TablesFieldsAndSequenceRules) {
    TRefsDoc t;
    TPolyEnt* parcel = t.Obj(0, 10, 20, {});
    // The fixture defines no layer 3, so this object has no table to look fields up in.
    TPolyEnt* bare = t.Obj(0, 10, 3, {});
    EXPECT_TRUE(ObjectTableHasField(t.Doc, parcel, "hrsz"));
    EXPECT_FALSE(ObjectTableHasField(t.Doc, parcel, "ALATORES"));
    EXPECT_FALSE(ObjectTableHasField(t.Doc, bare, "HRSZ"));
    const TTableDef* sub = t.Doc.Template->TableByName("ALRESZLETEK");
    EXPECT_EQ(SeqFieldOf(sub, "HRSZ"), "SORSZ");
    EXPECT_EQ(SeqFieldOf(sub, ""), "");
    EXPECT_EQ(SeqFieldOf(sub, "X"), "");
    EXPECT_EQ(SeqFieldOf(nullptr, "HRSZ"), "");
}

TEST(ParcelRefsDoc, LetterSubNumbers) {
    struct {
        int32_t layer;
        const char* hrsz;
        const char* alatores;
        const char* base;
        bool ok;
        const char* letters;
    } cases[] = {{24, "123/A", "", "123", true, "A"},   {24, " 123 ", " B ", "123", true, "B"},
                 {24, "123/AB", "", "123", true, "AB"}, {24, "123/4", "", "123", false, ""},
                 {24, "124/A", "", "123", false, ""},   {24, "123/A", "", "", false, ""},
                 {24, "123", "", "123", false, ""},     {20, "123/A", "", "123", false, ""}};
    // The letter comes from the number's suffix ("123/A" gives A) or from ALATORES beside the bare
    // number, both trimmed. A digit suffix, another base, an empty base, no letter at all, or a
    // parcel on layer 20 gives false.
    for (const auto& c : cases) {
        TRefsDoc t;
        TPolyEnt* o = t.Obj(0, 1, c.layer, {{"HRSZ", c.hrsz}, {"ALATORES", c.alatores}});
        std::string letters = "x";
        EXPECT_EQ(LetterSubNumberOf(t.Doc, o, c.base, letters), c.ok) << c.hrsz;
        // The output is compared only on success; what a failed call leaves in it is not fixed
        // here.
        if (c.ok) {
            EXPECT_EQ(letters, c.letters) << c.hrsz;
        }
    }
    // Objects of a table that others refer to as their parent are no sub-units.
    TRefsDoc t;
    TPolyEnt* o = t.Obj(0, 1, 24, {{"HRSZ", "123/A"}});
    // This one reference rule turns the result to false for a building that gave A above. An
    // "adjacent" source counts as well as "parent", and the table name matches in any case.
    TRefsDoc::Rule(*t.Doc.Template->TableByName("ALRESZLETEK"), "EP_REF", "{adjacent:epulet:GEOBJ_ID}",
                   awRef);
    std::string letters;
    EXPECT_FALSE(LetterSubNumberOf(t.Doc, o, "123", letters));
}

TEST(ParcelRefsDoc, ReferencesAndRepointing) {
    TRefsDoc t;
    TPolyEnt* linked = t.Obj(0, 1, 21, {{"FR_REF", " G1 "}});
    TPolyEnt* empty = t.Obj(0, 1, 21, {});
    TPolyEnt* other = t.Obj(0, 1, 21, {{"FR_REF", "G7"}, {"HRSZ", "G1"}});
    EXPECT_TRUE(ObjectRefersToAny(t.Doc, linked, {"G2", "G1"}));
    EXPECT_FALSE(ObjectRefersToAny(t.Doc, linked, {"G2"}));
    EXPECT_FALSE(ObjectRefersToAny(t.Doc, other, {"G1"})); // HRSZ is no reference field

    // Without a target table and id, a matching reference is cleared.
    RepointRefFields(t.Doc, linked, {"G1"});
    EXPECT_EQ(t.Doc.GetFieldValue(linked, "FR_REF"), "");
    t.Doc.SetFieldValue(linked, "FR_REF", "G1");
    // With a target, the matching G1 and the empty reference both become G5; G7 is not among the
    // old ids and stays.
    for (TPolyEnt* o : {linked, empty, other}) RepointRefFields(t.Doc, o, {"G1"}, "foldreszletek", "G5");
    EXPECT_EQ(t.Doc.GetFieldValue(linked, "FR_REF"), "G5");
    EXPECT_EQ(t.Doc.GetFieldValue(empty, "FR_REF"), "G5");
    EXPECT_EQ(t.Doc.GetFieldValue(other, "FR_REF"), "G7");
}

TEST(ParcelRefsDoc, FieldChangesReachTheCopiesOfChildren) {
    TRefsDoc t;
    TPolyEnt* parcel = t.Obj(0, 10, 20, {{"GEOBJ_ID", "G1"}, {"HRSZ", "12"}});
    TPolyEnt* follows = t.Obj(1, 1, 21, {{"FR_REF", "G1"}, {"HRSZ", "12"}});
    TPolyEnt* typedOver = t.Obj(2, 1, 21, {{"FR_REF", "G1"}, {"HRSZ", "99"}});
    TPolyEnt* elsewhere = t.Obj(3, 1, 21, {{"FR_REF", "G2"}, {"HRSZ", "12"}});
    TFieldChangeArray changes;
    AddFieldChange(changes, parcel->Id, "HRSZ", "15");
    // No object has this id, so the entry is skipped and not counted.
    AddFieldChange(changes, 9999, "HRSZ", "1");
    // Two objects: the parcel and the one child that refers to G1 and still held the old "12".
    EXPECT_EQ(ApplyFieldChanges(t.Doc, changes), 2);
    EXPECT_EQ(t.Doc.GetFieldValue(parcel, "HRSZ"), "15");
    EXPECT_EQ(t.Doc.GetFieldValue(follows, "HRSZ"), "15");
    EXPECT_EQ(t.Doc.GetFieldValue(typedOver, "HRSZ"), "99");
    EXPECT_EQ(t.Doc.GetFieldValue(elsewhere, "HRSZ"), "12");
    // Writing what is there already carries nothing.
    EXPECT_EQ(ApplyFieldChanges(t.Doc, changes), 1);
}

TEST(ParcelRefsDoc, DependentFieldsFollowUnlessTypedOver) {
    TRefsDoc t;
    TTableDef& parcel = *t.Doc.Template->TableByName("FOLDRESZLETEK");
    TDocBuilder::Field(parcel, "CIM");
    TRefsDoc::Rule(parcel, "CIM", "hrsz {field:HRSZ}", awChange);
    t.Doc.AutoFill = false; // the rules run here, not on every write
    // This text is what the rule gives for the old number, so it is worked out again; the typed
    // address below differs from "hrsz 12" and is kept.
    TPolyEnt* kept = t.Obj(0, 10, 20, {{"GEOBJ_ID", "G1"}, {"HRSZ", "12"}, {"CIM", "hrsz 12"}});
    TPolyEnt* typed = t.Obj(20, 10, 20, {{"GEOBJ_ID", "G2"}, {"HRSZ", "12"}, {"CIM", "Fő utca 1"}});
    TFieldChangeArray changes;
    AddFieldChange(changes, kept->Id, "HRSZ", "15");
    AddFieldChange(changes, typed->Id, "HRSZ", "15");
    // Counts the two parcels; the dependent field rewritten on the first adds nothing.
    EXPECT_EQ(ApplyFieldChanges(t.Doc, changes), 2);
    EXPECT_EQ(t.Doc.GetFieldValue(kept, "CIM"), "hrsz 15");
    EXPECT_EQ(t.Doc.GetFieldValue(typed, "CIM"), "Fő utca 1");
}

TEST(ParcelRefsDoc, ParentChangesFollowReferencesAndPlaces) {
    TRefsDoc t;
    // The parcel already holds the new number. Children are compared with the old value recorded
    // in the change, 12.
    TPolyEnt* parcel = t.Obj(0, 10, 20, {{"GEOBJ_ID", "G1"}, {"HRSZ", "15"}});
    t.Obj(20, 10, 20, {{"GEOBJ_ID", "G2"}, {"HRSZ", "30"}});
    // From x = 50 on, objects lie outside both parcels, so only their reference can link them.
    TPolyEnt* lettered = t.Obj(50, 1, 24, {{"FR_REF", "G1"}, {"HRSZ", "12/A"}, {"FR_HRSZ", "12"}});
    TPolyEnt* unset = t.Obj(51, 1, 24, {{"FR_REF", "G1"}});
    TPolyEnt* typedOver = t.Obj(52, 1, 24, {{"FR_REF", "G1"}, {"HRSZ", "77"}, {"FR_HRSZ", "77"}});
    TPolyEnt* locked = t.Obj(53, 1, 25, {{"FR_REF", "G1"}, {"HRSZ", "12"}, {"FR_HRSZ", "12"}});
    TPolyEnt* inside = t.Obj(2, 1, 24, {{"HRSZ", "12"}, {"FR_HRSZ", "12"}}); // no reference: by place
    // Lies within the second parcel (x 20 to 30), so the first parcel's change must not reach it.
    TPolyEnt* outside = t.Obj(22, 1, 24, {{"HRSZ", "12"}});
    TPolyEnt* otherParent = t.Obj(54, 1, 24, {{"FR_REF", "G2"}, {"HRSZ", "12"}});

    TParentChangeArray changes;
    AddParentChange(changes, parcel->Id, "HRSZ", "12", "15");
    AddParentChange(changes, parcel->Id, "GEOBJ_ID", "G1", "G1"); // no change, not recorded
    ASSERT_EQ(changes.size(), 1u);
    int32_t lockedCount = -1;
    // Counts objects, not fields: lettered (two fields changed), unset (an empty copy is filled)
    // and inside. The locked building is reported separately and keeps its "12".
    EXPECT_EQ(ApplyParentChanges(t.Doc, changes, lockedCount), 3);
    EXPECT_EQ(lockedCount, 1);
    const auto hrsz = [&](const TPolyEnt* o) { return t.Doc.GetFieldValue(o, "HRSZ"); };
    EXPECT_EQ(hrsz(lettered), "15/A");
    EXPECT_EQ(t.Doc.GetFieldValue(lettered, "FR_HRSZ"), "15");
    EXPECT_EQ(hrsz(unset), "15");
    EXPECT_EQ(hrsz(typedOver), "77");
    EXPECT_EQ(hrsz(locked), "12");
    EXPECT_EQ(hrsz(inside), "15");
    EXPECT_EQ(hrsz(outside), "12");
    EXPECT_EQ(hrsz(otherParent), "12");
    // The depth must be back at zero once the call returns.
    EXPECT_EQ(t.Doc.ParentIndexDepth, 0);
    EXPECT_EQ(ApplyParentChanges(t.Doc, {}), 0);
}
