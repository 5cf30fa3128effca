#include "app/selftest/uSelfTestMovesFills.h"

void InstallMovesFillsSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
