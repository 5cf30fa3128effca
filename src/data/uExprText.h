#pragma once
// Character-level helpers of the expression language: UTF-8 characters, Unicode case mapping,
// LIKE patterns and regular expressions. Texts are UTF-8.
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
