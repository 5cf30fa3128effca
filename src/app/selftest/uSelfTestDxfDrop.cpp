#include "app/selftest/uSelfTestDxfDrop.h"

void InstallDxfDropSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
