#include "app/selftest/uSelfTestWebMap.h"

void InstallWebMapSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
