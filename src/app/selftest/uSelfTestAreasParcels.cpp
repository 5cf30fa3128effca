#include "app/selftest/uSelfTestAreasParcels.h"

void InstallAreasParcelSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
