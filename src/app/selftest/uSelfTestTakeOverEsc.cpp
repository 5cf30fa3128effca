#include "app/selftest/uSelfTestTakeOverEsc.h"

void InstallTakeOverEscSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
