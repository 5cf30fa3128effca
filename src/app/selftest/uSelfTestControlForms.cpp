#include "app/selftest/uSelfTestControlForms.h"

void InstallControlFormsSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
