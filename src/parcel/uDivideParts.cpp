/*
 * Turns what the user typed into the part values of a division and hands out parcel numbers for
 * the results. BuildDivParts picks the split: equal parts are computed on the spot, typed values
 * go through BuildValues, and shares go through BuildShares, which reads each with ParseShare and
 * sums them with AddFractions. Both builders append a remainder part when the entries fall short
 * and refuse a sum that is too large. The number and bearing functions stand apart from these and
 * share no state with them.
 */
#include "parcel/uDivideParts.h"

#include "model/uSymbolize.h"
#include "model/uText.h"
#include "parcel/uCutPlan.h"

#include <fmt/printf.h>

#include <cmath>
#include <numbers>
#include <numeric>

namespace {

bool Digits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

bool ParseCount(const std::string& s, int64_t& v) {
    return Digits(s) && TryStrToInt64(s, v);
}

bool BuildValues(const TDivPartsInput& in, TDivParts& out) {
    const char* unit = in.GoldCrown ? "AK" : "m²";
    double sum = 0;
    for (const std::string& t : in.Typed) {
        double v = 0;
        if (!ParseDecimalComma(t, v) || !(v > 0)) {
            out.Error =
                fmt::sprintf(in.GoldCrown ? "Hibás aranykorona érték: \"%s\"." : "Hibás terület: \"%s\".", t);
            return false;
        }
        out.Values.push_back(v);
        sum += v;
    }
    // Differences up to 0.005 count as rounding. With a total of 1000, entries of 400 and 599.997
    // leave 0.003, which goes to the last value, while 400 and 500 leave 100, which becomes a part
    // of its own.
    const double d = in.Total - sum;
    if (d < -0.005) {
        out.Error =
            in.GoldCrown
                ? fmt::sprintf("A megadott értékek összege (%s AK) nagyobb a teljes értéknél (%s AK).",
                               FormatFloatInv(sum, 2), FormatFloatInv(in.Total, 2))
                : fmt::sprintf("A megadott területek összege (%s m²) nagyobb a teljes területnél.",
                               FormatFloatInv(sum, 2));
        return false;
    }
    if (d > 0.005) {
        out.Values.push_back(d);
        out.HasRemainder = true;
        out.RemainderText = FormatFixedInv(d, 2);
    } else if (!out.Values.empty()) {
        out.Values.back() += d;
    }
    if (out.Values.size() < 2) {
        out.Error =
            fmt::sprintf("Adja meg legalább egy rész értékét (%s; a maradék a következő rész).", unit);
        return false;
    }
    return true;
}

// The sum is kept as an exact fraction a/b, so that three shares of 1/3 make 1 with no leftover.
// Once AddFractions would overflow, exact stays false and the floating sum is compared with a
// relative slack of 1e-12. Shares of 1/3 and 1/4 in a total of 1200 give 400 and 300, and the
// remainder is 5/12 or 500.
bool BuildShares(const TDivPartsInput& in, TDivParts& out) {
    int64_t a = 0, b = 1;
    bool exact = true;
    double sum = 0;
    for (const std::string& t : in.Typed) {
        int64_t n = 0, d = 1;
        if (!ParseShare(t, n, d)) {
            out.Error = fmt::sprintf("Hibás tulajdoni hányad: \"%s\" (pl. 1/3, 0,25 vagy 25%%).", t);
            return false;
        }
        const double part = in.Total * double(n) / double(d);
        out.Values.push_back(part);
        sum += part;
        if (exact && !AddFractions(a, b, n, d, 1)) exact = false;
    }
    const bool over = exact ? a > b : in.Total * 1.000000000001 < sum;
    const bool under = exact ? a < b : in.Total * 0.999999999999 > sum;
    if (over) {
        out.Error = exact ? fmt::sprintf("A tulajdoni hányadok összege (%d/%d) nagyobb 1-nél.", a, b)
                          : fmt::sprintf("A tulajdoni hányadok összege (%s) nagyobb 1-nél.",
                                         FormatFixedInv(sum / in.Total, 12));
        return false;
    }
    if (under) {
        out.Values.push_back(in.Total - sum);
        out.HasRemainder = true;
        out.RemainderText = exact ? fmt::sprintf("%d/%d", b - a, b) : FormatFixedInv(1 - sum / in.Total, 12);
    } else if (!out.Values.empty()) {
        // The shares make up the whole here, so this takes up mere rounding and the values add up
        // to Total.
        out.Values.back() += in.Total - sum;
    }
    if (out.Values.size() < 2) {
        out.Error = "Adja meg legalább egy rész tulajdoni hányadát (a maradék a következő rész).";
        return false;
    }
    return true;
}

} // namespace

bool BuildDivParts(const TDivPartsInput& input, TDivParts& parts) {
    parts = TDivParts();
    bool ok = false;
    if (input.Split == dsValues) {
        ok = BuildValues(input, parts);
    } else if (input.Split == dsShares) {
        ok = BuildShares(input, parts);
    } else if (input.Count > 1) {
        parts.Values.assign(size_t(input.Count), input.Total / input.Count);
        ok = true;
    } else {
        parts.Error = "Legalább két rész kell.";
    }
    if (!ok) {
        // A builder may have appended values before it failed.
        parts.Values.clear();
        parts.HasRemainder = false;
    }
    return ok;
}

// The digits are read as one integer and the decimals go into the denominator: "33,5%" becomes
// 335/10, then 335/1000, reduced to 67/200. ParseCount admits digits alone, so signs and a second
// separator fail. The outputs are written on success only.
bool ParseShare(const std::string& text, int64_t& numerator, int64_t& denominator) {
    std::string t;
    for (char c : Trim(text))
        if (c != ' ') t += c;
    bool percent = false;
    if (!t.empty() && t.back() == '%') {
        percent = true;
        t.pop_back();
    }
    int64_t n = 0, d = 1;
    if (const size_t slash = t.find('/'); slash != std::string::npos) {
        if (!ParseCount(t.substr(0, slash), n) || !ParseCount(t.substr(slash + 1), d)) return false;
    } else {
        if (const size_t comma = t.find(','); comma != std::string::npos) t[comma] = '.';
        const size_t dot = t.find('.');
        if (dot == std::string::npos) {
            if (!ParseCount(t, n)) return false;
        } else {
            const std::string decimals = t.substr(dot + 1);
            // With at most twelve decimals d stays within 10^12, and the factor 100 of a percent
            // sign still fits.
            if (decimals.size() > 12) return false;
            for (size_t i = 0; i < decimals.size(); ++i) d *= 10;
            if (!ParseCount(t.substr(0, dot) + decimals, n)) return false;
        }
    }
    if (percent && __builtin_mul_overflow(d, int64_t(100), &d)) return false;
    if (n < 1 || d < 1) return false;
    const int64_t g = std::gcd(n, d);
    numerator = n / g;
    denominator = d / g;
    return true;
}

bool AddFractions(int64_t& a, int64_t& b, int64_t c, int64_t d, int32_t sign) {
    if (b == 0 || d == 0) return false;
    // Dividing by the gcd first keeps the products small: 1/6 + 1/4 has g = 2 and becomes 2/12 +
    // 3/12 = 5/12. a and b are assigned only after all overflow checks have passed.
    const int64_t g = std::gcd(b, d);
    int64_t left = 0, right = 0, num = 0, den = 0;
    if (__builtin_mul_overflow(a, d / g, &left) || __builtin_mul_overflow(c, b / g, &right) ||
        __builtin_mul_overflow(b / g, d, &den))
        return false;
    if (sign < 0 ? __builtin_sub_overflow(left, right, &num) : __builtin_add_overflow(left, right, &num))
        return false;
    const int64_t r = std::gcd(num, den);
    a = r ? num / r : num;
    b = r ? den / r : den;
    return true;
}

// "45/3" with n = 3 gives 45/3, 45/4 and 45/5; a negative n gives an empty list.
std::vector<std::string> HrszSequence(const std::string& start, int32_t n) {
    std::vector<std::string> out(size_t(std::max(n, 0)));
    std::string s = Trim(start);
    if (s.find('/') == std::string::npos) s += "/1";
    const size_t slash = s.rfind('/');
    int64_t k = 0;
    if (!ParseCount(s.substr(slash + 1), k)) return out;
    const std::string base = s.substr(0, slash);
    for (size_t j = 0; j < out.size(); ++j) out[j] = base + "/" + std::to_string(k + int64_t(j));
    return out;
}

std::string NextFreeHrsz(const TMapDoc& doc, const TMapObject* parcel) {
    if (!parcel) return {};
    const std::string hrsz = Trim(doc.GetFieldValue(parcel, "HRSZ"));
    if (hrsz.empty()) return {};
    const size_t slash = hrsz.rfind('/');
    if (slash == std::string::npos) return hrsz + "/1";
    int64_t m = 0;
    if (!ParseCount(Trim(hrsz.substr(slash + 1)), m)) return hrsz;
    // Goes one past the largest number in use and does not fill gaps below it.
    const int64_t largest = std::max(m, LargestSubNumber(doc, parcel->Layer, Trim(hrsz.substr(0, slash))));
    return hrsz.substr(0, slash + 1) + std::to_string(largest + 1);
}

double DirectionBearing(TPt a, TPt b) {
    // With the arguments as (dx, dy) the angle runs clockwise from north: due east gives 90, due
    // west -90 and so 270. Adding 360 to a tiny negative angle can round to 360 itself, which the
    // second test turns into 0.
    double d = std::atan2(b.X - a.X, b.Y - a.Y) * 180 / std::numbers::pi;
    if (d < 0) d += 360;
    if (d >= 360) d -= 360;
    return d;
}
