/*
 * Checks the parcel reference helpers with tables of input and expected output: sub-letter codes
 * in both directions, parcel numbers split at the slash, and small helpers for arrays and planned
 * changes. Several of them write into the caller's variables, so those are compared as well.
 */
#include "model/uParcelRefs.h"

#include <gtest/gtest.h>

TEST(ParcelRefs, UpperLetterCodesAreBijectiveBase22) {
    struct {
        int32_t index;
        const char* code;
    } cases[] = {{0, "A"},   {15, "P"},  {16, "R"},  {21, "Z"},   {22, "AA"},
                 {23, "AB"}, {43, "AZ"}, {44, "BA"}, {505, "ZZ"}, {506, "AAA"}};
    // Q has no place among the letters: P is 15 and R is 16. One letter covers 0 to 21 and two
    // cover 22 to 505 (22 + 22 * 22 - 1), so 506 needs three. BA is (1 + 1) * 22 + 0 = 44.
    for (auto c : cases) {
        EXPECT_EQ(UpperSubLetter(c.index), c.code) << c.index;
        EXPECT_EQ(UpperSubLetterIndex(c.code), c.index) << c.code;
    }
    EXPECT_EQ(UpperSubLetter(-1), "");
    for (const char* bad : {"", "Q", "W", "a", "A1", "A ", "Ä"})
        EXPECT_EQ(UpperSubLetterIndex(bad), -1) << bad;
    for (int32_t i = 0; i < 20000; ++i) ASSERT_EQ(UpperSubLetterIndex(UpperSubLetter(i)), i);
    // Long codes beyond the 32-bit range are no codes rather than a wrapped number.
    EXPECT_EQ(UpperSubLetterIndex(UpperSubLetter(INT32_MAX)), INT32_MAX);
    EXPECT_EQ(UpperSubLetterIndex("ZZZZZZZZ"), -1);
}

TEST(ParcelRefs, SplitHrsz) {
    struct {
        const char* text;
        bool ok;
        const char* base;
        int64_t sub;
    } cases[] = {{"123", true, "123", 0},     {" 123 / 4 ", true, "123", 4},
                 {"0123/0", true, "0123", 0}, {"12/10000000000", true, "12", 10000000000},
                 {"123/", false, "", 0},      {"123/A", false, "", 0},
                 {"123/4/A", false, "", 0},   {"/4", false, "", 0},
                 {"123/-1", false, "", 0},    {"123/4.5", false, "", 0},
                 {"", false, "", 0},          {"   ", false, "", 0}};
    for (auto c : cases) {
        // Seeded with values that no case expects, so a failed split has to clear both to "" and
        // 0.
        std::string base = "x";
        int64_t sub = 7;
        EXPECT_EQ(SplitHrsz(c.text, base, sub), c.ok) << c.text;
        EXPECT_EQ(base, c.base) << c.text;
        EXPECT_EQ(sub, c.sub) << c.text;
    }
}

TEST(ParcelRefs, ArraysAndPlannedChanges) {
    std::vector<int32_t> ids;
    EXPECT_EQ(IntArrayAppend(ids, 5), 0);
    EXPECT_EQ(IntArrayAppend(ids, 9), 1);
    EXPECT_TRUE(IntArrayContains(9, ids));
    EXPECT_FALSE(IntArrayContains(4, ids));
    std::vector<std::string> names;
    // The empty string and the second a are dropped; A stays, as case counts.
    for (const char* s : {"a", "", "b", "a", "A"}) StrArrayAddUnique(names, s);
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "A"}));
    EXPECT_TRUE(StrArrayContains("A", names));
    EXPECT_FALSE(StrArrayContains("c", names));

    TFieldChangeArray fc;
    AddFieldChange(fc, 3, "HRSZ", "12");
    AddFieldChange(fc, 3, "HRSZ", "12");
    EXPECT_EQ(fc.size(), 2u);
    TParentChangeArray pc;
    // Unlike the field changes above, two calls for the same 3 and HRSZ leave one entry, with the
    // new value of the later call.
    AddParentChange(pc, 3, "HRSZ", "12", "12");
    AddParentChange(pc, 3, "HRSZ", "12", "15");
    ASSERT_EQ(pc.size(), 1u);
    EXPECT_EQ(pc[0].OldValue, "12");
    EXPECT_EQ(pc[0].NewValue, "15");
}
