#pragma once
// The search of the symbol picker and of typed symbol texts. Until the picker's ranked,
// accent-blind search is built here, a text finds the symbols whose code it is.
#include "model/uTemplateSymbology.h"

#include <string_view>

// The symbols that match text, in the order of symbols.
TSymbolArray SearchSymbols(const TSymbolArray& symbols, std::string_view text);
