#include "edit/uOpeningMark.h"

#include <unordered_map>

namespace {
// Everything runs on the GUI thread: no lock.
std::unordered_map<const TEditTools*, TOpeningMark>& Marks() {
    static std::unordered_map<const TEditTools*, TOpeningMark> marks;
    return marks;
}
} // namespace

TOpeningMark& OpeningMarkOf(const TEditTools& tools) {
    return Marks()[&tools];
}

void ForgetOpeningMark(const TEditTools& tools) {
    Marks().erase(&tools);
}
