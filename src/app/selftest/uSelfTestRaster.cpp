#include "app/selftest/uSelfTestRaster.h"

void InstallRasterSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
