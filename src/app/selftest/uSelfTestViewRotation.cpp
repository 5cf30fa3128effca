#include "app/selftest/uSelfTestViewRotation.h"

void InstallViewRotationSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
