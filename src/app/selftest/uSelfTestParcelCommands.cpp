#include "app/selftest/uSelfTestParcelCommands.h"

void InstallParcelCommandSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
