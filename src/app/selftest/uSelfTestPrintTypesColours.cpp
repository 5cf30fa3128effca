#include "app/selftest/uSelfTestPrintTypesColours.h"

void InstallPrintTypesColourSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
