#include "app/selftest/uSelfTestDarkAntialias.h"

void InstallDarkAntialiasSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
