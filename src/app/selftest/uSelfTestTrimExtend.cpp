#include "app/selftest/uSelfTestTrimExtend.h"

void InstallTrimExtendSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
