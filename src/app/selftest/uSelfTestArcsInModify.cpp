#include "app/selftest/uSelfTestArcsInModify.h"

void InstallArcsInModifySection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
