#include "app/selftest/uSelfTestWindowChrome.h"

void InstallWindowChromeSections(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
