#include "app/selftest/uSelfTestUcsOrtho.h"

void InstallUcsOrthoSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
