#pragma once
// Sections 41 to 43: text flags, display rules and the pick menu, polyline conversions.
#include "app/selftest/uSelfTestSections.h"

#include <vector>

void InstallFlagsRulesLinesSections(std::vector<TSelfTestSection>& rows);
