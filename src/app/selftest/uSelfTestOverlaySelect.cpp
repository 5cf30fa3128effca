#include "app/selftest/uSelfTestOverlaySelect.h"

void InstallOverlaySelectSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
