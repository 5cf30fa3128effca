/*
 * Keeps one program-wide page maker, created on first use, so it can be set at any point of
 * start-up.
 */
#include "construct/fDimPage.h"

namespace {
TDimPageMaker& Maker() {
    static TDimPageMaker maker;
    return maker;
}
} // namespace

void SetDimPageMaker(TDimPageMaker maker) {
    Maker() = std::move(maker);
}

TDimPage* MakeDimPage(QWidget* parent) {
    return Maker() ? Maker()(parent) : nullptr;
}
