#include "app/selftest/uSelfTestPointsClipInfo.h"

void InstallPointsClipInfoSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
