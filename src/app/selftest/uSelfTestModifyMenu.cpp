#include "app/selftest/uSelfTestModifyMenu.h"

void InstallModifyMenuSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
