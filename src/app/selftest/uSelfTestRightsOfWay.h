#pragma once
// Sections 151 to 154: the rights-of-way statement, the zone split, the owners and TKCS lists.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallRightsOfWaySections(std::vector<TSelfTestSection>& rows);
