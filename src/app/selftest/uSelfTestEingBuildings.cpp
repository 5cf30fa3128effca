#include "app/selftest/uSelfTestEingBuildings.h"

void InstallEingBuildingSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
