#include "app/selftest/uSelfTestTin.h"

void InstallTinSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
