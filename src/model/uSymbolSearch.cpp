// The symbol search (codes only until the ranked search is built: see the header).
#include "model/uSymbolSearch.h"

#include "model/uText.h"

TSymbolArray SearchSymbols(const TSymbolArray& symbols, std::string_view text) {
    TSymbolArray hits;
    const std::string code = Trim(text);
    for (TSymbol* s : symbols)
        if (s && !code.empty() && s->code == code) hits.push_back(s);
    return hits;
}
