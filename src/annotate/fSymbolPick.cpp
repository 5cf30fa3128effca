// The symbol picker (not built yet: see the header).
#include "annotate/fSymbolPick.h"

#include "model/uText.h"

bool PickSymbol(const TTemplate&, const std::string&, const std::string&, bool, const std::string&,
                std::string& id) {
    // Cleared even though nothing is chosen, so no earlier id is left with the caller.
    id.clear();
    return false;
}

TSymbolArray SearchSymbols(const TSymbolArray& symbols, const std::string& text) {
    TSymbolArray hits;
    const std::string t = Trim(text);
    // Blank text finds nothing, and codes must match exactly, including case.
    for (TSymbol* s : symbols)
        if (s && !t.empty() && s->code == t) hits.push_back(s);
    return hits;
}
