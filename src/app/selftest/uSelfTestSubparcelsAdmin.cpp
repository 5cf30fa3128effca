#include "app/selftest/uSelfTestSubparcelsAdmin.h"

void InstallSubparcelsAdminSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
