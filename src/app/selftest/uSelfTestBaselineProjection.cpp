#include "app/selftest/uSelfTestBaselineProjection.h"

void InstallBaselineProjectionSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
