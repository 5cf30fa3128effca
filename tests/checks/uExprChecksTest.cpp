/*
 * Exercises the checks driven by expressions, those that compare the document with its baseline,
 * and the fixes attached to findings. TExprMap supplies buildings with known attributes; tests add
 * a rule, run it and read the issues, and for state checks they first record the baseline and then
 * edit. ApplyCheckFixes takes findings from a run or ones made by hand, and changes the document.
 */
#include "checks/uExprChecks.h"
#include "checks/CheckMap.h"

#include "model/uText.h"

#include <gtest/gtest.h>

namespace {

// Buildings with FELIRAT and SORSZAM on layer 2, a layer 3 whose table lacks FELIRAT.
struct TExprMap : TCheckMap {
    // The labelField decides which attribute names a building in messages, as seen in the text for
    // deleted objects.
    TExprMap() {
        Layer(2, "Épület", "EPULETEK").labelField = "FELIRAT";
        Table("EPULETEK", {"GEOBJ_ID", "FELIRAT", "SORSZAM", "JOGI_TERULET"});
        Layer(3, "Egyéb", "EGYEB");
        Table("EGYEB", {"SORSZAM"});
    }
    TPolyEnt* Building(double x, const std::string& felirat, const std::string& sorszam,
                       const std::string& geobjId = {}) {
        TPolyEnt* p = B.Square(x, 0, 10, 2, "EPULETEK");
        // An empty felirat or geobjId leaves the attribute unset instead of storing an empty text.
        // Without a GEOBJ_ID the building counts as new.
        if (!felirat.empty()) p->SetAttrValue("FELIRAT", felirat);
        p->SetAttrValue("SORSZAM", sorszam);
        if (!geobjId.empty()) p->SetAttrValue("GEOBJ_ID", geobjId);
        return p;
    }
};

// With negate set, the condition states what should hold. The first building satisfies it, the
// second has x where 2.ép is due. The object on layer 3 is in the rule's range, but its table has
// no FELIRAT, so it is passed over instead of reported.
TEST(ExprChecks, NegatedConditionReportsObjectsWhereItFails) {
    TExprMap m;
    m.Building(0, "1.ép", "1");
    TPolyEnt* wrong = m.Building(20, "x", "2");
    m.B.Square(40, 0, 10, 3, "EGYEB")->SetAttrValue("SORSZAM", "3");
    TCheckRule& r = m.Rule("expr", "2-3");
    r.expr = "FELIRAT = SORSZAM || '.ép'";
    r.negate = true;
    r.fix = "  FELIRAT := SORSZAM || '.ép' ";
    m.Run();
    ASSERT_EQ(m.Issues.size(), 1u) << IssueReportText(m.Issues, false);
    EXPECT_EQ(m.Issues[0]->ObjId, wrong->Id);
    EXPECT_NE(m.Issues[0]->Message.find(": nem teljesül: FELIRAT = SORSZAM || '.ép' ("), std::string::npos)
        << m.Issues[0]->Message;
    EXPECT_NE(m.Issues[0]->Message.find("FELIRAT='x'"), std::string::npos);
    // The blanks around the rule's fix text are gone in the finding.
    EXPECT_EQ(m.Issues[0]->Fix, "FELIRAT := SORSZAM || '.ép'");
    EXPECT_FALSE(m.Issues[0]->CanRenew);
    // The fix makes the condition hold.
    int32_t errors = -1;
    std::string first;
    EXPECT_EQ(ApplyCheckFixes(m.Doc, {m.Issues[0].get()}, errors, first), 1);
    EXPECT_EQ(errors, 0);
    // The fix has set FELIRAT to 2.ép, so the same rule now finds nothing.
    m.Run();
    EXPECT_TRUE(m.Issues.empty());
}

TEST(ExprChecks, ASyntaxErrorIsOneFindingWithoutObject) {
    TExprMap m;
    m.Building(0, "a", "1");
    m.Building(20, "b", "2");
    m.Rule("expr").expr = "FELIRAT = (";
    m.Run();
    ASSERT_EQ(m.Issues.size(), 1u);
    // The expression fails for the rule as a whole: two buildings are in the map, but there is one
    // finding, and object id 0 means that it belongs to none.
    EXPECT_EQ(m.Issues[0]->ObjId, 0);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(m.Issues[0]->Message.rfind("hibás kifejezés: ", 0), 0u);
    EXPECT_GT(m.Issues[0]->Message.size(), std::string("hibás kifejezés: ").size());
}

TEST(ExprChecks, ChangeStateAddsTheDifferenceAndCanRenew) {
    TExprMap m;
    TPolyEnt* old = m.Building(0, "a", "1", "G1");
    TPolyEnt* fresh = m.Building(20, "b", "2");
    m.Doc.RecordBaseline();
    old = static_cast<TPolyEnt*>(m.Doc.FindById(old->Id));
    // The edit must come after the baseline, otherwise there would be no difference to report.
    m.Doc.SetFieldValue(old, "FELIRAT", "c");
    m.Rule("changestate").expr = "state() = 'modified'";
    m.Run();
    ASSERT_EQ(m.Issues.size(), 1u) << IssueReportText(m.Issues, false);
    EXPECT_EQ(m.Issues[0]->ObjId, old->Id);
    EXPECT_NE(m.Issues[0]->Message.find("; eltérés: FELIRAT: a → c"), std::string::npos)
        << m.Issues[0]->Message;
    EXPECT_TRUE(m.Issues[0]->CanRenew);
    m.Doc.Template->CheckRules[0]->expr = "state() = 'new'";
    m.Run();
    ASSERT_EQ(m.Issues.size(), 1u);
    // This building was there when the baseline was recorded, yet it is new, because it has no
    // GEOBJ_ID to match it by.
    EXPECT_EQ(m.Issues[0]->ObjId, fresh->Id);
    EXPECT_FALSE(m.Issues[0]->CanRenew) << "a new object has no GEOBJ_ID to renew";
}

// Twenty-five deletions give 22 issues: the finding itself, 20 detail lines and a last line for
// the other 5.
TEST(ExprChecks, ChangeCountListsTwentyDetailsThenTheRest) {
    TExprMap m;
    for (int i = 0; i < 25; ++i) m.Building(20.0 * i, "f", IntToStr(i), "G" + IntToStr(i));
    m.Doc.RecordBaseline();
    // Ids are collected before the removal, since removing while looping over Objects would
    // disturb the loop. Only polygons are taken; their vertex points are objects too and stay.
    TIdArray ids;
    for (const auto& o : m.Doc.Objects)
        if (o->GetKind() == okPolygon) ids.push_back(o->Id);
    m.Doc.RemoveObjectsByIds(ids);
    m.Rule("changecount").expr = "countstate('EPULETEK', 'deleted') = 25";
    m.Run();
    ASSERT_EQ(m.Issues.size(), 22u) << IssueReportText(m.Issues, false);
    EXPECT_EQ(m.Issues[0]->Message.rfind("teljesül: countstate('EPULETEK', 'deleted') = 25 (", 0), 0u)
        << m.Issues[0]->Message;
    EXPECT_FALSE(m.Issues[0]->IsDetail);
    for (size_t i = 1; i < 22; ++i) EXPECT_TRUE(m.Issues[i]->IsDetail);
    // The deleted object can still be described by its layer, label and GEOBJ_ID, although it has
    // left the document.
    EXPECT_EQ(m.Issues[1]->Message, "törölt Poligon [2 Épület] \"f\" GEOBJ_ID=G0");
    EXPECT_EQ(m.Issues[21]->Message, "… és még 5 törölt objektum (EPULETEK)");
    // Negated, a count that holds reports nothing.
    m.Doc.Template->CheckRules[0]->negate = true;
    m.Run();
    EXPECT_TRUE(m.Issues.empty());
}

TEST(ExprChecks, ChangesOutsideTheChangeArea) {
    TExprMap m;
    m.Layer(1, "Földrészlet", "FOLDRESZLETEK");
    m.Table("FOLDRESZLETEK", {"GEOBJ_ID"});
    m.Layer(6, "Részletpont", "RESZLETPONTOK");
    m.Table("RESZLETPONTOK", {"GEOBJ_ID"});
    m.B.Square(0, 0, 100, 1, "FOLDRESZLETEK")->SetAttrValue("GEOBJ_ID", "A");
    m.Doc.RecordBaseline();
    TCheckRule& r = m.Rule("changearea", "6");
    r.layers2 = "1";
    m.Run();
    // Without ids in gmlGeobjIds there is no area to compare with. That is reported as a finding,
    // so an unchecked map does not look like a good one.
    EXPECT_EQ(m.Messages(),
              std::vector<std::string>{"nincs változási terület (a gmlGeobjIds üres, vagy a kiinduló "
                                       "állapotban nincs ilyen GEOBJ_ID-jű poligon): nem ellenőrizhető"});
    m.Doc.Meta.SetValue("gmlGeobjIds", "A");
    // With the default tolerance of 0.005 the point 0.001 outside the parcel edge still counts as
    // inside, while the one 0.01 outside is reported.
    TMapPoint* near = m.Point(100.001, 50, 6);
    near->Table = "RESZLETPONTOK";
    TMapPoint* out = m.Point(100.01, 60, 6);
    out->Table = "RESZLETPONTOK";
    m.Run();
    ASSERT_EQ(m.Issues.size(), 1u) << IssueReportText(m.Issues, false);
    EXPECT_EQ(m.Issues[0]->ObjId, out->Id);
    EXPECT_NE(m.Issues[0]->Message.find("a változás a változási területen kívül (új, "), std::string::npos);
    EXPECT_EQ(m.Issues[0]->Location, (TPt{100.01, 60}));
}

// Two fixes are applied: the first deletion and the new FELIRAT of c. Deleting a again and setting
// a value already in place count neither as a fix nor as an error. The unknown field, the broken
// expression and the text without an assignment make the three errors, and the others still go
// through.
TEST(ExprChecks, FixesDeleteOnceSkipEqualValuesAndReportFailures) {
    TExprMap m;
    TPolyEnt* a = m.Building(0, "a", "1");
    TPolyEnt* b = m.Building(20, "b", "2");
    TPolyEnt* c = m.Building(40, "c", "3");
    auto finding = [](const TMapObject* o, const std::string& fix) {
        auto i = std::make_unique<TCheckIssue>();
        i->ObjId = o->Id;
        i->Fix = fix;
        return i;
    };
    TCheckIssueList list;
    list.push_back(finding(a, "DELETE"));
    list.push_back(finding(a, "delete"));
    list.push_back(finding(b, "FELIRAT := 'b'")); // already so: nothing
    list.push_back(finding(b, "NINCS := 'x'"));   // the first error
    list.push_back(finding(c, "SORSZAM := 1 +")); // a broken expression
    list.push_back(finding(c, "FELIRAT := SORSZAM || '.ép'"));
    list.push_back(finding(c, "FELIRAT"));
    // Saved now because the deletion removes the object, and the pointer must not be read
    // afterwards.
    const int32_t aId = a->Id;
    std::vector<const TCheckIssue*> findings;
    // These are plain pointers into list, which owns the findings and has to outlive the call.
    for (const auto& i : list) findings.push_back(i.get());
    int32_t errors = 0;
    std::string first;
    EXPECT_EQ(ApplyCheckFixes(m.Doc, findings, errors, first), 2);
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(first, "#" + IntToStr(b->Id) + ": ismeretlen mező: NINCS");
    EXPECT_EQ(m.Doc.FindById(aId), nullptr);
    EXPECT_EQ(m.Doc.GetFieldValue(b, "FELIRAT"), "b");
    EXPECT_EQ(m.Doc.GetFieldValue(c, "FELIRAT"), "3.ép");
    EXPECT_EQ(m.Doc.GetFieldValue(c, "SORSZAM"), "3");
}

// A blank text is valid and means no fix. The delete word is accepted in either letter case with
// blanks around it, but must stand alone, so deletex is refused. An assignment needs a field name
// and an expression that parses.
TEST(ExprChecks, FixTextsAreDeleteOrAnAssignment) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},        {"  ", true},     {"DELETE", true},   {" delete ", true}, {"A := 1 + 2", true},
        {"A := (", false}, {" := 1", false}, {"FELIRAT", false}, {"deletex", false},
    };
    for (auto [text, ok] : cases) {
        std::string error;
        EXPECT_EQ(ValidateFixText(text, error), ok) << text;
        EXPECT_EQ(error.empty(), ok) << text;
    }
    std::string error;
    ValidateFixText(" := 1", error);
    EXPECT_EQ(error, "a javítás „delete” vagy „MEZŐ := kifejezés” lehet");
    ValidateFixText("nincs értékadás", error);
    EXPECT_EQ(error, "a javítás „delete” vagy „MEZŐ := kifejezés” lehet");
}

} // namespace
