#pragma once
// Sections 76, 100, 110, 133 and 139: packages, ITR, the GML import summary, GML merge and the DAT pair.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallPackagesGmlSections(std::vector<TSelfTestSection>& rows);
