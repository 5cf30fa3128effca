#include "app/selftest/uSelfTestShapeGpkgPoints.h"

void InstallShapeGpkgPointSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
