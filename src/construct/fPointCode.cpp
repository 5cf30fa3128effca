// The point-code chooser (not built yet: see the header).
#include "construct/fPointCode.h"

bool PickPointCode(const TTemplate&, const std::string&, std::string&) {
    return false;
}
