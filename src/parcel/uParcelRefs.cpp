/*
 * Splits parcel numbers, converts letter codes to indices and back, and fills the lists of planned
 * changes. The functions keep no state: results go into the arguments or the return value, and
 * unusable text is reported by false or -1. SplitHrsz relies on ParseInt64 for the sub-number, and
 * the two letter functions are inverses over one shared alphabet.
 */
#include "uParcelRefs.h"

#include "uText.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {
constexpr std::string_view UpperLetters = "ABCDEFGHIJKLMNOPRSTUVZ";
constexpr int32_t LetterCount = int32_t(UpperLetters.size());

// A whole number with an optional sign and nothing else.
bool ParseInt64(std::string_view s, int64_t& v) {
    // from_chars takes no plus sign, so one is stripped here; a second one fails below.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty() || s.front() == '+') return false;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // "4a" stops early and a value beyond 64 bits gives an error code, so both fail.
    return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
} // namespace

bool IntArrayContains(int32_t value, const std::vector<int32_t>& arr) {
    return std::find(arr.begin(), arr.end(), value) != arr.end();
}

bool StrArrayContains(std::string_view text, const std::vector<std::string>& arr) {
    return std::find(arr.begin(), arr.end(), text) != arr.end();
}

int32_t IntArrayAppend(std::vector<int32_t>& arr, int32_t value) {
    arr.push_back(value);
    return int32_t(arr.size()) - 1;
}

void StrArrayAddUnique(std::vector<std::string>& arr, std::string_view text) {
    if (!text.empty() && !StrArrayContains(text, arr)) arr.emplace_back(text);
}

void AddFieldChange(TFieldChangeArray& changes, int32_t objectId, std::string_view field, std::string_view value) {
    changes.push_back({objectId, std::string(field), std::string(value)});
}

void AddParentChange(TParentChangeArray& changes, int32_t objectId, std::string_view field, std::string_view oldValue,
                     std::string_view newValue) {
    if (oldValue != newValue)
        changes.push_back({objectId, std::string(field), std::string(oldValue), std::string(newValue)});
}

bool SplitHrsz(std::string_view text, std::string& base, int64_t& sub) {
    // The copy is taken before base is cleared, so text may be a view of base itself.
    const std::string t = Trim(text);
    base.clear();
    sub = 0;
    const size_t slash = t.find('/');
    if (slash == std::string::npos) {
        base = t;
        return !base.empty();
    }
    const std::string b = Trim(std::string_view(t).substr(0, slash));
    const std::string rest = Trim(std::string_view(t).substr(slash + 1));
    int64_t v = 0;
    // "123/0" passes and gives the same as "123"; "1/2/3" and "123/" fail with base empty and sub
    // 0.
    if (b.empty() || rest.find('/') != std::string::npos || !ParseInt64(rest, v) || v < 0) return false;
    base = b;
    sub = v;
    return true;
}

std::string UpperSubLetter(int32_t index) {
    if (index < 0) return {};
    if (index < LetterCount) return std::string(1, UpperLetters[size_t(index)]);
    // Index 45: 45 - 22 = 23, then 23 / 22 = 1 gives B and 23 % 22 = 1 gives B, so "BB".
    return UpperSubLetter((index - LetterCount) / LetterCount) + UpperLetters[size_t((index - LetterCount) % LetterCount)];
}

int32_t UpperSubLetterIndex(std::string_view text) {
    if (text.empty()) return -1;
    int64_t r = -1;
    for (char c : text) {
        const size_t pos = UpperLetters.find(c);
        if (pos == std::string_view::npos) return -1;
        // "BB" goes from 1 to (1 + 1) * 22 + 1 = 45. The range check after each letter keeps the
        // next step from overflowing 64 bits.
        r = r < 0 ? int64_t(pos) : (r + 1) * LetterCount + int64_t(pos);
        if (r > std::numeric_limits<int32_t>::max()) return -1;
    }
    return int32_t(r);
}
