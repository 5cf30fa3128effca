#pragma once
// The search of the symbol picker and of typed symbol texts: ranked, blind to Hungarian accents
// and to ASCII letter case. Texts are UTF-8.
#include "model/uTemplateSymbology.h"

#include <cstdint>
#include <string>
#include <string_view>

// á é í ó ö ő ú ü ű (either case) become a e i o o o u u u, then ASCII letters are lower-cased;
// every other character stays.
std::string FoldAccents(std::string_view text);
// FoldAccents, en dashes and tabs as blanks, runs of blanks as one, trimmed.
std::string NormalizeSymbolQuery(std::string_view text);
// 0 for no match, else the rank (lower first) of the symbol for a normalised query: 1 the exact
// code of a digits-only query (or an empty query), 2 a code beginning with it, 3 the exact code
// or id or a name beginning with the query, 4 every word beginning a word of the name, 5 every
// word found somewhere in code, name or id.
int32_t MatchSymbol(const TSymbol& symbol, std::string_view query);
// The symbols that match text, by rank; equal ranks keep the order of symbols.
TSymbolArray SearchSymbols(const TSymbolArray& symbols, std::string_view text);
