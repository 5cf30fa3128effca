#include "app/selftest/uSelfTestFlagsRulesLines.h"

void InstallFlagsRulesLinesSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
