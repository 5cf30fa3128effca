#include "app/selftest/uSelfTestWindowsMenus.h"

void InstallWindowsMenuSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
