#include "app/selftest/uSelfTestOrthoDivide.h"

void InstallOrthoDivideSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
