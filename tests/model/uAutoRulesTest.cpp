/*
 * Checks the rules that fill attribute fields from templates such as {field:HRSZ}. The first
 * fixture has one document with parcels and buildings, where a building's parent is the parcel it
 * lies in; the second has three open maps, of which two share a template profile. Tests either
 * evaluate a template directly, or attach a rule to a table and trigger it by running the rules,
 * setting a field or recomputing the document. They also pin down when rules must not run: over
 * protected values, in endless circles, or in maps of another profile.
 */
#include "model/uMapDoc.h"

#include "model/uClock.h"
#include "model/uTemplate.h"
#include "support/DocBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Parcels (table FR, layer 10) and buildings in them (table EP, layer 11).
struct TRulesDoc : ::testing::Test {
    TMapDoc Doc;
    // Holds on to Doc, so it has to be declared after it.
    TDocBuilder B{Doc};
    TTableDef* Fr = nullptr;
    TTableDef* Ep = nullptr;

    void SetUp() override {
        Fr = &B.Table("FR");
        // The field "A:B" stands beside a field "A" to show that a colon inside a name needs
        // quotes in a template.
        for (const char* f : {"HRSZ", "ALATORES", "TIPUS", "X", "A:B", "A", "NEV", "SORSZ", "GEOBJ_ID",
                              "JOGI_TERULET", "B", "C"})
            TDocBuilder::Field(*Fr, f);
        Ep = &B.Table("EP");
        for (const char* f : {"SORSZ", "ROM", "NEV"}) TDocBuilder::Field(*Ep, f);
        B.Layer(10, "FR").name = "Földrészlet";
        B.Layer(11, "EP");
    }

    TPolyEnt* Parcel(double x, double y, double side, const std::string& hrsz) {
        TPolyEnt* p = B.Square(x, y, side, 10);
        p->SetAttrValue("HRSZ", hrsz);
        return p;
    }
    TPolyEnt* Building(double x, double y) { return B.Square(x, y, 1, 11); }

    // The target is the field that the template is meant to fill. It matters for {seq} and
    // {roman}, which continue the numbers already found in that field.
    std::string Eval(const TMapObject* obj, const std::string& tmpl, bool& ok,
                     const std::string& target = "NEV") {
        std::string r;
        Doc.EvalFieldTemplate(r, obj, tmpl, target, ok);
        return r;
    }
};

} // namespace

TEST_F(TRulesDoc, FieldTemplatesFillOrYieldNothing) {
    struct TCase {
        const char* tmpl;
        std::vector<std::pair<const char*, const char*>> attrs;
        const char* result;
        bool ok;
    };
    // Empty text and failure are different results. A missing field makes the whole template fail,
    // so "12/" is never produced. A {when} that does not match merely adds nothing, and a matching
    // {empty} blanks the whole result; both count as success. In the code list, code 2 has an
    // empty meaning and succeeds, while the unknown code 7 fails.
    const TCase cases[] = {
        {"{field:HRSZ}/{field:ALATORES}", {{"HRSZ", "12"}}, "", false},
        {"{field:HRSZ}/{field:ALATORES}", {{"HRSZ", "12"}, {"ALATORES", "3"}}, "12/3", true},
        {"ház {when:TIPUS:1,2*:tető}", {{"TIPUS", "1"}}, "ház tető", true},
        {"ház {when:TIPUS:1,2*:tető}", {{"TIPUS", "21"}}, "ház tető", true},
        {"ház {when:TIPUS:1 2*:tető}", {{"TIPUS", "2x"}}, "ház tető", true},
        {"ház {when:TIPUS:1,2*:tető}", {{"TIPUS", "3"}}, "ház ", true},
        {"{when:TIPUS:,9:üres}", {}, "üres", true},
        {"{empty:TIPUS:9}{field:X}", {{"TIPUS", "9"}, {"X", "5"}}, "", true},
        {"{empty:TIPUS:9}{field:X}", {{"TIPUS", "8"}, {"X", "5"}}, "5", true},
        {"{field:\"A:B\"}", {{"A:B", "q"}, {"A", "a"}}, "q", true},
        {"{field:A:B}", {{"A:B", "q"}, {"A", "a"}}, "a", true},
        {"{ FIELD : HRSZ }", {{"HRSZ", "7"}}, "7", true},
        {"{layer.no}-{layer.name}", {}, "10-Földrészlet", true},
        {"{area} m2, {length} m", {}, "100 m2, 40 m", true},
        {"{mapdata:telepules}", {}, "Vác", true},
        {"{today}", {}, "2026-12-26", true},
        {"{nincs ilyen}", {}, "", false},
        {"a{field:HRSZ", {{"HRSZ", "12"}}, "a12", true},
        {"{map:CL:TIPUS:kód }", {{"TIPUS", "1"}}, "kód egy", true},
        {"{map:CL:TIPUS:kód }", {{"TIPUS", "2"}}, "", true},
        {"{map:CL:TIPUS:kód }", {{"TIPUS", "7"}}, "", false},
    };
    auto list = std::make_unique<TCodeList>();
    list->id = "CL";
    list->AddCode("1", "egy");
    list->AddCode("2", "");
    Doc.Template->CodeLists.push_back(std::move(list));
    Doc.Meta.AddPair("TELEPULES", "Vác");
    // Fixes the time for the rest of the test, so that {today} has a known value.
    const TPinnedClock clock({2026, 12, 26, 9, 30, 0, 0});
    for (const TCase& c : cases) {
        TPolyEnt* p = Parcel(0, 0, 10, "");
        // Parcel has already written an HRSZ line; each case must start with no attributes.
        p->Attrs.Clear();
        for (auto [n, v] : c.attrs) p->SetAttrValue(n, v);
        // Starts as the opposite of the expected value, so the check fails if the call leaves it
        // unset.
        bool ok = !c.ok;
        EXPECT_EQ(Eval(p, c.tmpl, ok), c.result) << c.tmpl;
        EXPECT_EQ(ok, c.ok) << c.tmpl;
    }
}

TEST_F(TRulesDoc, SequencesAndRomanNumbersCountPerParent) {
    TPolyEnt* a = Parcel(0, 0, 10, "1");
    TPolyEnt* b = Parcel(20, 0, 10, "2");
    TPolyEnt* inA1 = Building(1, 1);
    TPolyEnt* inA2 = Building(3, 3);
    TPolyEnt* inB = Building(21, 1);
    TPolyEnt* outside = Building(50, 50);
    // Numbers 1 and 2 are taken in the first parcel, so the next building there gets 3, while the
    // second parcel starts again at 1. The building at (50, 50) lies in no parcel, and its
    // evaluation fails.
    inA1->SetAttrValue("SORSZ", "1");
    inA2->SetAttrValue("SORSZ", "2");
    inA1->SetAttrValue("ROM", "I.");
    inA2->SetAttrValue("ROM", "II.");
    TPolyEnt* next = Building(5, 5);
    bool ok = false;
    EXPECT_EQ(Eval(next, "{seq:FR}", ok, "SORSZ"), "3");
    EXPECT_EQ(Eval(inB, "{seq:FR}", ok, "SORSZ"), "1");
    EXPECT_EQ(Eval(outside, "{seq:FR}", ok, "SORSZ"), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(Eval(next, "{roman:FR}", ok, "ROM"), "III.");
    EXPECT_EQ(Eval(inB, "{roman:FR}", ok, "ROM"), "I.");
    // The whole table counts for {seq:*}; the keyword ignores letter case.
    EXPECT_EQ(Eval(next, "{SEQ:*}", ok, "SORSZ"), "3");
    // Parcels are a table of their own with no SORSZ filled in, so the buildings' numbers do not
    // count and the result is 1.
    EXPECT_EQ(Eval(a, "{seq:*}", ok, "SORSZ"), "1");
    (void)b;
}

TEST_F(TRulesDoc, RunModesFollowTheRuleKind) {
    struct TCase {
        TAutoWhen when;
        TAutoRunMode mode;
        const char* geobjId;
        const char* before;
        const char* after;
    };
    // With the parcel's HRSZ at 12, "12" in the last column means that the rule wrote its value.
    // awCreate and awFill spare a filled field. awNew overwrites on an edit, but on a refresh only
    // while GEOBJ_ID is empty. awChange runs on a recomputation but not on a refresh, and awRef
    // does not run on a recomputation.
    const TCase cases[] = {
        {awCreate, arEdited, "", "", "12"},       {awCreate, arEdited, "", "old", "old"},
        {awCreate, arRefresh, "", "", ""},        {awNew, arEdited, "G1", "old", "12"},
        {awNew, arRefresh, "", "old", "12"},      {awNew, arRefresh, "G1", "old", "old"},
        {awAlways, arRefresh, "G1", "old", "12"}, {awChange, arRecompute, "", "old", "12"},
        {awChange, arRefresh, "", "old", "old"},  {awFill, arEdited, "", "old", "old"},
        {awFill, arRecompute, "", "", "12"},      {awRef, arRecompute, "", "old", "old"},
    };
    for (const TCase& c : cases) {
        // Leaves the case's own rule as the only one on the table.
        Fr->Autos.clear();
        TDocBuilder::AutoRule(*Fr, "NEV", "{field:HRSZ}", c.when);
        TPolyEnt* p = Parcel(0, 0, 10, "12");
        p->SetAttrValue("GEOBJ_ID", c.geobjId);
        p->SetAttrValue("NEV", c.before);
        const bool changed = Doc.RunAutoRules(p, c.mode);
        EXPECT_EQ(p->GetAttrValue("NEV"), c.after)
            << AutoWhenName(c.when) << " mode " << c.mode << " " << c.before;
        // The return value reports a changed field, so a rule that was skipped must give false.
        EXPECT_EQ(changed, std::string(c.before) != c.after);
    }
}

TEST_F(TRulesDoc, LegalAreaSetByHandSurvivesUntilTheParcelIsReshaped) {
    TDocBuilder::AutoRule(*Fr, "JOGI_TERULET", "{area}", awAlways);
    TPolyEnt* p = Parcel(0, 0, 10, "1");
    Doc.RunAutoRules(p, arEdited);
    EXPECT_EQ(p->GetAttrValue("JOGI_TERULET"), "100");
    p->SetAttrValue("JOGI_TERULET", "98");
    Doc.ProtectLegalArea(p);
    // The record holds the object's id and the area computed from its shape, 100, not the 98 typed
    // in. Protection lasts while both still match, which is how a reshaped parcel loses it.
    EXPECT_EQ(p->GetAttrValue("JOGI_VEDETT"), std::to_string(p->Id) + ";100");
    EXPECT_FALSE(Doc.RunAutoRules(p, arRefresh));
    EXPECT_EQ(p->GetAttrValue("JOGI_TERULET"), "98");
    // Moving one corner out by 1 adds a triangle with a side of 10: 10 * 1 / 2 = 5.
    Doc.FindPointById(p->Rings[0][2])->X += 1; // 105 m²
    EXPECT_FALSE(Doc.IsLegalAreaProtected(p));
    EXPECT_TRUE(Doc.RunAutoRules(p, arRefresh));
    EXPECT_EQ(p->GetAttrValue("JOGI_TERULET"), "105");
    // Another id (a copy) is not protected by the record either.
    p->SetAttrValue("JOGI_VEDETT", "999;105");
    EXPECT_FALSE(Doc.IsLegalAreaProtected(p));
}

TEST_F(TRulesDoc, ChangedFieldsRerunTheRulesThatNameThem) {
    TDocBuilder::AutoRule(*Fr, "B", "{field:A}x", awChange);
    TDocBuilder::AutoRule(*Fr, "C", "{when:A:1:egy}", awFill);
    TPolyEnt* p = Parcel(0, 0, 10, "1");
    Doc.SetFieldValue(p, "A", "1");
    EXPECT_EQ(p->GetAttrValue("B"), "1x");
    EXPECT_EQ(p->GetAttrValue("C"), "egy");
    p->SetAttrValue("C", "kézi");
    // The {when} no longer matches, but C holds a value typed by hand, so awFill does not blank
    // it.
    Doc.SetFieldValue(p, "A", "2");
    EXPECT_EQ(p->GetAttrValue("B"), "2x");
    EXPECT_EQ(p->GetAttrValue("C"), "kézi"); // awFill leaves a filled field alone

    // The test is textual: a parent's field of the same name counts too.
    TDocBuilder::AutoRule(*Ep, "NEV", "{parent:FR:HRSZ}", awChange);
    TPolyEnt* child = Building(2, 2);
    // The building's own HRSZ is only the trigger. The rule reads the parent's field, so the
    // result is the parcel's "1" and not "x".
    Doc.SetFieldValue(child, "HRSZ", "x");
    EXPECT_EQ(child->GetAttrValue("NEV"), "1");
}

TEST_F(TRulesDoc, RulesFeedingEachOtherStopAfterOneRound) {
    TDocBuilder::AutoRule(*Fr, "B", "{field:A}+", awChange);
    TDocBuilder::AutoRule(*Fr, "A", "{field:B}+", awChange);
    TPolyEnt* p = Parcel(0, 0, 10, "1");
    // Setting A gives B the value "1+". B would in turn make A "1++", but A started the round and
    // keeps what the user set.
    Doc.SetFieldValue(p, "A", "1");
    EXPECT_EQ(p->GetAttrValue("A"), "1");
    EXPECT_EQ(p->GetAttrValue("B"), "1+");
    // Automatic filling must be on again after the round, or later edits would trigger nothing.
    EXPECT_TRUE(Doc.AutoFill);
    // A chain through a third field stops at the field it started from as well.
    Fr->Autos.clear();
    TDocBuilder::AutoRule(*Fr, "B", "{field:A}b", awChange);
    TDocBuilder::AutoRule(*Fr, "C", "{field:B}c", awChange);
    TDocBuilder::AutoRule(*Fr, "A", "{field:C}a", awChange);
    // A = 0 gives B = 0b, which gives C = 0bc; the rule that would write 0bca into A is not
    // applied.
    Doc.SetFieldValue(p, "A", "0");
    EXPECT_EQ(p->GetAttrValue("A"), "0");
    EXPECT_EQ(p->GetAttrValue("B"), "0b");
    EXPECT_EQ(p->GetAttrValue("C"), "0bc");
}

TEST_F(TRulesDoc, RecomputeDerivedReachesAFixedPoint) {
    B.Layer(12).coordStep = 0.01;
    // With a step of 0.01 the coordinates snap to 0 and 0.01.
    TMapPoint* loose = B.Point(0.004, 0.006, 12);
    // In reverse order, so one pass is not enough.
    TDocBuilder::AutoRule(*Fr, "C", "{field:B}", awAlways);
    TDocBuilder::AutoRule(*Fr, "B", "{field:A}", awAlways);
    TDocBuilder::AutoRule(*Fr, "A", "{field:HRSZ}", awAlways);
    // Going through the rules in their order, the first pass can fill just A, the second B and the
    // third C.
    TPolyEnt* p = Parcel(0, 0, 10, "7");

    auto t = std::make_unique<TTextEnt>();
    t->Flagged = true;
    t->Tmpl = "x";
    TMapPoint* corner = Doc.FindPointById(p->Rings[0][0]);
    // The tip of the flag is placed exactly on the parcel's corner, which ties the text to that
    // corner.
    t->FlagX = corner->X;
    t->FlagY = corner->Y;
    auto* text = static_cast<TTextEnt*>(Doc.AddObject(std::move(t)));
    // Taken before the corner moves, so the undo step belongs to the state with the old position.
    Doc.PushUndo("Mozgatás", false);
    corner->X -= 2;

    EXPECT_TRUE(Doc.RecomputeDerived());
    EXPECT_DOUBLE_EQ(loose->X, 0.0);
    EXPECT_DOUBLE_EQ(loose->Y, 0.01);
    EXPECT_EQ(p->GetAttrValue("C"), "7");
    EXPECT_DOUBLE_EQ(text->FlagX, -2.0);
    const int32_t counter = Doc.ChangeCounter;
    // A second run must find nothing to do: it returns false, leaves the change counter alone and
    // does not shift the flag by another 2.
    EXPECT_FALSE(Doc.RecomputeDerived());
    EXPECT_EQ(Doc.ChangeCounter, counter);
    EXPECT_DOUBLE_EQ(text->FlagX, -2.0);
    // The index of parents may not outlive the call, since later edits would make it stale.
    EXPECT_EQ(Doc.ParentIndex, nullptr);
}

namespace {

// Open maps: the first two share a template profile (letter case apart), the third has another.
struct TOpenMaps : ::testing::Test {
    // Owns the documents; the pointers from Doc and Parcel are borrowed from it.
    TMapDocList List;
    TMapDoc* Doc(size_t i) { return List[i].get(); }
    // The one parcel of map i.
    TMapObject* Parcel(size_t i) { return Doc(i)->Objects.back().get(); }

    void SetUp() override {
        for (const char* profile : {"ING-2.0", "ing-2.0", "DAT"}) {
            auto d = std::make_unique<TMapDoc>();
            // The link to the list is how a document reaches the other open maps.
            d->Project = &List;
            d->Template->profile = profile;
            TDocBuilder b{*d};
            TTableDef& t = b.Table("FR");
            TDocBuilder::Field(t, "SORSZ");
            TDocBuilder::Field(t, "NEV");
            TDocBuilder::AutoRule(t, "NEV", "{mapdata:munka}", awAlways);
            TTableDef& m = b.Table("TERKEP");
            TDocBuilder::Field(m, "munka").shared = true;
            TDocBuilder::Field(m, "sajat");
            d->Template->mapTable = "TERKEP";
            b.Layer(10, "FR");
            // The list grows after this line, so the three parcels are numbered 4, 5 and 6.
            b.Square(0, 0, 10, 10)->SetAttrValue("SORSZ", std::to_string(4 + List.size()));
            // Building the map marks it as modified; clearing that lets the tests see the marks
            // they cause themselves.
            d->SetModified(false);
            List.push_back(std::move(d));
        }
    }
};

} // namespace

TEST_F(TOpenMaps, SequencesContinueAcrossMapsOfOneProfile) {
    TDocBuilder b{*Doc(0)};
    TPolyEnt* p = b.Square(20, 0, 10, 10);
    std::string v;
    bool ok = false;
    Doc(0)->EvalFieldTemplate(v, p, "{seq:*}", "SORSZ", ok);
    EXPECT_EQ(v, "6"); // 4 here, 5 in the second map; the third map's 6 does not count
    // Without a profile a map has no partners, so just its own 4 counts and the next number is 5.
    Doc(0)->Template->profile.clear();
    Doc(0)->EvalFieldTemplate(v, p, "{seq:*}", "SORSZ", ok);
    EXPECT_EQ(v, "5");
}

TEST_F(TOpenMaps, SharedMapDataAndRecomputationReachMapsOfTheSameProfile) {
    // The field is defined as "munka"; the capitals show that letter case does not matter. It is a
    // shared field, so the value goes on to the second map, while "sajat" stays in the first.
    Doc(0)->SetMapData("MUNKA", "M1");
    Doc(0)->SetMapData("sajat", "S");
    EXPECT_EQ(Doc(0)->Meta.Value("munka"), "M1");
    // The call marks the map that received the copy, not the one it was made on.
    EXPECT_FALSE(Doc(0)->Modified);
    EXPECT_EQ(Doc(1)->Meta.Value("munka"), "M1");
    EXPECT_EQ(Doc(1)->Meta.Value("sajat"), "");
    EXPECT_TRUE(Doc(1)->Modified);
    EXPECT_EQ(Parcel(1)->GetAttrValue("NEV"), "M1"); // its rules ran
    EXPECT_EQ(Doc(2)->Meta.Value("munka"), "");
    EXPECT_FALSE(Doc(2)->Modified);

    // An equal value is not copied again; an empty one deletes the line everywhere.
    Doc(1)->SetModified(false);
    Doc(0)->SetMapData("munka", "M1");
    EXPECT_FALSE(Doc(1)->Modified);
    Doc(0)->SetMapData("munka", "");
    // The line itself must be gone, not merely hold an empty value.
    EXPECT_EQ(Doc(1)->Meta.IndexOfName("munka"), -1);

    // Recomputation runs the rules of the other map of the profile and marks it.
    Doc(1)->Meta.AddPair("munka", "M2");
    // Cleared after the direct write to Meta, so that the mark checked below can come only from
    // the recomputation.
    Doc(1)->SetModified(false);
    Doc(2)->Meta.AddPair("munka", "M3");
    Doc(0)->RecomputeDerived();
    EXPECT_EQ(Parcel(1)->GetAttrValue("NEV"), "M2");
    EXPECT_TRUE(Doc(1)->Modified);
    EXPECT_EQ(Parcel(2)->GetAttrValue("NEV"), "");
}

TEST_F(TRulesDoc, EoiAreaSumsTheUnitsOfTheLinkedObject) {
    TPolyEnt* a = Parcel(0, 0, 10, "1");
    Parcel(20, 0, 10, "2");
    Building(1, 1);
    Building(3, 3)->SetAttrValue("X", "x");
    Building(21, 1);
    bool ok = false;
    // Two buildings of 1 by 1 stand in this parcel, which makes 2; the third one stands in the
    // other parcel and is left out.
    EXPECT_EQ(Eval(a, "{eoiarea:HRSZ:EP:-1:rounded}", ok), "2");
    EXPECT_EQ(Eval(a, "{eoiarea:ALATORES:EP:-1}", ok), ""); // an empty link gives nothing
    EXPECT_FALSE(ok);
}

// Parents in different maps are matched by a field value, here HRSZ, instead of by position.
TEST_F(TOpenMaps, ChildNumbersContinueUnderTheSameParentInOtherMaps) {
    for (size_t i = 0; i < 2; ++i) {
        TDocBuilder b{*Doc(i)};
        TDocBuilder::Field(*Doc(i)->Template->TableByName("FR"), "HRSZ");
        TDocBuilder::Field(b.Table("EP"), "SORSZ");
        b.Layer(11, "EP");
        Parcel(i)->SetAttrValue("HRSZ", "12");
    }
    // Fetched before the next building is added, because from then on Parcel(1) would return that
    // building.
    TMapObject* parcel1 = Parcel(1);
    TPolyEnt* other = TDocBuilder{*Doc(1)}.Square(1, 1, 1, 11);
    other->SetAttrValue("SORSZ", "5");
    TPolyEnt* mine = TDocBuilder{*Doc(0)}.Square(3, 3, 1, 11);
    std::string v;
    bool ok = false;
    // Both parcels have HRSZ 12, so the 5 in the second map counts and the new building gets 6.
    Doc(0)->EvalFieldTemplate(v, mine, "{seq:FR:HRSZ}", "SORSZ", ok);
    EXPECT_EQ(v, "6");
    // With HRSZ 13 there, the parcels are no longer the same parent and numbering starts at 1.
    parcel1->SetAttrValue("HRSZ", "13");
    Doc(0)->EvalFieldTemplate(v, mine, "{seq:FR:HRSZ}", "SORSZ", ok);
    EXPECT_EQ(v, "1");
}
