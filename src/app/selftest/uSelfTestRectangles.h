#pragma once
// Section 103: both rectangle tools on point and line layers.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallRectanglesSection(std::vector<TSelfTestSection>& rows);
