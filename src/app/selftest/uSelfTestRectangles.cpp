#include "app/selftest/uSelfTestRectangles.h"

void InstallRectanglesSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
