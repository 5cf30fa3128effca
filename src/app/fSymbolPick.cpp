// The symbol picker (not built yet: see the header).
#include "app/fSymbolPick.h"

bool PickSymbol(const TTemplate*, const std::string&, const std::string&, bool, const std::string&,
                std::string& id) {
    id.clear();
    return false;
}
