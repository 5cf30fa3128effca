#pragma once
// Character-level helpers of the expression language: UTF-8 characters, Unicode case mapping,
// LIKE patterns and regular expressions. Texts are UTF-8.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Characters are cut by lead bytes, so malformed UTF-8 never reads past the text.
std::vector<std::string> SplitUtf8Chars(std::string_view s);
// The number of characters SplitUtf8Chars would give, without making them.
int64_t Utf8Length(std::string_view s);
std::string Utf8Copy(std::string_view s, int64_t start, int64_t count);
std::string Utf8ChangeCase(std::string_view s, bool upper);
// % and _ wildcards, no escape; linear in the text per pattern character (no backtracking blow-up).
// Raises EFieldExpr when a match would take more than ten million steps.
bool LikeMatch(std::string_view text, std::string_view pattern, bool caseless);
// PCRE2 search with match and depth limits; raises EFieldExpr on a bad pattern or an exhausted limit.
bool RegexpSearch(std::string_view text, std::string_view pattern);

// Byte equality and byte order (-1, 0, 1) as std::string_view gives them. Names and values are
// mostly a few bytes long, where a library call per comparison costs more than the comparison.
inline bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() > 16) return a == b;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

inline int32_t CompareBytes(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    if (n > 16) {
        const int c = a.compare(b);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
