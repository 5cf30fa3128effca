#include "app/selftest/uSelfTestPackagesGml.h"

void InstallPackagesGmlSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
