#include "app/selftest/uSelfTestScripting.h"

void InstallScriptingSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
