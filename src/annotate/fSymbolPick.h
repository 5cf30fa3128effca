#pragma once
// The symbol picker: a modal list of the template's symbols with an accent-folding search. Until
// the picker window is built here, picking answers "cancelled" and the search matches codes only.
#include "model/uTemplateSymbology.h"

#include <string>

class TTemplate;

// True when a symbol (or, with a none text, the no-symbol entry: empty id) was chosen.
bool PickSymbol(const TTemplate& tmpl, const std::string& currentId, const std::string& noneText,
                bool codesOnly, const std::string& searchText, std::string& id);
// The symbols matching the search text, in the list's order.
TSymbolArray SearchSymbols(const TSymbolArray& symbols, const std::string& text);
