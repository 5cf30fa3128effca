#include "app/selftest/uSelfTestSettingsArcIx.h"

void InstallSettingsArcIxSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
