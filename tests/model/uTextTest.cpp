/*
 * Fixes the exact results of the text helpers: rounding, number formatting and reading, Roman
 * numerals, colours, trimming, comparison, escaping and splitting. Most tests run a table of
 * inputs through one function, and the failing inputs matter as much as the good ones. The last
 * tests go further: cleaned text must be stable when cleaned again, and the fast float formatter
 * must agree with the fixed-point one over many generated values.
 */
#include "model/uText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

// A tie goes to the even neighbour, so 1.5 and 2.5 both give 2, and -2.5 gives -2.
TEST(Text, RoundHalfEven) {
    struct Case {
        double v;
        int64_t r;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0}, {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-7.2, -7}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.r) << c.v;
    // A value beyond the integer range is clamped; casting it directly would be undefined
    // behaviour in C++.
    EXPECT_EQ(RoundHalfEven(1e300), INT64_MAX);
}

TEST(Text, FormatFloatInv) {
    // The second number is the most decimals allowed, and trailing zeros are cut: 2.0 with 4 gives
    // "2". A negative count acts as 0, and a result that rounds to zero loses its minus sign.
    // -12.25 is exact in binary, so it is a true tie and becomes "-12.2".
    struct Case {
        double v;
        int32_t d;
        const char* s;
    } cases[] = {{12.5, 3, "12.5"},    {2.0, 4, "2"},
                 {-0.00004, 4, "0"},   {1234567.891, 2, "1234567.89"},
                 {0, 0, "0"},          {-0.4, 0, "0"},
                 {100, 2, "100"},      {1e-5, 3, "0"},
                 {-12.25, 1, "-12.2"}, {650000.1, 3, "650000.1"},
                 {-3, 0, "-3"},        {0.1, -2, "0"}};
    for (const Case& c : cases) EXPECT_EQ(FormatFloatInv(c.v, c.d), c.s) << c.v << " " << c.d;
}

TEST(Text, FormatFixedAndSigned) {
    // Here the zeros stay, since the count is the exact number of decimals.
    EXPECT_EQ(FormatFixedInv(2, 3), "2.000");
    EXPECT_EQ(FormatFixedInv(1234567.5, 0), "1234568");
    EXPECT_EQ(FormatFixedInv(1.5, -1), "2");
    EXPECT_EQ(FormatSignedInv(1.25, 2), "+1.25");
    EXPECT_EQ(FormatSignedInv(-1.25, 2), "-1.25");
    // The sign follows the rounded value: 0.0004 shows as zero at three decimals and gets the
    // plus-minus sign. The literal is split because a hex escape would otherwise swallow the digit
    // 0 after it.
    EXPECT_EQ(FormatSignedInv(0.0004, 3), "\xC2\xB1"
                                          "0.000");
}

TEST(Text, TryStrToFloatInv) {
    // A comma or a point may be the decimal separator, but not both in one number. Outer
    // whitespace is ignored, and the words "nan" and "inf" are refused although common C parsers
    // accept them.
    struct Case {
        const char* s;
        bool ok;
        double v;
    } cases[] = {{" 3,25 ", true, 3.25},  {"1.234,5", false, 0}, {"", false, 0},    {"   ", false, 0},
                 {"-2.5e3", true, -2500}, {"+4", true, 4},       {"1.", true, 1},   {".5", true, 0.5},
                 {"12a", false, 0},       {"nan", false, 0},     {"inf", false, 0}, {"--1", false, 0},
                 {"\t7\r\n", true, 7}};
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(TryStrToFloatInv(c.s, v), c.ok) << c.s;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.v) << c.s;
        }
    }
    EXPECT_EQ(StrToFloatInvDef("x", 7.5), 7.5);
}

TEST(Text, TypedNumbersReadAsTheUserWroteThem) {
    // Spaces may group digits if the first group has one to three digits and the later ones
    // exactly three: "10 000" passes, "1234 567" and "1 2345" fail. The escaped bytes are the
    // no-break space U+00A0 and the narrow one U+202F. A unit after the number makes it invalid.
    struct Case {
        const char* s;
        bool ok;
        double v;
        const char* inv;
    } cases[] = {
        {"10 000", true, 10000, "10000"},
        {"10\xC2\xA0"
         "000",
         true, 10000, "10000"},
        {"650\xE2\x80\xAF"
         "123,45",
         true, 650123.45, "650123.45"},
        {"1 234,5", true, 1234.5, "1234.5"},
        {"1.5", true, 1.5, "1.5"},
        {"-0,25", true, -0.25, "-0.25"},
        {" 12 ", true, 12, "12"},
        {"\xC2\xA0"
         "7\xC2\xA0",
         true, 7, "7"},
        {"-1 000 000", true, -1e6, "-1000000"},
        {"1 2 3", false, 0, ""},
        {"12,5.1", false, 0, ""},
        {"1.234,5", false, 0, ""},
        {"1234 567", false, 0, ""},
        {"1 2345", false, 0, ""},
        {"1 234 m", false, 0, ""},
        {"123.4 m", false, 0, ""},
        {"12,5 5", false, 0, ""},
        {"- 5", false, 0, ""},
        {"", false, 0, ""},
        {"   ", false, 0, ""},
        {"abc", false, 0, ""},
    };
    for (const Case& c : cases) {
        double v = -99;
        std::string inv = "unchanged";
        EXPECT_EQ(TryReadTypedFloat(c.s, v), c.ok) << c.s;
        // Both functions must accept the same texts, or a value could be read in one place and
        // refused in another.
        EXPECT_EQ(TypedNumberToInv(c.s, inv), c.ok) << c.s;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.v) << c.s;
            EXPECT_EQ(inv, c.inv) << c.s;
        } else {
            // On failure the caller's string keeps its old content.
            EXPECT_EQ(inv, "unchanged") << c.s;
        }
    }
}

TEST(Text, Integers) {
    int32_t v;
    EXPECT_TRUE(TryStrToInt("-12", v));
    EXPECT_EQ(v, -12);
    // A dollar sign starts a hexadecimal number. Unlike the float reader, the integer reader
    // refuses a leading space.
    EXPECT_TRUE(TryStrToInt("$ff", v));
    EXPECT_EQ(v, 255);
    // This is one above the largest 32-bit value, so it must fail instead of wrapping to a
    // negative number.
    EXPECT_FALSE(TryStrToInt("2147483648", v));
    EXPECT_FALSE(TryStrToInt(" 1", v));
    EXPECT_FALSE(TryStrToInt("", v));
    EXPECT_FALSE(TryStrToInt("-", v));
    EXPECT_EQ(StrToIntDef("x", 5), 5);
    int64_t w = 0;
    // Sixteen hex digits fill the whole 64-bit pattern, so all F reads as -1; the 17-digit number
    // in the list below no longer fits.
    const std::pair<const char*, int64_t> ok64[] = {{"9223372036854775807", INT64_MAX},
                                                    {"-9223372036854775808", INT64_MIN},
                                                    {"+12", 12},
                                                    {"$FFFFFFFFFFFFFFFF", -1}};
    for (const auto& [text, value] : ok64) {
        EXPECT_TRUE(TryStrToInt64(text, w)) << text;
        EXPECT_EQ(w, value) << text;
    }
    for (const char* bad : {"9223372036854775808", "", "-", " 1", "1.5", "$10000000000000000"})
        EXPECT_FALSE(TryStrToInt64(bad, w)) << bad;
}

TEST(Text, RomanNumerals) {
    // Zero means "not a Roman numeral". Case, outer spaces and one closing dot are tolerated, but
    // forms such as "IIII", "IC" and "VX" are refused.
    struct Case {
        const char* s;
        int32_t v;
    } toInt[] = {{"xiv.", 14}, {"MCMXCIV", 1994}, {"IIII", 0},   {"", 0},        {"X1", 0},
                 {"IC", 0},    {"VX", 0},         {" XIV ", 14}, {"MMMM", 4000}, {"XIV..", 0}};
    for (const Case& c : toInt) EXPECT_EQ(RomanToInt(c.s), c.v) << c.s;
    // Numbers without a Roman form fall back to decimal digits.
    EXPECT_EQ(IntToRoman(0), "0");
    EXPECT_EQ(IntToRoman(-3), "-3");
    EXPECT_EQ(IntToRoman(3999), "MMMCMXCIX");
    EXPECT_EQ(IntToRoman(4000), "MMMM");
}

TEST(Text, Colours) {
    // The second argument comes back when the text is not six hex digits with at most one "#", so
    // the short form "#0f0" yields 1.
    EXPECT_EQ(HexToColor("00ff00", 1), 0x00FF00u);
    EXPECT_EQ(HexToColor("#FF0000", 1), 0x0000FFu); // red in the low byte
    EXPECT_EQ(HexToColor("#0000ff", 1), 0xFF0000u);
    EXPECT_EQ(HexToColor("#0f0", 1), 1u);
    EXPECT_EQ(HexToColor("  #FFFFFF ", 1), 0xFFFFFFu);
    EXPECT_EQ(HexToColor("#GG0000", 1), 1u);
    EXPECT_EQ(HexToColor("##FF0000", 1), 1u);
    EXPECT_EQ(ColorToHex(0x0000FF), "#FF0000");
    // The top byte is dropped and the low byte is written first: 0x56, 0x34, 0x12.
    EXPECT_EQ(ColorToHex(0xFF123456), "#563412");
}

TEST(Text, TrimAndCase) {
    // Control characters are trimmed along with spaces.
    EXPECT_EQ(Trim("\x01 a b\t\x1f"), "a b");
    EXPECT_EQ(TrimLeft("  a "), "a ");
    EXPECT_EQ(TrimRight("  a "), "  a");
    EXPECT_TRUE(SameTextAscii("Hrsz", "hRSZ"));
    EXPECT_FALSE(SameTextAscii("\xC3\x89", "\xC3\xA9")); // letters beyond ASCII compare exactly
    EXPECT_TRUE(SameTextUnicode("TER\xC3\x9CLET", "ter\xC3\xbclet"));
    EXPECT_TRUE(SameTextUnicode("Hrsz", "hRSZ"));
    EXPECT_FALSE(SameTextUnicode("\xC3\x89", "E"));
    EXPECT_FALSE(SameTextUnicode("ab", "abc"));
    EXPECT_TRUE(StartsTextAscii("eing", "EING-2.1"));
}

TEST(Text, NewlinesAndXmlEscape) {
    // A CR LF pair becomes one mark, as does a lone CR or LF. Going back gives LF alone, so the
    // original kind of line end is not restored.
    EXPECT_EQ(EscapeNewlines("a\r\nb\rc\nd"), "a\xC2\xB6"
                                              "b\xC2\xB6"
                                              "c\xC2\xB6"
                                              "d");
    EXPECT_EQ(UnescapeNewlines("a\xC2\xB6"
                               "b\xC2\xB6"
                               "c\xC2\xB6"
                               "d"),
              "a\nb\nc\nd");
    EXPECT_EQ(XmlEscape("a<b"), "a&lt;b");
    EXPECT_EQ(XmlEscape("\"w\""), "&quot;w&quot;");
    // The control character 7 disappears, while the apostrophe and the tab pass unescaped.
    EXPECT_EQ(XmlEscape("x\x07y&'\t"), "xy&amp;'\t");
    EXPECT_EQ(XmlEscape("\xC3\xA9"), "\xC3\xA9");
}

TEST(Text, SplitDelimitedText) {
    using V = std::vector<std::string>;
    // With a comma, inner spaces stay and an empty item counts. Inside quotes the delimiter is
    // plain text and a doubled quote stands for one.
    EXPECT_EQ(SplitDelimitedText(" a, b c ,,\"d, e\"\"f\"", ','), (V{"a", "b", "c", "", "d, e\"f"}));
    // With a space, runs of whitespace separate once, and a closing quote ends its item even when
    // "r" follows directly.
    EXPECT_EQ(SplitDelimitedText("x  y\t\"p q\"r", ' '), (V{"x", "y", "p q", "r"}));
    EXPECT_TRUE(SplitDelimitedText("  ", ',').empty());
}

TEST(Text, XmlCleanTextKeepsWhatXmlAllowsAndMendsTheRest) {
    const std::string fffd = "\xEF\xBF\xBD";
    // The fields are std::string so that the case with an embedded nul keeps its full seven bytes.
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {"tab\there\nLF\rCR", "tab\there\nLF\rCR"},
        {"árvíztűrő ŐŰ ¶", "árvíztűrő ŐŰ ¶"},
        {"emoji \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF", "emoji \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF"},
        {"\xEE\x80\x80\xEF\xBF\xBD", "\xEE\x80\x80\xEF\xBF\xBD"}, // U+E000, U+FFFD
        {"soft\vbreak", "soft\nbreak"},
        {std::string("nul\0cut", 7), "nulcut"},
        {"\x01\x08\x0C\x0E\x1F\x7F", "\x7F"},
        {"non \xEF\xBF\xBE\xEF\xBF\xBF char", "non  char"}, // U+FFFE, U+FFFF
        {"bad \xFF end", "bad " + fffd + " end"},
        {"cut \xC3", "cut " + fffd},
        {"cut \xE2\x82 x", "cut " + fffd + " x"},        // one per ill-formed sequence
        {"\xC0\xAF", fffd + fffd},                       // overlong
        {"\xED\xA0\x80", fffd + fffd + fffd},            // a surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd}, // above U+10FFFF
        {"\x80\xBF", fffd + fffd},                       // stray continuations
    };
    for (const auto& c : cases) {
        EXPECT_EQ(XmlCleanText(c.in), c.out) << c.in;
        // The clean length reaches the full size exactly when cleaning would change nothing, so it
        // can tell whether a copy is needed.
        EXPECT_EQ(XmlCleanLength(c.in) == c.in.size(), c.in == c.out) << c.in;
        EXPECT_EQ(XmlCleanText(c.out), c.out); // clean text stays as it is
    }
    // Escaping also cleans: the bad byte becomes U+FFFD and the vertical tab a line feed.
    EXPECT_EQ(XmlEscape("a\xFF<\v"), "a" + fffd + "&lt;\n");
}

TEST(Text, FormatFloatInvIsTheFixedTextWithZerosCut) {
    // The fast path through the shortest text must give what the exact fixed-point text gives.
    auto expected = [](double v, int32_t d) {
        std::string s = FormatFixedInv(v, d);
        // Without a decimal point the zeros are significant; cutting them would turn "100" into
        // "1".
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        return s == "-0" ? std::string("0") : s;
    };
    // The fixed seed repeats the same engine sequence on each run, so a failure can be reproduced.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> coord(-1e6, 1e6), unit(-1, 1);
    std::uniform_int_distribution<int> decimals(0, 12), exponent(-20, 20);
    for (int i = 0; i < 20000; ++i) {
        const int32_t d = decimals(rng);
        // The rounded values have short decimal texts, the raw ones long texts; the scaled ones
        // spread over some forty powers of ten.
        const double values[] = {coord(rng), std::round(coord(rng) * 100) / 100,
                                 unit(rng) * std::pow(10.0, exponent(rng)),
                                 std::round(unit(rng) * 1e5) / 1e5};
        for (double v : values) ASSERT_EQ(FormatFloatInv(v, d), expected(v, d)) << v << " " << d;
    }
    // Hand-picked edges: ties, both zeros, the smallest subnormal and an integer just above 2^52,
    // where doubles have no fractional part left.
    for (double v : {0.0, -0.0, 0.00005, 1.00005, 2.5, -2.5, 0.125, 1e15, 1e16, 123456789012.5, 5e-324, 1e300,
                     -1e-300, 4503599627370497.0})
        for (int32_t d : {0, 1, 2, 4, 6, 10, 15, 20, 30})
            EXPECT_EQ(FormatFloatInv(v, d), expected(v, d)) << v << " " << d;
}
