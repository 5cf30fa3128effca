// The symbol placement dialog's caption texts.
#include "construct/fSymbol.h"

#include "model/uTemplateSymbology.h"

std::string FormatSymbolCaption(const TSymbol& symbol) {
    std::string caption = symbol.code.empty() ? symbol.name : symbol.code + " – " + symbol.name;
    return caption + " [" + symbol.id + "]";
}

std::string SymbolIdOfCaption(const std::string& text) {
    const size_t close = text.rfind(']');
    if (close == std::string::npos) return {};
    const size_t open = text.rfind('[');
    if (open == std::string::npos || open > close) return {};
    return text.substr(open + 1, close - open - 1);
}
