#pragma once
// The orders and code texts of the attribute table grid, shared by the coordinate list: the
// natural text order (numbers as numbers, digit runs by value, other runs by Hungarian
// collation without letter case), a stable sort of key texts by it, and the stored code of a
// display text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// -1, 0 or 1. Two texts that both read as numbers ("," or "." as separator) compare as numbers;
// otherwise run by run: digit runs by their value (the first 18 digits), other runs by a Hungarian
// collator that ignores letter case; when one text runs out, the shorter rest comes first.
int32_t NaturalCompareText(std::string_view a, std::string_view b);

// The positions 0..n-1 of keys in sorted order by a stable merge sort with NaturalCompareText,
// reversed when descending; empty keys come last in both directions. (The comparison is not a
// strict weak order for mixed keys, so no library sort may be handed it.)
std::vector<int32_t> NaturalSortIndexes(const std::vector<std::string>& keys, bool descending);

// The part before the first " – " (code, blank, en dash, blank, meaning), unchanged; a text without
// it is returned trimmed.
std::string CodePartOf(std::string_view text);

// "RETEG_ID" and "RETEG_NEV" are kept by the layers and never edited in the grid.
bool IsReadOnlyField(std::string_view name);
