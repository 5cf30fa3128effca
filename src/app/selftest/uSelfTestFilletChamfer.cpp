#include "app/selftest/uSelfTestFilletChamfer.h"

void InstallFilletChamferSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
