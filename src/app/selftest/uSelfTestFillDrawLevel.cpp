#include "app/selftest/uSelfTestFillDrawLevel.h"

void InstallFillDrawLevelSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
