// The part values of a division as typed, ownership shares as exact fractions, and the parcel
// numbers and bearing the division dialog proposes.
#include "parcel/uDivideParts.h"

#include "parcel/DivPlanDoc.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(DivideParts, ValuesSharesAndTheirRemainders) {
    // In the accepted rows the values add up to Total. Typed 400 and 500.004 exceed 900 by so
    // little that the last is cut to 500, whereas 500.01 is refused. Typed 400 and 499 leave 1,
    // which becomes a further part. A single share of 1/1 leaves nothing for a second part and is
    // refused.
    const struct {
        const char* Name;
        int32_t Split;
        bool GoldCrown;
        double Total;
        std::vector<std::string> Typed;
        std::vector<double> Parts;
        const char* Remainder; // nullptr: no remainder part
        const char* Error;
    } cases[] = {
        {"equal", dsEqual, false, 900, {}, {300, 300, 300}, nullptr, ""},
        {"two shares and the rest", dsShares, false, 900, {"1/3", "1/3"}, {300, 300, 300}, "1/3", ""},
        {"shares over one",
         dsShares,
         false,
         900,
         {"1/2", "2/3"},
         {},
         nullptr,
         "A tulajdoni hányadok összege (7/6) nagyobb 1-nél."},
        {"decimal and percent shares", dsShares, false, 1000, {"0,25", "75%"}, {250, 750}, nullptr, ""},
        {"a bad share",
         dsShares,
         false,
         900,
         {"1/3", "x"},
         {},
         nullptr,
         "Hibás tulajdoni hányad: \"x\" (pl. 1/3, 0,25 vagy 25%)."},
        {"one share only is all",
         dsShares,
         false,
         900,
         {"1/1"},
         {},
         nullptr,
         "Adja meg legalább egy rész tulajdoni hányadát (a maradék a következő rész)."},
        {"excess taken off the last", dsValues, false, 900, {"400", "500.004"}, {400, 500}, nullptr, ""},
        {"a remainder part", dsValues, false, 900, {"400", "499"}, {400, 499, 1}, "1.00", ""},
        {"values over the total",
         dsValues,
         false,
         900,
         {"400", "500.01"},
         {},
         nullptr,
         "A megadott területek összege (900.01 m²) nagyobb a teljes területnél."},
        {"gold crown over the total",
         dsValues,
         true,
         10,
         {"4", "6,5"},
         {},
         nullptr,
         "A megadott értékek összege (10.5 AK) nagyobb a teljes értéknél (10 AK)."},
        {"a bad value", dsValues, false, 900, {"-4"}, {}, nullptr, "Hibás terület: \"-4\"."},
        {"a bad gold crown", dsValues, true, 10, {"abc"}, {}, nullptr, "Hibás aranykorona érték: \"abc\"."},
        {"nothing typed",
         dsValues,
         false,
         900,
         {},
         {},
         nullptr,
         "Adja meg legalább egy rész értékét (m²; a maradék a következő rész)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TDivPartsInput in;
        in.Split = c.Split;
        in.GoldCrown = c.GoldCrown;
        in.Total = c.Total;
        // Matters for the equal split, which makes 3 × 300 of it. Elsewhere the typed entries and
        // the remainder set the number: "0,25" and "75%" give two parts.
        in.Count = 3;
        in.Typed = c.Typed;
        TDivParts parts;
        // An empty expected message, whose first character is the terminator, marks a row that
        // must succeed.
        EXPECT_EQ(BuildDivParts(in, parts), *c.Error == 0);
        EXPECT_EQ(parts.Error, c.Error);
        // Refused rows expect an empty list, so no values may remain beside an error. The
        // assertion also keeps the loop below within bounds.
        ASSERT_EQ(parts.Values.size(), c.Parts.size());
        for (size_t k = 0; k < c.Parts.size(); ++k) EXPECT_NEAR(parts.Values[k], c.Parts[k], 1e-9) << k;
        EXPECT_EQ(parts.HasRemainder, c.Remainder != nullptr);
        if (c.Remainder) {
            EXPECT_EQ(parts.RemainderText, c.Remainder);
        }
    }
}

TEST(DivideParts, FractionsStayExactUntilTheyOverflow) {
    int64_t n = 0, d = 0;
    ASSERT_TRUE(ParseShare(" 2 / 6 ", n, d));
    // Packs both numbers into one for a single comparison: 2/6 is reduced to 1/3 and gives 13, and
    // 12.5% becomes 1/8 and gives 18. This works while the denominator has one digit.
    EXPECT_EQ(n * 10 + d, 13);
    EXPECT_TRUE(ParseShare("12.5%", n, d));
    EXPECT_EQ(n * 10 + d, 18);
    // A numerator of zero is refused just like a denominator of zero, since a share must be
    // positive.
    for (const char* bad : {"0/3", "1/0", "1.1234567890123", "a/b", "", "-1/2"})
        EXPECT_FALSE(ParseShare(bad, n, d)) << bad;

    int64_t a = 1, b = 6;
    // The last argument is the sign: 1/6 + 1/3 = 1/2, then 1/2 - 1/4 = 1/4, both reduced and
    // written back to a and b.
    ASSERT_TRUE(AddFractions(a, b, 1, 3, 1));
    EXPECT_EQ(a * 10 + b, 12);
    ASSERT_TRUE(AddFractions(a, b, 1, 4, -1));
    EXPECT_EQ(a * 10 + b, 14);
    a = 1;
    // Neighbouring integers have no common factor, so the common denominator would be their
    // product, far beyond 64 bits.
    b = INT64_MAX;
    EXPECT_FALSE(AddFractions(a, b, 1, INT64_MAX - 1, 1));
    EXPECT_EQ(b, INT64_MAX) << "unchanged on overflow";

    // Past an overflow the floating sum decides, and the remainder is written as a decimal.
    TDivPartsInput in;
    in.Split = dsShares;
    in.Total = 1000;
    // The two long denominators share no factor and their product is about 1e24, above the 64-bit
    // limit of about 9.2e18, so the exact sum cannot be kept.
    in.Typed = {"1/999999999989", "1/999999999959", "1/2"};
    TDivParts parts;
    ASSERT_TRUE(BuildDivParts(in, parts)) << parts.Error;
    // Three typed shares and the remainder.
    EXPECT_EQ(parts.Values.size(), 4u);
    // The remainder is just under one half, written as "0." and twelve decimals.
    EXPECT_EQ(parts.RemainderText.size(), 14u) << parts.RemainderText;
}

TEST(DivideParts, NumberSeriesAndTheProposedStart) {
    // A plain number gets sub-numbers from 1, and one that has a sub-number counts on from it. If
    // the sub-number is not numeric, the list keeps its length but holds empty texts.
    EXPECT_EQ(HrszSequence("45", 3), (std::vector<std::string>{"45/1", "45/2", "45/3"}));
    EXPECT_EQ(HrszSequence(" 12/10 ", 2), (std::vector<std::string>{"12/10", "12/11"}));
    EXPECT_EQ(HrszSequence("123/a", 2), (std::vector<std::string>{"", ""}));

    TDivPlanDoc d;
    TPolyEnt* p = d.Rect(0, 0, 10, 10, 20, {{"HRSZ", "12/3"}});
    d.Rect(10, 0, 20, 10, 20, {{"HRSZ", "12/4"}});
    d.Rect(20, 0, 30, 10, 20, {{"HRSZ", " 12/9"}});
    d.Rect(30, 0, 40, 10, 21, {{"HRSZ", "12/20"}}); // another layer
    d.Rect(40, 0, 50, 10, 20, {{"HRSZ", "120/30"}});
    // The highest sub-number of 12 on the parcel layer is 9, found despite the leading blank, so
    // 10 follows. It is compared as a number, since as text "9" would sort after "10". 120/30 has
    // another main number and does not count.
    EXPECT_EQ(NextFreeHrsz(d.Doc, p), "12/10");
    TPolyEnt* q = d.Rect(0, 20, 10, 30, 20, {{"HRSZ", "45"}});
    EXPECT_EQ(NextFreeHrsz(d.Doc, q), "45/1");
    TPolyEnt* r = d.Rect(0, 40, 10, 50, 20, {{"HRSZ", "7/b"}});
    // A number that cannot be continued comes back unchanged, and a parcel without one gives an
    // empty text.
    EXPECT_EQ(NextFreeHrsz(d.Doc, r), "7/b");
    TPolyEnt* none = d.Rect(0, 60, 10, 70, 20);
    EXPECT_EQ(NextFreeHrsz(d.Doc, none), "");

    // Bearings run clockwise from north, with Y pointing north, and stay positive: due west is
    // 270, not -90.
    EXPECT_NEAR(DirectionBearing({0, 0}, {0, 5}), 0, 1e-12);
    EXPECT_NEAR(DirectionBearing({0, 0}, {5, 0}), 90, 1e-12);
    EXPECT_NEAR(DirectionBearing({0, 0}, {-5, 0}), 270, 1e-12);
}

} // namespace
