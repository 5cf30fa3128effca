#include "app/selftest/uSelfTestTerrainViews.h"

void InstallTerrainViewSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
