#pragma once
// Finding a text in one map: point numbers, codes and descriptions, texts, object labels and
// attribute fields. A text with "*" or "?" is a pattern over the whole value; any other text is
// found as a part of the value (or as the whole value). Letter case never counts, accented letters
// included.
#include "model/uMapDoc.h"

#include <cstdint>
#include <string>
#include <vector>

struct TSearchHit {
    int32_t Id = 0;
    std::string Where; // "Pontszám", "Pontkód", "Leírás", "Felirat", "Címke" or a field name
    std::string Value; // line breaks as blanks
};
using TSearchHitArray = std::vector<TSearchHit>;

// Where to search, by the index of the window's list.
enum TSearchWhere : int32_t { swAll = 0, swPointNo = 1, swPointCode = 2, swLabels = 3, swFields = 4 };

inline constexpr size_t MaxSearchHits = 5000;

// A pattern ("*" any run, "?" one character) matched against the whole value, both already case
// folded. Linear in the value for each star, so no pattern can make it run away.
bool WildcardMatch(std::string_view pattern, std::string_view value);

// The hits in object order; truncated is set when a hit beyond MaxSearchHits was found (the search
// then stops). A blank text gives no hits.
TSearchHitArray SearchObjects(const TMapDoc* map, const std::string& text, int32_t where, bool whole,
                              bool& truncated);
