#include "app/selftest/uSelfTestRightsOfWay.h"

void InstallRightsOfWaySections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
