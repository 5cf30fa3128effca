#pragma once
// The symbol placement dialog's texts for symbol fields of the attribute grid.
#include <string>

class TSymbol;

// "code – name [id]"; without a code "name [id]".
std::string FormatSymbolCaption(const TSymbol& symbol);
// The text between the last "[" and the last "]"; empty when there is no "[" before the "]".
std::string SymbolIdOfCaption(const std::string& text);
