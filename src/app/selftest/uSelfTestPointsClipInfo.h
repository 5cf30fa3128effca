#pragma once
// Sections 48 to 50: point numbers, the WKT clipboard and the information tools.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallPointsClipInfoSections(std::vector<TSelfTestSection>& rows);
