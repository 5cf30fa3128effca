#include "app/selftest/uSelfTestModelessWindows.h"

void InstallModelessWindowSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
