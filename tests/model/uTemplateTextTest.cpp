/*
 * Checks the text rules of templates with small tables and direct calls. The list tests show how
 * inclusions, exclusions and blank or unreadable items combine into one yes or no. The placeholder
 * tests parse brace texts into a table and a field name, then use looser searches inside longer
 * text. The last two tests separate plain field names from expressions, and take a dotted version
 * out of a profile name and compare it.
 */
#include "model/uTemplateText.h"

#include <gtest/gtest.h>

TEST(TemplateText, LayerListMatches) {
    // An exclusion wins wherever it stands: both "!5, 5" and "5, !5" refuse 5. A list with
    // exclusions alone admits the rest, so "!20" takes 21. An unreadable item counts for nothing,
    // so "x" acts like an empty list, but the reversed range "9-1" still counts as an inclusion
    // and admits no 5.
    struct Case {
        int32_t layer;
        const char* list;
        bool admits;
    } cases[] = {{5, "", true},
                 {5, "*", true},
                 {5, "5", true},
                 {5, "1-9", true},
                 {5, "!6", true},
                 {5, "6", false},
                 {5, "!5", false},
                 {5, "*, !5", false},
                 {5, "!1-9", false},
                 {5, "9-1", false},
                 {5, "x", true},
                 {5, "10, abc", false},
                 {10, "10, abc", true},
                 {-5, "-5", true},
                 {6, "5 - 7", true},
                 {22, "21-25, !23", true},
                 {23, "21-25, !23", false},
                 {5, "!5, 5", false},
                 {5, "5, !5", false},
                 {5, " , ,", true},
                 {20, "!20", false},
                 {21, "!20", true},
                 {-2, "-3--1", true},
                 {5, "$5", true}};
    for (const Case& c : cases)
        EXPECT_EQ(LayerListMatches(c.layer, c.list), c.admits) << c.layer << " in " << c.list;
}

TEST(TemplateText, ChangeTypeListMatches) {
    // Either the id or the group may match, ignoring case. With both empty, "*" refuses while "!X"
    // and a blank list admit.
    struct Case {
        const char* id;
        const char* group;
        const char* list;
        bool admits;
    } cases[] = {{"UI_TELEK", "TELEK", "ui_telek", true},
                 {"UI_TELEK", "TELEK", "telek", true},
                 {"UI_TELEK", "TELEK", "*", true},
                 {"UI_TELEK", "TELEK", "!X", true},
                 {"UI_TELEK", "TELEK", "X", false},
                 {"UI_TELEK", "TELEK", "! telek", false},
                 {"", "", "!X", true},
                 {"", "", "X", false},
                 {"", "", "*", false},
                 {"", "", "  ", true},
                 {"A", "", "", true},
                 {"A", "", ", a ,", true}};
    for (const Case& c : cases)
        EXPECT_EQ(ChangeTypeListMatches(c.id, c.group, c.list), c.admits) << c.id << " in " << c.list;
}

TEST(TemplateText, RelationPlaceholders) {
    std::string t, f;
    EXPECT_TRUE(ParseRelationPlaceholder("{parent:FOLDRESZLET:GEOBJ_ID}", t, f));
    EXPECT_EQ(t, "FOLDRESZLET");
    EXPECT_EQ(f, "GEOBJ_ID");
    EXPECT_TRUE(ParseRelationPlaceholder("  {PARENT:T:F} ", t, f));
    EXPECT_TRUE(ParseRelationPlaceholder("{adjacent:T:F}", t, f));
    for (const char* bad : {"{parent::F}", "{parent:T:F}x", "{parent:A:B:C}", "{seq:A:B}", "{parent:T}", "{}",
                            "{parent:T:}", "{parent:T}:F}"}) {
        EXPECT_FALSE(ParseRelationPlaceholder(bad, t, f)) << bad;
        // The last successful parse left T and F in the strings, so the first bad text proves that
        // a failure clears both.
        EXPECT_TRUE(t.empty() && f.empty()) << bad;
    }
    EXPECT_TRUE(IsGeobjIdPlaceholderFor("{parent:foldreszlet:geobj_id}", "FOLDRESZLET"));
    EXPECT_FALSE(IsGeobjIdPlaceholderFor("{parent:EPULET:GEOBJ_ID}", "FOLDRESZLET"));
    // Unlike the parser, which refuses a trailing "x", this search accepts text around the
    // placeholder.
    EXPECT_TRUE(HasGeobjIdPlaceholder("x {adjacent:T:GEOBJ_ID} y"));
    EXPECT_FALSE(HasGeobjIdPlaceholder("{parent:T:geobj_id}"));
    EXPECT_TRUE(HasBracePlaceholder("a{b}"));
    EXPECT_FALSE(HasBracePlaceholder("a}b{"));
}

TEST(TemplateText, FieldNamesAndExpressions) {
    EXPECT_FALSE(IsFieldExpression("HRSZ"));
    // Accented letters belong to a name; a space, as in "HRSZ ALR", already makes an expression.
    EXPECT_FALSE(IsFieldExpression("TERÜLET_MŰVELÉS"));
    EXPECT_FALSE(IsFieldExpression("OBJ_FELS"));
    EXPECT_FALSE(IsFieldExpression(""));
    EXPECT_TRUE(IsFieldExpression("HRSZ || '/' || ALR"));
    EXPECT_TRUE(IsFieldExpression("HRSZ ALR"));
}

TEST(TemplateText, EingVersions) {
    struct Case {
        const char* profile;
        const char* version;
    } cases[] = {{"eing-2.1", "2.1"}, {"eing_2.1", "2.1"}, {"eing 3", "3.0"},    {"eing21", "2.1"},
                 {"eing", ""},        {"gml", ""},         {" EING-2.2 ", "2.2"}};
    for (const Case& c : cases) EXPECT_EQ(EingProfileVersion(c.profile), c.version) << c.profile;
    EXPECT_TRUE(IsEingProfile(" Eing"));
    // Missing parts count as zero, and parts compare as numbers, so 2.10 comes after 2.9.
    EXPECT_EQ(CompareDottedNumbers("2.1", "2.1.0"), 0);
    EXPECT_GT(CompareDottedNumbers("2.10", "2.9"), 0);
    EXPECT_GT(CompareDottedNumbers("3", "2.99"), 0);
    EXPECT_LT(CompareDottedNumbers("1.x", "1.1"), 0);
}
