#include "app/selftest/uSelfTestDisplayToggles.h"

void InstallDisplayToggleSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
