#include "app/selftest/uSelfTestDatLandRegister.h"

void InstallDatLandRegisterSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
