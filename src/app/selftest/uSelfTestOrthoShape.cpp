#include "app/selftest/uSelfTestOrthoShape.h"

void InstallOrthoShapeSection(std::vector<TSelfTestSection>& rows) {
    (void)rows;
}
