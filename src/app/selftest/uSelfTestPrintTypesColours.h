#pragma once
// Sections 109, 115 and 149: adjacent print areas, print colours and drawing types.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallPrintTypesColourSections(std::vector<TSelfTestSection>& rows);
