/*
 * Checks the table of check kinds and the helpers around check rules: key lookup, severity words,
 * new ids, the default rules, tolerances and layer lists. CheckKindInfos is read by index, so its
 * order has to agree with the ck constants, and the default rules follow its first six entries.
 * One test loads a template from XML written in the test itself; the others build their rules and
 * issues directly.
 */
#include "checks/uCheckKinds.h"
#include "checks/CheckMap.h"
#include "model/uTemplateFile.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {

TEST(CheckKinds, KeysMatchInAnyLetterCaseAndUnknownOnesAreRefused) {
    const std::pair<const char*, int32_t> cases[] = {
        {"overlap", ckOverlap}, {"OVERLAP", ckOverlap},         {"OverLap", ckOverlap},
        {"xsd", ckXsd},         {"MinVertices", ckMinVertices}, {"changearea", ckChangeArea},
    };
    for (auto [key, kind] : cases) {
        TCheckKind k = ckXsd;
        EXPECT_TRUE(CheckKindByKey(key, k)) << key;
        EXPECT_EQ(k, kind) << key;
    }
    // There is no prefix match, no accent folding and no trimming: one extra letter or a leading
    // blank is enough for a refusal.
    for (const char* key : {"", "overlaps", "ovérlap", " overlap"}) {
        // Preset to ckXsd because a refused key must set k to ckMinVertices; with that as the
        // start value, an untouched k would pass too.
        TCheckKind k = ckXsd;
        EXPECT_FALSE(CheckKindByKey(key, k)) << key;
        EXPECT_EQ(k, ckMinVertices) << key;
    }
}

TEST(CheckKinds, TheTableHoldsEveryKindWithItsFigures) {
    for (int32_t k = 0; k < CheckKindCount; ++k) {
        TCheckKind found;
        ASSERT_TRUE(CheckKindByKey(CheckKindInfos[size_t(k)].Key, found));
        // The key of entry k must lead back to k. If two entries shared a key, the lookup could
        // return only one of them and the other index would fail here.
        EXPECT_EQ(found, k) << "every key once";
        EXPECT_NE(std::string(CheckKindInfos[size_t(k)].Description), "");
    }
    EXPECT_STREQ(CheckKindInfos[ckChangeArea].Title, "Változás a változási területen kívül");
    EXPECT_DOUBLE_EQ(CheckKindInfos[ckChangeArea].DefaultTol, 0.005);
    EXPECT_DOUBLE_EQ(CheckKindInfos[ckNearPoint].DefaultTol, 0.02);
    EXPECT_STREQ(CheckKindInfos[ckZeroArea].TolUnit, "m²");
    EXPECT_STREQ(CheckKindInfos[ckSmartText].TolUnit, "–");
    EXPECT_STREQ(CheckKindInfos[ckUncovered].Layers2Caption, "lefedő poligonrétegek");
    EXPECT_TRUE(CheckKindInfos[ckOverlap].Negatable);
    EXPECT_FALSE(CheckKindInfos[ckGap].Negatable);
}

TEST(CheckKinds, SeverityWordsPutDetailsFirst) {
    TCheckIssue i;
    i.IsError = true;
    EXPECT_EQ(IssueSeverityText(i), "Hiba");
    // IsError is still true here, so this shows that IsDetail is looked at first.
    i.IsDetail = true;
    EXPECT_EQ(IssueSeverityText(i), "Részlet");
    i.IsDetail = i.IsError = false;
    EXPECT_EQ(IssueSeverityText(i), "Figyelmeztetés");
}

TEST(CheckRules, NewIdsSkipTakenOnes) {
    TOwnedList<TCheckRule> rules;
    EXPECT_EQ(NewCheckRuleId(rules), "r1");
    for (const char* id : {"r4", "x", "r5"}) {
        rules.push_back(std::make_unique<TCheckRule>());
        rules.back()->id = id;
    }
    // r1 to r3 are free, yet r6 comes back: the gap below the taken numbers is not filled, and an
    // id like x does no harm.
    EXPECT_EQ(NewCheckRuleId(rules), "r6");
}

TEST(CheckRules, DefaultRulesAreTheSixObjectKinds) {
    TOwnedList<TCheckRule> rules;
    AddDefaultCheckRules(rules);
    ASSERT_EQ(rules.size(), 6u);
    const char* names[] = {"Kevés töréspont",    "0 hosszúságú szakasz", "Önmetsző poligon",
                           "0 területű poligon", "Duplikált objektum",   "Okos felirat hibája"};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(rules[i]->id, "r" + std::to_string(i + 1));
        EXPECT_EQ(rules[i]->name, names[i]);
        // The defaults are matched to the table by position, so a kind inserted among its first
        // six entries breaks this.
        EXPECT_EQ(rules[i]->check, CheckKindInfos[i].Key);
        EXPECT_EQ(rules[i]->no, int32_t(i + 1));
        EXPECT_EQ(rules[i]->layers, "*");
        EXPECT_TRUE(rules[i]->severity && rules[i]->enabled);
    }
    // Appended to an existing set, they take the numbers after it.
    AddDefaultCheckRules(rules);
    EXPECT_EQ(rules[6]->id, "r7");
    EXPECT_EQ(rules[11]->no, 12);
}

// For overlap and gap only tolw counts: rule a gets 0.3 although its tol is 1, and rule b, which
// has no tolw, gets 0. Rule c is of another kind, so it takes 0.5 from tol and ignores tolw.
TEST(CheckRules, OverlapAndGapReadTheirToleranceFromTolw) {
    pugi::xml_document x;
    ASSERT_TRUE(x.load_string(R"(<VELMS><CheckRules>
        <Rule name="a" check="overlap" tol="1" tolw="0.3"/>
        <Rule name="b" check="gap" tol="1"/>
        <Rule name="c" check="zerosegment" tol="0.5" tolw="0.2"/>
        </CheckRules></VELMS>)"));
    TTemplate t;
    LoadTemplateXml(t, x.child("VELMS"));
    ASSERT_EQ(t.CheckRules.size(), 3u);
    EXPECT_DOUBLE_EQ(t.CheckRules[0]->tolerance, 0.3);
    EXPECT_DOUBLE_EQ(t.CheckRules[1]->tolerance, 0);
    EXPECT_DOUBLE_EQ(t.CheckRules[2]->tolerance, 0.5);
    // A stored tolerance of 0 is not used as it stands but gives way to 0.001; the negative one
    // further down does the same.
    EXPECT_DOUBLE_EQ(EffectiveTolerance(*t.CheckRules[1], ckGap), 0.001);
    EXPECT_DOUBLE_EQ(EffectiveTolerance(*t.CheckRules[2], ckZeroSegment), 0.5);
    t.CheckRules[2]->tolerance = -1;
    EXPECT_DOUBLE_EQ(EffectiveTolerance(*t.CheckRules[2], ckZeroSegment), 0.001);
}

// An empty list or a lone star accepts B without naming it. Otherwise a whole item must be equal,
// so B is not found in "A,BB", while the empty value matches the empty item in "A,,B".
TEST(CheckRules, CommaListContainsIgnoresBlanks) {
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"B", "", true},      {"B", " * ", true},   {"B", "A, B ,C", true},
        {"B", "A,BB", false}, {"AB", "A,B", false}, {"", "A,,B", true},
    };
    for (auto [value, list, expected] : cases) EXPECT_EQ(CommaListContains(value, list), expected) << list;
}

} // namespace
