/*
 * Builds one group of point codes in a template and checks how codes are taken apart and what is
 * derived from them. A code is a rank followed by one stabilisation and one kind character, so 341
 * reads as 3, 4, 1 and 3141 as 31, 4, 1. The template picks the group by table name, matches the
 * code, and from that match yields the description, the objFels value and the symbol. The last
 * test covers the plain code list and the comma list rule.
 */
#include "model/uTemplate.h"

#include <gtest/gtest.h>

namespace {
// The group owns the rank through a unique_ptr, so the returned pointer stays valid when more
// ranks are added.
TPointCodeRank* AddRank(TPointCodeGroup& g, const char* code, const char* name) {
    g.Ranks.push_back(std::make_unique<TPointCodeRank>());
    g.Ranks.back()->code = code;
    g.Ranks.back()->name = name;
    return g.Ranks.back().get();
}

// Ranks 3 and 31, stabilisation 1 to 4, kinds 0 to 2.
TPointCodeGroup& AddDatGroup(TTemplate& t) {
    t.PointCodes.push_back(std::make_unique<TPointCodeGroup>());
    TPointCodeGroup& g = *t.PointCodes.back();
    g.id = "DAT";
    g.tables = "reszletpontok, hatarpont";
    AddRank(g, "3", "Harmadrendű");
    AddRank(g, "31", "Egyéb");
    for (const char* c : {"1", "2", "3", "4"}) g.Stabs.push_back({c, std::string("Stab") + c});
    for (const char* c : {"0", "1", "2"}) g.Kinds.push_back({c, std::string("Kind") + c});
    return g;
}
} // namespace

TEST(PointCodes, GroupsApplyToTheirTables) {
    TTemplate t;
    TPointCodeGroup& g = AddDatGroup(t);
    EXPECT_TRUE(g.HasTable("Reszletpontok"));
    EXPECT_TRUE(g.HasTable("HATARPONT"));
    EXPECT_FALSE(g.HasTable(""));
    EXPECT_FALSE(g.HasTable("RESZLET"));
    EXPECT_TRUE(t.HasPointCodeGroup("hatarpont"));
    EXPECT_FALSE(t.HasPointCodeGroup("FOLDRESZLET"));
    // An empty table list applies to no table, whereas an empty comma list in CommaListHas accepts
    // any item.
    g.tables = "";
    EXPECT_FALSE(g.HasTable("HATARPONT"));
}

TEST(PointCodes, MatchingCodes) {
    TTemplate t;
    TPointCodeGroup& g = AddDatGroup(t);
    struct Case {
        const char* code;
        const char* rank; // nullptr = no match
        const char* stab;
        const char* kind;
    } cases[] = {
        {"341", "3", "4", "1"},   {" 341 ", "3", "4", "1"},  {"3141", "31", "4", "1"},
        {"35", nullptr, "", ""},  {"3411", nullptr, "", ""}, {"351", nullptr, "", ""},
        {"343", nullptr, "", ""}, {"", nullptr, "", ""},
    };
    // The refused codes fail for different reasons: 35 is too short, 3411 has a character too many
    // for rank 3, 351 has no such stabilisation and 343 no such kind. Outer blanks are ignored.
    for (const Case& c : cases) {
        TPointCodeInfo info;
        bool ok = t.MatchPointCode("HATARPONT", c.code, info);
        EXPECT_EQ(ok, c.rank != nullptr) << c.code;
        if (!ok) {
            EXPECT_EQ(info.group, nullptr);
            continue;
        }
        EXPECT_EQ(info.group, &g);
        EXPECT_EQ(info.rank->code, c.rank) << c.code;
        EXPECT_EQ(info.stab, c.stab);
        EXPECT_EQ(info.kind, c.kind);
    }
    TPointCodeInfo info;
    EXPECT_FALSE(t.MatchPointCode("FOLDRESZLET", "341", info));

    // Narrows rank 3 to two of the group's four stabilisations. Code 331 matched nothing else, so
    // it is now refused, while 321 still passes.
    g.Ranks[0]->stab = "1,2";
    EXPECT_FALSE(t.MatchPointCode("HATARPONT", "331", info));
    EXPECT_TRUE(t.MatchPointCode("HATARPONT", "321", info));
    EXPECT_EQ(t.PointCodeText("HATARPONT", "321"), "Harmadrendű; Stab2; Kind1");
    EXPECT_EQ(t.PointCodeText("HATARPONT", "331"), "");
    // Without a rank only the group's own list counts, so 3 is allowed here and refused for the
    // narrowed rank.
    EXPECT_TRUE(g.StabCharAllowed(nullptr, "3"));
    EXPECT_FALSE(g.StabCharAllowed(g.Ranks[0].get(), "3"));
    EXPECT_FALSE(g.KindCharAllowed(nullptr, "9"));
    EXPECT_EQ(g.KindName("2"), "Kind2");
    EXPECT_EQ(g.StabName("9"), "");
}

TEST(PointCodes, ObjFelsAndSymbols) {
    TTemplate t;
    TPointCodeGroup& g = AddDatGroup(t);
    g.Ranks[0]->objFels = "B, A, C";
    g.Ranks[0]->objFelsDefault = " C ";
    g.Ranks[1]->objFels = "X1";
    struct Case {
        const char* code;
        const char* current;
        bool force;
        const char* result;
    } cases[] = {
        {"341", "A", false, "A"}, {"341", " A ", false, "A"}, {"341", "X", false, "A"},
        {"341", "", false, "C"},  {"341", "", true, "A"},     {"3141", "Q", false, "X1"},
        {"3141", "", true, "X1"}, {"999", "A", true, ""},
    };
    // A current value found in the rank's list is kept, trimmed. One not in the list gives A, the
    // least entry and not the first written. An empty one gives the default C, unless forced, when
    // it gives A. Code 999 matches no rank, so even force yields nothing.
    for (const Case& c : cases)
        EXPECT_EQ(t.PointCodeObjFels("HATARPONT", c.code, c.current, c.force), c.result)
            << c.code << " / " << c.current << " / " << c.force;

    // An earlier item wins: 321 fits the second and the third and gets 1005. With stabilisation 4,
    // code 341 fails the second and falls to the third. A bare 3 is no complete code, so even the
    // open last item gives no symbol.
    g.SymbolItems = {{"31", "", "", "2001"}, {"3", "1,2", "1", "1005"}, {"", "*", "", "1009"}};
    EXPECT_EQ(t.SymbolOfPointCode("HATARPONT", "321"), "1005");
    EXPECT_EQ(t.SymbolOfPointCode("HATARPONT", "341"), "1009");
    EXPECT_EQ(t.SymbolOfPointCode("HATARPONT", "3141"), "2001");
    EXPECT_EQ(t.SymbolOfPointCode("HATARPONT", "3"), "");
}

TEST(PointCodes, CodeListsAndCommaLists) {
    TCodeList list;
    list.AddCode("12", "Szántó");
    // A text that is empty or repeats the code is not shown twice; the code stands alone.
    list.AddCode("13", "13");
    list.AddCode("14", "");
    EXPECT_EQ(list.ItemDisplayText(0), "12 \xE2\x80\x93 Szántó");
    EXPECT_EQ(list.ItemDisplayText(1), "13");
    EXPECT_EQ(list.ItemDisplayText(2), "14");
    EXPECT_EQ(list.ItemDisplayText(3), "");
    EXPECT_EQ(list.IndexOfCode("13"), 1);
    // Codes are compared whole, so 1 does not find 12.
    EXPECT_EQ(list.IndexOfCode("1"), -1);
    EXPECT_EQ(list.TextOfCode("12"), "Szántó");
    EXPECT_EQ(list.TextOfCode("99"), "");

    struct Case {
        const char* item;
        const char* list;
        bool has;
    } cases[] = {
        {"x", "*", true},       {"x", "   ", true},  {"x", "", true},        {"1", "11, 12", false},
        {"12", "11, 12", true}, {"a", "A,B", false}, {"B", " A , B ", true},
    };
    // A star or a blank list accepts anything. Otherwise items are trimmed and compared whole and
    // with case, so 1 is not in "11, 12" and a is not in "A,B".
    for (const Case& c : cases) EXPECT_EQ(CommaListHas(c.item, c.list), c.has) << c.item << " / " << c.list;
}
