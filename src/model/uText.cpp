/*
 * Converts numbers, colours and UTF-8 text to and from the text forms used in files and messages,
 * keeping no state between calls. Reading goes in layers: typed input is reduced by
 * TypedNumberToInv to the file form, which TryStrToFloatInv then parses, and the readers with a
 * default wrap the Try functions. Number writing rests on to_chars, with a short route in
 * FormatFloatInvTo for values whose shortest text already fits. The XML and message functions walk
 * bytes through DecodeUtf8, which consumes at least one byte a call, so their loops always
 * advance. XmlEscape must clean the text before it escapes the markup characters.
 */
#include "model/uText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include <unicode/uchar.h>
#include <unicode/unistr.h>

int64_t RoundHalfEven(double v) {
    // Out-of-range and NaN inputs are clamped: a cast of those would be undefined.
    if (!(v > -9.2e18)) return std::isnan(v) ? 0 : std::numeric_limits<int64_t>::min();
    // Together with the test above, this keeps the final cast within int64_t; larger values,
    // infinity included, saturate.
    if (!(v < 9.2e18)) return std::numeric_limits<int64_t>::max();
    double r = std::round(v); // halves away from zero
    // An exact half is redone on half the value, which makes the result even: 2.5 gives 2 *
    // round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
    return static_cast<int64_t>(r);
}

// Keeps trailing zeros and the sign of a negative zero, unlike FormatFloatInv: 2.5 with 3 decimals
// stays 2.500. The decimals are clamped to 0..30.
std::string FormatFixedInv(double v, int32_t decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 30) decimals = 30;
    // Large enough for the longest case: the largest double has 309 integer digits, to which a
    // sign, the point and 30 decimals are added.
    std::array<char, 400> buf;
    // The rounding works on the exact binary value, so 2.675 with 2 decimals gives 2.67, as the
    // stored double lies just below the half.
    auto res = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) return "0";
    return std::string(buf.data(), res.ptr);
}

std::string FormatFloatInv(double v, int32_t decimals) {
    char buf[FloatInvBufSize];
    return std::string(buf, FormatFloatInvTo(buf, v, decimals));
}

namespace {
// The shortest text that reads back as v, when it is also v rounded to the decimals: it has no
// exponent and no more decimals, and v's spacing (its last bit) is finer than the last decimal,
// so the exact value lies within half a decimal step of it. Usually the case for surveyed
// coordinates, and several times faster than the exact fixed-point conversion.
size_t ShortestAsFixed(char* buf, double v, int32_t decimals) {
    static constexpr double Steps[] = {1,    1e-1, 1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                       1e-8, 1e-9, 1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15};
    // Zero as a result means that the shortcut does not apply and the caller must convert in full.
    // This test also guards the index into Steps; the caller has already clamped decimals to 0 or
    // more.
    if (decimals >= static_cast<int32_t>(std::size(Steps)) || !std::isfinite(v)) return 0;
    int exp = 0;
    std::frexp(v, &exp);
    // frexp gives v = m * 2^exp with m in [0.5, 1), so with 53 bits of precision the last bit is
    // worth 2^(exp - 53). For 650123.45 exp is 20 and the spacing about 1.2e-10, far below a step
    // of 0.01.
    if (std::ldexp(1.0, exp - 53) >= Steps[decimals]) return 0; // the spacing of doubles near v
    auto res = std::to_chars(buf, buf + FloatInvBufSize, v);
    if (res.ec != std::errc()) return 0;
    const std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    if (s.find('e') != std::string_view::npos) return 0;
    const size_t point = s.find('.');
    // More decimals than asked for means that rounding is needed, which only the full conversion
    // does.
    if (point != std::string_view::npos && s.size() - point - 1 > static_cast<size_t>(decimals)) return 0;
    return s.size();
}
} // namespace

size_t FormatFloatInvTo(char* buf, double v, int32_t decimals) {
    // FormatFixedInv's text with trailing zeros cut and negative zero shown as 0.
    decimals = std::clamp(decimals, 0, 30);
    if (const size_t n = ShortestAsFixed(buf, v, decimals)) {
        // The shortest text of negative zero is -0, shown without its sign as on the slow path
        // below.
        if (n == 2 && buf[0] == '-' && buf[1] == '0') {
            buf[0] = '0';
            return 1;
        }
        return n;
    }
    auto res = std::to_chars(buf, buf + FloatInvBufSize, v, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) {
        buf[0] = '0';
        return 1;
    }
    std::string_view s(buf, static_cast<size_t>(res.ptr - buf));
    // Zeros may be cut only behind a point, or 100 would shrink to 1. With a point, 2.500 becomes
    // 2.5 and 3.000 first becomes "3." and then 3.
    if (s.find('.') != std::string_view::npos) {
        while (!s.empty() && s.back() == '0') s.remove_suffix(1);
        if (!s.empty() && s.back() == '.') s.remove_suffix(1);
    }
    // Small negative values arrive here after rounding: -0.001 with 2 decimals is -0.00, cut to -0
    // above.
    if (s == "-0") {
        buf[0] = '0';
        return 1;
    }
    return s.size();
}

// A value takes at most 11 characters (a sign and 10 digits) and one blank before it, hence 12
// bytes each. No terminating zero is written, and an empty list returns p unchanged.
char* FormatIntListTo(char* p, const std::vector<int32_t>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        if (i) *p++ = ' ';
        p = std::to_chars(p, p + IntListBufSize - 1, values[i]).ptr;
    }
    return p;
}

void AppendIntList(std::string& out, const std::vector<int32_t>& values) {
    const size_t old = out.size();
    // Grows to the worst case first so that the digits are written in place, then shrinks to the
    // end actually reached.
    out.resize(old + values.size() * IntListBufSize);
    char* end = FormatIntListTo(out.data() + old, values);
    out.resize(static_cast<size_t>(end - out.data()));
}

std::string FormatSignedInv(double v, int32_t decimals) {
    std::string s = FormatFixedInv(std::fabs(v), decimals);
    double back = 0;
    // The sign follows the rounded text, not v itself: 0.004 with 2 decimals reads back as zero
    // and gets the plus-minus sign, while 0.006 gives +0.01.
    if (TryStrToFloatInv(s, back) && back != 0) return (v > 0 ? "+" : "-") + s;
    return "\xC2\xB1" + s;
}

// The whole text must be one finite number; on failure v is left as it was.
bool TryStrToFloatInv(std::string_view text, double& v) {
    // Numbers as files hold them need neither trimming nor a comma swap: no copy for them.
    std::string copy;
    std::string_view s = text;
    const bool plain = std::none_of(text.begin(), text.end(),
                                    [](char c) { return c == ',' || static_cast<unsigned char>(c) <= ' '; });
    if (!plain) {
        copy = Trim(text);
        for (char& c : copy)
            if (c == ',') c = '.';
        // The view now points into copy, which therefore has to live as long as the parsing below.
        s = copy;
    }
    if (s.empty()) return false;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    bool negative = false;
    // from_chars does not accept a leading plus, so the sign is taken off here. It does accept a
    // minus, so a second sign must be refused, or +-5 would read as -5.
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
        if (first == last || *first == '+' || *first == '-') return false;
    }
    double parsed = 0;
    auto res = std::from_chars(first, last, parsed, std::chars_format::general);
    // Refuses a rest after the number, as in 12x, values out of range, and the words inf and nan,
    // which from_chars itself would read.
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(parsed)) return false;
    v = negative ? -parsed : parsed;
    return true;
}

double StrToFloatInvDef(std::string_view s, double def) {
    double v = 0;
    return TryStrToFloatInv(s, v) ? v : def;
}

namespace {
// Length of the group separator at s[i] (a blank, U+00A0 or U+202F in UTF-8), 0 when none.
size_t GroupSeparatorAt(std::string_view s, size_t i) {
    if (s[i] == ' ') return 1;
    if (s.substr(i, 2) == "\xC2\xA0") return 2;
    if (s.substr(i, 3) == "\xE2\x80\xAF") return 3;
    return 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool TypedNumberToInv(std::string_view text, std::string& inv) {
    // Pascal's Trim leaves a no-break space; a pasted cell often ends in one.
    std::string_view s = text;
    // Runs until a pass cuts nothing, as blanks and no-break spaces may alternate at the ends and
    // each cut can bare the other kind.
    for (bool cut = true; cut;) {
        cut = false;
        while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1), cut = true;
        while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1), cut = true;
        for (std::string_view nb : {std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF")}) {
            if (s.substr(0, nb.size()) == nb) s.remove_prefix(nb.size()), cut = true;
            if (s.size() >= nb.size() && s.substr(s.size() - nb.size()) == nb)
                s.remove_suffix(nb.size()), cut = true;
        }
    }
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) out += s[i++];
    // The integer part: groups of three after the first only where a separator stands.
    size_t groupLen = 0;
    // Once a separator was seen, each later group needs exactly three digits; the first may have
    // one to three, and without separators any length goes. In 1 234,5 the groups are 1 and 234,
    // the comma ends the loop, and the result is 1234.5.
    bool grouped = false;
    while (i < s.size()) {
        if (IsDigit(s[i])) {
            out += s[i++];
            ++groupLen;
            continue;
        }
        const size_t sep = GroupSeparatorAt(s, i);
        if (sep == 0) break;
        // A separator must close a valid group: 1 2 3 fails at the second blank because the group
        // 2 has one digit, and 1234 567 fails because its first group has four.
        if (groupLen == 0 || (grouped ? groupLen != 3 : groupLen > 3)) return false;
        i += sep;
        grouped = true;
        groupLen = 0;
        if (i >= s.size() || !IsDigit(s[i])) return false;
    }
    // The last group has no separator behind it to check it, so 1 23 is refused here.
    if (grouped && groupLen != 3) return false;
    // The fraction and exponent are copied with the comma turned into a point; grouping is not
    // allowed here. A second separator gets through, as 1.234,5 becomes 1.234.5, and the parse
    // below refuses it.
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (GroupSeparatorAt(s, i) != 0 || static_cast<unsigned char>(c) >= 0x80) return false;
        out += c == ',' ? '.' : c;
    }
    double v = 0;
    if (!TryStrToFloatInv(out, v)) return false;
    // inv is set only once the text has proved readable, so a failed call leaves it unchanged.
    inv = std::move(out);
    return true;
}

bool TryReadTypedFloat(std::string_view s, double& v) {
    std::string inv;
    return TypedNumberToInv(s, inv) && TryStrToFloatInv(inv, v);
}

// Blanks are not trimmed: a text with any is refused, as is a sign or $ without digits. v is
// written only on success.
bool TryStrToInt(std::string_view s, int32_t& v) {
    if (s.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    int base = 10;
    if (i < s.size() && s[i] == '$') {
        base = 16;
        ++i;
    }
    if (i >= s.size()) return false;
    int64_t acc = 0;
    for (; i < s.size(); ++i) {
        int d;
        char c = s[i];
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        acc = acc * base + d;
        // Checked after each digit, so acc stays small enough for the next multiplication however
        // long the text is; the exact range is tested at the end.
        if (acc > int64_t(1) << 32) return false;
    }
    if (negative) acc = -acc;
    if (base == 16 && !negative && acc <= 0xFFFFFFFFLL && acc > std::numeric_limits<int32_t>::max())
        acc -= int64_t(1) << 32; // $FFFFFFFF reads as -1, as Pascal's Val does
    if (acc < std::numeric_limits<int32_t>::min() || acc > std::numeric_limits<int32_t>::max()) return false;
    v = static_cast<int32_t>(acc);
    return true;
}

int32_t StrToIntDef(std::string_view s, int32_t def) {
    int32_t v = 0;
    return TryStrToInt(s, v) ? v : def;
}

bool TryStrToInt64(std::string_view s, int64_t& v) {
    if (s.empty()) return false;
    size_t i = 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    const bool hex = i < s.size() && s[i] == '$';
    if (hex) ++i;
    if (i >= s.size()) return false;
    uint64_t acc = 0;
    // The magnitude is gathered unsigned because the negative range reaches one further, to 2^63.
    const uint64_t limit = negative ? uint64_t(1) << 63 : (uint64_t(1) << 63) - 1;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        uint64_t d;
        if (c >= '0' && c <= '9')
            d = static_cast<uint64_t>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            d = static_cast<uint64_t>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            d = static_cast<uint64_t>(c - 'A' + 10);
        else
            return false;
        if (hex) {
            // A set top nibble would be shifted out by another digit, so at most 16 significant
            // digits pass; leading zeros are free.
            if (acc >> 60) return false;
            acc = acc * 16 + d;
        } else {
            // Tests acc * 10 + d <= limit without overflowing. For positive numbers, acc =
            // 922337203685477580 accepts the digit 7, which gives the largest int64_t, but not 8.
            if (acc > (limit - d) / 10) return false;
            acc = acc * 10 + d;
        }
    }
    if (hex) {
        const int64_t h = static_cast<int64_t>(acc);
        // The lowest value has no positive counterpart in int64_t, so negating it would overflow.
        if (negative && h == std::numeric_limits<int64_t>::min()) return false;
        v = negative ? -h : h;
        return true;
    }
    // Subtracting while still unsigned lets a magnitude of 2^63 become the lowest int64_t without
    // signed overflow.
    v = negative ? static_cast<int64_t>(0 - acc) : static_cast<int64_t>(acc);
    return true;
}

std::string IntToStr(int64_t v) {
    return std::to_string(v);
}

size_t ReadQuotedPart(std::string_view s, size_t open, std::string& out) {
    for (size_t i = open + 1; i < s.size(); ++i) {
        if (s[i] != '"') {
            out += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == '"') {
            out += '"';
            ++i;
        } else {
            return i + 1;
        }
    }
    return s.size();
}

// Empty items between delimiters are kept, but a delimiter at the end adds none: "a,,b," gives a,
// an empty item and b. Text right behind a closing quote starts a new item, and an unclosed quote
// runs to the end.
std::vector<std::string> SplitDelimitedText(std::string_view s, char delimiter) {
    std::vector<std::string> out;
    size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
    };
    skipBlanks();
    while (i < s.size()) {
        std::string item;
        if (s[i] == '"') {
            ++i;
            while (i < s.size()) {
                if (s[i] == '"') {
                    if (i + 1 < s.size() && s[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += s[i++];
            }
        } else {
            while (i < s.size() && s[i] != delimiter && static_cast<unsigned char>(s[i]) > 32) item += s[i++];
        }
        out.push_back(std::move(item));
        skipBlanks();
        // At most one delimiter is consumed per item, so the next one met directly yields an empty
        // item.
        if (i < s.size() && s[i] == delimiter) {
            ++i;
            skipBlanks();
        }
    }
    return out;
}

namespace {
struct RomanPair {
    int32_t Value;
    const char* Letters;
};
// Must stay in descending order with the subtractive pairs in place, since IntToRoman greedily
// takes the first value that fits: 1994 becomes M, CM, XC, IV.
constexpr RomanPair RomanTable[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                    {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                    {5, "V"},    {4, "IV"},   {1, "I"}};

int32_t RomanLetterValue(char c) {
    switch (c) {
    case 'I':
        return 1;
    case 'V':
        return 5;
    case 'X':
        return 10;
    case 'L':
        return 50;
    case 'C':
        return 100;
    case 'D':
        return 500;
    case 'M':
        return 1000;
    default:
        return 0;
    }
}
} // namespace

// Zero and negative numbers have no Roman form and come out in decimal digits.
std::string IntToRoman(int32_t n) {
    if (n <= 0) return std::to_string(n);
    std::string s;
    for (const auto& p : RomanTable)
        while (n >= p.Value) {
            s += p.Letters;
            n -= p.Value;
        }
    return s;
}

// Ignores case, surrounding blanks and one final point; returns 0 for whatever does not read,
// which no numeral can mean.
int32_t RomanToInt(std::string_view text) {
    std::string s = UpperAscii(Trim(text));
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s.empty()) return 0;
    int64_t sum = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        int32_t v = RomanLetterValue(s[i]);
        if (v == 0) return 0;
        int32_t next = i + 1 < s.size() ? RomanLetterValue(s[i + 1]) : 0;
        // A letter before a larger one counts negative: XIV is 10 - 1 + 5 = 14.
        sum += next > v ? -v : v;
        if (sum > std::numeric_limits<int32_t>::max()) return 0;
    }
    // Writing the sum back lets only the canonical spelling pass: IIII adds up to 4 but is written
    // IV, and IM adds up to 999 but is written CMXCIX.
    if (sum <= 0 || IntToRoman(static_cast<int32_t>(sum)) != s) return 0;
    return static_cast<int32_t>(sum);
}

TColor HexToColor(std::string_view text, TColor def) {
    std::string s = Trim(text);
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    // Exactly six digits are needed, with or without the #; short forms such as #FFF give def.
    if (s.size() != 6) return def;
    uint32_t rgb = 0;
    auto res = std::from_chars(s.data(), s.data() + s.size(), rgb, 16);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return def;
    uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // The text has red first but TColor has it in the low byte, so the outer bytes swap: #FF8000
    // becomes 0x000080FF.
    return r | (g << 8) | (b << 16);
}

std::string ColorToHex(TColor c) {
    static const char* digits = "0123456789ABCDEF";
    std::string s = "#";
    for (int shift : {0, 8, 16}) {
        uint32_t byte = (c >> shift) & 0xFF;
        s += digits[byte >> 4];
        s += digits[byte & 0xF];
    }
    return s;
}

std::string TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 0x20) ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= 0x20) --n;
    return std::string(s.substr(0, n));
}

std::string Trim(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n && static_cast<unsigned char>(s[i]) <= 0x20) ++i;
    while (n > i && static_cast<unsigned char>(s[n - 1]) <= 0x20) --n;
    return std::string(s.substr(i, n - i));
}

// Only A to Z change; bytes of multi-byte UTF-8 characters pass through untouched.
std::string LowerAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return r;
}

std::string UpperAscii(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return r;
}

bool SameTextAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
        if (x != y) return false;
    }
    return true;
}

bool SameTextUnicode(std::string_view a, std::string_view b) {
    bool ascii = true;
    for (char c : a) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    for (char c : b) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Both texts must be ASCII for the short path, because some other characters fold to ASCII
    // letters: the Kelvin sign U+212A equals k.
    if (ascii) return SameTextAscii(a, b);
    icu::UnicodeString ua =
        icu::UnicodeString::fromUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())));
    icu::UnicodeString ub =
        icu::UnicodeString::fromUTF8(icu::StringPiece(b.data(), static_cast<int32_t>(b.size())));
    return ua.caseCompare(ub, U_FOLD_CASE_DEFAULT) == 0;
}

std::string FoldCaseUnicode(std::string_view s) {
    bool ascii = true;
    for (char c : s) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // The default folding maps ASCII letters just as LowerAscii does, so keys from both paths stay
    // comparable.
    if (ascii) return LowerAscii(s);
    icu::UnicodeString u =
        icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
    std::string r;
    u.foldCase(U_FOLD_CASE_DEFAULT).toUTF8String(r);
    return r;
}

bool StartsTextAscii(std::string_view prefix, std::string_view s) {
    return s.size() >= prefix.size() && SameTextAscii(prefix, s.substr(0, prefix.size()));
}

namespace {
constexpr std::string_view Pilcrow = "\xC2\xB6";
}

std::string EscapeNewlines(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            // CR LF counts as one break; a lone CR or LF is one too. UnescapeNewlines brings them
            // all back as LF.
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            r += Pilcrow;
        } else if (s[i] == '\n') {
            r += Pilcrow;
        } else {
            r += s[i];
        }
    }
    return r;
}

std::string UnescapeNewlines(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s.substr(i, 2) == Pilcrow) {
            r += '\n';
            ++i;
        } else {
            r += s[i];
        }
    }
    return r;
}

std::string EscapeMarkupChars(std::string_view s, bool dropControls) {
    std::string r;
    r.reserve(s.size() + s.size() / 8);
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        default:
            // Tab, line feed and carriage return stay even with dropControls. Bytes from 0x80 up
            // are copied singly, which keeps UTF-8 sequences whole.
            if (dropControls && c < 32 && c != 9 && c != 10 && c != 13) break;
            r += ch;
        }
    }
    return r;
}

std::string XmlEscape(std::string_view text) {
    // Cleaning first matters for the vertical tab: XmlCleanText turns it into a line feed, whereas
    // the escaping alone would drop it.
    return EscapeMarkupChars(XmlCleanText(text), true);
}

size_t DecodeUtf8(const unsigned char* p, size_t n, uint32_t& cp, bool& ok) {
    const unsigned c = p[0];
    ok = true;
    if (c < 0x80) {
        cp = c;
        return 1;
    }
    size_t len = 0;
    // The allowed range of the next byte. Some lead bytes narrow it for the second byte only,
    // which rules out the bad forms before they are assembled.
    unsigned lo = 0x80, hi = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
        if (c == 0xE0) lo = 0xA0; // overlong
        if (c == 0xED) hi = 0x9F; // surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
        if (c == 0xF0) lo = 0x90; // overlong
        if (c == 0xF4) hi = 0x8F; // above U+10FFFF
    } else {
        ok = false;
        cp = 0xFFFD;
        return 1;
    }
    for (size_t k = 1; k < len; ++k) {
        // Past the end a zero stands in, which lies below lo and so ends a truncated sequence like
        // any wrong byte.
        const unsigned b = k < n ? p[k] : 0;
        if (b < lo || b > hi) {
            ok = false;
            cp = 0xFFFD;
            // The offending byte is not consumed, as it may start a character itself: E2 82 41
            // gives U+FFFD with length 2, and the next call reads the A.
            return k;
        }
        lo = 0x80;
        hi = 0xBF;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        cp = (cp << 6) | (b & 0x3F);
    }
    return len;
}

namespace {
bool XmlAllowed(uint32_t cp) {
    if (cp < 0x20) return cp == 0x09 || cp == 0x0A || cp == 0x0D;
    return cp < 0xFFFE || cp >= 0x10000; // surrogates never decode
}

// A shortcut past the decoder; it must agree with XmlAllowed for every byte below 0x80.
bool PlainAscii(unsigned char c) {
    return c >= 0x20 ? c < 0x80 : c == 0x09 || c == 0x0A || c == 0x0D;
}
} // namespace

size_t XmlCleanLength(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        if (PlainAscii(p[i])) {
            ++i;
            continue;
        }
        uint32_t cp = 0;
        bool ok = false;
        const size_t len = DecodeUtf8(p + i, n - i, cp, ok);
        if (!ok || !XmlAllowed(cp)) return i;
        i += len;
    }
    return n;
}

std::string Utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    size_t n = maxBytes;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return std::string(text.substr(0, n));
}

std::string PrintableBytes(std::string_view s, size_t maxBytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    // A character split by the limit is decoded as truncated, so its leading bytes appear as \xNN.
    const size_t n = std::min(s.size(), maxBytes);
    std::string r;
    size_t i = 0;
    while (i < n) {
        uint32_t cp = 0;
        bool ok = false;
        const size_t len = DecodeUtf8(p + i, n - i, cp, ok);
        // DEL and the control range U+0080 to U+009F are escaped as well, though XML text may hold
        // them.
        if (ok && cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) {
            r.append(s.data() + i, len);
            i += len;
            continue;
        }
        static constexpr char Hex[] = "0123456789ABCDEF";
        r += "\\x";
        r += Hex[p[i] >> 4];
        r += Hex[p[i] & 15];
        // Advances one byte and not len, so that each byte of a refused sequence is shown: C2 85
        // becomes \xC2\x85, the second byte being ill-formed on its own.
        ++i;
    }
    return r;
}

std::string XmlCleanText(std::string_view s) {
    size_t i = XmlCleanLength(s);
    if (i == s.size()) return std::string(s);
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::string r;
    r.reserve(s.size() + 8);
    // The clean start is copied whole; i stands at the start of the first sequence that needs a
    // change, so decoding resumes in step.
    r.append(s.data(), i);
    while (i < s.size()) {
        uint32_t cp = 0;
        bool ok = false;
        const size_t len = DecodeUtf8(p + i, s.size() - i, cp, ok);
        if (!ok)
            r += "\xEF\xBF\xBD";
        else if (XmlAllowed(cp))
            r.append(s.data() + i, len);
        else if (cp == 0x0B)
            r += '\n';
        // Every case advances by the decoded length, so a forbidden character with no branch above
        // is simply left out.
        i += len;
    }
    return r;
}
