// The code-list chooser (not built yet: see the header).
#include "construct/fCodePick.h"

bool PickCode(const std::string&, const TCodeList*, std::string&) {
    return false;
}
