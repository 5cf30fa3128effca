// The point-code chooser (not built yet: see the header).
#include "ui/fPointCode.h"

bool PickPointCode(const TTemplate&, const std::string&, std::string&) {
    return false;
}
