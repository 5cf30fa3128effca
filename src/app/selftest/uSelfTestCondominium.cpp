#include "app/selftest/uSelfTestCondominium.h"

void InstallCondominiumSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
