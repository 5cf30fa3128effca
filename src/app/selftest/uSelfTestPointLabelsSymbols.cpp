#include "app/selftest/uSelfTestPointLabelsSymbols.h"

void InstallPointLabelSymbolSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
