#include "data/fAdjacentArea.h"

bool ShowAdjacentAreaDialog(int32_t&, double&, bool&) {
    return false;
}
